// The input, metadata and output tints follow the window's colours and stay readable.
#include "uMain.h"

#include "TFilenameEdit.h"
#include "FieldShades.h"

#include "TestStore.h"

#include <QtTest>
#include <QApplication>

class TestFieldTints : public QObject {
    Q_OBJECT
    TestStore store_; // never the user's settings

private slots:
    void init() { store_.clear(); } // every test starts from a first run

    // The rows' tints are the window colour's own; under a text they do not reach
    // 4.5:1 against, the field shows them moved toward black or white, hue kept.
    void tintsFollowTheWindowColour_data()
    {
        QTest::addColumn<QColor>("base");
        QTest::addColumn<QColor>("text");
        QTest::addColumn<QColor>("input");
        QTest::addColumn<QColor>("metadata");
        QTest::addColumn<QColor>("output");
        QTest::newRow("light") << QColor(255, 255, 255) << QColor(0, 0, 0) << QColor(255, 255, 242)
                               << QColor(239, 255, 247) << QColor(239, 247, 255);
        QTest::newRow("dark") << QColor(0, 0, 0) << QColor(0, 0, 0) << QColor(56, 56, 56) << QColor(16, 48, 32)
                              << QColor(16, 32, 48);
        QTest::newRow("dark, light text") << QColor(0, 0, 0) << QColor(255, 255, 255) << QColor(56, 56, 56)
                                          << QColor(16, 48, 32) << QColor(16, 32, 48);
    }

    void tintsFollowTheWindowColour()
    {
        QFETCH(QColor, base);
        QFETCH(QColor, text);
        QFETCH(QColor, input);
        QFETCH(QColor, metadata);
        QFETCH(QColor, output);
        const QPalette old = QApplication::palette();
        QPalette scheme = old;
        scheme.setColor(QPalette::Base, base);
        scheme.setColor(QPalette::Text, text);
        QApplication::setPalette(scheme);
        TfrmMain w;
        QApplication::setPalette(old);
        const auto rgb = [](const QColor& c) { return Rgb(c.red(), c.green(), c.blue()); };
        const auto checkTint = [&](const QLineEdit* f, const QColor& tint) {
            const QColor painted = f->palette().color(QPalette::Base);
            const double contrast = ContrastRatio(rgb(painted), rgb(text));
            QVERIFY2(contrast >= kReadableContrast, qPrintable(f->objectName()));
            if (ContrastRatio(rgb(tint), rgb(text)) >= kReadableContrast) {
                QCOMPARE(painted, tint);
                return;
            }
            // Moved away from the text, each channel alike: the hue stays.
            QVERIFY(contrast > ContrastRatio(rgb(tint), rgb(text)));
            const int sign = painted.lightness() > tint.lightness() ? 1 : -1;
            const int t[] = {tint.red(), tint.green(), tint.blue()};
            const int p[] = {painted.red(), painted.green(), painted.blue()};
            for (int i = 0; i < 3; ++i) {
                QVERIFY(sign * (p[i] - t[i]) >= 0);
                for (int j = 0; j < 3; ++j)
                    if (t[i] < t[j])
                        QVERIFY2(p[i] <= p[j], qPrintable(f->objectName()));
            }
        };
        for (QLineEdit* f : {static_cast<QLineEdit*>(w.Page264()->edInput264), static_cast<QLineEdit*>(w.Page265()->edInput265),
                             static_cast<QLineEdit*>(w.PageDV()->edInputDV), static_cast<QLineEdit*>(w.PageAudio()->edAudInput)})
            checkTint(f, input);
        checkTint(w.PageDV()->edMetadataDV, metadata);
        for (QLineEdit* f : {static_cast<QLineEdit*>(w.Page264()->edOutput264), static_cast<QLineEdit*>(w.Page265()->edOutput265),
                             static_cast<QLineEdit*>(w.PageDV()->edOutputBL), static_cast<QLineEdit*>(w.PageDV()->edOutputEL),
                             static_cast<QLineEdit*>(w.PageAudio()->edAudOutput)})
            checkTint(f, output);
        QCOMPARE(w.Page264()->edX264->palette().color(QPalette::Base), base); // every other field as it was
    }
};

QTEST_MAIN(TestFieldTints)
#include "tst_fieldtints.moc"
