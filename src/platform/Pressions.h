#pragma once
// What a press of the mouse or of a key means, decided once for every window of the program; installed at
// start-up, before the first window opens.
//
// A click's gesture acts once, where it began. Qt pairs two presses by their time and distance alone: the
// first press of a double click may close the window it lands in (a box's button, the Zoom's picture), open
// another under the pointer (a box's Oui that asks a last question) or bring up another screen of the main
// window (a want-list row that opens the card, whose picture then lies under the pointer). The second press
// goes to what the first went to, or nowhere: when the widget under the pointer is no longer the one the
// first press went to, the second goes nowhere, nor do its moves and its release. What lies beneath is left
// exactly as it was (no click, no selection, no focus), and a window just opened under the pointer gets
// nothing. A press that follows one that went nowhere, within the double-click time and distance (the
// third of a triple click), goes nowhere too. Two presses on one widget are its double click.
//
// A key held down answers no window it did not open. The repeats of a key pressed before a modal window
// opened or closed go nowhere until the key is released: Escape held on a card whose close asks a question
// would answer it with its first repeat, and ask it again with the next. One press, one question; the user
// presses again once it is answered.
void InstallerReglesPressions();
