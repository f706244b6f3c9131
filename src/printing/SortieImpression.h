#pragma once
// A print goes to a printer, or to a PDF file when the user chose one in the print dialog. Qt's PDF output
// tells nothing of a write that failed (the painter ends well, the printer says it is idle): a full disk
// would leave an empty or cut file where the collector expects his list. So a PDF file is painted into a new
// file beside the one chosen, checked whole there, and only then given its name; the document is never held
// in memory, however many pages and copies it has.

#include <QString>

#include <functional>

class QPrinter;

struct ResultatImpression {
    bool reussie = true;
    // The user stopped it: nothing was left and nothing more is to be said.
    bool arretee = false;
    // The memory a page or the document needed was refused.
    bool memoireManquante = false;
    // When the PDF file could not be written: the sentence naming it and why; empty for a printer's failure.
    QString echecFichier;
};

// Told before each page is painted: that page (from 1) and of how many; false once the print is stopped,
// and the painting then ends at once.
using AvancerImpression = std::function<bool(int page, int total)>;

// Runs `peindre` (false when the painter or the printer failed) on `imprimante`, its progress shown in the
// platform's window titled `titre` when it lasts. A printer that writes a file is given instead a new file
// beside it to write, with every setting the user chose kept; that file takes the chosen name only once it is
// whole, synced and closed, and an earlier file of that name is kept on a failure. Stopped, the printer is
// told to abort, no file is left, and a print server is sent nothing.
ResultatImpression ImprimerVerifie(QPrinter& imprimante, const QString& titre,
    const std::function<bool(QPrinter&, const AvancerImpression&)>& peindre);
