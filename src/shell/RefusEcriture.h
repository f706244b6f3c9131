#pragma once
// What a card does with its edits when the database refused to store them. A lock or a full disk may
// pass: the card keeps what was typed and writes it at the next leave. A file or folder that cannot be
// written stays so until someone changes it, and a card that kept its edits for it could never be left:
// the collector is asked whether to set them aside. While the program shuts down nothing can wait, and
// the collector is told that the edits were not stored.

class ErreurBase;

enum class SuiteRefus {
    Garder,     // the edits stay on the card, still to be written
    Abandonner  // the edits are dropped: the card shows what is stored and may be left
};

SuiteRefus SignalerRefusEcriture(const ErreurBase& erreur);

// A card's holdings that cannot be read (the database damaged, a table gone): the grid stays empty and takes
// nothing, and the collector is told why, so that an empty grid is never taken for nothing held.
void SignalerLectureImpossible(const ErreurBase& erreur);
