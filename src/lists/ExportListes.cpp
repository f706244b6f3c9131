/*
 * Builds the exchange text of a list and writes it to disk. Each row's number is followed by its
 * condition cells. The designation is left out. The text is converted to Windows-1252 at the end.
 * Both writing the file and checking it beforehand pass their result through one wording: success
 * gives an empty string, and failure gives a sentence naming the file and the reason. NumerosListe
 * joins the row numbers of a list.
 */
#include "lists/ExportListes.h"

#include "collections/Correspondances.h"
#include "data/Conditions.h"
#include "data/EcritureFichier.h"

#include <QDir>

QByteArray TexteEchange(const QList<QStringList>& lignes, bool manques)
{
    // The header holds one field for the number and then one per condition, in the same order the
    // cells are written below.
    QStringList entete = {QStringLiteral("DALLAY")};
    for (const Condition& c : Conditions)
        entete << c.colonneEchange;
    QString texte = entete.join(QLatin1Char(',')) + QStringLiteral("\r\n");
    for (const QStringList& l : lignes) {
        QStringList champs = {l.value(0)};
        for (std::size_t i = 0; i < Conditions.size(); ++i) {
            // A row's condition cells follow its number and its designation.
            const QString cellule = l.value(2 + int(i));
            if (manques)
                champs << (cellule == QLatin1String("x") || cellule == QLatin1String("1") ? QStringLiteral("1") : QString());
            else
                champs << cellule;
        }
        texte += champs.join(QLatin1Char(',')) + QStringLiteral("\r\n");
    }
    return VersWindows1252(texte);
}

namespace {

QString phraseEcriture(const QString& chemin, const EcritureFichier& ecriture)
{
    if (ecriture.reussie())
        return {};
    // Only a failure at creation uses the "create" sentence; a failure at any other step uses the
    // "write" one.
    const QString phrase = ecriture.echec == EcritureFichier::Etape::Creation
        ? QStringLiteral("Impossible de créer le fichier %1 : %2")
        : QStringLiteral("Impossible d'écrire le fichier %1 : %2");
    return phrase.arg(QDir::toNativeSeparators(chemin), ecriture.raison);
}

}  // namespace

QString EcrireFichierEchange(const QString& chemin, const QByteArray& octets)
{
    return phraseEcriture(chemin, EcrireFichierVerifie(chemin, octets));
}

QString RefusFichierEchange(const QString& chemin)
{
    return phraseEcriture(chemin, VerifierEcriture(chemin));
}

QString NumerosListe(const QList<QStringList>& lignes)
{
    QStringList numeros;
    for (const QStringList& l : lignes)
        numeros << l.value(0);
    // For rows numbered "12" and "15" this gives "12, 15"; no rows give an empty string.
    return numeros.join(QStringLiteral(", "));
}
