// Stands for the program killed in the middle of a backup: opens the personal database, says "prêt" on its
// output, and on the next line of its input backs the database up into the target. Once every page is in the
// copy beside the target, it says "sync" on its output and stays in that sync until the test kills it.
//   sauvegarde_interrompue <base personnelle> <cible>

#include "collections/Sauvegarde.h"

#include <QCoreApplication>

#include <atomic>
#include <cstdio>

#include <sys/syscall.h>
#include <unistd.h>

namespace {
std::atomic<bool> sauvegardeCommencee {false};
}

// Takes the system's place for this program alone: SQLite syncs the copy with it once the copy has every
// page, its file still open and held as a backup's. Before the backup, a sync is the system's own.
extern "C" int fdatasync(int descripteur)
{
    if (!sauvegardeCommencee)
        return int(::syscall(SYS_fdatasync, descripteur));
    static const char Dit[] = "sync\n";
    [[maybe_unused]] const ssize_t ecrits = ::write(STDOUT_FILENO, Dit, sizeof Dit - 1);
    for (;;)
        ::pause();
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3)
        return 2;
    try {
        Connexion perso;
        perso.ouvrir(args.at(1), Connexion::Mode::LectureEcriture);
        std::puts("prêt");
        std::fflush(stdout);
        char ligne[16];
        if (!std::fgets(ligne, sizeof ligne, stdin))
            return 2;
        sauvegardeCommencee = true;
        SauvegarderBasePerso(perso, args.at(2));
    } catch (const ErreurBase& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
