// PNG: what Qt is handed of it (the chunks that make its picture), its header read by libpng, the library
// under Qt's reader, and the pixels of a 16-bit colour one with a transparent colour read again.

#include "images/EnteteImage.h"
#include "images/FormatImage.h"
#include "images/OctetsRetenus.h"

#include <QList>
#include <QSysInfo>
#include <QtEndian>

#include <climits>
#include <csetjmp>
#include <cstring>

#include <png.h>

namespace {

// libpng inflates a colour profile and keeps a copy; Qt copies it again and indexes its tags: some four
// times its size, five counted.
constexpr qint64 OctetsParOctetProfil = 5;
// More chunks than a picture made of chunks of a few hundred bytes would have: libpng handles each in turn.
constexpr qint64 MorceauxPngMax = qint64(1) << 20;

quint32 grand32(const QByteArray& o, qint64 pos)
{
    return qFromBigEndian<quint32>(o.constData() + pos);
}

// A chunk libpng must read for Qt to make the picture: the critical ones (IHDR, PLTE, IDAT, IEND, and any
// other, which libpng refuses), and those Qt reads for transparency, colour and resolution. A type that
// is not four letters is kept too, for libpng to refuse the file as it would.
bool morceauUtile(const char* type)
{
    for (int i = 0; i < 4; ++i) {
        const char c = type[i];
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')))
            return true;
    }
    if ((uchar(type[0]) & 0x20) == 0)
        return true;
    for (const char* garde : {"tRNS", "gAMA", "cHRM", "sRGB", "iCCP", "pHYs", "oFFs"})
        if (std::memcmp(type, garde, 4) == 0)
            return true;
    return false;
}

bool estType(const char* type, const char* nom)
{
    return std::memcmp(type, nom, 4) == 0;
}

// Each chunk of the PNG in `o` in turn, up to the end chunk: `visiter(debut, fin, type)`. Chunks are framed
// by their length, so there is only one way to read them. False when one's length runs past the bytes
// held, before libpng allocates what it declares, or when there are more than any picture has.
template <typename Visiteur>
bool parcourirPng(const QByteArray& o, Visiteur&& visiter)
{
    const qint64 taille = o.size();
    qint64 pos = 8;
    qint64 morceaux = 0;
    while (pos < taille) {
        if (taille - pos < 8 || ++morceaux > MorceauxPngMax)
            return false;
        const quint32 longueur = grand32(o, pos);
        const char* type = o.constData() + pos + 4;
        if (longueur > quint32(INT_MAX))
            return false;
        const qint64 fin = pos + 12 + longueur;
        // The end chunk: Qt supplies its check bytes itself when the file stops without them.
        if (longueur == 0 && estType(type, "IEND")) {
            visiter(pos, qMin(fin, taille), type);
            return true;
        }
        if (fin > taille)
            return false;
        visiter(pos, fin, type);
        pos = fin;
    }
    return true;
}

// What Qt is handed of a PNG: the signature and the chunks that make the picture, in their order, up to
// the end chunk. The rest (text, compressed or not, EXIF, anything else) libpng would inflate or copy and
// Qt turn into strings for nothing the program shows. Of the colour profiles, libpng inflates every one
// that comes before the picture's data, each replacing the one before, and ignores those after: only the
// last before the data goes through, inflated once by each reader. False when refused.
bool filtrerPng(const QByteArray& o, EnteteImage& entete)
{
    qint64 profil = -1;
    bool donnees = false;
    const bool lisible = parcourirPng(o, [&](qint64 debut, qint64, const char* type) {
        if (estType(type, "PLTE") || estType(type, "IDAT"))
            donnees = true;
        else if (!donnees && estType(type, "iCCP"))
            profil = debut;
    });
    if (!lisible)
        return false;
    QList<PlageOctets> gardes {{0, 8}};
    parcourirPng(o, [&](qint64 debut, qint64 fin, const char* type) {
        if (estType(type, "iCCP") ? debut != profil : !morceauUtile(type))
            return;
        if (uchar(type[0]) & 0x20)
            ++entete.annexes;
        if (gardes.last().second == debut)
            gardes.last().second = fin;
        else
            gardes.append({debut, fin});
    });
    // Nothing dropped: Qt reads the bytes as they are, and nothing of whatever follows the end chunk.
    if (gardes.size() > 1) {
        entete.plages = gardes;
        entete.octetsAnnexes += OctetsRetenus::octetsPlages(gardes);
    }
    return true;
}

void lireOctetsPng(png_structp png, png_bytep donnees, size_t longueur)
{
    auto* source = static_cast<QIODevice*>(png_get_io_ptr(png));
    if (source->read(reinterpret_cast<char*>(donnees), qint64(longueur)) != qint64(longueur))
        png_error(png, "fin des données");
}

[[noreturn]] void sortirPng(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

void tairePng(png_structp, png_const_charp) {}

// libpng on the bytes Qt is handed, set up as Qt's reader sets it up, reads them up to the first image data;
// then `suite(png, info)` goes on, and says whether it read what it wanted. False when libpng refuses the
// bytes on the way. Nothing in `suite` may need destroying: libpng's errors jump back here past it.
template <typename Suite>
bool lireAvecLibpng(const EnteteImage& entete, Suite&& suite)
{
    OctetsRetenus source(entete);
    if (!source.open(QIODevice::ReadOnly))
        return false;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, sortirPng, tairePng);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
        return false;
    }
#if defined(PNG_SET_OPTION_SUPPORTED) && defined(PNG_MAXIMUM_INFLATE_WINDOW)
    // As Qt's reader: what it takes, this takes.
    png_set_option(png, PNG_MAXIMUM_INFLATE_WINDOW, PNG_OPTION_ON);
#endif
    png_set_read_fn(png, &source, lireOctetsPng);
    png_read_info(png, info);
    const bool lu = suite(png, info);
    png_destroy_read_struct(&png, &info, nullptr);
    return lu;
}

// The pixels of a PNG with `cleCouleur16`, read by libpng into `image`, the picture Qt's reader made of the
// same bytes (16 bits a channel, with alpha): its transparent colour made transparent, every other pixel
// as the file holds it. A picture in another format is left as it is. False when libpng refuses the bytes
// or reads another picture than Qt did, the picture then half read.
bool lirePixelsPng(const EnteteImage& entete, QImage& image)
{
    if (image.format() != QImage::Format_RGBA64)
        return true;
    return lireAvecLibpng(entete, [&image](png_structp png, png_infop info) {
        const int passes = png_set_interlace_handling(png);
        png_set_tRNS_to_alpha(png);
        if (QSysInfo::ByteOrder == QSysInfo::LittleEndian)
            png_set_swap(png);
        png_read_update_info(png, info);
        if (png_get_image_width(png, info) != png_uint_32(image.width()) ||
            png_get_image_height(png, info) != png_uint_32(image.height()) || png_get_channels(png, info) != 4 ||
            png_get_rowbytes(png, info) != size_t(image.width()) * 8)
            return false;
        // Row by row into the picture itself, every pass over the rows of the one before.
        uchar* pixels = image.bits();
        const qsizetype parLigne = image.bytesPerLine();
        for (int passe = 0; passe < passes; ++passe)
            for (int y = 0; y < image.height(); ++y)
                png_read_row(png, pixels + y * parLigne, nullptr);
        return true;
    });
}

class LecturePng : public LectureFormat {
public:
    bool reparer(const EnteteImage& entete, QImage& image) const override
    {
        return !cleCouleur16 || lirePixelsPng(entete, image);
    }

    // Qt's PNG reader lowers a stated resolution itself as it scales: the natural one is the file's.
    QSize resolution(const QImage& image) const override
    {
        if (!entiere && resolutionPng.isValid())
            return resolutionPng;
        return LectureFormat::resolution(image);
    }

    bool entiere = true;
    QSize resolutionPng;  // its dots per metre, when it states them
    // A PNG of 16-bit colour with a transparent colour: Qt's reader leaves that colour unexpanded, so its
    // rows come out three channels wide in a picture of four. Its pixels are read again by libpng.
    bool cleCouleur16 = false;
};

// The header, read by libpng on the bytes Qt is handed, as Qt's reader reads it: up to the first image
// data, with the colour profile inflated. A PNG is scaled as it is read only when it holds 8-bit colour,
// with or without alpha, not interlaced: Qt decodes any other whole. Qt then lowers the resolution itself,
// which is why it is read here. False when libpng refuses the header, as Qt's reading would.
bool lirePng(EnteteImage& entete, LecturePng& lecture)
{
    return lireAvecLibpng(entete, [&entete, &lecture](png_structp png, png_infop info) {
        png_uint_32 largeur = 0, hauteur = 0;
        int profondeur = 0, couleur = 0, entrelacement = 0;
        png_get_IHDR(png, info, &largeur, &hauteur, &profondeur, &couleur, &entrelacement, nullptr, nullptr);
        lecture.cleCouleur16 =
            profondeur == 16 && couleur == PNG_COLOR_TYPE_RGB && png_get_valid(png, info, PNG_INFO_tRNS);
        entete.entiere = !(profondeur == 8 &&
            (couleur == PNG_COLOR_TYPE_RGB || couleur == PNG_COLOR_TYPE_GRAY_ALPHA || couleur == PNG_COLOR_TYPE_RGBA) &&
            entrelacement == PNG_INTERLACE_NONE);
        lecture.entiere = entete.entiere;
        png_uint_32 x = 0, y = 0;
        int unite = 0;
        if (png_get_pHYs(png, info, &x, &y, &unite) && unite == PNG_RESOLUTION_METER && x > 0 && y > 0 &&
            x <= quint32(INT_MAX) && y <= quint32(INT_MAX))
            lecture.resolutionPng = QSize(int(x), int(y));
        png_charp nom = nullptr;
        int compression = 0;
        png_bytep profil = nullptr;
        png_uint_32 longueurProfil = 0;
        if (png_get_iCCP(png, info, &nom, &compression, &profil, &longueurProfil))
            entete.octetsAnnexes += qint64(longueurProfil) * OctetsParOctetProfil;
        return true;
    });
}


bool reconnaitrePng(const QByteArray& octets)
{
    return octets.startsWith("\x89PNG\r\n\x1A\n");
}

std::shared_ptr<const LectureFormat> lireEntetePng(EnteteImage& entete)
{
    auto lecture = std::make_shared<LecturePng>();
    if (!filtrerPng(entete.octets, entete) || !lirePng(entete, *lecture))
        return nullptr;
    return lecture;
}

}  // namespace

const FormatImage FormatPng = {.nom = "png", .reconnait = reconnaitrePng, .lireEntete = lireEntetePng};
