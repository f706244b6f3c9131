#pragma once
// A file written for the collector (an exchange list, a numbers file, a printed PDF) is written whole or
// not at all: its bytes go into a new file beside the target, which takes the target's name only once every
// byte is written, flushed to the disk and the file closed without error. On a failure the temporary file is
// removed, nothing is left at the target's path that was not there before, and an earlier file of that name
// is kept as it was.

#include <QByteArray>
#include <QFileInfo>
#include <QString>
#include <QStringList>

struct EcritureFichier {
    enum class Etape {
        Aucune,        // written and in place
        Creation,      // no file could be made beside the target (or the target may not be replaced)
        Ecriture,      // writing, flushing or closing the new file failed
        Remplacement,  // the new file could not take the target's name
    };
    Etape echec = Etape::Aucune;
    int code = 0;    // the system's error number
    QString raison;  // why, in French, to follow "... : " in a sentence naming the file
    QString dossierRefuse;  // the folder, when it is the folder that refuses the file
    bool reussie() const { return echec == Etape::Aucune; }
};

// Writes `octets` to `chemin` as above. A link at `chemin` keeps pointing where it did: the file it leads to
// is the one replaced. The new file gets the rights of the file it replaces, or a new file's.
EcritureFichier EcrireFichierVerifie(const QString& chemin, const QByteArray& octets);

// Why a write at `chemin` cannot happen, found before anything is made or asked (whether to replace the file
// there): a chain of links that ends on a link, one of the program's files, a folder that may not be written or
// entered, a file there that is a folder or may not be written. Every writer asks it first, so that a refusal is
// said before the question. Reussie when the write may go on; it may still fail for what only the write tells
// (a full disk, a renaming refused in a shared folder).
EcritureFichier VerifierEcriture(const QString& chemin);

// The same save, for bytes that another writer puts into the new file as they come (a printer given the
// file's path), so that the document never has to be held whole in memory. The new file is made beside
// `chemin` at construction, as EcrireFichierVerifie makes it; `achever` syncs and closes it and gives it the
// target's name. Ended any other way (a failure, a print stopped), the new file is removed and an earlier
// target kept.
class EcritureEnCours {
public:
    explicit EcritureEnCours(const QString& chemin);
    ~EcritureEnCours();
    EcritureEnCours(const EcritureEnCours&) = delete;
    EcritureEnCours& operator=(const EcritureEnCours&) = delete;

    // False when no file could be made; resultat() then says why.
    bool ouverte() const { return m_descripteur >= 0; }
    const EcritureFichier& resultat() const { return m_echec; }
    // The new file, open for writing, held as in use until it has the target's name.
    int descripteur() const { return m_descripteur; }

    // Syncs and closes the new file, each step checked, then gives it the target's name; on a failure the
    // file is removed.
    EcritureFichier achever();
    // Removes the new file; the failure of `etape` with the system's error number `code`.
    EcritureFichier abandonner(EcritureFichier::Etape etape, int code);

private:
    QByteArray m_cible;
    QByteArray m_temporaire;
    int m_descripteur = -1;
    EcritureFichier m_echec;
};

// What the program was doing with the file when the system refused it: a refusal of access is told as a
// refusal to read or to write.
enum class SensAcces { Ecriture, Lecture };

// The reason a system error number gives, in French where the collector can act on it (a full disk, a
// read-only disk, a file or folder he may not read or write), with the system's own words after it.
QString RaisonSysteme(int code, SensAcces sens = SensAcces::Ecriture);

// A file being written beside its target, to take its name once whole: hidden and named after the target,
// "." + its name + "." + six characters of its own + an end that says which write made it, so that one left
// behind by a write that never ended (the program killed, the machine stopped) is known for what it is.
// The ends: a checked save's, a backup's.
inline const QString FinEcritureEnCours = QStringLiteral(".ecriture-en-cours");
inline const QString FinSauvegardeEnCours = QStringLiteral(".sauvegarde-en-cours");

struct FichierTemporaire {
    int descripteur = -1;  // open for writing; while it stays open the file is known to be in use
    QString chemin;
    int code = 0;    // the system's error number when no file could be made
    QString raison;  // why no file could be made, in French, to follow "... : " in a sentence naming the target
    bool duProgramme = false;  // refused: the target is one of the program's own files
    bool cree() const { return descripteur >= 0; }
};

// The names a write at `chemin` goes through: `chemin` itself (made absolute) then, while the name is a
// symbolic link, the path it leads to, read from the link's folder; the last one is the file the write makes
// or replaces, present or not. Each name's folder is the one the system reaches (a ".." goes up from where a
// link to a folder leads), resolved where it exists. A chain longer than the system follows ends on a link.
QStringList CheminsParLiens(const QString& chemin);

// The file a write at `chemin` makes or replaces, present or not: the last of `CheminsParLiens`, so that the new file beside it and the renaming land in one folder and every link on
// the way stays a link leading to the file written. Empty when the chain ends on a link (a loop, or more links
// than the system follows): such a name cannot be written.
QString CheminAuBoutDesLiens(const QString& chemin);

// Gives the new file open on `descripteur` the whole mode of the file at `fichier` it is to replace, so that a
// file the collector made read-only (mode 444) stays so once rewritten by one whom the modes do not stop (root):
// the mode bits themselves, not the rights Qt reports for the user. 0, and nothing done, when no file is there;
// else the system's error number.
int GarderDroitsDuRemplace(int descripteur, const QString& fichier);

// Makes such a file beside `cible`, new, with the rights `droits` under the user's mask. Every file written for
// the collector starts here, so here a target that is one of the program's own files (`FichierDuProgramme`) is
// refused, whatever path led to it: nothing is made, and the target is never replaced.
FichierTemporaire CreerTemporaire(const QFileInfo& cible, const QString& fin, unsigned droits);

// Removes from `dossier` the files of such names (of either end, whatever their target) that earlier writes
// left behind, so that a write killed with a large file half made costs no room for long. A file whose write
// still holds it, in this copy of the program or another, is in use and stays; so does one whose use cannot
// be told (not a plain file, or one that cannot be opened), and one that cannot be removed: the write goes on
// all the same.
void SupprimerTemporairesAbandonnes(const QString& dossier);
