// Writing the settings store never loses what it holds: the per-user file, a short
// write or one over the size limit keeps the old file, a preset's write too, and two
// windows each save only their own changes.
#include "uMain.h"

#include "DefaultParams.h"
#include "Presets.h"
#include "StoreFile.h"
#include "TDirectoryEdit.h"
#include "TSpinEdit.h"

#include "StoreFiles.h"
#include "TestMessages.h"
#include "TestStore.h"

#include <QtTest>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>

#include "FileSizeLimit.h"

#include <csignal>
#include <sys/resource.h>

class TestStoreWrites : public QObject {
    Q_OBJECT
    TestStore store_; // never the user's settings

private slots:
    void initTestCase() { std::signal(SIGXFSZ, SIG_IGN); }

    void init() { ClearStoreFolder(store_); }

    // The rules hold for the user's own store: the file QSettings reads natively,
    // found where the test's store put the per-user config folder.
    void perUserStoreIsTheConfFile()
    {
        const QString file = TFormStorage::StoreFile();
        QCOMPARE(file, store_.path());
        QCOMPARE(file, QDir(qEnvironmentVariable("XDG_CONFIG_HOME")).filePath(QStringLiteral("Brenmoor/Corvane.conf")));
        QCOMPARE(file, QSettings(QSettings::UserScope, QStringLiteral("Brenmoor"), QStringLiteral("Corvane")).fileName());
    }

    void shortWriteKeepsTheOldStore_data()
    {
        QTest::addColumn<int>("limit"); // bytes; -1: the old store's size plus half the new text
        QTest::addColumn<bool>("saved");
        QTest::newRow("nothing can be written") << 0 << false;
        QTest::newRow("the first kilobyte only") << 1024 << false;
        QTest::newRow("cut within the new text") << -1 << false;
        QTest::newRow("room for all of it") << 10 * 1024 * 1024 << true;
    }

    void shortWriteKeepsTheOldStore()
    {
        QFETCH(int, limit);
        QFETCH(bool, saved);
        firstRun();
        const QByteArray old = store_.bytes();
        QVERIFY(old.contains("/first/x264"));
        const QString longPath = QStringLiteral("/second/") + QString(20000, QLatin1Char('p'));
        TestMessages boxes;
        if (!saved)
            boxes.ExpectInfo();
        auto second = std::make_unique<TfrmMain>();
        second->Page264()->edX264->setText(longPath);
        {
            FileSizeLimit fsize(limit < 0 ? rlim_t(old.size() + 10000) : rlim_t(limit));
            QVERIFY(fsize.set());
            second.reset(); // saves, under the limit
        }
        QVERIFY2(boxes.unexpected.isEmpty(), qPrintable(boxes.unexpected.join('|')));
        QVERIFY(boxes.allAnswered());
        QCOMPARE(FilesIn(store_.folder()), QStringList{QStringLiteral("Corvane.conf")}); // no temporary left
        if (saved) {
            QVERIFY(boxes.shown.isEmpty());
            TfrmMain third;
            QCOMPARE(third.Page264()->edX264->text(), longPath);
            return;
        }
        QCOMPARE(boxes.warnings.size(), 1);
        QVERIFY2(boxes.warnings[0].startsWith(SavedFailure(store_.path())), qPrintable(boxes.warnings[0]));
        QCOMPARE(store_.bytes(), old);
        TfrmMain third;
        QCOMPARE(third.Page264()->edX264->text(), QStringLiteral("/first/x264"));
    }

    // A store the next start would refuse is not written.
    void storeOverTheLimitIsNotWritten()
    {
        firstRun();
        const QByteArray old = store_.bytes();
        TestMessages boxes;
        boxes.ExpectInfo();
        {
            TfrmMain w;
            w.PageDV()->mParamsDV->setPlainText(QString(kStoreLimit, QLatin1Char('g')));
        }
        QCOMPARE(boxes.warnings.size(), 1);
        QVERIFY2(boxes.warnings[0].startsWith(SavedFailure(store_.path())) &&
                     boxes.warnings[0].contains("more than the 1 MB"),
                 qPrintable(boxes.warnings[0]));
        QCOMPARE(store_.bytes(), old);
    }

    // A preset's save or deletion is written whole on top of the store as it is:
    // under a file-size limit the store stays byte for byte and the failure is
    // shown; with room, every line it does not concern stays (a junk line too).
    void presetWriteKeepsTheStore_data()
    {
        QTest::addColumn<bool>("save"); // else delete
        QTest::addColumn<int>("limit"); // bytes
        QTest::addColumn<bool>("written");
        for (const bool save : {true, false}) {
            const char* op = save ? "save" : "delete";
            QTest::addRow("%s, nothing can be written", op) << save << 0 << false;
            QTest::addRow("%s, the first 64 bytes only", op) << save << 64 << false;
            QTest::addRow("%s, room for all of it", op) << save << 10 * 1024 * 1024 << true;
        }
    }

    void presetWriteKeepsTheStore()
    {
        QFETCH(bool, save);
        QFETCH(int, limit);
        QFETCH(bool, written);
        firstRun();
        {
            TfrmMain w;
            w.Page264()->mParams264->setPlainText(QStringLiteral("--film ") + QString(2000, QLatin1Char('f')));
            QString error;
            QVERIFY2(SavePreset(w, QStringLiteral("264"), QStringLiteral("Film"), &error), qPrintable(error));
        }
        QVERIFY(store_.setBytes(store_.bytes() + "a junk line\n"));
        const QByteArray old = store_.bytes();
        TfrmMain w;
        w.Page264()->mParams264->setPlainText(QStringLiteral("--grain ") + QString(2000, QLatin1Char('g')));
        w.Page264()->cmbPreset->setCurrentIndex(w.Page264()->cmbPreset->findText(QStringLiteral("Film")));
        TestMessages boxes;
        if (save)
            boxes.ExpectText(QStringLiteral("Grain"));
        else
            boxes.ExpectYesNo(true);
        if (!written)
            boxes.ExpectInfo();
        {
            FileSizeLimit fsize{rlim_t(limit)};
            QVERIFY(fsize.set());
            (save ? w.Page264()->btnSavePreset : w.Page264()->btnDeletePreset)->click();
        }
        QVERIFY2(boxes.unexpected.isEmpty(), qPrintable(boxes.unexpected.join('|')));
        QVERIFY(boxes.allAnswered());
        QCOMPARE(FilesIn(store_.folder()), QStringList{QStringLiteral("Corvane.conf")}); // no temporary left
        const QByteArray now = store_.bytes();
        const QStringList before{QStringLiteral("Film")};
        if (!written) {
            QCOMPARE(boxes.warnings.size(), 1);
            QVERIFY2(boxes.warnings[0].startsWith(QStringLiteral("The presets could not be saved to %1: ")
                                                      .arg(store_.path())),
                     qPrintable(boxes.warnings[0]));
            QCOMPARE(now, old);
            QCOMPARE(PresetNames(QStringLiteral("264")), before);
            return;
        }
        QVERIFY2(boxes.warnings.isEmpty(), qPrintable(boxes.warnings.join('|')));
        const QList<QByteArray> oldLines = old.split('\n'), newLines = now.split('\n');
        if (save) {
            for (const QByteArray& line : oldLines)
                QVERIFY2(newLines.contains(line), line.constData());
            QCOMPARE(PresetNames(QStringLiteral("264")), (QStringList{"Film", "Grain"}));
        } else {
            for (const QByteArray& line : newLines)
                QVERIFY2(oldLines.contains(line), line.constData());
            const QByteArray film(2000, 'f'); // in the window's own memo entry too
            QCOMPARE(now.count(film), old.count(film) - 1);
            QVERIFY(now.contains("a junk line\n"));
            QVERIFY(PresetNames(QStringLiteral("264")).isEmpty());
        }
        // What was written reads back: the saved preset applies, the other page's
        // options stay the window's.
        TfrmMain again;
        if (save) {
            QVERIFY(ApplyPreset(again, QStringLiteral("264"), QStringLiteral("Grain")));
            QCOMPARE(again.Page264()->mParams264->toPlainText(), w.Page264()->mParams264->toPlainText());
        }
        QCOMPARE(again.Page264()->edX264->text(), QStringLiteral("/first/x264"));
    }

    void twoWindowsKeepEachOthersChanges_data()
    {
        QTest::addColumn<bool>("firstClosesFirst");
        QTest::newRow("first opened closes first") << true;
        QTest::newRow("first opened closes last") << false;
    }

    void twoWindowsKeepEachOthersChanges()
    {
        QFETCH(bool, firstClosesFirst);
        firstRun();
        auto* a = new TfrmMain;
        auto* b = new TfrmMain;
        a->Page265()->edX265->setText(QStringLiteral("/a/x265"));
        a->PageDV()->mParamsDV->setPlainText(QStringLiteral("-g 48"));
        a->Page264()->cmbSpeed264->setCurrentIndex(1);
        b->Page265()->edFFmpeg->setText(QStringLiteral("/b/ffmpeg"));
        b->Page265()->mParams265->setPlainText(QStringLiteral("-f rawvideo - | x265 --input -"));
        b->Page264()->edBitrate264->setValue(12345);
        b->Page264()->edX264->setText(QStringLiteral("/b/x264"));
        a->Page264()->edX264->setText(QStringLiteral("/a/x264")); // both: the later save wins
        TestMessages boxes;
        delete (firstClosesFirst ? a : b);
        delete (firstClosesFirst ? b : a);
        QVERIFY2(boxes.shown.isEmpty(), qPrintable(boxes.shown.join('|')));
        TfrmMain c;
        QCOMPARE(c.Page265()->edX265->text(), QStringLiteral("/a/x265"));
        QCOMPARE(c.PageDV()->mParamsDV->toPlainText(), QStringLiteral("-g 48"));
        QCOMPARE(c.Page264()->cmbSpeed264->currentIndex(), 1);
        QCOMPARE(c.Page265()->edFFmpeg->text(), QStringLiteral("/b/ffmpeg"));
        QCOMPARE(c.Page265()->mParams265->toPlainText(), QStringLiteral("-f rawvideo - | x265 --input -"));
        QCOMPARE(c.Page264()->edBitrate264->value(), 12345);
        QCOMPARE(c.Page264()->edX264->text(), firstClosesFirst ? QStringLiteral("/b/x264") : QStringLiteral("/a/x264"));
    }
};

QTEST_MAIN(TestStoreWrites)
#include "tst_storewrites.moc"
