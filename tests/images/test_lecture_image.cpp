// Reading pictures: what each format's header costs, the budget, the device Qt reads from, and what the
// readers write, from bytes and from a file.

#include "images/EnteteImage.h"
#include "images/LectureImage.h"
#include "images/OctetsRetenus.h"
#include "support/GardeTube.h"
#include "support/Suite.h"

#include <QBuffer>
#include <QColorSpace>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <malloc.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace {

QImage unie(int largeur, int hauteur, QColor couleur = Qt::red)
{
    QImage i(largeur, hauteur, QImage::Format_RGB32);
    i.fill(couleur);
    return i;
}

QByteArray octetsImage(const QImage& image, const char* format)
{
    QByteArray octets;
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    image.save(&tampon, format);
    return octets;
}

QImage a600dpi(QImage image)
{
    image.setDotsPerMeterX(23622);
    image.setDotsPerMeterY(23622);
    return image;
}

// A 6000 × 6000 scan at 600 dots an inch, as JPEG: over Qt's default allocation limit once decoded.
// Made once, it serves every case.
const QByteArray& grandJpeg()
{
    static const QByteArray octets = octetsImage(a600dpi(unie(6000, 6000, Qt::blue)), "JPG");
    return octets;
}

// A BMP header of `largeur` × `hauteur` pixels, 24 bits a pixel, at 600 dots an inch.
QByteArray enteteBmp(quint32 largeur, quint32 hauteur, quint32 taille)
{
    QByteArray o(54, '\0');
    auto ecrire16 = [&](int pos, quint16 v) { qToLittleEndian(v, o.data() + pos); };
    auto ecrire32 = [&](int pos, quint32 v) { qToLittleEndian(v, o.data() + pos); };
    o[0] = 'B';
    o[1] = 'M';
    ecrire32(2, 54 + taille);
    ecrire32(10, 54);
    ecrire32(14, 40);
    ecrire32(18, largeur);
    ecrire32(22, hauteur);
    ecrire16(26, 1);
    ecrire16(28, 24);
    ecrire32(34, taille);
    ecrire32(38, 23622);
    ecrire32(42, 23622);
    return o;
}

// The same scan as a 24-bit BMP, a format Qt decodes whole before scaling it.
QByteArray grandBmp()
{
    const QByteArray ligne = QByteArray("\xFF\x00\x00", 3).repeated(6000);
    return enteteBmp(6000, 6000, quint32(ligne.size()) * 6000) + ligne.repeated(6000);
}

// A BMP header claiming 60000 × 60000 pixels, followed by nothing.
QByteArray enteteBmpDemesure()
{
    return enteteBmp(60000, 60000, 0);
}

// A BMP of one bit or eight a pixel, its palette all blue, at 600 dots an inch; `donnees` its pixels,
// compressed by runs when `compression` is 1 (eight bits a pixel).
QByteArray bmpIndexe(quint32 largeur, quint32 hauteur, quint16 bits, quint32 compression, const QByteArray& donnees)
{
    QByteArray o = enteteBmp(largeur, hauteur, quint32(donnees.size()));
    const QByteArray palette = QByteArray("\xFF\x00\x00\x00", 4).repeated(2);
    qToLittleEndian(quint32(o.size() + palette.size() + donnees.size()), o.data() + 2);
    qToLittleEndian(quint32(o.size() + palette.size()), o.data() + 10);
    qToLittleEndian(bits, o.data() + 28);
    qToLittleEndian(compression, o.data() + 30);
    qToLittleEndian(quint32(2), o.data() + 46);
    return o + palette + donnees;
}

// Eight bits a pixel compressed by runs: every row runs of colour 0, the picture closed after the last.
QByteArray bmpParPlages(quint32 largeur, quint32 hauteur)
{
    QByteArray ligne;
    for (quint32 reste = largeur; reste > 0; reste -= qMin(reste, 255u))
        ligne += char(qMin(reste, 255u)) + QByteArray(1, '\0');
    QByteArray donnees = (ligne + QByteArray(2, '\0')).repeated(hauteur);
    donnees[donnees.size() - 1] = '\x01';
    return bmpIndexe(largeur, hauteur, 8, 1, donnees);
}

// A GIF whose logical screen is `ecran` and whose first frame, at the top left corner, is `image`: a few
// dozen bytes whatever they claim. Its two colours are blue, the background too, so that a frame smaller
// than the screen leaves the screen blue.
QByteArray gif(QSize ecran, QSize image)
{
    QByteArray o("GIF89a");
    auto ecrire16 = [&](int v) {
        char m[2];
        qToLittleEndian(quint16(v), m);
        o.append(m, 2);
    };
    ecrire16(ecran.width());
    ecrire16(ecran.height());
    o += QByteArray("\x80\x00\x00", 3) + QByteArray("\x00\x00\xFF", 3).repeated(2);
    o += ',';
    ecrire16(0);
    ecrire16(0);
    ecrire16(image.width());
    ecrire16(image.height());
    o += QByteArray("\x00\x02\x02\x44\x01\x00;", 7);
    return o;
}

quint32 crc32(const QByteArray& octets)
{
    quint32 crc = 0xFFFFFFFF;
    for (const char c : octets) {
        crc ^= uchar(c);
        for (int i = 0; i < 8; ++i)
            crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
    }
    return ~crc;
}

QByteArray morceauPng(const char* type, const QByteArray& donnees)
{
    QByteArray o(4, '\0');
    qToBigEndian(quint32(donnees.size()), o.data());
    const QByteArray corps = QByteArray(type) + donnees;
    QByteArray crc(4, '\0');
    qToBigEndian(crc32(corps), crc.data());
    return o + corps + crc;
}

// A PNG of `largeur` × `hauteur` at 600 dots an inch, each row `ligne` after its filter byte. Interlaced, its
// rows are those of the seven passes, each of every so many pixels (whole bytes a pixel).
QByteArray png(quint32 largeur, quint32 hauteur, quint8 profondeur, quint8 couleur, const QByteArray& ligne,
    bool entrelace = false)
{
    QByteArray ihdr(13, '\0');
    qToBigEndian(largeur, ihdr.data());
    qToBigEndian(hauteur, ihdr.data() + 4);
    ihdr[8] = char(profondeur);
    ihdr[9] = char(couleur);
    ihdr[12] = char(entrelace ? 1 : 0);
    QByteArray phys(9, '\0');
    qToBigEndian(quint32(23622), phys.data());
    qToBigEndian(quint32(23622), phys.data() + 4);
    phys[8] = 1;
    QByteArray lignes;
    if (!entrelace) {
        lignes = (QByteArray(1, '\0') + ligne).repeated(hauteur);
    } else {
        const qsizetype parPixel = largeur > 0 ? ligne.size() / largeur : 0;
        // Where each pass starts, across then down, and its steps.
        const quint32 passes[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4}, {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
        for (const auto& passe : passes) {
            for (quint32 y = passe[1]; y < hauteur; y += passe[3]) {
                QByteArray rang(1, '\0');
                for (quint32 x = passe[0]; x < largeur; x += passe[2])
                    rang += ligne.mid(x * parPixel, parPixel);
                // A pass no pixel of which lies in the picture has no rows at all.
                if (rang.size() > 1)
                    lignes += rang;
            }
        }
    }
    return QByteArray("\x89PNG\r\n\x1A\n", 8) + morceauPng("IHDR", ihdr) + morceauPng("pHYs", phys) +
        morceauPng("IDAT", qCompress(lignes).mid(4)) + morceauPng("IEND", {});
}

// A JPEG whose frame header, baseline or progressive, is rewritten to claim `largeur` × `hauteur`.
QByteArray jpegRedimensionne(QByteArray o, quint16 largeur, quint16 hauteur)
{
    qsizetype sof = o.indexOf(QByteArray("\xFF\xC0", 2));
    if (sof < 0)
        sof = o.indexOf(QByteArray("\xFF\xC2", 2));
    if (sof < 0)
        return {};
    qToBigEndian(hauteur, o.data() + sof + 5);
    qToBigEndian(largeur, o.data() + sof + 7);
    return o;
}

// A small JPEG whose frame header is rewritten to claim 60000 × 60000 pixels.
QByteArray enteteJpegDemesure()
{
    return jpegRedimensionne(octetsImage(unie(16, 16), "JPG"), 60000, 60000);
}

QByteArray jpegProgressif(const QImage& image)
{
    QByteArray octets;
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    QImageWriter ecrivain(&tampon, "jpeg");
    ecrivain.setProgressiveScanWrite(true);
    ecrivain.write(image);
    return octets;
}

// A BMP of `largeur` × `hauteur` blue pixels, 24 bits a pixel, its rows stored from the top down, as its
// negative height says.
QByteArray bmpDeHautEnBas(quint32 largeur, quint32 hauteur)
{
    const QByteArray ligne = QByteArray("\xFF\x00\x00", 3).repeated(largeur) + QByteArray((4 - largeur * 3 % 4) % 4, '\0');
    return enteteBmp(largeur, quint32(-qint32(hauteur)), quint32(ligne.size()) * hauteur) + ligne.repeated(hauteur);
}

// A JPEG whose first marker after the start is a stuffed FF 00 followed by what looks like a segment's
// length: libjpeg skips those bytes and decodes the frame of `vrai` that comes next, while a walk that
// took them for a segment would jump over that frame to a small baseline one put after it.
QByteArray jpegMasque(const QByteArray& vrai)
{
    const QByteArray leurre = octetsImage(unie(16, 16, Qt::blue), "JPG").mid(2);
    QByteArray longueur(2, '\0');
    qToBigEndian(quint16(vrai.size()), longueur.data());
    return QByteArray("\xFF\xD8\xFF\x00", 4) + longueur + vrai.mid(2) + leurre;
}

// A small progressive JPEG whose frame claims `largeur` × `hauteur` pixels, every component sampled in
// full: libjpeg keeps 384 bytes of coefficients a pixel's worth of 8 × 8 blocks, three components of 128.
QByteArray jpegProgressifPlein(quint16 largeur, quint16 hauteur)
{
    QByteArray o = jpegRedimensionne(jpegProgressif(unie(16, 16, Qt::blue)), largeur, hauteur);
    const qsizetype sof = o.indexOf(QByteArray("\xFF\xC2", 2));
    for (int c = 0; c < uchar(o[sof + 9]); ++c)
        o[sof + 11 + 3 * c] = '\x11';
    return o;
}


// A segment of a JPEG: its marker, then its length, which counts itself, and its data.
QByteArray segmentJpeg(uchar marqueur, const QByteArray& donnees)
{
    QByteArray o("\xFF", 1);
    o += char(marqueur);
    QByteArray longueur(2, '\0');
    qToBigEndian(quint16(donnees.size() + 2), longueur.data());
    return o + longueur + donnees;
}

// `segments` put in just after the start of a JPEG, or just before its end.
QByteArray jpegAvec(const QByteArray& jpeg, const QByteArray& segments, bool apresImage = false)
{
    return apresImage ? jpeg.left(jpeg.size() - 2) + segments + jpeg.right(2) : jpeg.left(2) + segments + jpeg.mid(2);
}

// The smallest EXIF block: one entry, the picture the right way up.
QByteArray exif()
{
    return QByteArray("MM\0\x2A\0\0\0\x08\0\x01\x01\x12\0\x03\0\0\0\x01\0\x01\0\0\0\0\0\0", 26);
}

// A picture of 600 × 400 blue pixels in a colour space of its own, as a scanner writes it: a profile,
// texts, and EXIF.
QImage imageProfilee()
{
    QImage image = a600dpi(unie(600, 400, Qt::blue));
    image.setColorSpace(QColorSpace::AdobeRgb);
    image.setText(QStringLiteral("Title"), QStringLiteral("Timbre"));
    image.setText(QStringLiteral("Comment"), QStringLiteral("Un timbre de France, numérisé à 600 points par pouce."));
    return image;
}

// `morceaux` put in a PNG before its image data; by default in a small one of 600 × 400 blue pixels.
QByteArray pngAvec(const QByteArray& morceaux, const QByteArray& png = octetsImage(a600dpi(unie(600, 400, Qt::blue)), "PNG"))
{
    const qsizetype idat = png.indexOf("IDAT") - 4;
    return png.left(idat) + morceaux + png.mid(idat);
}

QByteArray pngOrdinaire()
{
    return pngAvec(morceauPng("eXIf", exif()) + morceauPng("tIME", QByteArray("\x07\xEA\x0C\x0B\x0F\x00\x00", 7)),
        octetsImage(imageProfilee(), "PNG"));
}

QByteArray jpegOrdinaire()
{
    return jpegAvec(octetsImage(imageProfilee(), "JPG"), segmentJpeg(0xE1, QByteArray("Exif\0\0", 6) + exif()));
}


// A text chunk compressed from `octets` spaces, a few kilobytes whatever it inflates to; iTXt or zTXt.
QByteArray texteCompresse(int octets, bool international)
{
    const QByteArray texte = qCompress(QByteArray(octets, ' '), 9).mid(4);
    return international ? morceauPng("iTXt", QByteArray("Comment\0\1\0\0\0", 12) + texte)
                         : morceauPng("zTXt", QByteArray("Comment\0\0", 9) + texte);
}

// The signature, the header of a 64 × 48 picture, then a text chunk declaring 2 GB and holding two bytes.
QByteArray pngTronque()
{
    const QByteArray o = png(64, 48, 8, 2, QByteArray(3 * 64, '\0'));
    QByteArray longueur(4, '\0');
    qToBigEndian(quint32(0x7FFFFFFF), longueur.data());
    return o.left(33) + longueur + "tEXtxy";
}

// A grey progressive JPEG of `cote` × `cote` pixels made of `scans` empty scans of its DC coefficients,
// coded by Huffman or arithmetically: ten bytes a scan, each of which walks the whole picture. In colour,
// its chrominance sampled at half the luminance each way, as cameras and scanners write it, every scan
// of all three components.
QByteArray jpegBalaye(quint16 cote, int scans, bool arithmetique, bool couleur = false)
{
    QByteArray frame(5, '\0');
    frame[0] = 8;
    qToBigEndian(cote, frame.data() + 1);
    qToBigEndian(cote, frame.data() + 3);
    frame += couleur ? QByteArray("\x03\x01\x22\x00\x02\x11\x00\x03\x11\x00", 10) : QByteArray("\x01\x01\x11\x00", 4);
    QByteArray o("\xFF\xD8", 2);
    o += segmentJpeg(0xDB, QByteArray(1, '\0') + QByteArray(64, '\1'));
    o += segmentJpeg(arithmetique ? 0xCA : 0xC2, frame);
    if (!arithmetique)
        o += segmentJpeg(0xC4, QByteArray(1, '\0') + QByteArray(1, '\1') + QByteArray(15, '\0') + QByteArray(1, '\0'));
    const QByteArray balayage = couleur ? QByteArray("\x03\x01\x00\x02\x00\x03\x00\x00\x00\x00", 10)
                                        : QByteArray("\x01\x01\x00\x00\x00\x00", 6);
    o += segmentJpeg(0xDA, balayage).repeated(scans);
    return o + "\xFF\xD9";
}

// A progressive JPEG of 64 × 64 blue pixels in which the bytes that start a scan occur `scans` times: the
// encoder's own scans, then empty scans of high frequencies, which change no pixel past the first unit.
QByteArray jpegProgressifBalaye(int scans)
{
    const QByteArray o = jpegProgressif(a600dpi(unie(64, 64, Qt::blue)));
    const int siens = int(o.count(QByteArray("\xFF\xDA", 2)));
    return jpegAvec(o, segmentJpeg(0xDA, QByteArray("\x01\x01\x00\x01\x3F\x00", 6)).repeated(scans - siens), true);
}

// `octets` put in a JPEG just before its second scan, once libjpeg has read the first scan's data: past
// the header it reads first, where it goes on meeting markers as the decode asks for the scans.
QByteArray jpegAvantSecondBalayage(const QByteArray& jpeg, const QByteArray& octets)
{
    const QByteArray sos("\xFF\xDA", 2);
    const qsizetype second = jpeg.indexOf(sos, jpeg.indexOf(sos) + 2);
    return jpeg.left(second) + octets + jpeg.mid(second);
}

// A baseline JPEG of `cote` × `cote` blue pixels that is a few bytes a unit of 16 × 16: one unit coded once,
// repeated after a restart marker each time, from which libjpeg starts each unit anew.
QByteArray jpegRepete(quint16 cote)
{
    const QByteArray unite = octetsImage(a600dpi(unie(16, 16, Qt::blue)), "JPG");
    const qsizetype sos = unite.indexOf(QByteArray("\xFF\xDA", 2));
    const qsizetype donnees = sos + 2 + qFromBigEndian<quint16>(unite.constData() + sos + 2);
    const QByteArray code = unite.mid(donnees, unite.size() - 2 - donnees);
    QByteArray o = jpegRedimensionne(unite.left(donnees), cote, cote);
    o.insert(2, segmentJpeg(0xDD, QByteArray("\x00\x01", 2)));
    const int unites = (cote + 15) / 16 * ((cote + 15) / 16);
    o.reserve(o.size() + qsizetype(unites) * (code.size() + 2) + 2);
    for (int i = 0; i < unites; ++i) {
        if (i > 0)
            o += QByteArray("\xFF", 1) + char(0xD0 + (i - 1) % 8);
        o += code;
    }
    return o + "\xFF\xD9";
}


// A colour profile as Qt writes it, in an iCCP chunk named `nom`: a small one that libpng takes.
QByteArray morceauProfil(QColorSpace::NamedColorSpace espace, const char* nom = "profil")
{
    return morceauPng("iCCP", QByteArray(nom) + QByteArray(2, '\0') + qCompress(QColorSpace(espace).iccProfile()).mid(4));
}

// A colour profile of `octets` bytes that libpng takes, in an iCCP chunk: Qt's own, stretched over zeros.
QByteArray morceauGrandProfil(int octets)
{
    QByteArray icc = QColorSpace(QColorSpace::AdobeRgb).iccProfile();
    icc.append(QByteArray(octets - icc.size(), '\0'));
    qToBigEndian(quint32(octets), icc.data());
    return morceauPng("iCCP", QByteArray("grand", 5) + QByteArray(2, '\0') + qCompress(icc).mid(4));
}

// A profile that libpng refuses as too short, of 132 bytes of zeros.
QByteArray morceauProfilTropCourt()
{
    return morceauPng("iCCP", QByteArray("court", 5) + QByteArray(2, '\0') + qCompress(QByteArray(132, '\0')).mid(4));
}

// A PNG of `cote` × `cote` blue pixels of a palette, which Qt decodes whole, with `morceaux` before its
// palette.
QByteArray pngPaletteAvec(quint32 cote, const QByteArray& morceaux)
{
    return pngAvec(morceaux + morceauPng("PLTE", QByteArray("\x00\x00\xFF", 3)), png(cote, cote, 8, 3, QByteArray(int(cote), '\0')));
}

// A PNG of `largeur` × `hauteur` blue pixels in 8-bit colour, its data stored without compression, so that
// the file is as large as the picture, with a text chunk before its data as most editors write one.
QByteArray grandPngAvecTexte(quint32 largeur, quint32 hauteur)
{
    const QByteArray donnees = qCompress((QByteArray(1, '\0') + QByteArray("\x00\x00\xFF", 3).repeated(largeur)).repeated(hauteur), 0);
    return pngAvec(morceauPng("tEXt", QByteArray("Software\0Scanner 2.1", 21)),
        png(largeur, hauteur, 8, 2, {}).left(33) + morceauPng("IDAT", donnees.mid(4)) + morceauPng("IEND", {}));
}

// `octets`, then `suite` bytes of `remplissage` (random when 0), then a page no one may read: the bytes
// anyone reads past those fault at once. What is returned holds them all, the page included.
class OctetsGardes {
public:
    OctetsGardes(const QByteArray& octets, qsizetype suite, char remplissage)
    {
        const qsizetype page = ::sysconf(_SC_PAGESIZE);
        m_lisibles = (octets.size() + suite + page - 1) / page * page;
        m_taille = m_lisibles + page;
        void* m = ::mmap(nullptr, size_t(m_taille), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        m_memoire = m == MAP_FAILED ? nullptr : static_cast<char*>(m);
        if (!m_memoire)
            return;
        // The start is aligned on a page: the file's bytes end just where the unreadable page begins.
        char* debut = m_memoire + m_lisibles - octets.size() - suite;
        std::memcpy(debut, octets.constData(), size_t(octets.size()));
        if (remplissage)
            std::memset(debut + octets.size(), remplissage, size_t(suite));
        else
            QRandomGenerator(46).fillRange(reinterpret_cast<quint32*>(debut + octets.size()), suite / 4);
        ::mprotect(m_memoire + m_lisibles, size_t(page), PROT_NONE);
        m_octets = QByteArray::fromRawData(debut, m_taille - (debut - m_memoire));
    }
    ~OctetsGardes()
    {
        if (m_memoire)
            ::munmap(m_memoire, size_t(m_taille));
    }
    OctetsGardes(const OctetsGardes&) = delete;
    OctetsGardes& operator=(const OctetsGardes&) = delete;
    const QByteArray& octets() const { return m_octets; }

private:
    char* m_memoire = nullptr;
    qsizetype m_lisibles = 0;
    qsizetype m_taille = 0;
    QByteArray m_octets;
};

// What a file holds past the end of its picture: a progressive JPEG followed by FF bytes, an ordinary one
// by random bytes (a video joined after its picture), each ending on a page no one may read.
const QByteArray& jpegSuiviDeFF()
{
    static const OctetsGardes octets(jpegProgressif(a600dpi(unie(300, 200, Qt::blue))), 8 << 20, '\xFF');
    return octets.octets();
}

const QByteArray& jpegSuiviDeHasard()
{
    static const OctetsGardes octets(octetsImage(a600dpi(unie(300, 200, Qt::blue)), "JPG"), 25 << 20, 0);
    return octets.octets();
}

// --- Pixels that no reader writes ---------------------------------------------------------------------

// While it lives, what the allocator hands out holds `octet` wherever it can: freed blocks of every small
// size and one as large as `grand` filled with it, what it takes from its bins or from the system perturbed
// by it, and large pictures taken from the heap rather than fresh from the system. Decodes made under
// different fills show a pixel that no reader wrote as a different colour.
class TasSali {
public:
    TasSali(uchar octet, size_t grand)
    {
        ::mallopt(M_MMAP_THRESHOLD, 512 << 20);
        ::mallopt(M_PERTURB, octet);
        std::vector<void*> blocs;
        for (size_t taille = 8; taille <= 1100; taille += 8)
            for (int i = 0; i < 8; ++i)
                blocs.push_back(std::malloc(taille));
        for (size_t taille = 2048; taille <= (size_t(1) << 20); taille *= 2)
            blocs.push_back(std::malloc(taille));
        blocs.push_back(std::malloc(grand));
        for (void* bloc : blocs)
            if (bloc)
                std::memset(bloc, octet, ::malloc_usable_size(bloc));
        for (void* bloc : blocs)
            std::free(bloc);
    }
    ~TasSali()
    {
        ::mallopt(M_PERTURB, 0);
        ::mallopt(M_MMAP_THRESHOLD, 128 << 10);
    }
    TasSali(const TasSali&) = delete;
    TasSali& operator=(const TasSali&) = delete;
};

void ecrire16(QByteArray& o, quint16 v)
{
    char m[2];
    qToLittleEndian(v, m);
    o.append(m, 2);
}

void ecrire32(QByteArray& o, quint32 v)
{
    char m[4];
    qToLittleEndian(v, m);
    o.append(m, 4);
}

// A BMP of `largeur` × `hauteur` pixels of `bits` (1 to 8 with a palette, 24 without) compressed as
// `compression` says, its palette `palette`, its pixels `donnees`; its header says the pixels start just
// after the palette.
QByteArray bmp(quint32 largeur, quint32 hauteur, quint16 bits, quint32 compression, const QList<QRgb>& palette,
    const QByteArray& donnees)
{
    QByteArray couleurs;
    for (const QRgb c : palette)
        ecrire32(couleurs, c & 0xFFFFFF);
    const quint32 debut = 54 + quint32(couleurs.size());
    QByteArray o("BM");
    ecrire32(o, debut + quint32(donnees.size()));
    ecrire32(o, 0);
    ecrire32(o, debut);
    ecrire32(o, 40);
    ecrire32(o, largeur);
    ecrire32(o, hauteur);
    ecrire16(o, 1);
    ecrire16(o, bits);
    ecrire32(o, compression);
    ecrire32(o, quint32(donnees.size()));
    ecrire32(o, 2835);
    ecrire32(o, 2835);
    ecrire32(o, quint32(palette.size()));
    ecrire32(o, 0);
    return o + couleurs + donnees;
}

// The rows of a 24-bit BMP of `largeur` × `hauteur` pixels of `couleur`, each padded to four bytes.
QByteArray lignes24(int largeur, int hauteur, QRgb couleur)
{
    const QByteArray pixel = QByteArray(1, char(qBlue(couleur))) + char(qGreen(couleur)) + char(qRed(couleur));
    return (pixel.repeated(largeur) + QByteArray((4 - largeur * 3 % 4) % 4, '\0')).repeated(hauteur);
}

// A 24-bit BMP with the small header of the first BMPs, whose size field claims more than the whole file:
// its pixels follow those twelve bytes, as the file header says.
QByteArray bmpPetitEnTete(int largeur, int hauteur, QRgb couleur)
{
    const QByteArray lignes = lignes24(largeur, hauteur, couleur);
    QByteArray o("BM");
    ecrire32(o, 26 + quint32(lignes.size()));
    ecrire32(o, 0);
    ecrire32(o, 26);
    ecrire32(o, 0x01000000);
    ecrire16(o, quint16(largeur));
    ecrire16(o, quint16(hauteur));
    ecrire16(o, 1);
    ecrire16(o, 24);
    return o + lignes;
}

// A BMP of `largeur` × `hauteur` blue pixels of 32 bits, with the long header whose alpha mask makes Qt
// read it with alpha, though it says beforehand that it has none.
QByteArray bmp32Alpha(quint32 largeur, quint32 hauteur)
{
    const QByteArray lignes = QByteArray("\xFF\x00\x00\xFF", 4).repeated(int(largeur * hauteur));
    QByteArray o("BM");
    ecrire32(o, 14 + 124 + quint32(lignes.size()));
    ecrire32(o, 0);
    ecrire32(o, 14 + 124);
    ecrire32(o, 124);
    ecrire32(o, largeur);
    ecrire32(o, hauteur);
    ecrire16(o, 1);
    ecrire16(o, 32);
    ecrire32(o, 0);
    ecrire32(o, quint32(lignes.size()));
    ecrire32(o, 2835);
    ecrire32(o, 2835);
    ecrire32(o, 0);
    ecrire32(o, 0);
    for (const quint32 masque : {0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0xFF000000u})
        ecrire32(o, masque);
    o += QByteArray(124 - 56, '\0');
    return o + lignes;
}

QRgb vert()
{
    return qRgb(0, 128, 0);
}

QRgb bleu()
{
    return qRgb(0, 0, 255);
}

// A picture of `largeur` × `hauteur` from rows of palette indexes (the top row first), in colours.
QImage selonPalette(const QList<QByteArray>& lignes, const QList<QRgb>& palette)
{
    QImage image(int(lignes.first().size()), int(lignes.size()), QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, palette.at(lignes.at(y).at(x)));
    return image;
}

// An 8 × 4 picture compressed by runs of 8 or 4 bits that skips pixels every way it can, as its rows from
// the bottom up: a run, a jump two pixels to the right, a run, the rest of the row left; a row left whole;
// a full row; then the end of the picture before its last row. The skipped pixels show the palette's first
// colour.
QByteArray bmpParPlagesAvecSauts(quint16 bits)
{
    const bool quatre = bits == 4;
    const char un = quatre ? '\x11' : '\x01';
    QByteArray d;
    d += QByteArray("\x03", 1) + un + QByteArray("\x00\x02\x02\x00", 4) + QByteArray("\x02", 1) + un +
        QByteArray("\x00\x00", 2);
    d += QByteArray("\x00\x00", 2);
    d += QByteArray("\x08", 1) + un + QByteArray("\x00\x00", 2);
    d += QByteArray("\x00\x01", 2);
    return bmp(8, 4, bits, quatre ? 2 : 1, {vert(), bleu()}, d);
}

QImage bmpParPlagesAvecSautsAttendue()
{
    return selonPalette({QByteArray(8, 0), QByteArray(8, 1), QByteArray(8, 0),
                            QByteArray("\x01\x01\x01\x00\x00\x01\x01\x00", 8)},
        {vert(), bleu()});
}

// Sixteen colours, each its own, for pictures of 4 bits a pixel.
QList<QRgb> seizeCouleurs()
{
    QList<QRgb> palette;
    for (int i = 0; i < 16; ++i)
        palette += qRgb(200 - 7 * i, 90 + 9 * i, 40 + 13 * i);
    return palette;
}

// An 8 × 2 picture compressed by runs of 4 bits whose bottom row starts with a run of seven pixels stored
// one by one, indexes 1 to 7, of which the file keeps the escape and `gardes` bytes of pixels.
QByteArray bmpParPlages4Coupe(int gardes)
{
    return bmp(8, 2, 4, 2, seizeCouleurs(), QByteArray("\x00\x07\x12\x34\x56\x70", 2 + gardes));
}

QRgb couleurGlobale(int i)
{
    return qRgb(20 * i, 100, 200);
}

QRgb couleurLocale(int i)
{
    return qRgb(200, 20 * i, 50);
}

// A GIF whose screen is `ecran`, its background colour `fond` of the file's table of eight (when `globale`),
// and whose first frame `cadre` brings its own table of eight colours and is all of its colour 1; with colour
// 0 transparent when `transparente`, and `extensions` just before the frame. Each pixel is coded after a
// clear code, so that codes stay four bits.
QByteArray gifTableLocale(QSize ecran, QRect cadre, bool transparente, bool globale = true, uchar fond = 5,
    const QByteArray& extensions = {})
{
    QByteArray o("GIF89a");
    ecrire16(o, quint16(ecran.width()));
    ecrire16(o, quint16(ecran.height()));
    o += QByteArray(1, globale ? '\x82' : '\x00') + char(fond) + '\0';
    auto table = [&](QRgb (*couleur)(int)) {
        for (int i = 0; i < 8; ++i)
            o += QByteArray(1, char(qRed(couleur(i)))) + char(qGreen(couleur(i))) + char(qBlue(couleur(i)));
    };
    if (globale)
        table(couleurGlobale);
    if (transparente)
        o += QByteArray("\x21\xF9\x04\x01\x00\x00\x00\x00", 8);
    o += extensions;
    o += ',';
    ecrire16(o, quint16(cadre.x()));
    ecrire16(o, quint16(cadre.y()));
    ecrire16(o, quint16(cadre.width()));
    ecrire16(o, quint16(cadre.height()));
    o += '\x82';
    table(couleurLocale);
    o += '\x03';
    const QByteArray codes = QByteArray(cadre.width() * cadre.height(), '\x18') + '\x09';
    for (qsizetype i = 0; i < codes.size(); i += 255) {
        const QByteArray bloc = codes.mid(i, 255);
        o += char(bloc.size()) + bloc;
    }
    return o + QByteArray("\x00;", 2);
}

// What such a GIF shows: the frame, where it lies on the screen, on the background `fond` or transparent.
QImage gifTableLocaleAttendue(QSize ecran, QRect cadre, bool transparente, QRgb fond = couleurGlobale(5))
{
    QImage image(ecran, QImage::Format_ARGB32);
    image.fill(transparente ? qRgba(0, 0, 0, 0) : fond);
    const QRect vu = cadre.intersected(image.rect());
    for (int y = vu.top(); y <= vu.bottom(); ++y)
        for (int x = vu.left(); x <= vu.right(); ++x)
            image.setPixel(x, y, couleurLocale(1));
    return image;
}

// A row of 50 pixels in 16-bit colour, every third of them 1111 2222 1234, the others shades of their own.
QByteArray ligne16()
{
    QByteArray ligne;
    for (int x = 0; x < 50; ++x) {
        char pixel[6];
        const bool cle = x % 3 == 0;
        qToBigEndian(quint16(cle ? 0x1111 : x * 1000), pixel);
        qToBigEndian(quint16(cle ? 0x2222 : 0x8000), pixel + 2);
        qToBigEndian(quint16(0x1234 + (cle ? 0 : 1)), pixel + 4);
        ligne.append(pixel, 6);
    }
    return ligne;
}

// A PNG of 50 × 40 pixels in 16-bit colour with a transparent colour, which every third pixel of a row has;
// the others are shades of their own. `morceaux` come before its data.
QByteArray png16CleCouleur(bool entrelace = false, const QByteArray& morceaux = {})
{
    return pngAvec(morceaux + morceauPng("tRNS", QByteArray("\x11\x11\x22\x22\x12\x34", 6)),
        png(50, 40, 16, 2, ligne16(), entrelace));
}

// The same picture without its transparent colour, which Qt reads as it is.
QByteArray png16SansCle(const QByteArray& morceaux)
{
    return pngAvec(morceaux, png(50, 40, 16, 2, ligne16()));
}

// `o`, a PNG whose data are one chunk, with the zlib header of its data stating a window of 256 bytes: its
// rows, alike and longer than that, are compressed by references further back than the header says.
QByteArray fenetreAnnoncee256(QByteArray o)
{
    const qsizetype idat = o.indexOf("IDAT");
    const quint32 longueur = qFromBigEndian<quint32>(o.constData() + idat - 4);
    o[idat + 4] = '\x08';
    const int niveau = uchar(o[idat + 5]) & 0xC0;
    o[idat + 5] = char(niveau + (31 - (0x08 * 256 + niveau) % 31) % 31);
    qToBigEndian(crc32(o.mid(idat, 4 + longueur)), o.data() + idat + 4 + longueur);
    return o;
}

// A PNG of 50 × 40 pixels in 16-bit grey with a transparent grey, which every third pixel of a row has; the
// others are shades of their own.
QByteArray png16GrisCle()
{
    QByteArray ligne;
    for (int x = 0; x < 50; ++x) {
        char pixel[2];
        qToBigEndian(quint16(x % 3 == 0 ? 0x1111 : x * 1000), pixel);
        ligne.append(pixel, 2);
    }
    return pngAvec(morceauPng("tRNS", QByteArray("\x11\x11", 2)), png(50, 40, 16, 0, ligne));
}

QImage png16GrisCleAttendue()
{
    QImage image(50, 40, QImage::Format_RGBA64);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 50; ++x)
            image.setPixelColor(x, y,
                x % 3 == 0 ? QColor::fromRgba64(0x1111, 0x1111, 0x1111, 0)
                           : QColor::fromRgba64(quint16(x * 1000), quint16(x * 1000), quint16(x * 1000), 0xFFFF));
    return image;
}

QImage png16CleCouleurAttendue()
{
    QImage image(50, 40, QImage::Format_RGBA64);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 50; ++x)
            image.setPixelColor(x, y,
                x % 3 == 0 ? QColor::fromRgba64(0x1111, 0x2222, 0x1234, 0)
                           : QColor::fromRgba64(quint16(x * 1000), 0x8000, 0x1235, 0xFFFF));
    return image;
}

}  // namespace

class TestLectureImage : public QObject {
    Q_OBJECT

private slots:
    void imageDepuisOctets()
    {
        QByteArray octets;
        QBuffer tampon(&octets);
        tampon.open(QIODevice::WriteOnly);
        unie(8, 6).save(&tampon, "PNG");
        QCOMPARE(ImageDepuisOctets(octets).size(), QSize(8, 6));
        QVERIFY(ImageDepuisOctets(QByteArray()).isNull());
        QVERIFY(ImageDepuisOctets(QByteArray("pas une image")).isNull());
    }

    // Pictures decode at the size they are shown, a scaled picture keeping its natural size in millimetres,
    // which the thumbnail sheets print. Whatever the format and whatever its header claims, a picture that
    // could not be brought down to that size without holding far more memory (a format Qt decodes whole, a
    // progressive JPEG), or that claims more than any scan has each way or in all, is no picture, at once;
    // so is a format the program does not read. The crafted files are a few bytes that Qt would decode.
    void imageDecodee_data()
    {
        QTest::addColumn<QByteArray>("octets");
        QTest::addColumn<QSize>("cadre");
        QTest::addColumn<QSize>("attendue");
        QTest::addColumn<double>("largeurMm");
        const QSize nulle;
        const QSize boite(300, 200);
        // A picture that states no resolution has Qt's.
        const double mmParPixel = 1000.0 / QImage(1, 1, QImage::Format_RGB32).dotsPerMeterX();
        const QByteArray bleu = QByteArray("\x00\x00\xFF", 3);
        // JPEG keeps the resolution in dots per centimetre: 600 dots an inch come back as 236.
        QTest::newRow("grand jpeg, boîte") << grandJpeg() << boite << QSize(200, 200) << 6000 / 23.6;
        QTest::newRow("grand jpeg, sans boîte") << grandJpeg() << QSize() << QSize(CoteMaxSansCadre, CoteMaxSansCadre)
                                                << 6000 / 23.6;
        QTest::newRow("jpeg progressif, boîte")
            << jpegProgressif(a600dpi(unie(3000, 2000, Qt::blue))) << boite << QSize(300, 200) << 3000 / 23.6;
        QTest::newRow("grand bmp, boîte") << grandBmp() << QSize(150, 300) << QSize(150, 150) << 6000 / 23.622;
        QTest::newRow("bmp par plages 6000 × 4000, boîte")
            << bmpParPlages(6000, 4000) << boite << QSize(300, 200) << 6000 / 23.622;
        QTest::newRow("grand png, boîte")
            << png(1200, 1200, 8, 2, bleu.repeated(1200)) << boite << QSize(200, 200) << 1200 / 23.622;
        QTest::newRow("gif 6000 × 4000 d'une vignette 1 × 1, boîte")
            << gif({6000, 4000}, {1, 1}) << boite << QSize(300, 200) << 6000 * mmParPixel;
        QTest::newRow("petite image, grande boîte")
            << octetsImage(a600dpi(unie(8, 6, Qt::blue)), "PNG") << boite << QSize(8, 6) << 8 / 23.622;
        QTest::newRow("en-tête bmp démesuré") << enteteBmpDemesure() << boite << nulle << 0.0;
        QTest::newRow("en-tête jpeg démesuré") << enteteJpegDemesure() << boite << nulle << 0.0;
        QTest::newRow("jpeg 60000 × 1000")
            << jpegRedimensionne(octetsImage(unie(16, 16), "JPG"), 60000, 1000) << boite << nulle << 0.0;
        // 16384 pixels either way is the largest side decoded.
        QTest::newRow("jpeg 16384 × 16") << octetsImage(a600dpi(unie(16384, 16, Qt::blue)), "JPG") << QSize(1024, 200)
                                         << QSize(1024, 1) << 16384 / 23.6;
        QTest::newRow("jpeg 16 × 16384") << octetsImage(a600dpi(unie(16, 16384, Qt::blue)), "JPG") << QSize(200, 1024)
                                         << QSize(1, 1024) << 16 / 23.6;
        QTest::newRow("jpeg 16385 × 16") << octetsImage(unie(16385, 16, Qt::blue), "JPG") << boite << nulle << 0.0;
        QTest::newRow("jpeg 16 × 16385") << octetsImage(unie(16, 16385, Qt::blue), "JPG") << boite << nulle << 0.0;
        // Counted on the frame libjpeg decodes, not on one that a walk of our own would have found.
        QTest::newRow("jpeg progressif 8000 × 8000 derrière FF 00")
            << jpegMasque(jpegProgressifPlein(8000, 8000)) << boite << nulle << 0.0;
        QTest::newRow("jpeg progressif 12000 × 12000 derrière FF 00")
            << jpegMasque(jpegProgressifPlein(12000, 12000)) << boite << nulle << 0.0;
        QTest::newRow("jpeg progressif 900 × 600 derrière FF 00")
            << jpegMasque(jpegProgressif(a600dpi(unie(900, 600, Qt::blue)))) << boite << QSize(300, 200)
            << 900 / 23.6;
        QTest::newRow("bmp de haut en bas, boîte") << bmpDeHautEnBas(600, 400) << boite << QSize(300, 200) << 600 / 23.622;
        QTest::newRow("petit bmp de haut en bas") << bmpDeHautEnBas(41, 30) << boite << QSize(41, 30) << 41 / 23.622;
        QTest::newRow("jpeg progressif 16384 × 16384")
            << jpegRedimensionne(jpegProgressif(unie(16, 16, Qt::blue)), 16384, 16384) << boite << nulle << 0.0;
        // Beside its coefficients, libjpeg gives the picture scaled by eighths, no smaller than the box, which
        // Qt then brings down: a grey one of 9900 × 9900, whose coefficients alone would fit, is refused.
        QTest::newRow("jpeg progressif gris 9900 × 9900, 6 balayages")
            << jpegBalaye(9900, 6, false) << boite << nulle << 0.0;
        QTest::newRow("gif 16000 × 16000") << gif({16000, 16000}, {16000, 16000}) << boite << nulle << 0.0;
        QTest::newRow("gif 60000 × 4000") << gif({60000, 4000}, {60000, 4000}) << boite << nulle << 0.0;
        QTest::newRow("gif 20000 × 1000 d'une vignette 1 × 1") << gif({20000, 1000}, {1, 1}) << boite << nulle << 0.0;
        QTest::newRow("bmp par plages 16000 × 16000")
            << bmpIndexe(16000, 16000, 8, 1, QByteArray("\x00\x01", 2)) << boite << nulle << 0.0;
        QTest::newRow("bmp 1 bit 16000 × 16000")
            << bmpIndexe(16000, 16000, 1, 0, QByteArray(64, '\0')) << boite << nulle << 0.0;
        // A file that Qt's reader refuses is no picture, whatever it had read of it.
        QTest::newRow("bmp 8 bits coupé dans sa palette")
            << bmp(40, 30, 8, 0, {vert(), qRgb(0, 0, 255)}, QByteArray(40 * 30, 1)).left(54 + 6) << boite << nulle << 0.0;
        // Within what Qt lets itself allocate, but not once copied at 32 bits for smoothing.
        QTest::newRow("gif 6000 × 6000") << gif({6000, 6000}, {6000, 6000}) << boite << nulle << 0.0;
        QTest::newRow("png gris 6500 × 6500")
            << png(6500, 6500, 8, 0, QByteArray(6500, '\0')) << boite << nulle << 0.0;
        for (const char* format : {"PPM", "XPM", "ICO"})
            QTest::addRow("%s", format) << octetsImage(unie(8, 6, Qt::blue), format) << boite << nulle << 0.0;
        // A large ordinary picture, baseline and subsampled, is read a few rows at a time: nothing is kept.
        QTest::newRow("jpeg 16384 × 16384") << jpegRepete(16384) << boite << QSize(200, 200) << 16384 / 23.6;

        // What a picture carries beside its pixels. The program shows none of it: a PNG reaches Qt without
        // its texts, whatever they inflate to, and a chunk claiming more than the file holds is refused
        // before libpng allocates it; what libjpeg and Qt keep of a JPEG's comments, EXIF and profile
        // counts in the budget. Ordinary texts, EXIF and a profile change nothing to what is shown.
        QTest::newRow("png ordinaire, profil, textes et EXIF") << pngOrdinaire() << boite << QSize(300, 200) << 600 / 23.622;
        QTest::newRow("jpeg ordinaire, profil, commentaires et EXIF")
            << jpegOrdinaire() << boite << QSize(300, 200) << 600 / 23.6;
        for (const bool international : {false, true}) {
            QTest::addRow("png, 10 textes %s de 7,9 Mo", international ? "iTXt" : "zTXt")
                << pngAvec(texteCompresse(7'900'000, international).repeated(10)) << boite << QSize(300, 200)
                << 600 / 23.622;
        }
        QTest::newRow("png, morceau de 2 Go dans 43 octets") << pngTronque() << boite << nulle << 0.0;
        QByteArray gamma(4, '\0');
        qToBigEndian(quint32(45455), gamma.data());
        QTest::newRow("png, 1001 gammas") << pngAvec(morceauPng("gAMA", gamma).repeated(1001)) << boite << nulle << 0.0;
        QTest::newRow("png, un million de morceaux de données vides")
            << pngAvec(morceauPng("IDAT", {}).repeated(1 << 20)) << boite << nulle << 0.0;
        const QByteArray petit = octetsImage(a600dpi(unie(600, 400, Qt::blue)), "JPG");
        const QByteArray commentaire = segmentJpeg(0xFE, QByteArray(65533, 'x'));
        QTest::newRow("jpeg, 600 commentaires de 64 Ko") << jpegAvec(petit, commentaire.repeated(600)) << boite << nulle << 0.0;
        QTest::newRow("jpeg, 600 commentaires de 64 Ko après l'image")
            << jpegAvec(petit, commentaire.repeated(600), true) << boite << nulle << 0.0;
        QTest::newRow("jpeg, 600 blocs EXIF de 64 Ko")
            << jpegAvec(petit, segmentJpeg(0xE1, QByteArray("Exif\0\0", 6) + QByteArray(65527, 'x')).repeated(600)) << boite
            << nulle << 0.0;
        QTest::newRow("jpeg, 1000 commentaires vides")
            << jpegAvec(petit, segmentJpeg(0xFE, {}).repeated(1000)) << boite << QSize(300, 200) << 600 / 23.6;
        QTest::newRow("jpeg, 1001 commentaires vides")
            << jpegAvec(petit, segmentJpeg(0xFE, {}).repeated(1001)) << boite << nulle << 0.0;
        // Between the scans, libjpeg saves the same segments as before them, and no others.
        const QByteArray progressif = jpegProgressif(a600dpi(unie(600, 400, Qt::blue)));
        QTest::newRow("jpeg progressif, 1001 commentaires vides après le premier balayage")
            << jpegAvantSecondBalayage(progressif, segmentJpeg(0xFE, {}).repeated(1001)) << boite << nulle << 0.0;
        QTest::newRow("jpeg progressif, 1001 segments APP15 vides après le premier balayage")
            << jpegAvantSecondBalayage(progressif, segmentJpeg(0xEF, {}).repeated(1001)) << boite << QSize(300, 200)
            << 600 / 23.6;
        // libpng inflates every profile before the data and keeps the last: one alone reaches it.
        QTest::newRow("png, 1001 profils identiques")
            << pngAvec(morceauProfil(QColorSpace::AdobeRgb).repeated(1001)) << boite << QSize(300, 200) << 600 / 23.622;
        // The header is read on the bytes Qt is handed: a sound profile that a later, damaged one follows
        // never reaches either, and costs nothing in the budget of a picture that needs nearly all of it.
        QTest::newRow("png en palette 5800 × 5800, un profil de 7,9 Mo puis un profil trop court")
            << pngPaletteAvec(5800, morceauGrandProfil(7'900'000) + morceauProfilTropCourt()) << boite << QSize(200, 200)
            << 5800 / 23.622;
        // A chunk running past the file once another was dropped: refused before anything reads it.
        QByteArray demesure = pngAvec(morceauPng("tEXt", QByteArray("Title\0Timbre", 12)));
        qToBigEndian(quint32(demesure.size()), demesure.data() + demesure.indexOf("IDAT") - 4);
        QTest::newRow("png, texte puis données plus longues que le fichier") << demesure << boite << nulle << 0.0;
        // A file that stops where its end chunk's check bytes would be is shown, as Qt shows it.
        const QByteArray bleu600 = octetsImage(a600dpi(unie(600, 400, Qt::blue)), "PNG");
        QTest::newRow("png sans le contrôle de sa fin") << bleu600.chopped(4) << boite << QSize(300, 200) << 600 / 23.622;
        QTest::newRow("png avec texte, sans le contrôle de sa fin")
            << pngAvec(morceauPng("tEXt", QByteArray("Title\0Timbre", 12)), bleu600).chopped(4) << boite << QSize(300, 200)
            << 600 / 23.622;
        // Whatever follows the end of a JPEG's picture is never read, whatever it holds.
        QTest::newRow("jpeg progressif suivi de 8 Mo de FF") << jpegSuiviDeFF() << boite << QSize(300, 200) << 300 / 23.6;
        QTest::newRow("jpeg suivi de 25 Mo au hasard") << jpegSuiviDeHasard() << boite << QSize(300, 200) << 300 / 23.6;

        // Scans: each walks the whole picture, whatever it holds.
        QTest::newRow("jpeg progressif, 100 balayages")
            << jpegProgressifBalaye(100) << boite << QSize(64, 64) << 64 / 23.6;
        QTest::newRow("jpeg progressif, 101 balayages") << jpegProgressifBalaye(101) << boite << nulle << 0.0;
        QTest::newRow("jpeg progressif gris 9600 × 9600, 1000 balayages vides")
            << jpegBalaye(9600, 1000, false) << boite << nulle << 0.0;
        QTest::newRow("jpeg progressif gris 9600 × 9600, 20 balayages vides")
            << jpegBalaye(9600, 20, false) << boite << nulle << 0.0;
        // However the bytes between them are laid out, every scan libjpeg meets counts: a comment holding the
        // end marker's bytes, fill before a marker, a stray restart marker are no end to them.
        const QByteArray balaye = jpegBalaye(9600, 20, false);
        const QByteArray sos("\xFF\xDA", 2);
        const qsizetype apresPremier = balaye.indexOf(sos) + 2;
        QTest::newRow("jpeg progressif gris 9600 × 9600, 20 balayages vides, FF D9 dans un commentaire")
            << jpegAvantSecondBalayage(balaye, segmentJpeg(0xFE, QByteArray("\xFF\xD9", 2))) << boite << nulle << 0.0;
        QTest::newRow("jpeg progressif gris 9600 × 9600, 20 balayages vides, FF de remplissage avant les 19 derniers")
            << balaye.left(apresPremier) + balaye.mid(apresPremier).replace(sos, QByteArray("\xFF\xFF\xDA", 3)) << boite
            << nulle << 0.0;
        QTest::newRow("jpeg progressif gris 9600 × 9600, 20 balayages vides, FF D0 égaré après le premier")
            << jpegAvantSecondBalayage(balaye, QByteArray("\xFF\xD0", 2)) << boite << nulle << 0.0;
        QTest::newRow("jpeg progressif arithmétique gris 9600 × 9600, 1000 balayages vides")
            << jpegBalaye(9600, 1000, true) << boite << nulle << 0.0;
        // Ten arithmetic scans over a colour picture of more than about half a million pixels are too many.
        QTest::newRow("jpeg progressif arithmétique en couleur 800 × 800, 10 balayages vides")
            << jpegBalaye(800, 10, true, true) << boite << nulle << 0.0;
        QTest::newRow("jpeg progressif arithmétique en couleur 1000 × 1000, 10 balayages vides")
            << jpegBalaye(1000, 10, true, true) << boite << nulle << 0.0;
    }

    void imageDecodee()
    {
        QFETCH(QByteArray, octets);
        QFETCH(QSize, cadre);
        QFETCH(QSize, attendue);
        QFETCH(double, largeurMm);
        QVERIFY(!octets.isEmpty());
        const QImage image = ImageDepuisOctets(octets, cadre);
        if (!attendue.isValid()) {
            QVERIFY(image.isNull());
            return;
        }
        QCOMPARE(image.size(), attendue);
        const QColor milieu = image.pixelColor(attendue.width() / 2, attendue.height() / 2);
        QVERIFY(milieu.blue() > 200 && milieu.red() < 50);
        QVERIFY(qAbs(image.width() * 1000.0 / image.dotsPerMeterX() - largeurMm) < 0.5);
        QCOMPARE(image.dotsPerMeterY(), image.dotsPerMeterX());
        // A PNG's texts never reach the reader.
        if (octets.startsWith("\x89PNG"))
            QCOMPARE(image.textKeys(), QStringList());
    }

    // Each scan walks the whole store of coefficients, and an arithmetic one costs far more than an empty
    // Huffman one: ten of them over the largest picture the budget holds are too many, where ten Huffman
    // ones are shown.
    void balayagesArithmetiques_data()
    {
        QTest::addColumn<bool>("arithmetique");
        QTest::addColumn<bool>("montree");
        QTest::newRow("huffman") << false << true;
        QTest::newRow("arithmétique") << true << false;
    }

    void balayagesArithmetiques()
    {
        QFETCH(bool, arithmetique);
        QFETCH(bool, montree);
        const QImage image = ImageDepuisOctets(jpegBalaye(9600, 10, arithmetique), QSize(300, 200));
        QCOMPARE(!image.isNull(), montree);
        if (montree)
            QCOMPARE(image.size(), QSize(200, 200));
    }

    // Of a PNG's colour profiles, the one libpng would keep, the last before the picture's data, is all
    // that reaches the readers; and nothing of the bytes is copied to drop the others.
    void unSeulProfil()
    {
        const QByteArray dernier = morceauProfil(QColorSpace::AdobeRgb, "dernier");
        const QByteArray octets = pngAvec(morceauProfil(QColorSpace::DisplayP3).repeated(3) + dernier +
            morceauPng("tEXt", QByteArray("Title\0Timbre", 12)));
        const EnteteImage entete = LireEnteteImage(octets);
        QCOMPARE(entete.format, QByteArray("png"));
        QVERIFY(entete.octets.isSharedWith(octets));
        OctetsRetenus lus(entete);
        QVERIFY(lus.open(QIODevice::ReadOnly));
        const QByteArray qt = lus.readAll();
        QCOMPARE(qt.count("iCCP"), 1);
        QVERIFY(qt.contains(dernier));
        QVERIFY(!qt.contains("tEXt"));
        QCOMPARE(qt.size(), octets.size() - 3 * morceauProfil(QColorSpace::DisplayP3).size() - 12 - 12);
        // A large picture whose text is dropped is read where it is held: nothing like its size is copied.
        const QByteArray grand = grandPngAvecTexte(8000, 2500);
        const EnteteImage enteteGrand = LireEnteteImage(grand);
        QVERIFY(!enteteGrand.plages.isEmpty());
        auto tenus = [] {
            const struct mallinfo2 m = ::mallinfo2();
            return qint64(m.uordblks + m.hblkhd);
        };
        const qint64 avant = tenus();
        OctetsRetenus grandsLus(enteteGrand);
        QVERIFY(grandsLus.open(QIODevice::ReadOnly));
        QCOMPARE(grandsLus.size(), grand.size() - 12 - 21);
        QVERIFY(grandsLus.seek(grand.size() / 2));
        QCOMPARE(grandsLus.read(4).size(), 4);
        QVERIFY2(tenus() - avant < (1 << 20), qPrintable(QString::number(tenus() - avant)));
    }

    // A GIF whose first frame brings its own colour table reaches Qt with that table as the file's own, read
    // where the bytes are held: the file's table is left out, the frame's read in its place, and nothing of
    // the bytes is copied to do so, whatever the file's size.
    void tableGifSansCopie()
    {
        const QByteArray octets = gifTableLocale(QSize(40, 30), QRect(5, 8, 10, 12), false);
        const EnteteImage entete = LireEnteteImage(octets);
        QCOMPARE(entete.format, QByteArray("gif"));
        QVERIFY(entete.octets.isSharedWith(octets));
        QVERIFY2(entete.octetsAnnexes < 1024, qPrintable(QString::number(entete.octetsAnnexes)));
        OctetsRetenus lus(entete);
        QVERIFY(lus.open(QIODevice::ReadOnly));
        const QByteArray qt = lus.readAll();
        QCOMPARE(qt.size(), octets.size() - 3 * 8);
        QCOMPARE(qt.mid(13, 3 * 8), octets.mid(13 + 3 * 8 + 10, 3 * 8));
        // A large one is read where it is held: nothing like its size is copied.
        auto tenus = [] {
            const struct mallinfo2 m = ::mallinfo2();
            return qint64(m.uordblks + m.hblkhd);
        };
        const QByteArray grand = gifTableLocale(QSize(4100, 2600), QRect(5, 8, 4000, 2500), false);
        const qint64 avant = tenus();
        const EnteteImage enteteGrand = LireEnteteImage(grand);
        QVERIFY(enteteGrand.octets.isSharedWith(grand));
        QVERIFY2(enteteGrand.octetsAnnexes < 1024, qPrintable(QString::number(enteteGrand.octetsAnnexes)));
        OctetsRetenus grandsLus(enteteGrand);
        QVERIFY(grandsLus.open(QIODevice::ReadOnly));
        QCOMPARE(grandsLus.size(), grand.size() - 3 * 8);
        QVERIFY(grandsLus.seek(grand.size() / 2));
        QCOMPARE(grandsLus.read(4).size(), 4);
        QVERIFY2(tenus() - avant < (1 << 20), qPrintable(QString::number(tenus() - avant)));
    }

    // Qt's readers move about the bytes they are handed as about bytes held in memory: the device answers
    // every move and read as a buffer of the same bytes does, and refuses a move past their end, after
    // which a BMP's reader reads on from where it stood.
    void commeUnTampon_data()
    {
        QTest::addColumn<QByteArray>("octets");
        QTest::newRow("bmp") << bmp(40, 30, 24, 0, {}, lignes24(40, 30, bleu()));
        QTest::newRow("png dont un texte est ôté") << pngAvec(morceauPng("tEXt", QByteArray("Title\0Timbre", 12)));
        QTest::newRow("gif dont l'image plus petite que l'écran a ses couleurs")
            << gifTableLocale(QSize(40, 30), QRect(5, 8, 10, 12), false);
    }

    void commeUnTampon()
    {
        QFETCH(QByteArray, octets);
        const EnteteImage entete = LireEnteteImage(octets);
        OctetsRetenus retenus(entete);
        QVERIFY(retenus.open(QIODevice::ReadOnly));
        QByteArray memes = retenus.readAll();
        QVERIFY(retenus.seek(0));
        QBuffer tampon(&memes);
        QVERIFY(tampon.open(QIODevice::ReadOnly));
        const qint64 n = memes.size();
        for (int i = 0; i < 2; ++i)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^QBuffer::seek: Invalid pos")));
        auto journal = [n](QIODevice& d) {
            QStringList j;
            for (const qint64 position : {qint64(10), n - 3, n, n + 1, qint64(5), n + 1000, qint64(0)}) {
                const bool deplace = d.seek(position);
                j << QStringLiteral("seek %1 : %2, à %3").arg(position).arg(deplace).arg(d.pos());
                j << QStringLiteral("peek %1, à %2, fin %3, reste %4")
                         .arg(QString::fromLatin1(d.peek(8).toHex()))
                         .arg(d.pos())
                         .arg(d.atEnd())
                         .arg(d.bytesAvailable());
                char c = 0;
                const bool lu = d.getChar(&c);
                j << QStringLiteral("getChar %1 %2").arg(lu).arg(int(c));
                j << QStringLiteral("read %1, à %2").arg(QString::fromLatin1(d.read(4).toHex())).arg(d.pos());
            }
            return j;
        };
        const QStringList attendu = journal(tampon);
        QCOMPARE(journal(retenus), attendu);
    }

    // What makes the picture reaches Qt whole, only what it carries beside goes: the program decodes it as
    // Qt's own reader does at the same size, pixel for pixel, in the same format and colour space.
    void imageIntacte_data()
    {
        QTest::addColumn<QByteArray>("octets");
        QTest::addColumn<bool>("espace");  // Qt finds a colour space in it
        QByteArray gamma(4, '\0');
        qToBigEndian(quint32(55556), gamma.data());
        QByteArray chromaticites(32, '\0');
        const quint32 points[] = {31270, 32900, 64000, 33000, 30000, 60000, 15000, 6000};
        for (int i = 0; i < 8; ++i)
            qToBigEndian(points[i], chromaticites.data() + 4 * i);
        QTest::newRow("png, profil, textes et EXIF") << pngOrdinaire() << true;
        QTest::newRow("png, gamma et chromaticités")
            << pngAvec(morceauPng("gAMA", gamma) + morceauPng("cHRM", chromaticites) + texteCompresse(1000, false)) << true;
        QTest::newRow("png, sRGB") << pngAvec(morceauPng("sRGB", QByteArray(1, '\0')) + morceauPng("tEXt", "Title\0Timbre"))
                                   << true;
        QTest::newRow("png, couleur transparente")
            << pngAvec(morceauPng("tRNS", QByteArray("\0\0\0\0\0\xFF", 6)) + texteCompresse(1000, true)) << false;
        QTest::newRow("jpeg, profil, commentaires et EXIF") << jpegOrdinaire() << true;
        QTest::newRow("png, deux profils") << pngAvec(morceauProfil(QColorSpace::DisplayP3) + morceauProfil(QColorSpace::AdobeRgb))
                                           << true;
    }

    void imageIntacte()
    {
        QFETCH(QByteArray, octets);
        QFETCH(bool, espace);
        const QImage image = ImageDepuisOctets(octets, QSize(300, 200));
        QBuffer tampon(&octets);
        tampon.open(QIODevice::ReadOnly);
        QImageReader lecteur(&tampon);
        lecteur.setScaledSize(image.size());
        const QImage qt = lecteur.read();
        QVERIFY(!qt.isNull());
        QCOMPARE(qt.colorSpace().isValid(), espace);
        QCOMPARE(image.colorSpace(), qt.colorSpace());
        QCOMPARE(image.format(), qt.format());
        QCOMPARE(image, qt);
    }

    // A picture shows only what its file holds. Whatever a reader leaves unwritten, and wherever a header
    // sends it past the end, the same file gives the same pixels on every decode, after any fill of the
    // memory a decode gets, from bytes held as from a file: what a reader skips shows the palette's first
    // colour, black, or the screen's background, and what a reader would read wrong is read again.
    void pixelsEcrits_data()
    {
        QTest::addColumn<QByteArray>("octets");
        QTest::addColumn<QImage>("attendue");
        QTest::addColumn<QSize>("boite");  // the box it is drawn into, none for most
        // A file Qt reads right at the same resolution and in the same colour space as this one, for a file
        // whose pixels are read again; empty for the others.
        QTest::addColumn<QByteArray>("equivalent");
        const QSize sansBoite;
        const QByteArray sansEquivalent;
        QByteArray apresFin = bmp(300, 200, 24, 0, {}, lignes24(300, 200, bleu()));
        qToLittleEndian(quint32(apresFin.size() + 1000), apresFin.data() + 10);
        QTest::newRow("bmp dont les pixels commenceraient après la fin")
            << apresFin << unie(300, 200, Qt::blue) << sansBoite << sansEquivalent;
        QTest::newRow("bmp à petit en-tête dont la taille passe la fin")
            << bmpPetitEnTete(40, 30, bleu()) << unie(40, 30, Qt::blue) << sansBoite << sansEquivalent;
        const QSize ecran(40, 30);
        const QRect cadre(5, 8, 10, 12);
        QTest::newRow("gif dont l'image plus petite que l'écran a ses couleurs")
            << gifTableLocale(ecran, cadre, false) << gifTableLocaleAttendue(ecran, cadre, false) << sansBoite
            << sansEquivalent;
        QTest::newRow("gif dont l'image plus petite que l'écran a ses couleurs, dont une transparente")
            << gifTableLocale(ecran, cadre, true) << gifTableLocaleAttendue(ecran, cadre, true) << sansBoite
            << sansEquivalent;
        QTest::newRow("gif sans table de l'écran dont l'image plus petite a ses couleurs, dont une transparente")
            << gifTableLocale(ecran, cadre, true, false) << gifTableLocaleAttendue(ecran, cadre, true) << sansBoite
            << sansEquivalent;
        // A frame running past the screen's corner shows what lies on the screen, on the background.
        const QRect dansLeCoin(35, 25, 10, 12);
        QTest::newRow("gif dont l'image aux couleurs propres dépasse l'écran")
            << gifTableLocale(ecran, dansLeCoin, false) << gifTableLocaleAttendue(ecran, dansLeCoin, false) << sansBoite
            << sansEquivalent;
        // A frame as large as the screen but away from its corner leaves a strip of it uncovered.
        const QRect decale(5, 0, 40, 30);
        QTest::newRow("gif dont l'image aux couleurs propres, grande comme l'écran, est décalée")
            << gifTableLocale(ecran, decale, false) << gifTableLocaleAttendue(ecran, decale, false) << sansBoite
            << sansEquivalent;
        // An empty control extension leaves Qt with whatever it read before, which may make a colour
        // transparent. Nothing was read before this one: without a table of the file's, what lies around
        // the frame is black, the screen as Qt leaves it.
        const QSize ecranMoyen(400, 300);
        const QRect cadreMoyen(50, 80, 100, 120);
        QTest::newRow("gif sans table de l'écran dont l'image plus petite a ses couleurs, après un contrôle vide")
            << gifTableLocale(ecranMoyen, cadreMoyen, false, false, 5, QByteArray("\x21\xF9\x00\x00", 4))
            << gifTableLocaleAttendue(ecranMoyen, cadreMoyen, false, qRgb(0, 0, 0)) << sansBoite << sansEquivalent;
        // Brought down to the box once what lies around the frame is painted, as Qt would have painted it.
        const QSize grandEcran(600, 400);
        const QRect grandCadre(100, 70, 300, 200);
        QTest::newRow("gif dont l'image plus petite que l'écran a ses couleurs, dans une boîte")
            << gifTableLocale(grandEcran, grandCadre, false)
            << gifTableLocaleAttendue(grandEcran, grandCadre, false)
                   .convertToFormat(QImage::Format_RGB32)
                   .scaled(240, 160, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
            << QSize(240, 240) << sansEquivalent;
        // A background past the file's table, just past it or far, is painted as Qt paints such an index:
        // its transparent white, white on a picture without alpha.
        for (const uchar fond : {8, 200})
            QTest::addRow("gif dont l'image plus petite a ses couleurs, le fond %d d'une table de 8", fond)
                << gifTableLocale(ecran, cadre, false, true, fond)
                << gifTableLocaleAttendue(ecran, cadre, false, qRgb(255, 255, 255)) << sansBoite << sansEquivalent;
        QTest::newRow("bmp par plages de 8 bits qui saute des pixels")
            << bmpParPlagesAvecSauts(8) << bmpParPlagesAvecSautsAttendue() << sansBoite << sansEquivalent;
        QTest::newRow("bmp par plages de 4 bits qui saute des pixels")
            << bmpParPlagesAvecSauts(4) << bmpParPlagesAvecSautsAttendue() << sansBoite << sansEquivalent;
        QTest::newRow("bmp par plages fait de sa seule fin")
            << bmp(8, 4, 8, 1, {vert(), bleu()}, QByteArray("\x00\x01", 2))
            << selonPalette(QList<QByteArray>(4, QByteArray(8, 0)), {vert(), bleu()}) << sansBoite << sansEquivalent;
        // Rows are stored from the bottom up: a file cut after ten and a bit keeps the bottom ten.
        QImage dixEnBas = unie(40, 30, Qt::black);
        QPainter(&dixEnBas).fillRect(0, 20, 40, 10, Qt::blue);
        QTest::newRow("bmp 24 bits coupé") << bmp(40, 30, 24, 0, {}, lignes24(40, 30, bleu())).left(54 + 10 * 120 + 50)
                                          << dixEnBas << sansBoite << sansEquivalent;
        // Read with alpha where it was announced without: read again onto a transparent picture.
        QImage dixEnBasSurTransparent(40, 30, QImage::Format_ARGB32);
        dixEnBasSurTransparent.fill(Qt::transparent);
        QPainter(&dixEnBasSurTransparent).fillRect(0, 20, 40, 10, Qt::blue);
        QTest::newRow("bmp 32 bits à alpha coupé")
            << bmp32Alpha(40, 30).left(138 + 10 * 160 + 50) << dixEnBasSurTransparent << sansBoite << sansEquivalent;
        // An uncompressed row of palette indexes keeps what it read of itself.
        QList<QByteArray> vertPuisBleu(19, QByteArray(40, 0));
        vertPuisBleu += QByteArray(7, 1) + QByteArray(33, 0);
        vertPuisBleu += QList<QByteArray>(10, QByteArray(40, 1));
        QTest::newRow("bmp 8 bits coupé") << bmp(40, 30, 8, 0, {vert(), bleu()}, QByteArray(40 * 30, 1)).left(62 + 10 * 40 + 7)
                                         << selonPalette(vertPuisBleu, {vert(), bleu()}) << sansBoite << sansEquivalent;
        QTest::newRow("png 16 bits à couleur transparente")
            << png16CleCouleur() << png16CleCouleurAttendue() << sansBoite << sansEquivalent;
        // Every pass of an interlaced one is read again, each onto the rows of the one before.
        QTest::newRow("png 16 bits entrelacé à couleur transparente")
            << png16CleCouleur(true) << png16CleCouleurAttendue() << sansBoite << sansEquivalent;
        // Read again as Qt reads it, taking the largest window whatever the data's header says.
        QTest::newRow("png 16 bits à couleur transparente, fenêtre annoncée de 256 octets")
            << fenetreAnnoncee256(png16CleCouleur()) << png16CleCouleurAttendue() << sansBoite << sansEquivalent;
        // Read again into Qt's picture, which keeps the file's resolution and colour space.
        const QByteArray sansCle = png16SansCle(morceauProfil(QColorSpace::AdobeRgb));
        QImage profilee = png16CleCouleurAttendue();
        profilee.setColorSpace(QImage::fromData(sansCle).colorSpace());
        QTest::newRow("png 16 bits à couleur transparente et profil")
            << png16CleCouleur(false, morceauProfil(QColorSpace::AdobeRgb)) << profilee << sansBoite << sansCle;
        // Qt reads a grey one right: it is not read again.
        QTest::newRow("png 16 bits gris à gris transparent")
            << png16GrisCle() << png16GrisCleAttendue() << sansBoite << sansEquivalent;
    }

    void pixelsEcrits()
    {
        QFETCH(QByteArray, octets);
        QFETCH(QImage, attendue);
        QFETCH(QSize, boite);
        QFETCH(QByteArray, equivalent);
        QTemporaryDir dossier;
        QVERIFY(dossier.isValid());
        const QString chemin = dossier.filePath(QStringLiteral("image"));
        QFile f(chemin);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(octets), octets.size());
        f.close();
        const QImage voulue = attendue.convertToFormat(QImage::Format_RGBA64);
        for (const uchar octet : {0x3C, 0xA5, 0xF0}) {
            for (const bool fichier : {false, true}) {
                QImage image;
                {
                    const TasSali tas(octet, size_t(4) << 20);
                    image = fichier ? ImageDepuisFichier(chemin, boite) : ImageDepuisOctets(octets, boite);
                }
                QVERIFY(!image.isNull());
                QCOMPARE(image.convertToFormat(QImage::Format_RGBA64), voulue);
                if (!equivalent.isEmpty()) {
                    const QImage qt = QImage::fromData(equivalent);
                    QVERIFY(qt.colorSpace().isValid());
                    QCOMPARE(image.colorSpace(), qt.colorSpace());
                    QCOMPARE(image.dotsPerMeterX(), qt.dotsPerMeterX());
                    QCOMPARE(image.dotsPerMeterY(), qt.dotsPerMeterY());
                }
            }
        }
    }

    // A picture compressed by runs that the file cuts short inside a run Qt paints from memory nothing wrote
    // (a 4-bit run of pixels stored one by one, an 8-bit run of one pixel repeated) shows the pixels it
    // holds, and those it lacks as every pixel the reader leaves unread, the palette's first colour: never
    // what the reader's memory held from the picture decoded before or from a run read earlier, nor the run's
    // length or its last pair read again as pixels. The runs before the cut are walked as the reader walks
    // them: from where the header says the pixels start, past the byte that aligns a run on a word, onto the
    // next row at an end of line. An 8-bit run of pixels stored one by one that the file cuts short is no
    // picture at all, as Qt's reader refuses it, and is not completed as those runs are.
    void plageCoupee_data()
    {
        QTest::addColumn<QByteArray>("octets");
        QTest::addColumn<QImage>("attendue");
        const QList<QRgb> palette = seizeCouleurs();
        const QByteArray rien(8, 0);
        const QImage sixLus = selonPalette({rien, QByteArray("\x01\x02\x03\x04\x05\x06\x00\x00", 8)}, palette);
        const QImage quatreLus = selonPalette({rien, QByteArray("\x01\x02\x03\x04\x00\x00\x00\x00", 8)}, palette);
        QTest::newRow("bmp par plages de 4 bits coupé avant le dernier pixel d'une plage")
            << bmpParPlages4Coupe(3) << sixLus;
        QTest::newRow("bmp par plages de 4 bits coupé après l'échappement d'une plage")
            << bmpParPlages4Coupe(0) << selonPalette({rien, rien}, palette);
        // Its pixels are read from where the palette ends, as they were before the run was completed.
        QByteArray apresFin = bmpParPlages4Coupe(3);
        qToLittleEndian(quint32(apresFin.size() + 1), apresFin.data() + 10);
        QTest::newRow("bmp par plages de 4 bits coupé, ses pixels annoncés après la fin") << apresFin << sixLus;
        // Four bytes lie between the palette and the pixels; read as runs, they would end the picture.
        QByteArray apresEcart = bmp(8, 2, 4, 2, palette, QByteArray(4, '\0') + QByteArray("\x00\x07\x12\x34", 4));
        qToLittleEndian(qFromLittleEndian<quint32>(apresEcart.constData() + 10) + 4, apresEcart.data() + 10);
        QTest::newRow("bmp par plages de 4 bits coupé, ses pixels annoncés quatre octets après la palette")
            << apresEcart << quatreLus;
        // Five pixels in three bytes, aligned by a fourth; then seven of which the file keeps four.
        QTest::newRow("bmp par plages de 4 bits coupé dans la plage qui suit une plage alignée sur un mot")
            << bmp(16, 2, 4, 2, palette, QByteArray("\x00\x05\x12\x34\x50\x00\x00\x07\x67\x89", 10))
            << selonPalette(
                   {QByteArray(16, 0), QByteArray("\x01\x02\x03\x04\x05\x06\x07\x08\x09", 9) + QByteArray(7, 0)}, palette);
        // The bottom row full, then the end of that line: the run is the top row's, as long as it says.
        QTest::newRow("bmp par plages de 4 bits coupé dans sa deuxième ligne")
            << bmp(8, 2, 4, 2, palette, QByteArray("\x08\x11\x00\x00\x00\x07\x12\x34", 8))
            << selonPalette({QByteArray("\x01\x02\x03\x04\x00\x00\x00\x00", 8), QByteArray(8, 1)}, palette);
        // The 256 colours a picture of 8 bits has when its header gives no number of colours, each of whose
        // bytes (blue 0, green 1) would end the picture were they read as runs.
        QList<QRgb> deuxCentCinquanteSix;
        for (int i = 0; i < 256; ++i)
            deuxCentCinquanteSix += qRgb(i, 1, 0);
        QByteArray premiereCoupee = bmp(8, 2, 8, 1, deuxCentCinquanteSix, QByteArray("\x05", 1));
        qToLittleEndian(quint32(0), premiereCoupee.data() + 46);
        QTest::newRow("bmp par plages de 8 bits coupé après le compte de sa première plage")
            << premiereCoupee << selonPalette({rien, rien}, deuxCentCinquanteSix);
        // Read from where those colours end.
        QByteArray premiereApresFin = premiereCoupee;
        qToLittleEndian(quint32(premiereApresFin.size() + 1), premiereApresFin.data() + 10);
        QTest::newRow(
            "bmp par plages de 8 bits coupé après le compte de sa première plage, ses pixels annoncés après la fin")
            << premiereApresFin << selonPalette({rien, rien}, deuxCentCinquanteSix);
        // The pixel of the run read before is no pixel of this one.
        QTest::newRow("bmp par plages de 8 bits coupé après le compte d'une plage, une autre lue avant")
            << bmp(8, 2, 8, 1, palette, QByteArray("\x03\x05\x02", 3))
            << selonPalette({rien, QByteArray("\x05\x05\x05\x00\x00\x00\x00\x00", 8)}, palette);
        QTest::newRow(
            "bmp par plages de 8 bits coupé après le compte d'une plage, une ligne de pixels un à un lue avant")
            << bmp(8, 2, 8, 1, palette, QByteArray("\x00\x08\x04\x03\x02\x01\x00\x01\x02\x03\x00\x00\x03", 13))
            << selonPalette({rien, QByteArray("\x04\x03\x02\x01\x00\x01\x02\x03", 8)}, palette);
        const QImage aucune;
        QTest::newRow("bmp par plages de 8 bits coupé dans une plage de pixels un à un")
            << bmp(8, 2, 8, 1, palette, QByteArray("\x00\x05\x01\x02", 4)) << aucune;
        QTest::newRow("bmp par plages de 8 bits coupé après l'échappement d'une plage de pixels un à un")
            << bmp(8, 2, 8, 1, palette, QByteArray("\x00\x05", 2)) << aucune;
        QTest::newRow("bmp par plages de 8 bits coupé dans une plage de pixels un à un de sa deuxième ligne")
            << bmp(8, 2, 8, 1, palette, QByteArray("\x08\x01\x00\x00\x00\x05\x01\x02\x03", 9)) << aucune;
    }

    void plageCoupee()
    {
        QFETCH(QByteArray, octets);
        QFETCH(QImage, attendue);
        const QImage voulue = attendue.convertToFormat(QImage::Format_ARGB32);
        // Other pictures decoded just before, each leaving what it read where the reader reads the next.
        const QList<QByteArray> avant {bmpParPlagesAvecSauts(4), bmpParPlagesAvecSauts(8),
            bmp(8, 2, 4, 2, seizeCouleurs(), QByteArray("\x00\x03\x12\xD5\x00\x00\x00\x01", 8)),
            bmp(8, 2, 4, 2, seizeCouleurs(), QByteArray("\x00\x05\x12\x34\x45\x00\x00\x01", 8)),
            bmp(40, 30, 24, 0, {}, lignes24(40, 30, bleu()))};
        for (const QByteArray& autre : avant) {
            QVERIFY(!ImageDepuisOctets(autre).isNull());
            const QImage image = ImageDepuisOctets(octets);
            if (attendue.isNull()) {
                QVERIFY(image.isNull());
                continue;
            }
            QVERIFY(!image.isNull());
            QCOMPARE(image.convertToFormat(QImage::Format_ARGB32), voulue);
        }
    }

    // From a file: only a regular file is read; anything else is no picture, as a missing file is.
    void imageDepuisFichier()
    {
        QTemporaryDir dossier;
        QVERIFY(dossier.isValid());
        const QString grand = dossier.filePath(QStringLiteral("scan.jpg"));
        QFile f(grand);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(grandJpeg()), grandJpeg().size());
        f.close();
        QCOMPARE(ImageDepuisFichier(grand, QSize(300, 200)).size(), QSize(200, 200));
        // A file's bytes are read whole for the decode alone, and take their share of its memory: the
        // 6000 × 6000 scan as a BMP, shown from bytes already held, is too much once its 108 MB are added;
        // a file larger than all a picture may have is not read, whatever picture it begins with.
        const QString bmp = dossier.filePath(QStringLiteral("scan.bmp"));
        QFile fb(bmp);
        QVERIFY(fb.open(QIODevice::WriteOnly));
        QCOMPARE(fb.write(grandBmp()), grandBmp().size());
        fb.close();
        QVERIFY(ImageDepuisFichier(bmp, QSize(300, 200)).isNull());
        // The 105 MB of a PNG whose text chunk is dropped count once: it is shown, as it would be without it.
        const QString grandPng = dossier.filePath(QStringLiteral("scan.png"));
        {
            QFile fp(grandPng);
            QVERIFY(fp.open(QIODevice::WriteOnly));
            const QByteArray octets = grandPngAvecTexte(8000, 4375);
            QVERIFY(octets.size() > 105'000'000);
            QCOMPARE(fp.write(octets), octets.size());
        }
        QCOMPARE(ImageDepuisFichier(grandPng, QSize(300, 200)).size(), QSize(300, 164));
        QVERIFY(QFile::remove(grandPng));
        QVERIFY(QFile::resize(grand, 192 * 1024 * 1024));
        QVERIFY(ImageDepuisFichier(grand, QSize(300, 200)).isNull());
        QVERIFY(QFile::remove(bmp));
        const QString tube = dossier.filePath(QStringLiteral("tube.jpg"));
        QCOMPARE(::mkfifo(QFile::encodeName(tube).constData(), 0600), 0);
        const QString lienZero = dossier.filePath(QStringLiteral("zero.jpg"));
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), lienZero));
        const GardeTube garde(tube);
        for (const QString& chemin : {QStringLiteral("/dev/zero"), tube, lienZero, dossier.path(),
                 dossier.filePath(QStringLiteral("absent.jpg")), QString()})
            QVERIFY2(ImageDepuisFichier(chemin, QSize(300, 200)).isNull(), qPrintable(chemin));
        QVERIFY2(!garde.aDuDebloquer(), "the pipe was opened, and waited on");
    }
};

ENREGISTRER_TEST(TestLectureImage)
#include "test_lecture_image.moc"
