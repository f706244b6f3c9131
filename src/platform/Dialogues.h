#pragma once
// Showing the program's own modal dialogs: the one place that waits for the user, so that tests can
// answer a dialog by working its controls instead of blocking.

#include <functional>

class QDialog;
class QObject;

class AfficheurDialogues {
public:
    virtual ~AfficheurDialogues();
    // Shows the dialog modal and returns when it closes; the dialog's result.
    virtual int montrerModal(QDialog& dialogue) = 0;
};

class AfficheurDialoguesQt : public AfficheurDialogues {
public:
    int montrerModal(QDialog& dialogue) override;
};

int MontrerModal(QDialog& dialogue);

// Every modal window of the program opens after this. Such a window takes the mouse's release from the
// control pressed beneath it: a slider paging while held would never see the release and would go on
// behind the window, each page perhaps asking again. So what repeats stops here, before the window asks
// anything; the user presses again once it is answered.
void AvantFenetreModale();
// A control that repeats on its own while held (a slider paging) says here how it stops, for as long as it
// lives.
void ArreterAvantFenetreModale(QObject* controle, std::function<void()> arreter);
// How many modal windows have opened since the program started: a handler that sees it change while it
// dealt with a press knows that the press's release went to a window.
unsigned long long FenetresModalesOuvertes();
