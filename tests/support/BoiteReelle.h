#pragma once
// The program's own message box, really shown (offscreen), for the cases that are about the box's window
// itself: what a press or a key held down does to it and to the window beneath it. While it is up, a
// script works it as the user does, with presses of the mouse and of keys sent to its window as the window
// system sends them. Every other case answers its messages through PlateformeScriptee.

#include "platform/Messages.h"

#include <QList>
#include <QPoint>

#include <functional>
#include <memory>

class QMessageBox;
class QPushButton;
class QWindow;
class RemplacementServices;

class BoiteReelle {
public:
    // While it lives, every message of the program is this box.
    BoiteReelle();
    // Scripts left over fail the current test.
    ~BoiteReelle();
    BoiteReelle(const BoiteReelle&) = delete;
    BoiteReelle& operator=(const BoiteReelle&) = delete;

    // The next box shown runs `script` once it is up, in its own event loop; a box without a script fails
    // the test and is closed as Escape closes it. A box the script leaves up is closed the same way once a
    // test's longest wait is over (support/Attente.h) and fails the test: nothing waits for ever.
    void repondre(std::function<void(QMessageBox&)> script);

    QList<Message> messages() const;
    QList<Reponse> reponses() const;  // what each box returned

    struct Etat;

private:
    std::shared_ptr<Etat> m_etat;
    std::unique_ptr<RemplacementServices> m_remplacement;
};

// The button of the box that gives `reponse`.
QPushButton* BoutonDe(QMessageBox& boite, Reponse reponse);
// Moves the box so that the middle of `bouton` stands at `global`: the window it covers lies under the
// pointer once the box is gone. False when the box could not be moved there.
bool PlacerBoutonSur(QMessageBox& boite, QPushButton* bouton, QPoint global);
// A press and a release of the left button at `global` on `fenetre`, as the window system delivers them.
// The next press comes within the double-click time (QTest puts that time after every release so that its
// clicks never pair).
void CliquerDansFenetre(QWindow* fenetre, QPoint global);
// A press or a release of `touche` sent to `fenetre` as the window system delivers it; `repetee` marks the
// repeat of a key held down. A press that is no repeat comes a few milliseconds after what went before, as
// a hand's does.
void ToucheDansFenetre(QWindow* fenetre, int touche, bool pressee, bool repetee = false);
// The repeat of a key held down as Qt sometimes reads it from the X server: a release and a press of the
// same instant, neither marked as a repeat.
void RepetitionNonMarquee(QWindow* fenetre, int touche);
// `nombre` repeats of a key held down (its press sent before), as Qt reads them from the X server: a
// release and a press each, marked as a repeat, but every third one, which is not.
void RepetitionsDeTouche(QWindow* fenetre, int touche, int nombre);
