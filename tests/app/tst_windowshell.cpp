// The window's shell: the Close button, the audio tool a first run picks, the help
// file and what happens without a viewer for it.
#include "uMain.h"

#include "TFilenameEdit.h"
#include "HelpFile.h"
#include "TestMessages.h"
#include "TestStore.h"

#include <QtTest>
#include <QDesktopServices>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

class TestWindowShell : public QObject {
    Q_OBJECT
    TestStore store_; // never the user's settings
    QStringList opened_; // what the desktop's viewer was asked to open

public slots:
    // Stands in for the desktop's viewer of local files.
    void recordUrl(const QUrl& url) { opened_ << url.toString(); }

private slots:
    void init() { store_.clear(); } // every test starts from a first run

    void closeButtonHidesOnInfo()
    {
        TfrmMain w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTRY_VERIFY(w.btnCancel->isVisible());
        w.pcPages->setTabVisible(w.pcPages->indexOf(w.PageInfo()->tsInfo), true);
        w.pcPages->setCurrentWidget(w.PageInfo()->tsInfo);
        QTRY_VERIFY(!w.btnCancel->isVisible());
        w.pcPages->setCurrentWidget(w.Page265()->ts265);
        QTRY_VERIFY(w.btnCancel->isVisible());
    }

    void closeButtonClosesTheWindow()
    {
        TfrmMain w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTest::mouseClick(w.btnCancel, Qt::LeftButton);
        QVERIFY(!w.isVisible());
    }

    void audioToolOnFirstRun_data()
    {
        QTest::addColumn<QStringList>("onPath");
        QTest::addColumn<QString>("stored"); // the radio button stored as checked; empty: none
        QTest::addColumn<bool>("ffmpegChosen");
        QTest::newRow("only ffmpeg found") << QStringList{"ffmpeg"} << QString() << true;
        QTest::newRow("both found") << QStringList{"ffmpeg", "eac3to"} << QString() << false;
        QTest::newRow("only eac3to found") << QStringList{"eac3to"} << QString() << false;
        QTest::newRow("neither found") << QStringList{} << QString() << false;
        QTest::newRow("stored eac3to stays") << QStringList{"ffmpeg"} << "rbAudEac3To" << false;
        QTest::newRow("stored ffmpeg stays") << QStringList{"ffmpeg", "eac3to"} << "rbAudFFMpeg" << true;
    }

    void audioToolOnFirstRun()
    {
        QFETCH(QStringList, onPath);
        QFETCH(QString, stored);
        QFETCH(bool, ffmpegChosen);
        QTemporaryDir bin;
        for (const QString& tool : onPath) {
            QFile f(bin.filePath(tool));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.setPermissions(f.permissions() | QFile::ExeOwner);
        }
        if (!stored.isEmpty()) {
            store_.write(QStringLiteral("rbAudEac3To.Checked"), stored == QLatin1String("rbAudEac3To"));
            store_.write(QStringLiteral("rbAudFFMpeg.Checked"), stored == QLatin1String("rbAudFFMpeg"));
        }
        const QByteArray oldPath = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(bin.path()));
        TfrmMain w;
        qputenv("PATH", oldPath);
        QCOMPARE(w.PageAudio()->rbAudFFMpeg->isChecked(), ffmpegChosen);
        QCOMPARE(w.PageAudio()->rbAudEac3To->isChecked(), !ffmpegChosen);
        // The page follows the choice as a click would make it.
        QCOMPARE(w.PageAudio()->edAudFFMpeg->isEnabled(), ffmpegChosen);
        QCOMPARE(w.PageAudio()->edAudEac3To->isEnabled(), !ffmpegChosen);
        QCOMPARE(w.PageAudio()->btnAudioEncode->text(), ffmpegChosen ? QStringLiteral("Encode with FFMpeg") : QStringLiteral("Encode with Eac3To"));
    }

    void helpWithoutAViewerNamesTheManual_data()
    {
        QTest::addColumn<bool>("manualThere");
        QTest::addColumn<bool>("viewer");
        QTest::addColumn<QString>("message");
        QTest::newRow("no manual") << false << false << "The manual was not found. It belongs at:";
        QTest::newRow("no program to open it") << true << false << "No program was found to open the manual.";
        QTest::newRow("opened") << true << true << "";
    }

    void helpWithoutAViewerNamesTheManual()
    {
        QFETCH(bool, manualThere);
        QFETCH(bool, viewer);
        QFETCH(QString, message);
        const QString exe = QCoreApplication::applicationFilePath();
        QVERIFY2(!QFileInfo::exists(HelpFilePath(exe)), "a help.chm beside the build tree would be opened instead");
        // The build tree's copy beside the program, made for this test only.
        const QString beside = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("manual.html"));
        QFile manual(beside);
        if (manualThere)
            QVERIFY(manual.open(QIODevice::WriteOnly));
        const QString manualPath = ManualPath(exe);
        if (viewer)
            QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "recordUrl");
        TestMessages messages;
        if (!message.isEmpty())
            messages.ExpectInfo();
        {
            TfrmMain w;
            w.SetStartupArguments({});
            w.show();
            QVERIFY(QTest::qWaitForWindowActive(&w));
            QTest::keyClick(&w, Qt::Key_F1);
        }
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        if (manualThere)
            manual.remove();
        QVERIFY2(messages.unexpected.isEmpty(), qPrintable(messages.unexpected.join('|')));
        if (message.isEmpty()) {
            QCOMPARE(messages.shown, QStringList());
            QCOMPARE(opened_, QStringList{QUrl::fromLocalFile(QFileInfo(beside).absoluteFilePath()).toString()});
        } else {
            QCOMPARE(messages.shown.size(), 1);
            QVERIFY2(messages.shown[0].startsWith(message), qPrintable(messages.shown[0]));
            QVERIFY2(messages.shown[0].endsWith(QDir::toNativeSeparators(manualPath)), qPrintable(messages.shown[0]));
        }
        opened_.clear();
    }

    void helpFileSitsBesideTheProgramFolder_data()
    {
        QTest::addColumn<QString>("executable");
        QTest::addColumn<QString>("help");
        QTest::newRow("bin folder") << "/opt/corvane/bin/corvane" << "/opt/corvane/help.chm";
        QTest::newRow("folder with spaces") << "/home/u/my apps/x/corvane" << "/home/u/my apps/help.chm";
    }

    void helpFileSitsBesideTheProgramFolder()
    {
        QFETCH(QString, executable);
        QFETCH(QString, help);
        QCOMPARE(HelpFilePath(executable), QDir::toNativeSeparators(help));
    }
};

QTEST_MAIN(TestWindowShell)
#include "tst_windowshell.moc"
