#pragma once
// What the bytes of a picture declare before Qt decodes them: each format read by its own library, the
// one Qt then decodes it with, never by a second parser of ours; and what Qt's reader will do besides
// decoding pixels (keep text, comments and profiles, walk every scan), so that the decode's budget can
// count it. Used by the picture decoding alone.

#include <QByteArray>
#include <QIODevice>
#include <QImage>
#include <QList>
#include <QPair>
#include <QRect>
#include <QSize>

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
    QSize ecranGif;          // a GIF's logical screen, which Qt allocates whatever size it reports
    // A GIF whose first frame brings its own colour table and leaves part of the screen uncovered
    // (`tableGif`): Qt paints the screen around it with a colour it looks up in that table before reading
    // it. It is handed the frame's table as the file's own instead, and what lies outside the frame
    // (`cadreGif`, on the screen) is then painted with the file's background (`fondGif`, as Qt takes it
    // from the file's table), or made transparent when the frame has a transparent colour.
    bool tableGif = false;
    QRect cadreGif;
    QRgb fondGif = 0;
    QSize resolutionPng;     // a PNG's dots per metre, when it states them
    // A PNG of 16-bit colour with a transparent colour: Qt's reader leaves that colour unexpanded, so its
    // rows come out three channels wide in a picture of four. Its pixels are read again by libpng.
    bool cleCouleur16 = false;
    bool entiere = true;     // Qt decodes the whole picture, then scales it
    qint64 octetsCoefficients = 0;  // a JPEG whose every coefficient libjpeg keeps: how many bytes they take
    // What the reader keeps beside the pixels, text turned into strings and profiles parsed, in bytes,
    // with what the program holds to hand it the picture; and how many such pieces it keeps (libjpeg
    // appends each saved marker by walking the ones before).
    qint64 octetsAnnexes = 0;
    qint64 annexes = 0;
    // A JPEG whose scans libjpeg gathers one by one: each scan walks its whole store of coefficients. How
    // many 8 × 8 blocks a walk visits, weighted by what its coding costs, times the scans it holds.
    qint64 scans = 0;
    qint64 parcours = 0;
};

// The header of the picture in `octets`: JPEG, PNG, BMP or GIF, known by their first bytes whatever the
// file is called. A PNG one of whose chunks claims more bytes than there are is refused before any
// library reads it.
EnteteImage LireEnteteImage(const QByteArray& octets);

// The pixels of a PNG with `cleCouleur16`, read by libpng into `image`, the picture Qt's reader made of the
// same bytes (16 bits a channel, with alpha): its transparent colour made transparent, every other pixel
// as the file holds it. A picture in another format is left as it is. False when libpng refuses the bytes
// or reads another picture than Qt did, the picture then half read.
bool LirePixelsPng(const EnteteImage& entete, QImage& image);

// The bytes Qt is handed, read where they are held: the runs of `plages` one after the other, as one
// read-only file (all of `octets` when there are none). Nothing is copied, so dropping chunks from a
// large picture, or changing a few bytes of it, costs nothing beside it.
class OctetsRetenus : public QIODevice {
public:
    explicit OctetsRetenus(const EnteteImage& entete);
    bool open(OpenMode mode) override;
    bool isSequential() const override { return false; }
    qint64 size() const override { return m_taille; }
    // No position past the end, as bytes held in memory have none: Qt's BMP reader seeks to where its
    // header says the pixels start, and reads on from where it stands when that place does not exist.
    bool seek(qint64 position) override;

protected:
    qint64 readData(char* donnees, qint64 longueur) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray m_octets;
    QByteArray m_retouches;
    QList<PlageOctets> m_plages;
    QList<qint64> m_debuts;  // where each run starts in what is read
    qint64 m_taille = 0;
};
