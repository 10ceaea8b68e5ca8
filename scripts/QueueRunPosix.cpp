#include "QueueRun.h"

#include <QProcess>

#include <csignal>
#include <unistd.h>

void SetQueuedScriptProgram(QProcess& process, const QString& scriptPath)
{
    // -e: a failing pass stops the job and its status is the job's.
    process.setProgram(QStringLiteral("/bin/sh"));
    process.setArguments({QStringLiteral("-e"), scriptPath});
    // A group of its own, so stopping the job reaches the tool the shell started.
    process.setChildProcessModifier([] { setpgid(0, 0); });
}

void StopQueuedScript(QProcess& process)
{
    const pid_t group = pid_t(process.processId());
    if (group <= 0)
        return;
    kill(-group, SIGINT);
    if (!process.waitForFinished(5000))
        kill(-group, SIGKILL);
}
