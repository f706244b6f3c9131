#include "data/EcritureFichier.h"

#include "data/FichiersProgramme.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Written with the system's calls rather than QSaveFile: Qt 6.4's QSaveFile keeps a small write in its
// buffer, and when the flush at commit() fails for want of space it still renames the empty file over the
// target and reports success. Here every call is checked, and its error number says why.

namespace {

EcritureFichier echec(EcritureFichier::Etape etape, int code)
{
    EcritureFichier e;
    e.echec = etape;
    e.code = code;
    e.raison = RaisonSysteme(code);
    return e;
}

bool ecrireTout(int descripteur, const QByteArray& octets)
{
    const char* debut = octets.constData();
    qsizetype reste = octets.size();
    while (reste > 0) {
        const ssize_t ecrits = ::write(descripteur, debut, std::size_t(reste));
        if (ecrits < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        debut += ecrits;
        reste -= ecrits;
    }
    return true;
}

QString debutTemporaire(const QFileInfo& cible)
{
    return QLatin1Char('.') + cible.fileName() + QLatin1Char('.');
}

constexpr int LongueurPropre = 6;

// Whether `nom` is one a write makes beside its target: "." + a name + "." + six letters or digits + an end.
bool estTemporaire(const QString& nom)
{
    for (const QString& fin : {FinEcritureEnCours, FinSauvegardeEnCours}) {
        if (!nom.endsWith(fin))
            continue;
        const qsizetype point = nom.size() - fin.size() - LongueurPropre - 1;
        if (point < 2 || !nom.startsWith(QLatin1Char('.')) || nom.at(point) != QLatin1Char('.'))
            return false;
        for (qsizetype i = point + 1; i <= point + LongueurPropre; ++i) {
            const char16_t c = nom.at(i).unicode();
            if (!((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9')))
                return false;
        }
        return true;
    }
    return false;
}

QString raisonFichierDuProgramme(const QString& propre)
{
    return QStringLiteral("c'est un fichier du programme (%1) : il ne peut pas être remplacé").arg(propre);
}

QString nomTemporaire(const QFileInfo& cible, const QString& fin)
{
    static const char Lettres[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString propre;
    for (int i = 0; i < LongueurPropre; ++i)
        propre += QLatin1Char(Lettres[QRandomGenerator::global()->bounded(int(sizeof Lettres - 1))]);
    return QDir(cible.absolutePath()).filePath(debutTemporaire(cible) + propre + fin);
}

// A file in use is told by a lock on its first byte, held by whoever writes it. The lock belongs to the open
// file, not to the process as POSIX locks do: it goes when the writer ends, however it ends; another thread
// of the program meets it as another program would; and SQLite's own locks on a backup's copy, far beyond
// that byte, neither meet it nor let it go when SQLite closes the file.
struct flock premierOctet(short type)
{
    struct flock verrou {};
    verrou.l_type = type;
    verrou.l_whence = SEEK_SET;
    verrou.l_start = 0;
    verrou.l_len = 1;
    return verrou;
}

}  // namespace

QString RaisonSysteme(int code, SensAcces sens)
{
    QString raison;
    switch (code) {
    case ENOSPC:
    case EDQUOT:
        raison = QStringLiteral("le disque est plein");
        break;
    case EROFS:
        raison = QStringLiteral("le disque est en lecture seule");
        break;
    case EACCES:
    case EPERM:
        raison = sens == SensAcces::Lecture ? QStringLiteral("l'accès en lecture est refusé")
                                            : QStringLiteral("l'accès en écriture est refusé");
        break;
    case ENOENT:
    case ENOTDIR:
        raison = QStringLiteral("le dossier n'existe pas");
        break;
    case EISDIR:
        raison = QStringLiteral("c'est un dossier");
        break;
    case ELOOP:
        raison = QStringLiteral("les liens symboliques y forment une boucle, ou une chaîne trop longue");
        break;
    default:
        break;
    }
    const QString systeme = QString::fromLocal8Bit(std::strerror(code));
    if (raison.isEmpty())
        return systeme;
    // The system's own words stay behind the French, for whoever has to look further.
    return QStringLiteral("%1 (%2)").arg(raison, systeme);
}

namespace {

// `chemin` with its folder as the system reaches it, links and ".." taken in the order the system takes them:
// "lien/../b" is beside where "lien" leads, not beside "lien". Unchanged where the folder cannot be reached.
QString dansDossierAtteint(const QString& chemin)
{
    const qsizetype barre = chemin.lastIndexOf(QLatin1Char('/'));
    if (barre < 0)
        return chemin;
    char atteint[PATH_MAX];
    if (!::realpath(QFile::encodeName(chemin.left(std::max<qsizetype>(barre, 1))).constData(), atteint))
        return chemin;
    const QString dossier = QFile::decodeName(atteint);
    return (dossier.endsWith(QLatin1Char('/')) ? dossier : dossier + QLatin1Char('/')) + chemin.mid(barre + 1);
}

}  // namespace

QStringList CheminsParLiens(const QString& chemin)
{
    // Made absolute by its spelling alone: a ".." after a link is left for the system to take.
    const QString absolu = chemin.startsWith(QLatin1Char('/')) ? chemin : QDir::currentPath() + u'/' + chemin;
    QStringList chemins = {dansDossierAtteint(absolu)};
    // As many links as the system follows in one path.
    constexpr int MaximumLiens = 40;
    for (int i = 0; i < MaximumLiens; ++i) {
        const QByteArray nom = QFile::encodeName(chemins.constLast());
        struct stat etat {};
        if (::lstat(nom.constData(), &etat) != 0 || !S_ISLNK(etat.st_mode))
            break;
        QByteArray lien(PATH_MAX, Qt::Uninitialized);
        const ssize_t lus = ::readlink(nom.constData(), lien.data(), std::size_t(lien.size()));
        if (lus <= 0 || lus >= lien.size())
            break;
        lien.truncate(lus);
        // A relative link is read from the folder it lies in, which each name on the chain already holds as
        // the system reaches it.
        const QString suite = QFile::decodeName(lien);
        const QString dossier = chemins.constLast().left(chemins.constLast().lastIndexOf(QLatin1Char('/')));
        chemins << dansDossierAtteint(suite.startsWith(QLatin1Char('/')) ? suite : dossier + u'/' + suite);
    }
    return chemins;
}

QString CheminAuBoutDesLiens(const QString& chemin)
{
    const QString dernier = CheminsParLiens(chemin).constLast();
    return QFileInfo(dernier).isSymLink() ? QString() : dernier;
}

EcritureFichier VerifierEcriture(const QString& chemin)
{
    const QString fichier = CheminAuBoutDesLiens(chemin);
    if (fichier.isEmpty())
        return echec(EcritureFichier::Etape::Creation, ELOOP);
    if (const QString propre = FichierDuProgramme(fichier); !propre.isEmpty()) {
        EcritureFichier refus = echec(EcritureFichier::Etape::Creation, EPERM);
        refus.raison = raisonFichierDuProgramme(propre);
        return refus;
    }
    // By the rights the write is made with, which for root leaves a read-only disk refused and little else.
    const auto ecrivable = [](const QString& c, int acces) {
        return ::faccessat(AT_FDCWD, QFile::encodeName(c).constData(), acces, AT_EACCESS) == 0;
    };
    // The new file is made in the folder, and renamed over the file there: the folder is the first to refuse.
    const QString dossier = fichier.left(std::max<qsizetype>(fichier.lastIndexOf(QLatin1Char('/')), 1));
    if (!ecrivable(dossier, W_OK | X_OK)) {
        EcritureFichier refus = echec(EcritureFichier::Etape::Creation, errno);
        refus.dossierRefuse = dossier;
        return refus;
    }
    struct stat existant {};
    if (::stat(QFile::encodeName(fichier).constData(), &existant) == 0) {
        if (S_ISDIR(existant.st_mode))
            return echec(EcritureFichier::Etape::Creation, EISDIR);
        // Renaming over a file one may not write would replace it all the same: it is refused, as writing it
        // in place would be.
        if (!ecrivable(fichier, W_OK))
            return echec(EcritureFichier::Etape::Creation, errno);
    }
    return {};
}

int GarderDroitsDuRemplace(int descripteur, const QString& fichier)
{
    struct stat remplace {};
    if (::stat(QFile::encodeName(fichier).constData(), &remplace) != 0)
        return 0;
    return ::fchmod(descripteur, remplace.st_mode & 07777) == 0 ? 0 : errno;
}

FichierTemporaire CreerTemporaire(const QFileInfo& cible, const QString& fin, unsigned droits)
{
    FichierTemporaire temporaire;
    if (const QString propre = FichierDuProgramme(cible.absoluteFilePath()); !propre.isEmpty()) {
        temporaire.code = EPERM;
        temporaire.duProgramme = true;
        temporaire.raison = raisonFichierDuProgramme(propre);
        return temporaire;
    }
    for (int essai = 0; essai < 100; ++essai) {
        temporaire.chemin = nomTemporaire(cible, fin);
        const int descripteur =
            ::open(QFile::encodeName(temporaire.chemin).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, droits);
        if (descripteur < 0) {
            temporaire.code = errno;
            if (temporaire.code == EEXIST)
                continue;
            temporaire.raison = RaisonSysteme(temporaire.code);
            return temporaire;
        }
        // Where the system keeps no such locks the file is written all the same, only unguarded.
        struct flock verrou = premierOctet(F_WRLCK);
        while (::fcntl(descripteur, F_OFD_SETLKW, &verrou) != 0 && errno == EINTR) {
        }
        // A sweep may have found the file between its making and its lock, and removed it: another is made.
        struct stat etat {};
        if (::fstat(descripteur, &etat) == 0 && etat.st_nlink == 0) {
            ::close(descripteur);
            continue;
        }
        temporaire.descripteur = descripteur;
        temporaire.code = 0;
        return temporaire;
    }
    temporaire.raison = RaisonSysteme(temporaire.code);
    return temporaire;
}

void SupprimerTemporairesAbandonnes(const QString& cheminDossier)
{
    const QDir dossier(cheminDossier);
    const QStringList noms = dossier.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& nom : noms) {
        if (!estTemporaire(nom))
            continue;
        const QByteArray chemin = QFile::encodeName(dossier.filePath(nom));
        const int descripteur = ::open(chemin.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (descripteur < 0)
            continue;
        // The lock is taken before the file is removed, and held until then, so that a write starting meanwhile
        // under that name waits for it and then finds its file gone; the name is checked to be still the
        // file's that was locked.
        struct flock verrou = premierOctet(F_RDLCK);
        struct stat ouvert {};
        struct stat present {};
        if (::fstat(descripteur, &ouvert) == 0 && S_ISREG(ouvert.st_mode) &&
            ::fcntl(descripteur, F_OFD_SETLK, &verrou) == 0 && ::lstat(chemin.constData(), &present) == 0 &&
            present.st_dev == ouvert.st_dev && present.st_ino == ouvert.st_ino)
            ::unlink(chemin.constData());
        ::close(descripteur);
    }
}

EcritureEnCours::EcritureEnCours(const QString& chemin)
{
    // Behind links, the file is made or replaced where the last one leads (which the refusal of the program's
    // files looked at), and the links then lead to it.
    m_echec = VerifierEcriture(chemin);
    if (!m_echec.reussie())
        return;
    const QString fichier = CheminAuBoutDesLiens(chemin);
    m_cible = QFile::encodeName(fichier);
    const QFileInfo info(fichier);
    SupprimerTemporairesAbandonnes(info.absolutePath());
    // The rights a new file gets from the user's mask; those of the file replaced are given below.
    const FichierTemporaire temporaire = CreerTemporaire(info, FinEcritureEnCours, 0666);
    if (!temporaire.cree()) {
        m_echec = ::echec(EcritureFichier::Etape::Creation, temporaire.code);
        m_echec.raison = temporaire.raison;
        return;
    }
    m_descripteur = temporaire.descripteur;
    m_temporaire = QFile::encodeName(temporaire.chemin);
    if (const int erreur = GarderDroitsDuRemplace(m_descripteur, fichier))
        m_echec = abandonner(EcritureFichier::Etape::Ecriture, erreur);
}

EcritureEnCours::~EcritureEnCours()
{
    if (m_descripteur >= 0)
        abandonner(EcritureFichier::Etape::Ecriture, 0);
}

EcritureFichier EcritureEnCours::abandonner(EcritureFichier::Etape etape, int code)
{
    if (m_descripteur >= 0) {
        ::unlink(m_temporaire.constData());
        ::close(m_descripteur);
        m_descripteur = -1;
    }
    return echec(etape, code);
}

EcritureFichier EcritureEnCours::achever()
{
    if (m_descripteur < 0)
        return m_echec;
    // Some file systems tell of a lack of space only when the data reaches the disk; a file system that
    // cannot be synced at all (EINVAL) has nothing more to say.
    if (::fsync(m_descripteur) != 0 && errno != EINVAL)
        return abandonner(EcritureFichier::Etape::Ecriture, errno);
    // Some file systems tell of a failed write only at the close, which is checked before the renaming; a
    // second descriptor keeps the file held as in use until it has its name.
    const int garde = ::fcntl(m_descripteur, F_DUPFD_CLOEXEC, 0);
    const int fermeture = ::close(m_descripteur);
    const int erreurFermeture = errno;
    m_descripteur = -1;
    auto lacher = [&](EcritureFichier::Etape etape, int code) {
        ::unlink(m_temporaire.constData());
        if (garde >= 0)
            ::close(garde);
        return echec(etape, code);
    };
    if (fermeture != 0 && erreurFermeture != EINTR)
        return lacher(EcritureFichier::Etape::Ecriture, erreurFermeture);
    if (std::rename(m_temporaire.constData(), m_cible.constData()) != 0)
        return lacher(EcritureFichier::Etape::Remplacement, errno);
    if (garde >= 0)
        ::close(garde);
    return {};
}

EcritureFichier EcrireFichierVerifie(const QString& chemin, const QByteArray& octets)
{
    EcritureEnCours ecriture(chemin);
    if (!ecriture.ouverte())
        return ecriture.resultat();
    if (!ecrireTout(ecriture.descripteur(), octets))
        return ecriture.abandonner(EcritureFichier::Etape::Ecriture, errno);
    return ecriture.achever();
}
