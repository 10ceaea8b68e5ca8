// The queue's runner and list as a shell runs them: the real program and the real
// x264, the jobs queued through the store with the x264 builder's command lines.
#include "JobQueue.h"
#include "PrintedJob.h"
#include "X264Command.h"

#include "ExternalTools.h"

#include <QDir>
#include <QFileInfo>
#include <QtTest>

#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct Ended {
    int status = -1;
    QString out, err;
};

} // namespace

class TestQueueRun : public QObject {
    Q_OBJECT
    QTemporaryDir root_;
    QString clip_;
    QString state_, queue_, out_;

    void Start(QProcess& p, const QStringList& args) const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_STATE_HOME"), state_);
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "TERMINAL"})
            env.remove(QString::fromLatin1(name));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(CORVANE_EXECUTABLE), args);
        p.closeWriteChannel();
    }
    static Ended Finish(QProcess& p)
    {
        Ended r;
        if (p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit)
            r.status = p.exitCode();
        r.out = QString::fromLocal8Bit(p.readAllStandardOutput());
        r.err = QString::fromLocal8Bit(p.readAllStandardError());
        return r;
    }
    Ended Corvane(const QStringList& args) const
    {
        QProcess p;
        Start(p, args);
        return Finish(p);
    }

    // Queues an x264 job of input to out_/name.264; its id.
    QString Queue(const QString& name, const QString& input) const
    {
        X264Options o;
        o.x264Path = Tool("x264");
        o.inputPath = input;
        o.outputPath = QDir(out_).filePath(name + ".264");
        o.bitrate = o.maxBitrate = o.bufsize = QStringLiteral("200");
        o.twoPass = false;
        o.speedIndex = int(X264SpeedItems().indexOf(QStringLiteral("ultrafast")));
        const CommandLines commands = X264CommandLines(o);
        const QueuedJob job{QStringLiteral("264"), input, o.outputPath, out_,
                            SelfContainedJobLines(BuildDialect(), out_, commands.lines)};
        QString error;
        const QString id = AddJob(queue_, job, &error);
        if (id.isEmpty())
            qWarning("%s", qPrintable(error));
        return id;
    }
    QueueState StateOf(const QString& id) const { return ReadQueueRecord(queue_, id).state; }
    QDateTime Written(const QString& name) const
    {
        return QFileInfo(QDir(out_).filePath(name + ".264")).lastModified();
    }
    // An input that keeps x264 waiting until something is written into it.
    QString Fifo() const
    {
        const QString path = root_.filePath(QStringLiteral("fifo-%1.y4m").arg(QRandomGenerator::global()->generate()));
        return mkfifo(QFile::encodeName(path).constData(), 0600) == 0 ? path : QString();
    }
    // Lets an x264 left waiting on the FIFO finish, if one is there.
    void Feed(const QString& fifo) const
    {
        const int fd = open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK);
        if (fd < 0)
            return;
        fcntl(fd, F_SETFL, 0);
        QFile clip(clip_);
        if (clip.open(QIODevice::ReadOnly)) {
            const QByteArray bytes = clip.readAll();
            [[maybe_unused]] const ssize_t n = write(fd, bytes.constData(), size_t(bytes.size()));
        }
        close(fd);
    }

private slots:
    void initTestCase()
    {
        REQUIRE_TOOLS("x264", "ffmpeg");
        // A waiting x264 may leave before it has read all it is fed.
        std::signal(SIGPIPE, SIG_IGN);
        clip_ = root_.filePath(QStringLiteral("clip.y4m"));
        QCOMPARE(MakeClip(Tool("ffmpeg"), QStringLiteral("testsrc=size=64x48:rate=25:duration=1"),
                          {QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p")}, clip_),
                 QString());
    }

    void init()
    {
        state_ = root_.filePath(QString::fromLatin1(QTest::currentTestFunction()));
        queue_ = state_ + QStringLiteral("/corvane/queue");
        out_ = state_ + QStringLiteral("/out");
        QVERIFY(QDir().mkpath(out_));
    }

    void jobsRunOneAtATimeInQueueOrder()
    {
        const QStringList ids{Queue("a", clip_), Queue("b", clip_), Queue("c", clip_)};
        QVERIFY(MoveJob(queue_, ids[2], -1, nullptr));
        const Ended run = Corvane({QStringLiteral("--run-queue")});
        QVERIFY2(run.status == 0, qPrintable(run.err));
        for (const QString& id : ids) {
            const QueueRecord r = ReadQueueRecord(queue_, id);
            QCOMPARE(r.state, QueueState::Done);
            QCOMPARE(r.exitStatus, 0);
        }
        QVERIFY(Written("a") < Written("c"));
        QVERIFY(Written("c") < Written("b"));
        // The job's own output reached the runner's terminal.
        QVERIFY2(run.out.contains(QStringLiteral("encoded 25 frames")), qPrintable(run.out));
        const Ended list = Corvane({QStringLiteral("--queue-list")});
        QCOMPARE(list.status, 0);
        const QStringList rows = list.out.split('\n', Qt::SkipEmptyParts);
        QCOMPARE(rows.size(), 4);
        QVERIFY2(rows[2].contains(QStringLiteral("c.264")) && rows[2].contains(QStringLiteral("done")),
                 qPrintable(list.out));
        QVERIFY(rows[2].contains(QRegularExpression(QStringLiteral(" 0 +0:00:0\\d$"))));
    }

    void aJobWhoseInputWentFailsAndTheNextStillRuns()
    {
        const QString gone = root_.filePath(QStringLiteral("gone.y4m"));
        QVERIFY(QFile::copy(clip_, gone));
        const QStringList ids{Queue("a", gone), Queue("b", clip_)};
        QVERIFY(QFile::remove(gone));
        const Ended run = Corvane({QStringLiteral("--run-queue")});
        QCOMPARE(run.status, 1);
        const QueueRecord failed = ReadQueueRecord(queue_, ids[0]);
        QCOMPARE(failed.state, QueueState::Failed);
        QVERIFY(failed.exitStatus != 0);
        QVERIFY2(failed.lastLines.join('\n').contains(QStringLiteral("gone.y4m")), qPrintable(failed.lastLines.join('\n')));
        QCOMPARE(StateOf(ids[1]), QueueState::Done);
        QVERIFY(QFileInfo::exists(QDir(out_).filePath(QStringLiteral("b.264"))));
        const Ended list = Corvane({QStringLiteral("--queue-list")});
        QVERIFY2(list.out.contains(QRegularExpression(QStringLiteral("a\\.264 +failed +%1 ").arg(failed.exitStatus))),
                 qPrintable(list.out));
    }

    void oneRunnerAtATimeUntilItIsKilled()
    {
        const QString fifo = Fifo();
        QVERIFY(!fifo.isEmpty());
        const QStringList ids{Queue("held", fifo), Queue("b", clip_)};
        QProcess first;
        Start(first, {QStringLiteral("--run-queue")});
        QTRY_COMPARE_WITH_TIMEOUT(StateOf(ids[0]), QueueState::Running, 20000);
        const Ended second = Corvane({QStringLiteral("--run-queue")});
        QCOMPARE(second.status, 1);
        QVERIFY2(second.err.contains(QStringLiteral("already running")), qPrintable(second.err));
        QVERIFY(Corvane({QStringLiteral("--queue-list")}).out.contains(QStringLiteral("running")));
        first.kill();
        QVERIFY(first.waitForFinished(10000));
        const Ended third = Corvane({QStringLiteral("--run-queue")});
        Feed(fifo);
        QVERIFY2(third.status == 0, qPrintable(third.err));
        QVERIFY2(third.err.contains(QStringLiteral("interrupted")), qPrintable(third.err));
        QCOMPARE(StateOf(ids[0]), QueueState::Interrupted);
        QCOMPARE(StateOf(ids[1]), QueueState::Done);
    }

    void ctrlCStopsTheRunnerAndMarksTheJobInterrupted()
    {
        const QString fifo = Fifo();
        QVERIFY(!fifo.isEmpty());
        const QStringList ids{Queue("held", fifo), Queue("b", clip_)};
        QProcess runner;
        Start(runner, {QStringLiteral("--run-queue")});
        QTRY_COMPARE_WITH_TIMEOUT(StateOf(ids[0]), QueueState::Running, 20000);
        kill(pid_t(runner.processId()), SIGINT);
        const Ended ended = Finish(runner);
        Feed(fifo);
        QCOMPARE(ended.status, 1);
        QCOMPARE(StateOf(ids[0]), QueueState::Interrupted);
        QCOMPARE(StateOf(ids[1]), QueueState::Waiting);
        // Retried, it runs again.
        QVERIFY(RetryJob(queue_, ids[1], nullptr) == false);
        QVERIFY(RetryJob(queue_, ids[0], nullptr));
        QCOMPARE(StateOf(ids[0]), QueueState::Waiting);
    }

    void theFormsAreListedAndCheckedByHelp()
    {
        const Ended help = Corvane({QStringLiteral("--help")});
        QVERIFY(help.out.contains(QStringLiteral("corvane --run-queue")));
        QVERIFY(help.out.contains(QStringLiteral("corvane --queue-list")));
        for (const QStringList& args : {QStringList{"--queue-list", "--pause"}, QStringList{"--run-queue", "x"}}) {
            const Ended wrong = Corvane(args);
            QCOMPARE(wrong.status, 2);
            QVERIFY2(wrong.err.contains(args[1]), qPrintable(wrong.err));
        }
        QVERIFY(!QFileInfo::exists(queue_));
    }

    void aDamagedRecordIsSkipped()
    {
        const QStringList ids{Queue("a", clip_), Queue("b", clip_)};
        const QByteArray damage("{\"page\": \"264\", \"state\": \"wai");
        QFile record(QDir(queue_).filePath(ids[0] + QStringLiteral(".job")));
        QVERIFY(record.open(QIODevice::WriteOnly | QIODevice::Truncate));
        record.write(damage);
        record.close();
        const Ended run = Corvane({QStringLiteral("--run-queue")});
        QVERIFY2(run.status == 0, qPrintable(run.err));
        QVERIFY2(run.err.contains(QStringLiteral("damaged record ") + ids[0]), qPrintable(run.err));
        QCOMPARE(StateOf(ids[1]), QueueState::Done);
        QVERIFY(!QFileInfo::exists(QDir(out_).filePath(QStringLiteral("a.264"))));
        QVERIFY(record.open(QIODevice::ReadOnly));
        QCOMPARE(record.readAll(), damage);
        const Ended list = Corvane({QStringLiteral("--queue-list")});
        QVERIFY2(list.out.contains(ids[0]) && list.out.contains(QStringLiteral("damaged")), qPrintable(list.out));
    }
};

QTEST_GUILESS_MAIN(TestQueueRun)
#include "tst_queuerun.moc"
