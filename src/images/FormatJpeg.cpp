// JPEG: its header read by libjpeg, the library under Qt's reader, and what Qt's reading of it costs.

#include "images/BudgetDecodage.h"
#include "images/EnteteImage.h"
#include "images/FormatImage.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <iterator>

// After <cstdio>: libjpeg's header names FILE without including it.
#include <jpeglib.h>

namespace {

// Qt's reader has libjpeg keep every comment (COM), EXIF (APP1) and colour profile (APP2) segment, then
// turns each comment into UTF-16 text three times over (the text, its value, the description it builds)
// and gathers the EXIF and profile segments whole to parse them: some six bytes for each byte saved.
constexpr qint64 OctetsParOctetSegment = 6;
// And for each piece it keeps, libjpeg's record and Qt's strings and list entries.
constexpr qint64 OctetsParPiece = 256;
// A Huffman scan that runs out of data skips the rest of the picture; an arithmetic one decodes on from
// nothing, up to three decisions for each of a block's 64 coefficients: measured, some 180 times the
// walk of an empty Huffman scan.
constexpr qint64 PoidsArithmetique = 200;

// A progressive JPEG is some ten scans; an EXIF thumbnail, a preview or stray bytes in a segment add to
// the count of the bytes that start one. Each scan walks every block of the picture however little it
// holds, so the walks together may cost no more than sixteen of the largest picture the budget lets
// libjpeg keep: well under a second, however the scans are coded.
constexpr qint64 ScansMaxJpeg = 100;
constexpr qint64 OctetsParBloc = 64 * 2;  // 8 × 8 coefficients of two bytes
constexpr qint64 ParcoursMaxJpeg = 16 * (OctetsDecodage / OctetsParBloc);

constexpr int SegmentsGardes[] = {JPEG_COM, JPEG_APP0 + 1, JPEG_APP0 + 2};

struct ErreurJpeg {
    jpeg_error_mgr commun;
    std::jmp_buf retour;
};

// libjpeg's errors end its reading here instead of ending the program.
[[noreturn]] void sortirJpeg(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<ErreurJpeg*>(info->err)->retour, 1);
}

void taireJpeg(j_common_ptr, int) {}

struct SegmentsJpeg {
    qint64 pieces = 0;
    qint64 octets = 0;
};

// Called by libjpeg for each segment of the kinds Qt's reader saves, where libjpeg itself found it: its
// length read as libjpeg's own saving reads it, then its data skipped instead of copied, so that counting
// costs nothing whatever the file holds.
boolean compterSegment(j_decompress_ptr info)
{
    jpeg_source_mgr* source = info->src;
    auto octet = [&]() -> int {
        if (source->bytes_in_buffer == 0)
            (*source->fill_input_buffer)(info);  // from memory: at the end, a made-up end of picture
        --source->bytes_in_buffer;
        return *source->next_input_byte++;
    };
    const int haut = octet();
    const long donnees = long((haut << 8) | octet()) - 2;
    // A length too short for itself is no segment to libjpeg, which keeps nothing of it.
    if (donnees >= 0) {
        auto* segments = static_cast<SegmentsJpeg*>(info->client_data);
        ++segments->pieces;
        segments->octets += donnees;
    }
    if (donnees > 0)
        (*source->skip_input_data)(info, donnees);
    return TRUE;
}

// What libjpeg meets after the first scan's header, up to the end of the picture: the segments Qt has it
// save and the scans that follow.
struct SuiteJpeg {
    qint64 segments = 0;
    qint64 octetsSegments = 0;
    qint64 scans = 0;
};

bool segmentGarde(uchar marqueur)
{
    return std::find(std::begin(SegmentsGardes), std::end(SegmentsGardes), int(marqueur)) != std::end(SegmentsGardes);
}

// The rest of a JPEG from `p`, where libjpeg stopped reading its header, walked once as libjpeg walks it:
// coded data and stray bytes up to the next marker (FF, any more FF, then a byte other than 0), a
// segment skipped by its length, a marker without one (restarts, and those libjpeg refuses or skips
// inside coded data) passed over; the end of picture ends it, for libjpeg reads nothing after it. Where
// libjpeg would stop sooner on an error, the walk goes on: it counts at least what libjpeg meets. Each
// byte costs the same whatever it holds, and whatever follows the picture is never looked at.
SuiteJpeg parcourirJpeg(const uchar* p, const uchar* fin)
{
    SuiteJpeg suite;
    while (p < fin) {
        p = static_cast<const uchar*>(std::memchr(p, 0xFF, size_t(fin - p)));
        if (!p)
            break;
        while (p < fin && *p == 0xFF)
            ++p;
        if (p == fin)
            break;
        const uchar marqueur = *p++;
        if (marqueur == 0x00)
            continue;  // an FF of the coded data
        if (marqueur == 0xD9)
            break;     // end of picture
        if (marqueur < 0xC0 || (marqueur >= 0xD0 && marqueur <= 0xD8))
            continue;
        if (fin - p < 2)
            break;
        const qint64 longueur = qint64(p[0]) << 8 | p[1];
        p += 2;
        // A length too short for itself: libjpeg reads nothing more of the segment, and saves it empty.
        const qint64 donnees = qMax<qint64>(0, longueur - 2);
        if (marqueur == 0xDA) {
            ++suite.scans;
        } else if (segmentGarde(marqueur) && longueur >= 2) {
            ++suite.segments;
            suite.octetsSegments += donnees;
        }
        p += qMin<qint64>(donnees, fin - p);
    }
    return suite;
}

// libjpeg scales by eighths: the picture it gives, before Qt brings it to `voulue`, is at most an eighth
// of the natural size larger each way.
QSize etapeJpeg(const QSize& naturelle, const QSize& voulue)
{
    if (voulue == naturelle)
        return naturelle;
    return QSize(qMin(naturelle.width(), voulue.width() + naturelle.width() / 8 + 1),
        qMin(naturelle.height(), voulue.height() + naturelle.height() / 8 + 1));
}

// A JPEG is decoded as it is read, at the size asked; a progressive one first gathers its coefficients.
class LectureJpeg : public LectureFormat {
public:
    qint64 octetsLecture(const QSize& naturelle, const QSize& voulue) const override
    {
        if (octetsCoefficients == 0)
            return 0;
        return octetsCoefficients + octets32Bits(etapeJpeg(naturelle, voulue)) + octets32Bits(voulue);
    }

    qint64 octetsCoefficients = 0;  // a JPEG whose every coefficient libjpeg keeps: how many bytes they take
    // A JPEG whose scans libjpeg gathers one by one: each scan walks its whole store of coefficients. How
    // many 8 × 8 blocks a walk visits, weighted by what its coding costs, times the scans it holds.
    qint64 scans = 0;
    qint64 parcours = 0;
};

// libjpeg decodes a JPEG at the scale asked, a few rows at a time; but it first keeps the coefficients of
// the whole picture when the frame is progressive or its first scan does not hold every component. The
// header is read by libjpeg itself, the library under Qt's reader, on the very bytes then decoded: what it
// finds there is what the decode will use, whatever lies between the markers. False when libjpeg refuses
// the header, as the decode would.
bool lireJpeg(const QByteArray& octets, EnteteImage& entete, LectureJpeg& lecture)
{
    entete.entiere = false;
    jpeg_decompress_struct info;
    ErreurJpeg erreur;
    SegmentsJpeg segments;
    info.err = jpeg_std_error(&erreur.commun);
    erreur.commun.error_exit = sortirJpeg;
    erreur.commun.emit_message = taireJpeg;
    // Nothing between here and the last call into libjpeg may need destroying: a longjmp skips it.
    if (setjmp(erreur.retour)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    info.client_data = &segments;
    for (const int marqueur : SegmentsGardes)
        jpeg_set_marker_processor(&info, marqueur, compterSegment);
    const auto* debut = reinterpret_cast<const unsigned char*>(octets.constData());
    jpeg_mem_src(&info, debut, static_cast<unsigned long>(octets.size()));
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    // Segments after the first scan are saved too, as libjpeg meets them. Past the end of the bytes,
    // libjpeg reads a made-up end of picture of its own, elsewhere in memory.
    const auto ici = reinterpret_cast<quintptr>(info.src->next_input_byte);
    const auto depart = reinterpret_cast<quintptr>(debut);
    const qint64 lu = ici >= depart && ici - depart <= quintptr(octets.size()) ? qint64(ici - depart) : octets.size();
    const SuiteJpeg suite = parcourirJpeg(debut + lu, debut + octets.size());
    entete.annexes = segments.pieces + suite.segments;
    entete.octetsAnnexes = (segments.octets + suite.octetsSegments) * OctetsParOctetSegment +
        entete.annexes * OctetsParPiece;
    if (jpeg_has_multiple_scans(&info)) {
        // Blocks of 8 × 8 coefficients, each component's rows and columns rounded up to whole units of its
        // sampling, as libjpeg sizes its store.
        auto arrondi = [](qint64 blocs, int facteur) { return (blocs + facteur - 1) / facteur * facteur; };
        qint64 blocs = 0;
        for (int i = 0; i < info.num_components; ++i) {
            const jpeg_component_info& c = info.comp_info[i];
            blocs += arrondi(c.width_in_blocks, c.h_samp_factor) * arrondi(c.height_in_blocks, c.v_samp_factor);
        }
        lecture.octetsCoefficients = blocs * qint64(sizeof(JBLOCK));
        // The first scan, then those the walk met: libjpeg reads no more, whatever they are made of, and
        // each visits at most every block.
        lecture.scans = 1 + suite.scans;
        lecture.parcours = lecture.scans * blocs * (info.arith_code ? PoidsArithmetique : 1);
    }
    jpeg_destroy_decompress(&info);
    return true;
}

bool reconnaitreJpeg(const QByteArray& octets)
{
    return octets.startsWith("\xFF\xD8\xFF");
}

// Refused too: a JPEG whose scans would walk the whole picture far more often than a real one's do.
std::shared_ptr<const LectureFormat> lireEnteteJpeg(EnteteImage& entete)
{
    auto lecture = std::make_shared<LectureJpeg>();
    if (!lireJpeg(entete.octets, entete, *lecture) || lecture->scans > ScansMaxJpeg ||
        lecture->parcours > ParcoursMaxJpeg)
        return nullptr;
    return lecture;
}

}  // namespace

const FormatImage FormatJpeg = {.nom = "jpeg", .reconnait = reconnaitreJpeg, .lireEntete = lireEnteteJpeg};

