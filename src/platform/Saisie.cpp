/*
 * Asks for one line of text: DemanderTexte readies a modal window and passes the question to the
 * platform's saisie object, whose Qt form answers with the text or nothing.
 */
#include "platform/Saisie.h"

#include "platform/Messages.h"
#include "platform/Dialogues.h"
#include "platform/Plateforme.h"

#include <QApplication>
#include <QInputDialog>

BoiteSaisie::~BoiteSaisie() = default;

std::optional<QString> BoiteSaisieQt::demander(const QString& invite, const QString& titre, const QString& defaut)
{
    QInputDialog dialogue(QApplication::activeWindow());
    dialogue.setInputMode(QInputDialog::TextInput);
    dialogue.setWindowTitle(titre);
    dialogue.setLabelText(invite);
    dialogue.setTextValue(defaut);
    dialogue.setOkButtonText(QStringLiteral("OK"));
    dialogue.setCancelButtonText(QStringLiteral("Annuler"));
    // Any close other than OK, Escape or the window's own close included, gives no value rather
    // than an empty text.
    if (dialogue.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialogue.textValue();
}

std::optional<QString> DemanderTexte(const QString& invite, const QString& titre, const QString& defaut)
{
    AvantFenetreModale();
    return Plateforme().saisie->demander(invite, titre.isEmpty() ? TitreApplication : titre, defaut);
}
