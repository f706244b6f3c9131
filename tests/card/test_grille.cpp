// The stamp card's holdings grid: what each edit does to its row, what a save stores, and that no
// value is lost or stored unchecked when the card moves.

#include "card/Fiche.h"
#include "card/FicheTest.h"
#include "card/OFormFiche.h"
#include "data/Source.h"
#include "shell/Demarrage.h"
#include "shell/EcranPrincipal.h"
#include "shell/MDIForm1.h"
#include "shell/ValidationSortie.h"
#include "support/Attente.h"
#include "support/DroitsOrdinaires.h"
#include "support/ProgrammeTest.h"
#include "support/Suite.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenuBar>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSlider>
#include <QToolButton>
#include <QtTest>

#include <cstdio>
#include <optional>

namespace {

const QString HorsCopies = QStringLiteral("Vous devez entrer une valeur entre 0 et 9999");
const QString HorsQualite = QStringLiteral("Vous devez entrer une valeur entre 0 et 300");

// The stored holdings row of a stamp in collection 2, one text per column.
QVariantMap ligneStockee(const QString& dallay)
{
    QVariantMap ligne;
    Requete r = CnxPerso->preparer(QStringLiteral("SELECT * FROM Collection WHERE Collection = 2 AND Dallay = ?"));
    r.lier(1, dallay);
    if (r.suivante()) {
        for (int i = 0; i < r.nombreColonnes(); ++i)
            ligne.insert(r.nomColonne(i), r.colonne(i));
    }
    return ligne;
}

int lignesStockees(const QString& dallay)
{
    return CnxPerso->valeur(QStringLiteral("SELECT count(*) FROM Collection WHERE Dallay = ?"), {dallay}).toInt();
}

// Whether collection 2 has prices of its own stored for a stamp: 1 or 0.
int prixStockes(const QString& dallay)
{
    const QString sql = QStringLiteral("SELECT count(*) FROM CotationsP WHERE Collection = 2 AND Dallay = ?");
    return CnxPerso->valeur(sql, {dallay}).toInt();
}

}  // namespace

class TestGrille : public QObject {
    Q_OBJECT

    std::unique_ptr<ProgrammeTest> p;
    OFormFiche* f = nullptr;
    GrilleDetention* g = nullptr;

private slots:
    void init()
    {
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
        p = std::make_unique<ProgrammeTest>(remplirPerso);
        p->dossier.creerCatalogue(remplirCatalogue);
        QVERIFY(p->demarrer());
        f = qobject_cast<OFormFiche*>(EcranSiCharge(1));
        g = f->grille();
        ouvrirCollection(QStringLiteral("2"));
        QCOMPARE(texte("Dallay"), QStringLiteral("1"));
        // Focus moves only inside the active window.
        f->window()->show();
        QApplication::setActiveWindow(f->window());
        QVERIFY(QTest::qWaitForWindowActive(f->window(), AttenteMaximale));
    }

    // The user puts the focus in the box and types, as far as the card can tell.
    void saisir(QLineEdit* boite, const QString& texte)
    {
        boite->setFocus();
        QVERIFY(QTest::qWaitFor([&] { return QApplication::focusWidget() == boite; }, AttenteMaximale));
        taper(boite, texte);
    }

    // The open collection's own prices chosen from the keyboard, 12 typed as N's: the focus stays in its box.
    void taperPrixPerso()
    {
        auto* cote = ctl<QComboBox>("CoteChoisie");
        cote->setFocus();
        QVERIFY(QTest::qWaitFor([&] { return QApplication::focusWidget() == cote; }, AttenteMaximale));
        QTest::keyClick(cote, Qt::Key_Down);
        QCOMPARE(cote->currentText(), QStringLiteral("Cotes personnelles"));
        saisir(ctl<QLineEdit>("NeufP"), QStringLiteral("12"));
    }

    void cleanup()
    {
        p.reset();
        QLocale::setDefault(QLocale::c());
    }

    // Rows of stamp 1: N is held (150 %, 2 copies, 3 duplicates) at 10; O held (50 %, 1) at 4; L is
    // empty at 12,5. Before any edit the values are 32,0 and 30,0.
    void evenements_data()
    {
        QTest::addColumn<int>("ligne");
        QTest::addColumn<QString>("evenement");
        QTest::addColumn<QString>("saisi");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("apres");  // held tick, quality, copies, duplicates tick, duplicates
        QTest::addColumn<int>("modif");
        QTest::addColumn<QStringList>("valeurs");
        const int N = 0, O = 3, L = 4;
        QTest::newRow("cocher: 100 et 1") << L << "Qte" << "" << "" << QStringList {"1", "100", "1", "0", ""} << 1
                                          << QStringList {"44,5", "30,0"};
        QTest::newRow("décocher: vidé") << N << "Qte" << "" << "" << QStringList {"0", "", "", "1", "3"} << 1
                                        << QStringList {"2,0", "30,0"};
        QTest::newRow("copies: coche") << L << "Qtes" << "3" << "" << QStringList {"1", "100", "3", "0", ""} << 1
                                       << QStringList {"69,5", "30,0"};
        QTest::newRow("copies 0: possédé") << L << "Qtes" << "0" << "" << QStringList {"1", "100", "0", "0", ""} << 1
                                           << QStringList {"32,0", "30,0"};
        QTest::newRow("copies 9999") << L << "Qtes" << "9999" << "" << QStringList {"1", "100", "9999", "0", ""} << 1
                                     << QStringList {};
        QTest::newRow("copies 10000") << L << "Qtes" << "10000" << HorsCopies << QStringList {"0", "", "", "0", ""} << 0
                                      << QStringList {"32,0", "30,0"};
        QTest::newRow("copies -1") << L << "Qtes" << "-1" << HorsCopies << QStringList {"0", "", "", "0", ""} << 0
                                   << QStringList {"32,0", "30,0"};
        QTest::newRow("copies texte") << L << "Qtes" << "deux" << HorsCopies << QStringList {"0", "", "", "0", ""} << 0
                                      << QStringList {"32,0", "30,0"};
        QTest::newRow("copies décimales") << L << "Qtes" << "2,5" << HorsCopies << QStringList {"0", "", "", "0", ""} << 0
                                          << QStringList {"32,0", "30,0"};
        QTest::newRow("copies refusées: possédé décoché") << N << "Qtes" << "12345" << HorsCopies
                                                          << QStringList {"0", "", "", "1", "3"} << 1
                                                          << QStringList {"2,0", "30,0"};
        QTest::newRow("copies vidées") << N << "Qtes" << "" << "" << QStringList {"0", "", "", "1", "3"} << 1
                                       << QStringList {"2,0", "30,0"};
        QTest::newRow("qualité 300") << N << "Etat" << "300" << "" << QStringList {"1", "300", "2", "1", "3"} << 1
                                     << QStringList {"62,0", "30,0"};
        QTest::newRow("qualité décimale") << N << "Etat" << "12,5" << "" << QStringList {"1", "12,5", "2", "1", "3"} << 1
                                          << QStringList {"4,5", "30,0"};
        QTest::newRow("qualité 301") << N << "Etat" << "301" << HorsQualite << QStringList {"1", "100", "2", "1", "3"} << 0
                                     << QStringList {"32,0", "30,0"};
        QTest::newRow("qualité 300,5") << N << "Etat" << "300,5" << HorsQualite << QStringList {"1", "100", "2", "1", "3"}
                                       << 0 << QStringList {"32,0", "30,0"};
        // The locale reads these as numbers; a NaN would pass every range test and be stored as nothing.
        for (const char* pasUnNombre : {"nan", "NaN", "inf", "-inf", "infinity"})
            QTest::newRow(qPrintable(QStringLiteral("qualité %1").arg(QLatin1String(pasUnNombre))))
                << N << "Etat" << pasUnNombre << HorsQualite << QStringList {"1", "100", "2", "1", "3"} << 0
                << QStringList {"32,0", "30,0"};
        QTest::newRow("copies nan") << N << "Qtes" << "nan" << HorsCopies << QStringList {"0", "", "", "1", "3"} << 1
                                    << QStringList {"2,0", "30,0"};
        QTest::newRow("doubles NaN") << N << "QteDouble" << "NaN" << HorsCopies << QStringList {"1", "150", "2", "1", ""}
                                     << 0 << QStringList {"32,0", "30,0"};
        QTest::newRow("qualité vide") << N << "Etat" << "" << "" << QStringList {"1", "", "2", "1", "3"} << 1
                                      << QStringList {"2,0", "30,0"};
        QTest::newRow("qualité sans possession") << L << "Etat" << "80" << "" << QStringList {"0", "80", "", "0", ""} << 1
                                                 << QStringList {"32,0", "30,0"};
        QTest::newRow("doubles: cochés") << L << "QteDouble" << "3" << "" << QStringList {"0", "", "", "1", "3"} << 1
                                         << QStringList {"32,0", "67,5"};
        QTest::newRow("doubles 0: plus de doubles") << N << "QteDouble" << "0" << "" << QStringList {"1", "150", "2", "0", ""}
                                                    << 1 << QStringList {"32,0", "0,0"};
        QTest::newRow("doubles vidés") << N << "QteDouble" << "" << "" << QStringList {"1", "150", "2", "0", ""} << 1
                                       << QStringList {"32,0", "0,0"};
        QTest::newRow("doubles refusés: la coche reste") << N << "QteDouble" << "10000" << HorsCopies
                                                         << QStringList {"1", "150", "2", "1", ""} << 0
                                                         << QStringList {"32,0", "30,0"};
        QTest::newRow("doubles décimaux") << N << "QteDouble" << "1,5" << HorsCopies << QStringList {"1", "150", "2", "1", ""}
                                          << 0 << QStringList {"32,0", "30,0"};
        QTest::newRow("cocher doubles: 1") << O << "QteDoubles" << "" << "" << QStringList {"1", "50", "1", "1", "1"} << 1
                                           << QStringList {"32,0", "34,0"};
        QTest::newRow("décocher doubles: vidé") << N << "QteDoubles" << "" << "" << QStringList {"1", "150", "2", "0", ""} << 1
                                                << QStringList {"32,0", "0,0"};
    }

    void evenements()
    {
        QFETCH(int, ligne);
        QFETCH(QString, evenement);
        QFETCH(QString, saisi);
        QFETCH(QString, message);
        QFETCH(QStringList, apres);
        QFETCH(int, modif);
        QFETCH(QStringList, valeurs);
        if (!message.isEmpty())
            p->plateforme.repondreMessage(Reponse::OK);
        if (evenement == QLatin1String("Qte")) {
            g->Qte(ligne)->click();
        } else if (evenement == QLatin1String("QteDoubles")) {
            g->QteDoubles(ligne)->click();
        } else {
            QLineEdit* boite = evenement == QLatin1String("Qtes") ? g->Qtes(ligne)
                : evenement == QLatin1String("Etat")              ? g->Etat(ligne)
                                                                  : g->QteDouble(ligne);
            saisir(boite, saisi);
            // The user leaves the box: the validation the card runs before anything else.
            f->validation()->validerChampActif();
        }
        const QList<Message> vus = p->plateforme.messages();
        if (message.isEmpty()) {
            QVERIFY(vus.isEmpty());
        } else {
            QCOMPARE(vus.size(), 1);
            QCOMPARE(vus.first().texte, message);
            QCOMPARE(vus.first().titre, QStringLiteral("Saisie incorrecte"));
            QCOMPARE(vus.first().icone, Icone::Exclamation);
        }
        const QStringList etat = {g->Qte(ligne)->isChecked() ? "1" : "0", g->Etat(ligne)->text(), g->Qtes(ligne)->text(),
            g->QteDoubles(ligne)->isChecked() ? "1" : "0", g->QteDouble(ligne)->text()};
        QCOMPARE(etat, apres);
        QCOMPARE(ModifFiche, modif);
        if (!valeurs.isEmpty())
            QCOMPARE((QStringList {g->ValeurCollection()->text(), g->ValeurDoubles()->text()}), valeurs);
    }

    void enregistrement_data()
    {
        QTest::addColumn<QString>("dallay");
        QTest::addColumn<QString>("gestes");
        QTest::addColumn<QVariantMap>("attendu");
        QVariantMap neuf = {{"QteN", -1}, {"QtesN", 2}, {"EtatN", 100}, {"QteDoubleN", QVariant()}, {"QteNC", 0},
            {"QtesNC", QVariant()}, {"EtatNC", QVariant()}, {"QteL", 0}, {"QtesL", QVariant()}, {"NePasAcquerir", 0},
            {"commentaire", ""}, {"Collection", 2}, {"Dallay", "5"}};
        QTest::newRow("nouvelle ligne") << "5" << "Qte0;Qtes0=2" << neuf;
        QTest::newRow("tout décoché: la ligne reste")
            << "1" << "Qte0;Qte3"
            << QVariantMap {{"QteN", 0}, {"QtesN", QVariant()}, {"EtatN", QVariant()}, {"QteDoubleN", 3}, {"QteO", 0},
                   {"QtesO", QVariant()}, {"EtatO", QVariant()}, {"QteDoubleNC", 0}};
        QTest::newRow("doubles décochés: Null") << "1" << "QteDoubles0"
                                                << QVariantMap {{"QteDoubleN", QVariant()}, {"QteN", -1}, {"QtesN", 2}};
        QTest::newRow("qualité vidée: Null") << "1" << "Etat0=" << QVariantMap {{"EtatN", QVariant()}, {"QtesN", 2}};
        QTest::newRow("qualité décimale") << "1" << "Etat0=12,5" << QVariantMap {{"EtatN", 12.5}};
        QTest::newRow("commentaire et ne pas acquérir")
            << "1" << "commentaire=un pli;NePasAcquerir"
            << QVariantMap {{"commentaire", "un pli"}, {"NePasAcquerir", -1}};
        QTest::newRow("commentaire vidé") << "3A" << "commentaire=" << QVariantMap {{"commentaire", ""}};
    }

    void enregistrement()
    {
        QFETCH(QString, dallay);
        QFETCH(QString, gestes);
        QFETCH(QVariantMap, attendu);
        AtteindreFiche(dallay, nullptr);
        for (const QString& geste : gestes.split(QLatin1Char(';'))) {
            const QString nom = geste.section(QLatin1Char('='), 0, 0);
            if (geste.contains(QLatin1Char('='))) {
                auto* boite = f->findChild<QLineEdit*>(nom.endsWith(QLatin1Char('0')) || nom.endsWith(QLatin1Char('3'))
                        ? nom.left(nom.size() - 1) + (nom.endsWith(QLatin1Char('0')) ? "N" : "O")
                        : nom);
                QVERIFY2(boite, qPrintable(nom));
                saisir(boite, geste.section(QLatin1Char('='), 1));
                QVERIFY(f->validation()->validerChampActif());
            } else {
                const QString suffixe = nom.endsWith(QLatin1Char('0')) ? "N" : nom.endsWith(QLatin1Char('3')) ? "O" : "";
                auto* tique = f->findChild<QCheckBox*>(suffixe.isEmpty() ? nom : nom.left(nom.size() - 1) + suffixe);
                QVERIFY2(tique, qPrintable(nom));
                tique->click();
            }
        }
        QCOMPARE(ModifFiche, 1);
        f->BoutonBas_Click();
        QCOMPARE(ModifFiche, 0);
        const QVariantMap stocke = ligneStockee(dallay);
        for (auto it = attendu.cbegin(); it != attendu.cend(); ++it) {
            const QVariant v = stocke.value(it.key());
            if (it.value().isNull())
                QVERIFY2(v.isNull(), qPrintable(it.key()));
            else
                QVERIFY2(v.toString() == it.value().toString(), qPrintable(it.key() + " = " + v.toString()));
        }
        QCOMPARE(lignesStockees(dallay), 1);
    }

    void deuxEnregistrementsUneLigne()
    {
        AtteindreFiche(QStringLiteral("4"), nullptr);
        g->Qte(0)->click();
        // Away by the tab bar and back, another edit, then a move.
        f->barre()->setTab(0);
        QCOMPARE(lignesStockees(QStringLiteral("4")), 1);
        ChargerEcran(0)->barre()->setTab(1);
        g->Qte(3)->click();
        f->BoutonBas_Click();
        QCOMPARE(lignesStockees(QStringLiteral("4")), 1);
        QCOMPARE(ligneStockee(QStringLiteral("4")).value("QteO").toInt(), -1);
        QCOMPARE(ligneStockee(QStringLiteral("4")).value("QteN").toInt(), -1);
    }

    void collectionFermeeRienNEstEcrit()
    {
        const QString avant = contenu(QStringLiteral("Collection"));
        g->Qte(4)->click();
        ouvrirCollection(QString());
        // Clearing the grid ran its handlers, yet the card has nothing to save into.
        f->BoutonBas_Click();
        f->BoutonHaut_Click();
        EnregistrerSiModifie();
        QCOMPARE(contenu(QStringLiteral("Collection")), avant);
        for (QWidget* w : f->grilleDetention())
            QVERIFY(!w->isEnabled());
        QCOMPARE(g->ValeurCollection()->text(), QStringLiteral("0,0"));
    }

    void enregistrementRefuse()
    {
        g->Qte(4)->click();
        CnxPerso->executer(QStringLiteral("PRAGMA query_only = 1"));
        p->plateforme.repondreMessage(Reponse::Non);
        f->BoutonBas_Click();
        QCOMPARE(p->plateforme.messages().size(), 1);
        QCOMPARE(p->plateforme.messages().first().titre, QStringLiteral("Erreur"));
        // Reported, kept, and the card did not move away from what was typed.
        QCOMPARE(ModifFiche, 1);
        QCOMPARE(texte("Dallay"), QStringLiteral("1"));
        QVERIFY(g->Qte(4)->isChecked());
        CnxPerso->executer(QStringLiteral("PRAGMA query_only = 0"));
        f->BoutonBas_Click();
        QCOMPARE(texte("Dallay"), QStringLiteral("2"));
        QCOMPARE(ligneStockee(QStringLiteral("1")).value("QteL").toInt(), -1);
    }

    // A database that can never take the write (the file read-only, or the folder in which SQLite makes
    // its journal): the card asks whether to set the edits aside. Kept, the card stays with them as for a
    // lock; set aside, it shows the stored row and goes where the user asked, and the next edit of that
    // stamp is compared with what is stored. Either way nothing is written.
    void ecritureImpossible_data()
    {
        QTest::addColumn<QString>("cause");
        QTest::addColumn<int>("touche");
        QTest::addColumn<int>("reponse");
        QTest::addColumn<QString>("raison");
        const QString fichier = QStringLiteral("en lecture seule");
        const QString dossier = QStringLiteral("Le dossier de la base de données personnelle");
        QTest::newRow("fichier, abandon") << "fichier" << int(Qt::Key_PageDown) << int(Reponse::Oui) << fichier;
        QTest::newRow("fichier, gardé") << "fichier" << int(Qt::Key_PageDown) << int(Reponse::Non) << fichier;
        QTest::newRow("fichier, abandon par Fin") << "fichier" << int(Qt::Key_End) << int(Reponse::Oui) << fichier;
        // On the first stamp the card saves and stays: set aside, it shows the stored row in place.
        QTest::newRow("fichier, abandon sur place") << "fichier" << int(Qt::Key_PageUp) << int(Reponse::Oui) << fichier;
        QTest::newRow("dossier, abandon") << "dossier" << int(Qt::Key_PageDown) << int(Reponse::Oui) << dossier;
        QTest::newRow("dossier, gardé") << "dossier" << int(Qt::Key_PageDown) << int(Reponse::Non) << dossier;
    }

    void ecritureImpossible()
    {
        QFETCH(QString, cause);
        QFETCH(int, touche);
        QFETCH(int, reponse);
        QFETCH(QString, raison);
        const QVariantMap avant = ligneStockee(QStringLiteral("1"));
        saisir(g->Qtes(0), QStringLiteral("5"));
        std::optional<DroitsOrdinaires> ordinaires;
        const QString programme = p->dossier.chemin();
        const QFile::Permissions mode = QFile::permissions(programme);
        auto liberer = [&] {
            ordinaires.reset();
            QFile::setPermissions(programme, mode);
            CnxPerso->executer(QStringLiteral("PRAGMA query_only = 0"));
        };
        const auto rendre = qScopeGuard(liberer);
        if (cause == QStringLiteral("fichier")) {
            CnxPerso->executer(QStringLiteral("PRAGMA query_only = 1"));
        } else {
            QVERIFY(QFile::setPermissions(programme, QFile::ReadOwner | QFile::ExeOwner));
            ordinaires.emplace();
            QVERIFY(ordinaires->tenus());
        }
        p->plateforme.repondreMessage(Reponse(reponse));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(touche));
        QCOMPARE(p->plateforme.messages().size(), 1);
        const auto question = p->plateforme.messages().first();
        QCOMPARE(question.titre, QStringLiteral("Erreur"));
        QCOMPARE(question.boutons, Boutons::OuiNon);
        QCOMPARE(question.boutonParDefaut, 2);
        QVERIFY2(question.texte.contains(raison), qPrintable(question.texte));
        QVERIFY2(question.texte.contains(QStringLiteral("Voulez-vous les abandonner")), qPrintable(question.texte));
        QCOMPARE(ligneStockee(QStringLiteral("1")), avant);

        if (Reponse(reponse) == Reponse::Non) {
            QCOMPARE(texte("Dallay"), QStringLiteral("1"));
            QCOMPARE(g->Qtes(0)->text(), QStringLiteral("5"));
            QCOMPARE(ModifFiche, 1);
            // Asked again at each leave while the cause lasts; stored once it is gone.
            p->plateforme.repondreMessage(Reponse::Non);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(touche));
            QCOMPARE(p->plateforme.messages().size(), 2);
            QCOMPARE(texte("Dallay"), QStringLiteral("1"));
            liberer();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(touche));
            QCOMPARE(ligneStockee(QStringLiteral("1")).value("QtesN").toInt(), 5);
            return;
        }
        QCOMPARE(texte("Dallay") == QStringLiteral("1"), touche == Qt::Key_PageUp);
        QCOMPARE(ModifFiche, 0);
        if (touche == Qt::Key_PageUp) {
            QCOMPARE(g->Qtes(0)->text(), QStringLiteral("2"));
            QCOMPARE(ligneStockee(QStringLiteral("1")).value("QtesN").toInt(), 2);
        }
        // Back on the stamp, still unable to write: it shows what is stored, and leaving asks nothing.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home);
        QCOMPARE(texte("Dallay"), QStringLiteral("1"));
        QCOMPARE(g->Qtes(0)->text(), QStringLiteral("2"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown);
        QCOMPARE(texte("Dallay"), QStringLiteral("2"));
        QCOMPARE(p->plateforme.messages().size(), 1);
    }

    // A press held in the slider's groove while the card holds an edit the database refuses (on the last
    // stamp, without holdings: N ticked, 4 copies; the slider, clicked, stands on it). The question, or the
    // lock's message, takes the button's release; were the slider to page on under it, each page would be
    // a leave asking again, one box inside the other. One press is one leave: one box, the paging stopped
    // before it. Set aside, the card goes where the press asked (a page up: the first stamp) and shows what
    // is stored; kept, the card stays with what was typed and stores it once the cause is gone. Either way
    // the slider stands on the stamp shown. With a personal price typed as well (12 as N's own, the focus
    // still in its box), the price is written first, as the press takes the focus: its question is the
    // leave's only one, and what it sets aside or keeps is the price and the holdings together.
    void pressionTenueDansLeCurseur_data()
    {
        QTest::addColumn<QString>("cause");
        QTest::addColumn<bool>("prix");
        QTest::addColumn<int>("reponse");
        QTest::addColumn<QString>("arrivee");
        QTest::addColumn<int>("position");
        QTest::newRow("lecture seule, abandon") << "lecture seule" << false << int(Reponse::Oui) << "1" << 1;
        QTest::newRow("lecture seule, gardé") << "lecture seule" << false << int(Reponse::Non) << "5" << 5;
        QTest::newRow("verrou") << "verrou" << false << int(Reponse::OK) << "5" << 5;
        QTest::newRow("prix et détention, abandon") << "lecture seule" << true << int(Reponse::Oui) << "1" << 1;
        QTest::newRow("prix et détention, gardés") << "lecture seule" << true << int(Reponse::Non) << "5" << 5;
        QTest::newRow("prix et détention, verrou") << "verrou" << true << int(Reponse::OK) << "5" << 5;
    }

    void pressionTenueDansLeCurseur()
    {
        QFETCH(QString, cause);
        QFETCH(bool, prix);
        QFETCH(int, reponse);
        QFETCH(QString, arrivee);
        QFETCH(int, position);
        auto* curseur = ctl<QSlider>("SliderFiches");
        auto* neuf = ctl<QLineEdit>("NeufP");
        QTest::mouseClick(curseur, Qt::LeftButton, {}, QPoint(curseur->width() / 2, curseur->height() - 4));
        QVERIFY(QTest::qWaitFor([] { return texte("Dallay") == QStringLiteral("5"); }, AttenteMaximale));
        QCOMPARE(curseur->value(), 5);
        g->Qte(0)->click();
        saisir(g->Qtes(0), QStringLiteral("4"));
        if (prix)
            taperPrixPerso();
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
        int pagesSousLaQuestion = -1;
        // The box stays up long enough for the slider to page many times, were it paging.
        p->plateforme.repondreMessage(Reponse(reponse), [&] {
            QSignalSpy pages(curseur, &QAbstractSlider::actionTriggered);
            QTest::qWait(1500);
            pagesSousLaQuestion = int(pages.size());
        });
        // Above the thumb; the release never comes, the box took it.
        QTest::mousePress(curseur, Qt::LeftButton, {}, QPoint(curseur->width() / 2, curseur->height() / 4));
        QVERIFY(QTest::qWaitFor([&] { return !p->plateforme.messages().isEmpty(); }, AttenteMaximale));
        // Set aside, the press goes on once the release given back to the slider reaches it and the move
        // queued behind it has run.
        QVERIFY(QTest::qWaitFor(
            [&] { return texte("Dallay") == arrivee && curseur->value() == position; }, AttenteMaximale));
        // Time for a second question, for the slider to page on.
        QTest::qWait(500);
        QCOMPARE(p->plateforme.messages().size(), 1);
        QCOMPARE(pagesSousLaQuestion, 0);
        QCOMPARE(p->plateforme.messages().first().titre, QStringLiteral("Erreur"));
        QCOMPARE(texte("Dallay"), arrivee);
        QCOMPARE(curseur->value(), position);
        QCOMPARE(lignesStockees(QStringLiteral("5")), 0);
        QCOMPARE(prixStockes(QStringLiteral("5")), 0);
        if (Reponse(reponse) == Reponse::Oui) {
            QCOMPARE(ModifFiche, 0);
            f->BoutonFin_Click();
            QCOMPARE(texte("Dallay"), QStringLiteral("5"));
            QVERIFY(!g->Qte(0)->isChecked());
            QCOMPARE(g->Qtes(0)->text(), QString());
            QCOMPARE(neuf->text(), QString());
            QCOMPARE(p->plateforme.messages().size(), 1);
            return;
        }
        QCOMPARE(ModifFiche, 1);
        QVERIFY(g->ligneVisible(0));
        QVERIFY(g->Qte(0)->isChecked());
        QCOMPARE(g->Qtes(0)->text(), QStringLiteral("4"));
        QCOMPARE(neuf->text(), prix ? QStringLiteral("12") : QString());
        autre.reset();
        CnxPerso->executer(QStringLiteral("PRAGMA query_only = 0"));
        f->BoutonHaut_Click();
        QCOMPARE(texte("Dallay"), QStringLiteral("4"));
        QCOMPARE(ligneStockee(QStringLiteral("5")).value("QtesN").toInt(), 4);
        QCOMPARE(prixStockes(QStringLiteral("5")), prix ? 1 : 0);
        if (prix) {
            const QString sql = QStringLiteral("SELECT NeufP FROM CotationsP WHERE Collection = 2 AND Dallay = '5'");
            QCOMPARE(CnxPerso->valeur(sql).toDouble(), 12.0);
        }
        QCOMPARE(p->plateforme.messages().size(), 1);
    }

    // Alt alone gives the menu bar the focus on the way to a menu, and a click on the card ends the menu: the
    // price typed before is still checked and written before the card moves on, not carried away unchecked.
    void prixLaissePourLaBarreDeMenus()
    {
        taperPrixPerso();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Alt);
        QCOMPARE(QApplication::focusWidget(), FormePrincipale()->menuBar());
        QCOMPARE(prixStockes(QStringLiteral("1")), 0);
        QTest::mouseClick(ctl<QWidget>("BoutonBas"), Qt::LeftButton);
        QCOMPARE(texte("Dallay"), QStringLiteral("2"));
        const QString sql = QStringLiteral("SELECT NeufP FROM CotationsP WHERE Collection = 2 AND Dallay = '1'");
        QCOMPARE(CnxPerso->valeur(sql).toDouble(), 12.0);
        QVERIFY(p->plateforme.messages().isEmpty());
    }

    // The focus stays in a copies box while the card moves on to a stamp without holdings, whose grid is
    // emptied: the box was only written by the display, so the next move marks and writes nothing.
    void caseVideeParLAffichageNonSaisie()
    {
        saisir(g->Qtes(0), QStringLiteral("5"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
        QCOMPARE(texte("Dallay"), QStringLiteral("5"));
        QCOMPARE(QApplication::focusWidget(), g->Qtes(0));
        QCOMPARE(g->Qtes(0)->text(), QString());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageUp);
        QCOMPARE(texte("Dallay"), QStringLiteral("4"));
        QCOMPARE(lignesStockees(QStringLiteral("5")), 0);
        QCOMPARE(ligneStockee(QStringLiteral("1")).value("QtesN").toInt(), 5);
    }

    // The program shut down while the card holds an edit it cannot store: nothing can wait, and the
    // message says that the card's changes were not stored. A lock or a full disk alike. A personal price
    // typed as well is written first and refused first: its message says it for the holdings too.
    void arretAvecModificationNonEnregistree_data()
    {
        QTest::addColumn<QString>("cause");
        QTest::addColumn<QString>("raison");
        QTest::addColumn<bool>("prix");
        QTest::newRow("lecture seule") << "PRAGMA query_only = 1" << "en lecture seule" << false;
        QTest::newRow("disque plein") << "CREATE TEMP TRIGGER Refus BEFORE UPDATE ON main.Collection "
                                         "BEGIN SELECT RAISE(ABORT, 'disque plein'); END;"
                                      << "disque plein" << false;
        QTest::newRow("lecture seule, prix et détention") << "PRAGMA query_only = 1" << "en lecture seule" << true;
    }

    void arretAvecModificationNonEnregistree()
    {
        QFETCH(QString, cause);
        QFETCH(QString, raison);
        QFETCH(bool, prix);
        const QVariantMap avant = ligneStockee(QStringLiteral("1"));
        saisir(g->Qtes(0), QStringLiteral("5"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        if (prix)
            taperPrixPerso();
        CnxPerso->executerScript(cause);
        p->plateforme.repondreMessage(Reponse::OK);
        ArreterProgramme();
        QCOMPARE(p->plateforme.messages().size(), 1);
        const auto message = p->plateforme.messages().first();
        QCOMPARE(message.titre, QStringLiteral("Erreur"));
        QCOMPARE(message.boutons, Boutons::OK);
        QVERIFY2(message.texte.contains(raison), qPrintable(message.texte));
        QVERIFY2(message.texte.endsWith(QStringLiteral("Les modifications de la fiche n'ont pas été enregistrées.")),
            qPrintable(message.texte));
        QVERIFY(!CnxPerso->estOuverte());
        QVERIFY(OuvrirBasePerso());
        QCOMPARE(ligneStockee(QStringLiteral("1")), avant);
        QCOMPARE(prixStockes(QStringLiteral("1")), 0);
    }

    // The personal database moved, deleted, or replaced under the program (another program renamed a file
    // over it): the card's edits can no longer be written, and the messages say that the file is no longer at
    // its place, naming it. Quitter ends the program whatever the answers: from the menu at once, telling what
    // was not saved; from the collections screen once the card, left for it, asked whether to set its edits
    // aside (set aside, the card let the collections screen come, and its button quits at once; kept, it
    // stayed, and the menu's Quitter remains). From the keyboard, with a personal price typed: Alt alone,
    // on the way to the menu, is no leave of the price box, so nothing is asked before Quitter, which then
    // ends the program with its one message.
    void quitterApresDisparitionDeLaBase_data()
    {
        QTest::addColumn<QString>("cause");
        QTest::addColumn<QString>("chemin");
        QTest::addColumn<int>("reponse");
        QTest::addColumn<int>("messages");
        for (const char* cause : {"remplacée", "déplacée", "supprimée"}) {
            QTest::addRow("%s, menu", cause) << cause << "menu" << int(Reponse::OK) << 1;
            QTest::addRow("%s, collections, abandonner", cause) << cause << "collections" << int(Reponse::Oui) << 1;
            QTest::addRow("%s, collections, garder", cause) << cause << "collections" << int(Reponse::Non) << 2;
            QTest::addRow("%s, menu au clavier", cause) << cause << "clavier" << int(Reponse::OK) << 1;
        }
    }
    void quitterApresDisparitionDeLaBase()
    {
        QFETCH(QString, cause);
        QFETCH(QString, chemin);
        QFETCH(int, reponse);
        QFETCH(int, messages);
        saisir(g->Qtes(0), QStringLiteral("5"));
        if (chemin == QLatin1String("clavier"))
            taperPrixPerso();
        const QString base = CheminBasePerso();
        if (cause == QStringLiteral("remplacée")) {
            const QString remplacante = base + QStringLiteral(".nouveau");
            QFile texte(remplacante);
            QVERIFY(texte.open(QIODevice::WriteOnly));
            texte.write("DALLAY,NSC\r\n");
            texte.close();
            QVERIFY(std::rename(QFile::encodeName(remplacante).constData(), QFile::encodeName(base).constData()) == 0);
        } else if (cause == QStringLiteral("déplacée")) {
            QVERIFY(QFile::rename(base, p->dossier.fichier(QStringLiteral("ailleurs.mdb"))));
        } else {
            QVERIFY(QFile::remove(base));
        }
        const QString raison = QStringLiteral(
            "Le fichier de la base de données personnelle, %1, n'est plus à sa place : il a été déplacé, supprimé "
            "ou remplacé depuis son ouverture, et rien ne peut plus y être enregistré (attempt to write a readonly "
            "database).").arg(QDir::toNativeSeparators(base));
        const QString nonEnregistrees = QStringLiteral("\n\nLes modifications de la fiche n'ont pas été enregistrées.");
        const QString question = QStringLiteral("\n\nLes modifications de la fiche ne peuvent pas être enregistrées. "
                                                "Voulez-vous les abandonner et revenir aux valeurs enregistrées ?");
        QAction* quitter = FormePrincipale()->findChild<QAction*>(QStringLiteral("FichierQuitter"));
        p->plateforme.repondreMessage(Reponse(reponse));
        if (chemin == QLatin1String("menu")) {
            quitter->trigger();
        } else if (chemin == QLatin1String("clavier")) {
            auto* barre = FormePrincipale()->menuBar();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Alt);
            QCOMPARE(QApplication::focusWidget(), barre);
            QVERIFY(p->plateforme.messages().isEmpty());
            QTest::keyClick(barre, Qt::Key_F);
            QVERIFY(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, AttenteMaximale));
            QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Q);
        } else {
            f->barre()->setTab(0);
            QCOMPARE(p->plateforme.messages().size(), 1);
            QCOMPARE(p->plateforme.messages().first().texte, raison + question);
            if (Reponse(reponse) == Reponse::Oui) {
                QCOMPARE(EcranSiCharge(0)->isVisible(), true);
                EcranSiCharge(0)->findChild<QToolButton*>(QStringLiteral("BoutonQuitter"))->click();
            } else {
                QCOMPARE(texte("Dallay"), QStringLiteral("1"));
                p->plateforme.repondreMessage(Reponse::OK);
                quitter->trigger();
            }
        }
        QCOMPARE(p->plateforme.messages().size(), messages);
        if (Reponse(reponse) != Reponse::Oui)
            QCOMPARE(p->plateforme.messages().last().texte, raison + nonEnregistrees);
        QVERIFY(ArretEnCours());
        QVERIFY(!CnxPerso->estOuverte());
    }

    // The write fails inside its transaction, once the stored row has been read again: at the upsert
    // itself (the disk full, an I/O error) or at COMMIT (a check the commit alone makes). The card
    // refuses and stays with what was typed; the next save still compares with the row that is stored,
    // so once the cause is gone the edit is stored and not taken for the row already written.
    void ecritureEchoueeDansLaTransaction_data()
    {
        QTest::addColumn<QString>("cause");
        QTest::addColumn<QString>("remede");
        QTest::addColumn<QString>("raison");
        QTest::newRow("à l'écriture")
            << "CREATE TEMP TRIGGER Refus BEFORE UPDATE ON main.Collection "
               "BEGIN SELECT RAISE(ABORT, 'disque plein'); END;"
            << "DROP TRIGGER Refus;" << "disque plein";
        // A deferred reference is checked only when the transaction commits.
        QTest::newRow("au COMMIT")
            << "PRAGMA foreign_keys = ON; CREATE TEMP TABLE Cible (n INTEGER PRIMARY KEY); "
               "CREATE TEMP TABLE Renvoi (n INTEGER REFERENCES Cible (n) DEFERRABLE INITIALLY DEFERRED); "
               "CREATE TEMP TRIGGER Refus AFTER UPDATE ON main.Collection BEGIN INSERT INTO Renvoi VALUES (1); END;"
            << "DROP TRIGGER Refus; PRAGMA foreign_keys = OFF;" << "FOREIGN KEY";
    }

    void ecritureEchoueeDansLaTransaction()
    {
        QFETCH(QString, cause);
        QFETCH(QString, remede);
        QFETCH(QString, raison);
        saisir(g->Qtes(0), QStringLiteral("5"));
        CnxPerso->executerScript(cause);
        p->plateforme.repondreMessage(Reponse::OK);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown);
        QCOMPARE(p->plateforme.messages().size(), 1);
        QCOMPARE(p->plateforme.messages().first().titre, QStringLiteral("Erreur"));
        QVERIFY2(p->plateforme.messages().first().texte.contains(raison), qPrintable(p->plateforme.messages().first().texte));
        QCOMPARE(texte("Dallay"), QStringLiteral("1"));
        QCOMPARE(g->Qtes(0)->text(), QStringLiteral("5"));
        QCOMPARE(ModifFiche, 1);
        QCOMPARE(ligneStockee(QStringLiteral("1")).value("QtesN").toInt(), 2);

        CnxPerso->executerScript(remede);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown);
        QCOMPARE(texte("Dallay"), QStringLiteral("2"));
        const QVariantMap stocke = ligneStockee(QStringLiteral("1"));
        QCOMPARE(stocke.value("QtesN").toInt(), 5);
        QCOMPARE(stocke.value("EtatN").toInt(), 150);
        QCOMPARE(stocke.value("QteDoubleN").toInt(), 3);
        QCOMPARE(stocke.value("QtesO").toInt(), 1);
        QCOMPARE(lignesStockees(QStringLiteral("1")), 1);
    }

    // Another screen writes the stamp's row while the card holds an edit of it: the save writes what the
    // user changed and keeps what the other screen wrote, never the row as the card read it. The comment
    // is the user's when typed, the other screen's when not.
    void ecritureDUnAutreEcranGardee_data()
    {
        QTest::addColumn<QString>("tape");      // null: the comment is left alone
        QTest::addColumn<QString>("ailleurs");  // the comment the other screen writes (null: none)
        QTest::addColumn<QString>("stocke");
        QTest::newRow("commentaire tapé") << "un pli" << QString() << "un pli";
        QTest::newRow("commentaire écrit ailleurs") << QString() << "coin arrondi" << "coin arrondi";
    }

    void ecritureDUnAutreEcranGardee()
    {
        QFETCH(QString, tape);
        QFETCH(QString, ailleurs);
        QFETCH(QString, stocke);
        saisir(g->Qtes(0), QStringLiteral("5"));
        if (!tape.isNull())
            saisir(qobject_cast<QLineEdit*>(g->commentaire()), tape);
        CnxPerso->executer(QStringLiteral("UPDATE Collection SET QteL = -1, EtatL = 100, QtesL = 1, QteO = 0, "
                                          "EtatO = NULL, QtesO = NULL, NePasAcquerir = -1, "
                                          "commentaire = coalesce(?, commentaire) "
                                          "WHERE Collection = 2 AND Dallay = '1'"),
            {ailleurs.isNull() ? QVariant() : QVariant(ailleurs)});
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown);
        QCOMPARE(texte("Dallay"), QStringLiteral("2"));
        const QVariantMap stockee = ligneStockee(QStringLiteral("1"));
        const QVariantMap attendu = {{"QteN", -1}, {"EtatN", 150}, {"QtesN", 5}, {"QteDoubleN", 3}, {"QteO", 0},
            {"QtesO", QVariant()}, {"EtatO", QVariant()}, {"QteL", -1}, {"EtatL", 100}, {"QtesL", 1},
            {"NePasAcquerir", -1}, {"commentaire", stocke}};
        for (auto it = attendu.cbegin(); it != attendu.cend(); ++it) {
            const QVariant v = stockee.value(it.key());
            QVERIFY2(it.value().isNull() ? v.isNull() : v.toString() == it.value().toString(),
                qPrintable(it.key() + " = " + v.toString()));
        }
    }

    // A collection opened while its holdings of the card's stamp cannot be read (the table gone, or its page
    // damaged in the file): the grid stays empty and disabled once the screens are in line, and says why, so
    // that an empty grid is not taken for nothing held. An edit that reaches it all the same is refused with
    // a message and kept until the stored row can be read, then written without losing that row.
    void lectureEchoueeALOuverture_data()
    {
        QTest::addColumn<QString>("cause");
        QTest::addColumn<QString>("raison");
        QTest::newRow("table absente")
            << "table absente" << "La table Collection est absente de la base de données (no such table: Collection).";
        QTest::newRow("page endommagée")
            << "page endommagée" << "La base de données est endommagée (database disk image is malformed).";
    }

    void lectureEchoueeALOuverture()
    {
        QFETCH(QString, cause);
        QFETCH(QString, raison);
        CnxPerso->executer(
            QStringLiteral("UPDATE Collection SET commentaire = 'coin plié' WHERE Collection = 2 AND Dallay = '1'"));
        ouvrirCollection(QString());
        // The table's only page, as the file holds it, to be put back once the refusal is seen.
        const qint64 taillePage = CnxPerso->valeur(QStringLiteral("PRAGMA page_size")).toLongLong();
        const QString sqlRacine = QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = 'Collection'");
        const qint64 racine = CnxPerso->valeur(sqlRacine).toLongLong();
        const qint64 debut = (racine - 1) * taillePage;
        QFile base(CheminBasePerso());
        QByteArray page;
        // The connection reopened on the file as it now is, so that nothing it kept of the page is read.
        auto ecrirePage = [&](const QByteArray& octets) {
            CnxPerso->fermer();
            QVERIFY(base.open(QIODevice::ReadWrite));
            QVERIFY(base.seek(debut));
            QCOMPARE(base.write(octets), taillePage);
            base.close();
            QVERIFY(OuvrirBasePerso());
        };
        if (cause == QLatin1String("table absente")) {
            CnxPerso->executer(QStringLiteral("ALTER TABLE Collection RENAME TO CollectionCachee"));
        } else {
            QVERIFY(base.open(QIODevice::ReadOnly));
            QVERIFY(base.seek(debut));
            page = base.read(taillePage);
            base.close();
            ecrirePage(QByteArray(taillePage, '\xFF'));
        }
        p->plateforme.repondreMessage(Reponse::OK);
        ouvrirCollection(QStringLiteral("2"));
        QCOMPARE(p->plateforme.messages().size(), 1);
        QCOMPARE(p->plateforme.messages().first().titre, QStringLiteral("Erreur"));
        QCOMPARE(p->plateforme.messages().first().texte,
            raison + QStringLiteral("\n\nCe que la collection détient de cette fiche ne peut pas être lu : la grille "
                                    "reste vide et ne peut pas être modifiée."));
        for (QWidget* w : f->grilleDetention())
            QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
        QTest::mouseClick(g->Qte(4), Qt::LeftButton);
        QVERIFY(!g->Qte(4)->isChecked());
        QCOMPARE(ModifFiche, 0);

        g->Qte(4)->setChecked(true);
        QCOMPARE(ModifFiche, 1);
        p->plateforme.repondreMessage(Reponse::OK);
        f->BoutonBas_Click();
        QCOMPARE(p->plateforme.messages().size(), 2);
        QCOMPARE(p->plateforme.messages().last().titre, QStringLiteral("Erreur"));
        QCOMPARE(texte("Dallay"), QStringLiteral("1"));
        QCOMPARE(ModifFiche, 1);

        if (cause == QLatin1String("table absente"))
            CnxPerso->executer(QStringLiteral("ALTER TABLE CollectionCachee RENAME TO Collection"));
        else
            ecrirePage(page);
        f->BoutonBas_Click();
        QCOMPARE(texte("Dallay"), QStringLiteral("2"));
        const QVariantMap stocke = ligneStockee(QStringLiteral("1"));
        QCOMPARE(stocke.value("QteN").toInt(), -1);
        QCOMPARE(stocke.value("EtatN").toInt(), 150);
        QCOMPARE(stocke.value("QtesN").toInt(), 2);
        QCOMPARE(stocke.value("QteDoubleN").toInt(), 3);
        QCOMPARE(stocke.value("QteO").toInt(), -1);
        QCOMPARE(stocke.value("EtatO").toInt(), 50);
        QCOMPARE(stocke.value("QteL").toInt(), -1);
        QCOMPARE(stocke.value("QtesL").toInt(), 1);
        QCOMPARE(stocke.value("commentaire").toString(), QStringLiteral("coin plié"));
    }

    // At either end of the catalogue a move saves and the card stays on its stamp. The next save must
    // compare with what the first one wrote: a value put back to what the card first showed is a change.
    void valeurRemiseAuxBouts_data()
    {
        QTest::addColumn<QString>("dallay");
        QTest::addColumn<QString>("geste");  // a key typed in the comment box, or a navigation button
        QTest::addColumn<QString>("copiesAffichees");
        QTest::newRow("premier, Page Up") << "1" << "PageUp" << "2";
        QTest::newRow("premier, fiche précédente") << "1" << "BoutonHaut" << "2";
        QTest::newRow("dernier, Page Down") << "5" << "PageDown" << "";
        QTest::newRow("dernier, fiche suivante") << "5" << "BoutonBas" << "";
    }

    void valeurRemiseAuxBouts()
    {
        QFETCH(QString, dallay);
        QFETCH(QString, geste);
        QFETCH(QString, copiesAffichees);
        auto* commentaire = qobject_cast<QLineEdit*>(g->commentaire());
        auto partir = [&] {
            if (geste.startsWith(QLatin1String("Bouton")))
                QTest::mouseClick(f->findChild<QWidget*>(geste), Qt::LeftButton);
            else
                QTest::keyClick(commentaire, geste == QLatin1String("PageUp") ? Qt::Key_PageUp : Qt::Key_PageDown);
        };
        AtteindreFiche(dallay, nullptr);
        QCOMPARE(g->Qtes(0)->text(), copiesAffichees);
        QCOMPARE(commentaire->text(), QString());

        saisir(g->Qtes(0), QStringLiteral("7"));
        saisir(commentaire, QStringLiteral("premier essai"));
        partir();
        QCOMPARE(texte("Dallay"), dallay);
        QVariantMap stocke = ligneStockee(dallay);
        QCOMPARE(stocke.value("QtesN").toInt(), 7);
        QCOMPARE(stocke.value("commentaire").toString(), QStringLiteral("premier essai"));

        // Back to what the card showed first, and away again from the same end.
        saisir(g->Qtes(0), copiesAffichees);
        saisir(commentaire, QString());
        partir();
        QCOMPARE(texte("Dallay"), dallay);
        QCOMPARE(ModifFiche, 0);
        stocke = ligneStockee(dallay);
        QCOMPARE(stocke.value("QtesN").isNull(), copiesAffichees.isEmpty());
        QCOMPARE(stocke.value("QtesN").toString(), copiesAffichees);
        QCOMPARE(stocke.value("QteN").toInt(), copiesAffichees.isEmpty() ? 0 : -1);
        QCOMPARE(stocke.value("commentaire").toString(), QString());
        QCOMPARE(lignesStockees(dallay), 1);

        // Shown again from the database: what the card showed was what is stored.
        f->BoutonDebut_Click();
        f->BoutonFin_Click();
        AtteindreFiche(dallay, nullptr);
        QCOMPARE(g->Qtes(0)->text(), copiesAffichees);
        QCOMPARE(commentaire->text(), QString());
    }

    // Another screen writes the stamp's row while the card, at an end of the catalogue, holds an edit:
    // the save keeps the other screen's part, and the card, which stays, shows the row as written.
    void autreEcranAuBoutMontre()
    {
        saisir(g->Qtes(0), QStringLiteral("5"));
        CnxPerso->executer(QStringLiteral("UPDATE Collection SET QteL = -1, EtatL = 100, QtesL = 4, commentaire = 'daté' "
                                          "WHERE Collection = 2 AND Dallay = '1'"));
        QTest::keyClick(g->Qtes(0), Qt::Key_PageUp);
        QCOMPARE(texte("Dallay"), QStringLiteral("1"));
        QCOMPARE(g->Qtes(0)->text(), QStringLiteral("5"));
        QVERIFY(g->Qte(4)->isChecked());
        QCOMPARE(g->Qtes(4)->text(), QStringLiteral("4"));
        QCOMPARE(texte("commentaire"), QStringLiteral("daté"));
        QCOMPARE(g->ValeurCollection()->text(), QStringLiteral("127,0"));
        QCOMPARE(ModifFiche, 0);
        const QVariantMap stocke = ligneStockee(QStringLiteral("1"));
        QCOMPARE(stocke.value("QtesN").toInt(), 5);
        QCOMPARE(stocke.value("QtesL").toInt(), 4);
        QCOMPARE(stocke.value("commentaire").toString(), QStringLiteral("daté"));
    }

    void saisieSuivieDUnDeplacement_data()
    {
        QTest::addColumn<int>("touche");
        QTest::newRow("Page Down") << int(Qt::Key_PageDown);
        QTest::newRow("End") << int(Qt::Key_End);
    }

    void saisieSuivieDUnDeplacement()
    {
        QFETCH(int, touche);
        QLineEdit* copies = g->Qtes(4);
        copies->setFocus();
        QVERIFY(QTest::qWaitFor([&] { return QApplication::focusWidget() == copies; }, AttenteMaximale));
        taper(copies, QStringLiteral("3"));
        QTest::keyClick(copies, Qt::Key(touche));
        const QString suivant = texte("Dallay");
        QVERIFY(suivant != QStringLiteral("1"));
        // The box still has the focus and shows the next stamp's holdings: moving on marks nothing.
        QTest::keyClick(copies, Qt::Key_Home);
        QCOMPARE(lignesStockees(suivant), 0);
        const QVariantMap stocke = ligneStockee(QStringLiteral("1"));
        QCOMPARE(stocke.value("QtesL").toInt(), 3);
        QCOMPARE(stocke.value("QteL").toInt(), -1);
        QCOMPARE(stocke.value("EtatL").toInt(), 100);

        // Out of range then a move: refused where it was typed, nothing stored, the card stays.
        AtteindreFiche(QStringLiteral("1"), nullptr);
        copies->setFocus();
        QVERIFY(QTest::qWaitFor([&] { return QApplication::focusWidget() == copies; }, AttenteMaximale));
        taper(copies, QStringLiteral("10000"));
        p->plateforme.repondreMessage(Reponse::OK);
        QTest::keyClick(copies, Qt::Key(touche));
        QCOMPARE(p->plateforme.messages().size(), 1);
        QCOMPARE(texte("Dallay"), QStringLiteral("1"));
        QCOMPARE(ligneStockee(QStringLiteral("1")).value("QtesL").toInt(), 3);
    }

    void quitterLaBoiteLaValide()
    {
        QLineEdit* qualite = g->Etat(0);
        qualite->setFocus();
        QVERIFY(QTest::qWaitFor([&] { return QApplication::focusWidget() == qualite; }, AttenteMaximale));
        taper(qualite, QStringLiteral("999"));
        p->plateforme.repondreMessage(Reponse::OK);
        g->commentaire()->setFocus();
        QVERIFY(QTest::qWaitFor([&] { return QApplication::focusWidget() == g->commentaire(); }, AttenteMaximale));
        QCOMPARE(p->plateforme.messages().size(), 1);
        QCOMPARE(qualite->text(), QStringLiteral("100"));
        // Leaving a box whose text did not change marks the card all the same.
        QCOMPARE(ModifFiche, 0);
        g->Qtes(0)->setFocus();
        QVERIFY(QTest::qWaitFor([&] { return QApplication::focusWidget() == g->Qtes(0); }, AttenteMaximale));
        QCOMPARE(ModifFiche, 1);
    }
};

ENREGISTRER_TEST(TestGrille)

#include "test_grille.moc"
