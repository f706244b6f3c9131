#pragma once
// What a press of the mouse or of a key means, decided once for every window of the program; installed at
// start-up, before the first window opens.
//
// A double click is one gesture, and acts once, in the window where it began. Qt pairs two presses by their
// time and distance alone: the first press of a double click may close the window it lands in (a box's
// button, the Zoom's picture) or open another under the pointer (a box's Oui that asks a last question).
// When its two presses do not land in one window, the second goes nowhere, nor do its moves and its
// release: the window beneath is left exactly as it was (no click, no selection, no focus), and a window
// just opened under the pointer gets nothing. Two presses in one window are its double click.
//
// A key held down answers no window it did not open. The repeats of a key pressed before a modal window
// opened or closed go nowhere until the key is released: Escape held on a card whose close asks a question
// would answer it with its first repeat, and ask it again with the next. One press, one question; the user
// presses again once it is answered.
void InstallerReglesPressions();
