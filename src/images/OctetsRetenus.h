#pragma once
// The device Qt's readers read a picture's bytes from.

#include "images/EnteteImage.h"

#include <QIODevice>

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

    // What handing Qt `plages` costs beside the bytes: the runs, the device's clamped copy of them and
    // where each starts in what it reads.
    static qint64 octetsPlages(const QList<PlageOctets>& plages);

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
