// The start command as the collector runs it, on a project of its own: a copy of the script beside an
// installer and a build that only note they ran, a build folder of small files, and a program that notes
// where it runs, its arguments and what it reads of the disc, then waits to be let go. The disc is mounted
// with FUSE where the machine lets this account do so; elsewhere small tools on the PATH stand for FUSE's,
// keeping their mounts in a list, and the cases that need a real FUSE process to kill are skipped.

#include "support/Attente.h"
#include "support/DisquePlein.h"
#include "support/EspaceDeMontage.h"
#include "support/Suite.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstring>
#include <memory>
#include <vector>

#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// What a system command says when it fails, and what bash says of a program a signal ended, in English: none
// of it may reach the collector.
const QRegularExpression Anglais(
    QStringLiteral("cannot|No such file|Permission denied|Read-only file system|No space left|Transport endpoint|"
                   "not found|unbound variable|Is a directory|Operation not permitted|Killed|Terminated|"
                   "Segmentation fault|Aborted"));

QByteArray lire(const QString& chemin)
{
    QFile fichier(chemin);
    return fichier.open(QIODevice::ReadOnly) ? fichier.readAll() : QByteArray();
}

bool ecrire(const QString& chemin, const QByteArray& contenu, bool executable = false)
{
    QDir().mkpath(QFileInfo(chemin).path());
    QFile fichier(chemin);
    if (!fichier.open(QIODevice::WriteOnly | QIODevice::Truncate) || fichier.write(contenu) != contenu.size())
        return false;
    fichier.close();
    return !executable || fichier.setPermissions(fichier.permissions() | QFile::ExeOwner | QFile::ExeGroup);
}

// The mount table writes a space, a tab, a line end and a backslash as three octal digits.
QString decoder(const QByteArray& champ)
{
    QByteArray texte;
    for (qsizetype i = 0; i < champ.size(); ++i) {
        if (champ[i] == '\\' && i + 3 < champ.size()) {
            bool correct = false;
            const int code = champ.mid(i + 1, 3).toInt(&correct, 8);
            if (correct) {
                texte += char(code);
                i += 3;
                continue;
            }
        }
        texte += champ[i];
    }
    return QString::fromUtf8(texte);
}

QStringList pointsDeMontage()
{
    QStringList points;
    for (const QByteArray& ligne : lire(QStringLiteral("/proc/self/mountinfo")).split('\n')) {
        const QList<QByteArray> champs = ligne.split(' ');
        if (champs.size() > 4)
            points << decoder(champs[4]);
    }
    return points;
}

// A process's state as the system's table gives it ('R', 'S', 'D', 'T', 'Z'…), 0 once it is gone.
char etat(pid_t pid)
{
    const QByteArray ligne = lire(QStringLiteral("/proc/%1/stat").arg(pid));
    const qsizetype fin = ligne.lastIndexOf(')');
    return fin > 0 && fin + 2 < ligne.size() ? ligne[fin + 2] : 0;
}

// Alive, and not only waiting to be collected: a process left without its parent may stay a zombie where
// nothing collects them.
bool vivant(pid_t pid)
{
    const char lettre = etat(pid);
    return lettre != 0 && lettre != 'Z';
}

bool attendreFin(pid_t pid)
{
    return QTest::qWaitFor([pid] { return !vivant(pid); }, AttenteMaximale);
}

// The FUSE processes serving a folder, found by their arguments. A process's arguments are read only once
// its name says it is a FUSE process: reading them waits on its memory, and a process stuck on a stopped
// disc (another row's program, or this row's) would hold the suite there for good.
std::vector<pid_t> processusFuse(const QString& montage)
{
    std::vector<pid_t> trouves;
    const QStringList numeros = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString& numero : numeros) {
        bool correct = false;
        const pid_t pid = numero.toInt(&correct);
        if (!correct || lire(QStringLiteral("/proc/%1/comm").arg(pid)).trimmed() != "fuseiso" || !vivant(pid))
            continue;
        const QList<QByteArray> arguments = lire(QStringLiteral("/proc/%1/cmdline").arg(pid)).split('\0');
        if (arguments.isEmpty() || !arguments.first().endsWith("fuseiso"))
            continue;
        for (const QByteArray& argument : arguments) {
            if (QString::fromUtf8(argument) == montage)
                trouves.push_back(pid);
        }
    }
    return trouves;
}

// Whether fuseiso's own list of its mounts, where it keeps one, names a mount on `montage`: that list is one file
// in the account's home, whatever HOME says, and two FUSE processes mounting or unmounting at once can leave one
// of them copying that file into itself for good, so a start must keep out of it. A mount is listed while it
// lasts, and other mounts of the account may come and go meanwhile: only this one's line tells.
bool listeFuseisoNomme(const QString& montage)
{
    const passwd* compte = ::getpwuid(::getuid());
    if (compte == nullptr)
        return false;
    for (const QByteArray& ligne : lire(QString::fromLocal8Bit(compte->pw_dir) + QStringLiteral("/.mtab.fuseiso")).split('\n')) {
        const QList<QByteArray> champs = ligne.split(' ');
        if (champs.size() > 1 && decoder(champs[1]) == montage)
            return true;
    }
    return false;
}

// A FUSE process ends a moment after its mount is taken down, not with the unmount.
bool sansProcessusFuse(const QString& montage)
{
    return QTest::qWaitFor([&montage] { return processusFuse(montage).empty(); }, AttenteMaximale);
}

// The program the build lays out: it notes where it runs, with what, and what it reads of the disc, at its
// start and at its end, and waits for its file to appear when given one. It may leave a process of its own
// running, as a browser it opened would. As the program does, it keeps what it was given beyond its three
// standard descriptors (the start's lock) from every process it starts: one that outlived a kill -9 of it,
// even its wait's `sleep` for a moment, would otherwise hold the lock in its place, and the next start would
// take itself for a second one.
QByteArray fauxProgramme(const QString& version)
{
    return QStringLiteral(R"sh(#!/bin/bash
version=%1
programme() {
    local dossier
    dossier="$(cd "$(dirname "$0")" && pwd -P)"
    disque() { cat "$dossier/disque-monte/DATAS/FR_BINP.DOV" 2>/dev/null || echo illisible; }
    {
        echo "pid=$$"
        echo "version=$version"
        echo "dossier=$dossier"
        for argument; do echo "argument=$argument"; done
        echo "disque=$(disque)"
    } >"$FAUX_JOURNAL.tmp"
    mv "$FAUX_JOURNAL.tmp" "$FAUX_JOURNAL"
    if [ -n "${FAUX_DESCENDANT:-}" ]; then
        sleep 600 &
        echo "descendant=$!" >>"$FAUX_JOURNAL"
    fi
    if [ -n "${FAUX_FEU:-}" ]; then
        while [ ! -e "$FAUX_FEU" ]; do sleep 0.05; done
    fi
    echo "fin=$(disque)" >>"$FAUX_JOURNAL"
}
# As the program's connection to the disc's database does, a file of the disc stays open while it runs.
{ exec 8<"${0%/*}/disque-monte/DATAS/FR_BINP.DOV"; } 2>/dev/null || true
# Closed for the function's while, each is kept by bash under another number, closed on exec.
fermer=
for descripteur in /proc/$$/fd/*; do
    descripteur="${descripteur##*/}"
    ((descripteur > 2 && descripteur != 255)) && fermer+=" $descripteur<&-"
done
eval "programme \"\$@\" $fermer"
)sh")
        .arg(version)
        .toUtf8();
}

// FUSE's tools where FUSE cannot mount: the disc's file is put in the folder as the disc would show it, and
// the mount noted in a list; the mount table's tool and the unmounts read and change that list.
const char* const FauxFuseiso = R"sh(#!/bin/sh
[ "$1" = -n ] && shift
cible="$(cd "$2" && pwd -P)" || exit 1
mkdir -p "$cible/DATAS" && cp "$1" "$cible/DATAS/FR_BINP.DOV" && echo "$cible" >>"$FAUX_MONTAGES"
)sh";
const char* const FauxFindmnt = R"sh(#!/bin/sh
while [ $# -gt 0 ]; do
    [ "$1" = -M ] && chemin="$2"
    shift
done
[ -f "$FAUX_MONTAGES" ] && grep -qxF "$chemin" "$FAUX_MONTAGES"
)sh";
const char* const FauxDemontage = R"sh(#!/bin/sh
for chemin; do :; done
[ -f "$FAUX_MONTAGES" ] && grep -qxF "$chemin" "$FAUX_MONTAGES" || exit 1
awk -v c="$chemin" '$0 == c && !fait { fait = 1; next } { print }' "$FAUX_MONTAGES" >"$FAUX_MONTAGES.n"
mv "$FAUX_MONTAGES.n" "$FAUX_MONTAGES"
grep -qxF "$chemin" "$FAUX_MONTAGES" || rm -rf "$chemin/DATAS"
)sh";

// Why fuseiso cannot mount `image` on `cible` for this account, in words that say what is missing; empty when
// it mounted it.
QString refusFuseiso(const QString& fuseiso, const QString& image, const QString& cible)
{
    QProcess essai;
    essai.setProcessChannelMode(QProcess::MergedChannels);
    essai.start(fuseiso, {QStringLiteral("-n"), image, cible, QStringLiteral("-o"), QStringLiteral("ro")});
    if (essai.waitForFinished(AttenteMaximale) && essai.exitStatus() == QProcess::NormalExit && essai.exitCode() == 0)
        return {};
    const QString dit = QString::fromLocal8Bit(essai.readAll()).simplified();
    if (::access("/dev/fuse", R_OK | W_OK) != 0) {
        const int erreur = errno;
        return QStringLiteral("ce compte ne peut pas ouvrir /dev/fuse (%1) : sur cette machine, seul root monte "
                              "une image avec FUSE (fuseiso : %2)")
            .arg(QString::fromLocal8Bit(std::strerror(erreur)), dit);
    }
    // An ordinary user's suite runs in a user namespace of its own, where root is not mapped: fusermount's
    // setuid no longer gives it the power to mount.
    if (lire(QStringLiteral("/proc/self/uid_map")).simplified() != "0 0 4294967295") {
        return QStringLiteral("dans l'espace de noms où la suite s'est placée, fusermount ne monte plus en root "
                              "(fuseiso : %1)")
            .arg(dit);
    }
    return QStringLiteral("fuseiso ne peut pas monter d'image ici (%1)").arg(dit);
}

// What this machine lets the suite mount with, found once.
struct Fuse {
    bool reel = false;
    QString raison;  // why FUSE's own tools are not used
    QTemporaryDir dossier;
    QString outils;  // the stand-ins, when not real
    QByteArray image(const QString& version) const
    {
        return lire(dossier.filePath(QStringLiteral("disque-%1").arg(version)));
    }
};

Fuse* fuse = nullptr;

// One start of the script, its output kept, its program's notes read.
struct Lancement {
    QProcess processus;
    QString journal;
    QString feu;
    QString sortie;

    bool programmeDemarre()
    {
        return QTest::qWaitFor([this] { return QFile::exists(journal); }, AttenteMaximale);
    }
    void liberer() { ecrire(feu, "va"); }
    bool finir()
    {
        const bool fini = processus.state() == QProcess::NotRunning || processus.waitForFinished(AttenteMaximale);
        sortie += QString::fromUtf8(processus.readAll());
        return fini;
    }
    bool reussi() const { return processus.exitStatus() == QProcess::NormalExit && processus.exitCode() == 0; }
    QStringList valeurs(const QString& cle) const
    {
        QStringList trouvees;
        for (const QString& ligne : QString::fromUtf8(lire(journal)).split(u'\n')) {
            if (ligne.startsWith(cle + u'='))
                trouvees << ligne.mid(cle.size() + 1);
        }
        return trouvees;
    }
    QString valeur(const QString& cle) const { return valeurs(cle).value(0); }
    pid_t pidProgramme() const { return valeur(QStringLiteral("pid")).toInt(); }
};

// Where the collector's folder lies, as a case asks: under his home, under XDG_DATA_HOME given with a
// space, through a link, or with XDG_DATA_HOME given relative (ignored, so under his home).
enum class Emplacement { Maison, Espace, Lien, Relatif };

// A project of its own, its build, the collector's home and a display, for one case.
class Installation {
public:
    explicit Installation(Emplacement emplacement = Emplacement::Maison, const QString& donnees = {})
    {
        const QString base = QDir(m_dossier.path()).canonicalPath();
        m_racine = base + QStringLiteral("/racine");
        m_notes = base + QStringLiteral("/notes");
        QDir().mkpath(m_notes);
        QString maison = base + QStringLiteral("/maison");
        QString donneesReelles = maison + QStringLiteral("/.local/share");
        m_environnement = QProcessEnvironment::systemEnvironment();
        for (const char* nom : {"DISPLAY", "WAYLAND_DISPLAY", "XDG_DATA_HOME", "XDG_RUNTIME_DIR"})
            m_environnement.remove(QString::fromLatin1(nom));
        switch (emplacement) {
        case Emplacement::Maison:
            break;
        case Emplacement::Espace:
            donneesReelles = base + QStringLiteral("/mes données");
            m_environnement.insert(QStringLiteral("XDG_DATA_HOME"), donneesReelles);
            break;
        case Emplacement::Lien:
            maison = base + QStringLiteral("/maison-réelle");
            donneesReelles = maison + QStringLiteral("/.local/share");
            QDir().mkpath(maison);
            QFile::link(maison, base + QStringLiteral("/lien"));
            m_environnement.insert(QStringLiteral("HOME"), base + QStringLiteral("/lien"));
            break;
        case Emplacement::Relatif:
            m_courant = base + QStringLiteral("/ailleurs");
            QDir().mkpath(m_courant);
            m_environnement.insert(QStringLiteral("XDG_DATA_HOME"), QStringLiteral("donnees"));
            break;
        }
        if (emplacement != Emplacement::Lien)
            m_environnement.insert(QStringLiteral("HOME"), maison);
        if (!donnees.isEmpty()) {
            donneesReelles = donnees;
            m_environnement.insert(QStringLiteral("XDG_DATA_HOME"), donnees);
        }
        QDir().mkpath(maison);
        m_programme = donneesReelles + QStringLiteral("/orvalen");

        // A display the script finds usable: a socket where WAYLAND_DISPLAY names it.
        const QString execution = base + QStringLiteral("/execution");
        QDir().mkpath(execution);
        m_environnement.insert(QStringLiteral("XDG_RUNTIME_DIR"), execution);
        m_environnement.insert(QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("wayland-essai"));
        m_affichage = ouvrirSocket(QFile::encodeName(execution + QStringLiteral("/wayland-essai")));

        m_environnement.insert(QStringLiteral("FAUX_ETAPES"), m_notes + QStringLiteral("/etapes"));
        m_environnement.insert(QStringLiteral("FAUX_MONTAGES"), m_notes + QStringLiteral("/montages"));
        if (!fuse->reel) {
            m_environnement.insert(
                QStringLiteral("PATH"), fuse->outils + u':' + m_environnement.value(QStringLiteral("PATH")));
        }

        const QString scripts = m_racine + QStringLiteral("/scripts");
        QDir().mkpath(scripts);
        QFile::copy(QStringLiteral(SCRIPT_LANCEMENT), scripts + QStringLiteral("/lancer.sh"));
        ecrire(scripts + QStringLiteral("/installer-dependances.sh"), "#!/bin/sh\necho installer >>\"$FAUX_ETAPES\"\n",
            true);
        ecrire(scripts + QStringLiteral("/construire.sh"), "#!/bin/sh\necho construire >>\"$FAUX_ETAPES\"\n", true);
        construire(QStringLiteral("v1"));
    }

    ~Installation()
    {
        // Whatever a failed case left running or mounted goes, so that the temporary folder can go too.
        for (const auto& lancement : m_lancements) {
            lancement->liberer();
            for (const QString& cle : {QStringLiteral("pid"), QStringLiteral("descendant")}) {
                if (const pid_t pid = lancement->valeur(cle).toInt(); pid > 0 && vivant(pid))
                    ::kill(pid, SIGKILL);
            }
            if (lancement->processus.state() != QProcess::NotRunning) {
                lancement->processus.kill();
                lancement->processus.waitForFinished(AttenteMaximale);
            }
        }
        if (fuse->reel) {
            for (const pid_t pid : processusFuse(montage()))
                ::kill(pid, SIGKILL);
            for (int essai = 0; essai < 10 && montages() > 0; ++essai) {
                if (QProcess::execute(QStringLiteral("fusermount"), {QStringLiteral("-uz"), montage()}) != 0)
                    QProcess::execute(QStringLiteral("umount"), {QStringLiteral("-l"), montage()});
            }
        }
        if (m_affichage >= 0)
            ::close(m_affichage);
    }

    QString racine() const { return m_racine; }
    QString construit(const QString& nom = {}) const { return m_racine + QStringLiteral("/build/programme/") + nom; }
    // The collector's folder as the script names it: links resolved.
    QString programme() const
    {
        const QString canonique = QFileInfo(m_programme).canonicalFilePath();
        return canonique.isEmpty() ? m_programme : canonique;
    }
    QString fichier(const QString& nom) const { return programme() + u'/' + nom; }
    QString montage() const { return programme() + QStringLiteral("/disque-monte"); }
    QString courant() const { return m_courant; }
    QStringList etapes() const
    {
        return QString::fromUtf8(lire(m_notes + QStringLiteral("/etapes"))).split(u'\n', Qt::SkipEmptyParts);
    }
    QProcessEnvironment& environnement() { return m_environnement; }

    // The build's program folder at a version: each file says which.
    void construire(const QString& version, const QByteArray& base = "base livrée")
    {
        ecrire(construit(QStringLiteral("orvalen")), fauxProgramme(version), true);
        ecrire(construit(QStringLiteral("FR_BIN.DOV")), "catalogue " + version.toUtf8());
        ecrire(construit(QStringLiteral("OVFRANCE.HLP")), "aide " + version.toUtf8());
        ecrire(construit(QStringLiteral("CarteDepartements.png")), "carte " + version.toUtf8());
        ecrire(construit(QStringLiteral("DisqueCatalogue.iso")), fuse->image(version));
        ecrire(construit(QStringLiteral("ovlcfr02.mdb")), base);
        ecrire(construit(QStringLiteral("orvalen.MDW")), "groupe livré");
        ecrire(m_racine + QStringLiteral("/build/donnees/ovlcfr02.mdb"), "base livrée");
    }

    // What an earlier start laid out at a version, in the collector's folder.
    void poserCopie(const QString& dossier, const QString& version)
    {
        ecrire(dossier + QStringLiteral("/orvalen"), fauxProgramme(version), true);
        ecrire(dossier + QStringLiteral("/FR_BIN.DOV"), "catalogue " + version.toUtf8());
        ecrire(dossier + QStringLiteral("/OVFRANCE.HLP"), "aide " + version.toUtf8());
        ecrire(dossier + QStringLiteral("/CarteDepartements.png"), "carte " + version.toUtf8());
        ecrire(dossier + QStringLiteral("/DisqueCatalogue.iso"), fuse->image(version));
        ecrire(dossier + QStringLiteral("/ovlcfr02.mdb"), "mes collections");
        ecrire(dossier + QStringLiteral("/orvalen.MDW"), "mon groupe");
        QDir().mkpath(dossier + QStringLiteral("/disque-monte"));
    }

    // Starts the script; its program waits to be let go when `attendre`. `terminal` starts it as a terminal
    // starts a command, in a process group of its own that Ctrl+C and a closed terminal signal whole.
    Lancement& lancer(bool attendre, const QStringList& arguments = {}, bool terminal = false)
    {
        auto lancement = std::make_unique<Lancement>();
        const int numero = int(m_lancements.size()) + 1;
        lancement->journal = m_notes + QStringLiteral("/programme-%1").arg(numero);
        lancement->feu = m_notes + QStringLiteral("/feu-%1").arg(numero);
        QProcessEnvironment environnement = m_environnement;
        environnement.insert(QStringLiteral("FAUX_JOURNAL"), lancement->journal);
        if (attendre)
            environnement.insert(QStringLiteral("FAUX_FEU"), lancement->feu);
        lancement->processus.setProcessEnvironment(environnement);
        lancement->processus.setProcessChannelMode(QProcess::MergedChannels);
        if (!m_courant.isEmpty())
            lancement->processus.setWorkingDirectory(m_courant);
        if (terminal)
            lancement->processus.setChildProcessModifier([] { ::setpgid(0, 0); });
        lancement->processus.start(m_racine + QStringLiteral("/scripts/lancer.sh"), arguments);
        m_lancements.push_back(std::move(lancement));
        return *m_lancements.back();
    }

    // The mounts on the collector's disc folder.
    int montages() const
    {
        if (fuse->reel)
            return int(pointsDeMontage().count(montage()));
        return int(QString::fromUtf8(lire(m_notes + QStringLiteral("/montages"))).split(u'\n').count(montage()));
    }
    QByteArray disque() const { return lire(montage() + QStringLiteral("/DATAS/FR_BINP.DOV")); }

    static int ouvrirSocket(const QByteArray& nom)
    {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un adresse {};
        adresse.sun_family = AF_UNIX;
        if (fd < 0 || nom.size() >= qsizetype(sizeof adresse.sun_path))
            return -1;
        memcpy(adresse.sun_path, nom.constData(), std::size_t(nom.size()));
        if (::bind(fd, reinterpret_cast<sockaddr*>(&adresse),
                socklen_t(offsetof(sockaddr_un, sun_path) + nom.size())) != 0) {
            ::close(fd);
            return -1;
        }
        return fd;
    }

private:
    QTemporaryDir m_dossier;
    QString m_racine;
    QString m_notes;
    QString m_programme;
    QString m_courant;
    QProcessEnvironment m_environnement;
    int m_affichage = -1;
    std::vector<std::unique_ptr<Lancement>> m_lancements;
};

QString avecSortie(const QString& texte, const Lancement& lancement)
{
    return texte + QStringLiteral("\n--- sortie du script ---\n") + lancement.sortie;
}

}  // namespace

class TestLancement : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void dossierDuProgramme_data();
    void dossierDuProgramme();
    void apresUnArret_data();
    void apresUnArret();
    void apresUnArretDuDisque_data();
    void apresUnArretDuDisque();
    void deuxLancements_data();
    void deuxLancements();
    void copiesInterrompues_data();
    void copiesInterrompues();
    void dossierQuiRefuse_data();
    void dossierQuiRefuse();
    void affichage_data();
    void affichage();
    void arretParSignal_data();
    void arretParSignal();
    void descendantDuProgramme_data();
    void descendantDuProgramme();
    void sansFuse_data();
    void sansFuse();
    void disqueQuiNeRepondPas_data();
    void disqueQuiNeRepondPas();
    void signalAuGroupe_data();
    void signalAuGroupe();
    void ancienneNoteDuDisque_data();
    void ancienneNoteDuDisque();
    void dossierDevenuEnLectureSeule();
    void disqueQuiResteMonte();
    void disqueEncoreLu();

private:
    Fuse m_fuse;
    int m_socketX = -1;
    int m_socketXDistant = -1;
};

void TestLancement::initTestCase()
{
    fuse = &m_fuse;
    QVERIFY(m_fuse.dossier.isValid());
    const QString genisoimage = QStandardPaths::findExecutable(QStringLiteral("genisoimage"));
    const QString fuseiso = QStandardPaths::findExecutable(QStringLiteral("fuseiso"));
    // A disc at each version, to see which one a start mounts: a real image where FUSE can mount it.
    for (const QString& version : {QStringLiteral("v0"), QStringLiteral("v1"), QStringLiteral("v2")}) {
        const QString contenu = m_fuse.dossier.filePath(QStringLiteral("contenu-%1").arg(version));
        QVERIFY(ecrire(contenu + QStringLiteral("/DATAS/FR_BINP.DOV"), "disque " + version.toUtf8()));
        const QString image = m_fuse.dossier.filePath(QStringLiteral("disque-%1").arg(version));
        if (!genisoimage.isEmpty()) {
            QProcess::execute(genisoimage,
                {QStringLiteral("-quiet"), QStringLiteral("-R"), QStringLiteral("-o"), image + QStringLiteral(".iso"),
                    contenu});
        }
    }
    // Whether this account may mount an image with FUSE here, as only trying tells.
    const QString essai = m_fuse.dossier.filePath(QStringLiteral("essai"));
    QDir().mkpath(essai);
    const QString refus = qEnvironmentVariable("SUITE_MONTAGES_REFUSES");
    if (!refus.isEmpty() && refus != QStringLiteral("0")) {
        m_fuse.raison = QStringLiteral("les montages sont refusés (SUITE_MONTAGES_REFUSES)");
    } else if (genisoimage.isEmpty() || fuseiso.isEmpty()) {
        m_fuse.raison = QStringLiteral("genisoimage ou fuseiso manque");
    } else if (const QString refus = refusFuseiso(fuseiso, m_fuse.dossier.filePath(QStringLiteral("disque-v1.iso")), essai);
               !refus.isEmpty()) {
        m_fuse.raison = refus;
    } else {
        m_fuse.reel = lire(essai + QStringLiteral("/DATAS/FR_BINP.DOV")) == "disque v1";
        if (!m_fuse.reel)
            m_fuse.raison = QStringLiteral("le disque monté par fuseiso ne se lit pas ici");
        QProcess::execute(QStringLiteral("fusermount"), {QStringLiteral("-u"), essai});
    }
    for (const QString& version : {QStringLiteral("v0"), QStringLiteral("v1"), QStringLiteral("v2")}) {
        const QString image = m_fuse.dossier.filePath(QStringLiteral("disque-%1").arg(version));
        QFile::remove(image);
        if (m_fuse.reel)
            QVERIFY(QFile::rename(image + QStringLiteral(".iso"), image));
        else
            QVERIFY(ecrire(image, "disque " + version.toUtf8()));
    }
    if (!m_fuse.reel) {
        m_fuse.outils = m_fuse.dossier.filePath(QStringLiteral("outils"));
        QVERIFY(ecrire(m_fuse.outils + QStringLiteral("/fuseiso"), FauxFuseiso, true));
        QVERIFY(ecrire(m_fuse.outils + QStringLiteral("/findmnt"), FauxFindmnt, true));
        QVERIFY(ecrire(m_fuse.outils + QStringLiteral("/fusermount"), FauxDemontage, true));
        QVERIFY(ecrire(m_fuse.outils + QStringLiteral("/umount"), FauxDemontage, true));
        qInfo("FUSE remplacé par des outils de test : %s", qPrintable(m_fuse.raison));
    }
}

void TestLancement::cleanupTestCase()
{
    for (const int fd : {m_socketX, m_socketXDistant}) {
        if (fd >= 0)
            ::close(fd);
    }
    fuse = nullptr;
}

void TestLancement::dossierDuProgramme_data()
{
    using Fichiers = QMap<QString, QByteArray>;
    QTest::addColumn<Emplacement>("emplacement");
    QTest::addColumn<Fichiers>("avant");
    QTest::addColumn<QByteArray>("baseConstruite");
    // The collector's folder afterwards; an empty content means the file must not be there.
    QTest::addColumn<Fichiers>("apres");
    QTest::addColumn<QString>("dit");
    QTest::addColumn<QString>("pasDit");

    const Fichiers livres {{QStringLiteral("FR_BIN.DOV"), "catalogue v1"}, {QStringLiteral("OVFRANCE.HLP"), "aide v1"},
        {QStringLiteral("CarteDepartements.png"), "carte v1"}};
    Fichiers apres = livres;
    apres.insert(QStringLiteral("ovlcfr02.mdb"), "base livrée");
    apres.insert(QStringLiteral("orvalen.MDW"), "groupe livré");
    QTest::newRow("premier lancement") << Emplacement::Maison << Fichiers {} << QByteArray("base livrée") << apres
                                       << QStringLiteral("Base personnelle créée : %1/ovlcfr02.mdb")
                                       << QStringLiteral("reprises");

    const Fichiers collectionneur {
        {QStringLiteral("ovlcfr02.mdb"), "mes collections"}, {QStringLiteral("orvalen.MDW"), "mon groupe"}};
    Fichiers anciens = collectionneur;
    anciens.insert(QStringLiteral("FR_BIN.DOV"), "catalogue v0");
    anciens.insert(QStringLiteral("OVFRANCE.HLP"), "aide v0");
    apres = livres;
    apres.insert(collectionneur);
    QTest::newRow("mise à jour, fichiers du collectionneur gardés")
        << Emplacement::Maison << anciens << QByteArray("base livrée") << apres
        << QStringLiteral("vos collections : %1/ovlcfr02.mdb") << QStringLiteral("Base personnelle créée");

    const Fichiers autreCasse {
        {QStringLiteral("OVLCFR02.MDB"), "mes collections"}, {QStringLiteral("Orvalen.mdw"), "mon groupe"}};
    apres = livres;
    apres.insert(autreCasse);
    apres.insert(QStringLiteral("ovlcfr02.mdb"), {});
    apres.insert(QStringLiteral("orvalen.MDW"), {});
    QTest::newRow("fichiers du collectionneur sous une autre casse")
        << Emplacement::Maison << autreCasse << QByteArray("base livrée") << apres
        << QStringLiteral("vos collections : %1/OVLCFR02.MDB") << QStringLiteral("Base personnelle créée");

    apres = livres;
    apres.insert(QStringLiteral("ovlcfr02.mdb"), "collections d'avant");
    QTest::newRow("collections de l'ancien dossier du programme")
        << Emplacement::Maison << Fichiers {} << QByteArray("collections d'avant") << apres
        << QStringLiteral("Collections reprises de l'ancien dossier du programme (%2/build/programme/ovlcfr02.mdb) : "
                          "%1/ovlcfr02.mdb")
        << QStringLiteral("Base personnelle créée");

    apres = livres;
    apres.insert(collectionneur);
    QTest::newRow("XDG_DATA_HOME relatif")
        << Emplacement::Relatif << collectionneur << QByteArray("base livrée") << apres
        << QStringLiteral("vos collections : %1/ovlcfr02.mdb") << QStringLiteral("Base personnelle créée");
    QTest::newRow("dossier avec une espace")
        << Emplacement::Espace << collectionneur << QByteArray("base livrée") << apres
        << QStringLiteral("monté en lecture seule sur %1/disque-monte") << QStringLiteral("Base personnelle créée");
    QTest::newRow("dossier par un lien") << Emplacement::Lien << collectionneur << QByteArray("base livrée") << apres
                                         << QStringLiteral("monté en lecture seule sur %1/disque-monte")
                                         << QStringLiteral("Base personnelle créée");
}

void TestLancement::dossierDuProgramme()
{
    using Fichiers = QMap<QString, QByteArray>;
    QFETCH(Emplacement, emplacement);
    QFETCH(Fichiers, avant);
    QFETCH(QByteArray, baseConstruite);
    QFETCH(Fichiers, apres);
    QFETCH(QString, dit);
    QFETCH(QString, pasDit);

    Installation installation(emplacement);
    installation.construire(QStringLiteral("v1"), baseConstruite);
    if (!avant.isEmpty())
        QVERIFY(QDir().mkpath(installation.programme()));
    for (auto it = avant.cbegin(); it != avant.cend(); ++it)
        QVERIFY(ecrire(installation.fichier(it.key()), it.value()));

    Lancement& lancement = installation.lancer(true, {QStringLiteral("premier"), QStringLiteral("deux mots")});
    QVERIFY2(lancement.programmeDemarre(), qPrintable(avecSortie(QStringLiteral("pas de programme"), lancement)));
    QVERIFY(!listeFuseisoNomme(installation.montage()));
    lancement.liberer();
    QVERIFY(lancement.finir());
    QVERIFY2(lancement.reussi(), qPrintable(avecSortie(QStringLiteral("le script a échoué"), lancement)));

    QCOMPARE(installation.etapes(), QStringList({QStringLiteral("installer"), QStringLiteral("construire")}));
    // A row's line names the collector's folder (%1), the build (%2), or one of them alone.
    const QString ditIci = QString(dit)
                               .replace(QStringLiteral("%1"), installation.programme())
                               .replace(QStringLiteral("%2"), installation.racine());
    QVERIFY2(lancement.sortie.contains(ditIci), qPrintable(lancement.sortie));
    QVERIFY2(!lancement.sortie.contains(pasDit), qPrintable(lancement.sortie));
    QVERIFY2(!Anglais.match(lancement.sortie).hasMatch(), qPrintable(lancement.sortie));

    // The program ran from the collector's folder, with the arguments as given, and read the disc.
    QCOMPARE(lancement.valeur(QStringLiteral("dossier")), installation.programme());
    QCOMPARE(lancement.valeur(QStringLiteral("version")), QStringLiteral("v1"));
    QCOMPARE(lancement.valeurs(QStringLiteral("argument")),
        QStringList({QStringLiteral("premier"), QStringLiteral("deux mots")}));
    QCOMPARE(lancement.valeur(QStringLiteral("disque")), QStringLiteral("disque v1"));
    QCOMPARE(lire(installation.fichier(QStringLiteral("DisqueCatalogue.iso"))), fuse->image(QStringLiteral("v1")));
    for (auto it = apres.cbegin(); it != apres.cend(); ++it) {
        if (it.value().isEmpty())
            QVERIFY2(!QFile::exists(installation.fichier(it.key())), qPrintable(it.key()));
        else
            QCOMPARE(lire(installation.fichier(it.key())), it.value());
    }
    if (emplacement == Emplacement::Relatif)
        QVERIFY(!QFile::exists(installation.courant() + QStringLiteral("/donnees")));

    QCOMPARE(installation.montages(), 0);
    QVERIFY(sansProcessusFuse(installation.montage()));
}

// What a start finds after another was ended outright: a disc still mounted, mounted with its FUSE process
// gone, or with its FUSE process stopped, which answers nothing; and the build changed meanwhile.
void TestLancement::apresUnArret_data()
{
    QTest::addColumn<Emplacement>("emplacement");
    QTest::addColumn<bool>("script");
    QTest::addColumn<bool>("programme");
    QTest::addColumn<int>("disque");  // the signal sent to the disc's FUSE process, 0 for none

    QTest::newRow("script tué") << Emplacement::Maison << true << false << 0;
    QTest::newRow("script tué, dossier avec une espace") << Emplacement::Espace << true << false << 0;
    QTest::newRow("script tué, dossier par un lien") << Emplacement::Lien << true << false << 0;
    QTest::newRow("programme tué") << Emplacement::Maison << false << true << 0;
    QTest::newRow("script et programme tués") << Emplacement::Maison << true << true << 0;
}

// The same, the disc's FUSE process killed or stopped too: a function of its own, as each of its starts
// waits out the look that finds the disc silent.
void TestLancement::apresUnArretDuDisque_data()
{
    QTest::addColumn<Emplacement>("emplacement");
    QTest::addColumn<bool>("script");
    QTest::addColumn<bool>("programme");
    QTest::addColumn<int>("disque");

    QTest::newRow("disque tué") << Emplacement::Maison << false << false << SIGKILL;
    QTest::newRow("programme et disque tués") << Emplacement::Maison << false << true << SIGKILL;
    QTest::newRow("script et disque tués") << Emplacement::Maison << true << false << SIGKILL;
    QTest::newRow("script et disque tués, dossier avec une espace") << Emplacement::Espace << true << false << SIGKILL;
    QTest::newRow("script et disque tués, dossier par un lien") << Emplacement::Lien << true << false << SIGKILL;
    QTest::newRow("tout tué") << Emplacement::Maison << true << true << SIGKILL;
    QTest::newRow("disque arrêté, programme tué") << Emplacement::Maison << false << true << SIGSTOP;
    QTest::newRow("disque arrêté, script et programme tués") << Emplacement::Maison << true << true << SIGSTOP;
    QTest::newRow("disque arrêté, script et programme tués, dossier avec une espace")
        << Emplacement::Espace << true << true << SIGSTOP;
}

void TestLancement::apresUnArretDuDisque()
{
    // The same case, its columns read from this function's rows.
    apresUnArret();
}

void TestLancement::apresUnArret()
{
    QFETCH(Emplacement, emplacement);
    QFETCH(bool, script);
    QFETCH(bool, programme);
    QFETCH(int, disque);
    if (disque && !fuse->reel)
        QSKIP(qPrintable(QStringLiteral("Un disque dont le processus FUSE est tué ou arrêté n'a pas été essayé : %1.")
                             .arg(fuse->raison)));

    Installation installation(emplacement);
    Lancement& premier = installation.lancer(true);
    QVERIFY2(premier.programmeDemarre(), qPrintable(avecSortie(QStringLiteral("pas de programme"), premier)));
    QCOMPARE(premier.valeur(QStringLiteral("disque")), QStringLiteral("disque v1"));
    const pid_t pid = premier.pidProgramme();

    // Each with -9, as nothing can answer it; a disc stopped answers nothing, and is let go only at the end.
    pid_t arrete = 0;
    if (disque) {
        const std::vector<pid_t> processus = processusFuse(installation.montage());
        QCOMPARE(processus.size(), std::size_t(1));
        ::kill(processus.front(), disque);
        if (disque == SIGSTOP)
            arrete = processus.front();
        else
            QVERIFY(attendreFin(processus.front()));
    }
    const auto reprendre = qScopeGuard([arrete] {
        if (arrete)
            ::kill(arrete, SIGKILL);
    });
    if (script)
        premier.processus.kill();
    if (programme)
        ::kill(pid, SIGKILL);
    premier.liberer();
    // A program killed while its disc answers nothing cannot end: the disc file it held waits for an answer
    // as it is closed. It ends once the next start has ended that FUSE process; its script, if alive, then too.
    if (!arrete) {
        QVERIFY2(premier.finir(), qPrintable(avecSortie(QStringLiteral("le premier lancement ne finit pas"), premier)));
        QVERIFY(attendreFin(pid));
    }

    installation.construire(QStringLiteral("v2"));
    Lancement& second = installation.lancer(false);
    QVERIFY2(second.finir(), qPrintable(avecSortie(QStringLiteral("le second lancement ne finit pas"), second)));
    QVERIFY2(second.reussi(), qPrintable(avecSortie(QStringLiteral("le second lancement a échoué"), second)));
    QVERIFY2(!Anglais.match(second.sortie).hasMatch(), qPrintable(second.sortie));
    // Mounted afresh, from the build's new image: what was left of the first is not taken for another start.
    QVERIFY2(second.sortie.contains(QStringLiteral("Disque du catalogue monté en lecture seule")),
        qPrintable(second.sortie));
    QVERIFY2(second.valeur(QStringLiteral("version")) == QStringLiteral("v2"), qPrintable(second.sortie));
    QVERIFY2(second.valeur(QStringLiteral("disque")) == QStringLiteral("disque v2"), qPrintable(second.sortie));
    QVERIFY2(premier.finir(), qPrintable(avecSortie(QStringLiteral("le premier lancement ne finit pas"), premier)));
    QVERIFY(attendreFin(pid));
    QVERIFY2(!Anglais.match(premier.sortie).hasMatch(), qPrintable(premier.sortie));
    QCOMPARE(installation.montages(), 0);
    if (arrete) {
        // The stopped process no longer serves anything: its mount went, lazily, said by the start that
        // found it (the first start's own end takes down the mount it made without a word).
        if (script) {
            QVERIFY2(second.sortie.contains(QStringLiteral("Le disque du catalogue monté sur %1 ne répond plus : il est démonté.")
                                       .arg(installation.montage())),
                qPrintable(second.sortie));
        }
        ::kill(arrete, SIGKILL);
        QVERIFY(attendreFin(arrete));
    }
    QVERIFY(sansProcessusFuse(installation.montage()));
}

// A start while another runs: its program is turned away by the program's own lock, or both run. The disc
// stays mounted as long as either program runs, and goes with the last. A program whose script was
// killed still counts as running: the disc it reads stays, and is left to the next start.
void TestLancement::deuxLancements_data()
{
    QTest::addColumn<bool>("premierTue");
    QTest::addColumn<bool>("secondAttend");
    QTest::addColumn<bool>("premierFinitAvant");

    QTest::newRow("le second renvoyé aussitôt") << false << false << false;
    QTest::newRow("le premier finit d'abord") << false << true << true;
    QTest::newRow("le second finit d'abord") << false << true << false;
    QTest::newRow("le second renvoyé, le script du premier tué") << true << false << false;
}

void TestLancement::deuxLancements()
{
    QFETCH(bool, premierTue);
    QFETCH(bool, secondAttend);
    QFETCH(bool, premierFinitAvant);

    Installation installation;
    Lancement& premier = installation.lancer(true);
    QVERIFY2(premier.programmeDemarre(), qPrintable(avecSortie(QStringLiteral("pas de programme"), premier)));
    if (premierTue) {
        premier.processus.kill();
        QVERIFY(premier.finir());
    }

    // The build changes meanwhile, and a copy looks cut short: both may belong to what the first one reads.
    installation.construire(QStringLiteral("v2"));
    const QString copieEnCours = installation.fichier(QStringLiteral(".DisqueCatalogue.iso.Ab12Cd.copie-en-cours"));
    QVERIFY(ecrire(copieEnCours, "moitié"));

    Lancement& second = installation.lancer(secondAttend);
    if (secondAttend)
        QVERIFY2(second.programmeDemarre(), qPrintable(avecSortie(QStringLiteral("pas de programme"), second)));
    else
        QVERIFY(second.finir());
    QCOMPARE(second.valeur(QStringLiteral("disque")), QStringLiteral("disque v1"));
    QCOMPARE(lire(installation.fichier(QStringLiteral("DisqueCatalogue.iso"))), fuse->image(QStringLiteral("v1")));
    QVERIFY(QFile::exists(copieEnCours));

    Lancement& avant = premierFinitAvant ? premier : second;
    Lancement& apres = premierFinitAvant ? second : premier;
    avant.liberer();
    QVERIFY(avant.finir());
    QVERIFY2(avant.reussi(), qPrintable(avecSortie(QStringLiteral("le lancement fini d'abord a échoué"), avant)));
    // The other program still reads its disc.
    QCOMPARE(installation.montages(), 1);
    QCOMPARE(installation.disque(), QByteArray("disque v1"));
    apres.liberer();
    QVERIFY(apres.finir());
    if (premierTue) {
        QVERIFY(attendreFin(premier.pidProgramme()));
    } else {
        QVERIFY2(
            apres.reussi(), qPrintable(avecSortie(QStringLiteral("le lancement fini en dernier a échoué"), apres)));
        QCOMPARE(installation.montages(), 0);
        QVERIFY(sansProcessusFuse(installation.montage()));
    }
    QCOMPARE(premier.valeur(QStringLiteral("fin")), QStringLiteral("disque v1"));
    QCOMPARE(second.valeur(QStringLiteral("fin")), QStringLiteral("disque v1"));
    QVERIFY2(second.sortie.contains(QStringLiteral("Disque du catalogue déjà monté")), qPrintable(second.sortie));

    // Alone again, a start brings the disc up to date and removes the copy cut short.
    Lancement& troisieme = installation.lancer(false);
    QVERIFY(troisieme.finir());
    QVERIFY2(troisieme.reussi(), qPrintable(troisieme.sortie));
    QCOMPARE(troisieme.valeur(QStringLiteral("disque")), QStringLiteral("disque v2"));
    QVERIFY(!QFile::exists(copieEnCours));
    QCOMPARE(installation.montages(), 0);
    QVERIFY(sansProcessusFuse(installation.montage()));
}

// What a start killed in the middle of a copy leaves: files under a name of their own that no later start
// would otherwise ever look at. The collector's files that only look alike stay. A home folder's name may hold
// a space.
void TestLancement::copiesInterrompues_data()
{
    QTest::addColumn<Emplacement>("emplacement");

    QTest::newRow("dossier ordinaire") << Emplacement::Maison;
    QTest::newRow("dossier avec une espace") << Emplacement::Espace;
}

void TestLancement::copiesInterrompues()
{
    QFETCH(Emplacement, emplacement);

    Installation installation(emplacement);
    installation.poserCopie(installation.programme(), QStringLiteral("v1"));
    const QStringList restes {QStringLiteral(".orvalen.Xy12Ab.copie-en-cours"),
        QStringLiteral(".DisqueCatalogue.iso.a1B2c3.copie-en-cours"),
        QStringLiteral(".ovlcfr02.mdb.QwErTy.copie-en-cours")};
    const QStringList gardes {QStringLiteral("notes.copie-en-cours"), QStringLiteral(".notes.copie-en-cours"),
        QStringLiteral("ovlcfr02.mdb.sauvegarde")};
    for (const QString& nom : restes + gardes)
        QVERIFY(ecrire(installation.fichier(nom), "quelque chose"));

    Lancement& lancement = installation.lancer(false);
    QVERIFY(lancement.finir());
    QVERIFY2(lancement.reussi(), qPrintable(lancement.sortie));
    for (const QString& nom : restes)
        QVERIFY2(!QFile::exists(installation.fichier(nom)), qPrintable(nom));
    for (const QString& nom : gardes)
        QVERIFY2(QFile::exists(installation.fichier(nom)), qPrintable(nom));
    QCOMPARE(lire(installation.fichier(QStringLiteral("ovlcfr02.mdb"))), QByteArray("mes collections"));
}

// A collector's folder that refuses the update, on a small disk of its own: full, with room for part of the
// new build only, or read-only, with or without a whole copy from an earlier start. The program then starts
// whole from the earlier copy, never from a mix of two builds.
enum class Refus { LectureSeule, Plein, PlacePourUnePartie };

void TestLancement::dossierQuiRefuse_data()
{
    QTest::addColumn<Refus>("refus");
    QTest::addColumn<QStringList>("copieAvant");  // the earlier copy's files kept; "*" for all
    QTest::addColumn<bool>("francais");  // in a French session, whose system commands speak French
    QTest::addColumn<QStringList>("deLaNouvelle");  // files of the earlier copy a start killed already replaced
    QTest::addColumn<bool>("demarre");
    QTest::addColumn<QString>("dit");

    const QString ancienne = QStringLiteral("Le dossier du programme %1 n'a pas pu être mis à jour (%2) : le programme "
                                            "démarre dans la version déjà en place, celle qu'un lancement y a mise le ");
    const QString plein = ancienne.arg(QStringLiteral("%1"), QStringLiteral("le disque est plein"));
    QTest::newRow("lecture seule, copie d'avant entière")
        << Refus::LectureSeule << QStringList {QStringLiteral("*")} << false << QStringList {} << true
        << ancienne.arg(QStringLiteral("%1"), QStringLiteral("le disque est en lecture seule"));
    QTest::newRow("plein, copie d'avant entière")
        << Refus::Plein << QStringList {QStringLiteral("*")} << false << QStringList {} << true << plein;
    QTest::newRow("plein, copie d'avant entière, session en français")
        << Refus::Plein << QStringList {QStringLiteral("*")} << true << QStringList {} << true << plein;
    QTest::newRow("place pour une partie de la nouvelle version")
        << Refus::PlacePourUnePartie << QStringList {QStringLiteral("*")} << false << QStringList {} << true << plein;
    QTest::newRow("place pour une partie, session en français")
        << Refus::PlacePourUnePartie << QStringList {QStringLiteral("*")} << true << QStringList {} << true << plein;
    QTest::newRow("lecture seule, copie d'avant mêlée par un lancement tué")
        << Refus::LectureSeule << QStringList {QStringLiteral("*")} << false
        << QStringList {QStringLiteral("orvalen"), QStringLiteral("FR_BIN.DOV")} << true
        << QStringLiteral("Le dossier du programme %1 n'a pas pu être mis à jour (le disque est en lecture seule) et "
                          "mêle deux versions : le programme démarre avec orvalen et FR_BIN.DOV de la nouvelle, "
                          "OVFRANCE.HLP, CarteDepartements.png et DisqueCatalogue.iso d'une version antérieure.");
    QTest::newRow("lecture seule, copie d'avant incomplète")
        << Refus::LectureSeule << QStringList {QStringLiteral("orvalen"), QStringLiteral("ovlcfr02.mdb")} << false
        << QStringList {} << false
        << QStringLiteral("Le programme ne peut pas démarrer : il manque dans %1 : FR_BIN.DOV, OVFRANCE.HLP, "
                          "CarteDepartements.png, DisqueCatalogue.iso, orvalen.MDW.");
    QTest::newRow("plein, premier lancement")
        << Refus::Plein << QStringList {} << false << QStringList {} << false
        << QStringLiteral("Le programme ne peut pas démarrer : il manque dans %1 : orvalen, FR_BIN.DOV, OVFRANCE.HLP, "
                          "CarteDepartements.png, DisqueCatalogue.iso, ovlcfr02.mdb, orvalen.MDW.");
    QTest::newRow("lecture seule, dossier à créer")
        << Refus::LectureSeule << QStringList {QStringLiteral("-")} << false << QStringList {} << false
        << QStringLiteral("Le dossier du programme %1 ne peut pas être créé (le disque est en lecture seule) : le "
                          "programme ne peut pas démarrer.");
}

void TestLancement::dossierQuiRefuse()
{
    QFETCH(Refus, refus);
    QFETCH(QStringList, copieAvant);
    QFETCH(bool, francais);
    QFETCH(QStringList, deLaNouvelle);
    QFETCH(bool, demarre);
    QFETCH(QString, dit);

    DisquePlein petitDisque(4 * 1024 * 1024);
    if (!petitDisque.monte())
        QSKIP(qPrintable(petitDisque.raison()));
    Installation installation(Emplacement::Maison, petitDisque.chemin());
    if (francais) {
        // The collector's session: the system's commands say their failures in French, which the script
        // must still recognise. Only the messages are French here, whatever locales the machine has made.
        installation.environnement().insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        installation.environnement().insert(QStringLiteral("LANGUAGE"), QStringLiteral("fr"));
        QProcess essai;
        essai.setProcessEnvironment(installation.environnement());
        essai.setProcessChannelMode(QProcess::MergedChannels);
        essai.start(QStringLiteral("cp"), {installation.racine() + QStringLiteral("/absent"), petitDisque.chemin()});
        QVERIFY(essai.waitForFinished(AttenteMaximale));
        if (!QString::fromUtf8(essai.readAll()).contains(QStringLiteral("Aucun fichier")))
            QSKIP("Les commandes du système ne disent pas leurs erreurs en français ici (traductions absentes).");
    }
    const QString dossier = petitDisque.fichier(QStringLiteral("orvalen"));
    if (copieAvant != QStringList {QStringLiteral("-")}) {
        QVERIFY(QDir().mkpath(dossier));
        if (!copieAvant.isEmpty()) {
            installation.poserCopie(dossier, QStringLiteral("v0"));
            if (copieAvant != QStringList {QStringLiteral("*")}) {
                for (const QString& nom : QDir(dossier).entryList(QDir::Files)) {
                    if (!copieAvant.contains(nom))
                        QVERIFY(QFile::remove(dossier + u'/' + nom));
                }
            }
        }
    }
    for (const QString& nom : deLaNouvelle)
        QVERIFY(QFile::remove(dossier + u'/' + nom) && QFile::copy(installation.construit(nom), dossier + u'/' + nom));
    // What the earlier copy holds of the build, to find it whole afterwards.
    const QStringList livres {QStringLiteral("orvalen"), QStringLiteral("FR_BIN.DOV"), QStringLiteral("OVFRANCE.HLP"),
        QStringLiteral("CarteDepartements.png"), QStringLiteral("DisqueCatalogue.iso")};
    QMap<QString, QByteArray> anciens;
    for (const QString& nom : livres)
        anciens.insert(nom, lire(dossier + u'/' + nom));
    switch (refus) {
    case Refus::LectureSeule:
        QCOMPARE(RemonterEnLectureSeule(petitDisque.chemin()), 0);
        break;
    case Refus::Plein:
        QVERIFY(petitDisque.remplir(0));
        break;
    case Refus::PlacePourUnePartie:
        // Room for the program, its help and its map, not for its larger catalogue.
        QVERIFY(ecrire(installation.construit(QStringLiteral("FR_BIN.DOV")), QByteArray(1024 * 1024, 'c')));
        QVERIFY(petitDisque.remplir(256 * 1024));
        break;
    }

    Lancement& lancement = installation.lancer(false);
    QVERIFY(lancement.finir());
    QVERIFY2(lancement.sortie.contains(dit.arg(dossier)), qPrintable(lancement.sortie));
    QVERIFY2(!Anglais.match(lancement.sortie).hasMatch(), qPrintable(lancement.sortie));
    if (demarre) {
        QVERIFY2(lancement.reussi(), qPrintable(lancement.sortie));
        // The earlier copy, whole: its program, its catalogue, help, map and disc, the collector's own files.
        QCOMPARE(lancement.valeur(QStringLiteral("version")),
            deLaNouvelle.contains(QStringLiteral("orvalen")) ? QStringLiteral("v1") : QStringLiteral("v0"));
        if (!deLaNouvelle.isEmpty())
            QVERIFY2(!lancement.sortie.contains(QStringLiteral("sans rien de la nouvelle")), qPrintable(lancement.sortie));
        for (const QString& nom : livres)
            QVERIFY2(lire(dossier + u'/' + nom) == anciens.value(nom), qPrintable(nom));
        // The stand-ins for FUSE put the disc's file in the folder itself, which refuses it.
        if (fuse->reel)
            QCOMPARE(lancement.valeur(QStringLiteral("disque")), QStringLiteral("disque v0"));
        QCOMPARE(lire(dossier + QStringLiteral("/ovlcfr02.mdb")), QByteArray("mes collections"));
    } else {
        QVERIFY(!lancement.reussi());
        QVERIFY(!QFile::exists(lancement.journal));
    }
    // A copy refused is not left behind half made.
    const QStringList restes =
        QDir(dossier).entryList({QStringLiteral("*.copie-en-cours")}, QDir::Files | QDir::Hidden);
    QVERIFY2(restes.isEmpty(), qPrintable(restes.join(u' ')));
    QCOMPARE(installation.montages(), 0);
}

// Without a display the program could only fail: said first, with nothing installed, built or laid out.
void TestLancement::affichage_data()
{
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("wayland");
    QTest::addColumn<bool>("demarre");
    QTest::addColumn<QString>("dit");

    // An X display of a number no server uses, and one whose socket this suite opens, as X servers do, in
    // the abstract space.
    QString libre;
    QString ouvert;
    for (int numero = 4000 + int(::getpid() % 1000); libre.isEmpty() || ouvert.isEmpty(); ++numero) {
        const QByteArray nom = QByteArray(1, '\0') + "/tmp/.X11-unix/X" + QByteArray::number(numero);
        const int fd = Installation::ouvrirSocket(nom);
        if (fd < 0 || QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(numero))) {
            if (fd >= 0)
                ::close(fd);
            continue;
        }
        if (libre.isEmpty()) {
            ::close(fd);
            libre = QStringLiteral(":%1").arg(numero);
        } else {
            m_socketX = fd;
            ouvert = QStringLiteral(":%1.0").arg(numero);
        }
    }

    // A remote session's display, as it names it (host:number.screen), served on port 6000 + number: one this
    // suite listens on, and one nobody does.
    QString distant;
    QString distantMuet;
    for (int numero = 1000 + int(::getpid() % 20000); distant.isEmpty() || distantMuet.isEmpty(); ++numero) {
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        QVERIFY(fd >= 0);
        sockaddr_in adresse {};
        adresse.sin_family = AF_INET;
        adresse.sin_port = htons(uint16_t(6000 + numero));
        adresse.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::bind(fd, reinterpret_cast<sockaddr*>(&adresse), sizeof adresse) != 0) {
            ::close(fd);
            continue;
        }
        if (distantMuet.isEmpty()) {
            ::close(fd);
            distantMuet = QStringLiteral("localhost:%1.0").arg(numero);
        } else if (::listen(fd, 4) == 0) {
            m_socketXDistant = fd;
            distant = QStringLiteral("localhost:%1.0").arg(numero);
        } else {
            ::close(fd);
        }
    }

    const QString sans = QStringLiteral("Le programme a besoin d'un affichage graphique, et aucun n'est indiqué");
    const QString muet =
        QStringLiteral("Le programme a besoin d'un affichage graphique, et celui qui est indiqué ne répond pas");
    QTest::newRow("aucun affichage") << QString() << QString() << false << sans;
    QTest::newRow("DISPLAY sans serveur") << libre << QString() << false << muet;
    QTest::newRow("WAYLAND_DISPLAY sans socket") << QString() << QStringLiteral("wayland-absent") << false << muet;
    QTest::newRow("serveur X local") << ouvert << QString() << true << QString();
    QTest::newRow("serveur X distant") << distant << QString() << true << QString();
    QTest::newRow("DISPLAY distant sans serveur") << distantMuet << QString() << false << muet;
    QTest::newRow("Wayland") << QString() << QStringLiteral("wayland-essai") << true << QString();
}

void TestLancement::affichage()
{
    QFETCH(QString, display);
    QFETCH(QString, wayland);
    QFETCH(bool, demarre);
    QFETCH(QString, dit);

    Installation installation;
    installation.environnement().remove(QStringLiteral("WAYLAND_DISPLAY"));
    if (!display.isEmpty())
        installation.environnement().insert(QStringLiteral("DISPLAY"), display);
    if (!wayland.isEmpty())
        installation.environnement().insert(QStringLiteral("WAYLAND_DISPLAY"), wayland);

    Lancement& lancement = installation.lancer(false);
    QVERIFY(lancement.finir());
    QVERIFY2(lancement.sortie.contains(dit), qPrintable(lancement.sortie));
    if (demarre) {
        QVERIFY2(lancement.reussi(), qPrintable(lancement.sortie));
        QVERIFY(QFile::exists(lancement.journal));
    } else {
        QCOMPARE(lancement.processus.exitStatus(), QProcess::NormalExit);
        QVERIFY(lancement.processus.exitCode() != 0);
        QCOMPARE(installation.etapes(), QStringList());
        QVERIFY(!QFile::exists(installation.programme()));
        QVERIFY(!QFile::exists(lancement.journal));
    }
}

// Ended by a signal, the script ends its program, takes the disc down, and ends by that signal; so too while the
// disc's FUSE process is stopped, which keeps the program from ending until that process is ended, and when the
// collector, seeing nothing happen, presses Ctrl+C again.
void TestLancement::arretParSignal_data()
{
    QTest::addColumn<int>("signal");
    QTest::addColumn<bool>("disqueArrete");
    QTest::addColumn<int>("fois");

    QTest::newRow("Ctrl+C") << SIGINT << false << 1;
    QTest::newRow("kill") << SIGTERM << false << 1;
    QTest::newRow("terminal fermé") << SIGHUP << false << 1;
    QTest::newRow("Ctrl+C, disque arrêté") << SIGINT << true << 1;
    QTest::newRow("kill, disque arrêté") << SIGTERM << true << 1;
    QTest::newRow("terminal fermé, disque arrêté") << SIGHUP << true << 1;
    QTest::newRow("Ctrl+C deux fois, disque arrêté") << SIGINT << true << 2;
}

void TestLancement::arretParSignal()
{
    QFETCH(int, signal);
    QFETCH(bool, disqueArrete);
    QFETCH(int, fois);
    if (disqueArrete && !fuse->reel)
        QSKIP(qPrintable(QStringLiteral("Un disque dont le processus FUSE est arrêté n'a pas été essayé : %1.")
                             .arg(fuse->raison)));

    Installation installation;
    Lancement& lancement = installation.lancer(true);
    QVERIFY2(lancement.programmeDemarre(), qPrintable(avecSortie(QStringLiteral("pas de programme"), lancement)));
    QCOMPARE(lancement.valeur(QStringLiteral("disque")), QStringLiteral("disque v1"));
    std::vector<pid_t> disque;
    const auto finir = qScopeGuard([&disque] {
        for (const pid_t pid : disque)
            ::kill(pid, SIGKILL);
    });
    if (disqueArrete) {
        disque = processusFuse(installation.montage());
        QCOMPARE(disque.size(), std::size_t(1));
        ::kill(disque.front(), SIGSTOP);
    }
    const pid_t script = pid_t(lancement.processus.processId());
    const pid_t programme = lancement.pidProgramme();
    ::kill(script, signal);
    if (fois > 1) {
        // Pressed again once the program is held at its end by the stopped disc.
        QVERIFY(QTest::qWaitFor([programme] { return etat(programme) == 'D' || !vivant(programme); }, AttenteMaximale));
        ::kill(script, signal);
    }
    QVERIFY2(lancement.finir(), qPrintable(avecSortie(QStringLiteral("le lancement ne finit pas"), lancement)));
    QCOMPARE(lancement.processus.exitStatus(), QProcess::CrashExit);
    QCOMPARE(lancement.processus.exitCode(), signal);
    QVERIFY2(!Anglais.match(lancement.sortie).hasMatch(), qPrintable(lancement.sortie));
    QVERIFY(attendreFin(programme));
    QCOMPARE(lancement.valeurs(QStringLiteral("fin")), QStringList());
    // Nothing is left: the stopped process was ended by the start, not by this case.
    QCOMPARE(installation.montages(), 0);
    QVERIFY(sansProcessusFuse(installation.montage()));
}

// A process the program started and left running (a browser it opened) holds nothing of its start: once that
// start has ended, or been killed outright with its program, the next start is alone and mounts the new disc.
void TestLancement::descendantDuProgramme_data()
{
    QTest::addColumn<bool>("tues");

    QTest::newRow("lancement fini") << false;
    QTest::newRow("script et programme tués") << true;
}

void TestLancement::descendantDuProgramme()
{
    QFETCH(bool, tues);

    Installation installation;
    installation.environnement().insert(QStringLiteral("FAUX_DESCENDANT"), QStringLiteral("1"));
    Lancement& premier = installation.lancer(tues);
    if (tues) {
        QVERIFY2(premier.programmeDemarre(), qPrintable(avecSortie(QStringLiteral("pas de programme"), premier)));
        QVERIFY(QTest::qWaitFor([&] { return premier.valeur(QStringLiteral("descendant")).toInt() > 0; }, AttenteMaximale));
        premier.processus.kill();
        ::kill(premier.pidProgramme(), SIGKILL);
        QVERIFY(attendreFin(premier.pidProgramme()));
    }
    QVERIFY(premier.finir());
    if (!tues)
        QVERIFY2(premier.reussi(), qPrintable(premier.sortie));
    const pid_t descendant = premier.valeur(QStringLiteral("descendant")).toInt();
    QVERIFY(vivant(descendant));
    const auto finir = qScopeGuard([descendant] { ::kill(descendant, SIGKILL); });

    installation.environnement().remove(QStringLiteral("FAUX_DESCENDANT"));
    installation.construire(QStringLiteral("v2"));
    Lancement& second = installation.lancer(false);
    QVERIFY(second.finir());
    QVERIFY2(second.reussi(), qPrintable(second.sortie));
    QVERIFY2(!second.sortie.contains(QStringLiteral("attente")), qPrintable(second.sortie));
    QVERIFY2(second.sortie.contains(QStringLiteral("Disque du catalogue monté en lecture seule")),
        qPrintable(second.sortie));
    QCOMPARE(second.valeur(QStringLiteral("version")), QStringLiteral("v2"));
    QCOMPARE(second.valeur(QStringLiteral("disque")), QStringLiteral("disque v2"));
    QCOMPARE(installation.montages(), 0);
    QVERIFY(sansProcessusFuse(installation.montage()));
}

// Where FUSE refuses to mount, or its process neither mounts nor ends, the program starts all the same,
// without its disc, and says so; a fuseiso that mounts a moment late is waited for.
void TestLancement::sansFuse_data()
{
    QTest::addColumn<QString>("fuseiso");  // the tool the start finds under that name; %1 the real one
    QTest::addColumn<bool>("monte");

    QTest::newRow("refusé") << QStringLiteral("exit 1") << false;
    QTest::newRow("ne monte ni ne finit") << QStringLiteral("echo $$ >\"$FAUX_ETAPES.fuseiso\"\nexec sleep 600")
                                          << false;
    QTest::newRow("monte un moment plus tard") << QStringLiteral("sleep 0.5\nexec '%1' \"$@\"") << true;
}

void TestLancement::sansFuse()
{
    QFETCH(QString, fuseiso);
    QFETCH(bool, monte);
    if (monte && !fuse->reel)
        QSKIP(qPrintable(QStringLiteral("Un montage tardif n'a pas été essayé : %1.").arg(fuse->raison)));

    Installation installation;
    const QString outils = installation.racine() + QStringLiteral("/outils-refus");
    QVERIFY(ecrire(outils + QStringLiteral("/fuseiso"),
        QStringLiteral("#!/bin/sh\n%1\n").arg(fuseiso.arg(QStandardPaths::findExecutable(QStringLiteral("fuseiso")))).toUtf8(),
        true));
    installation.environnement().insert(
        QStringLiteral("PATH"), outils + u':' + installation.environnement().value(QStringLiteral("PATH")));

    Lancement& lancement = installation.lancer(false);
    QVERIFY2(lancement.finir(), qPrintable(avecSortie(QStringLiteral("le lancement ne finit pas"), lancement)));
    QVERIFY2(lancement.reussi(), qPrintable(lancement.sortie));
    QVERIFY2(!Anglais.match(lancement.sortie).hasMatch(), qPrintable(lancement.sortie));
    if (monte) {
        QVERIFY2(lancement.sortie.contains(QStringLiteral("Disque du catalogue monté en lecture seule")),
            qPrintable(lancement.sortie));
        QCOMPARE(lancement.valeur(QStringLiteral("disque")), QStringLiteral("disque v1"));
        QVERIFY(sansProcessusFuse(installation.montage()));
    } else {
        QVERIFY2(lancement.sortie.contains(QStringLiteral("FUSE n'est pas disponible ici : le programme démarre sans "
                                                          "le disque du catalogue, donc sans images.")),
            qPrintable(lancement.sortie));
        QCOMPARE(lancement.valeur(QStringLiteral("disque")), QStringLiteral("illisible"));
    }
    // A tool that hung was ended with the start.
    if (const pid_t pid = lire(installation.environnement().value(QStringLiteral("FAUX_ETAPES")) +
            QStringLiteral(".fuseiso"))
                              .trimmed()
                              .toInt();
        pid > 0)
        QVERIFY(attendreFin(pid));
    QCOMPARE(installation.montages(), 0);
}

// A disc whose FUSE process stops answering, or dies, at the moments a collector may meet: right after it is
// mounted, or under a start that could note nothing in its folder, its script and program then killed. Other
// processes that only look like the disc's are never ended: one whose arguments name the folder, a disc mounted
// on a folder whose path begins with this one's, a number an earlier start noted; and, as root, a fuseiso of
// another account, or of another mount namespace (where that path names another mount), given this very path.
void TestLancement::disqueQuiNeRepondPas_data()
{
    QTest::addColumn<int>("signal");  // sent to the disc's FUSE process
    QTest::addColumn<bool>("aussitot");  // as soon as it is mounted, by itself
    QTest::addColumn<bool>("lectureSeule");  // the collector's folder refuses every write
    QTest::addColumn<Emplacement>("emplacement");
    QTest::addColumn<QString>("leurres");  // "", "semblables", "ailleurs"

    QTest::newRow("arrêté aussitôt monté") << SIGSTOP << true << false << Emplacement::Maison << QString();
    QTest::newRow("arrêté, script et programme tués, dossier en lecture seule")
        << SIGSTOP << false << true << Emplacement::Maison << QString();
    QTest::newRow("arrêté, script et programme tués, dossier avec une espace")
        << SIGSTOP << false << false << Emplacement::Espace << QString();
    QTest::newRow("arrêté, script et programme tués, leurres")
        << SIGSTOP << false << false << Emplacement::Maison << QStringLiteral("semblables");
    QTest::newRow("tué, script et programme tués, leurres")
        << SIGKILL << false << false << Emplacement::Maison << QStringLiteral("semblables");
    QTest::newRow("arrêté, script et programme tués, fuseiso d'un autre compte et d'un autre espace")
        << SIGSTOP << false << false << Emplacement::Maison << QStringLiteral("ailleurs");
}

void TestLancement::disqueQuiNeRepondPas()
{
    QFETCH(int, signal);
    QFETCH(bool, aussitot);
    QFETCH(bool, lectureSeule);
    QFETCH(Emplacement, emplacement);
    QFETCH(QString, leurres);
    if (!fuse->reel)
        QSKIP(qPrintable(QStringLiteral("Un disque dont le processus FUSE est tué ou arrêté n'a pas été essayé : %1.")
                             .arg(fuse->raison)));
    if (leurres == QStringLiteral("ailleurs") && ::geteuid() != 0)
        QSKIP("Un fuseiso d'un autre compte ou d'un autre espace de montage n'a pas été essayé : seul root les "
              "lance.");

    std::unique_ptr<DisquePlein> petitDisque;
    std::unique_ptr<Installation> installation;
    if (lectureSeule) {
        petitDisque = std::make_unique<DisquePlein>(4 * 1024 * 1024);
        if (!petitDisque->monte())
            QSKIP(qPrintable(petitDisque->raison()));
        installation = std::make_unique<Installation>(Emplacement::Maison, petitDisque->chemin());
        installation->poserCopie(installation->programme(), QStringLiteral("v1"));
        QCOMPARE(RemonterEnLectureSeule(petitDisque->chemin()), 0);
    } else {
        installation = std::make_unique<Installation>(emplacement);
    }
    const QString montage = installation->montage();

    if (aussitot) {
        // The real fuseiso, stopped by a watcher of its own as soon as its mount is in the table. The script
        // is held meanwhile, and let go once the disc is stopped: its first look then meets a disc that
        // answers nothing, however the processes are scheduled.
        const QString reel = QStandardPaths::findExecutable(QStringLiteral("fuseiso"));
        const QString outils = installation->racine() + QStringLiteral("/outils-arret");
        const QString numeroDuScript = outils + QStringLiteral("/script");
        QVERIFY(ecrire(outils + QStringLiteral("/fuseiso"),
            QStringLiteral("#!/bin/sh\n"
                           "while [ ! -s '%2' ]; do sleep 0.01; done\n"
                           "script=$(cat '%2')\n"
                           "kill -STOP \"$script\"\n"
                           "( while ! grep -qF \" $3 \" /proc/self/mountinfo; do sleep 0.01; done; kill -STOP $$; "
                           "kill -CONT \"$script\" ) </dev/null >/dev/null 2>&1 &\n"
                           "exec %1 \"$@\"\n")
                .arg(reel, numeroDuScript)
                .toUtf8(),
            true));
        installation->environnement().insert(
            QStringLiteral("PATH"), outils + u':' + installation->environnement().value(QStringLiteral("PATH")));
        Lancement& lancement = installation->lancer(false);
        QVERIFY(lancement.processus.waitForStarted(AttenteMaximale));
        QVERIFY(ecrire(numeroDuScript, QByteArray::number(qint64(lancement.processus.processId()))));
        const auto finir = qScopeGuard([&montage] {
            for (const pid_t pid : processusFuse(montage))
                ::kill(pid, SIGKILL);
        });
        QVERIFY2(lancement.finir(), qPrintable(avecSortie(QStringLiteral("le lancement ne finit pas"), lancement)));
        QVERIFY2(lancement.reussi(), qPrintable(lancement.sortie));
        QVERIFY2(lancement.sortie.contains(
                     QStringLiteral("Le disque du catalogue monté sur %1 ne répond pas : il est démonté, et le "
                                    "programme démarre sans le disque du catalogue, donc sans images.")
                         .arg(montage)),
            qPrintable(lancement.sortie));
        QVERIFY2(!Anglais.match(lancement.sortie).hasMatch(), qPrintable(lancement.sortie));
        QCOMPARE(lancement.valeur(QStringLiteral("disque")), QStringLiteral("illisible"));
        QCOMPARE(installation->montages(), 0);
        QVERIFY(sansProcessusFuse(montage));
        return;
    }

    Lancement& premier = installation->lancer(true);
    QVERIFY2(premier.programmeDemarre(), qPrintable(avecSortie(QStringLiteral("pas de programme"), premier)));
    QCOMPARE(premier.valeur(QStringLiteral("disque")), QStringLiteral("disque v1"));
    const pid_t programme = premier.pidProgramme();
    const std::vector<pid_t> disque = processusFuse(montage);
    QCOMPARE(disque.size(), std::size_t(1));
    const auto finir = qScopeGuard([&disque] { ::kill(disque.front(), SIGKILL); });
    ::kill(disque.front(), signal);
    premier.processus.kill();
    ::kill(programme, SIGKILL);
    premier.liberer();
    QVERIFY(premier.finir());

    // A sleep whose number an earlier version of the script noted in the folder, a process whose arguments
    // name the disc's folder, and a disc on a folder whose path begins with this one's. Or a process named
    // fuseiso, given this folder's mount, of another account and of another mount namespace.
    QProcess sommeil;
    QProcess nommeComme;
    const QString prefixe = montage + u'2';
    std::vector<pid_t> autreDisque;
    QTemporaryDir outilsLeurres;
    QProcess autreCompte;
    QProcess autreEspace;
    const auto arreterLeurres = [&] {
        for (QProcess* processus : {&sommeil, &nommeComme, &autreCompte, &autreEspace}) {
            processus->kill();
            processus->waitForFinished(AttenteMaximale);
        }
        for (const pid_t pid : autreDisque)
            ::kill(pid, SIGKILL);
        if (!autreDisque.empty())
            QProcess::execute(QStringLiteral("fusermount"), {QStringLiteral("-uz"), prefixe});
        autreDisque.clear();
    };
    const auto finirLeurres = qScopeGuard(arreterLeurres);
    if (leurres == QStringLiteral("semblables")) {
        sommeil.start(QStringLiteral("sleep"), {QStringLiteral("600")});
        nommeComme.start(QStringLiteral("cat"), {QStringLiteral("-"), montage});
        QVERIFY(sommeil.waitForStarted(AttenteMaximale) && nommeComme.waitForStarted(AttenteMaximale));
        QVERIFY(ecrire(installation->fichier(QStringLiteral(".disque-monte.processus")),
            QByteArray::number(qint64(sommeil.processId())) + '\n'));
        QVERIFY(QDir().mkpath(prefixe));
        QCOMPARE(QProcess::execute(QStringLiteral("fuseiso"),
                     {QStringLiteral("-n"), installation->fichier(QStringLiteral("DisqueCatalogue.iso")), prefixe,
                         QStringLiteral("-o"), QStringLiteral("ro")}),
            0);
        autreDisque = processusFuse(prefixe);
        QCOMPARE(autreDisque.size(), std::size_t(1));
    } else if (leurres == QStringLiteral("ailleurs")) {
        // cat under fuseiso's name, waiting on its input: what a start may read of it is all there is to see.
        const QString copie = outilsLeurres.filePath(QStringLiteral("fuseiso"));
        QVERIFY(QFile::copy(QStandardPaths::findExecutable(QStringLiteral("cat")), copie));
        QVERIFY(QFile::setPermissions(outilsLeurres.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                QFile::ReadOther | QFile::ExeOther));
        autreCompte.start(QStringLiteral("setpriv"),
            {QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"), QStringLiteral("--clear-groups"), copie,
                QStringLiteral("-"), montage});
        autreEspace.start(QStringLiteral("unshare"), {QStringLiteral("--mount"), copie, QStringLiteral("-"), montage});
        for (QProcess* leurre : {&autreCompte, &autreEspace}) {
            QVERIFY(leurre->waitForStarted(AttenteMaximale));
            const pid_t pid = pid_t(leurre->processId());
            QVERIFY2(QTest::qWaitFor([pid] { return lire(QStringLiteral("/proc/%1/comm").arg(pid)).trimmed() == "fuseiso"; },
                         AttenteMaximale),
                qPrintable(QString::fromLocal8Bit(leurre->readAll())));
        }
    }

    installation->construire(QStringLiteral("v2"));
    Lancement& second = installation->lancer(true);
    QVERIFY2(second.programmeDemarre(), qPrintable(avecSortie(QStringLiteral("pas de second programme"), second)));
    // The first program, which waited on its disc, has its answer and ends.
    QVERIFY(attendreFin(programme));
    second.liberer();
    QVERIFY2(second.finir(), qPrintable(avecSortie(QStringLiteral("le second lancement ne finit pas"), second)));
    QVERIFY2(second.reussi(), qPrintable(second.sortie));
    QVERIFY2(!Anglais.match(second.sortie).hasMatch(), qPrintable(second.sortie));
    QVERIFY2(second.sortie.contains(QStringLiteral("Le disque du catalogue monté sur %1 ne répond plus : il est "
                                                   "démonté.")
                                        .arg(montage)),
        qPrintable(second.sortie));
    const QString version = lectureSeule ? QStringLiteral("v1") : QStringLiteral("v2");
    QCOMPARE(second.valeur(QStringLiteral("disque")), QStringLiteral("disque ") + version);
    QCOMPARE(second.valeur(QStringLiteral("fin")), QStringLiteral("disque ") + version);
    // Nothing else was ended, and nothing of this folder's disc outlives the last start.
    if (leurres == QStringLiteral("semblables")) {
        QCOMPARE(sommeil.state(), QProcess::Running);
        QCOMPARE(nommeComme.state(), QProcess::Running);
        QVERIFY(vivant(autreDisque.front()));
        QVERIFY(!QFileInfo::exists(installation->fichier(QStringLiteral(".disque-monte.processus"))));
    } else if (leurres == QStringLiteral("ailleurs")) {
        QCOMPARE(autreCompte.state(), QProcess::Running);
        QCOMPARE(autreEspace.state(), QProcess::Running);
    }
    arreterLeurres();
    QCOMPARE(installation->montages(), 0);
    QVERIFY(sansProcessusFuse(montage));
}

// Ctrl+C, or the terminal closed, signals the whole process group of the start: the disc's FUSE process is
// none of it, and another start that shares the disc keeps reading it.
void TestLancement::signalAuGroupe_data()
{
    QTest::addColumn<int>("signal");

    QTest::newRow("Ctrl+C") << SIGINT;
    QTest::newRow("terminal fermé") << SIGHUP;
}

void TestLancement::signalAuGroupe()
{
    QFETCH(int, signal);

    Installation installation;
    Lancement& premier = installation.lancer(true, {}, true);
    QVERIFY2(premier.programmeDemarre(), qPrintable(avecSortie(QStringLiteral("pas de programme"), premier)));
    Lancement& second = installation.lancer(true, {}, true);
    QVERIFY2(second.programmeDemarre(), qPrintable(avecSortie(QStringLiteral("pas de second programme"), second)));
    QCOMPARE(second.valeur(QStringLiteral("disque")), QStringLiteral("disque v1"));

    ::kill(-pid_t(premier.processus.processId()), signal);
    QVERIFY(premier.finir());
    QCOMPARE(premier.processus.exitStatus(), QProcess::CrashExit);
    QCOMPARE(premier.processus.exitCode(), signal);
    QVERIFY(attendreFin(premier.pidProgramme()));

    second.liberer();
    QVERIFY(second.finir());
    QVERIFY2(second.reussi(), qPrintable(second.sortie));
    QCOMPARE(second.valeur(QStringLiteral("fin")), QStringLiteral("disque v1"));
    QCOMPARE(installation.montages(), 0);
    QVERIFY(sansProcessusFuse(installation.montage()));
}

// What an earlier version of the script noted of the disc's FUSE process in the folder, or anything standing
// under that name, found beside a disc whose FUSE process died: removed, never read nor written through.
void TestLancement::ancienneNoteDuDisque_data()
{
    QTest::addColumn<QString>("sorte");

    QTest::newRow("numéro") << QStringLiteral("numéro");
    QTest::newRow("tube") << QStringLiteral("tube");
    QTest::newRow("lien vers /dev/zero") << QStringLiteral("zéro");
    QTest::newRow("lien vers un fichier hors du dossier") << QStringLiteral("lien");
}

void TestLancement::ancienneNoteDuDisque()
{
    QFETCH(QString, sorte);

    Installation installation;
    installation.poserCopie(installation.programme(), QStringLiteral("v1"));
    if (fuse->reel) {
        Lancement& premier = installation.lancer(true);
        QVERIFY2(premier.programmeDemarre(), qPrintable(avecSortie(QStringLiteral("pas de programme"), premier)));
        const std::vector<pid_t> disque = processusFuse(installation.montage());
        QCOMPARE(disque.size(), std::size_t(1));
        ::kill(disque.front(), SIGKILL);
        premier.processus.kill();
        ::kill(premier.pidProgramme(), SIGKILL);
        QVERIFY(premier.finir());
        QVERIFY(attendreFin(premier.pidProgramme()));
    }
    const QString note = installation.fichier(QStringLiteral(".disque-monte.processus"));
    const QString dehors = installation.racine() + QStringLiteral("/dehors");
    QVERIFY(ecrire(dehors, "à moi"));
    QFile::remove(note);
    if (sorte == QStringLiteral("numéro"))
        QVERIFY(ecrire(note, "1\n"));
    else if (sorte == QStringLiteral("tube"))
        QCOMPARE(::mkfifo(QFile::encodeName(note).constData(), 0600), 0);
    else
        QVERIFY(QFile::link(sorte == QStringLiteral("zéro") ? QStringLiteral("/dev/zero") : dehors, note));

    Lancement& lancement = installation.lancer(false);
    QVERIFY2(lancement.finir(), qPrintable(avecSortie(QStringLiteral("le lancement ne finit pas"), lancement)));
    QVERIFY2(lancement.reussi(), qPrintable(lancement.sortie));
    QCOMPARE(lancement.valeur(QStringLiteral("disque")), QStringLiteral("disque v1"));
    QVERIFY(!QFileInfo(note).isSymLink() && !QFileInfo::exists(note));
    QCOMPARE(lire(dehors), QByteArray("à moi"));
    QCOMPARE(installation.montages(), 0);
}

// A folder that turns read-only while the program runs: the start ends on its disc taken down, with no word
// of English from a write refused.
void TestLancement::dossierDevenuEnLectureSeule()
{
    if (!fuse->reel)
        QSKIP(qPrintable(QStringLiteral("Un disque réel dans un dossier en lecture seule n'a pas été essayé : %1.")
                             .arg(fuse->raison)));
    DisquePlein petitDisque(4 * 1024 * 1024);
    if (!petitDisque.monte())
        QSKIP(qPrintable(petitDisque.raison()));
    Installation installation(Emplacement::Maison, petitDisque.chemin());
    Lancement& lancement = installation.lancer(true);
    QVERIFY2(lancement.programmeDemarre(), qPrintable(avecSortie(QStringLiteral("pas de programme"), lancement)));
    QCOMPARE(lancement.valeur(QStringLiteral("disque")), QStringLiteral("disque v1"));
    QCOMPARE(RemonterEnLectureSeule(petitDisque.chemin()), 0);
    lancement.liberer();
    QVERIFY(lancement.finir());
    QVERIFY2(lancement.reussi(), qPrintable(lancement.sortie));
    QVERIFY2(!Anglais.match(lancement.sortie).hasMatch(), qPrintable(lancement.sortie));
    QCOMPARE(lancement.valeur(QStringLiteral("fin")), QStringLiteral("disque v1"));
    QCOMPARE(installation.montages(), 0);
    QVERIFY(sansProcessusFuse(installation.montage()));
}

// A start killed outright leaves its disc mounted, and the next start, alone, cannot take that mount down (the
// system refuses every unmount): a program may still read the disc, so nothing of the new build is laid out
// under it, the earlier build stays whole, and the start says why.
void TestLancement::disqueQuiResteMonte()
{
    if (!fuse->reel)
        QSKIP(qPrintable(QStringLiteral("Un disque qui ne peut pas être démonté n'a pas été essayé : %1.").arg(fuse->raison)));

    Installation installation;
    Lancement& premier = installation.lancer(true);
    QVERIFY2(premier.programmeDemarre(), qPrintable(avecSortie(QStringLiteral("pas de programme"), premier)));
    QCOMPARE(installation.montages(), 1);
    premier.processus.kill();
    ::kill(premier.pidProgramme(), SIGKILL);
    QVERIFY(attendreFin(premier.pidProgramme()));
    QVERIFY(premier.finir());
    QVERIFY(QFileInfo::exists(installation.montage() + QStringLiteral("/DATAS/FR_BINP.DOV")));
    const QString outils = installation.racine() + QStringLiteral("/outils-refus");
    for (const QString& commande : {QStringLiteral("fusermount"), QStringLiteral("umount")})
        QVERIFY(ecrire(outils + u'/' + commande, "#!/bin/sh\nexit 1\n", true));
    installation.environnement().insert(
        QStringLiteral("PATH"), outils + u':' + installation.environnement().value(QStringLiteral("PATH")));
    QMap<QString, QByteArray> avant;
    for (const QString& nom : {QStringLiteral("orvalen"), QStringLiteral("FR_BIN.DOV"), QStringLiteral("OVFRANCE.HLP"),
             QStringLiteral("CarteDepartements.png"), QStringLiteral("DisqueCatalogue.iso")})
        avant.insert(nom, lire(installation.fichier(nom)));

    installation.construire(QStringLiteral("v2"));
    Lancement& second = installation.lancer(false);
    QVERIFY(second.finir());
    QVERIFY2(second.reussi(), qPrintable(second.sortie));
    QVERIFY2(second.sortie.contains(QStringLiteral("Le dossier du programme %1 n'a pas pu être mis à jour (le disque du "
                                                   "catalogue n'a pas pu être démonté) : le programme démarre dans la "
                                                   "version déjà en place")
                                        .arg(installation.programme())),
        qPrintable(second.sortie));
    QCOMPARE(second.valeur(QStringLiteral("version")), QStringLiteral("v1"));
    for (auto fichier = avant.cbegin(); fichier != avant.cend(); ++fichier)
        QVERIFY2(lire(installation.fichier(fichier.key())) == fichier.value(), qPrintable(fichier.key()));
}

// A viewer the collector opened on the disc still reads it when the last start ends: the mount, busy, is taken
// down all the same (lazily), and nothing of the disc is left for the next start to find.
void TestLancement::disqueEncoreLu()
{
    if (!fuse->reel)
        QSKIP(qPrintable(QStringLiteral("Un disque encore lu à la fin du lancement n'a pas été essayé : %1.")
                             .arg(fuse->raison)));

    Installation installation;
    Lancement& lancement = installation.lancer(true);
    QVERIFY2(lancement.programmeDemarre(), qPrintable(avecSortie(QStringLiteral("pas de programme"), lancement)));
    QProcess visionneuse;
    visionneuse.setWorkingDirectory(installation.montage() + QStringLiteral("/DATAS"));
    visionneuse.start(QStringLiteral("cat"), {QStringLiteral("FR_BINP.DOV"), QStringLiteral("-")});
    const auto fermer = qScopeGuard([&visionneuse] {
        visionneuse.kill();
        visionneuse.waitForFinished(AttenteMaximale);
    });
    QVERIFY(visionneuse.waitForStarted(AttenteMaximale));
    QVERIFY(QTest::qWaitFor([&visionneuse] { return visionneuse.bytesAvailable() > 0; }, AttenteMaximale));
    QCOMPARE(visionneuse.readAll(), QByteArray("disque v1"));

    lancement.liberer();
    QVERIFY2(lancement.finir(), qPrintable(avecSortie(QStringLiteral("le lancement ne finit pas"), lancement)));
    QVERIFY2(lancement.reussi(), qPrintable(lancement.sortie));
    QVERIFY2(!Anglais.match(lancement.sortie).hasMatch(), qPrintable(lancement.sortie));
    QCOMPARE(installation.montages(), 0);
    QVERIFY(sansProcessusFuse(installation.montage()));
}

ENREGISTRER_TEST(TestLancement)

#include "test_lancement.moc"

