// Stands for the program killed in the middle of a write to its personal database: begins a transaction that
// changes more than SQLite keeps in memory, so that changed pages reach the file and only the journal beside
// it still holds them as they were; then says "ecrit" on its output and waits there until the test kills it.
//   base_interrompue <base>

#include <sqlite3.h>

#include <cstdio>

#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(argv[1], &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        return 1;
    // A cache of a few pages: the change spills into the file long before its end.
    const char* ecriture =
        "PRAGMA cache_size = 10;"
        "BEGIN;"
        "UPDATE Collection SET QtesN = 99, commentaire = 'jamais valide';"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
        "INSERT INTO Collection (Collection, Dallay, commentaire) SELECT 2, 'X' || i, hex(randomblob(100)) FROM n;";
    if (sqlite3_exec(db, ecriture, nullptr, nullptr, nullptr) != SQLITE_OK)
        return 1;
    std::fputs("ecrit\n", stdout);
    std::fflush(stdout);
    for (;;)
        ::pause();
}
