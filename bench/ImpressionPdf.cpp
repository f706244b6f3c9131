// A report printed to a PDF file costs no memory for its pages: the printer writes them into the file as it
// paints them. Measured as the peak resident memory of a whole process, so that nothing the print held for a
// moment escapes the figure.

#include "ImpressionPdf.h"

#include "Mesure.h"

#include "data/Recordset.h"
#include "data/Source.h"
#include "platform/Plateforme.h"
#include "printing/dlgImpListeTimbres.h"
#include "shell/CollectionOuverte.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>

#include <cstdio>

namespace {

const char* const NomPic = "pic résident (VmHWM)";

// The preview's "Imprimer..." with the print dialog's file output and its copies, and no window: the document
// goes to the printer as the preview hands it over.
class ImpressionVersFichier : public ImpressionQt {
public:
    ImpressionVersFichier(const QString& fichier, int copies) : m_fichier(fichier), m_copies(copies) { }

    void apercuPages(const DocumentPages& document) override
    {
        QPrinter imprimante(QPrinter::HighResolution);
        imprimante.setOutputFormat(QPrinter::PdfFormat);
        imprimante.setOutputFileName(m_fichier);
        imprimante.setPageLayout(document.page);
        imprimante.setCopyCount(m_copies);
        imprimante.setCollateCopies(true);
        document.imprimer(&imprimante);
    }

private:
    QString m_fichier;
    int m_copies;
};

// The shipped personal database holds no stamp: the copy's collection `code` is given one of every stamp,
// variety and cancellation of the demonstration catalogue, mint and used (ticked, one copy, quality 100 %),
// so that its inventory has pages.
void remplirCollection(const QString& code)
{
    Transaction transaction(*CnxPerso);
    const QString coches = QStringLiteral(" (Collection, Dallay, QteN, QtesN, EtatN, QteO, QtesO, EtatO)"
                                          " VALUES (?, ?, -1, 1, 100, -1, 1, 100)");
    const QList<std::pair<QString, QString>> tables {
        {QStringLiteral("France"), QStringLiteral("INSERT OR IGNORE INTO Collection") + coches},
        {QStringLiteral("Varietes"), QStringLiteral("INSERT OR IGNORE INTO CollectionV") + coches},
        {QStringLiteral("Obliterations"),
            QStringLiteral("INSERT OR IGNORE INTO CollectionO (Collection, Dallay, QteO, QtesO, EtatO) VALUES (?, ?, -1, 1, 100)")},
    };
    for (const auto& [table, insertion] : tables) {
        Recordset numeros = Recordset::Ouvrir(CnxCatalogue, QStringLiteral("SELECT Dallay FROM ") + table);
        for (numeros.MoveFirst(); !numeros.Eof(); numeros.MoveNext())
            CnxPerso->executer(insertion, {code, numeros.Champ(0)});
    }
    transaction.valider();
}

}  // namespace

bool MesurerImpressionPdf(const QString& fichier, int copies)
{
    if (!OuvrirBasePerso() || !OuvrirBaseCatalogue()) {
        std::fprintf(stderr, "banc_essai : %s\n", qPrintable(DerniereErreurOuverture()));
        return false;
    }
    const Recordset collection = Recordset::Ouvrir(CnxPerso,
        QStringLiteral("SELECT CodeCollection, DescriptionCollection FROM Utilisateurs ORDER BY CodeCollection"));
    if (collection.Eof()) {
        std::fprintf(stderr, "banc_essai : aucune collection\n");
        return false;
    }
    remplirCollection(collection.Champ(0).toString());
    LaCollectionOuverte().ouvrir(collection.Champ(0).toString(), collection.Champ(1).toString());

    ServicesPlateforme services;
    services.impression = std::make_unique<ImpressionVersFichier>(fichier, copies);
    const RemplacementServices remplacement(std::move(services));
    QElapsedTimer chrono;
    chrono.start();
    {
        dlgImpListeTimbres dialogue;
        if (auto* ok = dialogue.findChild<QPushButton*>(QStringLiteral("OKButton")))
            ok->click();
    }
    const double secondes = chrono.nsecsElapsed() / 1e9;
    const QString titre = QStringLiteral("  %1 copie%2").arg(copies).arg(copies > 1 ? "s" : "");
    std::printf("%-58s %9.1f Mio de PDF en %.1f s\n", qPrintable(titre), QFileInfo(fichier).size() / (1024.0 * 1024.0),
        secondes);
    std::printf("%-58s %9.1f Mio\n", (QStringLiteral("  ") + QString::fromUtf8(NomPic)).toUtf8().constData(),
        MemoireProcessus("VmHWM"));
    std::fflush(stdout);
    return true;
}

double PicLu(const QByteArray& sortie)
{
    static const QRegularExpression pic(
        QRegularExpression::escape(QString::fromUtf8(NomPic)) + QStringLiteral("\\s+([0-9.]+) Mio"));
    const QRegularExpressionMatch m = pic.match(QString::fromUtf8(sortie));
    return m.hasMatch() ? m.captured(1).toDouble() : -1.0;
}
