/*
 * Lets the user choose which part of the open collection to list and which secondary numbering to
 * print beside the Dallay number, then builds the inventory and opens the report preview. The
 * constructor lays out the controls and ends with Form_Load, which sets the default range.
 * OKButton_Click reads the range through etendue(), builds the inventory while temporary inventory
 * links exist, binds the report to it and closes the dialog before the preview. A failure while
 * building shows a message and returns before accept(), so the dialog stays open for another try.
 */
#include "printing/dlgImpListeTimbres.h"

#include "data/Recordset.h"
#include "data/Source.h"
#include "platform/Messages.h"
#include "platform/Sablier.h"
#include "printing/AffichageEtat.h"
#include "printing/Dispositions.h"
#include "printing/ImpressionInventaire.h"
#include "shell/CollectionOuverte.h"
#include "shell/Controles.h"
#include "shell/Echelle.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <new>

namespace {
}  // namespace

dlgImpListeTimbres::dlgImpListeTimbres(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("dlgImpListeTimbres"));
    setWindowTitle(QStringLiteral("Imprimer la liste des timbres de la collection"));
    // A fixed dialog where the window manager places it, sized from its design in twips.
    setFixedSize(6900 / TwipsParPixel, 3480 / TwipsParPixel);

    auto* cadre = CreerControle<QGroupBox>(this, QStringLiteral("EtendueChoisie"), 120, 120, 2640, 2280);
    cadre->setTitle(QStringLiteral("Etendue"));
    const QStringList legendes {"Timbres-type", "Variétés", "Oblitérations", "Variétés personnelles", "TOUT"};
    // Button i stands for Etendue(i + 1), which etendue() relies on, so the captions must keep the
    // enum's order. The buttons share one parent, so Qt keeps them mutually exclusive.
    for (int i = 0; i < 5; ++i) {
        m_etendue[i] = CreerControle<QRadioButton>(cadre, QStringLiteral("Etendue_%1").arg(i + 1), 180, 360 + i * 360, 2340, 300);
        m_etendue[i]->setText(legendes.at(i));
    }

    CreerControle<QLabel>(
        this, QStringLiteral("Label2"), QStringLiteral("Numérotation principale :"), 2940, 240, 2175, 255);
    QLabel* dallay =
        CreerControle<QLabel>(this, QStringLiteral("Label5"), QStringLiteral("Dallay"), 5160, 240, 1575, 255);
    QFont gras = dallay->font();
    gras.setBold(true);
    dallay->setFont(gras);
    CreerControle<QLabel>(
        this, QStringLiteral("Label1"), QStringLiteral("Numérotation secondaire :"), 2940, 660, 2175, 255);
    m_choixCote = CreerControle<QComboBox>(this, QStringLiteral("ChoixCote"), 5160, 600, 1620, 315);
    SaisieLibre(m_choixCote);
    m_choixCote->addItems({QStringLiteral("Michel"), QStringLiteral("Numérotation personnelle")});
    m_choixCote->setCurrentText(QStringLiteral("Michel"));
    QLabel* nota = CreerControle<QLabel>(this, QStringLiteral("Label3"),
        QStringLiteral(
            "Ce premier état liste tous les timbres de la collection. Les quantités et l'état du timbre sont "
            "pris en compte mais ne sont pas affichés car la largeur de la page ne le permet pas. Un autre "
            "état sera créé dans la version 3 et affichera les quantités à la place de la valeur."),
        2940, 1080, 3840, 1320);
    nota->setWordWrap(true);
    nota->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto* ok = CreerControle<QPushButton>(this, QStringLiteral("OKButton"), 1800, 2640, 1575, 375);
    ok->setText(QStringLiteral("Aperçu / Imprimer"));
    ok->setDefault(true);
    auto* annuler = CreerControle<QPushButton>(this, QStringLiteral("CancelButton"), 3540, 2640, 1575, 375);
    annuler->setText(QStringLiteral("Annuler"));
    connect(ok, &QPushButton::clicked, this, &dlgImpListeTimbres::OKButton_Click);
    connect(annuler, &QPushButton::clicked, this, &dlgImpListeTimbres::CancelButton_Click);
    Form_Load();
}

void dlgImpListeTimbres::Form_Load()
{
    // The fifth button, "TOUT", is the default range each time the dialog is built.
    m_etendue[4]->setChecked(true);
}

Etendue dlgImpListeTimbres::etendue() const
{
    // The first checked button gives the range; for example, "Variétés" at i = 1 gives Etendue(2).
    // Tout is the result only when no button is checked.
    for (int i = 0; i < 5; ++i)
        if (m_etendue[i]->isChecked())
            return Etendue(i + 1);
    return Etendue::Tout;
}

void dlgImpListeTimbres::CancelButton_Click()
{
    reject();
}

void dlgImpListeTimbres::OKButton_Click()
{
    const Etendue choix = etendue();
    Sablier sablier;
    Inventaire inventaire;
    // It is declared outside the try so the handlers can still remove every inventory link after
    // `faits` has been destroyed.
    LiensTemporaires liens({});
    try {
        // The links for the chosen range must exist while ConstruireInventaire runs, and are all
        // removed once it returns.
        LiensTemporaires faits(LiensInventaire(choix));
        inventaire = ConstruireInventaire(CnxPerso, choix, CodeCollectionOuverte());
        faits.supprimer(TousLiensInventaire());
    } catch (const ErreurBase& e) {
        // Nothing half-built is shown: the links go, and the user reads why.
        liens.supprimer(TousLiensInventaire());
        // The busy cursor is restored before the message box so it does not stay over the message.
        sablier.restaurer();
        AfficherMessage(e.message(), Boutons::OK, Icone::Exclamation, QStringLiteral("Erreur"));
        return;
    } catch (const std::bad_alloc&) {
        // A partly built inventory is dropped before the out-of-memory report, to give its memory
        // back first.
        inventaire = {};
        liens.supprimer(TousLiensInventaire());
        sablier.restaurer();
        SignalerMemoireManquante();
        return;
    }

    Etat etat = ImpListeTimbres1();
    // The boolean is true only while the secondary numbering reads "Michel".
    LierInventaire(etat, TitreCollection(NomCollectionOuverte()), LegendeEtendue(choix),
        m_choixCote->currentText() == QLatin1String("Michel"), inventaire.totaux);
    // The dialog is closed and accepted before the preview opens, so only the preview stays on
    // screen while it runs.
    hide();
    accept();
    sablier.restaurer();
    MontrerEtat(etat, *inventaire.rubriques);
    // The preview closed: its items go, and the memory they took goes back to the operating system.
    inventaire = {};
    RendreMemoireLibre();
}
