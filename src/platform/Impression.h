#pragma once

#include <QPageLayout>
#include <QString>

#include <functional>
#include <memory>

class QPainter;
class QPrinter;

// A document whose pages are painted one at a time, as a preview shows them.
struct DocumentPages {
    QString titre;
    QPageLayout page;  // the paper and orientation the pages were laid out for
    int nombrePages = 0;
    // Paints page `page` (0-based) with the origin at the paper's top-left corner; the painter's device
    // gives the scale through its logical resolution.
    std::function<void(QPainter&, int)> peindrePage;
    // The whole document on the printer the user chose; it reports its own failure.
    std::function<void(QPrinter*)> imprimer;
};

// The window that follows a print under way: the page being painted, of how many, and a button to stop
// it. It shows only once the print has lasted a moment, and while it is up the program answers the user
// between two pages.
class SuiviImpression {
public:
    virtual ~SuiviImpression();
    // Page `page` (from 1) of `total` is about to be painted; false once the user has asked to stop.
    virtual bool avancer(int page, int total) = 0;
};

class Impression {
public:
    virtual ~Impression();
    // The print dialog; false when the user cancels.
    virtual bool choisirImprimante(QPrinter& imprimante, const QString& titre) = 0;
    // A modal, maximised preview that paints only the page it shows; printing from it goes through
    // `imprimer`.
    virtual void apercuPages(const DocumentPages& document) = 0;
    // The machine's default printer, ready to print `titre` with no dialog; false when there is none.
    virtual bool imprimanteParDefaut(QPrinter& imprimante, const QString& titre);
    // The window following the print of `titre`, for the time of that print.
    virtual std::unique_ptr<SuiviImpression> suivreImpression(const QString& titre) = 0;
};

class ImpressionQt : public Impression {
public:
    bool choisirImprimante(QPrinter& imprimante, const QString& titre) override;
    void apercuPages(const DocumentPages& document) override;
    std::unique_ptr<SuiviImpression> suivreImpression(const QString& titre) override;
};

// The file a PDF named `nom` in the print dialog is written to: Qt's dialog gives the printer a relative name
// under the home folder, whatever the program's current folder.
QString CheminSortieImpression(const QString& nom);

// The sentence saying that the PDF file `fichier` cannot be written and why (`raison`, to follow "... : "): the
// print dialog's refusal and a print that failed on the file read alike.
QString PhraseSortieImpossible(const QString& fichier, const QString& raison);

bool ChoisirImprimante(QPrinter& imprimante, const QString& titre);
void AfficherApercuPages(const DocumentPages& document);
bool PreparerImprimanteParDefaut(QPrinter& imprimante, const QString& titre);
std::unique_ptr<SuiviImpression> SuivreImpression(const QString& titre);
