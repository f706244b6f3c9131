/*
 * Reads the workgroup text file and judges it. `lire` classes the file as unreadable, empty, of
 * another format or read, and splits it into lines. `CompteAccepte` walks the lines after the
 * header. `DefautGroupeTravail` turns each class into a phrase, then asks for the program's
 * account with an empty password.
 */
#include "data/GroupeTravail.h"

#include <QFile>
#include <QStringList>

namespace {
const QString Entete = QStringLiteral("ORVALEN-GROUPE-DE-TRAVAIL 1");

enum class Lecture { Lu, Illisible, Vide, AutreFormat };

Lecture lire(const QString& chemin, QStringList& lignes)
{
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly))
        return Lecture::Illisible;
    const QByteArray octets = f.readAll();
    if (octets.isEmpty())
        return Lecture::Vide;
    // Lines split on LF alone; a CR ending the header is trimmed away below, and `CompteAccepte`
    // chops it from the other lines.
    lignes = QString::fromUtf8(octets).split(QLatin1Char('\n'));
    if (lignes.first().trimmed() != Entete)
        return Lecture::AutreFormat;
    return Lecture::Lu;
}
}  // namespace

bool CompteAccepte(const QString& cheminGroupeTravail, const QString& utilisateur, const QString& motDePasse)
{
    QStringList lignes;
    if (lire(cheminGroupeTravail, lignes) != Lecture::Lu)
        return false;
    for (QString ligne : lignes.mid(1)) {
        if (ligne.endsWith(QLatin1Char('\r')))
            ligne.chop(1);
        if (ligne.trimmed().isEmpty() || ligne.startsWith(QLatin1Char('#')))
            continue;
        const QStringList champs = ligne.split(QLatin1Char('\t'));
        if (champs.size() < 2 || champs.at(0) != QStringLiteral("compte"))
            continue;
        // Example: the line compte<TAB>utilisateur<TAB> accepts ("Utilisateur", "") because the
        // name ignores case, and so does a two-field line. The password must match exactly.
        const QString mot = champs.size() >= 3 ? champs.at(2) : QString();
        if (QString::compare(champs.at(1), utilisateur, Qt::CaseInsensitive) == 0 && mot == motDePasse)
            return true;
    }
    return false;
}

QString ContenuGroupeTravail()
{
    // The trailing tab leaves the third field empty, which is the empty password
    // `DefautGroupeTravail` requires.
    return Entete + QStringLiteral("\n# Comptes sous lesquels le programme ouvre ses bases.\ncompte\t") +
        UtilisateurProgramme + QStringLiteral("\t\n");
}

QString DefautGroupeTravail(const QString& cheminGroupeTravail)
{
    QStringList lignes;
    switch (lire(cheminGroupeTravail, lignes)) {
    case Lecture::Illisible:
        return QStringLiteral("il ne peut pas être lu");
    case Lecture::Vide:
        return QStringLiteral("le fichier est vide");
    case Lecture::AutreFormat:
        return QStringLiteral("ce n'est pas un fichier de groupe de travail du programme");
    case Lecture::Lu:
        break;
    }
    // The file is read a second time here.
    if (!CompteAccepte(cheminGroupeTravail, UtilisateurProgramme, QString()))
        return QStringLiteral("il ne contient pas le compte « %1 » sans mot de passe").arg(UtilisateurProgramme);
    return {};
}
