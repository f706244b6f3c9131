#include "support/DisquePlein.h"

#include "support/EspaceDeMontage.h"

#include <QDir>
#include <QFile>

#include <cerrno>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {
const QString Remplissage = QStringLiteral(".remplissage");
}

DisquePlein::DisquePlein(qint64 taille)
{
    if (!m_dossier.isValid()) {
        m_raison = QStringLiteral("pas de dossier temporaire : %1").arg(m_dossier.errorString());
        return;
    }
    const QByteArray options = "size=" + QByteArray::number(taille) + ",mode=0755";
    if (const int erreur = Monter("tmpfs", chemin(), "tmpfs", MS_NOSUID | MS_NODEV, options)) {
        m_raison = MontageRefuse(QStringLiteral("disque plein"), erreur);
        return;
    }
    m_monte = true;
}

DisquePlein::~DisquePlein()
{
    // Unmounted before the temporary folder goes, so that its removal finds an empty folder of the disk
    // underneath; a file still held open elsewhere leaves the mount to the kernel once it is closed.
    if (!m_monte)
        return;
    const PouvoirDeMonter pouvoir;
    if (::umount2(QFile::encodeName(chemin()).constData(), 0) != 0)
        ::umount2(QFile::encodeName(chemin()).constData(), MNT_DETACH);
}

QString DisquePlein::fichier(const QString& nom) const
{
    return QDir(chemin()).filePath(nom);
}

qint64 DisquePlein::libres() const
{
    struct statvfs etat {};
    if (::statvfs(QFile::encodeName(chemin()).constData(), &etat) != 0)
        return -1;
    return qint64(etat.f_bavail) * qint64(etat.f_frsize);
}

bool DisquePlein::remplir(qint64 libres)
{
    if (!m_monte)
        return false;
    const QByteArray nom = QFile::encodeName(fichier(Remplissage));
    const int f = ::open(nom.constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (f < 0)
        return false;
    // Written until the system refuses, in smaller pieces as it nears the end, so that not one block is left.
    const QByteArray bloc(64 * 1024, 'r');
    for (qsizetype morceau = bloc.size(); morceau > 0; morceau /= 2) {
        for (;;) {
            const ssize_t ecrits = ::write(f, bloc.constData(), std::size_t(morceau));
            if (ecrits > 0 || (ecrits < 0 && errno == EINTR))
                continue;
            if (ecrits < 0 && errno == ENOSPC)
                break;
            ::close(f);
            return false;
        }
    }
    bool reussi = true;
    if (libres > 0) {
        const off_t taille = ::lseek(f, 0, SEEK_END);
        reussi = taille >= libres && ::ftruncate(f, taille - libres) == 0;
    }
    ::close(f);
    return reussi && this->libres() >= libres && this->libres() < libres + 4096 + 1;
}

void DisquePlein::liberer()
{
    QFile::remove(fichier(Remplissage));
}
