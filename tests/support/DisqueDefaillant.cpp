/*
 * Wraps SQLite's default file system in one that makes a chosen byte range of one database file
 * fail. The constructor fills an sqlite3_vfs whose xOpen opens the real file in the same
 * allocation, right behind a FichierDefaillant header, and marks whether it is the target. It then
 * installs methods that refuse overlapping reads, writes and truncations and pass everything else
 * through. Every other vfs call is forwarded unchanged to the file system underneath. Registering
 * it as default at construction and restoring the earlier default at destruction limits its effect
 * to the object's lifetime.
 */
#include "support/DisqueDefaillant.h"

#include <QFile>
#include <QFileInfo>

#include <limits>

// One file opened through the failing file system: SQLite's own file for it lies right behind.
struct FichierDefaillant {
    // Must stay the first member: SQLite hands back this address as sqlite3_file*, and de() casts
    // it straight to the whole struct.
    sqlite3_file base;
    // Points into the same block SQLite allocated, just past this struct, where the underlying
    // file system keeps its own file.
    sqlite3_file* reel;
    DisqueDefaillant* disque;
    // Set by xOpen only for the main database of the target file; journals and other files are
    // never refused.
    bool vise;

    static FichierDefaillant* de(sqlite3_file* f) { return reinterpret_cast<FichierDefaillant*>(f); }
    static sqlite3_file* reelDe(sqlite3_file* f) { return de(f)->reel; }

    // Whether the bytes from `debut`, `taille` of them, touch the failing part.
    bool refuse(DisqueDefaillant::Refus type, sqlite3_int64 debut, sqlite3_int64 taille) const
    {
        // Half-open ranges [debut, debut+taille) and [m_debut, m_fin) overlap. With m_debut 4096
        // and m_fin 8192, a read of 4096 bytes at 0 ends at 4096 and passes, while one at 4096 is
        // refused and counted.
        if (!vise || disque->m_type != type || debut >= disque->m_fin || debut + taille <= disque->m_debut)
            return false;
        ++disque->m_refus;
        return true;
    }

    // Version 1 leaves out the shared-memory and mapping entries, hence the six trailing nulls.
    static const sqlite3_io_methods methodes;
};

// Version 1: no shared memory and no mapping, so that every byte SQLite reads goes through xRead.
const sqlite3_io_methods FichierDefaillant::methodes = {
    1,
    [](sqlite3_file* f) { return reelDe(f)->pMethods->xClose(reelDe(f)); },
    [](sqlite3_file* f, void* octets, int taille, sqlite3_int64 debut) {
        if (de(f)->refuse(DisqueDefaillant::Refus::Lecture, debut, taille))
            return SQLITE_IOERR_READ;
        return reelDe(f)->pMethods->xRead(reelDe(f), octets, taille, debut);
    },
    [](sqlite3_file* f, const void* octets, int taille, sqlite3_int64 debut) {
        if (de(f)->refuse(DisqueDefaillant::Refus::Ecriture, debut, taille))
            return SQLITE_IOERR_WRITE;
        return reelDe(f)->pMethods->xWrite(reelDe(f), octets, taille, debut);
    },
    [](sqlite3_file* f, sqlite3_int64 taille) {
        // Cutting the file short changes every byte from `taille` on.
        if (de(f)->refuse(DisqueDefaillant::Refus::Ecriture, taille, std::numeric_limits<int>::max()))
            return SQLITE_IOERR_TRUNCATE;
        return reelDe(f)->pMethods->xTruncate(reelDe(f), taille);
    },
    [](sqlite3_file* f, int drapeaux) { return reelDe(f)->pMethods->xSync(reelDe(f), drapeaux); },
    [](sqlite3_file* f, sqlite3_int64* taille) { return reelDe(f)->pMethods->xFileSize(reelDe(f), taille); },
    [](sqlite3_file* f, int verrou) { return reelDe(f)->pMethods->xLock(reelDe(f), verrou); },
    [](sqlite3_file* f, int verrou) { return reelDe(f)->pMethods->xUnlock(reelDe(f), verrou); },
    [](sqlite3_file* f, int* tenu) { return reelDe(f)->pMethods->xCheckReservedLock(reelDe(f), tenu); },
    [](sqlite3_file* f, int op, void* arg) { return reelDe(f)->pMethods->xFileControl(reelDe(f), op, arg); },
    [](sqlite3_file* f) { return reelDe(f)->pMethods->xSectorSize(reelDe(f)); },
    [](sqlite3_file* f) { return reelDe(f)->pMethods->xDeviceCharacteristics(reelDe(f)); },
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
};

namespace {

DisqueDefaillant* disqueDe(sqlite3_vfs* vfs)
{
    // pAppData is set to the DisqueDefaillant in its constructor, so every vfs callback reaches
    // its object this way.
    return static_cast<DisqueDefaillant*>(vfs->pAppData);
}

}  // namespace

DisqueDefaillant::DisqueDefaillant(const QString& fichier, Refus refus, qint64 debut, qint64 taille)
    : m_dessous(sqlite3_vfs_find(nullptr)),
      m_fichier(QFile::encodeName(QFileInfo(fichier).canonicalFilePath())),
      m_type(refus),
      m_debut(debut),
      m_fin(debut + taille)
{
    // Version 2 carries xCurrentTimeInt64 but none of the system-call overrides of version 3.
    m_vfs.iVersion = 2;
    // SQLite allocates szOsFile bytes per open file, so the header and the underlying file fit one
    // after the other.
    m_vfs.szOsFile = int(sizeof(FichierDefaillant)) + m_dessous->szOsFile;
    m_vfs.mxPathname = m_dessous->mxPathname;
    m_vfs.zName = "disque-defaillant";
    m_vfs.pAppData = this;
    m_vfs.xOpen = [](sqlite3_vfs* vfs, const char* nom, sqlite3_file* f, int drapeaux, int* obtenus) {
        DisqueDefaillant* disque = disqueDe(vfs);
        auto* fichier = FichierDefaillant::de(f);
        fichier->reel = reinterpret_cast<sqlite3_file*>(fichier + 1);
        fichier->disque = disque;
        const int rc = disque->m_dessous->xOpen(disque->m_dessous, nom, fichier->reel, drapeaux, obtenus);
        if (rc != SQLITE_OK) {
            // A null pMethods tells SQLite there is nothing to close, so xClose is never forwarded
            // for a file the underlying system failed to open.
            f->pMethods = nullptr;
            return rc;
        }
        // Names are compared as canonical paths. canonicalFilePath is empty for a file that did
        // not exist when the object was built, and an empty m_fichier targets nothing.
        fichier->vise = nom && (drapeaux & SQLITE_OPEN_MAIN_DB) && !disque->m_fichier.isEmpty() &&
            QFile::encodeName(QFileInfo(QFile::decodeName(nom)).canonicalFilePath()) == disque->m_fichier;
        f->pMethods = &FichierDefaillant::methodes;
        return SQLITE_OK;
    };
    // The rest is the system's, asked of the file system underneath as itself.
    m_vfs.xDelete = [](sqlite3_vfs* vfs, const char* nom, int sync) {
        return disqueDe(vfs)->m_dessous->xDelete(disqueDe(vfs)->m_dessous, nom, sync);
    };
    m_vfs.xAccess = [](sqlite3_vfs* vfs, const char* nom, int drapeaux, int* resultat) {
        return disqueDe(vfs)->m_dessous->xAccess(disqueDe(vfs)->m_dessous, nom, drapeaux, resultat);
    };
    m_vfs.xFullPathname = [](sqlite3_vfs* vfs, const char* nom, int taille, char* complet) {
        return disqueDe(vfs)->m_dessous->xFullPathname(disqueDe(vfs)->m_dessous, nom, taille, complet);
    };
    m_vfs.xDlOpen = [](sqlite3_vfs* vfs, const char* nom) {
        return disqueDe(vfs)->m_dessous->xDlOpen(disqueDe(vfs)->m_dessous, nom);
    };
    m_vfs.xDlError = [](sqlite3_vfs* vfs, int taille, char* message) {
        disqueDe(vfs)->m_dessous->xDlError(disqueDe(vfs)->m_dessous, taille, message);
    };
    m_vfs.xDlSym = [](sqlite3_vfs* vfs, void* bibliotheque, const char* symbole) {
        return disqueDe(vfs)->m_dessous->xDlSym(disqueDe(vfs)->m_dessous, bibliotheque, symbole);
    };
    m_vfs.xDlClose = [](sqlite3_vfs* vfs, void* bibliotheque) {
        disqueDe(vfs)->m_dessous->xDlClose(disqueDe(vfs)->m_dessous, bibliotheque);
    };
    m_vfs.xRandomness = [](sqlite3_vfs* vfs, int taille, char* octets) {
        return disqueDe(vfs)->m_dessous->xRandomness(disqueDe(vfs)->m_dessous, taille, octets);
    };
    m_vfs.xSleep = [](sqlite3_vfs* vfs, int microsecondes) {
        return disqueDe(vfs)->m_dessous->xSleep(disqueDe(vfs)->m_dessous, microsecondes);
    };
    m_vfs.xCurrentTime = [](sqlite3_vfs* vfs, double* maintenant) {
        return disqueDe(vfs)->m_dessous->xCurrentTime(disqueDe(vfs)->m_dessous, maintenant);
    };
    m_vfs.xGetLastError = [](sqlite3_vfs* vfs, int taille, char* message) {
        return disqueDe(vfs)->m_dessous->xGetLastError(disqueDe(vfs)->m_dessous, taille, message);
    };
    m_vfs.xCurrentTimeInt64 = [](sqlite3_vfs* vfs, sqlite3_int64* maintenant) {
        return disqueDe(vfs)->m_dessous->xCurrentTimeInt64(disqueDe(vfs)->m_dessous, maintenant);
    };
    // Made the default, so any connection opened without naming a vfs goes through this one.
    sqlite3_vfs_register(&m_vfs, 1);
}

DisqueDefaillant::~DisqueDefaillant()
{
    // Connections opened through this vfs must be closed first, since their files call back into
    // this object.
    sqlite3_vfs_unregister(&m_vfs);
    // Puts back the file system that was the default at construction.
    sqlite3_vfs_register(m_dessous, 1);
}
