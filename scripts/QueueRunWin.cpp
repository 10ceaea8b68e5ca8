#include "QueueRun.h"

#include <QDir>
#include <QProcess>

void SetQueuedScriptProgram(QProcess& process, const QString& scriptPath)
{
    process.setProgram(QStringLiteral("cmd.exe"));
    // cmd takes the rest of its line as written: the script path in double quotes.
    process.setNativeArguments(QStringLiteral("/c \"\"%1\"\"").arg(QDir::toNativeSeparators(scriptPath)));
}

void StopQueuedScript(QProcess& process)
{
    // Ctrl+C has reached every program in the console already; cmd may still ask.
    process.kill();
}
