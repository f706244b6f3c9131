// The card's price source, the open collection's own prices and the personal number.

#include "card/Fiche.h"
#include "card/FicheTest.h"
#include "card/OFormFiche.h"
#include "data/Source.h"
#include "shell/EcranPrincipal.h"
#include "shell/ValidationSortie.h"
#include "support/Attente.h"
#include "support/ProgrammeTest.h"
#include "support/Suite.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSlider>
#include <QScopeGuard>
#include <QTabBar>
#include <QtTest>

#include <optional>

namespace {

const QStringList BoitesPerso = {QStringLiteral("NeufP"), QStringLiteral("NeufAvecCharnieresP"), QStringLiteral("NSGP"),
    QStringLiteral("OblitereP"), QStringLiteral("LettreP")};
const QStringList ColonnesPerso = {QStringLiteral("NeufP"), QStringLiteral("NeufAvecCharniereP"), QStringLiteral("NSGP"),
    QStringLiteral("OblitereP"), QStringLiteral("LettreP")};

QVariant prixStocke(const QString& colonne, int collection, const QString& dallay = QStringLiteral("1"))
{
    return CnxPerso->valeur(
        QStringLiteral("SELECT %1 FROM CotationsP WHERE Dallay = ? AND Collection = ?").arg(colonne), {dallay, collection});
}

// When another connection holding the personal database for writing lets it go.
enum Verrou { SansVerrou, LibereSousLeMessage, LibereEnsuite };

int lignesCotes(int collection)
{
    return CnxPerso->valeur(QStringLiteral("SELECT count(*) FROM CotationsP WHERE Collection = ?"), {collection}).toInt();
}

}  // namespace

class TestCotes : public QObject {
    Q_OBJECT

    std::unique_ptr<ProgrammeTest> p;
    OFormFiche* f = nullptr;
    QComboBox* cote = nullptr;

    void choisir(int index)
    {
        cote->setCurrentIndex(index);
        emit cote->activated(index);
    }

    // The user types into a box and leaves it.
    bool saisir(const QString& nom, const QString& texte)
    {
        auto* boite = f->findChild<QLineEdit*>(nom);
        boite->setFocus();
        if (!QTest::qWaitFor([&] { return QApplication::focusWidget() == boite; }, AttenteMaximale))
            return false;
        taper(boite, texte);
        return f->validation()->validerChampActif();
    }

    // Collection 3's own prices shown on stamp 1 (N 99), 42 typed as N's while the personal database can
    // never be written (here the file read-only); null when the box could not take the focus. With
    // `detention`, the holdings were edited first: N ticked, 4 copies.
    QLineEdit* prixTapeSansPouvoirLEcrire(bool detention = false)
    {
        ouvrirCollection(QStringLiteral("3"));
        choisir(1);
        if (detention) {
            QTest::mouseClick(f->grille()->Qte(0), Qt::LeftButton);
            if (!saisir(QStringLiteral("QtesN"), QStringLiteral("4")) || ModifFiche != 1)
                return nullptr;
        }
        auto* boite = f->findChild<QLineEdit*>(QStringLiteral("NeufP"));
        boite->setFocus();
        if (!QTest::qWaitFor([&] { return QApplication::focusWidget() == boite; }, AttenteMaximale))
            return nullptr;
        CnxPerso->executer(QStringLiteral("PRAGMA query_only = 1"));
        taper(boite, QStringLiteral("42"));
        return boite;
    }

    QList<bool> lignesVisibles() const
    {
        QList<bool> v;
        for (int i = 0; i < 5; ++i)
            v << f->grille()->ligneVisible(i);
        return v;
    }

private slots:
    void init()
    {
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
        p = std::make_unique<ProgrammeTest>(remplirPerso);
        p->dossier.creerCatalogue(remplirCatalogue);
        QVERIFY(p->demarrer());
        f = qobject_cast<OFormFiche*>(EcranSiCharge(1));
        cote = f->findChild<QComboBox*>(QStringLiteral("CoteChoisie"));
        f->window()->show();
        QApplication::setActiveWindow(f->window());
        QVERIFY(QTest::qWaitForWindowActive(f->window(), AttenteMaximale));
    }

    void cleanup()
    {
        p.reset();
        QLocale::setDefault(QLocale::c());
    }

    // The strip as the user reads it: over each condition's price, that condition's heading and tip, the
    // postmark and the envelope standing for the used and on-cover prices.
    void enTetesDesCotes_data()
    {
        QTest::addColumn<QString>("prix");  // the condition's price label
        QTest::addColumn<QString>("affiche");
        QTest::addColumn<QString>("entete");
        QTest::addColumn<QString>("infobulle");
        QTest::newRow("N") << "Neuf" << "10" << "Neuf **" << "Neuf sans charnière";
        QTest::newRow("NC") << "NeufAvecCharnieres" << "" << "Neuf *" << "Neuf avec charnière ou trace charn.";
        QTest::newRow("NSG") << "NSG" << "0" << "Neuf (*)" << "Neuf sans gomme";
        QTest::newRow("O") << "Oblitere" << "4" << QStringLiteral("\u229A") << "Oblitéré";
        QTest::newRow("L") << "Lettre" << "12,5" << QStringLiteral("\u2709") << "Sur lettre";
    }

    void enTetesDesCotes()
    {
        QFETCH(QString, prix);
        QFETCH(QString, affiche);
        QFETCH(QString, entete);
        QFETCH(QString, infobulle);
        const auto* cote = f->findChild<QLabel*>(prix);
        QVERIFY2(cote, qPrintable(prix));
        QCOMPARE(cote->text(), affiche);
        // The heading is the label standing right over the price, as wide as it.
        const QLabel* titre = nullptr;
        for (const QLabel* l : f->findChildren<QLabel*>()) {
            if (l->parentWidget() == cote->parentWidget() && l->isVisible() && l->x() == cote->x()
                && l->width() == cote->width() && l->geometry().bottom() < cote->y()
                && (!titre || l->y() > titre->y()))
                titre = l;
        }
        QVERIFY2(titre, qPrintable(prix));
        QCOMPARE(titre->text(), entete);
        QCOMPARE(titre->toolTip(), infobulle);
    }

    void persoSansCollectionRefuse()
    {
        p->plateforme.repondreMessage(Reponse::OK);
        choisir(1);
        QCOMPARE(p->plateforme.messages().size(), 1);
        QCOMPARE(p->plateforme.messages().first().texte,
            QStringLiteral("Il faut ouvrir une collection avant d'accéder aux cotes personnelles"));
        QCOMPARE(p->plateforme.messages().first().titre, QStringLiteral("Impossible d'afficher"));
        QCOMPARE(cote->currentText(), QStringLiteral("Cotes DALLAY"));
        QVERIFY(!f->findChild<QLabel*>(QStringLiteral("Neuf"))->isHidden());
        QVERIFY(f->findChild<QLineEdit*>(QStringLiteral("NeufP"))->isHidden());
        QCOMPARE(texte("Neuf"), QStringLiteral("10"));
    }

    void basculeEntreLesSources()
    {
        ouvrirCollection(QStringLiteral("2"));
        QCOMPARE(lignesVisibles(), (QList<bool> {true, false, true, true, true}));
        choisir(1);
        QVERIFY(p->plateforme.messages().isEmpty());
        // Collection 3's prices of this stamp are not collection 2's: nothing to show, every row hidden.
        for (const QString& b : BoitesPerso) {
            QVERIFY(!f->findChild<QLineEdit*>(b)->isHidden());
            QCOMPARE(f->findChild<QLineEdit*>(b)->text(), QString());
        }
        QVERIFY(f->findChild<QLabel*>(QStringLiteral("Neuf"))->isHidden());
        QCOMPARE(lignesVisibles(), (QList<bool> {false, false, false, false, false}));
        QCOMPARE(f->grille()->ValeurCollection()->text(), QStringLiteral("0,0"));

        QVERIFY(saisir(QStringLiteral("NeufP"), QStringLiteral("20")));
        QCOMPARE(lignesVisibles(), (QList<bool> {true, false, false, false, false}));
        // N held: 2 copies at 150 % of 20.
        QCOMPARE(f->grille()->ValeurCollection()->text(), QStringLiteral("60,0"));
        QCOMPARE(prixStocke(QStringLiteral("NeufP"), 2).toDouble(), 20.0);
        QVERIFY(prixStocke(QStringLiteral("LettreP"), 2).isNull());
        QCOMPARE(prixStocke(QStringLiteral("NeufP"), 3).toDouble(), 99.0);
        QCOMPARE(lignesCotes(2), 1);

        // The other collection sees its own prices only.
        ouvrirCollection(QStringLiteral("3"));
        QCOMPARE(texte("NeufP"), QStringLiteral("99"));
        QCOMPARE(texte("LettreP"), QStringLiteral("7"));
        QCOMPARE(lignesVisibles(), (QList<bool> {true, false, false, false, true}));

        choisir(0);
        QCOMPARE(texte("Neuf"), QStringLiteral("10"));
        QVERIFY(f->findChild<QLineEdit*>(QStringLiteral("NeufP"))->isHidden());
        QCOMPARE(lignesVisibles(), (QList<bool> {true, false, true, true, true}));
        QCOMPARE(ModifFiche, 0);
    }

    void fermerLaCollectionRevientAuCatalogue()
    {
        ouvrirCollection(QStringLiteral("3"));
        choisir(1);
        QCOMPARE(texte("NeufP"), QStringLiteral("99"));
        ouvrirCollection(QString());
        QCOMPARE(cote->currentText(), QStringLiteral("Cotes DALLAY"));
        QVERIFY(!f->findChild<QLabel*>(QStringLiteral("Neuf"))->isHidden());
        QVERIFY(f->findChild<QLineEdit*>(QStringLiteral("NeufP"))->isHidden());
        QCOMPARE(lignesVisibles(), (QList<bool> {true, false, true, true, true}));
    }

    void bornesDesPrix_data()
    {
        QTest::addColumn<QString>("saisi");
        QTest::addColumn<bool>("accepte");
        QTest::newRow("0") << "0" << true;
        QTest::newRow("1000000") << "1000000" << true;
        QTest::newRow("décimal") << "12,5" << true;
        QTest::newRow("1000000,01") << "1000000,01" << false;
        QTest::newRow("négatif") << "-1" << false;
        QTest::newRow("texte") << "cher" << false;
        QTest::newRow("nan") << "nan" << false;
        QTest::newRow("NaN") << "NaN" << false;
        QTest::newRow("inf") << "inf" << false;
        QTest::newRow("-inf") << "-inf" << false;
        QTest::newRow("infinity") << "infinity" << false;
    }

    void bornesDesPrix()
    {
        QFETCH(QString, saisi);
        QFETCH(bool, accepte);
        ouvrirCollection(QStringLiteral("2"));
        choisir(1);
        for (int i = 0; i < 5; ++i) {
            if (!accepte)
                p->plateforme.repondreMessage(Reponse::OK);
            QCOMPARE(saisir(BoitesPerso.at(i), saisi), accepte);
            QCOMPARE(f->grille()->ligneVisible(i), accepte);
            const QVariant stocke = prixStocke(ColonnesPerso.at(i), 2);
            if (accepte) {
                QCOMPARE(stocke.toDouble(), double(float(QLocale().toDouble(saisi))));
            } else {
                QCOMPARE(texte(BoitesPerso.at(i).toUtf8().constData()), QString());
                QVERIFY(stocke.isNull());
            }
        }
        const QList<Message> vus = p->plateforme.messages();
        QCOMPARE(vus.size(), accepte ? 0 : 5);
        for (const Message& m : vus) {
            QCOMPARE(m.texte, QStringLiteral("Vous devez entrer une valeur"));
            QCOMPARE(m.titre, QStringLiteral("Saisie incorrecte"));
        }
        QCOMPARE(ModifFiche, 0);
    }

    void viderUnPrixStockeNul()
    {
        ouvrirCollection(QStringLiteral("3"));
        choisir(1);
        QVERIFY(saisir(QStringLiteral("NeufP"), QString()));
        QVERIFY(!f->grille()->ligneVisible(0));
        QVERIFY(prixStocke(QStringLiteral("NeufP"), 3).isNull());
        QCOMPARE(prixStocke(QStringLiteral("LettreP"), 3).toDouble(), 7.0);
        f->BoutonBas_Click();
        f->BoutonHaut_Click();
        QCOMPARE(texte("NeufP"), QString());
        QVERIFY(!f->grille()->ligneVisible(0));
    }

    // A price refused as typed empties its box but is no price of the user's: writing another box keeps
    // the one stored. Collection 3 has N 99 and L 7 for stamp 1.
    void prixRefuseGardeLePrixStocke()
    {
        ouvrirCollection(QStringLiteral("3"));
        choisir(1);
        QCOMPARE(texte("LettreP"), QStringLiteral("7"));
        p->plateforme.repondreMessage(Reponse::OK);
        QVERIFY(!saisir(QStringLiteral("LettreP"), QStringLiteral("nan")));
        QCOMPARE(texte("LettreP"), QString());
        QVERIFY(saisir(QStringLiteral("NeufP"), QStringLiteral("5")));
        QCOMPARE(prixStocke(QStringLiteral("NeufP"), 3).toDouble(), 5.0);
        QCOMPARE(prixStocke(QStringLiteral("LettreP"), 3).toDouble(), 7.0);
        f->BoutonBas_Click();
        f->BoutonHaut_Click();
        QCOMPARE(texte("LettreP"), QStringLiteral("7"));
        // Shown again, the box holds the stored price: emptied on purpose now, it is stored Null.
        QVERIFY(saisir(QStringLiteral("LettreP"), QString()));
        QVERIFY(prixStocke(QStringLiteral("LettreP"), 3).isNull());
        QCOMPARE(prixStocke(QStringLiteral("NeufP"), 3).toDouble(), 5.0);
    }

    // Another program holds the personal database for writing while a price is typed: the price waits in
    // its box, the card does not move away from it, and it is written once the database is free.
    void prixEcritQuandLaBaseSeLibere()
    {
        ouvrirCollection(QStringLiteral("2"));
        choisir(1);
        auto* boite = f->findChild<QLineEdit*>(QStringLiteral("NeufP"));
        {
            Connexion autre;
            autre.ouvrir(CheminBasePerso(), Connexion::Mode::LectureEcriture);
            autre.executer(QStringLiteral("BEGIN IMMEDIATE"));
            boite->setFocus();
            QVERIFY(QTest::qWaitFor([&] { return QApplication::focusWidget() == boite; }, AttenteMaximale));
            taper(boite, QStringLiteral("42"));
            p->plateforme.repondreMessage(Reponse::OK);
            QTest::keyClick(boite, Qt::Key_Tab);
            QCOMPARE(p->plateforme.messages().size(), 1);
            QCOMPARE(p->plateforme.messages().first().titre, QStringLiteral("Erreur"));
            QVERIFY(QTest::qWaitFor([&] { return QApplication::focusWidget() == boite; }, AttenteMaximale));
            QCOMPARE(boite->text(), QStringLiteral("42"));
            QVERIFY(prixStocke(QStringLiteral("NeufP"), 2).isNull());

            p->plateforme.repondreMessage(Reponse::OK);
            QTest::keyClick(boite, Qt::Key_PageDown);
            QCOMPARE(p->plateforme.messages().size(), 2);
            QCOMPARE(texte("Dallay"), QStringLiteral("1"));
            QCOMPARE(boite->text(), QStringLiteral("42"));
        }
        QTest::keyClick(boite, Qt::Key_PageDown);
        QCOMPARE(p->plateforme.messages().size(), 2);
        QCOMPARE(texte("Dallay"), QStringLiteral("2"));
        QCOMPARE(prixStocke(QStringLiteral("NeufP"), 2).toDouble(), 42.0);
        f->BoutonHaut_Click();
        QCOMPARE(texte("NeufP"), QStringLiteral("42"));
        QCOMPARE(ModifFiche, 0);
    }

    // A price typed while the personal database can never be written (here the file read-only): the
    // card asks whether to set it aside. Set aside, the box shows the stored price again and the card
    // may be left; kept, the price waits in its box as for a lock. Collection 3 has N 99 for stamp 1.
    // The question speaks of the card's edits: holdings edited before the price are set aside with it,
    // or kept with it, though the card is not left.
    void prixImpossibleAEcrire_data()
    {
        QTest::addColumn<bool>("detention");
        QTest::addColumn<int>("reponse");
        QTest::addColumn<QString>("affiche");
        QTest::addColumn<QString>("apresPageSuivante");
        QTest::newRow("abandonné") << false << int(Reponse::Oui) << "99" << "2";
        QTest::newRow("gardé") << false << int(Reponse::Non) << "42" << "1";
        QTest::newRow("abandonné avec la détention") << true << int(Reponse::Oui) << "99" << "2";
        QTest::newRow("gardé avec la détention") << true << int(Reponse::Non) << "42" << "1";
    }

    void prixImpossibleAEcrire()
    {
        QFETCH(bool, detention);
        QFETCH(int, reponse);
        QFETCH(QString, affiche);
        QFETCH(QString, apresPageSuivante);
        const auto rendre = qScopeGuard([] { CnxPerso->executer(QStringLiteral("PRAGMA query_only = 0")); });
        QLineEdit* boite = prixTapeSansPouvoirLEcrire(detention);
        QVERIFY(boite);
        p->plateforme.repondreMessage(Reponse(reponse));
        QTest::keyClick(boite, Qt::Key_Tab);
        QCOMPARE(p->plateforme.messages().size(), 1);
        QCOMPARE(p->plateforme.messages().first().boutons, Boutons::OuiNon);
        QVERIFY(p->plateforme.messages().first().texte.contains(QStringLiteral("en lecture seule")));
        QCOMPARE(boite->text(), affiche);
        QCOMPARE(prixStocke(QStringLiteral("NeufP"), 3).toDouble(), 99.0);
        if (detention) {
            const bool garde = Reponse(reponse) == Reponse::Non;
            QCOMPARE(ModifFiche, garde ? 1 : 0);
            QCOMPARE(f->grille()->Qte(0)->isChecked(), garde);
            QCOMPARE(f->grille()->Qtes(0)->text(), garde ? QStringLiteral("4") : QString());
        }
        if (Reponse(reponse) == Reponse::Non)
            p->plateforme.repondreMessage(Reponse::Non);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown);
        QCOMPARE(texte("Dallay"), apresPageSuivante);
        QCOMPARE(prixStocke(QStringLiteral("NeufP"), 3).toDouble(), 99.0);
        QCOMPARE(p->plateforme.messages().size(), Reponse(reponse) == Reponse::Non ? 2 : 1);
        QCOMPARE(CnxPerso->valeur(QStringLiteral("SELECT count(*) FROM Collection WHERE Collection = 3")).toInt(), 0);
    }

    // A personal box entered and left with its text as stored (empty, or collection 3's N 99 for stamp 1;
    // untouched, or a figure typed and taken back) has nothing to write: while the personal database can
    // never be written, leaving it with Tab or with a press in the slider's groove asks nothing, and the
    // press moves the card at once.
    void prixLaisseSansChangement_data()
    {
        QTest::addColumn<QString>("boite");
        QTest::addColumn<QString>("frappe");  // typed, then taken back key by key
        QTest::addColumn<bool>("sillon");
        for (const bool sillon : {false, true}) {
            const char* geste = sillon ? "sillon" : "Tab";
            QTest::addRow("vide, %s", geste) << "NSGP" << "" << sillon;
            QTest::addRow("prix stocké, %s", geste) << "NeufP" << "" << sillon;
            QTest::addRow("vide, 5 tapé puis effacé, %s", geste) << "NSGP" << "5" << sillon;
        }
    }

    void prixLaisseSansChangement()
    {
        QFETCH(QString, boite);
        QFETCH(QString, frappe);
        QFETCH(bool, sillon);
        ouvrirCollection(QStringLiteral("3"));
        choisir(1);
        const int avant = lignesCotes(3);
        auto* b = f->findChild<QLineEdit*>(boite);
        const QString affiche = b->text();
        b->setFocus();
        QVERIFY(QTest::qWaitFor([&] { return QApplication::focusWidget() == b; }, AttenteMaximale));
        CnxPerso->executer(QStringLiteral("PRAGMA query_only = 1"));
        const auto rendre = qScopeGuard([] { CnxPerso->executer(QStringLiteral("PRAGMA query_only = 0")); });
        QTest::keyClicks(b, frappe);
        for (int i = 0; i < frappe.size(); ++i)
            QTest::keyClick(b, Qt::Key_Backspace);
        QCOMPARE(b->text(), affiche);
        if (sillon) {
            auto* curseur = f->findChild<QSlider*>(QStringLiteral("SliderFiches"));
            QTest::mouseClick(curseur, Qt::LeftButton, {}, QPoint(curseur->width() / 2, curseur->height() - 4));
            QVERIFY(QTest::qWaitFor([] { return texte("Dallay") == QStringLiteral("5"); }, AttenteMaximale));
        } else {
            QTest::keyClick(b, Qt::Key_Tab);
            QVERIFY(QApplication::focusWidget() != b);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown);
            QCOMPARE(texte("Dallay"), QStringLiteral("2"));
        }
        QCOMPARE(p->plateforme.messages().size(), 0);
        QCOMPARE(prixStocke(QStringLiteral("NeufP"), 3).toDouble(), 99.0);
        QCOMPARE(lignesCotes(3), avant);
    }

    // The same price, left with a press on a button of the card that opens a window. The question comes
    // up as the press takes the focus and takes the button's release; set aside, the press goes on and the
    // window opens at once, as a move goes on; kept, the card stays with the price and nothing opens.
    void prixImpossiblePuisBouton_data()
    {
        QTest::addColumn<QString>("bouton");
        QTest::addColumn<int>("onglet");
        QTest::addColumn<QString>("fenetre");
        QTest::addColumn<int>("reponse");
        QTest::addColumn<QString>("affiche");
        QTest::newRow("thèmes, abandonné") << "BoutonThemesPersos" << 3 << "OFormFicheThemes" << int(Reponse::Oui) << "99";
        QTest::newRow("thèmes, gardé") << "BoutonThemesPersos" << 3 << QString() << int(Reponse::Non) << "42";
        QTest::newRow("illustration, abandonné")
            << "BoutonIllustration1" << 0 << "OFormFicheIllustration1" << int(Reponse::Oui) << "99";
    }

    void prixImpossiblePuisBouton()
    {
        QFETCH(QString, bouton);
        QFETCH(int, onglet);
        QFETCH(QString, fenetre);
        QFETCH(int, reponse);
        QFETCH(QString, affiche);
        const auto rendre = qScopeGuard([] { CnxPerso->executer(QStringLiteral("PRAGMA query_only = 0")); });
        QLineEdit* boite = prixTapeSansPouvoirLEcrire();
        QVERIFY(boite);
        f->findChild<QTabBar*>(QStringLiteral("SousOnglets"))->setCurrentIndex(onglet);
        auto* b = f->findChild<QPushButton*>(bouton);
        QVERIFY(b->isVisible());
        p->plateforme.repondreMessage(Reponse(reponse));
        if (!fenetre.isEmpty())
            p->plateforme.repondreDialogue([](QDialog&) { return int(QDialog::Rejected); });
        // The press alone: its release went to the question.
        QTest::mousePress(b, Qt::LeftButton);
        // Set aside, the press goes on once the release given back to the button reaches it.
        const QStringList ouvertes = fenetre.isEmpty() ? QStringList() : QStringList {fenetre};
        QVERIFY(QTest::qWaitFor([&] { return p->plateforme.dialoguesMontres() == ouvertes; }, AttenteMaximale));
        // Time for a second question, or for a window that must not open, to come up.
        QTest::qWait(200);
        QCOMPARE(p->plateforme.messages().size(), 1);
        QCOMPARE(p->plateforme.messages().first().boutons, Boutons::OuiNon);
        QCOMPARE(p->plateforme.dialoguesMontres(), ouvertes);
        QCOMPARE(boite->text(), affiche);
        QCOMPARE(texte("Dallay"), QStringLiteral("1"));
        QCOMPARE(prixStocke(QStringLiteral("NeufP"), 3).toDouble(), 99.0);
    }

    // A price and holdings both waiting for their write on a stamp without either (the last: N ticked,
    // 4 copies, then 12 as its own N price), left while the personal database refuses them: a press in
    // the slider's groove (above the thumb: the first stamp), on "Chercher" (3A asked) or Page précédente.
    // The price is written first and its question speaks for the whole card: one question or message for
    // one leave. Set aside, the card goes where it was asked and nothing of either is left to write; kept,
    // or refused for a lock, the card stays with both as typed, the slider on the stamp shown, and both
    // are stored at the next move once the cause is gone.
    void prixEtDetentionEnAttente_data()
    {
        QTest::addColumn<QString>("geste");
        QTest::addColumn<QString>("cause");
        QTest::addColumn<int>("reponse");
        QTest::addColumn<QString>("arrivee");
        QTest::addColumn<int>("position");
        const QString seule = QStringLiteral("lecture seule");
        const QString verrou = QStringLiteral("verrou");
        // Each gesture, and where it leads once the card may go: the stamp, and the slider, which only
        // the user's moves of it move.
        const struct {
            const char* geste;
            const char* loin;
            int position;
        } gestes[] = {{"sillon", "1", 1}, {"Chercher", "3A", 5}, {"Page précédente", "4", 5}};
        for (const auto& g : gestes) {
            const QString geste = QString::fromUtf8(g.geste);
            QTest::addRow("%s, abandonné", g.geste) << geste << seule << int(Reponse::Oui) << g.loin << g.position;
            QTest::addRow("%s, gardé", g.geste) << geste << seule << int(Reponse::Non) << "5" << 5;
            QTest::addRow("%s, verrou", g.geste) << geste << verrou << int(Reponse::OK) << "5" << 5;
        }
    }

    void prixEtDetentionEnAttente()
    {
        QFETCH(QString, geste);
        QFETCH(QString, cause);
        QFETCH(int, reponse);
        QFETCH(QString, arrivee);
        QFETCH(int, position);
        GrilleDetention* g = f->grille();
        auto* curseur = f->findChild<QSlider*>(QStringLiteral("SliderFiches"));
        auto* neuf = f->findChild<QLineEdit*>(QStringLiteral("NeufP"));
        auto stockes = [](const QString& table) {
            return CnxPerso->valeur(QStringLiteral("SELECT count(*) FROM %1 WHERE Dallay = '5'").arg(table)).toInt();
        };
        ouvrirCollection(QStringLiteral("2"));
        // The slider stands where the user put it: on the last stamp.
        QTest::mouseClick(curseur, Qt::LeftButton, {}, QPoint(curseur->width() / 2, curseur->height() - 4));
        QVERIFY(QTest::qWaitFor([] { return texte("Dallay") == QStringLiteral("5"); }, AttenteMaximale));
        QCOMPARE(curseur->value(), 5);
        QTest::mouseClick(g->Qte(0), Qt::LeftButton);
        QVERIFY(g->Qte(0)->isChecked());
        QVERIFY(saisir(QStringLiteral("QtesN"), QStringLiteral("4")));
        QCOMPARE(ModifFiche, 1);
        choisir(1);
        // Stamp 5 has no price of its own: its rows are hidden until one is typed.
        QVERIFY(!g->ligneVisible(0));
        neuf->setFocus();
        QVERIFY(QTest::qWaitFor([&] { return QApplication::focusWidget() == neuf; }, AttenteMaximale));
        taper(neuf, QStringLiteral("12"));
        if (geste == QStringLiteral("Chercher"))
            f->findChild<QComboBox*>(QStringLiteral("DallayChoisi"))->setEditText(QStringLiteral("3A"));
        std::optional<Connexion> autre;
        const auto liberer = qScopeGuard([&] {
            autre.reset();
            CnxPerso->executer(QStringLiteral("PRAGMA query_only = 0"));
        });
        if (cause == QStringLiteral("verrou")) {
            autre.emplace();
            autre->ouvrir(CheminBasePerso(), Connexion::Mode::LectureEcriture);
            autre->executer(QStringLiteral("BEGIN IMMEDIATE"));
        } else {
            CnxPerso->executer(QStringLiteral("PRAGMA query_only = 1"));
        }
        p->plateforme.repondreMessage(Reponse(reponse));
        // A press alone: a question takes the button's release.
        if (geste == QStringLiteral("sillon"))
            QTest::mousePress(curseur, Qt::LeftButton, {}, QPoint(curseur->width() / 2, curseur->height() / 4));
        else if (geste == QStringLiteral("Chercher"))
            QTest::mousePress(f->findChild<QPushButton*>(QStringLiteral("BoutonRechercher")), Qt::LeftButton);
        else
            QTest::keyClick(neuf, Qt::Key_PageUp);
        // Set aside, the move goes on once the release given back to the press reaches its control and the
        // move queued behind it has run.
        QVERIFY(QTest::qWaitFor(
            [&] { return texte("Dallay") == arrivee && curseur->value() == position; }, AttenteMaximale));
        // Time for a second question, for the slider to page on, for the move to go further.
        QTest::qWait(500);
        QCOMPARE(p->plateforme.messages().size(), 1);
        const auto question = p->plateforme.messages().first();
        QCOMPARE(question.titre, QStringLiteral("Erreur"));
        QCOMPARE(question.boutons, Reponse(reponse) == Reponse::OK ? Boutons::OK : Boutons::OuiNon);
        QCOMPARE(texte("Dallay"), arrivee);
        QCOMPARE(curseur->value(), position);
        QCOMPARE(stockes(QStringLiteral("Collection")), 0);
        QCOMPARE(stockes(QStringLiteral("CotationsP")), 0);
        if (Reponse(reponse) == Reponse::Oui) {
            QCOMPARE(ModifFiche, 0);
            // Back on the stamp, the database still read-only: nothing waits, nothing is asked.
            f->BoutonFin_Click();
            QCOMPARE(texte("Dallay"), QStringLiteral("5"));
            QVERIFY(!g->Qte(0)->isChecked());
            QCOMPARE(g->Qtes(0)->text(), QString());
            QCOMPARE(neuf->text(), QString());
            f->BoutonHaut_Click();
            QCOMPARE(texte("Dallay"), QStringLiteral("4"));
            QCOMPARE(p->plateforme.messages().size(), 1);
            return;
        }
        QCOMPARE(ModifFiche, 1);
        QVERIFY(g->ligneVisible(0));
        QVERIFY(g->Qte(0)->isChecked());
        QCOMPARE(g->Qtes(0)->text(), QStringLiteral("4"));
        QCOMPARE(neuf->text(), QStringLiteral("12"));
        QCOMPARE(QApplication::focusWidget(), neuf);
        autre.reset();
        CnxPerso->executer(QStringLiteral("PRAGMA query_only = 0"));
        QTest::keyClick(neuf, Qt::Key_PageUp);
        QCOMPARE(texte("Dallay"), QStringLiteral("4"));
        QCOMPARE(p->plateforme.messages().size(), 1);
        const QString copies = QStringLiteral("SELECT QtesN FROM Collection WHERE Collection = 2 AND Dallay = '5'");
        QCOMPARE(CnxPerso->valeur(copies).toInt(), 4);
        QCOMPARE(prixStocke(QStringLiteral("NeufP"), 2, QStringLiteral("5")).toDouble(), 12.0);
    }

    // A value refused as the user leaves its box with a press in the slider's groove. The slider acts on
    // the press itself, which reaches it only once the refusal is answered; the button's release went to
    // the refusal's box, or comes after it on a slow press. The refusal's box takes the window's
    // activation, which comes back only after the queued calls have run. The press comes to nothing: the
    // card stays on its stamp with the focus back in the box, and the next move goes one stamp, at once.
    // A price whose write the database refused (another program holds it) waits in its box, refused
    // once, and that move writes it: the database freed while the refusal is up, or before the move.
    void refusPuisPressionDansLeCurseur_data()
    {
        QTest::addColumn<QString>("depart");
        QTest::addColumn<bool>("perso");
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QString>("saisi");
        QTest::addColumn<int>("verrou");
        QTest::addColumn<bool>("relache");
        QTest::addColumn<QString>("titre");
        QTest::addColumn<QString>("suivant");
        QTest::newRow("prix") << "2" << true << "NeufP" << "abc" << int(SansVerrou) << false << "Saisie incorrecte" << "3A";
        QTest::newRow("prix, pression lente")
            << "2" << true << "NeufP" << "abc" << int(SansVerrou) << true << "Saisie incorrecte" << "3A";
        QTest::newRow("copies") << "1" << false << "QtesN" << "10000" << int(SansVerrou) << false << "Saisie incorrecte" << "2";
        QTest::newRow("prix retenu, base libérée sous le message")
            << "2" << true << "NeufP" << "42" << int(LibereSousLeMessage) << false << "Erreur" << "3A";
        QTest::newRow("prix retenu, base libérée ensuite")
            << "1" << true << "NeufP" << "42" << int(LibereEnsuite) << false << "Erreur" << "2";
    }

    void refusPuisPressionDansLeCurseur()
    {
        QFETCH(QString, depart);
        QFETCH(bool, perso);
        QFETCH(QString, nom);
        QFETCH(QString, saisi);
        QFETCH(int, verrou);
        QFETCH(bool, relache);
        QFETCH(QString, titre);
        QFETCH(QString, suivant);
        ouvrirCollection(QStringLiteral("2"));
        if (perso)
            choisir(1);
        while (texte("Dallay") != depart)
            f->BoutonBas_Click();
        auto* boite = f->findChild<QLineEdit*>(nom);
        auto* curseur = f->findChild<QSlider*>(QStringLiteral("SliderFiches"));
        QWidget* fenetre = f->window();
        // Below the thumb, short of the last stamp.
        const QPoint sillon(curseur->width() / 2, curseur->height() * 3 / 4);
        std::optional<Connexion> autre;
        if (verrou != SansVerrou) {
            autre.emplace();
            autre->ouvrir(CheminBasePerso(), Connexion::Mode::LectureEcriture);
            autre->executer(QStringLiteral("BEGIN IMMEDIATE"));
        }
        boite->setFocus();
        QVERIFY(QTest::qWaitFor([&] { return QApplication::focusWidget() == boite; }, AttenteMaximale));
        taper(boite, saisi);
        p->plateforme.repondreMessage(Reponse::OK, [&] {
            QApplication::setActiveWindow(nullptr);
            if (verrou == LibereSousLeMessage)
                autre.reset();
        });
        QTest::mousePress(curseur, Qt::LeftButton, {}, sillon);
        if (relache)
            QTest::mouseRelease(curseur, Qt::LeftButton, {}, sillon);
        QApplication::setActiveWindow(fenetre);
        QVERIFY(QTest::qWaitForWindowActive(fenetre, AttenteMaximale));
        // The focus comes back to the box once the calls queued under the refusal have run.
        QVERIFY(QTest::qWaitFor([&] { return QApplication::focusWidget() == boite; }, AttenteMaximale));
        // Time for the slider to page several times, were it paging.
        QTest::qWait(1000);
        QCOMPARE(p->plateforme.messages().size(), 1);
        QCOMPARE(p->plateforme.messages().first().titre, titre);
        QCOMPARE(texte("Dallay"), depart);
        QCOMPARE(QApplication::focusWidget(), boite);
        QCOMPARE(boite->text(), verrou != SansVerrou ? saisi : QString());
        if (verrou != SansVerrou)
            QVERIFY(prixStocke(nom, 2, depart).isNull());
        autre.reset();
        QTest::keyClick(boite, Qt::Key_PageDown);
        QCOMPARE(texte("Dallay"), suivant);
        // Nothing carries the card on, or back.
        QTest::qWait(500);
        QCOMPARE(texte("Dallay"), suivant);
        QCOMPARE(p->plateforme.messages().size(), 1);
        if (verrou != SansVerrou)
            QCOMPARE(prixStocke(nom, 2, depart).toDouble(), 42.0);
    }

    void prixRelusCommeTapes_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("saisi");
        const QLocale fr(QLocale::French, QLocale::France);
        const QLocale en(QLocale::English, QLocale::UnitedStates);
        QTest::newRow("0,1") << fr << "0,1";
        QTest::newRow("12,5") << fr << "12,5";
        QTest::newRow("1000000") << fr << "1000000";
        QTest::newRow("0.1") << en << "0.1";
        QTest::newRow("12.5") << en << "12.5";
        QTest::newRow("en 1000000") << en << "1000000";
    }

    void prixRelusCommeTapes()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, saisi);
        QLocale::setDefault(locale);
        ouvrirCollection(QStringLiteral("2"));
        choisir(1);
        QVERIFY(saisir(QStringLiteral("OblitereP"), saisi));
        const QVariant premier = prixStocke(QStringLiteral("OblitereP"), 2);
        f->BoutonBas_Click();
        f->BoutonHaut_Click();
        QCOMPARE(texte("OblitereP"), saisi);
        // Shown, left again and stored: the same number.
        QVERIFY(saisir(QStringLiteral("OblitereP"), texte("OblitereP")));
        QCOMPARE(prixStocke(QStringLiteral("OblitereP"), 2), premier);
    }

    void numeroPerso()
    {
        auto* boite = f->findChild<QLineEdit*>(QStringLiteral("IDPerso"));
        auto* liste = f->findChild<QComboBox*>(QStringLiteral("PersoChoisi"));
        auto numero = [] { return CnxPerso->valeur(QStringLiteral("SELECT IDPerso FROM CorrespID WHERE Dallay = '2'")); };
        f->BoutonBas_Click();
        QCOMPARE(texte("Dallay"), QStringLiteral("2"));
        QCOMPARE(boite->text(), QString());
        QTest::keyClicks(boite, QStringLiteral("8"));
        QCOMPARE(numero().toString(), QStringLiteral("8"));
        QTest::keyClicks(boite, QStringLiteral("5"));
        QCOMPARE(numero().toString(), QStringLiteral("85"));
        QCOMPARE(CnxPerso->valeur(QStringLiteral("SELECT count(*) FROM CorrespID WHERE Dallay = '2'")).toInt(), 1);
        QStringList elements;
        for (int i = 0; i < liste->count(); ++i)
            elements << liste->itemText(i);
        QCOMPARE(elements, (QStringList {"10", "85", "9"}));
        QTest::keyClick(boite, Qt::Key_Backspace);
        QTest::keyClick(boite, Qt::Key_Backspace);
        QVERIFY(numero().isNull());
        QCOMPARE(liste->count(), 2);
        // A display writes the box but never the table.
        f->BoutonHaut_Click();
        QCOMPARE(boite->text(), QStringLiteral("9"));
        QCOMPARE(CnxPerso->valeur(QStringLiteral("SELECT count(*) FROM CorrespID")).toInt(), 2);
    }
};

ENREGISTRER_TEST(TestCotes)

#include "test_cotes.moc"
