/*
 * Types text into a combo box as a user does: the window is shown and activated, the combo is
 * focused, and its text is selected with Ctrl+A and erased. Then each character and the closing
 * key go to the focused widget.
 */
#include "support/Clavier.h"

#include "support/Attente.h"

#include <QApplication>
#include <QComboBox>
#include <QtTest>

bool TaperDansCombo(QComboBox* combo, const QString& texte, Qt::Key fin)
{
    QWidget* fenetre = combo->window();
    fenetre->show();
    QApplication::setActiveWindow(fenetre);
    if (!QTest::qWaitForWindowActive(fenetre, AttenteMaximale))
        return false;
    combo->setFocus(Qt::MouseFocusReason);
    if (!QTest::qWaitFor([&] { return combo->hasFocus(); }, AttenteMaximale))
        return false;
    QWidget* cible = QApplication::focusWidget();
    QTest::keyClick(cible, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(cible, Qt::Key_Backspace);
    // QTest::keyClicks knows ASCII only: the other characters go as the key that writes them.
    for (const QChar c : texte) {
        // A Latin-1 character sends the key of its capital, so é goes as Key_Eacute (0xC9); beyond
        // Latin-1, only the event's text carries it.
        if (c.unicode() < 0x80)
            QTest::keyClick(cible, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, cible,
                c.unicode() < 0x100 ? Qt::Key(c.toUpper().unicode()) : Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    QTest::keyClick(cible, fin);
    // With Tab, the text only counts as typed once focus has also left the combo.
    return fin != Qt::Key_Tab || !combo->hasFocus();
}
