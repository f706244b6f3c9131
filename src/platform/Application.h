#pragma once
// The program's application object. A failure that reaches an event handler (a database that refuses a read,
// memory that runs out) would otherwise leave the event loop and end the program: here it is told to the
// collector and the program goes on with the next event.

#include <QApplication>

class ApplicationOrvalen : public QApplication {
public:
    ApplicationOrvalen(int& argc, char** argv);

    bool notify(QObject* destinataire, QEvent* evenement) override;
};

// Keeps every descriptor the program was given, beyond its standard three, from the processes it starts. The
// start command's lock is one: held by the program, it tells the next start that this one still runs, but a
// browser or mail client the program opened may outlive it and would then hold that lock in its place.
void GarderDescripteursPourSoi();

// The message shown for a failure that no handler caught, from its text (empty for a failure that has none).
QString MessageErreurNonTraitee(const QString& texte);
// The message shown when memory ran out during an event.
QString MessageMemoireInsuffisante();
