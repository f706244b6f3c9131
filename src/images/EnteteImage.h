#pragma once
// What the bytes of a picture declare before Qt decodes them, read by the format they begin as: what Qt is
// handed of them, and what its reading costs besides the pixels, for the decode's budget.

#include <QByteArray>
#include <QList>
#include <QPair>

#include <memory>

class LectureFormat;

// Where a run of bytes starts and where it ends, past its last byte. Runs number the bytes held first,
// then those held apart (`EnteteImage::retouches`) as if they followed.
using PlageOctets = QPair<qint64, qint64>;

struct EnteteImage {
    QByteArray format;       // Qt's name for it; empty for a format the program does not read, or bytes it refuses
    // The bytes it was read from, shared with the caller's, never copied.
    QByteArray octets;
    // What Qt is handed of them, in their order: a PNG without the chunks that do not make its picture, a
    // GIF whose first frame's colour table is moved to be the file's own. Empty when it is handed them all.
    QList<PlageOctets> plages;
    // The few bytes Qt is handed in place of the file's own, held apart: a GIF's two that say which table
    // there is.
    QByteArray retouches;
    bool entiere = true;     // Qt decodes the whole picture, then scales it
    // What the reader keeps beside the pixels, text turned into strings and profiles parsed, in bytes,
    // with what the program holds to hand it the picture; and how many such pieces it keeps (libjpeg
    // appends each saved marker by walking the ones before).
    qint64 octetsAnnexes = 0;
    qint64 annexes = 0;
    // What its format adds to Qt's reading of it; none when `format` is empty.
    std::shared_ptr<const LectureFormat> lecture;
};

// The header of the picture in `octets`: JPEG, PNG, BMP or GIF, known by their first bytes whatever the
// file is called, each read by its own format. A PNG one of whose chunks claims more bytes than there are
// is refused before any library reads it.
EnteteImage LireEnteteImage(const QByteArray& octets);
