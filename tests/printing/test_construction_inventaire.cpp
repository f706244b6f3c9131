// The collection's inventory without a window: which items each scope lists, their values and the sums
// of the sections and of the collection, checked against hand-computed values.

#include "InventaireTest.h"
#include "data/Conditions.h"
#include "data/Source.h"
#include "printing/FormatNombre.h"
#include "printing/Inventaire.h"
#include "support/DossierTest.h"
#include "support/Suite.h"

#include <QLocale>
#include <QtTest>

namespace {

// Formats each row's cell of column `nom` with an empty format, in row order, so a whole column
// compares as one list; cells with nothing in them come out as "", as the expected lists show for
// own items.
QStringList colonne(const DonneesEtat& t, const QString& nom)
{
    QStringList v;
    for (int i = 0; i < t.nombreLignes(); ++i)
        v << FormaterValeur(t.valeur(i, t.colonne(nom)), {});
    return v;
}

double valeur(const DonneesEtat& t, int ligne, const QString& nom)
{
    return t.valeur(ligne, t.colonne(nom)).toDouble();
}

}  // namespace

// Qt Test runs each private slot below; init and cleanup run around every test function and every
// data row, so each one starts from a fresh folder built from catalogueInventaire and
// persoInventaire.
class TestConstructionInventaire : public QObject {
    Q_OBJECT

    std::unique_ptr<DossierTest> dossier;
    // The default locale from before the suite, put back in cleanupTestCase so the French default
    // set here does not outlast this class.
    QLocale m_localeAvant;

    // The scope's links exist for the two statements only, as when the report is printed.
    Inventaire construire(Etendue etendue, const QString& collection = QStringLiteral("2"))
    {
        // Computed once so that the same set of linked tables is both created and removed.
        const auto liens = LiensInventaire(etendue);
        for (const auto& [nom, table] : liens)
            CreerTableLiee(*CnxPerso, nom, CheminBaseCatalogue(), table);
        // Built while the catalogue's tables are linked; the links are dropped afterwards, and the
        // tests read `inv` after that.
        Inventaire inv = ConstruireInventaire(CnxPerso, etendue, collection);
        for (const auto& [nom, table] : liens)
            SupprimerTableLiee(*CnxPerso, nom);
        return inv;
    }

private slots:
    // The program prints in French whatever the machine's locale.
    void initTestCase()
    {
        m_localeAvant = QLocale();
        // Decimal commas and group separators in the expected strings below depend on this
        // default.
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    }

    void cleanupTestCase() { QLocale::setDefault(m_localeAvant); }

    void init()
    {
        // A new folder for every function and data row, so catalogue rows inserted by one row
        // (stamp 3, stamp 6) never meet a second insert of the same stamp.
        dossier = std::make_unique<DossierTest>();
        dossier->creerCatalogue(catalogueInventaire);
        dossier->creerPerso(persoInventaire);
        // Must succeed before any test uses CnxPerso or calls construire.
        QVERIFY(OuvrirBasePerso());
    }

    // Drops the folder once the function or data row ends.
    void cleanup() { dossier.reset(); }

    void valeurs()
    {
        const Inventaire inv = construire(Etendue::Tout);
        const TableEtat& r = *inv.rubriques;
        // Sections come out in this order; indices 0, 1 and 2 below mean AA, AE and BS.
        QCOMPARE(colonne(r, QStringLiteral("Code_Rubrique")), QStringList({"AA", "AE", "BS"}));
        // The AA section's row table; a null here would make every later read crash, hence the
        // check.
        const DonneesEtat* aa = r.enfants(0, QStringLiteral("Timbres"));
        QVERIFY(aa);
        // Varieties, cancellations and own items follow their stamp; the unquoted 5 and collection 3 are absent.
        QCOMPARE(colonne(*aa, QStringLiteral("Dallay")), QStringList({"1", "1a", "1o", "", "", "2"}));
        QCOMPARE(colonne(*aa, QStringLiteral("Designation2")),
            QStringList({"Cérès", " - papier bleuté", " - grille", " - bord de feuille", " - bord de feuille", "Napoléon"}));
        QCOMPARE(colonne(*aa, QStringLiteral("IDPerso")), QStringList({"P-1", "P-1a", "", "", "", ""}));
        QCOMPARE(colonne(*aa, QStringLiteral("ID2")), QStringList({"M1", "", "", "", "", "M2"}));
        // TotalGene sits at column index 35, so adding a column before it changes what this
        // checks.
        QCOMPARE(aa->colonne(QStringLiteral("TotalGene")), 35);

        // Expected totals of one AA row: the five held conditions (n, nc, nsg, o, l), then
        // duplicates in N and O; the other duplicate columns are covered only by the section sums
        // below.
        struct Attendu {
            int ligne;
            double n, nc, nsg, o, l, dn, dO;
        };
        // quality 150; ticked with 0 copies; Null price; copies without tick; duplicates without tick.
        const Attendu attendus[] = {{0, 30, 0, 0, 0, 0, 0, 8}, {1, 50, 0, 0, 0, 0, 0, 0}, {2, 0, 0, 0, 8, 15, 0, 0},
            {3, 4, 0, 0, 0, 0, 0, 0}, {4, 4, 0, 0, 0, 0, 0, 0}, {5, 0, 0, 0, 0, 0, 1000, 0}};
        // Combined totals are checked as sums of the parts, e.g. row 0: TotalColl 30, TotalDble 8,
        // TotalGene 38.
        for (const Attendu& a : attendus) {
            QCOMPARE(valeur(*aa, a.ligne, QStringLiteral("TotalN")), a.n);
            QCOMPARE(valeur(*aa, a.ligne, QStringLiteral("TotalNC")), a.nc);
            QCOMPARE(valeur(*aa, a.ligne, QStringLiteral("TotalNSG")), a.nsg);
            QCOMPARE(valeur(*aa, a.ligne, QStringLiteral("TotalO")), a.o);
            QCOMPARE(valeur(*aa, a.ligne, QStringLiteral("TotalL")), a.l);
            QCOMPARE(valeur(*aa, a.ligne, QStringLiteral("TotalDN")), a.dn);
            QCOMPARE(valeur(*aa, a.ligne, QStringLiteral("TotalDO")), a.dO);
            QCOMPARE(valeur(*aa, a.ligne, QStringLiteral("TotalColl")), a.n + a.nc + a.nsg + a.o + a.l);
            QCOMPARE(valeur(*aa, a.ligne, QStringLiteral("TotalDble")), a.dn + a.dO);
            QCOMPARE(valeur(*aa, a.ligne, QStringLiteral("TotalGene")), a.n + a.nc + a.nsg + a.o + a.l + a.dn + a.dO);
        }

        // The sections' sums are the sums of their printed rows; an empty section sums to nothing.
        for (int s = 0; s < r.nombreLignes(); ++s) {
            // Every section has a child table, BS included, which has no rows, so each of its sums
            // must be 0.
            const DonneesEtat* enfants = r.enfants(s, QStringLiteral("Timbres"));
            // Index k of this list pairs with index k of `sommes`; the names differ at the end
            // (TotalDble with SumDoubles, TotalGene with SumTotal), so both lists must keep the
            // same order.
            const QStringList totaux {"TotalN", "TotalNC", "TotalNSG", "TotalO", "TotalL", "TotalColl", "TotalDN", "TotalDNC",
                "TotalDNSG", "TotalDO", "TotalDL", "TotalDble", "TotalGene"};
            const QStringList sommes {"SumN", "SumNC", "SumNSG", "SumO", "SumL", "SumColl", "SumDN", "SumDNC", "SumDNSG",
                "SumDO", "SumDL", "SumDoubles", "SumTotal"};
            for (int k = 0; k < totaux.size(); ++k) {
                double somme = 0;
                for (int i = 0; i < enfants->nombreLignes(); ++i)
                    somme += valeur(*enfants, i, totaux.at(k));
                QCOMPARE(valeur(r, s, sommes.at(k)), somme);
            }
        }
        // AA's rows add up to 38 + 50 + 23 + 4 + 4 + 1000 = 1119.
        QCOMPARE(valeur(r, 0, QStringLiteral("SumTotal")), 1119.0);
        QCOMPARE(valeur(r, 1, QStringLiteral("SumTotal")), 1.5);
        QCOMPARE(r.enfants(2, QStringLiteral("Timbres"))->nombreLignes(), 0);
        // The fields run N, NC, NSG, O, L, then duplicates in the same order; N is AA's 30 + 50 +
        // 4 + 4 = 88 plus AE's 1,5 = 89,5.
        const TotauxInventaire attendu {89.5, 0, 0, 8, 15, 1000, 0, 0, 8, 0};
        QCOMPARE(inv.totaux, attendu);

        const auto synthese = LegendesSynthese(inv.totaux);
        // The French group separator is read from the locale rather than typed, since it is a
        // space character taken from the locale data.
        const QString g = QLocale().groupSeparator();
        // Keyed by legend name, so these checks do not depend on the order LegendesSynthese
        // returns; the count is checked separately.
        QMap<QString, QString> s;
        for (const auto& [nom, texte] : synthese)
            s.insert(nom, texte);
        QCOMPARE(s.value("SumTotalN"), QStringLiteral("89,5"));
        QCOMPARE(s.value("SumTotalNC"), QStringLiteral("0,0"));
        // 89,5 + 8 + 15 = 112,5; duplicates 1000 + 8 = 1008, and the whole is 1120,5.
        QCOMPARE(s.value("SumTotalColl"), QStringLiteral("112,5"));
        QCOMPARE(s.value("SumTotalDoubles"), QStringLiteral("1") + g + QStringLiteral("008,0"));
        QCOMPARE(s.value("SumTotalGene"), QStringLiteral("1") + g + QStringLiteral("120,5"));
        // N plus duplicates in N: 89,5 + 1000 = 1089,5; likewise O with duplicates in O: 8 + 8 =
        // 16.
        QCOMPARE(s.value("SumTotalNDN"), QStringLiteral("1") + g + QStringLiteral("089,5"));
        QCOMPARE(s.value("SumTotalODO"), QStringLiteral("16,0"));
        QCOMPARE(synthese.size(), 18);
    }

    // An own item's price is stored in single precision, as the own-item card writes it: it counts as the
    // decimal typed, as the card counts it, beside the catalogue's quotations (doubles, counted as they
    // are). In collection 4, stamp 3 quoted N 1,55 and O 0,95 is held once in N with one duplicate in O,
    // and an own item of it priced N at the row's price is held once in N at 100 %, with the row's
    // duplicates in N: 0,35 taken as 0.3499999940395355 would print 0,3 on its line, for its copy as for
    // its duplicate, and a total of 2,8.
    void prixPersonnels_data()
    {
        QTest::addColumn<double>("prix");
        QTest::addColumn<int>("doubles");
        QTest::addColumn<QString>("ligne");
        QTest::addColumn<QString>("ligneDoubles");
        QTest::addColumn<QString>("collection");
        QTest::addColumn<QString>("sommeDoubles");
        QTest::addColumn<QString>("total");
        // Row "0,35": the collection is 1,55 + 0,35 = 1,9, the duplicates the stamp's 0,95 in O,
        // so 1,9 + 1,0 = 2,9. With one own duplicate, 0,95 + 0,35 = 1,3 and the total is 3,2.
        QTest::newRow("0,35") << 0.35 << 0 << "0,4" << "0,0" << "1,9" << "1,0" << "2,9";
        QTest::newRow("0,95") << 0.95 << 0 << "1,0" << "0,0" << "2,5" << "1,0" << "3,5";
        QTest::newRow("0,35, un double") << 0.35 << 1 << "0,4" << "0,4" << "1,9" << "1,3" << "3,2";
    }

    void prixPersonnels()
    {
        QFETCH(double, prix);
        QFETCH(int, doubles);
        QFETCH(QString, ligne);
        QFETCH(QString, ligneDoubles);
        QFETCH(QString, collection);
        QFETCH(QString, sommeDoubles);
        QFETCH(QString, total);
        {
            // The block ends this read-write catalogue connection before construire links the
            // catalogue's tables.
            Connexion catalogue;
            catalogue.ouvrir(CheminBaseCatalogue(), Connexion::Mode::LectureEcriture);
            catalogue.executer(QStringLiteral(
                "INSERT INTO France (Dallay, Ordre, ID2, DesignationCourt, Rubrique) VALUES ('3', 25, 'M3', 'Semeuse', 'AA')"));
            catalogue.executer(QStringLiteral("INSERT INTO Cotations2001 (Dallay, Neuf, Oblitere) VALUES ('3', ?, ?)"),
                {1.55, 0.95});
        }
        CnxPerso->executer(QStringLiteral(
            "INSERT INTO Collection (Collection, Dallay, QteN, QtesN, EtatN, QteDoubleO) VALUES (4, '3', -1, 1, 100, 1)"));
        // The price goes through float, as the card writes it; the duplicate count is bound
        // second.
        CnxPerso->executer(QStringLiteral("INSERT INTO MesVarietes (Collection, Reference, Designation, Neuf, QteN, QtesN, "
                                          "EtatN, QteDoubleN) VALUES (4, '3', 'piquage à cheval', ?, -1, 1, 100, ?)"),
            {double(float(prix)), doubles});

        // Collection 4 holds only the stamp and own item inserted here, so AA has exactly these
        // two rows.
        const Inventaire inv = construire(Etendue::Tout, QStringLiteral("4"));
        const DonneesEtat* aa = inv.rubriques->enfants(0, QStringLiteral("Timbres"));
        QCOMPARE(colonne(*aa, QStringLiteral("Designation2")), QStringList({"Semeuse", " - piquage à cheval"}));
        // Row 1 is the own item; one decimal shows whether 0,35 rounded up to 0,4.
        QCOMPARE(FormaterValeur(aa->valeur(1, aa->colonne(QStringLiteral("TotalColl"))), QStringLiteral("#,##0.0")), ligne);
        QCOMPARE(FormaterValeur(aa->valeur(1, aa->colonne(QStringLiteral("TotalDble"))), QStringLiteral("#,##0.0")),
            ligneDoubles);
        QMap<QString, QString> s;
        for (const auto& [nom, texte] : LegendesSynthese(inv.totaux))
            s.insert(nom, texte);
        QCOMPARE(s.value("SumTotalColl"), collection);
        QCOMPARE(s.value("SumTotalDoubles"), sommeDoubles);
        QCOMPARE(s.value("SumTotalGene"), total);
    }

    // One duplicate held in one condition only, each condition in turn: the line's duplicates total, its
    // section's and the summary's all count it, whichever condition holds it. Stamp 6 is quoted 2, 3, 5,
    // 7 and 8 in N, NC, NSG, O and L.
    void doublesDeChaqueCondition_data()
    {
        QTest::addColumn<int>("condition");
        QTest::addColumn<double>("prix");
        // Follows the quotations' order (N, NC, NSG, O, L); each row is named by its condition's
        // suffix and carries that condition's index and price.
        const double prix[] = {2, 3, 5, 7, 8};
        for (std::size_t i = 0; i < Conditions.size(); ++i)
            QTest::newRow(qPrintable(Conditions[i].suffixe)) << int(i) << prix[i];
    }

    void doublesDeChaqueCondition()
    {
        QFETCH(int, condition);
        QFETCH(double, prix);
        // The suffix builds the column names QteDouble, TotalD and SumD for the chosen condition.
        const QString x = Conditions[std::size_t(condition)].suffixe;
        {
            Connexion catalogue;
            catalogue.ouvrir(CheminBaseCatalogue(), Connexion::Mode::LectureEcriture);
            catalogue.executer(QStringLiteral(
                "INSERT INTO France (Dallay, Ordre, ID2, DesignationCourt, Rubrique) VALUES ('6', 40, 'M6', 'Semeuse', 'AA')"));
            // Inserted without a column list, so the five quotations fill the table's columns in
            // their own order after Dallay.
            catalogue.executer(QStringLiteral("INSERT INTO Cotations2001 VALUES ('6', 2, 3, 5, 7, 8)"));
        }
        // Two duplicates in the chosen condition only, so every expected figure is 2 × price, e.g.
        // O: 2 × 7 = 14.
        CnxPerso->executer(QStringLiteral("INSERT INTO Collection (Collection, Dallay, QteDouble%1) VALUES (4, '6', 2)").arg(x));

        const Inventaire inv = construire(Etendue::Tout, QStringLiteral("4"));
        const TableEtat& r = *inv.rubriques;
        const DonneesEtat* aa = r.enfants(0, QStringLiteral("Timbres"));
        QCOMPARE(colonne(*aa, QStringLiteral("Dallay")), QStringList {"6"});
        // Only the chosen condition's duplicate column is non-zero; all the others must stay 0.
        for (const Condition& c : Conditions)
            QCOMPARE(valeur(*aa, 0, QStringLiteral("TotalD") + c.suffixe), c.suffixe == x ? 2 * prix : 0.0);
        QCOMPARE(valeur(*aa, 0, QStringLiteral("TotalDble")), 2 * prix);
        QCOMPARE(valeur(*aa, 0, QStringLiteral("TotalGene")), 2 * prix);
        QCOMPARE(valeur(r, 0, QStringLiteral("SumD") + x), 2 * prix);
        QCOMPARE(valeur(r, 0, QStringLiteral("SumDoubles")), 2 * prix);
        QCOMPARE(valeur(r, 0, QStringLiteral("SumTotal")), 2 * prix);
        QMap<QString, QString> s;
        for (const auto& [nom, texte] : LegendesSynthese(inv.totaux))
            s.insert(nom, texte);
        // Formatted by the same French locale with one decimal, e.g. 14 gives "14,0".
        QCOMPARE(s.value("SumTotalDoubles"), QLocale().toString(2 * prix, 'f', 1));
        QCOMPARE(s.value("SumTotalGene"), QLocale().toString(2 * prix, 'f', 1));
    }

    void etendues_data()
    {
        QTest::addColumn<int>("etendue");
        QTest::addColumn<QString>("legende");
        QTest::addColumn<QStringList>("liens");
        QTest::addColumn<QStringList>("dallays");
        QTest::newRow("timbres") << 1 << "Timbres-type" << QStringList {"LinkRubriques", "LinkFrance", "LinkCotations"}
                                 << QStringList {"1", "2"};
        QTest::newRow("variétés") << 2 << "Variétés"
                                  << QStringList {"LinkRubriques", "LinkFrance", "LinkVarietes", "LinkCotationsv"}
                                  << QStringList {"1a"};
        QTest::newRow("oblitérations") << 3 << "Oblitérations"
                                       << QStringList {"LinkRubriques", "LinkFrance", "LinkObliterations", "LinkCotationso"}
                                       << QStringList {"1o"};
        // Own items have no Dallay, so both of their rows show "".
        QTest::newRow("personnelles") << 4 << "Variétés personnelles" << QStringList {"LinkRubriques", "LinkFrance"}
                                      << QStringList {"", ""};
        QTest::newRow("tout") << 5 << "Timbres-type, Variétés, Oblitérations, Variétés personnelles"
                              << QStringList {"LinkRubriques", "LinkFrance", "LinkObliterations", "LinkVarietes",
                                     "LinkCotations", "LinkCotationsv", "LinkCotationso"}
                              << QStringList {"1", "1a", "1o", "", "", "2"};
    }

    void etendues()
    {
        QFETCH(int, etendue);
        QFETCH(QString, legende);
        QFETCH(QStringList, liens);
        QFETCH(QStringList, dallays);
        const Etendue e = Etendue(etendue);
        QCOMPARE(LegendeEtendue(e), legende);
        QStringList noms;
        // Only the link names are compared; the tables they point to are not checked here.
        for (const auto& [nom, table] : LiensInventaire(e))
            noms << nom;
        QCOMPARE(noms, liens);
        const Inventaire inv = construire(e);
        // Builds the inventory for this scope and reads the first section's rows only.
        QCOMPARE(colonne(*inv.rubriques->enfants(0, QStringLiteral("Timbres")), QStringLiteral("Dallay")), dallays);
    }
};

ENREGISTRER_TEST(TestConstructionInventaire)
#include "test_construction_inventaire.moc"
