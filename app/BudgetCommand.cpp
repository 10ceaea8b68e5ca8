#include "BudgetCommand.h"

#include "DiscBudget.h"

#include <QRegularExpression>

#include <cstdio>

namespace {

const char* const kBudgetUsage =
    "Usage: corvane budget --disc bd25|bd50|bd100|SIZE_MB --duration HH:MM:SS\n"
    "                      [--audio KBPS]... [--reserve PERCENT] [--max KBPS]\n"
    "\n"
    "Writes the average video bitrate in kb/s that fills the disc: its bytes less the\n"
    "reserve (default 2 percent) for everything that is not the main title, less the\n"
    "transport-stream overhead (184 of every 192 bytes carry data), less the audio\n"
    "tracks (one --audio each), capped at --max. SIZE_MB counts 1,000,000 bytes.\n"
    "Exit status: 0 the bitrate was written; 1 no bitrate fits; 2 a usage error.\n";

BudgetOutcome Usage(const QString& why)
{
    return {2, why + QStringLiteral("\n\n") + QString::fromLatin1(kBudgetUsage)};
}

// A whole number in [min, max], or -1.
qint64 ReadWhole(const QString& text, qint64 min, qint64 max)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,12}$"));
    if (!digits.match(text).hasMatch())
        return -1;
    const qint64 v = text.toLongLong();
    return v < min || v > max ? -1 : v;
}

// "2", "2.5" or "2,25" percent in hundredths; -1 when not one.
int ReadPercent(const QString& text)
{
    static const QRegularExpression form(QStringLiteral("^([0-9]{1,3})(?:[.,]([0-9]{1,2}))?$"));
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch())
        return -1;
    const QString fraction = m.captured(2).leftJustified(2, QLatin1Char('0'));
    return m.captured(1).toInt() * kReserveScale + fraction.toInt();
}

} // namespace

bool IsBudgetCommand(const QList<QByteArray>& args)
{
    return !args.isEmpty() && args.first() == "budget";
}

BudgetOutcome ComputeBudget(const QList<QByteArray>& args)
{
    BudgetRequest request;
    QString disc, duration;
    bool bd66 = false;
    for (int i = 0; i < args.size(); ++i) {
        const QByteArray& option = args[i];
        if (option == "--help" || option == "-h")
            return {0, QString::fromLatin1(kBudgetUsage)};
        const bool known = option == "--disc" || option == "--duration" || option == "--audio" ||
                           option == "--reserve" || option == "--max";
        if (!known)
            return Usage(QStringLiteral("unknown argument ") + QString::fromUtf8(option));
        if (i + 1 == args.size())
            return Usage(QString::fromUtf8(option) + QStringLiteral(" needs a value"));
        const QString value = QString::fromUtf8(args[++i]);
        if (option == "--disc" || option == "--duration") {
            QString& slot = option == "--disc" ? disc : duration;
            if (!slot.isNull())
                return Usage(QString::fromUtf8(option) + QStringLiteral(" given twice"));
            slot = value;
        } else if (option == "--audio") {
            const qint64 kbps = ReadWhole(value, 0, 100000000);
            if (kbps < 0)
                return Usage(QStringLiteral("--audio takes a bitrate in kb/s: ") + value);
            request.audioKbps << kbps;
        } else if (option == "--reserve") {
            request.reserveHundredths = ReadPercent(value);
            if (request.reserveHundredths < 0 || request.reserveHundredths >= 100 * kReserveScale)
                return Usage(QStringLiteral("--reserve takes a percentage from 0 to below 100, at most two decimals: ") +
                             value);
        } else {
            request.maxKbps = ReadWhole(value, 1, 100000000);
            if (request.maxKbps < 0)
                return Usage(QStringLiteral("--max takes a bitrate in kb/s above 0: ") + value);
        }
    }
    if (disc.isNull() || duration.isNull())
        return Usage(QStringLiteral("--disc and --duration are both needed"));
    if (const DiscCapacity* known = FindDisc(disc)) {
        request.discBytes = known->bytes;
    } else if (disc.compare(QLatin1String("bd66"), Qt::CaseInsensitive) == 0) {
        bd66 = true;
    } else {
        const qint64 mb = ReadWhole(disc, 1, kMaxDiscBytes / kBytesPerMB);
        if (mb < 0)
            return Usage(QStringLiteral("--disc takes bd25, bd50, bd100 or a size in MB from 1 to 1000000000: ") + disc);
        request.discBytes = mb * kBytesPerMB;
    }
    request.seconds = DurationSeconds(duration);
    if (request.seconds < 0)
        return Usage(QStringLiteral("--duration takes HH:MM:SS: ") + duration);
    if (bd66)
        return {1, QStringLiteral("no published byte count for a BD-66 disc was found; give its size in MB instead")};
    const BudgetResult result = VideoBudget(request);
    if (!result.ok)
        return {1, result.message};
    return {0, QString::number(result.videoKbps) + QLatin1Char('\n')};
}

int RunBudget(const QList<QByteArray>& args)
{
    const BudgetOutcome outcome = ComputeBudget(args);
    if (outcome.exitStatus == 0) {
        std::fputs(outcome.text.toLocal8Bit().constData(), stdout);
        std::fflush(stdout);
    } else {
        std::fprintf(stderr, "corvane: %s\n", outcome.text.toLocal8Bit().constData());
    }
    return outcome.exitStatus;
}
