/*
 * Puts test doubles in place of every platform service, all sharing one Etat. Tests queue answers
 * through the repondre… and imprimerDepuisApercu… methods before acting. Each double records what
 * it was asked, then takes the head of its queue; when that queue is empty it fails the current
 * test and returns a cancelling answer. Previews and prints are painted into PDFs in a temporary
 * folder owned by the state. The destructor first restores the previous services, then fails the
 * test if any queued answer was never asked for.
 */
#include "support/PlateformeScriptee.h"

#include "platform/RefusEnregistrement.h"

#include <QDialog>
#include <QDir>
#include <QPainter>
#include <QPrintEngine>
#include <QPrinter>
#include <QQueue>
#include <QTemporaryDir>
#include <QTest>

// The state shared by every double and the test: queues are consumed first in, first out, one
// entry per call, and the lists only grow.
struct PlateformeScriptee::Etat {
    struct ReponseMessage {
        Reponse reponse;
        std::function<void()> pendant;
    };
    // `pendant` runs before the answer is returned.
    QQueue<ReponseMessage> reponsesMessage;
    QQueue<std::optional<QString>> reponsesSaisie;
    QQueue<ReponseFichier> reponsesFichier;
    QQueue<bool> reponsesImprimante;
    struct ImpressionDepuisApercu {
        bool reussie;
        QString fichier;  // chosen by the test; empty for one in our folder
        ChoixImpression choix;
    };
    QQueue<ImpressionDepuisApercu> impressionsDepuisApercu;
    // Answers every default-printer request without using a queue; true until
    // definirImprimanteParDefaut changes it.
    bool imprimanteParDefaut = true;
    // Only the head is ever compared, so stops apply to successive prints in the order they were
    // queued.
    QQueue<int> arrets;
    // One entry per suivreImpression call; SuiviScripte keeps an index rather than a pointer,
    // because append may move the entries.
    QList<SuiviRendu> suivis;
    QQueue<std::function<int(QDialog&)>> reponsesDialogue;
    QStringList dialoguesMontres;

    QList<Lecteur> lecteurs;
    int largeurBureau = 1024;

    QList<Message> messages;
    QStringList saisies;
    QList<DemandeFichier> demandesFichier;
    QStringList aidesOuvertes;
    QList<QUrl> adressesOuvertes;
    QList<DocumentRendu> apercus;
    QList<DocumentRendu> impressions;

    // Removed with the state, so a test must read the rendered PDFs while the PlateformeScriptee
    // still lives.
    QTemporaryDir dossier;
    // A single counter for PDF names and for server job names, so no two outputs of one state
    // share a name.
    int documentsRendus = 0;

    // Example: a first call with "impression" gives "impression-1.pdf", and a next call with
    // "apercu" gives "apercu-2.pdf".
    QString nouveauPdf(const QString& prefixe)
    {
        return dossier.filePath(QStringLiteral("%1-%2.pdf").arg(prefixe).arg(++documentsRendus));
    }
};

namespace {

void echouer(const QString& raison)
{
    // Marks the current test failed, reported at this file; the calling double still returns its
    // cancelling answer.
    QTest::qFail(raison.toUtf8().constData(), __FILE__, __LINE__);
}

class MessagesScriptes : public BoiteMessages {
public:
    explicit MessagesScriptes(PlateformeScriptee::Etat& etat) : m_etat(etat) { }

    Reponse afficher(const Message& message) override
    {
        // Recorded before the queue is checked, so an unexpected message still appears in
        // messages().
        m_etat.messages.append(message);
        if (m_etat.reponsesMessage.isEmpty()) {
            echouer(QStringLiteral("Message inattendu : « %1 »").arg(message.texte));
            return ReponseEchappement(message.boutons);
        }
        const PlateformeScriptee::Etat::ReponseMessage r = m_etat.reponsesMessage.dequeue();
        // Runs while the program is still inside its call, as it would be while a modal box is up.
        if (r.pendant)
            r.pendant();
        return r.reponse;
    }

private:
    PlateformeScriptee::Etat& m_etat;
};

class SaisieScriptee : public BoiteSaisie {
public:
    explicit SaisieScriptee(PlateformeScriptee::Etat& etat) : m_etat(etat) { }

    std::optional<QString> demander(const QString& invite, const QString&, const QString&) override
    {
        // The prompt is recorded first; an empty queue gives nullopt, as for a cancelled entry.
        m_etat.saisies.append(invite);
        if (m_etat.reponsesSaisie.isEmpty()) {
            echouer(QStringLiteral("Saisie inattendue : « %1 »").arg(invite));
            return std::nullopt;
        }
        return m_etat.reponsesSaisie.dequeue();
    }

private:
    PlateformeScriptee::Etat& m_etat;
};

class FichiersScriptes : public DialogueFichier {
public:
    explicit FichiersScriptes(PlateformeScriptee::Etat& etat) : m_etat(etat) { }

    ReponseFichier montrer(const DemandeFichier& demande) override
    {
        m_etat.demandesFichier.append(demande);
        if (m_etat.reponsesFichier.isEmpty()) {
            echouer(QStringLiteral("Dialogue de fichier inattendu : « %1 » (%2)").arg(demande.titre, demande.filtre));
            // The cancelling answer is a default-built reply that keeps the filter index the
            // request came with.
            ReponseFichier annule;
            annule.indexFiltre = demande.indexFiltre;
            return annule;
        }
        return m_etat.reponsesFichier.dequeue();
    }

private:
    PlateformeScriptee::Etat& m_etat;
};

// The PDF printer's engine, saying that it makes the copies asked itself, as a print server's does; whatever
// it is sent lands in its PDF file all the same, so a test reads what a server would have been sent. As a
// print server's, it may keep that file to itself: the program then sees a printer, not a file.
class MoteurQuiCopie : public QPrintEngine {
public:
    MoteurQuiCopie(QPrintEngine& pdf, bool fichierCache) : m_pdf(pdf), m_fichierCache(fichierCache) { }
    void setProperty(PrintEnginePropertyKey cle, const QVariant& valeur) override { m_pdf.setProperty(cle, valeur); }
    QVariant property(PrintEnginePropertyKey cle) const override
    {
        // Claims multiple-copy support whatever the PDF engine says, so the code sends each page
        // once.
        if (cle == PPK_SupportsMultipleCopies)
            return true;
        // An empty name hides the output file from the program, which then sees a printer.
        if (cle == PPK_OutputFileName && m_fichierCache)
            return QString();
        return m_pdf.property(cle);
    }
    bool newPage() override { return m_pdf.newPage(); }
    bool abort() override { return m_pdf.abort(); }
    int metric(QPaintDevice::PaintDeviceMetric m) const override { return m_pdf.metric(m); }
    QPrinter::PrinterState printerState() const override { return m_pdf.printerState(); }

private:
    QPrintEngine& m_pdf;
    bool m_fichierCache;
};

class ImprimanteQuiCopie : public QPrinter {
public:
    explicit ImprimanteQuiCopie(bool serveur)
        : m_moteur((m_pdf.setOutputFormat(QPrinter::PdfFormat), *m_pdf.printEngine()), serveur)
    {
        // Properties and pages go through the wrapping engine; drawing uses the PDF printer's own
        // paint engine.
        setEngines(&m_moteur, m_pdf.paintEngine());
    }

private:
    QPrinter m_pdf;
    MoteurQuiCopie m_moteur;
};

class SuiviScripte : public SuiviImpression {
public:
    SuiviScripte(PlateformeScriptee::Etat& etat, qsizetype indice) : m_etat(etat), m_indice(indice) { }

    bool avancer(int page, int total) override
    {
        SuiviRendu& suivi = m_etat.suivis[m_indice];
        suivi.pages.append(page);
        suivi.total = total;
        // Example: with arrets {3}, pages 1 and 2 return true, page 3 dequeues the stop and
        // returns false, and every later call returns false. A stop for a page this print never
        // reaches stays queued for the next print.
        if (!suivi.arretee && !m_etat.arrets.isEmpty() && m_etat.arrets.head() == page) {
            m_etat.arrets.dequeue();
            suivi.arretee = true;
        }
        return !suivi.arretee;
    }

private:
    PlateformeScriptee::Etat& m_etat;
    qsizetype m_indice;
};

class ImpressionScriptee : public Impression {
public:
    explicit ImpressionScriptee(PlateformeScriptee::Etat& etat) : m_etat(etat) { }

    bool choisirImprimante(QPrinter& imprimante, const QString& titre) override
    {
        if (m_etat.reponsesImprimante.isEmpty()) {
            echouer(QStringLiteral("Choix d'imprimante inattendu : « %1 »").arg(titre));
            return false;
        }
        // false: the user cancelled, so nothing is recorded and the printer is left untouched.
        if (!m_etat.reponsesImprimante.dequeue())
            return false;
        // Whatever the code prints then lands in a file, never on a printer.
        const QString pdf = m_etat.nouveauPdf(QStringLiteral("impression"));
        imprimante.setOutputFormat(QPrinter::PdfFormat);
        imprimante.setOutputFileName(pdf);
        m_etat.impressions.append({titre, pdf});
        return true;
    }

    bool imprimanteParDefaut(QPrinter& imprimante, const QString& titre) override
    {
        // Uses no queue: every call succeeds while a default printer is present.
        if (!m_etat.imprimanteParDefaut)
            return false;
        const QString pdf = m_etat.nouveauPdf(QStringLiteral("impression"));
        imprimante.setOutputFormat(QPrinter::PdfFormat);
        imprimante.setOutputFileName(pdf);
        m_etat.impressions.append({titre, pdf});
        return true;
    }

    std::unique_ptr<SuiviImpression> suivreImpression(const QString& titre) override
    {
        m_etat.suivis.append({titre, {}, 0, false});
        // The index of the entry just appended, which is size() - 1.
        return std::make_unique<SuiviScripte>(m_etat, m_etat.suivis.size() - 1);
    }

    // Every page painted one by one, as the preview window paints the page it shows.
    void apercuPages(const DocumentPages& document) override
    {
        const QString pdf = m_etat.nouveauPdf(QStringLiteral("apercu"));
        {
            QPrinter imprimante;
            imprimante.setOutputFormat(QPrinter::PdfFormat);
            imprimante.setOutputFileName(pdf);
            imprimante.setPageLayout(document.page);
            imprimante.setFullPage(true);
            QPainter peintre(&imprimante);
            // Example with three pages: page 0 is painted, then newPage, page 1, newPage, page 2;
            // the first page needs no newPage.
            for (int i = 0; i < document.nombrePages; ++i) {
                if (i > 0)
                    imprimante.newPage();
                document.peindrePage(peintre, i);
            }
        }
        // The block has ended the painter, then the printer, so the PDF is complete before it is
        // recorded and before any print from this preview starts.
        m_etat.apercus.append({document.titre, pdf, document.page.orientation()});
        imprimerSiDemande(document.titre, document.page.orientation(), document.imprimer);
    }

    void imprimerSiDemande(const QString& titre, QPageLayout::Orientation orientation,
        const std::function<void(QPrinter*)>& dessiner)
    {
        // No queued print: the preview only, with no failure.
        if (m_etat.impressionsDepuisApercu.isEmpty())
            return;
        const PlateformeScriptee::Etat::ImpressionDepuisApercu demande = m_etat.impressionsDepuisApercu.dequeue();
        // As the print dialog's file output: a file the program refuses is refused there, and nothing prints.
        if (!demande.fichier.isEmpty() && EnregistrementRefuse(demande.fichier))
            return;
        const bool reussie = demande.reussie;
        const ChoixImpression& choix = demande.choix;
        const bool serveur = !choix.dossierServeur.isEmpty();
        // The target: empty for a failing printer; for a server, "travail-N" in its folder, using
        // the shared counter; otherwise the test's file, or a new PDF in our folder.
        const QString cible = !reussie ? QString()
            : serveur ? QDir(choix.dossierServeur).filePath(QStringLiteral("travail-%1").arg(++m_etat.documentsRendus))
            : !demande.fichier.isEmpty() ? demande.fichier
                                         : m_etat.nouveauPdf(QStringLiteral("impression"));
        {
            const std::unique_ptr<QPrinter> tenue = choix.copiesParImprimante || serveur
                ? std::make_unique<ImprimanteQuiCopie>(serveur)
                : std::make_unique<QPrinter>();
            QPrinter& imprimante = *tenue;
            if (choix.copiesParImprimante || serveur) {
                // Straight to its engine: a name ending in .pdf would give the printer a plain PDF engine.
                imprimante.printEngine()->setProperty(QPrintEngine::PPK_OutputFileName, cible);
            } else {
                // When the print fails, `cible` is empty, which leaves the PDF printer with
                // nowhere to write.
                imprimante.setOutputFileName(cible);
                // A failing printer: a PDF printer with nowhere to write, which refuses to begin (an empty
                // name sets the printer back to the native format, hence the format after it).
                imprimante.setOutputFormat(QPrinter::PdfFormat);
            }
            if (choix.papier.isValid())
                imprimante.setPageSize(choix.papier);
            imprimante.setPageOrientation(orientation);
            // As Qt's dialog leaves the printer.
            if (choix.dePage > 0) {
                // With dePage at 0 the range is left as the printer's own, so every page prints.
                imprimante.setPrintRange(QPrinter::PageRange);
                imprimante.setFromTo(choix.dePage, choix.aPage);
            }
            imprimante.setPageOrder(choix.ordreInverse ? QPrinter::LastPageFirst : QPrinter::FirstPageFirst);
            imprimante.setCopyCount(choix.copies);
            imprimante.setCollateCopies(choix.assemblees);
            // The printer is destroyed at the end of the block, closing its output before the
            // print is recorded.
            dessiner(&imprimante);
        }
        // Only a successful print is recorded; a failing or refused one leaves impressions()
        // unchanged.
        if (reussie)
            m_etat.impressions.append({titre, cible, orientation});
    }

private:
    PlateformeScriptee::Etat& m_etat;
};

class AideScriptee : public VisionneuseAide {
public:
    explicit AideScriptee(PlateformeScriptee::Etat& etat) : m_etat(etat) { }

    bool ouvrir(const QString& fichier) override
    {
        // Every help file asked for is recorded and reported as opened; nothing is shown.
        m_etat.aidesOuvertes.append(fichier);
        return true;
    }

private:
    PlateformeScriptee::Etat& m_etat;
};

class NavigateurScripte : public Navigateur {
public:
    explicit NavigateurScripte(PlateformeScriptee::Etat& etat) : m_etat(etat) { }

    bool ouvrir(const QUrl& adresse) override
    {
        m_etat.adressesOuvertes.append(adresse);
        return true;
    }

private:
    PlateformeScriptee::Etat& m_etat;
};

class LecteursScriptes : public SourceLecteurs {
public:
    explicit LecteursScriptes(PlateformeScriptee::Etat& etat) : m_etat(etat) { }

    // A copy of the list set by definirLecteurs; empty until it is set.
    QList<Lecteur> lecteurs() override { return m_etat.lecteurs; }

private:
    PlateformeScriptee::Etat& m_etat;
};

class EcranScripte : public Ecran {
public:
    explicit EcranScripte(PlateformeScriptee::Etat& etat) : m_etat(etat) { }

    int largeurBureau() override { return m_etat.largeurBureau; }

private:
    PlateformeScriptee::Etat& m_etat;
};

class DialoguesScriptes : public AfficheurDialogues {
public:
    explicit DialoguesScriptes(PlateformeScriptee::Etat& etat) : m_etat(etat) { }

    int montrerModal(QDialog& dialogue) override
    {
        // The object name is recorded before the queue is checked; a dialog without one is
        // recorded as an empty string.
        m_etat.dialoguesMontres.append(dialogue.objectName());
        if (m_etat.reponsesDialogue.isEmpty()) {
            echouer(QStringLiteral("Dialogue inattendu : %1").arg(dialogue.objectName()));
            return QDialog::Rejected;
        }
        // The script works on the dialog as the program built it, which is never shown, and its
        // return value becomes the dialog's result.
        return m_etat.reponsesDialogue.dequeue()(dialogue);
    }

private:
    PlateformeScriptee::Etat& m_etat;
};

}  // namespace

// The state is made first, because every double keeps a reference to it; the doubles replace the
// platform services for as long as m_remplacement lives.
PlateformeScriptee::PlateformeScriptee() : m_etat(std::make_unique<Etat>())
{
    ServicesPlateforme doubles;
    doubles.messages = std::make_unique<MessagesScriptes>(*m_etat);
    doubles.saisie = std::make_unique<SaisieScriptee>(*m_etat);
    doubles.fichiers = std::make_unique<FichiersScriptes>(*m_etat);
    doubles.impression = std::make_unique<ImpressionScriptee>(*m_etat);
    doubles.aide = std::make_unique<AideScriptee>(*m_etat);
    doubles.navigateur = std::make_unique<NavigateurScripte>(*m_etat);
    doubles.lecteurs = std::make_unique<LecteursScriptes>(*m_etat);
    doubles.ecran = std::make_unique<EcranScripte>(*m_etat);
    doubles.dialogues = std::make_unique<DialoguesScriptes>(*m_etat);
    m_remplacement = std::make_unique<RemplacementServices>(std::move(doubles));
}

PlateformeScriptee::~PlateformeScriptee()
{
    // The doubles hold a reference to the state: put the previous services
    // back before the state goes.
    m_remplacement.reset();

    // After a failure the code may well have stopped short; one failure is
    // enough.
    if (QTest::currentTestFailed())
        return;
    // Only answer queues count here; settings such as printers, drives and desktop width are never
    // reported as left over.
    QStringList restants;
    if (!m_etat->reponsesMessage.isEmpty())
        restants << QStringLiteral("%1 message(s)").arg(m_etat->reponsesMessage.size());
    if (!m_etat->reponsesSaisie.isEmpty())
        restants << QStringLiteral("%1 saisie(s)").arg(m_etat->reponsesSaisie.size());
    if (!m_etat->reponsesFichier.isEmpty())
        restants << QStringLiteral("%1 dialogue(s) de fichier").arg(m_etat->reponsesFichier.size());
    if (!m_etat->reponsesImprimante.isEmpty())
        restants << QStringLiteral("%1 choix d'imprimante").arg(m_etat->reponsesImprimante.size());
    if (!m_etat->impressionsDepuisApercu.isEmpty())
        restants << QStringLiteral("%1 impression(s) depuis l'aperçu").arg(m_etat->impressionsDepuisApercu.size());
    if (!m_etat->arrets.isEmpty())
        restants << QStringLiteral("%1 arrêt(s) d'impression").arg(m_etat->arrets.size());
    if (!m_etat->reponsesDialogue.isEmpty())
        restants << QStringLiteral("%1 dialogue(s)").arg(m_etat->reponsesDialogue.size());
    if (!restants.isEmpty())
        echouer(
            QStringLiteral("Réponses préparées mais jamais demandées : %1").arg(restants.join(QStringLiteral(", "))));
}

void PlateformeScriptee::repondreMessage(Reponse reponse, std::function<void()> pendant)
{
    m_etat->reponsesMessage.enqueue({reponse, std::move(pendant)});
}

void PlateformeScriptee::repondreSaisie(std::optional<QString> reponse)
{
    m_etat->reponsesSaisie.enqueue(std::move(reponse));
}

void PlateformeScriptee::repondreFichier(ReponseFichier reponse)
{
    m_etat->reponsesFichier.enqueue(std::move(reponse));
}

void PlateformeScriptee::repondreImprimante(bool accepte)
{
    m_etat->reponsesImprimante.enqueue(accepte);
}

void PlateformeScriptee::imprimerDepuisApercu(bool reussie)
{
    // A successful print goes to a new PDF in our folder, and a failing one to a printer with no
    // output; either way the page range, copies and paper are the defaults of ChoixImpression.
    m_etat->impressionsDepuisApercu.enqueue({reussie, {}, {}});
}

void PlateformeScriptee::imprimerDepuisApercuVers(const QString& fichier, const ChoixImpression& choix)
{
    // Always a successful print, but a file that EnregistrementRefuse refuses still uses up this
    // request, and nothing is printed or recorded.
    m_etat->impressionsDepuisApercu.enqueue({true, fichier, choix});
}

void PlateformeScriptee::arreterImpressionALaPage(int page)
{
    m_etat->arrets.enqueue(page);
}

QList<SuiviRendu> PlateformeScriptee::suivis() const
{
    // A copy taken when called, so a test reads it after the action that printed.
    return m_etat->suivis;
}

void PlateformeScriptee::definirImprimanteParDefaut(bool presente)
{
    m_etat->imprimanteParDefaut = presente;
}

void PlateformeScriptee::repondreDialogue(std::function<int(QDialog&)> script)
{
    m_etat->reponsesDialogue.enqueue(std::move(script));
}

QStringList PlateformeScriptee::dialoguesMontres() const
{
    return m_etat->dialoguesMontres;
}

void PlateformeScriptee::definirLecteurs(QList<Lecteur> lecteurs)
{
    m_etat->lecteurs = std::move(lecteurs);
}

void PlateformeScriptee::definirLargeurBureau(int largeur)
{
    m_etat->largeurBureau = largeur;
}

QList<Message> PlateformeScriptee::messages() const
{
    return m_etat->messages;
}

QStringList PlateformeScriptee::saisies() const
{
    return m_etat->saisies;
}

QList<DemandeFichier> PlateformeScriptee::demandesFichier() const
{
    return m_etat->demandesFichier;
}

QStringList PlateformeScriptee::aidesOuvertes() const
{
    return m_etat->aidesOuvertes;
}

QList<QUrl> PlateformeScriptee::adressesOuvertes() const
{
    return m_etat->adressesOuvertes;
}

QList<DocumentRendu> PlateformeScriptee::apercus() const
{
    return m_etat->apercus;
}

QList<DocumentRendu> PlateformeScriptee::impressions() const
{
    return m_etat->impressions;
}
