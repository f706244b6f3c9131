// The data layer: paths, openers, links, the recordset, stored values and the SQL functions.

#include "data/EcritureFichier.h"
#include "data/FichiersProgramme.h"
#include "data/FonctionsSql.h"
#include "data/Recordset.h"
#include "data/Source.h"
#include "data/Valeurs.h"
#include "support/Attente.h"
#include "support/DossierTest.h"
#include "support/DroitsOrdinaires.h"
#include "support/EspaceDeMontage.h"
#include "support/FichiersPropres.h"
#include "support/Suite.h"

#include <QDir>
#include <QCoreApplication>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

#include <sqlite3.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <optional>
#include <limits>
#include <thread>

#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

void remplirFrance(const Connexion& cnx)
{
    const QList<QVariantList> lignes = {
        {QStringLiteral("1"), 1, QStringLiteral("Cérès 20 c. noir"), QStringLiteral("AA")},
        {QStringLiteral("2"), 2, QStringLiteral("Cérès 1 F carmin"), QStringLiteral("AA")},
        {QStringLiteral("3"), 3, QStringLiteral("Napoléon 10 c. bistre"), QStringLiteral("AA")},
        {QStringLiteral("AE1"), 4, QStringLiteral("Poste aérienne 2 F"), QStringLiteral("AE")},
    };
    for (const QVariantList& l : lignes)
        cnx.executer(
            QStringLiteral("INSERT INTO France (Dallay, Ordre, Designation, Rubrique) VALUES (?, ?, ?, ?)"), l);
    cnx.executer(QStringLiteral("INSERT INTO Cotations2001 (Dallay, Neuf) VALUES ('1', 500), ('AE1', 12.5)"));
}

QStringList colonne(Recordset& r, const QString& nom)
{
    QStringList valeurs;
    for (r.MoveFirst(); !r.Eof(); r.MoveNext())
        valeurs << Texte(r.Champ(nom));
    return valeurs;
}

// Mounts made for a case, undone in the reverse order when it ends.
class Montages {
public:
    Montages() = default;
    Montages(const Montages&) = delete;
    Montages& operator=(const Montages&) = delete;
    ~Montages()
    {
        for (auto it = m_cibles.crbegin(); it != m_cibles.crend(); ++it)
            Demonter(*it);
    }

    // `source` mounted over `cible`; 0, or the error, as where the system refuses this account a mount.
    int lier(const QString& source, const QString& cible)
    {
        const int erreur = MonterLien(source, cible);
        if (erreur == 0)
            m_cibles << cible;
        return erreur;
    }

private:
    QStringList m_cibles;
};

// The calling thread taken for an ordinary account, nobody's, while the object lives. DroitsOrdinaires is
// not enough where a check asks access(): the system answers it for the real user id and, for root, with
// every power root may take back, so a file that root may not write still passes it. Only this thread
// changes (the system call itself: the C library's would change every thread of the suite), and the saved
// id stays root's, for root's powers to come back when the object ends. An account that is not root is
// ordinary already.
class UtilisateurOrdinaire {
public:
    static constexpr uid_t Personne = 65534;

    UtilisateurOrdinaire()
    {
        if (::geteuid() != 0) {
            m_tenu = true;
            return;
        }
        m_change = ::syscall(SYS_setresuid, Personne, Personne, 0) == 0;
        m_tenu = m_change;
        if (!m_change)
            m_raison = QString::fromLocal8Bit(std::strerror(errno));
    }
    ~UtilisateurOrdinaire()
    {
        if (m_change)
            ::syscall(SYS_setresuid, 0, 0, 0);
    }
    UtilisateurOrdinaire(const UtilisateurOrdinaire&) = delete;
    UtilisateurOrdinaire& operator=(const UtilisateurOrdinaire&) = delete;

    bool tenu() const { return m_tenu; }
    QString raison() const { return m_raison; }

private:
    bool m_change = false;
    bool m_tenu = false;
    QString m_raison;
};

QByteArray lireFichier(const QString& chemin)
{
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(absent)");
}

int modeFichier(const QString& chemin)
{
    struct stat etat {};
    return ::stat(QFile::encodeName(chemin).constData(), &etat) == 0 ? int(etat.st_mode & 07777) : -1;
}

}  // namespace

class TestData : public QObject {
    Q_OBJECT

private slots:
    void chemins_data();
    void chemins();
    void cheminsIgnorentLaCasse();
    void basesAbsentesJamaisCreees();
    void groupeDeTravailExige_data();
    void groupeDeTravailExige();
    void ouvreursGardentOuRouvrent();
    void disqueSansLecteurNiRacine();
    void liens();
    void catalogueSansJournal_data();
    void catalogueSansJournal();
    void lienSurSourceManquante();
    void recordsetDeplacements();
    void recordsetFind();
    void recordsetValeurs_data();
    void recordsetValeurs();
    void recordsetColonnes();
    void recordsetFindIndexe_data();
    void recordsetFindIndexe();
    void recordsetGrandResultat();
    void booleens_data();
    void booleens();
    void valeurSimple_data();
    void valeurSimple();
    void dallayIgnoreLaCasse();
    void ordreFrancais();
    void like_data();
    void like();
    void likeEnSql();
    void likeSurLesOctets_data();
    void likeSurLesOctets();
    void likeMotifLuUneFoisParInstruction();
    void fichierQuiNestPasUneBase();
    void raisonsDesEchecs_data();
    void raisonsDesEchecs();
    void ecritureVerifiee_data();
    void ecritureVerifiee();
    void ecritureInterrompue_data();
    void ecritureInterrompue();
    void fichiersDuProgrammeJamaisRemplaces_data();
    void fichiersDuProgrammeJamaisRemplaces();
    void fichiersDuProgrammeParLeFichier_data();
    void fichiersDuProgrammeParLeFichier();
    void baseVerrouilleeParUnAutre_data();
    void baseVerrouilleeParUnAutre();
    void basePersoLivree();
};

void TestData::chemins_data()
{
    QTest::addColumn<QString>("dossier");
    QTest::addColumn<QString>("catalogue");
    QTest::addColumn<QString>("perso");
    QTest::newRow("racine") << "/"
                            << "/FR_BIN.DOV"
                            << "/Ovlcfr02.mdb";
    QTest::newRow("dossier") << "/opt/orvalen"
                             << "/opt/orvalen/FR_BIN.DOV"
                             << "/opt/orvalen/Ovlcfr02.mdb";
    QTest::newRow("barre finale") << "/opt/orvalen/"
                                  << "/opt/orvalen/FR_BIN.DOV"
                                  << "/opt/orvalen/Ovlcfr02.mdb";
}

void TestData::chemins()
{
    QFETCH(QString, dossier);
    QFETCH(QString, catalogue);
    QFETCH(QString, perso);
    DefinirDossierProgramme(dossier);
    QCOMPARE(CheminBaseCatalogue(), catalogue);
    QCOMPARE(CheminBasePerso(), perso);
    DefinirDossierProgramme(QString());
}

void TestData::cheminsIgnorentLaCasse()
{
    // The program names "Ovlcfr02.mdb" and the folder holds "ovlcfr02.mdb": case is ignored, so both name one file.
    DossierTest dossier;
    QCOMPARE(CheminBasePerso(), dossier.fichier(QStringLiteral("ovlcfr02.mdb")));
    QVERIFY(OuvrirBasePerso());

    QTemporaryDir disque;
    DossierTest::creerDisque(disque.path(), QStringLiteral("datas/fr_binp.dov"));
    LecteurCD = disque.path();
    QCOMPARE(CheminBaseCD(), QDir(disque.path()).filePath(QStringLiteral("datas/fr_binp.dov")));
    QVERIFY(OuvrirBaseCD());
}

void TestData::basesAbsentesJamaisCreees()
{
    DossierTest dossier(false);
    dossier.creerGroupeTravail();
    QVERIFY(!OuvrirBasePerso());
    QVERIFY(!OuvrirBaseCatalogue());
    QVERIFY(!CnxPerso->estOuverte());
    QVERIFY(!CnxCatalogue->estOuverte());
    QVERIFY(!QFile::exists(dossier.fichier(QStringLiteral("ovlcfr02.mdb"))));
    QVERIFY(!QFile::exists(dossier.fichier(QStringLiteral("Ovlcfr02.mdb"))));
    QVERIFY(!QFile::exists(dossier.fichier(QStringLiteral("FR_BIN.DOV"))));
    // A statement on a connection that did not open fails rather than writing anywhere.
    QVERIFY_THROWS_EXCEPTION(ErreurBase, CnxPerso->executer(QStringLiteral("SELECT 1")));
}

void TestData::groupeDeTravailExige_data()
{
    QTest::addColumn<QString>("contenu");
    QTest::addColumn<bool>("ouverte");
    QTest::newRow("compte du programme") << QString() << true;
    QTest::newRow("nom en minuscules") << "ORVALEN-GROUPE-DE-TRAVAIL 1\ncompte\tutilisateur\t\n" << true;
    QTest::newRow("fin de ligne CR LF") << "ORVALEN-GROUPE-DE-TRAVAIL 1\r\ncompte\tUtilisateur\t\r\n" << true;
    QTest::newRow("avec mot de passe") << "ORVALEN-GROUPE-DE-TRAVAIL 1\ncompte\tUtilisateur\tsecret\n" << false;
    QTest::newRow("autre compte") << "ORVALEN-GROUPE-DE-TRAVAIL 1\ncompte\tAdmin\t\n" << false;
    QTest::newRow("pas notre format") << "compte\tUtilisateur\t\n" << false;
    QTest::newRow("absent") << "-" << false;
}

void TestData::groupeDeTravailExige()
{
    QFETCH(QString, contenu);
    QFETCH(bool, ouverte);
    DossierTest dossier;
    if (contenu == QStringLiteral("-"))
        QFile::remove(dossier.fichier(QStringLiteral("orvalen.MDW")));
    else
        dossier.creerGroupeTravail(contenu);
    QCOMPARE(OuvrirBasePerso(), ouverte);
    QCOMPARE(OuvrirBaseCatalogue(), ouverte);
    QCOMPARE(CnxPerso->estOuverte(), ouverte);
}

void TestData::ouvreursGardentOuRouvrent()
{
    DossierTest dossier;
    dossier.creerCatalogue(remplirFrance);
    QVERIFY(OuvrirBasePerso());
    QVERIFY(OuvrirBaseCatalogue());
    const Connexion* perso = CnxPerso.get();
    const Connexion* catalogue = CnxCatalogue.get();
    QVERIFY(OuvrirBasePerso());
    QVERIFY(OuvrirBaseCatalogue());
    QCOMPARE(CnxPerso.get(), perso);
    QCOMPARE(CnxCatalogue.get(), catalogue);

    // The catalogue is read-only: a write fails, whatever the caller asks.
    QVERIFY_THROWS_EXCEPTION(ErreurBase, CnxCatalogue->executer(QStringLiteral("DELETE FROM France")));

    // The disc is opened anew each time; a recordset opened before keeps reading its own connection.
    QTemporaryDir disque;
    DossierTest::creerDisque(disque.path(), QStringLiteral("DATAS/FR_BINP.DOV"), [](const Connexion& cnx) {
        cnx.executer(QStringLiteral("INSERT INTO FranceTN VALUES ('1', x'FFD8'), ('2', x'FFD9')"));
    });
    LecteurCD = disque.path();
    QVERIFY(OuvrirBaseCD());
    Recordset vignettes = Recordset::Ouvrir(CnxCD, QStringLiteral("SELECT * FROM FranceTN ORDER BY Dallay"));
    const Connexion* ancien = CnxCD.get();
    QVERIFY(OuvrirBaseCD());
    QVERIFY(CnxCD.get() != ancien);
    QCOMPARE(vignettes.RecordCount(), 2);
    vignettes.MoveLast();
    QCOMPARE(vignettes.Champ(QStringLiteral("ImageTN")).toByteArray(), QByteArray("\xFF\xD9"));
}

void TestData::disqueSansLecteurNiRacine()
{
    // No disc found: no connection at all, and never a path at the root of the file system.
    DossierTest dossier;
    LecteurCD.clear();
    QCOMPARE(CheminBaseCD(), QString());
    QVERIFY(!OuvrirBaseCD());
    QVERIFY(!CnxCD->estOuverte());
}

void TestData::liens()
{
    DossierTest dossier;
    dossier.creerCatalogue(remplirFrance);
    dossier.creerPerso([](const Connexion& cnx) {
        cnx.executer(
            QStringLiteral("INSERT INTO Collection (Collection, Dallay, QteN) VALUES (2, '1', -1), (2, 'ae1', -1)"));
    });
    QVERIFY(OuvrirBasePerso());
    const Connexion& perso = *CnxPerso;
    const QString catalogue = DossierProgramme() + QStringLiteral("/FR_BIN.DOV");

    QVERIFY(!TableExiste(perso, QStringLiteral("LinkFrance")));
    QVERIFY(TableExiste(perso, QStringLiteral("collection")));
    CreerTableLiee(perso, QStringLiteral("LinkFrance"), catalogue, QStringLiteral("France"));
    // Made a second time, under a name differing only in case: replaced, not doubled.
    CreerTableLiee(perso, QStringLiteral("LINKFRANCE"), catalogue, QStringLiteral("France"));
    CreerTableLiee(perso, QStringLiteral("LinkCotations"), catalogue, QStringLiteral("Cotations2001"));
    QVERIFY(TableExiste(perso, QStringLiteral("linkfrance")));
    QCOMPARE(
        perso.valeur(QStringLiteral("SELECT count(*) FROM sqlite_temp_master WHERE name LIKE 'linkfrance'")).toInt(),
        1);

    Recordset jointure = Recordset::Ouvrir(CnxPerso,
        QStringLiteral("SELECT F.Dallay, F.Designation, K.Neuf FROM (Collection AS C INNER JOIN LinkFrance AS F "
                       "ON C.Dallay = F.Dallay) LEFT JOIN LinkCotations AS K ON K.Dallay = F.Dallay "
                       "WHERE C.Collection = ? ORDER BY F.Ordre"),
        {2});
    QCOMPARE(colonne(jointure, QStringLiteral("Dallay")), (QStringList {QStringLiteral("1"), QStringLiteral("AE1")}));
    QCOMPARE(colonne(jointure, QStringLiteral("Neuf")), (QStringList {QStringLiteral("500"), QStringLiteral("12.5")}));

    // The link is read-only: the catalogue is attached read-only.
    QVERIFY_THROWS_EXCEPTION(ErreurBase, perso.executer(QStringLiteral("DELETE FROM LinkFrance")));

    SupprimerTableLiee(perso, QStringLiteral("LinkFrance"));
    SupprimerTableLiee(perso, QStringLiteral("LinkCotations"));
    SupprimerTableLiee(perso, QStringLiteral("LinkCotations"));
    QVERIFY(!TableExiste(perso, QStringLiteral("LinkFrance")));
    // Dropping a link never drops a real table of that name.
    SupprimerTableLiee(perso, QStringLiteral("Collection"));
    QVERIFY(TableExiste(perso, QStringLiteral("Collection")));

    // Nothing of the links was written into the personal database file.
    DetacherSource(perso, catalogue);
    LibererConnexions();
    Connexion relue;
    relue.ouvrir(dossier.fichier(QStringLiteral("ovlcfr02.mdb")), Connexion::Mode::LectureSeule);
    QCOMPARE(relue.valeur(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name LIKE 'Link%'")).toInt(), 0);
}

// The catalogue is never written: a file beside it under a journal's name, whether junk or left by a write
// elsewhere, is none of its own. The start check passes it, the catalogue opens and is read, on its own
// connection and linked into the personal one, and the file is left as it was.
void TestData::catalogueSansJournal_data()
{
    QTest::addColumn<QString>("suffixe");
    QTest::addColumn<QString>("contenu");  // "" for a journal a write to a copy of the catalogue leaves
    QTest::newRow("journal quelconque") << "-journal" << "un fichier posé là";
    QTest::newRow("journal d'une écriture interrompue") << "-journal" << "";
    QTest::newRow("WAL quelconque") << "-wal" << "un autre fichier posé là";
}

void TestData::catalogueSansJournal()
{
    QFETCH(QString, suffixe);
    QFETCH(QString, contenu);
    DossierTest dossier;
    dossier.creerCatalogue(remplirFrance);
    const QString catalogue = dossier.fichier(QStringLiteral("FR_BIN.DOV"));
    const QString journal = catalogue + suffixe;
    if (contenu.isEmpty()) {
        // A write larger than the cache to a copy has its journal complete, as a write cut short leaves it.
        const QString copie = dossier.fichier(QStringLiteral("copie.dov"));
        QVERIFY(QFile::copy(catalogue, copie));
        Connexion ecriture;
        ecriture.ouvrir(copie, Connexion::Mode::LectureEcriture);
        ecriture.executer(QStringLiteral("PRAGMA cache_size = 1"));
        ecriture.executer(QStringLiteral("BEGIN IMMEDIATE"));
        ecriture.executer(
            QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 10 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
                           "INSERT INTO France (Dallay, Ordre, Designation) SELECT i, i, "
                           "printf('%.1000c', 'x') FROM n"));
        QVERIFY(QFile::copy(copie + QStringLiteral("-journal"), journal));
        ecriture.executer(QStringLiteral("ROLLBACK"));
        ecriture.fermer();
        QVERIFY(QFile::remove(copie));
    } else {
        QFile f(journal);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(contenu.toUtf8());
    }
    const QByteArray octets = lireFichier(journal);
    QVERIFY(octets.size() > 0);
    const QStringList fichiers = QDir(dossier.chemin()).entryList(QDir::Files | QDir::Hidden);

    QCOMPARE(RefusDemarrage(), QString());
    QVERIFY2(OuvrirBaseCatalogue(), qPrintable(DerniereErreurOuverture()));
    QCOMPARE(CnxCatalogue->valeur(QStringLiteral("SELECT count(*) FROM France")).toInt(), 4);
    QVERIFY(OuvrirBasePerso());
    try {
        CreerTableLiee(*CnxPerso, QStringLiteral("LinkFrance"), catalogue, QStringLiteral("France"));
        QCOMPARE(CnxPerso->valeur(QStringLiteral("SELECT count(*) FROM LinkFrance")).toInt(), 4);
    } catch (const ErreurBase& e) {
        QFAIL(qPrintable(e.message()));
    }
    LibererConnexions();
    QCOMPARE(lireFichier(journal), octets);
    QCOMPARE(QDir(dossier.chemin()).entryList(QDir::Files | QDir::Hidden), fichiers);
}

void TestData::lienSurSourceManquante()
{
    DossierTest dossier;
    QVERIFY(OuvrirBasePerso());
    QVERIFY_THROWS_EXCEPTION(ErreurBase,
        CreerTableLiee(*CnxPerso, QStringLiteral("TempCollection"), dossier.fichier(QStringLiteral("absent.f02")),
            QStringLiteral("Collection")));
    QVERIFY_THROWS_EXCEPTION(ErreurBase,
        CreerTableLiee(*CnxPerso, QStringLiteral("LinkFrance"), dossier.fichier(QStringLiteral("FR_BIN.DOV")),
            QStringLiteral("Absente")));
    QVERIFY(!TableExiste(*CnxPerso, QStringLiteral("TempCollection")));
    QVERIFY(!TableExiste(*CnxPerso, QStringLiteral("LinkFrance")));
}

void TestData::recordsetDeplacements()
{
    DossierTest dossier;
    dossier.creerCatalogue(remplirFrance);
    QVERIFY(OuvrirBaseCatalogue());
    Recordset r = Recordset::Ouvrir(CnxCatalogue, QStringLiteral("SELECT * FROM France ORDER BY Ordre"));
    QCOMPARE(r.RecordCount(), 4);
    QVERIFY(!r.Bof() && !r.Eof());
    QCOMPARE(r.AbsolutePosition(), 1);
    r.MovePrevious();
    QVERIFY(r.Bof());
    QCOMPARE(r.AbsolutePosition(), 0);
    QVERIFY_THROWS_EXCEPTION(ErreurBase, r.Champ(QStringLiteral("Dallay")));
    r.MovePrevious();  // stays before the first row
    QVERIFY(r.Bof());
    r.MoveNext();
    QCOMPARE(r.Champ(QStringLiteral("dallay")).toString(), QStringLiteral("1"));
    r.MoveLast();
    QCOMPARE(r.AbsolutePosition(), 4);
    r.MoveNext();
    QVERIFY(r.Eof());
    r.MoveNext();  // stays past the last row
    QVERIFY(r.Eof());
    r.MovePrevious();
    QCOMPARE(r.Champ(QStringLiteral("DALLAY")).toString(), QStringLiteral("AE1"));
    r.Move(2);
    QCOMPARE(r.AbsolutePosition(), 3);
    r.Move(10);
    QVERIFY(r.Eof());

    Recordset vide = Recordset::Ouvrir(
        CnxCatalogue, QStringLiteral("SELECT * FROM France WHERE Dallay = ?"), {QStringLiteral("999")});
    QCOMPARE(vide.RecordCount(), 0);
    QVERIFY(vide.Bof() && vide.Eof());
    vide.MoveFirst();
    vide.MoveLast();
    QVERIFY(vide.Bof() && vide.Eof());
    QVERIFY_THROWS_EXCEPTION(ErreurBase, r.Champ(QStringLiteral("Inconnu")));
}

void TestData::recordsetFind()
{
    DossierTest dossier;
    dossier.creerCatalogue(remplirFrance);
    QVERIFY(OuvrirBaseCatalogue());
    Recordset r = Recordset::Ouvrir(CnxCatalogue, QStringLiteral("SELECT Dallay, Ordre FROM France ORDER BY Ordre"));
    QVERIFY(r.Find(QStringLiteral("Dallay"), QStringLiteral("ae1")));  // text ignoring case
    QCOMPARE(r.AbsolutePosition(), 4);
    QVERIFY(!r.Find(QStringLiteral("Dallay"), QStringLiteral("2")));  // forward only, from the current row
    QVERIFY(r.Eof());
    r.MoveFirst();
    QVERIFY(r.Find(QStringLiteral("Dallay"), QStringLiteral("2")));
    QCOMPARE(r.AbsolutePosition(), 2);
    QVERIFY(r.Find(QStringLiteral("Dallay"), QStringLiteral("2")));  // the current row counts
    QCOMPARE(r.AbsolutePosition(), 2);
    r.MoveFirst();
    QVERIFY(r.Find(QStringLiteral("Ordre"), 3));
    QCOMPARE(r.Champ(QStringLiteral("Dallay")).toString(), QStringLiteral("3"));
    r.MoveFirst();
    QVERIFY(!r.Find(QStringLiteral("Dallay"), QVariant()));  // Null matches nothing
    QVERIFY(r.Eof());
    r.MoveFirst();
    QVERIFY_THROWS_EXCEPTION(ErreurBase, r.Find(QStringLiteral("Inconnu"), QStringLiteral("1")));

    // A recordset whose statement failed (a catalogue without its table): a search finds nothing, as a
    // move goes nowhere, rather than failing on a column it never had.
    Recordset jamaisOuvert;
    QVERIFY_THROWS_EXCEPTION(ErreurBase,
        jamaisOuvert = Recordset::Ouvrir(CnxCatalogue, QStringLiteral("SELECT * FROM Absente")));
    jamaisOuvert.MoveFirst();
    QVERIFY(!jamaisOuvert.Find(QStringLiteral("Dallay"), QStringLiteral("1")));
    QVERIFY(jamaisOuvert.Eof());
}

void TestData::recordsetValeurs_data()
{
    // What SQLite stores comes back as it was: Null, empty text and 0 stay apart, integers keep every bit
    // whatever their size, text keeps its accents and blobs their bytes.
    QTest::addColumn<QVariant>("valeur");
    QTest::addColumn<int>("type");
    const int aucun = QMetaType::UnknownType;
    const int entier = QMetaType::LongLong;
    QTest::newRow("Null") << QVariant() << aucun;
    QTest::newRow("texte vide") << QVariant(QStringLiteral("")) << int(QMetaType::QString);
    QTest::newRow("zéro") << QVariant(qlonglong(0)) << entier;
    QTest::newRow("-1") << QVariant(qlonglong(-1)) << entier;
    QTest::newRow("127") << QVariant(qlonglong(127)) << entier;
    QTest::newRow("128") << QVariant(qlonglong(128)) << entier;
    QTest::newRow("-32769") << QVariant(qlonglong(-32769)) << entier;
    QTest::newRow("2^31") << QVariant(qlonglong(2147483648LL)) << entier;
    QTest::newRow("le plus petit") << QVariant(std::numeric_limits<qlonglong>::min()) << entier;
    QTest::newRow("réel") << QVariant(12.5) << int(QMetaType::Double);
    QTest::newRow("accents") << QVariant(QStringLiteral("Cérès 20 c. noir, œuvre, ß, 𝄞")) << int(QMetaType::QString);
    QTest::newRow("octets") << QVariant(QByteArray("\x00\xff\x01\x00", 4)) << int(QMetaType::QByteArray);
    QTest::newRow("octets vides") << QVariant(QByteArray()) << int(QMetaType::QByteArray);
}

void TestData::recordsetValeurs()
{
    QFETCH(QVariant, valeur);
    QFETCH(int, type);
    DossierTest dossier;
    QVERIFY(OuvrirBasePerso());
    // The value between others, so that reading past it is checked too.
    Recordset r =
        Recordset::Ouvrir(CnxPerso, QStringLiteral("SELECT ? AS a, 'b' AS b, ? AS c, -70000 AS d"), {valeur, valeur});
    QCOMPARE(r.RecordCount(), 1);
    for (const QString& nom : {QStringLiteral("a"), QStringLiteral("c")}) {
        const QVariant lu = r.Champ(nom);
        QCOMPARE(lu.typeId(), type);
        QCOMPARE(EstNul(lu), type == QMetaType::UnknownType);
        if (type != QMetaType::UnknownType)
            QCOMPARE(lu, valeur);
    }
    QCOMPARE(r.Champ(QStringLiteral("b")).toString(), QStringLiteral("b"));
    QCOMPARE(r.Champ(QStringLiteral("d")), QVariant(qlonglong(-70000)));
    // Read as numbers in one pass over the row, the values after it found where they are.
    const int colonnes[] = {0, 2, 3};
    double nombres[3];
    r.NombresLigne(0, colonnes, 3, nombres);
    for (int k = 0; k < 3; ++k)
        QCOMPARE(nombres[k], r.Champ(colonnes[k]).toDouble());
}

void TestData::recordsetColonnes()
{
    DossierTest dossier;
    dossier.creerCatalogue(remplirFrance);
    QVERIFY(OuvrirBaseCatalogue());
    Recordset r = Recordset::Ouvrir(CnxCatalogue, QStringLiteral("SELECT * FROM France ORDER BY Ordre"));
    const int dallay = r.Colonne(QStringLiteral("Dallay"));
    const int designation = r.Colonne(QStringLiteral("designation"));
    QCOMPARE(dallay, 0);
    QCOMPARE(r.Colonne(QStringLiteral("DALLAY")), dallay);
    QCOMPARE(r.Colonnes().at(designation), QStringLiteral("Designation"));
    QCOMPARE(r.Colonne(QStringLiteral("Inconnu")), -1);
    QVERIFY(!r.AColonne(QStringLiteral("Inconnu")));
    QVERIFY_THROWS_EXCEPTION(ErreurBase, r.Champ(-1));
    QVERIFY_THROWS_EXCEPTION(ErreurBase, r.Champ(r.NombreColonnes()));
    QStringList parIndex, parNom;
    for (r.MoveFirst(); !r.Eof(); r.MoveNext()) {
        parIndex << r.Champ(designation).toString();
        parNom << r.Champ(QStringLiteral("DESIGNATION")).toString();
        QCOMPARE(r.Champ(dallay), r.Champ(QStringLiteral("dallay")));
    }
    QCOMPARE(parIndex, parNom);
    QCOMPARE(parIndex.first(), QStringLiteral("Cérès 20 c. noir"));
    QCOMPARE(parIndex.last(), QStringLiteral("Poste aérienne 2 F"));

    // Of two columns of the same name, the first is the one read by name.
    Recordset doubles = Recordset::Ouvrir(CnxCatalogue, QStringLiteral("SELECT 1 AS Code, 2 AS code, 3 AS CODE"));
    QCOMPARE(doubles.Champ(QStringLiteral("code")).toInt(), 1);
    QCOMPARE(doubles.Champ(QStringLiteral("CODE")).toInt(), 1);
    QCOMPARE(doubles.Champ(2).toInt(), 3);
}

namespace {

// Second numbers repeated in different cases, numbers stored as text, an accented capital, a Null.
void remplirFranceId2(const Connexion& cnx)
{
    const QList<QVariantList> lignes = {
        {QStringLiteral("1"), 1, QStringLiteral("M10")},
        {QStringLiteral("2"), 2, QStringLiteral("m10")},
        {QStringLiteral("3"), 3, QStringLiteral("12")},
        {QStringLiteral("AE1"), 4, QStringLiteral("12.0")},
        {QStringLiteral("5"), 5, QStringLiteral("Éa")},
        {QStringLiteral("6"), 6, QVariant()},
        {QStringLiteral("7"), 7, QStringLiteral("M10")},
    };
    for (const QVariantList& l : lignes)
        cnx.executer(QStringLiteral("INSERT INTO France (Dallay, Ordre, ID2) VALUES (?, ?, ?)"), l);
}

}  // namespace

void TestData::recordsetFindIndexe_data()
{
    QTest::addColumn<int>("depart");  // Move() before the search; -1 stands before the first row
    QTest::addColumn<QString>("colonne");
    QTest::addColumn<QVariant>("valeur");
    QTest::addColumn<int>("trouve");  // AbsolutePosition after it, 0 when not found
    QTest::newRow("le premier dans l'ordre") << 0 << "ID2" << QVariant(QStringLiteral("M10")) << 1;
    QTest::newRow("avant le premier") << -1 << "ID2" << QVariant(QStringLiteral("M10")) << 1;
    QTest::newRow("casse ignorée") << 1 << "ID2" << QVariant(QStringLiteral("M10")) << 2;
    QTest::newRow("en avant seulement") << 2 << "ID2" << QVariant(QStringLiteral("m10")) << 7;
    QTest::newRow("rien après") << 6 << "ID2" << QVariant(QStringLiteral("12")) << 0;
    QTest::newRow("majuscule accentuée") << 0 << "ID2" << QVariant(QStringLiteral("éA")) << 5;
    QTest::newRow("nombre contre texte") << 0 << "ID2" << QVariant(12) << 3;
    QTest::newRow("nombre contre texte 12.0") << 3 << "ID2" << QVariant(12) << 4;
    QTest::newRow("texte contre texte") << 3 << "ID2" << QVariant(QStringLiteral("12")) << 0;
    QTest::newRow("inconnu") << 0 << "ID2" << QVariant(QStringLiteral("M99")) << 0;
    QTest::newRow("Null") << 0 << "ID2" << QVariant() << 0;
    QTest::newRow("Dallay") << 0 << "dallay" << QVariant(QStringLiteral("ae1")) << 4;
    QTest::newRow("entier") << 0 << "Ordre" << QVariant(6) << 6;
    QTest::newRow("entier en texte") << 0 << "Ordre" << QVariant(QStringLiteral("6")) << 6;
    QTest::newRow("entier en réel") << 0 << "Ordre" << QVariant(6.0) << 6;
    QTest::newRow("entier en texte illisible") << 0 << "Ordre" << QVariant(QStringLiteral("6x")) << 0;
}

void TestData::recordsetFindIndexe()
{
    QFETCH(int, depart);
    QFETCH(QString, colonne);
    QFETCH(QVariant, valeur);
    QFETCH(int, trouve);
    DossierTest dossier;
    dossier.creerCatalogue(remplirFranceId2);
    QVERIFY(OuvrirBaseCatalogue());
    Recordset r = Recordset::Ouvrir(CnxCatalogue, QStringLiteral("SELECT * FROM France ORDER BY Ordre"));
    // A first search builds the column's index; the one checked must give the same answer as the first.
    for (int fois = 0; fois < 2; ++fois) {
        r.Move(depart);
        QCOMPARE(r.Find(colonne, valeur), trouve > 0);
        QCOMPARE(r.AbsolutePosition(), trouve);
        QCOMPARE(r.Eof(), trouve == 0);
    }
}

void TestData::recordsetGrandResultat()
{
    DossierTest dossier;
    QVERIFY(OuvrirBasePerso());
    // Thousands of rows of every length, one text longer than any block the rows are kept in: every row
    // must read back whole, wherever it falls, and so must a second result that reuses the first's memory.
    const QString sql = QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
        "SELECT i, CASE WHEN i = ? THEN ? ELSE substr(?, 1, i % 300) END AS t, i * 1000000007 AS g, NULL AS z, "
        "i / 7.0 AS r FROM n");
    const QString long_ = QString(3 << 20, QChar(u'é'));
    const QString motif = QStringLiteral("aéœ").repeated(100);
    for (int passe = 0; passe < 2; ++passe) {
        const int lignes = passe == 0 ? 20000 : 15000;
        const int grand = passe == 0 ? 9000 : 3;
        Recordset r = Recordset::Ouvrir(CnxPerso, sql, {lignes, grand, long_, motif});
        QCOMPARE(r.RecordCount(), lignes);
        const int t = r.Colonne(QStringLiteral("t"));
        int i = 0;
        for (r.MoveFirst(); !r.Eof(); r.MoveNext()) {
            ++i;
            const QString attendu = i == grand ? long_ : motif.left(i % 300);
            if (r.Champ(0).toInt() != i || r.Champ(t).toString() != attendu ||
                r.Champ(QStringLiteral("g")).toLongLong() != qlonglong(i) * 1000000007LL ||
                !EstNul(r.Champ(QStringLiteral("z"))) || r.Champ(QStringLiteral("r")).toDouble() != i / 7.0)
                QFAIL(qPrintable(QStringLiteral("ligne %1 mal relue").arg(i)));
        }
        QCOMPARE(i, lignes);
        r.MoveFirst();
        QVERIFY(r.Find(QStringLiteral("t"), long_.toUpper()));
        QCOMPARE(r.AbsolutePosition(), grand);
    }
}

void TestData::booleens_data()
{
    QTest::addColumn<QString>("stocke");
    QTest::addColumn<bool>("vrai");
    QTest::newRow("-1") << "-1" << true;
    QTest::newRow("0") << "0" << false;
    QTest::newRow("Null") << "NULL" << false;
    QTest::newRow("1") << "1" << true;
}

void TestData::booleens()
{
    QFETCH(QString, stocke);
    QFETCH(bool, vrai);
    DossierTest dossier;
    QVERIFY(OuvrirBasePerso());
    CnxPerso->executer(
        QStringLiteral("INSERT INTO Collection (Collection, Dallay, QteN) VALUES (2, '1', %1)").arg(stocke));
    Recordset r = Recordset::Ouvrir(CnxPerso, QStringLiteral("SELECT QteN FROM Collection"));
    QCOMPARE(EstVrai(r.Champ(QStringLiteral("QteN"))), vrai);
    // SQL reads the same way when it tests "<> 0".
    QCOMPARE(CnxPerso->valeur(QStringLiteral("SELECT count(*) FROM Collection WHERE QteN <> 0")).toInt(), vrai ? 1 : 0);
    // True is written as -1.
    CnxPerso->executer(QStringLiteral("UPDATE Collection SET NePasAcquerir = ?"), {true});
    QCOMPARE(CnxPerso->valeur(QStringLiteral("SELECT NePasAcquerir FROM Collection")).toInt(), VRAI);
}

void TestData::valeurSimple_data()
{
    QTest::addColumn<QVariant>("valeur");
    QTest::addColumn<QVariant>("attendu");
    // Stored as the cards store a price: the typed number in single precision.
    QTest::newRow("0,35 en simple précision") << QVariant(double(float(0.35))) << QVariant(0.35);
    QTest::newRow("2,675 en simple précision") << QVariant(double(float(2.675))) << QVariant(2.675);
    QTest::newRow("négatif") << QVariant(double(float(-0.95))) << QVariant(-0.95);
    QTest::newRow("sept chiffres") << QVariant(double(float(12345.67))) << QVariant(12345.67);
    QTest::newRow("un million") << QVariant(1000000.0) << QVariant(1000000.0);
    QTest::newRow("déjà décimal") << QVariant(0.35) << QVariant(0.35);
    QTest::newRow("zéro") << QVariant(0.0) << QVariant(0.0);
    QTest::newRow("hors de la simple précision") << QVariant(1e300) << QVariant(1e300);
    QTest::newRow("sous la simple précision") << QVariant(1e-300) << QVariant(1e-300);
    QTest::newRow("infini") << QVariant(qInf()) << QVariant(qInf());
    // In SQL only a real changes.
    QTest::newRow("entier") << QVariant(qlonglong(3)) << QVariant(qlonglong(3));
    QTest::newRow("Null") << QVariant() << QVariant();
    QTest::newRow("texte") << QVariant(QStringLiteral("0,35")) << QVariant(QStringLiteral("0,35"));
}

void TestData::valeurSimple()
{
    QFETCH(QVariant, valeur);
    QFETCH(QVariant, attendu);
    // Exact comparisons: QCOMPARE would compare two doubles within a margin.
    if (valeur.typeId() == QMetaType::Double) {
        const double v = ValeurSimple(valeur.toDouble());
        QVERIFY2(v == attendu.toDouble(), qPrintable(QString::number(v, 'g', 17)));
    }
    DossierTest dossier;
    QVERIFY(OuvrirBasePerso());
    const QVariant enSql = CnxPerso->valeur(QStringLiteral("SELECT ValeurSimple(?)"), {valeur});
    QCOMPARE(enSql.typeId(), attendu.typeId());
    if (attendu.typeId() == QMetaType::Double)
        QVERIFY2(enSql.toDouble() == attendu.toDouble(), qPrintable(QString::number(enSql.toDouble(), 'g', 17)));
    else
        QCOMPARE(enSql, attendu);
}

void TestData::dallayIgnoreLaCasse()
{
    DossierTest dossier;
    dossier.creerCatalogue(remplirFrance);
    QVERIFY(OuvrirBaseCatalogue());
    QVERIFY(OuvrirBasePerso());
    QCOMPARE(
        CnxCatalogue->valeur(QStringLiteral("SELECT Designation FROM France WHERE Dallay = ?"), {QStringLiteral("ae1")})
            .toString(),
        QStringLiteral("Poste aérienne 2 F"));
    CnxPerso->executer(QStringLiteral("INSERT INTO CorrespID (Dallay, IDPerso) VALUES ('AE1', 'P-1')"));
    QVERIFY_THROWS_EXCEPTION(ErreurBase,
        CnxPerso->executer(QStringLiteral("INSERT INTO CorrespID (Dallay, IDPerso) VALUES ('ae1', 'P-2')")));
    CnxPerso->executer(QStringLiteral("INSERT INTO CotationsP (Dallay, Collection) VALUES ('AE1', 2)"));
    QVERIFY_THROWS_EXCEPTION(ErreurBase,
        CnxPerso->executer(QStringLiteral("INSERT INTO CotationsP (Dallay, Collection) VALUES ('ae1', 2)")));
}

void TestData::ordreFrancais()
{
    DossierTest dossier;
    QVERIFY(OuvrirBasePerso());
    const QStringList melange = {QStringLiteral("Zèbre"), QStringLiteral("côté"), QStringLiteral("éclair"),
        QStringLiteral("cote"), QStringLiteral("Œuvre"), QStringLiteral("abricot"), QStringLiteral("Etienne"),
        QStringLiteral("côte"), QStringLiteral("Eclair"), QStringLiteral("oeuf"), QStringLiteral("coté"),
        QStringLiteral("Émile")};
    for (const QString& nom : melange)
        CnxPerso->executer(QStringLiteral("INSERT INTO Themes (Collection, Theme, Predefini) VALUES (2, ?, 0)"), {nom});
    Recordset r =
        Recordset::Ouvrir(CnxPerso, QStringLiteral("SELECT Theme FROM Themes ORDER BY Theme COLLATE FRANCAIS"));
    const QStringList attendu = {QStringLiteral("abricot"), QStringLiteral("cote"), QStringLiteral("coté"),
        QStringLiteral("côte"), QStringLiteral("côté"), QStringLiteral("Eclair"), QStringLiteral("éclair"),
        QStringLiteral("Émile"), QStringLiteral("Etienne"), QStringLiteral("oeuf"), QStringLiteral("Œuvre"),
        QStringLiteral("Zèbre")};
    QCOMPARE(colonne(r, QStringLiteral("Theme")), attendu);
}

void TestData::like_data()
{
    QTest::addColumn<QString>("motif");
    QTest::addColumn<QString>("texte");
    QTest::addColumn<bool>("correspond");
    QTest::newRow("capitale accentuée") << "église%"
                                        << "Église Saint-Pierre" << true;
    QTest::newRow("tout en capitales") << "%ÉGLISE%"
                                       << "Une église romane" << true;
    QTest::newRow("accent compte") << "eglise%"
                                   << "Église" << false;
    QTest::newRow("accent compte 2") << "%église%"
                                     << "Eglise" << false;
    QTest::newRow("cédille") << "%FRANÇAISE"
                             << "République française" << true;
    QTest::newRow("ligature") << "%œuvre%"
                              << "Chef-d'ŒUVRE" << true;
    QTest::newRow("souligné") << "c_r_s"
                              << "Cérès" << true;
    QTest::newRow("pourcent multiples") << "%a%b%c%"
                                        << "xaybzc" << true;
    QTest::newRow("retour arrière") << "%aab"
                                    << "aaab" << true;
    QTest::newRow("fin exigée") << "%abc"
                                << "abcd" << false;
    QTest::newRow("vide") << ""
                          << "" << true;
    QTest::newRow("pourcent seul") << "%"
                                   << "" << true;
}

void TestData::like()
{
    QFETCH(QString, motif);
    QFETCH(QString, texte);
    QFETCH(bool, correspond);
    QCOMPARE(CorrespondLike(motif, texte), correspond);
}

void TestData::likeEnSql()
{
    DossierTest dossier;
    QVERIFY(OuvrirBasePerso());
    CnxPerso->executer(
        QStringLiteral("INSERT INTO Themes (Collection, Theme, Predefini) VALUES (2, 'Église', 0), (2, 'Eglise', 0), "
                       "(2, '100% Art', 0), (2, '100 Art', 0)"));
    QCOMPARE(CnxPerso
                 ->valeur(QStringLiteral("SELECT group_concat(Theme) FROM Themes WHERE Theme LIKE ?"),
                     {QStringLiteral("égl%")})
                 .toString(),
        QStringLiteral("Église"));
    QCOMPARE(CnxPerso
                 ->valeur(QStringLiteral("SELECT group_concat(Theme) FROM Themes WHERE Theme LIKE ? ESCAPE '!'"),
                     {QStringLiteral("100!%%")})
                 .toString(),
        QStringLiteral("100% Art"));
    QVERIFY(CnxPerso->valeur(QStringLiteral("SELECT NULL LIKE 'a'")).isNull());
}

void TestData::likeSurLesOctets_data()
{
    // The operator as statements use it, values bound: plain ASCII and other text on either side, escapes,
    // and NUL bytes, which are characters like any other.
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QString>("motif");
    QTest::addColumn<QString>("echappement");  // null: no ESCAPE
    QTest::addColumn<bool>("correspond");
    const auto avecNul = [](const char* s, int n) { return QString::fromUtf8(s, n); };
    QTest::newRow("ascii des deux côtés, casse") << "Ceres 20 c. noir"
                                                 << "%CERES%" << QString() << true;
    QTest::newRow("ascii, fin exigée") << "ceres"
                                       << "%cere" << QString() << false;
    QTest::newRow("motif ascii, texte accentué") << "Une Église romane"
                                                 << "%GLISE%" << QString() << true;
    QTest::newRow("motif ascii sans l'accent du texte") << "Église"
                                                        << "%eglise%" << QString() << false;
    QTest::newRow("motif accentué, texte ascii") << "eglise"
                                                 << "%é%" << QString() << false;
    QTest::newRow("capitales accentuées du texte") << "UNE ÉGLISE"
                                                   << "%église%" << QString() << true;
    QTest::newRow("motif accentué, capitale") << "Marianne N° 12"
                                              << "%n° 1%" << QString() << true;
    QTest::newRow("motif accentué, autre texte") << "Marianne no 1"
                                                 << "%n° 1%" << QString() << false;
    QTest::newRow("après un %, caractère non ascii repliant vers une lettre")
        << QStringLiteral("1 \u212A") << "%k" << QString() << true;
    QTest::newRow("souligné sur deux octets") << "Cérès"
                                              << "c_r_s" << QString() << true;
    QTest::newRow("souligné sur trois octets") << "€"
                                               << "_" << QString() << true;
    QTest::newRow("deux soulignés, un caractère") << "€"
                                                  << "__" << QString() << false;
    // A mismatch behind a % starts again one character on, never inside the character.
    QTest::newRow("reprise après un %, un caractère plus loin") << "€ab"
                                                                << "%__a%" << QString() << false;
    QTest::newRow("souligné hors du plan de base") << QStringLiteral("\U0001D11E") << "_" << QString() << true;
    QTest::newRow("pourcent échappé") << "100% Art"
                                      << "100!%%"
                                      << "!" << true;
    QTest::newRow("pourcent échappé, absent") << "100 Art"
                                              << "100!%%"
                                              << "!" << false;
    QTest::newRow("souligné échappé") << "abc"
                                      << "a\\_c"
                                      << "\\" << false;
    QTest::newRow("souligné échappé, présent") << "A_C"
                                               << "a\\_c"
                                               << "\\" << true;
    QTest::newRow("échappement accentué") << "50%"
                                          << "%é%%"
                                          << "é" << true;
    QTest::newRow("échappement accentué, absent") << "été"
                                                  << "%é%%"
                                                  << "é" << false;
    QTest::newRow("échappement de lui-même") << "a!b"
                                             << "%!!%"
                                             << "!" << true;
    QTest::newRow("NUL dans le motif") << "e" << avecNul("e\0zzz", 5) << QString() << false;
    QTest::newRow("NUL dans le motif, contenu du texte")
        << avecNul("ab e\0zzz", 8) << avecNul("%E\0ZZZ%", 7) << QString() << true;
    QTest::newRow("NUL dans le texte, lu jusqu'au bout") << avecNul("e\0zzz", 5) << "%zzz" << QString() << true;
    QTest::newRow("souligné sur un NUL") << avecNul("e\0z", 3) << "e_z" << QString() << true;
    QTest::newRow("motif vide, texte non vide") << "a"
                                                << "" << QString() << false;
}

void TestData::likeSurLesOctets()
{
    QFETCH(QString, texte);
    QFETCH(QString, motif);
    QFETCH(QString, echappement);
    QFETCH(bool, correspond);
    DossierTest dossier;
    QVERIFY(OuvrirBasePerso());
    const QVariant resultat = echappement.isNull()
        ? CnxPerso->valeur(QStringLiteral("SELECT ? LIKE ?"), {texte, motif})
        : CnxPerso->valeur(QStringLiteral("SELECT ? LIKE ? ESCAPE ?"), {texte, motif, echappement});
    QCOMPARE(resultat.toInt(), correspond ? 1 : 0);
}

void TestData::likeMotifLuUneFoisParInstruction()
{
    // One statement over several rows, run again with another pattern and another escape: each run matches
    // with its own pattern, never with the one read for an earlier run.
    DossierTest dossier;
    QVERIFY(OuvrirBasePerso());
    CnxPerso->executer(QStringLiteral("INSERT INTO Themes (Collection, Theme, Predefini) VALUES (2, 'Avion', 0), "
                                      "(2, 'Bateau', 0), (2, 'Train_a', 0), (2, 'Trainxa', 0)"));
    Requete r = CnxPerso->preparer(
        QStringLiteral("SELECT group_concat(Theme, ',') FROM (SELECT Theme FROM Themes WHERE Theme LIKE ? ESCAPE ? "
                       "ORDER BY Theme)"));
    const struct {
        const char* motif;
        const char* echappement;
        const char* attendu;
    } passages[] = {
        {"%a%", "!", "Avion,Bateau,Train_a,Trainxa"},
        {"%v%", "!", "Avion"},
        {"train_a", "!", "Train_a,Trainxa"},
        {"train!_a", "!", "Train_a"},
        {"train!_a", "x", ""},
        {"trainx_a", "x", "Train_a"},
    };
    for (const auto& p : passages) {
        r.reinitialiser();
        r.lier(1, QString::fromUtf8(p.motif));
        r.lier(2, QString::fromUtf8(p.echappement));
        QVERIFY(r.suivante());
        QCOMPARE(r.colonne(0).toString(), QString::fromUtf8(p.attendu));
    }
    QVERIFY_THROWS_EXCEPTION(ErreurBase, CnxPerso->valeur(QStringLiteral("SELECT 'a' LIKE 'a' ESCAPE 'ab'")));
}

void TestData::fichierQuiNestPasUneBase()
{
    DossierTest dossier;
    QFile f(dossier.fichier(QStringLiteral("ovlcfr02.mdb")));
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("Ceci n'est pas une base de données, mais un texte assez long pour en avoir l'air.");
    f.close();
    QVERIFY(!OuvrirBasePerso());
    QVERIFY(!CnxPerso->estOuverte());
    QVERIFY(!DerniereErreurOuverture().isEmpty());
}

void TestData::raisonsDesEchecs_data()
{
    // A real failure of each kind on a small file, and the reason the user reads under "Erreur".
    // `impossible`: whether waiting could never bring the write about (EcritureImpossible), so that a card
    // does not keep for ever what it cannot store. A lock or a full disk may pass.
    QTest::addColumn<QString>("cas");
    QTest::addColumn<QString>("raison");
    QTest::addColumn<bool>("impossible");
    QTest::newRow("verrouillée par un autre programme")
        << "verrou"
        << "La base de données est verrouillée par un autre programme (database is locked)." << false;
    QTest::newRow("lecture seule") << "lecture seule"
                                   << "La base de données est en lecture seule : rien ne peut y être écrit "
                                      "(attempt to write a readonly database)."
                                   << true;
    // The connections give extended codes: a file renamed or deleted while open refuses writes with one of
    // them, told as what happened to the file, not as its rights; "%1" stands for the file.
    const QString plusASaPlace = QStringLiteral(
        "Le fichier de la base de données personnelle, %1, n'est plus à sa place : il a été déplacé, supprimé ou "
        "remplacé depuis son ouverture, et rien ne peut plus y être enregistré (attempt to write a readonly "
        "database).");
    QTest::newRow("renommée pendant l'ouverture") << "renommée" << plusASaPlace << true;
    QTest::newRow("supprimée pendant l'ouverture") << "supprimée" << plusASaPlace << true;
    // The file may be written, but SQLite cannot make its journal beside it, because of the folder's mode
    // or of a read-only mount; "%1" stands for the folder.
    QTest::newRow("dossier en lecture seule")
        << "dossier"
        << "Le dossier de la base de données personnelle, %1, ne peut pas être écrit : rien ne peut y être "
           "enregistré (attempt to write a readonly database)."
        << true;
    QTest::newRow("dossier monté en lecture seule")
        << "montage"
        << "Le dossier de la base de données personnelle, %1, ne peut pas être écrit : rien ne peut y être "
           "enregistré (unable to open database file)."
        << true;
    QTest::newRow("disque plein") << "plein"
                                  << "Le disque est plein (database or disk is full)." << false;
    QTest::newRow("pas une base") << "pas une base"
                                  << "Le fichier n'est pas une base de données, ou il est endommagé "
                                     "(file is not a database)."
                                  << false;
    QTest::newRow("endommagée") << "endommagée"
                                << "La base de données est endommagée (database disk image is malformed)."
                                << false;
    QTest::newRow("table absente") << "table absente"
                                   << "La table Collection est absente de la base de données "
                                      "(no such table: Collection)."
                                   << false;
    // Any other reason is SQLite's (here a trigger's) own text, alone.
    QTest::newRow("autre raison") << "déclencheur"
                                  << "refusé par le déclencheur" << false;
}

void TestData::raisonsDesEchecs()
{
    QFETCH(QString, cas);
    QFETCH(QString, raison);
    QFETCH(bool, impossible);
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(QStringLiteral("base.db"));
    {
        Connexion c;
        c.creer(chemin);
        c.executer(QStringLiteral("CREATE TABLE Themes (Theme TEXT)"));
        c.executer(QStringLiteral("CREATE TRIGGER refus BEFORE DELETE ON Themes "
                                  "BEGIN SELECT RAISE(ABORT, 'refusé par le déclencheur'); END"));
        Transaction t(c);
        for (int i = 0; i < 200; ++i)
            c.executer(QStringLiteral("INSERT INTO Themes VALUES (?)"), {QStringLiteral("thème %1").arg(i)});
        t.valider();
    }
    if (cas == QStringLiteral("pas une base") || cas == QStringLiteral("endommagée")) {
        // Either the header or the table's first page overwritten.
        QFile f(chemin);
        QVERIFY(f.open(QIODevice::ReadWrite));
        const qint64 taillePage = cas == QStringLiteral("pas une base") ? 0 : 4096;
        QVERIFY(f.seek(taillePage));
        f.write(QByteArray(100, '\xFF'));
    }

    std::optional<DroitsOrdinaires> ordinaires;
    const QFile::Permissions modeDossier = QFile::permissions(dossier.path());
    const auto rendreDossier = qScopeGuard([&] {
        ordinaires.reset();
        QFile::setPermissions(dossier.path(), modeDossier);
    });
    if (cas == QStringLiteral("renommée") || cas == QStringLiteral("supprimée"))
        raison = raison.arg(QDir::toNativeSeparators(chemin));
    if (cas == QStringLiteral("dossier")) {
        raison = raison.arg(QDir::toNativeSeparators(dossier.path()));
        QVERIFY(QFile::setPermissions(dossier.path(), QFile::ReadOwner | QFile::ExeOwner));
        ordinaires.emplace();  // the folder's mode stops root too
        QVERIFY(ordinaires->tenus());
    }
    // The folder mounted read-only over itself, the file mounted writable over its own name.
    QTemporaryDir ailleurs;
    Montages montages;
    if (cas == QStringLiteral("montage")) {
        raison = raison.arg(QDir::toNativeSeparators(dossier.path()));
        // Outside the folder: a file taken from a read-only mount would be mounted read-only too.
        const QString copie = ailleurs.filePath(QStringLiteral("base.db"));
        QVERIFY(QFile::copy(chemin, copie));
        if (const int erreur = montages.lier(dossier.path(), dossier.path()))
            QSKIP(qPrintable(MontageRefuse(QStringLiteral("dossier monté en lecture seule"), erreur)));
        QCOMPARE(RemonterEnLectureSeule(dossier.path()), 0);
        QCOMPARE(montages.lier(copie, chemin), 0);
    }

    Connexion cnx;
    Connexion autre;
    QString message;
    int code = 0;
    try {
        cnx.ouvrir(chemin,
            cas == QStringLiteral("lecture seule") ? Connexion::Mode::LectureSeule : Connexion::Mode::LectureEcriture);
        if (cas == QStringLiteral("verrou")) {
            autre.ouvrir(chemin, Connexion::Mode::LectureEcriture);
            autre.executer(QStringLiteral("BEGIN EXCLUSIVE"));
            sqlite3_busy_timeout(cnx.poignee(), 0);
        }
        if (cas == QStringLiteral("renommée"))
            QVERIFY(QFile::rename(chemin, dossier.filePath(QStringLiteral("ailleurs.db"))));
        if (cas == QStringLiteral("supprimée"))
            QVERIFY(QFile::remove(chemin));
        if (cas == QStringLiteral("plein"))
            cnx.executer(QStringLiteral("PRAGMA max_page_count = %1")
                             .arg(cnx.valeur(QStringLiteral("PRAGMA page_count")).toInt()));
        if (cas == QStringLiteral("table absente"))
            cnx.valeur(QStringLiteral("SELECT count(*) FROM Collection"));
        else if (cas == QStringLiteral("déclencheur"))
            cnx.executer(QStringLiteral("DELETE FROM Themes"));
        else if (cas == QStringLiteral("endommagée"))
            cnx.valeur(QStringLiteral("SELECT count(*) FROM Themes"));
        else
            cnx.executer(QStringLiteral("INSERT INTO Themes VALUES (?)"), {QString(5000, QLatin1Char('x'))});
    } catch (const ErreurBase& e) {
        message = e.message();
        code = e.code();
    }
    QCOMPARE(message, raison);
    QCOMPARE(EcritureImpossible(code), impossible);
}

void TestData::ecritureVerifiee_data()
{
    // The checked save of a file for the collector, on real folders: the step that failed, the words that
    // follow "Impossible de créer le fichier … : " (the system's own words after them, for the error number
    // `code`), and the target's rights afterwards (`droits`; -1: no file). On success the target holds the
    // new bytes, on a failure what it held before; either way no hidden file is left beside it.
    QTest::addColumn<QString>("cas");
    QTest::addColumn<int>("etape");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("mots");
    QTest::addColumn<int>("droits");
    using E = EcritureFichier::Etape;
    // Under a mask of 022.
    QTest::newRow("fichier nouveau") << "nouveau" << int(E::Aucune) << 0 << QString() << 0644;
    QTest::newRow("fichier remplacé, ses droits gardés") << "droits 600" << int(E::Aucune) << 0 << QString() << 0600;
    // The file behind the link is written, in its own folder; the link stays a link.
    QTest::newRow("lien vers un fichier d'un autre dossier") << "lien" << int(E::Aucune) << 0 << QString() << 0644;
    // A link to a file still to be made, through another link: the file is made where they lead.
    QTest::newRow("lien vers un fichier encore absent") << "lien pendant" << int(E::Aucune) << 0 << QString() << 0644;
    // The link's path goes up from a folder reached through a link: ".." leaves the folder the system is in, not
    // the one the spelling names, and the file is made there.
    QTest::newRow("lien vers un fichier encore absent, par le parent d'un dossier lié")
        << "lien par un dossier lié" << int(E::Aucune) << 0 << QString() << 0644;
    // The same ".." on the way to a further link, which is read from the folder the system reached.
    QTest::newRow("chaîne par le parent d'un dossier lié")
        << "chaîne par un dossier lié" << int(E::Aucune) << 0 << QString() << 0644;
    // The name itself goes up ("..") from a folder reached through a link, as a name typed in the file dialog
    // may: the file is made beside where the link leads, as the system would open it.
    QTest::newRow("nom qui remonte d'un dossier lié")
        << "nom par un dossier lié" << int(E::Aucune) << 0 << QString() << 0644;
    // Two links leading to each other: the loop is named as the reason.
    QTest::newRow("boucle de liens") << "boucle" << int(E::Creation) << ELOOP
                                     << "les liens symboliques y forment une boucle, ou une chaîne trop longue" << -1;
    // An ordinary user's save: the folder may be written, only the file's mode refuses, and the file is
    // not replaced for all that.
    QTest::newRow("fichier en lecture seule")
        << "lecture seule" << int(E::Creation) << EACCES << "l'accès en écriture est refusé" << 0444;
    // Another user's file in a shared folder such as /tmp (sticky): the folder and the file may be written,
    // yet only their owners may replace the file, which the system tells only when the new file is put in
    // its place.
    QTest::newRow("fichier d'un autre dans un dossier partagé")
        << "autre" << int(E::Remplacement) << EPERM << "l'accès en écriture est refusé" << 0666;
    QTest::newRow("dossier absent")
        << "dossier absent" << int(E::Creation) << ENOENT << "le dossier n'existe pas" << -1;
    QTest::newRow("dossier refusé") << "dossier refusé" << int(E::Creation) << EACCES
                                    << "l'accès en écriture est refusé" << -1;
    QTest::newRow("disque en lecture seule")
        << "disque en lecture seule" << int(E::Creation) << EROFS << "le disque est en lecture seule" << -1;
    QTest::newRow("un dossier à ce nom") << "dossier" << int(E::Creation) << EISDIR << "c'est un dossier" << 0755;
}

void TestData::ecritureVerifiee()
{
    QFETCH(QString, cas);
    QFETCH(int, etape);
    QFETCH(int, code);
    QFETCH(QString, mots);
    QFETCH(int, droits);
    const mode_t masque = ::umask(022);
    const auto rendreMasque = qScopeGuard([&] { ::umask(masque); });

    QTemporaryDir dossier;
    QVERIFY(dossier.isValid());
    const QByteArray nomDossier = QFile::encodeName(dossier.path());
    const auto rendreDossier = qScopeGuard([&] { ::chmod(nomDossier.constData(), 0700); });
    const QDir travail(dossier.path());
    QString chemin = travail.filePath(QStringLiteral("liste.txt"));
    QString cible = chemin;  // the file that takes the bytes
    const QByteArray ancien = "une liste d'avant\r\n";
    const QByteArray nouveau = "DALLAY,NSC,NAC,NSG,OBLI,SURL\r\n1,,,2,,\r\n";
    auto ecrireAncien = [&](const QString& nom, int mode) {
        QFile f(nom);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(ancien), ancien.size());
        f.close();
        QCOMPARE(::chmod(QFile::encodeName(nom).constData(), mode_t(mode)), 0);
    };

    Montages montages;
    bool ordinaire = false;  // the save made by an ordinary user
    if (cas == QStringLiteral("droits 600")) {
        ecrireAncien(chemin, 0600);
    } else if (cas == QStringLiteral("lien")) {
        QVERIFY(travail.mkdir(QStringLiteral("autre")));
        cible = travail.filePath(QStringLiteral("autre/vrai.txt"));
        ecrireAncien(cible, 0644);
        QVERIFY(QFile::link(QStringLiteral("autre/vrai.txt"), chemin));
    } else if (cas == QStringLiteral("lien pendant")) {
        QVERIFY(travail.mkdir(QStringLiteral("autre")));
        cible = travail.filePath(QStringLiteral("autre/vrai.txt"));
        QVERIFY(QFile::link(QStringLiteral("vrai.txt"), travail.filePath(QStringLiteral("autre/relais.txt"))));
        QVERIFY(QFile::link(QStringLiteral("autre/relais.txt"), chemin));
    } else if (cas == QStringLiteral("lien par un dossier lié")) {
        QVERIFY(travail.mkpath(QStringLiteral("autre/sous")));
        cible = travail.filePath(QStringLiteral("autre/vrai.txt"));
        QVERIFY(QFile::link(QStringLiteral("autre/sous"), travail.filePath(QStringLiteral("vers-sous"))));
        QVERIFY(QFile::link(QStringLiteral("vers-sous/../vrai.txt"), chemin));
    } else if (cas == QStringLiteral("chaîne par un dossier lié")) {
        QVERIFY(travail.mkpath(QStringLiteral("autre/sous")));
        cible = travail.filePath(QStringLiteral("autre/vrai.txt"));
        QVERIFY(QFile::link(QStringLiteral("autre/sous"), travail.filePath(QStringLiteral("vers-sous"))));
        QVERIFY(QFile::link(QStringLiteral("vers-sous/../relais.txt"), chemin));
        QVERIFY(QFile::link(QStringLiteral("vrai.txt"), travail.filePath(QStringLiteral("autre/relais.txt"))));
    } else if (cas == QStringLiteral("nom par un dossier lié")) {
        QVERIFY(travail.mkpath(QStringLiteral("autre/sous")));
        QVERIFY(QFile::link(QStringLiteral("autre/sous"), travail.filePath(QStringLiteral("vers-sous"))));
        chemin = travail.filePath(QStringLiteral("vers-sous/../liste.txt"));
        cible = travail.filePath(QStringLiteral("autre/liste.txt"));
    } else if (cas == QStringLiteral("boucle")) {
        QVERIFY(QFile::link(QStringLiteral("relais.txt"), chemin));
        QVERIFY(QFile::link(QStringLiteral("liste.txt"), travail.filePath(QStringLiteral("relais.txt"))));
    } else if (cas == QStringLiteral("lecture seule")) {
        ecrireAncien(chemin, 0444);
        QCOMPARE(::chmod(nomDossier.constData(), 0777), 0);
        ordinaire = true;
    } else if (cas == QStringLiteral("autre")) {
        // Root's file, in a folder owned by root that anyone may write, as /tmp: for the ordinary user
        // who saves, both are another's.
        if (::geteuid() != 0)
            QSKIP("Le fichier d'un autre utilisateur n'a pas été essayé : seul root peut faire un fichier qui "
                  "n'est pas le sien.");
        ecrireAncien(chemin, 0666);
        QCOMPARE(::chmod(nomDossier.constData(), 01777), 0);
        ordinaire = true;
    } else if (cas == QStringLiteral("dossier absent")) {
        chemin = cible = travail.filePath(QStringLiteral("absent/liste.txt"));
    } else if (cas == QStringLiteral("dossier refusé")) {
        QCOMPARE(::chmod(nomDossier.constData(), 0555), 0);
        ordinaire = true;
    } else if (cas == QStringLiteral("disque en lecture seule")) {
        // The folder mounted read-only over itself.
        if (const int erreur = montages.lier(dossier.path(), dossier.path()))
            QSKIP(qPrintable(MontageRefuse(QStringLiteral("disque en lecture seule"), erreur)));
        QCOMPARE(RemonterEnLectureSeule(dossier.path()), 0);
    } else if (cas == QStringLiteral("dossier")) {
        QVERIFY(travail.mkdir(QStringLiteral("liste.txt")));
    }
    const QByteArray avant = lireFichier(cible);

    EcritureFichier ecriture;
    {
        std::optional<UtilisateurOrdinaire> utilisateur;
        if (ordinaire) {
            utilisateur.emplace();
            if (!utilisateur->tenu())
                QSKIP(qPrintable(QStringLiteral("Le cas « %1 » n'a pas été essayé : ce compte ne peut pas agir en "
                                                "utilisateur ordinaire (%2).")
                                     .arg(cas, utilisateur->raison())));
        }
        ecriture = EcrireFichierVerifie(chemin, nouveau);
    }

    QCOMPARE(int(ecriture.echec), etape);
    QCOMPARE(ecriture.code, code);
    const QString raison =
        mots.isEmpty() ? QString() : QStringLiteral("%1 (%2)").arg(mots, QString::fromLocal8Bit(std::strerror(code)));
    QCOMPARE(ecriture.raison, raison);
    QCOMPARE(lireFichier(cible), ecriture.reussie() ? nouveau : avant);
    if (droits >= 0)
        QCOMPARE(QString::number(modeFichier(cible), 8), QString::number(droits, 8));
    else
        QVERIFY(!QFileInfo::exists(cible));
    if (cas == QStringLiteral("lien")) {
        QVERIFY(QFileInfo(chemin).isSymLink());
        QCOMPARE(QFileInfo(chemin).symLinkTarget(), cible);
    } else if (cas == QStringLiteral("lien pendant")) {
        QCOMPARE(QFile::symLinkTarget(chemin), travail.filePath(QStringLiteral("autre/relais.txt")));
        QCOMPARE(QFileInfo(chemin).canonicalFilePath(), QFileInfo(cible).canonicalFilePath());
    } else if (cas == QStringLiteral("lien par un dossier lié") || cas == QStringLiteral("chaîne par un dossier lié")) {
        QVERIFY(!QFileInfo::exists(travail.filePath(QStringLiteral("relais.txt"))));
        QVERIFY(QFileInfo(chemin).isSymLink());
        QCOMPARE(QFileInfo(chemin).canonicalFilePath(), QFileInfo(cible).canonicalFilePath());
        // Nothing made where the spelling of the path would lead.
        QVERIFY(!QFileInfo::exists(travail.filePath(QStringLiteral("vrai.txt"))));
    } else if (cas == QStringLiteral("nom par un dossier lié")) {
        QVERIFY(!QFileInfo::exists(travail.filePath(QStringLiteral("liste.txt"))));
    }
    QStringList laisses;
    QDirIterator parcours(dossier.path(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
        QDirIterator::Subdirectories);
    while (parcours.hasNext()) {
        const QString nom = parcours.next();
        if (nom.endsWith(QStringLiteral(".ecriture-en-cours")))
            laisses << nom;
    }
    QCOMPARE(laisses, QStringList());
}

void TestData::ecritureInterrompue_data()
{
    // A save killed in its sync leaves its hidden file beside its target: the next save into that folder takes
    // it away, whatever file it writes there, beside the file a link leads to too; a save still under way
    // keeps its own until it ends.
    QTest::addColumn<bool>("lien");
    QTest::addColumn<bool>("tuee");
    QTest::addColumn<bool>("autreFichier");  // the interrupted save was writing another file of the folder
    QTest::newRow("laissé par une écriture tuée") << false << true << false;
    QTest::newRow("laissé par une écriture tuée, à travers un lien") << true << true << false;
    QTest::newRow("laissé par l'écriture tuée d'un autre fichier") << false << true << true;
    QTest::newRow("d'une écriture encore en cours") << false << false << false;
    QTest::newRow("d'une écriture encore en cours d'un autre fichier") << false << false << true;
}

void TestData::ecritureInterrompue()
{
    QFETCH(bool, lien);
    QFETCH(bool, tuee);
    QFETCH(bool, autreFichier);
    QTemporaryDir dossier;
    QVERIFY(dossier.isValid());
    const QDir travail(dossier.path());
    const QString chemin = travail.filePath(QStringLiteral("liste.txt"));
    QString cible = chemin;
    if (lien) {
        QVERIFY(travail.mkdir(QStringLiteral("autre")));
        cible = travail.filePath(QStringLiteral("autre/vrai.txt"));
        QVERIFY(QFile::link(QStringLiteral("autre/vrai.txt"), chemin));
    }
    const QDir dossierCible = QFileInfo(cible).absoluteDir();
    const QString nom = QFileInfo(cible).fileName();
    {
        QFile f(cible);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("une liste d'avant\r\n");
    }
    // Files that ended writes left, of either end, their writes' targets another file of the folder or this
    // one: all of them go.
    const QStringList abandonnes = {QStringLiteral(".autre.txt.abcdef.ecriture-en-cours"),
        QStringLiteral(".%1.abcdef.sauvegarde-en-cours").arg(nom),
        QStringLiteral(".%1.Z9y8X7.ecriture-en-cours").arg(nom)};
    // Files of other names beside them, none of them a write's: six characters of its own give or take one,
    // not hidden, another end, a copy of the collector's that starts as a save's and is as long but ends
    // otherwise; and files of a write's name that are no plain files, a link and a pipe.
    const QStringList autres = {QStringLiteral(".%1.abcde.ecriture-en-cours").arg(nom),
        QStringLiteral(".%1.abcdefg.ecriture-en-cours").arg(nom),
        QStringLiteral("%1.abcdef.ecriture-en-cours").arg(nom), QStringLiteral(".%1.abc-ef.ecriture-en-cours").arg(nom),
        QStringLiteral(".%1.abcdef.ecriture-en-cours.txt").arg(nom),
        QStringLiteral(".%1.sauvegarde-du-12-12-2026").arg(nom)};
    const QString lienNomme = QStringLiteral(".lien.txt.abcdef.ecriture-en-cours");
    const QString tube = QStringLiteral(".tube.txt.abcdef.sauvegarde-en-cours");
    for (const QString& fichier : abandonnes + autres) {
        QFile f(dossierCible.filePath(fichier));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    QVERIFY(QFile::link(nom, dossierCible.filePath(lienNomme)));
    QCOMPARE(::mkfifo(QFile::encodeName(dossierCible.filePath(tube)).constData(), 0600), 0);
    const auto contenu = [&] {
        QStringList noms = dossierCible.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        noms.sort();
        return noms;
    };
    QStringList gardes = autres;
    gardes << nom << lienNomme << tube;
    gardes.sort();
    QStringList avant = gardes + abandonnes;
    avant.sort();
    QCOMPARE(contenu(), avant);

    // The interrupted save, of this file or of another one beside it.
    const QString nomInterrompu = autreFichier ? QStringLiteral("autre.txt") : nom;
    const QString interrompu = autreFichier ? dossierCible.filePath(nomInterrompu) : chemin;
    QProcess programme;
    programme.start(QStringLiteral(PROGRAMME_ECRITURE_INTERROMPUE), {interrompu});
    const auto arreter = qScopeGuard([&] {
        programme.kill();
        programme.waitForFinished(AttenteMaximale);
    });
    QVERIFY(programme.waitForReadyRead(AttenteMaximale));
    QCOMPARE(programme.readAll(), QByteArray("fsync\n"));
    QStringList laisse = contenu();
    for (const QString& n : avant)
        laisse.removeOne(n);
    QCOMPARE(laisse.size(), 1);
    QVERIFY2(
        laisse.first().startsWith(QLatin1Char('.') + nomInterrompu + QLatin1Char('.')), qPrintable(laisse.first()));
    if (tuee) {
        programme.kill();
        QVERIFY(programme.waitForFinished(AttenteMaximale));
    }

    const QByteArray nouveau = "1;A-001\r\n";
    QVERIFY(EcrireFichierVerifie(chemin, nouveau).reussie());
    QCOMPARE(lireFichier(cible), nouveau);
    QStringList attendu = gardes;
    if (!tuee) {
        attendu << laisse;
        attendu.sort();
    }
    QCOMPARE(contenu(), attendu);

    if (!tuee) {
        // Its save killed at last, the file is left behind as any other.
        programme.kill();
        QVERIFY(programme.waitForFinished(AttenteMaximale));
        QVERIFY(EcrireFichierVerifie(chemin, nouveau).reussie());
        QCOMPARE(contenu(), gardes);
    }
    if (lien)
        QVERIFY(QFileInfo(chemin).isSymLink());
}

void TestData::baseVerrouilleeParUnAutre_data()
{
    // How long another program keeps the personal database locked while the program opens it.
    QTest::addColumn<int>("dureeMs");
    QTest::addColumn<bool>("ouverte");
    QTest::newRow("le temps d'une écriture") << 300 << true;
    QTest::newRow("sans le rendre") << -1 << false;
}

void TestData::baseVerrouilleeParUnAutre()
{
    QFETCH(int, dureeMs);
    QFETCH(bool, ouverte);
    DossierTest dossier;
    Connexion autre;
    autre.ouvrir(CheminBasePerso(), Connexion::Mode::LectureEcriture);
    autre.executer(QStringLiteral("BEGIN EXCLUSIVE"));
    std::thread liberation;
    if (dureeMs >= 0) {
        liberation = std::thread([&autre, dureeMs] {
            std::this_thread::sleep_for(std::chrono::milliseconds(dureeMs));
            autre.executer(QStringLiteral("COMMIT"));
        });
    }

    const bool resultat = OuvrirBasePerso();
    if (liberation.joinable())
        liberation.join();
    else
        autre.executer(QStringLiteral("COMMIT"));

    QCOMPARE(resultat, ouverte);
    QCOMPARE(CnxPerso->estOuverte(), ouverte);
    if (!ouverte)
        QCOMPARE(DerniereErreurOuverture(),
            QStringLiteral("Ouverture impossible de %1 : la base est verrouillée par "
                           "un autre programme.")
                .arg(CheminBasePerso()));
}

void TestData::basePersoLivree()
{
    // The personal database as the builder ships it: the reserved collection 1 and nothing of any other, the
    // predefined themes each with its stamps of the catalogue, and the renumbering of the previous edition
    // leading to numbers of this catalogue. Every row of the sources is there.
    const QDir construites(QStringLiteral(DOSSIER_DONNEES_CONSTRUITES));
    const QDir sources(QStringLiteral(DOSSIER_SOURCES_DONNEES "/perso"));
    Connexion perso;
    perso.ouvrir(construites.filePath(QStringLiteral("ovlcfr02.mdb")), Connexion::Mode::LectureSeule);
    perso.attacher(construites.filePath(QStringLiteral("FR_BIN.DOV")), QStringLiteral("catalogue"));
    const auto compte = [&](const QString& sql) { return perso.valeur(sql).toInt(); };
    const auto lignesSource = [&](const QString& table) {
        QFile f(sources.filePath(table + QStringLiteral(".tsv")));
        if (!f.open(QIODevice::ReadOnly))
            return -1;
        int n = 0;
        while (!f.atEnd())
            n += f.readLine().trimmed().isEmpty() ? 0 : 1;
        return n - 1;  // the header
    };

    QCOMPARE(perso.valeur(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    QCOMPARE(compte(QStringLiteral("SELECT count(*) FROM Utilisateurs")), 1);
    QCOMPARE(perso.valeur(QStringLiteral("SELECT DescriptionCollection FROM Utilisateurs WHERE CodeCollection = 1"))
                 .toString(),
        QStringLiteral("CollectionPredefinie"));
    for (const QString& table :
        {QStringLiteral("Collection"), QStringLiteral("CollectionO"), QStringLiteral("CollectionV"),
            QStringLiteral("CotationsP"), QStringLiteral("CorrespID"), QStringLiteral("MesVarietes")})
        QVERIFY2(compte(QStringLiteral("SELECT count(*) FROM %1").arg(table)) == 0, qPrintable(table));

    const int themes = compte(QStringLiteral("SELECT count(*) FROM Themes"));
    QVERIFY(themes > 0);
    QCOMPARE(themes, lignesSource(QStringLiteral("Themes")));
    QCOMPARE(compte(QStringLiteral("SELECT count(*) FROM Themes WHERE Collection = 1 AND Predefini <> 0")), themes);
    QCOMPARE(compte(QStringLiteral("SELECT count(*) FROM Themes WHERE CodeTheme NOT IN (SELECT Theme FROM "
                                   "ThemesAssocies)")),
        0);
    const int timbres = compte(QStringLiteral("SELECT count(*) FROM ThemesAssocies"));
    QCOMPARE(timbres, lignesSource(QStringLiteral("ThemesAssocies")));
    QCOMPARE(compte(QStringLiteral("SELECT count(*) FROM ThemesAssocies WHERE Collection = 1 AND Predefini <> 0 "
                                   "AND Theme IN (SELECT CodeTheme FROM Themes) "
                                   "AND Dallay IN (SELECT Dallay FROM catalogue.France)")),
        timbres);

    for (const auto& [table, catalogue] : {std::pair {QStringLiteral("changements"), QStringLiteral("France")},
             std::pair {QStringLiteral("changementsV"), QStringLiteral("Varietes")}}) {
        const int n = compte(QStringLiteral("SELECT count(*) FROM %1").arg(table));
        QVERIFY2(n > 0, qPrintable(table));
        QCOMPARE(n, lignesSource(table));
        QCOMPARE(compte(QStringLiteral("SELECT count(*) FROM %1 WHERE Nouveau IN (SELECT Dallay FROM catalogue.%2) "
                                       "AND ancien IS NOT NULL AND ancien <> Nouveau")
                            .arg(table, catalogue)),
            n);
    }
}

ENREGISTRER_TEST(TestData)
#include "test_data.moc"

// Whatever path leads a checked save to one of the program's files, the file is left as it was and the save
// says why, before anything is made beside it; the check every writer makes before it asks whether to replace
// a file refuses it already, in the same words, so that no such question ever comes.
void TestData::fichiersDuProgrammeJamaisRemplaces_data()
{
    LignesFichiersPropres({QString()}, true);
}

void TestData::fichiersDuProgrammeJamaisRemplaces()
{
    QFETCH(QString, nom);
    QFETCH(QString, quoi);
    QFETCH(QString, orthographe);
    DossierTest dossier;
    QVERIFY(OuvrirBasePerso());
    QVERIFY(OuvrirBaseCatalogue());
    QTemporaryDir ailleurs;
    const QString chemin = CheminOrthographie(dossier, nom, orthographe, ailleurs);
    const QByteArray fichier = lireFichier(dossier.fichier(nom));
    const QByteArray ecrit = lireFichier(chemin);
    const QStringList avant = QDir(dossier.chemin()).entryList(QDir::Files | QDir::Hidden);

    QCOMPARE(FichierDuProgramme(chemin), quoi);
    const QString raison =
        QStringLiteral("c'est un fichier du programme (%1) : il ne peut pas être remplacé").arg(quoi);
    const EcritureFichier verifiee = VerifierEcriture(chemin);
    QCOMPARE(verifiee.echec, EcritureFichier::Etape::Creation);
    QCOMPARE(verifiee.raison, raison);
    const EcritureFichier ecriture = EcrireFichierVerifie(chemin, "texte exporté");
    QCOMPARE(ecriture.echec, EcritureFichier::Etape::Creation);
    QCOMPARE(ecriture.raison, raison);
    QCOMPARE(lireFichier(dossier.fichier(nom)), fichier);
    QCOMPARE(lireFichier(chemin), ecrit);
    QCOMPARE(QDir(dossier.chemin()).entryList(QDir::Files | QDir::Hidden), avant);
    QVERIFY(RefusFichierDuProgramme(chemin).contains(quoi));
}

// The program's files told by what they are: the personal database's journals by name, whether there or not,
// the disc's database and the program itself by the file; a name the program does not read, or one of its
// names in another folder, or another file with such a name there, may be written.
void TestData::fichiersDuProgrammeParLeFichier_data()
{
    // From the program folder; "@disque/" from the disc, "@ailleurs/" elsewhere; "@lien/" a symbolic link made
    // elsewhere, leading to the rest, which is not made.
    QTest::addColumn<QString>("chemin");
    QTest::addColumn<QString>("quoi");
    const QString journal = QStringLiteral("un journal de la base personnelle");
    QTest::newRow("journal") << "ovlcfr02.mdb-journal" << journal;
    QTest::newRow("journal WAL, autre casse") << "OVLCFR02.MDB-wal" << journal;
    QTest::newRow("mémoire partagée du WAL") << "ovlcfr02.mdb-shm" << journal;
    const QString journalCatalogue = QStringLiteral("un journal du catalogue");
    QTest::newRow("journal du catalogue") << "FR_BIN.DOV-journal" << journalCatalogue;
    QTest::newRow("WAL du catalogue, autre casse") << "fr_bin.dov-WAL" << journalCatalogue;
    QTest::newRow("mémoire partagée du catalogue") << "FR_BIN.DOV-shm" << journalCatalogue;
    // A link to a file still to be made is written through: the file it leads to is what counts, and the
    // names it leads through.
    QTest::newRow("lien vers un journal absent") << "@lien/ovlcfr02.mdb-journal" << journal;
    QTest::newRow("lien vers l'image du disque absente") << "@lien/DisqueCatalogue.iso"
                                                         << "l'image du disque du catalogue";
    QTest::newRow("lien vers un lien vers un journal absent") << "@lien/@lien/FR_BIN.DOV-wal" << journalCatalogue;
    QTest::newRow("lien vers un fichier absent d'un autre nom") << "@lien/copie.f02" << "";
    QTest::newRow("lien vers un fichier absent d'ailleurs") << "@lien/@ailleurs/FR_BIN.DOV" << "";
    QTest::newRow("image du disque") << "DisqueCatalogue.iso" << "l'image du disque du catalogue";
    QTest::newRow("image du disque, autre casse") << "disquecatalogue.ISO" << "l'image du disque du catalogue";
    QTest::newRow("base du disque") << "@disque/DATAS/FR_BINP.DOV" << "la base des images du disque du catalogue";
    QTest::newRow("le programme") << "@programme" << "le programme lui-même";
    QTest::newRow("autre nom") << "copie.f02" << "";
    QTest::newRow("nom prolongé") << "ovlcfr02.mdb.txt" << "";
    QTest::newRow("sous-dossier") << "DATAS/FR_BIN.DOV" << "";
    QTest::newRow("même nom ailleurs") << "@ailleurs/FR_BIN.DOV" << "";
    QTest::newRow("copie du catalogue ailleurs") << "@ailleurs/copie" << "";
}

void TestData::fichiersDuProgrammeParLeFichier()
{
    QFETCH(QString, chemin);
    QFETCH(QString, quoi);
    DossierTest dossier;
    QVERIFY(OuvrirBasePerso());
    QTemporaryDir disque;
    DossierTest::creerDisque(disque.path());
    LecteurCD = disque.path();
    QVERIFY(OuvrirBaseCD());
    QTemporaryDir ailleurs;
    QDir(dossier.chemin()).mkpath(QStringLiteral("DATAS"));
    QStringList liens;
    while (chemin.startsWith(QLatin1String("@lien/"))) {
        chemin = chemin.mid(6);
        liens << QDir(ailleurs.path()).filePath(QStringLiteral("lien%1.pdf").arg(liens.size() + 1));
    }
    QString cible = dossier.fichier(chemin);
    if (chemin.startsWith(QLatin1String("@disque/")))
        cible = QDir(disque.path()).filePath(chemin.mid(8));
    else if (chemin == QLatin1String("@programme"))
        cible = QCoreApplication::applicationFilePath();
    else if (chemin == QLatin1String("@ailleurs/copie")) {
        cible = QDir(ailleurs.path()).filePath(QStringLiteral("FR_BIN.DOV"));
        QVERIFY(QFile::copy(dossier.fichier(QStringLiteral("FR_BIN.DOV")), cible));
    } else if (chemin.startsWith(QLatin1String("@ailleurs/")))
        cible = QDir(ailleurs.path()).filePath(chemin.mid(10));
    for (auto lien = liens.crbegin(); lien != liens.crend(); ++lien) {
        QVERIFY(QFile::link(cible, *lien));
        cible = *lien;
    }
    const QStringList avant = QDir(dossier.chemin()).entryList(QDir::Files | QDir::Hidden | QDir::System);
    QCOMPARE(FichierDuProgramme(cible), quoi);
    QCOMPARE(RefusFichierDuProgramme(cible).isEmpty(), quoi.isEmpty());
    if (!liens.isEmpty() && !quoi.isEmpty()) {
        QCOMPARE(EcrireFichierVerifie(cible, "texte exporté").echec, EcritureFichier::Etape::Creation);
        QCOMPARE(QDir(dossier.chemin()).entryList(QDir::Files | QDir::Hidden | QDir::System), avant);
        QVERIFY(QFileInfo(liens.constFirst()).isSymLink());
    }
}
