// Start-up, the main window, the nine-tab switching and shut-down, on a temporary program folder.

#include "card/OFormFiche.h"
#include "collections/Adresses.h"
#include "collections/OFormCollections.h"
#include "shell/CollectionOuverte.h"
#include "shell/Controles.h"
#include "data/Connexion.h"
#include "data/Source.h"
#include "platform/Application.h"
#include "shell/Demarrage.h"
#include "shell/EcranPrincipal.h"
#include "shell/Intro.h"
#include "shell/MDIForm1.h"
#include "shell/frmAproposde.h"
#include "shell/frmRemerciements.h"
#include "support/Attente.h"
#include "support/DisqueDefaillant.h"
#include "support/DossierTest.h"
#include "support/DroitsOrdinaires.h"
#include "support/EcransDuProgramme.h"
#include "support/FichiersPropres.h"
#include "support/PlateformeScriptee.h"
#include "support/ProgrammeTest.h"
#include "support/Suite.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>
#include <limits>
#include <new>
#include <optional>

namespace {

template <typename T> QList<T*> fenetresOuvertes()
{
    QList<T*> trouvees;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* t = qobject_cast<T*>(w); t && t->isVisible())
            trouvees << t;
    return trouvees;
}

QList<int> ecransVisibles()
{
    QList<int> visibles;
    for (int i = 0; i < NombreOnglets; ++i)
        if (EcranPrincipal* e = EcranSiCharge(i); e && !e->isHidden())
            visibles << i;
    return visibles;
}

// Sets environment variables for its lifetime (an empty optional unsets one), then puts them back.
class Environnement {
public:
    explicit Environnement(const QList<QPair<QByteArray, std::optional<QString>>>& valeurs)
    {
        for (const auto& [nom, valeur] : valeurs) {
            m_anciennes.append({nom, qEnvironmentVariableIsSet(nom.constData())
                                         ? std::optional<QString>(qEnvironmentVariable(nom.constData()))
                                         : std::nullopt});
            definir(nom, valeur);
        }
    }
    ~Environnement()
    {
        for (const auto& [nom, valeur] : m_anciennes)
            definir(nom, valeur);
    }

private:
    static void definir(const QByteArray& nom, const std::optional<QString>& valeur)
    {
        if (valeur)
            qputenv(nom.constData(), valeur->toLocal8Bit());
        else
            qunsetenv(nom.constData());
    }
    QList<QPair<QByteArray, std::optional<QString>>> m_anciennes;
};

}  // namespace

class TestDemarrage : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { EnregistrerEcransDuProgramme(); }

    // What the program's main prepares before the start-up, read from the application of main.cpp itself
    // (built with its start-up replaced by a look at it: application_preparee): Qt's dialogs in French,
    // from Qt's translation and from the words it lacks, and the style, font and locale the screens were
    // laid out for. The palette is not asked: the offscreen screen has no theme of its own to give another.
    void applicationPreparee_data()
    {
        QTest::addColumn<QString>("demande");
        QTest::addColumn<QString>("attendu");
        QTest::newRow("style") << "style" << "fusion";
        QTest::newRow("police") << "police" << "Liberation Sans 8.25";
        QTest::newRow("langue") << "langue" << "fr_FR";
        QTest::newRow("impression, traduit par Qt") << "QPrintDialog|Print" << "Imprimer";
        QTest::newRow("fichiers, traduit par Qt") << "QFileDialog|Look in:" << "Voir dans :";
        QTest::newRow("impression, mot que Qt ne traduit pas")
            << "QPrintSettingsOutput|Double Sided Printing" << "Impression recto verso";
        QTest::newRow("fichiers, mot que Qt ne traduit pas") << "QAbstractFileIconProvider|Folder" << "Dossier";
    }

    void applicationPreparee()
    {
        QFETCH(QString, demande);
        QFETCH(QString, attendu);
        QProcess programme;
        QProcessEnvironment environnement = QProcessEnvironment::systemEnvironment();
        environnement.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // A desktop whose theme asks for another style, in another language: what main sets must win.
        environnement.insert(QStringLiteral("QT_STYLE_OVERRIDE"), QStringLiteral("Windows"));
        environnement.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        programme.setProcessEnvironment(environnement);
        programme.start(QStringLiteral(PROGRAMME_APPLICATION_PREPAREE), {demande});
        QVERIFY(programme.waitForFinished(AttenteMaximale));
        QCOMPARE(programme.exitStatus(), QProcess::NormalExit);
        QCOMPARE(programme.exitCode(), 0);
        QCOMPARE(QString::fromUtf8(programme.readAllStandardOutput()).trimmed(), attendu);
    }

    // The start command's lock reaches the program as a descriptor it inherits: the program keeps it, so that
    // it still counts as a start running once its script is killed, but a program it starts, as the desktop's
    // opener is started for a web site and may outlive it, holds none of it.
    void descripteursDuLancement_data()
    {
        // The number the program is given the lock under; -1 for the one the test opens it under, above the
        // few the test itself holds.
        QTest::addColumn<int>("numero");
        QTest::newRow("descripteur au-delà des premiers") << -1;
        // The first after the three standard ones, as a start command that opens nothing before its lock
        // hands it on.
        QTest::newRow("descripteur 3") << 3;
    }
    void descripteursDuLancement()
    {
        QFETCH(int, numero);
        QTemporaryDir dossier;
        QVERIFY(dossier.isValid());
        const QString verrou = dossier.filePath(QStringLiteral("verrou"));
        const QString vus = dossier.filePath(QStringLiteral("descripteurs-du-navigateur"));
        QFile ouvreur(dossier.filePath(QStringLiteral("ouvreur")));
        QVERIFY(ouvreur.open(QIODevice::WriteOnly));
        ouvreur.write("#!/bin/sh\nls /proc/$$/fd >\"$DESCRIPTEURS_VUS.tmp\"\nmv \"$DESCRIPTEURS_VUS.tmp\" "
                      "\"$DESCRIPTEURS_VUS\"\n");
        ouvreur.close();
        QVERIFY(ouvreur.setPermissions(ouvreur.permissions() | QFile::ExeOwner));

        // Given as the start command gives it: open across the program's start.
        const int ouvert = ::open(QFile::encodeName(verrou).constData(), O_RDONLY | O_CREAT, 0600);
        QVERIFY(ouvert > STDERR_FILENO);
        const auto fermer = qScopeGuard([ouvert] { ::close(ouvert); });
        const int descripteur = numero < 0 ? ouvert : numero;

        QProcess programme;
        QProcessEnvironment environnement = QProcessEnvironment::systemEnvironment();
        environnement.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environnement.insert(QStringLiteral("DESCRIPTEURS_VUS"), vus);
        programme.setProcessEnvironment(environnement);
        if (descripteur != ouvert) {
            // Moved in the program's own process, between its making and its start, to the number asked.
            programme.setChildProcessModifier([ouvert, descripteur] {
                if (::dup2(ouvert, descripteur) == descripteur)
                    ::close(ouvert);
            });
        }
        const QString garde = QStringLiteral("descripteur:%1").arg(descripteur);
        programme.start(QStringLiteral(PROGRAMME_APPLICATION_PREPAREE),
            {garde, QStringLiteral("lancer:") + ouvreur.fileName(), garde});
        QVERIFY(programme.waitForFinished(AttenteMaximale));
        QCOMPARE(programme.exitCode(), 0);
        QCOMPARE(QString::fromUtf8(programme.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts),
            QStringList({QStringLiteral("ouvert"), QStringLiteral("lancé"), QStringLiteral("ouvert")}));
        QVERIFY(QTest::qWaitFor([&] { return QFile::exists(vus); }, AttenteMaximale));
        QFile liste(vus);
        QVERIFY(liste.open(QIODevice::ReadOnly));
        const QByteArray lus = liste.readAll();
        const QList<QByteArray> descripteurs = lus.split('\n');
        QVERIFY2(!descripteurs.contains(QByteArray::number(descripteur)),
            "le programme lancé a reçu le descripteur " + QByteArray::number(descripteur) + " : " + lus.simplified());
        QVERIFY(descripteurs.contains("2"));
    }
    void cleanup() { ModifFiche = 0; }

    void demarrage()
    {
        ProgrammeTest p;
        QVERIFY(p.demarrer());
        QVERIFY(p.plateforme.messages().isEmpty());
        // The collections screen's load brings up six screens inside it, then start-up the last two.
        QCOMPARE(OrdreDeChargement(), (QList<int> {0, 1, 2, 3, 4, 5, 7, 6, 8}));
        MDIForm1* principale = FormePrincipale();
        QVERIFY(principale);
        QCOMPARE(principale->windowTitle(), QStringLiteral("Orvalen Zorizad ud Udavoz - Edition 2002-2003"));
        QVERIFY(principale->windowState() & Qt::WindowMaximized);
        // Every screen a child of the main window; the collections screen in front, on its tab, focused.
        for (int i = 0; i < NombreOnglets; ++i)
            QCOMPARE(EcranSiCharge(i)->window(), principale);
        EcranPrincipal* collections = EcranSiCharge(0);
        QCOMPARE(collections->parentWidget()->children().last(), collections);
        QCOMPARE(collections->barre()->Tab(), 0);
        QCOMPARE(principale->focusWidget(), collections->barre()->onglets());
        QCOMPARE(collections->findChild<QLabel*>(QStringLiteral("TexteCollectionOuverte"))->text(),
            QStringLiteral("- Aucune -"));
        QVERIFY(CnxPerso->estOuverte());
        QVERIFY(CnxCatalogue->estOuverte());
        QVERIFY(!CnxCD->estOuverte());  // no disc found: no disc connection at all
        // The pointer is back to the default once the screens are in line.
        QVERIFY(!QGuiApplication::overrideCursor());

        // The splash stays until its 5-second timer, then closes and gives the default pointer back.
        QList<Intro*> intros = fenetresOuvertes<Intro>();
        QCOMPARE(intros.size(), 1);
        Intro* intro = intros.first();
        QVERIFY(intro->windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(intro->windowFlags() & Qt::FramelessWindowHint);
        auto* minuterie = intro->findChild<QTimer*>(QStringLiteral("Timer1"));
        QVERIFY(minuterie->isActive());
        QCOMPARE(minuterie->interval(), 5000);
        auto* image = intro->findChild<QLabel*>(QStringLiteral("Picture1"));
        QCOMPARE(image->size(), QSize(500, 500));
        QCOMPARE(image->geometry().center(), intro->rect().center());
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        intro->Timer1_Timer();
        QVERIFY(fenetresOuvertes<Intro>().isEmpty());
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    void deuxiemeCopieRefusee()
    {
        ProgrammeTest p;
        QVERIFY(p.demarrer());
        p.plateforme.repondreMessage(Reponse::OK);
        QVERIFY(!Main());
        QCOMPARE(p.plateforme.messages().size(), 1);
        const Message m = p.plateforme.messages().first();
        QCOMPARE(m.texte, QStringLiteral("Ce programme est déja ouvert"));
        QCOMPARE(m.titre, QStringLiteral("Orvalen Zorizad ud Udavoz"));
        QCOMPARE(m.icone, Icone::Exclamation);
        // The first copy is untouched.
        QVERIFY(FormePrincipale());
        QCOMPARE(OrdreDeChargement().size(), NombreOnglets);
    }

    // Only a running copy is "already open"; a lock that cannot be taken for another reason says why.
    void verrouImpossible_data()
    {
        QTest::addColumn<bool>("protege");
        QTest::newRow("dossier temporaire introuvable") << false;
        QTest::newRow("dossier temporaire protégé en écriture") << true;
    }

    void verrouImpossible()
    {
        QFETCH(bool, protege);
        ProgrammeTest p;
        QTemporaryDir racine;
        const QString temporaire = racine.filePath(QStringLiteral("tmp"));
        if (protege) {
            QDir().mkdir(temporaire);
            QFile::setPermissions(temporaire, QFile::ReadOwner | QFile::ExeOwner);
        }
        {
            Environnement environnement({{"TMPDIR", temporaire}, {"XDG_RUNTIME_DIR", std::nullopt}});
            const DroitsOrdinaires droits;  // the protection stops root too
            QVERIFY(droits.tenus());
            p.plateforme.repondreMessage(Reponse::OK);
            QVERIFY(!p.demarrer());
        }
        QFile::setPermissions(temporaire, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(p.plateforme.messages().size(), 1);
        const Message m = p.plateforme.messages().first();
        QVERIFY2(m.texte != MessageDejaOuvert, qPrintable(m.texte));
        QVERIFY2(m.texte.contains(temporaire), qPrintable(m.texte));
        QCOMPARE(m.titre, QStringLiteral("Orvalen Zorizad ud Udavoz"));
        QCOMPARE(m.icone, Icone::Exclamation);
        QVERIFY(!FormePrincipale());
        QVERIFY(OrdreDeChargement().isEmpty());
    }

    // Neither file is checked at start-up: its connections stay closed, the screens come up empty and
    // silent, and nothing can be opened. The missing personal database is not created either.
    void fichierAbsentAuDemarrage_data()
    {
        QTest::addColumn<QString>("absent");
        QTest::newRow("base personnelle") << QStringLiteral("ovlcfr02.mdb");
        QTest::newRow("fichier de groupe de travail") << QStringLiteral("orvalen.MDW");
    }

    void fichierAbsentAuDemarrage()
    {
        QFETCH(QString, absent);
        ProgrammeTest p([](const Connexion& cnx) {
            cnx.executer(QStringLiteral("INSERT INTO Utilisateurs VALUES (2, 'Mes timbres', '2002-09-01', "
                                        "'2002-09-01', NULL)"));
        });
        QVERIFY(QFile::remove(p.dossier.fichier(absent)));
        QVERIFY(p.demarrer());
        QVERIFY(p.plateforme.messages().isEmpty());
        QCOMPARE(OrdreDeChargement().size(), NombreOnglets);
        QVERIFY(!CnxPerso->estOuverte());
        QVERIFY(!QFile::exists(p.dossier.fichier(absent)));
        auto* collections = qobject_cast<OFormCollections*>(EcranSiCharge(0));
        QCOMPARE(collections->ListeCollections()->count(), 0);
        QCOMPARE(collections->TexteCollectionOuverte()->text(), QStringLiteral("- Aucune -"));

        p.plateforme.repondreMessage(Reponse::OK);
        collections->bouton(QStringLiteral("BoutonOuvrir"))->click();
        QCOMPARE(p.plateforme.messages().size(), 1);
        const Message m = p.plateforme.messages().first();
        QCOMPARE(m.titre, QStringLiteral("Ouverture impossible"));
        QCOMPARE(m.texte,
            QStringLiteral("Choisissez une collection dans la liste ou cliquez le bouton 'Créer' si la liste est vide"));
        QVERIFY(CodeCollectionOuverte().isEmpty());
        QCOMPARE(collections->TexteCollectionOuverte()->text(), QStringLiteral("- Aucune -"));
    }

    void catalogueAbsent()
    {
        DossierTest dossier(false);
        dossier.creerGroupeTravail();
        PlateformeScriptee plateforme;
        plateforme.repondreMessage(Reponse::OK);
        QVERIFY(!Main());
        QCOMPARE(plateforme.messages().size(), 1);
        QVERIFY(
            plateforme.messages().first().texte.startsWith(QStringLiteral("Le fichier OVFRANCE.EXE doit être placé")));
        QCOMPARE(plateforme.messages().first().icone, Icone::Exclamation);
        QVERIFY(!FormePrincipale());
        QVERIFY(fenetresOuvertes<QWidget>().isEmpty());
        QVERIFY(OrdreDeChargement().isEmpty());
        // Refused start-ups keep no lock: the next one is not taken for a second copy.
        dossier.creerCatalogue();
        plateforme.definirLecteurs(
            {Lecteur {QStringLiteral("/home"), QStringLiteral("/dev/sda1"), QStringLiteral("ext4")}});
        QVERIFY(Main());
        OublierDemarrage();
    }

    void soixanteDouzeChangements()
    {
        ProgrammeTest p;
        QVERIFY(p.demarrer());
        MDIForm1* principale = FormePrincipale();
        int courant = 0;
        auto aller = [&](int cible) {
            EcranSiCharge(courant)->barre()->setTab(cible);
            courant = cible;
        };
        int changements = 0;
        for (int depuis = 0; depuis < NombreOnglets; ++depuis) {
            for (int vers = 0; vers < NombreOnglets; ++vers) {
                if (vers == depuis)
                    continue;
                if (courant != depuis)
                    aller(depuis);
                aller(vers);
                ++changements;
                const QByteArray cas = QStringLiteral("de %1 vers %2").arg(depuis).arg(vers).toUtf8();
                QVERIFY2(ecransVisibles() == QList<int> {vers}, cas.constData());
                EcranPrincipal* cible = EcranSiCharge(vers);
                QVERIFY2(cible->barre()->Tab() == vers, cas.constData());
                QVERIFY2(cible->barre()->page()->isVisibleTo(cible), cas.constData());
                QVERIFY2(principale->focusWidget() == cible->barre()->onglets(), cas.constData());
            }
        }
        QCOMPARE(changements, 72);
        QCOMPARE(OrdreDeChargement().size(), NombreOnglets);  // no screen loaded twice
    }

    void propreOngletNeFaitRien()
    {
        ProgrammeTest p;
        QVERIFY(p.demarrer());
        EcranSiCharge(0)->barre()->setTab(1);
        QCOMPARE(ecransVisibles(), QList<int> {1});
        ModifFiche = 1;
        EcranSiCharge(1)->SSTab_Click();  // the card's bar clicked on its own tab
        QCOMPARE(ModifFiche, 1);
        QCOMPARE(ecransVisibles(), QList<int> {1});
    }

    void ficheEnregistreAvantDeQuitterSonOnglet()
    {
        ProgrammeTest p;
        QVERIFY(p.demarrer());
        EcranSiCharge(0)->barre()->setTab(1);
        ModifFiche = 1;
        EcranSiCharge(1)->barre()->setTab(5);
        QCOMPARE(ModifFiche, 0);
        QCOMPARE(ecransVisibles(), QList<int> {5});
        // Another screen's bar never writes the card.
        ModifFiche = 1;
        EcranSiCharge(5)->barre()->setTab(2);
        QCOMPARE(ModifFiche, 1);
    }

    void aProposUneSeuleFois()
    {
        ProgrammeTest p;
        QVERIFY(p.demarrer());
        MDIForm1* principale = FormePrincipale();
        principale->findChild<QAction*>(QStringLiteral("FenetreApropos"))->trigger();
        principale->findChild<QAction*>(QStringLiteral("FenetreApropos"))->trigger();
        QCOMPARE(fenetresOuvertes<frmAproposde>().size(), 1);
        QCOMPARE(fenetresOuvertes<frmAproposde>().first()->windowTitle(), QStringLiteral("A propos de Orvalen"));
        QVERIFY(!fenetresOuvertes<frmAproposde>().first()->isModal());
        principale->findChild<QAction*>(QStringLiteral("FenetreRemerci"))->trigger();
        principale->findChild<QAction*>(QStringLiteral("FenetreRemerci"))->trigger();
        QCOMPARE(fenetresOuvertes<frmRemerciements>().size(), 1);
        // Closed, then chosen again: a fresh one.
        fenetresOuvertes<frmAproposde>().first()->cmdOK_Click();
        QVERIFY(fenetresOuvertes<frmAproposde>().isEmpty());
        principale->findChild<QAction*>(QStringLiteral("FenetreApropos"))->trigger();
        QCOMPARE(fenetresOuvertes<frmAproposde>().size(), 1);
    }

    // The maker's address block, under the same domain as the screens' addresses.
    void aProposAdresse()
    {
        frmAproposde apropos;
        auto texte = [&](const char* nom) {
            auto* l = apropos.findChild<QLabel*>(QString::fromLatin1(nom));
            return l ? l->text() : QString();
        };
        QVERIFY(!texte("lblRue").isEmpty());
        QVERIFY(QRegularExpression(QStringLiteral("^\\d{5} \\S")).match(texte("lblVille")).hasMatch());
        QVERIFY(QRegularExpression(QStringLiteral("^Tél\\. : 0\\d( \\d\\d){4}$")).match(texte("lblTelephone")).hasMatch());
        QVERIFY(QRegularExpression(QStringLiteral("^Fax : 0\\d( \\d\\d){4}$")).match(texte("lblFax")).hasMatch());
        QCOMPARE(QStringLiteral("mailto:") + texte("lblCourriel"), AdresseCourriel);
        // Read from top to bottom in that order.
        const QStringList ordre = {QStringLiteral("lblRue"), QStringLiteral("lblVille"),
            QStringLiteral("lblTelephone"), QStringLiteral("lblFax"), QStringLiteral("lblCourriel")};
        apropos.layout()->activate();
        for (int i = 1; i < ordre.size(); ++i)
            QVERIFY(apropos.findChild<QLabel*>(ordre.at(i - 1))->geometry().top()
                < apropos.findChild<QLabel*>(ordre.at(i))->geometry().top());
    }

    void menus()
    {
        ProgrammeTest p;
        QVERIFY(p.demarrer());
        MDIForm1* principale = FormePrincipale();
        const QList<QPair<QString, QString>> attendus = {{QStringLiteral("Fichier"), QStringLiteral("&Fichier")},
            {QStringLiteral("FichierQuitter"), QStringLiteral("&Quitter")},
            {QStringLiteral("Fenetre"), QStringLiteral("F&enêtre")},
            {QStringLiteral("FenetreApropos"), QStringLiteral("&A propos de...")},
            {QStringLiteral("FenetreRemerci"), QStringLiteral("&Remerciements")},
            {QStringLiteral("Aide"), QStringLiteral("&?")},
            {QStringLiteral("AideSommaire"), QStringLiteral("&Sommaire de l'aide")}};
        for (const auto& [nom, texte] : attendus) {
            if (auto* menu = principale->findChild<QMenu*>(nom))
                QCOMPARE(menu->title(), texte);
            else
                QCOMPARE(principale->findChild<QAction*>(nom)->text(), texte);
        }
    }

    void aide()
    {
        ProgrammeTest p;
        QVERIFY(p.demarrer());
        QFile aide(p.dossier.fichier(QStringLiteral("OVFRANCE.HLP")));
        QVERIFY(aide.open(QIODevice::WriteOnly));
        aide.write("<html><body>Aide</body></html>");
        aide.close();
        FormePrincipale()->findChild<QAction*>(QStringLiteral("AideSommaire"))->trigger();
        QTest::keyClick(EcranSiCharge(0)->barre()->onglets(), Qt::Key_F1);
        QCOMPARE(p.plateforme.aidesOuvertes(), QStringList(2, aide.fileName()));
        QFile::remove(aide.fileName());
        p.plateforme.repondreMessage(Reponse::OK);
        AfficherAide();
        QCOMPARE(p.plateforme.messages().size(), 1);
        QVERIFY(p.plateforme.messages().first().texte.contains(QStringLiteral("OVFRANCE.HLP")));
    }

    // A file of the program folder that is not what the program reads in it: the start names the file and
    // what is wrong, in one sentence with each in its place, and the program ends, the file left as it was and
    // nothing made beside it. A personal database and a workgroup file that are not there at all leave the
    // screens empty, as they always did.
    void fichierDuDossierQuiNestPasCeQuilDoitEtre_data()
    {
        QTest::addColumn<QString>("nom");
        // "texte", "vide", "dossier" (a folder of that name), "illisible" (its mode refuses reading), "colonne
        // absente" (the personal database without Collection's last column), "page endommagée" (the page of
        // Collection overwritten), "page illisible" or "en-tête illisible" (the disk fails to read Collection's
        // page, or the file's first page, while the program starts), "fin illisible" (the file grown past 64 KiB,
        // its size no whole number of 64 KiB, and the disk failing to read its last page), a workgroup file's
        // text, or the name of the file copied in its place.
        QTest::addColumn<QString>("contenu");
        QTest::addColumn<QString>("quoi");
        QTest::addColumn<QString>("raison");
        const QString pasUneBase = QStringLiteral("ce n'est pas une base de données, ou elle est endommagée");
        const QString groupe = QStringLiteral("ce n'est pas un fichier de groupe de travail du programme");
        const QString dossier = QStringLiteral("c'est un dossier, pas un fichier");
        const QString illisible = QStringLiteral("vous n'avez pas le droit de le lire (%1)")
                                      .arg(QString::fromLocal8Bit(std::strerror(EACCES)));
        const QString catalogue = QStringLiteral("le catalogue");
        const QString perso = QStringLiteral("la base personnelle");
        const QString fichierGroupe = QStringLiteral("le fichier du groupe de travail");
        QTest::newRow("catalogue, texte") << "FR_BIN.DOV" << "texte" << catalogue << pasUneBase;
        QTest::newRow("catalogue, vide") << "FR_BIN.DOV" << "vide" << catalogue << "le fichier est vide";
        QTest::newRow("catalogue, base personnelle")
            << "FR_BIN.DOV" << "ovlcfr02.mdb" << catalogue << "la table Edition en est absente";
        QTest::newRow("catalogue, dossier") << "FR_BIN.DOV" << "dossier" << catalogue << dossier;
        QTest::newRow("catalogue, illisible") << "FR_BIN.DOV" << "illisible" << catalogue << illisible;
        QTest::newRow("base personnelle, texte") << "ovlcfr02.mdb" << "texte" << perso << pasUneBase;
        QTest::newRow("base personnelle, vide") << "ovlcfr02.mdb" << "vide" << perso << "le fichier est vide";
        QTest::newRow("base personnelle, catalogue")
            << "ovlcfr02.mdb" << "FR_BIN.DOV" << perso << "la table Utilisateurs en est absente";
        QTest::newRow("base personnelle, colonne absente")
            << "ovlcfr02.mdb" << "colonne absente" << perso
            << "la colonne commentaire de la table Collection en est absente";
        QTest::newRow("base personnelle, page endommagée")
            << "ovlcfr02.mdb" << "page endommagée" << perso << "la base de données est endommagée";
        QTest::newRow("base personnelle, page illisible")
            << "ovlcfr02.mdb" << "page illisible" << perso << "le disque n'a pas pu être lu";
        QTest::newRow("base personnelle, en-tête illisible")
            << "ovlcfr02.mdb" << "en-tête illisible" << perso << "le disque n'a pas pu être lu";
        QTest::newRow("base personnelle, dernière page illisible")
            << "ovlcfr02.mdb" << "fin illisible" << perso << "le disque n'a pas pu être lu";
        QTest::newRow("base personnelle, dossier") << "ovlcfr02.mdb" << "dossier" << perso << dossier;
        QTest::newRow("base personnelle, illisible") << "ovlcfr02.mdb" << "illisible" << perso << illisible;
        QTest::newRow("groupe de travail, texte") << "orvalen.MDW" << "texte" << fichierGroupe << groupe;
        QTest::newRow("groupe de travail, vide") << "orvalen.MDW" << "vide" << fichierGroupe << "le fichier est vide";
        QTest::newRow("groupe de travail, base personnelle")
            << "orvalen.MDW" << "ovlcfr02.mdb" << fichierGroupe << groupe;
        QTest::newRow("groupe de travail sans le compte")
            << "orvalen.MDW" << "ORVALEN-GROUPE-DE-TRAVAIL 1\ncompte\tAdmin\t\n" << fichierGroupe
            << "il ne contient pas le compte « Utilisateur » sans mot de passe";
        QTest::newRow("groupe de travail, dossier") << "orvalen.MDW" << "dossier" << fichierGroupe << dossier;
        QTest::newRow("groupe de travail, illisible") << "orvalen.MDW" << "illisible" << fichierGroupe << illisible;
    }
    void fichierDuDossierQuiNestPasCeQuilDoitEtre()
    {
        QFETCH(QString, nom);
        QFETCH(QString, contenu);
        QFETCH(QString, quoi);
        QFETCH(QString, raison);
        ProgrammeTest p;
        const QString chemin = p.dossier.fichier(nom);
        const bool disqueIllisible = contenu == QLatin1String("page illisible") ||
            contenu == QStringLiteral("en-tête illisible") || contenu == QLatin1String("fin illisible");
        // Where Collection's first page lies in the file, the file's own first page, or its last.
        qint64 debut = 0;
        qint64 taille = 0;
        if (contenu == QLatin1String("fin illisible")) {
            // Grown by holdings until its last page lies beyond the first 64 KiB, in a part of the file shorter
            // than 64 KiB: the file is read to its very end.
            constexpr qint64 Morceau = 64 * 1024;
            Connexion base;
            base.ouvrir(chemin, Connexion::Mode::LectureEcriture);
            taille = base.valeur(QStringLiteral("PRAGMA page_size")).toLongLong();
            for (int lot = 0; QFileInfo(chemin).size() <= Morceau + taille || QFileInfo(chemin).size() % Morceau == 0;
                 ++lot)
                base.executer(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE "
                                             "i < 50) INSERT INTO Collection (Collection, Dallay, commentaire) "
                                             "SELECT 1, 'F' || (? * 50 + i), hex(zeroblob(100)) FROM n"),
                    {lot});
            debut = QFileInfo(chemin).size() - taille;
        } else if (contenu.startsWith(QLatin1String("page")) || disqueIllisible) {
            Connexion base;
            base.ouvrir(chemin, Connexion::Mode::LectureSeule);
            taille = base.valeur(QStringLiteral("PRAGMA page_size")).toLongLong();
            const qint64 racine =
                base.valeur(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = 'Collection'"))
                    .toLongLong();
            debut = contenu.startsWith(QLatin1String("page")) ? (racine - 1) * taille : 0;
        }
        if (contenu == QLatin1String("colonne absente")) {
            Connexion base;
            base.creer(chemin);
            base.executer(QStringLiteral("ALTER TABLE Collection DROP COLUMN commentaire"));
        } else if (disqueIllisible) {
            // The file stays as it is (grown above): the disk fails under it while the program starts.
        } else if (contenu == QStringLiteral("page endommagée")) {
            QFile f(chemin);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.seek(debut));
            QCOMPARE(f.write(QByteArray(taille, '\xFF')), taille);
        } else if (contenu == QLatin1String("dossier")) {
            QVERIFY(QFile::remove(chemin));
            QVERIFY(QDir().mkdir(chemin));
        } else if (contenu == QLatin1String("illisible")) {
            QVERIFY(QFile::setPermissions(chemin, QFile::WriteOwner));
        } else {
            QVERIFY(QFile::remove(chemin));
            if (contenu == QLatin1String("vide") || contenu == QLatin1String("texte")
                || contenu.startsWith(QLatin1String("ORVALEN"))) {
                QFile f(chemin);
                QVERIFY(f.open(QIODevice::WriteOnly));
                if (contenu == QLatin1String("texte"))
                    f.write("DALLAY,NSC,NAC,NSG,OBLI,SURL\r\n1,1,,,,\r\n");
                else if (contenu != QLatin1String("vide"))
                    f.write(contenu.toUtf8());
            } else {
                QVERIFY(QFile::copy(p.dossier.fichier(contenu), chemin));
            }
        }
        const QByteArray avant = OctetsFichier(chemin);
        const QStringList fichiers = QDir(p.dossier.chemin()).entryList(QDir::AllEntries | QDir::Hidden);
        p.plateforme.repondreMessage(Reponse::OK);
        {
            // The file's mode stops root too.
            std::optional<DroitsOrdinaires> droits;
            if (contenu == QLatin1String("illisible")) {
                droits.emplace();
                QVERIFY(droits->tenus());
            }
            std::optional<DisqueDefaillant> disque;
            if (disqueIllisible)
                disque.emplace(chemin, DisqueDefaillant::Refus::Lecture, debut, taille);
            QVERIFY(!p.demarrer());
            if (disque)
                QVERIFY(disque->refus() > 0);
        }
        const QList<Message> m = p.plateforme.messages();
        QCOMPARE(m.size(), 1);
        QCOMPARE(m.constFirst().texte,
            QStringLiteral("Le fichier %1 (%2) ne peut pas être utilisé : %3.\n\nLe programme va s'arrêter.")
                .arg(QDir::toNativeSeparators(chemin), quoi, raison));
        QCOMPARE(m.constFirst().icone, Icone::Critique);
        QVERIFY(!FormePrincipale());
        QVERIFY(!CnxPerso->estOuverte());
        QVERIFY(!CnxCatalogue->estOuverte());
        QCOMPARE(OctetsFichier(chemin), avant);
        QCOMPARE(QDir(p.dossier.chemin()).entryList(QDir::AllEntries | QDir::Hidden), fichiers);
    }

    // The program killed in the middle of a write to the personal database, once changed pages had reached the
    // file: the journal it left beside the database holds them as they were. The start undoes the write, as
    // the program's own opener would, then checks the file as it will be read: a sound one starts with the
    // write undone and the journal gone; a page damaged elsewhere, or a table dropped by an earlier write that
    // was committed, is said as it is without a journal, the write undone all the same and nothing of the
    // collection lost. When the file or its folder cannot be written, or the disk refuses the writes, the write
    // cannot be undone: the start says so and leaves both files as they are, and once they are writable again
    // the program starts with nothing lost. So it does while the writer still runs, holding the file it has
    // half written and the journal beside it: the start says the file is held, without taking it for damaged
    // nor waiting for the writer to end.
    void demarrageApresEcritureInterrompue_data()
    {
        // "dossier" or "fichier": what is made read-only for the start; "disque" for a disk that refuses every
        // write to the file, "pages" for one that refuses only the writes of the pages the file held before the
        // interrupted write (cutting the file back to that size passes); empty for none of them.
        QTest::addColumn<QString>("protege");
        // "page endommagée" (Utilisateurs' page, which the interrupted write does not touch, overwritten after
        // it) or "table absente" (Themes dropped and committed before it); empty for a sound file.
        QTest::addColumn<QString>("defaut");
        // Whether the writer still runs while the program starts, rather than killed before.
        QTest::addColumn<bool>("enCours");
        QTest::addColumn<QString>("raison");
        const QString interrompue = QStringLiteral(
            "une écriture interrompue doit y être annulée, mais le fichier ou son dossier (%1) ne peut pas être écrit");
        QTest::newRow("dossier inscriptible") << "" << "" << false << "";
        QTest::newRow("dossier en lecture seule") << "dossier" << "" << false << interrompue;
        QTest::newRow("fichier en lecture seule") << "fichier" << "" << false << interrompue;
        QTest::newRow("disque qui refuse l'écriture") << "disque" << "" << false << "le disque n'a pas pu être écrit";
        QTest::newRow("disque qui refuse l'écriture des pages")
            << "pages" << "" << false << "le disque n'a pas pu être écrit";
        QTest::newRow("page endommagée") << "" << "page endommagée" << false << "la base de données est endommagée";
        QTest::newRow("table absente") << "" << "table absente" << false << "la table Themes en est absente";
        QTest::newRow("écriture d'un autre programme en cours")
            << "" << "" << true << "un autre programme la garde verrouillée";
    }
    void demarrageApresEcritureInterrompue()
    {
        QFETCH(QString, protege);
        QFETCH(QString, defaut);
        QFETCH(bool, enCours);
        QFETCH(QString, raison);
        const bool droitsProteges = protege == QLatin1String("dossier") || protege == QLatin1String("fichier");
        ProgrammeTest p([](const Connexion& cnx) {
            cnx.executer(QStringLiteral("INSERT INTO Utilisateurs VALUES (2, 'Mes timbres', '2002-09-01', "
                                        "'2002-09-01', NULL)"));
            cnx.executer(QStringLiteral("INSERT INTO Collection (Collection, Dallay, QteN, QtesN, commentaire) "
                                        "VALUES (2, '1', -1, 3, 'coin plié')"));
        });
        const QString base = p.dossier.fichier(QStringLiteral("ovlcfr02.mdb"));
        const QString journal = base + QStringLiteral("-journal");
        qint64 debutPage = 0;
        qint64 taillePage = 0;
        {
            Connexion cnx;
            cnx.ouvrir(base, Connexion::Mode::LectureEcriture);
            if (defaut == QLatin1String("table absente"))
                cnx.executer(QStringLiteral("DROP TABLE Themes"));
            taillePage = cnx.valeur(QStringLiteral("PRAGMA page_size")).toLongLong();
            const qint64 racine =
                cnx.valeur(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = 'Utilisateurs'"))
                    .toLongLong();
            debutPage = (racine - 1) * taillePage;
        }
        const QByteArray avant = OctetsFichier(base);
        QProcess ecrivain;
        const auto arreterEcrivain = [&ecrivain] {
            ecrivain.kill();
            return ecrivain.waitForFinished(AttenteMaximale) && ecrivain.exitStatus() == QProcess::CrashExit;
        };
        const auto finir = qScopeGuard([&] {
            if (ecrivain.state() != QProcess::NotRunning) {
                ecrivain.kill();
                ecrivain.waitForFinished(AttenteMaximale);
            }
        });
        ecrivain.start(QStringLiteral(PROGRAMME_BASE_INTERROMPUE), {base});
        QVERIFY(ecrivain.waitForReadyRead(AttenteMaximale));
        QCOMPARE(ecrivain.readAllStandardOutput(), QByteArray("ecrit\n"));
        if (!enCours)
            QVERIFY(arreterEcrivain());
        QVERIFY(QFileInfo(journal).size() > 0);
        QVERIFY(OctetsFichier(base) != avant);
        if (defaut == QStringLiteral("page endommagée")) {
            QFile f(base);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.seek(debutPage));
            QCOMPARE(f.write(QByteArray(taillePage, '\xFF')), taillePage);
        }
        const QString dossier = p.dossier.chemin();

        // The collection's rows as read on `cnx`: once the write is undone, the committed row as it was.
        const auto collection = [](const Connexion& cnx) {
            return cnx
                .valeur(QStringLiteral(
                    "SELECT group_concat(Dallay || ' ' || QtesN || ' ' || commentaire, ' | ') FROM Collection"))
                .toString();
        };
        const QString intacte = QStringLiteral("1 3 coin plié");

        if (!raison.isEmpty()) {
            const QString protegeChemin = protege == QLatin1String("dossier") ? dossier : base;
            const QFileDevice::Permissions mode = QFile::permissions(protegeChemin);
            if (droitsProteges)
                QVERIFY(QFile::setPermissions(protegeChemin,
                    protege == QLatin1String("dossier") ? QFile::ReadOwner | QFile::ExeOwner : QFile::ReadOwner));
            const auto remettre = qScopeGuard([&] {
                if (droitsProteges)
                    QFile::setPermissions(protegeChemin, mode);
            });
            const QByteArray interrompue = OctetsFichier(base);
            const QByteArray journalAvant = OctetsFichier(journal);
            p.plateforme.repondreMessage(Reponse::OK);
            {
                // The mode stops root too.
                std::optional<DroitsOrdinaires> droits;
                if (droitsProteges) {
                    droits.emplace();
                    QVERIFY(droits->tenus());
                }
                std::optional<DisqueDefaillant> disque;
                if (protege == QLatin1String("disque"))
                    disque.emplace(base, DisqueDefaillant::Refus::Ecriture, 0, std::numeric_limits<qint64>::max() / 2);
                else if (protege == QLatin1String("pages"))
                    disque.emplace(base, DisqueDefaillant::Refus::Ecriture, 0, avant.size());
                QVERIFY(!p.demarrer());
                if (disque)
                    QVERIFY(disque->refus() > 0);
            }
            const QList<Message> m = p.plateforme.messages();
            QCOMPARE(m.size(), 1);
            QCOMPARE(m.constFirst().texte,
                QStringLiteral("Le fichier %1 (la base personnelle) ne peut pas être utilisé : %2.\n\nLe programme "
                               "va s'arrêter.")
                    .arg(QDir::toNativeSeparators(base),
                        droitsProteges ? raison.arg(QDir::toNativeSeparators(dossier)) : raison));
            QCOMPARE(m.constFirst().icone, Icone::Critique);
            QVERIFY(!FormePrincipale());
            QVERIFY(!CnxPerso->estOuverte());
            if (!defaut.isEmpty()) {
                // Undone all the same: the journal gone, the collection as it was committed.
                QVERIFY(!QFile::exists(journal));
                Connexion lue;
                lue.ouvrir(base, Connexion::Mode::LectureSeule);
                QCOMPARE(collection(lue), intacte);
                return;
            }
            // Where only the pages' writes are refused, the undo has cut the file back to the size it had before
            // the interrupted write, which took nothing committed with it; the journal still holds the rest.
            QCOMPARE(
                OctetsFichier(base), protege == QLatin1String("pages") ? interrompue.left(avant.size()) : interrompue);
            QCOMPARE(OctetsFichier(journal), journalAvant);
            // The writer ends without committing: what it left is undone at the next start.
            if (enCours)
                QVERIFY(arreterEcrivain());
        }

        const qsizetype dits = p.plateforme.messages().size();
        QVERIFY(p.demarrer());
        QCOMPARE(p.plateforme.messages().size(), dits);
        QVERIFY(CnxPerso->estOuverte());
        QCOMPARE(collection(*CnxPerso), intacte);
        QVERIFY(!QFile::exists(journal));
        QCOMPARE(CnxPerso->valeur(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    }

    // A file beside the catalogue under its journal's name: the catalogue is never written, so no journal there
    // is its own, and the start check does not take the catalogue for damaged; both files are left as they are.
    void journalAuPresDuCatalogue()
    {
        ProgrammeTest p;
        const QString catalogue = p.dossier.fichier(QStringLiteral("FR_BIN.DOV"));
        const QString journal = catalogue + QStringLiteral("-journal");
        {
            QFile f(journal);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("pas un journal");
        }
        const QByteArray avant = OctetsFichier(catalogue);
        QVERIFY(p.demarrer());
        QVERIFY(p.plateforme.messages().isEmpty());
        QCOMPARE(OctetsFichier(catalogue), avant);
        QCOMPARE(OctetsFichier(journal), QByteArray("pas un journal"));
    }

    void fichiersAbsentsSansRefus_data()
    {
        QTest::addColumn<QString>("nom");
        QTest::newRow("base personnelle") << "ovlcfr02.mdb";
        QTest::newRow("groupe de travail") << "orvalen.MDW";
    }
    void fichiersAbsentsSansRefus()
    {
        QFETCH(QString, nom);
        ProgrammeTest p;
        QVERIFY(QFile::remove(p.dossier.fichier(nom)));
        QVERIFY(p.demarrer());
        QVERIFY(p.plateforme.messages().isEmpty());
        QVERIFY(!CnxPerso->estOuverte());
        QVERIFY(!QFile::exists(p.dossier.fichier(nom)));
    }

    // A failure that reaches an event handler is told to the collector, and the program goes on.
    void erreurDansUnGestionnaire_data()
    {
        QTest::addColumn<int>("genre");
        QTest::addColumn<QString>("texte");
        QTest::newRow("base") << 0 << "Une erreur est survenue :\nChamp inconnu : Dallay";
        QTest::newRow("mémoire") << 1 << "La mémoire a manqué";
        QTest::newRow("autre") << 2 << "Une erreur imprévue est survenue.";
    }
    void erreurDansUnGestionnaire()
    {
        QFETCH(int, genre);
        QFETCH(QString, texte);
        QVERIFY(dynamic_cast<ApplicationOrvalen*>(QCoreApplication::instance()));
        ProgrammeTest p;
        QVERIFY(p.demarrer());
        auto* bouton = new QToolButton(EcranSiCharge(0)->page());
        QObject::connect(bouton, &QToolButton::clicked, [genre] {
            if (genre == 0)
                throw ErreurBase(QStringLiteral("Champ inconnu : Dallay"));
            if (genre == 1)
                throw std::bad_alloc();
            throw 1;
        });
        p.plateforme.repondreMessage(Reponse::OK);
        bouton->show();
        QTest::mouseClick(bouton, Qt::LeftButton);
        const QList<Message> m = p.plateforme.messages();
        QCOMPARE(m.size(), 1);
        QVERIFY2(m.constFirst().texte.startsWith(texte), qPrintable(m.constFirst().texte));
        QCOMPARE(m.constFirst().titre, QStringLiteral("Erreur"));
        // The program is still up and answers the next click.
        QVERIFY(FormePrincipale());
        QVERIFY(!ArretEnCours());
        delete bouton;
    }

    void arret()
    {
        ProgrammeTest p;
        QVERIFY(p.demarrer());
        FormePrincipale()->FenetreApropos_Click();
        ModifFiche = 1;
        FormePrincipale()->findChild<QAction*>(QStringLiteral("FichierQuitter"))->trigger();
        // The card wrote its pending edits, every other window closed, the connections were released.
        QCOMPARE(ModifFiche, 0);
        QVERIFY(fenetresOuvertes<frmAproposde>().isEmpty());
        QVERIFY(fenetresOuvertes<Intro>().isEmpty());
        QVERIFY(!CnxPerso->estOuverte());
        QVERIFY(!CnxCatalogue->estOuverte());
    }
};

ENREGISTRER_TEST(TestDemarrage)
#include "test_demarrage.moc"
