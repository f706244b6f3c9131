#include "printing/SortieImpression.h"

#include "data/EcritureFichier.h"

#include <QDir>
#include <QPrinter>

#include <cerrno>

#include <sys/mman.h>
#include <unistd.h>

namespace {

QString phraseEchec(const QString& cible, const QString& raison)
{
    return QStringLiteral("Le fichier %1 n'a pas pu être écrit : %2.").arg(QDir::toNativeSeparators(cible), raison);
}

// The whole content of the file behind `descripteur`, or false when it cannot be read.
bool lireTout(int descripteur, QByteArray& octets)
{
    const off_t taille = ::lseek(descripteur, 0, SEEK_END);
    if (taille < 0)
        return false;
    octets.resize(qsizetype(taille));
    qsizetype lus = 0;
    while (lus < octets.size()) {
        const ssize_t n = ::pread(descripteur, octets.data() + lus, std::size_t(octets.size() - lus), off_t(lus));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        lus += n;
    }
    return true;
}

}  // namespace

ResultatImpression ImprimerVerifie(QPrinter& imprimante, const std::function<bool(QPrinter&)>& peindre)
{
    const QString cible = imprimante.outputFileName();
    if (cible.isEmpty())
        return {peindre(imprimante) && imprimante.printerState() != QPrinter::Error, {}};

    // The printer itself writes the PDF, into a file held in memory: QPdfWriter, which could write to a buffer,
    // knows nothing of the settings the print dialog gives the printer (grey scale among them). The printer
    // writes only to a file name, and a file in memory has one under /proc.
    const int memoire = ::memfd_create("impression", MFD_CLOEXEC);
    if (memoire < 0)
        return {false, phraseEchec(cible, RaisonSysteme(errno))};
    imprimante.setOutputFileName(QStringLiteral("/proc/self/fd/%1").arg(memoire));
    const bool peint = peindre(imprimante) && imprimante.printerState() != QPrinter::Error;
    imprimante.setOutputFileName(cible);
    QByteArray octets;
    const bool lu = lireTout(memoire, octets);
    const int erreurLecture = errno;
    ::close(memoire);
    if (!peint)
        return {false, {}};
    // A document is whole once its trailer is written; anything short of it never reaches the chosen file.
    if (!lu || !octets.trimmed().endsWith("%%EOF"))
        return {false, phraseEchec(cible, lu ? QStringLiteral("le document n'a pas pu être produit en entier")
                                             : RaisonSysteme(erreurLecture))};
    const EcritureFichier ecriture = EcrireFichierVerifie(cible, octets);
    if (!ecriture.reussie())
        return {false, phraseEchec(cible, ecriture.raison)};
    return {};
}
