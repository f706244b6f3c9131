/*
 * Builds a card's holdings grid from its ParametresGrille: a head of titles, one row of controls
 * per condition suffix, the two value panels, and the right-hand column with the "Ne pas acquérir"
 * tick and the comment, all placed in twips from the grid's corner. The rows live in m_lignes, in
 * suffix order, and every per-row method indexes them by that position. Filling from storage
 * (vider, charger, montrer) blocks the controls' signals, so no handler runs and modifie() stays
 * quiet. The handlers that installerSaisie wires emit modifie() and call the card's recalculation,
 * which is a no-op until definirRecalcul. saisie() reads the controls back with the same parsers,
 * and enregistrer writes them through CnxPerso, merging with the stored row when given the row
 * that was read.
 */
#include "cardparts/GrilleDetention.h"

#include "cardparts/Nombres.h"
#include "data/Conditions.h"
#include "data/Connexion.h"
#include "data/Recordset.h"
#include "data/Source.h"
#include "data/Valeurs.h"
#include "platform/Messages.h"
#include "shell/Echelle.h"
#include "shell/RefusEcriture.h"
#include "shell/ValidationSortie.h"

#include <algorithm>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>

namespace {

QLabel* etiquette(QWidget* parent, const QString& texte, int g, int h, int l, int ht)
{
    auto* e = new QLabel(texte, parent);
    Placer(e, g, h, l, ht);
    return e;
}

// Unlike the lambda of the same name in montrer, this leaves the box's signals unblocked.
void ecrire(QLineEdit* boite, const QString& texte)
{
    boite->setText(texte);
}

// A title alone on the head's two lines: wrapped, standing on its column, a word wider than the column
// growing leftwards to end at its right edge, and the whole growing upwards when it needs more lines.
void EnTeteAuBas(QLabel* l)
{
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    // Each word's advance gets 4 added as margin; the longest decides whether the column is wide
    // enough.
    int plusLongMot = 0;
    for (const QString& mot : l->text().split(QLatin1Char(' ')))
        plusLongMot = std::max(plusLongMot, l->fontMetrics().horizontalAdvance(mot) + 4);
    // For example, a width of 420 and a longest word measuring 500 (504 with margin) move the
    // label to x + 420 − 504 − 4 and give it a width of 504. Its right edge thus lands 4 short of
    // where it was.
    if (plusLongMot > l->width()) {
        l->setAlignment(Qt::AlignRight | Qt::AlignBottom);
        l->setGeometry(l->x() + l->width() - plusLongMot - 4, l->y(), plusLongMot, l->height());
    }
    // With word wrap on, heightForWidth gives the lines needed. Any growth is taken from the top,
    // so the title's bottom stays on the row line.
    const int hauteur = l->heightForWidth(l->width());
    if (hauteur > l->height())
        l->setGeometry(l->x(), l->y() + l->height() - hauteur, l->width(), hauteur);
}

// Column offsets from the grid's left edge, in twips.
enum : int {
    ColEtiquette = 0,
    ColQte = 960,
    ColEtat = 1290,
    ColQtes = 1980,
    ColQteDoubles = 2700,
    ColQteDouble = 3030,
    ColFin = 3630,
    ColDroite = 3780,
    PasLigne = 300,
    HauteurLigne = 270,
};

}  // namespace

GrilleDetention::GrilleDetention(QWidget* parent, const ParametresGrille& parametres)
    : QObject(parent), m_parametres(parametres)
{
    const int x = parametres.gauche;
    const int y = parametres.haut;
    const QStringList& titres = parametres.titresColonnes;
    // With group headings, column titles sit on the head's second line (y + 240, 240 high).
    // Without them, they take both lines (510 high) and are bottom-aligned by EnTeteAuBas.
    const bool groupes = !parametres.titreConserver.isEmpty();
    // A column title: under its group heading on one line, or alone on both lines of the head, wrapped
    // and standing on the column; a word wider than its column grows leftwards, ending at its right edge.
    auto titre = [&](int colonne, int gauche, int largeur) {
        // value() gives an empty title when titresColonnes is short.
        auto* t = etiquette(parent, titres.value(colonne), x + gauche, groupes ? y + 240 : y, largeur, groupes ? 240 : 510);
        if (colonne < parametres.nomsTitresColonnes.size())
            t->setObjectName(parametres.nomsTitresColonnes.at(colonne));
        if (!groupes)
            EnTeteAuBas(t);
    };
    if (groupes) {
        // The "A conserver" heading spans from the owned tick to 60 before the duplicates. The
        // "Doubles" heading spans from there to ColFin.
        auto* conserver = etiquette(parent, parametres.titreConserver, x + ColQte, y, ColQteDoubles - ColQte - 60, 240);
        conserver->setAlignment(Qt::AlignCenter);
        conserver->setObjectName(QStringLiteral("TitreAConserver"));
        auto* doubles = etiquette(parent, parametres.titreDoubles, x + ColQteDoubles, y, ColFin - ColQteDoubles, 240);
        doubles->setAlignment(Qt::AlignCenter);
        doubles->setObjectName(QStringLiteral("TitreDoubles"));
    }
    // A tick is 300 wide. Starting its title 60 to the left with a width of 420 leaves 60 on each
    // side, centring the title over the tick.
    titre(0, ColQte - 60, 420);
    titre(1, ColEtat, ColQtes - ColEtat);
    titre(2, ColQtes, ColQteDoubles - ColQtes);
    // Index 3 is skipped without ticks, but the count still reads index 4, so titresColonnes keeps
    // all five entries.
    if (parametres.tiquesDoubles)
        titre(3, ColQteDoubles - 60, 420);
    titre(4, ColQteDouble, ColFin - ColQteDouble);

    // Rows start under the two 255-ish lines of the head. Row i sits at y + 510 + i × 300, so the
    // third row is at y + 1110.
    const int yLignes = y + 510;
    for (int i = 0; i < parametres.suffixes.size(); ++i) {
        const QString s = parametres.suffixes.at(i);
        const int h = yLignes + i * PasLigne;
        Ligne l;
        const Condition& d = ConditionDe(s);
        // libelleLigne is a member pointer, so each card picks which of the Condition's texts
        // labels its rows.
        l.etiquette = etiquette(parent, d.*parametres.libelleLigne, x + ColEtiquette, h, ColQte - 60, HauteurLigne);
        l.etiquette->setObjectName(QStringLiteral("Etiquette") + s);
        l.etiquette->setToolTip(d.infobulleLigne);
        // Every control's object name is its column name plus the suffix, as in "QtesNC".
        l.qte = CreerControle<QCheckBox>(parent, QStringLiteral("Qte") + s, x + ColQte, h, 300, HauteurLigne);
        l.etat = CreerControle<QLineEdit>(parent, QStringLiteral("Etat") + s, x + ColEtat, h, ColQtes - ColEtat - 60, HauteurLigne);
        l.qtes = CreerControle<QLineEdit>(parent, QStringLiteral("Qtes") + s, x + ColQtes, h, ColQteDoubles - ColQtes - 120, HauteurLigne);
        if (parametres.tiquesDoubles)
            l.qteDoubles = CreerControle<QCheckBox>(parent, QStringLiteral("QteDoubles") + s, x + ColQteDoubles, h, 300, HauteurLigne);
        l.qteDouble = CreerControle<QLineEdit>(parent, QStringLiteral("QteDouble") + s, x + ColQteDouble, h, ColFin - ColQteDouble, HauteurLigne);
        for (QLineEdit* boite : {l.etat, l.qtes, l.qteDouble})
            boite->setAlignment(Qt::AlignRight);
        m_lignes << l;
    }

    // The values row comes 30 below the last row. With five conditions that is yLignes + 1530.
    const int yValeurs = yLignes + int(parametres.suffixes.size()) * PasLigne + 30;
    auto* valeur = etiquette(parent, parametres.libelleValeur, x, yValeurs, ColQte - 60, 255);
    if (!parametres.nomLibelleValeur.isEmpty())
        valeur->setObjectName(parametres.nomLibelleValeur);
    if (!groupes)
        EnTeteAuBas(valeur);
    m_valeurCollection = CreerControle<QLabel>(parent, QStringLiteral("ValeurCollection"), x + ColQte, yValeurs, ColQteDoubles - ColQte - 120, 255);
    m_valeurDoubles = CreerControle<QLabel>(parent, QStringLiteral("ValeurDoubles"), x + ColQteDoubles, yValeurs, ColFin - ColQteDoubles, 255);
    for (QLabel* v : {m_valeurCollection, m_valeurDoubles}) {
        v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        v->setFrameShape(QFrame::Panel);
        v->setFrameShadow(QFrame::Sunken);
    }

    // The tick is level with the first row. The comment's label is two rows down and the comment
    // box three.
    m_nePasAcquerir = CreerControle<QCheckBox>(parent, QStringLiteral("NePasAcquerir"), x + ColDroite, yLignes, 1800, HauteurLigne);
    m_nePasAcquerir->setText(QStringLiteral("Ne pas acquérir"));
    auto* libelle = etiquette(parent, parametres.libelleCommentaire, x + ColDroite, yLignes + 2 * PasLigne, 1800, 240);
    if (!parametres.nomLibelleCommentaire.isEmpty())
        libelle->setObjectName(parametres.nomLibelleCommentaire);
    const int yCommentaire = yLignes + 3 * PasLigne;
    // A comment box only gets several lines when its height exceeds one row's 270. Otherwise it is
    // a one-line box, and texteCommentaire and ecrireCommentaire dispatch on whichever type was
    // made.
    if (parametres.hauteurCommentaire > HauteurLigne) {
        auto* zone = CreerControle<QPlainTextEdit>(parent, QStringLiteral("commentaire"), x + ColDroite, yCommentaire, 1800,
            parametres.hauteurCommentaire);
        zone->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        // Tab goes on to the next control, as from every other box of the grid.
        zone->setTabChangesFocus(true);
        m_commentaire = zone;
    } else {
        m_commentaire = CreerControle<QLineEdit>(parent, QStringLiteral("commentaire"), x + ColDroite, yCommentaire, 1800, HauteurLigne);
    }
}

QString GrilleDetention::texteCommentaire() const
{
    if (auto* zone = qobject_cast<QPlainTextEdit*>(m_commentaire))
        return zone->toPlainText();
    // The constructor only ever creates a QPlainTextEdit or a QLineEdit, so anything that is not
    // the first is the second.
    return static_cast<QLineEdit*>(m_commentaire)->text();
}

void GrilleDetention::ecrireCommentaire(const QString& texte)
{
    // Blocked, so showing a comment counts as no edit. Resetting the document's modified flag
    // makes the new text count as untouched.
    const QSignalBlocker bloque(m_commentaire);
    if (auto* zone = qobject_cast<QPlainTextEdit*>(m_commentaire)) {
        zone->setPlainText(texte);
        zone->document()->setModified(false);
    } else {
        static_cast<QLineEdit*>(m_commentaire)->setText(texte);
    }
}

// Controls are listed column by column rather than row by row. The duplicates ticks come last and
// are left out where the grid has none.
QList<QWidget*> GrilleDetention::controlesSaisie() const
{
    QList<QWidget*> c;
    for (const Ligne& l : m_lignes)
        c << l.qte;
    for (const Ligne& l : m_lignes)
        c << l.etat;
    for (const Ligne& l : m_lignes)
        c << l.qtes;
    for (const Ligne& l : m_lignes)
        c << l.qteDouble;
    for (const Ligne& l : m_lignes) {
        if (l.qteDoubles)
            c << l.qteDoubles;
    }
    c << m_nePasAcquerir << m_commentaire;
    return c;
}

void GrilleDetention::vider()
{
    const QList<QWidget*> controles = controlesSaisie();
    for (QWidget* w : controles) {
        const QSignalBlocker bloque(w);
        if (auto* tique = qobject_cast<QCheckBox*>(w))
            tique->setChecked(false);
        else if (auto* boite = qobject_cast<QLineEdit*>(w))
            boite->setText(QString());  // clear() would leave the box marked as typed in
    }
    ecrireCommentaire(QString());
}

void GrilleDetention::charger(const Recordset& ligne)
{
    montrer(DetentionStockee(ligne, m_parametres));
}

void GrilleDetention::montrer(const DetentionSaisie& detention)
{
    // Blocking matters here: an unblocked toggled signal would run Qte_Click, which fills an empty
    // quality with 100 and copies with 1, and would emit modifie().
    auto cocher = [](QCheckBox* tique, bool etat) {
        const QSignalBlocker bloque(tique);
        tique->setChecked(etat);
    };
    auto ecrire = [](QLineEdit* boite, const QString& texte) {
        const QSignalBlocker bloque(boite);
        boite->setText(texte);
    };
    cocher(m_nePasAcquerir, detention.nePasAcquerir);
    ecrireCommentaire(detention.commentaire);
    // The loop stops at the shorter of the two lists, so extra rows on either side are left
    // untouched.
    for (int i = 0; i < m_lignes.size() && i < detention.lignes.size(); ++i) {
        const Ligne& l = m_lignes.at(i);
        const LigneSaisie& d = detention.lignes.at(i);
        if (l.qteDoubles)
            cocher(l.qteDoubles, !EstNul(d.doubles));
        ecrire(l.qteDouble, TexteNombre(d.doubles));
        cocher(l.qte, d.possede);
        // A condition not owned shows empty quality and copies, whatever the stored values.
        ecrire(l.etat, d.possede ? TexteNombre(d.qualite) : QString());
        ecrire(l.qtes, d.possede ? TexteNombre(d.copies) : QString());
    }
}

void GrilleDetention::montrerLigne(int ligne, bool visible)
{
    const Ligne& l = m_lignes.at(ligne);
    // The null duplicates tick of a grid without ticks is skipped by the check below.
    for (QWidget* w : {static_cast<QWidget*>(l.etiquette), static_cast<QWidget*>(l.qte),
             static_cast<QWidget*>(l.etat), static_cast<QWidget*>(l.qtes), static_cast<QWidget*>(l.qteDouble),
             static_cast<QWidget*>(l.qteDoubles)}) {
        if (w)
            w->setVisible(visible);
    }
}

bool GrilleDetention::ligneVisible(int ligne) const
{
    // isHidden reflects montrerLigne even before the card is on screen, whereas isVisible would be
    // false for every row then.
    return !m_lignes.at(ligne).qte->isHidden();
}

void GrilleDetention::activer(bool actif)
{
    for (QWidget* w : controlesSaisie())
        w->setEnabled(actif);
}

void GrilleDetention::calculerValeurs(const QStringList& prix)
{
    QList<LigneValeurs> lignes;
    for (int i = 0; i < m_lignes.size(); ++i) {
        const Ligne& l = m_lignes.at(i);
        // prix.value(i) is empty for a row beyond the prices given. The computation works from the
        // boxes' texts, not from saisie().
        lignes << LigneValeurs{prix.value(i), l.qtes->text(), l.etat->text(), l.qteDouble->text()};
    }
    const ValeursGrille v = CalculerValeursLignes(lignes);
    m_valeurDoubles->setText(FormaterValeur(v.doubles));
    m_valeurCollection->setText(FormaterValeur(v.collection));
}

// --- The user's edits --------------------------------------------------------------------------------

void GrilleDetention::recalculer()
{
    if (m_recalcul)
        m_recalcul();
}

void GrilleDetention::refuser(const QString& texte)
{
    AfficherMessage(texte, Boutons::OK, Icone::Exclamation, QStringLiteral("Saisie incorrecte"));
}

void GrilleDetention::installerSaisie(ValidationSortie& validation)
{
    for (int i = 0; i < m_lignes.size(); ++i) {
        const Ligne& l = m_lignes.at(i);
        // toggled also fires when a handler calls setChecked. For instance, Qtes_Validate ticking
        // a row runs Qte_Click, which then fills the quality.
        connect(l.qte, &QCheckBox::toggled, this, [this, i] { Qte_Click(i); });
        if (l.qteDoubles)
            connect(l.qteDoubles, &QCheckBox::toggled, this, [this, i] { QteDoubles_Click(i); });
        // Boxes are checked by ValidationSortie when left. Each validation returns whether the
        // text was accepted.
        validation.surveiller(l.qtes, [this, i] { return Qtes_Validate(i); });
        validation.surveiller(l.etat, [this, i] { return Etat_Validate(i); });
        validation.surveiller(l.qteDouble, [this, i] { return QteDouble_Validate(i); });
    }
    connect(m_nePasAcquerir, &QCheckBox::toggled, this, &GrilleDetention::NePasAcquerir_Click);
    validation.surveiller(m_commentaire, [this] { return commentaire_Validate(); });
}

void GrilleDetention::Qte_Click(int ligne)
{
    const Ligne& l = m_lignes.at(ligne);
    emit modifie();
    if (l.qte->isChecked()) {
        // Defaults apply only to empty boxes. For example, typing 3 copies in an unticked row
        // ticks it and sets the quality to 100, while the 3 is kept.
        if (l.etat->text().isEmpty())
            ecrire(l.etat, QStringLiteral("100"));
        if (l.qtes->text().isEmpty())
            ecrire(l.qtes, QStringLiteral("1"));
    } else {
        l.etat->clear();
        l.qtes->clear();
    }
    recalculer();
}

void GrilleDetention::QteDoubles_Click(int ligne)
{
    const Ligne& l = m_lignes.at(ligne);
    emit modifie();
    if (!l.qteDoubles->isChecked())
        l.qteDouble->clear();
    else if (l.qteDouble->text().isEmpty())
        ecrire(l.qteDouble, QStringLiteral("1"));
    recalculer();
}

bool GrilleDetention::Qtes_Validate(int ligne)
{
    const Ligne& l = m_lignes.at(ligne);
    const QString texte = l.qtes->text();
    // An emptied copies box makes the row unowned. If it was ticked, unticking runs Qte_Click too,
    // which emits modifie() and recalculates a second time.
    if (texte.isEmpty()) {
        emit modifie();
        l.etat->clear();
        l.qte->setChecked(false);
        recalculer();
        return true;
    }
    if (LireCompte(texte, m_parametres.maximumQuantite)) {
        emit modifie();
        l.qte->setChecked(true);
        recalculer();
        return true;
    }
    // On refusal the row is left unowned and empty, with no recalculation.
    refuser(QStringLiteral("Vous devez entrer une valeur entre 0 et %1").arg(m_parametres.maximumQuantite));
    l.qtes->clear();
    l.qte->setChecked(false);
    l.etat->clear();
    return false;
}

bool GrilleDetention::Etat_Validate(int ligne)
{
    const Ligne& l = m_lignes.at(ligne);
    const QString texte = l.etat->text();
    if (texte.isEmpty() || LireQualite(texte)) {
        emit modifie();
        recalculer();
        return true;
    }
    refuser(QStringLiteral("Vous devez entrer une valeur entre 0 et 300"));
    // A refused quality is reset to 100 rather than emptied, unlike the counts.
    ecrire(l.etat, QStringLiteral("100"));
    return false;
}

bool GrilleDetention::QteDouble_Validate(int ligne)
{
    const Ligne& l = m_lignes.at(ligne);
    const QString texte = l.qteDouble->text();
    // An empty duplicates box counts as 0.
    const std::optional<int> n = texte.isEmpty() ? std::optional<int>(0) : LireCompte(texte, m_parametres.maximumQuantite);
    if (!n) {
        refuser(QStringLiteral("Vous devez entrer une valeur entre 0 et %1").arg(m_parametres.maximumQuantite));
        l.qteDouble->clear();
        return false;
    }
    emit modifie();
    // The tick follows the count: 0 clears both, and any other count ticks. Without ticks, the
    // count is kept exactly as typed.
    if (l.qteDoubles) {
        // No duplicates, or none left: the count is emptied and the tick cleared.
        if (*n == 0) {
            l.qteDouble->clear();
            l.qteDoubles->setChecked(false);
        } else {
            l.qteDoubles->setChecked(true);
        }
    }
    recalculer();
    return true;
}

void GrilleDetention::NePasAcquerir_Click()
{
    emit modifie();
}

bool GrilleDetention::commentaire_Validate()
{
    emit modifie();
    return true;
}

std::optional<DetentionSaisie> GrilleDetention::saisie() const
{
    // Unticked rows keep LigneSaisie's default copies and quality, since only an owned row's boxes
    // are read.
    DetentionSaisie s;
    for (const Ligne& l : m_lignes) {
        LigneSaisie ls;
        ls.possede = l.qte->isChecked();
        if (ls.possede) {
            if (!l.qtes->text().isEmpty()) {
                const std::optional<int> copies = LireCompte(l.qtes->text(), m_parametres.maximumQuantite);
                if (!copies)
                    return std::nullopt;
                ls.copies = *copies;
            }
            if (!l.etat->text().isEmpty()) {
                const std::optional<double> qualite = LireQualite(l.etat->text());
                if (!qualite)
                    return std::nullopt;
                ls.qualite = *qualite;
            }
        }
        // Without ticks, the count alone decides the duplicates. With ticks, an unticked row
        // ignores its box.
        const bool doubles = l.qteDoubles ? l.qteDoubles->isChecked() : true;
        if (doubles && !l.qteDouble->text().isEmpty()) {
            const std::optional<int> n = LireCompte(l.qteDouble->text(), m_parametres.maximumQuantite);
            if (!n)
                return std::nullopt;
            ls.doubles = *n;
        }
        s.lignes << ls;
    }
    s.nePasAcquerir = m_nePasAcquerir->isChecked();
    s.commentaire = texteCommentaire();
    return s;
}

bool GrilleDetention::enregistrer(
    const QString& table, const QString& collection, const QString& dallay, DetentionSaisie* lue)
{
    const std::optional<DetentionSaisie> s = saisie();
    if (!s) {
        // Only a value that escaped its validation gets here; it is never stored.
        AfficherMessage(QStringLiteral("Une valeur de la grille est hors limites : la fiche n'a pas été enregistrée"),
            Boutons::OK, Icone::Exclamation, QStringLiteral("Erreur"));
        return false;
    }
    try {
        // Without `lue` there is no merge: the grid's content is written as it stands.
        if (!lue) {
            EcrireDetention(*CnxPerso, table, collection, dallay, m_parametres.suffixes, *s);
            return true;
        }
        // The stored row is read inside the same transaction as the write, and valider is reached
        // only after both succeed.
        Transaction transaction(*CnxPerso);
        const Recordset stockee = Recordset::Ouvrir(CnxPerso,
            QStringLiteral("SELECT * FROM %1 WHERE Dallay = ? AND Collection = ?").arg(table),
            {dallay, collection.toLongLong()});
        const DetentionSaisie ecrite = FusionnerDetention(DetentionStockee(stockee, m_parametres), *lue, *s);
        EcrireDetention(*CnxPerso, table, collection, dallay, m_parametres.suffixes, ecrite);
        transaction.valider();
        // Only a committed row is the next save's reference: a write refused above leaves `lue` as it was
        // read, so the next save still finds the user's edit and writes it.
        *lue = ecrite;
        // The result differs from what was typed when the merge kept another screen's values. The
        // grid shows them so the next edit starts from them.
        if (ecrite != *s) {
            montrer(ecrite);
            recalculer();
        }
    } catch (const ErreurBase& e) {
        // Garder keeps the user's edits in the grid, and false tells the card nothing was stored.
        if (SignalerRefusEcriture(e) == SuiteRefus::Garder)
            return false;
        // Set aside: the grid shows the row as stored, which the next save compares with.
        montrerStockee(table, collection, dallay, lue);
    }
    return true;
}

void GrilleDetention::montrerStockee(
    const QString& table, const QString& collection, const QString& dallay, DetentionSaisie* lue)
{
    SansEchec([&] {
        // Reads the row with the same query as enregistrer, so the reference in `lue` and the
        // display agree with what is stored.
        const DetentionSaisie stockee = DetentionStockee(
            Recordset::Ouvrir(CnxPerso, QStringLiteral("SELECT * FROM %1 WHERE Dallay = ? AND Collection = ?").arg(table),
                {dallay, collection.toLongLong()}),
            m_parametres);
        if (lue)
            *lue = stockee;
        montrer(stockee);
        recalculer();
    });
}
