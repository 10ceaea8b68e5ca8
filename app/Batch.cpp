#include "Batch.h"

#include "EncoderPage.h"
#include "GuardDialog.h"
#include "JobQueue.h"
#include "JobScript.h"
#include "Messages.h"
#include "PageRegistry.h"
#include "Presets.h"
#include "SysToolz.h"
#include "TrimBlanks.h"
#include "Utf8Text.h"
#include "uMain.h"
#include "Console.h"

#include <QCoreApplication>
#include <QDir>
#include <QPushButton>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

const char* const kUsageHead =
    "Usage: corvane PAGE INPUT OUTPUT [OUTPUT2] --encode [--preset NAME] [--yes] [--force]\n"
    "                [--print | --here]\n"
    "       corvane PAGE INPUT OUTPUT [OUTPUT2] --queue [--preset NAME] [--yes] [--force]\n"
    "       corvane [OPTION...] -- PAGE INPUT OUTPUT [OUTPUT2]\n"
    "       corvane PAGE --list-presets\n"
    "       corvane --help | --version\n"
    "       corvane budget --disc DISC --duration HH:MM:SS ... (see corvane budget --help)\n"
    "       corvane check FILE [--disc bd|uhd-bd]   the finished stream against the disc\n"
    "       corvane --run-queue [--pause]           the queued jobs, oldest first, one at a time\n"
    "       corvane --queue-list                    the queued jobs, their states and statuses\n"
    "\n"
    "Runs a page's encode with the options saved in the window, without showing it:\n"
    "the stored settings are restored, the preset applied, the files filled in,\n"
    "auto-detect run, and the page's encode button pressed. The stored settings are\n"
    "never changed. The options are checked against the source and the disc format\n"
    "first: each finding goes to standard error as \"corvane: error: ...\" or\n"
    "\"corvane: warning: ...\", and stops the job unless --force is given.\n"
    "\n"
    "PAGE:\n";
// The pages' lines come from the registry.
const char* const kUsageOptions =
    "\n"
    "Options may stand anywhere before \"--\"; every argument after it is a page or a\n"
    "path, even one that starts with \"-\". Relative paths are taken from the current\n"
    "folder.\n"
    "\n"
    "Options:\n"
    "  --encode   press the page's encode button (required)\n"
    "  --preset NAME\n"
    "             apply the page's preset NAME, saved in the window, over the stored\n"
    "             settings\n"
    "  --list-presets\n"
    "             write the page's presets to standard output, one a line\n"
    "  --yes      answer Yes to the overwrite questions (otherwise No)\n"
    "  --force    go on with the job when the stream guard finds the options wrong\n"
    "             for the source or the disc format (otherwise nothing is written)\n"
    "  --print    write the job to standard output instead of starting it: a script\n"
    "             that changes into the output's folder and runs from any folder,\n"
    "             as a batch scheduler runs it\n"
    "  --here     run that same job in this terminal and wait for it\n"
    "  --queue    add the job to the queue instead of starting it (see --run-queue);\n"
    "             prints the queue folder and the job's id\n"
    "  --help     this text\n"
    "  --version  the program's version\n"
    "\n"
    "Without a display (and no TERMINAL set), a job can only be printed, run here or\n"
    "queued.\n"
    "Two-pass jobs keep their statistics as OUTPUT.stats beside the output.\n"
    "\n"
    "Messages go to standard error as \"corvane: MESSAGE\". Exit status: 0 the job was\n"
    "started, printed, run or queued; 1 a check, the job or a failed write stopped it; 2 a\n"
    "usage error.\n";

QByteArray UsageText()
{
    QByteArray text(kUsageHead);
    for (const EncoderPageRow& row : EncoderPageRows())
        text += QStringLiteral("  %1 %2\n").arg(QLatin1String(row.keyword), -8).arg(QLatin1String(row.shellPaths)).toLatin1();
    return text + kUsageOptions;
}

void Print(FILE* stream, const QString& text)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fflush(stream);
}

int UsageError(const QString& why)
{
    Print(stderr, QStringLiteral("corvane: ") + why + QStringLiteral("\n\n") + QString::fromLatin1(UsageText()));
    return 2;
}

// Every message the window would show, as a line on standard error; the overwrite
// questions answered as the command line says.
class ConsoleMessages : public IMessages {
public:
    explicit ConsoleMessages(bool yes) : yes_(yes) { SetMessages(this); }
    ~ConsoleMessages() override { SetMessages(nullptr); }
    void Info(const QString& text) override { Line(text); }
    void Warning(const QString& text) override { Line(text); }
    bool AskYesNo(const QString& text) override
    {
        Line(text + (yes_ ? QStringLiteral(" Yes") : QStringLiteral(" No")));
        return yes_;
    }
    bool AskOkCancel(const QString& text) override
    {
        Line(text + QStringLiteral(" Cancel"));
        return false;
    }
    bool AskText(const QString& prompt, QString*) override
    {
        Line(prompt);
        return false;
    }

private:
    static void Line(const QString& text) { Print(stderr, QStringLiteral("corvane: ") + text + '\n'); }
    bool yes_;
};


QString UnknownPreset(const QString& page, const QString& name)
{
    const QStringList names = PresetNames(page);
    if (names.isEmpty())
        return QStringLiteral("no preset \"%1\": the page %2 has no presets").arg(name, page);
    return QStringLiteral("no preset \"%1\" on the page %2; its presets:\n  ").arg(name, page) +
           names.join(QStringLiteral("\n  "));
}

// The first path among the operands (after the page) whose bytes are not UTF-8.
int FirstNotUtf8(const QList<QByteArray>& operands)
{
    for (int i = 1; i < operands.size(); ++i)
        if (!IsValidUtf8(operands[i]))
            return i;
    return -1;
}

StartRequest Asking(StartAction action, const QString& message = {})
{
    StartRequest r;
    r.action = action;
    r.message = message;
    return r;
}

StartRequest Usage(const QString& why) { return Asking(StartAction::UsageError, why); }

// Checks what the options and operands ask for against each other.
StartRequest Validated(StartRequest r, bool listPresets, bool encode)
{
    const EncoderPageRow* page = r.startup.isEmpty() ? nullptr : EncoderPageRowOf(r.startup.first());
    if (!page)
        return Usage(r.startup.isEmpty() ? QStringLiteral("no page given")
                                         : QStringLiteral("unknown page ") + r.startup.first());
    if (listPresets) {
        if (r.startup.size() > 1 || encode || !r.preset.isEmpty())
            return Usage(QStringLiteral("--list-presets takes the page alone"));
        r.action = StartAction::ListPresets;
        return r;
    }
    // An input and an output at least.
    const int least = 2;
    const int most = page->paths;
    const int paths = int(r.startup.size()) - 1;
    if (paths < least || paths > most)
        return Usage(QStringLiteral("the page %1 takes %2 to %3 paths").arg(r.startup.first()).arg(least).arg(most));
    if (!encode && r.mode != JobDelivery::Queue)
        return Usage(QStringLiteral("nothing to do without --encode or --queue"));
    r.action = StartAction::Encode;
    return r;
}

// Writes the answer out in full, or says why not and returns 1: an answer cut short
// (a full disk, a closed output) must not pass for one.
int WriteOut(const QByteArray& bytes, bool outputClosed)
{
    QString why = QStringLiteral("standard output is closed");
    if (!outputClosed) {
        errno = 0;
        const size_t written = std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
        if (written == size_t(bytes.size()) && std::fflush(stdout) == 0 && !std::ferror(stdout))
            return 0;
        why = errno ? QString::fromLocal8Bit(std::strerror(errno)) : QStringLiteral("write error");
    }
    Print(stderr, QStringLiteral("corvane: cannot write to standard output: ") + why + '\n');
    return 1;
}

// Each finding on standard error; false when one stops the job.
bool Guarded(const TGuardReport& report, bool force)
{
    for (const TFinding& f : report.findings)
        Print(stderr, QStringLiteral("corvane: %1: %2\n").arg(SeverityWord(f.severity), f.message));
    if (!report.skipped.isEmpty())
        Print(stderr, QStringLiteral("corvane: ") + report.skipped + '\n');
    return report.findings.isEmpty() || force;
}

int Encode(const StartRequest& request)
{
    const QString pageKeyword = request.startup.first();
    if (!request.preset.isEmpty() && !PresetNames(pageKeyword).contains(request.preset))
        return UsageError(UnknownPreset(pageKeyword, request.preset));
    const ConsoleMessages messages(request.yes);
    // A terminal the user named is trusted; any other needs a display.
    if (request.mode == JobDelivery::Launch && console::NoDisplay() && qEnvironmentVariableIsEmpty("TERMINAL")) {
        Messages().Warning(QStringLiteral("no terminal can be opened here (no display); use --here to run the "
                                          "job in this terminal or --print to write it out"));
        return 1;
    }
    TfrmMain window;
    window.SetSaveSettingsOnClose(false);
    window.SetStartupArguments(request.startup);
    if (!request.preset.isEmpty())
        ApplyPreset(window, pageKeyword, request.preset);
    QWidget* page = window.ApplyStartupArguments();
    // The page's own checks refuse first, then the guard, then the overwrite question.
    const ComposedJob checked = window.ComposeJob(page, false);
    if (checked.stopped()) {
        DeliverPageJob(checked, request.mode);
        return 1;
    }
    if (!Guarded(window.EncoderPageOf(page)->Guard(), request.force))
        return 1;
    const DeliveredJob outcome = DeliverPageJob(window.ComposeJob(page, true), request.mode);
    if (!outcome.delivered)
        return 1;
    if (request.mode == JobDelivery::Print)
        return WriteOut(outcome.script, request.outputClosed);
    if (request.mode == JobDelivery::Queue) {
        QString error;
        return WriteOut(QStringLiteral("Queued in %1 as %2\n")
                            .arg(QDir::toNativeSeparators(DefaultQueueFolder(&error)), outcome.queuedAs)
                            .toLocal8Bit(),
                        request.outputClosed);
    }
    // Whatever the job's own status, a failed job is a 1, never a usage error.
    return request.mode == JobDelivery::RunHere && outcome.exitStatus != 0 ? 1 : 0;
}

} // namespace

StartRequest ReadCommandLine(const QList<QByteArray>& args)
{
    if (args.size() == 1 && args.first() == "-h")
        return Asking(StartAction::Help);
    StartRequest r;
    QList<QByteArray> operands;
    bool options = false, endOfOptions = false, listPresets = false, encode = false, help = false, version = false;
    for (int i = 0; i < args.size(); ++i) {
        const QByteArray& a = args[i];
        if (endOfOptions || !a.startsWith("--")) {
            operands << a;
            continue;
        }
        if (a == "--") {
            endOfOptions = true;
            continue;
        }
        options = true;
        if (a == "--preset") {
            // The next argument is the name, whatever it looks like.
            if (i + 1 == args.size() || TrimBlanks(QString::fromUtf8(args[i + 1])).isEmpty())
                return Usage(QStringLiteral("--preset needs a name"));
            r.preset = TrimBlanks(QString::fromUtf8(args[++i]));
        } else if (a == "--list-presets")
            listPresets = true;
        else if (a == "--encode")
            encode = true;
        else if (a == "--yes")
            r.yes = true;
        else if (a == "--force")
            r.force = true;
        else if (a == "--help")
            help = true;
        else if (a == "--version")
            version = true;
        else if (a == "--force")
            r.force = true;
        else if (a == "--print" || a == "--here" || a == "--queue") {
            const JobDelivery mode = a == "--print" ? JobDelivery::Print
                                     : a == "--here" ? JobDelivery::RunHere
                                                     : JobDelivery::Queue;
            if (r.mode != JobDelivery::Launch && r.mode != mode)
                return Usage(QStringLiteral("--print, --here and --queue exclude each other"));
            r.mode = mode;
        } else
            return Usage(QStringLiteral("unknown option ") + QString::fromUtf8(a));
    }
    if (help || version)
        return Asking(help ? StartAction::Help : StartAction::Version);
    const int bad = FirstNotUtf8(operands);
    for (int i = 0; i < operands.size(); ++i)
        r.startup << (i == bad ? QString() : QString::fromUtf8(operands[i]));
    if (!options) {
        if (bad >= 0)
            r.message = NotUtf8Message(operands[bad]);
        return r;
    }
    r = Validated(r, listPresets, encode);
    if (r.action == StartAction::Encode && bad >= 0) {
        r.action = StartAction::Refused;
        r.message = NotUtf8Message(operands[bad]);
    }
    return r;
}

int RunBatch(const StartRequest& request)
{
    switch (request.action) {
    case StartAction::Help:
        return WriteOut(UsageText(), request.outputClosed);
    case StartAction::Version:
        return WriteOut(("Corvane " + FileVersionText(QCoreApplication::applicationFilePath(), 0) + '\n').toLocal8Bit(),
                        request.outputClosed);
    case StartAction::ListPresets: {
        QString names;
        for (const QString& name : PresetNames(request.startup.first()))
            names += name + '\n';
        return WriteOut(names.toLocal8Bit(), request.outputClosed);
    }
    case StartAction::UsageError:
        return UsageError(request.message);
    case StartAction::Refused:
        Print(stderr, QStringLiteral("corvane: ") + request.message + '\n');
        return 1;
    case StartAction::Encode:
        return Encode(request);
    case StartAction::Window:
        break;
    }
    return UsageError(QStringLiteral("nothing to do"));
}

void OpenWindow(TfrmMain& window, const StartRequest& request)
{
    window.SetStartupArguments(request.startup);
    window.show();
    if (!request.message.isEmpty())
        Messages().Warning(request.message);
}

QString NoDisplayMessage()
{
    return QStringLiteral("corvane: no display to show the window on; to encode without it, use --encode with "
                          "--here or --print (see corvane --help)");
}
