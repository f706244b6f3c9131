// The report engine: the flow of bands over pages, the field codes, clipping, and the printing-error
// message, checked on the layout and on the text of the rendered PDF.

#include "OutilsImpression.h"
#include "platform/Impression.h"
#include "platform/Messages.h"
#include "printing/AffichageEtat.h"
#include "printing/Dispositions.h"
#include "printing/Etat.h"
#include "support/DisquePlein.h"
#include "support/DossierTest.h"
#include "support/FichiersPropres.h"
#include "support/PlateformeScriptee.h"
#include "support/Suite.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <new>
#include <cstring>

namespace {

// A small flat report: a report header, column headings, one bound box per row, the page count.
Etat etatPlat()
{
    Etat e;
    e.nom = QStringLiteral("EtatEssai");
    e.legende = QStringLiteral("Essai");
    e.largeur = 10110;
    e.marges = {800, 800, 800, 900};
    e.sections = {
        Section(SectionEtat::EnTeteEtat, "SectionEnteteEtat", 600, {Etiquette("Titre", 0, 0, 5000, 300, "Rapport unique")}),
        Section(SectionEtat::EnTetePage, "SectionEntetePAge", 300, {Etiquette("Entete", 0, 0, 3000, 225, "Colonnes")}),
        Section(SectionEtat::Detail, "SectionDetail", 270, {Zone("Nom", 60, 30, 4000, 225, "Nom")}),
        Section(SectionEtat::PiedPage, "Section3", 900,
            {Etiquette("Label11", 5000, 60, 3000, 240, "Page %p sur %P"), Etiquette("Label9", 0, 360, 5000, 240, "Imprimé le %D")}),
        Section(SectionEtat::PiedEtat, "Section5", 0),
    };
    return e;
}

TableEtat lignes(int n)
{
    TableEtat t({QStringLiteral("Nom")});
    for (int i = 1; i <= n; ++i)
        t.ajouter({QStringLiteral("Ligne%1").arg(i, 3, 10, QLatin1Char('0'))});
    return t;
}

// Rows whose reading is refused its memory at the `echec`-th read (from 1; 0: never), as a report's layout,
// preview or print reads them; they count their reads.
class DonneesSansMemoire : public DonneesEtat {
public:
    DonneesSansMemoire(const DonneesEtat& lignes, int echec) : m_lignes(lignes), m_echec(echec) { }
    int nombreLignes() const override
    {
        lire();
        return m_lignes.nombreLignes();
    }
    int colonne(const QString& nom) const override { return m_lignes.colonne(nom); }
    QVariant valeur(int ligne, int colonne) const override
    {
        lire();
        return m_lignes.valeur(ligne, colonne);
    }
    int lectures() const { return m_lectures; }

private:
    void lire() const
    {
        if (++m_lectures == m_echec)
            throw std::bad_alloc();
    }
    const DonneesEtat& m_lignes;
    int m_echec = 0;
    mutable int m_lectures = 0;
};

// A file of the chosen name from before the print: every failed or stopped print keeps it as it was.
const QByteArray PdfAncien = "%PDF-1.4 d'avant";

bool ecrireAncien(const QString& cible)
{
    QFile f(cible);
    return f.open(QIODevice::WriteOnly) && f.write(PdfAncien) == PdfAncien.size();
}

QList<SectionEtat::Type> types(const Etat& e, const std::vector<BandePlacee>& page)
{
    QList<SectionEtat::Type> t;
    for (const BandePlacee& b : page)
        t << e.sections.at(b.section).type;
    return t;
}

}  // namespace

Q_DECLARE_METATYPE(ChoixImpression)

class TestEtat : public QObject {
    Q_OBJECT

private slots:
    void rapportSurTroisPages();
    void groupeSansEnfants();
    void piedEtatDeplaceEnEntier();
    void texteLongCoupe();
    void erreurImpression_data();
    void erreurImpression();
    void pdfDisquePlein_data();
    void pdfDisquePlein();
    void pdfSurLesFichiersDuProgramme_data();
    void pdfSurLesFichiersDuProgramme();
    void plagePages_data();
    void plagePages();
    void arretImpression_data();
    void arretImpression();
    void arretImpressionServeur_data();
    void arretImpressionServeur();
    void memoireRefusee_data();
    void memoireRefusee();
};

void TestEtat::rapportSurTroisPages()
{
    PlateformeScriptee plateforme;
    const Etat etat = etatPlat();
    const TableEtat donnees = lignes(120);
    const MiseEnPage mise = Paginer(etat, donnees, HauteurUtile(etat, QPrinter().pageLayout()));
    QCOMPARE(mise.nombrePages(), 3);

    // The day of the print is read before it and after it: the two differ only when it ran over midnight.
    const QDate jourAvant = QDate::currentDate();
    MontrerEtat(etat, donnees);
    const QDate jourApres = QDate::currentDate();
    QCOMPARE(plateforme.apercus().size(), 1);
    const QString pdf = plateforme.apercus().constFirst().fichierPdf;
    QCOMPARE(NombrePagesPdf(pdf), 3);
    const QString tout = TextePdf(pdf);
    QCOMPARE(tout.count(QStringLiteral("Rapport unique")), 1);
    QVERIFY(TextePdf(pdf, 1).contains(QStringLiteral("Rapport unique")));
    QCOMPARE(tout.count(QStringLiteral("Colonnes")), 3);
    for (int i = 1; i <= 120; ++i)
        QCOMPARE(tout.count(QStringLiteral("Ligne%1").arg(i, 3, 10, QLatin1Char('0'))), 1);
    QVERIFY(TextePdf(pdf, 1).contains(QStringLiteral("Ligne001")));
    QVERIFY(TextePdf(pdf, 3).contains(QStringLiteral("Ligne120")));
    for (int p = 1; p <= 3; ++p)
        QVERIFY2(TextePdf(pdf, p).contains(QStringLiteral("Page %1 sur 3").arg(p)), qPrintable(TextePdf(pdf, p)));
    const auto imprimeLe = [&](QDate jour) {
        return tout.simplified().contains(QStringLiteral("Imprimé le ") + QLocale().toString(jour, QLocale::LongFormat));
    };
    QVERIFY2(imprimeLe(jourAvant) || imprimeLe(jourApres), qPrintable(tout));

    // Every band stays above the page footer, and the rows follow each other without a gap.
    const int limite = mise.hauteurUtile - 900;
    for (const auto& page : mise.pages)
        for (const BandePlacee& b : page)
            if (etat.sections.at(b.section).type != SectionEtat::PiedPage)
                QVERIFY(b.haut + etat.sections.at(b.section).hauteur <= limite);
}

void TestEtat::groupeSansEnfants()
{
    Etat etat = etatPlat();
    etat.sections.insert(2, Section(SectionEtat::EnTeteGroupe, "Section1", 285, {Zone("Rubrique", 0, 60, 3420, 225, "Nom")}));
    etat.sections[3].controles[0].membre = QStringLiteral("Timbres");
    etat.sections.insert(4, Section(SectionEtat::PiedGroupe, "Section2", 225, {Zone("SumN", 0, 0, 600, 225, "SumN")}));

    TableEtat donnees({QStringLiteral("Nom"), QStringLiteral("SumN")});
    donnees.ajouter({QStringLiteral("Poste aérienne"), 12.5});
    TableEtat& enfants = donnees.ajouterEnfants(QStringLiteral("Timbres"), {QStringLiteral("Nom")});
    enfants.ajouter({QStringLiteral("Avion 1")});
    enfants.ajouter({QStringLiteral("Avion 2")});
    donnees.ajouter({QStringLiteral("Coins datés"), 0.0});
    donnees.ajouterEnfants(QStringLiteral("timbres"), {QStringLiteral("Nom")});
    donnees.ajouter({QStringLiteral("Carnets"), QVariant()});  // no child rows at all

    const MiseEnPage mise = Paginer(etat, donnees, 15000);
    QCOMPARE(mise.nombrePages(), 1);
    using T = SectionEtat;
    const QList<T::Type> attendu {T::EnTeteEtat, T::EnTetePage, T::EnTeteGroupe, T::Detail, T::Detail, T::PiedGroupe,
        T::EnTeteGroupe, T::PiedGroupe, T::EnTeteGroupe, T::PiedGroupe, T::PiedPage};
    QCOMPARE(types(etat, mise.pages[0]), attendu);

    PlateformeScriptee plateforme;
    MontrerEtat(etat, donnees);
    const QString texte = TextePdf(plateforme.apercus().constFirst().fichierPdf);
    for (const char* attendus : {"Poste aérienne", "Avion 1", "Avion 2", "Coins datés", "Carnets", "12,5"})
        QVERIFY2(texte.contains(QString::fromUtf8(attendus)), qPrintable(texte));
}

void TestEtat::piedEtatDeplaceEnEntier()
{
    Etat etat = etatPlat();
    etat.sections[4] = Section(SectionEtat::PiedEtat, "Section5", 2865, {Etiquette("Synthese", 0, 0, 2000, 270, "Synthèse")}, true);
    // Page 1: 10000 - 900 of footer, 900 of headers: 30 rows fill 8100 of the 8200 left.
    const int hauteur = 10000;
    const MiseEnPage court = Paginer(etat, lignes(15), hauteur);
    QCOMPARE(court.nombrePages(), 1);
    QCOMPARE(types(etat, court.pages[0]).count(SectionEtat::PiedEtat), 1);

    const MiseEnPage plein = Paginer(etat, lignes(30), hauteur);
    QCOMPARE(plein.nombrePages(), 2);
    QCOMPARE(types(etat, plein.pages[0]).count(SectionEtat::Detail), 30);
    QCOMPARE(types(etat, plein.pages[0]).count(SectionEtat::PiedEtat), 0);
    const QList<SectionEtat::Type> suite {SectionEtat::EnTetePage, SectionEtat::PiedEtat, SectionEtat::PiedPage};
    QCOMPARE(types(etat, plein.pages[1]), suite);
    QCOMPARE(plein.pages[1][1].haut, 300);
}

void TestEtat::texteLongCoupe()
{
    Etat etat = etatPlat();
    etat.sections[2].controles[0].largeur = 1400;
    TableEtat donnees({QStringLiteral("Nom")});
    donnees.ajouter({QStringLiteral("Marianne de Gandon sur papier épais, dentelure décalée vers le bas")});
    donnees.ajouter({QStringLiteral("Suivante")});

    PlateformeScriptee plateforme;
    MontrerEtat(etat, donnees);
    const QString texte = TextePdf(plateforme.apercus().constFirst().fichierPdf);
    QVERIFY2(texte.contains(QStringLiteral("Marianne")), qPrintable(texte));
    QVERIFY2(!texte.contains(QStringLiteral("dentelure")), qPrintable(texte));
    QVERIFY(texte.contains(QStringLiteral("Suivante")));

    const MiseEnPage mise = Paginer(etat, donnees, 15000);
    QCOMPARE(mise.pages[0][3].haut - mise.pages[0][2].haut, 270);
}

void TestEtat::erreurImpression_data()
{
    QTest::addColumn<QString>("disposition");
    QTest::addColumn<QString>("texte");
    QTest::addColumn<int>("icone");
    const QString debut = QStringLiteral("Une erreur d'impression s'est produite. ");
    QTest::newRow("mancoliste") << "ImpManques1" << debut + "Il n' y a peut-être pas d'imprimante installée." << int(Icone::Aucune);
    QTest::newRow("dispoliste") << "ImpDoubles1" << debut + "Il n' y a peut-être pas d'imprimante installée." << int(Icone::Aucune);
    QTest::newRow("valeur") << "ImpCollection1" << debut + "Il n'y a peut-être pas d'imprimante installée." << int(Icone::Aucune);
    QTest::newRow("inventaire") << "ImpListeTimbres1"
                                << "L'impression n'a pas pu se faire : l'imprimante est absente ou a refusé le document."
                                << int(Icone::Critique);
}

void TestEtat::erreurImpression()
{
    QFETCH(QString, disposition);
    QFETCH(QString, texte);
    QFETCH(int, icone);
    const QMap<QString, Etat (*)()> dispositions {{"ImpManques1", ImpManques1}, {"ImpDoubles1", ImpDoubles1},
        {"ImpCollection1", ImpCollection1}, {"ImpListeTimbres1", ImpListeTimbres1}};
    const Etat etat = dispositions.value(disposition)();

    PlateformeScriptee plateforme;
    plateforme.imprimerDepuisApercu(false);
    plateforme.repondreMessage(Reponse::OK);
    const TableEtat vide({QStringLiteral("Dallay")});
    MontrerEtat(etat, vide);
    QCOMPARE(plateforme.messages().size(), 1);
    const Message m = plateforme.messages().constFirst();
    QCOMPARE(m.texte, texte);
    QCOMPARE(m.boutons, Boutons::OK);
    QCOMPARE(int(m.icone), icone);
    QCOMPARE(m.titre, TitreApplication);

    // A printer that works prints the same pages as the preview, without a word.
    PlateformeScriptee deuxieme;
    deuxieme.imprimerDepuisApercu(true);
    MontrerEtat(etat, vide);
    QCOMPARE(deuxieme.impressions().size(), 1);
    QCOMPARE(deuxieme.impressions().constFirst().orientation, etat.orientation);
    QVERIFY(TextePdf(deuxieme.impressions().constFirst().fichierPdf).contains(QStringLiteral("Page 1 sur 1")));
}

// A report printed from the preview to a PDF file on a disk that refuses the write, full or with less room
// than the document needs: the message names the file and the reason, nothing is left where the collector
// asked for it, an earlier file stays as it was, and the same print succeeds once there is room.
void TestEtat::pdfDisquePlein_data()
{
    QTest::addColumn<qint64>("libres");
    QTest::addColumn<bool>("ancien");
    QTest::addColumn<int>("nombreLignes");
    QTest::newRow("plein") << qint64(0) << false << 300;
    QTest::newRow("plein, fichier existant") << qint64(0) << true << 300;
    QTest::newRow("8 Ko libres") << qint64(8192) << false << 300;
    QTest::newRow("8 Ko libres, fichier existant") << qint64(8192) << true << 300;
    // One page: no later page stumbles on the refused write, the document's end alone shows it.
    QTest::newRow("4 Ko libres, une page") << qint64(4096) << false << 20;
    QTest::newRow("4 Ko libres, une page, fichier existant") << qint64(4096) << true << 20;
}

void TestEtat::pdfDisquePlein()
{
    QFETCH(qint64, libres);
    QFETCH(bool, ancien);
    QFETCH(int, nombreLignes);
    DisquePlein disque;
    if (!disque.monte())
        QSKIP(qPrintable(disque.raison()));
    const QString cible = disque.fichier(QStringLiteral("liste.pdf"));
    if (ancien)
        QVERIFY(ecrireAncien(cible));
    QVERIFY(disque.remplir(libres));
    const Etat etat = etatPlat();
    // Some seven pages of rows, or one, and the report's fonts: a document of some tens of KB.
    const TableEtat rangees = lignes(nombreLignes);

    PlateformeScriptee plateforme;
    plateforme.imprimerDepuisApercuVers(cible);
    plateforme.repondreMessage(Reponse::OK);
    MontrerEtat(etat, rangees);
    QCOMPARE(plateforme.messages().size(), 1);
    const Message m = plateforme.messages().constFirst();
    QCOMPARE(m.texte, QStringLiteral("Une erreur d'impression s'est produite. Le fichier %1 n'a pas pu être écrit : "
                                     "le disque est plein (%2).")
                          .arg(QDir::toNativeSeparators(cible), QString::fromLocal8Bit(std::strerror(ENOSPC))));
    QCOMPARE(m.boutons, Boutons::OK);
    QCOMPARE(m.titre, TitreApplication);
    QCOMPARE(QDir(disque.chemin()).entryList(QDir::Files | QDir::Hidden),
        ancien ? QStringList({".remplissage", "liste.pdf"}) : QStringList({".remplissage"}));
    if (ancien)
        QCOMPARE(OctetsFichier(cible), PdfAncien);

    disque.liberer();
    plateforme.imprimerDepuisApercuVers(cible);
    MontrerEtat(etat, rangees);
    QCOMPARE(plateforme.messages().size(), 1);
    QVERIFY(QFileInfo(cible).size() > libres + 4096);
    QCOMPARE(NombrePagesPdf(cible), NombrePagesPdf(plateforme.apercus().constLast().fichierPdf));
    QVERIFY(TextePdf(cible).contains(QStringLiteral("Ligne%1").arg(nombreLignes, 3, 10, QLatin1Char('0'))));
    QCOMPARE(QDir(disque.chemin()).entryList(QDir::Files | QDir::Hidden), QStringList {"liste.pdf"});
}

// A report printed to a PDF file named onto a file of the program, however its path is spelt: the print
// dialog refuses it before any question whether to replace it, and nothing is printed or written.
void TestEtat::pdfSurLesFichiersDuProgramme_data()
{
    LignesFichiersPropres();
}

void TestEtat::pdfSurLesFichiersDuProgramme()
{
    QFETCH(QString, nom);
    QFETCH(QString, quoi);
    QFETCH(QString, orthographe);
    DossierTest dossier;
    QTemporaryDir ailleurs;
    const QString chemin = CheminOrthographie(dossier, nom, orthographe, ailleurs);
    const QByteArray avant = OctetsFichier(dossier.fichier(nom));
    const QByteArray ecrit = OctetsFichier(chemin);
    const QStringList fichiers = QDir(dossier.chemin()).entryList(QDir::Files | QDir::Hidden);

    PlateformeScriptee plateforme;
    plateforme.imprimerDepuisApercuVers(chemin);
    plateforme.repondreMessage(Reponse::OK);
    MontrerEtat(etatPlat(), lignes(3));
    QCOMPARE(plateforme.messages().size(), 1);
    QVERIFY2(plateforme.messages().constFirst().texte.contains(
                 QStringLiteral("est un fichier du programme (%1)").arg(quoi)),
        qPrintable(plateforme.messages().constFirst().texte));
    QVERIFY(plateforme.impressions().isEmpty());
    QCOMPARE(OctetsFichier(dossier.fichier(nom)), avant);
    QCOMPARE(OctetsFichier(chemin), ecrit);
    QCOMPARE(QDir(dossier.chemin()).entryList(QDir::Files | QDir::Hidden), fichiers);
}

// Pages chosen in the print dialog, printed to a PDF file: only those that exist in the range, in the order
// asked and as many times as the copies asked (a PDF file makes no copies of its own), each the very page the
// preview shows, its footer counting the whole report; on other paper, the pages of the report laid out for
// that paper; a range wholly past the end prints nothing and says so, leaving no file.
void TestEtat::plagePages_data()
{
    QTest::addColumn<ChoixImpression>("choix");
    QTest::addColumn<QList<int>>("pages");
    QTest::addColumn<int>("sur");
    const auto plage = [](int de, int a) {
        ChoixImpression c;
        c.dePage = de;
        c.aPage = a;
        return c;
    };
    const auto inverse = [](ChoixImpression c) {
        c.ordreInverse = true;
        return c;
    };
    const auto copies = [](ChoixImpression c, int n, bool assemblees) {
        c.copies = n;
        c.assemblees = assemblees;
        return c;
    };
    ChoixImpression a5 = plage(6, 7);
    a5.papier = QPageSize(QPageSize::A5);
    QTest::newRow("toutes") << ChoixImpression() << QList<int>({1, 2, 3, 4, 5}) << 5;
    QTest::newRow("2 à 3") << plage(2, 3) << QList<int>({2, 3}) << 5;
    QTest::newRow("la première seule") << plage(1, 1) << QList<int>({1}) << 5;
    QTest::newRow("la dernière seule") << plage(5, 5) << QList<int>({5}) << 5;
    QTest::newRow("4 à 9, au-delà de la fin") << plage(4, 9) << QList<int>({4, 5}) << 5;
    QTest::newRow("6 à 9, toute au-delà de la fin") << plage(6, 9) << QList<int>() << 5;
    QTest::newRow("toutes, ordre inverse") << inverse({}) << QList<int>({5, 4, 3, 2, 1}) << 5;
    QTest::newRow("2 à 3, ordre inverse") << inverse(plage(2, 3)) << QList<int>({3, 2}) << 5;
    QTest::newRow("4 à 9, ordre inverse") << inverse(plage(4, 9)) << QList<int>({5, 4}) << 5;
    QTest::newRow("2 à 3, deux copies assemblées") << copies(plage(2, 3), 2, true) << QList<int>({2, 3, 2, 3}) << 5;
    QTest::newRow("2 à 3, deux copies non assemblées") << copies(plage(2, 3), 2, false) << QList<int>({2, 2, 3, 3}) << 5;
    QTest::newRow("2 à 3, trois copies assemblées, ordre inverse")
        << copies(inverse(plage(2, 3)), 3, true) << QList<int>({3, 2, 3, 2, 3, 2}) << 5;
    QTest::newRow("2 à 3, deux copies non assemblées, ordre inverse")
        << copies(inverse(plage(2, 3)), 2, false) << QList<int>({3, 3, 2, 2}) << 5;
    QTest::newRow("toutes, deux copies assemblées") << copies({}, 2, true) << QList<int>({1, 2, 3, 4, 5, 1, 2, 3, 4, 5}) << 5;
    // Past the fifth page of the report as the preview lays it out, within it on the printer's paper.
    // A print server is sent each page once and makes the copies itself.
    const auto parImprimante = [](ChoixImpression c) {
        c.copiesParImprimante = true;
        return c;
    };
    QTest::newRow("2 à 3, trois copies faites par l'imprimante")
        << parImprimante(copies(plage(2, 3), 3, true)) << QList<int>({2, 3}) << 5;
    QTest::newRow("toutes, deux copies non assemblées faites par l'imprimante, ordre inverse")
        << parImprimante(copies(inverse({}), 2, false)) << QList<int>({5, 4, 3, 2, 1}) << 5;
    QTest::newRow("A5, 6 à 7") << a5 << QList<int>({6, 7}) << 8;
    QTest::newRow("A5, 6 à 7, ordre inverse, deux copies") << copies(inverse(a5), 2, true) << QList<int>({7, 6, 7, 6}) << 8;
}

void TestEtat::plagePages()
{
    QFETCH(ChoixImpression, choix);
    QFETCH(QList<int>, pages);
    QFETCH(int, sur);
    const Etat etat = etatPlat();
    const TableEtat rangees = lignes(230);
    QTemporaryDir dossier;
    QVERIFY(dossier.isValid());
    const QString cible = dossier.filePath(QStringLiteral("liste.pdf"));

    PlateformeScriptee plateforme;
    plateforme.imprimerDepuisApercuVers(cible, choix);
    if (pages.isEmpty())
        plateforme.repondreMessage(Reponse::OK);
    MontrerEtat(etat, rangees);
    const QString apercu = plateforme.apercus().constFirst().fichierPdf;
    QCOMPARE(NombrePagesPdf(apercu), 5);

    if (pages.isEmpty()) {
        QCOMPARE(plateforme.messages().size(), 1);
        const Message m = plateforme.messages().constFirst();
        QCOMPARE(m.texte, QStringLiteral("Les pages demandées (%1-%2) n'existent pas : le document n'a que 5 pages. "
                                         "Rien n'a été imprimé.")
                              .arg(choix.dePage)
                              .arg(choix.aPage));
        QCOMPARE(m.icone, Icone::Exclamation);
        QCOMPARE(m.titre, TitreApplication);
        QVERIFY(!QFileInfo::exists(cible));
        return;
    }
    for (const Message& m : plateforme.messages())
        QFAIL(qPrintable(m.texte));
    QCOMPARE(NombrePagesPdf(cible), pages.size());
    // The rows each page holds on the printer's paper, when it is not the preview's.
    MiseEnPage surPapier;
    if (choix.papier.isValid()) {
        surPapier = Paginer(etat, rangees, HauteurUtile(etat, QPageLayout(choix.papier, etat.orientation, {})));
        QCOMPARE(surPapier.nombrePages(), sur);
    }
    for (qsizetype i = 0; i < pages.size(); ++i) {
        const int page = pages.at(i);
        const QString imprimee = TextePdf(cible, int(i) + 1);
        QVERIFY2(imprimee.contains(QStringLiteral("Page %1 sur %2").arg(page).arg(sur)), qPrintable(imprimee));
        if (!choix.papier.isValid()) {
            QCOMPARE(imprimee, TextePdf(apercu, page));
            continue;
        }
        QStringList attendues;
        for (const BandePlacee& bande : surPapier.pages.at(std::size_t(page - 1)))
            if (bande.ligne >= 0)
                attendues << QStringLiteral("Ligne%1").arg(bande.ligne + 1, 3, 10, QLatin1Char('0'));
        QVERIFY(!attendues.isEmpty());
        static const QRegularExpression ligne(QStringLiteral("Ligne\\d+"));
        QStringList lues;
        for (auto it = ligne.globalMatch(imprimee); it.hasNext();)
            lues << it.next().captured();
        QCOMPARE(lues, attendues);
    }
}

// A print to a PDF file tells its progress page by page, every copy's pages counted; the user stopping it on
// any page leaves no file of his name or of its own, keeps an earlier file as it was, and hears nothing more.
void TestEtat::arretImpression_data()
{
    QTest::addColumn<int>("copies");
    QTest::addColumn<int>("arret");  // the page the user stops on; 0: none
    QTest::addColumn<bool>("ancien");
    QTest::newRow("sans arrêt") << 1 << 0 << false;
    QTest::newRow("sans arrêt, fichier existant") << 1 << 0 << true;
    QTest::newRow("arrêtée à la première page") << 1 << 1 << false;
    QTest::newRow("arrêtée à la dernière page") << 1 << 5 << false;
    QTest::newRow("arrêtée à la troisième page, fichier existant") << 1 << 3 << true;
    QTest::newRow("trois copies, sans arrêt") << 3 << 0 << false;
    QTest::newRow("trois copies, arrêtée dans la deuxième, fichier existant") << 3 << 8 << true;
}

void TestEtat::arretImpression()
{
    QFETCH(int, copies);
    QFETCH(int, arret);
    QFETCH(bool, ancien);
    QTemporaryDir dossier;
    QVERIFY(dossier.isValid());
    const QString cible = dossier.filePath(QStringLiteral("liste.pdf"));
    if (ancien)
        QVERIFY(ecrireAncien(cible));
    const Etat etat = etatPlat();
    ChoixImpression choix;
    choix.copies = copies;

    PlateformeScriptee plateforme;
    plateforme.imprimerDepuisApercuVers(cible, choix);
    if (arret > 0)
        plateforme.arreterImpressionALaPage(arret);
    MontrerEtat(etat, lignes(230));
    for (const Message& m : plateforme.messages())
        QFAIL(qPrintable(m.texte));

    const int total = 5 * copies;
    QCOMPARE(plateforme.suivis().size(), 1);
    const SuiviRendu suivi = plateforme.suivis().constFirst();
    QCOMPARE(suivi.titre, etat.legende);
    QCOMPARE(suivi.total, total);
    QList<int> annoncees;
    for (int page = 1; page <= (arret > 0 ? arret : total); ++page)
        annoncees << page;
    QCOMPARE(suivi.pages, annoncees);

    if (arret == 0) {
        QCOMPARE(NombrePagesPdf(cible), total);
        QVERIFY(TextePdf(cible, total).contains(QStringLiteral("Page 5 sur 5")));
        QCOMPARE(QDir(dossier.path()).entryList(QDir::Files | QDir::Hidden), QStringList {"liste.pdf"});
        return;
    }
    QCOMPARE(QDir(dossier.path()).entryList(QDir::Files | QDir::Hidden),
        ancien ? QStringList {"liste.pdf"} : QStringList());
    if (ancien)
        QCOMPARE(OctetsFichier(cible), PdfAncien);
}

// A print to a print server: the print system paints it into a file of its temporary folder, which the server
// reads once the painter ends. Printed to its end, the server gets every page once, as it makes the copies
// itself; stopped on any page, that file is gone before the painter ends, so the server gets nothing, and
// nothing more is said.
void TestEtat::arretImpressionServeur_data()
{
    QTest::addColumn<int>("copies");
    QTest::addColumn<int>("arret");  // the page the user stops on; 0: none
    QTest::newRow("sans arrêt") << 1 << 0;
    QTest::newRow("arrêtée à la première page") << 1 << 1;
    QTest::newRow("arrêtée à la troisième page") << 1 << 3;
    QTest::newRow("arrêtée à la dernière page") << 1 << 5;
    QTest::newRow("trois copies, sans arrêt") << 3 << 0;
    QTest::newRow("trois copies, arrêtée à la deuxième page") << 3 << 2;
}

void TestEtat::arretImpressionServeur()
{
    QFETCH(int, copies);
    QFETCH(int, arret);
    QTemporaryDir temporaire;
    QVERIFY(temporaire.isValid());
    // The print system's temporary folder is this one for the time of the case.
    const bool defini = qEnvironmentVariableIsSet("TMPDIR");
    const QByteArray ancien = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(temporaire.path()));
    const auto remettre = qScopeGuard([&] {
        if (defini)
            qputenv("TMPDIR", ancien);
        else
            qunsetenv("TMPDIR");
    });

    const Etat etat = etatPlat();
    ChoixImpression choix;
    choix.copies = copies;
    choix.dossierServeur = temporaire.path();
    PlateformeScriptee plateforme;
    plateforme.imprimerDepuisApercuVers({}, choix);
    if (arret > 0)
        plateforme.arreterImpressionALaPage(arret);
    MontrerEtat(etat, lignes(230));
    for (const Message& m : plateforme.messages())
        QFAIL(qPrintable(m.texte));

    QCOMPARE(plateforme.suivis().size(), 1);
    QCOMPARE(plateforme.suivis().constFirst().pages.size(), arret > 0 ? arret : 5);
    QCOMPARE(plateforme.impressions().size(), 1);
    const QString envoi = plateforme.impressions().constFirst().fichierPdf;
    QCOMPARE(QFileInfo(envoi).path(), temporaire.path());
    if (arret > 0) {
        QCOMPARE(QDir(temporaire.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
        return;
    }
    QCOMPARE(NombrePagesPdf(envoi), 5);
    QVERIFY(TextePdf(envoi, 5).contains(QStringLiteral("Page 5 sur 5")));
}

// Memory refused while a report is laid out, while its preview paints a page or while it prints to a PDF file:
// one message says the document could not be made, nothing more is shown or printed, no file is left and an
// earlier one stays as it was; the program goes on.
void TestEtat::memoireRefusee_data()
{
    QTest::addColumn<QString>("moment");
    QTest::addColumn<bool>("ancien");
    QTest::newRow("mise en page") << "mise en page" << false;
    QTest::newRow("aperçu") << "aperçu" << false;
    QTest::newRow("impression vers un fichier") << "impression" << false;
    QTest::newRow("impression vers un fichier existant") << "impression" << true;
}

void TestEtat::memoireRefusee()
{
    QFETCH(QString, moment);
    QFETCH(bool, ancien);
    const Etat etat = etatPlat();
    const TableEtat rangees = lignes(230);
    // The reads of the layout and of the preview's pages, counted on rows that never fail.
    int lecturesApercu = 0;
    {
        PlateformeScriptee plateforme;
        const DonneesSansMemoire comptees(rangees, 0);
        MontrerEtat(etat, comptees);
        lecturesApercu = comptees.lectures();
    }
    QVERIFY(lecturesApercu > 230);
    const int echec = moment == QStringLiteral("mise en page") ? 1
                      : moment == QStringLiteral("aperçu")     ? lecturesApercu / 2
                                                              : lecturesApercu + 230;

    QTemporaryDir dossier;
    QVERIFY(dossier.isValid());
    const QString cible = dossier.filePath(QStringLiteral("liste.pdf"));
    if (ancien)
        QVERIFY(ecrireAncien(cible));
    PlateformeScriptee plateforme;
    if (moment == QStringLiteral("impression"))
        plateforme.imprimerDepuisApercuVers(cible);
    plateforme.repondreMessage(Reponse::OK);
    const DonneesSansMemoire donnees(rangees, echec);
    MontrerEtat(etat, donnees);
    QCOMPARE(plateforme.messages().size(), 1);
    const Message m = plateforme.messages().constFirst();
    QCOMPARE(m.texte, QStringLiteral("Le document n'a pas pu être fait : la mémoire manque."));
    QCOMPARE(m.boutons, Boutons::OK);
    QCOMPARE(m.icone, Icone::Critique);
    QCOMPARE(plateforme.apercus().size(), moment == QStringLiteral("mise en page") ? 0 : 1);
    QCOMPARE(QDir(dossier.path()).entryList(QDir::Files | QDir::Hidden),
        ancien ? QStringList {"liste.pdf"} : QStringList());
    if (ancien)
        QCOMPARE(OctetsFichier(cible), PdfAncien);

    // The program goes on: the same report, its memory given, prints whole.
    PlateformeScriptee ensuite;
    ensuite.imprimerDepuisApercuVers(cible);
    MontrerEtat(etat, rangees);
    QVERIFY(ensuite.messages().isEmpty());
    QCOMPARE(NombrePagesPdf(cible), 5);
}

ENREGISTRER_TEST(TestEtat)
#include "test_etat.moc"
