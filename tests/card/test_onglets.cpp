// The card's sub-tabs: which buttons each shows, the own items added, renamed and deleted from the card,
// the picture windows its buttons open, and the personal themes attached to its stamp.

#include "support/ControleEcran.h"
#include "card/FenetreImageFiche.h"
#include "card/Fiche.h"
#include "card/FicheTest.h"
#include "card/OFormFiche.h"
#include "card/OFormFicheThemes.h"
#include "data/Source.h"
#include "shell/Controles.h"
#include "shell/EcranPrincipal.h"
#include "shell/Images.h"
#include "support/Attente.h"
#include "support/BoiteReelle.h"
#include "support/ProgrammeTest.h"
#include "support/Suite.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabBar>
#include <QWindow>
#include <QtTest>

#include <optional>

namespace {

// Own items of stamp 1 in collections 2 and 3 and of stamp 4 in collection 2; own themes of collections 2
// and 3, a theme of collection 2 marked predefined, and a predefined theme of collection 1 on stamp 1.
void remplirOnglets(const Connexion& cnx)
{
    remplirPerso(cnx);
    // Rows chosen so that stamp '1' in collection 2 owns exactly 501 and 502, while 503
    // (collection 3) and 504 (stamp '4') must never reach that card's list. Among themes, 102 has
    // a NULL flag and 105 has -1; themesProposes expects the dialog to offer Bateaux but not 105.
    // Stamp '1' carries 101 in collection 2, 103 in collection 3 and the predefined 104 from
    // collection 1.
    cnx.executerScript(QStringLiteral(R"(
        INSERT INTO MesVarietes (CodePersonnel, Collection, Reference, Designation, QteN) VALUES (501, 2, '1', 'Piquage à cheval', -1);
        INSERT INTO MesVarietes (CodePersonnel, Collection, Reference, Designation) VALUES (502, 2, '1', 'Double frappe');
        INSERT INTO MesVarietes (CodePersonnel, Collection, Reference, Designation) VALUES (503, 3, '1', 'Autre collection');
        INSERT INTO MesVarietes (CodePersonnel, Collection, Reference, Designation) VALUES (504, 2, '4', 'Autre timbre');
        INSERT INTO Themes VALUES (101, 2, 'Oiseaux', 0);
        INSERT INTO Themes VALUES (102, 2, 'Bateaux', NULL);
        INSERT INTO Themes VALUES (103, 3, 'Fleurs', 0);
        INSERT INTO Themes VALUES (104, 1, 'Écrivains', -1);
        INSERT INTO Themes VALUES (105, 2, 'Marqué prédéfini', -1);
        INSERT INTO ThemesAssocies VALUES ('1', 101, 2, 0);
        INSERT INTO ThemesAssocies VALUES ('1', 104, 1, -1);
        INSERT INTO ThemesAssocies VALUES ('1', 103, 3, 0);
        INSERT INTO ThemesAssocies VALUES ('4', 102, 2, 0);
    )"));
}

QStringList lignes(ListeDonnees* liste)
{
    // Texts of the list's rows in display order, so a comparison with an SQL result also checks
    // the order.
    QStringList t;
    for (int i = 0; i < liste->count(); ++i)
        t << liste->item(i)->text();
    return t;
}

QStringList valeurs(const QString& sql)
{
    QStringList t;
    // Runs the query on CnxPerso and turns each row into one string whose columns are joined by
    // '|', so a row (501, 2, '1') reads "501|2|1".
    Requete r = CnxPerso->preparer(sql);
    while (r.suivante()) {
        QStringList ligne;
        for (int i = 0; i < r.nombreColonnes(); ++i)
            ligne << r.colonne(i).toString();
        t << ligne.join(QLatin1Char('|'));
    }
    return t;
}

// What the own-items list must show: exactly the card's stamp's items of the open collection.
QStringList mesVarietesAttendues(const QString& dallay, const QString& collection)
{
    // The stamp is quoted as text and the collection inserted bare as a number; with ("1", "2")
    // the result is "Piquage à cheval", "Double frappe", ordered by code like the list.
    return valeurs(QStringLiteral("SELECT Designation FROM MesVarietes WHERE Reference = '%1' AND Collection = %2 "
                                  "ORDER BY CodePersonnel")
                       .arg(dallay, collection));
}

// The personal themes dialog's items: name, and whether ticked.
QStringList coches(OFormFicheThemes& d)
{
    QStringList t;
    VueListe* liste = d.ListeThemesAssocies();
    for (int i = 0; i < liste->nombreLignes(); ++i)
        t << liste->topLevelItem(i)->text(0) + (liste->topLevelItem(i)->checkState(0) == Qt::Checked ? "+" : "-");
    return t;
}

void cocher(OFormFicheThemes& d, const QString& theme, bool coche)
{
    // Sets the state of every row bearing that name; a name the dialog does not list changes
    // nothing and raises no failure here.
    VueListe* liste = d.ListeThemesAssocies();
    for (int i = 0; i < liste->nombreLignes(); ++i) {
        if (liste->topLevelItem(i)->text(0) == theme)
            liste->topLevelItem(i)->setCheckState(0, coche ? Qt::Checked : Qt::Unchecked);
    }
}

}  // namespace

// Each test gets a fresh program from init and loses it in cleanup, so triggers, inserts and ticks
// made by one test never reach the next.
class TestOnglets : public QObject {
    Q_OBJECT

    std::unique_ptr<ProgrammeTest> p;
    // The card screen found in init; it is valid only between init and cleanup, and the program
    // owns it.
    OFormFiche* f = nullptr;

    // Indexes follow the data tables: 0 varieties, 1 own items, 2 cancellations, 3 themes.
    void onglet(int index)
    {
        ctl<QTabBar>("SousOnglets")->setCurrentIndex(index);
    }

    void choisir(const QString& code)
    {
        // Checking the bound key right after selecting makes a key missing from the list fail here
        // rather than in a later assertion.
        f->ListeMesVarietes()->selectionnerCle(code);
        QCOMPARE(f->ListeMesVarietes()->BoundText(), code);
    }

    Message dernierMessage() const
    {
        const QList<Message> m = p->plateforme.messages();
        // A default Message when nothing was recorded, so comparisons on text or title fail
        // instead of reading past an empty list.
        return m.isEmpty() ? Message {} : m.last();
    }

    // The card on stamp 1 of collection 2, at tab `index`, its window shown and active.
    QWindow* montrerFiche(int index)
    {
        ouvrirCollection(QStringLiteral("2"));
        AtteindreFiche(QStringLiteral("1"), nullptr);
        onglet(index);
        // The card's top-level window is what receives the real clicks, so that window is shown
        // and made active, not just the card widget.
        QWidget* fiche = f->window();
        fiche->show();
        QApplication::setActiveWindow(fiche);
        // Returns nullptr if the window does not become active within AttenteMaximale; callers
        // QVERIFY the result before clicking.
        return QTest::qWaitForWindowActive(fiche, AttenteMaximale) ? fiche->windowHandle() : nullptr;
    }

    // Opens the Zoom by a click on the card's picture, and closes it by a click on its button, or on its
    // picture near the corner away from the button, the window put where that point lies over `sous` (a
    // window stands no further left or up than the screen).
    void fermerZoomSur(QPoint sous, bool parImage)
    {
        // Registered before the click at the end, this handler runs while the Zoom is open, and
        // its return value becomes the dialog's result.
        p->plateforme.repondreDialogue([&](QDialog& d) {
            d.show();
            if (!QTest::qWaitForWindowExposed(&d, AttenteMaximale))
                return -1;
            QWidget* ferme =
                d.findChild<QWidget*>(parImage ? QStringLiteral("Picture1") : QStringLiteral("BoutonFermer"));
            // With parImage, the point lies at (20, 20) inside the picture, near its top-left
            // corner; otherwise it is the centre of the close button.
            const QPoint milieu = parImage ? QPoint(20, 20) : ferme->rect().center();
            // Moves the dialog by the gap between that point and `sous`: a point at (300, 200) and
            // `sous` at (250, 260) move the dialog by (-50, +60).
            d.move(d.pos() + sous - ferme->mapToGlobal(milieu));
            // The window system may apply the move late or clamp it at the screen's edge, so the
            // handler waits until the point really lies over `sous` and gives up with -1
            // otherwise.
            if (!QTest::qWaitFor([&] { return ferme->mapToGlobal(milieu) == sous; }, AttenteMaximale))
                return -1;
            CliquerDansFenetre(d.windowHandle(), sous);
            // -1 means the click did not close the Zoom; otherwise the dialog's own result is
            // passed on.
            return d.isVisible() ? -1 : d.result();
        });
        // This click opens the Zoom, and the handler above closes it within the same call.
        QTest::mouseClick(ctl<BoiteImage>("Picture1"), Qt::LeftButton);
    }

    QString associations() const
    {
        // The whole association table in insertion order as one string; it serves as a
        // before-and-after snapshot for tests that must write nothing.
        return valeurs(QStringLiteral("SELECT Dallay, Theme, Collection, Predefini FROM ThemesAssocies ORDER BY rowid"))
            .join(QLatin1Char(' '));
    }

private slots:
    void init()
    {
        // Seeds the personal base with remplirOnglets and creates the catalogue before starting;
        // demarrer must succeed for any test to run.
        p = std::make_unique<ProgrammeTest>(remplirOnglets);
        p->dossier.creerCatalogue(remplirCatalogue);
        QVERIFY(p->demarrer());
        // Fails the test if screen 1 is not a card, so every test may use f without a null check.
        f = qobject_cast<OFormFiche*>(EcranSiCharge(1));
        QVERIFY(f);
    }

    // Destroying the program here lets the next init start from a freshly seeded base.
    void cleanup() { p.reset(); }

    void boutonsSelonOnglet_data()
    {
        // Each row gives the tab, whether collection 2 is open, the one list that must show,
        // whether the four own-item buttons show and whether the themes button shows. The buttons
        // appear only with a collection open, on tab 1 and tab 3 respectively.
        QTest::addColumn<int>("onglet");
        QTest::addColumn<bool>("ouverte");
        QTest::addColumn<QString>("liste");
        QTest::addColumn<bool>("boutonsMesVarietes");
        QTest::addColumn<bool>("boutonThemes");
        QTest::newRow("Variétés, collection ouverte") << 0 << true << "ListeVarietes" << false << false;
        QTest::newRow("Variétés, sans collection") << 0 << false << "ListeVarietes" << false << false;
        QTest::newRow("Mes variétés, collection ouverte") << 1 << true << "ListeMesVarietes" << true << false;
        QTest::newRow("Mes variétés, sans collection") << 1 << false << "ListeMesVarietes" << false << false;
        QTest::newRow("Oblitérations, collection ouverte") << 2 << true << "ListeObliterations" << false << false;
        QTest::newRow("Oblitérations, sans collection") << 2 << false << "ListeObliterations" << false << false;
        QTest::newRow("Thèmes, collection ouverte") << 3 << true << "ListeThemes" << false << true;
        QTest::newRow("Thèmes, sans collection") << 3 << false << "ListeThemes" << false << false;
    }

    void boutonsSelonOnglet()
    {
        QFETCH(int, onglet);
        QFETCH(bool, ouverte);
        QFETCH(QString, liste);
        QFETCH(bool, boutonsMesVarietes);
        QFETCH(bool, boutonThemes);
        if (ouverte)
            ouvrirCollection(QStringLiteral("2"));
        // Arrived at from every other sub-tab, the same state.
        for (int depuis = 0; depuis < 4; ++depuis) {
            // Selecting the tab already current would not change the tab, so that pass would check
            // nothing new.
            if (depuis == onglet)
                continue;
            this->onglet(depuis);
            this->onglet(onglet);
            // Exactly one of the four lists is visible: each list is hidden unless its name is the
            // expected one.
            for (const char* nom : {"ListeVarietes", "ListeMesVarietes", "ListeObliterations", "ListeThemes"})
                QCOMPARE(ctl<ListeDonnees>(nom)->isHidden(), liste != QLatin1String(nom));
            // The four own-item buttons show or hide together.
            for (const char* nom : {"BoutonMVarAjout", "BoutonMVarModif", "BoutonMVarRenommer", "BoutonMVarSuppr"})
                QCOMPARE(ctl<QPushButton>(nom)->isHidden(), !boutonsMesVarietes);
            QCOMPARE(ctl<QPushButton>("BoutonThemesPersos")->isHidden(), !boutonThemes);
        }
    }

    void ouvrirUneCollectionNeMontrePasLesBoutons()
    {
        // Opening the collection while already on tab 1 leaves the add button hidden; only leaving
        // the tab and coming back shows it.
        onglet(1);
        ouvrirCollection(QStringLiteral("2"));
        QVERIFY(ctl<QPushButton>("BoutonMVarAjout")->isHidden());
        onglet(0);
        onglet(1);
        QVERIFY(!ctl<QPushButton>("BoutonMVarAjout")->isHidden());
    }

    void refus_data()
    {
        QTest::addColumn<QString>("bouton");
        QTest::addColumn<QString>("collection");
        QTest::addColumn<QString>("dallay");
        QTest::addColumn<QString>("texte");
        QTest::addColumn<QString>("titre");
        // An empty collection means none is opened. In collection 2, stamp "2" has no own items,
        // so its list is empty, while stamp "1" has two items but none chosen. Deleting without a
        // collection gives the selection refusal, not the no-collection one.
        const QString sansCollection =
            QStringLiteral("Vous devez ouvrir une collection avant de pouvoir ajouter vos propres variétés");
        QTest::newRow("ajouter sans collection") << "BoutonMVarAjout" << "" << "1" << sansCollection << "Impossible de continuer";
        QTest::newRow("renommer sans collection") << "BoutonMVarRenommer" << "" << "1" << sansCollection << "Impossible de continuer";
        QTest::newRow("modifier, rien de choisi") << "BoutonMVarModif" << "2" << "1"
                                                 << "Il faut sélectionner une variété avant d'ouvrir sa fiche" << "Impossible d'ouvrir";
        QTest::newRow("modifier, liste vide") << "BoutonMVarModif" << "2" << "2"
                                             << "Il faut sélectionner une variété avant d'ouvrir sa fiche" << "Impossible d'ouvrir";
        QTest::newRow("renommer, liste vide") << "BoutonMVarRenommer" << "2" << "2"
                                             << "Il faut sélectionner une variété avant de changer son nom" << "Impossible de renommer";
        QTest::newRow("renommer, rien de choisi") << "BoutonMVarRenommer" << "2" << "1"
                                                 << "Il faut sélectionner une variété avant de changer son nom" << "Impossible de renommer";
        QTest::newRow("supprimer, liste vide") << "BoutonMVarSuppr" << "2" << "2"
                                              << "Il faut sélectionner une variété avant d'en demander la suppression"
                                              << "Impossible de supprimer";
        QTest::newRow("supprimer sans collection") << "BoutonMVarSuppr" << "" << "1"
                                                  << "Il faut sélectionner une variété avant d'en demander la suppression"
                                                  << "Impossible de supprimer";
    }

    void refus()
    {
        QFETCH(QString, bouton);
        QFETCH(QString, collection);
        QFETCH(QString, dallay);
        QFETCH(QString, texte);
        QFETCH(QString, titre);
        if (!collection.isEmpty())
            ouvrirCollection(collection);
        AtteindreFiche(dallay, nullptr);
        // Snapshot of the table, taken through contenu, to prove the refused button wrote nothing.
        const QString avant = contenu(QStringLiteral("MesVarietes"));
        // Exactly one OK is queued, and the check that follows requires exactly one message, so a
        // second box would fail the test.
        p->plateforme.repondreMessage(Reponse::OK);
        ctl<QPushButton>(bouton.toUtf8().constData())->click();
        QCOMPARE(p->plateforme.messages().size(), 1);
        QCOMPARE(dernierMessage().texte, texte);
        QCOMPARE(dernierMessage().titre, titre);
        QCOMPARE(dernierMessage().icone, Icone::Exclamation);
        // A refusal comes before any input prompt or dialog.
        QVERIFY(p->plateforme.saisies().isEmpty());
        QVERIFY(p->plateforme.dialoguesMontres().isEmpty());
        QCOMPARE(contenu(QStringLiteral("MesVarietes")), avant);
    }

    // The lists' clicks as the user makes them: a click anywhere in the varieties or cancellations list
    // opens the chosen item's card or refuses, a double click anywhere in the own-items list likewise.
    void clicsDansLesListes_data()
    {
        QTest::addColumn<int>("onglet");
        QTest::addColumn<QString>("liste");
        QTest::addColumn<QString>("dallay");
        QTest::addColumn<int>("ligne");  // the row clicked; -1: the blank part of the list
        QTest::addColumn<bool>("doubleClic");
        QTest::addColumn<QString>("texte");  // the refusal, if any
        QTest::addColumn<QString>("carte");  // the card shown, if any
        const QString aucuneVariete = QStringLiteral("Aucune variété n'a été sélectionnée ou la liste est vide");
        // Rows with a non-empty text expect that refusal and no card; rows with a card expect no
        // message.
        QTest::newRow("variétés vides") << 0 << "ListeVarietes" << "2" << -1 << false << aucuneVariete << "";
        QTest::newRow("variétés, à côté des lignes") << 0 << "ListeVarietes" << "1" << -1 << false << aucuneVariete << "";
        QTest::newRow("variétés, une ligne") << 0 << "ListeVarietes" << "1" << 1 << false << "" << "OFormFicheVarietes";
        QTest::newRow("oblitérations vides")
            << 2 << "ListeObliterations" << "2" << -1 << false
            << QStringLiteral("Aucune oblitération n'a été sélectionnée ou la liste est vide") << "";
        QTest::newRow("oblitérations, une ligne")
            << 2 << "ListeObliterations" << "1" << 0 << false << "" << "OFormFicheObliterations";
        // The second click of a double click is part of it, not a click of its own: one card, one refusal.
        QTest::newRow("variétés, double clic sur une ligne")
            << 0 << "ListeVarietes" << "1" << 1 << true << "" << "OFormFicheVarietes";
        QTest::newRow("variétés vides, double clic") << 0 << "ListeVarietes" << "2" << -1 << true << aucuneVariete << "";
        QTest::newRow("oblitérations, double clic sur une ligne")
            << 2 << "ListeObliterations" << "1" << 0 << true << "" << "OFormFicheObliterations";
        QTest::newRow("mes variétés vides, double clic") << 1 << "ListeMesVarietes" << "2" << -1 << true << aucuneVariete << "";
        QTest::newRow("mes variétés, un clic choisit seulement") << 1 << "ListeMesVarietes" << "1" << 1 << false << "" << "";
        QTest::newRow("mes variétés, double clic sur une ligne")
            << 1 << "ListeMesVarietes" << "1" << 1 << true << "" << "OFormFicheMesVarietes";
    }

    void clicsDansLesListes()
    {
        QFETCH(int, onglet);
        QFETCH(QString, liste);
        QFETCH(QString, dallay);
        QFETCH(int, ligne);
        QFETCH(bool, doubleClic);
        QFETCH(QString, texte);
        QFETCH(QString, carte);
        // Collection 2 is open in every row, so the own-items list has rows for stamp "1" and none
        // for stamp "2".
        ouvrirCollection(QStringLiteral("2"));
        AtteindreFiche(dallay, nullptr);
        this->onglet(onglet);
        f->window()->show();
        QApplication::setActiveWindow(f->window());
        // The clicks go to the real window, so it must be active before they are sent.
        QVERIFY(QTest::qWaitForWindowActive(f->window(), AttenteMaximale));
        auto* l = ctl<ListeDonnees>(liste.toUtf8().constData());
        QVERIFY(l->isVisible());
        // By default the click lands 4 px from the left and bottom of the viewport, in the blank
        // area below the rows.
        QPoint point(4, l->viewport()->height() - 4);
        if (ligne >= 0) {
            QVERIFY(ligne < l->count());
            point = l->visualItemRect(l->item(ligne)).center();
        } else if (l->count() > 0) {
            QVERIFY(!l->itemAt(point));
        }
        // The OK answer is queued only when a refusal is expected, so an unexpected box has no
        // answer queued.
        if (!texte.isEmpty())
            p->plateforme.repondreMessage(Reponse::OK);
        QString vue;
        if (!carte.isEmpty()) {
            // The card's handler records the Designation it shows and then rejects, which lets the
            // test compare the card with the chosen row.
            p->plateforme.repondreDialogue([&](QDialog& d) {
                vue = d.findChild<QLabel*>(QStringLiteral("Designation"))->text();
                d.reject();
                return d.result();
            });
        }
        // Through the window, as the window system delivers them: a double click is two presses and releases.
        QWindow* fenetre = f->window()->windowHandle();
        // The viewport point is mapped into window coordinates because the events are sent to the
        // QWindow rather than to the list.
        const QPoint ou = l->viewport()->mapTo(f->window(), point);
        if (doubleClic)
            QTest::mouseDClick(fenetre, Qt::LeftButton, {}, ou);
        else
            QTest::mouseClick(fenetre, Qt::LeftButton, {}, ou);
        if (texte.isEmpty()) {
            QVERIFY(p->plateforme.messages().isEmpty());
        } else {
            QCOMPARE(p->plateforme.messages().size(), 1);
            QCOMPARE(dernierMessage().texte, texte);
            QCOMPARE(dernierMessage().titre, QStringLiteral("impossible d'afficher"));
            QCOMPARE(dernierMessage().icone, Icone::Exclamation);
        }
        // A double click must yield one card at most, never one for each press.
        QCOMPARE(p->plateforme.dialoguesMontres(), carte.isEmpty() ? QStringList() : QStringList {carte});
        if (ligne >= 0) {
            // What was clicked is what is chosen, and what its card showed.
            QCOMPARE(l->Text(), l->item(ligne)->text());
            if (!carte.isEmpty())
                QCOMPARE(vue, l->Text());
        }
    }

    // A double click whose first press closed a window lying over the card (the Zoom by its button or by its
    // picture, the refusal by its OK): its second press and release go nowhere, and so does the third of a
    // triple click. The card beneath is left as it was: no card or refusal from its lists, no window from
    // its buttons or its picture, the same entry chosen and the same control focused. Both presses in a
    // list still open its entry (above).
    void doubleClicVenuDUneFenetreFermee_data()
    {
        QTest::addColumn<QString>("premiere");  // what the first press closes: "zoom" by its button or "image"
                                                // by its picture, or the "refus" of a click beside the rows
        QTest::addColumn<int>("onglet");
        QTest::addColumn<QString>("dessous");   // the card's control beneath
        QTest::addColumn<int>("ligne");         // its row, for a list; -1: beside the rows
        QTest::addColumn<int>("suivantes");     // the presses that follow the first
        QTest::newRow("zoom fermé sur une variété") << "zoom" << 0 << "ListeVarietes" << 1 << 1;
        QTest::newRow("zoom fermé à côté des variétés") << "zoom" << 0 << "ListeVarietes" << -1 << 1;
        QTest::newRow("zoom fermé sur une oblitération") << "zoom" << 2 << "ListeObliterations" << 0 << 1;
        QTest::newRow("zoom fermé sur un bouton") << "zoom" << 1 << "BoutonMVarRenommer" << -1 << 1;
        QTest::newRow("zoom fermé par son image, sur l'image") << "image" << 0 << "Picture1" << -1 << 1;
        QTest::newRow("refus répondu sur une variété") << "refus" << 0 << "ListeVarietes" << 1 << 1;
        QTest::newRow("zoom fermé sur une variété, triple clic") << "zoom" << 0 << "ListeVarietes" << 1 << 2;
        QTest::newRow("zoom fermé à côté des variétés, triple clic") << "zoom" << 0 << "ListeVarietes" << -1 << 2;
        QTest::newRow("zoom fermé sur une oblitération, triple clic") << "zoom" << 2 << "ListeObliterations" << 0 << 2;
        QTest::newRow("zoom fermé à côté des oblitérations, triple clic")
            << "zoom" << 2 << "ListeObliterations" << -1 << 2;
    }

    void doubleClicVenuDUneFenetreFermee()
    {
        QFETCH(QString, premiere);
        QFETCH(int, onglet);
        QFETCH(QString, dessous);
        QFETCH(int, ligne);
        QFETCH(int, suivantes);
        // Returns null if the window never became active; the presses below would then go nowhere.
        QWindow* fenetre = montrerFiche(onglet);
        QVERIFY(fenetre);
        QWidget* fiche = f->window();
        // The control beneath is looked up by name on screen 1, so the same row covers lists and
        // buttons.
        QWidget* cible = ControleEcran<QWidget>(1, dessous);
        QVERIFY(cible->isVisible());
        auto* liste = qobject_cast<ListeDonnees*>(cible);
        QPoint point = cible->rect().center();
        if (liste) {
            // For a list, the presses target its viewport: either a row's centre or a point 60 px
            // in and 4 px above the bottom. The comparison checks that the point is a row exactly
            // when ligne is at least 0.
            cible = liste->viewport();
            point = ligne >= 0 ? liste->visualItemRect(liste->item(ligne)).center()
                               : QPoint(60, cible->height() - 4);
            QCOMPARE(liste->itemAt(point) == nullptr, ligne < 0);
        }
        // One screen spot is used for the closing press and every press that follows, as a user
        // clicking in place.
        const QPoint sous = cible->mapToGlobal(point);

        BoiteReelle boite;
        if (premiere == QStringLiteral("refus")) {
            // Here the message box is a real one: its OK button is moved over `sous` and clicked
            // there, so the press that closes it falls where the next presses will land.
            boite.repondre([&](QMessageBox& b) {
                QVERIFY(PlacerBoutonSur(b, BoutonDe(b, Reponse::OK), sous));
                CliquerDansFenetre(b.windowHandle(), sous);
            });
            // A click beside the rows provokes the refusal that this box answers.
            const QPoint aCote(4, liste->viewport()->height() - 4);
            QVERIFY(!liste->itemAt(aCote));
            QTest::mouseClick(fenetre, Qt::LeftButton, {}, liste->viewport()->mapTo(fiche, aCote));
            // The box was answered while that click was still ending, and QTest puts its pause after the
            // click: the next press is brought back to the double-click time of the press on OK.
            QTest::lastMouseTimestamp -= QTest::mouseDoubleClickInterval;
            // The refusal appeared once and opened no card.
            QCOMPARE(boite.messages().size(), 1);
            QVERIFY(p->plateforme.dialoguesMontres().isEmpty());
        } else {
            fermerZoomSur(sous, premiere == QStringLiteral("image"));
            QCOMPARE(p->plateforme.dialoguesMontres(), QStringList {"OFormFichezoom"});
        }
        // The selection, text and focus are snapshotted after the closing press, so the
        // comparisons below see only what the following presses changed.
        const int ligneAvant = liste ? liste->currentRow() : -1;
        const QString texteAvant = liste ? liste->Text() : QString();
        QWidget* focus = QApplication::focusWidget();

        // One further press makes the double click, and two make the triple click.
        for (int i = 0; i < suivantes; ++i)
            CliquerDansFenetre(fenetre, sous);

        // No window beyond the one already closed: the Zoom is still the only dialog shown, or
        // none in the refusal case.
        QCOMPARE(p->plateforme.dialoguesMontres(),
            premiere == QStringLiteral("refus") ? QStringList() : QStringList {"OFormFichezoom"});
        QVERIFY(p->plateforme.messages().isEmpty());
        // The real box was shown once in the refusal case and never otherwise.
        QCOMPARE(boite.messages().size(), premiere == QStringLiteral("refus") ? 1 : 0);
        if (liste) {
            QCOMPARE(liste->currentRow(), ligneAvant);
            QCOMPARE(liste->Text(), texteAvant);
        }
        QCOMPARE(QApplication::focusWidget(), focus);
    }

    // The Zoom closed by its button over an entry of the card's lists, and a click at the same spot once the
    // double-click time is over: the user's next click, which opens the card of the entry beneath.
    void clicOuLeZoomSEstFerme_data()
    {
        QTest::addColumn<int>("onglet");
        QTest::addColumn<QString>("nom");  // the list's
        QTest::addColumn<int>("ligne");
        QTest::addColumn<QString>("carte");
        QTest::newRow("variétés") << 0 << "ListeVarietes" << 1 << "OFormFicheVarietes";
        QTest::newRow("oblitérations") << 2 << "ListeObliterations" << 0 << "OFormFicheObliterations";
    }

    void clicOuLeZoomSEstFerme()
    {
        QFETCH(int, onglet);
        QFETCH(QString, nom);
        QFETCH(int, ligne);
        QFETCH(QString, carte);
        QWindow* fenetre = montrerFiche(onglet);
        QVERIFY(fenetre);
        auto* liste = ControleEcran<ListeDonnees>(1, nom);
        // The row must exist and be on screen for its centre to give a clickable spot.
        QVERIFY(liste->isVisible() && ligne < liste->count());
        const QPoint sous = liste->viewport()->mapToGlobal(liste->visualItemRect(liste->item(ligne)).center());
        fermerZoomSur(sous, false);
        QCOMPARE(p->plateforme.dialoguesMontres(), QStringList {"OFormFichezoom"});
        QString vue;
        // Queued after the Zoom has closed, so this handler answers the card that the later click
        // opens.
        p->plateforme.repondreDialogue([&](QDialog& d) {
            vue = d.findChild<QLabel*>(QStringLiteral("Designation"))->text();
            d.reject();
            return d.result();
        });

        // Moves the last press's time forward by the double-click interval, so the next press is
        // not paired with the one that closed the Zoom.
        QTest::lastMouseTimestamp += QTest::mouseDoubleClickInterval;
        CliquerDansFenetre(fenetre, sous);

        QVERIFY(p->plateforme.messages().isEmpty());
        // The Zoom first, then the card of the row beneath, in that order.
        QCOMPARE(p->plateforme.dialoguesMontres(), (QStringList {"OFormFichezoom", carte}));
        QCOMPARE(vue, liste->item(ligne)->text());
    }

    void ajout_data()
    {
        // nullopt stands for Cancel and an empty QString for an empty entry, which is refused with
        // a message before the prompt comes again. Blanks and quote or percent characters are
        // stored exactly as typed.
        QTest::addColumn<QList<std::optional<QString>>>("reponses");
        QTest::addColumn<std::optional<QString>>("stockee");
        using R = QList<std::optional<QString>>;
        QTest::newRow("Annuler") << R {std::nullopt} << std::optional<QString>();
        QTest::newRow("vide puis Annuler") << R {QString(), std::nullopt} << std::optional<QString>();
        QTest::newRow("simple") << R {QStringLiteral("Teinte pâle")} << std::optional<QString>(QStringLiteral("Teinte pâle"));
        QTest::newRow("vide deux fois puis un nom")
            << R {QString(), QString(), QStringLiteral("Fond ligné")} << std::optional<QString>(QStringLiteral("Fond ligné"));
        QTest::newRow("blancs seuls") << R {QStringLiteral("   ")} << std::optional<QString>(QStringLiteral("   "));
        QTest::newRow("apostrophes, guillemets et %")
            << R {QStringLiteral("l'été \"rare\" 100% _x")} << std::optional<QString>(QStringLiteral("l'été \"rare\" 100% _x"));
    }

    void ajout()
    {
        QFETCH(QList<std::optional<QString>>, reponses);
        QFETCH(std::optional<QString>, stockee);
        ouvrirCollection(QStringLiteral("2"));
        onglet(1);
        const QStringList avant = valeurs(QStringLiteral("SELECT * FROM MesVarietes ORDER BY CodePersonnel"));
        // The answers are queued in order, one per prompt the button will show.
        for (const auto& r : reponses)
            p->plateforme.repondreSaisie(r);
        // Only the empty entries compare equal to QString(), not nullopt: {"", "", "Fond ligné"}
        // counts 2, so two OK answers are queued for two refusals.
        const int refus = reponses.count(QString());
        for (int i = 0; i < refus; ++i)
            p->plateforme.repondreMessage(Reponse::OK);
        ctl<QPushButton>("BoutonMVarAjout")->click();
        // One prompt per queued answer, so the button stops asking at the first name or Cancel.
        QCOMPARE(p->plateforme.saisies(), QStringList(reponses.size(), QStringLiteral("Entrez la désignation")));
        QCOMPARE(p->plateforme.messages().size(), refus);
        for (const Message& m : p->plateforme.messages()) {
            QCOMPARE(m.texte, QStringLiteral("La désignation est obligatoire"));
            QCOMPARE(m.titre, QStringLiteral("Impossible de créer"));
        }
        const QStringList apres = valeurs(QStringLiteral("SELECT * FROM MesVarietes ORDER BY CodePersonnel"));
        if (!stockee) {
            QCOMPARE(apres, avant);
            return;
        }
        // The existing rows stay unchanged and ahead of the new one, which must be the only
        // addition.
        QCOMPARE(apres.mid(0, avant.size()), avant);
        QCOMPARE(apres.size(), avant.size() + 1);
        // The row with the highest code is taken as the new one; it carries stamp 1, the typed
        // name and collection 2.
        QCOMPARE(valeurs(QStringLiteral("SELECT Reference, Designation, Collection FROM MesVarietes "
                                        "WHERE CodePersonnel = (SELECT MAX(CodePersonnel) FROM MesVarietes)")),
            QStringList {QStringLiteral("1|%1|2").arg(*stockee)});
        QCOMPARE(lignes(f->ListeMesVarietes()), mesVarietesAttendues("1", "2"));
        QVERIFY(lignes(f->ListeMesVarietes()).contains(*stockee));
        // Nothing chosen in the list afterwards.
        QVERIFY(f->ListeMesVarietes()->Text().isEmpty());
    }

    void renommage_data()
    {
        QTest::addColumn<QList<std::optional<QString>>>("reponses");
        QTest::addColumn<QString>("nom");
        using R = QList<std::optional<QString>>;
        QTest::newRow("Annuler garde l'ancien nom") << R {std::nullopt} << "Double frappe";
        QTest::newRow("nouveau nom") << R {QStringLiteral("Frappe décalée")} << "Frappe décalée";
        QTest::newRow("vide puis un nom") << R {QString(), QStringLiteral("100% d'encre")} << "100% d'encre";
    }

    void renommage()
    {
        QFETCH(QList<std::optional<QString>>, reponses);
        QFETCH(QString, nom);
        ouvrirCollection(QStringLiteral("2"));
        onglet(1);
        // 502 is "Double frappe", stamp 1, collection 2.
        choisir(QStringLiteral("502"));
        const QStringList autres = valeurs(QStringLiteral("SELECT * FROM MesVarietes WHERE CodePersonnel <> 502"));
        for (const auto& r : reponses)
            p->plateforme.repondreSaisie(r);
        // Counted as in ajout: each empty answer is refused once and needs an OK.
        const int refus = reponses.count(QString());
        for (int i = 0; i < refus; ++i)
            p->plateforme.repondreMessage(Reponse::OK);
        ctl<QPushButton>("BoutonMVarRenommer")->click();
        QCOMPARE(p->plateforme.saisies(), QStringList(reponses.size(), QStringLiteral("Entrez la nouvelle désignation")));
        for (const Message& m : p->plateforme.messages())
            QCOMPARE(m.titre, QStringLiteral("Impossible de renommer"));
        // Stamp and collection are kept and only the name follows the answers; Cancel leaves
        // "Double frappe".
        QCOMPARE(valeurs(QStringLiteral("SELECT Reference, Designation, Collection FROM MesVarietes WHERE CodePersonnel = 502")),
            QStringList {QStringLiteral("1|%1|2").arg(nom)});
        // No other row is touched by the rename.
        QCOMPARE(valeurs(QStringLiteral("SELECT * FROM MesVarietes WHERE CodePersonnel <> 502")), autres);
        QCOMPARE(lignes(f->ListeMesVarietes()), mesVarietesAttendues("1", "2"));
    }

    void suppression_data()
    {
        QTest::addColumn<Reponse>("reponse");
        QTest::addColumn<QStringList>("restent");
        // Oui removes only 502; 503 and 504 stay because they belong to another collection or
        // stamp.
        QTest::newRow("Oui") << Reponse::Oui << QStringList {"501", "503", "504"};
        QTest::newRow("Non") << Reponse::Non << QStringList {"501", "502", "503", "504"};
    }

    void suppression()
    {
        QFETCH(Reponse, reponse);
        QFETCH(QStringList, restent);
        ouvrirCollection(QStringLiteral("2"));
        onglet(1);
        choisir(QStringLiteral("502"));
        // The one queued answer serves as the reply to the confirmation.
        p->plateforme.repondreMessage(reponse);
        ctl<QPushButton>("BoutonMVarSuppr")->click();
        QCOMPARE(p->plateforme.messages().size(), 1);
        const Message m = dernierMessage();
        QCOMPARE(m.texte, QStringLiteral("La variété Double frappe va être supprimée. En êtes vous sûr(e) ?"));
        QCOMPARE(m.titre, QStringLiteral("Supprimer collection"));
        QCOMPARE(m.boutons, Boutons::OuiNon);
        QCOMPARE(m.icone, Icone::Question);
        QCOMPARE(m.boutonParDefaut, 1);
        QCOMPARE(valeurs(QStringLiteral("SELECT CodePersonnel FROM MesVarietes ORDER BY CodePersonnel")), restent);
        // The list is checked after Oui, when it must no longer show the deleted item.
        if (reponse == Reponse::Oui)
            QCOMPARE(lignes(f->ListeMesVarietes()), mesVarietesAttendues("1", "2"));
    }

    void ecritureRefusee_data()
    {
        QTest::addColumn<QString>("bouton");
        QTest::addColumn<QString>("evenement");
        QTest::newRow("ajout") << "BoutonMVarAjout" << "INSERT";
        QTest::newRow("renommage") << "BoutonMVarRenommer" << "UPDATE";
        QTest::newRow("suppression") << "BoutonMVarSuppr" << "DELETE";
    }

    void ecritureRefusee()
    {
        QFETCH(QString, bouton);
        QFETCH(QString, evenement);
        ouvrirCollection(QStringLiteral("2"));
        onglet(1);
        // The trigger aborts every statement of the given kind on MesVarietes with "base
        // verrouillée", so the button's write fails in the base itself.
        CnxPerso->executer(QStringLiteral("CREATE TRIGGER refus BEFORE %1 ON MesVarietes BEGIN SELECT RAISE(ABORT, 'base verrouillée'); END")
                               .arg(evenement));
        // 501 is chosen so that rename and delete have a target.
        choisir(QStringLiteral("501"));
        const QString avant = contenu(QStringLiteral("MesVarietes"));
        // Delete asks for confirmation, while add and rename ask for a name; either way the write
        // is reached.
        if (evenement == QLatin1String("DELETE"))
            p->plateforme.repondreMessage(Reponse::Oui);
        else
            p->plateforme.repondreSaisie(QStringLiteral("Nom"));
        // The OK answers the error box.
        p->plateforme.repondreMessage(Reponse::OK);
        ctl<QPushButton>(bouton.toUtf8().constData())->click();
        QCOMPARE(dernierMessage().titre, QStringLiteral("Erreur"));
        QVERIFY2(dernierMessage().texte.contains(QStringLiteral("base verrouillée")), qPrintable(dernierMessage().texte));
        // The table is left as it was, and the list still matches it.
        QCOMPARE(contenu(QStringLiteral("MesVarietes")), avant);
        QCOMPARE(lignes(f->ListeMesVarietes()), mesVarietesAttendues("1", "2"));
    }

    void fenetresImage_data()
    {
        QTest::addColumn<QString>("controle");
        QTest::addColumn<QString>("fenetre");
        QTest::addColumn<QString>("colonne");
        QTest::addColumn<QString>("dallay");
        // Each on a stamp whose display shows the button.
        QTest::newRow("illustration 1") << "BoutonIllustration1" << "OFormFicheIllustration1" << "Imagevrt" << "1";
        QTest::newRow("illustration 2") << "BoutonIllustration2" << "OFormFicheIllustration2" << "Imagevrt2" << "5";
        QTest::newRow("zoom") << "BoutonZoom" << "OFormFichezoom" << "Image" << "3A";
        QTest::newRow("clic sur l'image") << "Picture1" << "OFormFichezoom" << "Image" << "3A";
    }

    void fenetresImage()
    {
        QFETCH(QString, controle);
        QFETCH(QString, fenetre);
        QFETCH(QString, colonne);
        QFETCH(QString, dallay);
        AtteindreFiche(dallay, nullptr);
        QString vu;
        // Only a FenetreImageFiche fills `vu`; any other dialog leaves it empty and fails the
        // final comparison.
        p->plateforme.repondreDialogue([&](QDialog& d) {
            auto* image = qobject_cast<FenetreImageFiche*>(&d);
            if (image)
                vu = image->dallay() + QLatin1Char(' ') + image->colonne();
            return int(QDialog::Rejected);
        });
        QWidget* w = ControleEcran<QWidget>(1, controle);
        QVERIFY(w->isVisible());
        // Buttons are clicked directly, while the picture takes a real mouse click.
        if (auto* b = qobject_cast<QPushButton*>(w))
            b->click();
        else
            QTest::mouseClick(w, Qt::LeftButton);
        QCOMPARE(p->plateforme.dialoguesMontres(), QStringList {fenetre});
        QCOMPARE(vu, dallay + QLatin1Char(' ') + colonne);
    }

    void themesProposes()
    {
        ouvrirCollection(QStringLiteral("2"));
        // Predefined themes stay on the card though the dialog never offers them.
        QCOMPARE(lignes(f->ListeThemes()), (QStringList {"Écrivains", "Oiseaux"}));
        OFormFicheThemes d(QStringLiteral("1"), f);
        QCOMPARE(d.windowTitle(), QStringLiteral("Thèmes personnels"));
        // Bateaux (102, NULL flag) is offered unticked and Oiseaux (101) ticked. Absent are 105
        // with its -1 flag, Écrivains from collection 1 and Fleurs from collection 3.
        QCOMPARE(coches(d), (QStringList {"Bateaux-", "Oiseaux+"}));
        // Column 1 carries the theme's number, not its name.
        QCOMPARE(d.ListeThemesAssocies()->topLevelItem(0)->text(1), QStringLiteral("102"));
    }

    void themesCochesEtDecoches_data()
    {
        // `associes` is the distinct theme numbers of stamp 1 in collection 2 after OK; `carte` is
        // the card's themes list, where the doubled 101 shows Oiseaux twice.
        QTest::addColumn<QStringList>("coches");
        QTest::addColumn<QStringList>("decoches");
        QTest::addColumn<QString>("associes");
        QTest::addColumn<QStringList>("carte");
        QTest::newRow("rien de changé") << QStringList {} << QStringList {} << "101" << QStringList {"Écrivains", "Oiseaux", "Oiseaux"};
        QTest::newRow("déjà associé recoché") << QStringList {"Oiseaux"} << QStringList {} << "101"
                                               << QStringList {"Écrivains", "Oiseaux", "Oiseaux"};
        QTest::newRow("ajout") << QStringList {"Bateaux"} << QStringList {} << "101 102"
                               << QStringList {"Bateaux", "Écrivains", "Oiseaux", "Oiseaux"};
        QTest::newRow("retrait") << QStringList {} << QStringList {"Oiseaux"} << "" << QStringList {"Écrivains"};
        QTest::newRow("échange") << QStringList {"Bateaux"} << QStringList {"Oiseaux"} << "102"
                                 << QStringList {"Bateaux", "Écrivains"};
    }

    void themesCochesEtDecoches()
    {
        QFETCH(QStringList, coches);
        QFETCH(QStringList, decoches);
        QFETCH(QString, associes);
        QFETCH(QStringList, carte);
        ouvrirCollection(QStringLiteral("2"));
        onglet(3);
        // A row stored twice goes entirely when unticked; kept ticked, it stays as it was (the card lists
        // each association).
        CnxPerso->executer(QStringLiteral("INSERT INTO ThemesAssocies VALUES ('1', 101, 2, NULL)"));
        // Snapshot of every association outside stamp 1 in collection 2, which the dialog must
        // never change.
        const QStringList ailleurs = valeurs(QStringLiteral(
            "SELECT * FROM ThemesAssocies WHERE NOT (Dallay = '1' AND Collection = 2) ORDER BY rowid"));
        p->plateforme.repondreDialogue([&](QDialog& d) {
            auto& themes = static_cast<OFormFicheThemes&>(d);
            for (const QString& t : coches)
                cocher(themes, t, true);
            for (const QString& t : decoches)
                cocher(themes, t, false);
            // OK is clicked inside the handler, and the dialog's result is passed on as the
            // answer.
            themes.findChild<QPushButton*>(QStringLiteral("BoutonOK"))->click();
            return d.result();
        });
        ctl<QPushButton>("BoutonThemesPersos")->click();
        QCOMPARE(p->plateforme.dialoguesMontres(), QStringList {"OFormFicheThemes"});
        QVERIFY(p->plateforme.messages().isEmpty());
        QCOMPARE(valeurs(QStringLiteral("SELECT DISTINCT Theme FROM ThemesAssocies WHERE Dallay = '1' AND Collection = 2 "
                                        "ORDER BY Theme"))
                     .join(QLatin1Char(' ')),
            associes);
        // Never a second row for one theme, other than the one stored twice before and kept ticked.
        const QStringList nouveaux = valeurs(QStringLiteral(
            "SELECT Theme, Predefini FROM ThemesAssocies WHERE Dallay = '1' AND Collection = 2 AND Theme = 102"));
        // A newly ticked theme gets a single row with flag 0.
        QCOMPARE(nouveaux, associes.contains(QLatin1String("102")) ? QStringList {"102|0"} : QStringList {});
        QCOMPARE(valeurs(QStringLiteral(
                     "SELECT * FROM ThemesAssocies WHERE NOT (Dallay = '1' AND Collection = 2) ORDER BY rowid")),
            ailleurs);
        QCOMPARE(lignes(f->ListeThemes()), carte);
    }

    void themesSansEcriture_data()
    {
        // Three ways of closing without OK; each must leave the table as it was.
        QTest::addColumn<QString>("fermeture");
        QTest::newRow("Annuler") << "Annuler";
        QTest::newRow("Échap") << "Echap";
        QTest::newRow("case de fermeture") << "fermer";
    }

    void themesSansEcriture()
    {
        QFETCH(QString, fermeture);
        ouvrirCollection(QStringLiteral("2"));
        onglet(3);
        const QString avant = associations();
        p->plateforme.repondreDialogue([&](QDialog& d) {
            auto& themes = static_cast<OFormFicheThemes&>(d);
            // Ticks that OK would have written, so that writing anything on these closings would
            // show.
            cocher(themes, QStringLiteral("Bateaux"), true);
            cocher(themes, QStringLiteral("Oiseaux"), false);
            d.show();
            if (fermeture == QLatin1String("Annuler"))
                themes.findChild<QPushButton*>(QStringLiteral("BoutonAnnuler"))->click();
            else if (fermeture == QLatin1String("Echap"))
                QTest::keyClick(&d, Qt::Key_Escape);
            else
                d.close();
            return d.result();
        });
        ctl<QPushButton>("BoutonThemesPersos")->click();
        QCOMPARE(associations(), avant);
        // Opened again, the dialog shows what is stored.
        OFormFicheThemes d(QStringLiteral("1"), f);
        QCOMPARE(coches(d), (QStringList {"Bateaux-", "Oiseaux+"}));
    }

    void themesToutOuRien()
    {
        ouvrirCollection(QStringLiteral("2"));
        // Every insert into the association table now fails with "disque plein", so adding Bateaux
        // is refused.
        CnxPerso->executer(QStringLiteral(
            "CREATE TRIGGER refus BEFORE INSERT ON ThemesAssocies BEGIN SELECT RAISE(ABORT, 'disque plein'); END"));
        const QString avant = associations();
        OFormFicheThemes d(QStringLiteral("1"), f);
        // The deletion of Oiseaux comes after Bateaux's refused addition in list order; both are undone anyway.
        cocher(d, QStringLiteral("Bateaux"), true);
        cocher(d, QStringLiteral("Oiseaux"), false);
        // The OK answers the error box.
        p->plateforme.repondreMessage(Reponse::OK);
        d.findChild<QPushButton*>(QStringLiteral("BoutonOK"))->click();
        QCOMPARE(dernierMessage().titre, QStringLiteral("Erreur"));
        QVERIFY(dernierMessage().texte.contains(QStringLiteral("disque plein")));
        // The untick of Oiseaux is rolled back as well, so the table matches its snapshot.
        QCOMPARE(associations(), avant);
        // The dialog keeps the user's ticks.
        QCOMPARE(d.result(), int(QDialog::Rejected));
        QCOMPARE(coches(d), (QStringList {"Bateaux+", "Oiseaux-"}));

        // Untick first, then a refused addition: the deletion is undone too.
        CnxPerso->executer(QStringLiteral("INSERT INTO Themes VALUES (106, 2, 'Zoo', 0)"));
        // Zoo (106, flag 0) is offered in collection 2, and a tick on it makes an insert that the
        // trigger refuses.
        OFormFicheThemes e(QStringLiteral("1"), f);
        cocher(e, QStringLiteral("Oiseaux"), false);
        cocher(e, QStringLiteral("Zoo"), true);
        p->plateforme.repondreMessage(Reponse::OK);
        e.findChild<QPushButton*>(QStringLiteral("BoutonOK"))->click();
        QCOMPARE(dernierMessage().titre, QStringLiteral("Erreur"));
        // The deletion made before the refused insert is undone.
        QCOMPARE(associations(), avant);
    }

    void memeTimbreDeuxCollections()
    {
        ouvrirCollection(QStringLiteral("3"));
        // In collection 3 the card shows the predefined Écrivains from collection 1 and Fleurs
        // (103).
        QCOMPARE(lignes(f->ListeThemes()), (QStringList {"Écrivains", "Fleurs"}));
        OFormFicheThemes d(QStringLiteral("1"), f);
        QCOMPARE(coches(d), QStringList {"Fleurs+"});
        cocher(d, QStringLiteral("Fleurs"), false);
        d.findChild<QPushButton*>(QStringLiteral("BoutonOK"))->click();
        // Unticking Fleurs in collection 3 leaves only the predefined theme.
        QCOMPARE(lignes(f->ListeThemes()), QStringList {"Écrivains"});
        ouvrirCollection(QStringLiteral("2"));
        QCOMPARE(lignes(f->ListeThemes()), (QStringList {"Écrivains", "Oiseaux"}));
        OFormFicheThemes e(QStringLiteral("1"), f);
        cocher(e, QStringLiteral("Bateaux"), true);
        e.findChild<QPushButton*>(QStringLiteral("BoutonOK"))->click();
        // Collection 3's change leaves collection 2's 101 in place: 103 is gone, 104 stays and 102
        // is added with flag 0.
        QCOMPARE(valeurs(QStringLiteral("SELECT Dallay, Theme, Collection, Predefini FROM ThemesAssocies "
                                        "WHERE Dallay = '1' ORDER BY Collection, Theme")),
            (QStringList {"1|104|1|-1", "1|101|2|0", "1|102|2|0"}));
    }

    void collectionSansThemes()
    {
        // Collection 3 is left with no themes, though stamp 1 keeps its association row for 103.
        CnxPerso->executer(QStringLiteral("DELETE FROM Themes WHERE Collection = 3"));
        ouvrirCollection(QStringLiteral("3"));
        const QString avant = associations();
        OFormFicheThemes d(QStringLiteral("1"), f);
        // An empty dialog can still be confirmed.
        QCOMPARE(d.ListeThemesAssocies()->nombreLignes(), 0);
        d.findChild<QPushButton*>(QStringLiteral("BoutonOK"))->click();
        QCOMPARE(d.result(), int(QDialog::Accepted));
        // OK on an empty list writes nothing, leaves the old 103 row in place and shows no
        // message.
        QCOMPARE(associations(), avant);
        QVERIFY(p->plateforme.messages().isEmpty());
    }
};

ENREGISTRER_TEST(TestOnglets)

#include "test_onglets.moc"
