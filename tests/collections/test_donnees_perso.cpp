// The personal data outside the program: the backup, its restore, the import of the previous edition, and the
// personal numbers exchanged with a text file.

#include "collections/Correspondances.h"
#include "collections/Importation.h"
#include "collections/Sauvegarde.h"
#include "data/Source.h"
#include "support/Attente.h"
#include "support/DisqueDefaillant.h"
#include "support/DisquePlein.h"
#include "support/DossierTest.h"
#include "support/DroitsOrdinaires.h"
#include "support/EspaceDeMontage.h"
#include "support/Suite.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QtTest>

#include <chrono>
#include <functional>
#include <optional>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Tests how the program handles personal data kept outside its database: a backup of the personal
// database to a file, restoring that backup, importing the previous edition's file, and exchanging
// the personal numbers of CorrespID with a semicolon-separated text file in Windows-1252. Each
// test builds a folder with DossierTest and fills the personal database, and often a source
// database, by script. It then opens the personal database with OuvrirBasePerso and calls the
// backup, import or correspondence function under test on CnxPerso. Results are compared as text:
// lignes and donneesPerso turn rows into "value|value" strings so whole tables can be checked
// before and after, and octets compares files byte for byte to show that a source or target was
// left alone. Failures thrown as ErreurBase are caught by erreurDe and compared as the French
// sentence the collector reads; TablesPerso lists the tables donneesPerso snapshots, in the order
// it reads them.
const QStringList TablesPerso = {QStringLiteral("Utilisateurs"), QStringLiteral("Collection"),
    QStringLiteral("CollectionO"), QStringLiteral("CollectionV"), QStringLiteral("CotationsP"),
    QStringLiteral("CorrespID"), QStringLiteral("MesVarietes"), QStringLiteral("Themes"),
    QStringLiteral("ThemesAssocies"), QStringLiteral("changements"), QStringLiteral("changementsV")};

// A personal database in use: two collections besides the reserved one, something in every table, a
// predefined theme with its stamp, and the shipped renumbering rows. Every holdings row holds something.
const QString BaseEnUsage = QStringLiteral(R"(
INSERT INTO Utilisateurs VALUES (2, 'Église', '2002-09-01', '2002-10-12', NULL);
INSERT INTO Utilisateurs VALUES (5, 'Margot', '2002-09-03', '2002-09-03', 'Secret');
INSERT INTO Collection (Collection, Dallay, QteN, EtatN, QtesN, QteDoubleO, NePasAcquerir, commentaire)
    VALUES (2, '1', -1, 0.75, 2, 0, 0, 'Très beau, œil de bœuf');
INSERT INTO Collection (Collection, Dallay, QteL, EtatL, QtesL) VALUES (5, '1', -1, 0.5, 1);
INSERT INTO Collection (Collection, Dallay, QteDoubleNSG, NePasAcquerir) VALUES (5, 'AE1', 4, -1);
INSERT INTO CollectionV (Collection, Dallay, QteNC, EtatNC, QtesNC, commentaire) VALUES (2, '1a', -1, 0.6, 1, 'Teinte');
INSERT INTO CollectionO (Collection, Dallay, QteO, EtatO, QtesO, QteDoubleL) VALUES (2, 'O-17', -1, 0.9, 3, 1);
INSERT INTO CotationsP VALUES ('1', 2, 12.5, NULL, 20, 3.25, NULL);
INSERT INTO CorrespID VALUES ('1', 'A-001'), ('AE1', NULL);
INSERT INTO MesVarietes (Collection, CodePersonnel, Reference, Designation, Neuf, QteN, EtatN, QtesN, commentaire,
    CheminImagevrt5) VALUES (2, 14, '1', 'Piquage à cheval', 40, -1, 0.9, 1, 'Rare', 'C:\images\piquage.jpg');
INSERT INTO Themes VALUES (1, 1, 'Oiseaux', -1), (7, 2, 'Phares', 0), (8, 5, 'Trains', NULL);
INSERT INTO ThemesAssocies VALUES ('12', 1, 1, -1), ('3', 7, 2, 0), ('AE1', 8, 5, NULL);
INSERT INTO changements VALUES ('12', '12A'), ('2000b', '2000');
INSERT INTO changementsV VALUES ('12a', '12b');
)");

// Filler handed to creerPerso and creerBase: it receives the new database's connection and runs
// BaseEnUsage on it, so every test that uses it starts from the same rows.
void remplirBaseEnUsage(const Connexion& cnx)
{
    cnx.executerScript(BaseEnUsage);
}

QString enTexte(const QVariant& valeur)
{
    if (!valeur.isValid())
        return QStringLiteral("NULL");
    if (valeur.typeId() == QMetaType::QString)
        return QLatin1Char('\'') + valeur.toString() + QLatin1Char('\'');
    return valeur.toString();
}

// The rows of a query, each as its values joined by "|", text quoted and Null spelt NULL.
QStringList lignes(const Connexion& cnx, const QString& sql)
{
    QStringList resultat;
    Requete r = cnx.preparer(sql);
    while (r.suivante()) {
        QStringList valeurs;
        // Columns are joined in the query's own order, so an expected string follows the SELECT
        // list: "SELECT Dallay, IDPerso" on the row ('1', 'A') gives "'1'|'A'".
        for (int i = 0; i < r.nombreColonnes(); ++i)
            valeurs << enTexte(r.colonne(i));
        resultat << valeurs.join(QLatin1Char('|'));
    }
    return resultat;
}

// Every row of every table of the personal database, each table ordered by all its columns.
QStringList donneesPerso(const Connexion& cnx)
{
    QStringList tout;
    for (const QString& table : TablesPerso) {
        const int n = cnx.valeur(QStringLiteral("SELECT count(*) FROM pragma_table_info(?)"), {table}).toInt();
        QStringList ordre;
        for (int i = 1; i <= n; ++i)
            ordre << QString::number(i);
        // Table names cannot be bound, so they are spliced into the SQL; they come only from
        // TablesPerso. Themes, with four columns, gives "SELECT * FROM Themes ORDER BY 1, 2, 3,
        // 4".
        const QString sql = QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(table, ordre.join(QStringLiteral(", ")));
        // The table name in front keeps equal rows of different tables apart, e.g. "Themes:
        // 7|2|'Phares'|0".
        for (const QString& ligne : lignes(cnx, sql))
            tout << table + QStringLiteral(": ") + ligne;
    }
    return tout;
}

// Counts rows through the global CnxPerso, so OuvrirBasePerso must have succeeded first; the table
// name is spliced, not bound.
int compter(const QString& table)
{
    return CnxPerso->valeur(QStringLiteral("SELECT count(*) FROM %1").arg(table)).toInt();
}

// A file that cannot be opened, a missing one included, gives an empty array. A comparison with
// empty bytes therefore cannot tell an empty file from an absent one, which is why tests that care
// also check QFileInfo::exists.
QByteArray octets(const QString& chemin)
{
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// Creates or truncates the file and writes all of the content. On failure the QtTest macros record
// the failure and return from this helper only, not from the calling test.
void ecrire(const QString& chemin, const QByteArray& contenu)
{
    QFile f(chemin);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(contenu), contenu.size());
}

// Every file and folder under `dossier`, hidden ones included: a temporary file left behind shows here.
QStringList contenuDossier(const QString& dossier)
{
    QStringList noms;
    QDirIterator it(
        dossier, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        noms << QDir(dossier).relativeFilePath(it.next());
    noms.sort();
    return noms;
}

// The import leaves the connection as it found it: no link, no file attached.
bool sansLiens(const Connexion& cnx)
{
    return cnx.valeur(QStringLiteral("SELECT count(*) FROM sqlite_temp_master")).toInt() == 0 &&
        cnx.valeur(QStringLiteral("SELECT count(*) FROM pragma_database_list WHERE name NOT IN ('main', 'temp')"))
            .toInt() == 0;
}

// Returns the message of an ErreurBase that the action throws, or an empty string when the action
// returns normally; any other exception goes on up and fails the test. An empty result therefore
// stands for success, which doublonsDeLEditionPrecedente relies on.
QString erreurDe(const std::function<void()>& action)
{
    try {
        action();
    } catch (const ErreurBase& e) {
        return e.message();
    }
    return {};
}

// Bytes as written, NUL bytes included.
template <std::size_t N> QByteArray octetsBruts(const char (&texte)[N])
{
    // N counts the NUL that ends the literal, so N - 1 keeps every byte before it, embedded NULs
    // included. "1;a\0" has N = 5 and gives 4 bytes, where a QByteArray built from a plain char
    // pointer would stop at the first NUL.
    return QByteArray(texte, qsizetype(N - 1));
}

// Turns back into the enum the int that a data row stores, the reverse of the int(ModeImport::...)
// conversions in sourceRefusee_data.
ModeImport modeImport(int m)
{
    return static_cast<ModeImport>(m);
}

}  // namespace

// One QtTest object whose private slots are the tests: each slot ending in _data fills the table
// that its namesake reads with QFETCH, and the framework runs that test once per row, the row's
// name appearing in any failure.
class TestDonneesPerso : public QObject {
    Q_OBJECT

private slots:
    void sauvegardePuisRestauration();
    void sauvegardePendantUneEcriture();
    void sauvegardeRefuseLaBasePerso_data();
    void sauvegardeRefuseLaBasePerso();
    void sauvegardeRemplaceLaCible_data();
    void sauvegardeRemplaceLaCible();
    void sauvegardeEchouee_data();
    void sauvegardeEchouee();
    void sauvegardeInterrompue_data();
    void sauvegardeInterrompue();
    void restaurationGardeCodesEtThemesPredefinis();
    void purge_data();
    void purge();
    void importEditionPrecedente();
    void collisionDeRenumerotation_data();
    void collisionDeRenumerotation();
    void doublonsDeLEditionPrecedente_data();
    void doublonsDeLEditionPrecedente();
    void ligneRefuseeAnnuleLImport_data();
    void ligneRefuseeAnnuleLImport();
    void sourceRefusee_data();
    void sourceRefusee();
    void sourceOccupee_data();
    void sourceOccupee();
    void echecEnCoursRienNeChange();
    void correspondancesAllerRetour();
    void lectureCorrespondances_data();
    void lectureCorrespondances();
    void lectureCorrespondancesRefusee_data();
    void lectureCorrespondancesRefusee();
    void remplacementEchoueRienNeChange();
    void exportCorrespondancesRemplaceLeFichier();
    void windows1252();
};

// Backs up, changes the database, then restores from the backup: every personal table must come
// back exactly, the backup file must only be read, and nothing may stay attached to the
// connection.
void TestDonneesPerso::sauvegardePuisRestauration()
{
    DossierTest dossier;
    dossier.creerPerso(remplirBaseEnUsage);
    QVERIFY(OuvrirBasePerso());
    const QStringList avant = donneesPerso(*CnxPerso);
    const QString copie = dossier.fichier(QStringLiteral("collections.f02"));
    SauvegarderBasePerso(*CnxPerso, copie);

    // One change of each kind, applied after the backup: rows removed, a row rewritten, rows added
    // to Utilisateurs and CorrespID. The restore has to undo all of them, not merge the backup
    // into the current data.
    CnxPerso->executerScript(QStringLiteral(
        "DELETE FROM Collection; DELETE FROM MesVarietes; UPDATE Themes SET Theme = 'Bateaux' WHERE CodeTheme = 7;"
        "INSERT INTO Utilisateurs VALUES (9, 'Après la sauvegarde', '2002-12-01', '2002-12-01', NULL);"
        "INSERT INTO CorrespID VALUES ('99', 'Z');"));
    // The bytes are taken after the backup and before the import, so the comparison further down
    // shows the restore reads the file without writing to it.
    const QByteArray fichier = octets(copie);
    const ResultatImport resultat = ImporterDonnees(*CnxPerso, copie, ModeImport::RestaurationSauvegarde);

    QCOMPARE(donneesPerso(*CnxPerso), avant);
    QCOMPARE(resultat.lignesEcartees, 0);
    // With no row set aside the message is the bare sentence; collisionDeRenumerotation shows the
    // longer form with a count.
    QCOMPARE(MessageImportationTerminee(resultat), QStringLiteral("Importation terminée"));
    QCOMPARE(octets(copie), fichier);
    QVERIFY(sansLiens(*CnxPerso));
}

void TestDonneesPerso::sauvegardePendantUneEcriture()
{
    // Another program writing the personal database: the copy holds the last committed state, whole.
    DossierTest dossier;
    dossier.creerPerso(remplirBaseEnUsage);
    QVERIFY(OuvrirBasePerso());
    const QStringList avant = donneesPerso(*CnxPerso);
    // A second connection on the same file stands in for the other program.
    Connexion autre;
    autre.ouvrir(CheminBasePerso(), Connexion::Mode::LectureEcriture);
    // BEGIN IMMEDIATE takes the write lock at once, so the insert and delete that follow stay
    // uncommitted while the backup runs.
    autre.executer(QStringLiteral("BEGIN IMMEDIATE"));
    autre.executer(QStringLiteral("INSERT INTO Utilisateurs VALUES (9, 'En cours', '2002-12-01', '2002-12-01', NULL)"));
    autre.executer(QStringLiteral("DELETE FROM Collection"));

    const QString copie = dossier.fichier(QStringLiteral("collections.f02"));
    // The commit comes only after the backup returns, on this same thread, so the backup has to
    // finish while the other write is still open.
    SauvegarderBasePerso(*CnxPerso, copie);
    autre.executer(QStringLiteral("COMMIT"));

    Connexion lue;
    lue.ouvrir(copie, Connexion::Mode::LectureSeule);
    // integrity_check answering "ok" shows the copy is a whole database; the next comparison shows
    // it holds the state from before the other program's uncommitted rows.
    QCOMPARE(lue.valeur(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    QCOMPARE(donneesPerso(lue), avant);
}

// Three names for the personal database file as seen from the test folder: the file's own name, a
// path through a subfolder and back, and a symbolic link to it.
void TestDonneesPerso::sauvegardeRefuseLaBasePerso_data()
{
    QTest::addColumn<QString>("cible");
    QTest::newRow("même chemin") << "ovlcfr02.mdb";
    QTest::newRow("détour par un dossier") << "sous/../ovlcfr02.mdb";
    QTest::newRow("lien symbolique") << "lien.f02";
}

void TestDonneesPerso::sauvegardeRefuseLaBasePerso()
{
    QFETCH(QString, cible);
    DossierTest dossier;
    dossier.creerPerso(remplirBaseEnUsage);
    // "sous" must exist for "sous/../ovlcfr02.mdb" to be a real path, and the link lien.f02 points
    // at the personal database.
    QVERIFY(QDir(dossier.chemin()).mkdir(QStringLiteral("sous")));
    QVERIFY(QFile::link(CheminBasePerso(), dossier.fichier(QStringLiteral("lien.f02"))));
    QVERIFY(OuvrirBasePerso());
    // The database's bytes and the folder's listing are taken before the call, so the checks after
    // it show nothing was written there, not even a temporary file.
    const QByteArray base = octets(CheminBasePerso());
    const QStringList fichiers = contenuDossier(dossier.chemin());

    QCOMPARE(erreurDe([&] { SauvegarderBasePerso(*CnxPerso, dossier.fichier(cible)); }),
        QStringLiteral(
            "La sauvegarde ne peut pas remplacer la base personnelle elle-même : choisissez un autre fichier."));
    QCOMPARE(octets(CheminBasePerso()), base);
    QCOMPARE(contenuDossier(dossier.chemin()), fichiers);
}

void TestDonneesPerso::sauvegardeRemplaceLaCible_data()
{
    // The mode of the file the backup replaces (-1: no file yet), and the backup's.
    QTest::addColumn<int>("modeAvant");
    QTest::addColumn<int>("modeApres");
    // A new backup is expected at 0644. A backup that replaces an old file keeps that file's mode,
    // so an old 0600 backup stays private and an old 0640 one stays readable by the group only.
    QTest::newRow("nouveau fichier") << -1 << 0644;
    QTest::newRow("ancienne sauvegarde privée") << 0600 << 0600;
    QTest::newRow("ancienne sauvegarde lue du groupe seul") << 0640 << 0640;
    // Replaced by one whom the modes do not stop: read-only it stays.
    QTest::newRow("ancienne sauvegarde en lecture seule") << 0444 << 0444;
}

void TestDonneesPerso::sauvegardeRemplaceLaCible()
{
    QFETCH(int, modeAvant);
    QFETCH(int, modeApres);
    // An old backup without the owner's write bit (0200) can be replaced here only by root, whose
    // effective uid is 0; any other account skips that row.
    if (modeAvant >= 0 && !(modeAvant & 0200) && ::geteuid() != 0)
        QSKIP("Le remplacement d'une sauvegarde en lecture seule n'a pas été essayé : seul root peut la remplacer, "
              "un autre compte en est empêché avant toute copie.");
    DossierTest dossier;
    dossier.creerPerso(remplirBaseEnUsage);
    QVERIFY(OuvrirBasePerso());
    const QString sauvegardes = dossier.fichier(QStringLiteral("sauvegardes"));
    QVERIFY(QDir().mkdir(sauvegardes));
    const QString cible = sauvegardes + QStringLiteral("/collections.f02");
    // encodeName gives the path in the local 8-bit encoding that the POSIX chmod and stat calls
    // take.
    const QByteArray cheminCible = QFile::encodeName(cible);
    if (modeAvant >= 0) {
        // The old content is not a database, so a target that afterwards opens as one and holds
        // the current data proves it was replaced.
        ecrire(cible, "une ancienne sauvegarde");
        QCOMPARE(::chmod(cheminCible.constData(), mode_t(modeAvant)), 0);
    }

    SauvegarderBasePerso(*CnxPerso, cible);

    // Only the target remains in the folder: nothing written for the replacement is left beside
    // it.
    QCOMPARE(contenuDossier(sauvegardes), QStringList {QStringLiteral("collections.f02")});
    // The mode bits themselves: what Qt reports for the user holds root's powers too.
    struct stat etat {};
    QCOMPARE(::stat(cheminCible.constData(), &etat), 0);
    // st_mode & 07777 keeps the permission, setuid, setgid and sticky bits and drops the file
    // type. Both sides are printed in octal, so a mismatch reads as e.g. "640" against "644".
    QCOMPARE(QString::number(etat.st_mode & 07777, 8), QString::number(modeApres, 8));
    Connexion lue;
    lue.ouvrir(cible, Connexion::Mode::LectureSeule);
    // The backup read on its own connection must hold the same rows as the live database.
    QCOMPARE(donneesPerso(lue), donneesPerso(*CnxPerso));
}

void TestDonneesPerso::sauvegardeEchouee_data()
{
    // What the collector reads, "%1" standing for the folder or the file it names: the reason in French, the
    // system's words after it.
    QTest::addColumn<QString>("cas");
    QTest::addColumn<QString>("raison");
    const QString dossier =
        QStringLiteral("La sauvegarde n'a pas pu être faite.\nImpossible d'écrire dans le dossier %1 : ");
    const QString remplace =
        QStringLiteral("La sauvegarde n'a pas pu être faite.\nLe fichier %1 n'a pas pu être remplacé : ");
    // In this row the target is moved afterwards into a folder that does not exist, so the message
    // names that folder.
    QTest::newRow("dossier absent") << "dossier absent"
                                    << dossier + "le dossier n'existe pas (No such file or directory)";
    // Here the target path is a folder holding a file, which must still be there after the
    // failure.
    QTest::newRow("cible qui est un dossier") << "cible dossier" << remplace + "c'est un dossier (Is a directory)";
    // Another connection holds an exclusive lock on the personal database, so the backup cannot
    // read it.
    QTest::newRow("base verrouillée par un autre programme")
        << "verrou"
        << "La sauvegarde n'a pas pu être faite.\nLa base de données est verrouillée par un autre programme "
           "(database is locked).";
    // The folder keeps its read and search bits but loses write, so the copy cannot be created in
    // it.
    QTest::newRow("dossier en lecture seule")
        << "lecture seule" << dossier + "l'accès en écriture est refusé (Permission denied)";
    QTest::newRow("dossier monté en lecture seule")
        << "montage" << dossier + "le disque est en lecture seule (Read-only file system)";
    // Another user's backup in a shared folder such as /tmp (sticky), which anyone may write: the copy is made
    // beside it, and only the renaming is refused.
    QTest::newRow("fichier d'un autre dans un dossier partagé")
        << "autre" << remplace + "l'accès en écriture est refusé (Operation not permitted)";
    // DisquePlein provides a folder on a disk that is filled before the backup runs.
    QTest::newRow("disque plein") << "plein"
                                  << "La sauvegarde n'a pas pu être faite.\nLe disque est plein (database or disk "
                                     "is full).";
    // The disk under the personal database fails to read one of its pages while it is copied: said as the start
    // says it, "@base" standing for the personal database's path.
    QTest::newRow("disque de la base personnelle illisible")
        << "illisible"
        << "La sauvegarde n'a pas pu être faite.\nLe fichier @base (la base personnelle) ne peut pas être utilisé : "
           "le disque n'a pas pu être lu.";
}

void TestDonneesPerso::sauvegardeEchouee()
{
    // Whatever fails, no temporary file is left and an existing target keeps its content.
    QFETCH(QString, cas);
    QFETCH(QString, raison);
    DossierTest dossier;
    dossier.creerPerso(remplirBaseEnUsage);
    // Collection's first page unreadable, for the connection opened over the failing disk, closed before it ends.
    std::optional<DisqueDefaillant> illisible;
    // Releases the connections only when the failing disk was set up. The guard is declared after
    // illisible, so it runs first at scope exit and the connections close before the
    // DisqueDefaillant is destroyed.
    const auto fermer = qScopeGuard([&] {
        if (illisible)
            LibererConnexions();
    });
    if (cas == QStringLiteral("illisible")) {
        Connexion base;
        base.ouvrir(CheminBasePerso(), Connexion::Mode::LectureSeule);
        // SQLite numbers pages from 1, and page p starts at byte (p - 1) * page_size. With
        // 4096-byte pages and Collection's root on page 3, the refused range is bytes 8192 to
        // 12287.
        const qint64 taille = base.valeur(QStringLiteral("PRAGMA page_size")).toLongLong();
        const qint64 racine =
            base.valeur(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = 'Collection'")).toLongLong();
        // Reads of that byte range of the personal database are refused from here on; the
        // connection used for these two queries opened before that.
        illisible.emplace(CheminBasePerso(), DisqueDefaillant::Refus::Lecture, (racine - 1) * taille, taille);
        // The expected sentence names the native path of the personal database in place of
        // "@base".
        raison.replace(QStringLiteral("@base"), QDir::toNativeSeparators(CheminBasePerso()));
    }
    QVERIFY(OuvrirBasePerso());
    std::optional<DisquePlein> disque;
    QString sauvegardes = dossier.fichier(QStringLiteral("sauvegardes"));
    if (cas == QStringLiteral("plein")) {
        disque.emplace();
        // When the full disk cannot be mounted, the row is skipped with the reason DisquePlein
        // gives.
        if (!disque->monte())
            QSKIP(qPrintable(disque->raison()));
        sauvegardes = disque->chemin();
    } else {
        QVERIFY(QDir().mkdir(sauvegardes));
    }
    // Every case first writes an old backup or a folder at the target, so the checks at the end
    // can show that it is kept.
    QString cible = sauvegardes + QStringLiteral("/collections.f02");
    if (cas == QStringLiteral("cible dossier")) {
        QVERIFY(QDir().mkdir(cible));
        ecrire(cible + QStringLiteral("/dedans.txt"), "à garder");
    } else {
        ecrire(cible, "une ancienne sauvegarde");
    }
    // The target is redirected only after the old backup was written, so sauvegardes still holds
    // that file, and the failed backup must not create the missing "absent" folder, as the last
    // check shows.
    if (cas == QStringLiteral("dossier absent"))
        cible = dossier.fichier(QStringLiteral("absent/collections.f02"));
    // Only some sentences carry %1. Those written "dans le dossier" get the target's folder, the
    // others get the target file: "dossier absent" names .../absent, and "autre" names
    // .../sauvegardes/collections.f02.
    if (raison.contains(QStringLiteral("%1"))) {
        const bool nommeLeDossier = raison.contains(QStringLiteral("dans le dossier"));
        raison = raison.arg(QDir::toNativeSeparators(nommeLeDossier ? QFileInfo(cible).absolutePath() : cible));
    }

    Connexion verrou;
    if (cas == QStringLiteral("verrou")) {
        verrou.ouvrir(CheminBasePerso(), Connexion::Mode::LectureEcriture);
        // BEGIN EXCLUSIVE on another connection keeps the backup from reading the personal
        // database at all.
        verrou.executer(QStringLiteral("BEGIN EXCLUSIVE"));
    }
    // The folder's permissions are taken before any case changes them and put back at scope exit,
    // so a failing row does not leave the folder read-only.
    const QFile::Permissions droits = QFile::permissions(sauvegardes);
    const auto retablir = qScopeGuard([&] { QFile::setPermissions(sauvegardes, droits); });
    // Read and search bits only: entries can be listed and reached, but none can be created.
    if (cas == QStringLiteral("lecture seule"))
        QVERIFY(QFile::setPermissions(sauvegardes,
            QFile::ReadOwner | QFile::ExeOwner | QFile::ReadUser | QFile::ExeUser | QFile::ReadGroup | QFile::ExeGroup |
                QFile::ReadOther | QFile::ExeOther));
    // The folder mounted read-only over itself.
    bool monte = false;
    // Declared after the permissions guard, so the unmount runs before the permissions are put
    // back.
    const auto demonter = qScopeGuard([&] {
        if (monte)
            Demonter(sauvegardes);
    });
    if (cas == QStringLiteral("montage")) {
        // A nonzero error from MonterLien means the mount was refused; the row is skipped with the
        // sentence MontageRefuse builds.
        if (const int erreur = MonterLien(sauvegardes, sauvegardes))
            QSKIP(qPrintable(MontageRefuse(QStringLiteral("sauvegarde dans un dossier monté en lecture seule"), erreur)));
        monte = true;
        // The folder, now mounted over itself, is remounted read-only, so a write fails because
        // the disk is read-only, not because of the modes.
        QCOMPARE(RemonterEnLectureSeule(sauvegardes), 0);
    }
    if (cas == QStringLiteral("autre")) {
        // The folder and the file nobody's, as root alone can make them.
        if (::geteuid() != 0)
            QSKIP("La sauvegarde sur le fichier d'un autre utilisateur n'a pas été essayée : seul root peut faire un "
                  "fichier qui n'est pas le sien.");
        constexpr uid_t Personne = 65534;
        QCOMPARE(::chown(QFile::encodeName(sauvegardes).constData(), Personne, Personne), 0);
        // 01777 is the sticky bit plus read, write and search for everyone, as on /tmp.
        QCOMPARE(::chmod(QFile::encodeName(sauvegardes).constData(), 01777), 0);
        QCOMPARE(::chown(QFile::encodeName(cible).constData(), Personne, Personne), 0);
        // Open to every write: the sticky folder alone keeps it from being replaced.
        QCOMPARE(::chmod(QFile::encodeName(cible).constData(), 0666), 0);
    }
    // The disk is filled after the old backup is written, so that file exists and must keep its
    // content.
    if (cas == QStringLiteral("plein"))
        QVERIFY(disque->remplir());
    // The listing and the old bytes are taken once every case is set up and before rights are
    // dropped, so they can still be read.
    const QStringList avant = contenuDossier(sauvegardes);
    const QByteArray ancienne = octets(cible);

    std::optional<DroitsOrdinaires> ordinaires;
    if (cas == QStringLiteral("lecture seule") || cas == QStringLiteral("autre")) {
        ordinaires.emplace();  // the modes stop root too
        // tenus() confirms that the drop took effect before the call relies on it.
        QVERIFY(ordinaires->tenus());
    }
    if (cas == QStringLiteral("lecture seule"))
        QVERIFY2(!QFile(sauvegardes + QStringLiteral("/essai")).open(QIODevice::WriteOnly), "dossier inscriptible");
    QCOMPARE(erreurDe([&] { SauvegarderBasePerso(*CnxPerso, cible); }), raison);
    // Root's rights come back right after the call, before the checks that read the folder and the
    // target.
    ordinaires.reset();
    // A refusal count above zero shows the failing range was read during the backup, so the error
    // comes from that read.
    if (illisible)
        QVERIFY(illisible->refus() > 0);
    // The same listing as before: no temporary file is left, and the target folder of "cible
    // dossier" still holds its file.
    QCOMPARE(contenuDossier(sauvegardes), avant);
    QCOMPARE(octets(cible), ancienne);
    QVERIFY(!QFileInfo::exists(dossier.fichier(QStringLiteral("absent"))));
}

void TestDonneesPerso::sauvegardeInterrompue_data()
{
    // `tuee`: the program killed in the middle of a backup leaves its temporary file beside the target, and the
    // next backup to that target takes it away; a backup still under way keeps its own until it ends.
    // `parUnLien`: both backups name a link, in a folder of its own, that leads to the target.
    QTest::addColumn<bool>("tuee");
    QTest::addColumn<bool>("parUnLien");
    QTest::newRow("sauvegarde tuée") << true << false;
    QTest::newRow("sauvegarde encore en cours") << false << false;
    QTest::newRow("sauvegarde par un lien tuée") << true << true;
    QTest::newRow("sauvegarde par un lien encore en cours") << false << true;
}

void TestDonneesPerso::sauvegardeInterrompue()
{
    QFETCH(bool, tuee);
    QFETCH(bool, parUnLien);
    DossierTest dossier;
    dossier.creerPerso(remplirBaseEnUsage);
    const QString sauvegardes = dossier.fichier(QStringLiteral("sauvegardes"));
    QVERIFY(QDir().mkdir(sauvegardes));
    QString cible = sauvegardes + QStringLiteral("/collections.f02");
    ecrire(cible, "une ancienne sauvegarde");
    // The links folder is made only in the link rows; nomme is the name both backups are given.
    const QString liens = dossier.fichier(QStringLiteral("liens"));
    if (parUnLien) {
        QVERIFY(QDir().mkdir(liens));
        // The link target is relative and resolves from the liens folder. The backup has to follow
        // it and work beside the real target, and the check near the end shows liens still holds
        // only the link.
        QVERIFY(QFile::link(QStringLiteral("../sauvegardes/collections.f02"), liens + QStringLiteral("/lien.f02")));
    }
    const QString nomme = parUnLien ? liens + QStringLiteral("/lien.f02") : cible;
    // An unrelated .f02 file in the same folder must survive the removal of leftover temporary
    // files.
    ecrire(sauvegardes + QStringLiteral("/autre.f02"), "une autre sauvegarde");
    const QStringList avant = contenuDossier(sauvegardes);
    // The other program backs up a database of its own while the test's backups go on.
    const QString source = dossier.fichier(QStringLiteral("source.mdb"));
    // The helper program backs up a copy of the personal database, so its work does not lock the
    // file the test backs up.
    QVERIFY(QFile::copy(CheminBasePerso(), source));

    QProcess programme;
    // PROGRAMME_SAUVEGARDE_INTERROMPUE is the helper's path, given at build time; it gets the
    // database to back up and the name to back it up to.
    programme.start(QStringLiteral(PROGRAMME_SAUVEGARDE_INTERROMPUE), {source, nomme});
    // The helper is killed and waited for even when a check fails early, so none outlives the
    // test.
    const auto arreter = qScopeGuard([&] {
        programme.kill();
        programme.waitForFinished(AttenteMaximale);
    });
    // Reads one whole line from the helper, waiting up to AttenteMaximale for each chunk. A
    // timeout returns an empty array, so the QCOMPARE that follows fails instead of hanging.
    const auto ligneDuProgramme = [&] {
        while (!programme.canReadLine()) {
            if (!programme.waitForReadyRead(AttenteMaximale))
                return QByteArray();
        }
        return programme.readLine().trimmed();
    };
    // Handshake: the helper says "prêt" and waits, and the newline written next lets it start its
    // backup.
    QCOMPARE(ligneDuProgramme(), QByteArray("prêt"));
    programme.write("\n");
    QVERIFY(programme.waitForBytesWritten(AttenteMaximale));
    // Its copy whole beside the target, the other backup stays in the sync that would end it: under way for as
    // long as the case needs, its file held.
    QCOMPARE(ligneDuProgramme(), QByteArray("sync"));
    // While the helper waits in its sync, the folder holds exactly one more entry, its own file
    // beside the target.
    const QStringList pendant = contenuDossier(sauvegardes);
    if (tuee) {
        // Killing it at this point leaves that file behind, as a crash would.
        programme.kill();
        QVERIFY(programme.waitForFinished(AttenteMaximale));
    }
    QVERIFY2(pendant.size() == avant.size() + 1, "pas de fichier de l'autre sauvegarde à côté de la cible");
    // The helper has not replaced the target yet, so the old content is still there.
    QCOMPARE(octets(cible), QByteArray("une ancienne sauvegarde"));

    QVERIFY(OuvrirBasePerso());
    // The test's backup goes through the same name as the helper's, the link in the link rows.
    SauvegarderBasePerso(*CnxPerso, nomme);

    // Killed: the leftover file was removed and the folder is back to its first listing. Still
    // running: its file was kept, so the listing equals the one taken during the helper's backup,
    // and in both cases the test's own temporary file is gone.
    QCOMPARE(contenuDossier(sauvegardes), tuee ? avant : pendant);
    QCOMPARE(octets(sauvegardes + QStringLiteral("/autre.f02")), QByteArray("une autre sauvegarde"));
    if (parUnLien)
        QCOMPARE(contenuDossier(liens), QStringList {QStringLiteral("lien.f02")});
    Connexion lue;
    lue.ouvrir(cible, Connexion::Mode::LectureSeule);
    QCOMPARE(donneesPerso(lue), donneesPerso(*CnxPerso));
    if (!tuee) {
        // Killed at last, the other backup leaves its file behind as any other.
        programme.kill();
        QVERIFY(programme.waitForFinished(AttenteMaximale));
        // A second backup after the late kill must now remove the helper's file like any other
        // leftover.
        SauvegarderBasePerso(*CnxPerso, nomme);
        QCOMPARE(contenuDossier(sauvegardes), avant);
    }
}

// Restores a backup that has its own collection 1 and predefined theme 1. Collection 1 and theme 1
// keep the personal database's own rows, and everything else, MesVarietes with its personal code
// 250 included, comes from the backup.
void TestDonneesPerso::restaurationGardeCodesEtThemesPredefinis()
{
    DossierTest dossier;
    dossier.creerPerso(remplirBaseEnUsage);
    dossier.creerBase(QStringLiteral("autre.f02"), BaseSchema::Perso, [](const Connexion& cnx) {
        cnx.executerScript(QStringLiteral(R"(
INSERT INTO Utilisateurs VALUES (1, 'Réservée ailleurs', '2001-01-01', '2001-01-01', 'x');
INSERT INTO Utilisateurs VALUES (7, 'Jean', '2002-11-02', '2002-11-30', NULL), (12, 'Lucie', '2002-11-03', '2002-11-03', 'mdp');
INSERT INTO Themes VALUES (1, 1, 'Prédéfini ailleurs', -1), (40, 7, 'Avions', 0), (41, 12, 'Fleurs', NULL);
INSERT INTO ThemesAssocies VALUES ('99', 1, 1, -1), ('12', 40, 7, 0), ('3', 41, 12, NULL);
INSERT INTO Collection (Collection, Dallay, QteO) VALUES (12, '3', -1);
INSERT INTO CotationsP (Dallay, Collection, NeufP) VALUES ('12', 7, 8.5);
INSERT INTO CorrespID VALUES ('12', 'J-12');
INSERT INTO MesVarietes (Collection, CodePersonnel, Reference, Designation) VALUES (7, 250, '12', 'Essai de couleur');
)"));
    });
    QVERIFY(OuvrirBasePerso());

    ImporterDonnees(*CnxPerso, dossier.fichier(QStringLiteral("autre.f02")), ModeImport::RestaurationSauvegarde);

    // Row 1 keeps the personal database's description and password, not the backup's. The
    // collections in use before, 2 and 5, are gone, and 7 and 12 come from the backup.
    QCOMPARE(lignes(*CnxPerso,
                 QStringLiteral("SELECT CodeCollection, DescriptionCollection, MotdePasse FROM Utilisateurs "
                                "ORDER BY CodeCollection")),
        (QStringList {"1|'CollectionPredefinie'|NULL", "7|'Jean'|NULL", "12|'Lucie'|'mdp'"}));
    // Theme 1 keeps the current name 'Oiseaux' and drops the backup's own theme 1; themes 40 and
    // 41 come in as they were.
    QCOMPARE(lignes(*CnxPerso, QStringLiteral("SELECT * FROM Themes ORDER BY CodeTheme")),
        (QStringList {"1|1|'Oiseaux'|-1", "40|7|'Avions'|0", "41|12|'Fleurs'|NULL"}));
    // The association of stamp '12' with predefined theme 1 is the current one; the backup's
    // association of '99' with theme 1 is not taken, and the current ('3', 7, 2, 0) is gone with
    // theme 7.
    QCOMPARE(lignes(*CnxPerso, QStringLiteral("SELECT * FROM ThemesAssocies ORDER BY Theme")),
        (QStringList {"'12'|1|1|-1", "'12'|40|7|0", "'3'|41|12|NULL"}));
    QCOMPARE(lignes(*CnxPerso, QStringLiteral("SELECT Collection, Dallay, QteO FROM Collection")),
        QStringList {"12|'3'|-1"});
    QCOMPARE(lignes(*CnxPerso, QStringLiteral("SELECT Dallay, Collection, NeufP FROM CotationsP")),
        QStringList {"'12'|7|8.5"});
    QCOMPARE(lignes(*CnxPerso, QStringLiteral("SELECT * FROM CorrespID")), QStringList {"'12'|'J-12'"});
    QCOMPARE(lignes(*CnxPerso, QStringLiteral("SELECT CodePersonnel, Collection, Designation FROM MesVarietes")),
        QStringList {"250|7|'Essai de couleur'"});
    // The backup had no rows in these tables, so the current rows are removed, not kept.
    QCOMPARE(compter(QStringLiteral("CollectionO")), 0);
    QCOMPARE(compter(QStringLiteral("CollectionV")), 0);
    // changements is not replaced by the restore: the backup had no rows in it, and both current
    // rows remain.
    QCOMPARE(lignes(*CnxPerso, QStringLiteral("SELECT * FROM changements ORDER BY ancien")),
        (QStringList {"'12'|'12A'", "'2000b'|'2000'"}));
}

void TestDonneesPerso::purge_data()
{
    // A source row "P1" holding nothing but a quality, a count of copies, a comment and the want flag (none of
    // which counts), then one column set: it is copied when that makes it hold a condition or a duplicate count.
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("colonne");
    QTest::addColumn<int>("valeur");
    QTest::addColumn<bool>("copiee");
    // The row's own values hold nothing, so it is dropped.
    QTest::newRow("Collection: rien de détenu") << "Collection" << QString() << 0 << false;
    QTest::newRow("Collection: NC à non") << "Collection"
                                          << "QteNC" << 0 << false;
    QTest::newRow("Collection: NC détenu") << "Collection"
                                           << "QteNC" << -1 << true;
    // QteL written as 1 instead of -1 still counts as held.
    QTest::newRow("Collection: L détenu, écrit 1") << "Collection"
                                                   << "QteL" << 1 << true;
    // A duplicate count of 0 counts, unlike a quantity of 0.
    QTest::newRow("Collection: 0 double de N") << "Collection"
                                               << "QteDoubleN" << 0 << true;
    QTest::newRow("Collection: 0 double de L") << "Collection"
                                               << "QteDoubleL" << 0 << true;
    QTest::newRow("CollectionV: rien de détenu") << "CollectionV" << QString() << 0 << false;
    QTest::newRow("CollectionV: NSG détenu") << "CollectionV"
                                             << "QteNSG" << -1 << true;
    QTest::newRow("CollectionV: 0 double de NSG") << "CollectionV"
                                                  << "QteDoubleNSG" << 0 << true;
    QTest::newRow("CollectionO: rien de détenu") << "CollectionO" << QString() << 0 << false;
    QTest::newRow("CollectionO: O à non") << "CollectionO"
                                          << "QteO" << 0 << false;
    QTest::newRow("CollectionO: L détenu") << "CollectionO"
                                           << "QteL" << -1 << true;
    QTest::newRow("CollectionO: 0 double de O") << "CollectionO"
                                                << "QteDoubleO" << 0 << true;
    QTest::newRow("CollectionO: 0 double de L") << "CollectionO"
                                                << "QteDoubleL" << 0 << true;
}

void TestDonneesPerso::purge()
{
    QFETCH(QString, table);
    QFETCH(QString, colonne);
    QFETCH(int, valeur);
    QFETCH(bool, copiee);
    // Each row runs under both import modes, each with its own fresh folder and source.
    for (const ModeImport m : {ModeImport::RestaurationSauvegarde, ModeImport::ImportEditionPrecedente}) {
        const bool restauration = m == ModeImport::RestaurationSauvegarde;
        DossierTest dossier;
        // The source is created as a backup for the restore and in the previous edition's shape
        // for the import.
        dossier.creerBase(QStringLiteral("source"), restauration ? BaseSchema::Perso : BaseSchema::EditionPrecedente,
            [&](const Connexion& cnx) {
                const bool o = table == QStringLiteral("CollectionO");
                // The base row: a quantity of 0 (not held) with a condition of 0.5. CollectionO
                // uses QteL and EtatO, the other tables QteN and EtatN.
                cnx.executer(QStringLiteral("INSERT INTO %1 (Collection, Dallay, %2) VALUES (2, 'P1', 0, 0.5)")
                                 .arg(table, o ? QStringLiteral("QteL, EtatO") : QStringLiteral("QteN, EtatN")));
                // The count, the want flag and the comment are set only in a backup source; the
                // previous edition's shape lacks QtesN, as sourceRefusee shows.
                if (restauration)
                    cnx.executer(QStringLiteral("UPDATE %1 SET %2 = 2, NePasAcquerir = -1, commentaire = 'à voir'")
                                     .arg(table, o ? QStringLiteral("QtesO") : QStringLiteral("QtesN")));
                // An empty column name stands for the row with nothing set.
                if (!colonne.isEmpty())
                    cnx.executer(QStringLiteral("UPDATE %1 SET %2 = ?").arg(table, colonne), {valeur});
            });
        QVERIFY(OuvrirBasePerso());
        const QString source = dossier.fichier(QStringLiteral("source"));
        const QByteArray avant = octets(source);

        // The return value is not checked here; only the presence of the row matters.
        ImporterDonnees(*CnxPerso, source, m);

        // 1 when the row was copied, 0 when it was dropped; the failure text names the mode that
        // went wrong.
        QVERIFY2(compter(table) == (copiee ? 1 : 0), restauration ? "restauration" : "édition précédente");
        // Neither mode writes to its source.
        QCOMPARE(octets(source), avant);
    }
}

void TestDonneesPerso::importEditionPrecedente()
{
    DossierTest dossier;
    dossier.creerPerso(remplirBaseEnUsage);
    // The source lies in the previous edition's shape, with Cotations2001P where a backup has
    // CotationsP.
    dossier.creerBase(QStringLiteral("ovlcfr01.mdb"), BaseSchema::EditionPrecedente, [](const Connexion& cnx) {
        cnx.executerScript(QStringLiteral(R"(
INSERT INTO Utilisateurs VALUES (1, 'Réservée 2001', '2001-09-01', '2001-09-01', NULL);
INSERT INTO Utilisateurs VALUES (3, 'Ma collection 2001', '2001-10-01', '2002-01-15', 'secret');
INSERT INTO Collection (Collection, Dallay, QteN, EtatN, QteO) VALUES (3, '12', -1, 0.8, -1);
INSERT INTO Collection (Collection, Dallay, QteNC, QteDoubleNC) VALUES (3, '2000B', -1, 2);
INSERT INTO Collection (Collection, Dallay, QteL) VALUES (3, '55', 1);
INSERT INTO Collection (Collection, Dallay, QteDoubleN) VALUES (3, '56', 0);
INSERT INTO CollectionV (Collection, Dallay, QteNSG) VALUES (3, '12a', -1);
INSERT INTO CollectionV (Collection, Dallay, QteO) VALUES (3, '99c', -1);
INSERT INTO CollectionO (Collection, Dallay, QteO, QteDoubleL) VALUES (3, '12', -1, 1);
INSERT INTO Themes VALUES (1, 1, 'Prédéfini de 2001', -1), (30, 3, 'Avions', 0);
INSERT INTO ThemesAssocies VALUES ('12', 30, 3, 0), ('5', 1, 1, -1);
INSERT INTO Cotations2001P VALUES ('12', 3, 1.5, NULL, 2, NULL, NULL);
)"));
    });
    // changements holds ('12', '12A') from BaseEnUsage and gets ('12', '12Z') after it.
    // changementsV holds ('12a', '12b') and gets ('12A', '12z'), which differs from the first only
    // by letter case.
    QVERIFY(OuvrirBasePerso());
    // A number listed twice (the second time in other letter case) takes its first new number.
    CnxPerso->executerScript(QStringLiteral("INSERT INTO changements VALUES ('12', '12Z');"
                                            "INSERT INTO changementsV VALUES ('12A', '12z');"));
    const QString source = dossier.fichier(QStringLiteral("ovlcfr01.mdb"));
    const QByteArray avant = octets(source);

    // The source file's name is the one a previous edition file is expected to have.
    const ResultatImport resultat = ImporterDonnees(*CnxPerso, source, ModeImport::ImportEditionPrecedente);

    // No row collides, so nothing is set aside and the message has no count.
    QCOMPARE(resultat.lignesEcartees, 0);
    QCOMPARE(MessageImportationTerminee(resultat), QStringLiteral("Importation terminée"));
    // "12" and "2000B" (listed as "2000b") carry this edition's numbers; an owned condition counts one copy.
    QCOMPARE(lignes(*CnxPerso,
                 QStringLiteral("SELECT Collection, Dallay, QteN, EtatN, QteNC, QteO, QteL, QteDoubleN, QteDoubleNC, "
                                "QtesN, QtesNC, QtesNSG, QtesO, QtesL, NePasAcquerir, commentaire FROM Collection "
                                "ORDER BY Dallay")),
        (QStringList {"3|'12A'|-1|0.8|NULL|-1|NULL|NULL|NULL|1|NULL|NULL|1|NULL|NULL|NULL",
            "3|'2000'|NULL|NULL|-1|NULL|NULL|NULL|2|NULL|1|NULL|NULL|NULL|NULL|NULL",
            "3|'55'|NULL|NULL|NULL|NULL|1|NULL|NULL|NULL|NULL|NULL|NULL|1|NULL|NULL",
            "3|'56'|NULL|NULL|NULL|NULL|NULL|0|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL"}));
    // '12a' takes '12b' from the first changementsV row that matches it whatever the case; '99c'
    // has no entry and keeps its number. Each held condition counts one copy.
    QCOMPARE(lignes(*CnxPerso,
                 QStringLiteral("SELECT Collection, Dallay, QteNSG, QtesNSG, QteO, QtesO, commentaire FROM CollectionV "
                                "ORDER BY Dallay")),
        (QStringList {"3|'12b'|-1|1|NULL|NULL|NULL", "3|'99c'|NULL|NULL|-1|1|NULL"}));
    // Cancellations keep their numbers, even one that stands in changements.
    QCOMPARE(lignes(*CnxPerso,
                 QStringLiteral("SELECT Collection, Dallay, QteO, QteL, QteDoubleL, QtesO, QtesL, NePasAcquerir "
                                "FROM CollectionO")),
        QStringList {"3|'12'|-1|NULL|1|1|NULL|NULL"});
    // Both tables held rows from BaseEnUsage, and the import leaves them empty.
    QCOMPARE(compter(QStringLiteral("CorrespID")), 0);
    QCOMPARE(compter(QStringLiteral("MesVarietes")), 0);
    // Cotations2001P is read into CotationsP, and the price of '12' keeps its number although
    // changements lists '12'.
    QCOMPARE(
        lignes(*CnxPerso, QStringLiteral("SELECT * FROM CotationsP")), QStringList {"'12'|3|1.5|NULL|2|NULL|NULL"});
    // Theme 1 keeps the current name; the source's theme 30 and its collection 3 come in.
    QCOMPARE(lignes(*CnxPerso, QStringLiteral("SELECT * FROM Themes ORDER BY CodeTheme")),
        (QStringList {"1|1|'Oiseaux'|-1", "30|3|'Avions'|0"}));
    // The current association of '12' with theme 1 stays, the source's association of '5' with
    // theme 1 is not taken, and ('12', 30, 3, 0) comes in.
    QCOMPARE(lignes(*CnxPerso, QStringLiteral("SELECT * FROM ThemesAssocies ORDER BY Theme")),
        (QStringList {"'12'|1|1|-1", "'12'|30|3|0"}));
    // Row 1 keeps the current description; collection 3 comes in with its password.
    QCOMPARE(lignes(*CnxPerso,
                 QStringLiteral("SELECT CodeCollection, DescriptionCollection, MotdePasse FROM "
                                "Utilisateurs ORDER BY CodeCollection")),
        (QStringList {"1|'CollectionPredefinie'|NULL", "3|'Ma collection 2001'|'secret'"}));
    // The import leaves changementsV as it was; ordered by rowid, the row inserted by this test
    // stays second.
    QCOMPARE(lignes(*CnxPerso, QStringLiteral("SELECT * FROM changementsV ORDER BY rowid")),
        (QStringList {"'12a'|'12b'", "'12A'|'12z'"}));
    // The source bytes are unchanged, and no attached file or temporary object is left on the
    // connection.
    QCOMPARE(octets(source), avant);
    QVERIFY(sansLiens(*CnxPerso));
}

void TestDonneesPerso::collisionDeRenumerotation_data()
{
    QTest::addColumn<bool>("avecVarietes");
    QTest::addColumn<QString>("message");
    // One collision gives the singular sentence; two give the plural and "de chaque numéro".
    QTest::newRow("une ligne") << false
                               << "Importation terminée\n\n1 ligne en double (même numéro dans la même collection) "
                                  "n'a pas été reprise ; la première lue a été gardée.";
    QTest::newRow("deux lignes") << true
                                 << "Importation terminée\n\n2 lignes en double (même numéro dans la même collection) "
                                    "n'ont pas été reprises ; la première lue de chaque numéro a été gardée.";
}

void TestDonneesPerso::collisionDeRenumerotation()
{
    // The first row read keeps the stamp, whether it is the renumbered one or not; the key ignores case.
    QFETCH(bool, avecVarietes);
    QFETCH(QString, message);
    DossierTest dossier;
    dossier.creerPerso([](const Connexion& cnx) {
        cnx.executerScript(QStringLiteral("INSERT INTO changements VALUES ('12', '12A');"
                                          "INSERT INTO changementsV VALUES ('3b', '3c');"));
    });
    // '12' in collection 3 is renumbered '12A' and meets '12a', read after it, which differs only
    // by case. Collection 4 has no '12a', so its '12' moves to '12A' freely.
    dossier.creerBase(QStringLiteral("ovlcfr01.mdb"), BaseSchema::EditionPrecedente, [&](const Connexion& cnx) {
        cnx.executerScript(QStringLiteral(R"(
INSERT INTO Utilisateurs VALUES (3, 'Trois', NULL, NULL, NULL), (4, 'Quatre', NULL, NULL, NULL);
INSERT INTO Collection (Collection, Dallay, QteO) VALUES (3, '12', -1);
INSERT INTO Collection (Collection, Dallay, QteN) VALUES (3, '12a', -1);
INSERT INTO Collection (Collection, Dallay, QteN) VALUES (4, '12', -1);
INSERT INTO CollectionV (Collection, Dallay, QteL) VALUES (3, '3c', -1);
)"));
        // In CollectionV, '3b' is renumbered '3c' and meets the '3c' read before it; only this row
        // adds the second collision.
        if (avecVarietes)
            cnx.executer(QStringLiteral("INSERT INTO CollectionV (Collection, Dallay, QteN) VALUES (3, '3b', -1)"));
    });
    QVERIFY(OuvrirBasePerso());
    const QString source = dossier.fichier(QStringLiteral("ovlcfr01.mdb"));
    const QByteArray avant = octets(source);

    const ResultatImport resultat = ImporterDonnees(*CnxPerso, source, ModeImport::ImportEditionPrecedente);

    // Set aside: '12a' of collection 3, plus '3b' when it is present.
    QCOMPARE(resultat.lignesEcartees, avecVarietes ? 2 : 1);
    QCOMPARE(MessageImportationTerminee(resultat), message);
    // Collection 3 keeps the renumbered row read first, so QteO is -1 and QteN stays Null.
    QCOMPARE(lignes(*CnxPerso,
                 QStringLiteral("SELECT Collection, Dallay, QteN, QteO FROM Collection ORDER BY Collection, Dallay")),
        (QStringList {"3|'12A'|NULL|-1", "4|'12A'|-1|NULL"}));
    // The '3c' read first is kept with its QteL; the renumbered '3b' is the one dropped.
    QCOMPARE(lignes(*CnxPerso, QStringLiteral("SELECT Collection, Dallay, QteN, QteL FROM CollectionV")),
        QStringList {"3|'3c'|NULL|-1"});
    // Collections 3 and 4 plus the reserved collection 1.
    QCOMPARE(compter(QStringLiteral("Utilisateurs")), 3);
    QCOMPARE(octets(source), avant);
    QVERIFY(sansLiens(*CnxPerso));
}

void TestDonneesPerso::doublonsDeLEditionPrecedente_data()
{
    // The previous edition's file has no unique key on its cancellations and personal prices: a number held twice
    // in one collection (the key ignores case) keeps the first row, as the renumbered holdings do.
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("requete");
    QTest::addColumn<QStringList>("gardees");
    // Rows 1 and 3 of collection 3 differ only by case from the first, so two rows are set aside
    // and collection 4's 'O-1' is kept.
    QTest::newRow("CollectionO")
        << "CollectionO"
        << "INSERT INTO CollectionO (Collection, Dallay, QteO) VALUES (3, 'O-1', -1), (4, 'O-1', -1);"
           "INSERT INTO CollectionO (Collection, Dallay, QteL) VALUES (3, 'o-1', -1);"
           "INSERT INTO CollectionO (Collection, Dallay, QteDoubleL) VALUES (3, 'O-1', 2)"
        << "SELECT Collection, Dallay, QteO, QtesO, QteL, QteDoubleL FROM CollectionO ORDER BY Collection"
        << QStringList {"3|'O-1'|-1|1|NULL|NULL", "4|'O-1'|-1|1|NULL|NULL"};
    // The repeated ('12', 3) pairs after the first are dropped, whatever columns they set.
    QTest::newRow("Cotations2001P")
        << "CotationsP"
        << "INSERT INTO Cotations2001P (Dallay, Collection, NeufP) VALUES ('12', 3, 1.5), ('12', 4, 2), ('12', 3, 9);"
           "INSERT INTO Cotations2001P (Dallay, Collection, OblitereP) VALUES ('12', 3, 7)"
        << "SELECT Dallay, Collection, NeufP, OblitereP FROM CotationsP ORDER BY Collection"
        << QStringList {"'12'|3|1.5|NULL", "'12'|4|2|NULL"};
}

void TestDonneesPerso::doublonsDeLEditionPrecedente()
{
    QFETCH(QString, table);
    QFETCH(QString, script);
    QFETCH(QString, requete);
    QFETCH(QStringList, gardees);
    DossierTest dossier;
    // Only the two collections and the row's script go into the source.
    dossier.creerBase(QStringLiteral("ovlcfr01.mdb"), BaseSchema::EditionPrecedente, [&](const Connexion& cnx) {
        cnx.executerScript(
            QStringLiteral("INSERT INTO Utilisateurs VALUES (3, 'Trois', NULL, NULL, NULL), (4, 'Quatre', NULL, "
                           "NULL, NULL);") +
            script);
    });
    QVERIFY(OuvrirBasePerso());
    const QString source = dossier.fichier(QStringLiteral("ovlcfr01.mdb"));
    const QByteArray avant = octets(source);

    // The import must not throw: an empty message from erreurDe means it returned normally.
    ResultatImport resultat;
    QCOMPARE(erreurDe([&] { resultat = ImporterDonnees(*CnxPerso, source, ModeImport::ImportEditionPrecedente); }),
        QString());

    // Both tables' rows give two set aside each time.
    QCOMPARE(resultat.lignesEcartees, 2);
    QCOMPARE(lignes(*CnxPerso, requete), gardees);
    QCOMPARE(compter(QStringLiteral("Utilisateurs")), 3);
    QCOMPARE(octets(source), avant);
    QVERIFY(sansLiens(*CnxPerso));
}

void TestDonneesPerso::ligneRefuseeAnnuleLImport_data()
{
    // Only a row whose number is already in its collection is set aside as a duplicate. A row that this
    // database refuses for any other reason (here a rule of the database on one table, or no room left)
    // stops the import, which undoes everything and says why.
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("raison");
    // For each table, a trigger that refuses every insert in it stands for a rule of the database.
    QTest::newRow("timbre refusé") << "Collection"
                                   << "ligne refusée par la base";
    QTest::newRow("variété refusée") << "CollectionV"
                                     << "ligne refusée par la base";
    QTest::newRow("oblitération refusée") << "CollectionO"
                                          << "ligne refusée par la base";
    QTest::newRow("cote personnelle refusée") << "CotationsP"
                                              << "ligne refusée par la base";
    // Empty table and reason: no trigger, and the database may not grow.
    QTest::newRow("base pleine") << QString() << QString();
}

void TestDonneesPerso::ligneRefuseeAnnuleLImport()
{
    QFETCH(QString, table);
    QFETCH(QString, raison);
    DossierTest dossier;
    dossier.creerPerso(remplirBaseEnUsage);
    // Besides one row for each target table, 2000 stamps P1 to P2000 are added to Collection, so
    // the import needs more pages than the personal database has.
    dossier.creerBase(QStringLiteral("ovlcfr01.mdb"), BaseSchema::EditionPrecedente, [](const Connexion& cnx) {
        cnx.executerScript(QStringLiteral(R"(
INSERT INTO Utilisateurs VALUES (3, 'Trois', NULL, NULL, NULL);
INSERT INTO Collection (Collection, Dallay, QteN) VALUES (3, '12', -1);
INSERT INTO CollectionV (Collection, Dallay, QteN) VALUES (3, '12a', -1);
INSERT INTO CollectionO (Collection, Dallay, QteO) VALUES (3, 'O-1', -1);
INSERT INTO Cotations2001P (Dallay, Collection, NeufP) VALUES ('12', 3, 1.5);
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000)
    INSERT INTO Collection (Collection, Dallay, QteO, EtatO) SELECT 3, 'P' || i, -1, 0.5 FROM n;
)"));
    });
    QVERIFY(OuvrirBasePerso());
    // max_page_count set to the current page_count leaves no room for one more page, so a write
    // that needs a new page fails.
    if (table.isEmpty())
        CnxPerso->executer(QStringLiteral("PRAGMA max_page_count = %1")
                               .arg(CnxPerso->valeur(QStringLiteral("PRAGMA page_count")).toInt()));
    else
        CnxPerso->executer(QStringLiteral("CREATE TRIGGER refus BEFORE INSERT ON %1 BEGIN "
                                          "SELECT RAISE(ABORT, 'ligne refusée par la base'); END")
                               .arg(table));
    // The snapshot is taken after the trigger or the page limit is in place, just before the
    // import.
    const QStringList avant = donneesPerso(*CnxPerso);
    const QString source = dossier.fichier(QStringLiteral("ovlcfr01.mdb"));
    const QByteArray fichier = octets(source);

    const QString message =
        erreurDe([&] { ImporterDonnees(*CnxPerso, source, ModeImport::ImportEditionPrecedente); });

    const QString annule = QStringLiteral(
        "L'importation n'a pas pu être faite ; les données personnelles restent telles qu'elles étaient.\n");
    // Every refusal starts with the same first line, followed by the reason.
    QVERIFY2(message.startsWith(annule), qPrintable(message));
    // For the full database the reason's wording is not fixed, so it is only required to be there.
    if (raison.isEmpty())
        QVERIFY2(message.size() > annule.size(), "sans raison");
    else
        QCOMPARE(message.mid(annule.size()), raison);
    // All of the personal data is back as it was, though the rows before the refused one had been
    // written.
    QCOMPARE(donneesPerso(*CnxPerso), avant);
    QCOMPARE(octets(source), fichier);
    QVERIFY(sansLiens(*CnxPerso));
}

void TestDonneesPerso::sourceRefusee_data()
{
    // How the source is made: a schema and a script, raw bytes, or a path standing for no file or for the
    // personal database itself.
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("message");
    const int restauration = int(ModeImport::RestaurationSauvegarde);
    const int precedente = int(ModeImport::ImportEditionPrecedente);
    const QString pasUneSauvegarde = QStringLiteral("Le fichier choisi n'est pas une sauvegarde d'Orvalen France 2002");
    const QString pasUneBase2001 =
        QStringLiteral("Le fichier choisi n'est pas une base personnelle d'Orvalen France 2001");
    // Each sentence names the first table or column found missing, or the first value of the wrong
    // type.
    QTest::newRow("sauvegarde sans MesVarietes")
        << "sauvegarde"
        << "DROP TABLE MesVarietes" << restauration << pasUneSauvegarde + " : la table « MesVarietes » y manque.";
    QTest::newRow("sauvegarde sans CollectionV.commentaire")
        << "sauvegarde"
        << "ALTER TABLE CollectionV DROP COLUMN commentaire" << restauration
        << pasUneSauvegarde + " : la colonne « commentaire » de la table « CollectionV » y manque.";
    // The wrong mode is detected through a column that the expected shape has and the file lacks.
    QTest::newRow("édition précédente choisie comme sauvegarde")
        << "precedente" << QString() << restauration
        << pasUneSauvegarde + " : la colonne « QtesN » de la table « Collection » y manque.";
    QTest::newRow("sauvegarde choisie comme édition précédente")
        << "sauvegarde" << QString() << precedente
        << pasUneBase2001 + " : la colonne « Prédéfini » de la table « ThemesAssocies » y manque.";
    QTest::newRow("édition précédente sans Cotations2001P")
        << "precedente"
        << "DROP TABLE Cotations2001P" << precedente << pasUneBase2001 + " : la table « Cotations2001P » y manque.";
    // Text bytes, not a database: the sentence ends with a plain full stop.
    QTest::newRow("fichier texte") << "texte"
                                   << "1;A-001\r\n"
                                   << restauration << pasUneSauvegarde + ".";
    QTest::newRow("fichier vide") << "texte" << QString() << precedente << pasUneBase2001 + ".";
    // Starts like a database file but the rest is filler: it is reported as no backup, the same as
    // plain text.
    QTest::newRow("en-tête de base, contenu abîmé")
        << "texte" << QStringLiteral("SQLite format 3") + QChar(0) + QString(200, QLatin1Char('x')) << restauration
        << pasUneSauvegarde + ".";
    // No file is made for this row.
    QTest::newRow("introuvable") << "absent" << QString() << precedente
                                 << QStringLiteral("Le fichier choisi est introuvable.");
    // The file holds tables only: a view or a virtual table of a table's name would be read as if it were one,
    // a recursive view without end.
    QTest::newRow("vue à la place d'une table")
        << "sauvegarde"
        << "DROP TABLE CollectionV; CREATE VIEW CollectionV AS WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL "
           "SELECT i + 1 FROM n WHERE i < 3) SELECT c.* FROM Collection AS c, n"
        << restauration << pasUneSauvegarde + " : « CollectionV » n'y est pas une table.";
    // A view that reads the renamed real table still counts as no table.
    QTest::newRow("vue dans l'édition précédente")
        << "precedente"
        << "ALTER TABLE Cotations2001P RENAME TO Cotations; CREATE VIEW Cotations2001P AS SELECT * FROM Cotations"
        << precedente << pasUneBase2001 + " : « Cotations2001P » n'y est pas une table.";
    QTest::newRow("table virtuelle")
        << "sauvegarde"
        << "DROP TABLE Themes; CREATE VIRTUAL TABLE Themes USING fts4(CodeTheme, Collection, Theme, Predefini)"
        << restauration << pasUneSauvegarde + " : « Themes » n'y est pas une table.";
    // Codes, stamp numbers and Yes/No columns hold values of their type, or the rows would belong to no
    // collection and match no stamp.
    QTest::newRow("code de collection en texte")
        << "sauvegarde"
        << "INSERT INTO Collection (Collection, Dallay, QteN) VALUES ('deux', '1', -1)" << restauration
        << pasUneSauvegarde +
            " : la colonne « Collection » de la table « Collection » y contient une valeur qui n'est pas un nombre "
            "entier.";
    // A text value in a Yes/No column is refused though the type of the column would accept it.
    QTest::newRow("Oui/Non en mots") << "precedente"
                                     << "INSERT INTO CollectionV (Collection, Dallay, QteN) VALUES (3, '1', 'Oui')"
                                     << precedente
                                     << pasUneBase2001 +
            " : la colonne « QteN » de la table « CollectionV » y contient une valeur qui n'est pas un nombre entier.";
    QTest::newRow("prédéfini en mots") << "precedente"
                                       << "INSERT INTO ThemesAssocies VALUES ('1', 4, 3, 'Vrai')" << precedente
                                       << pasUneBase2001 +
            " : la colonne « Prédéfini » de la table « ThemesAssocies » y contient une valeur qui n'est pas un nombre "
            "entier.";
    // x'31' is a blob, not text, so it is refused in a column of stamp numbers.
    QTest::newRow("numéro de timbre en blob")
        << "sauvegarde"
        << "INSERT INTO CotationsP (Dallay, Collection, NeufP) VALUES (x'31', 2, 3.5)" << restauration
        << pasUneSauvegarde +
            " : la colonne « Dallay » de la table « CotationsP » y contient une valeur qui n'est pas un texte.";
    QTest::newRow("numéro de thème en texte") << "sauvegarde"
                                              << "INSERT INTO ThemesAssocies VALUES ('1', 'sept', 2, 0)" << restauration
                                              << pasUneSauvegarde +
            " : la colonne « Theme » de la table « ThemesAssocies » y contient une valeur qui n'est pas un nombre "
            "entier.";
    QTest::newRow("nombre de doubles en texte")
        << "sauvegarde"
        << "INSERT INTO CollectionO (Collection, Dallay, QteDoubleO) VALUES (2, '1', 'deux')" << restauration
        << pasUneSauvegarde +
            " : la colonne « QteDoubleO » de la table « CollectionO » y contient une valeur qui n'est pas un nombre "
            "entier.";
    // Three ways to name the personal database: its own path, a symbolic link to it, and a hard
    // link to it.
    const QString basePerso = QStringLiteral(
        "Le fichier choisi est la base personnelle elle-même : elle ne peut pas être importée dans elle-même.");
    QTest::newRow("la base personnelle") << "perso" << QString() << restauration << basePerso;
    QTest::newRow("la base personnelle par un lien") << "lien" << QString() << precedente << basePerso;
    QTest::newRow("la base personnelle par un lien physique")
        << "lien physique" << QString() << restauration << basePerso;
}

void TestDonneesPerso::sourceRefusee()
{
    // Refused before anything is linked or changed, with the same sentence from the check and from the import.
    QFETCH(QString, source);
    QFETCH(QString, script);
    QFETCH(int, mode);
    QFETCH(QString, message);
    DossierTest dossier;
    dossier.creerPerso(remplirBaseEnUsage);
    // Only some rows make a file at this path; "absent" leaves it missing.
    QString chemin = dossier.fichier(QStringLiteral("source"));
    if (source == QStringLiteral("sauvegarde") || source == QStringLiteral("precedente")) {
        dossier.creerBase(QStringLiteral("source"),
            source == QStringLiteral("sauvegarde") ? BaseSchema::Perso : BaseSchema::EditionPrecedente,
            [&](const Connexion& cnx) {
                if (!script.isEmpty())
                    cnx.executerScript(script);
            });
    } else if (source == QStringLiteral("texte")) {
        // Text rows write the script's Latin-1 bytes; the QChar(0) of the damaged header survives
        // that as a NUL byte.
        ecrire(chemin, script.toLatin1());
    } else if (source == QStringLiteral("perso")) {
        chemin = CheminBasePerso();
    } else if (source == QStringLiteral("lien")) {
        QVERIFY(QFile::link(CheminBasePerso(), chemin));
    } else if (source == QStringLiteral("lien physique")) {
        // POSIX link() makes a hard link and returns 0 on success; the file is then the same as
        // the personal database under another name.
        QCOMPARE(::link(QFile::encodeName(CheminBasePerso()).constData(), QFile::encodeName(chemin).constData()), 0);
    }
    QVERIFY(OuvrirBasePerso());
    const QStringList avant = donneesPerso(*CnxPerso);
    // For a missing source the bytes are empty both before and after.
    const QByteArray fichier = octets(chemin);

    // The check is given the personal database's path so that it can refuse that very file; it
    // returns the sentence, or an empty string when the source is accepted.
    QCOMPARE(VerifierSourceImport(chemin, modeImport(mode), CheminBasePerso()), message);
    // The import throws the same sentence, before anything is attached or changed.
    QCOMPARE(erreurDe([&] { ImporterDonnees(*CnxPerso, chemin, modeImport(mode)); }), message);
    QCOMPARE(donneesPerso(*CnxPerso), avant);
    QCOMPARE(octets(chemin), fichier);
    QVERIFY(sansLiens(*CnxPerso));
}

void TestDonneesPerso::sourceOccupee_data()
{
    // A backup that another program holds, for a moment or for good, or that a write interrupted there left with
    // its journal: each is told as what it is, not as a file that is no backup.
    QTest::addColumn<QString>("cas");
    QTest::addColumn<QString>("message");
    // An empty sentence means the restore has to succeed once the lock is released.
    QTest::newRow("verrouillée le temps d'une écriture") << "verrou passager" << QString();
    QTest::newRow("verrouillée sans être rendue")
        << "verrou tenu"
        << "Le fichier choisi est verrouillé par un autre programme : recommencez l'importation quand il sera libéré.";
    QTest::newRow("journal d'une écriture interrompue")
        << "journal"
        << "Le fichier choisi a été laissé inachevé par une écriture interrompue (le journal « copie.f02-journal » "
           "l'accompagne) : il ne peut pas être importé tel quel.";
}

void TestDonneesPerso::sourceOccupee()
{
    QFETCH(QString, cas);
    QFETCH(QString, message);
    DossierTest dossier;
    dossier.creerPerso(remplirBaseEnUsage);
    // The backup adds collection 7, so a successful restore can be seen in Utilisateurs.
    dossier.creerBase(QStringLiteral("copie.f02"), BaseSchema::Perso, [](const Connexion& cnx) {
        cnx.executer(QStringLiteral("INSERT INTO Utilisateurs VALUES (7, 'Jean', NULL, NULL, NULL)"));
    });
    const QString source = dossier.fichier(QStringLiteral("copie.f02"));
    if (cas == QStringLiteral("journal")) {
        // The file and its journal as a write interrupted in the middle leaves them: a write larger than the
        // cache has already put some of its pages in the file, and the journal that undoes them is complete.
        dossier.creerBase(QStringLiteral("ecrite.f02"), BaseSchema::Perso);
        Connexion ecriture;
        ecriture.ouvrir(dossier.fichier(QStringLiteral("ecrite.f02")), Connexion::Mode::LectureEcriture);
        // A cache of one page forces the transaction's changed pages out to the file before it
        // commits.
        ecriture.executer(QStringLiteral("PRAGMA cache_size = 1"));
        ecriture.executer(QStringLiteral("BEGIN IMMEDIATE"));
        // 293 rows (i from 8 to 300) of 1000 characters each make a write larger than that cache;
        // printf('%.1000c', 'x') repeats 'x' 1000 times.
        ecriture.executer(
            QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 8 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
                           "INSERT INTO Utilisateurs SELECT i, printf('%.1000c', 'x'), NULL, NULL, NULL "
                           "FROM n"));
        // The file and its journal are copied while the transaction is still open, so the source
        // holds pages from halfway through the write with the journal that undoes them.
        QVERIFY(QFile::remove(source));
        QVERIFY(QFile::copy(dossier.fichier(QStringLiteral("ecrite.f02")), source));
        QVERIFY(
            QFile::copy(dossier.fichier(QStringLiteral("ecrite.f02-journal")), source + QStringLiteral("-journal")));
        // Only the original is rolled back; the copy and its journal stay as they were copied.
        ecriture.executer(QStringLiteral("ROLLBACK"));
    }
    QVERIFY(OuvrirBasePerso());
    const QStringList avant = donneesPerso(*CnxPerso);
    Connexion autre;
    std::thread liberation;
    if (cas.startsWith(QStringLiteral("verrou"))) {
        autre.ouvrir(source, Connexion::Mode::LectureEcriture);
        // BEGIN EXCLUSIVE on the source keeps any other connection from reading it.
        autre.executer(QStringLiteral("BEGIN EXCLUSIVE"));
        if (cas == QStringLiteral("verrou passager"))
            liberation = std::thread([&autre] {
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
                autre.executer(QStringLiteral("COMMIT"));
            });
    }
    // Declared after autre and liberation, so it runs before they are destroyed: it joins the
    // thread, or commits the lock still held, so autre is released with no transaction open.
    const auto rendre = qScopeGuard([&] {
        if (liberation.joinable())
            liberation.join();
        else if (autre.estOuverte())
            autre.executer(QStringLiteral("COMMIT"));
    });

    QCOMPARE(VerifierSourceImport(source, ModeImport::RestaurationSauvegarde, CheminBasePerso()), message);
    QCOMPARE(erreurDe([&] { ImporterDonnees(*CnxPerso, source, ModeImport::RestaurationSauvegarde); }), message);
    // On success, Utilisateurs holds the reserved collection 1 and the backup's collection 7.
    if (message.isEmpty())
        QCOMPARE(lignes(*CnxPerso, QStringLiteral("SELECT CodeCollection FROM Utilisateurs ORDER BY 1")),
            (QStringList {"1", "7"}));
    else
        QCOMPARE(donneesPerso(*CnxPerso), avant);
    QVERIFY(sansLiens(*CnxPerso));
}

void TestDonneesPerso::echecEnCoursRienNeChange()
{
    // The backup's own theme 1 is not predefined there, but this database's theme 1 is: the copy of the themes
    // fails after the collections have been emptied and refilled, and all of it is undone.
    DossierTest dossier;
    dossier.creerPerso(remplirBaseEnUsage);
    dossier.creerBase(QStringLiteral("autre.f02"), BaseSchema::Perso, [](const Connexion& cnx) {
        cnx.executerScript(QStringLiteral("INSERT INTO Utilisateurs VALUES (7, 'Jean', NULL, NULL, NULL);"
                                          "INSERT INTO Themes VALUES (1, 7, 'Mon thème', 0);"
                                          "INSERT INTO Collection (Collection, Dallay, QteN) VALUES (7, '1', -1);"));
    });
    QVERIFY(OuvrirBasePerso());
    const QStringList avant = donneesPerso(*CnxPerso);
    const QString source = dossier.fichier(QStringLiteral("autre.f02"));
    const QByteArray fichier = octets(source);
    // The check accepts this source: the failure comes only partway through the import.
    QVERIFY(VerifierSourceImport(source, ModeImport::RestaurationSauvegarde, CheminBasePerso()).isEmpty());

    // Only the first line of the message is fixed; the reason after it is not compared.
    QVERIFY(erreurDe([&] { ImporterDonnees(*CnxPerso, source, ModeImport::RestaurationSauvegarde); })
                .startsWith(QStringLiteral("L'importation n'a pas pu être faite ; les données personnelles restent "
                                           "telles qu'elles étaient.\n")));
    QCOMPARE(donneesPerso(*CnxPerso), avant);
    QCOMPARE(octets(source), fichier);
    QVERIFY(sansLiens(*CnxPerso));
}

void TestDonneesPerso::correspondancesAllerRetour()
{
    DossierTest dossier;
    dossier.creerPerso([](const Connexion& cnx) {
        // The values cover accented letters, the œ ligature and the euro sign, a Null personal
        // number, and spaces that must be kept.
        cnx.executer(QStringLiteral("INSERT INTO CorrespID VALUES ('1', 'é-1'), ('2', 'œuvre €'), ('3', NULL), "
                                    "('AE1', ' 12 ')"));
    });
    QVERIFY(OuvrirBasePerso());
    const QString requete = QStringLiteral("SELECT Dallay, IDPerso FROM CorrespID ORDER BY rowid");
    const QStringList avant = lignes(*CnxPerso, requete);
    const QString fichier = dossier.fichier(QStringLiteral("numeros.txt"));

    ExporterCorrespondances(*CnxPerso, fichier);
    // One line per row in rowid order: the stamp number, a semicolon and the personal number,
    // ended by CR LF and encoded in Windows-1252. A Null is written as nothing, so ('3', NULL)
    // gives "3;", and spaces stay as they are.
    const QByteArray attendu = QByteArray("1;\xE9") + "-1\r\n" + "2;\x9C" + "uvre \x80\r\n" + "3;\r\n" + "AE1; 12 \r\n";
    QCOMPARE(octets(fichier), attendu);

    // The table is emptied first, so the rows that follow can come only from the file.
    ViderCorrespondances(*CnxPerso);
    QCOMPARE(compter(QStringLiteral("CorrespID")), 0);
    const LectureCorrespondances lecture = LireCorrespondances(fichier);
    QCOMPARE(lecture.erreur, QString());
    // Reading and replacing give the rows back as they were: "3;" is read as an empty personal
    // number and stored again as Null.
    RemplacerCorrespondances(*CnxPerso, lecture.paires);
    QCOMPARE(lignes(*CnxPerso, requete), avant);

    // A second export of the restored rows gives the same bytes.
    ExporterCorrespondances(*CnxPerso, fichier);
    QCOMPARE(octets(fichier), attendu);
}

void TestDonneesPerso::lectureCorrespondances_data()
{
    QTest::addColumn<QByteArray>("contenu");
    QTest::addColumn<QStringList>("paires");
    QTest::addColumn<QString>("erreur");
    const QStringList deux = {"1|a", "2|b"};
    // CR LF, LF alone and CR alone each end a line, and they may be mixed in one file.
    QTest::newRow("CR LF") << QByteArray("1;a\r\n2;b\r\n") << deux << QString();
    QTest::newRow("LF seul") << QByteArray("1;a\n2;b\n") << deux << QString();
    QTest::newRow("CR seul") << QByteArray("1;a\r2;b\r") << deux << QString();
    QTest::newRow("sans fin de ligne finale") << QByteArray("1;a\r\n2;b") << deux << QString();
    QTest::newRow("fins de ligne mêlées")
        << QByteArray("1;a\n2;b\r\n3;c\r") << QStringList {"1|a", "2|b", "3|c"} << QString();
    // An empty file gives no pairs and no error.
    QTest::newRow("fichier vide") << QByteArray() << QStringList() << QString();
    // Only the first two parts are read; anything after a second semicolon is dropped.
    QTest::newRow("parts en trop ignorées") << QByteArray("1;a;b;c\r\n") << QStringList {"1|a"} << QString();
    QTest::newRow("espaces gardés") << QByteArray(" 1 ; a b \r\n") << QStringList {" 1 | a b "} << QString();
    QTest::newRow("numéro personnel vide") << QByteArray("1;\r\n2;b\r\n") << QStringList {"1|", "2|b"} << QString();
    // A missing stamp number refuses the whole file: no pair is returned, and the message quotes
    // the line.
    QTest::newRow("numéro Dallay vide")
        << QByteArray("1;a\r\n;x\r\n") << QStringList()
        << "La ligne 2 du fichier n'a pas de numéro Dallay avant le point-virgule : « ;x »";
    // Quotes are not interpreted: the personal number ends at the next semicolon, so "a;b" within
    // quotes gives "a.
    QTest::newRow("guillemets gardés") << QByteArray("\"1\";\"a;b\"\r\n") << QStringList {"\"1\"|\"a"} << QString();
    // A byte-order mark says the text is UTF-8: it is no part of the first number.
    QTest::newRow("marque d'ordre UTF-8") << QByteArray("\xEF\xBB\xBF"
                                                        "1;a\r\n\xC3\xA9;\xE2\x82\xAC\r\n")
                                          << QStringList {"1|a", "é|€"} << QString();
    const QString nul =
        QStringLiteral("La ligne %1 du fichier contient un caractère nul : ce n'est pas un fichier texte "
                       "ANSI.");
    const QString unicode = QStringLiteral("La ligne 1 du fichier commence par la marque d'un texte Unicode (UTF-16) : "
                                           "enregistrez le fichier en texte ANSI.");
    QTest::newRow("caractère nul") << octetsBruts("1;a\r\n2;b\0c\r\n3;c\r\n") << QStringList() << nul.arg(2);
    QTest::newRow("UTF-16 sans marque") << octetsBruts("1\0;\0a\0\r\0\n\0") << QStringList() << nul.arg(1);
    QTest::newRow("UTF-16 petit-boutiste") << octetsBruts("\xFF\xFE"
                                                          "1\0;\0a\0\r\0\n\0")
                                           << QStringList() << unicode;
    QTest::newRow("UTF-16 gros-boutiste") << octetsBruts("\xFE\xFF\0"
                                                         "1\0;\0a\0\r\0\n")
                                          << QStringList() << unicode;
    // Blank lines at the very end are ignored, even ones holding a space or a tab.
    QTest::newRow("lignes blanches à la fin") << QByteArray("1;a\r\n2;b\r\n\r\n \t\r\n\n") << deux << QString();
    QTest::newRow("Windows-1252") << QByteArray("\xE9;\x80\x9C\r\n") << QStringList {"é|€œ"} << QString();
    // A stamp number seen twice keeps the position of its first line and the value of its last:
    // "1|c" comes first.
    QTest::newRow("Dallay deux fois") << QByteArray("1;a\r\n2;b\r\n1;c\r\n") << QStringList {"1|c", "2|b"} << QString();
    // Numbers that differ only by case count as one; the later line's spelling and value win.
    QTest::newRow("Dallay deux fois, casse différente")
        << QByteArray("12a;x\n12A;y\n") << QStringList {"12A|y"} << QString();
    // A line without a semicolon refuses the file and is quoted in the message as it stands.
    QTest::newRow("ligne sans point-virgule") << QByteArray("1;a\r\n2;b\r\nAE1 12\r\n4;d\r\n") << QStringList()
                                              << "La ligne 3 du fichier ne contient pas de point-virgule : « AE1 12 »";
    QTest::newRow("ligne vide") << QByteArray("1;a\r\n\r\n2;b\r\n") << QStringList()
                                << "La ligne 2 du fichier ne contient pas de point-virgule : «  »";
    // A blank line before the last one is an error; only blank lines at the end are ignored.
    QTest::newRow("ligne blanche avant la dernière")
        << QByteArray("1;a\n \n2;b\n\n") << QStringList()
        << "La ligne 2 du fichier ne contient pas de point-virgule : «   »";
}

void TestDonneesPerso::lectureCorrespondances()
{
    QFETCH(QByteArray, contenu);
    QFETCH(QStringList, paires);
    QFETCH(QString, erreur);
    // A QTemporaryDir is enough here: only the file is read, and no personal database is involved.
    QTemporaryDir dossier;
    const QString fichier = dossier.filePath(QStringLiteral("numeros.txt"));
    ecrire(fichier, contenu);

    const LectureCorrespondances lecture = LireCorrespondances(fichier);

    QStringList lues;
    // The pairs become "dallay|idPerso" strings so that they compare with the data column.
    for (const auto& [dallay, idPerso] : lecture.paires)
        lues << dallay + QLatin1Char('|') + idPerso;
    QCOMPARE(lues, paires);
    QCOMPARE(lecture.erreur, erreur);
}

void TestDonneesPerso::lectureCorrespondancesRefusee_data()
{
    QTest::addColumn<QString>("chemin");   // under the case's folder
    QTest::addColumn<int>("modeFichier");  // 0: no file made there
    QTest::addColumn<int>("modeDossier");  // of the folder holding it
    QTest::addColumn<QString>("raison");   // empty: the file is not there
    const QString refus = QStringLiteral("l'accès en lecture est refusé (Permission denied)");
    // Mode 200 lets the owner write the file but not read it.
    QTest::newRow("fichier en mode 200") << "numeros.txt" << 0200 << 0700 << refus;
    // The folder lists its names but may not be entered: the file is there, and refused.
    QTest::newRow("dossier qu'on ne peut traverser") << "numeros.txt" << 0600 << 0600 << refus;
    QTest::newRow("absent") << "numeros.txt" << 0 << 0700 << QString();
    // "." names the case's folder itself, which is expected to be reported as missing.
    QTest::newRow("un dossier") << "." << 0 << 0700 << QString();
}

void TestDonneesPerso::lectureCorrespondancesRefusee()
{
    // A file the collector may not read: the reason in French, the system's words after it; only a file
    // that is not there is said to be missing.
    QFETCH(QString, chemin);
    QFETCH(int, modeFichier);
    QFETCH(int, modeDossier);
    QFETCH(QString, raison);
    // The case's folder is created inside a temporary root so that its modes can be changed
    // freely.
    QTemporaryDir racine;
    const QString dossier = racine.filePath(QStringLiteral("numeros"));
    QVERIFY(QDir().mkdir(dossier));
    // The folder gets 0700 back at scope exit, so the temporary root can be removed even after a
    // row that took away its search bit.
    const auto rendre = qScopeGuard([&] { ::chmod(QFile::encodeName(dossier).constData(), 0700); });
    const QString fichier = QDir(dossier).filePath(chemin);
    // Rows with mode 0 make no file.
    if (modeFichier) {
        ecrire(fichier, "1;a\r\n");
        QCOMPARE(::chmod(QFile::encodeName(fichier).constData(), mode_t(modeFichier)), 0);
    }
    // The folder's mode is set last, after the file was written into it.
    QCOMPARE(::chmod(QFile::encodeName(dossier).constData(), mode_t(modeDossier)), 0);
    LectureCorrespondances lecture;
    {
        // Dropped rights hold only for the read, within this block.
        DroitsOrdinaires ordinaires;  // the modes stop root too
        QVERIFY(ordinaires.tenus());
        lecture = LireCorrespondances(fichier);
    }

    QVERIFY(lecture.paires.isEmpty());
    const QString nom = QDir::toNativeSeparators(fichier);
    // A missing file and a file that cannot be read get different sentences, both naming the
    // native path.
    QCOMPARE(lecture.erreur, raison.isEmpty()
            ? QStringLiteral("Le fichier %1 est introuvable.").arg(nom)
            : QStringLiteral("Le fichier %1 ne peut pas être lu : %2").arg(nom, raison));
}

void TestDonneesPerso::remplacementEchoueRienNeChange()
{
    DossierTest dossier;
    // The two rows in place before the replacement must remain after it fails.
    dossier.creerPerso([](const Connexion& cnx) {
        cnx.executer(QStringLiteral("INSERT INTO CorrespID VALUES ('1', 'A'), ('2', 'B')"));
    });
    QVERIFY(OuvrirBasePerso());
    const QString requete = QStringLiteral("SELECT Dallay, IDPerso FROM CorrespID ORDER BY rowid");
    const QStringList avant = lignes(*CnxPerso, requete);

    // Two rows for one stamp: the table's key refuses the second after the first rows went in.
    const QList<QPair<QString, QString>> paires = {{"7", "x"}, {"8", "y"}, {"7", "z"}};
    // The replacement throws, and the rows already written before the duplicate are undone with
    // the rest.
    QVERIFY(!erreurDe([&] { RemplacerCorrespondances(*CnxPerso, paires); }).isEmpty());
    QCOMPARE(lignes(*CnxPerso, requete), avant);

    // Reading a file that does not exist gives no pairs and an error instead.
    const LectureCorrespondances lecture = LireCorrespondances(dossier.fichier(QStringLiteral("absent.txt")));
    QVERIFY(lecture.paires.isEmpty());
    QVERIFY(!lecture.erreur.isEmpty());
}

void TestDonneesPerso::exportCorrespondancesRemplaceLeFichier()
{
    DossierTest dossier;
    // No filler: CorrespID starts out empty.
    QVERIFY(OuvrirBasePerso());
    const QString numeros = dossier.fichier(QStringLiteral("numeros"));
    QVERIFY(QDir().mkdir(numeros));
    const QString cible = numeros + QStringLiteral("/numeros.txt");
    // The old file's content must disappear: the export replaces it whole.
    ecrire(cible, "1;ancien\r\n");

    // An empty table gives an empty file, in place of the old one and with nothing left beside it.
    ExporterCorrespondances(*CnxPerso, cible);
    QVERIFY(QFileInfo::exists(cible));
    QCOMPARE(octets(cible), QByteArray());
    QCOMPARE(contenuDossier(numeros), QStringList {QStringLiteral("numeros.txt")});

    // Exporting into a folder that does not exist throws and does not create the folder.
    const QString absent = dossier.fichier(QStringLiteral("absent/numeros.txt"));
    QVERIFY(!erreurDe([&] { ExporterCorrespondances(*CnxPerso, absent); }).isEmpty());
    QVERIFY(!QFileInfo::exists(dossier.fichier(QStringLiteral("absent"))));
}

void TestDonneesPerso::windows1252()
{
    // Bytes 0x80 to 0x9F, the range where Windows-1252 differs from Latin-1.
    QByteArray plage;
    for (int octet = 0x80; octet <= 0x9F; ++octet)
        plage += char(octet);
    // The code page's own characters; the five bytes it leaves undefined keep their Latin-1 code points.
    const QString attendu = QStringLiteral("€\u0081‚ƒ„…†‡ˆ‰Š‹Œ\u008DŽ\u008F\u0090‘’“”•–—˜™š›œ\u009DžŸ");
    // Both directions are checked over the same range, so each defined byte maps to its character
    // and back.
    QCOMPARE(DepuisWindows1252(plage), attendu);
    QCOMPARE(VersWindows1252(attendu), plage);

    // All 256 byte values, 0 to 255 inclusive.
    QByteArray tous;
    for (int octet = 0; octet <= 0xFF; ++octet)
        tous += char(octet);
    // Reading any byte and writing it back gives the same byte, the five undefined ones included.
    QCOMPARE(VersWindows1252(DepuisWindows1252(tous)), tous);

    // One '?' for each character the code page lacks, a character outside the BMP included.
    QCOMPARE(VersWindows1252(QStringLiteral("a\u0080Ā漢😀é")), QByteArray("a????\xE9"));
}

// Hands the class to the suite's registration macro; the moc include after it is needed because
// this Q_OBJECT class is declared in the .cpp file.
ENREGISTRER_TEST(TestDonneesPerso)
#include "test_donnees_perso.moc"
