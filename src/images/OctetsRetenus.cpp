#include "images/OctetsRetenus.h"

#include <algorithm>
#include <cstring>

qint64 OctetsRetenus::octetsPlages(const QList<PlageOctets>& plages)
{
    return qint64(plages.capacity()) * qint64(2 * sizeof(PlageOctets) + sizeof(qint64));
}

OctetsRetenus::OctetsRetenus(const EnteteImage& entete) : m_octets(entete.octets), m_retouches(entete.retouches)
{
    const qint64 taille = m_octets.size() + m_retouches.size();
    const QList<PlageOctets> plages =
        entete.plages.isEmpty() ? QList<PlageOctets> {{0, m_octets.size()}} : entete.plages;
    m_plages.reserve(plages.size());
    m_debuts.reserve(plages.size());
    for (const PlageOctets& p : plages) {
        // Never past the bytes held, nor from them into those held apart, whatever the runs say.
        const qint64 debut = qBound<qint64>(0, p.first, taille);
        const qint64 fin = qBound(debut, p.second, debut < m_octets.size() ? m_octets.size() : taille);
        if (fin == debut)
            continue;
        m_plages.append({debut, fin});
        m_debuts.append(m_taille);
        m_taille += fin - debut;
    }
}

bool OctetsRetenus::seek(qint64 position)
{
    if (position > m_taille)
        return false;
    return QIODevice::seek(position);
}

bool OctetsRetenus::open(OpenMode mode)
{
    if (mode & WriteOnly)
        return false;
    // Read straight from the bytes: a buffer of QIODevice's own would only copy them once more.
    return QIODevice::open(mode | Unbuffered);
}

qint64 OctetsRetenus::readData(char* donnees, qint64 longueur)
{
    qint64 position = pos();
    qint64 lus = 0;
    qsizetype i = std::upper_bound(m_debuts.cbegin(), m_debuts.cend(), position) - m_debuts.cbegin() - 1;
    while (lus < longueur && position < m_taille && i >= 0 && i < m_plages.size()) {
        const PlageOctets& p = m_plages.at(i);
        const qint64 dedans = position - m_debuts.at(i);
        const qint64 n = qMin(longueur - lus, p.second - p.first - dedans);
        // A run lies wholly in the bytes held or wholly in those held apart.
        const char* source = p.first < m_octets.size() ? m_octets.constData() + p.first
                                                        : m_retouches.constData() + (p.first - m_octets.size());
        std::memcpy(donnees + lus, source + dedans, size_t(n));
        lus += n;
        position += n;
        ++i;
    }
    return lus;
}
