// The stamp card: what it shows of a stamp, its moves through the catalogue, its quick search and the
// hand-off from the other screens, on a small catalogue with every case a display meets.

#include "card/Fiche.h"
#include "card/OFormFiche.h"
#include "data/Source.h"
#include "shell/CollectionOuverte.h"
#include "shell/Controles.h"
#include "shell/EcranPrincipal.h"
#include "shell/Images.h"
#include "card/FicheTest.h"
#include "support/Attente.h"
#include "support/Clavier.h"
#include "support/ImagesTest.h"
#include "support/ProgrammeTest.h"
#include "support/Suite.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

namespace {

// Collects the text of every item of the combo in index order, so a test can compare a whole list
// at once, including its order and any duplicates.
QStringList elements(QComboBox* combo)
{
    QStringList t;
    for (int i = 0; i < combo->count(); ++i)
        t << combo->itemText(i);
    return t;
}

// Does the same as elements for a ListeDonnees, reading each row's text in order; an empty list
// gives an empty QStringList.
QStringList lignes(ListeDonnees* liste)
{
    QStringList t;
    for (int i = 0; i < liste->count(); ++i)
        t << liste->item(i)->text();
    return t;
}

}  // namespace

// Each test starts a fresh program with the personal data and the catalogue built by remplirPerso
// and remplirCatalogue, and works on the card screen found in init.
class TestFiche : public QObject {
    Q_OBJECT

    std::unique_ptr<ProgrammeTest> p;
    // Set by init and replaced in journalPoseACoteDuCatalogue; the tests reach the card's
    // controls, grid and lists through it.
    OFormFiche* f = nullptr;

    // Passing nullptr as the caller leaves no other screen to hide; only the Dallay number is
    // given.
    void atteindre(const QString& dallay) { AtteindreFiche(dallay, nullptr); }

private slots:
    // The French locale is set before start-up so that prices show a decimal comma ("12,5",
    // "32,0") and dates show as dd/MM/yyyy. The test fails here if the program does not start or
    // if screen 1 is not an OFormFiche.
    void init()
    {
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
        p = std::make_unique<ProgrammeTest>(remplirPerso);
        p->dossier.creerCatalogue(remplirCatalogue);
        QVERIFY(p->demarrer());
        f = qobject_cast<OFormFiche*>(EcranSiCharge(1));
        QVERIFY(f);
    }

    // The program is destroyed before the locale goes back to C, so nothing it does while closing
    // sees the default of the next test.
    void cleanup()
    {
        p.reset();
        QLocale::setDefault(QLocale::c());
    }

    void premiereFicheAuChargement()
    {
        QCOMPARE(texte("Dallay"), QStringLiteral("1"));
        QCOMPARE(texte("ID2"), QStringLiteral("M1"));
        QCOMPARE(texte("Designation"), QStringLiteral("Cérès"));
        QCOMPARE(texte("Seriee"), QStringLiteral("Cérès"));
        QCOMPARE(texte("DateEmission"), QStringLiteral("01/01/1849"));
        QCOMPARE(texte("DateRetrait"), QStringLiteral("01/12/1850"));
        QCOMPARE(texte("Demonetisation"), QStringLiteral("15/03/1852"));
        QCOMPARE(texte("FacialeCouleur"), QStringLiteral("20 c noir s. jaune"));
        QVERIFY(!ctl<QPushButton>("BoutonIllustration1")->isHidden());
        QVERIFY(ctl<QPushButton>("BoutonIllustration2")->isHidden());
        QVERIFY(ctl<QPushButton>("BoutonImprimer")->isHidden());
        QCOMPARE(texte("IDPerso"), QStringLiteral("9"));
        // Prices as the locale writes them; a Null price is empty and hides its row, a 0 does not.
        const QStringList prix = {texte("Neuf"), texte("NeufAvecCharnieres"), texte("NSG"), texte("Oblitere"), texte("Lettre")};
        // "12,5" is the French way of writing 12.5. NeufAvecCharnieres is the Null price, so it is
        // the empty one, while NSG holds 0.
        QCOMPARE(prix, (QStringList {"10", "", "0", "4", "12,5"}));
        // Rows 0 to 2 follow the prices in the order checked above: only row 1, whose price is
        // Null, is hidden.
        QCOMPARE(f->grille()->ligneVisible(0), true);
        QCOMPARE(f->grille()->ligneVisible(1), false);
        QCOMPARE(f->grille()->ligneVisible(2), true);
        QCOMPARE(lignes(f->ListeVarietes()), (QStringList {"Tête-bêche", "Bleu"}));
        QCOMPARE(lignes(f->ListeObliterations()), (QStringList {"Petits chiffres", "Grille"}));
        auto* slider = ctl<QSlider>("SliderFiches");
        // One slider step per stamp: the catalogue holds five, so the range is 1 to 5.
        QCOMPARE(slider->minimum(), 1);
        QCOMPARE(slider->maximum(), 5);
        QCOMPARE(ModifFiche, 0);
        // The Dallay box lists every number in catalogue order. Its edit text stays empty, because
        // a box filled for the quick search shows no choice on loading.
        QCOMPARE(elements(f->DallayChoisi()), (QStringList {"1", "2", "3A", "4", "5"}));
        QCOMPARE(elements(ctl<QComboBox>("ID2Choisi")), (QStringList {"M1", "M7"}));
        // Personal numbers sort as text.
        QCOMPARE(elements(ctl<QComboBox>("PersoChoisi")), (QStringList {"10", "9"}));
        QVERIFY(f->DallayChoisi()->currentText().isEmpty());
    }

    // A file beside the catalogue under its journal's name is none of its own: the program started with one
    // there shows the card, and its quick search finds a number typed.
    void journalPoseACoteDuCatalogue()
    {
        // The program from init is destroyed first, so that a new one can build its catalogue and
        // start in a fresh folder.
        p.reset();
        p = std::make_unique<ProgrammeTest>(remplirPerso);
        p->dossier.creerCatalogue(remplirCatalogue);
        // Written before start-up, so the program finds the file already there when it opens the
        // catalogue.
        QFile journal(p->dossier.fichier(QStringLiteral("FR_BIN.DOV-journal")));
        QVERIFY(journal.open(QIODevice::WriteOnly));
        journal.write("posé là par un autre programme");
        journal.close();
        // As in a program just started: no rows of the cases before.
        rstFrance = Recordset();
        QVERIFY(p->demarrer());
        f = qobject_cast<OFormFiche*>(EcranSiCharge(1));
        QVERIFY(f);
        QCOMPARE(texte("Dallay"), QStringLiteral("1"));
        QCOMPARE(texte("Designation"), QStringLiteral("Cérès"));
        // Typing "4" and leaving the box with Tab, then clicking Rechercher, must reach stamp 4
        // even with the foreign file in place.
        QVERIFY(TaperDansCombo(ctl<QComboBox>("DallayChoisi"), QStringLiteral("4"), Qt::Key_Tab));
        ctl<QPushButton>("BoutonRechercher")->click();
        QCOMPARE(texte("Dallay"), QStringLiteral("4"));
        // Start-up and the search end without any message to the user.
        QVERIFY(p->plateforme.messages().isEmpty());
    }

    // Stamp 2 has no data of its own. Showing it straight after stamp 1 checks that every field is
    // rewritten and that nothing of stamp 1 is left over.
    void ficheSansDonneesApresUneComplete()
    {
        f->BoutonBas_Click();
        QCOMPARE(texte("Dallay"), QStringLiteral("2"));
        for (const char* nom : {"ID2", "Designation", "Seriee", "DateEmission", "DateRetrait", "Demonetisation", "IDPerso",
                 "Neuf", "Oblitere", "Lettre"})
            QVERIFY2(texte(nom).isEmpty(), nom);
        // Two spaces, not an empty string: the separators of the joined text stay even when the
        // pieces between them are empty.
        QCOMPARE(texte("FacialeCouleur"), QStringLiteral("  "));
        // The fixed line breaks and the "Dentelé " label stay in the final text when the stamp's
        // own part of it is empty.
        QCOMPARE(texte("TexteFinal"), QStringLiteral("\r\n\r\nDentelé "));
        QVERIFY(ctl<QPushButton>("BoutonIllustration1")->isHidden());
        for (int i = 0; i < 5; ++i)
            QVERIFY(!f->grille()->ligneVisible(i));
        QCOMPARE(f->ListeVarietes()->count(), 0);
        QCOMPARE(f->ListeObliterations()->count(), 0);
    }

    // reaffichee says whether the move draws the card again. A step past either end does not
    // redraw, while Début on the first stamp and Fin on the last one do.
    void deplacements_data()
    {
        QTest::addColumn<QString>("depart");
        QTest::addColumn<QString>("geste");
        QTest::addColumn<QString>("arrivee");
        QTest::addColumn<bool>("reaffichee");
        QTest::newRow("suivante") << "1" << "BoutonBas" << "2" << true;
        QTest::newRow("précédente") << "3A" << "BoutonHaut" << "2" << true;
        QTest::newRow("première") << "4" << "BoutonDebut" << "1" << true;
        QTest::newRow("dernière") << "2" << "BoutonFin" << "5" << true;
        QTest::newRow("suivante sur la dernière") << "5" << "BoutonBas" << "5" << false;
        QTest::newRow("précédente sur la première") << "1" << "BoutonHaut" << "1" << false;
        QTest::newRow("première sur la première") << "1" << "BoutonDebut" << "1" << true;
        QTest::newRow("dernière sur la dernière") << "5" << "BoutonFin" << "5" << true;
        QTest::newRow("Page Down") << "1" << "PgDown" << "2" << true;
        QTest::newRow("Page Up") << "2" << "PgUp" << "1" << true;
        QTest::newRow("Home") << "4" << "Home" << "1" << true;
        QTest::newRow("End") << "1" << "End" << "5" << true;
        QTest::newRow("Page Down sur la dernière") << "5" << "PgDown" << "5" << false;
    }

    void deplacements()
    {
        QFETCH(QString, depart);
        QFETCH(QString, geste);
        QFETCH(QString, arrivee);
        QFETCH(bool, reaffichee);
        atteindre(depart);
        QCOMPARE(texte("Dallay"), depart);
        // A marker only a new display rubs out, and edits pending: every move writes them first.
        ctl<QLabel>("Designation")->setText(QStringLiteral("marque"));
        ModifFiche = 1;
        // The four keys go through the card's Form_KeyDown as Qt key codes. Every other gesture is
        // the name of a tool button, which the test clicks.
        const QMap<QString, int> touches = {{"PgDown", Qt::Key_PageDown}, {"PgUp", Qt::Key_PageUp},
            {"Home", Qt::Key_Home}, {"End", Qt::Key_End}};
        if (touches.contains(geste))
            f->Form_KeyDown(touches.value(geste));
        else
            ctl<QToolButton>(geste.toUtf8().constData())->click();
        // Pending edits are written and the flag cleared even when the move goes nowhere, as in
        // "suivante sur la dernière".
        QCOMPARE(ModifFiche, 0);
        QCOMPARE(texte("Dallay"), arrivee);
        // The marker survives only when the card was not drawn again.
        QCOMPARE(ctl<QLabel>("Designation")->text() == QStringLiteral("marque"), !reaffichee);
        // The record set is left on the stamp shown, so later reads of rstFrance match the card.
        QCOMPARE(rstFrance.Champ(QStringLiteral("Dallay")).toString(), arrivee);
    }

    void toucheTapeeDansUneBoiteDeplaceEtArrive()
    {
        // The window must be shown and active, otherwise the box never gets the focus and the key
        // clicks do not reach it.
        f->window()->show();
        QApplication::setActiveWindow(f->window());
        QComboBox* choisi = ctl<QComboBox>("ID2Choisi");
        atteindre(QStringLiteral("4"));
        choisi->setFocus();
        QVERIFY(QTest::qWaitFor([&] { return QApplication::focusWidget() == choisi; }, AttenteMaximale));
        choisi->setEditText(QStringLiteral("M7"));
        // setEditText leaves the cursor after the two characters of "M7". That position is what
        // the Home key below has to move.
        QCOMPARE(choisi->lineEdit()->cursorPosition(), 2);
        // Home, sent to the focused box, moves the card from stamp 4 to the first stamp, 1.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home);
        QCOMPARE(texte("Dallay"), QStringLiteral("1"));
        // The box handled the key as well: its cursor went home.
        QCOMPARE(choisi->lineEdit()->cursorPosition(), 0);
        QCOMPARE(choisi->currentText(), QStringLiteral("M7"));
        // PageDown goes from stamp 1 to the next one, 2.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown);
        QCOMPARE(texte("Dallay"), QStringLiteral("2"));
        // A key that is not a move changes nothing on the card.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A);
        QCOMPARE(texte("Dallay"), QStringLiteral("2"));
    }

    void curseur()
    {
        auto* slider = ctl<QSlider>("SliderFiches");
        // Value 4 is the fourth stamp in catalogue order (1, 2, 3A, 4, 5), so the click handler
        // shows "4".
        slider->setValue(4);
        f->SliderFiches_Click();
        QCOMPARE(texte("Dallay"), QStringLiteral("4"));
        // Moving by other means leaves the thumb where the user put it.
        f->BoutonBas_Click();
        QCOMPARE(texte("Dallay"), QStringLiteral("5"));
        QCOMPARE(slider->value(), 4);
        // The action goes through the slider's own signals, which may be handled later, so the
        // check retries until the timeout.
        slider->triggerAction(QAbstractSlider::SliderToMinimum);
        QTRY_COMPARE_WITH_TIMEOUT(texte("Dallay"), QStringLiteral("1"), AttenteMaximale);
    }

    // With the focus on the slider, the card's keys move one stamp as anywhere else on the card; the
    // slider does not page by the same key, and keeps the position the user gave it.
    void touchesSurLeCurseur()
    {
        f->window()->show();
        QApplication::setActiveWindow(f->window());
        QVERIFY(QTest::qWaitForWindowActive(f->window(), AttenteMaximale));
        auto* slider = ctl<QSlider>("SliderFiches");
        // A click on the groove below the thumb pages to the last stamp and gives the slider the focus.
        QTest::mouseClick(slider, Qt::LeftButton, {}, QPoint(slider->width() / 2, slider->height() - 4));
        QTRY_COMPARE_WITH_TIMEOUT(texte("Dallay"), QStringLiteral("5"), AttenteMaximale);
        QCOMPARE(QApplication::focusWidget(), slider);
        // Taken after the click, since that click has already moved the thumb. Every key below
        // must leave it at exactly this value.
        const int position = slider->value();
        // Each step starts from the stamp left by the step before, starting at 5: PageUp gives 4,
        // then 3A; PageDown gives 4; Home gives 1; PageDown gives 2; End gives 5.
        const struct {
            Qt::Key touche;
            const char* arrivee;
        } pas[] = {{Qt::Key_PageUp, "4"}, {Qt::Key_PageUp, "3A"}, {Qt::Key_PageDown, "4"}, {Qt::Key_Home, "1"},
            {Qt::Key_PageDown, "2"}, {Qt::Key_End, "5"}};
        for (const auto& p : pas) {
            QTest::keyClick(slider, p.touche);
            // Lets any handling the key click queued run before the card is read.
            QCoreApplication::processEvents();
            QCOMPARE(texte("Dallay"), QString::fromLatin1(p.arrivee));
            QCOMPARE(slider->value(), position);
        }
    }

    // The three texts are typed into the boxes, trouve is the stamp expected afterwards, and
    // restes are the texts left in the three boxes. The box used for the search is emptied while
    // the others keep their text, and any number not found leads to the first stamp.
    void rechercheRapide_data()
    {
        QTest::addColumn<QString>("dallay");
        QTest::addColumn<QString>("id2");
        QTest::addColumn<QString>("perso");
        QTest::addColumn<QString>("trouve");
        QTest::addColumn<QStringList>("restes");
        QTest::newRow("Dallay, casse ignorée") << "3a" << "" << "" << "3A" << QStringList {"", "", ""};
        QTest::newRow("Dallay avant Michel") << "4" << "M1" << "" << "4" << QStringList {"", "M1", ""};
        // M7 is shared by more than one stamp, and 3A is the first of them. Perso is not
        // consulted, so it keeps "10".
        QTest::newRow("Michel partagé: le premier") << "" << "M7" << "10" << "3A" << QStringList {"", "", "10"};
        QTest::newRow("numéro perso") << "" << "" << "10" << "4" << QStringList {"", "", ""};
        QTest::newRow("Dallay inconnu") << "99" << "" << "" << "1" << QStringList {"", "", ""};
        QTest::newRow("Michel inconnu") << "" << "M99" << "" << "1" << QStringList {"", "", ""};
        QTest::newRow("perso inconnu") << "" << "" << "77" << "1" << QStringList {"", "", ""};
        // A number with an apostrophe is searched like any other unknown number: the first stamp,
        // with no message.
        QTest::newRow("apostrophe") << "1'" << "" << "" << "1" << QStringList {"", "", ""};
        // With all three boxes empty there is nothing to search, so the card stays on stamp 5.
        QTest::newRow("tout vide: la même fiche") << "" << "" << "" << "5" << QStringList {"", "", ""};
    }

    void rechercheRapide()
    {
        QFETCH(QString, dallay);
        QFETCH(QString, id2);
        QFETCH(QString, perso);
        QFETCH(QString, trouve);
        QFETCH(QStringList, restes);
        // The search starts from stamp 5, so that a result of 1 can only come from the search
        // itself.
        atteindre(QStringLiteral("5"));
        ctl<QComboBox>("DallayChoisi")->setEditText(dallay);
        ctl<QComboBox>("ID2Choisi")->setEditText(id2);
        ctl<QComboBox>("PersoChoisi")->setEditText(perso);
        // Setting the flag checks that the search writes pending edits and clears them first, as
        // the moves do.
        ModifFiche = 1;
        ctl<QPushButton>("BoutonRechercher")->click();
        QCOMPARE(ModifFiche, 0);
        QCOMPARE(texte("Dallay"), trouve);
        QCOMPARE((QStringList {texte("DallayChoisi"), texte("ID2Choisi"), texte("PersoChoisi")}), restes);
    }

    // A number typed, then left or confirmed, is searched as typed, never as the first entry that begins
    // with it, and never becomes an entry of its own.
    void rechercheRapideTapee_data()
    {
        QTest::addColumn<QString>("combo");
        QTest::addColumn<QString>("tape");
        // The key that ends the typing, stored as an int and turned back into a Qt::Key when
        // typed.
        QTest::addColumn<int>("fin");
        QTest::newRow("Dallay, Tab") << "DallayChoisi" << "3" << int(Qt::Key_Tab);
        QTest::newRow("Dallay, Entrée") << "DallayChoisi" << "3" << int(Qt::Key_Return);
        QTest::newRow("numéro perso, Tab") << "PersoChoisi" << "1" << int(Qt::Key_Tab);
        QTest::newRow("numéro perso, Entrée") << "PersoChoisi" << "1" << int(Qt::Key_Return);
    }

    void rechercheRapideTapee()
    {
        QFETCH(QString, combo);
        QFETCH(QString, tape);
        QFETCH(int, fin);
        atteindre(QStringLiteral("5"));
        auto* boite = ctl<QComboBox>(combo.toUtf8().constData());
        const QStringList avant = elements(boite);
        QVERIFY(TaperDansCombo(boite, tape, Qt::Key(fin)));
        // The box keeps exactly what was typed, so "3" does not become "3A" and "1" does not
        // become "10".
        QCOMPARE(boite->currentText(), tape);
        // Confirming or leaving the box adds no item, and the list stays as loaded.
        QCOMPARE(elements(boite), avant);
        ctl<QPushButton>("BoutonRechercher")->click();
        // Not in the catalogue as typed: the first stamp.
        QCOMPARE(texte("Dallay"), QStringLiteral("1"));
    }

    void atteindreFiche()
    {
        QWidget appelant;
        appelant.show();
        // Called from another screen: that screen is hidden, the card is shown on tab 1, and its
        // lists are filled for stamp 4.
        AtteindreFiche(QStringLiteral("4"), &appelant);
        QCOMPARE(texte("Dallay"), QStringLiteral("4"));
        QVERIFY(appelant.isHidden());
        QVERIFY(f->isVisible());
        QCOMPARE(f->barre()->Tab(), 1);
        QCOMPARE(lignes(f->ListeVarietes()), QStringList {"Sans valeur"});
        // A number the catalogue lacks shows the first stamp and leaves the Dallay box empty.
        AtteindreFiche(QStringLiteral("n'existe pas"), nullptr);
        QCOMPARE(texte("Dallay"), QStringLiteral("1"));
        QVERIFY(f->DallayChoisi()->currentText().isEmpty());
    }

    void detentionAffichee()
    {
        // Holdings come from collection "2". Showing them must not mark the card as modified.
        ouvrirCollection(QStringLiteral("2"));
        QCOMPARE(texte("Dallay"), QStringLiteral("1"));
        GrilleDetention* g = f->grille();
        // N owned; NC stored as not owned: its copies and quality stay hidden; its duplicates count 0 shows.
        QVERIFY(g->Qte(0)->isChecked());
        QCOMPARE(g->Etat(0)->text(), QStringLiteral("150"));
        QCOMPARE(g->Qtes(0)->text(), QStringLiteral("2"));
        QVERIFY(g->QteDoubles(0)->isChecked());
        QCOMPARE(g->QteDouble(0)->text(), QStringLiteral("3"));
        QVERIFY(!g->Qte(1)->isChecked());
        QCOMPARE(g->Etat(1)->text(), QString());
        QCOMPARE(g->Qtes(1)->text(), QString());
        QVERIFY(g->QteDoubles(1)->isChecked());
        QCOMPARE(g->QteDouble(1)->text(), QStringLiteral("0"));
        QVERIFY(!g->NePasAcquerir()->isChecked());
        QCOMPARE(g->texteCommentaire(), QString());
        // 10 x 2 x 150 % + 4 x 1 x 50 % and 10 x 3.
        QCOMPARE(g->ValeurCollection()->text(), QStringLiteral("32,0"));
        // The value has one decimal and uses the French decimal comma, as set in init.
        QCOMPARE(g->ValeurDoubles()->text(), QStringLiteral("30,0"));
        QCOMPARE(ModifFiche, 0);

        // Stamp 3A is held in the same collection. It is marked not to acquire and carries a
        // comment, while its N row has no duplicates.
        atteindre(QStringLiteral("3A"));
        QVERIFY(g->NePasAcquerir()->isChecked());
        QCOMPARE(g->texteCommentaire(), QStringLiteral("bord de feuille"));
        QVERIFY(!g->QteDoubles(0)->isChecked());
        QCOMPARE(g->QteDouble(0)->text(), QString());

        // A stamp without a row: nothing of the stamp before survives.
        atteindre(QStringLiteral("4"));
        // Every widget of the holdings grid is either a check box or a line edit. After a stamp
        // with no row, each one is cleared and stays enabled for input.
        for (QWidget* w : f->grilleDetention()) {
            if (auto* c = qobject_cast<QCheckBox*>(w))
                QVERIFY(!c->isChecked());
            else
                QVERIFY(qobject_cast<QLineEdit*>(w)->text().isEmpty());
            QVERIFY(w->isEnabled());
        }
        QCOMPARE(ModifFiche, 0);
    }

    // Moving through the catalogue, past its last stamp, back to the first and to given stamps,
    // then saving if modified, must leave both tables of the collection exactly as they were.
    void unAffichageNEcritRien()
    {
        ouvrirCollection(QStringLiteral("2"));
        const QString correspondances = contenu(QStringLiteral("CorrespID"));
        const QString detention = contenu(QStringLiteral("Collection"));
        for (int i = 0; i < 6; ++i)
            f->BoutonBas_Click();
        f->BoutonDebut_Click();
        atteindre(QStringLiteral("2"));
        atteindre(QStringLiteral("1"));
        EnregistrerSiModifie();
        QCOMPARE(contenu(QStringLiteral("CorrespID")), correspondances);
        QCOMPARE(contenu(QStringLiteral("Collection")), detention);
    }

    void uneLectureQuiEchoueEfface()
    {
        ouvrirCollection(QStringLiteral("2"));
        QCOMPARE(texte("IDPerso"), QStringLiteral("9"));
        QVERIFY(f->grille()->Qte(0)->isChecked());
        // Both tables are renamed, so that reading the holdings and the personal number fails.
        CnxPerso->executer(QStringLiteral("ALTER TABLE CorrespID RENAME TO CorrespIDCache"));
        CnxPerso->executer(QStringLiteral("ALTER TABLE Collection RENAME TO CollectionCachee"));
        // The holdings are what the collector reads the card for: an empty grid says why.
        p->plateforme.repondreMessage(Reponse::OK);
        AfficherFiche();
        // A single message, even though both tables are missing.
        QCOMPARE(p->plateforme.messages().size(), 1);
        QVERIFY(p->plateforme.messages().first().texte.startsWith(QStringLiteral("La table Collection est absente")));
        QCOMPARE(texte("IDPerso"), QString());
        QVERIFY(!f->grille()->Qte(0)->isChecked());
        QCOMPARE(f->grille()->Etat(0)->text(), QString());
        // What is stored could not be read: the grid takes nothing, so nothing can be written over it.
        for (QWidget* w : f->grilleDetention())
            QVERIFY(!w->isEnabled());
        QVERIFY(f->detentionIllisible());
        // Only Collection is restored while CorrespID stays renamed. The grid is filled and
        // enabled again, so the holdings need only that table.
        CnxPerso->executer(QStringLiteral("ALTER TABLE CollectionCachee RENAME TO Collection"));
        AfficherFiche();
        QVERIFY(f->grille()->Qte(0)->isChecked());
        QVERIFY(f->grille()->Qte(0)->isEnabled());
    }

    void image()
    {
        QTemporaryDir disque;
        // The disc holds one image row, for stamp 1 only: a red PNG.
        DossierTest::creerDisque(disque.path(), QStringLiteral("DATAS/FR_BINP.DOV"), [](const Connexion& cnx) {
            cnx.executer(QStringLiteral("INSERT INTO FrancePCT (Dallay, Image) VALUES ('1', ?)"), {OctetsPng(Qt::red)});
        });
        // LecteurCD is where the card looks for the disc. Clearing it later stands for a missing
        // disc.
        LecteurCD = disque.path();
        auto* image = ctl<BoiteImage>("Picture1");
        AfficherFiche();
        QVERIFY(!image->estVide());
        const QImage vu = image->contenu();
        // The centre pixel is checked, so the test does not depend on the box's margins or
        // scaling.
        QCOMPARE(QColor(vu.pixel(vu.width() / 2, vu.height() / 2)), QColor(Qt::red));
        // Drawn while the card is hidden (start-up shows the collections first), kept when it shows.
        f->hide();
        AfficherFiche();
        f->show();
        QVERIFY(!image->estVide());
        f->BoutonBas_Click();
        // Stamp 2 has no image row, so the picture of stamp 1 is cleared rather than kept.
        QVERIFY(image->estVide());
        // Without the disc the card still shows its stamp.
        LecteurCD.clear();
        f->BoutonDebut_Click();
        QVERIFY(image->estVide());
        QCOMPARE(texte("Designation"), QStringLiteral("Cérès"));
        // Showing images leaves no .tmp file in the program's folder.
        QVERIFY(QDir(p->dossier.chemin()).entryList({QStringLiteral("*.tmp")}).isEmpty());
    }
};

// Registers the class with the test runner from support/Suite.h.
ENREGISTRER_TEST(TestFiche)

#include "test_fiche.moc"
