// Screen scaling and picture fitting.

#include "shell/Echelle.h"
#include "shell/EcranPrincipal.h"
#include "shell/Images.h"
#include "support/PlateformeScriptee.h"
#include "support/Suite.h"

#include <QLabel>
#include <QtTest>

namespace {

class EcranEssai : public EcranPrincipal {
public:
    // Test screen whose single label is placed at 1000, 500, 2000, 300 in design twips, so each
    // test can trace the scaling arithmetic on known numbers.
    explicit EcranEssai(bool garder) : EcranPrincipal(4, QStringLiteral("EcranEssai"), 11895, 7755), m_garder(garder)
    {
        controle = new QLabel(page());
        controle->setObjectName(QStringLiteral("Controle"));
        Placer(controle, 1000, 500, 2000, 300);
    }
    QLabel* controle;

protected:
    // Returning true keeps the screen where it was moved before Charger; returning false lets
    // loading send it to the top-left corner, as the two loading tests show.
    bool garderPosition() const override { return m_garder; }

private:
    bool m_garder;
};

// Builds a solid-colour RGB32 picture, so any drawn pixel can be checked against one known colour.
QImage unie(int largeur, int hauteur, QColor couleur = Qt::red)
{
    QImage i(largeur, hauteur, QImage::Format_RGB32);
    i.fill(couleur);
    return i;
}

}  // namespace

class TestEchelle : public QObject {
    Q_OBJECT

private slots:
    void facteur_data()
    {
        QTest::addColumn<int>("largeur");
        QTest::addColumn<float>("facteur");
        // The expected factors are the width divided by 800: 640 gives 0.8 and 1024 gives 1.28,
        // while every wider width in this table still expects 1.28.
        QTest::newRow("640") << 640 << 0.8f;
        QTest::newRow("800") << 800 << 1.0f;
        QTest::newRow("1024") << 1024 << 1.28f;
        QTest::newRow("1152") << 1152 << 1.28f;
        QTest::newRow("1280") << 1280 << 1.28f;
        QTest::newRow("1600") << 1600 << 1.28f;
    }
    void facteur()
    {
        QFETCH(int, largeur);
        QFETCH(float, facteur);
        PlateformeScriptee plateforme;
        plateforme.definirLargeurBureau(largeur);
        CalculerFacteurEchelle();
        QCOMPARE(LargeurEcran, largeur);
        QCOMPARE(FacteurEchelle, facteur);
    }

    void bureauNonMesurable()
    {
        // Nothing measured: the factor computed last stays.
        PlateformeScriptee plateforme;
        plateforme.definirLargeurBureau(640);
        CalculerFacteurEchelle();
        plateforme.definirLargeurBureau(0);
        CalculerFacteurEchelle();
        QCOMPARE(FacteurEchelle, 0.8f);
        // The width-to-factor function itself answers 0 for a zero width, but
        // CalculerFacteurEchelle keeps the stored factor rather than taking that 0.
        QCOMPARE(FacteurPourLargeur(0), 0.0f);
    }

    void controleMisAEchelle()
    {
        PlateformeScriptee plateforme;
        plateforme.definirLargeurBureau(1024);
        EcranEssai ecran(false);
        ecran.move(40, 30);
        ecran.Charger();
        // Designed at Left 1000, Top 500, Width 2000, Height 300 twips: each times 1.28, then 15 twips a pixel.
        QCOMPARE(RectangleTwips(ecran.controle), QRect(1280, 640, 2560, 384));
        // Pixel geometry is twips divided by 15 and rounded to the nearest pixel: 1280/15 = 85.3
        // gives 85, 640/15 = 42.7 gives 43, 2560/15 = 170.7 gives 171 and 384/15 = 25.6 gives 26.
        QCOMPARE(ecran.controle->geometry(), QRect(85, 43, 171, 26));
        // The screen's own 11895 by 7755 twips scale the same way: 11895 × 1.28 = 15225.6 rounds
        // to 15226, and 7755 × 1.28 = 9926.4 rounds to 9926.
        QCOMPARE(RectangleTwips(&ecran).size(), QSize(15226, 9926));
        QCOMPARE(ecran.pos(), QPoint(0, 0));  // to the top-left corner
        // The bar fills the screen; its tabs keep their height.
        QCOMPARE(ecran.barre()->size(), ecran.size());
        QCOMPARE(ecran.barre()->onglets()->height(), 35);
        // Loaded once: a second load does not compound the factor.
        ecran.Charger();
        QCOMPARE(RectangleTwips(ecran.controle), QRect(1280, 640, 2560, 384));
    }

    void ecranDesCollectionsGardeSaPlace()
    {
        PlateformeScriptee plateforme;
        plateforme.definirLargeurBureau(800);
        EcranEssai ecran(true);
        ecran.move(40, 30);
        ecran.Charger();
        QCOMPARE(ecran.pos(), QPoint(40, 30));
        // At factor 1.0 the twips are only divided by 15: 1000 gives 67, 500 gives 33, 2000 gives
        // 133 and 300 gives 20.
        QCOMPARE(ecran.controle->geometry(), QRect(67, 33, 133, 20));
    }

    void ajustement_data()
    {
        QTest::addColumn<QSizeF>("image");
        QTest::addColumn<QSizeF>("boite");
        QTest::addColumn<QRectF>("attendu");
        QTest::newRow("2:1 dans 4:3, bandes haut et bas")
            << QSizeF(200, 100) << QSizeF(400, 300) << QRectF(0, 50, 400, 200);
        QTest::newRow("1:2 dans 4:3, bandes gauche et droite")
            << QSizeF(100, 200) << QSizeF(400, 300) << QRectF(125, 0, 150, 300);
        QTest::newRow("mêmes proportions") << QSizeF(40, 30) << QSizeF(400, 300) << QRectF(0, 0, 400, 300);
        QTest::newRow("petite image agrandie") << QSizeF(20, 10) << QSizeF(400, 300) << QRectF(0, 50, 400, 200);
        // A zero height in either size gives a null rectangle and no division.
        QTest::newRow("image sans hauteur") << QSizeF(20, 0) << QSizeF(400, 300) << QRectF();
        QTest::newRow("boîte sans hauteur") << QSizeF(20, 10) << QSizeF(400, 0) << QRectF();
    }
    void ajustement()
    {
        QFETCH(QSizeF, image);
        QFETCH(QSizeF, boite);
        QFETCH(QRectF, attendu);
        QCOMPARE(RectangleAjuste(image, boite), attendu);
    }

    void ajusterImageDessineEtEfface()
    {
        BoiteImage boite;
        boite.resize(40, 30);
        boite.definirCouleurFond(Qt::white);
        AjusterImage(unie(20, 10, Qt::red), &boite);
        QImage vue = boite.contenu();
        // The 20 by 10 picture scales to 40 by 20 at y = 5, so rows 0 to 4 and 25 to 29 keep the
        // background.
        QCOMPARE(QColor(vue.pixel(20, 15)), QColor(Qt::red));
        QCOMPARE(QColor(vue.pixel(20, 2)), QColor(Qt::white));   // band above
        QCOMPARE(QColor(vue.pixel(20, 28)), QColor(Qt::white));  // band below
        // A second call clears what the first drew.
        AjusterImage(unie(10, 30, Qt::blue), &boite);
        vue = boite.contenu();
        QCOMPARE(QColor(vue.pixel(20, 15)), QColor(Qt::blue));
        // The 10 by 30 picture keeps its size and sits at x = 15, so x = 5 is white only if the
        // earlier red, which covered the whole width, was erased.
        QCOMPARE(QColor(vue.pixel(5, 15)), QColor(Qt::white));
        // An empty picture leaves the box blank.
        AjusterImage(QImage(), &boite);
        QVERIFY(boite.estVide());
        QCOMPARE(QColor(boite.contenu().pixel(20, 15)), QColor(Qt::white));
    }
};

ENREGISTRER_TEST(TestEchelle)
#include "test_echelle.moc"
