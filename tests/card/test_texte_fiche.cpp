// The series name and the descriptive text of a stamp, composed from its France row and the four lookup
// tables of the catalogue.

#include "card/TexteFiche.h"
#include "data/Recordset.h"
#include "data/Source.h"
#include "support/DossierTest.h"
#include "support/Suite.h"

#include <QLocale>
#include <QtTest>

#include <memory>

namespace {

// Paragraph separator of the expected texts: two CR LF pairs, a blank line between paragraphs.
// Every expected text below is its paragraphs joined by it, the empty first paragraph included.
const QString Sauts = QStringLiteral("\r\n\r\n");

// The lookups every case reads: one name of each kind, and a series and a designer whose names are Null.
const QString Lookups = QStringLiteral(R"(
INSERT INTO Series VALUES (1, 'Europa'), (2, NULL);
INSERT INTO Dessinateurs VALUES (10, 'Gandon', 'Pierre Gandon'), (11, 'Anonyme', NULL);
INSERT INTO Graveurs VALUES (20, 'Durrens', 'Claude Durrens');
INSERT INTO TypesImpression VALUES (30, 'taille-douce');
)");

// The settings every case runs under, and their own digit-grouping symbol.
const QLocale Francais(QLocale::French, QLocale::France);

// The text of 1 500 000 under the French settings.
QString unMillionEtDemi()
{
    // The grouping symbol is read from the locale rather than written out, so the expected text
    // uses whatever character Qt's French data gives, which need not be a plain space.
    const QString g = Francais.groupSeparator();
    return QStringLiteral("1") + g + QStringLiteral("500") + g + QStringLiteral("000");
}

}  // namespace

// One data-driven case. Each row writes one France row keyed by its own data tag, reopens the
// catalogue and compares the two outputs of ComposerTexteDescriptif.
class TestTexteFiche : public QObject {
    Q_OBJECT

private slots:
    // Runs once before every row: the lookups written here are what each row's ids point at.
    void initTestCase();
    void cleanupTestCase();
    // The French default is set before each row and undone after it, so number formatting never
    // depends on the machine running the suite.
    void init();
    void cleanup();
    void texteDescriptif_data();
    void texteDescriptif();

private:
    // The default locale found before a row, put back by cleanup so other test classes of the
    // suite keep their own.
    QLocale m_localeAvant;
    // One catalogue for every case, each case's stamp numbered after its row of the table.
    std::unique_ptr<DossierTest> m_dossier;
};

void TestTexteFiche::initTestCase()
{
    m_dossier = std::make_unique<DossierTest>(false);
    m_dossier->creerGroupeTravail();
    m_dossier->creerCatalogue([](const Connexion& cnx) { cnx.executerScript(Lookups); });
    // A failure here stops the class before any row runs, since every row reads the catalogue.
    QVERIFY(OuvrirBaseCatalogue());
}

void TestTexteFiche::cleanupTestCase()
{
    // Released once, after the last row.
    m_dossier.reset();
}

void TestTexteFiche::init()
{
    // Saved before it is replaced; the reverse order would save the French settings themselves.
    m_localeAvant = QLocale();
    QLocale::setDefault(Francais);
}

void TestTexteFiche::cleanup()
{
    QLocale::setDefault(m_localeAvant);
}

void TestTexteFiche::texteDescriptif_data()
{
    QTest::addColumn<QVariantMap>("colonnes");  // France columns of the stamp; the others are Null
    QTest::addColumn<bool>("catalogueOuvert");  // false: every lookup fails
    QTest::addColumn<QString>("serie");
    QTest::addColumn<QString>("texte");

    // The two phrasings differ only in the verb; which one appears is decided by the issue date,
    // as the date rows below trace.
    const QString tire = QStringLiteral("Tiré à ") + unMillionEtDemi() + QStringLiteral(" exemplaires");
    const QString vendu = QStringLiteral("Vendu à ") + unMillionEtDemi() + QStringLiteral(" exemplaires");
    // The trailing space stays even when Dentelure is Null, as the "tout Null" row shows.
    const QString dentele = QStringLiteral("Dentelé ");

    // Every France column the text reads, pointing at lookup ids 1, 10, 20 and 30, so all four
    // lookups succeed.
    const QVariantMap complet = {{"Serie", 1}, {"ConcuDessinePar", 10}, {"dapres", "Delacroix"}, {"GravePar", 20},
        {"MisenPagePar", "Jean Lecomte"}, {"Dentelure", "13"}, {"Format", "Horizontal"}, {"TailleH", 36.0},
        {"TailleV", 22.0}, {"ImprimeEn", 30}, {"TimbresParFeuille", "feuilles de 50"}, {"Tirage", 1500000},
        {"DateEmission", "1960-05-12"}, {"AnneeEmission", "1960"}, {"Usage", "Lettre simple"}};

    // With every column Null the first paragraph is empty, so the text still opens with a
    // separator, and the series is an empty QString.
    QTest::newRow("tout Null") << QVariantMap() << true << QString() << Sauts + dentele;
    QTest::newRow("tout renseigné")
        << complet << true << QStringLiteral("Europa")
        << QStringLiteral("Dessiné par Pierre Gandon d'après Delacroix et gravé par Claude Durrens, mis en page par "
                          "Jean Lecomte") +
            Sauts + tire + Sauts +
            QStringLiteral("Dentelé 13 de format horizontal 36mm x 22mm, imprimé en taille-douce, présenté en "
                           "feuilles de 50") +
            Sauts + QStringLiteral("Usage :  Lettre simple");
    // The same row composed through a Connexion that was never opened: series, designer, engraver
    // and printing method all come back missing. The text then opens on " d'après", the "gravé
    // par" clause and ", imprimé en" vanish, while the France columns still show.
    QTest::newRow("catalogue fermé") << complet << false << QString()
                                     << QStringLiteral(" d'après Delacroix, mis en page par Jean Lecomte") + Sauts +
            tire + Sauts + QStringLiteral("Dentelé 13 de format horizontal 36mm x 22mm, présenté en feuilles de 50") +
            Sauts + QStringLiteral("Usage :  Lettre simple");

    // Perforation.
    QTest::newRow("Non") << QVariantMap {{"Dentelure", "Non"}} << true << QString()
                         << Sauts + QStringLiteral("Non dentelé");
    // Only the exact text "Non" becomes "Non dentelé"; any other spelling is printed as a
    // perforation value.
    QTest::newRow("non en minuscules") << QVariantMap {{"Dentelure", "non"}} << true << QString()
                                       << Sauts + QStringLiteral("Dentelé non");

    // Designer and engraver.
    QTest::newRow("graveur sans dessinateur") << QVariantMap {{"GravePar", 20}} << true << QString()
                                              << QStringLiteral(" Gravé par Claude Durrens") + Sauts + dentele;
    // A designer id absent from Dessinateurs counts as no designer: the engraver sentence stands
    // alone, capitalised and led by a space.
    QTest::newRow("graveur, dessinateur inconnu")
        << QVariantMap {{"ConcuDessinePar", 99}, {"GravePar", 20}} << true << QString()
        << QStringLiteral(" Gravé par Claude Durrens") + Sauts + dentele;
    QTest::newRow("dessinateur et graveur")
        << QVariantMap {{"ConcuDessinePar", 10}, {"GravePar", 20}} << true << QString()
        << QStringLiteral("Dessiné par Pierre Gandon et gravé par Claude Durrens") + Sauts + dentele;
    // A designer row whose name is Null still takes the designer branch, leaving an empty name
    // between two spaces.
    QTest::newRow("dessinateur au nom Null")
        << QVariantMap {{"ConcuDessinePar", 11}, {"GravePar", 20}} << true << QString()
        << QStringLiteral("Dessiné par  et gravé par Claude Durrens") + Sauts + dentele;
    // An unknown engraver drops the whole " et gravé par" clause rather than printing an empty
    // name.
    QTest::newRow("graveur inconnu") << QVariantMap {{"ConcuDessinePar", 10}, {"GravePar", 99}} << true << QString()
                                     << QStringLiteral("Dessiné par Pierre Gandon") + Sauts + dentele;

    // Print run or number sold, by the date of issue first, then the year.
    QTest::newRow("tirage, émis en 1960") << QVariantMap {{"Tirage", 1500000}, {"DateEmission", "1960-05-12"}} << true
                                          << QString() << Sauts + tire + Sauts + dentele;
    // The cut-off is 1 January 1986. Before it the run is "Tiré", from that day on "Vendu".
    QTest::newRow("vendus, émis en 1990") << QVariantMap {{"Tirage", 1500000}, {"DateEmission", "1990-03-01"}} << true
                                          << QString() << Sauts + vendu + Sauts + dentele;
    // The first day of 1986 already counts as sold, so the boundary is inclusive.
    QTest::newRow("vendus, émis le 1er janvier 1986")
        << QVariantMap {{"Tirage", 1500000}, {"DateEmission", "1986-01-01"}} << true << QString()
        << Sauts + vendu + Sauts + dentele;
    // A date present wins over the year: 31 December 1985 gives "Tiré" although AnneeEmission says
    // 1986.
    QTest::newRow("tirage, émis le 31 décembre 1985")
        << QVariantMap {{"Tirage", 1500000}, {"DateEmission", "1985-12-31"}, {"AnneeEmission", "1986"}} << true
        << QString() << Sauts + tire + Sauts + dentele;
    // Without a date the year decides: 1990 gives "Vendu".
    QTest::newRow("vendus, date Null, année 1990") << QVariantMap {{"Tirage", 1500000}, {"AnneeEmission", "1990"}}
                                                   << true << QString() << Sauts + vendu + Sauts + dentele;
    QTest::newRow("tirage, date Null, année 1985") << QVariantMap {{"Tirage", 1500000}, {"AnneeEmission", "1985"}}
                                                   << true << QString() << Sauts + tire + Sauts + dentele;
    QTest::newRow("tirage, émis en 1985, année 1990")
        << QVariantMap {{"Tirage", 1500000}, {"DateEmission", "1985-06-01"}, {"AnneeEmission", "1990"}} << true
        << QString() << Sauts + tire + Sauts + dentele;
    // Again the date decides: a 1990 date gives "Vendu" although AnneeEmission says 1980.
    QTest::newRow("tirage, émis en 1990, année 1980")
        << QVariantMap {{"Tirage", 1500000}, {"DateEmission", "1990-06-01"}, {"AnneeEmission", "1980"}} << true
        << QString() << Sauts + tire + Sauts + dentele;
    // With neither date nor year, the print run paragraph is left out entirely.
    QTest::newRow("date et année Null") << QVariantMap {{"Tirage", 1500000}} << true << QString() << Sauts + dentele;
    // 1234.6 is rounded to 1235, then grouped as "1 235" with the locale's symbol.
    QTest::newRow("tirage arrondi") << QVariantMap {{"Tirage", 1234.6}, {"AnneeEmission", "1950"}} << true << QString()
                                    << Sauts + QStringLiteral("Tiré à 1") + Francais.groupSeparator() +
            QStringLiteral("235 exemplaires") + Sauts + dentele;

    // Format and sizes.
    QTest::newRow("format en minuscules") << QVariantMap {{"Dentelure", "13"}, {"Format", "Vertical"}} << true
                                          << QString() << Sauts + QStringLiteral("Dentelé 13 de format vertical ");
    // Without Format the " de format " part is left out, and the sizes follow the perforation with
    // no space: "13" then "22,5mm". The decimal comma comes from the French settings.
    QTest::newRow("tailles sans format") << QVariantMap {{"Dentelure", "13"}, {"TailleH", 22.5}, {"TailleV", 36.0}}
                                         << true << QString() << Sauts + QStringLiteral("Dentelé 1322,5mm x 36mm");
    // A height alone keeps the " x " with an empty width before it. The perforation is Null, hence
    // the two spaces.
    QTest::newRow("hauteur seule") << QVariantMap {{"TailleV", 40.0}} << true << QString()
                                   << Sauts + QStringLiteral("Dentelé  x 40mm");

    // Series and printing method.
    QTest::newRow("série inconnue") << QVariantMap {{"Serie", 99}} << true << QString() << Sauts + dentele;
    // A series row whose name is Null gives the same empty series as an unknown id.
    QTest::newRow("série au nom Null") << QVariantMap {{"Serie", 2}} << true << QString() << Sauts + dentele;
    // An unknown printing method drops ", imprimé en", and the Null perforation leaves "Dentelé "
    // directly before the comma.
    QTest::newRow("impression inconnue") << QVariantMap {{"ImprimeEn", 99}, {"TimbresParFeuille", "carnets"}} << true
                                         << QString() << Sauts + QStringLiteral("Dentelé , présenté en carnets");

    // Usage is its own last paragraph, with two spaces after the colon.
    QTest::newRow("usage seul") << QVariantMap {{"Usage", "Colis"}} << true << QString()
                                << Sauts + dentele + Sauts + QStringLiteral("Usage :  Colis");
}

void TestTexteFiche::texteDescriptif()
{
    QFETCH(QVariantMap, colonnes);
    QFETCH(bool, catalogueOuvert);
    QFETCH(QString, serie);
    QFETCH(QString, texte);

    // The data tag is the Dallay key, different for each row, so the select below finds only this
    // row's stamp.
    const QString dallay = QString::fromUtf8(QTest::currentDataTag());
    // The insert lists Dallay, then one placeholder per column of the row's map. Columns not named
    // are left to their default, which the test takes to be Null.
    m_dossier->creerCatalogue([&](const Connexion& cnx) {
        QStringList noms = {QStringLiteral("Dallay")};
        QStringList marques = {QStringLiteral("?")};
        QVariantList valeurs = {dallay};
        for (auto it = colonnes.cbegin(); it != colonnes.cend(); ++it) {
            noms << it.key();
            marques << QStringLiteral("?");
            valeurs << it.value();
        }
        cnx.executer(
            QStringLiteral("INSERT INTO France (%1) VALUES (%2)").arg(noms.join(','), marques.join(',')), valeurs);
    });
    // The program reads the catalogue as a file nothing changes while it is open: it is opened again.
    CnxCatalogue = std::make_shared<Connexion>();
    QVERIFY(OuvrirBaseCatalogue());
    Recordset france =
        Recordset::Ouvrir(CnxCatalogue, QStringLiteral("SELECT * FROM France WHERE Dallay = ?"), {dallay});
    // Exactly one row: a repeated data tag would fail here instead of composing from the wrong
    // stamp.
    QCOMPARE(france.RecordCount(), 1);

    // The France row is always read through the open catalogue; only the lookups go through the
    // unopened Connexion when catalogueOuvert is false.
    const TexteDescriptif resultat =
        ComposerTexteDescriptif(france, catalogueOuvert ? CnxCatalogue : std::make_shared<Connexion>());
    QCOMPARE(resultat.serie, serie);
    QCOMPARE(resultat.texteFinal, texte);
}

ENREGISTRER_TEST(TestTexteFiche)
#include "test_texte_fiche.moc"
