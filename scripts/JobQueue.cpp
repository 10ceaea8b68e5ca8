#include "JobQueue.h"

#include "FileSafety.h"
#include "JobScript.h"
#include "ScriptDialect.h"
#include "StateFolder.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <system_error>

namespace {

const char* const kRecordSuffix = ".job";
constexpr qint64 kMaxRecordBytes = 1 << 20; // far past any real record

QString RecordPath(const QString& folder, const QString& id) { return QDir(folder).filePath(id + kRecordSuffix); }

bool Fail(QString* error, const QString& message)
{
    if (error)
        *error = message;
    return false;
}

bool Replace(const QString& path, const QByteArray& bytes, unsigned mode, QString* error)
{
    std::string reason;
    if (sys::ReplaceFile(QDir::toNativeSeparators(path).toStdString(), bytes.toStdString(), mode, &reason))
        return true;
    return Fail(error, QString::fromStdString(reason));
}

// A name no other job has: the time, for the eye, and a random part.
QString NewId()
{
    return QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz-")) +
           QString::number(QRandomGenerator::global()->generate(), 16).rightJustified(8, QLatin1Char('0'));
}

// Reads the record, lets change() alter it (false: refused, with the message), writes it.
template <typename Change>
bool UpdateRecord(const QString& folder, const QString& id, QString* error, Change change)
{
    QueueRecord record = ReadQueueRecord(folder, id);
    if (record.state == QueueState::Damaged)
        return Fail(error, QStringLiteral("The queued job %1 %2").arg(id, record.damage));
    if (!change(record))
        return false;
    return WriteRecord(folder, record, error);
}

bool RemoveFiles(const QString& folder, const QString& id, QString* error)
{
    // The record first: a script without one is never taken for a job.
    QFile record(RecordPath(folder, id));
    if (!record.remove())
        return Fail(error, QStringLiteral("Cannot remove %1: %2").arg(record.fileName(), record.errorString()));
    QFile::remove(QueuedScriptPath(folder, id));
    return true;
}

} // namespace

QueueRecord ReadQueueRecord(const QString& folder, const QString& id)
{
    QFile file(RecordPath(folder, id));
    QueueRecord damaged;
    damaged.id = id;
    damaged.state = QueueState::Damaged;
    if (!file.open(QIODevice::ReadOnly))
        return damaged.damage = QStringLiteral("cannot be read: ") + file.errorString(), damaged;
    if (file.size() > kMaxRecordBytes)
        return damaged.damage = QStringLiteral("too large for a record"), damaged;
    return ReadRecord(id, file.readAll());
}


QString DefaultQueueFolder(QString* error)
{
    std::string reason;
    const std::string folder = sys::QueueFolder(&reason);
    if (folder.empty() && error)
        *error = QString::fromStdString(reason);
    return QDir::fromNativeSeparators(QString::fromStdString(folder));
}

bool PrepareQueueFolder(const QString& folder, QString* error)
{
    std::error_code failed;
    std::filesystem::create_directories(std::filesystem::u8path(folder.toStdString()), failed);
    if (!failed && QFileInfo(folder).isDir())
        return true;
    return Fail(error, QStringLiteral("The queue folder %1 cannot be made: %2")
                           .arg(QDir::toNativeSeparators(folder),
                                failed ? QString::fromLocal8Bit(failed.message().c_str())
                                       : QStringLiteral("something else has its name")));
}

QString QueuedScriptPath(const QString& folder, const QString& id)
{
    return QDir(folder).filePath(id + ScriptExtension());
}

QString AddJob(const QString& folder, const QueuedJob& job, QString* error)
{
    const ScriptBytes script = dialect::Bytes(job.scriptLines);
    if (!script.refusal.isEmpty())
        return Fail(error, script.refusal), QString();
    if (!PrepareQueueFolder(folder, error))
        return {};
    qint64 last = 0;
    for (const QueueRecord& r : ListQueue(folder))
        if (r.state != QueueState::Damaged)
            last = std::max(last, r.order);
    QueueRecord record;
    record.id = NewId();
    record.page = job.page;
    record.input = job.input;
    record.output = job.output;
    record.workingFolder = job.workingFolder;
    record.queued = QDateTime::currentDateTimeUtc();
    record.order = last + 1;
    const QString scriptPath = QueuedScriptPath(folder, record.id);
    // Created exclusively first: the name is this job's alone.
    QFile reserved(scriptPath);
    QString reason;
    if (!reserved.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        reason = reserved.errorString();
    } else {
        reserved.close();
        // The record last: the runner never finds one without its script.
        if (Replace(scriptPath, script.bytes, dialect::ScriptMode(), &reason) && WriteRecord(folder, record, &reason))
            return record.id;
        QFile::remove(scriptPath);
    }
    Fail(error, QStringLiteral("Cannot add the job to the queue folder %1: %2")
                    .arg(QDir::toNativeSeparators(folder), reason));
    return {};
}

QList<QueueRecord> ListQueue(const QString& folder, QString* error)
{
    const QDir dir(folder);
    if (!dir.exists())
        return {};
    if (!dir.isReadable())
        return Fail(error, QStringLiteral("The queue folder %1 cannot be read").arg(QDir::toNativeSeparators(folder))),
               QList<QueueRecord>();
    QList<QueueRecord> records;
    const QString pattern = QStringLiteral("*") + kRecordSuffix;
    for (const QString& name : dir.entryList({pattern}, QDir::Files | QDir::System, QDir::Name))
        records << ReadQueueRecord(folder, name.chopped(int(qstrlen(kRecordSuffix))));
    const auto place = [](const QueueRecord& r) {
        return r.state == QueueState::Damaged ? std::numeric_limits<qint64>::max() : r.order;
    };
    std::stable_sort(records.begin(), records.end(),
                     [&](const QueueRecord& a, const QueueRecord& b) { return place(a) < place(b); });
    return records;
}

bool WriteRecord(const QString& folder, const QueueRecord& record, QString* error)
{
    return Replace(RecordPath(folder, record.id), RecordBytes(record), 0600, error);
}

bool MoveJob(const QString& folder, const QString& id, int step, QString* error)
{
    QList<QueueRecord> records = ListQueue(folder, error);
    records.erase(std::remove_if(records.begin(), records.end(),
                                 [](const QueueRecord& r) { return r.state == QueueState::Damaged; }),
                  records.end());
    const auto at = std::find_if(records.begin(), records.end(), [&](const QueueRecord& r) { return r.id == id; });
    if (at == records.end())
        return Fail(error, QStringLiteral("No job %1 in the queue").arg(id));
    const qsizetype here = at - records.begin();
    const qsizetype there = here + (step < 0 ? -1 : 1);
    if (there < 0 || there >= records.size())
        return true;
    QueueRecord a = records[here], b = records[there];
    // Equal orders (two adders at once) are told apart by place in the list.
    const qint64 lower = std::min(a.order, b.order), higher = std::max(lower + 1, std::max(a.order, b.order));
    a.order = here < there ? higher : lower;
    b.order = here < there ? lower : higher;
    return WriteRecord(folder, a, error) && WriteRecord(folder, b, error);
}

bool RemoveJob(const QString& folder, const QString& id, QString* error)
{
    const QueueRecord record = ReadQueueRecord(folder, id);
    if (record.state == QueueState::Running)
        return Fail(error, QStringLiteral("A running job cannot be removed."));
    return RemoveFiles(folder, id, error);
}

bool RetryJob(const QString& folder, const QString& id, QString* error)
{
    return UpdateRecord(folder, id, error, [&](QueueRecord& r) {
        if (r.state != QueueState::Failed && r.state != QueueState::Interrupted)
            return Fail(error, QStringLiteral("Only a failed or interrupted job can be run again."));
        r.state = QueueState::Waiting;
        r.exitStatus = 0;
        r.millisecondsTaken = 0;
        r.lastLines.clear();
        return true;
    });
}

int ClearFinished(const QString& folder, QString* error)
{
    int cleared = 0;
    for (const QueueRecord& r : ListQueue(folder, error)) {
        if (!IsFinished(r.state))
            continue;
        if (!RemoveFiles(folder, r.id, error))
            return -1;
        ++cleared;
    }
    return cleared;
}
