#pragma once
// One queued job's record: what the queue list shows and the runner updates.
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

enum class QueueState { Waiting, Running, Done, Failed, Interrupted, Damaged };

struct QueueRecord {
    QString id;            // the file names' common stem in the queue folder
    QString page;          // the page's keyword: 264, 265, dv, audio
    QString input, output; // paths as the page took them
    QString workingFolder;
    QDateTime queued;      // UTC
    qint64 order = 0;      // the place in the queue: lower runs first
    QueueState state = QueueState::Waiting;
    int exitStatus = 0;    // Done and Failed only
    qint64 millisecondsTaken = 0;
    QStringList lastLines; // of the job's output, Failed and Interrupted
    QString damage;        // Damaged: why the record cannot be read
};

// The state's word in records and in the list: "waiting", "running", ...
QString StateWord(QueueState state);
// Done and Failed: the job ran to its end.
bool IsFinished(QueueState state);

// A time taken as H:MM:SS.
QString TakenText(qint64 milliseconds);

// The record as stored: a small JSON object.
QByteArray RecordBytes(const QueueRecord& record);
// A stored record read back; Damaged, with why, when the bytes are not one.
QueueRecord ReadRecord(const QString& id, const QByteArray& bytes);
