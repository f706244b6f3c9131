#pragma once
// One test executable per folder for its screens, and one for its rules: each test file of the folder
// registers its test class here, and the executable's main runs them all in turn.

#include <QObject>

#include <functional>

struct EnregistrementTest {
    explicit EnregistrementTest(std::function<QObject*()> fabrique);
};

// Qt keeps what its own dialogs remember (the file dialog's last folder and history) in the user's settings,
// ~/.config/QtProject.conf: a suite that builds one would leave the collector's next file dialog opening
// in the suite's temporary folders, long removed. So every suite keeps Qt's settings in a folder of its
// own beside its executable (reglages-<executable>), emptied at each start, or, run by an account that may
// not write there, in a temporary folder removed at its end: XDG_CONFIG_HOME names it for the run and
// whatever it starts. Called in main before the application object and anything that reads settings;
// false, said on the error output, when Qt's settings would still land elsewhere, and the suite must then
// run nothing. ExecuterSuite and ExecuterSuiteRegles call it themselves.
bool ReglagesAPart();

// Runs every registered test class under a QApplication; non-zero when any failed. Called first thing in
// main: run by an ordinary user, the suite enters a namespace of its own (support/EspaceDeMontage) before
// the application starts a thread.
int ExecuterSuite(int argc, char** argv);

// The same under a QCoreApplication: the rules' suites link no widget library.
int ExecuterSuiteRegles(int argc, char** argv);

// Runs every registered test class under the application already made. Run by CTest, it notes the rows
// they skipped in the file LIGNES_NON_ESSAYEES names, for the test command to name them at the end.
int ExecuterTestsEnregistres(int argc, char** argv);

#define ENREGISTRER_TEST(Classe) static const EnregistrementTest enregistrement##Classe([] { return new Classe; });
