#include "platform/Impression.h"

#include "platform/Dialogues.h"
#include "platform/Messages.h"
#include "platform/Plateforme.h"
#include "platform/RefusEnregistrement.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScreen>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProgressDialog>
#include <QShowEvent>

Impression::~Impression() = default;
SuiviImpression::~SuiviImpression() = default;

namespace {

std::function<QString(const QString&)>& verificationEcriture()
{
    static std::function<QString(const QString&)> raison;
    return raison;
}

// Qt's print dialog, whose file output is checked by the program instead of by Qt. Qt's check reads a
// relative name from the current folder while the printer is given it under the home folder, it follows links
// by their spelling, and it opens the file to see whether it may be written: a file that was not there is made,
// then removed by its name, so that a link to a file still to be made leaves that file made, empty, and the
// link gone. Here the name is first made the path Qt gives the printer, in the box itself; that path is refused
// when it is one of the program's files, then when the check every writer of the program makes first refuses
// it (registered by the start-up: the file the system reaches through the links, the rights the print writes
// with), in the words of a print failing on that file; a file already there is the collector's to keep. Qt's
// other checks still run, its file box disabled the while. A refused file keeps the dialog open. Qt runs its
// checks in a private slot its button box is wired to; where that wiring is not found, the program's check
// still comes before the dialog closes.
class DialogueImpression : public QPrintDialog {
public:
    DialogueImpression(QPrinter* imprimante, QWidget* parent) : QPrintDialog(imprimante, parent)
    {
        const auto boites = findChildren<QDialogButtonBox*>();
        for (QDialogButtonBox* boutons : boites) {
            if (QObject::disconnect(boutons, SIGNAL(accepted()), this, SLOT(_q_checkFields()))) {
                connect(boutons, &QDialogButtonBox::accepted, this, [this] {
                    if (!fichierAccepte())
                        return;
                    QLineEdit* nom = boiteNom();
                    const bool active = nom && nom->isEnabled();
                    if (active)
                        nom->setEnabled(false);
                    m_fichierVerifie = true;
                    QMetaObject::invokeMethod(this, "_q_checkFields");
                    m_fichierVerifie = false;
                    if (active)
                        nom->setEnabled(true);
                });
            }
        }
    }

    void accept() override
    {
        if (m_fichierVerifie || fichierAccepte())
            QPrintDialog::accept();
    }

private:
    // The file output's name box, enabled only while a file is the output.
    QLineEdit* boiteNom() const { return findChild<QLineEdit*>(QStringLiteral("filename")); }

    // False when the file named may not be written, once told why.
    bool fichierAccepte()
    {
        QLineEdit* boite = boiteNom();
        if (!boite || !boite->isEnabled())
            return true;
        const auto avertir = [this](const char* texte, const QString& fichier) {
            AfficherMessage(QCoreApplication::translate("QPrintDialog", texte).arg(fichier), Boutons::OK,
                Icone::Exclamation, windowTitle());
            return false;
        };
        if (boite->text().isEmpty())
            return avertir("File %1 is not writable.\nPlease choose a different file name.", QString());
        const QString fichier = CheminSortieImpression(boite->text());
        if (fichier != boite->text())
            boite->setText(fichier);
        if (EnregistrementRefuse(fichier))
            return false;
        if (const auto& verification = verificationEcriture(); verification) {
            if (const QString raison = verification(fichier); !raison.isEmpty()) {
                AfficherMessage(
                    PhraseSortieImpossible(fichier, raison), Boutons::OK, Icone::Exclamation, windowTitle());
                return false;
            }
        }
        if (QFileInfo::exists(fichier)) {
            const QString question =
                QCoreApplication::translate("QPrintDialog", "%1 already exists.\nDo you want to overwrite it?")
                    .arg(fichier);
            if (AfficherMessage(question, Boutons::OuiNon, Icone::Question, windowTitle(), 2) != Reponse::Oui)
                return false;
        }
        return true;
    }

    bool m_fichierVerifie = false;
};

}  // namespace

bool ImpressionQt::choisirImprimante(QPrinter& imprimante, const QString& titre)
{
    DialogueImpression dialogue(&imprimante, QApplication::activeWindow());
    if (!titre.isEmpty())
        dialogue.setWindowTitle(titre);
    return dialogue.exec() == QDialog::Accepted;
}

namespace {

// The preview window: one page at a time, painted when it is shown, at the chosen zoom.
class FenetreApercu : public QDialog {
public:
    explicit FenetreApercu(const DocumentPages& document, QWidget* parent) : QDialog(parent), m_document(document)
    {
        setWindowTitle(document.titre);
        auto* barre = new QHBoxLayout;
        auto bouton = [&](const QString& texte, auto action) {
            auto* b = new QPushButton(texte, this);
            b->setAutoDefault(false);
            connect(b, &QPushButton::clicked, this, action);
            barre->addWidget(b);
            return b;
        };
        bouton(QStringLiteral("|<"), [this] { montrer(0); });
        bouton(QStringLiteral("<"), [this] { montrer(m_page - 1); });
        m_numero = new QSpinBox(this);
        m_numero->setRange(1, std::max(1, document.nombrePages));
        m_numero->setSuffix(QStringLiteral(" / %1").arg(std::max(1, document.nombrePages)));
        connect(m_numero, &QSpinBox::valueChanged, this, [this](int n) { montrer(n - 1); });
        barre->addWidget(m_numero);
        bouton(QStringLiteral(">"), [this] { montrer(m_page + 1); });
        bouton(QStringLiteral(">|"), [this] { montrer(m_document.nombrePages - 1); });
        m_zoom = new QComboBox(this);
        for (int z : {50, 75, 100, 125, 150, 200})
            m_zoom->addItem(QStringLiteral("%1 %").arg(z), z);
        m_zoom->setCurrentIndex(2);
        connect(m_zoom, &QComboBox::currentIndexChanged, this, [this] { montrer(m_page); });
        barre->addWidget(m_zoom);
        barre->addStretch();
        bouton(QStringLiteral("Imprimer..."), [this] { imprimer(); });
        bouton(QStringLiteral("Fermer"), [this] { accept(); });

        m_image = new QLabel(this);
        m_image->setAlignment(Qt::AlignCenter);
        auto* defilement = new QScrollArea(this);
        defilement->setWidget(m_image);
        defilement->setWidgetResizable(true);
        defilement->setBackgroundRole(QPalette::Dark);
        auto* colonne = new QVBoxLayout(this);
        colonne->addLayout(barre);
        colonne->addWidget(defilement);
        montrer(0);
    }

private:
    void montrer(int page)
    {
        if (m_document.nombrePages <= 0)
            return;
        m_page = std::clamp(page, 0, m_document.nombrePages - 1);
        // Screen pixels at the zoom: the page's logical resolution gives the painter its scale.
        const double dpi = logicalDpiX() * m_zoom->currentData().toInt() / 100.0;
        const QSizeF pouces = m_document.page.fullRect(QPageLayout::Inch).size();
        QImage image(int(pouces.width() * dpi), int(pouces.height() * dpi), QImage::Format_RGB32);
        image.setDotsPerMeterX(int(dpi / 0.0254));
        image.setDotsPerMeterY(int(dpi / 0.0254));
        image.fill(Qt::white);
        {
            QPainter peintre(&image);
            peintre.setRenderHint(QPainter::Antialiasing);
            peintre.setRenderHint(QPainter::TextAntialiasing);
            m_document.peindrePage(peintre, m_page);
        }
        m_image->setPixmap(QPixmap::fromImage(image));
        const QSignalBlocker bloque(m_numero);
        m_numero->setValue(m_page + 1);
    }

    void imprimer()
    {
        QPrinter imprimante(QPrinter::HighResolution);
        imprimante.setPageLayout(m_document.page);
        if (ChoisirImprimante(imprimante, m_document.titre))
            m_document.imprimer(&imprimante);
    }

    const DocumentPages& m_document;
    QLabel* m_image = nullptr;
    QSpinBox* m_numero = nullptr;
    QComboBox* m_zoom = nullptr;
    int m_page = 0;
};

}  // namespace

void ImpressionQt::apercuPages(const DocumentPages& document)
{
    FenetreApercu fenetre(document, QApplication::activeWindow());
    fenetre.setWindowState(fenetre.windowState() | Qt::WindowMaximized);
    fenetre.exec();
}

void AfficherApercuPages(const DocumentPages& document)
{
    AvantFenetreModale();
    Plateforme().impression->apercuPages(document);
}

bool Impression::imprimanteParDefaut(QPrinter& imprimante, const QString& titre)
{
    const QPrinterInfo defaut = QPrinterInfo::defaultPrinter();
    if (defaut.isNull())
        return false;
    imprimante.setPrinterName(defaut.printerName());
    imprimante.setDocName(titre);
    return imprimante.isValid();
}

bool PreparerImprimanteParDefaut(QPrinter& imprimante, const QString& titre)
{
    return Plateforme().impression->imprimanteParDefaut(imprimante, titre);
}

void DefinirVerificationEcriture(std::function<QString(const QString&)> raison)
{
    verificationEcriture() = std::move(raison);
}

QString PhraseSortieImpossible(const QString& fichier, const QString& raison)
{
    return QStringLiteral("Le fichier %1 n'a pas pu être écrit : %2.").arg(QDir::toNativeSeparators(fichier), raison);
}

QString CheminSortieImpression(const QString& nom)
{
    if (nom.isEmpty() || !QDir::isRelativePath(nom))
        return nom;
    return QDir::homePath() + QDir::separator() + nom;
}

bool ChoisirImprimante(QPrinter& imprimante, const QString& titre)
{
    AvantFenetreModale();
    return Plateforme().impression->choisirImprimante(imprimante, titre);
}

namespace {

// A print that lasts shows this window, modal, so that the pages painted meanwhile take no press meant for
// the windows beneath; it opens as every modal window does, whatever repeats stopped first.
class FenetreSuiviImpression : public QProgressDialog {
public:
    explicit FenetreSuiviImpression(QWidget* parent) : QProgressDialog(parent) { }

protected:
    void showEvent(QShowEvent* evenement) override
    {
        if (!m_ouverte) {
            m_ouverte = true;
            AvantFenetreModale();
        }
        QProgressDialog::showEvent(evenement);
    }

private:
    bool m_ouverte = false;
};

class SuiviImpressionQt : public SuiviImpression {
public:
    explicit SuiviImpressionQt(const QString& titre) : m_titre(titre) { }

    bool avancer(int page, int total) override
    {
        if (!m_fenetre) {
            m_fenetre = std::make_unique<FenetreSuiviImpression>(QApplication::activeWindow());
            m_fenetre->setObjectName(QStringLiteral("SuiviImpression"));
            m_fenetre->setWindowTitle(m_titre.isEmpty() ? QStringLiteral("Impression") : m_titre);
            m_fenetre->setWindowModality(Qt::ApplicationModal);
            m_fenetre->setCancelButtonText(QStringLiteral("Arrêter"));
            m_fenetre->setAutoClose(false);
            m_fenetre->setAutoReset(false);
            // Half a second: a short print never shows it.
            m_fenetre->setMinimumDuration(500);
            m_fenetre->setRange(0, total);
            m_fenetre->setValue(0);
        } else if (m_horloge.isValid() && m_horloge.elapsed() < 100) {
            // Some ten times a second are enough for the eye and for the user's presses: drawing the window
            // anew at every page of a long print would cost more than the page.
            return !m_fenetre->wasCanceled();
        }
        m_horloge.start();
        if (m_fenetre->maximum() != total)
            m_fenetre->setMaximum(total);
        m_fenetre->setLabelText(QStringLiteral("Impression de la page %1 sur %2").arg(page).arg(total));
        // Once the window is up, this lets the user's events through between two pages.
        m_fenetre->setValue(page - 1);
        return !m_fenetre->wasCanceled();
    }

private:
    QString m_titre;
    QElapsedTimer m_horloge;
    std::unique_ptr<FenetreSuiviImpression> m_fenetre;
};

}  // namespace

std::unique_ptr<SuiviImpression> ImpressionQt::suivreImpression(const QString& titre)
{
    return std::make_unique<SuiviImpressionQt>(titre);
}

std::unique_ptr<SuiviImpression> SuivreImpression(const QString& titre)
{
    return Plateforme().impression->suivreImpression(titre);
}
