// The platform's own print dialog, really built (offscreen) and worked as the collector works it: a name typed
// into its file box, its Print button pressed. Its check of that name is the program's, on the file the print
// will write.

#include "platform/Impression.h"
#include "platform/Plateforme.h"
#include "printing/SortieImpression.h"
#include "support/DossierTest.h"
#include "support/DroitsOrdinaires.h"
#include "support/EspaceDeMontage.h"
#include "support/FichiersPropres.h"
#include "support/PlateformeScriptee.h"
#include "support/Suite.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTimer>
#include <QTranslator>
#include <QtTest>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <sys/stat.h>

namespace {

// What became of the dialog.
struct Issue {
    bool vu = false;          // the dialog came up and was worked
    bool resteOuvert = false;  // still open once its button was pressed
    QStringList boitesQt;     // the texts of the message boxes Qt showed of its own
};

// Opens the platform's print dialog for `imprimante`, types `nom` into its file box and presses its Print
// button; a dialog left open is then cancelled. A message box of Qt's own is noted and answered No, so that
// nothing waits.
Issue imprimerVers(QPrinter& imprimante, const QString& nom)
{
    Issue issue;
    QTimer boites;
    QObject::connect(&boites, &QTimer::timeout, [&] {
        if (auto* boite = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            issue.boitesQt << boite->text();
            boite->reject();
        }
    });
    boites.start(50);
    QTimer::singleShot(0, [&] {
        auto* dialogue = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        if (!dialogue)
            return;
        auto* fichier = dialogue->findChild<QLineEdit*>(QStringLiteral("filename"));
        auto* imprimantes = dialogue->findChild<QComboBox*>(QStringLiteral("printers"));
        auto* boutons = dialogue->findChild<QDialogButtonBox*>();
        if (!fichier || !imprimantes || !boutons) {
            dialogue->reject();
            return;
        }
        // The PDF output, last of the list, when the machine has printers of its own.
        if (!fichier->isEnabled()) {
            imprimantes->setFocus();
            QTest::keyClick(imprimantes, Qt::Key_End);
        }
        fichier->setFocus();
        QTest::keyClick(fichier, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(fichier, nom);
        QTest::mouseClick(boutons->button(QDialogButtonBox::Ok), Qt::LeftButton);
        issue.vu = true;
        issue.resteOuvert = dialogue->isVisible();
        if (issue.resteOuvert)
            dialogue->reject();
    });
    ChoisirImprimante(imprimante, QStringLiteral("Essai"));
    return issue;
}

// One page, painted and checked as a report prints.
ResultatImpression imprimerUnePage(QPrinter& imprimante)
{
    return ImprimerVerifie(imprimante, QStringLiteral("Essai"), [](QPrinter& p, const AvancerImpression& avancer) {
        QPainter peintre;
        if (!peintre.begin(&p) || !avancer(1, 1))
            return false;
        peintre.drawText(QPointF(100, 100), QStringLiteral("Essai"));
        return peintre.end();
    });
}

}  // namespace

class TestDialogueImpression : public QObject {
    Q_OBJECT

private slots:
    void sortieFichier_data();
    void sortieFichier();
};

// A name typed into the file box is the file the print writes: a bare name under the home folder, whatever the
// current folder, a link where the system leads it, present or not. One of the program's files is refused there,
// with the program's sentence, before anything is asked, made or written; so is whatever keeps every writer of
// the program from writing the file (a folder, a file or folder the user may not write, a read-only disk), in
// the sentence of a print that failed on it: as an ordinary user, the modes hold root too. A file already there
// is replaced only once the user says yes. Any other is printed to.
void TestDialogueImpression::sortieFichier_data()
{
    // Typed: "@programme/" and "@maison/" the program folder's path and the home folder's, else as it stands;
    // the current folder is the program's. The home folder holds "ancien.pdf", "lecture-seule.pdf" (mode 444),
    // the folder "ailleurs", the folder "protege" (mode 555) with its own "ancien.pdf", its link "vers-ailleurs"
    // to the folder "ailleurs" and its link "rev.pdf" to "vers-ailleurs/../ok_rev.pdf" (so to "ok_rev.pdf" of
    // the home folder), the folder "ferme" (mode 666), which may be written but not entered, the folder
    // "disque" with its folder "dedans", and the link "vers-dedans" to "disque/dedans".
    QTest::addColumn<QString>("tape");
    // "lien.pdf" in the home folder, when there is one, leads there, from the home folder: that file is not made.
    QTest::addColumn<QString>("lien");
    QTest::addColumn<QString>("quoi");     // the program's refusal's words; empty: not refused as the program's
    QTest::addColumn<QString>("refus");    // why the file cannot be written; empty: not refused so
    QTest::addColumn<QString>("reponse");  // to whether to replace the file there: "oui", "non"; empty: not asked
    QTest::addColumn<QString>("ecrit");    // the file printed, from the home folder
    QTest::addColumn<bool>("montage");     // "disque" mounted read-only over itself
    const auto raison = [](const char* francais, int code) {
        return QStringLiteral("%1 (%2)").arg(QString::fromUtf8(francais), QString::fromLocal8Bit(std::strerror(code)));
    };
    const QString dossier = raison("c'est un dossier", EISDIR);
    const QString protege = raison("l'accès en écriture est refusé", EACCES);
    const QString disque = raison("le disque est en lecture seule", EROFS);
    QTest::newRow("fichier du programme") << "@programme/FR_BIN.DOV" << "" << "le catalogue" << "" << "" << ""
                                          << false;
    QTest::newRow("nom seul d'un fichier du dossier courant")
        << "FR_BIN.DOV" << "" << "" << "" << "" << "FR_BIN.DOV" << false;
    QTest::newRow("nom seul d'un autre fichier du dossier courant")
        << "sortie.pdf" << "" << "" << "" << "" << "sortie.pdf" << false;
    QTest::newRow("lien vers un journal absent du catalogue")
        << "@maison/lien.pdf" << "@programme/FR_BIN.DOV-journal" << "un journal du catalogue" << "" << "" << ""
        << false;
    QTest::newRow("lien vers un fichier absent d'ailleurs")
        << "@maison/lien.pdf" << "ailleurs/vrai.pdf" << "" << "" << "" << "ailleurs/vrai.pdf" << false;
    QTest::newRow("fichier existant, remplacé") << "@maison/ancien.pdf" << "" << "" << "" << "oui" << "ancien.pdf"
                                                << false;
    QTest::newRow("fichier existant, gardé") << "@maison/ancien.pdf" << "" << "" << "" << "non" << "" << false;
    QTest::newRow("nom seul d'un fichier existant, remplacé")
        << "ancien.pdf" << "" << "" << "" << "oui" << "ancien.pdf" << false;
    QTest::newRow("nom d'un dossier") << "@maison/ailleurs" << "" << "" << dossier << "" << "" << false;
    QTest::newRow("nom d'un dossier, barre finale") << "@maison/ailleurs/" << "" << "" << dossier << "" << ""
                                                    << false;
    QTest::newRow("nouveau fichier d'un dossier protégé")
        << "@maison/protege/sortie.pdf" << "" << "" << protege << "" << "" << false;
    QTest::newRow("fichier existant d'un dossier protégé")
        << "@maison/protege/ancien.pdf" << "" << "" << protege << "" << "" << false;
    QTest::newRow("fichier existant protégé") << "@maison/lecture-seule.pdf" << "" << "" << protege << "" << ""
                                              << false;
    QTest::newRow("nouveau fichier d'un dossier qu'on peut écrire sans y entrer")
        << "@maison/ferme/sortie.pdf" << "" << "" << protege << "" << "" << false;
    // A ".." after a link to a folder goes up from where that link leads, as the system takes it: the name's
    // spelling would put the file in the protected folder, the system writes it in the home folder.
    QTest::newRow("lien d'un dossier protégé qui remonte d'un dossier où écrire")
        << "@maison/protege/rev.pdf" << "" << "" << "" << "" << "ok_rev.pdf" << false;
    // The other way round: spelt, the file would be in the home folder; the system makes it on the read-only
    // disk, where the print could only fail once the dialog had closed.
    QTest::newRow("lien qui remonte sur un disque en lecture seule")
        << "@maison/lien.pdf" << "vers-dedans/../rev.pdf" << "" << disque << "" << "" << true;
}

void TestDialogueImpression::sortieFichier()
{
    QFETCH(QString, tape);
    QFETCH(QString, lien);
    QFETCH(QString, quoi);
    QFETCH(QString, refus);
    QFETCH(QString, reponse);
    QFETCH(QString, ecrit);
    QFETCH(bool, montage);
    DossierTest dossier;
    QTemporaryDir maison;
    QVERIFY(maison.isValid());
    const QDir accueil(maison.path());
    QVERIFY(accueil.mkdir(QStringLiteral("ailleurs")));
    QVERIFY(accueil.mkdir(QStringLiteral("protege")));
    QVERIFY(accueil.mkdir(QStringLiteral("ferme")));
    QVERIFY(accueil.mkpath(QStringLiteral("disque/dedans")));
    QVERIFY(QFile::link(QStringLiteral("../ailleurs"), accueil.filePath(QStringLiteral("protege/vers-ailleurs"))));
    QVERIFY(QFile::link(
        QStringLiteral("vers-ailleurs/../ok_rev.pdf"), accueil.filePath(QStringLiteral("protege/rev.pdf"))));
    QVERIFY(QFile::link(QStringLiteral("disque/dedans"), accueil.filePath(QStringLiteral("vers-dedans"))));
    const QByteArray ancienneMaison = qgetenv("HOME");
    const QString ancienDossier = QDir::currentPath();
    const auto retablir = qScopeGuard([&] {
        qputenv("HOME", ancienneMaison);
        QDir::setCurrent(ancienDossier);
        ::chmod(QFile::encodeName(accueil.filePath(QStringLiteral("protege"))).constData(), 0755);
        ::chmod(QFile::encodeName(accueil.filePath(QStringLiteral("ferme"))).constData(), 0755);
    });
    qputenv("HOME", QFile::encodeName(maison.path()));
    QVERIFY(QDir::setCurrent(dossier.chemin()));
    const auto programme = [&](QString chemin) {
        return chemin.replace(QStringLiteral("@programme/"), dossier.chemin() + QLatin1Char('/'))
            .replace(QStringLiteral("@maison/"), maison.path() + QLatin1Char('/'));
    };
    if (!lien.isEmpty())
        QVERIFY(QFile::link(programme(lien), accueil.filePath(QStringLiteral("lien.pdf"))));
    const auto ecrire = [](const QString& chemin, const QByteArray& octets, mode_t mode) {
        QFile f(chemin);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(octets), octets.size());
        f.close();
        QCOMPARE(::chmod(QFile::encodeName(chemin).constData(), mode), 0);
    };
    // The current folder has a file of that name of its own, which is not the one printed.
    ecrire(dossier.fichier(QStringLiteral("sortie.pdf")), "un document du dossier courant", 0644);
    ecrire(accueil.filePath(QStringLiteral("ancien.pdf")), "un document d'avant", 0644);
    ecrire(accueil.filePath(QStringLiteral("lecture-seule.pdf")), "un document protégé", 0444);
    ecrire(accueil.filePath(QStringLiteral("protege/ancien.pdf")), "un document d'avant", 0644);
    QCOMPARE(::chmod(QFile::encodeName(accueil.filePath(QStringLiteral("protege"))).constData(), 0555), 0);
    QCOMPARE(::chmod(QFile::encodeName(accueil.filePath(QStringLiteral("ferme"))).constData(), 0666), 0);
    const QString disque = accueil.filePath(QStringLiteral("disque"));
    bool monte = false;
    const auto demonter = qScopeGuard([&] {
        if (monte)
            Demonter(disque);
    });
    if (montage) {
        if (const int erreur = MonterLien(disque, disque))
            QSKIP(qPrintable(
                MontageRefuse(QStringLiteral("impression par un lien sur un disque en lecture seule"), erreur)));
        monte = true;
        QCOMPARE(RemonterEnLectureSeule(disque), 0);
    }
    const QString catalogue = dossier.fichier(QStringLiteral("FR_BIN.DOV"));
    const QByteArray octetsCatalogue = OctetsFichier(catalogue);
    const QStringList fichiersProgramme = QDir(dossier.chemin()).entryList(QDir::Files | QDir::Hidden | QDir::System);
    // Every name of the home folder and what it holds: a file the start of its bytes, a link where it leads.
    const auto contenuMaison = [&] {
        QStringList contenu;
        QDirIterator it(maison.path(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
            QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString chemin = it.next();
            const QFileInfo info = it.fileInfo();
            QString tenu;
            if (info.isSymLink())
                tenu = QStringLiteral("-> ") + info.symLinkTarget();
            else if (info.isFile())
                tenu = QString::fromUtf8(OctetsFichier(chemin).left(40));
            contenu << accueil.relativeFilePath(chemin) + QStringLiteral(": ") + tenu;
        }
        contenu.sort();
        return contenu;
    };
    const QStringList maisonAvant = contenuMaison();

    // What the dialog says, as the collector reads it.
    QTranslator traduction;
    QVERIFY(traduction.load(QLocale(QLocale::French), QStringLiteral("qtbase"), QStringLiteral("_"),
        QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
    QCoreApplication::installTranslator(&traduction);
    const auto oterTraduction = qScopeGuard([&] { QCoreApplication::removeTranslator(&traduction); });
    PlateformeScriptee plateforme;
    ServicesPlateforme dialogueReel;
    dialogueReel.impression = std::make_unique<ImpressionQt>();
    RemplacementServices reel(std::move(dialogueReel));
    if (!quoi.isEmpty() || !refus.isEmpty())
        plateforme.repondreMessage(Reponse::OK);
    if (!reponse.isEmpty())
        plateforme.repondreMessage(reponse == QLatin1String("oui") ? Reponse::Oui : Reponse::Non);
    const bool refuse = !quoi.isEmpty() || !refus.isEmpty() || reponse == QLatin1String("non");
    QPrinter imprimante(QPrinter::HighResolution);
    Issue issue;
    {
        DroitsOrdinaires ordinaires;  // the modes hold root too, as they hold the collector
        QVERIFY(ordinaires.tenus());
        issue = imprimerVers(imprimante, programme(tape));
        if (!refuse) {
            QCOMPARE(imprimante.outputFileName(), accueil.filePath(programme(tape)));
            QVERIFY(imprimerUnePage(imprimante).reussie);
        }
    }

    QVERIFY(issue.vu);
    QCOMPARE(issue.boitesQt, QStringList());
    QCOMPARE(issue.resteOuvert, refuse);
    const QString chemin = accueil.filePath(programme(tape));
    const QList<Message> messages = plateforme.messages();
    QCOMPARE(messages.size(), refuse || !reponse.isEmpty() ? 1 : 0);
    if (!quoi.isEmpty()) {
        QCOMPARE(messages.constFirst().texte,
            QStringLiteral("Le fichier %1 est un fichier du programme (%2) : il ne peut pas être remplacé par ce que "
                           "vous enregistrez. Choisissez un autre nom ou un autre dossier.")
                .arg(chemin, quoi));
    } else if (!refus.isEmpty()) {
        QCOMPARE(messages.constFirst().texte,
            QStringLiteral("Le fichier %1 n'a pas pu être écrit : %2.").arg(chemin, refus));
        QCOMPARE(messages.constFirst().icone, Icone::Exclamation);
        QCOMPARE(messages.constFirst().titre, QStringLiteral("Essai"));
    } else if (!reponse.isEmpty()) {
        QCOMPARE(messages.constFirst().texte, QStringLiteral("%1 existe.\nVoulez-vous l'écraser\u00a0?").arg(chemin));
        QCOMPARE(messages.constFirst().icone, Icone::Question);
        QCOMPARE(messages.constFirst().boutonParDefaut, 2);
        QCOMPARE(messages.constFirst().titre, QStringLiteral("Essai"));
    }
    // Nothing in the home folder changes but the file printed, made or replaced.
    QStringList maisonAttendue = maisonAvant;
    if (!ecrit.isEmpty()) {
        QVERIFY(OctetsFichier(accueil.filePath(ecrit)).startsWith("%PDF"));
        maisonAttendue.erase(std::remove_if(maisonAttendue.begin(), maisonAttendue.end(),
                                 [&](const QString& f) { return f.startsWith(ecrit + QStringLiteral(": ")); }),
            maisonAttendue.end());
        maisonAttendue << ecrit + QStringLiteral(": ") +
                QString::fromUtf8(OctetsFichier(accueil.filePath(ecrit)).left(40));
        maisonAttendue.sort();
    }
    QCOMPARE(contenuMaison(), maisonAttendue);
    QCOMPARE(OctetsFichier(catalogue), octetsCatalogue);
    QCOMPARE(OctetsFichier(dossier.fichier(QStringLiteral("sortie.pdf"))), QByteArray("un document du dossier courant"));
    QCOMPARE(QDir(dossier.chemin()).entryList(QDir::Files | QDir::Hidden | QDir::System), fichiersProgramme);
    if (!lien.isEmpty())
        QVERIFY(QFileInfo(accueil.filePath(QStringLiteral("lien.pdf"))).isSymLink());
}

ENREGISTRER_TEST(TestDialogueImpression)
#include "test_dialogue_impression.moc"
