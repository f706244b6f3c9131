#pragma once

#include <QString>

// The start-up on a large personal database (`grande/ovlcfr02.mdb` of the synthetic folder, made by
// construire_donnees with its collections and holdings counts): the time until the main window is up and
// what the process reads meanwhile, beside the start check alone, each in fresh processes of this program.
// `source` is the synthetic folder; nothing is written into it.
void ComparerDemarrages(const QString& source);
// One start-up (`controleSeul`: the start check alone) on the program folder `dossier`, in this process,
// printed as a line ComparerDemarrages reads back. False when the program did not start.
bool MesurerDemarrage(const QString& dossier, bool controleSeul);
