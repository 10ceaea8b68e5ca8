// The queue's files: records written whole, damaged ones listed and left alone,
// order, move, remove, retry, clear, and a folder that cannot be used.
#include "JobQueue.h"
#include "JobScript.h"
#include "QueueRun.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QueuedJob Job(const QString& name)
{
    return {QStringLiteral("264"), "/in/" + name + ".mkv", "/out/" + name + ".264", QStringLiteral("/out"),
            {QStringLiteral("#!/bin/sh"), QStringLiteral("echo ") + name}};
}

QStringList Inputs(const QList<QueueRecord>& records)
{
    QStringList names;
    for (const QueueRecord& r : records)
        names << (r.state == QueueState::Damaged ? QStringLiteral("damaged") : QFileInfo(r.input).baseName());
    return names;
}

void SetState(const QString& folder, const QString& id, QueueState state)
{
    QueueRecord r = ReadQueueRecord(folder, id);
    r.state = state;
    r.exitStatus = state == QueueState::Failed ? 3 : 0;
    r.lastLines = {QStringLiteral("last words")};
    QVERIFY(WriteRecord(folder, r, nullptr));
}

} // namespace

class TestJobQueue : public QObject {
    Q_OBJECT
    QTemporaryDir root_;
    QString folder_;
    QStringList ids_;

private slots:
    void init()
    {
        folder_ = root_.filePath(QString::number(QRandomGenerator::global()->generate())) + "/corvane/queue";
        ids_.clear();
        for (const char* name : {"a", "b", "c"}) {
            QString error;
            ids_ << AddJob(folder_, Job(QLatin1String(name)), &error);
            QVERIFY2(!ids_.last().isEmpty(), qPrintable(error));
        }
    }

    void addedJobsWaitInOrderWithTheirScripts()
    {
        const QList<QueueRecord> records = ListQueue(folder_);
        QCOMPARE(Inputs(records), QStringList({"a", "b", "c"}));
        for (int i = 0; i < records.size(); ++i) {
            QCOMPARE(records[i].id, ids_[i]);
            QCOMPARE(records[i].state, QueueState::Waiting);
            QCOMPARE(records[i].page, QStringLiteral("264"));
            QCOMPARE(records[i].workingFolder, QStringLiteral("/out"));
            QVERIFY(records[i].queued.isValid());
        }
        QFile script(QueuedScriptPath(folder_, ids_[1]));
        QVERIFY(script.open(QIODevice::ReadOnly));
        QCOMPARE(script.readAll(), ShScriptBytes(Job("b").scriptLines));
        QVERIFY(QFileInfo(script).isExecutable());
        // Nothing but the jobs' two files each: no temporary file is left behind.
        QCOMPARE(QDir(folder_).entryList(QDir::Files | QDir::Hidden).size(), 6);
    }

    void aRecordIsReplacedWholeNeverWrittenInPlace()
    {
        QFile old(QDir(folder_).filePath(ids_[0] + ".job"));
        QVERIFY(old.open(QIODevice::ReadOnly));
        const QByteArray before = old.readAll();
        SetState(folder_, ids_[0], QueueState::Failed);
        // The old file, still open, is whole and unchanged: the new one was renamed over it.
        QVERIFY(old.seek(0));
        QCOMPARE(old.readAll(), before);
        QCOMPARE(ReadRecord(ids_[0], before).state, QueueState::Waiting);
        QCOMPARE(ReadQueueRecord(folder_, ids_[0]).state, QueueState::Failed);
        QCOMPARE(ReadQueueRecord(folder_, ids_[0]).lastLines, QStringList{"last words"});
    }

    void aDamagedRecordIsListedAndLeftAlone_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("cut short") << QByteArray("{\"page\": \"264\", \"inp");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("no state") << QByteArray("{\"page\":\"264\",\"input\":\"x\",\"output\":\"y\","
                                                "\"workingFolder\":\"/\",\"queued\":\"2026-01-01T00:00:00Z\","
                                                "\"order\":\"1\"}");
        QTest::newRow("unknown state") << QByteArray("{\"page\":\"264\",\"input\":\"x\",\"output\":\"y\","
                                                     "\"workingFolder\":\"/\",\"queued\":\"2026-01-01T00:00:00Z\","
                                                     "\"order\":\"1\",\"state\":\"eaten\"}");
        QTest::newRow("binary") << QByteArray("\x00\xff\xfe garbage", 12);
    }
    void aDamagedRecordIsListedAndLeftAlone()
    {
        QFETCH(QByteArray, bytes);
        QFile record(QDir(folder_).filePath(ids_[0] + ".job"));
        QVERIFY(record.open(QIODevice::WriteOnly | QIODevice::Truncate));
        record.write(bytes);
        record.close();
        QList<QueueRecord> records = ListQueue(folder_);
        QCOMPARE(Inputs(records), QStringList({"b", "c", "damaged"}));
        QCOMPARE(records.last().id, ids_[0]);
        QVERIFY(!records.last().damage.isEmpty());
        // Its neighbours still move, retry and clear; it stays as it is.
        QVERIFY(MoveJob(folder_, ids_[2], -1, nullptr));
        SetState(folder_, ids_[2], QueueState::Done);
        QCOMPARE(ClearFinished(folder_, nullptr), 1);
        QString error;
        QVERIFY(!RetryJob(folder_, ids_[0], &error));
        QVERIFY(error.contains(ids_[0]));
        QCOMPARE(Inputs(ListQueue(folder_)), QStringList({"b", "damaged"}));
        QVERIFY(record.open(QIODevice::ReadOnly));
        QCOMPARE(record.readAll(), bytes);
    }

    void moveUpAndDown_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<int>("step");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("last up") << 2 << -1 << QStringList{"a", "c", "b"};
        QTest::newRow("first down") << 0 << 1 << QStringList{"b", "a", "c"};
        QTest::newRow("first up stays") << 0 << -1 << QStringList{"a", "b", "c"};
        QTest::newRow("last down stays") << 2 << 1 << QStringList{"a", "b", "c"};
    }
    void moveUpAndDown()
    {
        QFETCH(int, which);
        QFETCH(int, step);
        QFETCH(QStringList, order);
        QString error;
        QVERIFY2(MoveJob(folder_, ids_[which], step, &error), qPrintable(error));
        QCOMPARE(Inputs(ListQueue(folder_)), order);
        // A job added afterwards still goes to the end.
        QVERIFY(!AddJob(folder_, Job("d"), &error).isEmpty());
        QCOMPARE(Inputs(ListQueue(folder_)), order << "d");
    }

    void removeRetryAndClearFollowTheStates()
    {
        SetState(folder_, ids_[0], QueueState::Running);
        SetState(folder_, ids_[1], QueueState::Failed);
        SetState(folder_, ids_[2], QueueState::Interrupted);
        QString error;
        QVERIFY(!RemoveJob(folder_, ids_[0], &error));
        QCOMPARE(error, QStringLiteral("A running job cannot be removed."));
        QVERIFY(!RetryJob(folder_, ids_[0], &error));
        QVERIFY(RetryJob(folder_, ids_[1], &error));
        QVERIFY(RetryJob(folder_, ids_[2], &error));
        const QueueRecord again = ReadQueueRecord(folder_, ids_[1]);
        QCOMPARE(again.state, QueueState::Waiting);
        QCOMPARE(again.exitStatus, 0);
        QVERIFY(again.lastLines.isEmpty());
        QCOMPARE(Inputs(ListQueue(folder_)), QStringList({"a", "b", "c"}));
        SetState(folder_, ids_[0], QueueState::Done);
        SetState(folder_, ids_[1], QueueState::Failed);
        QCOMPARE(ClearFinished(folder_, &error), 2);
        QCOMPARE(Inputs(ListQueue(folder_)), QStringList{"c"});
        QVERIFY(!QFile::exists(QueuedScriptPath(folder_, ids_[0])));
        QVERIFY(RemoveJob(folder_, ids_[2], &error));
        QCOMPARE(QDir(folder_).entryList(QDir::Files), QStringList());
    }

    void aFolderThatCannotBeMadeIsNamed()
    {
        QFile blocker(root_.filePath("blocker"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        const QString folder = blocker.fileName() + "/corvane/queue";
        QString error;
        QVERIFY(AddJob(folder, Job("x"), &error).isEmpty());
        QVERIFY2(error.contains(QDir::toNativeSeparators(folder)), qPrintable(error));
        QVERIFY(!QFileInfo::exists(folder));
        QVERIFY(ListQueue(folder, &error).isEmpty());
    }

    void theLastLinesOfOutput_data()
    {
        QTest::addColumn<QByteArray>("output");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("plain") << QByteArray("one\ntwo\nthree\n") << QStringList{"two", "three"};
        QTest::newRow("progress rewritten with CR") << QByteArray("x\r10%\r50%\r\nerror: no file\n")
                                                    << QStringList{"50%", "error: no file"};
        QTest::newRow("blank lines left out") << QByteArray("a\n\n  \nb\n\n") << QStringList{"a", "b"};
        QTest::newRow("nothing") << QByteArray() << QStringList{};
    }
    void theLastLinesOfOutput()
    {
        QFETCH(QByteArray, output);
        QFETCH(QStringList, lines);
        QCOMPARE(LastLines(output, 2), lines);
    }
};

QTEST_GUILESS_MAIN(TestJobQueue)
#include "tst_JobQueue.moc"
