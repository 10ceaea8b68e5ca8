// The job queue from the window and from a shell: Add to queue stores the job and
// launches nothing; the queue window changes the folder and follows it.
#include "uMain.h"
#include "uQueue.h"

#include "JobQueue.h"
#include "TFilenameEdit.h"

#include "FakeTerminal.h"
#include "TestFiles.h"
#include "TestMessages.h"
#include "TestStore.h"

#include <QtTest>
#include <QAction>
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTreeWidget>

class TestQueueWindow : public QObject {
    Q_OBJECT
    TestStore store_;
    QTemporaryDir work_;
    QString state_, folder_, tool_, input_, tmp_; // tmp_: where a launched job's script would go

    // A 264 job that passes every check; its encode button.
    QPushButton* Prepare(TfrmMain& w, const QString& output)
    {
        w.Page264()->edX264->setText(tool_);
        w.Page264()->edInput264->setText(input_);
        w.Page264()->edOutput264->setText(output);
        w.Page264()->chbPause264->setChecked(true);
        w.pcPages->setCurrentWidget(w.Page264()->ts264);
        return w.Page264()->btnEncode264;
    }

    QString AddJobNamed(const QString& output)
    {
        QString error;
        const QString id = AddJob(folder_, {"264", input_, output, work_.path(), {"#!/bin/sh", "true"}}, &error);
        [&] { QVERIFY2(!id.isEmpty(), qPrintable(error)); }();
        return id;
    }

    QStringList Outputs() const
    {
        QStringList names;
        for (const QueueRecord& r : ListQueue(folder_))
            names << QFileInfo(r.output).fileName();
        return names;
    }

    static QStringList Column(const TQueueWindow* q, int column)
    {
        QStringList texts;
        for (int i = 0; i < q->lvQueue->topLevelItemCount(); ++i)
            texts << q->lvQueue->topLevelItem(i)->text(column);
        return texts;
    }

    static void Select(TQueueWindow* q, const QString& output)
    {
        const QList<QTreeWidgetItem*> found = q->lvQueue->findItems(output, Qt::MatchExactly, 2);
        QCOMPARE(found.size(), 1);
        q->lvQueue->setCurrentItem(found.first());
    }

    void SetState(const QString& id, QueueState state)
    {
        QueueRecord r = ReadQueueRecord(folder_, id);
        r.state = state;
        r.exitStatus = state == QueueState::Failed ? 3 : 0;
        QString error;
        QVERIFY2(WriteRecord(folder_, r, &error), qPrintable(error));
    }

private slots:
    void initTestCase()
    {
        state_ = work_.filePath(QStringLiteral("state"));
        folder_ = state_ + QStringLiteral("/corvane/queue");
        qputenv("XDG_STATE_HOME", QFile::encodeName(state_));
        tmp_ = MakeScriptTemp(work_.path());
        QVERIFY(!tmp_.isEmpty());
        tool_ = work_.filePath(QStringLiteral("x264 tool"));
        input_ = work_.filePath(QStringLiteral("in put.y4m"));
        Touch(tool_, "tool");
        Touch(input_, "not a clip");
    }

    void init()
    {
        store_.clear();
        QDir(state_).removeRecursively();
        qputenv("XDG_STATE_HOME", QFile::encodeName(state_));
    }

    // Each way of asking stores the job the encode would run, without its pause, and
    // starts nothing.
    void addToQueueStoresTheJobAndLaunchesNothing_data()
    {
        QTest::addColumn<QString>("how");
        for (const char* how : {"menu", "shift-click", "shift-enter"})
            QTest::newRow(how) << how;
    }

    void addToQueueStoresTheJobAndLaunchesNothing()
    {
        QFETCH(QString, how);
        FakeTerminal terminal(false);
        TestMessages boxes;
        TfrmMain w;
        w.SetSaveSettingsOnClose(false);
        w.show();
        const QString output = work_.filePath(QStringLiteral("out %1.264").arg(how));
        QPushButton* encode = Prepare(w, output);
        if (how == QLatin1String("menu")) {
            auto* add = encode->findChild<QAction*>(QStringLiteral("actQueue264"));
            QVERIFY(add && encode->actions().contains(add));
            QCOMPARE(add->text(), QStringLiteral("Add to queue"));
            add->trigger();
        } else if (how == QLatin1String("shift-click")) {
            QTest::mouseClick(encode, Qt::LeftButton, Qt::ShiftModifier);
        } else {
            encode->setFocus();
            QTest::keyClick(encode, Qt::Key_Return, Qt::ShiftModifier);
        }
        QVERIFY2(boxes.shown.isEmpty(), qPrintable(boxes.shown.join('\n')));
        QCOMPARE(Entries(tmp_), QStringList());
        QVERIFY(!terminal.called());
        const QList<QueueRecord> records = ListQueue(folder_);
        QCOMPARE(records.size(), 1);
        QCOMPARE(records[0].state, QueueState::Waiting);
        QCOMPARE(records[0].page, QStringLiteral("264"));
        QCOMPARE(records[0].input, input_);
        QCOMPARE(records[0].output, output);
        QFile script(QueuedScriptPath(folder_, records[0].id));
        QVERIFY(script.open(QIODevice::ReadOnly));
        const QByteArray bytes = script.readAll();
        QVERIFY2(bytes.startsWith("#!/bin/sh\nset -e\ncd -- ") && bytes.contains("x264 tool"), bytes.constData());
        QVERIFY2(!bytes.contains("Press Enter") && !bytes.contains("rm -f"), bytes.constData());
        QVERIFY(!QFile::exists(output));
    }

    // The page's checks and its overwrite question come first, as for Encode.
    void addToQueueAsksWhatEncodeAsks()
    {
        FakeTerminal terminal(false);
        TestMessages boxes;
        TfrmMain w;
        w.SetSaveSettingsOnClose(false);
        const QString output = work_.filePath(QStringLiteral("exists.264"));
        Touch(output, "old");
        Prepare(w, output);
        boxes.ExpectYesNo(false);
        QVERIFY(!w.QueueJob(w.Page264()->ts264).delivered);
        QCOMPARE(boxes.shown, QStringList{QStringLiteral("Output file already exists. Overwrite?")});
        w.Page264()->edInput264->clear();
        boxes.ExpectInfo();
        QVERIFY(!w.QueueJob(w.Page264()->ts264).delivered);
        QVERIFY(ListQueue(folder_).isEmpty());
        QVERIFY(!terminal.called());
        QVERIFY(boxes.unexpected.isEmpty());
    }

    // A queue folder that cannot be made is said, and nothing is stored or launched.
    void anUnusableQueueFolderIsSaid()
    {
        const QString blocker = work_.filePath(QStringLiteral("a file"));
        Touch(blocker, "x");
        qputenv("XDG_STATE_HOME", QFile::encodeName(blocker));
        FakeTerminal terminal(false);
        TestMessages boxes;
        TfrmMain w;
        w.SetSaveSettingsOnClose(false);
        Prepare(w, work_.filePath(QStringLiteral("blocked.264")));
        boxes.ExpectInfo();
        QVERIFY(!w.QueueJob(w.Page264()->ts264).delivered);
        QCOMPARE(boxes.warnings.size(), 1);
        QVERIFY2(boxes.warnings[0].contains(blocker), qPrintable(boxes.warnings[0]));
        QVERIFY(!terminal.called());
    }

    // Move, remove, retry and clear in the window change the files; a running job stays.
    void theWindowChangesTheQueue()
    {
        const QString a = AddJobNamed(QStringLiteral("a.264")), b = AddJobNamed(QStringLiteral("b.264")),
                      c = AddJobNamed(QStringLiteral("c.264")), d = AddJobNamed(QStringLiteral("d.264"));
        SetState(b, QueueState::Failed);
        SetState(c, QueueState::Running);
        SetState(d, QueueState::Done);
        TestMessages boxes;
        TfrmMain w;
        w.SetSaveSettingsOnClose(false);
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QTest::keyClick(&w, Qt::Key_Q, Qt::ControlModifier);
        auto* q = w.findChild<TQueueWindow*>(QStringLiteral("dlgQueue"));
        QVERIFY(q && q->isVisible() && !q->isModal());
        QCOMPARE(Column(q, 2), Outputs());
        QCOMPARE(Column(q, 3), (QStringList{"waiting", "failed", "running", "done"}));
        QCOMPARE(Column(q, 4), (QStringList{"", "3", "", "0"}));

        Select(q, QStringLiteral("a.264"));
        q->btnQueueDown->click();
        QCOMPARE(Outputs(), (QStringList{"b.264", "a.264", "c.264", "d.264"}));
        q->btnQueueUp->click();
        QCOMPARE(Outputs(), (QStringList{"a.264", "b.264", "c.264", "d.264"}));

        Select(q, QStringLiteral("c.264"));
        QVERIFY(!q->btnQueueRemove->isEnabled());
        QVERIFY(!q->btnQueueRetry->isEnabled());
        Select(q, QStringLiteral("b.264"));
        q->btnQueueRetry->click();
        QCOMPARE(ReadQueueRecord(folder_, b).state, QueueState::Waiting);
        q->btnQueueClear->click();
        QCOMPARE(Outputs(), (QStringList{"a.264", "b.264", "c.264"}));
        Select(q, QStringLiteral("a.264"));
        q->btnQueueRemove->click();
        QCOMPARE(Outputs(), (QStringList{"b.264", "c.264"}));
        QVERIFY(!QFile::exists(QueuedScriptPath(folder_, a)));
        QCOMPARE(Column(q, 2), Outputs());
        QVERIFY(boxes.shown.isEmpty());
    }

    // Run queue is offered while a job waits, and only then: the runner takes no other.
    void runQueueOnlyWithAJobWaiting()
    {
        TfrmMain w;
        w.SetSaveSettingsOnClose(false);
        TQueueWindow* q = w.ShowQueue();
        QVERIFY(!q->btnRunQueue->isEnabled());
        const QString failed = AddJobNamed(QStringLiteral("failed.264"));
        SetState(failed, QueueState::Failed);
        SetState(AddJobNamed(QStringLiteral("done.264")), QueueState::Done);
        Touch(folder_ + QStringLiteral("/broken.job"), "{ not json");
        QTRY_COMPARE(q->lvQueue->topLevelItemCount(), 3);
        QVERIFY(!q->btnRunQueue->isEnabled());
        Select(q, QStringLiteral("failed.264"));
        q->btnQueueRetry->click();
        QVERIFY(q->btnRunQueue->isEnabled());
    }

    // A job added elsewhere, and a damaged record, appear without a click.
    void theListFollowsTheFolder()
    {
        AddJobNamed(QStringLiteral("first.264"));
        TfrmMain w;
        w.SetSaveSettingsOnClose(false);
        w.show();
        QVERIFY(w.btnQueue->isVisible());
        w.btnQueue->click();
        auto* q = w.findChild<TQueueWindow*>(QStringLiteral("dlgQueue"));
        QVERIFY(q && q->isVisible());
        QCOMPARE(q->lvQueue->topLevelItemCount(), 1);
        AddJobNamed(QStringLiteral("second.264"));
        QTRY_COMPARE(Column(q, 2), (QStringList{"first.264", "second.264"}));
        Touch(folder_ + QStringLiteral("/broken.job"), "{ not json");
        QTRY_COMPARE(q->lvQueue->topLevelItemCount(), 3);
        QVERIFY2(Column(q, 3).last().startsWith(QStringLiteral("damaged")), qPrintable(Column(q, 3).join(',')));
        QCOMPARE(Column(q, 2).mid(0, 2), (QStringList{"first.264", "second.264"}));
    }

    // Show script is the stored script; Run queue opens one terminal for the runner.
    void showScriptAndRunQueue()
    {
        AddJobNamed(QStringLiteral("shown.264"));
        FakeTerminal terminal(false);
        TestMessages boxes;
        TfrmMain w;
        w.SetSaveSettingsOnClose(false);
        TQueueWindow* q = w.ShowQueue();
        Select(q, QStringLiteral("shown.264"));
        q->btnQueueScript->click();
        auto* text = q->findChild<QPlainTextEdit*>(QStringLiteral("mJobScript"));
        QVERIFY(text && text->isReadOnly());
        QCOMPARE(text->toPlainText(), QStringLiteral("#!/bin/sh\ntrue\n"));
        q->btnRunQueue->click();
        QTRY_VERIFY(terminal.called());
        QVERIFY2(terminal.script().contains(RunQueueCommandLine(QCoreApplication::applicationFilePath()).toUtf8()),
                 terminal.script().constData());
        QCOMPARE(ListQueue(folder_).first().state, QueueState::Waiting);
        QFile::remove(terminal.scriptPath()); // the stand-in terminal never ran it
    }

    // From a shell: --queue adds the job and says where; it excludes --print.
    void shellQueueAddsAJob()
    {
        {
            TfrmMain w; // stores the tool's path for the shell's run
            w.Page264()->edX264->setText(tool_);
        }
        const QString output = work_.filePath(QStringLiteral("shell out.264"));
        const auto run = [&](const QStringList& args, QByteArray* out) {
            QProcess p;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.remove(QStringLiteral("DISPLAY"));
            env.remove(QStringLiteral("TERMINAL"));
            p.setProcessEnvironment(env);
            p.start(QStringLiteral(CORVANE_EXECUTABLE), args);
            p.closeWriteChannel();
            p.waitForFinished(60000);
            *out = p.readAllStandardOutput() + p.readAllStandardError();
            return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        };
        QByteArray said;
        QCOMPARE(run({"264", input_, output, "--queue", "--print"}, &said), 2);
        QVERIFY2(said.contains("exclude each other"), said.constData());
        QVERIFY(ListQueue(folder_).isEmpty());
        QCOMPARE(run({"264", input_, output, "--queue", "--force"}, &said), 0);
        const QList<QueueRecord> records = ListQueue(folder_);
        QCOMPARE(records.size(), 1);
        QCOMPARE(records[0].output, output);
        QVERIFY2(said.contains(QFile::encodeName(folder_)) && said.contains(records[0].id.toUtf8()), said.constData());
    }
};

QTEST_MAIN(TestQueueWindow)
#include "tst_queuewindow.moc"
