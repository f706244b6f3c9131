#include "printing/SortieImpression.h"

#include "data/EcritureFichier.h"
#include "platform/Impression.h"
#include "platform/TravailImpression.h"

#include <QFile>
#include <QPrinter>

#include <cerrno>
#include <new>
#include <optional>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Up to `taille` bytes of the file at `position`; fewer at its end or when it cannot be read.
QByteArray lire(int descripteur, off_t position, qsizetype taille)
{
    QByteArray octets(taille, Qt::Uninitialized);
    qsizetype lus = 0;
    while (lus < taille) {
        const ssize_t n = ::pread(descripteur, octets.data() + lus, std::size_t(taille - lus), position + off_t(lus));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        lus += n;
    }
    octets.truncate(lus);
    return octets;
}

// Whether the PDF behind `descripteur` (open for reading) is whole, read from its end only: its last line
// "%%EOF", the cross-reference table at the offset its trailer names, and the trailer right after the table's
// entries. Qt counts every byte it hands the file, written or not, so a write the system refused anywhere
// moves the table away from that offset or the trailer away from its place.
bool documentEntier(int descripteur)
{
    struct stat etat {};
    if (::fstat(descripteur, &etat) != 0)
        return false;
    const off_t taille = etat.st_size;
    const qsizetype longueurFin = qsizetype(std::min<off_t>(taille, 1024));
    const QByteArray fin = lire(descripteur, taille - longueurFin, longueurFin).trimmed();
    if (!fin.endsWith("%%EOF"))
        return false;
    const qsizetype mot = fin.lastIndexOf("startxref");
    if (mot < 0)
        return false;
    bool lu = false;
    const qint64 table = fin.mid(mot + 9, fin.size() - 5 - (mot + 9)).trimmed().toLongLong(&lu);
    if (!lu || table < 0 || table >= taille)
        return false;
    // "xref", then one section from object 0: "0 <count>", then <count> entries of 20 bytes each.
    const QByteArray debut = lire(descripteur, off_t(table), 64);
    if (!debut.startsWith("xref"))
        return false;
    qsizetype i = 4;
    auto espaces = [&] {
        while (i < debut.size() && (debut[i] == ' ' || debut[i] == '\r' || debut[i] == '\n'))
            ++i;
    };
    auto nombre = [&](qint64& valeur) {
        const qsizetype depart = i;
        while (i < debut.size() && debut[i] >= '0' && debut[i] <= '9')
            ++i;
        valeur = debut.mid(depart, i - depart).toLongLong(&lu);
        return lu;
    };
    qint64 premier = -1, compte = -1;
    espaces();
    if (!nombre(premier) || premier != 0)
        return false;
    espaces();
    if (!nombre(compte))
        return false;
    espaces();
    const qint64 trailer = table + i + 20 * compte;
    return trailer < taille && lire(descripteur, off_t(trailer), 7) == "trailer";
}

// Why a document came out short: Qt drops a write the system refused, and keeps its reason to itself. The
// file system is asked for one more block past the end of the file, which a full disk, a quota or a failing
// disk refuses in the same words; 0 when it is given (room was made meanwhile).
int raisonDocumentCourt(int descripteur)
{
    struct stat etat {};
    if (::fstat(descripteur, &etat) != 0)
        return errno;
    const off_t bloc = etat.st_blksize > 0 ? off_t(etat.st_blksize) : 4096;
    const off_t fin = (etat.st_size + bloc - 1) / bloc * bloc;
    const std::vector<char> zeros(std::size_t(bloc), 0);
    ssize_t ecrits = -1;
    do
        ecrits = ::pwrite(descripteur, zeros.data(), zeros.size(), fin);
    while (ecrits < 0 && errno == EINTR);
    if (ecrits < 0)
        return errno;
    return ecrits == bloc ? 0 : ENOSPC;
}

enum class Peinture { Faite, Echouee, Arretee, MemoireManquante };

ResultatImpression resultatDe(Peinture peinture)
{
    ResultatImpression resultat;
    resultat.reussie = peinture == Peinture::Faite;
    resultat.arretee = peinture == Peinture::Arretee;
    resultat.memoireManquante = peinture == Peinture::MemoireManquante;
    return resultat;
}

ResultatImpression echecFichier(const QString& cible, const QString& raison)
{
    ResultatImpression resultat;
    resultat.reussie = false;
    resultat.echecFichier = PhraseSortieImpossible(cible, raison);
    return resultat;
}

}  // namespace

ResultatImpression ImprimerVerifie(QPrinter& imprimante, const QString& titre,
    const std::function<bool(QPrinter&, const AvancerImpression&)>& peindre)
{
    const std::unique_ptr<SuiviImpression> suivi = SuivreImpression(titre);
    bool arretee = false;
    // What a printer that is no file has painted so far, in the print system's own file.
    std::optional<TravailImpression> travail;
    const AvancerImpression avancer = [&](int page, int total) {
        if (!arretee && !suivi->avancer(page, total)) {
            arretee = true;
            // A printer that can still drop the job does so before the painter ends; a file is removed below.
            imprimante.abort();
            // A print server's printer cannot: its file loses its name before the painter ends and sends it.
            if (travail)
                RetirerTravailImpression(*travail);
        }
        return !arretee;
    };
    const auto peindreSuivi = [&] {
        try {
            const bool faite = peindre(imprimante, avancer) && imprimante.printerState() != QPrinter::Error;
            return arretee ? Peinture::Arretee : faite ? Peinture::Faite : Peinture::Echouee;
        } catch (const std::bad_alloc&) {
            imprimante.abort();
            return Peinture::MemoireManquante;
        }
    };

    const QString cible = CheminSortieImpression(imprimante.outputFileName());
    if (cible.isEmpty()) {
        travail.emplace();
        return resultatDe(peindreSuivi());
    }

    // The printer writes the new file itself, through its descriptor's name: QPdfWriter, which could be given
    // a device, knows nothing of the settings the print dialog gives the printer (grey scale among them), and
    // the printer writes only to a file name.
    EcritureEnCours ecriture(cible);
    if (!ecriture.ouverte())
        return echecFichier(cible, ecriture.resultat().raison);
    const QString chemin = QStringLiteral("/proc/self/fd/%1").arg(ecriture.descripteur());
    imprimante.setOutputFileName(chemin);
    const Peinture peinture = peindreSuivi();
    imprimante.setOutputFileName(cible);
    // Qt stops at the next page once a write was refused, and says no more than that the printer failed.
    if (peinture == Peinture::Echouee) {
        if (const int raison = raisonDocumentCourt(ecriture.descripteur()))
            return echecFichier(cible, RaisonSysteme(raison));
    }
    if (peinture != Peinture::Faite)
        return resultatDe(peinture);

    // A document is whole once its trailer is written where its own count of bytes puts it; anything short of
    // it never takes the chosen name.
    const int lecture = ::open(QFile::encodeName(chemin).constData(), O_RDONLY | O_CLOEXEC);
    if (lecture < 0)
        return echecFichier(cible, RaisonSysteme(errno, SensAcces::Lecture));
    const bool entier = documentEntier(lecture);
    ::close(lecture);
    if (!entier) {
        const int raison = raisonDocumentCourt(ecriture.descripteur());
        return echecFichier(
            cible, raison ? RaisonSysteme(raison) : QStringLiteral("le document n'a pas pu être produit en entier"));
    }
    const EcritureFichier faite = ecriture.achever();
    if (!faite.reussie())
        return echecFichier(cible, faite.raison);
    return {};
}
