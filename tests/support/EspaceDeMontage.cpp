#include "support/EspaceDeMontage.h"

#include "support/Pouvoirs.h"

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include <fcntl.h>
#include <linux/capability.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Set once, at the start of main while the process has a single thread, and only read after.
bool entre = false;
bool essaye = false;
std::string refus;

// A call that failed, with the system's words for it. Only what failed is said, not who refused it: the
// error alone does not tell the system's refusal from a step of ours that went wrong before it.
std::string echec(const std::string& quoi)
{
    return quoi + " a échoué (" + std::strerror(errno) + ")";
}

// What failed once a namespace was granted: the system gave it, something after it went wrong.
const std::string DansLEspace = "dans un espace de noms à lui, ";

// The one failure that is the system's by name: unshare(2) refused.
std::string espaceRefuse(int erreur)
{
    return std::string("le système lui refuse un espace de noms à lui, où il pourrait monter (unshare : ")
        + std::strerror(erreur) + ")";
}

// SUITE_MONTAGES_REFUSES set: every mount and every namespace is refused as a container's security
// profile refuses them (EPERM), whatever powers the account holds, so that what the suites do on such a
// machine can be seen on any other.
bool refusDemande()
{
    const char* valeur = std::getenv("SUITE_MONTAGES_REFUSES");
    return valeur != nullptr && *valeur != '\0' && std::strcmp(valeur, "0") != 0;
}

// mount(2) with the power to mount in effect; 0, or the error.
int monter(const char* source, const char* cible, const char* type, unsigned long drapeaux, const char* options)
{
    if (refusDemande())
        return EPERM;
    const PouvoirDeMonter pouvoir;
    return ::mount(source, cible, type, drapeaux, options) == 0 ? 0 : errno;
}

// Whether this process may mount, as only trying tells: a security profile may refuse the mount to an
// account that holds the power. A small file system is mounted in a folder of its own and taken off at
// once.
bool essayerMontage(std::string& raison)
{
    const char* temporaire = std::getenv("TMPDIR");
    std::string modele = std::string(temporaire != nullptr && *temporaire != '\0' ? temporaire : "/tmp")
        + "/essai-montage-XXXXXX";
    if (::mkdtemp(modele.data()) == nullptr) {
        raison = echec("la création du dossier du montage essayé (" + modele + ")");
        return false;
    }
    const int erreur = monter("tmpfs", modele.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=4k");
    if (erreur != 0) {
        raison = std::string("le montage essayé lui est refusé (mount : ") + std::strerror(erreur) + ")";
    } else {
        const PouvoirDeMonter pouvoir;
        if (::umount2(modele.c_str(), 0) != 0)
            ::umount2(modele.c_str(), MNT_DETACH);
    }
    ::rmdir(modele.c_str());
    return erreur == 0;
}

// Root may mount where it stands; empty, or why not. Tried once, by the first to ask.
const std::string& refusSurPlace()
{
    static const std::string raison = [] {
        std::string r;
        return essayerMontage(r) ? std::string() : r;
    }();
    return raison;
}

bool tientPouvoirDeMonter()
{
    __user_cap_data_struct pouvoirs[_LINUX_CAPABILITY_U32S_3] {};
    return LirePouvoirs(pouvoirs)
        && (pouvoirs[CAP_TO_INDEX(CAP_SYS_ADMIN)].permitted & CAP_TO_MASK(CAP_SYS_ADMIN)) != 0;
}

bool ecrire(const char* chemin, const std::string& texte, std::string& raison)
{
    const int f = ::open(chemin, O_WRONLY | O_CLOEXEC);
    if (f < 0) {
        raison = echec(std::string("l'ouverture de ") + chemin);
        return false;
    }
    const bool ecrit = ::write(f, texte.data(), texte.size()) == ssize_t(texte.size());
    if (!ecrit)
        raison = echec(std::string("l'écriture de ") + chemin);
    ::close(f);
    return ecrit;
}

int entrerNouveaux()
{
    return refusDemande() ? EPERM : ::unshare(CLONE_NEWUSER | CLONE_NEWNS) == 0 ? 0 : errno;
}

void lireJusquAuBout(int f, std::string& texte)
{
    char morceau[256];
    for (ssize_t lus; (lus = ::read(f, morceau, sizeof morceau)) != 0;) {
        if (lus > 0)
            texte.append(morceau, std::size_t(lus));
        else if (errno != EINTR)
            break;
    }
}

// Maps in the namespace of `pid` every id that the namespace of the caller knows to itself (`nom`:
// uid_map or gid_map). Only a process left outside may write such a map, with the power to change ids
// there.
bool mapperALIdentique(pid_t pid, const char* nom, std::string& raison)
{
    const std::string ici = std::string("/proc/self/") + nom;
    const int f = ::open(ici.c_str(), O_RDONLY | O_CLOEXEC);
    if (f < 0) {
        raison = echec("l'ouverture de " + ici);
        return false;
    }
    std::string lignes;
    lireJusquAuBout(f, lignes);
    ::close(f);
    std::string identite;
    for (std::size_t debut = 0; debut < lignes.size();) {
        std::size_t fin = lignes.find('\n', debut);
        if (fin == std::string::npos)
            fin = lignes.size();
        unsigned long dedans = 0, dehors = 0, nombre = 0;
        if (std::sscanf(lignes.substr(debut, fin - debut).c_str(), "%lu %lu %lu", &dedans, &dehors, &nombre) == 3)
            identite += std::to_string(dedans) + ' ' + std::to_string(dedans) + ' ' + std::to_string(nombre) + '\n';
        debut = fin + 1;
    }
    return ecrire(("/proc/" + std::to_string(pid) + '/' + nom).c_str(), identite, raison);
}

// Root enters the namespaces and stays root there: every id mapped to itself, written by a helper left
// outside, and every power in effect, over every file as outside. A suite run by root in a namespace sees
// what root sees, the cases that take a file of another's or act as an ordinary user included.
bool entrerEnRoot(std::string& raison)
{
    int aller[2];
    int retour[2];
    if (::pipe2(aller, O_CLOEXEC) != 0) {
        raison = echec("pipe2, pour l'aide qui établit ses identités,");
        return false;
    }
    if (::pipe2(retour, O_CLOEXEC) != 0) {
        raison = echec("pipe2, pour l'aide qui établit ses identités,");
        ::close(aller[0]);
        ::close(aller[1]);
        return false;
    }
    const pid_t entrant = ::getpid();
    const pid_t aide = ::fork();
    if (aide < 0) {
        raison = echec("fork, pour l'aide qui établit ses identités,");
        for (const int f : {aller[0], aller[1], retour[0], retour[1]})
            ::close(f);
        return false;
    }
    if (aide == 0) {
        ::close(aller[1]);
        ::close(retour[0]);
        char signal = 0;
        if (::read(aller[0], &signal, 1) != 1)
            ::_exit(1);
        std::string r;
        const bool reussi =
            mapperALIdentique(entrant, "uid_map", r) && mapperALIdentique(entrant, "gid_map", r);
        if (!r.empty() && ::write(retour[1], r.data(), r.size()) < 0)
            ::_exit(2);
        ::_exit(reussi ? 0 : 1);
    }
    ::close(aller[0]);
    ::close(retour[1]);
    const int erreur = entrerNouveaux();
    if (erreur == 0 && ::write(aller[1], "x", 1) != 1)
        raison = DansLEspace + echec("le signal donné à l'aide qui établit ses identités");
    ::close(aller[1]);
    std::string r;
    lireJusquAuBout(retour[0], r);
    ::close(retour[0]);
    int etat = 0;
    while (::waitpid(aide, &etat, 0) < 0 && errno == EINTR) {
    }
    if (erreur != 0) {
        raison = espaceRefuse(erreur);
        return false;
    }
    if (!raison.empty())
        return false;
    if (!WIFEXITED(etat) || WEXITSTATUS(etat) != 0) {
        raison = DansLEspace
            + (r.empty() ? std::string("ses identités n'ont pas pu être établies, sans que l'aide dise pourquoi") : r);
        return false;
    }
    return true;
}

// Enters the namespaces and keeps the user himself there, his powers in reserve only; root stays root.
// Once the namespace is entered nothing can undo it: `raison` says what went wrong after that point as
// before it.
bool entrer(std::string& raison)
{
    if (::geteuid() == 0)
        return entrerEnRoot(raison);
    const uid_t uid = ::geteuid();
    const gid_t gid = ::getegid();
    if (const int erreur = entrerNouveaux()) {
        raison = espaceRefuse(erreur);
        return false;
    }
    // Mapped to himself, not to root: inside, the user is the same ordinary user, and files of other
    // owners show as the overflow user. A user may map his own ids without any power outside, the groups
    // once setgroups is refused in the namespace (a kernel without that file does not ask it).
    std::string r;
    if (!ecrire("/proc/self/uid_map", std::to_string(uid) + ' ' + std::to_string(uid) + " 1\n", r)
        || (::access("/proc/self/setgroups", F_OK) == 0 && !ecrire("/proc/self/setgroups", "deny", r))
        || !ecrire("/proc/self/gid_map", std::to_string(gid) + ' ' + std::to_string(gid) + " 1\n", r)) {
        raison = DansLEspace + r;
        return false;
    }

    // The new namespace gives every power: kept in reserve, none in effect, before any thread exists, so
    // every thread started later inherits none either.
    __user_cap_data_struct pouvoirs[_LINUX_CAPABILITY_U32S_3] {};
    if (!LirePouvoirs(pouvoirs)) {
        raison = DansLEspace + echec("capget");
        return false;
    }
    for (auto& p : pouvoirs) {
        p.effective = 0;
        p.inheritable = 0;
    }
    if (!EcrirePouvoirs(pouvoirs)) {
        raison = DansLEspace + echec("capset");
        return false;
    }
    if ((pouvoirs[CAP_TO_INDEX(CAP_SYS_ADMIN)].permitted & CAP_TO_MASK(CAP_SYS_ADMIN)) == 0) {
        raison = DansLEspace + "le pouvoir de monter (CAP_SYS_ADMIN) ne lui est pas donné";
        return false;
    }
    return true;
}

// Tried first in a child, which ends at once: a system may grant the namespace yet refuse what follows (a
// security module refusing the map, or the mount itself), and a suite left in a namespace where it is
// nobody could not even create a file.
bool essayer(std::string& raison)
{
    int tube[2];
    if (::pipe2(tube, O_CLOEXEC) != 0) {
        raison = echec("pipe2, pour l'essai d'un espace de noms à lui,");
        return false;
    }
    const pid_t enfant = ::fork();
    if (enfant < 0) {
        raison = echec("fork, pour l'essai d'un espace de noms à lui,");
        ::close(tube[0]);
        ::close(tube[1]);
        return false;
    }
    if (enfant == 0) {
        ::close(tube[0]);
        std::string r;
        bool reussi = entrer(r);
        if (reussi && !essayerMontage(r)) {
            r = DansLEspace + r;
            reussi = false;
        }
        if (!r.empty() && ::write(tube[1], r.data(), r.size()) < 0)
            ::_exit(2);
        ::_exit(reussi ? 0 : 1);
    }
    ::close(tube[1]);
    lireJusquAuBout(tube[0], raison);
    ::close(tube[0]);
    int etat = 0;
    while (::waitpid(enfant, &etat, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(etat) && WEXITSTATUS(etat) == 0)
        return true;
    if (raison.empty())
        raison = "l'essai d'un espace de noms à lui s'est arrêté sans dire pourquoi";
    return false;
}

}  // namespace

void EntrerEspaceDeMontage()
{
    if (essaye)
        return;
    essaye = true;
    // Root stays where it stands when it may mount there; without the power, or refused the mount by a
    // security profile, it tries a namespace of its own as any other account does.
    if (::geteuid() == 0 && refusSurPlace().empty())
        return;
    std::string raison;
    if (!essayer(raison)) {
        refus = raison;
        return;
    }
    if (!entrer(raison)) {
        // The child could, the suite could not: nothing is left to count on, and the suite says so.
        const std::string message = "Espace de noms de la suite impossible à établir : " + raison + "\n";
        if (::write(STDERR_FILENO, message.data(), message.size()) < 0) {
        }
        ::_exit(1);
    }
    entre = true;
}

QString RefusDeMonter()
{
    if (entre)
        return {};
    // What the namespace's trial says of itself: the system named only where its refusal is certain (the
    // namespace itself refused), otherwise the step that failed, with its error.
    const QString espace = !essaye ? QStringLiteral("cette suite n'entre dans aucun espace de noms à elle")
                                   : QString::fromUtf8(refus);
    if (::geteuid() == 0) {
        // Root in a container may lack the power, or hold it and be refused the mount all the same.
        if (refusSurPlace().empty())
            return {};
        const QString ici = tientPouvoirDeMonter()
            ? QStringLiteral("ce compte est root et tient le pouvoir de monter (CAP_SYS_ADMIN), mais %1")
                  .arg(QString::fromUtf8(refusSurPlace()))
            : QStringLiteral("ce compte est root, mais sans le pouvoir de monter (CAP_SYS_ADMIN)");
        return ici + QStringLiteral(", et ") + espace;
    }
    return QStringLiteral("ce compte n'est pas root, et ") + espace;
}

PouvoirDeMonter::PouvoirDeMonter()
{
    __user_cap_data_struct pouvoirs[_LINUX_CAPABILITY_U32S_3] {};
    if (!LirePouvoirs(pouvoirs))
        return;
    auto& p = pouvoirs[CAP_TO_INDEX(CAP_SYS_ADMIN)];
    if ((p.effective & CAP_TO_MASK(CAP_SYS_ADMIN)) != 0 || (p.permitted & CAP_TO_MASK(CAP_SYS_ADMIN)) == 0)
        return;
    p.effective |= CAP_TO_MASK(CAP_SYS_ADMIN);
    m_leve = EcrirePouvoirs(pouvoirs);
}

PouvoirDeMonter::~PouvoirDeMonter()
{
    __user_cap_data_struct pouvoirs[_LINUX_CAPABILITY_U32S_3] {};
    if (!m_leve || !LirePouvoirs(pouvoirs))
        return;
    pouvoirs[CAP_TO_INDEX(CAP_SYS_ADMIN)].effective &= ~CAP_TO_MASK(CAP_SYS_ADMIN);
    EcrirePouvoirs(pouvoirs);
}

QString MontageRefuse(const QString& nonTeste, int erreur)
{
    QString raison = QStringLiteral("%1 non testé : le montage est refusé (%2)")
                         .arg(nonTeste, QString::fromLocal8Bit(std::strerror(erreur)));
    const QString refus = RefusDeMonter();
    if (!refus.isEmpty())
        raison += QStringLiteral(" : ") + refus;
    return raison;
}

int Monter(const char* source, const QString& cible, const char* type, unsigned long drapeaux,
    const QByteArray& options)
{
    return monter(source, QFile::encodeName(cible).constData(), type, drapeaux,
        options.isNull() ? nullptr : options.constData());
}

int MonterLien(const QString& source, const QString& cible)
{
    return Monter(QFile::encodeName(source).constData(), cible, nullptr, MS_BIND);
}

int RemonterEnLectureSeule(const QString& cible)
{
    const QByteArray chemin = QFile::encodeName(cible);
    struct statvfs etat {};
    if (::statvfs(chemin.constData(), &etat) != 0)
        return errno;
    unsigned long drapeaux = MS_REMOUNT | MS_BIND | MS_RDONLY;
    for (const auto& [garde, drapeau] : {std::pair {ST_NOSUID, MS_NOSUID}, {ST_NODEV, MS_NODEV},
             {ST_NOEXEC, MS_NOEXEC}, {ST_NOATIME, MS_NOATIME}, {ST_NODIRATIME, MS_NODIRATIME},
             {ST_RELATIME, MS_RELATIME}}) {
        if ((etat.f_flag & garde) != 0)
            drapeaux |= drapeau;
    }
    return Monter(nullptr, cible, nullptr, drapeaux);
}

int Demonter(const QString& cible)
{
    const PouvoirDeMonter pouvoir;
    return ::umount2(QFile::encodeName(cible).constData(), 0) == 0 ? 0 : errno;
}
