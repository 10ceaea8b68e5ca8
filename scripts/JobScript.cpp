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

QString FileRefusal(const QString& fieldText, const QString& label, QString* path)
{
    const FieldPath decided = DecideFieldPath(fieldText);
    if (!decided.refusal.isEmpty())
        return decided.refusal;
    if (decided.path.isEmpty())
        return label + QStringLiteral(" not specified.");
    // A field that is not empty but names no file: the path shows the typo.
    if (!IsExistingFile(decided.path))
        return label + QStringLiteral(" not found: ") + decided.path;
    if (path)
        *path = decided.path;
    return {};
}

OutputCheck CheckOutput(const QString& fieldText, const QString& notSpecified, const QString& overwriteQuestion,
                        const QStringList& inputs, bool askOverwrite)
{
    OutputCheck check;
    const FieldPath decided = DecideFieldPath(fieldText);
    if (!decided.refusal.isEmpty()) {
        check.refusal = decided.refusal;
        return check;
    }
    if (decided.path.isEmpty()) {
        check.refusal = notSpecified;
        return check;
    }
    if (IsExistingFile(decided.path)) {
        for (const QString& input : inputs)
            if (sys::SameFile(decided.path.toStdString(), input.toStdString())) {
                check.refusal = QStringLiteral("The output file %1 is the input file %2. Choose another output file.")
                                    .arg(QDir::toNativeSeparators(decided.path), QDir::toNativeSeparators(input));
                return check;
            }
        if (askOverwrite && !Messages().AskYesNo(overwriteQuestion)) {
            check.declined = true;
            return check;
        }
    }
    check.path = decided.path;
    return check;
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

QStringList JobScriptLines(const EncodeJob& job, const QStringList& commandLines, const QString& scriptPath,
                           bool selfContained)
{
    if (selfContained) {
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

// Writes the script under its name and starts it: opened in a terminal, or run here.
bool Deliver(const EncodeJob& job, const QStringList& lines, const QString& scriptPath, bool reserved,
             JobDelivery how, DeliveredJob* outcome, QString* error)
{
    const ScriptBytes bytes = dialect::Bytes(lines);
    if (!SaveScriptBytes(bytes, scriptPath, error))
        return false;
    outcome->lines = lines;
    outcome->script = bytes.bytes;
    if (!DeleteReplacedOutput(job.replacedOutput, error)) {
        QFile::remove(scriptPath); // a job that cannot start is not left behind
        return false;
    }
    if (how != JobDelivery::RunHere)
        return LaunchScript(scriptPath, job.workingFolder, error);
    outcome->exitStatus = RunScriptHere(scriptPath, job.workingFolder, error);
    if (reserved)
        QFile::remove(scriptPath); // it did not delete itself: its last line is the job's
    return outcome->exitStatus >= 0;
}

// The working folder a job is to run in, refused when it cannot be entered.
QString WorkingFolderRefusal(const QString& folder)
{
    if (!QFileInfo(folder).isDir())
        return QStringLiteral("The output folder %1 does not exist.").arg(QDir::toNativeSeparators(folder));
    // Said here, so the terminal is never blamed for a folder it could not enter.
    std::string reason;
    if (!sys::CanEnterFolder(folder.toStdString(), &reason))
        return QStringLiteral("Cannot change into the output folder %1: %2")
            .arg(QDir::toNativeSeparators(folder), QString::fromStdString(reason));
    return {};
}

} // namespace

QString ScriptNamePlaceholder() { return QStringLiteral("<job script>"); }

DeliveredJob DeliverJob(const EncodeJob& job, const CommandLines& commands, JobDelivery how)
{
    DeliveredJob outcome;
    if (commands.lines.isEmpty()) {
        Messages().Warning(commands.refusal);
        return outcome;
    }
    const bool runs = how == JobDelivery::Launch || how == JobDelivery::RunHere || how == JobDelivery::Queue;
    const bool selfContained = how != JobDelivery::Launch && how != JobDelivery::Show;
    // A job only looked at has not made its folder either.
    const QString folderRefusal = runs && !job.workingFolder.isEmpty() ? WorkingFolderRefusal(job.workingFolder)
                                                                       : QString();
    if (!folderRefusal.isEmpty()) {
        Messages().Warning(folderRefusal);
        return outcome;
    }
    const bool reserved = job.scriptPath.isEmpty();
    // A queued job is written by the queue, not under a script name of its own.
    if (!runs || how == JobDelivery::Queue) {
        const QString name = reserved ? ScriptNamePlaceholder() : job.scriptPath;
        const QStringList lines = JobScriptLines(job, commands.lines, name, selfContained);
        const ScriptBytes bytes = dialect::Bytes(lines);
        if (!bytes.refusal.isEmpty()) {
            Messages().Warning(bytes.refusal);
            return outcome;
        }
        outcome.lines = lines;
        outcome.script = bytes.bytes;
        outcome.delivered = true;
        return outcome;
    }
    // A temporary folder named in bytes that are not UTF-8 is refused, never swapped for another.
    QString error = reserved ? TempDirRefusal() : QString();
    const QString scriptPath = !error.isEmpty() ? QString()
                               : reserved       ? MakeScriptFileName(job.prefix, &error)
                                                : job.scriptPath;
    if (scriptPath.isEmpty()) {
        Messages().Warning(error);
        return outcome;
    }
    const QStringList lines = JobScriptLines(job, commands.lines, scriptPath, selfContained);
    if (Deliver(job, lines, scriptPath, reserved, how, &outcome, &error)) {
        outcome.delivered = true;
        return outcome;
    }
    if (reserved)
        QFile::remove(scriptPath);
    Messages().Warning(error);
    return {};
}

