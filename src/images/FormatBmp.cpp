// BMP: the height of one stored top down, and Qt's reader given a picture already filled to read into.

#include "images/EnteteImage.h"
#include "images/FormatImage.h"

#include <climits>

namespace {

// A picture of `taille` in `format` for a reader to write into, filled with what it shows where the reader
// writes nothing: the palette's first colour, black, or transparent. Null when `format` is not known.
QImage fondPourLecteur(const QSize& taille, QImage::Format format)
{
    if (format == QImage::Format_Invalid)
        return {};
    QImage image(taille, format);
    if (!image.isNull())
        image.fill(format == QImage::Format_RGB32 ? qRgb(0, 0, 0) : 0u);
    return image;
}

class LectureBmp : public LectureFormat {
public:
    // A BMP stored top down states a negative height, which Qt hands on as it is; its rows are read alike.
    QSize tailleNaturelle(const QSize& annoncee) const override
    {
        QSize naturelle = annoncee;
        if (naturelle.height() < 0)
            naturelle.setHeight(naturelle.height() == INT_MIN ? INT_MAX : -naturelle.height());
        return naturelle;
    }

    // Qt's BMP reader writes into the picture it is given when it has the size and format it reads, and
    // writes nothing where a picture compressed by runs skips pixels, nor in the rows of a file cut short:
    // given one already filled, it never shows what that memory held before. Should it read another format
    // than it stated, it is read again onto a picture of that one.
    QImage lireEntiere(LectureEntiere& lecture) const override
    {
        QImage image = fondPourLecteur(lecture.naturelle, lecture.annonce);
        const uchar* fond = image.constBits();
        if (!lecture.lecteur->read(&image))
            return {};
        if (image.constBits() != fond) {
            const QSize lue = image.size();
            const QImage::Format format = image.format();
            image = QImage();
            if (!lecture.tient(lue, format) || !lecture.relire())
                return {};
            image = fondPourLecteur(lue, format);
            if (!lecture.lecteur->read(&image))
                return {};
        }
        return image;
    }
};

bool reconnaitreBmp(const QByteArray& octets)
{
    return octets.startsWith("BM");
}

// Nothing of its header costs anything beside its pixels: Qt's reader reads it.
std::shared_ptr<const LectureFormat> lireEnteteBmp(EnteteImage&)
{
    return std::make_shared<LectureBmp>();
}

}  // namespace

const FormatImage FormatBmp = {.nom = "bmp", .reconnait = reconnaitreBmp, .lireEntete = lireEnteteBmp};
