#include "data/EcritureFichier.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Written with the system's calls rather than QSaveFile: Qt 6.4's QSaveFile keeps a small write in its
// buffer, and when the flush at commit() fails for want of space it still renames the empty file over the
// target and reports success. Here every call is checked, and its error number says why.

namespace {

EcritureFichier echec(EcritureFichier::Etape etape, int code)
{
    EcritureFichier e;
    e.echec = etape;
    e.code = code;
    e.raison = RaisonSysteme(code);
    return e;
}

bool ecrireTout(int descripteur, const QByteArray& octets)
{
    const char* debut = octets.constData();
    qsizetype reste = octets.size();
    while (reste > 0) {
        const ssize_t ecrits = ::write(descripteur, debut, std::size_t(reste));
        if (ecrits < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        debut += ecrits;
        reste -= ecrits;
    }
    return true;
}

// A hidden name beside the target, made of its own name so that whoever finds one left by a machine that
// stopped mid-write knows where it came from.
QString nomTemporaire(const QFileInfo& cible)
{
    static const char Lettres[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString suffixe;
    for (int i = 0; i < 6; ++i)
        suffixe += QLatin1Char(Lettres[QRandomGenerator::global()->bounded(int(sizeof Lettres - 1))]);
    return QDir(cible.absolutePath())
        .filePath(QLatin1Char('.') + cible.fileName() + QLatin1Char('.') + suffixe + QStringLiteral(".ecriture-en-cours"));
}

}  // namespace

QString RaisonSysteme(int code)
{
    QString raison;
    switch (code) {
    case ENOSPC:
    case EDQUOT:
        raison = QStringLiteral("le disque est plein");
        break;
    case EROFS:
        raison = QStringLiteral("le disque est en lecture seule");
        break;
    case EACCES:
    case EPERM:
        raison = QStringLiteral("l'accès en écriture est refusé");
        break;
    case ENOENT:
    case ENOTDIR:
        raison = QStringLiteral("le dossier n'existe pas");
        break;
    case EISDIR:
        raison = QStringLiteral("c'est un dossier");
        break;
    default:
        break;
    }
    const QString systeme = QString::fromLocal8Bit(std::strerror(code));
    if (raison.isEmpty())
        return systeme;
    // The system's own words stay behind the French, for whoever has to look further.
    return QStringLiteral("%1 (%2)").arg(raison, systeme);
}

EcritureFichier EcrireFichierVerifie(const QString& chemin, const QByteArray& octets)
{
    QFileInfo info(chemin);
    struct stat existant {};
    const bool remplace = ::stat(QFile::encodeName(chemin).constData(), &existant) == 0;
    if (remplace) {
        if (S_ISDIR(existant.st_mode))
            return echec(EcritureFichier::Etape::Creation, EISDIR);
        // Renaming over a file one may not write would replace it all the same: it is refused, as writing it
        // in place would be.
        if (::access(QFile::encodeName(chemin).constData(), W_OK) != 0)
            return echec(EcritureFichier::Etape::Creation, errno);
        if (info.isSymLink())
            info = QFileInfo(info.canonicalFilePath());
    }
    const QString cible = info.absoluteFilePath();

    QString temporaire;
    int descripteur = -1;
    for (int essai = 0; essai < 100 && descripteur < 0; ++essai) {
        temporaire = nomTemporaire(info);
        // The rights a new file gets from the user's mask; those of the file replaced are given below.
        descripteur = ::open(QFile::encodeName(temporaire).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (descripteur < 0 && errno != EEXIST)
            break;
    }
    if (descripteur < 0)
        return echec(EcritureFichier::Etape::Creation, errno);

    const QByteArray nomTemp = QFile::encodeName(temporaire);
    auto abandonner = [&](EcritureFichier::Etape etape, int code) {
        if (descripteur >= 0)
            ::close(descripteur);
        ::unlink(nomTemp.constData());
        return echec(etape, code);
    };
    if (remplace && ::fchmod(descripteur, existant.st_mode & 07777) != 0)
        return abandonner(EcritureFichier::Etape::Ecriture, errno);
    if (!ecrireTout(descripteur, octets))
        return abandonner(EcritureFichier::Etape::Ecriture, errno);
    // Some file systems tell of a lack of space only when the data reaches the disk; a file system that
    // cannot be synced at all (EINVAL) has nothing more to say.
    if (::fsync(descripteur) != 0 && errno != EINVAL)
        return abandonner(EcritureFichier::Etape::Ecriture, errno);
    const int fermeture = ::close(descripteur);
    descripteur = -1;
    if (fermeture != 0 && errno != EINTR)
        return abandonner(EcritureFichier::Etape::Ecriture, errno);
    if (std::rename(nomTemp.constData(), QFile::encodeName(cible).constData()) != 0)
        return abandonner(EcritureFichier::Etape::Remplacement, errno);
    return {};
}
