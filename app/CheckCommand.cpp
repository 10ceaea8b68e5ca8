#include "CheckCommand.h"

#include "Console.h"
#include "StreamRead.h"
#include "Utf8Text.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>

namespace {

const char* const kCheckUsage =
    "Usage: corvane check FILE [--disc bd|uhd-bd]\n"
    "\n"
    "Reads a finished video elementary stream or audio file with MediaInfo and writes\n"
    "one line per property: the property, the value found, what the disc format\n"
    "needs, and \"ok\", \"FAILS\" or \"not readable\". Without --disc the format follows\n"
    "the stream: H.264 is judged as Blu-ray (bd), HEVC as UHD Blu-ray (uhd-bd); audio\n"
    "by the Blu-ray audio rules.\n"
    "Exit status: 0 every readable property meets the format; 1 one fails; 2 a usage\n"
    "error or a file that cannot be read.\n";

CheckOutcome Usage(const QString& why)
{
    return {2, {}, why + QStringLiteral("\n\n") + QString::fromLatin1(kCheckUsage)};
}

QString ReadFailure(TMediaReadStatus status, const QString& file)
{
    switch (status) {
    case TMediaReadStatus::NoLibrary: return QStringLiteral("the MediaInfo library could not be loaded");
    case TMediaReadStatus::TimedOut: return QStringLiteral("MediaInfo ran out of time on %1").arg(file);
    default: return QStringLiteral("MediaInfo could not read %1").arg(file);
    }
}

} // namespace

bool IsCheckCommand(const QList<QByteArray>& args)
{
    return !args.isEmpty() && args.first() == "check";
}

CheckOutcome ComputeCheck(const QList<QByteArray>& args)
{
    QString file;
    std::optional<TDisc> disc;
    bool pathsOnly = false;
    for (int i = 0; i < args.size(); ++i) {
        const QByteArray& a = args[i];
        if (!pathsOnly && (a == "--help" || a == "-h"))
            return {0, QString::fromLatin1(kCheckUsage), {}};
        if (!pathsOnly && a == "--") {
            pathsOnly = true;
        } else if (!pathsOnly && a == "--disc") {
            if (i + 1 == args.size())
                return Usage(QStringLiteral("--disc needs a value"));
            if (disc)
                return Usage(QStringLiteral("--disc given twice"));
            const QByteArray value = args[++i].toLower();
            if (value != "bd" && value != "uhd-bd")
                return Usage(QStringLiteral("--disc takes bd or uhd-bd: ") + QString::fromUtf8(args[i]));
            disc = value == "bd" ? TDisc::BluRay : TDisc::UhdBluRay;
        } else if (!pathsOnly && a.startsWith('-') && a.size() > 1) {
            return Usage(QStringLiteral("unknown argument ") + QString::fromUtf8(a));
        } else if (!IsValidUtf8(a)) {
            return {2, {}, NotUtf8Message(a)};
        } else if (file.isNull()) {
            file = QString::fromUtf8(a);
        } else {
            return Usage(QStringLiteral("one file at a time: ") + QString::fromUtf8(a));
        }
    }
    if (file.isEmpty())
        return Usage(QStringLiteral("no file to check"));
    if (!QFileInfo(file).isFile())
        return {2, {}, QStringLiteral("no file %1").arg(file)};
    const TStreamRead read = ReadStreamFields(file);
    if (read.status != TMediaReadStatus::Done)
        return {2, {}, ReadFailure(read.status, file)};
    const TStreamCheck check = CheckStream(read.fields, disc);
    if (!check.error.isEmpty())
        return {2, {}, QStringLiteral("%1: %2").arg(file, check.error)};
    return {CheckExitStatus(check.rows), CheckRowsText(check.rows), {}};
}

int RunCheck(const QList<QByteArray>& args, char* program)
{
    console::AttachToParent();
    int qtArgc = 1;
    char* qtArgv[] = {program, nullptr};
    const QCoreApplication app(qtArgc, qtArgv);
    const CheckOutcome outcome = ComputeCheck(args);
    std::fputs(outcome.output.toLocal8Bit().constData(), stdout);
    std::fflush(stdout);
    if (!outcome.message.isEmpty())
        std::fprintf(stderr, "corvane: %s\n", outcome.message.toLocal8Bit().constData());
    return outcome.exitStatus;
}
