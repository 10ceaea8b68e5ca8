#pragma once
#include <QByteArray>
#include <QList>
#include <QString>

#include "QueueRecord.h"

// corvane --run-queue [--pause] | --queue-list
// Needs no display; the queue folder is this user's (JobQueue.h).

// The first argument names one of the queue's commands.
bool IsQueueCommand(const QList<QByteArray>& args);

// Runs the command; its exit status. --run-queue: 0 every job it ran is done, 1 a
// job failed or was interrupted, another runner holds the queue, or the folder
// cannot be used. --queue-list: 0 written. 2 a usage error.
int RunQueueCommand(const QList<QByteArray>& args, char* program);

// The list as a table: place, page, input and output names, state, and for a
// finished job its exit status and time taken; a damaged record says why.
QString QueueTable(const QList<QueueRecord>& records);
