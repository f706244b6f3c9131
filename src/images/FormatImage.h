#pragma once
// The one interface through which the decode asks a format what it needs. Each format the program reads
// (JPEG, PNG, GIF, BMP) answers in a file of its own, which holds all the program knows of it: what its
// header costs, read by the library Qt decodes it with, and how Qt's reader is helped or mended.

#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QSize>

#include <functional>
#include <memory>
#include <optional>

struct EnteteImage;

// What a format that reads a whole picture its own way is given: Qt's reader set up on the bytes, a way to
// set up a fresh one from their start (false when they cannot be read again), the budget's word on a
// picture of some size and format, and the size and format the reader stated.
struct LectureEntiere {
    std::optional<QImageReader>& lecteur;
    std::function<bool()> relire;
    std::function<bool(const QSize&, QImage::Format)> tient;
    QSize naturelle;
    QImage::Format annonce;
};

// What a format adds to Qt's reading of one picture, from what its header said. Each answer's default is
// Qt's reading as it is.
class LectureFormat {
public:
    virtual ~LectureFormat() = default;
    // The size the picture is decoded at, from the one Qt's reader states.
    virtual QSize tailleNaturelle(const QSize& annoncee) const { return annoncee; }
    // For a picture decoded as it is read (`EnteteImage::entiere` false): what the reader holds beside the
    // picture shown when it is brought from `naturelle` to `voulue`.
    virtual qint64 octetsLecture(const QSize& naturelle, const QSize& voulue) const { return 0; }
    // For a picture Qt decodes whole: the picture read. Null when refused.
    virtual QImage lireEntiere(LectureEntiere& lecture) const { return lecture.lecteur->read(); }
    // Once a whole picture is read and its reader gone, what the reader got wrong mended, before the
    // picture is brought down to its box. False when the picture is lost.
    virtual bool reparer(const EnteteImage& entete, QImage& image) const { return true; }
    // The resolution of `image` as the file states it, in dots per metre, before it is lowered in step with
    // the size.
    virtual QSize resolution(const QImage& image) const { return {image.dotsPerMeterX(), image.dotsPerMeterY()}; }
};

// A format the program reads.
struct FormatImage {
    const char* nom;  // Qt's name for it
    // Whether `octets` begin as this format's files do.
    bool (*reconnait)(const QByteArray& octets);
    // Reads the header of the bytes in `entete.octets` into `entete`, as the library Qt decodes it with
    // would: what Qt is handed of them, what their reading costs. Null when refused.
    std::shared_ptr<const LectureFormat> (*lireEntete)(EnteteImage& entete);
};

extern const FormatImage FormatJpeg;
extern const FormatImage FormatPng;
extern const FormatImage FormatGif;
extern const FormatImage FormatBmp;
