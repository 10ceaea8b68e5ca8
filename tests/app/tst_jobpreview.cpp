// The job preview: the script each page would write, shown before anything exists,
// and the same bytes as the encode then writes.
#include "uMain.h"

#include "JobPreviewDialog.h"
#include "JobScript.h"
#include "StrToolz.h"
#include "TDirectoryEdit.h"
#include "TFilenameEdit.h"

#include "FakeTerminal.h"
#include "TestFiles.h"
#include "TestMessages.h"
#include "TestStore.h"

#include <QtTest>
#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

class TestJobPreview : public QObject {
    Q_OBJECT
    TestStore store_; // never the user's settings
    QTemporaryDir work_;
    QString tmp_;  // TMPDIR: where reserved scripts would go
    QString file_; // an existing file standing in for every tool and input
    QString out_;  // an existing output, so an overwrite question would come

    // Fills the page so its encode passes every check; returns its encode button.
    QPushButton* Prepare(TfrmMain& w, const QString& page)
    {
        const QList<QLineEdit*> tools = {w.Page264()->edX264, w.Page264()->edInput264, w.Page265()->edX265, w.Page265()->edFFmpeg, w.Page265()->edInput265,
                                         w.PageDV()->edPythonDV, w.PageDV()->edScriptDV, w.PageDV()->edDEE, w.PageDV()->edDEELicense,
                                         w.PageDV()->edFFMpegDV, w.PageDV()->edInputDV, w.PageDV()->edMetadataDV, w.PageAudio()->edAudFFMpeg,
                                         w.PageAudio()->edAudEac3To, w.PageAudio()->edAudInput};
        for (QLineEdit* f : tools)
            f->setText(file_);
        for (QLineEdit* f : {w.Page264()->edOutput264, w.Page265()->edOutput265, w.PageAudio()->edAudOutput, w.PageDV()->edOutputBL})
            f->setText(out_);
        w.PageDV()->edOutputEL->setText(work_.filePath(QStringLiteral("el out.hevc")));
        w.PageDV()->edPythonDV->setText(QStringLiteral("  ") + file_ + QStringLiteral("  "));
        w.PageDV()->edTempDV->setText(work_.filePath(QStringLiteral("dv temp/")));
        w.PageAudio()->rbAudFFMpeg->click();
        const std::pair<const char*, QWidget*> pages[] = {
            {"264", w.Page264()->ts264}, {"265", w.Page265()->ts265}, {"dv", w.PageDV()->tsDV}, {"audio", w.PageAudio()->tsAudio}};
        for (const auto& [name, widget] : pages)
            if (page == QLatin1String(name))
                w.pcPages->setCurrentWidget(widget);
        return w.EncodeButtonOf(w.pcPages->currentWidget());
    }

private slots:
    void init() { store_.clear(); }

    void initTestCase()
    {
        tmp_ = MakeScriptTemp(work_.path());
        QVERIFY(!tmp_.isEmpty());
        file_ = work_.filePath(QStringLiteral("tool & input"));
        out_ = work_.filePath(QStringLiteral("exists out"));
        Touch(file_, "old");
        Touch(out_, "old");
    }

    void previewIsWhatTheEncodeWrites_data()
    {
        QTest::addColumn<QString>("page");
        for (const char* page : {"264", "265", "dv", "audio"})
            QTest::newRow(page) << page;
    }

    void previewIsWhatTheEncodeWrites()
    {
        QFETCH(QString, page);
        TfrmMain w;
        QPushButton* encode = Prepare(w, page);
        FakeTerminal terminal(false);
        const QStringList before = Entries(work_.path(), QDir::AllEntries) + Entries(tmp_, QDir::AllEntries);
        QByteArray preview;
        {
            TestMessages boxes; // the overwrite question is not asked: nothing queued
            const DeliveredJob shown = w.ShowJobScript();
            QCOMPARE(boxes.shown, QStringList());
            auto* dialog = w.findChild<JobPreviewDialog*>(QStringLiteral("dlgJobPreview"));
            QVERIFY(dialog);
            preview = shown.script;
            QCOMPARE(dialog->mJobScript->toPlainText().toUtf8() + '\n', preview);
            QVERIFY(dialog->mJobScript->isReadOnly());
            dialog->close();
        }
        // Nothing created, written, deleted, trimmed or launched.
        QCOMPARE(Entries(work_.path(), QDir::AllEntries) + Entries(tmp_, QDir::AllEntries), before);
        QCOMPARE(w.PageDV()->edPythonDV->text(), QStringLiteral("  ") + file_ + QStringLiteral("  "));
        QVERIFY(w.PageDV()->edTempDV->text().endsWith('/'));
        QVERIFY(!terminal.called());

        TestMessages boxes;
        boxes.ExpectYesNo(true);
        encode->click();
        QTRY_VERIFY(terminal.called());
        const QString script = terminal.scriptPath();
        preview.replace(QuotePath(ScriptNamePlaceholder()).toUtf8(), QuotePath(script).toUtf8());
        QCOMPARE(terminal.script(), preview);
        if (script.startsWith(tmp_))
            QFile::remove(script);
    }

    // A parameter text whose words cannot be read: the same message from the preview
    // and the encode, after the overwrite question, and nothing written or launched.
    void unreadableParamsRefused_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        const QString unclosed = QStringLiteral("the double quote at position 5 is not closed.");
        QTest::newRow("x264") << "264" << "mParams264" << "--a \"b c" << "\"Other x264 parameters\": " + unclosed;
        QTest::newRow("x265 after the marker")
            << "265" << "mParams265" << "- | x265 --a &&"
            << "\"Other x265 parameters\": \"&&\" at position 14 is not followed by a word.";
        QTest::newRow("HDR") << "265" << "mParamsHDR" << "--a \"b c" << "\"HDR x265 parameters\": " + unclosed;
        QTest::newRow("Dolby Vision") << "dv" << "mParamsDV" << "--a \"b c" << "\"Other DV parameters\": " + unclosed;
        QTest::newRow("eac3to") << "audio" << "edAudAdditional" << "--a \"b c"
                                << "\"Additional parameters\": " + unclosed;
    }

    void unreadableParamsRefused()
    {
        QFETCH(QString, page);
        QFETCH(QString, box);
        QFETCH(QString, text);
        QFETCH(QString, message);
        Touch(out_, "old"); // an earlier audio encode replaced it
        TfrmMain w;
        QPushButton* encode = Prepare(w, page);
        w.Page265()->chbHDR->setChecked(true);
        w.PageAudio()->rbAudEac3To->click();
        w.PageDV()->edTempDV->setText(work_.path()); // a folder that exists, so the page makes none
        QWidget* field = w.findChild<QWidget*>(box);
        QVERIFY(field);
        if (auto* memo = qobject_cast<QPlainTextEdit*>(field))
            memo->setPlainText(text);
        else
            qobject_cast<QLineEdit*>(field)->setText(text);
        FakeTerminal terminal(false);
        const QStringList before = Entries(work_.path(), QDir::AllEntries) + Entries(tmp_, QDir::AllEntries);
        {
            TestMessages boxes;
            boxes.ExpectInfo();
            QVERIFY(!w.ShowJobScript().delivered);
            QCOMPARE(boxes.shown, QStringList{message});
            QVERIFY(!w.findChild<JobPreviewDialog*>());
        }
        TestMessages boxes;
        boxes.ExpectYesNo(true);
        boxes.ExpectInfo();
        encode->click();
        QCOMPARE(boxes.warnings, QStringList{message});
        QVERIFY2(boxes.allAnswered() && boxes.unexpected.isEmpty(), qPrintable(boxes.shown.join(" / ")));
        QCOMPARE(Entries(work_.path(), QDir::AllEntries) + Entries(tmp_, QDir::AllEntries), before);
        QCOMPARE(ReadFile(out_), QByteArray("old"));
        QVERIFY(!terminal.called());
    }

    void checksStillRun()
    {
        TfrmMain w;
        Prepare(w, QStringLiteral("264"));
        w.Page264()->edInput264->setText(QStringLiteral("/no/such/input"));
        TestMessages boxes;
        boxes.ExpectInfo();
        w.ShowJobScript();
        QCOMPARE(boxes.warnings, QStringList{"Input file not found: /no/such/input"});
        QVERIFY(!w.findChild<JobPreviewDialog*>());
    }

    void reachedFromF4AndTheButtonsMenu()
    {
        TfrmMain w;
        Prepare(w, QStringLiteral("265"));
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QTest::keyClick(&w, Qt::Key_F4);
        auto* dialog = w.findChild<JobPreviewDialog*>();
        QVERIFY(dialog);
        QVERIFY(dialog->mJobScript->toPlainText().contains(QLatin1String(" | ")));
        dialog->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!w.findChild<JobPreviewDialog*>());

        QCOMPARE(w.Page264()->btnEncode264->contextMenuPolicy(), Qt::ActionsContextMenu);
        QCOMPARE(w.Page264()->btnEncode264->actions().value(0)->text(), QStringLiteral("Show job script…"));
        QVERIFY(w.Page264()->btnEncode264->toolTip().contains(QLatin1String("F4")));
        w.Page264()->btnEncode264->actions().value(0)->trigger();
        QCOMPARE(w.pcPages->currentWidget(), w.Page264()->ts264);
        QVERIFY(w.findChild<JobPreviewDialog*>());
    }
};

QTEST_MAIN(TestJobPreview)
#include "tst_jobpreview.moc"
