/*
 * Fills and shows the collection valuation report. The values of the open collection are computed
 * first. Each value is then written as the caption of the detail label named section + Total +
 * group, along with the group totals and the grand total. The report header gets the collection's
 * title, and the report is shown over a one-row table.
 */
#include "printing/Valorisation.h"

#include "data/Source.h"
#include "platform/Messages.h"
#include "platform/Sablier.h"
#include "printing/AffichageEtat.h"
#include "printing/Dispositions.h"
#include "printing/Etat.h"
#include "shell/CollectionOuverte.h"

#include <new>

namespace {
const QString& Total = TotalValorisation;
}  // namespace

void RemplirImpCollection1(Etat& etat, const ValeursCollection& valeurs, const QString& titre)
{
    // A label the layout does not have is skipped. A missing value empties the caption, so no
    // design-time text is left showing.
    auto ecrire = [&](const QString& nom) {
        ControleEtat* etiquette = ControleParNom(etat, QStringLiteral("SectionDetail"), nom);
        if (!etiquette)
            return;
        const std::optional<double> v = valeurs.valeur(nom);
        etiquette->legende = v ? TexteValeurCollection(*v) : QString();
    };
    // Label names are built from names. Example: a section in a group reads the label named
    // section followed by Total followed by the group.
    for (const QString& groupe : GroupesValorisation) {
        for (const QString& section : SectionsValorisation())
            if (SectionDansGroupe(section, groupe))
                ecrire(section + Total + groupe);
        ecrire(Total + groupe);
    }
    ecrire(Total);
    if (ControleEtat* etiquette = ControleParNom(etat, QStringLiteral("SectionEnteteEtat"), QStringLiteral("LabelCollection")))
        etiquette->legende = titre;
}

void BoutonValeurCollection_Click()
{
    if (!CollectionEstOuverte()) {
        AfficherMessage(QStringLiteral("Vous devez d'abord ouvrir une collection avant d'utiliser ce bouton"),
            Boutons::OK, Icone::Exclamation, QStringLiteral("Impossible de continuer"));
        return;
    }
    Sablier sablier;
    ValeursCollection valeurs;
    try {
        valeurs = CalculerValeurCollection(CnxPerso, CheminBaseCatalogue(), CodeCollectionOuverte());
    } catch (const std::bad_alloc&) {
        sablier.restaurer();
        SignalerMemoireManquante();
        return;
    }
    Etat etat = ImpCollection1();
    RemplirImpCollection1(etat, valeurs, TitreCollection(NomCollectionOuverte()));
    // The grid is printed once whatever the catalogue holds: its one row is ours, not a quotation's.
    TableEtat donnees(QStringList {QStringLiteral("Dallay")});
    donnees.ajouter({QStringLiteral("1")});
    sablier.restaurer();
    MontrerEtat(etat, donnees);
}
