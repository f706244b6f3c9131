#include "support/Suite.h"

#include "support/EspaceDeMontage.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QXmlStreamReader>
#include <QtTest>

#include <array>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

namespace {
std::vector<std::function<QObject*()>>& fabriques()
{
    static std::vector<std::function<QObject*()>> f;
    return f;
}

// QtTest logs a crash through handlers of its own on these signals. When a run ends it puts back only
// the actions that were not the default, so its handler stays on the others; the next run then takes
// that handler for the action to hand the signal back to, and a fault returns to the faulting
// instruction, crashes again and logs again, forever. Every run must start from the actions as they were
// before the first, so a crash is logged once and ends the process by its own signal.
constexpr std::array signauxFatals {SIGHUP, SIGINT, SIGQUIT, SIGILL, SIGABRT, SIGBUS, SIGFPE, SIGSEGV, SIGPIPE, SIGTERM};

class ActionsDesSignaux {
public:
    ActionsDesSignaux()
    {
        for (std::size_t i = 0; i < signauxFatals.size(); ++i)
            sigaction(signauxFatals[i], nullptr, &m_actions[i]);
    }

    void retablir() const
    {
        for (std::size_t i = 0; i < signauxFatals.size(); ++i)
            sigaction(signauxFatals[i], &m_actions[i], nullptr);
    }

private:
    std::array<struct sigaction, signauxFatals.size()> m_actions {};
};
// A suite run by CTest notes the rows it skipped in the file LIGNES_NON_ESSAYEES names, one line each: the
// test function and its row, a tab, the reason. The test command reads them once CTest is done: a suite
// that passed with rows it could not try (a full disk, where nothing may be mounted) says so where the whole
// run ends, not only deep in its own log. The rows are read from QtTest's own XML log, written beside the
// usual text one.
class LignesNonEssayees {
public:
    LignesNonEssayees(int argc, char** argv)
        : m_fichier(qEnvironmentVariable("LIGNES_NON_ESSAYEES"))
    {
        if (m_fichier.isEmpty())
            return;
        // Only this run's rows: what an earlier run noted goes first.
        QFile::remove(m_fichier);
        QDir().mkpath(QFileInfo(m_fichier).path());
        // Where the caller chose the logs himself, they are left as he chose them.
        for (int i = 1; i < argc; ++i) {
            for (const char* option : {"-o", "-txt", "-xml", "-lightxml", "-junitxml", "-xunitxml", "-csv",
                     "-teamcity", "-tap"}) {
                if (std::strcmp(argv[i], option) == 0)
                    return;
            }
        }
        m_actif = true;
    }

    // Runs one test class, noting the rows it skipped.
    int executer(QObject* test, int argc, char** argv)
    {
        if (!m_actif)
            return QTest::qExec(test, argc, argv);
        QTemporaryFile journal(QDir::temp().filePath(QStringLiteral("journal-suite-XXXXXX.xml")));
        if (!journal.open())
            return QTest::qExec(test, argc, argv);
        journal.close();
        const QByteArray sortieXml = QFile::encodeName(journal.fileName()) + ",xml";
        std::vector<char*> arguments(argv, argv + argc);
        for (const char* argument : {"-o", sortieXml.constData(), "-o", "-,txt"})
            arguments.push_back(const_cast<char*>(argument));
        const int resultat = QTest::qExec(test, int(arguments.size()), arguments.data());
        noter(journal.fileName());
        return resultat;
    }

private:
    void noter(const QString& journal) const
    {
        QFile entree(journal);
        if (!entree.open(QIODevice::ReadOnly))
            return;
        QByteArray lignes;
        QXmlStreamReader xml(&entree);
        QString fonction;
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            if (xml.name() == QLatin1String("TestFunction")) {
                fonction = xml.attributes().value(QLatin1String("name")).toString();
                continue;
            }
            if (xml.attributes().value(QLatin1String("type")) != QLatin1String("skip"))
                continue;
            QString ligne;
            QString raison;
            const auto element = xml.name().toString();
            while (!xml.atEnd() && !(xml.readNext() == QXmlStreamReader::EndElement && xml.name() == element)) {
                if (xml.isStartElement() && xml.name() == QLatin1String("DataTag"))
                    ligne = xml.readElementText();
                else if (xml.isStartElement() && xml.name() == QLatin1String("Description"))
                    raison = xml.readElementText();
            }
            const QString nom = ligne.isEmpty() ? fonction : QStringLiteral("%1(%2)").arg(fonction, ligne);
            lignes += (nom.simplified() + u'\t' + raison.simplified()).toUtf8() + '\n';
        }
        if (lignes.isEmpty())
            return;
        QFile notes(m_fichier);
        if (notes.open(QIODevice::WriteOnly | QIODevice::Append))
            notes.write(lignes);
    }

    QString m_fichier;
    bool m_actif = false;
};
}  // namespace

EnregistrementTest::EnregistrementTest(std::function<QObject*()> fabrique)
{
    fabriques().push_back(std::move(fabrique));
}

int ExecuterTestsEnregistres(int argc, char** argv)
{
    // QtTest ends a run whose test function lasts over five minutes, a limit of its own that a busy machine
    // passes in the longer suites. Under CTest it is given each suite's own limit (tests/CMakeLists.txt), so
    // that CTest's is the one that holds; run by hand, a suite has an hour.
    if (!qEnvironmentVariableIsSet("QTEST_FUNCTION_TIMEOUT"))
        qputenv("QTEST_FUNCTION_TIMEOUT", QByteArray::number(60 * 60 * 1000));
    const ActionsDesSignaux avant;
    LignesNonEssayees nonEssayees(argc, argv);
    int resultat = 0;
    for (const auto& fabrique : fabriques()) {
        std::unique_ptr<QObject> test(fabrique());
        resultat |= nonEssayees.executer(test.get(), argc, argv);
        avant.retablir();
    }
    return resultat;
}

bool ReglagesAPart()
{
    // The executable's own path, read before any application object gives it: the folder stays in the
    // build, one per suite, so that two worktrees' runs never share one and a crashed run leaves nothing
    // elsewhere.
    const QFileInfo executable(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath());
    const QString nom = QStringLiteral("reglages-") + executable.fileName();
    QString dossier = executable.dir().filePath(nom);
    // What an earlier run remembered (a folder chosen in a file dialog) must not steer this one.
    if (executable.fileName().isEmpty() || !QDir(dossier).removeRecursively() || !QDir().mkpath(dossier)) {
        // Run under an account that may not write the build (the support's suite runs itself as another
        // user): a folder made for the run, removed at its end.
        static std::optional<QTemporaryDir> temporaire;
        temporaire.emplace(QDir::temp().filePath(nom + QStringLiteral("-XXXXXX")));
        if (!temporaire->isValid()) {
            std::fprintf(stderr, "Aucun dossier n'a pu être fait pour les réglages de la suite (ni %s, ni un "
                                 "dossier temporaire : %s) : aucun cas n'est essayé.\n",
                qPrintable(dossier), qPrintable(temporaire->errorString()));
            return false;
        }
        dossier = temporaire->path();
    }
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dossier));
    // Only asked where the file would be: nothing is written, whatever the answer.
    const QString fichier = QSettings(QSettings::UserScope, QStringLiteral("QtProject")).fileName();
    if (!fichier.startsWith(dossier + u'/')) {
        std::fprintf(stderr,
            "Les réglages de Qt iraient dans %s, hors du dossier de la suite (%s) : aucun cas n'est essayé, "
            "pour ne pas écrire ceux de l'utilisateur.\n",
            qPrintable(fichier), qPrintable(dossier));
        return false;
    }
    return true;
}

int ExecuterSuiteRegles(int argc, char** argv)
{
    EntrerEspaceDeMontage();
    if (!ReglagesAPart())
        return 1;
    QCoreApplication app(argc, argv);
    return ExecuterTestsEnregistres(argc, argv);
}
