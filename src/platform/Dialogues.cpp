/*
 * Counts the program's modal windows and runs every stop registered for a live control just before
 * each one opens; MontrerModal does that step, then hands the dialog to the platform's displayer,
 * whose Qt form waits in the dialog's exec.
 */
#include "platform/Dialogues.h"

#include "platform/Plateforme.h"

#include <QDialog>
#include <QHash>

namespace {

unsigned long long fenetresOuvertes = 0;

QHash<QObject*, std::function<void()>>& repetitions()
{
    static QHash<QObject*, std::function<void()>> r;
    return r;
}

}  // namespace

AfficheurDialogues::~AfficheurDialogues() = default;

int AfficheurDialoguesQt::montrerModal(QDialog& dialogue)
{
    return dialogue.exec();
}

int MontrerModal(QDialog& dialogue)
{
    AvantFenetreModale();
    return Plateforme().dialogues->montrerModal(dialogue);
}

void AvantFenetreModale()
{
    ++fenetresOuvertes;
    // The stops are copied before any runs, so a stop that destroys its control, and so removes
    // its entry, cannot disturb the list being walked.
    const QList<std::function<void()>> arrets = repetitions().values();
    for (const auto& arreter : arrets)
        arreter();
}

void ArreterAvantFenetreModale(QObject* controle, std::function<void()> arreter)
{
    repetitions().insert(controle, std::move(arreter));
    QObject::connect(controle, &QObject::destroyed, [](QObject* o) { repetitions().remove(o); });
}

unsigned long long FenetresModalesOuvertes()
{
    return fenetresOuvertes;
}
