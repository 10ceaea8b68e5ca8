// Start-up arguments fill the page's fields on the first show only; auto-detect
// trims its input and ticks the frame rate for MKV.
#include "uMain.h"

#include "TFilenameEdit.h"

#include "TestMessages.h"
#include "TestStore.h"
#include "WindowFields.h"

#include <QtTest>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>

class TestStartupArguments : public QObject {
    Q_OBJECT
    TestStore store_; // never the user's settings

private slots:
    void init() { store_.clear(); } // every test starts from a first run

    void startupArguments_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QStringList>("fields");  // name=expected text
        QTest::newRow("none") << QStringList{} << "ts264"
                              << QStringList{"edInput264=old", "edInput265=old"};
        QTest::newRow("264") << QStringList{"264", "/a/in.mkv", "/a/out.264"} << "ts264"
                             << QStringList{"edInput264=/a/in.mkv", "edOutput264=/a/out.264"};
        QTest::newRow("265 alone empties its fields") << QStringList{"265"} << "ts265"
                             << QStringList{"edInput265=", "edOutput265=", "edInput264=old"};
        QTest::newRow("DV in capitals, three paths")
            << QStringList{"DV", "/v/in.mov", "/v/bl.265", "/v/el.265"} << "tsDV"
            << QStringList{"edInputDV=/v/in.mov", "edOutputBL=/v/bl.265", "edOutputEL=/v/el.265"};
        QTest::newRow("dv with one path") << QStringList{"dv", "/v/in.mov"} << "tsDV"
            << QStringList{"edInputDV=/v/in.mov", "edOutputBL=", "edOutputEL="};
        QTest::newRow("Audio in mixed case") << QStringList{"AuDiO", "/s/a.dts", "/s/b.ac3"} << "tsAudio"
            << QStringList{"edAudInput=/s/a.dts", "edAudOutput=/s/b.ac3"};
        QTest::newRow("x264 is no keyword") << QStringList{"x264", "/a/in.mkv"} << "ts264"
            << QStringList{"edInput264=old", "edOutput264=old"};
        QTest::newRow("265 compared exactly") << QStringList{"0265", "/a/in.mkv"} << "ts264"
            << QStringList{"edInput265=old"};
        QTest::newRow("quotes in an argument are removed") << QStringList{"264", "\"/a b/in.mkv\""}
            << "ts264" << QStringList{"edInput264=/a b/in.mkv", "edOutput264="};
    }

    void startupArguments()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, page);
        QFETCH(QStringList, fields);
        TfrmMain w;
        for (const char* f : kFileFields)
            SetText(w, f, QStringLiteral("old"));
        w.SetStartupArguments(args);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.pcPages->currentWidget()->objectName(), page);
        for (const QString& f : fields) {
            const QString name = f.section('=', 0, 0);
            QCOMPARE(Text(w, name.toLatin1()), f.section('=', 1));
        }
    }

    void argumentsApplyOnFirstShowOnly()
    {
        TfrmMain w;
        w.SetStartupArguments({"265", "/a/in.mkv", "/a/out.265"});
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.hide();
        w.pcPages->setCurrentWidget(w.PageAudio()->tsAudio);
        SetText(w, "edInput265", QStringLiteral("/typed/by/user.mkv"));
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.pcPages->currentWidget(), w.PageAudio()->tsAudio);
        QCOMPARE(Text(w, "edInput265"), QStringLiteral("/typed/by/user.mkv"));
    }

    void autoDetectTrimsItsInput()
    {
        // With two or more arguments the page's auto-detect runs: it trims the input.
        TfrmMain w;
        w.SetStartupArguments({"264", "  /no/such/file.mkv \t"});
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(Text(w, "edInput264"), QStringLiteral("/no/such/file.mkv"));
        QVERIFY(!w.Page264()->chbSetFPS->isChecked()); // no such file: nothing else changes
    }

    void autoDetectTicksSetFpsForMkv()
    {
        QTemporaryDir dir;
        const QString mkv = dir.filePath(QStringLiteral("clip.MKV"));
        QFile f(mkv);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        TfrmMain w;
        w.Page264()->edInput264->setText(mkv);
        TestMessages messages;
        messages.ExpectInfo(); // an empty file has no frame rate
        QTest::mouseClick(w.Page264()->btnAutoDetect264, Qt::LeftButton);
        QVERIFY(w.Page264()->chbSetFPS->isChecked());
        QCOMPARE(messages.shown, QStringList{QStringLiteral("Error getting frame rate.")});
    }
};

QTEST_MAIN(TestStartupArguments)
#include "tst_startuparguments.moc"
