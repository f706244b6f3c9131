#pragma once
// What one decode may hold in memory at once, whatever a picture's header claims: Qt's picture and the
// 32-bit copy that smoothing works on, or the data a reader keeps for a whole picture before it gives
// one, with the picture finally shown. The rest of the 256 MiB a picture may cost at most is left to what
// the program holds besides. Qt's own allocation limit is set to it while a picture is decoded.

#include <QImage>
#include <QSize>

inline constexpr int MegaoctetsDecodage = 192;
inline constexpr qint64 OctetsDecodage = qint64(MegaoctetsDecodage) * 1024 * 1024;

// No ordinary picture carries more than a few dozen pieces beside its pixels (comments, EXIF, the parts
// of a colour profile): a reader that appends each one by walking the others slows down with their square.
inline constexpr qint64 AnnexesMax = 1000;

// A picture of `taille` at 32 bits a pixel.
qint64 octets32Bits(const QSize& taille);

// What a picture decoded whole takes at most before it is brought to `voulue`: Qt's picture with the 32-bit
// copy that smoothing works on (none when it is already in such a form), then that copy with the result.
// A format Qt does not state before decoding (GIF) is taken at 32 bits with a copy, which also covers the
// backing store a GIF keeps for frames that restore what they covered.
qint64 octetsDecodageEntier(const QSize& taille, QImage::Format format, const QSize& voulue);
