#pragma once
// A disk that fails under one database file, without the hardware: SQLite's default file system is wrapped
// by one of ours, made the default while the object lives, that answers a read, or a write or a cut, of the
// bytes `debut` to `debut + taille` of that file with the error a failing disk gives (SQLITE_IOERR_READ,
// SQLITE_IOERR_WRITE, SQLITE_IOERR_TRUNCATE); every other file, and every other part of it, is read and
// written as usual. Only the connections opened meanwhile meet the fault, and each must be closed before
// the object ends, which puts the earlier default back.

#include <QString>

#include <sqlite3.h>

class DisqueDefaillant {
public:
    enum class Refus { Lecture, Ecriture };

    DisqueDefaillant(const QString& fichier, Refus refus, qint64 debut, qint64 taille);
    ~DisqueDefaillant();
    DisqueDefaillant(const DisqueDefaillant&) = delete;
    DisqueDefaillant& operator=(const DisqueDefaillant&) = delete;

    // How many reads or writes were refused: none means the case never reached the failing part.
    int refus() const { return m_refus; }

private:
    friend struct FichierDefaillant;

    sqlite3_vfs m_vfs {};
    sqlite3_vfs* m_dessous = nullptr;
    QByteArray m_fichier;
    Refus m_type;
    qint64 m_debut;
    qint64 m_fin;
    int m_refus = 0;
};
