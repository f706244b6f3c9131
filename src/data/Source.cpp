/*
 * Keeps the three global connections and finds their files under the program folder, matching each
 * path name without regard to case. The openers go through ouvrirSiFerme, which keeps a connection
 * that is already open. Otherwise it replaces the connection, checks the workgroup account, and
 * stores any failure for DerniereErreurOuverture. A link is a TEMP view over a source file,
 * attached under the alias that aliasSource finds or creates; SupprimerTableLiee drops such views
 * and DetacherSource then lets go of the file.
 */
#include "data/Source.h"

#include "data/GroupeTravail.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

ConnexionPtr CnxPerso = std::make_shared<Connexion>();
ConnexionPtr CnxCatalogue = std::make_shared<Connexion>();
ConnexionPtr CnxCD = std::make_shared<Connexion>();
QString LecteurCD;

namespace {

// Empty means DossierProgramme falls back to the executable's folder, or to the current folder
// without an application.
QString g_dossierProgramme;
// Only failures write it and a success never clears it, so after a later success it still
// describes the earlier failure.
QString g_derniereErreur;

// A slash is added only when missing, so "/data/" and "/data" both give "/data/x" for "x".
QString joindre(const QString& dossier, const QString& nom)
{
    if (dossier.endsWith(QLatin1Char('/')))
        return dossier + nom;
    return dossier + QLatin1Char('/') + nom;
}

// Quotes an SQL identifier by doubling its inner quotes: a"b becomes "a""b".
QString guillemets(const QString& nom)
{
    QString n = nom;
    n.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + n + QLatin1Char('"');
}

bool ouvrirSiFerme(ConnexionPtr& global, const QString& chemin, Connexion::Mode mode)
{
    if (global && global->estOuverte())
        return true;
    // The global is replaced before the account check, so a failure leaves it holding a closed
    // connection rather than the one it held before.
    global = std::make_shared<Connexion>();
    if (!CompteAccepte(CheminGroupeTravail(), UtilisateurProgramme, QString())) {
        g_derniereErreur = QStringLiteral("Compte \"%1\" refusé par le groupe de travail %2")
                               .arg(UtilisateurProgramme, CheminGroupeTravail());
        return false;
    }
    // Only ErreurBase is turned into false with its message kept; any other exception reaches the
    // caller.
    try {
        global->ouvrir(chemin, mode);
    } catch (const ErreurBase& e) {
        g_derniereErreur = e.message();
        return false;
    }
    return true;
}

QString cheminCanonique(const QString& chemin)
{
    QFileInfo info(chemin);
    QString c = info.canonicalFilePath();
    // canonicalFilePath is empty for a file that does not exist; the absolute path keeps such
    // paths comparable.
    return c.isEmpty() ? info.absoluteFilePath() : c;
}

// Whether `chemin` is the catalogue's file, whatever path leads to it.
bool estCatalogue(const QString& chemin)
{
    struct stat source {};
    struct stat catalogue {};
    // Device and inode identify the catalogue whatever the path's spelling or links; if either
    // stat fails, the answer is false.
    return ::stat(QFile::encodeName(chemin).constData(), &source) == 0 &&
        ::stat(QFile::encodeName(CheminBaseCatalogue()).constData(), &catalogue) == 0 &&
        source.st_dev == catalogue.st_dev && source.st_ino == catalogue.st_ino;
}

// The alias under which `cheminSource` is attached to `cnx`, attaching it when it is not yet.
QString aliasSource(const Connexion& cnx, const QString& cheminSource)
{
    if (!QFileInfo(cheminSource).isFile())
        throw ErreurBase(QStringLiteral("Fichier introuvable : %1").arg(cheminSource));
    const QString voulu = cheminCanonique(cheminSource);
    QStringList pris;
    {
        Requete bases = cnx.preparer(QStringLiteral("PRAGMA database_list"));
        // Every alias is collected, even those that do not match, so the new one clashes with
        // none; main, temp and entries without a file are never reused.
        while (bases.suivante()) {
            const QString alias = bases.colonne(1).toString();
            const QString fichier = bases.colonne(2).toString();
            pris << alias;
            if (alias != QStringLiteral("main") && alias != QStringLiteral("temp") && !fichier.isEmpty() &&
                cheminCanonique(fichier) == voulu)
                return alias;
        }
    }
    // The lowest free number is taken: with source1 and source3 attached, n stops at 2.
    int n = 1;
    while (pris.contains(QStringLiteral("source%1").arg(n)))
        ++n;
    const QString alias = QStringLiteral("source%1").arg(n);
    // The catalogue keeps ModeCatalogue even when reached through another path; any other file is
    // attached read-only.
    cnx.attacher(cheminSource, alias, estCatalogue(cheminSource) ? ModeCatalogue : Connexion::Mode::LectureSeule);
    return alias;
}

}  // namespace

QString DossierProgramme()
{
    if (!g_dossierProgramme.isEmpty())
        return g_dossierProgramme;
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QDir::currentPath();
}

void DefinirDossierProgramme(const QString& dossier)
{
    g_dossierProgramme = dossier;
}

// Empty names are skipped, so "a//b" walks like "a/b" and an empty `relatif` returns `dossier`.
// When no entry matches, the name as written is kept and the names after it are joined on
// unchecked. Example: "datas/fr_binp.dov" under a disc holding DATAS/FR_BINP.DOV resolves to its
// DATAS/FR_BINP.DOV.
QString TrouverFichier(const QString& dossier, const QString& relatif)
{
    QString courant = dossier;
    const QStringList noms = relatif.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (int i = 0; i < noms.size(); ++i) {
        const QString& nom = noms.at(i);
        QString candidat = joindre(courant, nom);
        if (!QFileInfo::exists(candidat)) {
            const QStringList presents =
                QDir(courant).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
            for (const QString& present : presents) {
                if (QString::compare(present, nom, Qt::CaseInsensitive) == 0) {
                    candidat = joindre(courant, present);
                    break;
                }
            }
        }
        courant = candidat;
    }
    return courant;
}

QString CheminBaseCD()
{
    // Without a drive there is no path at all, rather than one relative to nothing.
    if (LecteurCD.isEmpty())
        return QString();
    return TrouverFichier(LecteurCD, CheminRelatifBaseCD);
}

QString CheminBaseCatalogue()
{
    return TrouverFichier(DossierProgramme(), NomBaseCatalogue);
}

QString CheminBasePerso()
{
    return TrouverFichier(DossierProgramme(), NomBasePerso);
}

QString CheminGroupeTravail()
{
    return TrouverFichier(DossierProgramme(), NomFichierGroupeTravail);
}

bool OuvrirBaseCD()
{
    // Replacing the connection first makes ouvrirSiFerme's open test fail, so the disc is always
    // opened anew.
    CnxCD = std::make_shared<Connexion>();
    if (LecteurCD.isEmpty()) {
        g_derniereErreur = QStringLiteral("Aucun disque du catalogue");
        return false;
    }
    return ouvrirSiFerme(CnxCD, CheminBaseCD(), Connexion::Mode::Immuable);
}

bool OuvrirBaseCatalogue()
{
    return ouvrirSiFerme(CnxCatalogue, CheminBaseCatalogue(), ModeCatalogue);
}

bool OuvrirBasePerso()
{
    return ouvrirSiFerme(CnxPerso, CheminBasePerso(), Connexion::Mode::LectureEcriture);
}

QString DerniereErreurOuverture()
{
    return g_derniereErreur;
}

void LibererConnexions()
{
    // The globals are replaced, not closed: a connection still shared elsewhere stays open there.
    CnxPerso = std::make_shared<Connexion>();
    CnxCatalogue = std::make_shared<Connexion>();
    CnxCD = std::make_shared<Connexion>();
}

bool TableExiste(const Connexion& cnx, const QString& nom)
{
    // sqlite_temp_master is included so that links, which are TEMP views, count as existing.
    Requete r =
        cnx.preparer(QStringLiteral("SELECT name FROM sqlite_master WHERE type IN ('table', 'view') "
                                    "UNION ALL SELECT name FROM sqlite_temp_master WHERE type IN ('table', 'view')"));
    while (r.suivante()) {
        if (QString::compare(r.colonne(0).toString(), nom, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

void CreerTableLiee(
    const Connexion& cnx, const QString& nomLien, const QString& cheminSource, const QString& tableSource)
{
    // Attaching, or throwing for a missing file, happens before any link is touched.
    const QString alias = aliasSource(cnx, cheminSource);
    // The table is looked up ignoring case, and the stored name is then used in the view.
    const QVariant trouvee = cnx.valeur(
        QStringLiteral("SELECT name FROM %1.sqlite_master WHERE type IN ('table', 'view') AND name = ? COLLATE NOCASE")
            .arg(guillemets(alias)),
        {tableSource});
    if (trouvee.isNull())
        throw ErreurBase(QStringLiteral("Table %1 introuvable dans %2").arg(tableSource, cheminSource));
    // Only a TEMP view of that name is dropped; a real table of that name is left in place.
    if (TableExiste(cnx, nomLien))
        SupprimerTableLiee(cnx, nomLien);
    cnx.executer(QStringLiteral("CREATE TEMP VIEW %1 AS SELECT * FROM %2.%3")
                     .arg(guillemets(nomLien), guillemets(alias), guillemets(trouvee.toString())));
}

void SupprimerTableLiee(const Connexion& cnx, const QString& nomLien)
{
    // Only links are dropped here: a real table of that name is personal data and stays.
    Requete r = cnx.preparer(QStringLiteral("SELECT name FROM sqlite_temp_master WHERE type = 'view'"));
    // Names are gathered first and dropped after the loop, so nothing is dropped while the query
    // still walks sqlite_temp_master.
    QStringList aSupprimer;
    while (r.suivante()) {
        const QString nom = r.colonne(0).toString();
        if (QString::compare(nom, nomLien, Qt::CaseInsensitive) == 0)
            aSupprimer << nom;
    }
    for (const QString& nom : aSupprimer)
        cnx.executer(QStringLiteral("DROP VIEW temp.%1").arg(guillemets(nom)));
}

void DetacherSource(const Connexion& cnx, const QString& cheminSource)
{
    // Paths are compared canonically, so the file is detached under every alias it was attached
    // with, whatever path was used.
    const QString voulu = cheminCanonique(cheminSource);
    Requete r = cnx.preparer(QStringLiteral("PRAGMA database_list"));
    QStringList aDetacher;
    while (r.suivante()) {
        const QString alias = r.colonne(1).toString();
        const QString fichier = r.colonne(2).toString();
        if (alias != QStringLiteral("main") && alias != QStringLiteral("temp") && !fichier.isEmpty() &&
            cheminCanonique(fichier) == voulu)
            aDetacher << alias;
    }
    for (const QString& alias : aDetacher)
        cnx.detacher(alias);
}
