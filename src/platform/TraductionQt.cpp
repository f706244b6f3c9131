#include "platform/TraductionQt.h"

#include <QCoreApplication>
#include <QString>
#include <QTranslator>

#include <cstring>

namespace {

struct Mot {
    const char* contexte;  // the Qt class that asks for it
    const char* source;
    const char* francais;
};

// Qt marks some of these with a note on the platforms that use them, which says nothing of their meaning:
// they are matched on the class and the text alone.
constexpr Mot Mots[] = {
    {"QPrintSettingsOutput", "Double Sided Printing", "Impression recto verso"},
    {"QPrintSettingsOutput", "Off", "Désactivée"},
    {"QPrintSettingsOutput", "Long side binding", "Reliure côté long"},
    {"QPrintSettingsOutput", "Short side binding", "Reliure côté court"},
    {"QPrintPropertiesWidget", "Advanced", "Avancé"},
    {"QAbstractFileIconProvider", "Folder", "Dossier"},
    {"QAbstractFileIconProvider", "Drive", "Disque"},
    {"QAbstractFileIconProvider", "Shortcut", "Lien symbolique"},
    {"QAbstractFileIconProvider", "Unknown", "Inconnu"},
};

class ComplementsTraductionQt : public QTranslator {
public:
    using QTranslator::QTranslator;

    QString translate(const char* contexte, const char* source, const char*, int) const override
    {
        if (!contexte || !source)
            return {};
        for (const Mot& mot : Mots) {
            if (std::strcmp(mot.contexte, contexte) == 0 && std::strcmp(mot.source, source) == 0)
                return QString::fromUtf8(mot.francais);
        }
        return {};
    }

    bool isEmpty() const override { return false; }
};

}  // namespace

QTranslator* InstallerComplementsTraductionQt()
{
    QCoreApplication* application = QCoreApplication::instance();
    if (!application)
        return nullptr;
    auto* traduction = new ComplementsTraductionQt(application);
    QCoreApplication::installTranslator(traduction);
    return traduction;
}
