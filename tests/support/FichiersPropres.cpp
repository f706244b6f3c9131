/*
 * Builds the data rows for cases about the program's own files and turns each row's spelling into
 * a real path on disk. LignesFichiersPropres declares four columns and adds one row per writer,
 * file and spelling. A case then passes its row's name and spelling to CheminOrthographie, which
 * makes the file if needed, plus any link that spelling needs. OctetsFichier reads a file back, so
 * a case can compare its bytes before and after a refused write.
 */
#include "support/FichiersPropres.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

#include <unistd.h>

// Row count: with the default writers {QString()} and `autres` false, 1 × 4 files × 6 spellings
// gives 24 rows; with `autres` true, 1 × 6 × 6 gives 36.
void LignesFichiersPropres(const QStringList& ecrivains, bool autres)
{
    QTest::addColumn<QString>("ecrivain");
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QString>("quoi");
    QTest::addColumn<QString>("orthographe");
    QList<QPair<QString, QString>> fichiers = {{QStringLiteral("ovlcfr02.mdb"), QStringLiteral("la base personnelle")},
        {QStringLiteral("FR_BIN.DOV"), QStringLiteral("le catalogue")},
        {QStringLiteral("orvalen.MDW"), QStringLiteral("le fichier du groupe de travail")},
        {QStringLiteral("FR_BIN.DOV-journal"), QStringLiteral("un journal du catalogue")}};
    if (autres)
        fichiers += {{QStringLiteral("OVFRANCE.HLP"), QStringLiteral("le fichier d'aide")},
            {QStringLiteral("CarteDepartements.png"), QStringLiteral("la carte des départements")}};
    for (const QString& ecrivain : ecrivains) {
        for (const auto& [nom, quoi] : fichiers) {
            for (const char* orthographe : {"tel quel", "./", "..", "casse", "lien symbolique", "lien physique"}) {
                // An empty writer leaves its prefix out, so a tag reads "FR_BIN.DOV, ./" rather
                // than starting with ", ", and each writer, file and spelling gets its own tag.
                const QString ligne = (ecrivain.isEmpty() ? QString() : ecrivain + QStringLiteral(", ")) + nom +
                    QStringLiteral(", ") + QString::fromUtf8(orthographe);
                QTest::newRow(qPrintable(ligne)) << ecrivain << nom << quoi << QString::fromUtf8(orthographe);
            }
        }
    }
}

QString CheminOrthographie(
    const DossierTest& dossier, const QString& nom, const QString& orthographe, const QTemporaryDir& ailleurs)
{
    const QString fichier = dossier.fichier(nom);
    // The file is written only when absent, so a fixture's own content is kept; a failed open is
    // ignored and the path is still returned.
    if (!QFileInfo::exists(fichier)) {
        QFile f(fichier);
        if (f.open(QIODevice::WriteOnly))
            f.write("contenu du fichier " + nom.toUtf8());
    }
    const QString dossierTest = dossier.chemin();
    if (orthographe == QLatin1String("./"))
        return dossierTest + QStringLiteral("/./") + nom;
    if (orthographe == QLatin1String(".."))
        return dossierTest + QStringLiteral("/../") + QFileInfo(dossierTest).fileName() + QLatin1Char('/') + nom;
    if (orthographe == QLatin1String("casse")) {
        // A name that differs from the file's only by its case: another file here, but the one the program would
        // take for its own at its next start.
        const QString autre = nom == nom.toUpper() ? nom.toLower() : nom.toUpper();
        return dossier.fichier(autre);
    }
    if (orthographe == QLatin1String("lien symbolique")) {
        const QString lien = QDir(ailleurs.path()).filePath(QStringLiteral("lien-") + nom);
        // The result of QFile::link is not checked; the link's path is returned either way.
        QFile::link(fichier, lien);
        return lien;
    }
    if (orthographe == QLatin1String("lien physique")) {
        // The hard link shares the file's data under a different name with a ".txt" ending, so a
        // write through it lands in the program's file.
        const QString lien = dossier.fichier(QStringLiteral("copie-") + nom + QStringLiteral(".txt"));
        ::link(QFile::encodeName(fichier).constData(), QFile::encodeName(lien).constData());
        return lien;
    }
    return fichier;
}

QByteArray OctetsFichier(const QString& chemin)
{
    QFile f(chemin);
    // "(absent)" stands for any file that cannot be opened, so comparing bytes before and after
    // also shows whether a write created the file.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(absent)");
}
