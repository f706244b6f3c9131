#include "support/Suite.h"

#include "data/EcritureFichier.h"
#include "data/FichiersProgramme.h"
#include "platform/Application.h"
#include "platform/RefusEnregistrement.h"
#include "support/EspaceDeMontage.h"

int ExecuterSuite(int argc, char** argv)
{
    EntrerEspaceDeMontage();
    if (!ReglagesAPart())
        return 1;
    // As in the program: a failure reaching an event handler is told, the files of the program folder are
    // refused to every save, started program or not, and the print dialog checks its file as every writer does.
    ApplicationOrvalen app(argc, argv);
    DefinirRefusEnregistrement(RefusFichierDuProgramme);
    DefinirVerificationEcriture([](const QString& chemin) { return VerifierEcriture(chemin).raison; });
    return ExecuterTestsEnregistres(argc, argv);
}
