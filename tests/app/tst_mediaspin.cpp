// A media file on which the library never returns: the Info page, auto-detect on
// every page, the x265 page's HDR from source and shell mode's auto-detect each
// give up at the time limit with one message, and the window goes on working.
// Built into a folder of its own: a stand-in libmediainfo.so.0 beside this
// program, whose open spins with growing memory, takes the real one's place.
// The test finishing at all is the proof that nothing waits for the library.
#include "uMain.h"

#include "MediaRead.h"
#include "TFilenameEdit.h"

#include "TestMessages.h"
#include "TestStore.h"

#include <QtTest>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>

namespace {

// Notes whether the wait cursor was up while a message was shown, that is while
// the read ran.
class CursorMessages : public TestMessages {
public:
    void Info(const QString& text) override
    {
        waitCursor << (QApplication::overrideCursor() &&
                       QApplication::overrideCursor()->shape() == Qt::WaitCursor);
        TestMessages::Info(text);
    }
    QList<bool> waitCursor;
};

QString TimedOut(const QString& file)
{
    return QStringLiteral("could not read %1 in %2 s").arg(file).arg(MediaReadSeconds());
}

} // namespace

class TestMediaSpin : public QObject {
    Q_OBJECT
    TestStore store_; // never the user's settings

    QTemporaryDir dir_;
    QString file_;

    // Any file will do: the stand-in never looks at it.
    QString File()
    {
        QFile f(dir_.filePath(QStringLiteral("flipped bits.mkv")));
        if (!f.open(QIODevice::WriteOnly))
            return {};
        f.write("\x1a\x45\xdf\xa3 not quite Matroska");
        return f.fileName();
    }

    // The window still takes input and switches pages after the read.
    static void CheckResponsive(TfrmMain& w)
    {
        QVERIFY(!QApplication::overrideCursor());
        w.Page264()->edOutput264->clear();
        QTest::keyClicks(w.Page264()->edOutput264, QStringLiteral("after.264"));
        QCOMPARE(w.Page264()->edOutput264->text(), QStringLiteral("after.264"));
        w.pcPages->setCurrentWidget(w.PageAudio()->tsAudio);
        QCOMPARE(w.pcPages->currentWidget(), w.PageAudio()->tsAudio);
    }

private slots:
    void initTestCase()
    {
        // Seconds, not the default's four, per read.
        qputenv("CORVANE_MEDIA_SECONDS", "1");
        QCOMPARE(MediaReadSeconds(), 1);
        QCOMPARE(MediaInfoLibraryPath(),
                 QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("libmediainfo.so.0")));
        file_ = File();
        QVERIFY(!file_.isEmpty());
    }
    void init() { store_.clear(); }

    void infoPage()
    {
        TfrmMain w;
        w.show();
        w.Page264()->edInput264->setText(file_);
        CursorMessages messages;
        messages.ExpectInfo();
        QTest::mouseClick(w.Page264()->btnInfo264, Qt::LeftButton);
        QCOMPARE(messages.shown, QStringList{TimedOut(file_)});
        QCOMPARE(messages.waitCursor, QList<bool>{true});
        QVERIFY(!w.pcPages->isTabVisible(w.pcPages->indexOf(w.PageInfo()->tsInfo)));
        QVERIFY(w.PageInfo()->mInfo->toPlainText().isEmpty());
        CheckResponsive(w);
    }

    void autoDetect_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("list");
        QTest::newRow("x264") << "btnAutoDetect264" << "edInput264" << "cmbFrameRate264";
        QTest::newRow("x265") << "btnAutoDetect265" << "edInput265" << "cmbFramerate265";
        QTest::newRow("Dolby Vision") << "btnAutoDetectDV" << "edInputDV" << "cmbFramerateDV";
        QTest::newRow("x265 HDR from source") << "btnHDRFromSource" << "edInput265" << "cmbFramerate265";
    }

    // One message, the time limit's: not also the probe's "Error getting frame rate.".
    void autoDetect()
    {
        QFETCH(QString, button);
        QFETCH(QString, input);
        QFETCH(QString, list);
        TfrmMain w;
        w.show();
        auto* frameRates = w.findChild<QComboBox*>(list);
        QVERIFY(frameRates);
        frameRates->setCurrentIndex(1);
        w.findChild<QLineEdit*>(input)->setText(file_);
        const QString hdrBefore = w.Page265()->mParamsHDR->toPlainText();
        CursorMessages messages;
        messages.ExpectInfo();
        QTest::mouseClick(w.findChild<QPushButton*>(button), Qt::LeftButton);
        QCOMPARE(messages.shown, QStringList{TimedOut(file_)});
        QCOMPARE(messages.waitCursor, QList<bool>{true});
        QCOMPARE(frameRates->currentIndex(), 1);
        QCOMPARE(w.Page265()->mParamsHDR->toPlainText(), hdrBefore);
        CheckResponsive(w);
    }

    // The real program, as a shell would start it, with the stand-in found by name.
    void shellMode()
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("LD_LIBRARY_PATH"), QCoreApplication::applicationDirPath());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir_.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("TMPDIR"), dir_.path());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        p.setProcessEnvironment(env);
        const QString out = dir_.filePath(QStringLiteral("out.264"));
        p.start(QStringLiteral(CORVANE_EXECUTABLE),
                {QStringLiteral("264"), file_, out, QStringLiteral("--encode"), QStringLiteral("--print")});
        p.closeWriteChannel();
        QVERIFY(p.waitForFinished(-1)); // the ctest TIMEOUT stands guard
        const QString err = QString::fromLocal8Bit(p.readAllStandardError());
        QVERIFY2(err.contains(TimedOut(file_)), qPrintable(err));
        QVERIFY2(!err.contains(QStringLiteral("Error getting frame rate.")), qPrintable(err));
        // Auto-detect gave up; the job is still printed.
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 0);
        QVERIFY(p.readAllStandardOutput().contains("x264"));
    }
};

QTEST_MAIN(TestMediaSpin)
#include "tst_mediaspin.moc"
