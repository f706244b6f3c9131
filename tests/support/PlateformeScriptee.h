#pragma once

#include "platform/Plateforme.h"

#include <QList>
#include <QPageLayout>
#include <QPageSize>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

// A PDF the doubles rendered instead of showing a preview or printing.
struct DocumentRendu {
    QString titre;
    QString fichierPdf;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
};

// What the user chooses in the print dialog opened from a preview, set on the printer as the dialog sets it.
struct ChoixImpression {
    int dePage = 0, aPage = 0;  // "Pages de … à …" (from 1); 0: every page
    bool ordreInverse = false;  // "Ordre inverse"
    int copies = 1;
    bool assemblees = true;  // "Assembler"
    QPageSize papier;        // invalid: the printer's own
    // A printer that makes the copies itself, as a print server does: it is sent each page once.
    bool copiesParImprimante = false;
    // Set: a print server's printer, which the program sees as no file. It makes its copies itself and paints
    // into a new file of this folder, as the print system does in its temporary folder, for the server to read
    // once the painter ends; see impressions().
    QString dossierServeur;
};

// A print followed page by page: what its window would have said.
struct SuiviRendu {
    QString titre;
    QList<int> pages;  // each page announced, from 1, in order
    int total = 0;     // of how many, as last announced
    bool arretee = false;
};

// While it lives, every platform service is a double: dialogs take their
// answers from queues the test fills, and everything shown is recorded. A
// dialog with no queued answer fails the current test and gets the cancelling
// answer; answers left over at destruction fail it too. No window ever opens.
class PlateformeScriptee {
public:
    PlateformeScriptee();
    ~PlateformeScriptee();
    PlateformeScriptee(const PlateformeScriptee&) = delete;
    PlateformeScriptee& operator=(const PlateformeScriptee&) = delete;

    // `pendant`, if given, runs while the message is up, before its answer: a modal box runs the event
    // loop (timers fire, queued calls run) and takes the activation from the program's window.
    void repondreMessage(Reponse reponse, std::function<void()> pendant = {});
    void repondreSaisie(std::optional<QString> reponse);
    void repondreFichier(ReponseFichier reponse);
    // true: the printer is set to write a PDF in our folder, see impressions().
    void repondreImprimante(bool accepte);
    // The user prints from the next preview: true to a PDF in our folder (see impressions()),
    // false to a printer that fails.
    void imprimerDepuisApercu(bool reussie);
    // The user prints from the next preview to the PDF file `fichier`, as the print dialog's file output,
    // with the pages, order, copies and paper of `choix`.
    void imprimerDepuisApercuVers(const QString& fichier, const ChoixImpression& choix = {});
    // The user stops the next print that follows its pages, on its window, when page `page` (from 1) is
    // about to be painted.
    void arreterImpressionALaPage(int page);
    // Whether the machine has a default printer (yes until set); it writes a PDF in our folder, see impressions().
    void definirImprimanteParDefaut(bool presente);
    // A modal dialog of the program is answered by `script`, which works its controls as the user would
    // (fills boxes, clicks OK) and returns the dialog's result; nothing waits.
    void repondreDialogue(std::function<int(QDialog&)> script);

    void definirLecteurs(QList<Lecteur> lecteurs);
    void definirLargeurBureau(int largeur);  // 1024 until set

    QList<Message> messages() const;
    QStringList saisies() const;  // the prompts
    QList<DemandeFichier> demandesFichier() const;
    QStringList aidesOuvertes() const;
    QList<QUrl> adressesOuvertes() const;
    QList<DocumentRendu> apercus() const;
    QList<DocumentRendu> impressions() const;  // printers chosen, with the PDF they write to
    QList<SuiviRendu> suivis() const;          // the prints followed page by page
    QStringList dialoguesMontres() const;      // object names of the modal dialogs shown

    struct Etat;

private:
    std::unique_ptr<Etat> m_etat;
    std::unique_ptr<RemplacementServices> m_remplacement;
};
