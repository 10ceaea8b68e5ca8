// Settings a user starts from: the Reset buttons, the tools found on PATH on a first
// run, the stored position applied only where it fits.
#include "uMain.h"

#include "TFilenameEdit.h"
#include "DefaultParams.h"

#include "TestMessages.h"
#include "TestStore.h"

#include <QtTest>
#include <QPlainTextEdit>
#include <QPushButton>

class TestSettingsFirstRun : public QObject {
    Q_OBJECT
    TestStore store_; // never the user's settings
    QTemporaryDir work_;

private slots:
    void init() { store_.clear(); } // every test starts from a first run

    void resetAsksFirst_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("memo");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("defaultText");
        QTest::newRow("x264") << "btnResetParams264" << "mParams264"
                              << "Reset other x264 parameters to default?" << kDefaultParams264;
        QTest::newRow("x265") << "btnResetParams265" << "mParams265"
                              << "Reset other x265 parameters to default?" << kDefaultParams265;
        QTest::newRow("HDR") << "btnResetParamsHDR" << "mParamsHDR"
                             << "Reset HDR x265 parameters to default?" << kDefaultParamsHDR;
        QTest::newRow("DV") << "btnResetParamsDV" << "mParamsDV"
                            << "Reset other DV parameters to default?" << kDefaultParamsDV;
    }

    void resetAsksFirst()
    {
        QFETCH(QString, button);
        QFETCH(QString, memo);
        QFETCH(QString, question);
        QFETCH(QString, defaultText);
        TfrmMain w;
        auto* m = w.findChild<QPlainTextEdit*>(memo);
        auto* b = w.findChild<QPushButton*>(button);
        m->setPlainText(QStringLiteral("--mine"));
        {
            TestMessages boxes;
            boxes.ExpectOkCancel(false);
            b->click();
            QCOMPARE(boxes.shown, QStringList{question});
            QCOMPARE(m->toPlainText(), QStringLiteral("--mine"));
        }
        {
            TestMessages boxes;
            boxes.ExpectOkCancel(true);
            b->click();
            QCOMPARE(m->toPlainText(), defaultText);
            QVERIFY(boxes.allAnswered());
        }
    }

    void toolsFoundOnPathOnFirstRun_data()
    {
        QTest::addColumn<bool>("onPath");
        QTest::addColumn<QVariant>("stored"); // invalid: nothing stored
        QTest::addColumn<bool>("expectFound");
        QTest::newRow("present") << true << QVariant() << true;
        QTest::newRow("absent") << false << QVariant() << false;
        QTest::newRow("a stored empty value wins") << true << QVariant(QString()) << false;
    }

    void toolsFoundOnPathOnFirstRun()
    {
        QFETCH(bool, onPath);
        QFETCH(QVariant, stored);
        QFETCH(bool, expectFound);
        QTemporaryDir bin;
        const char* tools[] = {"x264", "x265", "ffmpeg", "python3", "eac3to"};
        for (const char* tool : tools) {
            QFile f(bin.filePath(QString::fromLatin1(tool)));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.setPermissions(f.permissions() | QFile::ExeOwner);
        }
        const QByteArray oldPath = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(onPath ? bin.path() : work_.path()));
        if (stored.isValid())
            for (const char* field : {"edX264", "edX265", "edFFmpeg", "edPythonDV", "edAudEac3To"})
                store_.write(QString::fromLatin1(field) + QStringLiteral(".Text"), stored);
        TfrmMain w;
        qputenv("PATH", oldPath);
        const QString found = expectFound ? bin.path() + '/' : QString();
        QCOMPARE(w.Page264()->edX264->text(), expectFound ? found + "x264" : QString());
        QCOMPARE(w.Page265()->edX265->text(), expectFound ? found + "x265" : QString());
        QCOMPARE(w.Page265()->edFFmpeg->text(), expectFound ? found + "ffmpeg" : QString());
        QCOMPARE(w.PageDV()->edPythonDV->text(), expectFound ? found + "python3" : QString());
        QCOMPARE(w.PageAudio()->edAudEac3To->text(), expectFound ? found + "eac3to" : QString());
        // The ffmpeg carry-over follows the found path.
        QCOMPARE(w.PageDV()->edFFMpegDV->text(), w.Page265()->edFFmpeg->text());
    }

    void positionAppliedOnlyWhereItFits_data()
    {
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("densityOffset");
        QTest::addColumn<bool>("applied");
        QTest::newRow("same density, on screen") << 3 << 0 << true;
        QTest::newRow("other density") << 3 << 48 << false;
        QTest::newRow("off every screen") << 100000 << 0 << false;
    }

    void positionAppliedOnlyWhereItFits()
    {
        QFETCH(int, left);
        QFETCH(int, densityOffset);
        QFETCH(bool, applied);
        int density = 0;
        QPoint centred;
        {
            TfrmMain w;
            centred = w.frameGeometry().topLeft();
            w.move(5, 6);
        }
        density = store_.read(QStringLiteral("PixelsPerInch")).toInt();
        QVERIFY(density > 0);
        QCOMPARE(store_.read(QStringLiteral("Left")).toInt(), 5);
        store_.write(QStringLiteral("Left"), left);
        store_.write(QStringLiteral("Top"), 4);
        store_.write(QStringLiteral("PixelsPerInch"), density + densityOffset);
        TfrmMain again;
        QCOMPARE(again.frameGeometry().topLeft(), applied ? QPoint(left, 4) : centred);
    }
};

QTEST_MAIN(TestSettingsFirstRun)
#include "tst_settingsfirstrun.moc"
