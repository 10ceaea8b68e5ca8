#pragma once
// Running one queued job in the runner's terminal, the way --here runs a job, with
// its last lines kept for the record.
#include <QString>
#include <QStringList>

class QProcess;

struct QueuedRun {
    int exitStatus = -1;   // the job's own; -1 when it could not start (error says why)
    bool interrupted = false;
    QStringList lastLines; // of its output, blank lines left out
    QString error;
};

// Runs the script in the working folder with no input, passing its output (standard
// output and error together) to standard output as it comes. Ctrl+C (sys::Interrupted)
// stops the job and returns it interrupted.
QueuedRun RunQueuedScript(const QString& scriptPath, const QString& workingFolder);

// The last `count` lines of output text, split at LF or CR (a progress line is
// rewritten in place with CR), blank ones left out, each cut to a readable length.
QStringList LastLines(const QByteArray& output, int count);

// ---- per dialect (QueueRunPosix.cpp, QueueRunWin.cpp) ----

// Sets the interpreter that runs the script, stopping at its first failing command,
// in a process group of its own where the system has them.
void SetQueuedScriptProgram(QProcess& process, const QString& scriptPath);
// Stops the started job and everything it started.
void StopQueuedScript(QProcess& process);
