#include "data/FichiersProgramme.h"

#include "data/EcritureFichier.h"
#include "data/GroupeTravail.h"
#include "data/Source.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QScopeGuard>

#include <sqlite3.h>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct FichierPropre {
    QString chemin;
    QString quoi;
};

const QString BasePersonnelle = QStringLiteral("la base personnelle");

// Every file the program holds open or reads from its folder, by the path it reaches it by. A file that is
// not there is named as the program would look for it, so that a file made under that name is known too.
QList<FichierPropre> fichiersPropres()
{
    const QString dossier = DossierProgramme();
    QList<FichierPropre> fichiers;
    auto ajouter = [&](const QString& chemin, const QString& quoi) {
        if (!chemin.isEmpty())
            fichiers.append({chemin, quoi});
    };
    if (CnxPerso && CnxPerso->estOuverte())
        ajouter(CnxPerso->chemin(), BasePersonnelle);
    ajouter(CheminBasePerso(), BasePersonnelle);
    if (CnxCatalogue && CnxCatalogue->estOuverte())
        ajouter(CnxCatalogue->chemin(), QStringLiteral("le catalogue"));
    ajouter(CheminBaseCatalogue(), QStringLiteral("le catalogue"));
    ajouter(CheminGroupeTravail(), QStringLiteral("le fichier du groupe de travail"));
    const QString disque = QStringLiteral("la base des images du disque du catalogue");
    if (CnxCD && CnxCD->estOuverte())
        ajouter(CnxCD->chemin(), disque);
    ajouter(CheminBaseCD(), disque);
    ajouter(TrouverFichier(dossier, NomFichierAide), QStringLiteral("le fichier d'aide"));
    ajouter(TrouverFichier(dossier, FichierCarteDepartements), QStringLiteral("la carte des départements"));
    ajouter(TrouverFichier(dossier, FichierImageDisque), QStringLiteral("l'image du disque du catalogue"));
    if (QCoreApplication::instance())
        ajouter(QCoreApplication::applicationFilePath(), QStringLiteral("le programme lui-même"));
    return fichiers;
}

// The names of the journals SQLite keeps beside a database while it writes. Beside the personal database,
// one written over would be played back into it, or taken for its own, at the next opening. The catalogue is
// opened so that nothing beside it counts; a save there is refused all the same: the collector would take
// such a file for something of the program's, and another program reading the catalogue would not ignore it.
QList<FichierPropre> journaux()
{
    QList<FichierPropre> liste;
    const auto ajouter = [&](const QString& base, const QString& quoi) {
        for (const char* suffixe : {"-journal", "-wal", "-shm"})
            liste.append({base + QLatin1String(suffixe), quoi});
    };
    const QString perso = QStringLiteral("un journal de la base personnelle");
    ajouter(CheminBasePerso(), perso);
    if (CnxPerso && CnxPerso->estOuverte())
        ajouter(CnxPerso->chemin(), perso);
    const QString catalogue = QStringLiteral("un journal du catalogue");
    ajouter(CheminBaseCatalogue(), catalogue);
    if (CnxCatalogue && CnxCatalogue->estOuverte())
        ajouter(CnxCatalogue->chemin(), catalogue);
    return liste;
}

// The folder a path lies in, links and "." or ".." resolved; empty when that folder does not exist.
QString dossierResolu(const QString& chemin)
{
    return QFileInfo(QFileInfo(chemin).absolutePath()).canonicalFilePath();
}

// Whether `chemin` names the same place as `propre` would be looked up at: the same folder, and the same name
// ignoring case, as the program finds its files.
bool memeNom(const QString& dossier, const QString& nom, const QString& propre)
{
    return !dossier.isEmpty() && QString::compare(QFileInfo(propre).fileName(), nom, Qt::CaseInsensitive) == 0 &&
        dossierResolu(propre) == dossier;
}

bool etat(const QString& chemin, struct stat& e)
{
    return ::stat(QFile::encodeName(chemin).constData(), &e) == 0;
}

// What the disk refused under a file, said so that it reads on from the start's sentence. The start writes only
// to undo an interrupted write; a write refused there is told apart from a read.
QString raisonDisque(int code)
{
    switch (code) {
    case SQLITE_IOERR_WRITE:
    case SQLITE_IOERR_FSYNC:
    case SQLITE_IOERR_DIR_FSYNC:
    case SQLITE_IOERR_TRUNCATE:
    case SQLITE_IOERR_DELETE:
        return QStringLiteral("le disque n'a pas pu être écrit");
    default:
        return QStringLiteral("le disque n'a pas pu être lu");
    }
}

QString raisonOuverture(const ErreurBase& e)
{
    switch (e.code() & 0xFF) {
    case SQLITE_IOERR:
        // Not "damaged": the collector would restore onto, or delete from, a disk that is failing.
        return raisonDisque(e.code());
    case SQLITE_NOTADB:
        return QStringLiteral("ce n'est pas une base de données, ou elle est endommagée");
    case SQLITE_CORRUPT:
        return QStringLiteral("la base de données est endommagée");
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return QStringLiteral("un autre programme la garde verrouillée");
    default:
        return e.message();
    }
}

// Why the program cannot read the file at `chemin` at all, as the system says it; empty when it can. SQLite
// would only say "unable to open database file", and the program's own opener "not found" for a folder.
QString defautLecture(const QString& chemin)
{
    const QFileInfo info(chemin);
    if (info.isDir())
        return QStringLiteral("c'est un dossier, pas un fichier");
    if (!info.isFile())
        return QStringLiteral("ce n'est pas un fichier ordinaire");
    // Opened as the program will open it, without waiting on whatever the name leads to.
    const int descripteur = ::open(QFile::encodeName(chemin).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descripteur < 0) {
        const int code = errno;
        if (code == EACCES || code == EPERM)
            return QStringLiteral("vous n'avez pas le droit de le lire (%1)")
                .arg(QString::fromLocal8Bit(std::strerror(code)));
        return QStringLiteral("il ne peut pas être lu (%1)").arg(QString::fromLocal8Bit(std::strerror(code)));
    }
    ::close(descripteur);
    return {};
}

// The error the disk gave for a read of the file open on `cnx`, SQLITE_OK when every byte of it could be read.
// SQLite's check tells a page it could not get from the disk in the same words as a page it found damaged,
// so the file is read again through the very file SQLite reads, after a check that failed.
int erreurLectureDisque(const Connexion& cnx)
{
    sqlite3_file* fichier = nullptr;
    if (sqlite3_file_control(cnx.poignee(), "main", SQLITE_FCNTL_FILE_POINTER, &fichier) != SQLITE_OK || !fichier ||
        !fichier->pMethods)
        return SQLITE_OK;
    sqlite3_int64 taille = 0;
    if (const int rc = fichier->pMethods->xFileSize(fichier, &taille); rc != SQLITE_OK)
        return rc;
    constexpr int Morceau = 64 * 1024;
    QByteArray octets(Morceau, Qt::Uninitialized);
    for (sqlite3_int64 debut = 0; debut < taille; debut += Morceau) {
        const int rc = fichier->pMethods->xRead(fichier, octets.data(), Morceau, debut);
        // A short read is the end of a file that changed size meanwhile, not a fault of the disk.
        if (rc != SQLITE_OK && rc != SQLITE_IOERR_SHORT_READ)
            return rc;
    }
    return SQLITE_OK;
}

// Whether this process may write at `chemin`, by its effective rights, as SQLite will try it.
bool ecrivable(const QString& chemin)
{
    return ::faccessat(AT_FDCWD, QFile::encodeName(chemin).constData(), W_OK, AT_EACCESS) == 0;
}

// Why the database file at `chemin` is not one the program can read as `schema`; empty when it is. Opened
// read-only and closed again, unless an interrupted write must be undone first. With `verifierPages`, every
// page the file holds is read through as well, so that a damaged one is told now rather than read, at some
// later screen, as holdings that are not there.
QString defautBase(const QString& chemin, BaseSchema schema, bool verifierPages = false)
{
    if (const QString defaut = defautLecture(chemin); !defaut.isEmpty())
        return defaut;
    if (QFileInfo(chemin).size() == 0)
        return QStringLiteral("le fichier est vide");
    Connexion cnx;
    try {
        cnx.ouvrir(chemin, schema == BaseSchema::Catalogue ? ModeCatalogue : Connexion::Mode::LectureSeule);
    } catch (const ErreurBase& e) {
        if (e.code() != SQLITE_READONLY_ROLLBACK && e.code() != SQLITE_READONLY_RECOVERY)
            return raisonOuverture(e);
        // An interrupted write: the opener that writes plays its journal back, which needs the file written and
        // the journal removed from its folder. Otherwise it could not open the file at all, and the screens
        // would come up as if there were no collection.
        const QString dossier = QFileInfo(chemin).absolutePath();
        if (!ecrivable(chemin) || !ecrivable(dossier))
            return QStringLiteral("une écriture interrompue doit y être annulée, mais le fichier ou son "
                                  "dossier (%1) ne peut pas être écrit")
                .arg(QDir::toNativeSeparators(dossier));
        // Undone now, as the program's opener would undo it a moment later, so that what is checked is the file
        // as the program will read it: a page the write never touched may be damaged all the same, or a table
        // missing. The write was never committed: undoing it loses nothing of the collection.
        try {
            cnx.ouvrir(chemin, Connexion::Mode::LectureEcriture);
        } catch (const ErreurBase& ecriture) {
            return raisonOuverture(ecriture);
        }
    }
    try {
        if (const QString defaut = DefautSchema(cnx, schema); !defaut.isEmpty())
            return defaut;
        // SQLite's quick check walks every page of the file, then reads every row again to check its values
        // against their columns, without comparing the indexes with their tables: the tables' pages are read
        // twice. For 82 MiB (3,000 collections, 650,000 holdings) it reads 153 MiB, about a quarter of a second
        // (the benchmark measures it). A page cache the size of the file would spare the second reading for as
        // much memory, and a mapping of the file would end the program on a read error instead of saying it.
        if (verifierPages && cnx.valeur(QStringLiteral("PRAGMA quick_check(1)")).toString() != QLatin1String("ok")) {
            if (const int erreur = erreurLectureDisque(cnx); erreur != SQLITE_OK)
                return raisonDisque(erreur);
            return QStringLiteral("la base de données est endommagée");
        }
        return {};
    } catch (const ErreurBase& e) {
        return raisonOuverture(e);
    }
}

QString phraseInutilisable(const QString& chemin, const QString& quoi, const QString& raison)
{
    return QStringLiteral("Le fichier %1 (%2) ne peut pas être utilisé : %3.")
        .arg(QDir::toNativeSeparators(chemin), quoi, raison);
}

QString phraseDemarrage(const QString& chemin, const QString& quoi, const QString& raison)
{
    return phraseInutilisable(chemin, quoi, raison) + QStringLiteral("\n\nLe programme va s'arrêter.");
}

}  // namespace

QString FichierDuProgramme(const QString& chemin)
{
    if (chemin.isEmpty())
        return {};
    // A write goes through a symbolic link: each name along the chain is made to lead to the file written,
    // and that file, present or not, is made or replaced where the last link leads.
    const QStringList chemins = CheminsParLiens(chemin);
    const auto parNom = [&](const QList<FichierPropre>& propres) -> QString {
        for (const QString& c : chemins) {
            const QString dossier = dossierResolu(c);
            const QString nom = QFileInfo(c).fileName();
            for (const FichierPropre& propre : propres) {
                if (memeNom(dossier, nom, propre.chemin))
                    return propre.quoi;
            }
        }
        return {};
    };
    const QList<FichierPropre> journauxBases = journaux();
    if (const QString journal = parNom(journauxBases); !journal.isEmpty())
        return journal;
    struct stat cible {};
    if (!etat(chemin, cible))
        return parNom(fichiersPropres());
    for (const FichierPropre& propre : fichiersPropres() + journauxBases) {
        struct stat e {};
        if (etat(propre.chemin, e) && e.st_dev == cible.st_dev && e.st_ino == cible.st_ino)
            return propre.quoi;
    }
    return {};
}

QString PhraseDisqueBasePerso(const QString& chemin, int code)
{
    return phraseInutilisable(chemin, BasePersonnelle, raisonDisque(code));
}

QString RefusFichierDuProgramme(const QString& chemin)
{
    const QString quoi = FichierDuProgramme(chemin);
    if (quoi.isEmpty())
        return {};
    return QStringLiteral("Le fichier %1 est un fichier du programme (%2) : il ne peut pas être remplacé par ce "
                          "que vous enregistrez. Choisissez un autre nom ou un autre dossier.")
        .arg(QDir::toNativeSeparators(QFileInfo(chemin).absoluteFilePath()), quoi);
}

QString DefautSchema(const Connexion& cnx, BaseSchema schema)
{
    // The tables and columns expected are read from the schema the program's own files are made from, laid
    // out in a database in memory.
    sqlite3* attendue = nullptr;
    sqlite3_open_v2(":memory:", &attendue, SQLITE_OPEN_READWRITE | SQLITE_OPEN_MEMORY, nullptr);
    const auto fermer = qScopeGuard([&] { sqlite3_close(attendue); });
    if (!attendue ||
        sqlite3_exec(attendue, TexteSchema(schema).toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
        throw ErreurBase(QStringLiteral("Le schéma attendu n'a pas pu être lu."));
    QStringList tables;
    {
        Requete r(attendue, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY rowid"));
        while (r.suivante())
            tables << r.colonne(0).toString();
    }
    for (const QString& table : tables) {
        const QVariant presente = cnx.valeur(
            QStringLiteral("SELECT name FROM main.sqlite_master WHERE type IN ('table', 'view') AND name = ? "
                           "COLLATE NOCASE"),
            {table});
        if (presente.isNull())
            return QStringLiteral("la table %1 en est absente").arg(table);
        QStringList colonnes;
        Requete lues = cnx.preparer(QStringLiteral("SELECT name FROM pragma_table_info(?, 'main')"));
        lues.lier(1, presente);
        while (lues.suivante())
            colonnes << lues.colonne(0).toString().toCaseFolded();
        Requete voulues(attendue, QStringLiteral("SELECT name FROM pragma_table_info(?)"));
        voulues.lier(1, table);
        while (voulues.suivante()) {
            const QString colonne = voulues.colonne(0).toString();
            if (!colonnes.contains(colonne.toCaseFolded()))
                return QStringLiteral("la colonne %1 de la table %2 en est absente").arg(colonne, table);
        }
    }
    return {};
}

QString RefusDemarrage()
{
    const QString groupe = CheminGroupeTravail();
    if (QFileInfo::exists(groupe)) {
        QString defaut = defautLecture(groupe);
        if (defaut.isEmpty())
            defaut = DefautGroupeTravail(groupe);
        if (!defaut.isEmpty())
            return phraseDemarrage(groupe, QStringLiteral("le fichier du groupe de travail"), defaut);
    }
    const QString catalogue = CheminBaseCatalogue();
    if (const QString defaut = defautBase(catalogue, BaseSchema::Catalogue); !defaut.isEmpty())
        return phraseDemarrage(catalogue, QStringLiteral("le catalogue"), defaut);
    const QString perso = CheminBasePerso();
    if (QFileInfo::exists(perso)) {
        if (const QString defaut = defautBase(perso, BaseSchema::Perso, true); !defaut.isEmpty())
            return phraseDemarrage(perso, BasePersonnelle, defaut);
    }
    return {};
}
