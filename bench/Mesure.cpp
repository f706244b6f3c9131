/*
 * Times operations and prints each series as its best and median in milliseconds. Chronometrer
 * runs one side alone, while Comparer alternates a bare side and a program side within each round
 * and ends with the round-by-round ratio from RapportTours. All three share the anonymous duree,
 * median and resumer. ParcourirNu and InstructionNue step statements straight on SQLite's C API,
 * and MemoireProcessus reads /proc/self/status.
 */
#include "Mesure.h"

#include "data/Connexion.h"

#include <QElapsedTimer>
#include <QFile>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

double duree(const std::function<void()>& operation)
{
    QElapsedTimer chrono;
    chrono.start();
    operation();
    return chrono.nsecsElapsed() / 1e6;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    // Sorts a copy, then takes the middle value, or the mean of the two middle values. For
    // example, {4, 1, 3, 2} sorts to {1, 2, 3, 4} and gives (2 + 3) / 2 = 2.5.
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

Mesure resumer(const char* nom, const std::vector<double>& durees)
{
    const Mesure m {*std::min_element(durees.begin(), durees.end()), median(durees)};
    std::printf("%-58s meilleur %9.2f ms   médian %9.2f ms\n", nom, m.meilleur, m.median);
    return m;
}

}  // namespace

Mesure Chronometrer(const char* nom, int fois, const std::function<void()>& operation)
{
    std::vector<double> durees;
    for (int i = 0; i < fois; ++i)
        durees.push_back(duree(operation));
    return resumer(nom, durees);
}

Comparaison Comparer(const char* nomProgramme, const char* nomNu, int fois, const std::function<void()>& programme,
    const std::function<void()>& nu, const std::function<void()>& preparerNu, const std::function<void()>& finirNu)
{
    std::vector<double> cote, nus;
    // Each round times the bare side before the program side. preparerNu and finirNu run outside
    // the timer, so the links the bare side needs are undone before the program times making its
    // own.
    for (int i = 0; i < fois; ++i) {
        if (preparerNu)
            preparerNu();
        nus.push_back(duree(nu));
        if (finirNu)
            finirNu();
        cote.push_back(duree(programme));
    }
    Comparaison c;
    c.nu = resumer(nomNu, nus);
    c.programme = resumer(nomProgramme, cote);
    c.rapport = RapportTours("  rapport programme / nu, tour par tour", cote, nus);
    return c;
}

double RapportTours(const char* nom, std::vector<double> programme, std::vector<double> nu)
{
    std::vector<double> rapports;
    // Rounds are paired by index up to the shorter series. A zero bare time gives a ratio of 0
    // instead of a division by zero. For example, 12 ms against 4 ms gives 3.00.
    for (std::size_t i = 0; i < std::min(programme.size(), nu.size()); ++i)
        rapports.push_back(nu[i] > 0 ? programme[i] / nu[i] : 0.0);
    if (rapports.empty())
        return 0.0;
    const double m = median(rapports);
    std::printf("%-58s médian %6.2f x    (de %.2f à %.2f)\n", nom, m,
        *std::min_element(rapports.begin(), rapports.end()), *std::max_element(rapports.begin(), rapports.end()));
    return m;
}

double MemoireProcessus(const QByteArray& champ)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0.0;
    // The colon makes the match exact, so a field whose name only begins like `champ` is not
    // taken.
    const QByteArray debut = champ + ':';
    for (const QByteArray& ligne : f.readAll().split('\n'))
        if (ligne.startsWith(debut))
            return ligne.mid(debut.size()).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0.0;
}

double MemoireResidente()
{
    return MemoireProcessus("VmRSS");
}

qint64 ParcourirNu(sqlite3_stmt* stmt)
{
    qint64 somme = 0;
    const int n = sqlite3_column_count(stmt);
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        // Every row adds one, so rows without any number or text still count.
        ++somme;
        for (int c = 0; c < n; ++c) {
            switch (sqlite3_column_type(stmt, c)) {
            case SQLITE_INTEGER:
                somme += sqlite3_column_int64(stmt, c);
                break;
            case SQLITE_FLOAT:
                somme += qint64(sqlite3_column_double(stmt, c));
                break;
            case SQLITE_TEXT:
                somme += sqlite3_column_text(stmt, c)[0] + sqlite3_column_bytes(stmt, c);
                break;
            case SQLITE_BLOB: {
                // SQLite returns a null pointer for an empty blob, so its first byte is read only
                // when there is one.
                if (sqlite3_column_bytes(stmt, c) > 0)
                    somme += static_cast<const unsigned char*>(sqlite3_column_blob(stmt, c))[0];
                break;
            }
            default:
                break;
            }
        }
    }
    sqlite3_finalize(stmt);
    return somme;
}

qint64 InstructionNue(sqlite3* db, const Instruction& instruction)
{
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, instruction.sql.toUtf8().constData(), -1, &stmt, nullptr) != SQLITE_OK)
        throw ErreurBase(QString::fromUtf8(sqlite3_errmsg(db)));
    for (int i = 0; i < instruction.valeurs.size(); ++i) {
        const QVariant& v = instruction.valeurs.at(i);
        // Only Int and LongLong are bound as integers. Anything else, doubles included, is bound
        // as text.
        if (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int) {
            sqlite3_bind_int64(stmt, i + 1, v.toLongLong());
        } else {
            const QByteArray t = v.toString().toUtf8();
            // SQLITE_TRANSIENT makes SQLite keep its own copy, because `t` is freed at the end of
            // each iteration.
            sqlite3_bind_text(stmt, i + 1, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        }
    }
    // ParcourirNu finalizes the statement, so this function releases it once stepping ends.
    return ParcourirNu(stmt);
}
