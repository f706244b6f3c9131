// The suites' own set-up: a crash in any test class ends the run at once, and a suite run by an ordinary
// user mounts as root's does yet meets the refusals an ordinary user meets.

#include "support/Attente.h"
#include "support/DisquePlein.h"
#include "support/EspaceDeMontage.h"
#include "support/Suite.h"

#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <optional>

#include <string>
#include <string_view>

#include <fcntl.h>
#include <grp.h>
#include <linux/capability.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>

class TestSupport : public QObject {
    Q_OBJECT

private slots:
    void plantageDansUneClasseSuivante_data();
    void plantageDansUneClasseSuivante();
    void montages_data();
    void montages();
    void montagesRefuses_data();
    void montagesRefuses();
    void montagesOrdinaires_data();
    void montagesOrdinaires();
    void refusOrdinaires_data();
    void refusOrdinaires();
};

void TestSupport::plantageDansUneClasseSuivante_data()
{
    QTest::addColumn<QString>("faute");
    QTest::addColumn<QString>("signal");

    QTest::newRow("accès mémoire") << QStringLiteral("memoire") << QStringLiteral("Received signal 11 ");
    QTest::newRow("instruction illégale") << QStringLiteral("instruction") << QStringLiteral("Received signal 4 ");
}

void TestSupport::plantageDansUneClasseSuivante()
{
    QFETCH(QString, faute);
    QFETCH(QString, signal);

    QProcess suite;
    QProcessEnvironment environnement = QProcessEnvironment::systemEnvironment();
    environnement.insert(QStringLiteral("SUITE_PLANTEE"), faute);
    // The debugger's stack dump is long and no fault of the suite's: the log is measured without it.
    environnement.insert(QStringLiteral("QTEST_DISABLE_STACK_DUMP"), QStringLiteral("1"));
    // Its skipped rows are not this suite's.
    environnement.remove(QStringLiteral("LIGNES_NON_ESSAYEES"));
    suite.setProcessEnvironment(environnement);
    suite.setProcessChannelMode(QProcess::MergedChannels);
    suite.start(QStringLiteral(PROGRAMME_SUITE_PLANTEE), QStringList());
    QVERIFY(suite.waitForStarted(AttenteMaximale));
    // A crash that does not end the run logs again and again: its log outgrows a whole run's long before
    // a slow machine's run is over, and the wait stops there rather than gathering it for minutes.
    constexpr qsizetype journalMax = 4000;
    const bool finie = QTest::qWaitFor(
        [&] { return suite.state() == QProcess::NotRunning || suite.bytesAvailable() >= journalMax; }, AttenteMaximale);
    if (!finie || suite.state() != QProcess::NotRunning) {
        const QString debut = QString::fromUtf8(suite.read(journalMax));
        suite.kill();
        suite.waitForFinished(AttenteMaximale);
        QFAIL(qPrintable(QStringLiteral("La suite plantée tourne encore :\n") + debut));
    }
    const QString sortie = QString::fromUtf8(suite.readAll());

    QCOMPARE(suite.exitStatus(), QProcess::CrashExit);
    QVERIFY2(sortie.size() < journalMax, qPrintable(sortie.left(journalMax)));
    QVERIFY2(sortie.contains(QStringLiteral("PASS   : PremiereClasse::passe()")), qPrintable(sortie));
    QCOMPARE(sortie.count(QStringLiteral("Received signal")), 1);
    QVERIFY2(sortie.contains(signal), qPrintable(sortie));
    QVERIFY2(sortie.contains(QStringLiteral("plante function time")), qPrintable(sortie));
}

// Where the system lets this account mount, the suite's mounts are made, not skipped: a power to mount
// never put in effect, or a remount that drops the flags the system set, would otherwise only turn the
// cases that mount into skips.
void TestSupport::montages_data()
{
    QTest::addColumn<QString>("cas");
    QTest::newRow("disque plein") << QStringLiteral("disque plein");
    QTest::newRow("dossier en lecture seule") << QStringLiteral("dossier en lecture seule");
}

void TestSupport::montages()
{
    QFETCH(QString, cas);
    const QString refus = RefusDeMonter();
    if (!refus.isEmpty())
        QSKIP(qPrintable(QStringLiteral("%1 non testé : %2").arg(cas, refus)));
    if (cas == QStringLiteral("disque plein")) {
        DisquePlein disque;
        QVERIFY2(disque.monte(), qPrintable(disque.raison()));
        QVERIFY(disque.remplir());
        const int f = ::open(QFile::encodeName(disque.fichier(QStringLiteral("de trop"))).constData(),
            O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        QVERIFY(f >= 0);
        const QByteArray octets(8192, 'x');
        const ssize_t ecrits = ::write(f, octets.constData(), std::size_t(octets.size()));
        const int erreur = errno;
        ::close(f);
        QCOMPARE(ecrits, ssize_t(-1));
        QCOMPARE(erreur, ENOSPC);
    } else {
        QTemporaryDir dossier;
        QCOMPARE(MonterLien(dossier.path(), dossier.path()), 0);
        const auto demonter = qScopeGuard([&] { Demonter(dossier.path()); });
        QCOMPARE(RemonterEnLectureSeule(dossier.path()), 0);
        const int f = ::open(QFile::encodeName(dossier.filePath(QStringLiteral("nouveau"))).constData(),
            O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        const int erreur = errno;
        if (f >= 0)
            ::close(f);
        QCOMPARE(f, -1);
        QCOMPARE(erreur, EROFS);
    }
}

// Where the system refuses every mount, even to root holding the power to mount (a container's security
// profile), and every namespace, the cases that mount are skipped with what went untested, not failed, and
// the suite notes them for the test command to name at the end of the run. Root without the power to mount
// tries a namespace of its own, as an ordinary user does, before it skips. The support's own cases are run
// again in a suite told to meet such a system, or started by root without the power.
void TestSupport::montagesRefuses_data()
{
    QTest::addColumn<QString>("cas");
    QTest::addColumn<bool>("sansPouvoir");
    for (const bool sans : {false, true}) {
        for (const char* cas : {"disque plein", "dossier en lecture seule"}) {
            QTest::newRow(qPrintable(QString::fromUtf8(cas)
                + (sans ? QStringLiteral(", root sans le pouvoir de monter") : QStringLiteral(", montages refusés"))))
                << QString::fromUtf8(cas) << sans;
        }
    }
}

void TestSupport::montagesRefuses()
{
    QFETCH(QString, cas);
    QFETCH(bool, sansPouvoir);
    if (sansPouvoir && ::geteuid() != 0)
        QSKIP("Root sans le pouvoir de monter non testé : seul root peut se le retirer pour la suite qu'il lance.");

    QTemporaryDir dossier;
    QVERIFY(dossier.isValid());
    const QString notes = dossier.filePath(QStringLiteral("lignes-non-essayees/support"));
    QProcess suite;
    QProcessEnvironment environnement = QProcessEnvironment::systemEnvironment();
    if (!sansPouvoir)
        environnement.insert(QStringLiteral("SUITE_MONTAGES_REFUSES"), QStringLiteral("1"));
    environnement.insert(QStringLiteral("LIGNES_NON_ESSAYEES"), notes);
    suite.setProcessEnvironment(environnement);
    suite.setProcessChannelMode(QProcess::MergedChannels);
    if (sansPouvoir) {
        // Taken from the powers root is given when it starts a program, as a container leaves it.
        const auto sansLePouvoir = [] {
            if (::prctl(PR_CAPBSET_DROP, CAP_SYS_ADMIN, 0, 0, 0) != 0)
                ::_exit(3);
        };
        QProcess etat;
        etat.setChildProcessModifier(sansLePouvoir);
        etat.start(QStringLiteral("/bin/cat"), {QStringLiteral("/proc/self/status")});
        QVERIFY(etat.waitForFinished(AttenteMaximale));
        const QRegularExpression pouvoirs(QStringLiteral("CapEff:\\s*([0-9a-f]+)"));
        const QRegularExpressionMatch effet = pouvoirs.match(QString::fromLatin1(etat.readAllStandardOutput()));
        QVERIFY(effet.hasMatch());
        QCOMPARE(effet.captured(1).toULongLong(nullptr, 16) & (1ULL << CAP_SYS_ADMIN), 0ULL);
        suite.setChildProcessModifier(sansLePouvoir);
    }
    suite.start(QCoreApplication::applicationFilePath(), {QStringLiteral("montages:") + cas});
    QVERIFY(suite.waitForStarted(AttenteMaximale));
    if (!suite.waitForFinished(AttenteMaximale)) {
        suite.kill();
        suite.waitForFinished(AttenteMaximale);
        QFAIL("La suite aux montages empêchés ne s'est pas terminée.");
    }
    const QString sortie = QString::fromUtf8(suite.readAll());
    QCOMPARE(suite.exitStatus(), QProcess::NormalExit);
    QVERIFY2(suite.exitCode() == 0, qPrintable(sortie));

    // Without the power, root mounts in its namespace where the system grants one; it skips only once
    // refused that too, by a call the reason names.
    const QRegularExpression essaye(sansPouvoir
            ? QStringLiteral("ce compte est root, mais sans le pouvoir de monter \\(CAP_SYS_ADMIN\\), et (le système "
                             "lui refuse un espace de noms à lui, où il pourrait monter \\(unshare : [^)]+\\)|dans "
                             "un espace de noms à lui, [^\\n]+ \\([^)]+\\))$")
            : QStringLiteral("le système lui refuse un espace de noms à lui, où il pourrait monter "
                             "\\(unshare : Operation not permitted\\)$"),
        QRegularExpression::MultilineOption);
    if (sansPouvoir && sortie.contains(QStringLiteral("PASS   : TestSupport::montages(%1)").arg(cas)))
        return;
    QVERIFY2(sortie.contains(QStringLiteral("SKIP   : TestSupport::montages(%1) %1 non testé : ").arg(cas)),
        qPrintable(sortie));
    QVERIFY2(sortie.contains(essaye), qPrintable(sortie));

    QFile fichier(notes);
    QVERIFY2(fichier.open(QIODevice::ReadOnly), qPrintable(notes));
    const QStringList lignes = QString::fromUtf8(fichier.readAll()).split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(lignes.size(), 1);
    QVERIFY2(lignes.at(0).startsWith(QStringLiteral("montages(%1)\t%1 non testé : ").arg(cas)),
        qPrintable(lignes.at(0)));
    QVERIFY2(lignes.at(0).contains(essaye), qPrintable(lignes.at(0)));
}

// Run by an ordinary user (by root, the suite is started under the account nobody), the suite mounts in a
// namespace of its own wherever the system gives such a user one in which a mount is granted, as a few
// calls made here find: its cases that mount are run, not skipped. A namespace the support fails to set up
// would otherwise only turn them into skips, the system blamed. Where the system refuses, the skip names
// the call refused, as those calls met it.
void TestSupport::montagesOrdinaires_data()
{
    QTest::addColumn<QString>("cas");
    QTest::newRow("disque plein") << QStringLiteral("disque plein");
    QTest::newRow("dossier en lecture seule") << QStringLiteral("dossier en lecture seule");
}

void TestSupport::montagesOrdinaires()
{
    QFETCH(QString, cas);
    constexpr uid_t Personne = 65534;
    const bool root = ::geteuid() == 0;
    QTemporaryDir dossier;
    QVERIFY(dossier.isValid());
    // Open to the account the suite runs under: the folder the calls mount on, and the notes of the suite.
    QVERIFY(QFile::setPermissions(dossier.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner
            | QFileDevice::ExeOwner | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther));
    const QString essai = dossier.filePath(QStringLiteral("essai"));
    QVERIFY(QDir().mkpath(essai));
    QVERIFY(QFile::setPermissions(essai, QFile::permissions(dossier.path())));
    const QByteArray point = QFile::encodeName(essai);
    const auto ordinaire = [root] {
        if (root && (::setgroups(0, nullptr) != 0 || ::setgid(Personne) != 0 || ::setuid(Personne) != 0))
            ::_exit(3);
    };

    // What the system gives an ordinary user, the calls made in a child in the order the kernel asks for
    // them, each user and group mapped to itself. Each refusal ends the child with its own code.
    const std::string uid = std::to_string(root ? Personne : ::geteuid());
    const std::string gid = std::to_string(root ? Personne : ::getegid());
    const std::string uids = uid + ' ' + uid + " 1\n";
    const std::string gids = gid + ' ' + gid + " 1\n";
    QProcess appels;
    appels.setChildProcessModifier([&] {
        ordinaire();
        // Its ids changed, the child no longer owns its /proc files until it starts a program: it is given
        // them back, as the suite started under the account has them.
        if (::prctl(PR_SET_DUMPABLE, 1, 0, 0, 0) != 0)
            ::_exit(3);
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
            ::_exit(4);
        const auto ecrire = [](const char* chemin, std::string_view texte) {
            const int f = ::open(chemin, O_WRONLY | O_CLOEXEC);
            const bool ecrit = f >= 0 && ::write(f, texte.data(), texte.size()) == ssize_t(texte.size());
            if (f >= 0)
                ::close(f);
            return ecrit;
        };
        if (!ecrire("/proc/self/uid_map", uids)
            || (::access("/proc/self/setgroups", F_OK) == 0 && !ecrire("/proc/self/setgroups", "deny"))
            || !ecrire("/proc/self/gid_map", gids))
            ::_exit(5);
        if (::mount("tmpfs", point.constData(), "tmpfs", MS_NOSUID | MS_NODEV, "size=4k") != 0)
            ::_exit(6);
    });
    appels.start(QStringLiteral("/bin/true"), {});
    QVERIFY(appels.waitForFinished(AttenteMaximale));
    QCOMPARE(appels.exitStatus(), QProcess::NormalExit);
    QVERIFY2(appels.exitCode() != 3, "Le compte nobody n'a pas pu être pris.");
    // Told to meet a system that refuses every namespace, the suite meets one whatever this one gives.
    const QByteArray refuses = qgetenv("SUITE_MONTAGES_REFUSES");
    const int appel = !refuses.isEmpty() && refuses != "0" ? 4 : appels.exitCode();

    // The suite is started again under that account: a build in a folder it cannot go through (a clone in
    // root's home, or in a private temporary folder) gives it nothing to start.
    if (root) {
        QProcess atteinte;
        atteinte.setChildProcessModifier(ordinaire);
        atteinte.start(
            QStringLiteral("/usr/bin/test"), {QStringLiteral("-x"), QCoreApplication::applicationFilePath()});
        QVERIFY(atteinte.waitForFinished(AttenteMaximale));
        if (atteinte.exitStatus() == QProcess::NormalExit && atteinte.exitCode() == 1) {
            QSKIP(qPrintable(QStringLiteral("%1 non testé : le compte nobody ne peut pas atteindre la suite %2 (un "
                                            "dossier du chemin lui est fermé).")
                                 .arg(cas, QCoreApplication::applicationFilePath())));
        }
    }

    QProcess suite;
    QProcessEnvironment environnement = QProcessEnvironment::systemEnvironment();
    environnement.insert(QStringLiteral("LIGNES_NON_ESSAYEES"), dossier.filePath(QStringLiteral("notes")));
    // root's own folder, which the account has no right to.
    environnement.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    suite.setProcessEnvironment(environnement);
    suite.setProcessChannelMode(QProcess::MergedChannels);
    suite.setChildProcessModifier(ordinaire);
    suite.start(QCoreApplication::applicationFilePath(), {QStringLiteral("montages:") + cas});
    QVERIFY(suite.waitForStarted(AttenteMaximale));
    if (!suite.waitForFinished(AttenteMaximale)) {
        suite.kill();
        suite.waitForFinished(AttenteMaximale);
        QFAIL("La suite d'un utilisateur ordinaire ne s'est pas terminée.");
    }
    const QString sortie = QString::fromUtf8(suite.readAll());
    QCOMPARE(suite.exitStatus(), QProcess::NormalExit);
    QVERIFY2(suite.exitCode() == 0, qPrintable(sortie));
    if (appel == 0) {
        QVERIFY2(sortie.contains(QStringLiteral("PASS   : TestSupport::montages(%1)").arg(cas)), qPrintable(sortie));
        return;
    }
    const QString refus = appel == 4 ? QStringLiteral("le système lui refuse un espace de noms à lui, où il pourrait monter (unshare : ")
        : appel == 5                 ? QStringLiteral("dans un espace de noms à lui, l'écriture de /proc/self/")
                                     : QStringLiteral("dans un espace de noms à lui, le montage essayé lui est refusé (mount : ");
    QVERIFY2(sortie.contains(QStringLiteral("SKIP   : TestSupport::montages(%1) %1 non testé : ").arg(cas)), qPrintable(sortie));
    QVERIFY2(sortie.contains(QStringLiteral("ce compte n'est pas root, et ") + refus), qPrintable(sortie));
}

// Run by an ordinary user, the suite is that user in its namespace, not root, and holds none of the
// namespace's powers in effect, even while it mounts: what the modes refuse him stays refused, as the
// cases on read-only files and folders expect.
void TestSupport::refusOrdinaires_data()
{
    QTest::addColumn<QString>("cas");
    QTest::addColumn<bool>("pendantUnMontage");
    for (const bool pendant : {false, true}) {
        for (const char* cas : {"fichier en mode 444", "dossier en mode 555", "access() d'un fichier en mode 444"}) {
            QTest::newRow(qPrintable(QString::fromUtf8(cas) + (pendant ? QStringLiteral(", pendant un montage") : QString())))
                << QString::fromUtf8(cas) << pendant;
        }
    }
}

void TestSupport::refusOrdinaires()
{
    QFETCH(QString, cas);
    QFETCH(bool, pendantUnMontage);
    // Root passes over the modes, outside as in the namespace it may enter, where it stays root. An
    // ordinary user taken for root inside his namespace would too, and must not be: only the account that
    // is root outside is spared these rows.
    QFile correspondance(QStringLiteral("/proc/self/uid_map"));
    QVERIFY(correspondance.open(QIODevice::ReadOnly));
    bool rootDehors = false;
    for (const QByteArray& ligne : correspondance.readAll().split('\n')) {
        const QList<QByteArray> ids = ligne.simplified().split(' ');
        if (ids.size() == 3 && ids.at(0) == "0" && ids.at(1) == "0")
            rootDehors = true;
    }
    if (::geteuid() == 0 && rootDehors)
        QSKIP("Root passe outre les modes : ces refus se vérifient sous le compte d'un utilisateur ordinaire.");
    QTemporaryDir dossier;
    const QByteArray fichier = QFile::encodeName(dossier.filePath(QStringLiteral("lecture seule")));
    const QByteArray ferme = QFile::encodeName(dossier.filePath(QStringLiteral("fermé")));
    const int f = ::open(fichier.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0444);
    QVERIFY(f >= 0);
    ::close(f);
    QCOMPARE(::mkdir(ferme.constData(), 0555), 0);
    const auto rouvrir = qScopeGuard([&] { ::chmod(ferme.constData(), 0755); });

    std::optional<PouvoirDeMonter> pouvoir;
    if (pendantUnMontage)
        pouvoir.emplace();
    int resultat = -1;
    if (cas == QStringLiteral("fichier en mode 444"))
        resultat = ::open(fichier.constData(), O_WRONLY | O_CLOEXEC);
    else if (cas == QStringLiteral("dossier en mode 555"))
        resultat = ::open((ferme + "/nouveau").constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    else
        resultat = ::access(fichier.constData(), W_OK);
    const int erreur = errno;
    pouvoir.reset();
    if (resultat >= 0 && cas != QStringLiteral("access() d'un fichier en mode 444"))
        ::close(resultat);
    QCOMPARE(resultat, -1);
    QCOMPARE(erreur, EACCES);
}

ENREGISTRER_TEST(TestSupport)

#include "test_support.moc"
