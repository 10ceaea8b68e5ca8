#include "JobScript.h"

#include "FieldPath.h"
#include "FileSafety.h"
#include "Messages.h"
#include "PrintedJob.h"
#include "ScriptDialect.h"
#include "StrToolz.h"
#include "SysServices.h"
#include "SysToolz.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

bool IsExistingFile(const QString& path) { return QFileInfo(path).isFile(); }

// Said instead of writing "?" (a wildcard, too) where the character was.
QString CodePageRefusal(const QString& character, const QString& line, unsigned codePage)
{
    // One arg() call, so a "%1" in the line stays as it is.
    return QStringLiteral("The job script cannot hold \"%1\" in the system code page %2. Use a path without "
                          "it, or switch Windows to UTF-8 (code page 65001).\n\nIt is in this line:\n%3")
        .arg(character, QString::number(codePage), line);
}

} // namespace

bool RequireFile(const QString& fieldText, const QString& label, QString* path)
{
    const FieldPath decided = DecideFieldPath(fieldText);
    if (!decided.refusal.isEmpty()) {
        Messages().Warning(decided.refusal);
        return false;
    }
    if (decided.path.isEmpty()) {
        Messages().Warning(label + QStringLiteral(" not specified."));
        return false;
    }
    // A field that is not empty but names no file: the path shows the typo.
    if (!IsExistingFile(decided.path)) {
        Messages().Warning(label + QStringLiteral(" not found: ") + decided.path);
        return false;
    }
    if (path)
        *path = decided.path;
    return true;
}

bool CheckOutputFile(const QString& fieldText, const QString& notSpecified,
                     const QString& overwriteQuestion, QString* path, const QStringList& inputs,
                     bool* declined)
{
    const FieldPath decided = DecideFieldPath(fieldText);
    if (!decided.refusal.isEmpty()) {
        Messages().Warning(decided.refusal);
        return false;
    }
    if (decided.path.isEmpty()) {
        Messages().Warning(notSpecified);
        return false;
    }
    if (IsExistingFile(decided.path)) {
        for (const QString& input : inputs)
            if (sys::SameFile(decided.path.toStdString(), input.toStdString())) {
                Messages().Warning(QStringLiteral("The output file %1 is the input file %2. Choose another output file.")
                                       .arg(QDir::toNativeSeparators(decided.path), QDir::toNativeSeparators(input)));
                return false;
            }
        if (CurrentJobMode() != JobMode::Preview && !Messages().AskYesNo(overwriteQuestion)) {
            if (declined)
                *declined = true;
            return false;
        }
    }
    if (path)
        *path = decided.path;
    return true;
}

QStringList NewScript() { return {dialect::HeadLine()}; }

void FinishScript(QStringList& lines, const QString& scriptPath, bool pause, bool selfDelete)
{
    if (pause)
        lines << dialect::PauseLine();
    if (selfDelete)
        lines << dialect::DeleteLine(scriptPath);
}

ScriptBytes CmdScriptBytes(const QStringList& lines, unsigned codePage)
{
    QByteArray bytes = codePage == 65001 ? QByteArray("\xEF\xBB\xBF") : QByteArray();
    for (const QString& line : lines) {
        const sys::CodePageText text = sys::ToCodePage(line.toStdString(), codePage);
        if (!text.refused.empty())
            return {{}, CodePageRefusal(QString::fromStdString(text.refused), line, codePage)};
        bytes += QByteArray::fromStdString(text.bytes) + "\r\n";
    }
    return {bytes, {}};
}

QByteArray ShScriptBytes(const QStringList& lines)
{
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += line.toUtf8() + '\n';
    return bytes;
}

bool SaveScript(const QStringList& lines, const QString& scriptPath, QString* error)
{
    return SaveScriptBytes(dialect::Bytes(lines), scriptPath, error);
}

bool SaveScriptBytes(const ScriptBytes& script, const QString& scriptPath, QString* error)
{
    if (!script.refusal.isEmpty()) {
        if (error)
            *error = script.refusal;
        return false;
    }
    std::string reason;
    if (sys::ReplaceFile(scriptPath.toStdString(), script.bytes.toStdString(), dialect::ScriptMode(), &reason))
        return true;
    if (error)
        *error = QStringLiteral("Cannot write the job script %1: %2")
                     .arg(QDir::toNativeSeparators(scriptPath), QString::fromStdString(reason));
    return false;
}

QString WorkingFolderOf(const QString& outputPath)
{
    const QString path = TrimBlanks(outputPath);
    const qsizetype last = path.lastIndexOf(PathDelimiter());
    if (last < 0)
        return {};
    const QString folder = path.left(last);
    return dialect::IsRoot(folder) ? folder + PathDelimiter() : folder;
}

QStringList JobScriptLines(const EncodeJob& job, const QStringList& commandLines,
                           const QString& scriptPath)
{
    if (CurrentJobMode() == JobMode::Print || CurrentJobMode() == JobMode::RunHere) {
        // Where a launch would start it, so the printed job may run from anywhere.
        const QString folder = job.workingFolder.isEmpty() ? QDir::currentPath()
                                                           : QDir::current().absoluteFilePath(job.workingFolder);
        return SelfContainedJobLines(BuildDialect(), QDir::toNativeSeparators(folder), commandLines);
    }
    QStringList lines = NewScript();
    lines += commandLines;
    FinishScript(lines, scriptPath, job.pause, job.selfDelete);
    return lines;
}

namespace {

JobMode g_mode = JobMode::Launch;
JobOutcome g_outcome;

// The old output goes only now: the job that makes the new one is safely written.
bool DeleteReplacedOutput(const QString& path, QString* error)
{
    if (path.isEmpty() || !IsExistingFile(path))
        return true;
    QFile file(path);
    if (file.remove())
        return true;
    if (error)
        *error = QStringLiteral("Cannot delete the output file %1: %2")
                     .arg(QDir::toNativeSeparators(path), file.errorString());
    return false;
}

// Writes the script under its name and starts it as the mode says.
bool Deliver(const EncodeJob& job, const QStringList& lines, const QString& scriptPath, bool reserved,
             QString* error)
{
    const ScriptBytes bytes = dialect::Bytes(lines);
    if (!SaveScriptBytes(bytes, scriptPath, error))
        return false;
    g_outcome.lines = lines;
    g_outcome.script = bytes.bytes;
    if (!DeleteReplacedOutput(job.replacedOutput, error)) {
        QFile::remove(scriptPath); // a job that cannot start is not left behind
        return false;
    }
    if (g_mode != JobMode::RunHere)
        return LaunchScript(scriptPath, job.workingFolder, error);
    g_outcome.exitStatus = RunScriptHere(scriptPath, job.workingFolder, error);
    if (reserved)
        QFile::remove(scriptPath); // it did not delete itself: its last line is the job's
    return g_outcome.exitStatus >= 0;
}

} // namespace

ScopedJobMode::ScopedJobMode(JobMode mode) : previous_(g_mode)
{
    g_mode = mode;
    g_outcome = {};
}

ScopedJobMode::~ScopedJobMode() { g_mode = previous_; }

JobMode CurrentJobMode() { return g_mode; }

bool JobMayTouchFiles() { return g_mode == JobMode::Launch || g_mode == JobMode::RunHere; }

const JobOutcome& LastJobOutcome() { return g_outcome; }

QString ScriptNamePlaceholder() { return QStringLiteral("<job script>"); }

bool RunJob(const EncodeJob& job, const CommandLines& commands)
{
    g_outcome = {};
    if (commands.lines.isEmpty()) {
        Messages().Warning(commands.refusal);
        return false;
    }
    // A page that only shows its job has not made its folder either.
    if (JobMayTouchFiles() && !job.workingFolder.isEmpty()) {
        std::string reason;
        if (!QFileInfo(job.workingFolder).isDir()) {
            Messages().Warning(QStringLiteral("The output folder %1 does not exist.")
                                   .arg(QDir::toNativeSeparators(job.workingFolder)));
            return false;
        }
        // Said here, so the terminal is never blamed for a folder it could not enter.
        if (!sys::CanEnterFolder(job.workingFolder.toStdString(), &reason)) {
            Messages().Warning(QStringLiteral("Cannot change into the output folder %1: %2")
                                   .arg(QDir::toNativeSeparators(job.workingFolder), QString::fromStdString(reason)));
            return false;
        }
    }
    const bool reserved = job.scriptPath.isEmpty();
    if (!JobMayTouchFiles()) {
        const QString name = reserved ? ScriptNamePlaceholder() : job.scriptPath;
        const QStringList lines = JobScriptLines(job, commands.lines, name);
        const ScriptBytes bytes = dialect::Bytes(lines);
        if (!bytes.refusal.isEmpty()) {
            Messages().Warning(bytes.refusal);
            return false;
        }
        g_outcome.lines = lines;
        g_outcome.script = bytes.bytes;
        g_outcome.delivered = true;
        return true;
    }
    // A temporary folder named in bytes that are not UTF-8 is refused, never swapped for another.
    QString error = reserved ? TempDirRefusal() : QString();
    const QString scriptPath = !error.isEmpty() ? QString()
                               : reserved       ? MakeScriptFileName(job.prefix, &error)
                                                : job.scriptPath;
    if (scriptPath.isEmpty()) {
        Messages().Warning(error);
        return false;
    }
    if (Deliver(job, JobScriptLines(job, commands.lines, scriptPath), scriptPath, reserved, &error)) {
        g_outcome.delivered = true;
        return true;
    }
    if (reserved)
        QFile::remove(scriptPath);
    Messages().Warning(error);
    return false;
}
