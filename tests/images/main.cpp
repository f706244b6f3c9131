#include "support/Suite.h"

#include <QGuiApplication>

// Window-less, but under a QGuiApplication: Qt gives a picture that states no resolution the screen's, as
// it does in the program, and the cases compare with it.
int main(int argc, char** argv)
{
    if (!ReglagesAPart())
        return 1;
    QGuiApplication app(argc, argv);
    return ExecuterTestsEnregistres(argc, argv);
}
