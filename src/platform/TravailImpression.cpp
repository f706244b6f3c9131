#include "platform/TravailImpression.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>

#include <functional>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Calls `voir` with every descriptor the process has open, and the file behind it; false when they cannot be
// listed.
bool parcourirDescripteurs(const std::function<void(int, const struct stat&)>& voir)
{
    DIR* liste = ::opendir("/proc/self/fd");
    if (!liste)
        return false;
    const int propre = ::dirfd(liste);
    while (const dirent* entree = ::readdir(liste)) {
        bool lu = false;
        const int descripteur = QByteArray(entree->d_name).toInt(&lu);
        if (!lu || descripteur == propre)
            continue;
        struct stat etat {};
        if (::fstat(descripteur, &etat) == 0)
            voir(descripteur, etat);
    }
    ::closedir(liste);
    return true;
}

// The name the descriptor was opened with, as the system keeps it; empty when it cannot be read.
QByteArray nomDescripteur(int descripteur)
{
    const QByteArray lien = "/proc/self/fd/" + QByteArray::number(descripteur);
    QByteArray nom(4096, Qt::Uninitialized);
    const ssize_t n = ::readlink(lien.constData(), nom.data(), std::size_t(nom.size()));
    if (n <= 0 || n >= nom.size())
        return {};
    nom.truncate(n);
    return nom;
}

}  // namespace

QString DossierTemporaireImpression()
{
    const QByteArray tmpdir = qgetenv("TMPDIR");
    if (!tmpdir.isEmpty() && ::access(tmpdir.constData(), W_OK) == 0)
        return QFile::decodeName(tmpdir);
    return QStringLiteral("/tmp");
}

TravailImpression::TravailImpression(const QString& dossier)
    // The system names an open file by its real path: the folder is compared as such.
    : m_dossier(QFileInfo(dossier).canonicalFilePath())
{
    m_note = !m_dossier.isEmpty() && parcourirDescripteurs([this](int, const struct stat& etat) {
        m_ouverts.insert({etat.st_dev, etat.st_ino});
    });
}

void RetirerTravailImpression(const TravailImpression& travail)
{
    if (!travail.m_note)
        return;
    const QByteArray dossier = QFile::encodeName(travail.m_dossier) + '/';
    parcourirDescripteurs([&](int descripteur, const struct stat& etat) {
        if (!S_ISREG(etat.st_mode) || travail.m_ouverts.count({etat.st_dev, etat.st_ino}))
            return;
        const int mode = ::fcntl(descripteur, F_GETFL);
        if (mode < 0 || (mode & O_ACCMODE) == O_RDONLY)
            return;
        const QByteArray nom = nomDescripteur(descripteur);
        if (!nom.startsWith(dossier) || nom.indexOf('/', dossier.size()) >= 0)
            return;
        // A file already removed is named with a mark after it, and another may since bear its name.
        struct stat parNom {};
        if (::lstat(nom.constData(), &parNom) != 0 || !S_ISREG(parNom.st_mode) || parNom.st_dev != etat.st_dev
            || parNom.st_ino != etat.st_ino)
            return;
        ::unlink(nom.constData());
    });
}
