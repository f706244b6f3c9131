// Stands for the program killed in the middle of a checked save: writes its bytes for the target and, once
// they are all in the new file beside it, says "fsync" on its output and stays in the sync until the test
// kills it.
//   ecriture_interrompue <cible>

#include "data/EcritureFichier.h"

#include <unistd.h>

// Takes the system's place for this program alone: the save calls it with every byte written, its file open.
extern "C" int fsync(int)
{
    static const char Dit[] = "fsync\n";
    [[maybe_unused]] const ssize_t ecrits = ::write(STDOUT_FILENO, Dit, sizeof Dit - 1);
    for (;;)
        ::pause();
}

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    EcrireFichierVerifie(QString::fromLocal8Bit(argv[1]), QByteArrayLiteral("une écriture jamais finie\r\n"));
    return 1;
}
