#include "platform/Pressions.h"

#include "platform/Dialogues.h"

#include <QApplication>
#include <QHash>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QStyleHints>
#include <QWidget>
#include <QWindow>

namespace {

class ReglesPressions : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    bool pressionSouris(QWindow* fenetre, QMouseEvent* evenement);
    bool suitUnePressionRetenue(const QMouseEvent* evenement) const;
    bool repetitionRetenue(const QKeyEvent* evenement);

    // What the last press went to: Qt pairs a press with the one before it only. Null when it went
    // nowhere, or when what it went to is gone since (the button of a box that closed).
    QPointer<QObject> m_cible;
    // Whether the last press went nowhere, and its instant and place.
    bool m_pressionRetenue = false;
    quint64 m_instant = 0;
    QPointF m_position;
    // The window whose gesture goes nowhere, from a press held back until its button is released.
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

// The widget a press at `position` of `fenetre` is delivered to (the window itself for a window without
// one): the one under the pointer, as the window hands presses on.
QObject* CibleDe(QWindow* fenetre, QPointF position)
{
    const QWidgetList fenetres = QApplication::topLevelWidgets();
    for (QWidget* principale : fenetres) {
        if (principale->windowHandle() != fenetre)
            continue;
        QWidget* dessous = principale->childAt(position.toPoint());
        return dessous ? dessous : principale;
    }
    return fenetre;
}

bool ReglesPressions::suitUnePressionRetenue(const QMouseEvent* evenement) const
{
    if (!m_pressionRetenue || evenement->timestamp() < m_instant)
        return false;
    const QStyleHints* reglages = QGuiApplication::styleHints();
    const QPointF ecart = evenement->globalPosition() - m_position;
    const qreal distance = reglages->mouseDoubleClickDistance();
    return evenement->timestamp() - m_instant < quint64(reglages->mouseDoubleClickInterval()) &&
        qAbs(ecart.x()) <= distance && qAbs(ecart.y()) <= distance;
}

bool ReglesPressions::pressionSouris(QWindow* fenetre, QMouseEvent* evenement)
{
    if (evenement->type() == QEvent::MouseButtonPress) {
        QObject* cible = CibleDe(fenetre, evenement->position());
        // Qt marks the second press of a double click, paired by time and distance alone. It is the double
        // click of what the first press went to, and of nothing else: the first may have closed its window
        // (a box's button, the Zoom's picture), opened one under the pointer (a box's Oui that asks a last
        // question) or brought up another screen of the main window (a list's row that opens the card).
        // Were it an ordinary press there, its release would make a click: answer the question just opened,
        // open what lies beneath, the card's picture its Zoom. Qt pairs no third press with the second: the
        // third of a triple click comes unmarked, so a press that follows one that went nowhere, within the
        // double-click time and distance, goes nowhere too.
        const bool doubleClic = evenement->flags() & Qt::MouseEventCreatedDoubleClick;
        const bool retenue = suitUnePressionRetenue(evenement) || (doubleClic && m_cible.data() != cible);
        m_pressionRetenue = retenue;
        m_instant = evenement->timestamp();
        m_position = evenement->globalPosition();
        m_cible = retenue ? nullptr : cible;
        m_retenue = retenue ? fenetre : nullptr;
        return retenue;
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
