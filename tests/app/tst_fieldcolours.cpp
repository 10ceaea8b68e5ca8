// The colours the window's tinted fields and parameter boxes are painted with under
// a light, a dark and high-contrast palettes: readable text, the tints' hues kept,
// and the boxes' view and edit states apart.
#include "uMain.h"

#include "FieldShades.h"

#include "TestStore.h"

#include <QtTest>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>

namespace {

quint32 ToRgb(const QColor& c) { return Rgb(c.red(), c.green(), c.blue()); }

QPalette Scheme(QColor window, QColor base, QColor text, QColor button)
{
    QPalette p(button, window);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::Button, button);
    return p;
}

// The fields of each tint, as the tints are handed out.
const char* const kInputs[] = {"edInput264", "edInput265", "edInputDV", "edAudInput"};
const char* const kOutputs[] = {"edOutput264", "edOutput265", "edOutputBL", "edOutputEL", "edAudOutput"};
const char* const kMetadata[] = {"edMetadataDV"};
const std::pair<const char*, const char*> kMemos[] = {{"mParams264", "btnEditParams264"},
                                                      {"mParams265", "btnEditParams265"},
                                                      {"mParamsHDR", "btnEditParamsHDR"},
                                                      {"mParamsDV", "btnEditParamsDV"}};

} // namespace

class TestFieldColours : public QObject {
    Q_OBJECT
    TestStore store_;
    QPalette original_;

private slots:
    void initTestCase()
    {
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        original_ = QApplication::palette();
    }
    void cleanup() { QApplication::setPalette(original_); }

    void palettes_data()
    {
        QTest::addColumn<QPalette>("palette");
        QTest::newRow("light") << QApplication::style()->standardPalette();
        // Fusion with a dark scheme, as qt6ct's "darker" gives it.
        QTest::newRow("dark") << Scheme(QColor(53, 53, 53), QColor(42, 42, 42), Qt::white, QColor(53, 53, 53));
        QTest::newRow("dark, light grey base") << Scheme(QColor(40, 40, 40), QColor(90, 90, 90), QColor(240, 240, 240), QColor(60, 60, 60));
        QTest::newRow("high contrast black") << Scheme(Qt::black, Qt::black, Qt::white, Qt::black);
        QTest::newRow("high contrast white") << Scheme(Qt::white, Qt::white, Qt::black, Qt::white);
    }

    void tintedFieldsAreReadableAndKeepTheirHue_data() { palettes_data(); }
    void tintedFieldsAreReadableAndKeepTheirHue()
    {
        QFETCH(QPalette, palette);
        QApplication::setPalette(palette);
        TfrmMain w;
        const FieldShades tints = ShadesFor(ToRgb(palette.color(QPalette::Base)));
        const std::pair<const QList<const char*>, quint32> groups[] = {
            {QList<const char*>(std::begin(kInputs), std::end(kInputs)), tints.input},
            {QList<const char*>(std::begin(kOutputs), std::end(kOutputs)), tints.output},
            {QList<const char*>(std::begin(kMetadata), std::end(kMetadata)), tints.metadata},
        };
        QSet<QRgb> painted;
        for (const auto& [names, tint] : groups)
            for (const char* name : names) {
                auto* field = w.findChild<QLineEdit*>(QString::fromLatin1(name));
                const QColor back = field->palette().color(QPalette::Base);
                const QColor text = field->palette().color(QPalette::Text);
                const double ratio = ContrastRatio(ToRgb(back), ToRgb(text));
                QVERIFY2(ratio >= 4.5, qPrintable(QStringLiteral("%1: %2 on %3 is %4:1")
                                                      .arg(name, text.name(), back.name()).arg(ratio)));
                const QColor wanted(tint & 0xFF, (tint >> 8) & 0xFF, (tint >> 16) & 0xFF);
                if (wanted.hsvSaturation() > 0 && back.hsvSaturation() > 0)
                    QVERIFY2(qAbs(back.hsvHue() - wanted.hsvHue()) <= 4,
                             qPrintable(QStringLiteral("%1: %2 for %3").arg(name, back.name(), wanted.name())));
                painted << back.rgb();
            }
        // Inputs, outputs and the metadata field still tell apart where the scheme gives them room.
        if (palette.color(QPalette::Base) != Qt::black && palette.color(QPalette::Base) != Qt::white)
            QCOMPARE(painted.size(), 3);
    }

    void parameterBoxesShowTheirState_data() { palettes_data(); }
    void parameterBoxesShowTheirState()
    {
        QFETCH(QPalette, palette);
        QApplication::setPalette(palette);
        TfrmMain w;
        for (const auto& [memoName, buttonName] : kMemos) {
            auto* memo = w.findChild<QPlainTextEdit*>(QString::fromLatin1(memoName));
            auto* button = w.findChild<QPushButton*>(QString::fromLatin1(buttonName));
            const quint32 text = ToRgb(memo->palette().color(QPalette::Text));
            const quint32 view = ToRgb(memo->palette().color(QPalette::Base));
            QVERIFY(memo->isReadOnly());
            button->click();
            QVERIFY(!memo->isReadOnly());
            const quint32 edit = ToRgb(memo->palette().color(QPalette::Base));
            QVERIFY2(ContrastRatio(view, edit) >= kVisibleStateContrast, memoName);
            QVERIFY2(ContrastRatio(view, text) >= 4.5, memoName);
            QVERIFY2(ContrastRatio(edit, text) >= 4.5, memoName);
        }
    }
};

QTEST_MAIN(TestFieldColours)
#include "tst_fieldcolours.moc"
