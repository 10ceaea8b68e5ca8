#include "QueueCommand.h"

#include "Interrupt.h"
#include "JobQueue.h"
#include "QueueRun.h"
#include "StateFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSet>

#include <cstdio>

namespace {

void Say(const QString& text)
{
    std::fputs(("corvane: " + text + '\n').toLocal8Bit().constData(), stderr);
    std::fflush(stderr);
}

QString JobName(const QueueRecord& r)
{
    return QStringLiteral("%1 %2 -> %3").arg(r.page, QFileInfo(r.input).fileName(), QFileInfo(r.output).fileName());
}

// The lock on the queue folder, held while this object lives.
class QueueLock {
public:
    QueueLock(const QString& folder, QString* error)
    {
        std::string reason;
        const sys::LockResult result =
            sys::TryLockFolder(QDir::toNativeSeparators(folder).toStdString(), &handle_, &reason);
        if (result == sys::LockResult::HeldElsewhere)
            *error = QStringLiteral("a queue runner is already running on %1").arg(QDir::toNativeSeparators(folder));
        else if (result == sys::LockResult::Failed)
            *error = QString::fromStdString(reason);
        taken_ = result == sys::LockResult::Taken;
    }
    ~QueueLock()
    {
        if (taken_)
            sys::UnlockFolder(handle_);
    }
    QueueLock(const QueueLock&) = delete;
    QueueLock& operator=(const QueueLock&) = delete;
    bool taken() const { return taken_; }

private:
    std::intptr_t handle_ = -1;
    bool taken_ = false;
};

// Records left running by a runner that died are interrupted; damaged ones are said
// once. The first waiting job, or none.
const QueueRecord* NextJob(const QString& folder, QList<QueueRecord>& records, QSet<QString>& told)
{
    const QueueRecord* next = nullptr;
    for (QueueRecord& r : records) {
        if (r.state == QueueState::Damaged && !told.contains(r.id)) {
            told << r.id;
            Say(QStringLiteral("skipping the damaged record %1: %2").arg(r.id, r.damage));
        } else if (r.state == QueueState::Running) {
            r.state = QueueState::Interrupted;
            QString error;
            if (WriteRecord(folder, r, &error))
                Say(QStringLiteral("%1 was left running by a runner that stopped: interrupted").arg(JobName(r)));
            else
                Say(error);
        } else if (r.state == QueueState::Waiting && !next) {
            next = &r;
        }
    }
    return next;
}

// Runs one job and records how it ended; false when it could not be recorded.
bool RunOne(const QString& folder, QueueRecord job, bool* failed)
{
    QString error;
    job.state = QueueState::Running;
    if (!WriteRecord(folder, job, &error))
        return Say(error), false;
    Say(QStringLiteral("running %1").arg(JobName(job)));
    QElapsedTimer timer;
    timer.start();
    const QueuedRun run = RunQueuedScript(QueuedScriptPath(folder, job.id), job.workingFolder);
    // Read again: the window may have moved it meanwhile.
    QueueRecord done = ReadQueueRecord(folder, job.id);
    if (done.state == QueueState::Damaged)
        done = job;
    done.millisecondsTaken = timer.elapsed();
    done.exitStatus = run.exitStatus;
    done.lastLines = run.error.isEmpty() ? run.lastLines : QStringList{run.error};
    done.state = run.interrupted      ? QueueState::Interrupted
                 : run.exitStatus == 0 ? QueueState::Done
                                       : QueueState::Failed;
    *failed = done.state != QueueState::Done;
    Say(QStringLiteral("%1: %2, status %3, %4")
            .arg(JobName(done), StateWord(done.state))
            .arg(done.exitStatus)
            .arg(TakenText(done.millisecondsTaken)));
    if (!WriteRecord(folder, done, &error))
        return Say(error), false;
    return true;
}

int RunQueue(bool pauseAtEnd)
{
    QString error;
    const QString folder = DefaultQueueFolder(&error);
    if (folder.isEmpty() || !PrepareQueueFolder(folder, &error))
        return Say(error), 1;
    const QueueLock lock(folder, &error);
    if (!lock.taken())
        return Say(error), 1;
    sys::CatchInterrupt();
    QSet<QString> told;
    bool anyFailed = false;
    int ran = 0;
    for (;;) {
        QList<QueueRecord> records = ListQueue(folder, &error);
        if (!error.isEmpty())
            return Say(error), 1;
        const QueueRecord* next = NextJob(folder, records, told);
        if (!next || sys::Interrupted())
            break;
        bool failed = false;
        if (!RunOne(folder, *next, &failed))
            return 1;
        anyFailed = anyFailed || failed;
        ++ran;
    }
    Say(sys::Interrupted() ? QStringLiteral("stopped by Ctrl+C")
                           : QStringLiteral("no job is waiting; %1 run").arg(ran));
    if (pauseAtEnd) {
        std::fputs("Press Enter to close...", stdout);
        std::fflush(stdout);
        std::getchar();
    }
    return anyFailed || sys::Interrupted() ? 1 : 0;
}

} // namespace

bool IsQueueCommand(const QList<QByteArray>& args)
{
    return !args.isEmpty() && (args.first() == "--run-queue" || args.first() == "--queue-list");
}

QString QueueTable(const QList<QueueRecord>& records)
{
    const QStringList head{QStringLiteral("#"), QStringLiteral("Page"), QStringLiteral("Input"),
                           QStringLiteral("Output"), QStringLiteral("State"), QStringLiteral("Status"),
                           QStringLiteral("Time")};
    QList<QStringList> rows{head};
    for (const QueueRecord& r : records) {
        const QString place = QString::number(rows.size());
        if (r.state == QueueState::Damaged) {
            rows << QStringList{place, QStringLiteral("?"), r.id, QString(), StateWord(r.state) + ": " + r.damage};
            continue;
        }
        const bool finished = IsFinished(r.state);
        rows << QStringList{place, r.page, QFileInfo(r.input).fileName(), QFileInfo(r.output).fileName(),
                            StateWord(r.state), finished ? QString::number(r.exitStatus) : QString(),
                            finished ? TakenText(r.millisecondsTaken) : QString()};
    }
    QList<int> widths(head.size(), 0);
    for (const QStringList& row : rows)
        for (int i = 0; i + 1 < row.size(); ++i)
            widths[i] = std::max(widths[i], int(row[i].size()));
    QString table;
    for (const QStringList& row : rows) {
        QString line;
        for (int i = 0; i < row.size(); ++i)
            line += i + 1 < row.size() ? row[i].leftJustified(widths[i] + 2) : row[i];
        table += line.trimmed() + '\n';
    }
    return table;
}

int RunQueueCommand(const QList<QByteArray>& args, char* program)
{
    int qtArgc = 1;
    char* qtArgv[] = {program, nullptr};
    const QCoreApplication app(qtArgc, qtArgv);
    const bool run = args.first() == "--run-queue";
    const bool pause = run && args.size() == 2 && args[1] == "--pause";
    if (args.size() > (pause ? 2 : 1)) {
        Say(QStringLiteral("%1 takes %2: %3")
                .arg(QString::fromUtf8(args.first()),
                     run ? QStringLiteral("only --pause") : QStringLiteral("no other argument"),
                     QString::fromUtf8(args[1])));
        return 2;
    }
    if (run)
        return RunQueue(pause);
    QString error;
    const QString folder = DefaultQueueFolder(&error);
    const QList<QueueRecord> records = folder.isEmpty() ? QList<QueueRecord>() : ListQueue(folder, &error);
    if (!error.isEmpty())
        return Say(error), 1;
    if (records.isEmpty()) {
        std::fputs(QStringLiteral("The queue in %1 is empty.\n").arg(QDir::toNativeSeparators(folder)).toLocal8Bit().constData(), stdout);
        return 0;
    }
    std::fputs(QueueTable(records).toLocal8Bit().constData(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}
