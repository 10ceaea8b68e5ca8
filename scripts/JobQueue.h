#pragma once
// The job queue as files in one folder: per job a script (written when queued, in
// this build's dialect) and a record beside it (QueueRecord.h). Every record is
// written whole or not at all; a damaged one is listed as such and left alone.
// Plain functions on a folder, for the runner, the list and the window alike.
#include "QueueRecord.h"

#include <QList>
#include <QString>
#include <QStringList>

// This user's queue folder (not created here); empty with a message when none is known.
QString DefaultQueueFolder(QString* error);

// Creates the folder and its parents where missing. False with a message naming it.
bool PrepareQueueFolder(const QString& folder, QString* error);

// What a caller queues: the job's self-contained script lines (no pause, no
// self-deletion) and what the list shows of it.
struct QueuedJob {
    QString page, input, output, workingFolder;
    QStringList scriptLines;
};

// Puts the job at the end of the queue, waiting: its script first, then its record.
// The new record's id, or empty with a message naming the folder (nothing left behind).
QString AddJob(const QString& folder, const QueuedJob& job, QString* error);

// Every record in queue order (order, then id); damaged ones last. A missing folder
// is an empty queue; an unreadable one is an error.
QList<QueueRecord> ListQueue(const QString& folder, QString* error = nullptr);

// One record as stored now; Damaged when it cannot be read.
QueueRecord ReadQueueRecord(const QString& folder, const QString& id);

// The script file of a record.
QString QueuedScriptPath(const QString& folder, const QString& id);

// Writes the record over its stored one, whole or not at all.
bool WriteRecord(const QString& folder, const QueueRecord& record, QString* error);

// Swaps the job's place with the one before it (step -1) or after it (step +1).
// Moving past either end does nothing and succeeds.
bool MoveJob(const QString& folder, const QString& id, int step, QString* error);
// Removes the record and its script; a running job is refused.
bool RemoveJob(const QString& folder, const QString& id, QString* error);
// A failed or interrupted job waits again in its place; others are refused.
bool RetryJob(const QString& folder, const QString& id, QString* error);
// Removes the done and failed jobs; how many, or -1 with *error at the first failure.
int ClearFinished(const QString& folder, QString* error);
