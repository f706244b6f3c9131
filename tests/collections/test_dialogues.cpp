// The four collection dialogs: opening with a password, creating, renaming and changing the password,
// on a started program over a temporary folder.

#include "collections/OFormCollections.h"
#include "collections/dlgCollectionCreer.h"
#include "collections/dlgCollectionModifierPass.h"
#include "collections/dlgCollectionOuvrir.h"
#include "collections/dlgCollectionRenommer.h"
#include "data/Recordset.h"
#include "data/Source.h"
#include "shell/Controles.h"
#include "shell/Demarrage.h"
#include "support/DossierTest.h"
#include "support/EcransDuProgramme.h"
#include "support/PlateformeScriptee.h"
#include "support/Suite.h"

#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <memory>

namespace {

// Besides the reserved collection 1: one without a password, one with.
const QString Collections =
    QStringLiteral("INSERT INTO Utilisateurs VALUES (2, 'Église', '2002-09-01', '2002-09-01', NULL);"
                   "INSERT INTO Utilisateurs VALUES (3, 'Margot', '2002-09-01', '2002-09-01', 'Secret');");

// The day an action ran, as its dates are stored: read before it and after it, the two differ only when the
// action ran over midnight.
class JourDeLAction {
public:
    // Taken when the object is built, just before the action, so contient accepts any day from
    // that moment up to the call.
    JourDeLAction() : m_avant(QDate::currentDate()) { }

    bool contient(const QString& date) const
    {
        // fromString alone would accept texts that only parse. The round trip below requires the
        // stored text to be exactly the ISO form of the day.
        const QDate jour = QDate::fromString(date, Qt::ISODate);
        // Example: built late on day D and checked after midnight, both D and D+1 pass, and
        // nothing outside that window does.
        return jour.isValid() && jour.toString(Qt::ISODate) == date && jour >= m_avant && jour <= QDate::currentDate();
    }

private:
    QDate m_avant;
};

// Every row of Utilisateurs, every column: what a dialog that must write nothing is compared against.
QList<QVariantList> lignesUtilisateurs()
{
    // Every column is read by index and the rows are ordered by code. Two snapshots compare equal
    // only if no row was added, removed or changed, in any column.
    QList<QVariantList> lignes;
    Recordset r = Recordset::Ouvrir(CnxPerso, QStringLiteral("SELECT * FROM Utilisateurs ORDER BY CodeCollection"));
    for (r.MoveFirst(); !r.Eof(); r.MoveNext()) {
        QVariantList ligne;
        for (int i = 0; i < r.NombreColonnes(); ++i)
            ligne << r.Champ(i);
        lignes << ligne;
    }
    return lignes;
}

QVariant champ(const QString& colonne, const QString& code)
{
    // The column name goes into the SQL text, while the code is bound as an integer. Callers pass
    // only column names written in this test.
    return CnxPerso->valeur(
        QStringLiteral("SELECT %1 FROM Utilisateurs WHERE CodeCollection = ?").arg(colonne), {code.toLongLong()});
}

QStringList nomsDeLaListe()
{
    QStringList noms;
    // Item texts in display order, so comparisons catch a reordering as well as a missing or extra
    // name.
    ListeDonnees* liste = FormCollections()->ListeCollections();
    for (int i = 0; i < liste->count(); ++i)
        noms << liste->item(i)->text();
    return noms;
}

// The collection opened as the user does: chosen in the list, then the open sequence.
void ouvrirCollection(const QString& code)
{
    FormCollections()->ListeCollections()->selectionnerCle(code);
    OuvrirCollectionChoisie();
}

QString codeOuvert()
{
    // An empty text here means no collection is open.
    return FormCollections()->CollectionOuverte()->text();
}

QString nomOuvert()
{
    return FormCollections()->TexteCollectionOuverte()->text();
}

std::unique_ptr<QDialog> creerDialogue(const QString& classe)
{
    // The rename dialog is built for the collection open right now, so a collection must be opened
    // before asking for it. Any other class name falls through to the password dialog.
    std::unique_ptr<QDialog> d;
    if (classe == QLatin1String("dlgCollectionOuvrir"))
        d = std::make_unique<dlgCollectionOuvrir>();
    else if (classe == QLatin1String("dlgCollectionCreer"))
        d = std::make_unique<dlgCollectionCreer>();
    else if (classe == QLatin1String("dlgCollectionRenommer"))
        d = std::make_unique<dlgCollectionRenommer>(codeOuvert());
    else
        d = std::make_unique<dlgCollectionModifierPass>();
    // Shown, so that visibility, focus and the Tab chain can be checked.
    d->show();
    return d;
}

QLineEdit* boite(QDialog* d, const QString& nom)
{
    return d->findChild<QLineEdit*>(nom);
}

void saisir(QDialog* d, const QString& nom, const QString& texte)
{
    QLineEdit* b = boite(d, nom);
    // A failure here returns from this helper only: the case goes on, and the failure is still
    // recorded.
    QVERIFY2(b, qPrintable(nom));
    b->setText(texte);
}

void cliquer(QDialog* d, const QString& bouton)
{
    // Precondition: the dialog has a QPushButton of this object name.
    d->findChild<QPushButton*>(bouton)->click();
}

QString nomFocus(QDialog* d)
{
    // Empty when nothing in the dialog holds the focus.
    return d->focusWidget() ? d->focusWidget()->objectName() : QString();
}

// The controls Tab goes through, from the one holding the focus.
QStringList ordreTabulation(QDialog* d)
{
    // Starts from the widget focused at show, so the first name is the one that has the focus on
    // opening. The dialog must therefore have a focused widget.
    QStringList noms;
    QWidget* debut = d->focusWidget();
    QWidget* w = debut;
    // The inner loop skips the dialog itself, widgets Tab cannot reach and disabled ones, stopping
    // early if it comes back round. Example: Pass1, BoutonOK, BoutonAnnuler, then back to Pass1
    // gives three names.
    do {
        noms << w->objectName();
        do
            w = w->nextInFocusChain();
        while (w != debut && (w == d || !(w->focusPolicy() & Qt::TabFocus) || !w->isEnabled()));
    } while (w != debut && noms.size() < 10);
    return noms;
}

}  // namespace

// Each case builds its own Programme, so no case sees the folder, the database or the answers of
// another.
class TestDialogues : public QObject {
    Q_OBJECT

private:
    // A started program on a temporary folder holding the collections above.
    struct Programme {
        // Declared before the platform, so it is built first and destroyed last.
        DossierTest dossier;
        PlateformeScriptee plateforme;
        Programme()
        {
            // The personal database starts with the reserved collection and the two added by
            // Collections.
            dossier.creerPerso([](const Connexion& cnx) { cnx.executerScript(Collections); });
            // Fixed answers the scripted platform gives the program, set before Main starts it.
            plateforme.definirLecteurs(
                {Lecteur {QStringLiteral("/home"), QStringLiteral("/dev/sda1"), QStringLiteral("ext4")}});
            plateforme.definirLargeurBureau(1024);
        }
        // Runs before the members are destroyed, so the startup state is dropped while the folder
        // still exists.
        ~Programme() { OublierDemarrage(); }
    };

private slots:
    // Registered once for the whole class, before any case starts the program.
    void initTestCase() { EnregistrerEcransDuProgramme(); }

    void ordreDesBoites_data()
    {
        QTest::addColumn<QString>("classe");
        QTest::addColumn<QString>("titre");
        QTest::addColumn<QStringList>("ordre");
        QTest::addColumn<bool>("modal");
        // Each row gives the expected Tab stops, starting with the widget focused on opening. Only
        // the rename dialog is expected to be non-modal.
        QTest::newRow("ouvrir") << "dlgCollectionOuvrir"
                                << "Ouvrir une collection" << QStringList {"Pass1", "BoutonOK", "BoutonAnnuler"}
                                << true;
        QTest::newRow("créer") << "dlgCollectionCreer"
                               << "Créer une collection"
                               << QStringList {"TexteDescription", "Pass1", "Pass2", "BoutonOK", "BoutonAnnuler"}
                               << true;
        QTest::newRow("renommer") << "dlgCollectionRenommer"
                                  << "Renommer une collection" << QStringList {"NewNom", "BoutonOK", "BoutonAnnuler"}
                                  << false;
        // The name shown is never a stop.
        QTest::newRow("mot de passe") << "dlgCollectionModifierPass"
                                      << "Modifier le mot de passe"
                                      << QStringList {"ancienpasse", "Pass1", "Pass2", "BoutonOK", "BoutonAnnuler"}
                                      << true;
    }

    void ordreDesBoites()
    {
        QFETCH(QString, classe);
        QFETCH(QString, titre);
        QFETCH(QStringList, ordre);
        QFETCH(bool, modal);
        Programme p;
        QVERIFY(Main());
        // Collection 3 is opened first: the rename dialog takes the open code, and the password
        // dialog shows the open name.
        ouvrirCollection(QStringLiteral("3"));
        std::unique_ptr<QDialog> d = creerDialogue(classe);
        QCOMPARE(d->objectName(), classe);
        QCOMPARE(d->windowTitle(), titre);
        QCOMPARE(d->isModal(), modal);
        QCOMPARE(ordreTabulation(d.get()), ordre);
        // OK is the default button, so Enter accepts.
        QVERIFY(d->findChild<QPushButton*>(QStringLiteral("BoutonOK"))->isDefault());
        // A password box shows one "*" per character typed, whatever mask the desktop's theme prefers.
        for (QLineEdit* b : d->findChildren<QLineEdit*>()) {
            // Every box other than the two name boxes must be a password box. "Mot de 1" is 8
            // characters, so 8 stars.
            if (b->objectName() != QLatin1String("TexteDescription") && b->objectName() != QLatin1String("NewNom")) {
                QCOMPARE(b->echoMode(), QLineEdit::Password);
                b->setText(QStringLiteral("Mot de 1"));
                QCOMPARE(b->displayText(), QStringLiteral("********"));
                QCOMPARE(b->text(), QStringLiteral("Mot de 1"));
            }
        }
        // The password dialog shows the open collection's name, here collection 3.
        if (classe == QLatin1String("dlgCollectionModifierPass"))
            QCOMPARE(boite(d.get(), QStringLiteral("TexteDescription"))->text(), QStringLiteral("Margot"));
    }

    // The refusals of the create and change-password dialogs, and the inputs they let through. The change
    // of password is made on collection 2, whose stored password the case sets.
    void refusEtAcceptation_data()
    {
        QTest::addColumn<QString>("classe");
        // The password stored on collection 2 before a change case. A null QVariant stores SQL
        // Null, and vide stores an empty text, so the two can be told apart. Creation rows leave
        // it unused.
        QTest::addColumn<QVariant>("enregistre");
        QTest::addColumn<QString>("premiere");  // the name, or the old password
        QTest::addColumn<QString>("pass1");
        QTest::addColumn<QString>("pass2");
        // An empty title means OK must accept, with no message at all.
        QTest::addColumn<QString>("titre");  // empty: accepted
        QTest::addColumn<QString>("texte");
        // The boxes a refusal must empty; all others keep what was typed.
        QTest::addColumn<QStringList>("videes");
        QTest::addColumn<QString>("focus");

        const QString creer = QStringLiteral("dlgCollectionCreer");
        const QString impossible = QStringLiteral("Impossible de créer");
        const QString manquant = QStringLiteral("L'un des mots de passe est manquant");
        const QString differents = QStringLiteral("Les mots de passe ne correspondent pas");
        const QString limite = QStringLiteral("Les mots de passe sont limités à 10 caractères");
        const QString existe = QStringLiteral("Le nom de la collection existe déja, veuillez en saisir un autre");
        const QStringList deuxPass = {QStringLiteral("Pass1"), QStringLiteral("Pass2")};
        const QStringList tout = {QStringLiteral("TexteDescription"), QStringLiteral("Pass1"), QStringLiteral("Pass2")};
        // A null QVariant, written to the database as Null.
        const QVariant sans;

        // The name is checked first: nothing is emptied although the passwords differ too.
        QTest::newRow("créer: sans nom") << creer << sans << ""
                                         << "abc"
                                         << "abd" << impossible << "Donnez un nom à la nouvelle collection (ex: Margot)"
                                         << QStringList {} << "TexteDescription";
        // The name passes, and the missing confirmation empties both password boxes and puts the
        // focus on Pass1.
        QTest::newRow("créer: confirmation manquante") << creer << sans << "Neuve"
                                                       << "abc"
                                                       << "" << impossible << manquant << deuxPass << "Pass1";
        QTest::newRow("créer: premier manquant") << creer << sans << "Neuve"
                                                 << ""
                                                 << "abc" << impossible << manquant << deuxPass << "Pass1";
        QTest::newRow("créer: différents") << creer << sans << "Neuve"
                                           << "abc"
                                           << "abd" << impossible << differents << deuxPass << "Pass1";
        // Passwords are compared with case: "abc" and "ABC" differ.
        QTest::newRow("créer: casse différente") << creer << sans << "Neuve"
                                                 << "abc"
                                                 << "ABC" << impossible << differents << deuxPass << "Pass1";
        // 11 characters are refused, while 10 pass in the next row: the limit is inclusive.
        QTest::newRow("créer: 11 caractères") << creer << sans << "Neuve"
                                              << "abcdefghijk"
                                              << "abcdefghijk" << impossible << limite << deuxPass << "Pass1";
        QTest::newRow("créer: 10 caractères") << creer << sans << "Neuve"
                                              << "abcdefghij"
                                              << "abcdefghij"
                                              << ""
                                              << "" << QStringList {} << "";
        // The limit counts characters, not the two halves a character beyond the first plane is stored as.
        const QString dixHorsPlan = QString(QStringLiteral("\U0001F4EE")).repeated(10);
        const QString onzeHorsPlan = QString(QStringLiteral("\U0001F4EE")).repeated(11);
        QTest::newRow("créer: 10 caractères hors du premier plan")
            << creer << sans << "Neuve" << dixHorsPlan << dixHorsPlan << ""
            << "" << QStringList {} << "";
        QTest::newRow("créer: 11 caractères hors du premier plan")
            << creer << sans << "Neuve" << onzeHorsPlan << onzeHorsPlan << impossible << limite << deuxPass << "Pass1";
        // Two empty passwords are accepted; the row is still written, with an empty text.
        QTest::newRow("créer: sans mot de passe") << creer << sans << "Neuve"
                                                  << ""
                                                  << ""
                                                  << ""
                                                  << "" << QStringList {} << "";
        // A name taken is refused whatever its capitals, accented ones too, the reserved collection's included.
        QTest::newRow("créer: nom pris en minuscules") << creer << sans << "margot"
                                                       << ""
                                                       << "" << impossible << existe << tout << "TexteDescription";
        // "église" matches the stored "Église": the name check folds accented capitals too.
        QTest::newRow("créer: nom pris, capitale accentuée")
            << creer << sans << "église"
            << "abc"
            << "abc" << impossible << existe << tout << "TexteDescription";
        // Differs only in case from the reserved collection's name, which must be refused like any
        // other.
        QTest::newRow("créer: nom de la collection 1") << creer << sans << "COLLECTIONPREDEFINIE"
                                                       << ""
                                                       << "" << impossible << existe << tout << "TexteDescription";
        // A name with apostrophes is accepted and stored as typed.
        QTest::newRow("créer: apostrophe") << creer << sans << "L'Été d'Anne"
                                           << ""
                                           << ""
                                           << ""
                                           << "" << QStringList {} << "";
        // Characters a pattern would take as wildcards are only themselves.
        QTest::newRow("créer: soulignés et pour-cent") << creer << sans << "Marg_t"
                                                       << ""
                                                       << ""
                                                       << ""
                                                       << "" << QStringList {} << "";
        // "%" alone would match every name as a pattern, and must still be accepted.
        QTest::newRow("créer: pour-cent seul") << creer << sans << "%"
                                               << ""
                                               << ""
                                               << ""
                                               << "" << QStringList {} << "";

        // The change rows run against collection 2, with enregistre as its stored password.
        const QString modifier = QStringLiteral("dlgCollectionModifierPass");
        const QString erreur = QStringLiteral("Erreur");
        const QString incorrect = QStringLiteral("L'ancien mot de passe est incorrect, veuillez en saisir un autre");
        const QStringList ancien = {QStringLiteral("ancienpasse")};
        const QVariant secret = QStringLiteral("Secret");
        const QVariant vide = QStringLiteral("");

        // A collection with no password accepts an empty old password.
        QTest::newRow("modifier: sans mot de passe, ancien vide") << modifier << sans << ""
                                                                  << "neuf"
                                                                  << "neuf"
                                                                  << ""
                                                                  << "" << QStringList {} << "";
        // An empty stored text is treated like Null.
        QTest::newRow("modifier: texte vide, ancien vide") << modifier << vide << ""
                                                           << "neuf"
                                                           << "neuf"
                                                           << ""
                                                           << "" << QStringList {} << "";
        // The old password is checked before the new ones: those keep what was typed.
        QTest::newRow("modifier: sans mot de passe, ancien donné")
            << modifier << sans << "Secret"
            << "neuf"
            << "autre" << erreur << "La collection n'avait pas de mot de passe" << ancien << "ancienpasse";
        // A stored empty text with an old password given is refused. Only the old box is emptied,
        // and it takes the focus.
        QTest::newRow("modifier: texte vide, ancien donné")
            << modifier << vide << "x"
            << "neuf"
            << "neuf" << erreur << "La collection n'avait pas de mot de passe" << ancien << "ancienpasse";
        // A collection that has a password requires the old one to be typed.
        QTest::newRow("modifier: ancien vide")
            << modifier << secret << ""
            << "neuf"
            << "neuf" << erreur << "L'ancien mot de passe est obligatoire, veuillez en saisir un autre" << ancien
            << "ancienpasse";
        // The old password must match exactly: a transposition, lower case, or a trailing space in
        // the next rows are all refused.
        QTest::newRow("modifier: ancien faux") << modifier << secret << "Secrte"
                                               << "neuf"
                                               << "autre" << erreur << incorrect << ancien << "ancienpasse";
        QTest::newRow("modifier: ancien en minuscules") << modifier << secret << "secret"
                                                        << "neuf"
                                                        << "neuf" << erreur << incorrect << ancien << "ancienpasse";
        QTest::newRow("modifier: ancien trop long") << modifier << secret << "Secret "
                                                    << "neuf"
                                                    << "neuf" << erreur << incorrect << ancien << "ancienpasse";
        QTest::newRow("modifier: ancien juste") << modifier << secret << "Secret"
                                                << "neuf"
                                                << "neuf"
                                                << ""
                                                << "" << QStringList {} << "";
        // Once the old password is right, the new-password checks apply: both new boxes are
        // emptied, and the old one keeps its text.
        QTest::newRow("modifier: confirmation manquante") << modifier << secret << "Secret"
                                                          << "neuf"
                                                          << "" << erreur << manquant << deuxPass << "Pass1";
        // A Null stored password with an empty old one passes the first check, so the refusal
        // comes from the missing new password.
        QTest::newRow("modifier: premier manquant") << modifier << sans << ""
                                                    << ""
                                                    << "neuf" << erreur << manquant << deuxPass << "Pass1";
        QTest::newRow("modifier: différents") << modifier << secret << "Secret"
                                              << "neuf"
                                              << "Neuf" << erreur << differents << deuxPass << "Pass1";
        QTest::newRow("modifier: 11 caractères") << modifier << secret << "Secret"
                                                 << "abcdefghijk"
                                                 << "abcdefghijk" << erreur << limite << deuxPass << "Pass1";
        QTest::newRow("modifier: 10 caractères") << modifier << secret << "Secret"
                                                 << "abcdefghij"
                                                 << "abcdefghij"
                                                 << ""
                                                 << "" << QStringList {} << "";
        QTest::newRow("modifier: 10 caractères hors du premier plan")
            << modifier << secret << "Secret" << dixHorsPlan << dixHorsPlan << ""
            << "" << QStringList {} << "";
        QTest::newRow("modifier: 11 caractères hors du premier plan")
            << modifier << secret << "Secret" << onzeHorsPlan << onzeHorsPlan << erreur << limite << deuxPass
            << "Pass1";
        // A right old password with two empty new ones removes the password, stored as an empty
        // text.
        QTest::newRow("modifier: mot de passe retiré") << modifier << secret << "Secret"
                                                       << ""
                                                       << ""
                                                       << ""
                                                       << "" << QStringList {} << "";
    }

    void refusEtAcceptation()
    {
        QFETCH(QString, classe);
        QFETCH(QVariant, enregistre);
        QFETCH(QString, premiere);
        QFETCH(QString, pass1);
        QFETCH(QString, pass2);
        QFETCH(QString, titre);
        QFETCH(QString, texte);
        QFETCH(QStringList, videes);
        QFETCH(QString, focus);

        Programme p;
        QVERIFY(Main());
        const bool creation = classe == QLatin1String("dlgCollectionCreer");
        if (!creation) {
            // Collection 2's password is set before it is opened, so the dialog finds the password
            // of this row.
            CnxPerso->executer(
                QStringLiteral("UPDATE Utilisateurs SET MotdePasse = ? WHERE CodeCollection = 2"), {enregistre});
            ouvrirCollection(QStringLiteral("2"));
            QCOMPARE(codeOuvert(), QStringLiteral("2"));
        }
        // The snapshot is taken after that setup, so only what the dialog writes is compared.
        const QList<QVariantList> avant = lignesUtilisateurs();

        std::unique_ptr<QDialog> d = creerDialogue(classe);
        const QString nomPremiere = creation ? QStringLiteral("TexteDescription") : QStringLiteral("ancienpasse");
        // The boxes are filled from a QMap, in key order; no check below depends on that order.
        const QMap<QString, QString> saisies = {
            {nomPremiere, premiere}, {QStringLiteral("Pass1"), pass1}, {QStringLiteral("Pass2"), pass2}};
        for (auto it = saisies.cbegin(); it != saisies.cend(); ++it)
            saisir(d.get(), it.key(), it.value());
        // The one message a refusal shows gets its answer queued before OK is clicked.
        if (!titre.isEmpty())
            p.plateforme.repondreMessage(Reponse::OK);
        // Built just before the click, so the window of accepted dates spans the action.
        const JourDeLAction jour;
        cliquer(d.get(), QStringLiteral("BoutonOK"));

        if (!titre.isEmpty()) {
            QCOMPARE(p.plateforme.messages().size(), 1);
            const Message m = p.plateforme.messages().first();
            QCOMPARE(m.titre, titre);
            QCOMPARE(m.texte, texte);
            QCOMPARE(m.icone, Icone::Exclamation);
            QCOMPARE(m.boutons, Boutons::OK);
            QVERIFY(d->isVisible());
            for (auto it = saisies.cbegin(); it != saisies.cend(); ++it)
                QCOMPARE(boite(d.get(), it.key())->text(), videes.contains(it.key()) ? QString() : it.value());
            QCOMPARE(nomFocus(d.get()), focus);
            // A refusal writes nothing to any row.
            QCOMPARE(lignesUtilisateurs(), avant);
            return;
        }

        QVERIFY(p.plateforme.messages().isEmpty());
        QVERIFY(!d->isVisible());
        QCOMPARE(d->result(), int(QDialog::Accepted));
        // An empty password is stored as an empty text, never Null.
        if (creation) {
            // The new row is found by the typed name, which must match exactly one row.
            Recordset r = Recordset::Ouvrir(
                CnxPerso, QStringLiteral("SELECT * FROM Utilisateurs WHERE DescriptionCollection = ?"), {premiere});
            QCOMPARE(r.RecordCount(), 1);
            QVERIFY(!r.Champ(QStringLiteral("MotdePasse")).isNull());
            QCOMPARE(r.Champ(QStringLiteral("MotdePasse")).toString(), pass1);
            const QString creee = r.Champ(QStringLiteral("DateCreation")).toString();
            QVERIFY2(jour.contient(creee), qPrintable(creee));
            // The creation date is also the update date.
            QCOMPARE(r.Champ(QStringLiteral("DateMAJ")).toString(), creee);
            QCOMPARE(lignesUtilisateurs().size(), avant.size() + 1);
        } else {
            const QVariant stocke = champ(QStringLiteral("MotdePasse"), QStringLiteral("2"));
            QVERIFY(!stocke.isNull());
            QCOMPARE(stocke.toString(), pass1);
            const QString modifiee = champ(QStringLiteral("DateMAJ"), QStringLiteral("2")).toString();
            QVERIFY2(jour.contient(modifiee), qPrintable(modifiee));
            // Only that collection's row changed, and the list and captions stay.
            QList<QVariantList> apres = lignesUtilisateurs();
            // Index 1 is collection 2, the rows being ordered by code 1, 2, 3. Its changed row is
            // put back so the comparison checks that every other row stayed the same.
            apres[1] = avant[1];
            QCOMPARE(apres, avant);
            QCOMPARE(codeOuvert(), QStringLiteral("2"));
            QCOMPARE(nomOuvert(), QStringLiteral("Église"));
        }
    }

    void ouvrir_data()
    {
        QTest::addColumn<QString>("motDePasse");
        QTest::addColumn<bool>("ouvre");
        QTest::newRow("juste") << "Secret" << true;
        QTest::newRow("faux") << "Secrte" << false;
        QTest::newRow("autre casse") << "SECRET" << false;
        QTest::newRow("plus long") << "Secret1" << false;
        QTest::newRow("vide") << "" << false;
    }

    void ouvrir()
    {
        QFETCH(QString, motDePasse);
        QFETCH(bool, ouvre);
        Programme p;
        QVERIFY(Main());
        const QString nomAvant = nomOuvert();
        // Collection 3 is only chosen in the list; the dialog is what opens it.
        FormCollections()->ListeCollections()->selectionnerCle(QStringLiteral("3"));
        dlgCollectionOuvrir d;
        d.show();
        // The password box holds the focus on opening.
        QCOMPARE(nomFocus(&d), QStringLiteral("Pass1"));
        saisir(&d, QStringLiteral("Pass1"), motDePasse);
        if (!ouvre)
            p.plateforme.repondreMessage(Reponse::OK);
        // The slot is called directly instead of clicking the button.
        d.BoutonOK_Click();
        if (ouvre) {
            QVERIFY(p.plateforme.messages().isEmpty());
            QVERIFY(!d.isVisible());
            QCOMPARE(d.result(), int(QDialog::Accepted));
            QCOMPARE(codeOuvert(), QStringLiteral("3"));
            QCOMPARE(nomOuvert(), QStringLiteral("Margot"));
            return;
        }
        QCOMPARE(p.plateforme.messages().size(), 1);
        QCOMPARE(p.plateforme.messages().first().titre, QStringLiteral("Erreur"));
        QCOMPARE(p.plateforme.messages().first().texte,
            QStringLiteral("Le mot de passe est incorrect, veuillez en saisir un autre"));
        QCOMPARE(p.plateforme.messages().first().icone, Icone::Exclamation);
        QVERIFY(d.isVisible());
        // A wrong password empties the box, gives it the focus again and opens nothing, while the
        // name shown stays what it was before.
        QCOMPARE(boite(&d, QStringLiteral("Pass1"))->text(), QString());
        QCOMPARE(nomFocus(&d), QStringLiteral("Pass1"));
        QCOMPARE(codeOuvert(), QString());
        QCOMPARE(nomOuvert(), nomAvant);
        // Tries are not counted: a second wrong one is refused the same way, the right one still opens.
        p.plateforme.repondreMessage(Reponse::OK);
        // Pass1 is empty after the first refusal, so this second try is a wrong one too.
        d.BoutonOK_Click();
        QCOMPARE(p.plateforme.messages().size(), 2);
        saisir(&d, QStringLiteral("Pass1"), QStringLiteral("Secret"));
        d.BoutonOK_Click();
        QVERIFY(!d.isVisible());
        QCOMPARE(codeOuvert(), QStringLiteral("3"));
    }

    // When OK is pressed the stored password cannot be read: nothing opens, not even on an empty password.
    void ouvrirMotDePasseIllisible_data()
    {
        // Either way the stored password is read only at OK, after the dialog is already shown.
        QTest::addColumn<bool>("verrou");  // otherwise the row is deleted behind the list
        QTest::addColumn<QString>("titre");
        QTest::addColumn<QString>("texte");  // part of the message
        QTest::newRow("base verrouillée") << true << "Erreur"
                                          << "La base de données est verrouillée par un autre programme";
        QTest::newRow("collection disparue") << false << "Ouverture impossible"
                                             << "La collection choisie est inconnue, veuillez en choisir une autre";
    }

    void ouvrirMotDePasseIllisible()
    {
        QFETCH(bool, verrou);
        QFETCH(QString, titre);
        QFETCH(QString, texte);
        Programme p;
        QVERIFY(Main());
        FormCollections()->ListeCollections()->selectionnerCle(QStringLiteral("3"));
        dlgCollectionOuvrir d;
        d.show();
        // Another program holding the database for writing, or the row gone.
        Connexion autre;
        if (verrou) {
            autre.ouvrir(CheminBasePerso(), Connexion::Mode::LectureEcriture);
            autre.executer(QStringLiteral("BEGIN EXCLUSIVE"));
        } else {
            // The row goes while the list still offers collection 3.
            CnxPerso->executer(QStringLiteral("DELETE FROM Utilisateurs WHERE CodeCollection = 3"));
        }
        p.plateforme.repondreMessage(Reponse::OK);
        d.BoutonOK_Click();
        QCOMPARE(p.plateforme.messages().size(), 1);
        QCOMPARE(p.plateforme.messages().first().titre, titre);
        // Only part of the text is required, since the message may carry more than this.
        QVERIFY2(
            p.plateforme.messages().first().texte.contains(texte), qPrintable(p.plateforme.messages().first().texte));
        // The dialog stays until Annuler.
        QVERIFY(d.isVisible());
        QCOMPARE(codeOuvert(), QString());
    }

    void creerFermeLaCollectionOuverte()
    {
        Programme p;
        QVERIFY(Main());
        // Collection 3 is opened first, to show that creating a collection closes it.
        ouvrirCollection(QStringLiteral("3"));
        dlgCollectionCreer d;
        d.show();
        saisir(&d, QStringLiteral("TexteDescription"), QStringLiteral("Neuve"));
        d.BoutonOK_Click();
        QVERIFY(p.plateforme.messages().isEmpty());
        QVERIFY(!d.isVisible());
        // Both captions are emptied, and the new name appears in the list.
        QCOMPARE(codeOuvert(), QString());
        QCOMPARE(nomOuvert(), QString());
        QVERIFY(nomsDeLaListe().contains(QStringLiteral("Neuve")));
        // Password boxes never typed into store an empty text too.
        const QVariant motDePasse = CnxPerso->valeur(
            QStringLiteral("SELECT MotdePasse FROM Utilisateurs WHERE DescriptionCollection = 'Neuve'"));
        QVERIFY(!motDePasse.isNull());
        QCOMPARE(motDePasse.toString(), QString());
    }

    // Names no other collection has: its own in other capitals, and characters a pattern would take as
    // wildcards, which stand only for themselves.
    void renommer_data()
    {
        // Rename rows that must be accepted.
        QTest::addColumn<QString>("nom");
        QTest::newRow("nom nouveau") << "L'Été d'Anne";
        QTest::newRow("son propre nom en capitales") << "MARGOT";
        // "_glise" would match "Église" under a pattern's one-character wildcard, and must still
        // be accepted.
        QTest::newRow("souligné") << "_glise";
        QTest::newRow("pour-cent") << "%";
    }

    void renommer()
    {
        QFETCH(QString, nom);
        Programme p;
        QVERIFY(Main());
        ouvrirCollection(QStringLiteral("3"));
        // The code is given directly and is the open one, so the rename applies.
        dlgCollectionRenommer d(QStringLiteral("3"));
        d.show();
        QCOMPARE(boite(&d, QStringLiteral("NewNom"))->text(), QString());
        saisir(&d, QStringLiteral("NewNom"), nom);
        const JourDeLAction jour;
        d.BoutonOK_Click();
        QVERIFY(p.plateforme.messages().isEmpty());
        QVERIFY(!d.isVisible());
        QCOMPARE(champ(QStringLiteral("DescriptionCollection"), QStringLiteral("3")).toString(), nom);
        const QString modifiee = champ(QStringLiteral("DateMAJ"), QStringLiteral("3")).toString();
        QVERIFY2(jour.contient(modifiee), qPrintable(modifiee));
        // The other collection's name is untouched.
        QCOMPARE(
            champ(QStringLiteral("DescriptionCollection"), QStringLiteral("2")).toString(), QStringLiteral("Église"));
        QCOMPARE(codeOuvert(), QStringLiteral("3"));
        QCOMPARE(nomOuvert(), nom);
        // The list holds the new name exactly once, and the old name no longer.
        QCOMPARE(nomsDeLaListe().count(nom), 1);
        QVERIFY(!nomsDeLaListe().contains(QStringLiteral("Margot")));
    }

    // The dialog stays up while the collections screen goes on: by OK, the collection it was opened for
    // may no longer be the open one.
    void renommerRefuse_data()
    {
        // One of "rien", "fermer" or "ouvrir 2", acted on the screen after the dialog is shown.
        QTest::addColumn<QString>("entreTemps");  // what the user did on the screen meanwhile
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QString>("texte");
        QTest::addColumn<QString>("codeApres");
        QTest::addColumn<QString>("nomApres");
        QTest::addColumn<bool>("nomGarde");  // the name typed is still in the box
        const QString plusOuverte =
            QStringLiteral("La collection à renommer n'est plus ouverte, veuillez l'ouvrir à nouveau");
        const QString existe = QStringLiteral("Le nom de la collection existe déja, veuillez en saisir un autre");
        // An empty name is refused and the box stays empty, so nomGarde is false.
        QTest::newRow("nom vide") << "rien"
                                  << ""
                                  << "Le nom de la collection doit comporter au moins un caractère"
                                  << "3"
                                  << "Margot" << false;
        // The collection was closed while the dialog was up: the rename is refused and the typed
        // name kept.
        QTest::newRow("collection fermée") << "fermer"
                                           << "Neuve" << plusOuverte << ""
                                           << "" << true;
        // Collection 2 was opened meanwhile: the dialog for 3 refuses and leaves 2 open.
        QTest::newRow("autre collection ouverte") << "ouvrir 2"
                                                  << "Neuve" << plusOuverte << "2"
                                                  << "Église" << true;
        // Two collections of one name could not be told apart in the list: the rule of the creation.
        QTest::newRow("nom d'une autre collection") << "rien"
                                                    << "Église" << existe << "3"
                                                    << "Margot" << false;
        // Refused like "Église": the comparison folds the accented capital.
        QTest::newRow("nom d'une autre, capitale accentuée") << "rien"
                                                             << "éGLISE" << existe << "3"
                                                             << "Margot" << false;
        QTest::newRow("nom de la collection 1") << "rien"
                                                << "collectionpredefinie" << existe << "3"
                                                << "Margot" << false;
    }

    void renommerRefuse()
    {
        QFETCH(QString, entreTemps);
        QFETCH(QString, nom);
        QFETCH(QString, texte);
        QFETCH(QString, codeApres);
        QFETCH(QString, nomApres);
        QFETCH(bool, nomGarde);
        Programme p;
        QVERIFY(Main());
        ouvrirCollection(QStringLiteral("3"));
        // The code is captured at construction, so what happens on the screen afterwards is what
        // the refusal reacts to.
        dlgCollectionRenommer d(codeOuvert());
        d.show();
        if (entreTemps == QLatin1String("fermer"))
            FormCollections()->BoutonFermer_Click();
        else if (entreTemps == QLatin1String("ouvrir 2"))
            ouvrirCollection(QStringLiteral("2"));
        // Taken after the meantime action, so only the rename's own writes are checked.
        const QList<QVariantList> avant = lignesUtilisateurs();
        saisir(&d, QStringLiteral("NewNom"), nom);
        p.plateforme.repondreMessage(Reponse::OK);
        d.BoutonOK_Click();
        QCOMPARE(p.plateforme.messages().size(), 1);
        QCOMPARE(p.plateforme.messages().first().titre, QStringLiteral("Impossible de renommer"));
        QCOMPARE(p.plateforme.messages().first().texte, texte);
        QCOMPARE(p.plateforme.messages().first().icone, Icone::Exclamation);
        QVERIFY(d.isVisible());
        QCOMPARE(nomFocus(&d), QStringLiteral("NewNom"));
        QCOMPARE(boite(&d, QStringLiteral("NewNom"))->text(), nomGarde ? nom : QString());
        QCOMPARE(lignesUtilisateurs(), avant);
        QCOMPARE(codeOuvert(), codeApres);
        QCOMPARE(nomOuvert(), nomApres);
    }

    // Each dialog filled with what OK would accept, then Annuler.
    void annuler_data()
    {
        // One row per dialog, the open dialog included, since each is cancelled after typing.
        QTest::addColumn<QString>("classe");
        QTest::newRow("ouvrir") << "dlgCollectionOuvrir";
        QTest::newRow("créer") << "dlgCollectionCreer";
        QTest::newRow("renommer") << "dlgCollectionRenommer";
        QTest::newRow("mot de passe") << "dlgCollectionModifierPass";
    }

    void annuler()
    {
        QFETCH(QString, classe);
        Programme p;
        QVERIFY(Main());
        ouvrirCollection(QStringLiteral("3"));
        const QList<QVariantList> avant = lignesUtilisateurs();
        const QStringList listeAvant = nomsDeLaListe();
        std::unique_ptr<QDialog> d = creerDialogue(classe);
        // Values for the boxes of all four dialogs. A box named nowhere in the map gets an empty
        // text from value().
        const QMap<QString, QString> saisies = {{QStringLiteral("TexteDescription"), QStringLiteral("Neuve")},
            {QStringLiteral("NewNom"), QStringLiteral("Neuve")},
            {QStringLiteral("ancienpasse"), QStringLiteral("Secret")},
            {QStringLiteral("Pass1"), QStringLiteral("Secret")}, {QStringLiteral("Pass2"), QStringLiteral("Secret")}};
        // Disabled boxes are left as shown.
        for (QLineEdit* b : d->findChildren<QLineEdit*>()) {
            if (b->isEnabled())
                b->setText(saisies.value(b->objectName()));
        }
        cliquer(d.get(), QStringLiteral("BoutonAnnuler"));
        QVERIFY(p.plateforme.messages().isEmpty());
        QVERIFY(!d->isVisible());
        // Cancelled, writing nothing, with the list and the open collection unchanged.
        QCOMPARE(d->result(), int(QDialog::Rejected));
        QCOMPARE(lignesUtilisateurs(), avant);
        QCOMPARE(nomsDeLaListe(), listeAvant);
        QCOMPARE(codeOuvert(), QStringLiteral("3"));
        QCOMPARE(nomOuvert(), QStringLiteral("Margot"));
    }

    // The database refuses the write: the reason is shown and everything stays as it was, the typing too.
    void refusDeLaBase_data()
    {
        QTest::addColumn<QString>("classe");
        QTest::newRow("créer") << "dlgCollectionCreer";
        QTest::newRow("renommer") << "dlgCollectionRenommer";
        QTest::newRow("mot de passe") << "dlgCollectionModifierPass";
    }

    void refusDeLaBase()
    {
        QFETCH(QString, classe);
        Programme p;
        QVERIFY(Main());
        ouvrirCollection(QStringLiteral("3"));
        // Both triggers abort every insert and every update of Utilisateurs with the text "disque
        // plein", so any write of the three dialogs fails in the database.
        CnxPerso->executerScript(
            QStringLiteral("CREATE TRIGGER refusAjout BEFORE INSERT ON Utilisateurs BEGIN SELECT RAISE(ABORT, 'disque "
                           "plein'); END;"
                           "CREATE TRIGGER refusModif BEFORE UPDATE ON Utilisateurs BEGIN SELECT RAISE(ABORT, 'disque "
                           "plein'); END;"));
        const QList<QVariantList> avant = lignesUtilisateurs();
        const QStringList listeAvant = nomsDeLaListe();
        std::unique_ptr<QDialog> d = creerDialogue(classe);
        // The values pass every check of the dialogs (old password Secret, two matching new ones),
        // so the only refusal left is the database's.
        const QMap<QString, QString> saisies = {{QStringLiteral("TexteDescription"), QStringLiteral("Neuve")},
            {QStringLiteral("NewNom"), QStringLiteral("Neuve")},
            {QStringLiteral("ancienpasse"), QStringLiteral("Secret")},
            {QStringLiteral("Pass1"), QStringLiteral("autre")}, {QStringLiteral("Pass2"), QStringLiteral("autre")}};
        // Only the boxes actually typed into, checked after the refusal for their text.
        QList<QLineEdit*> boites;
        for (QLineEdit* b : d->findChildren<QLineEdit*>()) {
            if (b->isEnabled()) {
                b->setText(saisies.value(b->objectName()));
                boites << b;
            }
        }
        p.plateforme.repondreMessage(Reponse::OK);
        cliquer(d.get(), QStringLiteral("BoutonOK"));
        QCOMPARE(p.plateforme.messages().size(), 1);
        QCOMPARE(p.plateforme.messages().first().titre, QStringLiteral("Erreur"));
        QVERIFY2(p.plateforme.messages().first().texte.contains(QStringLiteral("disque plein")),
            qPrintable(p.plateforme.messages().first().texte));
        QVERIFY(d->isVisible());
        for (QLineEdit* b : boites)
            QCOMPARE(b->text(), saisies.value(b->objectName()));
        // The failed write leaves every row, the list and the open collection as they were.
        QCOMPARE(lignesUtilisateurs(), avant);
        QCOMPARE(nomsDeLaListe(), listeAvant);
        QCOMPARE(codeOuvert(), QStringLiteral("3"));
        QCOMPARE(nomOuvert(), QStringLiteral("Margot"));
    }
};

ENREGISTRER_TEST(TestDialogues)
#include "test_dialogues.moc"
