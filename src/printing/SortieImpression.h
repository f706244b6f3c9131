#pragma once
// A print goes to a printer, or to a PDF file when the user chose one in the print dialog. Qt's PDF output
// tells nothing of a write that failed (the painter ends well, the printer says it is idle): a full disk
// would leave an empty or cut file where the collector expects his list. So a PDF file is made in memory
// first, then written whole or not at all.

#include <QString>

#include <functional>

class QPrinter;

struct ResultatImpression {
    bool reussie = true;
    // When the PDF file could not be written: the sentence naming it and why; empty for a printer's failure.
    QString echecFichier;
};

// Runs `peindre` (false when the painter or the printer failed) on `imprimante`. A printer that writes a
// file is given a file in memory to write instead, with every setting the user chose kept; its bytes then go
// to the chosen file through `EcrireFichierVerifie`, which keeps an earlier file of that name on a failure.
ResultatImpression ImprimerVerifie(QPrinter& imprimante, const std::function<bool(QPrinter&)>& peindre);
