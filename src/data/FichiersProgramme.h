#pragma once
// The program's own files: those it holds open or reads from its folder. A file the collector asks the
// program to write never takes the place of one of them, and at start each database and the workgroup file
// must be what the program reads in it.

#include "data/Schema.h"

#include <QString>

// The other files of the program folder that the program reads or that hold what it reads.
inline const QString NomFichierAide = QStringLiteral("OVFRANCE.HLP");
// The département map's picture.
inline const QString FichierCarteDepartements = QStringLiteral("CarteDepartements.png");
// The image of the catalogue disc, mounted to read the pictures.
inline const QString FichierImageDisque = QStringLiteral("DisqueCatalogue.iso");

// Which of the program's files writing at `chemin` would replace, in words ("la base personnelle"); empty
// when none. Decided by the file itself, not by how its name is spelt: an existing file (behind its links)
// by its device and inode; a file still to be made (behind its links too, where the last one leads) by its
// folder, resolved, and its name, ignoring case, as the program looks its files up. The databases' journals
// are refused by name, whether there or not, and so is a link of such a name on the way.
QString FichierDuProgramme(const QString& chemin);

// The sentence refusing `chemin` as the file a write would make or replace; empty when it may be written.
QString RefusFichierDuProgramme(const QString& chemin);

// The sentence saying that the disk under the personal database `chemin` failed (SQLite's I/O error `code`, a
// refused write told apart from a read), in the start's own words, without the program's stop: whatever else
// meets the failing disk (a backup reading the file) tells it as the start does, not as damage.
QString PhraseDisqueBasePerso(const QString& chemin, int code);

// Why the database open on `cnx` is not the one `schema` describes: a table or column the program reads is
// missing; empty when every one is there. Reads only.
QString DefautSchema(const Connexion& cnx, BaseSchema schema);

// What keeps the program from starting on the files of its folder: a folder or a file the user may not read
// in the place of one of them, the workgroup file that is not one or does not hold the program's account, a
// catalogue or a personal database that is not a database or lacks a table or column the program reads, a
// personal database with a damaged page. The sentence naming the file and what is wrong, or empty. A missing
// personal database or workgroup file is no refusal here (the screens come up empty); a missing catalogue is
// told before. Nothing is created, and nothing written but the undoing of an interrupted write: the workgroup
// file is read, each database opened read-only and closed again. A personal database left with the journal of
// an interrupted write is opened to write, so that the write is undone as the program's opener would undo it,
// then checked as any other; when the file or its folder cannot be written, the write cannot be undone, and
// that is the refusal.
QString RefusDemarrage();
