// The exchange file to the byte, and the export and on-screen dialogs as the collector works them.

#include "support/ControleEcran.h"
#include "ListesTest.h"
#include "card/FicheTest.h"
#include "data/Source.h"
#include "lists/ExportListes.h"
#include "lists/LignesListe.h"
#include "lists/OFormDoubles.h"
#include "lists/OFormManques.h"
#include "shell/Controles.h"
#include "shell/VueResultat.h"
#include "support/Clavier.h"
#include "support/DisquePlein.h"
#include "support/DroitsOrdinaires.h"
#include "support/FichiersPropres.h"
#include "support/ProgrammeTest.h"
#include "support/Suite.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <cstring>

#include <sys/stat.h>

namespace {

enum Onglet { Manques = 4, Doubles = 5 };

// Every expected exchange file below is this header followed by one CRLF-ended row per stamp; its
// columns are DALLAY,NSC,NAC,NSG,OBLI,SURL.
const QByteArray Entete = "DALLAY,NSC,NAC,NSG,OBLI,SURL\r\n";

// Returns the marker "(absent)" when the file cannot be opened, so a missing file never compares
// equal to an empty one; disquePlein relies on this to tell "nothing left" from "an empty file
// left".
QByteArray lire(const QString& chemin)
{
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(absent)");
}

// QVERIFY inside this void helper marks the test failed but returns only from the helper, so the
// calling slot carries on after a failed open.
void ecrire(const QString& chemin, const QByteArray& octets)
{
    QFile f(chemin);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(octets);
}

// Answers the export dialog: its choice typed, then OK.
std::function<int(QDialog&)> exporter(const QString& choix)
{
    // choix is captured by value because the returned function runs later, when the platform shows
    // the dialog. A failed typing is recorded by qFail, but OK is still clicked. The value
    // returned is the dialog's result after OK: Accepted when OK closed it, otherwise whatever the
    // dialog holds.
    return [choix](QDialog& d) -> int {
        if (!TaperDansCombo(d.findChild<QComboBox*>(QStringLiteral("ChoixExport")), choix))
            QTest::qFail("saisie impossible", __FILE__, __LINE__);
        d.findChild<QPushButton*>(QStringLiteral("OKButton"))->click();
        return d.result();
    };
}

// The same, then notes in `resteOuvert` whether the dialog stayed up after OK, and closes it by "Annuler".
std::function<int(QDialog&)> exporterPuisAnnuler(const QString& choix, bool& resteOuvert)
{
    // resteOuvert is captured by reference, so the caller's bool must outlive the dialog run; each
    // test declares it on the stack before clicking the button.
    return [choix, &resteOuvert](QDialog& d) -> int {
        exporter(choix)(d);
        // Read right after OK: any result other than Accepted means OK did not close the dialog,
        // which is what the error tests expect.
        resteOuvert = d.result() != QDialog::Accepted;
        d.findChild<QPushButton*>(QStringLiteral("CancelButton"))->click();
        return d.result();
    };
}

// Typed whole into the ChoixExport combo; choixInconnu types a shorter text to show that a partial
// item is refused.
const QString AuFichier = QStringLiteral("Liste au format texte (forum d'échanges)");
const QString AEcran = QStringLiteral("Liste délimitée à l'écran");

}  // namespace

// Each slot starts from a fresh program and catalogue built in init and destroyed in cleanup, so
// no slot sees another's files, answers or messages.
class TestExport : public QObject {
    Q_OBJECT

    std::unique_ptr<ProgrammeTest> p;
    // Set by init to the duplicates screen; the pointer is owned by the program, not by the test.
    OFormDoubles* doubles = nullptr;

    // The duplicates list of collection 2, section AA: sNC (2 in NSG), sO (0 in N, 3 in O), sL (2 in N, 1 in L).
    void construireDoubles()
    {
        ouvrirCollection(QStringLiteral("2"));
        VueListe* r = doubles->ListeRubriques();
        // Ticks the first section, so the main list is built from it and export and print accept
        // the list.
        r->topLevelItem(0)->setCheckState(0, Qt::Checked);
        doubles->BoutonCreerListe_Click();
        // Three rows are the fixture's three duplicates; every expected exchange file below relies
        // on this count.
        QCOMPARE(doubles->ListeResultat()->nombreLignes(), 3);
    }

    // Builds a save-dialog answer that is not cancelled and points into the test folder; several
    // tests use it only to get that path.
    ReponseFichier fichier(const QString& nom)
    {
        ReponseFichier r;
        r.annule = false;
        r.fichier = QDir(p->dossier.chemin()).filePath(nom);
        return r;
    }

private slots:
    void init()
    {
        // The personal data is filled when the program is made, and the catalogue is created
        // before demarrer so the program opens with both.
        p = std::make_unique<ProgrammeTest>(remplirPersoListes);
        p->dossier.creerCatalogue(remplirCatalogueListes);
        QVERIFY(p->demarrer());
        // The screen must exist before any test calls its button handlers; qobject_cast yields
        // null if the tab is another type, which the next line catches.
        doubles = qobject_cast<OFormDoubles*>(ChargerEcran(Doubles));
        QVERIFY(doubles);
    }

    // Destroying the program between slots drops the queued answers and recorded messages.
    void cleanup() { p.reset(); }

    void exportFichier()
    {
        construireDoubles();
        // Answers are queued before the click: BoutonExport_Click shows the export dialog first
        // and then asks for a file, each taking the next queued answer.
        p->plateforme.repondreDialogue(exporter(AuFichier));
        p->plateforme.repondreFichier(fichier(QStringLiteral("dispo.txt")));
        doubles->BoutonExport_Click();
        QCOMPARE(p->plateforme.dialoguesMontres(), QStringList({"dlgExpDoubles"}));
        // value(0) gives a default request when none was recorded, so the checks below fail
        // instead of crashing.
        const DemandeFichier demande = p->plateforme.demandesFichier().value(0);
        QVERIFY(demande.enregistrer);
        QCOMPARE(demande.filtre, QStringLiteral("*.txt (fichier texte)|*.txt"));
        QCOMPARE(demande.indexFiltre, 1);
        QCOMPARE(demande.titre, QStringLiteral("Export de la mancoliste"));
        QCOMPARE(QDir(demande.dossierInitial), QDir(p->dossier.chemin()));
        QVERIFY(demande.nomFichier.isEmpty());
        // Trace of the rows: sNC has 2 in NSG, giving ",,,2,,"; sO has 0 in N and 3 in O, giving
        // "0" under NSC and "3" under OBLI; sL has 2 in N and 1 in L, giving "2" under NSC and "1"
        // under SURL. Empty quantities stay as empty fields.
        QCOMPARE(lire(fichier(QStringLiteral("dispo.txt")).fichier),
            Entete + "sNC,,,2,,\r\nsO,0,,,3,\r\nsL,2,,,,1\r\n");
        // The file did not exist, so no replace question is asked and no error is shown.
        QVERIFY(p->plateforme.messages().isEmpty());
    }

    void exportManques()
    {
        ouvrirCollection(QStringLiteral("2"));
        auto* manques = qobject_cast<OFormManques*>(ChargerEcran(Manques));
        // Ticks ChoixOblitéré and sets the keyword before BoutonCrerListeSpec_Click builds the
        // keyword list; ticking section 1 afterwards must not change what is exported.
        ControleEcran<QCheckBox>(Manques, QStringLiteral("ChoixOblitéré"))->click();
        manques->findChild<QLineEdit*>(QStringLiteral("TexteMotCle"))->setText(QStringLiteral("bleu"));
        manques->BoutonCrerListeSpec_Click();
        manques->ListeRubriques()->topLevelItem(1)->setCheckState(0, Qt::Checked);
        p->plateforme.repondreDialogue(exporter(AuFichier));
        p->plateforme.repondreFichier(fichier(QStringLiteral("manco.txt")));
        manques->BoutonExport_Click();
        QCOMPARE(p->plateforme.dialoguesMontres(), QStringList({"dlgExpManques"}));
        // The keyword list's marks are written as the main list's are.
        QCOMPARE(lire(fichier(QStringLiteral("manco.txt")).fichier), Entete + "sN,1,,,1,\r\nsN,,,,1,\r\nsN,1,,,,\r\n");
    }

    // With Oui the earlier file is replaced by the export; with Non its bytes stay "ancien".
    void remplacement_data()
    {
        QTest::addColumn<int>("reponse");
        QTest::addColumn<QByteArray>("contenu");
        QTest::newRow("oui") << int(Reponse::Oui) << Entete + "sNC,,,2,,\r\nsO,0,,,3,\r\nsL,2,,,,1\r\n";
        QTest::newRow("non") << int(Reponse::Non) << QByteArray("ancien");
    }

    void remplacement()
    {
        QFETCH(int, reponse);
        QFETCH(QByteArray, contenu);
        construireDoubles();
        const QString chemin = fichier(QStringLiteral("existant.txt")).fichier;
        ecrire(chemin, "ancien");
        int resultat = -1;
        // The wrapper keeps the export dialog's result so the test can check how it ended after
        // the question.
        p->plateforme.repondreDialogue([&](QDialog& d) {
            resultat = exporter(AuFichier)(d);
            return resultat;
        });
        p->plateforme.repondreFichier(fichier(QStringLiteral("existant.txt")));
        p->plateforme.repondreMessage(Reponse(reponse));
        doubles->BoutonExport_Click();
        const Message question = p->plateforme.messages().value(0);
        QCOMPARE(question.texte, QStringLiteral("Le fichier existe déjà, voulez-vous le remplacer"));
        QCOMPARE(question.boutons, Boutons::OuiNon);
        QCOMPARE(question.icone, Icone::Question);
        QCOMPARE(question.titre, TitreApplication);
        QCOMPARE(lire(chemin), contenu);
        // Oui lets the export finish and the dialog accept; Non ends it as Rejected, with the file
        // untouched.
        QCOMPARE(resultat, reponse == int(Reponse::Oui) ? int(QDialog::Accepted) : int(QDialog::Rejected));
    }

    // An earlier file the export may not replace (mode 444, for an ordinary user), named through a link: the
    // refusal is said first, nothing is asked, the file is kept, and the dialog stays for another place.
    void remplacementRefuse()
    {
        construireDoubles();
        const QString chemin = fichier(QStringLiteral("protege.txt")).fichier;
        ecrire(chemin, "ancien");
        // chmod returns 0 on success; a failure here would make the rest of the test meaningless.
        QCOMPARE(::chmod(QFile::encodeName(chemin).constData(), 0444), 0);
        const QString lien = fichier(QStringLiteral("lien.txt")).fichier;
        // The link target is relative, so it resolves against the link's own folder, where
        // protege.txt lies.
        QVERIFY(QFile::link(QStringLiteral("protege.txt"), lien));
        bool resteOuvert = false;
        p->plateforme.repondreDialogue(exporterPuisAnnuler(AuFichier, resteOuvert));
        p->plateforme.repondreFichier(fichier(QStringLiteral("lien.txt")));
        // The only answer needed is OK for the error message; a replace question would take it and
        // break the message checks.
        p->plateforme.repondreMessage(Reponse::OK);
        {
            DroitsOrdinaires ordinaires;  // the mode holds root too
            QVERIFY(ordinaires.tenus());
            doubles->BoutonExport_Click();
        }
        QVERIFY(resteOuvert);
        const QList<Message> messages = p->plateforme.messages();
        // Exactly one message: the refusal comes before, and instead of, any question about
        // replacing the file.
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.constFirst().titre, QStringLiteral("Erreur"));
        QCOMPARE(messages.constFirst().texte,
            QStringLiteral("Impossible de créer le fichier %1 : l'accès en écriture est refusé (%2)")
                .arg(QDir::toNativeSeparators(lien), QString::fromLocal8Bit(std::strerror(EACCES))));
        QCOMPARE(lire(chemin), QByteArray("ancien"));
        // The link is still a link, so the export neither wrote through it nor replaced it with a
        // regular file.
        QVERIFY(QFileInfo(lien).isSymLink());
    }

    // The want list's and the duplicates' exchange files named onto a file of the program, however its path
    // is spelt: refused as the file is chosen, before any question whether to replace it; nothing is written,
    // and the export dialog closes as on a cancel.
    void echangesSurLesFichiersDuProgramme_data()
    {
        // Adds rows for both writers; each row supplies the ecrivain, nom, quoi and orthographe
        // columns fetched below.
        LignesFichiersPropres({QStringLiteral("doubles"), QStringLiteral("manques")});
    }
    void echangesSurLesFichiersDuProgramme()
    {
        QFETCH(QString, ecrivain);
        QFETCH(QString, nom);
        QFETCH(QString, quoi);
        QFETCH(QString, orthographe);
        // Handed to CheminOrthographie for spellings that need another folder; it lives until the
        // end of the slot.
        QTemporaryDir ailleurs;
        const QString chemin = CheminOrthographie(p->dossier, nom, orthographe, ailleurs);
        // Snapshots taken before the export: the program's file, the target spelling and the
        // folder listing, including hidden files, to compare afterwards.
        const QByteArray avant = OctetsFichier(p->dossier.fichier(nom));
        const QByteArray ecrit = OctetsFichier(chemin);
        const QStringList fichiers = QDir(p->dossier.chemin()).entryList(QDir::Files | QDir::Hidden);
        int resultat = -1;
        p->plateforme.repondreDialogue([&](QDialog& d) {
            resultat = exporter(AuFichier)(d);
            return resultat;
        });
        ReponseFichier choix;
        choix.annule = false;
        choix.fichier = chemin;
        p->plateforme.repondreFichier(choix);
        // OK answers the one refusal message; no Oui is queued, so a replace question would show
        // up as a second message.
        p->plateforme.repondreMessage(Reponse::OK);
        if (ecrivain == QLatin1String("doubles")) {
            construireDoubles();
            doubles->BoutonExport_Click();
        } else {
            ouvrirCollection(QStringLiteral("2"));
            auto* manques = qobject_cast<OFormManques*>(ChargerEcran(Manques));
            ControleEcran<QCheckBox>(Manques, QStringLiteral("ChoixOblitéré"))->click();
            manques->findChild<QLineEdit*>(QStringLiteral("TexteMotCle"))->setText(QStringLiteral("bleu"));
            manques->BoutonCrerListeSpec_Click();
            manques->BoutonExport_Click();
        }
        const QList<Message> m = p->plateforme.messages();
        QCOMPARE(m.size(), 1);
        QVERIFY2(m.constFirst().texte.contains(QStringLiteral("est un fichier du programme (%1)").arg(quoi)),
            qPrintable(m.constFirst().texte));
        // Rejected, as on a cancel: a refused target closes the export dialog instead of keeping
        // it up.
        QCOMPARE(resultat, int(QDialog::Rejected));
        QCOMPARE(OctetsFichier(p->dossier.fichier(nom)), avant);
        QCOMPARE(OctetsFichier(chemin), ecrit);
        // An unchanged listing also shows that no temporary or partial file was left in the
        // folder.
        QCOMPARE(QDir(p->dossier.chemin()).entryList(QDir::Files | QDir::Hidden), fichiers);
    }

    void annulations()
    {
        construireDoubles();
        // The save dialog cancelled: nothing written, the export dialog closed.
        int resultat = -1;
        p->plateforme.repondreDialogue([&](QDialog& d) {
            resultat = exporter(AuFichier)(d);
            return resultat;
        });
        p->plateforme.repondreFichier(ReponseFichier {});
        doubles->BoutonExport_Click();
        QCOMPARE(resultat, int(QDialog::Rejected));
        // No .txt file exists in the folder, so the cancelled save wrote nothing.
        QCOMPARE(QDir(p->dossier.chemin()).entryList({QStringLiteral("*.txt")}), QStringList());

        // "Annuler" of the export dialog.
        p->plateforme.repondreDialogue([](QDialog& d) {
            d.findChild<QPushButton*>(QStringLiteral("CancelButton"))->click();
            return d.result();
        });
        doubles->BoutonExport_Click();
        // Still one file request, the earlier one: "Annuler" ends the export before any save
        // dialog.
        QCOMPARE(p->plateforme.demandesFichier().size(), 1);
    }

    // A folder that is not there when the file is written: never made, or removed while the question
    // whether to replace the file chosen in it was up. The export says it cannot create the file and why,
    // makes nothing, and the dialog stays for another place.
    void cheminImpossible_data()
    {
        QTest::addColumn<bool>("supprimeApresChoix");
        QTest::newRow("dossier absent") << false;
        QTest::newRow("dossier supprimé après le choix") << true;
    }

    void cheminImpossible()
    {
        QFETCH(bool, supprimeApresChoix);
        construireDoubles();
        // The folder "absent" is never created unless the second row makes it.
        const QString dossier = QDir(p->dossier.chemin()).filePath(QStringLiteral("absent"));
        const QString chemin = QDir(dossier).filePath(QStringLiteral("dispo.txt"));
        if (supprimeApresChoix) {
            // In the second row the folder and an earlier file exist, so choosing the file raises
            // the replace question.
            QVERIFY(QDir().mkpath(dossier));
            ecrire(chemin, "ancien");
        }
        bool resteOuvert = false;
        p->plateforme.repondreDialogue(exporterPuisAnnuler(AuFichier, resteOuvert));
        ReponseFichier r;
        r.annule = false;
        r.fichier = chemin;
        p->plateforme.repondreFichier(r);
        if (supprimeApresChoix)
            p->plateforme.repondreMessage(Reponse::Oui, [&] { QVERIFY(QDir(dossier).removeRecursively()); });
        // OK answers the creation error in both rows.
        p->plateforme.repondreMessage(Reponse::OK);
        doubles->BoutonExport_Click();
        QVERIFY(resteOuvert);
        const QList<Message> messages = p->plateforme.messages();
        // The second row has two messages, the replace question and then the error; the error is
        // always the last.
        QCOMPARE(messages.size(), supprimeApresChoix ? 2 : 1);
        const Message erreur = messages.constLast();
        QCOMPARE(erreur.titre, QStringLiteral("Erreur"));
        QCOMPARE(erreur.texte, QStringLiteral("Impossible de créer le fichier %1 : le dossier n'existe pas (%2)")
                                   .arg(QDir::toNativeSeparators(chemin), QString::fromLocal8Bit(std::strerror(ENOENT))));
        // The export does not recreate the missing folder.
        QVERIFY(!QFileInfo::exists(dossier));
    }

    // On a disk that refuses the write, full or with less room than the file needs, the export says so,
    // names the file, leaves nothing where the collector asked for it and keeps an earlier file as it was;
    // the dialog stays, and the same export succeeds once there is room.
    void disquePlein_data()
    {
        QTest::addColumn<int>("ajoutes");  // duplicates added to the fixture's three
        QTest::addColumn<qint64>("libres");
        QTest::addColumn<bool>("ancien");
        // A file of a hundred bytes, which a write keeps in a buffer until the file is closed.
        QTest::newRow("plein, petite liste") << 0 << qint64(0) << false;
        QTest::newRow("plein, petite liste, fichier existant") << 0 << qint64(0) << true;
        // Some 20 KB, more than the room left.
        QTest::newRow("plein") << 1500 << qint64(0) << false;
        QTest::newRow("plein, fichier existant") << 1500 << qint64(0) << true;
        // 8192 free bytes are fewer than the 19563 the file needs, so the write fails part way.
        QTest::newRow("8 Ko libres") << 1500 << qint64(8192) << false;
        QTest::newRow("8 Ko libres, fichier existant") << 1500 << qint64(8192) << true;
    }

    void disquePlein()
    {
        QFETCH(int, ajoutes);
        QFETCH(qint64, libres);
        QFETCH(bool, ancien);
        DisquePlein disque;
        // The test is skipped, with the reason DisquePlein gives, when the small disk cannot be
        // mounted.
        if (!disque.monte())
            QSKIP(qPrintable(disque.raison()));
        // A recursive CTE that yields the numbers 1 to ajoutes, used by both inserts below.
        const QString serie =
            QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ").arg(ajoutes);
        if (ajoutes > 0) {
            p->dossier.creerCatalogue([&](const Connexion& cnx) {
                // Numbers padded to four digits, for example i=7 gives "g0007"; Ordre 100+i keeps
                // them in number order.
                cnx.executer(serie + QStringLiteral("INSERT INTO France (Dallay, Ordre, DesignationCourt, "
                                                    "AnneeEmission, DateEmission, Rubrique, NonEmis) SELECT "
                                                    "printf('g%04d', i), 100 + i, 'Série', '1950', '1950-05-01', 'AA', 0 FROM n"));
            });
            // Each added stamp has QteN -1 and one duplicate in N, which exports as "1" under NSC.
            CnxPerso->executer(serie + QStringLiteral("INSERT INTO Collection (Collection, Dallay, QteN, QteDoubleN) "
                                                      "SELECT 2, printf('g%04d', i), -1, 1 FROM n"));
        }
        ouvrirCollection(QStringLiteral("2"));
        doubles->ListeRubriques()->topLevelItem(0)->setCheckState(0, Qt::Checked);
        doubles->BoutonCreerListe_Click();
        QCOMPARE(doubles->ListeResultat()->nombreLignes(), 3 + ajoutes);

        const QString chemin = disque.fichier(QStringLiteral("dispo.txt"));
        const QByteArray avant = "une liste d'avant\r\n";
        if (ancien)
            ecrire(chemin, avant);
        // remplir leaves the given number of bytes free: zero for a full disk, 8192 in the last
        // rows.
        QVERIFY(disque.remplir(libres));
        ReponseFichier r;
        r.annule = false;
        r.fichier = chemin;

        int resultat = -1;
        bool resteOuvert = false;
        QByteArray laisse;
        QStringList fichiersLaisses;
        // The first OK fails on the full disk and leaves the dialog up; the test looks at what was
        // left, frees room, and presses OK again, and that second result is the one returned.
        p->plateforme.repondreDialogue([&](QDialog& d) {
            exporter(AuFichier)(d);
            resteOuvert = d.result() != QDialog::Accepted;
            // What the failed export left, seen while the dialog is still up.
            laisse = lire(chemin);
            fichiersLaisses = QDir(disque.chemin()).entryList(QDir::Files | QDir::Hidden);
            // Room made, OK again: the same export goes through.
            disque.liberer();
            d.findChild<QPushButton*>(QStringLiteral("OKButton"))->click();
            resultat = d.result();
            return resultat;
        });
        // Answers are taken in order: the first file choice, Oui if an earlier file exists, OK for
        // the disk-full error, then the same file choice and Oui again for the second OK.
        p->plateforme.repondreFichier(r);
        if (ancien)
            p->plateforme.repondreMessage(Reponse::Oui);
        p->plateforme.repondreMessage(Reponse::OK);
        p->plateforme.repondreFichier(r);
        if (ancien)
            p->plateforme.repondreMessage(Reponse::Oui);
        doubles->BoutonExport_Click();

        QVERIFY(resteOuvert);
        QCOMPARE(laisse, ancien ? avant : QByteArray("(absent)"));
        // Apart from .remplissage, the only file present is the earlier dispo.txt when there was
        // one: no partial or temporary file remains.
        QCOMPARE(fichiersLaisses, ancien ? QStringList({".remplissage", "dispo.txt"}) : QStringList({".remplissage"}));
        const QList<Message> messages = p->plateforme.messages();
        // With an earlier file the replace question comes first, so the error is message 1; the
        // three messages are question, error and second question.
        const Message erreur = messages.value(ancien ? 1 : 0);
        QCOMPARE(erreur.texte, QStringLiteral("Impossible d'écrire le fichier %1 : le disque est plein (%2)")
                                   .arg(QDir::toNativeSeparators(chemin), QString::fromLocal8Bit(std::strerror(ENOSPC))));
        QCOMPARE(erreur.titre, QStringLiteral("Erreur"));
        QCOMPARE(messages.size(), ancien ? 3 : 1);
        QCOMPARE(resultat, int(QDialog::Accepted));
        QByteArray attendu = Entete + "sNC,,,2,,\r\nsO,0,,,3,\r\nsL,2,,,,1\r\n";
        // Adds one row per stamp, in the same form as the rows inserted above: padded to width 4,
        // for example i=12 gives "g0012,1,,,,\r\n".
        for (int i = 1; i <= ajoutes; ++i)
            attendu += QStringLiteral("g%1,1,,,,\r\n").arg(i, 4, 10, QLatin1Char('0')).toLatin1();
        QCOMPARE(lire(chemin), attendu);
        // Once room is freed, the filler is gone and only the exported file is left.
        QCOMPARE(QDir(disque.chemin()).entryList(QDir::Files | QDir::Hidden), QStringList {"dispo.txt"});
    }

    void choixInconnu()
    {
        construireDoubles();
        bool resteOuvert = false;
        // The text is not an item of the combo, so OK is refused with a message and the dialog
        // stays until "Annuler".
        p->plateforme.repondreDialogue(exporterPuisAnnuler(QStringLiteral("liste au format texte"), resteOuvert));
        p->plateforme.repondreMessage(Reponse::OK);
        doubles->BoutonExport_Click();
        QVERIFY(resteOuvert);
        QCOMPARE(p->plateforme.messages().value(0).texte, QStringLiteral("Vous devez choisir un élément dans la liste"));
        QCOMPARE(p->plateforme.messages().value(0).titre, QStringLiteral("Impossible de continuer"));
    }

    void listeEcran()
    {
        construireDoubles();
        QString texte;
        p->plateforme.repondreDialogue(exporter(AEcran));
        // The second queued answer goes to the on-screen list dialog. The text is edited before
        // OK, so the clipboard gets the edited text; appendPlainText adds a newline before
        // "ajout".
        p->plateforme.repondreDialogue([&](QDialog& d) {
            auto* boite = d.findChild<QPlainTextEdit*>(QStringLiteral("TexteListe"));
            texte = boite->toPlainText();
            boite->appendPlainText(QStringLiteral("ajout"));
            d.findChild<QPushButton*>(QStringLiteral("OKButton"))->click();
            d.findChild<QPushButton*>(QStringLiteral("CancelButton"))->click();
            return d.result();
        });
        doubles->BoutonExport_Click();
        QCOMPARE(p->plateforme.dialoguesMontres(), QStringList({"dlgExpDoubles", "dlgDoublesEcran"}));
        // The on-screen list joins the Dallay numbers with ", ", in list order.
        QCOMPARE(texte, QStringLiteral("sNC, sO, sL"));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("sNC, sO, sL\najout"));
    }

    void boutonsRefuses()
    {
        // Empty list, then a list with every section unticked afterwards: both buttons refuse.
        for (int etape = 0; etape < 2; ++etape) {
            if (etape == 1) {
                construireDoubles();
                doubles->ListeRubriques()->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
            }
            // One OK for each refusal: export and print each show one message.
            p->plateforme.repondreMessage(Reponse::OK);
            p->plateforme.repondreMessage(Reponse::OK);
            doubles->BoutonExport_Click();
            doubles->BoutonImprimer_Click();
            const QList<Message> messages = p->plateforme.messages();
            QCOMPARE(messages.size(), 2 * (etape + 1));
            for (const Message& m : messages) {
                QCOMPARE(m.texte, QStringLiteral("La liste est vide ou aucune rubrique n'est sélectionnée"));
                QCOMPARE(m.titre, QStringLiteral("Impossible de continuer"));
            }
        }
        // Neither step opened the export or the print dialog.
        QVERIFY(p->plateforme.dialoguesMontres().isEmpty());
    }

    // The sections ticked now decide for a main list only: a keyword list takes no account of them, so
    // with none ticked its screen's buttons open their dialogs.
    void motCleSansRubrique_data()
    {
        QTest::addColumn<int>("onglet");
        QTest::addColumn<QStringList>("dialogues");
        QTest::newRow("manques") << int(Manques) << QStringList({"dlgExpManques", "dlgImpManques"});
        QTest::newRow("doubles") << int(Doubles) << QStringList({"dlgExpDoubles", "dlgImpDoubles"});
    }

    void motCleSansRubrique()
    {
        QFETCH(int, onglet);
        QFETCH(QStringList, dialogues);
        // Both list screens are handled through the common EcranListe type, so one test body
        // serves the manques row and the doubles row.
        auto* ecran = qobject_cast<EcranListe*>(ChargerEcran(onglet));
        QVERIFY(ecran);
        // Clicks the button found by its object name, so the handler is reached through the
        // button's click rather than a direct call.
        const auto bouton = [ecran](const char* nom) {
            ecran->findChild<QPushButton*>(QString::fromLatin1(nom))->click();
        };
        ouvrirCollection(QStringLiteral("2"));
        ecran->ListeRubriques()->topLevelItem(0)->setCheckState(0, Qt::Checked);
        bouton("BoutonCreerListe");
        QVERIFY(ecran->ListeResultat()->nombreLignes() > 0);
        ecran->ListeRubriques()->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
        p->plateforme.repondreMessage(Reponse::OK);
        p->plateforme.repondreMessage(Reponse::OK);
        bouton("BoutonExport");
        bouton("BoutonImprimer");
        // After unticking, the main list is refused by both buttons, just as an empty list is.
        QCOMPARE(p->plateforme.messages().size(), 2);
        QCOMPARE(p->plateforme.messages().value(1).texte,
            QStringLiteral("La liste est vide ou aucune rubrique n'est sélectionnée"));
        QVERIFY(p->plateforme.dialoguesMontres().isEmpty());

        ecran->findChild<QLineEdit*>(QStringLiteral("TexteMotCle"))->setText(QStringLiteral("bleu"));
        bouton("BoutonCrerListeSpec");
        QVERIFY(ecran->ListeResultat()->nombreLignes() > 0);
        // Two Cancel answers, one for the export dialog and one for the print dialog.
        for (int i = 0; i < 2; ++i)
            p->plateforme.repondreDialogue([](QDialog& d) {
                d.findChild<QPushButton*>(QStringLiteral("CancelButton"))->click();
                return d.result();
            });
        bouton("BoutonExport");
        bouton("BoutonImprimer");
        // The message count is still 2: the keyword list raised no new refusal.
        QCOMPARE(p->plateforme.messages().size(), 2);
        QCOMPARE(p->plateforme.dialoguesMontres(), dialogues);
    }

    void impressionEnregistree()
    {
        construireDoubles();
        EcranListe* ouvert = nullptr;
        // Replaces the Doubles print action with a recorder. It is reset to empty before the
        // comparison, so a failing QCOMPARE does not leave the recorder installed.
        DefinirImpressionListe(Doubles, [&](EcranListe& e) { ouvert = &e; });
        doubles->BoutonImprimer_Click();
        DefinirImpressionListe(Doubles, {});
        // The print action received the duplicates screen itself.
        QCOMPARE(ouvert, static_cast<EcranListe*>(doubles));
    }
};

ENREGISTRER_TEST(TestExport)

#include "test_export.moc"
