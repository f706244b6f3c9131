// GIF: the size Qt allocates for it, and the first frame with its own colour table, around which Qt's
// reader would paint with a colour it has not read yet.

#include "images/EnteteImage.h"
#include "images/FormatImage.h"
#include "images/OctetsRetenus.h"

#include <QRect>
#include <QtEndian>

#include <algorithm>

namespace {

quint16 petit16(const QByteArray& o, qint64 pos)
{
    return qFromLittleEndian<quint16>(o.constData() + pos);
}

// What lies outside a GIF's first frame, painted as Qt paints it around a frame that has no colour table of
// its own: the file's background, or transparent when the frame has a transparent colour.
void peindreHorsCadre(QImage& image, const QRect& cadre, QRgb fond)
{
    if (image.depth() != 32)
        return;
    const QRgb couleur = image.hasAlphaChannel() ? 0 : fond;
    const QRect dedans = cadre.intersected(image.rect());
    const int largeur = image.width();
    for (int y = 0; y < image.height(); ++y) {
        auto* ligne = reinterpret_cast<QRgb*>(image.scanLine(y));
        if (dedans.isEmpty() || y < dedans.top() || y > dedans.bottom()) {
            std::fill(ligne, ligne + largeur, couleur);
        } else {
            std::fill(ligne, ligne + dedans.left(), couleur);
            std::fill(ligne + dedans.right() + 1, ligne + largeur, couleur);
        }
    }
}

// What Qt's reading of a GIF is given besides: its screen, which Qt allocates whatever size it reports,
// and, for a first frame with its own colour table that Qt is handed as the file's own (`tableGif`), what
// lies outside the frame (`cadreGif`, on the screen), painted once read with the file's background
// (`fondGif`, as Qt takes it from the file's table), or made transparent when the frame has a transparent
// colour.
class LectureGif : public LectureFormat {
public:
    QSize tailleNaturelle(const QSize& annoncee) const override
    {
        QSize naturelle = annoncee;
        if (ecranGif.width() > 0)
            naturelle.setWidth(ecranGif.width());
        if (ecranGif.height() > 0)
            naturelle.setHeight(ecranGif.height());
        return naturelle;
    }

    bool reparer(const EnteteImage&, QImage& image) const override
    {
        if (tableGif)
            peindreHorsCadre(image, cadreGif, fondGif);
        return true;
    }

    QSize ecranGif;
    bool tableGif = false;
    QRect cadreGif;
    QRgb fondGif = 0;
};

// A GIF's blocks up to its first frame, walked as Qt's reader walks them: the screen and its colour table,
// then extensions, each a first block read by its length for a control or application extension (even an
// empty one), then blocks up to an empty one. When that frame brings its own colour table, whole in the
// bytes, and Qt would paint around it (it leaves part of the screen uncovered, and there is the file's
// background to paint with, which needs a table of the file's, or a transparent colour, which a control
// extension may give), Qt is handed the file with that table as the file's own and the frame without one:
// the same colours for the same pixels, looked up once read. It reads the file's own bytes in another
// order, and two bytes of flags held apart: nothing like the file's size is copied. Anything else is left
// as it is, for Qt to show or refuse.
void preparerGif(const QByteArray& o, EnteteImage& entete, LectureGif& lecture)
{
    const qint64 taille = o.size();
    if (taille < 13)
        return;
    const uchar ecran = uchar(o[10]);
    const qint64 couleursGlobales = (ecran & 0x80) ? qint64(2) << (ecran & 7) : 0;
    const qint64 extensions = 13 + 3 * couleursGlobales;
    qint64 pos = extensions;
    // Whether the last control extension may make a colour transparent: an empty one leaves Qt reading
    // whatever it read before, so it may.
    bool transparente = false;
    while (pos < taille && o[pos] == '!') {
        if (taille - pos < 3)
            return;
        const uchar etiquette = uchar(o[pos + 1]);
        pos += 2;
        if (etiquette == 0xF9)
            transparente = o[pos] == 0 || (taille - pos > 1 && (o[pos + 1] & 1));
        if (etiquette == 0xF9 || etiquette == 0xFF)
            pos += 1 + uchar(o[pos]);
        while (pos < taille) {
            const int longueur = uchar(o[pos++]);
            if (longueur == 0)
                break;
            pos += longueur;
        }
    }
    if (pos >= taille || o[pos] != ',' || taille - pos < 10)
        return;
    const uchar cadre = uchar(o[pos + 9]);
    if (!(cadre & 0x80) || (couleursGlobales == 0 && !transparente))
        return;
    const QRect cadreGif(petit16(o, pos + 1), petit16(o, pos + 3), petit16(o, pos + 5), petit16(o, pos + 7));
    // A frame that covers the screen from its corner has nothing around it for Qt to paint.
    if (cadreGif.x() == 0 && cadreGif.y() == 0 && cadreGif.width() >= petit16(o, 6) &&
        cadreGif.height() >= petit16(o, 8))
        return;
    const qint64 table = pos + 10;
    const qint64 octetsTable = 3 * (qint64(2) << (cadre & 7));
    if (taille - table < octetsTable)
        return;
    // The flags of the screen, saying it has the frame's table, and of the frame, saying it has none.
    entete.retouches = QByteArray(1, char((ecran & 0x78) | 0x80 | (cadre & 7))) + char(cadre & 0x7F);
    entete.plages = {{0, 10}, {taille, taille + 1}, {11, 13}, {table, table + octetsTable}, {extensions, pos},
        {pos, pos + 9}, {taille + 1, taille + 2}, {table + octetsTable, taille}};
    entete.octetsAnnexes += entete.retouches.size() + OctetsRetenus::octetsPlages(entete.plages);
    lecture.tableGif = true;
    lecture.cadreGif = cadreGif;
    // Qt paints around a frame without a table of its own with the background from the file's table; an
    // index past its end gives Qt's transparent white; without a table, it leaves the screen at zero.
    if (couleursGlobales > 0) {
        const int fond = uchar(o[11]);
        const char* rvb = o.constData() + 13 + 3 * fond;
        lecture.fondGif = fond < couleursGlobales ? qRgb(uchar(rvb[0]), uchar(rvb[1]), uchar(rvb[2])) : qRgba(255, 255, 255, 0);
    }
}


bool reconnaitreGif(const QByteArray& octets)
{
    return (octets.startsWith("GIF87a") || octets.startsWith("GIF89a")) && octets.size() >= 10;
}

std::shared_ptr<const LectureFormat> lireEnteteGif(EnteteImage& entete)
{
    auto lecture = std::make_shared<LectureGif>();
    lecture->ecranGif = QSize(petit16(entete.octets, 6), petit16(entete.octets, 8));
    preparerGif(entete.octets, entete, *lecture);
    return lecture;
}

}  // namespace

const FormatImage FormatGif = {.nom = "gif", .reconnait = reconnaitreGif, .lireEntete = lireEnteteGif};
