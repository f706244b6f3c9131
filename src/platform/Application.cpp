/*
 * The application object. While it is built, every descriptor beyond the standard three is marked
 * close-on-exec, so no program started later inherits it. Its notify wraps all event delivery. A
 * failure that escapes a handler becomes a message, and memory exhaustion gets its own wording.
 * The event is then reported as unhandled and the loop goes on.
 */
#include "platform/Application.h"

#include "platform/Messages.h"

#include <cstdlib>
#include <exception>
#include <new>

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

ApplicationOrvalen::ApplicationOrvalen(int& argc, char** argv) : QApplication(argc, argv)
{
    // Marked before any window exists, so nothing the program launches can have inherited a
    // descriptor first.
    GarderDescripteursPourSoi();
}

void GarderDescripteursPourSoi()
{
    const auto garder = [](int descripteur) {
        // A negative result means the descriptor is not open, and it is skipped. A descriptor
        // already marked is left as it is.
        const int drapeaux = ::fcntl(descripteur, F_GETFD);
        if (drapeaux >= 0 && !(drapeaux & FD_CLOEXEC))
            ::fcntl(descripteur, F_SETFD, drapeaux | FD_CLOEXEC);
    };
    if (DIR* liste = ::opendir("/proc/self/fd")) {
        while (const dirent* entree = ::readdir(liste)) {
            char* fin = nullptr;
            const long descripteur = std::strtol(entree->d_name, &fin, 10);
            // Entries "." and ".." fail the number check, and 0 to 2 are kept inheritable.
            if (fin != entree->d_name && *fin == '\0' && descripteur > STDERR_FILENO)
                garder(int(descripteur));
        }
        ::closedir(liste);
        return;
    }
    // Without /proc, the descriptors a start command may pass are the first ones.
    for (int descripteur = STDERR_FILENO + 1; descripteur < 1024; ++descripteur)
        garder(descripteur);
}

QString MessageErreurNonTraitee(const QString& texte)
{
    const QString suite = QStringLiteral("L'opération en cours n'a pas été terminée ; le programme continue.");
    if (texte.isEmpty())
        return QStringLiteral("Une erreur imprévue est survenue.\n\n%1").arg(suite);
    return QStringLiteral("Une erreur est survenue :\n%1\n\n%2").arg(texte, suite);
}

QString MessageMemoireInsuffisante()
{
    return QStringLiteral("La mémoire a manqué pour terminer l'opération en cours : elle n'a pas été terminée. "
                          "Fermez d'autres programmes ou des fenêtres d'Orvalen, puis recommencez.");
}

bool ApplicationOrvalen::notify(QObject* destinataire, QEvent* evenement)
{
    // The message is shown once the exception is caught, outside any handler that was interrupted.
    QString message;
    try {
        return QApplication::notify(destinataire, evenement);
    } catch (const std::bad_alloc&) {
        message = MessageMemoireInsuffisante();
    } catch (const std::exception& e) {
        message = MessageErreurNonTraitee(QString::fromUtf8(e.what()));
    } catch (...) {
        message = MessageErreurNonTraitee(QString());
    }
    AfficherMessage(message, Boutons::OK, Icone::Critique, QStringLiteral("Erreur"));
    // The failed event is reported as not handled.
    return false;
}
