#include "platform/DialogueFichier.h"
#include "platform/Impression.h"
#include "platform/Lecteurs.h"
#include "platform/Messages.h"
#include "platform/Pressions.h"
#include "platform/Saisie.h"
#include "platform/TraductionQt.h"
#include "platform/TravailImpression.h"
#include "support/Attente.h"
#include "support/BoiteReelle.h"
#include "support/PlateformeScriptee.h"
#include "support/Suite.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QGroupBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QLibraryInfo>
#include <QListWidget>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStyleHints>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QTranslator>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Counts the presses, double clicks and releases a widget receives.
class PressionsRecues : public QObject {
public:
    explicit PressionsRecues(QWidget* cible) { cible->installEventFilter(this); }
    int presses = 0;
    int doubles = 0;
    int relachements = 0;

protected:
    bool eventFilter(QObject*, QEvent* evenement) override
    {
        if (evenement->type() == QEvent::MouseButtonPress)
            ++presses;
        else if (evenement->type() == QEvent::MouseButtonDblClick)
            ++doubles;
        else if (evenement->type() == QEvent::MouseButtonRelease)
            ++relachements;
        return false;
    }
};

// A window whose Escape asks a question, as a card whose close is refused does; each answer is kept.
class FenetreQuiDemande : public QLineEdit {
public:
    QList<Reponse> reponses;

protected:
    void keyPressEvent(QKeyEvent* evenement) override
    {
        if (evenement->key() == Qt::Key_Escape) {
            reponses << AfficherMessage(
                QStringLiteral("Abandonner les modifications ?"), Boutons::OuiNon, Icone::Exclamation, {}, 2);
            return;
        }
        QLineEdit::keyPressEvent(evenement);
    }
};

// A window whose Return prints: through the print dialog, or the preview.
class FenetreQuiImprime : public QLineEdit {
public:
    explicit FenetreQuiImprime(bool apercu) : m_apercu(apercu) {}
    int fois = 0;

protected:
    void keyPressEvent(QKeyEvent* evenement) override
    {
        if (evenement->key() != Qt::Key_Return) {
            QLineEdit::keyPressEvent(evenement);
            return;
        }
        ++fois;
        if (m_apercu) {
            AfficherApercuPages(DocumentPages {QStringLiteral("Inventaire"), {}, 1, [](QPainter&, int) {}, {}});
        } else {
            QPrinter imprimante;
            ChoisirImprimante(imprimante, QStringLiteral("Inventaire"));
        }
    }

private:
    bool m_apercu;
};

bool montrer(QWidget& fenetre)
{
    fenetre.show();
    QApplication::setActiveWindow(&fenetre);
    return QTest::qWaitForWindowExposed(&fenetre, AttenteMaximale);
}

// A window with a box that holds the focus, a list of three entries and, under them, a button of its own.
struct FenetreListe {
    QWidget fenetre;
    QLineEdit* saisie = new QLineEdit(&fenetre);
    QListWidget* liste = new QListWidget(&fenetre);
    QPushButton* bouton = new QPushButton(QStringLiteral("Autre"), &fenetre);

    bool montrer()
    {
        liste->addItems({QStringLiteral("Alpha"), QStringLiteral("Bêta"), QStringLiteral("Gamma")});
        auto* disposition = new QVBoxLayout(&fenetre);
        disposition->addWidget(saisie);
        disposition->addWidget(liste);
        disposition->addWidget(bouton);
        fenetre.setGeometry(200, 200, 300, 300);
        if (!::montrer(fenetre))
            return false;
        saisie->setFocus();
        return true;
    }
    QWindow* w() const { return fenetre.windowHandle(); }
    // The middle of the second entry, on the screen.
    QPoint sous() const { return liste->viewport()->mapToGlobal(liste->visualItemRect(liste->item(1)).center()); }
};

// The program's message box answered by a click on its OK, put over `global`.
void FermerQuestionSur(QPoint global)
{
    BoiteReelle boite;
    boite.repondre([&](QMessageBox& b) {
        QPushButton* ok = BoutonDe(b, Reponse::OK);
        QVERIFY(PlacerBoutonSur(b, ok, global));
        CliquerDansFenetre(b.windowHandle(), global);
    });
    QCOMPARE(AfficherMessage(QStringLiteral("La collection a été supprimée.")), Reponse::OK);
}

}  // namespace

// What the user reads of a Qt dialog: a text of the print dialog, the type of a file.
using LectureQt = std::function<QString()>;

Q_DECLARE_METATYPE(Boutons)
Q_DECLARE_METATYPE(Reponse)
Q_DECLARE_METATYPE(LectureQt)

class TestPlatform : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void analyserMountinfo();
    void estLecteurCDROM_data();
    void estLecteurCDROM();
    void filtresQt_data();
    void filtresQt();
    void titreMessage_data();
    void titreMessage();
    void reponsesDansLOrdre();
    void doublesRemplacesPuisRestaures();
    void messageInattendu_data();
    void messageInattendu();
    void autresDialoguesInattendus();
    void reponsesRestantesEchouent();
    void doubleClicSelonLaFenetre_data();
    void doubleClicSelonLaFenetre();
    void pressionQuiSuit_data();
    void pressionQuiSuit();
    void toucheTenueSousUneQuestion_data();
    void toucheTenueSousUneQuestion();
    void toucheTenueDansSaFenetre_data();
    void toucheTenueDansSaFenetre();
    void toucheTenueSurUneImpression_data();
    void toucheTenueSurUneImpression();
    void motsQueQtNeTraduitPas_data();
    void motsQueQtNeTraduitPas();
    void travailImpressionRetire_data();
    void travailImpressionRetire();
    void dossierTemporaireImpression_data();
    void dossierTemporaireImpression();
    void suiviImpressionBreve();
    void suiviImpressionLongue_data();
    void suiviImpressionLongue();
};

void TestPlatform::analyserMountinfo()
{
    // Out of order, with zero, one and two optional fields, as the kernel
    // writes them; the last line is a fuseiso image in a folder with a space.
    const QByteArray contenu =
        "22 1 8:2 / / rw,relatime shared:1 - ext4 /dev/sda2 rw,errors=remount-ro\n"
        "50 22 11:0 / /media/cdrom0 ro,nosuid,nodev,noexec,relatime shared:330 master:2 - iso9660 /dev/sr0 "
        "ro,nojoliet,check=s,map=n,blocksize=2048\n"
        "30 22 0:26 / /run/user/1000 rw,nosuid,nodev,relatime - tmpfs tmpfs rw,size=1628000k,mode=700,uid=1000\n"
        "45 22 0:48 / /home/luc/Disque\\040Orvalen rw,nosuid,nodev,relatime shared:320 - fuse.fuseiso fuseiso "
        "rw,user_id=1000,group_id=1000\n";

    const QList<Lecteur> lecteurs = AnalyserMountinfo(contenu);

    QCOMPARE(lecteurs.size(), 4);
    const QStringList attendus[] = {
        {"/", "/dev/sda2", "ext4"},
        {"/home/luc/Disque Orvalen", "fuseiso", "fuse.fuseiso"},
        {"/media/cdrom0", "/dev/sr0", "iso9660"},
        {"/run/user/1000", "tmpfs", "tmpfs"},
    };
    for (int i = 0; i < 4; ++i) {
        const QStringList obtenu = {
            lecteurs.at(i).pointMontage, lecteurs.at(i).peripherique, lecteurs.at(i).systemeFichiers};
        QCOMPARE(obtenu, attendus[i]);
    }
}

void TestPlatform::estLecteurCDROM_data()
{
    QTest::addColumn<QString>("peripherique");
    QTest::addColumn<QString>("systemeFichiers");
    QTest::addColumn<bool>("cdrom");

    QTest::newRow("disque iso9660") << "/dev/sr0"
                                    << "iso9660" << true;
    QTest::newRow("disque udf") << "/dev/sr1"
                                << "udf" << true;
    QTest::newRow("lecteur sr, autre système") << "/dev/sr0"
                                               << "vfat" << true;
    QTest::newRow("image fuseiso") << "fuseiso"
                                   << "fuse.fuseiso" << true;
    QTest::newRow("image iso en boucle") << "/dev/loop0"
                                         << "iso9660" << true;
    QTest::newRow("disque dur") << "/dev/sda2"
                                << "ext4" << false;
    QTest::newRow("tmpfs") << "tmpfs"
                           << "tmpfs" << false;
    QTest::newRow("autre fuse") << "sshfs#luc@serveur:"
                                << "fuse.sshfs" << false;
}

void TestPlatform::estLecteurCDROM()
{
    QFETCH(QString, peripherique);
    QFETCH(QString, systemeFichiers);
    QFETCH(bool, cdrom);

    QCOMPARE(EstLecteurCDROM({QStringLiteral("/mnt"), peripherique, systemeFichiers}), cdrom);
}

void TestPlatform::filtresQt_data()
{
    QTest::addColumn<QString>("classique");
    QTest::addColumn<QStringList>("qt");

    QTest::newRow("vide") << "" << QStringList();
    QTest::newRow("une entrée") << "Texte|*.txt" << QStringList {"Texte (*.txt)"};
    QTest::newRow("deux entrées avec ?")
        << "*.f02 (Orvalen France 2002)|*.f02|ovlcfr01.md? (Orvalen France 2001)|ovlcfr01.md?"
        << QStringList {"*.f02 (Orvalen France 2002) (*.f02)", "ovlcfr01.md? (Orvalen France 2001) (ovlcfr01.md?)"};
    QTest::newRow("plusieurs motifs") << "Images|*.bmp;*.jpg;*.gif|Tous les fichiers|*.*"
                                      << QStringList {"Images (*.bmp *.jpg *.gif)", "Tous les fichiers (*.*)"};
}

void TestPlatform::filtresQt()
{
    QFETCH(QString, classique);
    QFETCH(QStringList, qt);

    QCOMPARE(FiltresQt(classique), qt);
}

void TestPlatform::titreMessage_data()
{
    QTest::addColumn<QString>("titre");
    QTest::addColumn<QString>("titreMontre");

    QTest::newRow("vide") << ""
                          << "Orvalen Zorizad ud Udavoz";
    QTest::newRow("donné") << "Suppression"
                           << "Suppression";
}

void TestPlatform::titreMessage()
{
    QFETCH(QString, titre);
    QFETCH(QString, titreMontre);

    PlateformeScriptee plateforme;
    plateforme.repondreMessage(Reponse::OK);
    AfficherMessage(QStringLiteral("Catalogue introuvable."), Boutons::OK, Icone::Exclamation, titre);

    QCOMPARE(plateforme.messages().size(), 1);
    QCOMPARE(plateforme.messages().constFirst().titre, titreMontre);
}

void TestPlatform::reponsesDansLOrdre()
{
    PlateformeScriptee plateforme;
    plateforme.repondreMessage(Reponse::Non);
    plateforme.repondreMessage(Reponse::Oui);
    plateforme.repondreSaisie(QStringLiteral("Marianne"));
    plateforme.repondreSaisie(std::nullopt);
    plateforme.repondreFichier({false, QStringLiteral("/tmp/a.f02"), 1});
    plateforme.repondreFichier({false, QStringLiteral("/tmp/b.f02"), 2});
    plateforme.repondreImprimante(false);
    plateforme.repondreImprimante(true);

    QCOMPARE(AfficherMessage(QStringLiteral("Premier ?"), Boutons::OuiNon), Reponse::Non);
    QCOMPARE(AfficherMessage(QStringLiteral("Second ?"), Boutons::OuiNon), Reponse::Oui);
    QCOMPARE(plateforme.messages().size(), 2);
    QCOMPARE(plateforme.messages().at(1).texte, QStringLiteral("Second ?"));

    QCOMPARE(DemanderTexte(QStringLiteral("Nom ?")), std::optional<QString>(QStringLiteral("Marianne")));
    QCOMPARE(DemanderTexte(QStringLiteral("Pays ?")), std::optional<QString>());
    QCOMPARE(plateforme.saisies(), QStringList({"Nom ?", "Pays ?"}));

    QCOMPARE(ChoisirFichier({}).fichier, QStringLiteral("/tmp/a.f02"));
    const ReponseFichier second = ChoisirFichier({});
    QCOMPARE(second.fichier, QStringLiteral("/tmp/b.f02"));
    QCOMPARE(second.indexFiltre, 2);
    QCOMPARE(plateforme.demandesFichier().size(), 2);

    QPrinter imprimante;
    QCOMPARE(ChoisirImprimante(imprimante, QStringLiteral("Imprimer")), false);
    QCOMPARE(ChoisirImprimante(imprimante, QStringLiteral("Imprimer")), true);
    // Accepted, the printer must write into the double's folder, not to paper.
    QCOMPARE(imprimante.outputFormat(), QPrinter::PdfFormat);
    QCOMPARE(plateforme.impressions().size(), 1);
    QCOMPARE(imprimante.outputFileName(), plateforme.impressions().constFirst().fichierPdf);
}

void TestPlatform::doublesRemplacesPuisRestaures()
{
    PlateformeScriptee exterieure;
    exterieure.repondreMessage(Reponse::Oui);
    {
        PlateformeScriptee interieure;
        interieure.repondreMessage(Reponse::Non);
        QCOMPARE(AfficherMessage(QStringLiteral("Intérieur"), Boutons::OuiNon), Reponse::Non);
    }
    QCOMPARE(AfficherMessage(QStringLiteral("Extérieur"), Boutons::OuiNon), Reponse::Oui);
    QCOMPARE(exterieure.messages().size(), 1);
    QCOMPARE(exterieure.messages().constFirst().texte, QStringLiteral("Extérieur"));
}

void TestPlatform::messageInattendu_data()
{
    QTest::addColumn<Boutons>("boutons");
    QTest::addColumn<Reponse>("reponse");

    QTest::newRow("OK") << Boutons::OK << Reponse::OK;
    QTest::newRow("OKAnnuler") << Boutons::OKAnnuler << Reponse::Annuler;
    QTest::newRow("AbandonReessayerIgnorer") << Boutons::AbandonReessayerIgnorer << Reponse::Abandonner;
    QTest::newRow("OuiNonAnnuler") << Boutons::OuiNonAnnuler << Reponse::Annuler;
    QTest::newRow("OuiNon") << Boutons::OuiNon << Reponse::Non;
    QTest::newRow("ReessayerAnnuler") << Boutons::ReessayerAnnuler << Reponse::Annuler;
}

void TestPlatform::messageInattendu()
{
    QFETCH(Boutons, boutons);
    QFETCH(Reponse, reponse);

    PlateformeScriptee plateforme;
    QEXPECT_FAIL("", "aucune réponse préparée : le double fait échouer le test", Continue);
    const Reponse obtenue = AfficherMessage(QStringLiteral("Supprimer la collection ?"), boutons);
    QCOMPARE(obtenue, reponse);
}

void TestPlatform::autresDialoguesInattendus()
{
    PlateformeScriptee plateforme;

    QEXPECT_FAIL("", "aucune saisie préparée", Continue);
    const std::optional<QString> saisie = DemanderTexte(QStringLiteral("Nom ?"));
    QVERIFY(!saisie);

    QEXPECT_FAIL("", "aucun fichier préparé", Continue);
    const ReponseFichier fichier = ChoisirFichier({});
    QVERIFY(fichier.annule);

    QPrinter imprimante;
    QEXPECT_FAIL("", "aucun choix d'imprimante préparé", Continue);
    const bool accepte = ChoisirImprimante(imprimante, QStringLiteral("Imprimer"));
    QVERIFY(!accepte);
}

void TestPlatform::reponsesRestantesEchouent()
{
    PlateformeScriptee plateforme;
    plateforme.repondreMessage(Reponse::OK);
    QEXPECT_FAIL("", "une réponse préparée n'a jamais servi", Continue);
}

void TestPlatform::initTestCase()
{
    // As the program's start-up does.
    InstallerReglesPressions();
}

// Two presses within the double-click time at one spot of the screen: a double click for the list only
// when both land in it. The first one on a box that it closes (the list lay beneath the button), on another
// window, or on a button of the same window that its click takes away from over the list, leaves the second
// going nowhere, with its moves and its release: the list gets nothing, no entry is chosen, the focus stays
// where it was, and its next click is a click of its own.
void TestPlatform::doubleClicSelonLaFenetre_data()
{
    QTest::addColumn<QString>("premiere");  // where the first press lands
    QTest::addColumn<bool>("ouvre");
    QTest::newRow("dans la liste") << "liste" << true;
    QTest::newRow("sur la question qu'elle ferme") << "question" << false;
    QTest::newRow("dans une autre fenêtre") << "fenêtre" << false;
    QTest::newRow("sur un bouton de la fenêtre qui découvre la liste") << "bouton" << false;
}

void TestPlatform::doubleClicSelonLaFenetre()
{
    QFETCH(QString, premiere);
    QFETCH(bool, ouvre);
    FenetreListe f;
    QVERIFY(f.montrer());
    QListWidget* liste = f.liste;
    const QPoint sous = f.sous();
    QSignalSpy ouvertures(liste, &QListWidget::itemDoubleClicked);
    QSignalSpy clics(liste, &QListWidget::itemClicked);
    PressionsRecues recues(liste->viewport());

    if (premiere == QStringLiteral("liste")) {
        CliquerDansFenetre(f.w(), sous);
    } else if (premiere == QStringLiteral("fenêtre")) {
        QLabel autre(QStringLiteral("Autre"));
        autre.setGeometry(QRect(sous - QPoint(50, 20), QSize(100, 40)));
        QVERIFY(montrer(autre));
        CliquerDansFenetre(autre.windowHandle(), sous);
    } else if (premiere == QStringLiteral("bouton")) {
        // As a list's row whose click brings up another screen of the main window under the pointer.
        auto* cache = new QPushButton(QStringLiteral("Ouvrir"), &f.fenetre);
        cache->setFocusPolicy(Qt::NoFocus);
        cache->setGeometry(QRect(f.fenetre.mapFromGlobal(sous) - QPoint(40, 10), QSize(80, 20)));
        connect(cache, &QPushButton::clicked, cache, &QWidget::hide);
        cache->show();
        CliquerDansFenetre(f.w(), sous);
        QVERIFY(cache->isHidden());
    } else {
        FermerQuestionSur(sous);
    }
    // The second press, a move of a pixel with the button held, as a hand's, and the release.
    QWindow* w = f.w();
    const QPoint local = w->mapFromGlobal(sous);
    QTest::mousePress(w, Qt::LeftButton, {}, local);
    QTest::mouseMove(w, local + QPoint(1, 0));
    QTest::mouseRelease(w, Qt::LeftButton, {}, local);

    QCOMPARE(recues.doubles, ouvre ? 1 : 0);
    QCOMPARE(int(ouvertures.size()), ouvre ? 1 : 0);
    // In the list, Qt gives the second press as the double click alone.
    QCOMPARE(recues.presses, ouvre ? 1 : 0);
    QCOMPARE(recues.relachements, ouvre ? 2 : 0);
    QCOMPARE(int(clics.size()), ouvre ? 1 : 0);
    QCOMPARE(liste->currentRow(), ouvre ? 1 : -1);
    QCOMPARE(f.fenetre.focusWidget(), ouvre ? static_cast<QWidget*>(liste) : f.saisie);

    // What follows is the user's next gesture, which the list takes as its own.
    CliquerDansFenetre(w, sous);
    QCOMPARE(recues.presses, ouvre ? 2 : 1);
    QCOMPARE(liste->currentRow(), 1);
    QCOMPARE(f.fenetre.focusWidget(), liste);
}

// A click on the list's second entry right after another gesture. The third press of a triple click whose
// second went nowhere goes nowhere too, though Qt pairs it with nothing: a question closed by the first
// press is not answered, nor is the entry beneath chosen, by the third. Any other click acts where it lands:
// once the double-click time is over, beyond its distance, after a double click the list took as its own
// (its third press is its click), or right after a click on another control of the window.
void TestPlatform::pressionQuiSuit_data()
{
    const int temps = QGuiApplication::styleHints()->mouseDoubleClickInterval();
    const int distance = QGuiApplication::styleHints()->mouseDoubleClickDistance();
    QTest::addColumn<QString>("avant");  // the gesture before: "question" closed by the first press, and
                                         // "retenue", a second press that went nowhere; a "double" click of
                                         // the list; a click on the window's "bouton"
    QTest::addColumn<int>("attente");    // from the last release to the press, in milliseconds
    QTest::addColumn<int>("decalage");   // from where the gesture before was, in pixels
    QTest::addColumn<bool>("agit");
    QTest::newRow("après une pression sans effet") << "retenue" << 0 << 0 << false;
    QTest::newRow("après une pression sans effet, le temps passé") << "retenue" << temps << 0 << true;
    QTest::newRow("après une pression sans effet, plus loin") << "retenue" << 0 << distance + 1 << true;
    QTest::newRow("une question fermée, le temps passé") << "question" << temps << 0 << true;
    QTest::newRow("après un double clic de la liste") << "double" << 0 << 0 << true;
    QTest::newRow("après un clic sur un autre contrôle") << "bouton" << 0 << 0 << true;
}

void TestPlatform::pressionQuiSuit()
{
    QFETCH(QString, avant);
    QFETCH(int, attente);
    QFETCH(int, decalage);
    QFETCH(bool, agit);
    FenetreListe f;
    QVERIFY(f.montrer());
    QWindow* w = f.w();
    const QPoint sous = f.sous();
    const QPoint local = w->mapFromGlobal(sous);
    QSignalSpy clicsBouton(f.bouton, &QPushButton::clicked);
    if (avant == QStringLiteral("bouton")) {
        CliquerDansFenetre(w, f.bouton->mapToGlobal(f.bouton->rect().center()));
        QCOMPARE(clicsBouton.size(), 1);
    } else if (avant == QStringLiteral("double")) {
        CliquerDansFenetre(w, sous);
        CliquerDansFenetre(w, sous);
        QCOMPARE(f.liste->currentRow(), 1);
    } else {
        FermerQuestionSur(sous);
        if (avant == QStringLiteral("retenue"))
            CliquerDansFenetre(w, sous);
        QCOMPARE(f.liste->currentRow(), -1);
    }
    QSignalSpy clics(f.liste, &QListWidget::itemClicked);
    PressionsRecues recues(f.liste->viewport());
    const int ligne = f.liste->currentRow();
    QWidget* focus = f.fenetre.focusWidget();

    QTest::lastMouseTimestamp += attente;
    QTest::mousePress(w, Qt::LeftButton, {}, local + QPoint(decalage, 0));
    QTest::mouseRelease(w, Qt::LeftButton, {}, local + QPoint(decalage, 0));

    QCOMPARE(recues.presses, agit ? 1 : 0);
    QCOMPARE(recues.relachements, agit ? 1 : 0);
    QCOMPARE(int(clics.size()), agit ? 1 : 0);
    QCOMPARE(f.liste->currentRow(), agit ? 1 : ligne);
    QCOMPARE(f.fenetre.focusWidget(), agit ? static_cast<QWidget*>(f.liste) : focus);
    QCOMPARE(clicsBouton.size(), avant == QStringLiteral("bouton") ? 1 : 0);
}

// Escape held on a window whose Escape asks a question: the repeats of the key go to the box, which they
// must not answer, and once it is answered, to the window, which must not ask again; those Qt does not mark
// as repeats alike. One question for one press; a fresh press of Escape (the key released first) answers
// it, and, once it is answered and the key released, a fresh press asks again.
void TestPlatform::toucheTenueSousUneQuestion_data()
{
    QTest::addColumn<bool>("souris");  // the question answered by a click on Oui, Escape still held
    QTest::addColumn<Reponse>("reponse");
    QTest::newRow("Échap relâchée puis pressée à nouveau") << false << Reponse::Non;
    QTest::newRow("Oui cliqué, Échap toujours tenue") << true << Reponse::Oui;
}

void TestPlatform::toucheTenueSousUneQuestion()
{
    QFETCH(bool, souris);
    QFETCH(Reponse, reponse);
    FenetreQuiDemande fenetre;
    fenetre.setGeometry(200, 200, 300, 40);
    QVERIFY(montrer(fenetre));
    QWindow* w = fenetre.windowHandle();
    BoiteReelle boite;
    bool ouverteSousLesRepetitions = false;
    boite.repondre([&](QMessageBox& b) {
        QWindow* q = b.windowHandle();
        RepetitionsDeTouche(q, Qt::Key_Escape, 6);
        ouverteSousLesRepetitions = b.isVisible();
        if (souris) {
            QPushButton* oui = BoutonDe(b, Reponse::Oui);
            CliquerDansFenetre(q, oui->mapToGlobal(oui->rect().center()));
        } else {
            ToucheDansFenetre(q, Qt::Key_Escape, false);
            ToucheDansFenetre(q, Qt::Key_Escape, true);
        }
    });
    ToucheDansFenetre(w, Qt::Key_Escape, true);
    // Still held: the first press if the mouse answered, else the fresh one.
    RepetitionsDeTouche(w, Qt::Key_Escape, 6);
    ToucheDansFenetre(w, Qt::Key_Escape, false);
    QVERIFY(ouverteSousLesRepetitions);
    QCOMPARE(boite.messages().size(), 1);
    QCOMPARE(fenetre.reponses, QList<Reponse> {reponse});

    boite.repondre([](QMessageBox& b) { b.reject(); });
    ToucheDansFenetre(w, Qt::Key_Escape, true);
    ToucheDansFenetre(w, Qt::Key_Escape, false);
    QCOMPARE(boite.messages().size(), 2);
}

// A key pressed in a window repeats there as it always did, the repeats Qt does not mark included: in a
// window of the program, and in a box that opened before the key was pressed.
void TestPlatform::toucheTenueDansSaFenetre_data()
{
    QTest::addColumn<bool>("saisie");  // typed in the program's input box, else in a window
    QTest::newRow("fenêtre") << false;
    QTest::newRow("boîte de saisie") << true;
}

void TestPlatform::toucheTenueDansSaFenetre()
{
    QFETCH(bool, saisie);
    auto tenir = [](QWindow* w) {
        ToucheDansFenetre(w, Qt::Key_X, true);
        RepetitionsDeTouche(w, Qt::Key_X, 3);
        ToucheDansFenetre(w, Qt::Key_X, false);
    };
    if (!saisie) {
        FenetreQuiDemande fenetre;
        fenetre.setGeometry(200, 200, 300, 40);
        QVERIFY(montrer(fenetre));
        tenir(fenetre.windowHandle());
        QCOMPARE(fenetre.text(), QStringLiteral("xxxx"));
        return;
    }
    QTimer garde;
    garde.setSingleShot(true);
    connect(&garde, &QTimer::timeout, [] {
        if (QWidget* boite = QApplication::activeModalWidget())
            boite->close();
    });
    garde.start(AttenteMaximale);
    QTimer::singleShot(0, [&] {
        auto* boite = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
        QVERIFY(boite);
        tenir(boite->windowHandle());
        ToucheDansFenetre(boite->windowHandle(), Qt::Key_Return, true);
        ToucheDansFenetre(boite->windowHandle(), Qt::Key_Return, false);
    });
    QCOMPARE(DemanderTexte(QStringLiteral("Nom de la collection :")), std::optional<QString>(QStringLiteral("xxxx")));
}

// Return held on a control that prints: the print dialog or the preview it opens is a modal window like a
// question, so the key's repeats, once it is closed, open it no second time.
void TestPlatform::toucheTenueSurUneImpression_data()
{
    QTest::addColumn<bool>("apercu");  // the preview, else the print dialog
    QTest::newRow("choix de l'imprimante") << false;
    QTest::newRow("aperçu") << true;
}

void TestPlatform::toucheTenueSurUneImpression()
{
    QFETCH(bool, apercu);
    PlateformeScriptee plateforme;
    FenetreQuiImprime fenetre(apercu);
    fenetre.setGeometry(200, 200, 300, 40);
    QVERIFY(montrer(fenetre));
    if (!apercu)
        plateforme.repondreImprimante(false);
    QWindow* w = fenetre.windowHandle();
    ToucheDansFenetre(w, Qt::Key_Return, true);
    RepetitionsDeTouche(w, Qt::Key_Return, 6);
    ToucheDansFenetre(w, Qt::Key_Return, false);
    QCOMPARE(fenetre.fois, 1);
    QCOMPARE(int(plateforme.apercus().size()), apercu ? 1 : 0);
}

// Qt's dialogs as the program installs their French: Qt's translation, then the words it lacks. Each row
// reads what the user reads, from the dialog itself where it can be built without being shown; the
// properties of the print dialog open only as a modal window, so their tab is read as Qt asks for it.
void TestPlatform::motsQueQtNeTraduitPas_data()
{
    QTest::addColumn<LectureQt>("lecture");
    QTest::addColumn<QString>("francais");

    auto impression = [](const char* nom) {
        return LectureQt([nom] {
            QPrinter imprimante;
            QPrintDialog dialogue(&imprimante);
            if (auto* bouton = dialogue.findChild<QRadioButton*>(QLatin1String(nom)))
                return bouton->text();
            if (auto* groupe = dialogue.findChild<QGroupBox*>(QLatin1String(nom)))
                return groupe->title();
            return QStringLiteral("(%1 introuvable)").arg(QLatin1String(nom));
        });
    };
    QTest::newRow("recto verso") << impression("duplex") << "Impression recto verso";
    QTest::newRow("recto verso désactivée") << impression("noDuplex") << "Désactivée";
    QTest::newRow("reliure côté long") << impression("duplexLong") << "Reliure côté long";
    QTest::newRow("reliure côté court") << impression("duplexShort") << "Reliure côté court";
    // What Qt's translation has is still Qt's.
    QTest::newRow("couleur, de Qt") << impression("color") << "Couleur";
    QTest::newRow("onglet avancé des propriétés")
        << LectureQt([] { return QCoreApplication::translate("QPrintPropertiesWidget", "Advanced"); }) << "Avancé";

    auto type = [](const QString& chemin) {
        return LectureQt([chemin] {
            QTemporaryDir dossier;
            QFile::link(dossier.filePath(QStringLiteral("absent")), dossier.filePath(QStringLiteral("lien")));
            return QFileIconProvider().type(QFileInfo(chemin.isEmpty() ? dossier.path() : dossier.filePath(chemin)));
        });
    };
    QTest::newRow("type d'un dossier") << type({}) << "Dossier";
    QTest::newRow("type d'un lien vers rien") << type(QStringLiteral("lien")) << "Lien symbolique";
    QTest::newRow("type de la racine")
        << LectureQt([] { return QFileIconProvider().type(QFileInfo(QStringLiteral("/"))); }) << "Disque";
}

void TestPlatform::motsQueQtNeTraduitPas()
{
    QFETCH(LectureQt, lecture);
    QFETCH(QString, francais);

    QTranslator qt;
    QVERIFY(qt.load(QLocale(QLocale::French), QStringLiteral("qtbase"), QStringLiteral("_"),
        QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
    QCoreApplication::installTranslator(&qt);
    const std::unique_ptr<QTranslator> complements(InstallerComplementsTraductionQt());
    QVERIFY(complements);

    QCOMPARE(lecture(), francais);
}

namespace {

// Descriptors a case opened, closed whatever the case's outcome.
struct Descripteurs {
    std::vector<int> ouverts;
    ~Descripteurs()
    {
        for (int d : ouverts)
            ::close(d);
    }
    int ouvrir(const QString& chemin, int drapeaux)
    {
        const int d = ::open(QFile::encodeName(chemin).constData(), drapeaux | O_CLOEXEC, 0600);
        if (d >= 0)
            ouverts.push_back(d);
        return d;
    }
};

bool creerFichier(const QString& chemin)
{
    QFile f(chemin);
    return f.open(QIODevice::WriteOnly) && f.write("x") == 1;
}

}  // namespace

// Stopped, a print loses only the file the print system made for it: a file it opened for writing straight in
// the print system's temporary folder. A file open before it began (even opened again since), read only,
// elsewhere, or no longer under its name, is kept; every descriptor stays open for the painter to end.
void TestPlatform::travailImpressionRetire_data()
{
    QTest::addColumn<QString>("lieu");  // "dossier", "sous-dossier", "ailleurs"
    QTest::addColumn<bool>("parLien");  // the folder given through a symbolic link to it
    QTest::addColumn<bool>("avant");  // opened for writing before the print began
    QTest::addColumn<int>("acces");  // how it is opened once the print began; -1: not opened again
    QTest::addColumn<bool>("remplace");  // removed, and another file then given its name
    QTest::addColumn<bool>("retire");

    QTest::newRow("créé pour l'impression") << "dossier" << false << false << int(O_RDWR | O_CREAT | O_EXCL)
                                            << false << true;
    QTest::newRow("créé en écriture seule") << "dossier" << false << false << int(O_WRONLY | O_CREAT) << false
                                            << true;
    QTest::newRow("dossier nommé par un lien") << "dossier" << true << false << int(O_RDWR | O_CREAT | O_EXCL)
                                               << false << true;
    QTest::newRow("ouvert avant") << "dossier" << false << true << -1 << false << false;
    QTest::newRow("ouvert avant, rouvert en écriture") << "dossier" << false << true << int(O_WRONLY) << false
                                                       << false;
    QTest::newRow("ouvert en lecture seule") << "dossier" << false << false << int(O_RDONLY) << false << false;
    QTest::newRow("hors du dossier") << "ailleurs" << false << false << int(O_RDWR | O_CREAT | O_EXCL) << false
                                     << false;
    QTest::newRow("dans un sous-dossier") << "sous-dossier" << false << false << int(O_RDWR | O_CREAT | O_EXCL)
                                          << false << false;
    QTest::newRow("effacé, un autre porte son nom") << "dossier" << false << false
                                                    << int(O_RDWR | O_CREAT | O_EXCL) << true << false;
}

void TestPlatform::travailImpressionRetire()
{
    QFETCH(QString, lieu);
    QFETCH(bool, parLien);
    QFETCH(bool, avant);
    QFETCH(int, acces);
    QFETCH(bool, remplace);
    QFETCH(bool, retire);

    QTemporaryDir dossier, ailleurs;
    QVERIFY(dossier.isValid() && ailleurs.isValid());
    QVERIFY(QDir(dossier.path()).mkdir(QStringLiteral("sous")));
    const QString lien = ailleurs.filePath(QStringLiteral("lien"));
    QVERIFY(QFile::link(dossier.path(), lien));
    const QString chemin = lieu == QStringLiteral("ailleurs") ? ailleurs.filePath(QStringLiteral("travail"))
        : lieu == QStringLiteral("sous-dossier")             ? dossier.filePath(QStringLiteral("sous/travail"))
                                                             : dossier.filePath(QStringLiteral("travail"));
    if ((acces >= 0 && (acces & O_CREAT) == 0) || avant)
        QVERIFY(creerFichier(chemin));

    Descripteurs descripteurs;
    if (avant)
        QVERIFY(descripteurs.ouvrir(chemin, O_WRONLY) >= 0);
    const TravailImpression travail(parLien ? lien : dossier.path());
    if (acces >= 0)
        QVERIFY(descripteurs.ouvrir(parLien ? lien + QStringLiteral("/travail") : chemin, acces) >= 0);
    if (remplace) {
        QVERIFY(QFile::remove(chemin));
        QVERIFY(creerFichier(chemin));
    }
    RetirerTravailImpression(travail);

    QCOMPARE(QFileInfo::exists(chemin), !retire);
    for (int d : descripteurs.ouverts)
        QVERIFY(::fcntl(d, F_GETFD) != -1);
}

// The print system makes its file in $TMPDIR when it can write there, else in /tmp.
void TestPlatform::dossierTemporaireImpression_data()
{
    QTest::addColumn<QString>("tmpdir");  // "(absent)": not set; "(dossier)": a writable folder
    QTest::addColumn<bool>("dansTmpdir");
    QTest::newRow("non défini") << "(absent)" << false;
    QTest::newRow("vide") << "" << false;
    QTest::newRow("dossier où écrire") << "(dossier)" << true;
    QTest::newRow("dossier absent") << "/nulle-part/ni-ailleurs" << false;
}

void TestPlatform::dossierTemporaireImpression()
{
    QFETCH(QString, tmpdir);
    QFETCH(bool, dansTmpdir);
    QTemporaryDir dossier;
    QVERIFY(dossier.isValid());
    if (tmpdir == QStringLiteral("(dossier)"))
        tmpdir = dossier.path();

    const QByteArray avant = qgetenv("TMPDIR");
    const bool defini = qEnvironmentVariableIsSet("TMPDIR");
    if (tmpdir == QStringLiteral("(absent)"))
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", QFile::encodeName(tmpdir));
    const QString lu = DossierTemporaireImpression();
    if (defini)
        qputenv("TMPDIR", avant);
    else
        qunsetenv("TMPDIR");

    QCOMPARE(lu, dansTmpdir ? tmpdir : QStringLiteral("/tmp"));
}

namespace {

// The window of a print under way, once the platform has made it.
QProgressDialog* fenetreSuivi(QWidget& dessous)
{
    return dessous.findChild<QProgressDialog*>(QStringLiteral("SuiviImpression"));
}

}  // namespace

// A print shorter than half a second never shows its window: twelve pages some ten milliseconds apart,
// no event let through meanwhile, as the printer paints them. Qt shows the window once the time spent,
// or the time it foresees from the pages done, reaches half a second; with no gap between two pages
// longer than half a second divided by the pages, neither can. A run where the machine held the test
// longer than that tells nothing and is made again, for as long as any wait of the suites lasts: a busy
// machine lets one through sooner or later.
void TestPlatform::suiviImpressionBreve()
{
    constexpr int pages = 12;
    for (const QDeadlineTimer fin(AttenteMaximale); !fin.hasExpired();) {
        QLineEdit dessous;
        dessous.setGeometry(200, 200, 300, 40);
        QVERIFY(montrer(dessous));
        ImpressionQt impression;
        const std::unique_ptr<SuiviImpression> suivi = impression.suivreImpression(QStringLiteral("Inventaire"));
        QElapsedTimer horloge;
        horloge.start();
        qint64 ecartMax = 0;
        qint64 precedente = 0;
        bool montree = false;
        for (int page = 1; page <= pages; ++page) {
            if (page > 1)
                QThread::msleep(10);
            const qint64 instant = horloge.elapsed();
            ecartMax = std::max(ecartMax, instant - precedente);
            precedente = instant;
            QVERIFY(suivi->avancer(page, pages));
            montree = montree || (fenetreSuivi(dessous) && fenetreSuivi(dessous)->isVisible());
        }
        // Qt reads its clock inside the last page's call too: a hold there counts as a gap.
        ecartMax = std::max(ecartMax, horloge.elapsed() - precedente);
        if (ecartMax * pages < 500) {
            QVERIFY(fenetreSuivi(dessous));
            QVERIFY(!montree);
            return;
        }
    }
    QSKIP(qPrintable(QStringLiteral("La machine a retenu le test plus de 40 ms entre deux pages à chaque essai "
                                    "pendant %1 s : une impression brève n'a pas pu être faite.")
                         .arg(AttenteMaximale / 1000)));
}

// A print that lasts: its window comes up once half a second has passed, not before, and says which page of
// how many is being printed. It is modal: a press or a key in the window beneath reaches nothing, and the
// print goes on. « Arrêter » stops the print at its next page and every one after.
void TestPlatform::suiviImpressionLongue_data()
{
    QTest::addColumn<QString>("geste");  // "clic dessous", "touche dessous", "Arrêter"
    QTest::newRow("clic dans la fenêtre dessous") << "clic dessous";
    QTest::newRow("touche dans la fenêtre dessous") << "touche dessous";
    QTest::newRow("Arrêter") << "Arrêter";
}

void TestPlatform::suiviImpressionLongue()
{
    QFETCH(QString, geste);
    QLineEdit dessous;
    dessous.setGeometry(200, 200, 300, 40);
    QVERIFY(montrer(dessous));
    dessous.setFocus();
    PressionsRecues recues(&dessous);
    ImpressionQt impression;
    const std::unique_ptr<SuiviImpression> suivi = impression.suivreImpression(QStringLiteral("Inventaire"));

    QVERIFY(suivi->avancer(1, 80));
    QProgressDialog* fenetre = fenetreSuivi(dessous);
    QVERIFY(fenetre);
    QVERIFY(!fenetre->isVisible());
    // The first page took more than half a second.
    QThread::msleep(550);
    QVERIFY(suivi->avancer(37, 80));
    QVERIFY(fenetre->isVisible());
    QCOMPARE(fenetre->labelText(), QStringLiteral("Impression de la page 37 sur 80"));
    QVERIFY(QTest::qWaitForWindowExposed(fenetre, AttenteMaximale));

    QWindow* w = dessous.windowHandle();
    if (geste == QStringLiteral("clic dessous")) {
        CliquerDansFenetre(w, dessous.mapToGlobal(dessous.rect().center()));
    } else if (geste == QStringLiteral("touche dessous")) {
        ToucheDansFenetre(w, Qt::Key_X, true);
        ToucheDansFenetre(w, Qt::Key_X, false);
    } else {
        auto* arreter = fenetre->findChild<QPushButton*>();
        QVERIFY(arreter);
        QCOMPARE(arreter->text(), QStringLiteral("Arrêter"));
        CliquerDansFenetre(fenetre->windowHandle(), arreter->mapToGlobal(arreter->rect().center()));
    }
    QCOMPARE(recues.presses, 0);
    QCOMPARE(dessous.text(), QString());
    const bool poursuivie = geste != QStringLiteral("Arrêter");
    QCOMPARE(suivi->avancer(38, 80), poursuivie);
    // The window is drawn anew some ten times a second only: a page further on, it is, and the stop holds.
    QThread::msleep(110);
    QCOMPARE(suivi->avancer(39, 80), poursuivie);
}

ENREGISTRER_TEST(TestPlatform)

int main(int argc, char** argv)
{
    if (!ReglagesAPart())
        return 1;
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    return ExecuterTestsEnregistres(argc, argv);
}

#include "test_platform.moc"
