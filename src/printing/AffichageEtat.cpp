/*
 * Shows a list's report, from its statement to its preview. AfficherEtatListe makes the temporary
 * links and opens the statement, then writes the collection title, the detail's bindings and the
 * secondary heading into the layout before MontrerEtat lays out the pages and opens the preview.
 * The preview paints from one layout and prints from a copy that is laid out again for the
 * printer's paper. On success the rows are closed before the links are dropped; each failure ends
 * in one of the Signaler messages.
 */
#include "printing/AffichageEtat.h"

#include "data/Recordset.h"
#include "data/Source.h"
#include "platform/Impression.h"
#include "platform/Messages.h"
#include "platform/Sablier.h"
#include "printing/SortieImpression.h"
#include "shell/CollectionOuverte.h"

#include <QDialog>
#include <QLabel>
#include <QPageRanges>
#include <QPainter>
#include <QPrinter>

#include <new>

LiensTemporaires::LiensTemporaires(const QList<std::pair<QString, QString>>& liens)
{
    try {
        for (const auto& [nom, table] : liens) {
            CreerTableLiee(*CnxPerso, nom, CheminBaseCatalogue(), table);
            // A name is kept only once its link exists, so on a throw supprimer drops just the
            // links made before it, and the exception goes on to the caller.
            m_noms << nom;
        }
    } catch (...) {
        supprimer();
        throw;
    }
}

LiensTemporaires::~LiensTemporaires()
{
    supprimer();
}

void LiensTemporaires::supprimer(const QStringList& autres)
{
    QStringList noms = m_noms;
    for (const QString& nom : autres)
        if (!noms.contains(nom))
            noms << nom;
    // Cleared before the drops, so the destructor that follows an explicit call does not try these
    // names again.
    m_noms.clear();
    for (const QString& nom : noms) {
        try {
            // Each name is tried on its own: one that fails does not keep the others from being
            // dropped.
            SupprimerTableLiee(*CnxPerso, nom);
        } catch (const ErreurBase&) {
            // A temporary view goes with the connection anyway.
        }
    }
}

QString TitreCollection(const QString& nomCollection)
{
    // For example "films" gives "Collection FILMS".
    return QStringLiteral("Collection ") + nomCollection.toUpper();
}

void AppliquerFormatNombre(ControleEtat& zone, const QString& format)
{
    // The layouts already align each formatted column; the format is all a box needs.
    zone.format = format;
}

void SignalerErreurImpression(const Etat& etat, const QString& echecFichier)
{
    // A PDF file that could not be written: the file and the reason, not a missing printer.
    if (!echecFichier.isEmpty())
        AfficherMessage(QStringLiteral("Une erreur d'impression s'est produite. ") + echecFichier);
    else if (!etat.phraseErreurImpression.isEmpty())
        AfficherMessage(QStringLiteral("Une erreur d'impression s'est produite. ") + etat.phraseErreurImpression);
    else
        AfficherMessage(QStringLiteral("L'impression n'a pas pu se faire : l'imprimante est absente ou a refusé le document."),
            Boutons::OK, Icone::Critique);
}

void SignalerMemoireManquante()
{
    AfficherMessage(QStringLiteral("Le document n'a pas pu être fait : la mémoire manque."), Boutons::OK, Icone::Critique);
}

namespace {

// A range wholly past the end of a document of `nombrePages` pages.
void signalerPagesAbsentes(const QPageRanges& demandees, int nombrePages)
{
    // With 1 page the message reads "n'a qu'une page", with 3 "n'a que 3 pages".
    const QString compte = nombrePages == 1 ? QStringLiteral("qu'une page") : QStringLiteral("que %1 pages").arg(nombrePages);
    AfficherMessage(QStringLiteral("Les pages demandées (%1) n'existent pas : le document n'a %2. Rien n'a été imprimé.")
                        .arg(demandees.toString(), compte),
        Boutons::OK, Icone::Exclamation);
}

}  // namespace

void MontrerEtat(const Etat& etat, const DonneesEtat& donnees)
{
    // Laid out once for the default paper; the preview paints only the pages the user looks at.
    QPrinter modele;
    // The orientation is set before the layout is read, so HauteurUtile measures the page the
    // report will really use.
    modele.setPageOrientation(etat.orientation);
    const QPageLayout page = modele.pageLayout();
    MiseEnPage mise;
    try {
        mise = Paginer(etat, donnees, HauteurUtile(etat, page));
    } catch (const std::bad_alloc&) {
        SignalerMemoireManquante();
        return;
    }
    // A separate copy, because the print may lay itself out again for other paper while the
    // preview keeps painting from `mise`.
    MiseEnPage miseImpression = mise;
    // A page the preview could not paint says so once; the preview goes on, and closing it ends the report.
    bool manqueSignale = false;

    DocumentPages document;
    document.titre = etat.legende;
    document.page = page;
    document.nombrePages = mise.nombrePages();
    // These callbacks hold this function's locals by reference, so they must not be kept past the
    // preview call below.
    document.peindrePage = [&](QPainter& peintre, int numero) {
        peintre.save();
        // Layout units are twips, 1440 to the inch: at 96 dpi the scale is 96 / 1440 ≈ 0.067, so a
        // 1440-twip inch paints as 96 pixels.
        const double echelle = peintre.device()->logicalDpiX() / 1440.0;
        peintre.scale(echelle, echelle);
        // The catch sits between save and restore, so a page that ran out of memory still leaves
        // the painter unscaled for the next page.
        try {
            PeindrePage(peintre, etat, donnees, mise, numero);
        } catch (const std::bad_alloc&) {
            if (!manqueSignale) {
                manqueSignale = true;
                SignalerMemoireManquante();
            }
        }
        peintre.restore();
    };
    // A printer of other paper lays the report out again for itself.
    document.imprimer = [&](QPrinter* imprimante) {
        // Pages chosen wholly past the end are said before a printer starts a job, or a file is made, for nothing.
        try {
            MettreEnPagePour(*imprimante, etat, donnees, miseImpression);
        } catch (const std::bad_alloc&) {
            SignalerMemoireManquante();
            return;
        }
        // Paginer always makes at least one page, so an empty list here means every chosen page
        // lies past the end.
        if (PagesChoisies(*imprimante, miseImpression.nombrePages()).isEmpty()) {
            signalerPagesAbsentes(imprimante->pageRanges(), miseImpression.nombrePages());
            return;
        }
        const ResultatImpression resultat = ImprimerVerifie(*imprimante, etat.legende,
            [&](QPrinter& sortie, const AvancerImpression& avancer) {
                return ImprimerEtat(sortie, etat, donnees, miseImpression, avancer);
            });
        // A print the user stopped says nothing; only a failure that was not a stop is reported.
        if (resultat.memoireManquante)
            SignalerMemoireManquante();
        else if (!resultat.reussie && !resultat.arretee)
            SignalerErreurImpression(etat, resultat.echecFichier);
    };
    AfficherApercuPages(document);
}

bool AfficherEtatListe(ImpressionListe& impression, QDialog* dialogue)
{
    Sablier sablier;
    Recordset rstImpression;
    std::unique_ptr<LiensTemporaires> liens;
    try {
        liens = std::make_unique<LiensTemporaires>(impression.liens);
        rstImpression = impression.instruction.ouvrir(CnxPerso);
    } catch (const ErreurBase& e) {
        liens.reset();
        // The wait pointer is put back before any message, and before the preview further down.
        sablier.restaurer();
        AfficherMessage(e.message(), Boutons::OK, Icone::Exclamation, QStringLiteral("Erreur"));
        return false;
    } catch (const std::bad_alloc&) {
        liens.reset();
        sablier.restaurer();
        SignalerMemoireManquante();
        return false;
    }

    Etat& etat = impression.etat;
    // A layout without this section or box keeps its own caption.
    if (ControleEtat* titre = ControleParNom(etat, QStringLiteral("SectionEnteteEtat"), QStringLiteral("LabelCollection")))
        titre->legende = TitreCollection(NomCollectionOuverte());
    for (const LiaisonZone& l : impression.liaisons) {
        ControleEtat* zone = ControleParNom(etat, QStringLiteral("SectionDetail"), l.zone);
        // A binding whose box the layout lacks is skipped.
        if (!zone)
            continue;
        zone->champ = l.champ;
        // An empty format leaves the box's own format as it was.
        if (!l.format.isEmpty())
            AppliquerFormatNombre(*zone, l.format);
    }
    if (!impression.enteteID2.isEmpty())
        if (ControleEtat* entete = ControleParNom(etat, QStringLiteral("SectionEntetePage"), QStringLiteral("LabelID2")))
            entete->legende = impression.enteteID2;

    // The dialog closes only here, once the links and the statement have succeeded; every failure
    // above returns with it still open.
    if (dialogue) {
        dialogue->hide();
        dialogue->accept();
    }
    sablier.restaurer();

    const DonneesRecordset donnees(rstImpression);
    MontrerEtat(etat, donnees);
    // The rows are closed before the links are dropped, since the statement reads the catalogue
    // tables through those links.
    rstImpression.Close();
    RendreMemoireLibre();
    liens.reset();
    return true;
}
