/*
 * Puts a message service into the platform that shows real QMessageBox dialogs and drives each one
 * with a script the test queued beforehand. The constructor installs BoiteEcran through
 * RemplacementServices; both share one Etat. For each message, BoiteEcran takes the next script,
 * runs it from a zero-delay timer inside the box's event loop, and records the message and the
 * answer. A guard timer rejects any box still open after AttenteMaximale. The destructor reports
 * scripts that never found a box. Free helpers find a box's button, move a box under a point, and
 * send clicks and keys to a window.
 */
#include "support/BoiteReelle.h"

#include "platform/Plateforme.h"
#include "support/Attente.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <QtTest>

// Shared by BoiteReelle and BoiteEcran. Scripts are used first in, first out; messages and answers
// are appended in the order they are shown.
struct BoiteReelle::Etat {
    QList<std::function<void(QMessageBox&)>> scripts;
    QList<Message> messages;
    QList<Reponse> reponses;
};

namespace {

// qFail only records the failure at this file and line. The caller keeps running, so afficher
// still shows and closes the box.
void echouer(const QString& raison)
{
    QTest::qFail(raison.toUtf8().constData(), __FILE__, __LINE__);
}

QMessageBox* boiteAffichee()
{
    // Null when no modal widget is active or when the active one is not a QMessageBox.
    return qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
}

class BoiteEcran : public BoiteMessages {
public:
    explicit BoiteEcran(std::shared_ptr<BoiteReelle::Etat> etat) : m_etat(std::move(etat)) { }

    Reponse afficher(const Message& message) override
    {
        // The message is recorded before the script check, so messages() also lists messages the
        // test did not expect.
        m_etat->messages.append(message);
        std::function<void(QMessageBox&)> script;
        if (m_etat->scripts.isEmpty())
            echouer(QStringLiteral("Message inattendu : « %1 »").arg(message.texte));
        else
            script = m_etat->scripts.takeFirst();
        // Both run in the box's own event loop, once it is up.
        QTimer depart;
        depart.setSingleShot(true);
        // The timers are locals that live until afficher returns, so capturing script and message
        // by reference stays valid. A missing script (an unexpected message) rejects the box
        // instead of leaving it up.
        QObject::connect(&depart, &QTimer::timeout, [&script] {
            QMessageBox* boite = boiteAffichee();
            if (!boite)
                echouer(QStringLiteral("Aucune boîte à l'écran"));
            else if (script)
                script(*boite);
            else
                boite->reject();
        });
        QTimer garde;
        garde.setSingleShot(true);
        QObject::connect(&garde, &QTimer::timeout, [&message] {
            if (QMessageBox* boite = boiteAffichee()) {
                echouer(QStringLiteral("Boîte restée ouverte : « %1 »").arg(message.texte));
                boite->reject();
            }
        });
        // A zero interval fires at the first pass of the box's event loop, once the box is active.
        depart.start(0);
        garde.start(AttenteMaximale);
        // Returns only once the box is closed, by the script, by the empty-script reject or by the
        // guard.
        const Reponse reponse = BoiteMessagesQt().afficher(message);
        m_etat->reponses.append(reponse);
        return reponse;
    }

private:
    std::shared_ptr<BoiteReelle::Etat> m_etat;
};

}  // namespace

BoiteReelle::BoiteReelle() : m_etat(std::make_shared<Etat>())
{
    ServicesPlateforme services;
    services.messages = std::make_unique<BoiteEcran>(m_etat);
    m_remplacement = std::make_unique<RemplacementServices>(std::move(services));
}

BoiteReelle::~BoiteReelle()
{
    // The replacement is dropped before the check on leftover scripts.
    m_remplacement.reset();
    if (!m_etat->scripts.isEmpty())
        echouer(QStringLiteral("%1 boîte(s) attendue(s) jamais montrée(s)").arg(m_etat->scripts.size()));
}

void BoiteReelle::repondre(std::function<void(QMessageBox&)> script)
{
    m_etat->scripts.append(std::move(script));
}

QList<Message> BoiteReelle::messages() const
{
    return m_etat->messages;
}

QList<Reponse> BoiteReelle::reponses() const
{
    return m_etat->reponses;
}

QPushButton* BoutonDe(QMessageBox& boite, Reponse reponse)
{
    // Maps each Reponse to its standard button; the result is null when the box has no such
    // button.
    QMessageBox::StandardButton standard = QMessageBox::Ok;
    switch (reponse) {
    case Reponse::OK:
        standard = QMessageBox::Ok;
        break;
    case Reponse::Annuler:
        standard = QMessageBox::Cancel;
        break;
    case Reponse::Abandonner:
        standard = QMessageBox::Abort;
        break;
    case Reponse::Reessayer:
        standard = QMessageBox::Retry;
        break;
    case Reponse::Ignorer:
        standard = QMessageBox::Ignore;
        break;
    case Reponse::Oui:
        standard = QMessageBox::Yes;
        break;
    case Reponse::Non:
        standard = QMessageBox::No;
        break;
    }
    return qobject_cast<QPushButton*>(boite.button(standard));
}

bool PlacerBoutonSur(QMessageBox& boite, QPushButton* bouton, QPoint global)
{
    // Moves the box by the distance between the target and the button's centre. Example: centre at
    // (100,100) and target at (300,250) move the box by (200,150). The wait covers a window
    // manager that applies the move late, and the function returns false if the centre never
    // arrives.
    const QPoint milieu = bouton->rect().center();
    boite.move(boite.pos() + global - bouton->mapToGlobal(milieu));
    return QTest::qWaitFor([&] { return bouton->mapToGlobal(milieu) == global; }, AttenteMaximale);
}

void CliquerDansFenetre(QWindow* fenetre, QPoint global)
{
    const QPoint local = fenetre->mapFromGlobal(global);
    QTest::mousePress(fenetre, Qt::LeftButton, {}, local);
    QTest::mouseRelease(fenetre, Qt::LeftButton, {}, local);
    // Moves the last click's time back by one double-click interval, so the next click is not
    // merged with this one into a double click.
    QTest::lastMouseTimestamp -= QTest::mouseDoubleClickInterval;
}

namespace {

QString texteTouche(int touche)
{
    // Key_A to Key_Z map to lowercase letters, and Escape to its control character. Every other
    // key carries no text.
    if (touche >= Qt::Key_A && touche <= Qt::Key_Z)
        return QChar(QLatin1Char(char('a' + (touche - Qt::Key_A))));
    if (touche == Qt::Key_Escape)
        return QStringLiteral("\x1b");
    return {};
}

}  // namespace

void ToucheDansFenetre(QWindow* fenetre, int touche, bool pressee, bool repetee)
{
    // Waits 5 ms before each press that is not a repeat; repeated presses are sent without a
    // pause.
    if (pressee && !repetee)
        QTest::qWait(5);
    QTest::simulateEvent(fenetre, pressee, touche, Qt::NoModifier, texteTouche(touche), repetee);
}

void RepetitionNonMarquee(QWindow* fenetre, int touche)
{
    // A counter starting far above any real event time. Each call takes a new value, and the
    // release and press of one pair share it.
    static quint64 instant = quint64(1) << 40;
    ++instant;
    // The release comes before the press, as in a repeat, but the events carry no autorepeat flag.
    for (const QEvent::Type type : {QEvent::KeyRelease, QEvent::KeyPress}) {
        QKeyEvent evenement(type, touche, Qt::NoModifier, texteTouche(touche));
        evenement.setTimestamp(instant);
        QCoreApplication::sendEvent(fenetre, &evenement);
    }
}

void RepetitionsDeTouche(QWindow* fenetre, int touche, int nombre)
{
    for (int i = 1; i <= nombre; ++i) {
        // Every third repetition is unmarked and the rest are flagged as autorepeat. With nombre
        // 5, only the third is unmarked; the first, second, fourth and fifth are marked.
        if (i % 3 == 0) {
            RepetitionNonMarquee(fenetre, touche);
        } else {
            ToucheDansFenetre(fenetre, touche, false, true);
            ToucheDansFenetre(fenetre, touche, true, true);
        }
    }
}
