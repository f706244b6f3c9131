/*
 * A dialog that offers two exports of a result list: showing it delimited on screen, or writing it
 * as an exchange text file. Choosing the screen only records that choice and closes the dialog as
 * accepted. Choosing the file goes through a file request, a check that the place can be written,
 * an overwrite question, then the write itself. Only a completed write accepts the dialog. A write
 * that fails leaves it open.
 */
#include "lists/DialogueExportListe.h"

#include "data/Source.h"
#include "lists/ExportListes.h"
#include "lists/LignesListe.h"
#include "platform/DialogueFichier.h"
#include "platform/Messages.h"
#include "platform/Sablier.h"
#include "shell/Controles.h"
#include "shell/Echelle.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>

namespace {

const QString ChoixFichier = QStringLiteral("Liste au format texte (forum d'échanges)");
const QString ChoixEcran = QStringLiteral("Liste délimitée à l'écran");

}  // namespace

DialogueExportListe::DialogueExportListe(
    const QString& nom, const QString& titre, const VueResultat* liste, bool manques, QWidget* parent)
    : QDialog(parent), m_liste(liste), m_manques(manques)
{
    // The object name, title and size come from the caller; positions and sizes below are in
    // twips.
    setObjectName(nom);
    setWindowTitle(titre);
    DimensionnerEcran(this, 5400, 2700);
    CreerControle<QLabel>(this, QStringLiteral("Label1"), QStringLiteral("Type d'export :"), 120, 180, 1400, 255);
    m_choix = CreerControle<QComboBox>(this, QStringLiteral("ChoixExport"), 1560, 120, 3660, 315);
    SaisieLibre(m_choix);
    // The two choice texts are the constants compared in OKButton_Click, so an item chosen from
    // the list always matches one of them.
    m_choix->addItems({ChoixFichier, ChoixEcran});
    m_choix->setCurrentText(ChoixFichier);
    CreerControle<QLabel>(this, QStringLiteral("Label3"), QStringLiteral("Nota :"), 120, 600, 1400, 255);
    auto* nota = CreerControle<QLabel>(this, QStringLiteral("Label2"),
        QStringLiteral(
            "Pour exporter au format HTML, utilisez le bouton \"Imprimer\" plutôt que \"Exporter\" et lorsque le "
            "rapport est visible à l'écran, cliquez le bouton \"Export\"."),
        1560, 600, 3660, 1200);
    nota->setWordWrap(true);
    nota->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto* ok = CreerControle<QPushButton>(this, QStringLiteral("OKButton"), 1440, 2040, 1215, 375);
    ok->setText(QStringLiteral("OK"));
    ok->setDefault(true);
    auto* annuler = CreerControle<QPushButton>(this, QStringLiteral("CancelButton"), 2760, 2040, 1215, 375);
    annuler->setText(QStringLiteral("Annuler"));
    connect(ok, &QPushButton::clicked, this, &DialogueExportListe::OKButton_Click);
    connect(annuler, &QPushButton::clicked, this, &DialogueExportListe::CancelButton_Click);
}

void DialogueExportListe::OKButton_Click()
{
    Sablier sablier;
    const QString choix = m_choix->currentText();
    // The screen choice writes nothing and asks nothing. It leaves `m_listeEcran` set for whoever
    // reads the dialog after it closes.
    if (choix == ChoixEcran) {
        m_listeEcran = true;
        accept();
        return;
    }
    // Any other text in the combo is refused: the message is shown and the dialog stays open for a
    // new choice.
    if (choix != ChoixFichier) {
        // The sablier is restored before each message, so the message is never shown under it.
        sablier.restaurer();
        AfficherMessage(QStringLiteral("Vous devez choisir un élément dans la liste"), Boutons::OK, Icone::Exclamation,
            QStringLiteral("Impossible de continuer"));
        return;
    }
    DemandeFichier demande;
    demande.enregistrer = true;
    demande.filtre = QStringLiteral("*.txt (fichier texte)|*.txt");
    demande.indexFiltre = 1;
    demande.titre = QStringLiteral("Export de la mancoliste");
    demande.dossierInitial = DossierProgramme();
    const ReponseFichier reponse = ChoisirFichier(demande);
    // A cancelled request, or one with no file, closes the whole dialog as rejected, not just the
    // request.
    if (reponse.annule || reponse.fichier.isEmpty()) {
        reject();
        return;
    }
    // A file that cannot be written is said so before the collector is asked whether to replace it.
    if (const QString refus = RefusFichierEchange(reponse.fichier); !refus.isEmpty()) {
        sablier.restaurer();
        AfficherMessage(refus, Boutons::OK, Icone::Exclamation, QStringLiteral("Erreur"));
        return;
    }
    if (QFileInfo::exists(reponse.fichier)) {
        sablier.restaurer();
        // Declining to replace the file closes the dialog as rejected; the existing file is left
        // untouched.
        if (AfficherMessage(QStringLiteral("Le fichier existe déjà, voulez-vous le remplacer"), Boutons::OuiNon,
                Icone::Question) != Reponse::Oui) {
            reject();
            return;
        }
    }
    // The rows are taken from the list as shown (`LignesListe`), and `m_manques` decides whether
    // marks become "1" or are copied as counted.
    const QString erreur = EcrireFichierEchange(reponse.fichier, TexteEchange(LignesListe(*m_liste), m_manques));
    sablier.restaurer();
    if (!erreur.isEmpty()) {
        // Nothing was written: the dialog stays, and the user may choose another place.
        AfficherMessage(erreur, Boutons::OK, Icone::Exclamation, QStringLiteral("Erreur"));
        return;
    }
    accept();
}

void DialogueExportListe::CancelButton_Click()
{
    reject();
}
