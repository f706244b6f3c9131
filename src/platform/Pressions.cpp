#include "platform/Pressions.h"

#include "platform/Dialogues.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QHash>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWindow>

namespace {

class ReglesPressions : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    bool pressionSouris(QWindow* fenetre, QMouseEvent* evenement);
    bool repetitionRetenue(const QKeyEvent* evenement);

    // The window of the last press: Qt pairs a press with the one before it only. A window that has closed
    // since is gone from here too.
    QPointer<QWindow> m_pression;
    // The window whose gesture goes nowhere, from the second press of a double click begun elsewhere until
    // its button is released.
    QPointer<QWindow> m_retenue;

    // What stood when a key was pressed: its repeats go on only while it still stands.
    struct Touche {
        unsigned long long fenetresOuvertes = 0;  // the modal windows opened so far
        bool avecModale = false;                  // a modal window was up
        QPointer<QWindow> modale;                 // which
        quint64 relachee = 0;                     // the instant of its last release
    };
    QHash<int, Touche> m_touches;
};

bool ReglesPressions::eventFilter(QObject* objet, QEvent* evenement)
{
    switch (evenement->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
        // Decided where the window system delivers the mouse, before the window hands it to a widget.
        if (objet->isWindowType() && evenement->spontaneous())
            return pressionSouris(static_cast<QWindow*>(objet), static_cast<QMouseEvent*>(evenement));
        return false;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        return repetitionRetenue(static_cast<QKeyEvent*>(evenement));
    case QEvent::ShortcutOverride:
        // A repeat held back is no shortcut either: taken as an ordinary key, it is then held back as one.
        if (repetitionRetenue(static_cast<QKeyEvent*>(evenement))) {
            evenement->accept();
            return true;
        }
        return false;
    default:
        return false;
    }
}

bool ReglesPressions::pressionSouris(QWindow* fenetre, QMouseEvent* evenement)
{
    if (evenement->type() == QEvent::MouseButtonPress) {
        QWindow* precedente = m_pression.data();
        m_pression = fenetre;
        m_retenue = nullptr;
        // Qt marks the second press of a double click, paired by time and distance alone. Begun in another
        // window, or in one that closed since (a button that closed its box, a box that opened under the
        // pointer), it is no gesture of this window's: were it an ordinary press here, its release would
        // make a click, and answer the question just opened or open what lies beneath.
        if (!(evenement->flags() & Qt::MouseEventCreatedDoubleClick) || precedente == fenetre)
            return false;
        m_retenue = fenetre;
        return true;
    }
    if (!m_retenue || m_retenue.data() != fenetre)
        return false;
    // The double click, the moves with the button held and the release go nowhere too: a list clicks on a
    // release over the entry it last pressed, the card's picture opens on a release alone.
    if (evenement->type() == QEvent::MouseButtonRelease && evenement->buttons() == Qt::NoButton)
        m_retenue = nullptr;
    return evenement->type() != QEvent::MouseMove || evenement->buttons() != Qt::NoButton;
}

bool ReglesPressions::repetitionRetenue(const QKeyEvent* evenement)
{
    const int touche = evenement->key();
    const auto tenue = m_touches.find(touche);
    const bool connue = tenue != m_touches.end();
    if (!evenement->isAutoRepeat()) {
        const quint64 instant = evenement->timestamp();
        if (evenement->type() == QEvent::KeyRelease) {
            if (connue)
                tenue->relachee = instant;
            return false;
        }
        // The X server sends a key held down as a release and a press at the same instant; Qt marks the
        // pair as a repeat only when the press already waits behind the release, and otherwise hands on
        // both as the user's. No hand releases and presses a key within the same millisecond: such a press
        // is a repeat. (Events made by code carry no instant.)
        if (!connue || instant == 0 || tenue->relachee != instant) {
            // The user's press; what stands now is what its repeats need. Its shortcut override, which
            // comes first, records nothing.
            if (evenement->type() == QEvent::KeyPress) {
                QWindow* modale = QGuiApplication::modalWindow();
                m_touches.insert(touche, Touche {FenetresModalesOuvertes(), modale != nullptr, modale, 0});
            }
            return false;
        }
    }
    // A key whose press the program never saw (held before it had the keyboard) repeats as it always did.
    if (!connue)
        return false;
    QWindow* modale = QGuiApplication::modalWindow();
    return tenue->fenetresOuvertes != FenetresModalesOuvertes() || tenue->avecModale != (modale != nullptr) ||
        tenue->modale.data() != modale;
}

}  // namespace

void InstallerReglesPressions()
{
    static QPointer<QObject> regles;
    QCoreApplication* application = QCoreApplication::instance();
    if (regles || !application)
        return;
    regles = new ReglesPressions(application);
    application->installEventFilter(regles);
}
