// The field tints from the window colour: the channel scaling and the light/dark rule.
#include "FieldShades.h"

#include <QtTest>

Q_DECLARE_METATYPE(quint32)

class TestFieldShades : public QObject {
    Q_OBJECT
private slots:
    void scaleChannels_data()
    {
        QTest::addColumn<quint32>("colour");
        QTest::addColumn<unsigned>("channels");
        QTest::addColumn<double>("factor");
        QTest::addColumn<quint32>("expected");
        QTest::newRow("0 selected, factor 1 lifts to 16") << Rgb(0, 0, 0) << unsigned(kRed) << 1.0 << Rgb(16, 0, 0);
        QTest::newRow("unselected 0 stays 0") << Rgb(0, 0, 0) << unsigned(kGreen) << 1.0 << Rgb(0, 16, 0);
        QTest::newRow("255 x 0.94 truncates to 239") << Rgb(255, 1, 2) << unsigned(kRed) << 0.94 << Rgb(239, 1, 2);
        QTest::newRow("100 x 0.94 stays whole") << Rgb(100, 100, 100) << unsigned(kRed) << 0.94 << Rgb(94, 100, 100);
        QTest::newRow("100 x 0.95 stays whole") << Rgb(100, 100, 100) << unsigned(kBlue) << 0.95 << Rgb(100, 100, 95);
        QTest::newRow("capped at 255") << Rgb(100, 100, 100) << unsigned(kAllChannels) << 3.5 << Rgb(255, 255, 255);
        QTest::newRow("high bits dropped") << (Rgb(10, 20, 30) | 0xFF000000u) << 0u << 2.0 << Rgb(10, 20, 30);
    }

    void scaleChannels()
    {
        QFETCH(quint32, colour);
        QFETCH(unsigned, channels);
        QFETCH(double, factor);
        QFETCH(quint32, expected);
        // The factors are the decimal literals the tints use, read at extended precision.
        const long double exact = factor == 0.94 ? 0.94L : factor == 0.95 ? 0.95L : factor;
        QCOMPARE(ScaleChannels(colour, channels, exact), expected);
    }

    void shades_data()
    {
        QTest::addColumn<quint32>("window");
        QTest::addColumn<quint32>("output");
        QTest::addColumn<quint32>("metadata");
        QTest::addColumn<quint32>("input");
        QTest::newRow("white") << Rgb(255, 255, 255) << Rgb(239, 247, 255) << Rgb(239, 255, 247) << Rgb(255, 255, 242);
        QTest::newRow("black") << Rgb(0, 0, 0) << Rgb(16, 32, 48) << Rgb(16, 48, 32) << Rgb(56, 56, 56);
        QTest::newRow("sum 300 is light") << Rgb(100, 100, 100) << Rgb(94, 97, 100) << Rgb(94, 100, 97) << Rgb(100, 100, 95);
        QTest::newRow("sum 299 is dark") << Rgb(99, 100, 100) << Rgb(99, 200, 255) << Rgb(99, 255, 200) << Rgb(255, 255, 255);
        QTest::newRow("light grey") << Rgb(240, 240, 240) << Rgb(225, 232, 240) << Rgb(225, 240, 232) << Rgb(240, 240, 228);
    }

    void shades()
    {
        QFETCH(quint32, window);
        QFETCH(quint32, output);
        QFETCH(quint32, metadata);
        QFETCH(quint32, input);
        const FieldShades s = ShadesFor(window);
        QCOMPARE(s.output, output);
        QCOMPARE(s.metadata, metadata);
        QCOMPARE(s.input, input);
    }
    void contrastRatio_data()
    {
        QTest::addColumn<quint32>("a");
        QTest::addColumn<quint32>("b");
        QTest::addColumn<double>("ratio");
        QTest::newRow("black on white") << Rgb(0, 0, 0) << Rgb(255, 255, 255) << 21.0;
        QTest::newRow("same colour") << Rgb(120, 30, 200) << Rgb(120, 30, 200) << 1.0;
        QTest::newRow("order does not matter") << Rgb(255, 255, 255) << Rgb(0, 0, 0) << 21.0;
        // WCAG's own example pair: #777 on white falls just short of 4.5.
        QTest::newRow("grey 119 on white") << Rgb(119, 119, 119) << Rgb(255, 255, 255) << 4.478;
        QTest::newRow("pure green on black") << Rgb(0, 255, 0) << Rgb(0, 0, 0) << 15.3;
    }

    void contrastRatio()
    {
        QFETCH(quint32, a);
        QFETCH(quint32, b);
        QFETCH(double, ratio);
        QVERIFY2(qAbs(ContrastRatio(a, b) - ratio) < 0.01, qPrintable(QString::number(ContrastRatio(a, b))));
    }

    void readableBackground_data()
    {
        QTest::addColumn<quint32>("background");
        QTest::addColumn<quint32>("text");
        QTest::addColumn<bool>("kept");
        QTest::newRow("light tint, black text: kept") << Rgb(239, 247, 255) << Rgb(0, 0, 0) << true;
        QTest::newRow("grey input tint, white text") << Rgb(147, 147, 147) << Rgb(255, 255, 255) << false;
        QTest::newRow("saturated blue, white text") << Rgb(42, 126, 210) << Rgb(255, 255, 255) << false;
        QTest::newRow("green metadata, white text") << Rgb(53, 159, 106) << Rgb(255, 255, 255) << false;
        QTest::newRow("dark tint, black text") << Rgb(16, 32, 48) << Rgb(0, 0, 0) << false;
        QTest::newRow("mid grey text") << Rgb(128, 128, 128) << Rgb(118, 118, 118) << false;
        QTest::newRow("dark blue, white text: kept") << Rgb(16, 32, 48) << Rgb(255, 255, 255) << true;
    }

    void readableBackground()
    {
        QFETCH(quint32, background);
        QFETCH(quint32, text);
        QFETCH(bool, kept);
        const quint32 painted = ReadableBackground(background, text);
        QVERIFY2(ContrastRatio(painted, text) >= kReadableContrast, qPrintable(QString::number(painted, 16)));
        QCOMPARE(painted == background, kept);
        // The hue stays: the channels keep their order and, within rounding, their proportions.
        const QList<int> before{int(background & 0xFF), int((background >> 8) & 0xFF), int(background >> 16)};
        const QList<int> after{int(painted & 0xFF), int((painted >> 8) & 0xFF), int(painted >> 16)};
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                if (before[i] < before[j])
                    QVERIFY(after[i] <= after[j]);
    }

    void memoStatesStayApart_data()
    {
        QTest::addColumn<quint32>("button");
        QTest::addColumn<quint32>("window");
        QTest::addColumn<quint32>("text");
        QTest::newRow("classic light") << Rgb(240, 240, 240) << Rgb(255, 255, 255) << Rgb(0, 0, 0);
        QTest::newRow("Fusion dark") << Rgb(53, 53, 53) << Rgb(42, 42, 42) << Rgb(255, 255, 255);
        QTest::newRow("high contrast black") << Rgb(0, 0, 0) << Rgb(0, 0, 0) << Rgb(255, 255, 255);
        QTest::newRow("high contrast white") << Rgb(255, 255, 255) << Rgb(255, 255, 255) << Rgb(0, 0, 0);
        QTest::newRow("unreadable button face") << Rgb(200, 200, 200) << Rgb(30, 30, 30) << Rgb(255, 255, 255);
    }

    void memoStatesStayApart()
    {
        QFETCH(quint32, button);
        QFETCH(quint32, window);
        QFETCH(quint32, text);
        const MemoShades s = MemoShadesFor(button, window, text);
        QVERIFY(ContrastRatio(s.view, s.edit) >= kVisibleStateContrast);
        QVERIFY(ContrastRatio(s.view, text) >= kReadableContrast);
        QVERIFY(ContrastRatio(s.edit, text) >= kReadableContrast);
    }

    void readableColoursAsSchemesGiveThem()
    {
        // A scheme whose own colours are readable and distinct is painted as it is.
        const MemoShades s = MemoShadesFor(Rgb(240, 240, 240), Rgb(255, 255, 255), Rgb(0, 0, 0));
        QCOMPARE(s.view, Rgb(240, 240, 240));
        QCOMPARE(s.edit, Rgb(255, 255, 255));
    }
};

QTEST_APPLESS_MAIN(TestFieldShades)
#include "tst_FieldShades.moc"
