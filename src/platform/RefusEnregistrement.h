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
