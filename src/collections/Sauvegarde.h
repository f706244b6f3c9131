#pragma once
// The backup of the personal database: a copy of the whole file, every collection and table included,
// that the import restores.

#include "data/Connexion.h"

#include <QString>

// Copies the personal database into `cible` through SQLite's online backup, so that the copy is consistent
// even while the program, or another, has the database open: the copy is written to a temporary file beside
// the target, then renamed over it, so an existing target is either wholly replaced or left as it was. Behind
// symbolic links the target is the file the last one leads to, and the links stay. A temporary
// file that a backup to the same target left behind, killed before its end, is removed first; one that another
// backup is still writing is left to it.
// The personal database itself as the target is refused, as `RefusSauvegarde` refuses. Throws ErreurBase.
void SauvegarderBasePerso(const Connexion& perso, const QString& cible);

// What keeps a backup from being written at `cible`, as the collector reads it, told before anything is made
// or asked: the personal database itself, one of the program's files, a chain of links that ends on a link, a
// folder or a file that may not be written. Empty when the backup may go on.
QString RefusSauvegarde(const Connexion& perso, const QString& cible);
