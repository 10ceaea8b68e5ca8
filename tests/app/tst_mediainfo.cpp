// The Info page: MediaInfo's report of the file beside each "i" button.
#include "uMain.h"

#include "FieldPath.h"
#include "TFilenameEdit.h"

#include "MediaFixtures.h"
#include "RequireTool.h"
#include "TestMessages.h"
#include "TestStore.h"

#include <QtTest>
#include <QFontInfo>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>

namespace {

bool InfoTabVisible(const TfrmMain& w)
{
    return w.pcPages->isTabVisible(w.pcPages->indexOf(w.PageInfo()->tsInfo));
}

} // namespace

class TestMediaInfo : public QObject {
    Q_OBJECT
    TestStore store_; // never the user's settings

    QTemporaryDir dir_;
    QString mkv_, ac3_;

    QLineEdit* FieldOf(TfrmMain& w, const QString& button)
    {
        if (button == QLatin1String("btnInfo264")) return w.Page264()->edInput264;
        if (button == QLatin1String("btnInfo265")) return w.Page265()->edInput265;
        if (button == QLatin1String("btnInfoDV")) return w.PageDV()->edInputDV;
        return w.PageAudio()->edAudInput;
    }

private slots:
    void init() { store_.clear(); } // every test starts from a first run
    void initTestCase()
    {
        REQUIRE_TOOLS("ffmpeg");
        mkv_ = fixtures::Make(dir_.path(), QStringLiteral("p25.mkv"));
        ac3_ = fixtures::Make(dir_.path(), QStringLiteral("audio.ac3"));
        QVERIFY(!mkv_.isEmpty() && !ac3_.isEmpty());
    }

    void hiddenUntilTheFirstReport()
    {
        TfrmMain w;
        QVERIFY(!InfoTabVisible(w));
        QVERIFY(w.PageInfo()->mInfo->toPlainText().isEmpty());
        QVERIFY(w.PageInfo()->mInfo->isReadOnly());
    }

    // The report in the window's font height, in a fixed-pitch face.
    void fixedPitchAtTheWindowsHeight()
    {
        TfrmMain w;
        w.ShowMediaInfo(mkv_);
        QVERIFY(InfoTabVisible(w));
        QCOMPARE(QFontInfo(w.PageInfo()->mInfo->font()).pixelSize(), QFontInfo(w.font()).pixelSize());
        QVERIFY(QFontInfo(w.PageInfo()->mInfo->font()).fixedPitch());
    }

    // The field's path as the encode checks decide it: trimmed, and a relative
    // name taken in the current folder.
    void eachButtonShowsItsField_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("spelling"); // %1: the file's name, %2: its folder
        for (const char* b : {"btnInfo264", "btnInfo265", "btnInfoDV", "btnAudInfo"}) {
            QTest::addRow("%s", b) << b << "%2/%1";
            QTest::addRow("%s, blanks around", b) << b << " %2/%1 ";
            QTest::addRow("%s, trailing tab", b) << b << "%2/%1\t";
            QTest::addRow("%s, relative with a trailing blank", b) << b << "%1 ";
        }
    }

    void eachButtonShowsItsField()
    {
        QFETCH(QString, button);
        QFETCH(QString, spelling);
        const QString here = QDir::currentPath();
        QVERIFY(QDir::setCurrent(dir_.path()));
        const auto back = qScopeGuard([&] { QDir::setCurrent(here); });
        const QString text = spelling.arg(QFileInfo(mkv_).fileName(), dir_.path());
        TfrmMain w;
        w.show();
        FieldOf(w, button)->setText(text);
        auto* b = w.findChild<QPushButton*>(button);
        QVERIFY(b);
        QCOMPARE(b->text().remove(QLatin1Char('&')), QStringLiteral("i")); // the & marks its Alt letter
        QCOMPARE(b->toolTip(), QStringLiteral("Media info"));
        QTest::mouseClick(b, Qt::LeftButton);
        QVERIFY(InfoTabVisible(w));
        QCOMPARE(w.pcPages->currentWidget(), w.PageInfo()->tsInfo);
        const QString report = w.PageInfo()->mInfo->toPlainText();
        QVERIFY2(report.contains(QStringLiteral("Matroska")) && report.contains(QStringLiteral("25.000 FPS")),
                 qPrintable(report));
        QVERIFY(!QApplication::overrideCursor()); // the wait cursor is gone again
        QCOMPARE(FieldOf(w, button)->text(), text); // the field as it was typed
    }

    // A name no file can have is refused with the encode checks' own message.
    void refusedNameSaysWhy_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("NUL inside") << dir_.filePath(QStringLiteral("p25")) + QChar(0) + QStringLiteral(".mkv");
        QTest::newRow("lone surrogate") << dir_.filePath(QChar(0xDC00));
    }

    void refusedNameSaysWhy()
    {
        QFETCH(QString, text);
        const QString why = DecideFieldPath(text).refusal;
        QVERIFY(!why.isEmpty());
        TfrmMain w;
        w.show();
        for (const char* b : {"btnInfo264", "btnInfo265", "btnInfoDV", "btnAudInfo"}) {
            TestMessages messages;
            messages.ExpectInfo();
            FieldOf(w, QString::fromLatin1(b))->setText(text);
            QTest::mouseClick(w.findChild<QPushButton*>(b), Qt::LeftButton);
            QCOMPARE(messages.shown, QStringList{why});
        }
        QVERIFY(!InfoTabVisible(w));
    }

    void secondReportReplacesTheFirstAndTheTabStays()
    {
        TfrmMain w;
        w.show();
        w.ShowMediaInfo(mkv_);
        w.pcPages->setCurrentWidget(w.Page264()->ts264);
        QVERIFY(InfoTabVisible(w));
        w.ShowMediaInfo(ac3_);
        QCOMPARE(w.pcPages->currentWidget(), w.PageInfo()->tsInfo);
        const QString report = w.PageInfo()->mInfo->toPlainText();
        QVERIFY2(report.contains(QStringLiteral("AC-3")), qPrintable(report));
        QVERIFY(!report.contains(QStringLiteral("Matroska")));
        w.pcPages->setCurrentWidget(w.PageAudio()->tsAudio);
        QVERIFY(InfoTabVisible(w));
    }

    void nothingForNoFile_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QString();
        QTest::newRow("blanks only") << QStringLiteral(" \t ");
        QTest::newRow("missing") << dir_.filePath(QStringLiteral("missing.mkv"));
        QTest::newRow("folder") << dir_.path();
    }

    void nothingForNoFile()
    {
        QFETCH(QString, text);
        TfrmMain w;
        w.show();
        w.Page264()->edInput264->setText(text);
        QTest::mouseClick(w.Page264()->btnInfo264, Qt::LeftButton);
        QCOMPARE(w.Page264()->edInput264->text(), text);
        QVERIFY(!InfoTabVisible(w));
        QCOMPARE(w.pcPages->currentWidget(), w.Page264()->ts264);
        QVERIFY(w.PageInfo()->mInfo->toPlainText().isEmpty());
    }

    // The library's answer is not examined: a file it cannot read still shows.
    void unreadableFileStillShowsThePage()
    {
        const QString junk = dir_.filePath(QStringLiteral("junk.bin"));
        QFile f(junk);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("not media");
        f.close();
        TfrmMain w;
        w.show();
        w.ShowMediaInfo(junk);
        QVERIFY(InfoTabVisible(w));
        QCOMPARE(w.pcPages->currentWidget(), w.PageInfo()->tsInfo);
    }
};

QTEST_MAIN(TestMediaInfo)
#include "tst_mediainfo.moc"
