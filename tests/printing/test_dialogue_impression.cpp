// The platform's own print dialog, really built (offscreen) and worked as the collector works it: a name typed
// into its file box, its Print button pressed. Its check of that name is the program's, on the file the print
// will write.

#include "platform/Impression.h"
#include "platform/Plateforme.h"
#include "printing/SortieImpression.h"
#include "support/DossierTest.h"
#include "support/FichiersPropres.h"
#include "support/PlateformeScriptee.h"
#include "support/Suite.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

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
// current folder, a link where it leads, present or not. One of the program's files is refused there, with the
// program's sentence, before anything is asked, made or written; any other is printed to.
void TestDialogueImpression::sortieFichier_data()
{
    // Typed: "@programme/" and "@maison/" the program folder's path and the home folder's, else as it stands;
    // the current folder is the program's.
    QTest::addColumn<QString>("tape");
    // "lien.pdf" in the home folder, when there is one, leads there, from the home folder: that file is not made.
    QTest::addColumn<QString>("lien");
    QTest::addColumn<QString>("quoi");     // the refusal's words; empty: printed
    QTest::addColumn<QString>("ecrit");    // the file printed, from the home folder
    QTest::newRow("fichier du programme") << "@programme/FR_BIN.DOV" << "" << "le catalogue" << "";
    QTest::newRow("nom seul d'un fichier du dossier courant") << "FR_BIN.DOV" << "" << "" << "FR_BIN.DOV";
    QTest::newRow("nom seul d'un autre fichier du dossier courant") << "sortie.pdf" << "" << "" << "sortie.pdf";
    QTest::newRow("lien vers un journal absent du catalogue")
        << "@maison/lien.pdf" << "@programme/FR_BIN.DOV-journal" << "un journal du catalogue" << "";
    QTest::newRow("lien vers un fichier absent d'ailleurs")
        << "@maison/lien.pdf" << "ailleurs/vrai.pdf" << "" << "ailleurs/vrai.pdf";
}

void TestDialogueImpression::sortieFichier()
{
    QFETCH(QString, tape);
    QFETCH(QString, lien);
    QFETCH(QString, quoi);
    QFETCH(QString, ecrit);
    DossierTest dossier;
    QTemporaryDir maison;
    QVERIFY(maison.isValid());
    const QDir accueil(maison.path());
    QVERIFY(accueil.mkdir(QStringLiteral("ailleurs")));
    const QByteArray ancienneMaison = qgetenv("HOME");
    const QString ancienDossier = QDir::currentPath();
    const auto retablir = qScopeGuard([&] {
        qputenv("HOME", ancienneMaison);
        QDir::setCurrent(ancienDossier);
    });
    qputenv("HOME", QFile::encodeName(maison.path()));
    QVERIFY(QDir::setCurrent(dossier.chemin()));
    const auto programme = [&](QString chemin) {
        return chemin.replace(QStringLiteral("@programme/"), dossier.chemin() + QLatin1Char('/'))
            .replace(QStringLiteral("@maison/"), maison.path() + QLatin1Char('/'));
    };
    if (!lien.isEmpty())
        QVERIFY(QFile::link(programme(lien), accueil.filePath(QStringLiteral("lien.pdf"))));
    // The current folder has a file of that name of its own, which is not the one printed.
    {
        QFile autre(dossier.fichier(QStringLiteral("sortie.pdf")));
        QVERIFY(autre.open(QIODevice::WriteOnly));
        autre.write("un document du dossier courant");
    }
    const QString catalogue = dossier.fichier(QStringLiteral("FR_BIN.DOV"));
    const QByteArray octetsCatalogue = OctetsFichier(catalogue);
    const QStringList fichiersProgramme = QDir(dossier.chemin()).entryList(QDir::Files | QDir::Hidden | QDir::System);

    PlateformeScriptee plateforme;
    ServicesPlateforme dialogueReel;
    dialogueReel.impression = std::make_unique<ImpressionQt>();
    RemplacementServices reel(std::move(dialogueReel));
    if (!quoi.isEmpty())
        plateforme.repondreMessage(Reponse::OK);
    QPrinter imprimante(QPrinter::HighResolution);
    const Issue issue = imprimerVers(imprimante, programme(tape));

    QVERIFY(issue.vu);
    QCOMPARE(issue.boitesQt, QStringList());
    QCOMPARE(issue.resteOuvert, !quoi.isEmpty());
    if (!quoi.isEmpty()) {
        const QString chemin = accueil.filePath(programme(tape));
        QCOMPARE(plateforme.messages().size(), 1);
        QCOMPARE(plateforme.messages().constFirst().texte,
            QStringLiteral("Le fichier %1 est un fichier du programme (%2) : il ne peut pas être remplacé par ce que "
                           "vous enregistrez. Choisissez un autre nom ou un autre dossier.")
                .arg(chemin, quoi));
    } else {
        QCOMPARE(plateforme.messages().size(), 0);
        QCOMPARE(imprimante.outputFileName(), accueil.filePath(programme(tape)));
        QVERIFY(imprimerUnePage(imprimante).reussie);
        QVERIFY(OctetsFichier(accueil.filePath(ecrit)).startsWith("%PDF"));
    }
    QCOMPARE(OctetsFichier(catalogue), octetsCatalogue);
    QCOMPARE(OctetsFichier(dossier.fichier(QStringLiteral("sortie.pdf"))), QByteArray("un document du dossier courant"));
    QCOMPARE(QDir(dossier.chemin()).entryList(QDir::Files | QDir::Hidden | QDir::System), fichiersProgramme);
    if (!lien.isEmpty())
        QVERIFY(QFileInfo(accueil.filePath(QStringLiteral("lien.pdf"))).isSymLink());
}

ENREGISTRER_TEST(TestDialogueImpression)
#include "test_dialogue_impression.moc"
