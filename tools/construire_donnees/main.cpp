// Builds the program's data files from the versioned sources of data/:
//   construire_donnees demo <sources> <dossier programme> <dossier disque>
//       the demonstration catalogue "FR_BIN.DOV", the shipped personal database "ovlcfr02.mdb",
//       the workgroup file "orvalen.MDW", and the disc tree holding "DATAS/FR_BINP.DOV";
//   construire_donnees synthetique <dossier> <timbres> <varietes> [<collections> <detentions>]
//       a catalogue of any size with a personal database whose one collection holds most of it, for the benchmark;
//       with the last two, a second personal database beside it, "grande/ovlcfr02.mdb", of that many
//       collections and holdings rows, for the benchmark's start-up on a large one.
// Every file is written beside its target and renamed into place, so a failed build leaves no half file.

#include "Dessins.h"
#include "search/CarteDepartements.h"

#include "data/Connexion.h"
#include "data/GroupeTravail.h"
#include "data/Recordset.h"
#include "data/Schema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRandomGenerator>
#include <QTextStream>

#include <cstdio>
#include <functional>

namespace {

// Writes a message on its own line to standard error, where main sends both build failures and the
// usage text.
void dire(const QString& texte)
{
    std::fprintf(stderr, "%s\n", qPrintable(texte));
}

// Writes a database into `cible` through a temporary file renamed into place at the end.
void construireBase(const QString& cible, BaseSchema schema, const std::function<void(const Connexion&)>& remplir)
{
    // Creates the target's folder first, so a nested target such as "disque/DATAS/FR_BINP.DOV" can
    // be built in an empty directory.
    QDir().mkpath(QFileInfo(cible).absolutePath());
    const QString temporaire = cible + QStringLiteral(".construction");
    // Drops any temporary file left by an earlier build that failed, so the new database is
    // created from nothing.
    QFile::remove(temporaire);
    {
        // The inner block ends the connection's lifetime before the file is removed and renamed
        // below.
        Connexion cnx;
        cnx.creer(temporaire);
        // SQLite's rollback journal is switched off; a failed build is already covered by building
        // a temporary file that never replaces the target.
        cnx.executer(QStringLiteral("PRAGMA journal_mode = OFF"));
        CreerSchema(cnx, schema);
        // Every row is inserted inside one transaction, committed only once `remplir` returns; an
        // exception from `remplir` leaves the block without the commit.
        Transaction t(cnx);
        remplir(cnx);
        t.valider();
        // VACUUM runs after the commit because SQLite refuses it inside a transaction; it compacts
        // the file before it is renamed into place.
        cnx.executer(QStringLiteral("VACUUM"));
    }
    // The old target is removed first because QFile::rename does not overwrite an existing file.
    QFile::remove(cible);
    if (!QFile::rename(temporaire, cible))
        throw ErreurBase(QStringLiteral("Impossible de renommer %1 en %2").arg(temporaire, cible));
}

// Loads every "<Table>.tsv" of a folder into the table of that name: a header of column names, then one
// row per line, fields separated by tabs, an empty field for Null.
void chargerTsv(const Connexion& cnx, const QString& dossier)
{
    // Files are taken in name order, so tables load alphabetically; a folder with no ".tsv" file
    // is an error, not an empty database.
    const QStringList fichiers = QDir(dossier).entryList({QStringLiteral("*.tsv")}, QDir::Files, QDir::Name);
    if (fichiers.isEmpty())
        throw ErreurBase(QStringLiteral("Aucune source dans %1").arg(dossier));
    for (const QString& nom : fichiers) {
        QFile f(QDir(dossier).filePath(nom));
        if (!f.open(QIODevice::ReadOnly))
            throw ErreurBase(QStringLiteral("Lecture impossible de %1").arg(f.fileName()));
        // The table name is the file name without its extension, e.g. "France.tsv" fills table
        // France; it is inserted into the SQL between double quotes.
        const QString table = QFileInfo(nom).completeBaseName();
        QStringList lignes = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
        if (lignes.isEmpty())
            continue;
        // The first line gives the column names; a stray carriage return is removed so files saved
        // with CRLF line ends still give the right last column name.
        QString entete = lignes.takeFirst();
        entete.remove(QLatin1Char('\r'));
        const QStringList colonnes = entete.split(QLatin1Char('\t'));
        QStringList noms, marques;
        for (const QString& c : colonnes) {
            noms << QLatin1Char('"') + c + QLatin1Char('"');
            marques << QStringLiteral("?");
        }
        // One prepared INSERT per file, with one "?" per header column, e.g. a header
        // "Dallay\tOrdre" gives INSERT INTO "France" ("Dallay","Ordre") VALUES (?,?).
        Requete insertion = cnx.preparer(QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)")
                                             .arg(table, noms.join(QLatin1Char(',')), marques.join(QLatin1Char(','))));
        int numero = 1;
        for (QString ligne : lignes) {
            ++numero;
            // Blank lines, including the empty piece after a final newline, are skipped but still
            // counted in `numero`.
            ligne.remove(QLatin1Char('\r'));
            if (ligne.isEmpty())
                continue;
            const QStringList champs = ligne.split(QLatin1Char('\t'));
            // A row with more or fewer fields than the header stops the whole build, naming the
            // file, the line and both counts.
            if (champs.size() != colonnes.size())
                throw ErreurBase(QStringLiteral("%1, ligne %2 : %3 champs au lieu de %4")
                                     .arg(nom)
                                     .arg(numero)
                                     .arg(champs.size())
                                     .arg(colonnes.size()));
            QVariantList valeurs;
            for (const QString& champ : champs)
                valeurs << (champ.isEmpty() ? QVariant() : QVariant(champ));
            // The prepared statement is reset before each row so it can be bound and stepped
            // again.
            insertion.reinitialiser();
            insertion.lierTout(valeurs);
            // A database error on a row is rethrown with the file name and line number prepended
            // to its message.
            try {
                while (insertion.suivante()) { }
            } catch (const ErreurBase& e) {
                throw ErreurBase(QStringLiteral("%1, ligne %2 : %3").arg(nom).arg(numero).arg(e.message()));
            }
        }
    }
}

// Gathers from the current row of France what the drawing functions need for a stamp; the short
// designation is preferred and the full one used only when the short one is empty.
SujetTimbre sujet(const Recordset& r)
{
    SujetTimbre s;
    s.dallay = r.Champ(QStringLiteral("Dallay")).toString();
    s.designation = r.Champ(QStringLiteral("DesignationCourt")).toString();
    if (s.designation.isEmpty())
        s.designation = r.Champ(QStringLiteral("Designation")).toString();
    s.valeurFaciale = r.Champ(QStringLiteral("ValeurFaciale")).toString();
    s.annee = r.Champ(QStringLiteral("AnneeEmission")).toString();
    s.couleurs = r.Champ(QStringLiteral("Couleurs")).toString();
    s.rubrique = r.Champ(QStringLiteral("Rubrique")).toString();
    return s;
}

// Draws the disc's pictures from the catalogue just built.
void remplirDisque(const Connexion& cd, const ConnexionPtr& catalogue)
{
    // Stamps are indexed by case-folded number, so the Reference of a variety or cancellation
    // finds its stamp whatever its letter case.
    QHash<QString, SujetTimbre> timbres;
    Recordset france = Recordset::Ouvrir(catalogue, QStringLiteral("SELECT * FROM France ORDER BY Ordre"));
    for (; !france.Eof(); france.MoveNext()) {
        const SujetTimbre s = sujet(france);
        timbres.insert(s.dallay.toCaseFolded(), s);
        // The vrt and vrt2 flags decide whether the two illustration pictures are drawn; a stamp
        // without them gets Null in those columns.
        const bool vrt = france.Champ(QStringLiteral("vrt")).toInt() != 0;
        const bool vrt2 = france.Champ(QStringLiteral("vrt2")).toInt() != 0;
        cd.executer(QStringLiteral("INSERT INTO FrancePCT (Dallay, Image, Imagevrt, Imagevrt2) VALUES (?, ?, ?, ?)"),
            {s.dallay, DessinerTimbre(s), vrt ? QVariant(DessinerIllustration(s, 1)) : QVariant(),
                vrt2 ? QVariant(DessinerIllustration(s, 2)) : QVariant()});
        cd.executer(
            QStringLiteral("INSERT INTO FranceTN (Dallay, ImageTN) VALUES (?, ?)"), {s.dallay, DessinerVignette(s)});
    }
    Recordset varietes =
        Recordset::Ouvrir(catalogue, QStringLiteral("SELECT Dallay, Reference, Designation FROM Varietes"));
    for (; !varietes.Eof(); varietes.MoveNext()) {
        // A reference with no matching stamp gives a default-constructed SujetTimbre, so the
        // variety is still drawn, just with empty stamp details.
        const SujetTimbre s = timbres.value(varietes.Champ(QStringLiteral("Reference")).toString().toCaseFolded());
        cd.executer(QStringLiteral("INSERT INTO VarietesPCT (Dallay, Imagevrt3) VALUES (?, ?)"),
            {varietes.Champ(QStringLiteral("Dallay")),
                DessinerVariete(s, varietes.Champ(QStringLiteral("Designation")).toString())});
    }
    Recordset obliterations =
        Recordset::Ouvrir(catalogue, QStringLiteral("SELECT Dallay, Reference, Designation FROM Obliterations"));
    for (; !obliterations.Eof(); obliterations.MoveNext()) {
        const SujetTimbre s = timbres.value(obliterations.Champ(QStringLiteral("Reference")).toString().toCaseFolded());
        cd.executer(QStringLiteral("INSERT INTO ObliterationsPCT (Dallay, Imagevrt4) VALUES (?, ?)"),
            {obliterations.Champ(QStringLiteral("Dallay")),
                DessinerObliteration(s, obliterations.Champ(QStringLiteral("Designation")).toString())});
    }
    Recordset lexique = Recordset::Ouvrir(catalogue, QStringLiteral("SELECT CodeLexique, NomLexique FROM Lexique"));
    for (; !lexique.Eof(); lexique.MoveNext())
        cd.executer(QStringLiteral("INSERT INTO LexiquePCT (CodeLexique, PhotoLexique) VALUES (?, ?)"),
            {lexique.Champ(QStringLiteral("CodeLexique")),
                DessinerLexique(lexique.Champ(QStringLiteral("NomLexique")).toString())});
}

// Writes the workgroup file into `dossier` under NomFichierGroupeTravail, through a
// ".construction" file renamed into place like the databases.
void ecrireGroupeTravail(const QString& dossier)
{
    const QString cible = QDir(dossier).filePath(NomFichierGroupeTravail);
    const QString temporaire = cible + QStringLiteral(".construction");
    QFile f(temporaire);
    // Only a negative return from write is treated as failure here, unlike ecrireFichier, which
    // also requires every byte to be written.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(ContenuGroupeTravail().toUtf8()) < 0)
        throw ErreurBase(QStringLiteral("Écriture impossible de %1").arg(temporaire));
    f.close();
    QFile::remove(cible);
    if (!QFile::rename(temporaire, cible))
        throw ErreurBase(QStringLiteral("Impossible de renommer %1").arg(temporaire));
}

// Writes raw bytes to `cible` through a ".construction" file, failing if the file cannot be opened
// or fewer bytes than given were written.
void ecrireFichier(const QString& cible, const QByteArray& octets)
{
    const QString temporaire = cible + QStringLiteral(".construction");
    QFile f(temporaire);
    // Compares the written count with the full size, so a short write is reported as a failure
    // rather than renamed into place.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(octets) != octets.size())
        throw ErreurBase(QStringLiteral("Écriture impossible de %1").arg(temporaire));
    f.close();
    QFile::remove(cible);
    if (!QFile::rename(temporaire, cible))
        throw ErreurBase(QStringLiteral("Impossible de renommer %1").arg(temporaire));
}

// Builds the demonstration files in a fixed order: the catalogue must be complete on disk before
// it is reopened to draw the disc's pictures.
void construireDemo(const QString& sources, const QString& programme, const QString& disque)
{
    const QString catalogue = QDir(programme).filePath(QStringLiteral("FR_BIN.DOV"));
    // Both databases are filled from the versioned text sources, the catalogue from
    // "<sources>/catalogue" and the personal one from "<sources>/perso".
    construireBase(catalogue, BaseSchema::Catalogue,
        [&](const Connexion& cnx) { chargerTsv(cnx, QDir(sources).filePath(QStringLiteral("catalogue"))); });
    construireBase(QDir(programme).filePath(QStringLiteral("ovlcfr02.mdb")), BaseSchema::Perso,
        [&](const Connexion& cnx) { chargerTsv(cnx, QDir(sources).filePath(QStringLiteral("perso"))); });
    ecrireGroupeTravail(programme);
    ecrireFichier(QDir(programme).filePath(FichierCarteDepartements), DessinerCarteDepartements());

    // The finished catalogue is opened read-only as a shared connection, which is the form
    // Recordset::Ouvrir takes.
    auto cnxCatalogue = std::make_shared<Connexion>();
    cnxCatalogue->ouvrir(catalogue, Connexion::Mode::LectureSeule);
    construireBase(QDir(disque).filePath(QStringLiteral("DATAS/FR_BINP.DOV")), BaseSchema::CD,
        [&](const Connexion& cnx) { remplirDisque(cnx, cnxCatalogue); });
}

// The synthetic catalogue's sections, the main one first.
const QStringList& rubriquesSynthetiques()
{
    // Built once on first call; index 0 is the main section "AA", whose stamps carry bare numbers.
    static const QStringList rubriques = {
        QStringLiteral("AA"), QStringLiteral("AE"), QStringLiteral("TT"), QStringLiteral("PR"), QStringLiteral("SP")};
    return rubriques;
}

// The number of the synthetic catalogue's stamp `i`: most stamps in the main section, the rest spread over a
// few others.
QString numeroSynthetique(int i)
{
    // Six stamps in ten (i % 10 from 0 to 5) are in the main section; the others go to section 1 +
    // i % 4, e.g. i = 6 gives "PR7", i = 7 "SP8", i = 8 "AE9", i = 9 "TT10", while i = 0 gives
    // "1".
    const int r = i % 10 < 6 ? 0 : 1 + i % 4;
    return r == 0 ? QString::number(i + 1) : rubriquesSynthetiques().at(r) + QString::number(i + 1);
}

// A catalogue of any size, for measuring: plain numbers in catalogue order, a few varieties per stamp,
// cancellations on one in three, quotations and the descriptive lookups for all, one collection holding
// about nine stamps in ten, a variety in ten (some with duplicates), a few cancellations and own items,
// personal numbers on one in five, twenty themes sharing the stamps, and a disc
// ("disque/DATAS/FR_BINP.DOV") with a picture of every stamp.
void construireSynthetique(const QString& dossier, int nbTimbres, int nbVarietes)
{
    // A fixed seed makes each build with the same sizes draw the same quotations.
    QRandomGenerator alea(20022003);
    const QStringList& rubriques = rubriquesSynthetiques();
    // The stamp numbers come from one function, so catalogue rows, disc pictures and holdings of
    // the personal database all refer to the same keys.
    const auto numero = numeroSynthetique;
    construireBase(
        QDir(dossier).filePath(QStringLiteral("FR_BIN.DOV")), BaseSchema::Catalogue, [&](const Connexion& cnx) {
            cnx.executer(QStringLiteral("INSERT INTO Edition (Titre, Remarque) VALUES (?, ?)"),
                {QStringLiteral("Catalogue synthétique"), QStringLiteral("Données générées pour les mesures.")});
            // Each section gets a display name and its position from 1, in the order of
            // rubriquesSynthetiques.
            for (int r = 0; r < rubriques.size(); ++r)
                cnx.executer(QStringLiteral("INSERT INTO Rubriques VALUES (?, ?, ?)"),
                    {rubriques.at(r), QStringLiteral("Rubrique %1").arg(rubriques.at(r)), r + 1});
            // The three illustration and unissued flags are fixed at 0, so the synthetic catalogue
            // never asks for illustration pictures.
            Requete france = cnx.preparer(QStringLiteral("INSERT INTO France (Dallay, Ordre, ID2, Designation, "
                                                         "DesignationCourt, AnneeEmission, DateEmission, Rubrique, "
                                                         "ValeurFaciale, Couleurs, Tirage, vrt, vrt2, NonEmis) VALUES "
                                                         "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0)"));
            Requete cote = cnx.preparer(QStringLiteral("INSERT INTO Cotations2001 VALUES (?, ?, ?, ?, ?, ?)"));
            for (int i = 0; i < nbTimbres; ++i) {
                // Years spread evenly from 1849 over the catalogue, and stay below 1849 + 153: for
                // 1000 stamps, i = 500 gives 1849 + 76500 / 1000 = 1925.
                const int annee = 1849 + (i * 153) / std::max(nbTimbres, 1);
                const QString d = numero(i);
                france.reinitialiser();
                // The section is taken back from the number: a number starting with a digit is in
                // "AA", any other keeps its two-letter prefix, e.g. "PR7" goes to "PR".
                france.lierTout(
                    {d, i + 1, QStringLiteral("M%1").arg(i + 1), QStringLiteral("Timbre synthétique n° %1").arg(i + 1),
                        QStringLiteral("Synthétique %1").arg(i + 1), QString::number(annee),
                        QStringLiteral("%1-01-01").arg(annee), d.at(0).isDigit() ? QStringLiteral("AA") : d.left(2),
                        QStringLiteral("%1 F").arg(1 + i % 20), QStringLiteral("bleu"), 1000000 + i});
                while (france.suivante()) { }
                cote.reinitialiser();
                // `base` lies between 0.5 and 499.5; the other quotation columns are fixed
                // multiples of it.
                const double base = 0.5 + alea.bounded(500);
                cote.lierTout({d, base * 3, base * 2, base, base / 2, base * 4});
                while (cote.suivante()) { }
            }
            Requete variete = cnx.preparer(QStringLiteral("INSERT INTO Varietes VALUES (?, ?, ?, ?)"));
            Requete coteV = cnx.preparer(QStringLiteral("INSERT INTO Cotations2001v VALUES (?, ?, ?, ?, ?, ?)"));
            for (int v = 0; v < nbVarietes; ++v) {
                // Varieties cycle over the stamps, and each further round adds a rank: with 1000
                // stamps, v = 1500 falls on stamp 500, numbered "501", and gives variety "501v2".
                const int t = v % std::max(nbTimbres, 1);
                const int rang = v / std::max(nbTimbres, 1);
                const QString d = numero(t) + QStringLiteral("v%1").arg(rang + 1);
                variete.reinitialiser();
                variete.lierTout({d, numero(t), QStringLiteral("Variété %1").arg(rang + 1), rang + 1});
                while (variete.suivante()) { }
                coteV.reinitialiser();
                coteV.lierTout({d, 10.0 + rang, 8.0, QVariant(), 5.0, QVariant()});
                while (coteV.suivante()) { }
            }
            // What a card shows of a stamp beside its numbers: lookups for the descriptive text, and a
            // couple of cancellations on one stamp in three.
            for (int c = 1; c <= 100; ++c)
                cnx.executer(QStringLiteral("INSERT INTO Series VALUES (?, ?)"), {c, QStringLiteral("Série %1").arg(c)});
            for (int c = 1; c <= 50; ++c) {
                cnx.executer(QStringLiteral("INSERT INTO Dessinateurs VALUES (?, ?, ?)"),
                    {c, QStringLiteral("Dessinateur %1").arg(c), QStringLiteral("Dessinateur %1").arg(c)});
                cnx.executer(QStringLiteral("INSERT INTO Graveurs VALUES (?, ?, ?)"),
                    {c, QStringLiteral("Graveur %1").arg(c), QStringLiteral("Graveur %1").arg(c)});
            }
            for (int c = 1; c <= 5; ++c)
                cnx.executer(QStringLiteral("INSERT INTO TypesImpression VALUES (?, ?)"), {c, QStringLiteral("procédé %1").arg(c)});
            // One UPDATE fills the descriptive columns of every stamp from its Ordre, so each of
            // them refers to a row inserted just above (series 1 to 100, designers 1 to 50,
            // printing methods 1 to 5).
            cnx.executer(QStringLiteral(
                "UPDATE France SET Serie = 1 + Ordre % 100, ConcuDessinePar = 1 + Ordre % 50, GravePar = 1 + Ordre % 40, "
                "ImprimeEn = 1 + Ordre % 5, dapres = 'un tableau', Dentelure = '13', Format = 'Horizontal', "
                "TailleH = 36, TailleV = 22, TimbresParFeuille = 'feuilles de 50', Usage = 'Lettre simple'"));
            Requete obliteration = cnx.preparer(QStringLiteral("INSERT INTO Obliterations VALUES (?, ?, ?, ?)"));
            Requete coteO = cnx.preparer(QStringLiteral("INSERT INTO Cotations2001o VALUES (?, ?, ?)"));
            // Only every third stamp (i % 3 == 0) gets cancellations, two each, numbered
            // "<stamp>-O1" and "<stamp>-O2".
            for (int i = 0; i < nbTimbres; i += 3) {
                for (int o = 1; o <= 2; ++o) {
                    const QString d = numero(i) + QStringLiteral("-O%1").arg(o);
                    obliteration.reinitialiser();
                    obliteration.lierTout({d, numero(i), QStringLiteral("Oblitération %1").arg(o), o});
                    while (obliteration.suivante()) { }
                    coteO.reinitialiser();
                    coteO.lierTout({d, 3.0 * o, 6.0 * o});
                    while (coteO.suivante()) { }
                }
            }
        });
    // The disc: a main picture for every stamp, a few drawings used in turn (drawing each would take long).
    QList<QByteArray> images;
    // Eight pictures are drawn once and reused in turn; their subjects use numero(k), the stamps
    // numbered 1 to 6, "PR7" and "SP8".
    for (int k = 0; k < 8; ++k)
        images << DessinerTimbre({numero(k), QStringLiteral("Timbre synthétique"), QStringLiteral("1 F"),
            QStringLiteral("1900"), QStringLiteral("bleu"), QStringLiteral("AA")});
    // The disc database lies under "disque/DATAS" in the output folder; only its main picture
    // table is filled.
    construireBase(QDir(dossier).filePath(QStringLiteral("disque/DATAS/FR_BINP.DOV")), BaseSchema::CD,
        [&](const Connexion& cnx) {
            Requete image = cnx.preparer(QStringLiteral("INSERT INTO FrancePCT (Dallay, Image) VALUES (?, ?)"));
            for (int i = 0; i < nbTimbres; ++i) {
                image.reinitialiser();
                // Stamp i gets picture i % 8, so with eight pictures stamp 9 shows the same one as
                // stamp 1.
                image.lierTout({numero(i), images.at(i % images.size())});
                while (image.suivante()) { }
            }
        });
    construireBase(
        QDir(dossier).filePath(QStringLiteral("ovlcfr02.mdb")), BaseSchema::Perso, [&](const Connexion& cnx) {
            // Two users are created: 1 holds the predefined collection that the themes below use,
            // 2 is the measured collection that receives every holding.
            cnx.executer(QStringLiteral(
                "INSERT INTO Utilisateurs VALUES (1, 'CollectionPredefinie', '2002-09-01', '2002-09-01', NULL)"));
            cnx.executer(QStringLiteral(
                "INSERT INTO Utilisateurs VALUES (2, 'Collection de mesure', '2002-09-01', '2002-09-01', NULL)"));
            // Every row holds the stamp mint (QteN -1, EtatN 100, one copy); the bound values fill
            // the cancelled and duplicate columns.
            Requete ligne = cnx.preparer(QStringLiteral(
                "INSERT INTO Collection (Collection, Dallay, QteN, EtatN, QtesN, QteO, EtatO, QtesO, QteDoubleO) "
                "VALUES (2, ?, -1, 100, 1, ?, ?, ?, ?)"));
            for (int i = 0; i < nbTimbres; ++i) {
                // Skipping i % 10 == 9 leaves the collection without one stamp in ten, so want
                // lists have entries.
                if (i % 10 == 9)
                    continue;
                // Stamps with i % 3 == 0 are also held cancelled, the same stamps that have
                // catalogue cancellations; every seventh stamp has a cancelled duplicate count of
                // 2.
                const bool oblitere = i % 3 == 0;
                ligne.reinitialiser();
                ligne.lierTout({numero(i), oblitere ? -1 : 0, oblitere ? QVariant(80) : QVariant(),
                    oblitere ? QVariant(1) : QVariant(), i % 7 == 0 ? QVariant(2) : QVariant()});
                while (ligne.suivante()) { }
            }
            Requete numeroPerso = cnx.preparer(QStringLiteral("INSERT INTO CorrespID VALUES (?, ?)"));
            // Every fifth stamp gets a personal number, "P" followed by the stamp's index, e.g.
            // index 10 gives "P10".
            for (int i = 0; i < nbTimbres; i += 5) {
                numeroPerso.reinitialiser();
                numeroPerso.lierTout({numero(i), QStringLiteral("P%1").arg(i)});
                while (numeroPerso.suivante()) { }
            }
            // One variety in ten held mint, a third of those with a duplicate, so that the keyword lists
            // of duplicates have rows and the want lists of varieties leave some out.
            Requete variete = cnx.preparer(QStringLiteral(
                "INSERT INTO CollectionV (Collection, Dallay, QteN, EtatN, QtesN, QteDoubleN) VALUES (2, ?, -1, 100, 1, ?)"));
            // The variety number is rebuilt as in the catalogue loop, so every held variety exists
            // in Varietes; v % 30 == 0 marks a third of those held with a duplicate.
            for (int v = 0; v < nbVarietes; v += 10) {
                const int t = v % std::max(nbTimbres, 1);
                variete.reinitialiser();
                variete.lierTout({numero(t) + QStringLiteral("v%1").arg(v / std::max(nbTimbres, 1) + 1),
                    v % 30 == 0 ? QVariant(1) : QVariant()});
                while (variete.suivante()) { }
            }
            // One cancellation in ten held, and an own item on one stamp in a hundred.
            Requete obliteration = cnx.preparer(QStringLiteral(
                "INSERT INTO CollectionO (Collection, Dallay, QteO, EtatO, QtesO) VALUES (2, ?, -1, 90, 1)"));
            // Steps of 30 are multiples of 3, so each "<stamp>-O1" held here is a cancellation
            // created in the catalogue.
            for (int i = 0; i < nbTimbres; i += 30) {
                obliteration.reinitialiser();
                obliteration.lierTout({numero(i) + QStringLiteral("-O1")});
                while (obliteration.suivante()) { }
            }
            Requete mienne = cnx.preparer(QStringLiteral(
                "INSERT INTO MesVarietes (Collection, position, Reference, Designation, Neuf, QteN, EtatN, QtesN) "
                "VALUES (2, 1, ?, 'Nuance personnelle', 4, -1, 100, 1)"));
            // One own item per hundred stamps, all at position 1 of collection 2, with the same
            // designation.
            for (int i = 0; i < nbTimbres; i += 100) {
                mienne.reinitialiser();
                mienne.lierTout({numero(i)});
                while (mienne.suivante()) { }
            }
            // Twenty themes of the predefined collection, each given one stamp in twenty.
            Requete theme = cnx.preparer(QStringLiteral("INSERT INTO Themes VALUES (?, 1, ?, -1)"));
            for (int k = 1; k <= 20; ++k) {
                theme.reinitialiser();
                theme.lierTout({k, QStringLiteral("Thème %1").arg(k)});
                while (theme.suivante()) { }
            }
            // Every stamp is linked to exactly one theme, 1 + i % 20, so each of the twenty themes
            // receives one stamp in twenty.
            Requete associe = cnx.preparer(QStringLiteral("INSERT INTO ThemesAssocies VALUES (?, ?, 1, -1)"));
            for (int i = 0; i < nbTimbres; ++i) {
                associe.reinitialiser();
                associe.lierTout({numero(i), 1 + i % 20});
                while (associe.suivante()) { }
            }
        });
    // The workgroup file goes beside the synthetic databases, as in the demonstration build.
    ecrireGroupeTravail(dossier);
}

// A personal database as a long-standing collector's, over the synthetic catalogue's stamps: `nbCollections`
// collections sharing `nbDetentions` holdings rows, each collection a run of stamps from a place of its own
// in the catalogue, each row with a grade, some with cancelled copies or duplicates, most with a comment.
// The program's start reads every page of it: the benchmark measures what that costs at such a size.
void construireGrandePerso(const QString& cible, int nbTimbres, int nbCollections, int nbDetentions)
{
    // The same fixed seed as the synthetic catalogue, so the large personal database is also the
    // same from one build to the next.
    QRandomGenerator alea(20022003);
    const QStringList commentaires = {
        QStringLiteral("acheté à la bourse de printemps du club, bon centrage, gomme d'origine sans trace ni pli"),
        QStringLiteral("charnière légère au verso, à faire expertiser avant de le proposer en échange au club"),
        QStringLiteral("à remplacer : dent courte en bas à droite, couleur un peu passée par le soleil, sans valeur"),
        QStringLiteral("reçu d'un échange avec un membre du club, oblitération ronde bien lisible et datée de 1962"),
        QStringLiteral("bloc de quatre coin daté, à garder ensemble dans la pochette du classeur numéro 3, page 12")};
    construireBase(cible, BaseSchema::Perso, [&](const Connexion& cnx) {
        cnx.executer(QStringLiteral(
            "INSERT INTO Utilisateurs VALUES (1, 'CollectionPredefinie', '2002-09-01', '2002-09-01', NULL)"));
        // Collection codes start at 2 because code 1 is taken by the predefined collection
        // inserted just above.
        Requete collection = cnx.preparer(QStringLiteral("INSERT INTO Utilisateurs VALUES (?, ?, ?, ?, NULL)"));
        Requete ligne = cnx.preparer(QStringLiteral(
            "INSERT INTO Collection (Collection, Dallay, QteN, EtatN, QtesN, QteO, EtatO, QtesO, QteDoubleN, "
            "QteDoubleO, commentaire) VALUES (?, ?, -1, ?, ?, ?, ?, ?, ?, ?, ?)"));
        // Counts the rows already written, so each collection's share is taken from what remains
        // of `nbDetentions`.
        int faites = 0;
        for (int c = 0; c < nbCollections; ++c) {
            const int code = c + 2;
            collection.reinitialiser();
            collection.lierTout({code,
                QStringLiteral("Collection %1 : France, années %2").arg(code).arg(1849 + c % 150),
                QStringLiteral("2002-09-01"), QStringLiteral("2003-%1-15").arg(1 + c % 12, 2, 10, QLatin1Char('0'))});
            while (collection.suivante()) { }
            // The rows left shared among the collections left, each a run no longer than the catalogue.
            const int reste = nbDetentions - faites;
            // E.g. 1000 rows over 10 collections: the first gets 100 / 2 plus a draw below 100, so
            // 50 to 149 rows; later ones divide whatever is left among the collections left.
            const int parCollection = reste / (nbCollections - c);
            // The last collection takes all that remains; every count is capped at the catalogue
            // size, so a collection never holds a stamp twice.
            const int nombre = std::min(nbTimbres,
                c == nbCollections - 1
                    ? reste
                    : std::max(0, parCollection / 2 + int(alea.bounded(std::max(parCollection, 1)))));
            // Each collection starts at a random stamp and wraps around the catalogue's end
            // through the modulo below.
            const int depart = int(alea.bounded(std::max(nbTimbres, 1)));
            for (int k = 0; k < nombre; ++k) {
                const int i = (depart + k) % nbTimbres;
                const bool oblitere = i % 3 == 0;
                ligne.reinitialiser();
                // The grade is one of 60, 70, 80, 90 or 100 and the mint copies 1 to 3; cancelled
                // copies follow i % 3 == 0 as in the synthetic collection, and three rows in four
                // get one of the five comments.
                ligne.lierTout({code, numeroSynthetique(i), 60 + 10 * int(alea.bounded(5)), 1 + int(alea.bounded(3)),
                    oblitere ? QVariant(-1) : QVariant(0), oblitere ? QVariant(80) : QVariant(),
                    oblitere ? QVariant(1) : QVariant(), i % 7 == 0 ? QVariant(1) : QVariant(),
                    oblitere && i % 5 == 0 ? QVariant(2) : QVariant(),
                    k % 4 != 3 ? QVariant(commentaires.at(int(alea.bounded(int(commentaires.size()))))) : QVariant()});
                while (ligne.suivante()) { }
            }
            // Rows are counted as written, not as asked, so a share capped by the catalogue size
            // passes its remainder on to the collections after it.
            faites += nombre;
        }
    });
}

}  // namespace

int main(int argc, char** argv)
{
    // Set before QGuiApplication is constructed, so the drawings can be made without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    try {
        // Exactly three folders after "demo"; any other count falls through to the usage text.
        if (args.size() == 5 && args.at(1) == QStringLiteral("demo")) {
            construireDemo(args.at(2), args.at(3), args.at(4));
            return 0;
        }
        // With 5 arguments only the catalogue, disc and measured collection are built; with 7 the
        // large personal database follows. Non-numeric sizes read as 0 through toInt.
        if ((args.size() == 5 || args.size() == 7) && args.at(1) == QStringLiteral("synthetique")) {
            construireSynthetique(args.at(2), args.at(3).toInt(), args.at(4).toInt());
            // The large database reuses the synthetic catalogue's stamp count, so its numbers all
            // exist in that catalogue.
            if (args.size() == 7)
                construireGrandePerso(QDir(args.at(2)).filePath(QStringLiteral("grande/ovlcfr02.mdb")),
                    args.at(3).toInt(), args.at(5).toInt(), args.at(6).toInt());
            return 0;
        }
    } catch (const ErreurBase& e) {
        // A build error ends with exit code 1; the temporary file of the step that failed may
        // remain, and the next build removes it.
        dire(QStringLiteral("construire_donnees : %1").arg(e.message()));
        return 1;
    }
    // Unrecognised arguments print the usage and exit with code 2, which keeps them apart from a
    // failed build.
    dire(QStringLiteral("usage : construire_donnees demo <sources> <dossier programme> <dossier disque>\n"
                        "        construire_donnees synthetique <dossier> <timbres> <variétés> "
                        "[<collections> <détentions>]"));
    return 2;
}
