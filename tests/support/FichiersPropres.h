#pragma once
// The program's own files of a test folder, each reached by the spellings a save must see through: a write
// the collector names is refused on any of them, whatever the spelling.

#include "support/DossierTest.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// The rows of a case about the program's files: "ecrivain" (one of `ecrivains`, the ways the case writes),
// "nom" (the file of the test folder), "quoi" (what the program calls it in its refusal) and "orthographe"
// (how the path is spelt), one row for each writer, file and spelling: the personal database, the catalogue,
// a file lying beside the catalogue under its journal's name, the workgroup file. `autres` adds the files of the
// folder that the program only reads (help, map).
void LignesFichiersPropres(const QStringList& ecrivains = {QString()}, bool autres = false);

// Makes the file `nom` in `dossier` when it is one the fixture does not hold, then returns the path to it
// spelt as `orthographe` says: as it is, through "./" or "..", in another case, through a symbolic link made
// in `ailleurs`, or through a hard link made beside it.
QString CheminOrthographie(const DossierTest& dossier, const QString& nom, const QString& orthographe,
    const QTemporaryDir& ailleurs);

// The bytes of a file, or "(absent)".
QByteArray OctetsFichier(const QString& chemin);
