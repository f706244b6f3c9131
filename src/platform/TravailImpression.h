#pragma once
// A print to a print server is painted into a file the print system makes in its temporary folder; when the
// painter ends, that file is sent to the server whole and then removed, and Qt's printer does nothing when
// told to abort. So the pages painted before the collector stops would still be printed. The file is found
// among the files the program opened while the print was painted, and its name removed before the painter
// ends: the print system then has nothing to send and drops the job it made.

#include <QString>

#include <set>
#include <utility>

#include <sys/types.h>

// The folder the print system makes its file in: $TMPDIR when it is set and writable, else /tmp.
QString DossierTemporaireImpression();

// The files open when a print begins, so that those it opens later in `dossier` are told from them.
class TravailImpression {
public:
    explicit TravailImpression(const QString& dossier = DossierTemporaireImpression());

private:
    friend void RetirerTravailImpression(const TravailImpression& travail);
    QString m_dossier;
    // When the open files could not be listed, nothing is known to be the print's.
    bool m_note = false;
    std::set<std::pair<dev_t, ino_t>> m_ouverts;
};

// Removes the name of every regular file opened for writing since `travail` was noted that lies straight in
// its folder, as long as that name still leads to the file opened. The files stay open: the painter still
// writes to them until it ends.
void RetirerTravailImpression(const TravailImpression& travail);
