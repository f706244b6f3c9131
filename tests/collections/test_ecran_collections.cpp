// The collections screen and the screens brought in line with the open collection.

#include "support/ControleEcran.h"
#include "card/OFormFiche.h"
#include "collections/Importation.h"
#include "collections/OFormCollections.h"
#include "collections/dlgCollectionRenommer.h"
#include "data/Source.h"
#include "platform/DialogueFichier.h"
#include "search/OFormRecherche.h"
#include "shell/CollectionOuverte.h"
#include "shell/Controles.h"
#include "shell/Demarrage.h"
#include "shell/EcranPrincipal.h"
#include "shell/VueResultat.h"
#include "support/Attente.h"
#include "support/BoiteReelle.h"
#include "support/DisquePlein.h"
#include "support/DroitsOrdinaires.h"
#include "support/EspaceDeMontage.h"
#include "support/FichiersPropres.h"
#include "support/ProgrammeTest.h"
#include "support/Suite.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QWindow>
#include <QtTest>

#include <cerrno>
#include <climits>
#include <cstring>
#include <memory>
#include <optional>

#include <sys/stat.h>
#include <unistd.h>

Q_DECLARE_METATYPE(ModeImport)

namespace {

// Collections 2 "Alpha" (no password, Null), 3 "Bêta" (empty password), 4 "Gamma" (password);
// each of 2 and 3 with a row in every per-collection table; themes predefined and personal.
void remplirCollections(const Connexion& cnx)
{
    // The three collections differ only in their stored password, so a test picks the password
    // case by the code it opens. Themes 2 and 3 belong to collection 2 and theme 4 to collection
    // 3. Theme 1 belongs to collection 1, the one the tests treat as predefined. ThemesAssocies
    // gives collection 2 two associations, with themes 1 and 2, and gives collections 1 and 3 one
    // each; these are the counts the deletion tests check.
    cnx.executerScript(QStringLiteral(R"(
        INSERT INTO Utilisateurs VALUES (2, 'Alpha', '2002-10-01', '2002-10-01', NULL);
        INSERT INTO Utilisateurs VALUES (3, 'Bêta', '2002-10-02', '2002-10-02', '');
        INSERT INTO Utilisateurs VALUES (4, 'Gamma', '2002-10-03', '2002-10-03', 'secret');
        INSERT INTO Themes VALUES (1, 1, 'Art', -1);
        INSERT INTO Themes VALUES (2, 2, 'Zèbres', 0);
        INSERT INTO Themes VALUES (3, 2, 'Avions', 0);
        INSERT INTO Themes VALUES (4, 3, 'Bateaux', 0);
        INSERT INTO ThemesAssocies VALUES ('1', 1, 1, -1);
        INSERT INTO ThemesAssocies VALUES ('1', 2, 2, 0);
        INSERT INTO ThemesAssocies VALUES ('1', 1, 2, 0);
        INSERT INTO ThemesAssocies VALUES ('1', 4, 3, 0);
    )"));
    // Only Alpha and Bêta get holdings. Gamma gets none, because the tests that use it only reach
    // its password dialog.
    for (int n : {2, 3}) {
        // Each of the five tables gets exactly one row per collection, all keyed on item 1 or a
        // form of it. This is the single row per table that the deletion test counts for Bêta, and
        // the one variety the card lists once collection 2 is open.
        cnx.executer(QStringLiteral("INSERT INTO Collection (Collection, Dallay, QteN) VALUES (?, '1', -1)"), {n});
        cnx.executer(QStringLiteral("INSERT INTO CollectionV (Collection, Dallay, QteN) VALUES (?, '1a', -1)"), {n});
        cnx.executer(QStringLiteral("INSERT INTO CollectionO (Collection, Dallay, QteO) VALUES (?, '1-O1', -1)"), {n});
        cnx.executer(QStringLiteral("INSERT INTO CotationsP (Collection, Dallay, NeufP) VALUES (?, '1', 10)"), {n});
        cnx.executer(
            QStringLiteral("INSERT INTO MesVarietes (Collection, Reference, Designation) VALUES (?, '1', 'Pli')"), {n});
    }
}

// Counts rows in the personal database through CnxPerso, so it only works between p.demarrer() and
// the end of the slot. The table and condition are pasted into the SQL text, and the default
// condition "1" counts every row.
int compter(const QString& table, const QString& condition = QStringLiteral("1"))
{
    return CnxPerso->valeur(QStringLiteral("SELECT count(*) FROM %1 WHERE %2").arg(table, condition)).toInt();
}

// Every row of every table of a database, the rows of each table sorted.
QStringList contenuBase(const Connexion& cnx)
{
    QStringList tout;
    QStringList tables;
    {
        // Tables are taken by name from sqlite_master, so two databases with the same tables are
        // read in the same order. The backup copy and the live database can then be compared list
        // against list.
        Requete r =
            cnx.preparer(QStringLiteral("SELECT name FROM main.sqlite_master WHERE type = 'table' ORDER BY name"));
        while (r.suivante())
            tables << r.colonne(0).toString();
    }
    for (const QString& table : tables) {
        Requete r = cnx.preparer(QStringLiteral("SELECT * FROM \"%1\"").arg(table));
        QStringList lignes;
        while (r.suivante()) {
            QStringList valeurs;
            // NULL is written as the word NULL, not as the empty text toString gives it, so
            // Alpha's Null password and Bêta's empty one stay apart.
            for (int i = 0; i < r.nombreColonnes(); ++i)
                valeurs << (r.colonne(i).isNull() ? QStringLiteral("NULL") : r.colonne(i).toString());
            lignes << table + QStringLiteral(": ") + valeurs.join(QLatin1Char('|'));
        }
        // SELECT * gives no order, so each table's rows are sorted on their own before being
        // appended. Equal content then gives equal lists whatever order the rows were written in,
        // and rows never mix across tables.
        lignes.sort();
        tout << lignes;
    }
    return tout;
}

// What a symbolic link holds, as written in it.
QString cheminDuLien(const QString& lien)
{
    // readlink writes the link's text without a terminating NUL and returns its length, so only
    // the first n bytes are decoded. A failure, such as a path that is not a link, returns -1 and
    // gives an empty string.
    QByteArray lu(PATH_MAX, Qt::Uninitialized);
    const ssize_t n = ::readlink(QFile::encodeName(lien).constData(), lu.data(), std::size_t(lu.size()));
    return n < 0 ? QString() : QFile::decodeName(lu.left(n));
}

// The entries' texts in display order, so a comparison checks both which collections are listed
// and in what order.
QStringList entrees(const ListeDonnees* liste)
{
    QStringList textes;
    for (int i = 0; i < liste->count(); ++i)
        textes << liste->item(i)->text();
    return textes;
}

// Finds a control from a screen number and an object name. The name is converted from UTF-8 so
// that accented names written in this source match.
template <typename T> T* ctl(int onglet, const char* nom)
{
    return ControleEcran<T>(onglet, QString::fromUtf8(nom));
}

// Another program holding the personal database for writing: every read of it waits, then fails.
struct BasePersoVerrouillee {
    Connexion autre;
    BasePersoVerrouillee()
    {
        // Opened read-write because an exclusive transaction needs write access to the same
        // database file the program uses.
        autre.ouvrir(CheminBasePerso(), Connexion::Mode::LectureEcriture);
        autre.executer(QStringLiteral("BEGIN EXCLUSIVE"));
    }
};

}  // namespace

// Each slot builds its own ProgrammeTest, so no state carries from one slot to the next. Answers
// to message boxes and dialogs are handed to p.plateforme before the click that raises them, in
// the order the questions come. The slot then reads back what was shown through messages() and
// dialoguesMontres().
class TestEcranCollections : public QObject {
    Q_OBJECT

private:
    // Looked up on each call rather than kept, so it names the form of the program the current
    // slot started.
    OFormCollections* f() { return FormCollections(); }
    // Selects by collection code, the list's key, not by the name shown: "2" is Alpha.
    void selectionner(const QString& code) { f()->ListeCollections()->selectionnerCle(code); }
    // The user's own path: select, then press Ouvrir. A password-protected collection shows a
    // dialog here, so the test must have queued that dialog's answer before calling this.
    void ouvrir(const QString& code)
    {
        selectionner(code);
        f()->BoutonOuvrir_Click();
    }

private slots:
    void listeVideOuvertureRefusee()
    {
        ProgrammeTest p;
        QVERIFY(p.demarrer());
        QCOMPARE(f()->ListeCollections()->count(), 0);
        // Started with no filler, the list is empty. The OK queued before the click answers the
        // refusal, so nothing waits on a box.
        p.plateforme.repondreMessage(Reponse::OK);
        f()->BoutonOuvrir_Click();
        const Message m = p.plateforme.messages().value(0);
        QCOMPARE(m.titre, QStringLiteral("Ouverture impossible"));
        QCOMPARE(m.texte,
            QStringLiteral(
                "Choisissez une collection dans la liste ou cliquez le bouton 'Créer' si la liste est vide"));
        QCOMPARE(m.icone, Icone::Exclamation);
        QVERIFY(!CollectionEstOuverte());
    }

    void collectionUnJamaisListee()
    {
        ProgrammeTest p(remplirCollections);
        QVERIFY(p.demarrer());
        // Utilisateurs holds four rows after filling, as the deletion tests count, yet exactly the
        // three inserted names are listed. The row the filler did not add stays out of the list.
        QCOMPARE(entrees(f()->ListeCollections()), (QStringList {"Alpha", "Bêta", "Gamma"}));
    }

    void ouvertureSelonMotDePasse_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("dialogue");
        // Alpha's Null password and Bêta's empty one both open without asking; only Gamma's stored
        // password brings the dialog.
        QTest::newRow("mot de passe Null") << "2" << false;
        QTest::newRow("mot de passe vide") << "3" << false;
        QTest::newRow("mot de passe") << "4" << true;
    }
    void ouvertureSelonMotDePasse()
    {
        QFETCH(QString, code);
        QFETCH(bool, dialogue);
        ProgrammeTest p(remplirCollections);
        QVERIFY(p.demarrer());
        // The password dialog is rejected, so a protected collection stays closed and the label
        // shows "- Aucune -". An opened collection makes the label equal to the list's current
        // text. After closing, the same checks are made again through the list's double click.
        if (dialogue)
            p.plateforme.repondreDialogue([](QDialog&) { return int(QDialog::Rejected); });
        ouvrir(code);
        QCOMPARE(p.plateforme.dialoguesMontres(), dialogue ? QStringList {"dlgCollectionOuvrir"} : QStringList {});
        QCOMPARE(CodeCollectionOuverte(), dialogue ? QString() : code);
        QCOMPARE(f()->TexteCollectionOuverte()->text(),
            dialogue ? QStringLiteral("- Aucune -") : f()->ListeCollections()->Text());
        // A double click on the list does what the button does.
        f()->BoutonFermer_Click();
        // A fresh rejection is queued so the double click's dialog, like the button's, leaves the
        // collection closed.
        if (dialogue)
            p.plateforme.repondreDialogue([](QDialog&) { return int(QDialog::Rejected); });
        selectionner(code);
        emit f()->ListeCollections()->DblClick();
        QCOMPARE(CodeCollectionOuverte(), dialogue ? QString() : code);
    }

    // Without its stored password read, a collection is not opened, protected or not: the reason is
    // shown, or, when its row is gone, the collection is unknown.
    void ouvertureSansLectureDuMotDePasse_data()
    {
        // With the lock, reading the password row fails on the locked database and the error is
        // shown under "Erreur". Without it, the row is deleted after the list was filled, so the
        // list still offers a collection whose row is gone. Each case runs with and without a
        // password, which shows the row is read even when no password will be asked.
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("verrou");  // otherwise the row is deleted behind the list
        QTest::addColumn<QString>("titre");
        QTest::addColumn<QString>("texte");  // part of the message
        const QString inconnue = QStringLiteral("La collection choisie est inconnue, veuillez en choisir une autre");
        QTest::newRow("base verrouillée, mot de passe") << "4" << true << "Erreur"
                                                        << "La base de données est verrouillée par un autre programme";
        QTest::newRow("base verrouillée, sans mot de passe")
            << "2" << true << "Erreur"
            << "La base de données est verrouillée par un autre programme";
        QTest::newRow("ligne disparue, mot de passe") << "4" << false << "Ouverture impossible" << inconnue;
        QTest::newRow("ligne disparue, sans mot de passe") << "2" << false << "Ouverture impossible" << inconnue;
    }
    void ouvertureSansLectureDuMotDePasse()
    {
        QFETCH(QString, code);
        QFETCH(bool, verrou);
        QFETCH(QString, titre);
        QFETCH(QString, texte);
        ProgrammeTest p(remplirCollections);
        QVERIFY(p.demarrer());
        // Held by unique_ptr so that the lock, once taken, lasts through the click and the checks
        // and is dropped when the slot ends.
        std::unique_ptr<BasePersoVerrouillee> verrouillee;
        // The deletion goes straight to the database and leaves the list as it was filled, with
        // the vanished entry still selectable.
        if (verrou)
            verrouillee = std::make_unique<BasePersoVerrouillee>();
        else
            CnxPerso->executer(QStringLiteral("DELETE FROM Utilisateurs WHERE CodeCollection = ?"), {code});
        p.plateforme.repondreMessage(Reponse::OK);
        ouvrir(code);
        QCOMPARE(p.plateforme.messages().size(), 1);
        const Message m = p.plateforme.messages().first();
        QCOMPARE(m.titre, titre);
        // A containment check, not equality: for the lock, the reason is only part of the message
        // text.
        QVERIFY2(m.texte.contains(texte), qPrintable(m.texte));
        QCOMPARE(m.icone, Icone::Exclamation);
        // No password dialog, even for Gamma: the failure comes before it.
        QVERIFY(p.plateforme.dialoguesMontres().isEmpty());
        QCOMPARE(CodeCollectionOuverte(), QString());
        QCOMPARE(f()->TexteCollectionOuverte()->text(), QStringLiteral("- Aucune -"));
    }

    void ouvrirUneAutreSansFermer()
    {
        ProgrammeTest p(remplirCollections);
        QVERIFY(p.demarrer());
        ouvrir(QStringLiteral("2"));
        // Bêta is opened while Alpha is still open, with no closing in between; the open code and
        // the label move straight to Bêta.
        ouvrir(QStringLiteral("3"));
        QCOMPARE(CodeCollectionOuverte(), QStringLiteral("3"));
        QCOMPARE(f()->TexteCollectionOuverte()->text(), QStringLiteral("Bêta"));
    }

    void fermerSansCollection()
    {
        ProgrammeTest p(remplirCollections);
        QVERIFY(p.demarrer());
        // With nothing open, Fermer still sets the label to an empty string, unlike the "- Aucune
        // -" that a refused opening leaves.
        f()->BoutonFermer_Click();
        QCOMPARE(f()->TexteCollectionOuverte()->text(), QString());
        QVERIFY(!CollectionEstOuverte());
    }

    void supprimerLaCollectionOuverte()
    {
        ProgrammeTest p(remplirCollections);
        QVERIFY(p.demarrer());
        ouvrir(QStringLiteral("2"));
        selectionner(QStringLiteral("3"));  // B selected, A open: A goes
        // Two Oui are queued in the order of the two confirmations: "Supprimer collection", then
        // "Dernier avertissement".
        p.plateforme.repondreMessage(Reponse::Oui);
        p.plateforme.repondreMessage(Reponse::Oui);
        f()->BoutonSupprimer_Click();
        const QList<Message> m = p.plateforme.messages();
        QCOMPARE(m.size(), 2);
        QCOMPARE(m[0].texte,
            QStringLiteral("Toutes les saisies de la collection Alpha vont être supprimées. En êtes vous sûr(e) ?"));
        QCOMPARE(m[0].titre, QStringLiteral("Supprimer collection"));
        QCOMPARE(m[0].boutons, Boutons::OuiNon);
        QCOMPARE(m[0].icone, Icone::Question);
        QCOMPARE(m[0].boutonParDefaut, 1);
        QCOMPARE(
            m[1].texte, QStringLiteral("La suppression est définitive ! Voulez-vous confirmer cette suppression ?"));
        QCOMPARE(m[1].titre, QStringLiteral("Dernier avertissement"));
        // A and all of its rows are gone; nothing of B, nor of the predefined themes.
        QCOMPARE(compter("Utilisateurs", "CodeCollection = 2"), 0);
        // For each of the seven tables, Alpha's rows are gone while Bêta keeps exactly its one
        // row. Themes and ThemesAssocies each held two rows for Alpha.
        for (const char* table :
            {"Collection", "CollectionV", "CollectionO", "CotationsP", "MesVarietes", "Themes", "ThemesAssocies"}) {
            QCOMPARE(compter(table, "Collection = 2"), 0);
            QCOMPARE(compter(table, "Collection = 3"), 1);
        }
        // Collection 1's theme and association survive, so the deletion touched collection 2
        // alone.
        QCOMPARE(compter("Themes", "Collection = 1"), 1);
        QCOMPARE(compter("ThemesAssocies", "Collection = 1"), 1);
        QCOMPARE(entrees(f()->ListeCollections()), (QStringList {"Bêta", "Gamma"}));
        QCOMPARE(CodeCollectionOuverte(), QString());
        QCOMPARE(f()->TexteCollectionOuverte()->text(), QString());
        // The card no longer offers a grid that would write into the deleted collection.
        QVERIFY(!ctl<QCheckBox>(1, "QteN")->isEnabled());
    }

    void supprimerAbandonne_data()
    {
        // Which of the two confirmations gets Non. With 1, the first is answered Non and the
        // second is never asked. With 2, the first gets Oui and the second Non.
        QTest::addColumn<int>("nonALaQuestion");
        QTest::newRow("non à la première") << 1;
        QTest::newRow("non à la seconde") << 2;
    }
    void supprimerAbandonne()
    {
        QFETCH(int, nonALaQuestion);
        ProgrammeTest p(remplirCollections);
        QVERIFY(p.demarrer());
        ouvrir(QStringLiteral("2"));
        p.plateforme.repondreMessage(nonALaQuestion == 1 ? Reponse::Non : Reponse::Oui);
        if (nonALaQuestion == 2)
            p.plateforme.repondreMessage(Reponse::Non);
        f()->BoutonSupprimer_Click();
        // Four rows are left: the three inserted and the one the filler did not add. Nothing was
        // removed, and Alpha stays open under its own name.
        QCOMPARE(compter("Utilisateurs"), 4);
        QCOMPARE(compter("Collection", "Collection = 2"), 1);
        QCOMPARE(entrees(f()->ListeCollections()).size(), 3);
        QCOMPARE(CodeCollectionOuverte(), QStringLiteral("2"));
        QCOMPARE(f()->TexteCollectionOuverte()->text(), QStringLiteral("Alpha"));
    }

    void supprimerRefuseParLaBase()
    {
        // A trigger makes every DELETE on Utilisateurs abort with its own text, which must then
        // come through in the error shown.
        ProgrammeTest p([](const Connexion& cnx) {
            remplirCollections(cnx);
            cnx.executer(QStringLiteral("CREATE TRIGGER refus BEFORE DELETE ON Utilisateurs "
                                        "BEGIN SELECT RAISE(ABORT, 'base en lecture seule'); END"));
        });
        QVERIFY(p.demarrer());
        ouvrir(QStringLiteral("2"));
        p.plateforme.repondreMessage(Reponse::Oui);
        p.plateforme.repondreMessage(Reponse::Oui);
        p.plateforme.repondreMessage(Reponse::OK);
        f()->BoutonSupprimer_Click();
        // The third answer, OK, is for the error box, which is message index 2 after the two
        // questions.
        const Message erreur = p.plateforme.messages().value(2);
        QCOMPARE(erreur.titre, QStringLiteral("Erreur"));
        QVERIFY(erreur.texte.contains(QStringLiteral("base en lecture seule")));
        // Nothing went: not even the holdings deleted before the refusal.
        QCOMPARE(compter("Collection", "Collection = 2"), 1);
        QCOMPARE(compter("Themes", "Collection = 2"), 2);
        QCOMPARE(CodeCollectionOuverte(), QStringLiteral("2"));
        QCOMPARE(f()->TexteCollectionOuverte()->text(), QStringLiteral("Alpha"));
        QCOMPARE(entrees(f()->ListeCollections()).size(), 3);
    }

    // A double click on the deletion's questions. On Oui of "Dernier avertissement", the list of collections
    // beneath the button: the first press deletes, the second goes nowhere, so the list is left as the
    // deletion left it, on an entry or beneath the last one. On Oui of "Supprimer collection": the last
    // warning opens under the pointer and the second press must not answer it, nor the third of a triple
    // click; it stays up, unanswered, until the user answers it, here Non, and nothing is deleted. Both
    // presses in the list open the entry.
    void doubleClicSurLaQuestion_data()
    {
        QTest::addColumn<QString>("premiere");     // the Oui the first press lands on, else "liste"
        QTest::addColumn<bool>("sousLesEntrees");  // the pointer below the last entry, else on the first
        QTest::addColumn<int>("suivantes");        // the presses that follow the first on the last warning
        QTest::addColumn<bool>("supprimee");
        QTest::addColumn<QString>("ouverte");
        // The "liste" row answers both boxes with plain clicks at their own places, so the later
        // presses land only in the list. With Alpha deleted, Bêta moves up into the place Alpha's
        // entry held, and the double click there opens code 3.
        QTest::newRow("dernier avertissement, sur une entrée") << "Dernier avertissement" << false << 1 << true << "";
        QTest::newRow("dernier avertissement, sous les entrées") << "Dernier avertissement" << true << 1 << true << "";
        QTest::newRow("supprimer collection, dernier avertissement dessous")
            << "Supprimer collection" << false << 1 << false << "2";
        QTest::newRow("supprimer collection, triple clic") << "Supprimer collection" << false << 2 << false << "2";
        QTest::newRow("deux pressions dans la liste") << "liste" << false << 1 << true << "3";
    }
    void doubleClicSurLaQuestion()
    {
        QFETCH(QString, premiere);
        QFETCH(bool, sousLesEntrees);
        QFETCH(int, suivantes);
        QFETCH(bool, supprimee);
        QFETCH(QString, ouverte);
        ProgrammeTest p(remplirCollections);
        QVERIFY(p.demarrer());
        ouvrir(QStringLiteral("2"));
        ListeDonnees* liste = f()->ListeCollections();
        QWidget* vue = liste->viewport();
        // The presses below are sent to windows at screen positions, so the list's window must be
        // shown before any position is computed.
        QVERIFY(QTest::qWaitForWindowExposed(liste->window(), AttenteMaximale));
        QWindow* fenetre = liste->window()->windowHandle();
        // The one point every press aims at, fixed before the deletion. It is either 3 pixels
        // above the bottom of the viewport, below the three entries, or the centre of the first
        // entry, Alpha's.
        const QPoint sous = vue->mapToGlobal(sousLesEntrees ? QPoint(vue->width() / 2, vue->height() - 3)
                                                            : liste->visualItemRect(liste->item(0)).center());
        // Each callback given to repondre answers the next real box in turn; messages() and
        // reponses() read back what was shown and chosen.
        BoiteReelle boite;
        // A plain click at the centre of a button, wherever the box stands: a single press that
        // answers the box.
        auto cliquer = [](QMessageBox& b, Reponse reponse) {
            QPushButton* bouton = BoutonDe(b, reponse);
            QTest::mouseClick(b.windowHandle(), Qt::LeftButton, {}, bouton->mapTo(&b, bouton->rect().center()));
        };
        // Moves the box so its Oui lies under the shared point, then presses there. This is the
        // first press of a double click; the second press then goes to whatever lies under that
        // point.
        auto doubleClicSurOui = [&](QMessageBox& b) {
            QVERIFY(PlacerBoutonSur(b, BoutonDe(b, Reponse::Oui), sous));
            CliquerDansFenetre(b.windowHandle(), sous);
        };
        bool resteeSansReponse = false;
        // The first box is double-clicked. The second box opens under the pointer and gets
        // "suivantes" more presses at the same point: 1 for a double click, 2 for a triple.
        // Whether it is still up with no button clicked is recorded, then it is answered Non with
        // a plain click, so nothing is deleted.
        if (premiere == QStringLiteral("Supprimer collection")) {
            boite.repondre(doubleClicSurOui);
            boite.repondre([&](QMessageBox& b) {
                // Opened where the first question was, under the pointer: the next presses land on its Oui.
                QVERIFY(PlacerBoutonSur(b, BoutonDe(b, Reponse::Oui), sous));
                for (int i = 0; i < suivantes; ++i)
                    CliquerDansFenetre(b.windowHandle(), sous);
                // Read before answering, since once Non is clicked the box has a clicked button.
                resteeSansReponse = b.isVisible() && b.clickedButton() == nullptr;
                cliquer(b, Reponse::Non);
            });
        } else {
            // Both other rows answer the first box with a plain click; only the "Dernier
            // avertissement" row double-clicks the second box.
            boite.repondre([&](QMessageBox& b) { cliquer(b, Reponse::Oui); });
            if (premiere == QStringLiteral("Dernier avertissement"))
                boite.repondre(doubleClicSurOui);
            else
                boite.repondre([&](QMessageBox& b) { cliquer(b, Reponse::Oui); });
        }
        f()->BoutonSupprimer_Click();
        QCOMPARE(boite.messages().size(), 2);
        QCOMPARE(boite.messages().at(1).titre, QStringLiteral("Dernier avertissement"));
        // The first answer is Oui in every row. The second is Oui only where the deletion went
        // ahead; the rows that double-click the first box get Non.
        QCOMPARE(boite.reponses(), (QList<Reponse> {Reponse::Oui, supprimee ? Reponse::Oui : Reponse::Non}));
        QCOMPARE(compter("Utilisateurs", "CodeCollection = 2"), supprimee ? 0 : 1);
        const QStringList restantes =
            supprimee ? QStringList {"Bêta", "Gamma"} : QStringList {"Alpha", "Bêta", "Gamma"};
        QCOMPARE(entrees(liste), restantes);
        // Rows with no deletion end here. The last warning must have stayed unanswered through the
        // extra presses, and Alpha stays open.
        if (!supprimee) {
            QVERIFY(resteeSansReponse);
            QCOMPARE(CodeCollectionOuverte(), ouverte);
            return;
        }
        // After the deletion the list holds two entries. In the "sous les entrées" row the point
        // is below both; in the others it is on Bêta, which moved into Alpha's place.
        QCOMPARE(liste->itemAt(vue->mapFromGlobal(sous)) == nullptr, sousLesEntrees);
        // Recorded before the following presses, so that a press reaching the list shows up as a
        // change of current entry or of focus.
        const QListWidgetItem* courante = liste->currentItem();
        QWidget* focus = QApplication::focusWidget();
        // The "liste" row sends both presses of its double click here. The others send only the
        // second press, since their first press hit Oui.
        if (premiere == QStringLiteral("liste"))
            CliquerDansFenetre(fenetre, sous);
        CliquerDansFenetre(fenetre, sous);
        QCOMPARE(CodeCollectionOuverte(), ouverte);
        QCOMPARE(boite.messages().size(), 2);
        // In the "liste" row the double click lands on Bêta and opens it, code 3; in the other
        // rows nothing is opened.
        if (premiere == QStringLiteral("liste")) {
            QCOMPARE(liste->currentItem()->text(), QStringLiteral("Bêta"));
        } else {
            // Nothing reached the list: the entry chosen and the focus are those the deletion left.
            QCOMPARE(liste->currentItem(), courante);
            QCOMPARE(QApplication::focusWidget(), focus);
        }
    }

    // Predefini Null means not predefined, as the import reads it: such a theme is the collection's own.
    void themeAuPredefiniNull()
    {
        // Theme 5 of collection 2 and its association carry NULL in their last column, so only the
        // NULL reading decides whether the deletion removes them.
        ProgrammeTest p([](const Connexion& cnx) {
            remplirCollections(cnx);
            cnx.executerScript(QStringLiteral("INSERT INTO Themes VALUES (5, 2, 'Nuages', NULL);"
                                              "INSERT INTO ThemesAssocies VALUES ('1', 5, 2, NULL);"));
        });
        QVERIFY(p.demarrer());
        ouvrir(QStringLiteral("2"));
        auto* persos = ctl<VueListe>(7, "ListePersos");
        // Three own themes are listed by name: Avions, Nuages, Zèbres. Nuages is second, with its
        // code 5.
        QCOMPARE(persos->nombreLignes(), 3);
        QCOMPARE(persos->ligne(1), (QStringList {"Nuages", "5"}));
        p.plateforme.repondreMessage(Reponse::Oui);
        p.plateforme.repondreMessage(Reponse::Oui);
        f()->BoutonSupprimer_Click();
        // None left for collection 2. Had NULL been read as predefined, Nuages and its association
        // would have stayed.
        QCOMPARE(compter("Themes", "Collection = 2"), 0);
        QCOMPARE(compter("ThemesAssocies", "Collection = 2"), 0);
        QCOMPARE(compter("Themes", "Collection = 1"), 1);
    }

    // The rename dialog stays up beside the screen: a second click brings it forward as the user left it.
    void renommerDeuxFois()
    {
        ProgrammeTest p(remplirCollections);
        QVERIFY(p.demarrer());
        ouvrir(QStringLiteral("2"));
        // Only visible rename dialogs count, so a hidden dialog still kept as a child is not taken
        // for a second one.
        auto visibles = [this] {
            QList<dlgCollectionRenommer*> d;
            for (dlgCollectionRenommer* r : f()->findChildren<dlgCollectionRenommer*>())
                if (r->isVisible())
                    d << r;
            return d;
        };
        f()->bouton(QStringLiteral("BoutonRenommer"))->click();
        QCOMPARE(visibles().size(), 1);
        // The QPointer turns null if the first dialog is destroyed, which would show that the
        // second click replaced it.
        QPointer<dlgCollectionRenommer> premier = visibles().first();
        premier->findChild<QLineEdit*>(QStringLiteral("NewNom"))->setText(QStringLiteral("Delta"));
        // The screen is brought back in front, as when the user returns to it with the dialog
        // still up.
        f()->activateWindow();
        f()->bouton(QStringLiteral("BoutonRenommer"))->click();
        // Deletions posted with deleteLater run now, so a dialog dropped by the second click is
        // gone before the checks.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(visibles().size(), 1);
        QVERIFY(premier);
        QCOMPARE(visibles().first(), premier.data());
        QCOMPARE(premier->findChild<QLineEdit*>(QStringLiteral("NewNom"))->text(), QStringLiteral("Delta"));
        // Activation goes through the window system, so it is polled up to the maximal wait rather
        // than read once.
        QTRY_VERIFY_WITH_TIMEOUT(premier->isActiveWindow(), AttenteMaximale);
        QVERIFY(p.plateforme.messages().isEmpty());
        // Confirming the typed name renames the open collection, and the label follows.
        premier->BoutonOK_Click();
        QCOMPARE(f()->TexteCollectionOuverte()->text(), QStringLiteral("Delta"));
    }

    void boutonsQuiExigentUneCollection_data()
    {
        QTest::addColumn<QString>("bouton");
        QTest::addColumn<QString>("titre");
        QTest::addColumn<QString>("texte");
        QTest::newRow("supprimer") << "BoutonSupprimer"
                                   << "Impossible de supprimer"
                                   << "Il faut ouvrir une collection avant d'en demander la suppression";
        QTest::newRow("renommer") << "BoutonRenommer"
                                  << "Impossible de modifier"
                                  << "Il faut ouvrir une collection avant de pouvoir en changer le nom";
        QTest::newRow("mot de passe") << "BoutonModifierPass"
                                      << "Impossible de modifier"
                                      << "Il faut ouvrir une collection avant de pouvoir changer son mot de passe";
        QTest::newRow("liste") << "BoutonListeCollection"
                               << "Edition liste impossible"
                               << "Il faut ouvrir une collection avant de pouvoir en éditer la liste des timbres";
    }
    void boutonsQuiExigentUneCollection()
    {
        QFETCH(QString, bouton);
        QFETCH(QString, titre);
        QFETCH(QString, texte);
        ProgrammeTest p(remplirCollections);
        QVERIFY(p.demarrer());
        // Selected but not opened. Each button needs an open collection, not a selection, and
        // refuses with exactly one message.
        selectionner(QStringLiteral("2"));
        p.plateforme.repondreMessage(Reponse::OK);
        f()->bouton(bouton)->click();
        QCOMPARE(p.plateforme.messages().size(), 1);
        QCOMPARE(p.plateforme.messages().first().titre, titre);
        QCOMPARE(p.plateforme.messages().first().texte, texte);
        // Nothing deleted: Utilisateurs keeps its four rows.
        QCOMPARE(compter("Utilisateurs"), 4);
    }

    void ligneDesBulles()
    {
        ProgrammeTest p;
        QVERIFY(p.demarrer());
        // A mouse move at (2, 2) inside the widget, sent straight to it rather than through the
        // window system.
        auto survoler = [](QWidget* w) {
            QMouseEvent e(QEvent::MouseMove, QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)), Qt::NoButton, Qt::NoButton,
                Qt::NoModifier);
            QApplication::sendEvent(w, &e);
        };
        survoler(f()->bouton(QStringLiteral("BoutonCréer")));
        QCOMPARE(f()->TexteBouton()->text(), QStringLiteral("Créer une collection"));
        survoler(f()->bouton(QStringLiteral("BoutonWeb")));
        QVERIFY(f()->TexteBouton()->text().startsWith(QStringLiteral("Visiter le site Internet ")));
        // The list gives a help text that starts the same way as the web button's.
        survoler(f()->ListeCollections());
        QVERIFY(f()->TexteBouton()->text().startsWith(QStringLiteral("Visiter le site Internet ")));
        survoler(f()->findChild<QLabel*>(QStringLiteral("Étiquette18")));
        QVERIFY(!f()->TexteBouton()->text().isEmpty());
        // Moving over the bare page clears the line.
        survoler(f()->page());
        QCOMPARE(f()->TexteBouton()->text(), QString());
    }

    void liensEtAide()
    {
        ProgrammeTest p;
        QVERIFY(p.demarrer());
        f()->bouton(QStringLiteral("BoutonWeb"))->click();
        f()->bouton(QStringLiteral("BoutonMail"))->click();
        f()->Image_Click(QStringLiteral("Image3"));
        // The test platform records the addresses rather than opening them. The web button and
        // Image3 give the same host, and the mail button gives a mailto address.
        const QList<QUrl> adresses = p.plateforme.adressesOuvertes();
        QCOMPARE(adresses.size(), 3);
        QCOMPARE(adresses[1].scheme(), QStringLiteral("mailto"));
        QVERIFY(adresses[0].host() == adresses[2].host());
        p.plateforme.repondreMessage(Reponse::OK);  // no help file in the test folder
        f()->bouton(QStringLiteral("BoutonAide"))->click();
        QVERIFY(p.plateforme.messages().value(0).texte.contains(QStringLiteral("OVFRANCE.HLP")));
    }

    void quitterEnregistreLaFiche()
    {
        ProgrammeTest p;
        QVERIFY(p.demarrer());
        // ModifFiche at 1 marks the card as changed. Quitter sets it back to 0 and closes the
        // personal database without showing any message.
        ModifFiche = 1;
        f()->bouton(QStringLiteral("BoutonQuitter"))->click();
        QCOMPARE(ModifFiche, 0);
        QVERIFY(!CnxPerso->estOuverte());
        QVERIFY(p.plateforme.messages().isEmpty());
    }

    void etatsDesEcrans()
    {
        ProgrammeTest p(remplirCollections);
        QVERIFY(p.demarrer());
        // Screen 1 is the card, cast to reach its detention grid and lists.
        auto* fiche = qobject_cast<OFormFiche*>(EcranSiCharge(1));
        // Start-up: no collection, the grid empty and locked, the own-item and theme buttons hidden.
        for (QWidget* w : fiche->grilleDetention())
            QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
        // Twenty-seven widgets make up the grid, each disabled while no collection is open.
        QCOMPARE(fiche->grilleDetention().size(), 27);
        QVERIFY(ctl<QWidget>(1, "BoutonMVarAjout")->isHidden());
        QVERIFY(ctl<QWidget>(1, "BoutonThemesPersos")->isHidden());
        // Screens 2 to 5 start with zero counts. The search results and the missing list are
        // filled later to show that opening clears them.
        QCOMPARE(ctl<QLabel>(2, "TexteNb")->text(), QStringLiteral("0 timbre(s) trouvé(s)"));
        QCOMPARE(ctl<QLabel>(3, "TexteNb")->text(), QStringLiteral("0 timbre(s) trouvé(s)"));
        QCOMPARE(ctl<QLabel>(4, "NBTimbres")->text(), QStringLiteral("0"));
        QCOMPARE(ctl<QLabel>(5, "NBTimbres")->text(), QStringLiteral("0"));

        // Criteria and results filled in, then a collection opened: all reset.
        ctl<QLineEdit>(2, "TexteChoisi")->setText(QStringLiteral("Marianne"));
        // Criteria away from their defaults on the search screen, so the reset on opening shows;
        // the operator goes back to "=".
        ctl<QComboBox>(2, "OperateurAnnee")->setCurrentText(QStringLiteral(">"));
        ctl<QLabel>(2, "Dept")->setText(QStringLiteral("75"));
        ctl<VueResultat>(2, "Liste")->ajouterLigne({QStringLiteral("1"), QStringLiteral("Cérès")});
        ctl<VueResultat>(4, "ListeManques")->ajouterLigne({QStringLiteral("1"), QStringLiteral("Cérès")});
        ctl<QLabel>(4, "NBTimbres")->setText(QStringLiteral("1"));
        // Item 1 on the card. Collection 2 has a variety with reference '1', so once it is open
        // the card lists one variety.
        fiche->Dallay()->setText(QStringLiteral("1"));
        ouvrir(QStringLiteral("2"));
        for (QWidget* w : fiche->grilleDetention())
            QVERIFY(w->isEnabled());
        QVERIFY(fiche->ListeThemes()->isEnabled());
        QVERIFY(ctl<QWidget>(1, "BoutonMVarAjout")->isHidden());  // shown by the card's own sub-tabs
        QCOMPARE(ctl<QLineEdit>(2, "TexteChoisi")->text(), QString());
        QCOMPARE(ctl<QComboBox>(2, "OperateurAnnee")->currentText(), QStringLiteral("="));
        QCOMPARE(ctl<QLabel>(2, "Dept")->text(), QString());
        QCOMPARE(ctl<VueResultat>(2, "Liste")->nombreLignes(), 0);
        QCOMPARE(ctl<VueResultat>(4, "ListeManques")->nombreLignes(), 0);
        QCOMPARE(ctl<QLabel>(4, "NBTimbres")->text(), QStringLiteral("0"));
        auto* recherche = qobject_cast<OFormRecherche*>(EcranSiCharge(2));
        // Etendue and Visu are both back at 1 after the opening.
        QCOMPARE(recherche->Etendue(), 1);
        QCOMPARE(recherche->Visu(), 1);
        // The thematic screen lists the collection's own themes by name, none chosen.
        auto* persos = ctl<VueListe>(7, "ListePersos");
        // Collection 2's own themes sorted by name, each as name then code: Avions (3) before
        // Zèbres (2).
        QCOMPARE(persos->nombreLignes(), 2);
        QCOMPARE(persos->ligne(0), (QStringList {"Avions", "3"}));
        QCOMPARE(persos->ligne(1), (QStringList {"Zèbres", "2"}));
        QVERIFY(persos->selectedItems().isEmpty());
        // The card's themes: the predefined association and the open collection's, by name.
        QStringList themes;
        for (int i = 0; i < fiche->ListeThemes()->count(); ++i)
            themes << fiche->ListeThemes()->item(i)->text();
        // The predefined association of theme 1 with collection 1 gives the first Art. Collection
        // 2's associations with themes 1 and 2 give Art and Zèbres.
        QCOMPARE(themes, (QStringList {"Art", "Art", "Zèbres"}));
        // One variety, matching the item shown. The search's theme list then counts three:
        // collection 1's Art and collection 2's Zèbres and Avions, without Bêta's Bateaux.
        QCOMPARE(fiche->ListeMesVarietes()->count(), 1);
        // The search's theme list: collection 1's and the open collection's.
        QCOMPARE(ctl<QComboBox>(2, "ThemeChoisi")->count(), 3);

        // Choosing "Ma collection" is allowed now; after closing it is refused.
        recherche->choisirEtendue(2);
        // Extent 2 is accepted while a collection is open.
        QCOMPARE(recherche->Etendue(), 2);

        // Close while the grid holds ticks: cleared, locked, and nothing left to write.
        ctl<QCheckBox>(1, "QteN")->setChecked(true);
        ctl<QLineEdit>(1, "QtesN")->setText(QStringLiteral("3"));
        ctl<QLineEdit>(1, "commentaire")->setText(QStringLiteral("beau"));
        // A pending card change as well; the closing sets ModifFiche back to 0.
        ModifFiche = 1;
        ctl<QLabel>(7, "LabelThemeChoisi")->setText(QStringLiteral("Avions"));
        f()->BoutonFermer_Click();
        QCOMPARE(ModifFiche, 0);
        QVERIFY(!ctl<QCheckBox>(1, "QteN")->isChecked());
        QCOMPARE(ctl<QLineEdit>(1, "QtesN")->text(), QString());
        QCOMPARE(ctl<QLineEdit>(1, "commentaire")->text(), QString());
        QVERIFY(!ctl<QCheckBox>(1, "QteN")->isEnabled());
        QCOMPARE(persos->nombreLignes(), 0);
        QCOMPARE(ctl<QLabel>(7, "LabelThemeChoisi")->text(), QString());
        QCOMPARE(fiche->ListeMesVarietes()->count(), 0);
        QCOMPARE(fiche->ListeThemes()->count(), 1);  // the predefined theme only, disabled
        QVERIFY(!fiche->ListeThemes()->isEnabled());
        QCOMPARE(recherche->Etendue(), 1);
        // The search's themes stay as they were until the next opening.
        QCOMPARE(ctl<QComboBox>(2, "ThemeChoisi")->count(), 3);
        // After closing, extent 2 is refused with a message and the extent stays at 1.
        p.plateforme.repondreMessage(Reponse::OK);
        recherche->choisirEtendue(2);
        QCOMPARE(p.plateforme.messages().value(0).titre, QStringLiteral("Option non disponible"));
        QCOMPARE(recherche->Etendue(), 1);
    }

    void collectionSansThemesPersonnels()
    {
        ProgrammeTest p(remplirCollections);
        QVERIFY(p.demarrer());
        ouvrir(QStringLiteral("2"));
        // Filled while Alpha is open: a chosen theme on the thematic screen and a row in its
        // stamps list.
        ctl<QLabel>(7, "LabelThemeChoisi")->setText(QStringLiteral("Avions"));
        ctl<VueListe>(7, "ListeTimbres")->ajouterLigne({QStringLiteral("1")});
        ouvrir(QStringLiteral("3"));  // Bêta: one theme of its own
        QCOMPARE(ctl<VueListe>(7, "ListePersos")->nombreLignes(), 1);
        // Bêta's only theme is removed behind the screen, and the label is set again to Bêta's
        // former theme.
        CnxPerso->executer(QStringLiteral("DELETE FROM Themes WHERE Collection = 3"));
        ctl<QLabel>(7, "LabelThemeChoisi")->setText(QStringLiteral("Bateaux"));
        // Reopening a collection with no theme of its own empties the list. The chosen-theme label
        // and the stamps list stay as they were, and the row added while Alpha was open is still
        // there.
        ouvrir(QStringLiteral("3"));
        QCOMPARE(ctl<VueListe>(7, "ListePersos")->nombreLignes(), 0);
        QCOMPARE(ctl<QLabel>(7, "LabelThemeChoisi")->text(), QStringLiteral("Bateaux"));
        QCOMPARE(ctl<VueListe>(7, "ListeTimbres")->nombreLignes(), 1);
    }
};

// File dialogs are answered through the platform too. Each answer is a ReponseFichier with a path
// and the 1-based index of the filter picked. The requests made are read back through
// demandesFichier.
class TestBoutonsDonneesPerso : public QObject {
    Q_OBJECT

private:
    OFormCollections* f() { return FormCollections(); }
    // An accepted answer. Index 1 is the first filter, as the real dialog test shows by adding 1
    // to the combo's index.
    static ReponseFichier fichier(const QString& chemin, int index = 1)
    {
        ReponseFichier r;
        r.annule = false;
        r.fichier = chemin;
        r.indexFiltre = index;
        return r;
    }
    // A file that cannot be opened reads back as an empty array.
    static QByteArray lire(const QString& chemin)
    {
        QFile f(chemin);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }
    // Truncate drops any earlier content, so the file holds exactly these bytes.
    static void ecrire(const QString& chemin, const QByteArray& octets)
    {
        QFile f(chemin);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(octets);
    }

private slots:
    void sauvegardeSupprimerRestaurer()
    {
        ProgrammeTest p(remplirCollections);
        QVERIFY(p.demarrer());
        const QString sauvegarde = p.dossier.fichier(QStringLiteral("copie.f02"));
        // The backup goes into the test's own folder, which is also the folder the request starts
        // in.
        p.plateforme.repondreFichier(fichier(sauvegarde));
        f()->bouton(QStringLiteral("BoutonEnregistrer"))->click();
        const DemandeFichier d = p.plateforme.demandesFichier().value(0);
        QVERIFY(d.enregistrer);
        QCOMPARE(d.filtre, QStringLiteral("*.f02 (Orvalen France 2002)|*.f02"));
        QCOMPARE(d.titre, QStringLiteral("Enregistrer les données personnelles"));
        QCOMPARE(d.dossierInitial, p.dossier.chemin());
        QVERIFY(QFile::exists(sauvegarde));
        QVERIFY(p.plateforme.messages().isEmpty());  // a backup says nothing when it succeeds

        // Delete Alpha, then restore: it is back under its own code.
        FormCollections()->ListeCollections()->selectionnerCle(QStringLiteral("2"));
        f()->BoutonOuvrir_Click();
        p.plateforme.repondreMessage(Reponse::Oui);
        p.plateforme.repondreMessage(Reponse::Oui);
        f()->BoutonSupprimer_Click();
        QCOMPARE(compter("Utilisateurs", "CodeCollection = 2"), 0);

        // Index 1, the backup filter, makes the import a restoration. The request itself comes
        // preselecting filter 2, as checked just below.
        p.plateforme.repondreFichier(fichier(sauvegarde, 1));
        p.plateforme.repondreMessage(Reponse::Oui);
        p.plateforme.repondreMessage(Reponse::OK);
        f()->bouton(QStringLiteral("BoutonImporter"))->click();
        const DemandeFichier i = p.plateforme.demandesFichier().value(1);
        QVERIFY(!i.enregistrer);
        QCOMPARE(i.indexFiltre, 2);
        QCOMPARE(i.titre, QStringLiteral("Importer des données personnelles"));
        // Messages 0 and 1 are the deletion's two questions, so the import's question is index 2
        // and its notice of success index 3.
        const QList<Message> m = p.plateforme.messages();
        QCOMPARE(m.value(2).texte,
            QStringLiteral("L'importation remplacera les collections actuelles. Voulez-vous continuer ?"));
        QCOMPARE(m.value(2).boutonParDefaut, 2);
        QCOMPARE(m.value(3).texte, QStringLiteral("Importation terminée"));
        QCOMPARE(m.value(3).icone, Icone::Information);
        // Alpha is back under code 2 with its holding. The list is refilled, nothing is open, and
        // the card grid is locked.
        QCOMPARE(compter("Utilisateurs", "CodeCollection = 2 AND DescriptionCollection = 'Alpha'"), 1);
        QCOMPARE(compter("Collection", "Collection = 2"), 1);
        QCOMPARE(entrees(f()->ListeCollections()), (QStringList {"Alpha", "Bêta", "Gamma"}));
        QCOMPARE(CodeCollectionOuverte(), QString());
        QVERIFY(!ctl<QCheckBox>(1, "QteN")->isEnabled());
    }

    // The desktop's own file dialog, prepared as the import asks for it but never shown: the file type
    // picked in its list comes back as the import's mode.
    void typeDeFichierDuVraiDialogue_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("nom");
        QTest::addColumn<ModeImport>("mode");
        QTest::newRow("sauvegarde") << 0 << "copie.f02" << ModeImport::RestaurationSauvegarde;
        QTest::newRow("édition précédente") << 1 << "ovlcfr01.mdb" << ModeImport::ImportEditionPrecedente;
    }
    void typeDeFichierDuVraiDialogue()
    {
        QFETCH(int, type);
        QFETCH(QString, nom);
        QFETCH(ModeImport, mode);
        ProgrammeTest p;
        QVERIFY(p.demarrer());
        p.plateforme.repondreFichier(ReponseFichier());  // cancelled: only the request is wanted
        f()->BoutonImporter_Click();
        const DemandeFichier demande = p.plateforme.demandesFichier().value(0);
        const QString chemin = p.dossier.fichier(nom);
        // An empty file, so that selectFile names something that exists.
        ecrire(chemin, QByteArray());

        // A real QFileDialog, never executed. PreparerDialogueFichier gives it the request's
        // filters and preselection, and ReponseDialogueFichier reads the answer back as the
        // program would.
        QFileDialog dialogue;
        PreparerDialogueFichier(dialogue, demande);
        // The filter combo is reached by its object name among Qt's own dialog widgets; QVERIFY
        // stops the case if it is absent.
        auto* types = dialogue.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        QVERIFY(types);
        QCOMPARE(types->count(), 2);
        // The combo counts from 0 and the request from 1: filter 2 is combo entry 1.
        QCOMPARE(types->currentIndex(), demande.indexFiltre - 1);
        types->setCurrentIndex(type);
        dialogue.selectFile(chemin);
        const ReponseFichier reponse = ReponseDialogueFichier(dialogue, demande);
        QVERIFY(!reponse.annule);
        // Paths are compared in canonical form, since the dialog may hand back another spelling of
        // the same file.
        QCOMPARE(QFileInfo(reponse.fichier).canonicalFilePath(), QFileInfo(chemin).canonicalFilePath());
        // Combo entry 0 comes back as filter 1, restoring a backup; entry 1 comes back as filter
        // 2, importing the previous edition.
        QCOMPARE(reponse.indexFiltre, type + 1);
        QCOMPARE(ModePourFiltre(reponse.indexFiltre), mode);
    }

    void sauvegardeSurUnFichierExistant()
    {
        ProgrammeTest p(remplirCollections);
        QVERIFY(p.demarrer());
        const QString cible = p.dossier.fichier(QStringLiteral("ancienne.f02"));
        ecrire(cible, "contenu précieux");
        p.plateforme.repondreFichier(fichier(cible));
        // Non to the replace question leaves the earlier file's bytes as they were.
        p.plateforme.repondreMessage(Reponse::Non);
        f()->BoutonEnregistrer_Click();
        QCOMPARE(
            p.plateforme.messages().value(0).texte, QStringLiteral("Le fichier existe déjà, voulez-vous le remplacer"));
        QCOMPARE(p.plateforme.messages().value(0).titre, QStringLiteral("Orvalen Zorizad ud Udavoz"));
        QCOMPARE(lire(cible), QByteArray("contenu précieux"));
        // The personal database itself is never a backup's target: refused as it is chosen, before the question.
        p.plateforme.repondreFichier(fichier(CheminBasePerso()));
        p.plateforme.repondreMessage(Reponse::OK);
        f()->BoutonEnregistrer_Click();
        // Just one more message, the refusal. Had a replace question come first, the count would
        // be three.
        QCOMPARE(p.plateforme.messages().size(), 2);
        QVERIFY(p.plateforme.messages().value(1).texte.contains(QStringLiteral("la base personnelle")));
        // The refused backup leaves the database untouched.
        QCOMPARE(compter("Utilisateurs"), 4);
    }

    // The backup and the numbers export named onto a file of the program, however its path is spelt: the
    // choice is refused with the file named, before any question whether to replace it, and nothing is
    // written there or beside it.
    void ecrituresSurLesFichiersDuProgramme_data()
    {
        // Builds one row per writer button, program file and spelling of its path, with the four
        // columns read by QFETCH below.
        LignesFichiersPropres({QStringLiteral("BoutonEnregistrer"), QStringLiteral("BoutonExportNum")});
    }
    void ecrituresSurLesFichiersDuProgramme()
    {
        QFETCH(QString, ecrivain);
        QFETCH(QString, nom);
        QFETCH(QString, quoi);
        QFETCH(QString, orthographe);
        ProgrammeTest p(remplirCollections);
        QVERIFY(p.demarrer());
        QTemporaryDir ailleurs;
        // A path to the program file named by "nom", spelt the way "orthographe" says, possibly
        // through the other folder.
        const QString chemin = CheminOrthographie(p.dossier, nom, orthographe, ailleurs);
        // Snapshots of the program file, of what lies at the chosen spelling, and of the program
        // folder's file names, hidden ones included, so a file left beside them would show.
        const QByteArray avant = OctetsFichier(p.dossier.fichier(nom));
        const QByteArray ecrit = OctetsFichier(chemin);
        const QStringList fichiers = QDir(p.dossier.chemin()).entryList(QDir::Files | QDir::Hidden);
        p.plateforme.repondreFichier(fichier(chemin));
        p.plateforme.repondreMessage(Reponse::OK);
        f()->bouton(ecrivain)->click();
        const QList<Message> m = p.plateforme.messages();
        // Exactly one message: the refusal, with no replace question before it.
        QCOMPARE(m.size(), 1);
        QVERIFY2(m.constFirst().texte.contains(QStringLiteral("est un fichier du programme (%1)").arg(quoi)),
            qPrintable(m.constFirst().texte));
        QVERIFY(m.constFirst().texte.contains(QFileInfo(chemin).fileName()));
        QCOMPARE(m.constFirst().icone, Icone::Exclamation);
        QCOMPARE(OctetsFichier(p.dossier.fichier(nom)), avant);
        QCOMPARE(OctetsFichier(chemin), ecrit);
        QCOMPARE(QDir(p.dossier.chemin()).entryList(QDir::Files | QDir::Hidden), fichiers);
        // The session goes on with its own database.
        QCOMPARE(compter("Utilisateurs"), 4);
    }

    // The backup named through symbolic links: the backup is made, or replaces an earlier one, where the last
    // link leads, whole, and every link stays the link it was; a chain that leads to one of the program's files,
    // there or not, or that never ends, is refused, and nothing changes anywhere along it.
    void sauvegardeATraversDesLiens_data()
    {
        // `liens`: the name chosen, then the links it leads through, each made leading to the next, the last to
        // `bout`, each by a path from its own folder. "@programme/" is the program folder; any other path
        // lies in a folder of the case's own.
        QTest::addColumn<QStringList>("liens");
        QTest::addColumn<QString>("bout");
        QTest::addColumn<bool>("ancienne");  // `bout` holds an earlier backup
        QTest::addColumn<QString>("refus");  // words of the refusal shown; empty: backed up
        const QStringList lien = {QStringLiteral("choisi.f02")};
        const QStringList chaine = {QStringLiteral("choisi.f02"), QStringLiteral("relais/relais.f02")};
        QTest::newRow("lien vers une ancienne sauvegarde") << lien << "sauvegardes/ancienne.f02" << true << "";
        QTest::newRow("lien pendant") << lien << "sauvegardes/nouvelle.f02" << false << "";
        QTest::newRow("chaîne de deux liens vers une ancienne sauvegarde")
            << chaine << "sauvegardes/ancienne.f02" << true << "";
        QTest::newRow("chaîne de deux liens pendante") << chaine << "sauvegardes/nouvelle.f02" << false << "";
        // Accepted: copie.f02 in the program folder is not one of the program's files, so a chain
        // may lead there.
        QTest::newRow("lien vers un fichier absent du dossier du programme")
            << lien << "@programme/copie.f02" << false << "";
        QTest::newRow("lien vers la base personnelle")
            << lien << "@programme/ovlcfr02.mdb" << false << "est un fichier du programme (la base personnelle)";
        // The journal is named after the database in capitals and is refused all the same. Like
        // the image, it is refused without existing.
        QTest::newRow("lien vers un journal absent de la base personnelle")
            << lien << "@programme/OVLCFR02.MDB-journal" << false
            << "est un fichier du programme (un journal de la base personnelle)";
        QTest::newRow("chaîne de deux liens vers l'image absente du disque")
            << chaine << "@programme/DisqueCatalogue.iso" << false
            << "est un fichier du programme (l'image du disque du catalogue)";
        // The last link leads back to the first.
        QTest::newRow("boucle de liens") << chaine << "choisi.f02" << false
                                         << "n'a pas pu être écrit : les liens symboliques y forment une boucle";
    }
    void sauvegardeATraversDesLiens()
    {
        QFETCH(QStringList, liens);
        QFETCH(QString, bout);
        QFETCH(bool, ancienne);
        QFETCH(QString, refus);
        ProgrammeTest p(remplirCollections);
        QVERIFY(p.demarrer());
        QTemporaryDir ailleurs;
        QVERIFY(ailleurs.isValid());
        const QDir dossierLiens(ailleurs.path());
        // "@programme/" is 11 characters long, so mid(11) keeps the name within the program
        // folder. Any other path is placed under the case's own folder.
        const auto place = [&](const QString& chemin) {
            return chemin.startsWith(QLatin1String("@programme/")) ? p.dossier.fichier(chemin.mid(11))
                                                                   : dossierLiens.filePath(chemin);
        };
        QVERIFY(dossierLiens.mkpath(QStringLiteral("sauvegardes")));
        QVERIFY(dossierLiens.mkpath(QStringLiteral("relais")));
        const QString cible = place(bout);
        if (ancienne)
            ecrire(cible, "une ancienne sauvegarde");
        // Each link stores the path to the next relative to its own folder. In the two-link chain,
        // choisi.f02 holds "relais/relais.f02" and relais/relais.f02 holds
        // "../sauvegardes/ancienne.f02". In the loop, the second link holds "../choisi.f02".
        QStringList menent;  // where each link leads, as written in it
        for (qsizetype i = 0; i < liens.size(); ++i) {
            const QString suivant = i + 1 < liens.size() ? place(liens.at(i + 1)) : cible;
            const QString lien = place(liens.at(i));
            menent << QFileInfo(lien).dir().relativeFilePath(suivant);
            QVERIFY(QFile::link(menent.constLast(), lien));
        }
        const QString choisi = place(liens.constFirst());
        const QByteArray avant = OctetsFichier(cible);
        // Every entry of both folders, recursively, hidden and system ones included, sorted, so
        // anything made or removed along the chain or in the program folder shows.
        const auto contenus = [&] {
            QStringList noms;
            for (const QString& d : {ailleurs.path(), p.dossier.chemin()}) {
                QDirIterator it(d, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
                while (it.hasNext())
                    noms << it.next();
            }
            noms.sort();
            return noms;
        };
        const QStringList fichiersAvant = contenus();

        // A refusal takes the OK for its one message, an earlier backup takes Oui to the replace
        // question, and a new backup asks nothing.
        p.plateforme.repondreFichier(fichier(choisi));
        if (!refus.isEmpty())
            p.plateforme.repondreMessage(Reponse::OK);
        else if (ancienne)
            p.plateforme.repondreMessage(Reponse::Oui);
        f()->bouton(QStringLiteral("BoutonEnregistrer"))->click();

        const QList<Message> m = p.plateforme.messages();
        // Checked in every case: each link is still a link and holds the same text as before.
        for (qsizetype i = 0; i < liens.size(); ++i) {
            const QString lien = place(liens.at(i));
            QVERIFY2(QFileInfo(lien).isSymLink(), qPrintable(lien));
            QCOMPARE(cheminDuLien(lien), menent.at(i));
        }
        if (!refus.isEmpty()) {
            QCOMPARE(m.size(), 1);
            QVERIFY2(m.constFirst().texte.contains(refus), qPrintable(m.constFirst().texte));
            QCOMPARE(m.constFirst().icone, Icone::Exclamation);
            QCOMPARE(OctetsFichier(cible), avant);
            QCOMPARE(contenus(), fichiersAvant);
        } else {
            QCOMPARE(m.size(), ancienne ? 1 : 0);
            if (ancienne)
                QCOMPARE(m.constFirst().texte, QStringLiteral("Le fichier existe déjà, voulez-vous le remplacer"));
            // The end of the chain is a regular file, not a link put in its place.
            QVERIFY(QFileInfo(cible).isFile());
            QVERIFY(!QFileInfo(cible).isSymLink());
            Connexion lue;
            // A file that does not open as a database fails the case with the reason.
            try {
                lue.ouvrir(cible, Connexion::Mode::LectureSeule);
            } catch (const ErreurBase& e) {
                QFAIL(qPrintable(e.message()));
            }
            // integrity_check must return "ok", and then every table and row must equal the live
            // database's.
            QCOMPARE(lue.valeur(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
            QCOMPARE(contenuBase(lue), contenuBase(*CnxPerso));
            // Nothing made but the backup: no file left beside a link, nor beside the backup.
            QStringList attendus = fichiersAvant;
            // A new backup adds exactly its own path; replacing an earlier one adds nothing.
            if (!ancienne) {
                attendus << cible;
                attendus.sort();
            }
            QCOMPARE(contenus(), attendus);
        }
        QCOMPARE(compter("Utilisateurs"), 4);
    }

    // A chain whose later link goes up ("..") from where a link to a folder leads: "lien_dossier/../b2" is
    // beside the folder the link leads to, not beside the link. The backup and the export write where the system
    // would, the earlier file there replaced after the question, nothing made at the path's spelling, and every
    // link stays the link it was.
    void ecritureParUnLienQuiRemonte_data()
    {
        QTest::addColumn<QString>("ecrivain");
        QTest::addColumn<bool>("parUnRelais");  // one more link before the one that goes up
        QTest::addColumn<bool>("ancienne");     // the end of the chain holds an earlier file
        const QString sauvegarde = QStringLiteral("BoutonEnregistrer");
        const QString export_ = QStringLiteral("BoutonExportNum");
        QTest::newRow("sauvegarde, chaîne de deux") << sauvegarde << false << false;
        QTest::newRow("sauvegarde, chaîne de trois") << sauvegarde << true << false;
        QTest::newRow("sauvegarde, chaîne de deux vers une ancienne") << sauvegarde << false << true;
        QTest::newRow("sauvegarde, chaîne de trois vers une ancienne") << sauvegarde << true << true;
        QTest::newRow("correspondances, chaîne de deux") << export_ << false << false;
        QTest::newRow("correspondances, chaîne de trois vers un ancien fichier") << export_ << true << true;
    }
    void ecritureParUnLienQuiRemonte()
    {
        QFETCH(QString, ecrivain);
        QFETCH(bool, parUnRelais);
        QFETCH(bool, ancienne);
        ProgrammeTest p(remplirCollections);
        QVERIFY(p.demarrer());
        QTemporaryDir dossier;
        QVERIFY(dossier.isValid());
        const QDir e(dossier.path());
        QVERIFY(e.mkpath(QStringLiteral("reel/profond")));
        // Trace: pp2.f02 leads to "lien_dossier/../b2". The system first follows lien_dossier to
        // reel/profond and goes up from there, reaching reel/b2, which leads to c2.f02 in reel.
        // Tidying the text before following it would point at b2 beside pp2.f02 instead.
        const QList<QPair<QString, QString>> liens = {
            {QStringLiteral("lien_dossier"), QStringLiteral("reel/profond")},
            {QStringLiteral("pp2.f02"), QStringLiteral("lien_dossier/../b2")},
            {QStringLiteral("reel/b2"), QStringLiteral("c2.f02")},
            {QStringLiteral("choisi.f02"), QStringLiteral("pp2.f02")},
        };
        // Each link is made with its text exactly as written, ".." included, and each creation
        // must return 0.
        for (const auto& [lien, mene] : liens)
            QCOMPARE(::symlink(QFile::encodeName(mene).constData(), QFile::encodeName(e.filePath(lien)).constData()), 0);
        const QString bout = e.filePath(QStringLiteral("reel/c2.f02"));
        if (ancienne)
            ecrire(bout, "un ancien fichier");

        // With the relay, the choice is choisi.f02, one more link before pp2.f02; without it, the
        // choice is pp2.f02 itself.
        p.plateforme.repondreFichier(fichier(e.filePath(parUnRelais ? QStringLiteral("choisi.f02") : QStringLiteral("pp2.f02"))));
        if (ancienne)
            p.plateforme.repondreMessage(Reponse::Oui);
        f()->bouton(ecrivain)->click();

        const QList<Message> m = p.plateforme.messages();
        QCOMPARE(m.size(), ancienne ? 1 : 0);
        if (ancienne)
            QCOMPARE(m.constFirst().texte, QStringLiteral("Le fichier existe déjà, voulez-vous le remplacer"));
        for (const auto& [lien, mene] : liens)
            QCOMPARE(cheminDuLien(e.filePath(lien)), mene);
        QVERIFY2(!QFileInfo::exists(e.filePath(QStringLiteral("c2.f02"))), "écrit à côté du premier lien");
        QVERIFY(QFileInfo(bout).isFile() && !QFileInfo(bout).isSymLink());
        QVERIFY(OctetsFichier(bout) != QByteArray("un ancien fichier"));
        if (ecrivain == QStringLiteral("BoutonEnregistrer")) {
            Connexion lue;
            lue.ouvrir(bout, Connexion::Mode::LectureSeule);
            QCOMPARE(contenuBase(lue), contenuBase(*CnxPerso));
        }
        // reel ends up holding only the link b2 and the written file, so no temporary file is left
        // beside the end. profond is a folder and is not listed.
        QCOMPARE(QDir(e.filePath(QStringLiteral("reel"))).entryList(QDir::Files | QDir::Hidden | QDir::System),
            (QStringList {QStringLiteral("b2"), QStringLiteral("c2.f02")}));
    }

    // A file no write may replace, reached through a link: the collector is told why first, and asked nothing.
    // The file is kept as it was, its mode too, and nothing is made beside it.
    void ecritureRefuseeAvantLaQuestion_data()
    {
        QTest::addColumn<QString>("ecrivain");
        QTest::addColumn<bool>("montage");  // the file on a disk mounted read-only; else the file's mode is 444
        QTest::addColumn<QString>("raison");
        const QString fichier = QStringLiteral("l'accès en écriture est refusé");
        const QString disque = QStringLiteral("le disque est en lecture seule");
        for (const QString& ecrivain : {QStringLiteral("BoutonEnregistrer"), QStringLiteral("BoutonExportNum")}) {
            QTest::addRow("%s, fichier en lecture seule", qPrintable(ecrivain)) << ecrivain << false << fichier;
            QTest::addRow("%s, disque en lecture seule", qPrintable(ecrivain)) << ecrivain << true << disque;
        }
    }
    void ecritureRefuseeAvantLaQuestion()
    {
        QFETCH(QString, ecrivain);
        QFETCH(bool, montage);
        QFETCH(QString, raison);
        ProgrammeTest p(remplirCollections);
        QVERIFY(p.demarrer());
        QTemporaryDir dossier;
        QVERIFY(dossier.isValid());
        const QDir e(dossier.path());
        QVERIFY(e.mkpath(QStringLiteral("protege")));
        // The link holds the absolute path of the target, which sits in a folder of its own that
        // can be mounted over.
        const QString protege = e.filePath(QStringLiteral("protege"));
        const QString cible = protege + QStringLiteral("/ancienne.f02");
        ecrire(cible, "un ancien fichier");
        const QString lien = e.filePath(QStringLiteral("choisi.f02"));
        QVERIFY(QFile::link(cible, lien));
        bool monte = false;
        // Unmounts however the slot leaves, including through a failed QCOMPARE, which returns
        // early.
        const auto demonter = qScopeGuard([&] {
            if (monte)
                Demonter(protege);
        });
        std::optional<DroitsOrdinaires> ordinaires;
        if (montage) {
            // The folder is mounted onto itself and then remounted read-only. Where mounting is
            // not allowed, the case is skipped with the reason.
            if (const int erreur = MonterLien(protege, protege))
                QSKIP(qPrintable(MontageRefuse(QStringLiteral("écriture par un lien sur un disque en lecture seule"), erreur)));
            monte = true;
            QCOMPARE(RemonterEnLectureSeule(protege), 0);
        } else {
            QCOMPARE(::chmod(QFile::encodeName(cible).constData(), 0444), 0);
            ordinaires.emplace();  // the mode stops root too
            // The case goes on only once ordinary rights are in force.
            QVERIFY(ordinaires->tenus());
        }
        // The folder's files before the click, to show afterwards that nothing was made beside the
        // target.
        const QStringList avant = QDir(protege).entryList(QDir::Files | QDir::Hidden | QDir::System);

        p.plateforme.repondreFichier(fichier(lien));
        // One OK for the refusal; the single message checked below shows that no replace question
        // came first.
        p.plateforme.repondreMessage(Reponse::OK);
        f()->bouton(ecrivain)->click();
        // Ordinary rights are dropped right after the click, so the checks and the unmounting run
        // without them.
        ordinaires.reset();

        const QList<Message> m = p.plateforme.messages();
        QCOMPARE(m.size(), 1);
        QVERIFY2(m.constFirst().texte.contains(raison), qPrintable(m.constFirst().texte));
        QCOMPARE(m.constFirst().icone, Icone::Exclamation);
        QCOMPARE(OctetsFichier(cible), QByteArray("un ancien fichier"));
        QCOMPARE(QDir(protege).entryList(QDir::Files | QDir::Hidden | QDir::System), avant);
        struct stat etat {};
        QCOMPARE(::stat(QFile::encodeName(cible).constData(), &etat), 0);
        // Mode bits in octal: 444 as set by chmod, or 644 where only the mount protects the file,
        // the mode the test expects the file to have on creation.
        QCOMPARE(QString::number(etat.st_mode & 07777, 8), montage ? QStringLiteral("644") : QStringLiteral("444"));
        // The link still holds the absolute path of the target.
        QCOMPARE(cheminDuLien(lien), cible);
    }

    void importAbandonneOuRefuse()
    {
        ProgrammeTest p(remplirCollections);
        QVERIFY(p.demarrer());
        FormCollections()->ListeCollections()->selectionnerCle(QStringLiteral("2"));
        f()->BoutonOuvrir_Click();
        // A file with the backup's extension that is not a database; the import reports it under
        // "Importation".
        const QString pasUneBase = p.dossier.fichier(QStringLiteral("texte.f02"));
        ecrire(pasUneBase, "ceci n'est pas une base");
        p.plateforme.repondreFichier(fichier(pasUneBase, 1));
        p.plateforme.repondreMessage(Reponse::OK);
        f()->BoutonImporter_Click();
        QCOMPARE(p.plateforme.messages().value(0).titre, QStringLiteral("Importation"));
        // A real backup, but No to the question: nothing changes, the collection stays open.
        const QString sauvegarde = p.dossier.fichier(QStringLiteral("copie.f02"));
        p.plateforme.repondreFichier(fichier(sauvegarde));
        // The backup is taken before collection 3's holding is deleted, so an import carried out
        // would bring that row back.
        f()->BoutonEnregistrer_Click();
        CnxPerso->executer(QStringLiteral("DELETE FROM Collection WHERE Collection = 3"));
        p.plateforme.repondreFichier(fichier(sauvegarde, 1));
        // Non to the replace question: the row stays missing and collection 2 stays open.
        p.plateforme.repondreMessage(Reponse::Non);
        f()->BoutonImporter_Click();
        QCOMPARE(compter("Collection", "Collection = 3"), 0);
        QCOMPARE(CodeCollectionOuverte(), QStringLiteral("2"));
        // Two messages, the refusal and the question; the backup itself said nothing.
        QCOMPARE(p.plateforme.messages().size(), 2);
        // Cancelled dialogs do nothing and say nothing.
        p.plateforme.repondreFichier(ReponseFichier());
        f()->BoutonImporter_Click();
        QCOMPARE(p.plateforme.messages().size(), 2);
    }

    // A row this database refuses stops the import: "Erreur" with the reason, everything as it was, the
    // collection still open.
    void importEchoue()
    {
        ProgrammeTest p(remplirCollections);
        QVERIFY(p.demarrer());
        FormCollections()->ListeCollections()->selectionnerCle(QStringLiteral("2"));
        f()->BoutonOuvrir_Click();
        const QString source = p.dossier.fichier(QStringLiteral("ovlcfr01.mdb"));
        // A previous-edition database holding one collection, 7, with one holding.
        p.dossier.creerBase(QStringLiteral("ovlcfr01.mdb"), BaseSchema::EditionPrecedente, [](const Connexion& cnx) {
            cnx.executerScript(QStringLiteral("INSERT INTO Utilisateurs VALUES (7, 'Sept', NULL, NULL, NULL);"
                                              "INSERT INTO Collection (Collection, Dallay, QteN) VALUES (7, '1', -1);"));
        });
        // Every insert into Collection is refused, so the import fails on its first holding.
        CnxPerso->executer(QStringLiteral(
            "CREATE TRIGGER refus BEFORE INSERT ON Collection BEGIN SELECT RAISE(ABORT, 'refusée'); END"));
        // Filter 2 reads the file as a previous edition. Oui goes to the replace question and OK
        // to the error.
        p.plateforme.repondreFichier(fichier(source, 2));
        p.plateforme.repondreMessage(Reponse::Oui);
        p.plateforme.repondreMessage(Reponse::OK);
        f()->bouton(QStringLiteral("BoutonImporter"))->click();
        const QList<Message> m = p.plateforme.messages();
        QCOMPARE(m.size(), 2);
        QCOMPARE(m.value(1).titre, QStringLiteral("Erreur"));
        QCOMPARE(m.value(1).icone, Icone::Exclamation);
        // The reason comes last, on its own line after the message text.
        QVERIFY2(m.value(1).texte.endsWith(QStringLiteral("\nrefusée")), qPrintable(m.value(1).texte));
        // Two holdings remain, Alpha's and Bêta's, so the collections the import would replace are
        // back, and collection 7 is absent.
        QCOMPARE(compter("Collection"), 2);
        QCOMPARE(compter("Utilisateurs", "CodeCollection = 7"), 0);
        QCOMPARE(entrees(f()->ListeCollections()), (QStringList {"Alpha", "Bêta", "Gamma"}));
        QCOMPARE(CodeCollectionOuverte(), QStringLiteral("2"));
    }

    // The numbers exported to a disk that refuses the write, full or with less room than the file needs:
    // "Erreur" names the file and the reason, nothing is left where the collector asked for it, an earlier file
    // stays as it was, and the same export succeeds once there is room.
    void numerosDisquePlein_data()
    {
        QTest::addColumn<int>("numeros");
        QTest::addColumn<qint64>("libres");
        QTest::addColumn<bool>("ancien");
        // A file of some fifty bytes, which a write keeps in a buffer until the file is closed.
        QTest::newRow("plein, trois numéros") << 3 << qint64(0) << false;
        QTest::newRow("plein, trois numéros, fichier existant") << 3 << qint64(0) << true;
        // Some 20 KB, more than the room left.
        QTest::newRow("plein") << 1000 << qint64(0) << false;
        QTest::newRow("plein, fichier existant") << 1000 << qint64(0) << true;
        // 8192 bytes free, less than the thousand-number file needs.
        QTest::newRow("8 Ko libres") << 1000 << qint64(8192) << false;
        QTest::newRow("8 Ko libres, fichier existant") << 1000 << qint64(8192) << true;
    }

    void numerosDisquePlein()
    {
        QFETCH(int, numeros);
        QFETCH(qint64, libres);
        QFETCH(bool, ancien);
        // A small disk the test can fill. Where it cannot be mounted, the case is skipped with the
        // reason.
        DisquePlein disque;
        if (!disque.monte())
            QSKIP(qPrintable(disque.raison()));
        ProgrammeTest p([numeros](const Connexion& cnx) {
            // A recursive query makes "numeros" rows, D1 to Dn, each paired with "numéro perso"
            // and its number: three rows for the small cases and a thousand for the others.
            cnx.executer(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                                        "INSERT INTO CorrespID SELECT 'D' || i, 'numéro perso ' || i FROM n")
                             .arg(numeros));
        });
        QVERIFY(p.demarrer());
        const QString cible = disque.fichier(QStringLiteral("numeros.txt"));
        const QByteArray avant = "1;d'avant\r\n";
        if (ancien)
            ecrire(cible, avant);
        // Fills the disk until "libres" bytes remain. The fill comes after any earlier file is
        // written, so that file already holds its room.
        QVERIFY(disque.remplir(libres));

        p.plateforme.repondreFichier(fichier(cible));
        // Oui to the replace question where there is an earlier file, then OK to the error.
        if (ancien)
            p.plateforme.repondreMessage(Reponse::Oui);
        p.plateforme.repondreMessage(Reponse::OK);
        f()->bouton(QStringLiteral("BoutonExportNum"))->click();
        const QList<Message> m = p.plateforme.messages();
        QCOMPARE(m.size(), ancien ? 2 : 1);
        // The message names the file with native separators and gives the system's own text for
        // ENOSPC.
        QCOMPARE(m.constLast().texte, QStringLiteral("Le fichier %1 n'a pas pu être écrit : le disque est plein (%2)")
                                          .arg(QDir::toNativeSeparators(cible),
                                              QString::fromLocal8Bit(std::strerror(ENOSPC))));
        QCOMPARE(m.constLast().titre, QStringLiteral("Erreur"));
        QCOMPARE(m.constLast().icone, Icone::Exclamation);
        // An earlier file stays intact; with none, nothing is left at the path.
        QCOMPARE(QFile::exists(cible), ancien);
        if (ancien)
            QCOMPARE(lire(cible), avant);
        // Only the filler ".remplissage" remains, plus the earlier file where there was one: no
        // partial or temporary file.
        QCOMPARE(QDir(disque.chemin()).entryList(QDir::Files | QDir::Hidden),
            ancien ? QStringList({".remplissage", "numeros.txt"}) : QStringList({".remplissage"}));

        // With the room freed, the same export succeeds. The only new message is the replace
        // question where a file was there, so that case ends with three messages and the other
        // with one.
        disque.liberer();
        p.plateforme.repondreFichier(fichier(cible));
        if (ancien)
            p.plateforme.repondreMessage(Reponse::Oui);
        f()->bouton(QStringLiteral("BoutonExportNum"))->click();
        QCOMPARE(p.plateforme.messages().size(), ancien ? 3 : 1);
        QByteArray attendu;
        // Each expected line is "D<i>;numéro perso <i>" ended by CR LF, with é written as one
        // byte.
        for (int i = 1; i <= numeros; ++i)
            attendu += "D" + QByteArray::number(i) + ";num\xe9ro perso " + QByteArray::number(i) + "\r\n";
        QCOMPARE(lire(cible), attendu);
        // After the success, the folder holds only the export.
        QCOMPARE(QDir(disque.chemin()).entryList(QDir::Files | QDir::Hidden), QStringList {"numeros.txt"});
    }

    void numerosPersonnels()
    {
        ProgrammeTest p([](const Connexion& cnx) {
            // Three numbers: one with an accent, one empty, and one padded with spaces.
            cnx.executer(QStringLiteral("INSERT INTO CorrespID VALUES ('1', 'A-é 1'), ('AE1', ''), ('2', ' 7 ')"));
        });
        QVERIFY(p.demarrer());
        const QString fichierTexte = p.dossier.fichier(QStringLiteral("numeros.txt"));
        p.plateforme.repondreFichier(fichier(fichierTexte));
        f()->bouton(QStringLiteral("BoutonExportNum"))->click();
        QCOMPARE(
            p.plateforme.demandesFichier().value(0).titre, QStringLiteral("Exporter les correspondances Dallay/Perso"));
        // Written as "Dallay;IDPerso" lines ended by CR LF. The empty value and the spaces are
        // kept, and é is written as one byte.
        QCOMPARE(lire(fichierTexte), QByteArray("1;A-\xe9 1\r\nAE1;\r\n2; 7 \r\n"));

        // Cleared, then the export imported back: every number is there again.
        p.plateforme.repondreMessage(Reponse::Oui);
        // Oui to the clearing question, whose default button is the second.
        f()->bouton(QStringLiteral("BoutonSupprNum"))->click();
        QCOMPARE(p.plateforme.messages().value(0).titre, QStringLiteral("Suppression des numéros persos"));
        QCOMPARE(p.plateforme.messages().value(0).boutonParDefaut, 2);
        QCOMPARE(compter("CorrespID"), 0);
        p.plateforme.repondreFichier(fichier(fichierTexte));
        p.plateforme.repondreMessage(Reponse::Oui);
        f()->bouton(QStringLiteral("BoutonImportNum"))->click();
        const DemandeFichier d = p.plateforme.demandesFichier().value(1);
        QCOMPARE(d.titre, QStringLiteral("Importer les correspondances Dallay/Perso"));
        QVERIFY(d.enregistrer);
        QCOMPARE(p.plateforme.messages().value(1).titre, QStringLiteral("Import des numéros persos"));
        // All three numbers are back, the padded one with its spaces.
        QCOMPARE(compter("CorrespID"), 3);
        QCOMPARE(CnxPerso->valeur(QStringLiteral("SELECT IDPerso FROM CorrespID WHERE Dallay = '1'")).toString(),
            QStringLiteral("A-é 1"));
        QCOMPARE(CnxPerso->valeur(QStringLiteral("SELECT IDPerso FROM CorrespID WHERE Dallay = '2'")).toString(),
            QStringLiteral(" 7 "));

        // A bad line: the message names it and the numbers in place stay.
        ecrire(fichierTexte, "1;X\r\nsans separateur\r\n");
        // The file's second line has no ";".
        p.plateforme.repondreFichier(fichier(fichierTexte));
        p.plateforme.repondreMessage(Reponse::Oui);
        p.plateforme.repondreMessage(Reponse::OK);
        f()->BoutonImportNum_Click();
        QVERIFY(p.plateforme.messages().value(3).texte.contains(QStringLiteral("2")));
        QCOMPARE(compter("CorrespID"), 3);
        // No to the question: nothing read, nothing changed.
        p.plateforme.repondreFichier(fichier(fichierTexte));
        p.plateforme.repondreMessage(Reponse::Non);
        f()->BoutonImportNum_Click();
        QCOMPARE(compter("CorrespID"), 3);
    }
};

// Both classes are registered. The moc include is needed because the Q_OBJECT classes are declared
// in this .cpp file.
ENREGISTRER_TEST(TestEcranCollections)
ENREGISTRER_TEST(TestBoutonsDonneesPerso)
#include "test_ecran_collections.moc"
