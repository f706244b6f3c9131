// The program's main (src/main.cpp) built with its start-up replaced by this look at the application
// main has prepared, so that no suite passes while main forgets what Qt's own dialogs, the style, the font
// or the locale need. Each argument asks one thing, answered on a line of its own: "style", "police",
// "langue", "<class>|<text>" for the word Qt's dialogs show for that text, "descripteur:<n>" for whether the
// descriptor n it was given is still open ("ouvert" or "fermé"), "lancer:<program>" for a program started as the
// desktop's opener is started for the collections screen's web site ("lancé" or "refusé"). Nothing else is
// started.

#include "shell/Demarrage.h"

#include <QApplication>
#include <QFont>
#include <QLocale>
#include <QProcess>
#include <QStyle>

#include <cstdio>

#include <fcntl.h>

// Stands for Main, by the target's definition.
bool ApplicationPreparee()
{
    const QStringList demandes = QCoreApplication::arguments().mid(1);
    for (const QString& demande : demandes) {
        QString reponse;
        if (demande == QStringLiteral("style")) {
            reponse = QApplication::style()->name();
        } else if (demande == QStringLiteral("police")) {
            reponse = QStringLiteral("%1 %2").arg(QApplication::font().family()).arg(QApplication::font().pointSizeF());
        } else if (demande == QStringLiteral("langue")) {
            reponse = QLocale().name();
        } else if (demande.startsWith(QStringLiteral("descripteur:"))) {
            const int descripteur = demande.section(u':', 1).toInt();
            reponse = ::fcntl(descripteur, F_GETFD) >= 0 ? QStringLiteral("ouvert") : QStringLiteral("fermé");
        } else if (demande.startsWith(QStringLiteral("lancer:"))) {
            reponse = QProcess::startDetached(demande.section(u':', 1), {}) ? QStringLiteral("lancé")
                                                                            : QStringLiteral("refusé");
        } else if (const qsizetype barre = demande.indexOf(u'|'); barre > 0) {
            reponse = QCoreApplication::translate(
                demande.left(barre).toUtf8().constData(), demande.mid(barre + 1).toUtf8().constData());
        } else {
            reponse = QStringLiteral("(demande inconnue : %1)").arg(demande);
        }
        std::printf("%s\n", reponse.toUtf8().constData());
    }
    std::fflush(stdout);
    return false;
}
