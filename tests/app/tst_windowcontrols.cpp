// The window's controls: every list filled by its command builder, every control
// found by its name and class, the window's frame.
#include "uMain.h"

#include "AudioCommand.h"
#include "DVCommand.h"
#include "X264Command.h"
#include "X265Command.h"

#include "TestStore.h"
#include "WindowFields.h"

#include <QtTest>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QTabWidget>

namespace {

// Every list on the window with the items its command builder owns.
QList<QPair<QString, QStringList>> BuilderLists()
{
    return {
        {"cmbDemuxer", X264DemuxerItems()},
        {"cmbSpeed264", X264SpeedItems()},
        {"cmbTune264", X264TuneItems()},
        {"cmbFrameRate264", X264FrameRateItems()},
        {"cmbAspectRation", X264AspectItems()},
        {"cmbSpeed265", X265SpeedItems()},
        {"cmbFramerate265", X265FrameRateItems()},
        {"cmbTune265", X265TuneItems()},
        {"cmbFramerateDV", DVFrameRateItems()},
        {"cmbAudFrameRate", AudioFrameRateItems()},
        {"cmbAudBitrate", AudioBitrateItems()},
        {"cmbAudSpeed", AudioSpeedItems()},
        {"cmbAudResample", AudioResampleItems()},
    };
}

} // namespace

class TestWindowControls : public QObject {
    Q_OBJECT
    TestStore store_; // never the user's settings

private slots:
    void init() { store_.clear(); } // every test starts from a first run

    void listsShowTheirBuildersItems_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QStringList>("items");
        for (const auto& [list, items] : BuilderLists())
            QTest::newRow(qPrintable(list)) << list << items;
    }

    void listsShowTheirBuildersItems()
    {
        QFETCH(QString, list);
        QFETCH(QStringList, items);
        TfrmMain w;
        auto* combo = w.findChild<QComboBox*>(list);
        QVERIFY(combo);
        QStringList shown;
        for (int i = 0; i < combo->count(); ++i)
            shown << combo->itemText(i);
        QCOMPARE(shown, items);
    }

    void everyListComesFromABuilder()
    {
        TfrmMain w;
        // The preset lists hold the user's own names: no builder owns them.
        const QStringList presetLists = {"cmbPreset264", "cmbPreset265", "cmbPresetDV", "cmbPresetAudio"};
        QStringList onWindow;
        for (QComboBox* combo : w.findChildren<QComboBox*>())
            if (!presetLists.contains(combo->objectName()))
                onWindow << combo->objectName();
        QStringList inTable;
        for (const auto& row : BuilderLists())
            inTable << row.first;
        onWindow.sort();
        inTable.sort();
        QCOMPARE(onWindow, inTable);
    }

    void everyControlIsFoundByName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("kind");
        const char* const rows[][2] = {
            {"pcPages", "QTabWidget"}, {"btnCancel", "QPushButton"},
            {"ts264", "QWidget"}, {"ts265", "QWidget"}, {"tsDV", "QWidget"},
            {"tsAudio", "QWidget"}, {"tsInfo", "QWidget"}, {"mInfo", "QPlainTextEdit"},
            {"btnInfo264", "QPushButton"}, {"cmbDemuxer", "QComboBox"}, {"cmbSpeed264", "QComboBox"},
            {"cmbTune264", "QComboBox"}, {"cmbFrameRate264", "QComboBox"},
            {"btnAutoDetect264", "QPushButton"}, {"chbSetFPS", "QCheckBox"},
            {"chbFakeInterlaced", "QCheckBox"}, {"chbKeyFramesAuto", "QCheckBox"},
            {"edKeyFrames", "TSpinEdit"}, {"chbCBR", "QCheckBox"}, {"edBitrate264", "TSpinEdit"},
            {"edMaxBitrate264", "TSpinEdit"}, {"edBufsize264", "TSpinEdit"},
            {"cmbAspectRation", "QComboBox"}, {"edTime264", "TMaskEdit"},
            {"chb2pass264", "QCheckBox"}, {"chbPause264", "QCheckBox"}, {"lbSize264", "QLabel"},
            {"mParams264", "QPlainTextEdit"}, {"btnEditParams264", "QPushButton"},
            {"btnResetParams264", "QPushButton"}, {"btnEncode264", "QPushButton"},
            {"btnInfo265", "QPushButton"}, {"cmbSpeed265", "QComboBox"},
            {"cmbFramerate265", "QComboBox"}, {"btnAutoDetect265", "QPushButton"},
            {"edBitrate265", "TSpinEdit"}, {"edMaxBitrate265", "TSpinEdit"},
            {"edBufsize265", "TSpinEdit"}, {"cmbTune265", "QComboBox"}, {"chbHDR", "QCheckBox"},
            {"chb2pass265", "QCheckBox"}, {"chbPause265", "QCheckBox"}, {"edTime265", "TMaskEdit"},
            {"lbSize265", "QLabel"}, {"mParams265", "QPlainTextEdit"},
            {"btnResetParams265", "QPushButton"}, {"btnEditParams265", "QPushButton"},
            {"mParamsHDR", "QPlainTextEdit"}, {"btnResetParamsHDR", "QPushButton"},
            {"btnEditParamsHDR", "QPushButton"}, {"btnHDRFromSource", "QPushButton"},
            {"btnEncode265", "QPushButton"},
            {"btnInfoDV", "QPushButton"}, {"edTempDV", "TDirectoryEdit"},
            {"cmbFramerateDV", "QComboBox"}, {"btnAutoDetectDV", "QPushButton"},
            {"edFramesFrom", "TSpinEdit"}, {"edFramesTo", "TSpinEdit"}, {"chb2passDV", "QCheckBox"},
            {"chbPauseDV", "QCheckBox"}, {"mParamsDV", "QPlainTextEdit"},
            {"btnResetParamsDV", "QPushButton"}, {"btnEditParamsDV", "QPushButton"},
            {"btnEncodeDV", "QPushButton"}, {"rbAudEac3To", "QRadioButton"},
            {"rbAudFFMpeg", "QRadioButton"}, {"btnAudInfo", "QPushButton"},
            {"cmbAudFrameRate", "QComboBox"}, {"cmbAudBitrate", "QComboBox"},
            {"cmbAudSpeed", "QComboBox"}, {"cmbAudResample", "QComboBox"},
            {"chbAudDown6", "QCheckBox"}, {"chbAudDown2", "QCheckBox"}, {"chbAudDown16", "QCheckBox"},
            {"chbAudCore", "QCheckBox"}, {"edAudAdditional", "QLineEdit"},
            {"chbAudPause", "QCheckBox"}, {"btnAudioEncode", "QPushButton"},
            {"cmbPreset264", "QComboBox"}, {"btnSavePreset264", "QPushButton"},
            {"btnDeletePreset264", "QPushButton"}, {"cmbPreset265", "QComboBox"},
            {"btnSavePreset265", "QPushButton"}, {"btnDeletePreset265", "QPushButton"},
            {"cmbPresetDV", "QComboBox"}, {"btnSavePresetDV", "QPushButton"},
            {"btnDeletePresetDV", "QPushButton"}, {"cmbPresetAudio", "QComboBox"},
            {"btnSavePresetAudio", "QPushButton"}, {"btnDeletePresetAudio", "QPushButton"}};
        for (const auto& r : rows)
            QTest::newRow(r[0]) << QString::fromLatin1(r[0]) << QString::fromLatin1(r[1]);
        for (const char* f : kFileFields)
            QTest::newRow(f) << QString::fromLatin1(f) << QStringLiteral("TFilenameEdit");
    }

    void everyControlIsFoundByName()
    {
        QFETCH(QString, name);
        QFETCH(QString, kind);
        TfrmMain w;
        const QList<QWidget*> found = w.findChildren<QWidget*>(name);
        QCOMPARE(found.size(), 1);
        QVERIFY2(found[0]->inherits(kind.toLatin1()), qPrintable(found[0]->metaObject()->className()));
    }

    void windowFrame()
    {
        TfrmMain w;
        QCOMPARE(w.windowTitle(), QStringLiteral("Corvane 1.0.0.1"));
        QCOMPARE(w.size(), QSize(644, 435));
        QCOMPARE(w.minimumSize(), w.maximumSize());
        QVERIFY(!(w.windowFlags() & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(w.windowFlags() & Qt::WindowMaximizeButtonHint));
        const QStringList captions = {"x264", "x265", "Dolby Vision", "Audio", "Info"};
        const QList<QWidget*> pages = {w.Page264()->ts264, w.Page265()->ts265, w.PageDV()->tsDV, w.PageAudio()->tsAudio, w.PageInfo()->tsInfo};
        QCOMPARE(w.pcPages->count(), 5);
        for (int i = 0; i < 5; ++i) {
            QCOMPARE(w.pcPages->tabText(i), captions[i]);
            QCOMPARE(w.pcPages->widget(i), pages[i]);
            QCOMPARE(w.pcPages->isTabVisible(i), i != 4);
        }
        QCOMPARE(w.pcPages->currentWidget(), w.Page264()->ts264);
        QVERIFY(w.PageInfo()->mInfo->isReadOnly());
    }
};

QTEST_MAIN(TestWindowControls)
#include "tst_windowcontrols.moc"
