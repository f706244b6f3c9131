// What the variety and cancellation cards share, on each of the two: every way of closing writes the
// pending holdings once, no collection open keeps the holdings and the personal prices out of reach, a
// click in the stamp card's list with nothing chosen opens no card, and Escape held while the close asks
// a question asks it once (the own-item card too).

#include "CartesTest.h"

#include "card/Fiche.h"
#include "card/FicheTest.h"
#include "card/OFormFiche.h"
#include "data/Source.h"
#include "shell/Controles.h"
#include "subcards/OFormFicheMesVarietes.h"
#include "subcards/OFormFicheObliterations.h"
#include "subcards/OFormFicheVarietes.h"
#include "support/BoiteReelle.h"
#include "support/Suite.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QWindow>
#include <QtTest>

#include <functional>

namespace {

// One of the two cards as the stamp card opens it: from its list, on the item chosen there.
struct SousCarte {
    QString classe;  // the dialog's object name
    QString table;   // its holdings
    QString dallay;  // the item the cases open
    ListeDonnees* (OFormFiche::*liste)() const;
    void (OFormFiche::*clic)();
    std::function<std::unique_ptr<FicheSecondaire>(const QString&, QWidget*)> creer;
};

SousCarte sousCarte(const QString& nom)
{
    if (nom == QStringLiteral("variété"))
        return {QStringLiteral("OFormFicheVarietes"), QStringLiteral("CollectionV"), QStringLiteral("1a"),
            &OFormFiche::ListeVarietes, &OFormFiche::ListeVarietes_Click,
            [](const QString& dallay, QWidget* parent) { return std::make_unique<OFormFicheVarietes>(dallay, parent); }};
    return {QStringLiteral("OFormFicheObliterations"), QStringLiteral("CollectionO"), QStringLiteral("1-O1"),
        &OFormFiche::ListeObliterations, &OFormFiche::ListeObliterations_Click,
        [](const QString& dallay, QWidget* parent) { return std::make_unique<OFormFicheObliterations>(dallay, parent); }};
}

}  // namespace

class TestFicheSecondaire : public QObject {
    Q_OBJECT

    std::unique_ptr<ProgrammeCartes> prog;
    OFormFiche* f = nullptr;
    PlateformeScriptee* plateforme = nullptr;

    // An own item of collection 2 held new, chosen in the card's list as the user opens it; its key.
    QString choisirMaVariete()
    {
        CnxPerso->executer(
            QStringLiteral("INSERT INTO MesVarietes (CodePersonnel, Collection, Reference, Designation, "
                           "Neuf, QteN, QtesN) VALUES (1, 2, '1', 'Piquage à cheval', 10, -1, 2)"));
        RemplirMesVarietesFiche();
        f->ListeMesVarietes()->selectionnerCle(QStringLiteral("1"));
        return f->ListeMesVarietes()->BoundText();
    }

private slots:
    void init()
    {
        prog = std::make_unique<ProgrammeCartes>();
        f = prog->f;
        QVERIFY(f);
        plateforme = &prog->p->plateforme;
    }

    void cleanup() { prog.reset(); }

    // Every way of closing writes the pending holdings, once, including a value still being typed.
    void fermeture_data()
    {
        QTest::addColumn<QString>("carte");
        QTest::addColumn<QString>("moyen");
        QTest::addColumn<bool>("nePasAcquerir");  // ticked first
        QTest::addColumn<QStringList>("quittee");  // a box and its text, typed then left for another control
        QTest::addColumn<QStringList>("enCours");  // a box and its text, still being typed when the card closes
        QTest::addColumn<QString>("ligne");        // the holdings row written
        for (const char* moyen : {"Annuler", "Echap", "case de fermeture"}) {
            QTest::addRow("variété, %s", moyen)
                << "variété" << moyen << false << QStringList {"QteDoubleO", "4"} << QStringList {"QtesN", "3"}
                << "2|1a|-1|100|0|Null|0|Null|0|Null|0|Null|Null|Null|Null|4|Null|3|Null|Null|Null|Null|0||";
            QTest::addRow("oblitération, %s", moyen)
                << "oblitération" << moyen << true << QStringList() << QStringList {"QtesL", "2"}
                << "2|1-O1|0|Null|-1|100|Null|Null|Null|2|-1||";
        }
    }

    void fermeture()
    {
        QFETCH(QString, carte);
        QFETCH(QString, moyen);
        QFETCH(bool, nePasAcquerir);
        QFETCH(QStringList, quittee);
        QFETCH(QStringList, enCours);
        const SousCarte s = sousCarte(carte);
        ouvrirCollection(QStringLiteral("2"));
        (f->*s.liste)()->selectionnerCle(s.dallay);
        qint64 ecrit = -1;
        bool resteOuverte = true;
        plateforme->repondreDialogue([&](QDialog& d) {
            auto& fiche = static_cast<FicheSecondaire&>(d);
            if (!activer(&fiche))
                return -1;
            if (nePasAcquerir)
                fiche.grille()->NePasAcquerir()->click();
            if (!quittee.isEmpty())
                saisirEtQuitter(&fiche, quittee.at(0), quittee.at(1));
            auto* boite = fiche.findChild<QLineEdit*>(enCours.at(0));
            taperDans(boite, enCours.at(1));
            // Enter in a box does not close the card.
            QTest::keyClick(boite, Qt::Key_Return);
            if (!fiche.isVisible())
                return -1;
            ecrit = ecritures();
            if (moyen == QStringLiteral("Annuler"))
                QTest::mouseClick(fiche.findChild<QPushButton*>(QStringLiteral("BoutonAnnuler")), Qt::LeftButton);
            else if (moyen == QStringLiteral("Echap"))
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            else
                fiche.close();
            resteOuverte = fiche.isVisible();
            return fiche.result();
        });
        (f->*s.clic)();
        QCOMPARE(plateforme->dialoguesMontres(), QStringList {s.classe});
        QVERIFY(!resteOuverte);
        QCOMPARE(ecritures() - ecrit, qint64(1));
        QTEST(ligneDetention(s.table, s.dallay), "ligne");
    }

    // With no collection open the card shows no holdings, even stored ones, and offers no edit, no value
    // and no personal prices.
    void sansCollection_data()
    {
        QTest::addColumn<QString>("carte");
        QTest::addColumn<QString>("stockee");    // a holdings row of the item in a collection that is not open
        QTest::addColumn<QString>("prixPerso");  // a personal price box, which stays hidden
        QTest::newRow("variété") << "variété"
                                 << "INSERT INTO CollectionV (Collection, Dallay, QteN, QtesN) VALUES (2, '1a', -1, 5)"
                                 << "NeufP";
        QTest::newRow("oblitération") << "oblitération"
                                      << "INSERT INTO CollectionO (Collection, Dallay, QteO, QtesO) VALUES (2, '1-O1', -1, 5)"
                                      << "OblitereP";
    }

    void sansCollection()
    {
        QFETCH(QString, carte);
        QFETCH(QString, stockee);
        QFETCH(QString, prixPerso);
        const SousCarte s = sousCarte(carte);
        CnxPerso->executer(stockee);
        (f->*s.liste)()->selectionnerCle(s.dallay);
        const std::unique_ptr<FicheSecondaire> fiche = s.creer((f->*s.liste)()->BoundText(), f);
        QVERIFY(activer(fiche.get()));
        QCOMPARE(fiche->Dallay()->text(), s.dallay);
        for (QWidget* w : fiche->grille()->controlesSaisie()) {
            QVERIFY(!w->isEnabled());
            if (auto* b = qobject_cast<QLineEdit*>(w))
                QCOMPARE(b->text(), QString());
            if (auto* t = qobject_cast<QCheckBox*>(w))
                QVERIFY(!t->isChecked());
        }
        QCOMPARE(fiche->grille()->ValeurCollection()->text(), QStringLiteral("0,0"));
        QCOMPARE(fiche->grille()->ValeurDoubles()->text(), QStringLiteral("0,0"));
        // The user picks the personal prices in the source combo.
        plateforme->repondreMessage(Reponse::OK);
        QComboBox* cote = fiche->cotes()->CoteChoisie();
        QTest::keyClick(cote, Qt::Key_Down);
        QCOMPARE(plateforme->messages().size(), 1);
        QCOMPARE(plateforme->messages().first().texte,
            QStringLiteral("Il faut ouvrir une collection avant d'accéder aux cotes personnelles"));
        QCOMPARE(plateforme->messages().first().titre, QStringLiteral("Impossible d'afficher"));
        QCOMPARE(cote->currentText(), QStringLiteral("Cotes DALLAY"));
        QVERIFY(fiche->findChild<QLineEdit*>(prixPerso)->isHidden());
    }

    // A card opened while its holdings cannot be read (the table gone): the grid stays empty and takes
    // nothing, and the card says why, so that an empty grid is not taken for nothing held. The own-item card,
    // whose item is its holdings row, alike.
    void detentionIllisible_data()
    {
        QTest::addColumn<QString>("carte");
        QTest::addColumn<QString>("table");
        QTest::newRow("variété") << "variété" << "CollectionV";
        QTest::newRow("oblitération") << "oblitération" << "CollectionO";
        QTest::newRow("variété personnelle") << "variété personnelle" << "MesVarietes";
    }

    void detentionIllisible()
    {
        QFETCH(QString, carte);
        QFETCH(QString, table);
        ouvrirCollection(QStringLiteral("2"));
        QString cle;
        if (carte == QStringLiteral("variété personnelle")) {
            cle = choisirMaVariete();
        } else {
            const SousCarte s = sousCarte(carte);
            CnxPerso->executer(QStringLiteral("INSERT INTO %1 (Collection, Dallay, QteO, QtesO) VALUES (2, ?, -1, 5)")
                                   .arg(table),
                {s.dallay});
            (f->*s.liste)()->selectionnerCle(s.dallay);
            cle = (f->*s.liste)()->BoundText();
        }
        CnxPerso->executer(QStringLiteral("ALTER TABLE %1 RENAME TO Cachee").arg(table));
        plateforme->repondreMessage(Reponse::OK);
        std::unique_ptr<QDialog> fiche;
        GrilleDetention* grille = nullptr;
        if (carte == QStringLiteral("variété personnelle")) {
            auto personnelle = std::make_unique<OFormFicheMesVarietes>(cle, f);
            grille = personnelle->grille();
            fiche = std::move(personnelle);
        } else {
            auto secondaire = sousCarte(carte).creer(cle, f);
            grille = secondaire->grille();
            fiche = std::move(secondaire);
        }
        QCOMPARE(plateforme->messages().size(), 1);
        QCOMPARE(plateforme->messages().first().titre, QStringLiteral("Erreur"));
        QCOMPARE(plateforme->messages().first().texte,
            QStringLiteral("La table %1 est absente de la base de données (no such table: %1).\n\nCe que la "
                           "collection détient de cette fiche ne peut pas être lu : la grille reste vide et ne peut "
                           "pas être modifiée.")
                .arg(table));
        for (QWidget* w : grille->controlesSaisie()) {
            QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
            if (auto* t = qobject_cast<QCheckBox*>(w))
                QVERIFY(!t->isChecked());
        }
        CnxPerso->executer(QStringLiteral("ALTER TABLE Cachee RENAME TO %1").arg(table));
    }

    // Escape held on a card whose holdings the database refuses (read-only): the question opens once. The
    // key's repeats reach the box, which they do not answer, then, once a fresh Escape has answered Non, the
    // card, which does not ask again. Released and pressed anew, Escape asks again; Oui then closes the card
    // on what is stored. The own-item card asks the same way.
    void echapTenueSurLaQuestion_data()
    {
        QTest::addColumn<QString>("carte");
        QTest::newRow("variété") << "variété";
        QTest::newRow("oblitération") << "oblitération";
        QTest::newRow("variété personnelle") << "variété personnelle";
    }

    void echapTenueSurLaQuestion()
    {
        QFETCH(QString, carte);
        ouvrirCollection(QStringLiteral("2"));
        std::unique_ptr<QDialog> fiche;
        QLineEdit* copies = nullptr;
        QString stockees;  // the stored copies of the row the card shows
        if (carte == QStringLiteral("variété personnelle")) {
            fiche = std::make_unique<OFormFicheMesVarietes>(choisirMaVariete(), f);
            copies = fiche->findChild<QLineEdit*>(QStringLiteral("QtesN"));
            stockees = QStringLiteral("SELECT QtesN FROM MesVarietes WHERE CodePersonnel = 1");
        } else {
            const SousCarte s = sousCarte(carte);
            (f->*s.liste)()->selectionnerCle(s.dallay);
            auto secondaire = s.creer((f->*s.liste)()->BoundText(), f);
            copies = secondaire->grille()->Qtes(0);
            stockees = QStringLiteral("SELECT count(*) FROM %1 WHERE Collection = 2").arg(s.table);
            fiche = std::move(secondaire);
        }
        QVERIFY(activer(fiche.get()));
        const QVariant avant = CnxPerso->valeur(stockees);
        QVERIFY(taperDans(copies, QStringLiteral("7")));
        auto* qualite =
            fiche->findChild<QLineEdit*>(copies->objectName().replace(QStringLiteral("Qtes"), QStringLiteral("Etat")));
        QTest::mouseClick(qualite, Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), qualite);
        CnxPerso->executer(QStringLiteral("PRAGMA query_only = 1"));
        const auto rendre = qScopeGuard([] { CnxPerso->executer(QStringLiteral("PRAGMA query_only = 0")); });
        QWindow* w = fiche->windowHandle();
        BoiteReelle boite;
        bool ouverteSousLesRepetitions = false;
        boite.repondre([&](QMessageBox& b) {
            RepetitionsDeTouche(b.windowHandle(), Qt::Key_Escape, 9);
            ouverteSousLesRepetitions = b.isVisible();
            ToucheDansFenetre(b.windowHandle(), Qt::Key_Escape, false);
            ToucheDansFenetre(b.windowHandle(), Qt::Key_Escape, true);
        });
        ToucheDansFenetre(w, Qt::Key_Escape, true);
        RepetitionsDeTouche(w, Qt::Key_Escape, 9);
        ToucheDansFenetre(w, Qt::Key_Escape, false);
        QVERIFY(ouverteSousLesRepetitions);
        QCOMPARE(boite.messages().size(), 1);
        QCOMPARE(boite.messages().first().titre, QStringLiteral("Erreur"));
        QCOMPARE(boite.messages().first().boutons, Boutons::OuiNon);
        QCOMPARE(boite.reponses(), QList<Reponse> {Reponse::Non});
        QVERIFY(fiche->isVisible());
        QCOMPARE(copies->text(), QStringLiteral("7"));

        boite.repondre([](QMessageBox& b) { QTest::mouseClick(BoutonDe(b, Reponse::Oui), Qt::LeftButton); });
        ToucheDansFenetre(w, Qt::Key_Escape, true);
        ToucheDansFenetre(w, Qt::Key_Escape, false);
        QCOMPARE(boite.messages().size(), 2);
        QVERIFY(!fiche->isVisible());
        QCOMPARE(CnxPerso->valeur(stockees), avant);
    }

    // The item's first condition held, 5 copies stored, and its own price 10: the copies edited to 2, then
    // a price typed while the database can never be written, left with Tab and set aside. The card stays
    // open on the holdings as its own table stores them, and a later edit, the database writable again,
    // is saved over them, not over an empty grid.
    void prixAbandonneMontreLaDetentionStockee_data()
    {
        QTest::addColumn<QString>("carte");
        QTest::addColumn<QString>("suffixe");
        QTest::addColumn<QString>("prix");
        QTest::newRow("variété") << "variété" << "N" << "NeufP";
        QTest::newRow("oblitération") << "oblitération" << "O" << "OblitereP";
    }

    void prixAbandonneMontreLaDetentionStockee()
    {
        QFETCH(QString, carte);
        QFETCH(QString, suffixe);
        QFETCH(QString, prix);
        const SousCarte s = sousCarte(carte);
        ouvrirCollection(QStringLiteral("2"));
        CnxPerso->executer(QStringLiteral("INSERT INTO %1 (Collection, Dallay, Qte%2, Etat%2, Qtes%2) VALUES (2, ?, -1, 100, 5)")
                               .arg(s.table, suffixe),
            {s.dallay});
        CnxPerso->executer(QStringLiteral("INSERT INTO CotationsP (Dallay, Collection, %1) VALUES (?, 2, 10)").arg(prix), {s.dallay});
        (f->*s.liste)()->selectionnerCle(s.dallay);
        auto fiche = s.creer((f->*s.liste)()->BoundText(), f);
        QVERIFY(activer(fiche.get()));
        GrilleDetention* g = fiche->grille();
        QVERIFY(saisirEtQuitter(fiche.get(), QStringLiteral("Qtes") + suffixe, QStringLiteral("2")));
        QCOMPARE(fiche->modifie(), quint8(1));
        choisirCotesPerso(fiche.get());
        auto* boite = fiche->findChild<QLineEdit*>(prix);
        CnxPerso->executer(QStringLiteral("PRAGMA query_only = 1"));
        const auto rendre = qScopeGuard([] { CnxPerso->executer(QStringLiteral("PRAGMA query_only = 0")); });
        QVERIFY(taperDans(boite, QStringLiteral("7,5")));
        plateforme->repondreMessage(Reponse::Oui);
        QTest::keyClick(boite, Qt::Key_Tab);
        QCOMPARE(plateforme->messages().size(), 1);
        QCOMPARE(plateforme->messages().first().boutons, Boutons::OuiNon);
        QVERIFY(fiche->isVisible());
        QCOMPARE(boite->text(), QStringLiteral("10"));
        QCOMPARE(fiche->modifie(), quint8(0));
        QVERIFY(g->ligneVisible(0));
        QVERIFY(g->Qte(0)->isChecked());
        QCOMPARE(g->Etat(0)->text(), QStringLiteral("100"));
        QCOMPARE(g->Qtes(0)->text(), QStringLiteral("5"));

        CnxPerso->executer(QStringLiteral("PRAGMA query_only = 0"));
        g->NePasAcquerir()->click();
        QCOMPARE(fiche->modifie(), quint8(1));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!fiche->isVisible());
        QCOMPARE(plateforme->messages().size(), 1);
        const auto stocke = [&](const QString& colonne) {
            return CnxPerso
                ->valeur(QStringLiteral("SELECT %1 FROM %2 WHERE Collection = 2 AND Dallay = ?").arg(colonne, s.table), {s.dallay})
                .toDouble();
        };
        QCOMPARE(stocke(QStringLiteral("Qte") + suffixe), -1.0);
        QCOMPARE(stocke(QStringLiteral("Etat") + suffixe), 100.0);
        QCOMPARE(stocke(QStringLiteral("Qtes") + suffixe), 5.0);
        QCOMPARE(stocke(QStringLiteral("NePasAcquerir")), -1.0);
    }

    // A click in the list with nothing chosen refuses, and no card opens.
    void clicSansChoix_data()
    {
        QTest::addColumn<QString>("carte");
        QTest::addColumn<QString>("texte");
        QTest::newRow("variété") << "variété" << "Aucune variété n'a été sélectionnée ou la liste est vide";
        QTest::newRow("oblitération") << "oblitération" << "Aucune oblitération n'a été sélectionnée ou la liste est vide";
    }

    void clicSansChoix()
    {
        QFETCH(QString, carte);
        const SousCarte s = sousCarte(carte);
        (f->*s.liste)()->clearSelection();
        plateforme->repondreMessage(Reponse::OK);
        (f->*s.clic)();
        QCOMPARE(plateforme->messages().size(), 1);
        QTEST(plateforme->messages().first().texte, "texte");
        QCOMPARE(plateforme->messages().first().titre, QStringLiteral("impossible d'afficher"));
        QVERIFY(plateforme->dialoguesMontres().isEmpty());
    }
};

ENREGISTRER_TEST(TestFicheSecondaire)
#include "test_fichesecondaire.moc"
