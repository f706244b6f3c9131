#pragma once
// The program's refusal of a file chosen to be written (its own files). The platform knows nothing of the
// program's files: the start-up registers the check, and the file dialog (for a save) and the print dialog's
// file output apply it to the file chosen before any question about an existing file. A refused choice shows
// its message and comes to nothing: the file dialog's answer is a cancel, the print dialog stays open.

#include <QString>

#include <functional>

// `refus` gives the sentence to show, or an empty one when the file may be written.
void DefinirRefusEnregistrement(std::function<QString(const QString&)> refus);
// Shows the refusal of `fichier`, if any, over the window in front; true when it was refused.
bool EnregistrementRefuse(const QString& fichier);

// What keeps every writer of the program from writing at a path, as the program asks it before anything is
// made or asked (a folder or a file that may not be written, a read-only disk, a folder at the name, links that
// lead nowhere, taken where the system takes them): `raison` gives why, in French, to follow "... : ", or
// an empty text when the file may be written. The start-up registers it; the print dialog asks it of its file
// output before whether to replace a file there, so that it refuses what the print itself would refuse.
void DefinirVerificationEcriture(std::function<QString(const QString&)> raison);
