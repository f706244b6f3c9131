#pragma once
// What a press of the mouse or of a key means, decided once for every window of the program; installed at
// start-up, before the first window opens.
//
// A double click counts only when its two presses land in one window, as a desktop pairs them. Qt pairs two
// presses by their time and distance alone: the second press of a double click whose first press answered
// a question would reach the window beneath the closed box as a double click, and open whatever lies under
// the pointer. There it is an ordinary press where it lands: it selects, it opens nothing.
//
// A key held down answers no window it did not open. The repeats of a key pressed before a modal window
// opened or closed go nowhere until the key is released: Escape held on a card whose close asks a question
// would answer it with its first repeat, and ask it again with the next. One press, one question; the user
// presses again once it is answered.
void InstallerReglesPressions();
