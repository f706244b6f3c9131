// The start-up reads every page of the personal database before the first window (the start check), so its
// cost grows with the collector's collections: measured on a large personal database, the whole start and
// the check alone, each in a fresh process so that nothing one run read or built is there for the next. The
// files come from the system's cache, as at every start but the first after the machine boots.

#include "Demarrage.h"

#include "card/OFormFiche.h"
#include "collections/OFormCollections.h"
#include "data/FichiersProgramme.h"
#include "data/Source.h"
#include "lists/EcransListes.h"
#include "search/EcransRecherche.h"
#include "shell/Demarrage.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

const char* const NomLigne = "démarrage mesuré";

// Bytes this process has read through the system's read calls, from the disk or its cache (/proc/self/io).
double octetsLus()
{
    QFile f(QStringLiteral("/proc/self/io"));
    if (!f.open(QIODevice::ReadOnly))
        return -1.0;
    for (const QByteArray& ligne : f.readAll().split('\n'))
        if (ligne.startsWith("rchar:"))
            return ligne.mid(6).trimmed().toDouble();
    return -1.0;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n == 0 ? 0.0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

struct Tour {
    double ms = -1.0;
    double mio = -1.0;
};

// One run of this program in the given mode on `dossier`, read back from its line.
Tour lancer(const QString& mode, const QString& dossier)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QCoreApplication::applicationFilePath(), {mode, dossier});
    p.waitForFinished(-1);
    static const QRegularExpression ligne(
        QRegularExpression::escape(QString::fromUtf8(NomLigne)) + QStringLiteral(" ([0-9.]+) ms ([0-9.]+) Mio"));
    const QRegularExpressionMatch m = ligne.match(QString::fromUtf8(p.readAllStandardOutput()));
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0 || !m.hasMatch())
        return {};
    return {m.captured(1).toDouble(), m.captured(2).toDouble()};
}

void resumer(const char* nom, const std::vector<Tour>& tours)
{
    std::vector<double> ms, mio;
    for (const Tour& t : tours) {
        ms.push_back(t.ms);
        mio.push_back(t.mio);
    }
    std::printf("%-58s meilleur %9.2f ms   médian %9.2f ms   lus %7.1f Mio\n", nom,
        *std::min_element(ms.begin(), ms.end()), median(ms), median(mio));
}

}  // namespace

void ComparerDemarrages(const QString& source)
{
    const QString grande = QDir(source).filePath(QStringLiteral("grande/ovlcfr02.mdb"));
    std::printf("\nDémarrage sur une grande base personnelle (processus neufs)\n");
    if (!QFileInfo(grande).isFile()) {
        std::printf("(pas de %s : construire_donnees synthetique <dossier> <timbres> <variétés> <collections> "
                    "<détentions> la fait)\n",
            qPrintable(grande));
        return;
    }
    // The synthetic folder's catalogue, disc and workgroup file, with a copy of the large database.
    QTemporaryDir copie;
    bool pret = copie.isValid();
    for (const QFileInfo& f : QDir(source).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (!pret || f.fileName() == QLatin1String("grande") ||
            f.fileName().compare(QStringLiteral("ovlcfr02.mdb"), Qt::CaseInsensitive) == 0)
            continue;
        pret = QFile::link(f.absoluteFilePath(), QDir(copie.path()).filePath(f.fileName()));
    }
    const QString base = QDir(copie.path()).filePath(QStringLiteral("ovlcfr02.mdb"));
    if (!pret || !QFile::copy(grande, base)) {
        std::printf("(impossible de préparer une copie de %s)\n", qPrintable(grande));
        return;
    }
    {
        Connexion cnx;
        cnx.ouvrir(base, Connexion::Mode::LectureSeule);
        std::printf("(%.1f Mio, %d collections, %lld lignes de détention)\n", QFileInfo(base).size() / 1048576.0,
            cnx.valeur(QStringLiteral("SELECT count(*) - 1 FROM Utilisateurs")).toInt(),
            cnx.valeur(QStringLiteral("SELECT count(*) FROM Collection")).toLongLong());
    }
    // In turn, so that a machine whose speed drifts weighs on both alike.
    std::vector<Tour> demarrages, controles;
    for (int i = 0; i < 7; ++i) {
        const Tour d = lancer(QStringLiteral("--un-demarrage"), copie.path());
        const Tour c = lancer(QStringLiteral("--un-controle"), copie.path());
        if (d.ms < 0 || c.ms < 0) {
            std::printf("(le démarrage a échoué)\n");
            return;
        }
        demarrages.push_back(d);
        controles.push_back(c);
    }
    resumer("démarrage jusqu'à la fenêtre principale", demarrages);
    resumer("  dont le contrôle des fichiers (mesuré seul)", controles);
}

bool MesurerDemarrage(const QString& dossier, bool controleSeul)
{
    DefinirDossierProgramme(dossier);
    EnregistrerEcransCollections();
    EnregistrerEcransFiche();
    EnregistrerEcransRecherche();
    EnregistrerEcransListes();
    const double avant = octetsLus();
    QElapsedTimer chrono;
    chrono.start();
    bool demarre = true;
    if (controleSeul) {
        const QString refus = RefusDemarrage();
        if (!refus.isEmpty()) {
            std::fprintf(stderr, "banc_essai : %s\n", qPrintable(refus));
            demarre = false;
        }
    } else {
        demarre = Main();
    }
    const double ms = chrono.nsecsElapsed() / 1e6;
    const double lus = octetsLus() - avant;
    if (!demarre)
        return false;
    std::printf("%s %.2f ms %.1f Mio\n", NomLigne, ms, lus / 1048576.0);
    if (!controleSeul)
        ArreterProgramme();
    return true;
}
