#include "support/Suite.h"

#include "support/EspaceDeMontage.h"

#include <QApplication>

int ExecuterSuite(int argc, char** argv)
{
    EntrerEspaceDeMontage();
    QApplication app(argc, argv);
    return ExecuterTestsEnregistres(argc, argv);
}
