#pragma once

#include <QString>

// The inventory of the first collection of the program folder (a copy of the demonstration data, given one of
// every stamp, variety and cancellation of its catalogue), printed to the PDF file `fichier` with `copies`
// copies collated, as the collector prints it from its preview: the PDF's size,
// the time and the process's peak resident memory (VmHWM). Run in a fresh process, so that the peak is this
// print's. False when the data could not be opened.
bool MesurerImpressionPdf(const QString& fichier, int copies);

// The peak that MesurerImpressionPdf printed, read back from its output; negative when there is none.
double PicLu(const QByteArray& sortie);
