/*
 * Prints numbered thumbnails on sheets of a hundred. PlacerImagette turns a number's 1-based rank
 * into its page and cell, and TailleNaturelleMm and AjusterImagette size each picture.
 * PeindreImagettes paints the sheets in order, starting a new page when the first number of that
 * page comes. ImprimerImagettes prepares the default printer, asks about colour, opens the disc
 * base, and runs the painting through ImprimerVerifie. Each thumbnail is read from the disc by
 * imagetteDisque as its number comes.
 */
#include "printing/FeuillesImagettes.h"

#include "data/Recordset.h"
#include "data/Source.h"
#include "images/LectureImage.h"
#include "platform/Impression.h"
#include "platform/Messages.h"
#include "platform/Sablier.h"
#include "printing/AffichageEtat.h"
#include "printing/Dispositions.h"
#include "printing/Etat.h"
#include "printing/SortieImpression.h"
#include "shell/Images.h"

#include <QPainter>
#include <QPrinter>

namespace {
// 1440 twips to the inch over 25.4 mm to the inch, so about 56.69 twips to the millimetre.
constexpr double TwipsParMm = 1440.0 / 25.4;
}

PlaceImagette PlacerImagette(int j)
{
    // Example: j = 123 gives page 1 and i = 22, so column 2 and row 2, at x 2000 and y 3000 twips.
    const int page = (j - 1) / ImagettesParPage;
    const int i = j - 1 - ImagettesParPage * page;
    return {page, (i % 10) * LargeurCelluleImagette, (i / 10) * HauteurCelluleImagette};
}

TailleImagette AjusterImagette(double largeurMm, double hauteurMm)
{
    // Example: a 20 × 10 mm picture is wider than high, so it becomes 1000 × 500 twips. A 8 × 5 mm
    // picture stays natural at about 454 × 283 twips.
    if (largeurMm > LimiteNaturelleMm || hauteurMm > LimiteNaturelleMm) {
        // Equal sides fall to the width rule, as a wider picture does.
        if (hauteurMm > largeurMm)
            return {CoteCadreImagette * largeurMm / hauteurMm, double(CoteCadreImagette), false};
        return {double(CoteCadreImagette), CoteCadreImagette * hauteurMm / largeurMm, false};
    }
    return {largeurMm * TwipsParMm, hauteurMm * TwipsParMm, true};
}

QSizeF TailleNaturelleMm(const QImage& image)
{
    // A picture that states no resolution is taken at the screen's usual 96 dots an inch.
    const double ppmX = image.dotsPerMeterX() > 0 ? image.dotsPerMeterX() : 96 / 0.0254;
    const double ppmY = image.dotsPerMeterY() > 0 ? image.dotsPerMeterY() : 96 / 0.0254;
    // Pixels over dots per metre give metres, times 1000 gives mm. Example: 378 pixels at the
    // default 3779.5 dots per metre is 100 mm.
    return {image.width() / ppmX * 1000.0, image.height() / ppmY * 1000.0};
}

bool PeindreImagettes(QPrinter& imprimante, const QStringList& numeros,
    const std::function<QImage(const QString&)>& imagette, const std::function<bool(int, int)>& avancer)
{
    QPainter peintre;
    if (!peintre.begin(&imprimante))
        return false;
    // One painter unit becomes one twip on each axis, then the grid is moved 1000 twips in from
    // the printable area's corner.
    const double echelle = imprimante.logicalDpiX() / 1440.0;
    peintre.scale(echelle, imprimante.logicalDpiY() / 1440.0);
    peintre.translate(OrigineGrilleImagettes, OrigineGrilleImagettes);
    // The numbers keep the face a printer starts with; its size is given in twips like everything here.
    const QFont police = Arial(8.25).qfont();
    bool reussi = true;
    int page = 0;
    // The sheet count is the page of the last number plus one, and at least 1.
    const int feuilles = std::max(1, PlacerImagette(int(numeros.size())).page + 1);
    if (avancer && !avancer(1, feuilles))
        return false;
    for (int j = 1; j <= numeros.size(); ++j) {
        const QString& numero = numeros.at(j - 1);
        const PlaceImagette place = PlacerImagette(j);
        if (place.page > page) {
            if (avancer && !avancer(place.page + 1, feuilles))
                return false;
            // A refused page is remembered as a failure, but the remaining cells are still
            // painted.
            reussi = imprimante.newPage() && reussi;
            page = place.page;
        }
        // With no thumbnail function or a null image, only the number is drawn in the cell.
        const QImage image = imagette ? imagette(numero) : QImage();
        if (!image.isNull()) {
            const QSizeF mm = TailleNaturelleMm(image);
            const TailleImagette taille = AjusterImagette(mm.width(), mm.height());
            peintre.drawImage(QRectF(place.x, place.y, taille.largeur, taille.hauteur), image);
        }
        // The number is drawn after the image, so it lies on top of it. TextDontClip lets a long
        // number run past its cell.
        peintre.setFont(police);
        peintre.setPen(Qt::black);
        peintre.drawText(QRectF(place.x, place.y, LargeurCelluleImagette, HauteurCelluleImagette),
            Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip | Qt::TextSingleLine, numero);
    }
    return peintre.end() && reussi;
}

namespace {

// Returns a null image when the disc base is closed, when the number has no row, or when reading
// fails.
QImage imagetteDisque(const QString& dallay)
{
    if (!CnxCD->estOuverte())
        return {};
    try {
        const Recordset rstImagette = Recordset::Ouvrir(
            CnxCD, QStringLiteral("SELECT ImageTN FROM FranceTN WHERE Dallay = ?"), {dallay});
        if (!rstImagette.Eof())
            return ImageDepuisOctets(rstImagette.Champ(0).toByteArray());
    } catch (const ErreurBase&) {
        // An unreadable row prints the number alone.
    }
    return {};
}

}  // namespace

void ImprimerImagettes(const QStringList& numeros)
{
    QPrinter imprimante(QPrinter::HighResolution);
    if (!PreparerImprimanteParDefaut(imprimante, QStringLiteral("Imagettes"))) {
        // Nothing can be printed: better said at once than after the question.
        AfficherMessage(QStringLiteral("Une erreur d'impression s'est produite. ") + PhraseImprimanteAvecEspace);
        return;
    }
    const Reponse couleur = AfficherMessage(QStringLiteral("Voulez-vous imprimer en couleur"), Boutons::OuiNon,
        Icone::Question, QStringLiteral("Type d'impression"));
    imprimante.setColorMode(couleur == Reponse::Oui ? QPrinter::Color : QPrinter::GrayScale);
    // If the base still cannot be opened, imagetteDisque returns null and each cell shows only its
    // number.
    if (!CnxCD->estOuverte())
        OuvrirBaseCD();
    Sablier sablier;
    const ResultatImpression resultat = ImprimerVerifie(imprimante, QStringLiteral("Imagettes"),
        [&](QPrinter& sortie, const AvancerImpression& avancer) {
            return PeindreImagettes(sortie, numeros, imagetteDisque, avancer);
        });
    // The hourglass is restored before any message, so the pointer is normal while the user reads
    // it.
    sablier.restaurer();
    // Lack of memory has its own message. A print the user stopped says nothing. Any other failure
    // names the file and why, or falls back to the printer sentence.
    if (resultat.memoireManquante)
        SignalerMemoireManquante();
    else if (!resultat.reussie && !resultat.arretee)
        AfficherMessage(QStringLiteral("Une erreur d'impression s'est produite. ") +
            (resultat.echecFichier.isEmpty() ? PhraseImprimanteAvecEspace : resultat.echecFichier));
}
