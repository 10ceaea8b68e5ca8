// What the window keeps between runs: the stored properties and texts come back and
// nothing else, and their restore runs the handlers in order.
#include "uMain.h"

#include "TFilenameEdit.h"
#include "DefaultParams.h"
#include "StoredSettings.h"
#include "TMaskEdit.h"
#include "TSpinEdit.h"

#include "TestStore.h"

#include <QtTest>
#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// The rows of the control properties, in order.
std::vector<TStoredSetting> StoredProperties()
{
    std::vector<TStoredSetting> rows;
    for (const TStoredSetting& s : StoredSettings())
        if (s.IsProperty())
            rows.push_back(s);
    return rows;
}

QWidget* Control(TfrmMain& w, const TStoredSetting& p)
{
    return w.findChild<QWidget*>(QString::fromLatin1(p.control));
}

// Every stored property's current value as the store would write it.
QStringList Snapshot(TfrmMain& w)
{
    QStringList values;
    for (const TStoredSetting& p : StoredProperties()) {
        QWidget* c = Control(w, p);
        if (auto* combo = qobject_cast<QComboBox*>(c))
            values << QString::number(combo->currentIndex());
        else if (auto* check = qobject_cast<QAbstractButton*>(c))
            values << QString::number(check->isChecked());
        else if (auto* spin = qobject_cast<TSpinEdit*>(c))
            values << QString::number(spin->value());
        else if (auto* mask = qobject_cast<TMaskEdit*>(c))
            values << mask->text();
        else
            values << qobject_cast<QLineEdit*>(c)->text();
    }
    return values;
}

// Gives every stored property a value other than its form default, the way a user
// would set it.
void ChangeEveryStoredProperty(TfrmMain& w)
{
    // The tool the first run did not choose; both radio rows pick it.
    QRadioButton* otherTool = w.PageAudio()->rbAudEac3To->isChecked() ? w.PageAudio()->rbAudFFMpeg : w.PageAudio()->rbAudEac3To;
    for (const TStoredSetting& p : StoredProperties()) {
        QWidget* c = Control(w, p);
        const QString name = QString::fromLatin1(p.control);
        if (auto* combo = qobject_cast<QComboBox*>(c))
            combo->setCurrentIndex((combo->currentIndex() + 1) % combo->count());
        else if (qobject_cast<QRadioButton*>(c))
            otherTool->click();
        else if (auto* check = qobject_cast<QCheckBox*>(c))
            check->setChecked(!check->isChecked()); // also where the page disables it
        else if (auto* spin = qobject_cast<TSpinEdit*>(c))
            spin->setValue(spin->value() == spin->minimum() + 7 ? spin->minimum() + 8 : spin->minimum() + 7);
        else if (auto* mask = qobject_cast<TMaskEdit*>(c))
            mask->setText(QStringLiteral("01:02:03"));
        else
            qobject_cast<QLineEdit*>(c)->setText(QStringLiteral("/stored/") + name + QStringLiteral(" path"));
    }
}

const char* const kNotStored[] = {"edInput264", "edOutput264", "edInput265", "edOutput265",
                                  "edAudInput", "edAudOutput"};

} // namespace

class TestSettingsRestore : public QObject {
    Q_OBJECT
    TestStore store_; // never the user's settings

private slots:
    void init() { store_.clear(); } // every test starts from a first run

    void everythingListedComesBackAndNothingElse()
    {
        QStringList before;
        QStringList defaults;
        {
            TfrmMain w;
            defaults = Snapshot(w);
            ChangeEveryStoredProperty(w);
            before = Snapshot(w);
            for (const char* name : kNotStored)
                w.findChild<QLineEdit*>(name)->setText(QStringLiteral("/not/kept"));
            w.PageAudio()->cmbAudSpeed->setCurrentIndex(2);
            w.PageAudio()->chbAudDown6->setChecked(true);
            w.Page264()->mParams264->setPlainText(QStringLiteral("--level 4.1\n--slices 4"));
            w.Page265()->mParams265->setPlainText(QStringLiteral("-f rawvideo - | x265 --input -"));
            w.Page265()->mParamsHDR->setPlainText(QStringLiteral("--colorprim bt2020"));
            w.PageDV()->mParamsDV->setPlainText(QStringLiteral("-g 48"));
        }
        for (int i = 0; i < before.size(); ++i)
            QVERIFY2(before[i] != defaults[i], StoredProperties()[i].control); // each row is exercised

        TfrmMain again;
        const QStringList after = Snapshot(again);
        for (int i = 0; i < before.size(); ++i)
            QVERIFY2(after[i] == before[i],
                     qPrintable(QStringLiteral("%1: %2 != %3").arg(StoredProperties()[i].control, after[i], before[i])));
        for (const char* name : kNotStored)
            QCOMPARE(again.findChild<QLineEdit*>(name)->text(), QString());
        QCOMPARE(again.PageAudio()->cmbAudSpeed->currentIndex(), 0);
        QVERIFY(!again.PageAudio()->chbAudDown6->isChecked());
        QCOMPARE(again.Page264()->mParams264->toPlainText(), QStringLiteral("--level 4.1 --slices 4")); // flattened
        QCOMPARE(again.Page265()->mParams265->toPlainText(), QStringLiteral("-f rawvideo - | x265 --input -"));
        QCOMPARE(again.Page265()->mParamsHDR->toPlainText(), QStringLiteral("--colorprim bt2020"));
        QCOMPARE(again.PageDV()->mParamsDV->toPlainText(), QStringLiteral("-g 48"));
    }

    void restoreOrderEffects_data()
    {
        QTest::addColumn<QVariantMap>("stored");
        QTest::addColumn<QList<int>>("expected"); // bitrate, max, bufsize; their maxima
        QTest::newRow("bufsize above the max comes back lowered")
            << QVariantMap{{"edMaxBitrate264.Value", "20000"}, {"edBufsize264.Value", "25000"}}
            << QList<int>{20000, 20000, 20000, 20000, 20000};
        QTest::newRow("bitrate above the max comes back unchanged")
            << QVariantMap{{"edBitrate264.Value", "35000"}, {"edMaxBitrate264.Value", "20000"}}
            << QList<int>{35000, 20000, 30000, 20000, 20000};
        QTest::newRow("max 35000") << QVariantMap{{"edMaxBitrate264.Value", "35000"}}
                                   << QList<int>{20000, 35000, 30000, 35000, 30000};
        QTest::newRow("CBR restored copies the bitrate")
            << QVariantMap{{"edBitrate264.Value", "12000"}, {"chbCBR.Checked", "true"}}
            << QList<int>{12000, 12000, 12000, 12000, 12000};
    }

    void restoreOrderEffects()
    {
        QFETCH(QVariantMap, stored);
        QFETCH(QList<int>, expected);
        for (auto it = stored.cbegin(); it != stored.cend(); ++it)
            store_.write(it.key(), it.value());
        TfrmMain w;
        QCOMPARE((QList<int>{w.Page264()->edBitrate264->value(), w.Page264()->edMaxBitrate264->value(), w.Page264()->edBufsize264->value(),
                             w.Page264()->edBitrate264->maximum(), w.Page264()->edBufsize264->maximum()}),
                 expected);
    }

    void storedTexts_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("memo");
        QTest::addColumn<int>("tune");
        QTest::newRow("blank text keeps the default") << " \t " << kDefaultParams264 << 1;
        QTest::newRow("tune taken out") << "--a --tune grain --b" << "--a --b" << 3;
        QTest::newRow("untrimmed, but trimmed by the tune step") << "  --a  " << "--a" << 1;
        QTest::newRow("unknown tune") << "--a --tune fancy" << "--a --tune fancy" << 0;
    }

    void storedTexts()
    {
        QFETCH(QString, stored);
        QFETCH(QString, memo);
        QFETCH(int, tune);
        store_.write(QStringLiteral("OtherParams"), stored);
        store_.write(QStringLiteral("OtherParamsHDR"), QStringLiteral("   "));
        TfrmMain w;
        QCOMPARE(w.Page264()->mParams264->toPlainText(), memo);
        QCOMPARE(w.Page264()->cmbTune264->currentIndex(), tune);
        QCOMPARE(w.Page265()->mParamsHDR->toPlainText(), kDefaultParamsHDR);
    }

    void ffmpegCarriedOver()
    {
        store_.write(QStringLiteral("edFFmpeg.Text"), QStringLiteral("/opt/ffmpeg"));
        store_.write(QStringLiteral("edFFMpegDV.Text"), QStringLiteral("  "));
        store_.write(QStringLiteral("edAudFFMpeg.Text"), QStringLiteral("/other/ffmpeg"));
        TfrmMain w;
        QCOMPARE(w.PageDV()->edFFMpegDV->text(), QStringLiteral("/opt/ffmpeg"));
        QCOMPARE(w.PageAudio()->edAudFFMpeg->text(), QStringLiteral("/other/ffmpeg"));
    }

    void audioToolChoiceRunsItsHandler()
    {
        store_.write(QStringLiteral("rbAudFFMpeg.Checked"), QStringLiteral("true"));
        TfrmMain w;
        QVERIFY(w.PageAudio()->rbAudFFMpeg->isChecked());
        QVERIFY(!w.PageAudio()->rbAudEac3To->isChecked());
        QCOMPARE(w.PageAudio()->btnAudioEncode->text(), QStringLiteral("Encode with FFMpeg"));
        QVERIFY(w.PageAudio()->edAudFFMpeg->isEnabled());
        QVERIFY(!w.PageAudio()->edAudEac3To->isEnabled());
    }
};

QTEST_MAIN(TestSettingsRestore)
#include "tst_settingsrestore.moc"
