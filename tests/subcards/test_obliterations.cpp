// The cancellation card: the two conditions of a cancellation, its prices and the write of its holdings.

#include "CartesTest.h"

#include "card/FicheTest.h"
#include "card/OFormFiche.h"
#include "data/Source.h"
#include "shell/Controles.h"
#include "shell/ValidationSortie.h"
#include "subcards/OFormFicheObliterations.h"
#include "support/Attente.h"
#include "support/Suite.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QtTest>

class TestObliterations : public QObject {
    Q_OBJECT

    std::unique_ptr<ProgrammeCartes> prog;
    OFormFiche* f = nullptr;
    PlateformeScriptee* plateforme = nullptr;

    // Selects the given Dallay key in the parent card's obliteration list, then builds the subcard
    // from that list's bound text with f as parent; returns null when activer fails, so every
    // caller checks the result with QVERIFY before using it.
    std::unique_ptr<OFormFicheObliterations> ouvrir(const QString& dallay)
    {
        f->ListeObliterations()->selectionnerCle(dallay);
        auto carte = std::make_unique<OFormFicheObliterations>(f->ListeObliterations()->BoundText(), f);
        if (!activer(carte.get()))
            return nullptr;
        return carte;
    }

private slots:
    // Each test gets a fresh ProgrammeCartes, so rows inserted or written by one test do not reach
    // the next; f and plateforme are raw pointers into it.
    void init()
    {
        prog = std::make_unique<ProgrammeCartes>();
        f = prog->f;
        QVERIFY(f);
        plateforme = &prog->p->plateforme;
    }

    // Resetting prog leaves f and plateforme pointing at freed objects until the next init assigns
    // them again.
    void cleanup() { prog.reset(); }

    // For 1-O2 in collection 2 only the second row, the letter row, is visible, with price 15, and
    // the card has no unused-stamp label and no QteN or QteDoublesO controls.
    void lignesEtCotes()
    {
        ouvrirCollection(QStringLiteral("2"));
        auto carte = ouvrir(QStringLiteral("1-O2"));
        QVERIFY(carte);
        QCOMPARE(carte->windowTitle(), QStringLiteral("Oblitérations"));
        QCOMPARE(carte->Dallay()->text(), QStringLiteral("1-O2"));
        QCOMPARE(carte->findChild<QLabel*>(QStringLiteral("Designation"))->text(), QStringLiteral("Grille"));
        QCOMPARE(carte->grille()->nombreLignes(), 2);
        QVERIFY(!carte->grille()->ligneVisible(0));
        QVERIFY(carte->grille()->ligneVisible(1));
        QCOMPARE(carte->findChild<QLabel*>(QStringLiteral("Lettre"))->text(), QStringLiteral("15"));
        QVERIFY(!carte->findChild<QLabel*>(QStringLiteral("Neuf")));
        QVERIFY(!carte->findChild<QCheckBox*>(QStringLiteral("QteN")));
        QVERIFY(!carte->findChild<QCheckBox*>(QStringLiteral("QteDoublesO")));
    }

    // The inserted holding has QteO set, EtatO NULL, two copies and five doubles for the
    // obliterated row, and QteL 0 with QtesL 4 for the letter row.
    void chargementEtDoublesVides()
    {
        ouvrirCollection(QStringLiteral("2"));
        CnxPerso->executer(QStringLiteral(
            "INSERT INTO CollectionO (Collection, Dallay, QteO, EtatO, QtesO, QteDoubleO, QteL, QtesL, NePasAcquerir, commentaire) "
            "VALUES (2, '1-O1', -1, NULL, 2, 5, 0, 4, -1, 'rare')"));
        auto carte = ouvrir(QStringLiteral("1-O1"));
        QVERIFY(carte);
        GrilleDetention* g = carte->grille();
        QVERIFY(g->Qte(0)->isChecked());
        // A NULL quality is shown as 100, while the unchecked letter row shows an empty count even
        // though 4 is stored.
        QCOMPARE(g->Etat(0)->text(), QStringLiteral("100"));
        QCOMPARE(g->Qtes(0)->text(), QStringLiteral("2"));
        QCOMPARE(g->QteDouble(0)->text(), QStringLiteral("5"));
        QVERIFY(!g->Qte(1)->isChecked());
        QCOMPARE(g->Qtes(1)->text(), QString());
        QVERIFY(g->NePasAcquerir()->isChecked());
        QCOMPARE(g->texteCommentaire(), QStringLiteral("rare"));
        // 6 x 2 x 100 % and 6 x 5.
        QCOMPARE(g->ValeurCollection()->text(), QStringLiteral("12,0"));
        QCOMPARE(g->ValeurDoubles()->text(), QStringLiteral("30,0"));
        // Loading the stored values leaves ModifO at zero.
        QCOMPARE(carte->ModifO(), quint8(0));

        // Typing 0 into QtesL checks the letter row and fills its quality with 100.
        QVERIFY(saisirEtQuitter(carte.get(), QStringLiteral("QteDoubleO"), QString()));
        QVERIFY(saisirEtQuitter(carte.get(), QStringLiteral("QtesL"), QStringLiteral("0")));
        QVERIFY(g->Qte(1)->isChecked());
        QCOMPARE(g->Etat(1)->text(), QStringLiteral("100"));
        // Closing by reject still writes the holding, and the row read back shows quality 100 on
        // both rows and keeps the comment.
        carte->reject();
        QVERIFY(!carte->isVisible());
        QCOMPARE(ligneDetention(QStringLiteral("CollectionO"), QStringLiteral("1-O1")),
            QStringLiteral("2|1-O1|-1|100|-1|100|Null|Null|2|0|-1|rare|"));
    }

    // The card's words, and its comment of several lines: typed with Enter between the lines, written
    // when the card closes, shown again at the next opening.
    void libellesEtCommentaire()
    {
        ouvrirCollection(QStringLiteral("2"));
        auto carte = ouvrir(QStringLiteral("1-O1"));
        QVERIFY(carte);
        // Every listed label must exist, be visible and carry this exact text; the last two are
        // the circled-ring and envelope symbols.
        const QList<std::pair<const char*, const char*>> libelles = {{"Étiquette62", "Possédé"},
            {"Étiquette40", "Qualité en %"}, {"Étiquette242", "Qté"}, {"Étiquette58", "Quantité doubles"},
            {"Label1", "Valeur en euros"}, {"Étiquette75", "Commentaire:"}, {"EtiquetteO", "Oblitéré"},
            {"EtiquetteL", "Lettre"}, {"Étiquette54", "\u229A"}, {"Étiquette154", "\u2709"}};
        for (const auto& [nom, texte] : libelles) {
            auto* l = carte->findChild<QLabel*>(QString::fromUtf8(nom));
            QVERIFY2(l && l->isVisible(), nom);
            QCOMPARE(l->text(), QString::fromUtf8(texte));
        }
        // No visible label may contain the phrase j'ai.
        for (QLabel* l : carte->findChildren<QLabel*>())
            QVERIFY2(!l->isVisible() || !l->text().contains(QStringLiteral("j'ai")), qPrintable(l->text()));

        auto* commentaire = carte->findChild<QPlainTextEdit*>(QStringLiteral("commentaire"));
        QVERIFY(commentaire);
        commentaire->setFocus();
        // The simulated keys go to the focused widget, so the test waits until the comment editor
        // really holds focus, at most AttenteMaximale.
        QVERIFY(QTest::qWaitFor([&] { return QApplication::focusWidget() == commentaire; }, AttenteMaximale));
        commentaire->selectAll();
        QTest::keyClick(commentaire, Qt::Key_Backspace);
        QTest::keyClicks(commentaire, QStringLiteral("cachet rond"));
        // Return inside the comment editor adds a line break and leaves the card open.
        QTest::keyClick(commentaire, Qt::Key_Return);
        QTest::keyClicks(commentaire, QStringLiteral("de Paris"));
        QVERIFY(carte->isVisible());
        // Escape closes the card, and the comment is stored with its embedded newline.
        QTest::keyClick(commentaire, Qt::Key_Escape);
        QVERIFY(!carte->isVisible());
        QVERIFY(ligneDetention(QStringLiteral("CollectionO"), QStringLiteral("1-O1"))
                    .endsWith(QStringLiteral("|cachet rond\nde Paris|")));
        // A second opening of the same key reads the two-line comment back unchanged.
        auto autre = ouvrir(QStringLiteral("1-O1"));
        QCOMPARE(autre->grille()->texteCommentaire(), QStringLiteral("cachet rond\nde Paris"));
    }

    // Each row is a quality the card refuses: a negative number, two spellings of NaN, and
    // infinity.
    void qualiteRefuseeSeuleNEcritRien_data()
    {
        QTest::addColumn<QString>("saisi");
        QTest::newRow("-5") << "-5";
        QTest::newRow("nan") << "nan";
        QTest::newRow("NaN") << "NaN";
        QTest::newRow("inf") << "inf";
    }

    void qualiteRefuseeSeuleNEcritRien()
    {
        QFETCH(QString, saisi);
        ouvrirCollection(QStringLiteral("2"));
        auto carte = ouvrir(QStringLiteral("1-O1"));
        QVERIFY(carte);
        // The answer to the expected message box is set up before the input that raises it.
        plateforme->repondreMessage(Reponse::OK);
        // saisirEtQuitter returns false because the field refuses the value; exactly one message
        // is shown, naming the 0 to 300 range.
        QVERIFY(!saisirEtQuitter(carte.get(), QStringLiteral("EtatO"), saisi));
        QCOMPARE(plateforme->messages().size(), 1);
        QCOMPARE(plateforme->messages().first().texte, QStringLiteral("Vous devez entrer une valeur entre 0 et 300"));
        QCOMPARE(carte->grille()->Etat(0)->text(), QStringLiteral("100"));
        QCOMPARE(carte->ModifO(), quint8(0));
        // The write count is taken after the refusal, so the check below proves that closing the
        // card writes nothing when the only change was refused.
        const qint64 ecrit = ecritures();
        carte->reject();
        QVERIFY(!carte->isVisible());
        QCOMPARE(ecritures(), ecrit);
    }

    void prixPersonnels()
    {
        ouvrirCollection(QStringLiteral("2"));
        auto carte = ouvrir(QStringLiteral("1-O1"));
        QVERIFY(carte);
        // Switching to personal prices still keeps the obliterated row hidden for 1-O1.
        choisirCotesPerso(carte.get());
        QVERIFY(!carte->grille()->ligneVisible(0));
        // Entering a letter price of 3,5 shows the letter row, and CotationsP stores it with a
        // decimal point as 3.5.
        QVERIFY(saisirEtQuitter(carte.get(), QStringLiteral("LettreP"), QStringLiteral("3,5")));
        QVERIFY(carte->grille()->ligneVisible(1));
        QCOMPARE(contenu(QStringLiteral("CotationsP")).split(QLatin1Char('\n')).filter(QStringLiteral("1-O1")),
            QStringList {QStringLiteral("1-O1|2|||||3.5|")});
        // A personal price change does not set ModifO.
        QCOMPARE(carte->ModifO(), quint8(0));
    }
};

ENREGISTRER_TEST(TestObliterations)
#include "test_obliterations.moc"
