/*
 * Turns a database error into a message for the collector and, for a refused write, into what the
 * card does with its edits. While ArretEnCours holds, the edits are always dropped after a plain
 * notice. An error whose code EcritureImpossible does not flag keeps them for a later attempt.
 * Only for a write that cannot succeed is the collector asked, and the answer decides.
 */
#include "shell/RefusEcriture.h"

#include "data/Connexion.h"
#include "platform/Messages.h"
#include "shell/Demarrage.h"

SuiteRefus SignalerRefusEcriture(const ErreurBase& erreur)
{
    const QString titre = QStringLiteral("Erreur");
    // Checked before the error's kind: at this point no answer could keep the card open, so no
    // question is asked.
    if (ArretEnCours()) {
        AfficherMessage(erreur.message() + QStringLiteral("\n\nLes modifications de la fiche n'ont pas été enregistrées."),
            Boutons::OK, Icone::Exclamation, titre);
        return SuiteRefus::Abandonner;
    }
    if (!EcritureImpossible(erreur.code())) {
        AfficherMessage(erreur.message(), Boutons::OK, Icone::Exclamation, titre);
        return SuiteRefus::Garder;
    }
    // Dropping what was typed is the user's decision: the default keeps it.
    const Reponse reponse = AfficherMessage(erreur.message()
            + QStringLiteral("\n\nLes modifications de la fiche ne peuvent pas être enregistrées. Voulez-vous les "
                             "abandonner et revenir aux valeurs enregistrées ?"),
        Boutons::OuiNon, Icone::Exclamation, titre, 2);
    return reponse == Reponse::Oui ? SuiteRefus::Abandonner : SuiteRefus::Garder;
}

// Only informs; the caller has already disabled the grid, as chargerDetention does before calling
// it.
void SignalerLectureImpossible(const ErreurBase& erreur)
{
    AfficherMessage(erreur.message()
            + QStringLiteral("\n\nCe que la collection détient de cette fiche ne peut pas être lu : la grille reste "
                             "vide et ne peut pas être modifiée."),
        Boutons::OK, Icone::Exclamation, QStringLiteral("Erreur"));
}
