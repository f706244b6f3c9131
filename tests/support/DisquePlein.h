#pragma once
// A small file system of its own (tmpfs) mounted in a temporary folder, that a case fills to refuse the
// writes it tries: full to the last block, or with a few KB left. Mounting needs the power to mount, which
// root holds, and an ordinary user inside the namespace his suite entered (support/EspaceDeMontage);
// without it `monte()` is false and `raison()` says what goes untested and why, for the case to skip. The
// file system is unmounted and its folder removed when the object ends, whatever the case did.

#include <QString>
#include <QTemporaryDir>

class DisquePlein {
public:
    explicit DisquePlein(qint64 taille = 512 * 1024);
    ~DisquePlein();
    DisquePlein(const DisquePlein&) = delete;
    DisquePlein& operator=(const DisquePlein&) = delete;

    bool monte() const { return m_monte; }
    QString raison() const { return m_raison; }
    QString chemin() const { return m_dossier.path(); }
    QString fichier(const QString& nom) const;

    // Fills the file system with a hidden file until `libres` bytes are left (0: none); false when it cannot.
    bool remplir(qint64 libres = 0);
    // Removes what `remplir` wrote.
    void liberer();
    // Bytes the file system has left.
    qint64 libres() const;

private:
    QTemporaryDir m_dossier;
    bool m_monte = false;
    QString m_raison;
};
