// BMP: the height of one stored top down, Qt's reader given a picture already filled to read into, and a
// picture compressed by runs whose last run the file cuts short handed to Qt completed.

#include "images/EnteteImage.h"
#include "images/FormatImage.h"
#include "images/OctetsRetenus.h"

#include <QtEndian>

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

qint32 petit32(const QByteArray& o, qint64 pos)
{
    return qFromLittleEndian<qint32>(o.constData() + pos);
}

// Of a BMP of 4 or 8 bits a pixel compressed by runs, whose last run the file cuts short: how many bytes
// that run lacks for Qt's reader to paint it from the file alone. Qt reads a 4-bit run of pixels stored one
// by one byte by byte and goes on when one is missing: the pixel pairs then repeat the byte before, and an
// odd last pixel comes from memory nothing wrote, different from one decode to the next. Of an 8-bit run
// of one pixel repeated it reads the count, then the pixel into a variable of its own, and paints the run
// with what that held when the file ends between the two: the pixel of the last such run it read, or
// whatever the picture decoded before left there. The header is walked as Qt's reader reads it (its fixed
// fields, the palette, then the start its file header gives when that lies further on and in the file,
// else right after the palette), then the runs as that reader walks them, with the rows it writes into, up
// to the end of the picture or of the bytes. None when the file holds every byte Qt paints from, or is no
// such BMP; none either for an 8-bit run of pixels stored one by one that the file cuts short, which Qt
// refuses whole, nor for a run Qt paints no pixel of.
qint64 manquantsRle(const QByteArray& o)
{
    const qint64 taille = o.size();
    if (taille < 54)
        return 0;
    const qint32 entete = petit32(o, 14);
    if (entete != 40 && entete != 64 && entete != 108 && entete != 124)
        return 0;
    const qint32 largeur = petit32(o, 18);
    const qint32 hauteurLue = petit32(o, 22);
    const quint16 bits = qFromLittleEndian<quint16>(o.constData() + 28);
    const qint32 compression = petit32(o, 30);
    const bool quatre = bits == 4 && compression == 2;
    if (qFromLittleEndian<quint16>(o.constData() + 26) != 1 || (!quatre && (bits != 8 || compression != 1)) ||
        largeur <= 0 || hauteurLue == 0 || hauteurLue == INT_MIN)
        return 0;
    const qint64 hauteur = qAbs(qint64(hauteurLue));
    if (qint64(largeur) * hauteur > qint64(16384) * 16384)
        return 0;
    const quint32 couleurs = quint32(petit32(o, 46));
    if (couleurs > 256)
        return 0;
    const qint64 apresPalette = 14 + entete + 4 * qint64(couleurs ? couleurs : 1u << bits);
    const qint64 annonce = qint64(quint32(petit32(o, 10)));
    const qint64 debut = annonce > apresPalette && annonce <= taille ? annonce : apresPalette;
    if (debut >= taille)
        return 0;
    // Where the reader writes, as offsets into its picture of rows four-byte aligned (a byte a pixel at
    // either depth), the bottom row first: the row it writes into, and the end of that first row, which
    // bounds every run.
    const qint64 parLigne = (qint64(largeur) + 3) / 4 * 4;
    const qint64 finPremiere = (hauteur - 1) * parLigne + largeur;
    qint64 x = 0, y = 0;
    qint64 p = (hauteur - 1) * parLigne;
    qint64 pos = debut;
    while (y < hauteur && pos < taille) {
        const uchar compte = uchar(o[pos++]);
        if (compte != 0) {
            // A run of one pixel, or of one pair, repeated. A 4-bit one whose pair is missing repeats the
            // count it was read into.
            const qint64 c = qMin<qint64>(compte, finPremiere - p);
            if (pos >= taille)
                return !quatre && c > 0 ? 1 : 0;
            ++pos;
            x += c;
            p += c;
            continue;
        }
        if (pos >= taille)
            break;
        const uchar code = uchar(o[pos++]);
        if (code == 1)
            break;
        if (code == 0) {
            x = 0;
            ++y;
            p = (hauteur - y - 1) * parLigne;
        } else if (code == 2) {
            // A jump cut short moves the reader by what it did not read, but it writes nothing after it.
            if (taille - pos < 2)
                break;
            x += uchar(o[pos]);
            y += uchar(o[pos + 1]);
            pos += 2;
            if (x >= largeur)
                x = largeur - 1;
            if (y >= hauteur)
                y = hauteur - 1;
            p = (hauteur - y - 1) * parLigne + x;
        } else {
            const qint64 c = qMin<qint64>(code, finPremiere - p);
            const qint64 octets = quatre ? (c + 1) / 2 : c;
            if (taille - pos < octets)
                return quatre ? octets - (taille - pos) : 0;
            // The byte that aligns the run on a word may be missing: the reader reads it into nothing.
            pos += octets + (octets % 2);
            x += c;
            p += c;
        }
    }
    return 0;
}

bool reconnaitreBmp(const QByteArray& octets)
{
    return octets.startsWith("BM");
}

// Nothing of its header costs anything beside its pixels: Qt's reader reads it. A picture compressed by
// runs that the file cuts short inside a run Qt paints from memory nothing wrote (a 4-bit run of pixels
// stored one by one, an 8-bit run of one pixel repeated) is handed to Qt with that run completed by pixels
// of index 0, which shows them as every pixel the reader leaves unread: the palette's first colour. Qt
// reads them from where it would have without the bytes added.
std::shared_ptr<const LectureFormat> lireEnteteBmp(EnteteImage& entete)
{
    const QByteArray& o = entete.octets;
    const qint64 manquants = manquantsRle(o);
    if (manquants > 0) {
        const qint64 taille = o.size();
        // A start past the end, where Qt could not go, and now could: none, so that it still reads the
        // pixels from where the palette ends.
        if (qint64(quint32(petit32(o, 10))) > taille) {
            entete.retouches = QByteArray(4, '\0') + QByteArray(manquants, '\0');
            entete.plages = {{0, 10}, {taille, taille + 4}, {14, taille}, {taille + 4, taille + 4 + manquants}};
        } else {
            entete.retouches = QByteArray(manquants, '\0');
            entete.plages = {{0, taille}, {taille, taille + manquants}};
        }
        entete.octetsAnnexes += entete.retouches.size() + OctetsRetenus::octetsPlages(entete.plages);
    }
    return std::make_shared<LectureBmp>();
}

}  // namespace

const FormatImage FormatBmp = {.nom = "bmp", .reconnait = reconnaitreBmp, .lireEntete = lireEnteteBmp};
