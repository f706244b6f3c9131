/*
 * Estimates the peak bytes of decoding a picture and scaling it, taking the larger of two stages.
 */
#include "images/BudgetDecodage.h"

qint64 octets32Bits(const QSize& taille)
{
    return qint64(taille.width()) * taille.height() * 4;
}

qint64 octetsDecodageEntier(const QSize& taille, QImage::Format format, const QSize& voulue)
{
    const bool connu = format != QImage::Format_Invalid;
    const qint64 pixels = qint64(taille.width()) * taille.height();
    const qint64 image = connu ? (pixels * QImage::toPixelFormat(format).bitsPerPixel() + 7) / 8 : pixels * 4;
    if (voulue == taille)
        return image;
    const bool copie = !connu || (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32_Premultiplied);
    const qint64 lissee = copie ? pixels * 4 : image;
    // Example: 1000×1000 Indexed8 to 500×500 gives image 1,000,000 and copy 4,000,000, so the peak
    // is 5,000,000.
    return qMax(image + (copie ? lissee : 0), lissee + octets32Bits(voulue));
}
