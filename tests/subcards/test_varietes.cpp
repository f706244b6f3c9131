// The variety card: what it shows of a variety and of the open collection's holdings, its price source,
// its editing rules and the write of the holdings when it closes.

#include "CartesTest.h"

#include "card/FicheTest.h"
#include "card/OFormFiche.h"
#include "data/Source.h"
#include "platform/Dialogues.h"
#include "shell/Controles.h"
#include "shell/Images.h"
#include "shell/ValidationSortie.h"
#include "subcards/OFormFicheObliterations.h"
#include "subcards/OFormFicheVarietes.h"
#include "support/DossierTest.h"
#include "support/ImagesTest.h"
#include "support/Suite.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QScopeGuard>
#include <QtTest>

#include <optional>

namespace {

// Reads the visibility of each row of the card's grid, in the grid's order; the tests compare it
// with five-entry lists, one entry per row.
QList<bool> lignesVisibles(const FicheSecondaire& carte)
{
    QList<bool> v;
    for (int i = 0; i < carte.grille()->nombreLignes(); ++i)
        v << carte.grille()->ligneVisible(i);
    return v;
}

// What the user types into a personal price box before leaving it; `acceptee` false for a price the card
// refuses as typed ("Saisie incorrecte"). "\b" in the text is a press of Backspace.
struct Frappe {
    // The objectName of the QLineEdit that saisirEtQuitter types into, such as "NeufP" or "NSGP".
    QString boite;
    QString texte;
    // Defaults to true, so a brace list of two strings, such as {"NeufP", "5"}, is a typing the
    // card accepts.
    bool acceptee = true;
};

}  // namespace

// Lets a QList<Frappe> be held in a QTest data column and read back with QFETCH.
Q_DECLARE_METATYPE(QList<Frappe>)

class TestVarietes : public QObject {
    Q_OBJECT

    std::unique_ptr<ProgrammeCartes> prog;
    // The main stamp card of the program built in init; each variety card is opened with it as
    // parent.
    OFormFiche* f = nullptr;
    // Tests queue an answer with repondreMessage before each message they expect, then read what
    // was shown through messages().
    PlateformeScriptee* plateforme = nullptr;

    // Selects the key in the main card's variety list before building the card, because the card
    // is built from the list's BoundText at that moment; when activer fails the result is null, so
    // each caller's QVERIFY(carte) stops the test instead of using a card that never came up.
    std::unique_ptr<OFormFicheVarietes> ouvrir(const QString& dallay)
    {
        f->ListeVarietes()->selectionnerCle(dallay);
        auto carte = std::make_unique<OFormFicheVarietes>(f->ListeVarietes()->BoundText(), f);
        if (!activer(carte.get()))
            return nullptr;
        return carte;
    }

private slots:
    // QtTest calls this before every data row, so each row gets its own program and scripted
    // platform; no queued answer or open card carries over from one row to the next.
    void init()
    {
        prog = std::make_unique<ProgrammeCartes>();
        f = prog->f;
        QVERIFY(f);
        plateforme = &prog->p->plateforme;
    }

    // Destroys the program after each row, before the next init builds a new one.
    void cleanup() { prog.reset(); }

    // A stored holdings row as the card shows it; booleans are read as non-zero, whatever was stored.
    void chargement_data()
    {
        QTest::addColumn<QString>("colonnes");
        QTest::addColumn<QString>("valeurs");
        QTest::addColumn<bool>("possede");
        QTest::addColumn<QString>("qualite");
        QTest::addColumn<QString>("copies");
        QTest::addColumn<QString>("doubles");
        // The stored flag -1 and the flag 1 both tick the row. The stored condition and counts
        // show as typed, and a column left out of the insert shows empty, as the doubles do here.
        QTest::newRow("possédé (-1)") << "QteN, EtatN, QtesN, QteDoubleN" << "-1, 150, 2, 3" << true << "150" << "2" << "3";
        QTest::newRow("possédé (1)") << "QteN, EtatN, QtesN" << "1, 80, 4" << true << "80" << "4" << "";
        // A row that is owned but has a Null condition and count shows the defaults: condition 100
        // and 1 copy.
        QTest::newRow("possédé sans qualité ni nombre") << "QteN, EtatN, QtesN" << "-1, NULL, NULL" << true << "100" << "1" << "";
        // When the row is not owned, the condition and copies stored for it are not shown. Doubles
        // are shown even when the holding flag is Null (next row).
        QTest::newRow("non possédé avec des copies") << "QteN, EtatN, QtesN" << "0, 50, 3" << false << "" << "" << "";
        QTest::newRow("non renseigné, des doubles") << "QteN, QteDoubleN" << "NULL, 2" << false << "" << "" << "2";
    }

    void chargement()
    {
        QFETCH(QString, colonnes);
        QFETCH(QString, valeurs);
        // The row is inserted for collection 2, the collection opened here; %1 is the data row's
        // column list and %2 its values.
        ouvrirCollection(QStringLiteral("2"));
        CnxPerso->executer(
            QStringLiteral("INSERT INTO CollectionV (Collection, Dallay, %1, NePasAcquerir, commentaire) VALUES (2, '1a', %2, NULL, NULL)")
                .arg(colonnes, valeurs));
        // A snapshot taken before the card opens, so the table can be compared after a close that
        // should write nothing.
        const QString avant = contenu(QStringLiteral("CollectionV"));
        auto carte = ouvrir(QStringLiteral("1a"));
        QVERIFY(carte);
        QCOMPARE(carte->windowTitle(), QStringLiteral("Variétés"));
        QCOMPARE(carte->Dallay()->text(), QStringLiteral("1a"));
        QCOMPARE(carte->findChild<QLabel*>(QStringLiteral("Designation"))->text(), QStringLiteral("Tête-bêche"));
        GrilleDetention* g = carte->grille();
        QTEST(g->Qte(0)->isChecked(), "possede");
        QTEST(g->Etat(0)->text(), "qualite");
        QTEST(g->Qtes(0)->text(), "copies");
        QTEST(g->QteDouble(0)->text(), "doubles");
        // The holding checkbox can be used for a known variety, unlike the disabled controls in
        // varieteInconnue.
        QVERIFY(g->Qte(0)->isEnabled());
        QVERIFY(!g->NePasAcquerir()->isChecked());
        QCOMPARE(g->texteCommentaire(), QString());
        // Loading the stored row does not count as an edit.
        QCOMPARE(carte->ModifV(), quint8(0));
        // Opened and closed without an edit: nothing is written.
        const qint64 ecrit = ecritures();
        // reject is the card's close path; the write count and the table must both be unchanged
        // afterwards.
        carte->reject();
        QVERIFY(!carte->isVisible());
        QCOMPARE(ecritures(), ecrit);
        QCOMPARE(contenu(QStringLiteral("CollectionV")), avant);
    }

    void lignesSelonCotes_data()
    {
        QTest::addColumn<QString>("dallay");
        QTest::addColumn<QList<bool>>("visibles");
        // Which rows show depends only on the variety opened: for "1a" every row but the third,
        // for "1b" only the fourth and fifth, for "1c" none.
        QTest::newRow("NSG non coté") << "1a" << QList<bool> {true, true, false, true, true};
        QTest::newRow("O et L seulement") << "1b" << QList<bool> {false, false, false, true, true};
        QTest::newRow("aucune cote") << "1c" << QList<bool> {false, false, false, false, false};
    }

    void lignesSelonCotes()
    {
        QFETCH(QString, dallay);
        ouvrirCollection(QStringLiteral("2"));
        auto carte = ouvrir(dallay);
        QVERIFY(carte);
        QTEST(lignesVisibles(*carte), "visibles");
        // A newly opened card uses the "Cotes DALLAY" price source, and the personal price boxes
        // such as NeufP stay hidden under it.
        QCOMPARE(carte->cotes()->CoteChoisie()->currentText(), QStringLiteral("Cotes DALLAY"));
        QVERIFY(carte->findChild<QLineEdit*>(QStringLiteral("NeufP"))->isHidden());
    }

    // The copies of a condition: whole numbers from 0 to 999, or nothing. A refusal unticks the row,
    // which marks the card only when the row was owned.
    void copies_data()
    {
        QTest::addColumn<QString>("stocke");
        QTest::addColumn<QString>("saisi");
        QTest::addColumn<bool>("accepte");
        QTest::addColumn<bool>("possede");
        QTest::addColumn<QString>("qualite");
        QTest::addColumn<QString>("copies");
        QTest::addColumn<int>("modif");
        // An accepted count ticks the row, fills the condition with its default of 100 and marks
        // the card (modif 1), even when the count is 0.
        QTest::newRow("0") << "" << "0" << true << true << "100" << "0" << 1;
        QTest::newRow("999") << "" << "999" << true << true << "100" << "999" << 1;
        // 1000 is refused on a row that was not owned. Unticking changes nothing, so modif stays
        // 0.
        QTest::newRow("1000") << "" << "1000" << false << false << "" << "" << 0;
        // Here 5 copies are stored with QteN -1, so the row starts owned. The refusal of -1
        // unticks it, which counts as an edit: modif 1.
        QTest::newRow("-1 sur une ligne possédée") << "5" << "-1" << false << false << "" << "" << 1;
        QTest::newRow("abc") << "" << "abc" << false << false << "" << "" << 0;
        QTest::newRow("nan") << "" << "nan" << false << false << "" << "" << 0;
        QTest::newRow("inf") << "" << "inf" << false << false << "" << "" << 0;
        // Emptying the box is accepted, yet on a row that was owned it unticks the row and marks
        // the card, just as a refusal does.
        QTest::newRow("vidé") << "5" << "" << true << false << "" << "" << 1;
        QTest::newRow("2,5") << "" << "2,5" << false << false << "" << "" << 0;
    }

    void copies()
    {
        QFETCH(QString, stocke);
        QFETCH(QString, saisi);
        QFETCH(bool, accepte);
        ouvrirCollection(QStringLiteral("2"));
        // The owned row is stored only for the rows that start with copies; the other rows open
        // the card with nothing stored.
        if (!stocke.isEmpty())
            CnxPerso->executer(QStringLiteral("INSERT INTO CollectionV (Collection, Dallay, QteN, QtesN) VALUES (2, '1a', -1, ?)"),
                {stocke.toInt()});
        auto carte = ouvrir(QStringLiteral("1a"));
        QVERIFY(carte);
        // An answer is queued only for the rows that expect the refusal message.
        if (!accepte)
            plateforme->repondreMessage(Reponse::OK);
        // saisirEtQuitter's result is compared with whether the card accepted the text.
        QCOMPARE(saisirEtQuitter(carte.get(), QStringLiteral("QtesN"), saisi), accepte);
        if (!accepte) {
            QCOMPARE(plateforme->messages().size(), 1);
            QCOMPARE(plateforme->messages().first().texte, QStringLiteral("Vous devez entrer une valeur entre 0 et 999"));
            QCOMPARE(plateforme->messages().first().titre, QStringLiteral("Saisie incorrecte"));
        }
        GrilleDetention* g = carte->grille();
        QTEST(g->Qte(0)->isChecked(), "possede");
        QTEST(g->Etat(0)->text(), "qualite");
        QTEST(g->Qtes(0)->text(), "copies");
        QTEST(int(carte->ModifV()), "modif");
    }

    void valeurs()
    {
        ouvrirCollection(QStringLiteral("2"));
        auto carte = ouvrir(QStringLiteral("1a"));
        QVERIFY(carte);
        QVERIFY(saisirEtQuitter(carte.get(), QStringLiteral("QtesN"), QStringLiteral("2")));
        QVERIFY(saisirEtQuitter(carte.get(), QStringLiteral("QteDoubleN"), QStringLiteral("1")));
        // Typing copies fills the condition with 100. The two sums are consistent with 12,5 per
        // copy at that condition: 2 copies give 25,0 and 1 double gives 12,5, written with a
        // decimal comma.
        QCOMPARE(carte->grille()->Etat(0)->text(), QStringLiteral("100"));
        QCOMPARE(carte->grille()->ValeurCollection()->text(), QStringLiteral("25,0"));
        QCOMPARE(carte->grille()->ValeurDoubles()->text(), QStringLiteral("12,5"));
    }

    void refusAuDepartGardeLaCarte()
    {
        ouvrirCollection(QStringLiteral("2"));
        auto carte = ouvrir(QStringLiteral("1a"));
        QVERIFY(carte);
        QVERIFY(saisirEtQuitter(carte.get(), QStringLiteral("QteDoubleN"), QStringLiteral("2")));
        // 301 is typed without leaving the box. The Escape below leaves it, the card refuses the
        // value (range 0 to 300), and the close is abandoned. The accepted doubles are not written
        // either, because the card stays open.
        QVERIFY(taperDans(carte->findChild<QLineEdit*>(QStringLiteral("EtatN")), QStringLiteral("301")));
        plateforme->repondreMessage(Reponse::OK);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QCOMPARE(plateforme->messages().size(), 1);
        QCOMPARE(plateforme->messages().first().texte, QStringLiteral("Vous devez entrer une valeur entre 0 et 300"));
        QVERIFY(carte->isVisible());
        QCOMPARE(ligneDetention(QStringLiteral("CollectionV"), QStringLiteral("1a")), QString());
    }

    // A refused write keeps the card open with what was typed until it can be stored; a database that can
    // never take it (read-only) asks first, and the card closes on the edits set aside. A personal price
    // typed as well (7,5 as NSG's, the focus still in its box) is written first: its question is the
    // close's only one, and its answer holds for the price and the holdings together.
    void ecritureRefuseeGardeLaCarte_data()
    {
        QTest::addColumn<QString>("cause");
        QTest::addColumn<QString>("remede");
        QTest::addColumn<QString>("raison");
        QTest::addColumn<int>("reponse");  // OK: a plain refusal; Oui or Non: the question's answer
        QTest::addColumn<bool>("prix");
        QTest::newRow("disque plein")
            << "CREATE TEMP TRIGGER refus BEFORE INSERT ON CollectionV BEGIN SELECT RAISE(ABORT, 'disque plein'); END"
            << "DROP TRIGGER IF EXISTS refus" << "disque plein" << int(Reponse::OK) << false;
        // query_only makes the connection read-only. The other rows in this group differ only by
        // the answer to the question and by whether a price is typed.
        QTest::newRow("lecture seule, gardée") << "PRAGMA query_only = 1" << "PRAGMA query_only = 0"
                                                << "en lecture seule" << int(Reponse::Non) << false;
        QTest::newRow("lecture seule, abandonnée") << "PRAGMA query_only = 1" << "PRAGMA query_only = 0"
                                                    << "en lecture seule" << int(Reponse::Oui) << false;
        QTest::newRow("prix et détention, gardés") << "PRAGMA query_only = 1" << "PRAGMA query_only = 0"
                                                    << "en lecture seule" << int(Reponse::Non) << true;
        QTest::newRow("prix et détention, abandonnés") << "PRAGMA query_only = 1" << "PRAGMA query_only = 0"
                                                        << "en lecture seule" << int(Reponse::Oui) << true;
    }

    void ecritureRefuseeGardeLaCarte()
    {
        QFETCH(QString, cause);
        QFETCH(QString, remede);
        QFETCH(QString, raison);
        QFETCH(int, reponse);
        QFETCH(bool, prix);
        // Counts a stored NSG price of 7.5 for variety 1a in collection 2; the box takes it typed
        // as "7,5".
        const QString prixStocke =
            QStringLiteral("SELECT count(*) FROM CotationsP WHERE Dallay = '1a' AND Collection = 2 AND NSGP = 7.5");
        ouvrirCollection(QStringLiteral("2"));
        CnxPerso->executer(cause);
        // Undoes the cause whatever way the test exits, including a QVERIFY that returns early.
        const auto rendre = qScopeGuard([&] { CnxPerso->executer(remede); });
        auto carte = ouvrir(QStringLiteral("1a"));
        QVERIFY(carte);
        QVERIFY(saisirEtQuitter(carte.get(), QStringLiteral("QtesN"), QStringLiteral("2")));
        auto* nsg = carte->findChild<QLineEdit*>(QStringLiteral("NSGP"));
        if (prix) {
            // The price is typed but its box is not left, so the Escape below triggers both the
            // price write and the holdings write.
            choisirCotesPerso(carte.get());
            QVERIFY(taperDans(nsg, QStringLiteral("7,5")));
        }
        // Only one answer is queued: the close is expected to raise exactly one message, even when
        // a price and the holdings are both waiting to be written.
        plateforme->repondreMessage(Reponse(reponse));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QCOMPARE(plateforme->messages().size(), 1);
        QCOMPARE(plateforme->messages().first().titre, QStringLiteral("Erreur"));
        // A plain refusal offers only OK; the read-only case asks a Oui/Non question.
        QCOMPARE(plateforme->messages().first().boutons, Reponse(reponse) == Reponse::OK ? Boutons::OK : Boutons::OuiNon);
        QVERIFY(plateforme->messages().first().texte.contains(raison));
        // The price has not been stored, whatever the answer.
        QCOMPARE(CnxPerso->valeur(prixStocke).toInt(), 0);
        // Answering Oui abandons the edits: the card closes and no holdings row is stored.
        if (Reponse(reponse) == Reponse::Oui) {
            QVERIFY(!carte->isVisible());
            QCOMPARE(ligneDetention(QStringLiteral("CollectionV"), QStringLiteral("1a")), QString());
            return;
        }
        // After a plain refusal or a Non, the card stays open with its edits kept: ModifV is 1,
        // the copies still read 2 and the price box still holds what was typed.
        QVERIFY(carte->isVisible());
        QCOMPARE(carte->ModifV(), quint8(1));
        QCOMPARE(carte->grille()->Qtes(0)->text(), QStringLiteral("2"));
        QCOMPARE(nsg->text(), prix ? QStringLiteral("7,5") : QString());
        // Once the database is writable again, a plain close writes everything without a second
        // message.
        CnxPerso->executer(remede);
        carte->reject();
        QVERIFY(!carte->isVisible());
        QCOMPARE(plateforme->messages().size(), 1);
        // The stored row starts with collection 2, variety 1a, the owned flag -1 and the default
        // condition 100.
        QVERIFY(ligneDetention(QStringLiteral("CollectionV"), QStringLiteral("1a")).startsWith(QStringLiteral("2|1a|-1|100|")));
        QCOMPARE(CnxPerso->valeur(prixStocke).toInt(), prix ? 1 : 0);
    }

    // The stamp card under the open card does not follow the keys typed in it.
    void touchesDeLaCarteNeDeplacentPasLaFiche()
    {
        ouvrirCollection(QStringLiteral("2"));
        auto carte = ouvrir(QStringLiteral("1a"));
        QVERIFY(carte);
        // The keys are typed while a box of the variety card has focus.
        QVERIFY(taperDans(carte->findChild<QLineEdit*>(QStringLiteral("QtesN")), QStringLiteral("1")));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
        // The main card still shows stamp 1 after PageDown and End, and the variety card stays
        // open.
        QCOMPARE(f->Dallay()->text(), QStringLiteral("1"));
        QVERIFY(carte->isVisible());
    }

    void prixPersonnelEnCoursSurEchap()
    {
        ouvrirCollection(QStringLiteral("2"));
        auto carte = ouvrir(QStringLiteral("1a"));
        QVERIFY(carte);
        choisirCotesPerso(carte.get());
        // With no personal price stored for 1a in collection 2, switching to personal prices hides
        // every row.
        QCOMPARE(lignesVisibles(*carte), (QList<bool> {false, false, false, false, false}));
        QVERIFY(taperDans(carte->findChild<QLineEdit*>(QStringLiteral("NSGP")), QStringLiteral("7,5")));
        // Escape with the focus still in NSGP writes the price and then closes the card; NeufP,
        // never typed, stays Null.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!carte->isVisible());
        QCOMPARE(CnxPerso->valeur(QStringLiteral("SELECT NSGP FROM CotationsP WHERE Dallay = '1a' AND Collection = 2")).toDouble(), 7.5);
        QVERIFY(CnxPerso->valeur(QStringLiteral("SELECT NeufP FROM CotationsP WHERE Dallay = '1a' AND Collection = 2")).isNull());
        // Prices never mark the holdings: nothing else was written.
        QCOMPARE(ligneDetention(QStringLiteral("CollectionV"), QStringLiteral("1a")), QString());
    }

    // A price the database refuses (another program holds it) keeps the card open with the price typed,
    // and is written when the card is closed once the database is free.
    void prixRefuseGardeLaCarte()
    {
        ouvrirCollection(QStringLiteral("2"));
        auto carte = ouvrir(QStringLiteral("1a"));
        QVERIFY(carte);
        choisirCotesPerso(carte.get());
        auto* boite = carte->findChild<QLineEdit*>(QStringLiteral("NSGP"));
        {
            // A second connection holds a write transaction with BEGIN IMMEDIATE for as long as
            // `autre` lives. The block limits its life, so the second Escape comes after it has
            // been destroyed.
            Connexion autre;
            autre.ouvrir(CheminBasePerso(), Connexion::Mode::LectureEcriture);
            autre.executer(QStringLiteral("BEGIN IMMEDIATE"));
            QVERIFY(taperDans(boite, QStringLiteral("7,5")));
            plateforme->repondreMessage(Reponse::OK);
            // The Escape goes straight to the price box. The write is refused, one Erreur message
            // is shown, and the box keeps "7,5".
            QTest::keyClick(boite, Qt::Key_Escape);
            QCOMPARE(plateforme->messages().size(), 1);
            QCOMPARE(plateforme->messages().first().titre, QStringLiteral("Erreur"));
            QVERIFY(carte->isVisible());
            QCOMPARE(boite->text(), QStringLiteral("7,5"));
        }
        QTest::keyClick(boite, Qt::Key_Escape);
        QVERIFY(!carte->isVisible());
        // The close that succeeds raises no new message, and it stores 7.5.
        QCOMPARE(plateforme->messages().size(), 1);
        QCOMPARE(CnxPerso->valeur(QStringLiteral("SELECT NSGP FROM CotationsP WHERE Dallay = '1a' AND Collection = 2")).toDouble(), 7.5);
    }

    // The close button pressed while the box left for it is refused: the press reaches the button only
    // once the refusal is answered, and the button's release went to the refusal's box. The card stays
    // open; one Escape then closes it, as when nothing was refused. A price whose write the database
    // refused, the database freed while the refusal is up, is written by that close.
    void fermetureRefuseePuisEchap_data()
    {
        QTest::addColumn<bool>("obliteration");
        QTest::addColumn<QString>("dallay");
        QTest::addColumn<bool>("perso");
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QString>("saisi");
        QTest::addColumn<bool>("verrou");
        QTest::addColumn<QString>("titre");
        // "abc" is refused as a price and 1000 as a count, both with "Saisie incorrecte". In the
        // last row "7,5" is valid, but the database is locked, so the refusal is an "Erreur".
        QTest::newRow("prix d'une variété") << false << "1a" << true << "NSGP" << "abc" << false << "Saisie incorrecte";
        QTest::newRow("copies d'une variété") << false << "1a" << false << "QtesN" << "1000" << false << "Saisie incorrecte";
        QTest::newRow("prix d'une oblitération") << true << "1-O1" << true << "OblitereP" << "abc" << false << "Saisie incorrecte";
        QTest::newRow("prix retenu") << false << "1a" << true << "NSGP" << "7,5" << true << "Erreur";
    }

    void fermetureRefuseePuisEchap()
    {
        QFETCH(bool, obliteration);
        QFETCH(QString, dallay);
        QFETCH(bool, perso);
        QFETCH(QString, nom);
        QFETCH(QString, saisi);
        QFETCH(bool, verrou);
        QFETCH(QString, titre);
        ouvrirCollection(QStringLiteral("2"));
        auto carte = ouvrirSousCarte(f, obliteration, dallay);
        QVERIFY(carte);
        if (perso) {
            choisirCotesPerso(carte.get());
        }
        auto* boite = carte->findChild<QLineEdit*>(nom);
        // Holds the locking connection only for the "prix retenu" row.
        std::optional<Connexion> autre;
        if (verrou) {
            autre.emplace();
            autre->ouvrir(CheminBasePerso(), Connexion::Mode::LectureEcriture);
            autre->executer(QStringLiteral("BEGIN IMMEDIATE"));
        }
        QVERIFY(taperDans(boite, saisi));
        // The second argument runs when the refusal is answered. It destroys `autre`, so the
        // database is freed while the refusal is still up.
        plateforme->repondreMessage(Reponse::OK, [&] { autre.reset(); });
        // Only a press is sent; its release belongs to the refusal's box, so the close button
        // never gets a full click.
        QTest::mousePress(carte->findChild<QPushButton*>(QStringLiteral("BoutonAnnuler")), Qt::LeftButton);
        QCOMPARE(plateforme->messages().size(), 1);
        QCOMPARE(plateforme->messages().first().titre, titre);
        QVERIFY(carte->isVisible());
        // The Escape goes to whatever widget has focus once the refusal is gone, and one Escape is
        // expected to close the card.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!carte->isVisible());
        QCOMPARE(plateforme->messages().size(), 1);
        if (verrou)
            QCOMPARE(CnxPerso->valeur(QStringLiteral("SELECT NSGP FROM CotationsP WHERE Dallay = ? AND Collection = 2"), {dallay})
                         .toDouble(),
                7.5);
    }

    // A personal price refused as typed empties its box, yet the price stored for it stays when another
    // box is written; only a box the user empties on purpose stores Null. Both sub-cards with prices.
    void prixRefuseGardeLePrixStocke_data()
    {
        QTest::addColumn<bool>("obliteration");
        QTest::addColumn<QString>("dallay");
        QTest::addColumn<QString>("refuse");
        QTest::addColumn<QString>("accepte");
        QTest::newRow("variété") << false << "1a" << "NeufP" << "NSGP";
        QTest::newRow("oblitération") << true << "1-O1" << "OblitereP" << "LettreP";
    }

    void prixRefuseGardeLePrixStocke()
    {
        QFETCH(bool, obliteration);
        QFETCH(QString, dallay);
        QFETCH(QString, refuse);
        QFETCH(QString, accepte);
        ouvrirCollection(QStringLiteral("2"));
        // The box that will be refused starts with 40 stored for this variety and collection 2.
        CnxPerso->executer(QStringLiteral("INSERT INTO CotationsP (Dallay, Collection, %1) VALUES (?, 2, 40)").arg(refuse),
            {dallay});
        auto stocke = [&](const QString& colonne) {
            return CnxPerso->valeur(
                QStringLiteral("SELECT %1 FROM CotationsP WHERE Dallay = ? AND Collection = 2").arg(colonne), {dallay});
        };
        auto carte = ouvrirSousCarte(f, obliteration, dallay);
        QVERIFY(carte);
        choisirCotesPerso(carte.get());
        QCOMPARE(carte->findChild<QLineEdit*>(refuse)->text(), QStringLiteral("40"));
        // Three refusals: text, "nan" and 1000001, which is above the largest price accepted. The
        // limit of 1000000 is checked in prixPersonnelsDeLaCollectionOuverte.
        for (const QString& faute : {QStringLiteral("abc"), QStringLiteral("nan"), QStringLiteral("1000001")}) {
            plateforme->repondreMessage(Reponse::OK);
            QVERIFY(!saisirEtQuitter(carte.get(), refuse, faute));
            // The refused text empties the box. Writing another box just after it must leave the
            // stored 40 alone, not store the empty box as Null.
            QCOMPARE(carte->findChild<QLineEdit*>(refuse)->text(), QString());
            QVERIFY(saisirEtQuitter(carte.get(), accepte, QStringLiteral("2")));
            QCOMPARE(stocke(refuse).toDouble(), 40.0);
        }
        // One "Saisie incorrecte" for each of the three refusals.
        QCOMPARE(plateforme->messages().size(), 3);
        // Emptied on purpose: that is a price the user chose.
        QVERIFY(saisirEtQuitter(carte.get(), refuse, QStringLiteral("5")));
        QVERIFY(saisirEtQuitter(carte.get(), refuse, QString()));
        QVERIFY(stocke(refuse).isNull());
        QCOMPARE(stocke(accepte).toDouble(), 2.0);
    }

    // What a box holds as stored follows each write of the card's prices. A price put back to what was
    // stored before a write on the same card is an edit like any other, and is written. A box emptied by
    // a refusal still has its price stored when another box is written, so emptying it on purpose
    // afterwards stores Null. Collection 2 has 40 stored in the first box (or nothing).
    void prixApresUneEcritureDeLaCarte_data()
    {
        QTest::addColumn<bool>("obliteration");
        QTest::addColumn<QString>("dallay");
        QTest::addColumn<QString>("boite");
        QTest::addColumn<QVariant>("stocke");  // stored in `boite` before the card opens
        QTest::addColumn<QList<Frappe>>("frappes");
        QTest::addColumn<QVariantMap>("attendus");  // the prices stored once the card has left its last box
        // A null QVariant means "nothing stored" in the stocke column and "Null expected" in
        // attendus.
        const QVariant nul;
        // Trace: 40 stored, 5 typed and written, then 40 typed again. It is an edit like any
        // other, so 40 is written back over the 5.
        QTest::newRow("variété, 5 écrit puis 40 remis")
            << false << "1a" << "NeufP" << QVariant(40) << QList<Frappe> {{"NeufP", "5"}, {"NeufP", "40"}}
            << QVariantMap {{"NeufP", 40.0}};
        QTest::newRow("variété, 5 écrit puis vidée")
            << false << "1a" << "NeufP" << nul << QList<Frappe> {{"NeufP", "5"}, {"NeufP", ""}}
            << QVariantMap {{"NeufP", nul}};
        // "abc" is refused and empties NeufP, and NSGP's write leaves the 40 in place. "1\b" then
        // types 1 and erases it, so the box is emptied by a keystroke and NeufP becomes Null.
        QTest::newRow("variété, refusée, une autre écrite, puis vidée exprès")
            << false << "1a" << "NeufP" << QVariant(40)
            << QList<Frappe> {{"NeufP", "abc", false}, {"NSGP", "2"}, {"NeufP", "1\b"}}
            << QVariantMap {{"NeufP", nul}, {"NSGP", 2.0}};
        QTest::newRow("oblitération, 5 écrit puis 40 remis")
            << true << "1-O1" << "OblitereP" << QVariant(40) << QList<Frappe> {{"OblitereP", "5"}, {"OblitereP", "40"}}
            << QVariantMap {{"OblitereP", 40.0}};
    }

    void prixApresUneEcritureDeLaCarte()
    {
        QFETCH(bool, obliteration);
        QFETCH(QString, dallay);
        QFETCH(QString, boite);
        QFETCH(QVariant, stocke);
        QFETCH(QList<Frappe>, frappes);
        QFETCH(QVariantMap, attendus);
        ouvrirCollection(QStringLiteral("2"));
        // The first box gets a row only when the data row stores a price.
        if (!stocke.isNull()) {
            CnxPerso->executer(QStringLiteral("INSERT INTO CotationsP (Dallay, Collection, %1) VALUES (?, 2, ?)").arg(boite),
                {dallay, stocke});
        }
        auto carte = ouvrirSousCarte(f, obliteration, dallay);
        QVERIFY(carte);
        choisirCotesPerso(carte.get());
        // A null QVariant turns into an empty string, so a box with nothing stored must show
        // empty.
        QCOMPARE(carte->findChild<QLineEdit*>(boite)->text(), stocke.toString());
        int refus = 0;
        for (const Frappe& frappe : frappes) {
            if (!frappe.acceptee) {
                plateforme->repondreMessage(Reponse::OK);
                ++refus;
            }
            QCOMPARE(saisirEtQuitter(carte.get(), frappe.boite, frappe.texte), frappe.acceptee);
        }
        // Exactly one message per refused typing, and none for an accepted one.
        QCOMPARE(plateforme->messages().size(), refus);
        for (auto attendu = attendus.cbegin(); attendu != attendus.cend(); ++attendu) {
            const QVariant prix = CnxPerso->valeur(
                QStringLiteral("SELECT %1 FROM CotationsP WHERE Dallay = ? AND Collection = 2").arg(attendu.key()), {dallay});
            // Nullness is compared first, with the column name as the failure message; the value
            // is compared only when a price is stored.
            QVERIFY2(prix.isNull() == attendu.value().isNull(), qPrintable(attendu.key()));
            if (!prix.isNull())
                QCOMPARE(prix.toDouble(), attendu.value().toDouble());
        }
    }

    void prixPersonnelsDeLaCollectionOuverte()
    {
        // The price is stored for collection 3 before collection 2 is opened.
        CnxPerso->executer(QStringLiteral("INSERT INTO CotationsP (Dallay, Collection, NeufP) VALUES ('1a', 3, 40)"));
        ouvrirCollection(QStringLiteral("2"));
        auto carte = ouvrir(QStringLiteral("1a"));
        QVERIFY(carte);
        choisirCotesPerso(carte.get());
        // Collection 3's price is not shown to collection 2.
        QCOMPARE(carte->findChild<QLineEdit*>(QStringLiteral("NeufP"))->text(), QString());
        plateforme->repondreMessage(Reponse::OK);
        // 1000000,5 is over the limit and refused with a message that gives no range. The box is
        // emptied, and nothing is written for collection 2.
        QVERIFY(!saisirEtQuitter(carte.get(), QStringLiteral("OblitereP"), QStringLiteral("1000000,5")));
        QCOMPARE(plateforme->messages().size(), 1);
        QCOMPARE(plateforme->messages().first().texte, QStringLiteral("Vous devez entrer une valeur"));
        QCOMPARE(plateforme->messages().first().titre, QStringLiteral("Saisie incorrecte"));
        QCOMPARE(carte->findChild<QLineEdit*>(QStringLiteral("OblitereP"))->text(), QString());
        QCOMPARE(CnxPerso->valeur(QStringLiteral("SELECT count(*) FROM CotationsP WHERE Collection = 2")).toInt(), 0);
        // 1000000 itself is accepted. Once it is stored, the fourth row (OblitereP's) becomes the
        // only visible one.
        QVERIFY(saisirEtQuitter(carte.get(), QStringLiteral("OblitereP"), QStringLiteral("1000000")));
        QCOMPARE(lignesVisibles(*carte), (QList<bool> {false, false, false, true, false}));
        QCOMPARE(CnxPerso->valeur(QStringLiteral("SELECT OblitereP FROM CotationsP WHERE Dallay = '1a' AND Collection = 2")).toDouble(),
            1000000.0);
        // Writing collection 2's price leaves collection 3's stored price unchanged.
        QCOMPARE(CnxPerso->valeur(QStringLiteral("SELECT NeufP FROM CotationsP WHERE Dallay = '1a' AND Collection = 3")).toDouble(), 40.0);
        // Emptied, the price is stored as none and its row hidden.
        QVERIFY(saisirEtQuitter(carte.get(), QStringLiteral("OblitereP"), QString()));
        QVERIFY(!carte->grille()->ligneVisible(3));
        QVERIFY(CnxPerso->valeur(QStringLiteral("SELECT OblitereP FROM CotationsP WHERE Dallay = '1a' AND Collection = 2")).isNull());
    }

    void varieteInconnue()
    {
        ouvrirCollection(QStringLiteral("2"));
        // With no selection, the card gets no key: Dallay is empty and every input control is
        // disabled.
        f->ListeVarietes()->clearSelection();
        // Built directly on the stack rather than through ouvrir, because activer is not the point
        // here; closing it must still write nothing.
        OFormFicheVarietes carte(f->ListeVarietes()->BoundText(), f);
        QCOMPARE(carte.Dallay()->text(), QString());
        for (QWidget* w : carte.grille()->controlesSaisie())
            QVERIFY(!w->isEnabled());
        const qint64 ecrit = ecritures();
        carte.reject();
        QCOMPARE(ecritures(), ecrit);
    }

    void image()
    {
        QTemporaryDir disque;
        // Builds a disc in a temporary folder with a database at DATAS/FR_BINP.DOV, holding one
        // blue PNG in Imagevrt3 for 1a.
        DossierTest::creerDisque(disque.path(), QStringLiteral("DATAS/FR_BINP.DOV"), [](const Connexion& cnx) {
            cnx.executer(QStringLiteral("INSERT INTO VarietesPCT (Dallay, Imagevrt3) VALUES ('1a', ?)"), {OctetsPng(Qt::blue)});
        });
        // The program reads the disc from LecteurCD, and OuvrirBaseCD opens its database before
        // the card is built.
        LecteurCD = disque.path();
        OuvrirBaseCD();
        auto carte = ouvrir(QStringLiteral("1a"));
        QVERIFY(carte);
        auto* image = carte->findChild<BoiteImage*>(QStringLiteral("Picture1"));
        QVERIFY(!image->estVide());
        const QImage vu = image->contenu();
        // Comparing the centre pixel checks that the stored picture is the one shown, whatever
        // scaling the box applies.
        QCOMPARE(QColor(vu.pixel(vu.width() / 2, vu.height() / 2)), QColor(Qt::blue));
        auto autre = ouvrir(QStringLiteral("1b"));
        // 1b has no image on the disc, so its box stays empty.
        QVERIFY(autre->findChild<BoiteImage*>(QStringLiteral("Picture1"))->estVide());
        // Clears the disc path before the temporary folder is deleted at the end of the scope.
        LecteurCD.clear();
    }
};

ENREGISTRER_TEST(TestVarietes)
#include "test_varietes.moc"
