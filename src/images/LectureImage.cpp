#include "images/LectureImage.h"

#include "images/BudgetDecodage.h"
#include "images/EnteteImage.h"
#include "images/FormatImage.h"
#include "images/OctetsRetenus.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <optional>

namespace {

// Qt's allocation limit is process-wide; it is set only while one picture is decoded.
class LimiteAllocation {
public:
    explicit LimiteAllocation(int megaoctets) : m_avant(QImageReader::allocationLimit())
    {
        QImageReader::setAllocationLimit(megaoctets);
    }
    ~LimiteAllocation() { QImageReader::setAllocationLimit(m_avant); }
    LimiteAllocation(const LimiteAllocation&) = delete;
    LimiteAllocation& operator=(const LimiteAllocation&) = delete;

private:
    int m_avant;
};

QSize tailleVoulue(const QSize& naturelle, const QSize& cadre)
{
    const QSize borne = cadre.isEmpty() ? QSize(CoteMaxSansCadre, CoteMaxSansCadre) : cadre;
    if (naturelle.width() <= borne.width() && naturelle.height() <= borne.height())
        return naturelle;
    return naturelle.scaled(borne, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
}

// The one road of every picture, whatever its format, which answers along it what the road asks
// (`LectureFormat`). `tenus`: the bytes are held for this decode alone, and take their share of its budget.
QImage decoder(const QByteArray& octets, const QSize& cadre, bool tenus)
{
    const EnteteImage entete = LireEnteteImage(octets);
    if (entete.format.isEmpty() || entete.annexes > AnnexesMax)
        return {};
    const LectureFormat& format = *entete.lecture;
    // What the reader keeps beside the pixels, and the bytes held for it, are not left to the pixels.
    const qint64 budget = OctetsDecodage - (tenus ? octets.size() : 0) - entete.octetsAnnexes;
    if (budget <= 0)
        return {};
    // Qt reads the very bytes whose header was read, where they are held: no second reading can tell it
    // another picture.
    OctetsRetenus source(entete);
    if (!source.open(QIODevice::ReadOnly))
        return {};
    const LimiteAllocation limite(MegaoctetsDecodage);
    std::optional<QImageReader> lecteur(std::in_place, &source, entete.format);
    lecteur->setAutoDetectImageFormat(false);
    QSize naturelle = format.tailleNaturelle(lecteur->size());
    if (naturelle.isEmpty() || naturelle.width() > CoteMaxImage || naturelle.height() > CoteMaxImage ||
        qint64(naturelle.width()) * naturelle.height() > PixelsMaxImage)
        return {};
    QSize voulue = tailleVoulue(naturelle, cadre);
    QImage image;
    if (!entete.entiere) {
        // Decoded as it is read, at the size asked.
        if (format.octetsLecture(naturelle, voulue) > budget)
            return {};
        if (voulue != naturelle)
            lecteur->setScaledSize(voulue);
        image = lecteur->read();
    } else {
        const QImage::Format annonce = lecteur->imageFormat();
        if (octetsDecodageEntier(naturelle, annonce, voulue) > budget)
            return {};
        LectureEntiere lecture {
            .lecteur = lecteur,
            .relire =
                [&] {
                    if (!source.seek(0))
                        return false;
                    lecteur.emplace(&source, entete.format);
                    lecteur->setAutoDetectImageFormat(false);
                    return true;
                },
            .tient =
                [&](const QSize& taille, QImage::Format f) {
                    return octetsDecodageEntier(taille, f, voulue) <= budget;
                },
            .naturelle = naturelle,
            .annonce = annonce,
        };
        image = format.lireEntiere(lecture);
        // The reader goes first, with whatever it kept of the picture (a GIF's last frame and backing store).
        lecteur.reset();
        if (image.isNull() || !format.reparer(entete, image))
            return {};
        // Brought down from the size it came in, which a damaged header may not have told.
        naturelle = image.size();
        voulue = tailleVoulue(naturelle, cadre);
        if (voulue != naturelle) {
            if (octetsDecodageEntier(naturelle, image.format(), voulue) > budget)
                return {};
            image.convertTo(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
            image = image.scaled(voulue, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        }
    }
    if (image.isNull() || voulue == naturelle)
        return image;
    const double rapportX = double(image.width()) / naturelle.width();
    const double rapportY = double(image.height()) / naturelle.height();
    const QSize resolution = format.resolution(image);
    image.setDotsPerMeterX(qMax(1, qRound(resolution.width() * rapportX)));
    image.setDotsPerMeterY(qMax(1, qRound(resolution.height() * rapportY)));
    return image;
}

}  // namespace

QImage ImageDepuisOctets(const QByteArray& octets, const QSize& cadre)
{
    // The caller held these bytes before and holds them after: they are not the decode's to count.
    return decoder(octets, cadre, false);
}

QImage ImageDepuisFichier(const QString& chemin, const QSize& cadre)
{
    // Checked before opening: opening a pipe waits for a writer, and a device reads without end.
    const QFileInfo info(chemin);
    if (chemin.isEmpty() || !info.isFile())
        return {};
    QFile fichier(info.absoluteFilePath());
    if (!fichier.open(QIODevice::ReadOnly) || fichier.isSequential())
        return {};
    // Read once, whole, and only those bytes are checked and decoded: a file rewritten meanwhile cannot
    // pass the check as one picture and be decoded as another. They are held for this decode alone, so
    // they take their share of its budget; a file larger than the budget is not read at all.
    const qint64 taille = fichier.size();
    if (taille <= 0 || taille >= OctetsDecodage)
        return {};
    QByteArray octets(taille, Qt::Uninitialized);
    const qint64 lus = fichier.read(octets.data(), taille);
    if (lus <= 0)
        return {};
    octets.truncate(lus);
    fichier.close();
    return decoder(octets, cadre, true);
}
