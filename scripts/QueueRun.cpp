#include "QueueRun.h"

#include "Interrupt.h"

#include <QProcess>
#include <QRegularExpression>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kKeptLines = 10;
constexpr int kLongestLine = 300;
constexpr qsizetype kKeptBytes = 64 * 1024; // plenty for the last lines

void PassOn(QProcess& job, QByteArray& tail)
{
    const QByteArray bytes = job.readAll();
    if (bytes.isEmpty())
        return;
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    std::fflush(stdout);
    tail += bytes;
    if (tail.size() > kKeptBytes)
        tail.remove(0, tail.size() - kKeptBytes);
}

} // namespace

QStringList LastLines(const QByteArray& output, int count)
{
    QStringList lines;
    for (const QString& line : QString::fromLocal8Bit(output).split(QRegularExpression(QStringLiteral("[\r\n]")))) {
        const QString trimmed = line.trimmed();
        if (!trimmed.isEmpty())
            lines << (trimmed.size() > kLongestLine ? trimmed.left(kLongestLine) + QStringLiteral("...") : trimmed);
    }
    return lines.mid(std::max<qsizetype>(0, lines.size() - count));
}

QueuedRun RunQueuedScript(const QString& scriptPath, const QString& workingFolder)
{
    QueuedRun run;
    QProcess job;
    job.setProcessChannelMode(QProcess::MergedChannels);
    job.setStandardInputFile(QProcess::nullDevice());
    if (!workingFolder.isEmpty())
        job.setWorkingDirectory(workingFolder);
    SetQueuedScriptProgram(job, scriptPath);
    job.start();
    if (!job.waitForStarted(-1)) {
        run.error = QStringLiteral("Cannot run the job script %1: %2").arg(scriptPath, job.errorString());
        return run;
    }
    QByteArray tail;
    bool stopping = false;
    while (job.state() != QProcess::NotRunning) {
        job.waitForFinished(100);
        PassOn(job, tail);
        if (sys::Interrupted() && !stopping) {
            StopQueuedScript(job);
            stopping = true;
        }
    }
    PassOn(job, tail);
    run.interrupted = stopping || sys::Interrupted();
    run.exitStatus = job.exitStatus() == QProcess::NormalExit ? job.exitCode() : 128 + 9;
    run.lastLines = LastLines(tail, kKeptLines);
    return run;
}
