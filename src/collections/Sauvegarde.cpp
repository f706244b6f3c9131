#include "collections/Sauvegarde.h"

#include "data/EcritureFichier.h"
#include "data/FichiersProgramme.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include <sqlite3.h>

#include <cerrno>
#include <cstdio>

#include <unistd.h>

namespace {

// The path a file has, or would have once written, with links and "." or ".." resolved: two spellings of one
// file compare equal.
QString cheminResolu(const QString& chemin)
{
    const QFileInfo info(chemin);
    if (info.exists())
        return info.canonicalFilePath();
    const QString dossier = QFileInfo(info.absolutePath()).canonicalFilePath();
    return dossier.isEmpty() ? info.absoluteFilePath() : QDir(dossier).filePath(info.fileName());
}

QString raisonSqlite(sqlite3* db, int code)
{
    return RaisonSqlite(
        code, QString::fromUtf8(db && sqlite3_errcode(db) == code ? sqlite3_errmsg(db) : sqlite3_errstr(code)));
}

ErreurBase echec(const QString& raison, int code = 0)
{
    return ErreurBase(QStringLiteral("La sauvegarde n'a pas pu être faite.\n%1").arg(raison), code);
}

// The database `perso` copied page by page into the empty file `chemin`, under one read transaction of the
// source: a writer elsewhere is either wholly in the copy or not at all.
void copierBase(const Connexion& perso, const QString& chemin)
{
    sqlite3* copie = nullptr;
    int rc = sqlite3_open_v2(QFile::encodeName(chemin).constData(), &copie, SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK) {
        const QString raison = raisonSqlite(copie, rc);
        sqlite3_close(copie);
        throw echec(raison, rc);
    }
    // The copy is worth nothing until it is renamed into place: it needs no journal, and leaves none.
    sqlite3_exec(copie, "PRAGMA journal_mode = OFF", nullptr, nullptr, nullptr);
    sqlite3_backup* sauvegarde = sqlite3_backup_init(copie, "main", perso.poignee(), "main");
    if (!sauvegarde) {
        rc = sqlite3_errcode(copie);
        const QString raison = raisonSqlite(copie, rc);
        sqlite3_close(copie);
        throw echec(raison, rc);
    }
    // A writer elsewhere holds the file only for the moment of its commit: wait for it a little, as every
    // statement of the program does.
    QElapsedTimer attente;
    attente.start();
    rc = sqlite3_backup_step(sauvegarde, -1);
    while ((rc == SQLITE_BUSY || rc == SQLITE_LOCKED) && !attente.hasExpired(Connexion::DelaiOccupationMs)) {
        sqlite3_sleep(20);
        rc = sqlite3_backup_step(sauvegarde, -1);
    }
    const int fin = sqlite3_backup_finish(sauvegarde);
    if (rc == SQLITE_DONE)
        rc = fin;
    // SQLite says "disk I/O error" alone, whichever file failed; the copy is only written, so a read refused is
    // the personal database's disk failing, told as the start tells it.
    const QString raison = rc == SQLITE_OK ? QString()
        : rc == SQLITE_IOERR_READ          ? PhraseDisqueBasePerso(perso.chemin(), rc)
                                           : raisonSqlite(copie, rc);
    const int fermeture = sqlite3_close(copie);
    if (rc != SQLITE_OK)
        throw echec(raison, rc);
    if (fermeture != SQLITE_OK)
        throw echec(raisonSqlite(nullptr, fermeture), fermeture);
}

}  // namespace

QString RefusSauvegarde(const Connexion& perso, const QString& cible)
{
    if (!perso.estOuverte())
        return echec(QStringLiteral("La base personnelle n'est pas ouverte.")).message();
    // The personal database (the file this connection reads, wherever it lies) and every other file of the
    // program is refused before anything is made.
    if (cheminResolu(cible) == cheminResolu(perso.chemin()))
        return QStringLiteral("La sauvegarde ne peut pas remplacer la base personnelle elle-même : "
                              "choisissez un autre fichier.");
    if (const QString refus = RefusFichierDuProgramme(cible); !refus.isEmpty())
        return refus;
    const EcritureFichier ecriture = VerifierEcriture(cible);
    if (ecriture.reussie())
        return {};
    if (!ecriture.dossierRefuse.isEmpty())
        return echec(QStringLiteral("Impossible d'écrire dans le dossier %1 : %2")
                         .arg(QDir::toNativeSeparators(ecriture.dossierRefuse), ecriture.raison))
            .message();
    const QString phrase = ecriture.code == ELOOP ? QStringLiteral("Le fichier %1 n'a pas pu être écrit : %2.")
                                                  : QStringLiteral("Le fichier %1 n'a pas pu être remplacé : %2");
    return echec(phrase.arg(QDir::toNativeSeparators(cible), ecriture.raison)).message();
}

void SauvegarderBasePerso(const Connexion& perso, const QString& cible)
{
    if (const QString refus = RefusSauvegarde(perso, cible); !refus.isEmpty())
        throw ErreurBase(refus);

    // Behind links, as every file written for the collector, the backup is made or replaced where the last one
    // leads, and the links stay: renaming onto the name chosen would put a plain file in the first link's place.
    const QString fichier = CheminAuBoutDesLiens(cible);
    const QFileInfo infoCible(fichier);
    // A backup killed half-way left its file there, wherever the links led it.
    SupprimerTemporairesAbandonnes(infoCible.absolutePath());
    // Private while it is written: the backup gets its rights below, once whole.
    const FichierTemporaire temporaire = CreerTemporaire(infoCible, FinSauvegardeEnCours, 0600);
    if (!temporaire.cree())
        throw echec(QStringLiteral("Impossible d'écrire dans le dossier %1 : %2")
                        .arg(QDir::toNativeSeparators(infoCible.absolutePath()), temporaire.raison));
    const QString cheminTemporaire = temporaire.chemin;
    const QByteArray nomTemporaire = QFile::encodeName(cheminTemporaire);
    // The descriptor stays open until the file has the target's name or is removed: so long, a backup
    // starting meanwhile to the same target sees it in use and leaves it.
    bool enPlace = false;
    const auto liberer = qScopeGuard([&] {
        if (!enPlace)
            ::unlink(nomTemporaire.constData());
        ::close(temporaire.descripteur);
    });

    copierBase(perso, cheminTemporaire);
    // The backup gets the mode of the file it replaces, as every file written for the collector does, or a new
    // file's.
    if (!infoCible.exists())
        QFile::setPermissions(cheminTemporaire,
            QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser | QFile::ReadGroup |
                QFile::ReadOther);
    else if (const int erreur = GarderDroitsDuRemplace(temporaire.descripteur, fichier))
        throw echec(QStringLiteral("Le fichier %1 n'a pas pu être remplacé : %2")
                        .arg(QDir::toNativeSeparators(cible), RaisonSysteme(erreur)));
    // rename() replaces an existing target in one step, which QFile::rename does not.
    if (std::rename(nomTemporaire.constData(), QFile::encodeName(fichier).constData()) != 0) {
        const int erreur = errno;
        throw echec(QStringLiteral("Le fichier %1 n'a pas pu être remplacé : %2")
                        .arg(QDir::toNativeSeparators(cible), RaisonSysteme(erreur)));
    }
    enPlace = true;
}
