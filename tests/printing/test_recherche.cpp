// The search-result print dialog, opened from the search screen: its refusals, the list it previews
// (layout, numbering, quotations, criteria, title) and the sheets of thumbnails it prints, down to their
// geometry and the fitting of large pictures.

#include "support/ControleEcran.h"
#include "OutilsImpression.h"
#include "data/Source.h"
#include "printing/FeuillesImagettes.h"
#include "printing/ImpressionListes.h"
#include "printing/ImpressionRecherche.h"
#include "printing/dlgImpRecherche.h"
#include "search/OFormRecherche.h"
#include "shell/CollectionOuverte.h"
#include "shell/Controles.h"
#include "shell/EcranPrincipal.h"
#include "support/Attente.h"
#include "support/Clavier.h"
#include "support/ImagesTest.h"
#include "support/ProgrammeTest.h"
#include "support/Suite.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Seeds the personal database of each test program: the CorrespID row maps stamp '1' to 'P-1',
// which the "numérotation personnelle" case expects in the list and the other cases expect to be
// absent.
void perso(const Connexion& cnx)
{
    cnx.executerScript(QStringLiteral("INSERT INTO CorrespID VALUES ('1', 'P-1');"));
}

// Looks the control up by object name through findChild, so it returns null when no child of type
// T has that name; every caller here dereferences the result and so needs that control to exist.
template <typename T> T* controle(QDialog& d, const char* nom)
{
    return d.findChild<T*>(QString::fromLatin1(nom));
}

// One line per picture of the PDF, as pdfimages lists them (its colour space among the columns).
QStringList ListeImagesPdf(const QString& fichier)
{
    // If pdfimages cannot start or times out, the output is empty, the list is empty after mid(2),
    // and a count comparison fails instead of crashing.
    QProcess p;
    p.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), fichier});
    p.waitForFinished(AttenteMaximale);
    // Two heading lines come first.
    return QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts).mid(2);
}

}  // namespace

// Each test gets a fresh ProgrammeTest in init: a catalogue of three stamps, screen 2 loaded as
// the search form, and a search on year 1849 already run. cleanup destroys the program, so p and r
// never carry over from one case to the next. Most tests then go through imprimer, which hands a
// script to the scripted platform and clicks the search screen's print button. geometrie,
// ajustement and the feuilles tests call the layout functions directly instead.
class TestImpressionRecherche : public QObject {
    Q_OBJECT

    std::unique_ptr<ProgrammeTest> p;
    // Set in init from screen 2, and used only while p is alive.
    OFormRecherche* r = nullptr;

    // The year operator is always set to ">=". The default empty year is passed as it is, which
    // imagettes uses to search without the 1849 bound.
    void rechercher(const QString& annee = {})
    {
        ControleEcran<QComboBox>(2, QStringLiteral("OperateurAnnee"))->setCurrentText(QStringLiteral(">="));
        ControleEcran<QLineEdit>(2, QStringLiteral("AnneeChoisie"))->setText(annee);
        ControleEcran<QPushButton>(2, QStringLiteral("BoutonRechercher"))->click();
    }

    // Opens the dialog from the search screen and works it with `script`.
    void imprimer(std::function<void(QDialog&)> script)
    {
        // The platform runs this when the dialog is shown. Returning d.result() hands it whatever
        // the script left: accepted, rejected, or still open after a refusal.
        p->plateforme.repondreDialogue([script](QDialog& d) {
            script(d);
            return d.result();
        });
        // The check that follows requires exactly one dialog to have been shown, and that it be
        // dlgImpRecherche.
        r->BoutonImprimer_Click();
        QCOMPARE(p->plateforme.dialoguesMontres(), QStringList {QStringLiteral("dlgImpRecherche")});
    }

    // The texts are typed before the presentation is chosen: "Imagettes" disables their boxes.
    static void choisir(QDialog& d, const QString& presentation, const QString& cote, const QString& affichage)
    {
        // A null text leaves the box untouched, while an empty but non-null text is typed as it
        // is; "numérotation vide" relies on that difference. The presentation, by contrast, is
        // skipped when it is merely empty.
        if (!cote.isNull())
            QVERIFY(TaperDansCombo(controle<QComboBox>(d, "ChoixCote"), cote));
        if (!affichage.isNull())
            QVERIFY(TaperDansCombo(controle<QComboBox>(d, "ChoixAffichage"), affichage));
        if (!presentation.isEmpty()) {
            auto* c = controle<QComboBox>(d, "ChoixPresentation");
            c->setCurrentText(presentation);
            // setCurrentText does not emit activated, so the signal is emitted by hand to make the
            // dialog react as to a user's choice, disabling boxes and relabelling OK.
            emit c->activated(c->currentIndex());
        }
        // OK runs the dialog's checks; on a refusal the dialog shows a message and stays open.
        controle<QPushButton>(d, "OKButton")->click();
    }

private slots:
    void init()
    {
        p = std::make_unique<ProgrammeTest>(perso);
        p->dossier.creerCatalogue(CatalogueTroisTimbres);
        QVERIFY(p->demarrer());
        r = qobject_cast<OFormRecherche*>(ChargerEcran(2));
        QVERIFY(r);
        QVERIFY(ImprimerRecherche);
        // The "1849" criterion that entete looks for comes from this search.
        rechercher(QStringLiteral("1849"));
    }

    void cleanup() { p.reset(); }

    void liste_data()
    {
        QTest::addColumn<QString>("cote");
        QTest::addColumn<QString>("affichage");
        QTest::addColumn<QString>("entete");
        QTest::addColumn<QStringList>("presents");
        QTest::addColumn<QStringList>("absents");
        // Default choices: the heading line carries "Michel", personal numbers and the ID column
        // do not appear.
        QTest::newRow("d'emblée") << QString() << QString() << "Michel"
                                  << QStringList {"M1", "Cérès", "Napoléon", "Présidence"}
                                  << QStringList {"P-1", "1234", "IDPerso"};
        QTest::newRow("numérotation personnelle") << ChoixNumerotationPerso << ChoixSansCotes << "IDPerso"
                                                  << QStringList {"P-1", "Cérès"} << QStringList {"M1", "M2"};
        // The prices as the statement returns them, in the locale's writing.
        QTest::newRow("avec les cotes") << ChoixMichel << ChoixAvecCotes << "Michel"
                                        << QStringList {"1234,5", "6,5", "M2"} << QStringList {"1234.5", "6.5"};
    }

    void liste()
    {
        QFETCH(QString, cote);
        QFETCH(QString, affichage);
        QFETCH(QString, entete);
        QFETCH(QStringList, presents);
        QFETCH(QStringList, absents);
        // An empty presentation keeps the dialog's default, the list.
        imprimer([&](QDialog& d) { choisir(d, {}, cote, affichage); });
        QVERIFY(p->plateforme.messages().isEmpty());
        QCOMPARE(p->plateforme.apercus().size(), 1);
        QCOMPARE(p->plateforme.apercus().constFirst().titre, QStringLiteral("Recherche"));
        const QString texte = TextePdf(p->plateforme.apercus().constFirst().fichierPdf, 0, true);
        // The heading line is found by its "Dallay" column, and it must also name the chosen
        // numbering.
        QVERIFY2(LigneAvec(texte, QStringLiteral("Dallay")).contains(entete), qPrintable(texte));
        for (const QString& t : presents)
            QVERIFY2(texte.contains(t), qPrintable(t + QStringLiteral("\n") + texte));
        for (const QString& t : absents)
            QVERIFY2(!texte.contains(t), qPrintable(t + QStringLiteral("\n") + texte));
        // The links lived for the print only.
        QVERIFY(!TableExiste(*CnxPerso, QStringLiteral("LinkFrance")));
        QVERIFY(!TableExiste(*CnxPerso, QStringLiteral("LinkCotations")));
    }

    // The heading repeats the search's criteria as written; with no collection open the title names none.
    void entete()
    {
        QVERIFY(r->TexteCritère().contains(QStringLiteral("1849")));
        // No collection open, as after a close: the name shown is empty.
        {
            // Signals from the collection are blocked only for the close, so other screens are not
            // told; the blocker ends before the print.
            const QSignalBlocker sansAnnonce(&LaCollectionOuverte());
            LaCollectionOuverte().fermer();
        }
        imprimer([](QDialog& d) { choisir(d, {}, {}, {}); });
        const QString texte = TextePdf(p->plateforme.apercus().constFirst().fichierPdf);
        QVERIFY2(texte.contains(r->TexteCritère()), qPrintable(texte));
        const QStringList lignes = texte.split(u'\n');
        // With no collection open, the title prints as a line reading exactly "Collection", since
        // the name after it is empty.
        QVERIFY2(lignes.contains(QStringLiteral("Collection")), qPrintable(texte));
    }

    void refus_data()
    {
        QTest::addColumn<QString>("presentation");
        QTest::addColumn<QString>("cote");
        QTest::addColumn<QString>("affichage");
        QTest::addColumn<QString>("message");
        // "michel" differs from the Michel choice only in case and is still refused, so typed text
        // must match an item exactly.
        QTest::newRow("autre casse") << QString() << "michel" << QString() << "Vous devez choisir une numérotation secondaire";
        QTest::newRow("numérotation vide") << QString() << "" << QString() << "Vous devez choisir une numérotation secondaire";
        QTest::newRow("affichage tapé") << QString() << QString() << "Avec cotes" << "Vous devez choisir un élement de chacune des listes";
        // The boxes the sheets do not use are checked all the same.
        QTest::newRow("imagettes, numérotation fausse") << ChoixImagettes << "Dallay" << QString()
                                                        << "Vous devez choisir une numérotation secondaire";
    }

    void refus()
    {
        QFETCH(QString, presentation);
        QFETCH(QString, cote);
        QFETCH(QString, affichage);
        QFETCH(QString, message);
        p->plateforme.repondreMessage(Reponse::OK);
        // ferme turns true only if the dialog finishes. A refusal must leave the dialog open, so
        // it has to stay false.
        bool ferme = false;
        imprimer([&](QDialog& d) {
            connect(&d, &QDialog::finished, &d, [&] { ferme = true; });
            choisir(d, presentation, cote, affichage);
        });
        QCOMPARE(p->plateforme.messages().size(), 1);
        const Message m = p->plateforme.messages().constFirst();
        QCOMPARE(m.texte, message);
        QCOMPARE(m.titre, QStringLiteral("Impossible de continuer"));
        QCOMPARE(m.icone, Icone::Exclamation);
        QVERIFY(!ferme);
        QVERIFY(p->plateforme.apercus().isEmpty());
        QVERIFY(p->plateforme.impressions().isEmpty());
    }

    void presentation()
    {
        // Built directly from the search's SQL and criteria, without the platform, so its slots
        // can be called by hand.
        dlgImpRecherche d(r->TexteSQL(), r->TexteCritère(), {});
        QCOMPARE(d.windowTitle(), QStringLiteral("Imprimer le résultat de la recherche"));
        auto* ok = controle<QPushButton>(d, "OKButton");
        QCOMPARE(d.ChoixPresentation()->currentText(), ChoixListe);
        QCOMPARE(ok->text(), QStringLiteral("Aperçu / Imprimer"));
        d.ChoixPresentation()->setCurrentText(ChoixImagettes);
        // Called directly because setCurrentText does not emit the signal the dialog listens to.
        d.ChoixPresentation_Click();
        QCOMPARE(ok->text(), QStringLiteral("Impression directe"));
        for (const char* nom : {"ChoixCote", "ChoixAffichage", "Label1", "Label4"})
            QVERIFY2(!controle<QWidget>(d, nom)->isEnabled(), nom);
        // The disabled numbering box keeps its Michel choice.
        QCOMPARE(d.ChoixCote()->currentText(), ChoixMichel);
        d.ChoixPresentation()->setCurrentText(ChoixListe);
        d.ChoixPresentation_Click();
        QVERIFY(d.ChoixCote()->isEnabled());
        QCOMPARE(ok->text(), QStringLiteral("Aperçu / Imprimer"));
    }

    void annuler()
    {
        imprimer([](QDialog& d) { controle<QPushButton>(d, "CancelButton")->click(); });
        QVERIFY(p->plateforme.messages().isEmpty());
        QVERIFY(p->plateforme.apercus().isEmpty());
        QVERIFY(!TableExiste(*CnxPerso, QStringLiteral("LinkFrance")));
    }

    // Printing from the preview with no printer says so in the layout's words.
    void sansImprimante()
    {
        p->plateforme.imprimerDepuisApercu(false);
        p->plateforme.repondreMessage(Reponse::OK);
        imprimer([](QDialog& d) { choisir(d, {}, {}, {}); });
        QCOMPARE(p->plateforme.messages().size(), 1);
        QCOMPARE(p->plateforme.messages().constFirst().texte,
            QStringLiteral("Une erreur d'impression s'est produite. Il n' y a peut-être pas d'imprimante installée."));
    }

    void geometrie_data()
    {
        QTest::addColumn<int>("j");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::newRow("1") << 1 << 0 << 0 << 0;
        // The rows imply ten across at steps of 1000 and ten down at steps of 1500, a hundred per
        // page. For j=15: (15-1)%10=4 gives x 4000, and (15-1)/10=1 gives y 1500. j=101 starts
        // page 1 at 0,0.
        QTest::newRow("10") << 10 << 0 << 9000 << 0;
        QTest::newRow("11") << 11 << 0 << 0 << 1500;
        QTest::newRow("15") << 15 << 0 << 4000 << 1500;
        QTest::newRow("100") << 100 << 0 << 9000 << 13500;
        QTest::newRow("101") << 101 << 1 << 0 << 0;
        QTest::newRow("115") << 115 << 1 << 4000 << 1500;
        QTest::newRow("201") << 201 << 2 << 0 << 0;
    }

    void geometrie()
    {
        QFETCH(int, j);
        QFETCH(int, page);
        QFETCH(int, x);
        QFETCH(int, y);
        const PlaceImagette place = PlacerImagette(j);
        QCOMPARE(place.page, page);
        QCOMPARE(place.x, x);
        QCOMPARE(place.y, y);
    }

    void ajustement_data()
    {
        QTest::addColumn<double>("w");
        QTest::addColumn<double>("h");
        QTest::addColumn<bool>("naturelle");
        QTest::addColumn<double>("largeur");
        QTest::addColumn<double>("hauteur");
        // 1440 units per inch divided by 25.4 mm per inch gives about 56.69 units per millimetre.
        const double mm = 1440 / 25.4;
        // Up to 10 x 10 a picture keeps its natural size in these units. Beyond that it is fitted
        // into 1000 keeping its ratio: 12 x 8 gives 1000 by 1000*8/12 = 666.67, and 5 x 12 gives
        // 1000*5/12 = 416.67 by 1000.
        QTest::newRow("10 x 10") << 10.0 << 10.0 << true << 10 * mm << 10 * mm;
        QTest::newRow("8 x 6") << 8.0 << 6.0 << true << 8 * mm << 6 * mm;
        QTest::newRow("10,01 x 5") << 10.01 << 5.0 << false << 1000.0 << 1000 * 5 / 10.01;
        QTest::newRow("20 x 20") << 20.0 << 20.0 << false << 1000.0 << 1000.0;
        QTest::newRow("12 x 8") << 12.0 << 8.0 << false << 1000.0 << 666.6667;
        QTest::newRow("30 x 20") << 30.0 << 20.0 << false << 1000.0 << 666.6667;
        QTest::newRow("20 x 30") << 20.0 << 30.0 << false << 666.6667 << 1000.0;
        QTest::newRow("5 x 12") << 5.0 << 12.0 << false << 416.6667 << 1000.0;
    }

    void ajustement()
    {
        QFETCH(double, w);
        QFETCH(double, h);
        QFETCH(bool, naturelle);
        QFETCH(double, largeur);
        QFETCH(double, hauteur);
        const TailleImagette t = AjusterImagette(w, h);
        QCOMPARE(t.naturelle, naturelle);
        // A tolerance of 0.01 covers the expected values rounded to four places.
        QVERIFY2(qAbs(t.largeur - largeur) < 0.01, qPrintable(QString::number(t.largeur)));
        QVERIFY2(qAbs(t.hauteur - hauteur) < 0.01, qPrintable(QString::number(t.hauteur)));
    }

    // A hundred to a page, in the given order; a number without a thumbnail gets no picture, never the last one.
    void feuilles()
    {
        QTemporaryDir dossier;
        QStringList numeros;
        // 101 numbers, one more than a page holds, so the second page carries N101 alone.
        for (int i = 1; i <= 101; ++i)
            numeros << QStringLiteral("N%1").arg(i);
        QPrinter imprimante(QPrinter::HighResolution);
        imprimante.setOutputFormat(QPrinter::PdfFormat);
        imprimante.setOutputFileName(dossier.filePath(QStringLiteral("feuilles.pdf")));
        QImage carre(60, 60, QImage::Format_RGB32);
        carre.fill(Qt::red);
        QVERIFY(PeindreImagettes(imprimante, numeros, [&](const QString& n) {
            // N7 gets an empty image. Only 100 pictures are expected for 101 numbers, so N7 must
            // draw none rather than reuse the previous square.
            return n == QStringLiteral("N7") ? QImage() : carre;
        }));
        const QString pdf = dossier.filePath(QStringLiteral("feuilles.pdf"));
        QCOMPARE(NombrePagesPdf(pdf), 2);
        QCOMPARE(ListeImagesPdf(pdf).size(), 100);
        const QString premiere = TextePdf(pdf, 1);
        QVERIFY(premiere.contains(QStringLiteral("N100")));
        QVERIFY(!premiere.contains(QStringLiteral("N101")));
        QVERIFY(premiere.contains(QStringLiteral("N7")));
        QCOMPARE(TextePdf(pdf, 2).trimmed(), QStringLiteral("N101"));
    }

    // Each sheet is announced before it is painted, of how many; stopped on a sheet, nothing of it or after it
    // is painted.
    void feuillesSuivies_data()
    {
        QTest::addColumn<int>("arret");  // the sheet the user stops on; 0: none
        QTest::addColumn<QList<int>>("annoncees");
        QTest::newRow("sans arrêt") << 0 << QList<int>({1, 2, 3});
        QTest::newRow("arrêtée à la première feuille") << 1 << QList<int>({1});
        QTest::newRow("arrêtée à la dernière feuille") << 3 << QList<int>({1, 2, 3});
    }

    void feuillesSuivies()
    {
        QFETCH(int, arret);
        QFETCH(QList<int>, annoncees);
        QTemporaryDir dossier;
        QStringList numeros;
        for (int i = 1; i <= 201; ++i)
            numeros << QStringLiteral("N%1").arg(i);
        const QString pdf = dossier.filePath(QStringLiteral("feuilles.pdf"));
        QList<int> pages;
        {
            QPrinter imprimante(QPrinter::HighResolution);
            imprimante.setOutputFormat(QPrinter::PdfFormat);
            imprimante.setOutputFileName(pdf);
            // Returning false stops the painting. A total other than 3 also returns false, so a
            // wrong count shows up as faite being false.
            const bool faite = PeindreImagettes(imprimante, numeros, {}, [&](int page, int total) {
                pages << page;
                return total == 3 && page != arret;
            });
            QCOMPARE(faite, arret == 0);
        }
        QCOMPARE(pages, annoncees);
        if (arret == 0)
            QCOMPARE(NombrePagesPdf(pdf), 3);
        else
            QVERIFY(!TextePdf(pdf).contains(QStringLiteral("N%1").arg(100 * (arret - 1) + 1)));
    }

    // From the search screen: the colour question, then the sheets on the default printer, from a copy of
    // the numbers, each with its thumbnail from the disc (stamp 3 has none there).
    void imagettes_data()
    {
        QTest::addColumn<Reponse>("reponse");
        QTest::addColumn<QString>("couleurs");  // of the pictures, as pdfimages names them
        QTest::newRow("en couleur") << Reponse::Oui << "rgb";
        QTest::newRow("en noir et blanc") << Reponse::Non << "gray";
    }

    void imagettes()
    {
        QFETCH(Reponse, reponse);
        QFETCH(QString, couleurs);
        QTemporaryDir disque;
        // The disc holds thumbnails for stamps 1 and 2 only.
        DossierTest::creerDisque(disque.path(), QStringLiteral("DATAS/FR_BINP.DOV"), [](const Connexion& cnx) {
            cnx.executer(QStringLiteral("INSERT INTO FranceTN VALUES ('1', ?)"), {OctetsPng(Qt::red)});
            cnx.executer(QStringLiteral("INSERT INTO FranceTN VALUES ('2', ?)"), {OctetsPng(Qt::blue)});
        });
        // The disc drive points at this folder only for this print and is cleared right after.
        LecteurCD = disque.path();
        // No year bound here, then the cursor position is kept so the print can be shown to leave
        // it where it was.
        rechercher();
        const int position = r->rstRechercheTN().AbsolutePosition();
        p->plateforme.repondreMessage(reponse);
        imprimer([](QDialog& d) { choisir(d, ChoixImagettes, {}, {}); });
        LecteurCD.clear();
        QCOMPARE(p->plateforme.messages().size(), 1);
        const Message m = p->plateforme.messages().constFirst();
        QCOMPARE(m.texte, QStringLiteral("Voulez-vous imprimer en couleur"));
        QCOMPARE(m.titre, QStringLiteral("Type d'impression"));
        QCOMPARE(m.boutons, Boutons::OuiNon);
        QCOMPARE(m.icone, Icone::Question);
        QCOMPARE(m.boutonParDefaut, 1);
        QCOMPARE(p->plateforme.impressions().size(), 1);
        const QString pdf = p->plateforme.impressions().constFirst().fichierPdf;
        // The sheets carry nothing but the numbers, in order, whitespace apart.
        QCOMPARE(TextePdf(pdf).split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts),
            (QStringList {"1", "2", "3"}));
        const QStringList images = ListeImagesPdf(pdf);
        // Two pictures, because stamp 3 has no thumbnail.
        QCOMPARE(images.size(), 2);
        for (const QString& image : images)
            QVERIFY2(image.contains(u' ' + couleurs + u' '), qPrintable(image));
        QCOMPARE(r->rstRechercheTN().AbsolutePosition(), position);
        QVERIFY(!TableExiste(*CnxPerso, QStringLiteral("LinkFrance")));
    }

    // The sheets stopped from their progress window: no file is left, and nothing is said after the colour
    // question.
    void imagettesArretees()
    {
        rechercher();
        p->plateforme.repondreMessage(Reponse::Oui);
        // The three stamps fit on one sheet, so stopping on sheet 1 stops the whole print.
        p->plateforme.arreterImpressionALaPage(1);
        imprimer([](QDialog& d) { choisir(d, ChoixImagettes, {}, {}); });
        QCOMPARE(p->plateforme.messages().size(), 1);
        QCOMPARE(p->plateforme.suivis().size(), 1);
        const SuiviRendu suivi = p->plateforme.suivis().constFirst();
        QCOMPARE(suivi.titre, QStringLiteral("Imagettes"));
        QCOMPARE(suivi.pages, QList<int>({1}));
        QCOMPARE(suivi.total, 1);
        QCOMPARE(p->plateforme.impressions().size(), 1);
        const QFileInfo pdf(p->plateforme.impressions().constFirst().fichierPdf);
        // The file handed to the print system is gone, and its folder holds nothing else.
        QVERIFY(!pdf.exists());
        QCOMPARE(pdf.dir().entryList(QDir::Files | QDir::Hidden), QStringList());
    }

    // No printer: said before anything is asked, and nothing printed.
    void imagettesSansImprimante()
    {
        p->plateforme.definirImprimanteParDefaut(false);
        p->plateforme.repondreMessage(Reponse::OK);
        imprimer([](QDialog& d) { choisir(d, ChoixImagettes, {}, {}); });
        // The one message is the printer error, so the colour question was never asked.
        QCOMPARE(p->plateforme.messages().size(), 1);
        QCOMPARE(p->plateforme.messages().constFirst().texte,
            QStringLiteral("Une erreur d'impression s'est produite. Il n' y a peut-être pas d'imprimante installée."));
        QVERIFY(p->plateforme.impressions().isEmpty());
    }
};

ENREGISTRER_TEST(TestImpressionRecherche)
#include "test_recherche.moc"
