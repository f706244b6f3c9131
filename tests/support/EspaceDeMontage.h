#pragma once
// The cases that mount a file system (a full disk, a folder mounted read-only) need the power to mount,
// which on the machine itself only root holds. An ordinary user holds it too inside a user namespace of
// his own joined to a mount namespace it owns: a suite run by such a user enters one at its start, so those
// cases run for every user the system lets do so, and whatever they mount goes with the process.
//
// Inside, the user stays himself (his uid and gid mapped to themselves, not to root), and the powers the
// namespace grants are only kept in reserve, none in effect: the cases that count on what an ordinary
// user may not do (a file of mode 444, a folder the modes close) see the same refusals as outside.
// `PouvoirDeMonter` puts the one power to mount in effect, on its own thread, only while it mounts.
// Root refused the mount where it stands (a container without the power, or whose security profile refuses
// it) enters one too, and stays root there: every id mapped to itself and every power in effect, so that
// the cases that take another's file or act as an ordinary user run as they do for root outside.

#include <QByteArray>
#include <QString>

// Called first thing in a suite's main, before anything starts a thread: the kernel gives a new user
// namespace only to a process of a single thread. Root is left where it is when a mount tried there is
// granted; otherwise it tries a namespace of its own as any other account does. A namespace is entered
// only once a mount has been granted in one, tried in a child.
//
// With SUITE_MONTAGES_REFUSES set (and not 0), every mount and namespace is refused with EPERM, as a
// container's security profile refuses them even to root: what the suites then skip can be seen anywhere.
void EntrerEspaceDeMontage();

// Why this process may not mount, for a skipped case to say; empty when it may (root whose mount was
// granted, or an account in a namespace of its own), as far as a mount tried at the start tells. Of the
// namespace it says what was refused or failed, with the error met: the system is said to refuse only
// the namespace itself (unshare) or a mount, a step that went wrong once it was granted is named as that
// step, since the error alone does not tell the system's refusal from a fault of the support's own.
QString RefusDeMonter();

// What a case that could not mount gives QSKIP: `nonTeste` (what goes untested), the error the mount met
// and, where no namespace could be used, why (RefusDeMonter).
QString MontageRefuse(const QString& nonTeste, int erreur);

// mount(2) over `cible` with the power to mount; 0, or the error.
int Monter(const char* source, const QString& cible, const char* type, unsigned long drapeaux,
    const QByteArray& options = QByteArray());

// Mounts `source` (a folder or a file) over `cible` with the power to mount; 0, or the error.
int MonterLien(const QString& source, const QString& cible);

// Makes the mount at `cible` read-only; 0, or the error. The flags of the mount it was taken from are
// kept: inside a user's namespace, those the system set may not be dropped.
int RemonterEnLectureSeule(const QString& cible);

// Unmounts `cible` with the power to mount; 0, or the error.
int Demonter(const QString& cible);

// Puts the power to mount in effect on the calling thread for the object's lifetime, where it is held in
// reserve; takes it back when the object ends.
class PouvoirDeMonter {
public:
    PouvoirDeMonter();
    ~PouvoirDeMonter();
    PouvoirDeMonter(const PouvoirDeMonter&) = delete;
    PouvoirDeMonter& operator=(const PouvoirDeMonter&) = delete;

private:
    bool m_leve = false;
};
