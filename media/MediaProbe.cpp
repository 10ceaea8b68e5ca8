#include "MediaProbe.h"

#include "DateTimeToolz.h"
#include "MediaRead.h"
#include "Messages.h"
#include "NumToolz.h"

#include <QFileInfo>

#include <limits>

namespace {

// Fewer frames than this do not count as a length.
constexpr qint64 kFewFrames = 10;

// A value out of the 64-bit range leaves `target` as it was.
void RoundInto(long double value, qint64& target)
{
    try {
        target = RoundHalfEven(value);
    } catch (const EConvertError&) {
    }
}

QString VideoOrGeneral(const TFieldReader& get, const QString& parameter)
{
    const QString video = get(TStreamKind::Video, parameter);
    return video.isEmpty() ? get(TStreamKind::General, parameter) : video;
}

} // namespace

bool IsInterlacedScan(const QString& scanType)
{
    // MediaInfo names interlaced H.264 by its coding: frame-level (PAFF) or
    // macroblock-level (MBAFF) field pairs are interlaced all the same.
    const QString scan = scanType.toLower();
    return scan == QLatin1String("interlaced") || scan == QLatin1String("mbaff") || scan == QLatin1String("paff");
}

bool ReadProbeFields(const TFieldReader& get, TProbeResult& result)
{
    const QString primaries = get(TStreamKind::Video, QStringLiteral("colour_primaries"));
    result.hdr = primaries.contains(QLatin1String("2020")) || primaries.contains(QLatin1String(" P3"));

    result.interlaced = IsInterlacedScan(get(TStreamKind::Video, QStringLiteral("ScanType")));

    const QString rate = get(TStreamKind::Video, QStringLiteral("FrameRate"));
    if (!rate.isEmpty())
        result.frameRate = ParseLooseFloat(rate, 0);

    qint64 durationFrames = 0;
    const QString duration = VideoOrGeneral(get, QStringLiteral("Duration"));
    if (!duration.isEmpty())
        RoundInto(ParseLooseFloat(duration, 0) / 1000 * result.frameRate, durationFrames);

    const QString count = VideoOrGeneral(get, QStringLiteral("FrameCount"));
    if (!count.isEmpty())
        RoundInto(ParseLooseFloat(count, 0), result.frameCount);

    if (result.frameCount < kFewFrames && durationFrames > kFewFrames)
        result.frameCount = durationFrames;
    return !rate.isEmpty();
}

TProbeResult ProbeMedia(const QString& path)
{
    TProbeResult result;
    if (!QFileInfo(path).isFile())
        return result;
    // Every field the probe may ask for, read in one request.
    const QList<TMediaField> fields = {
        {TStreamKind::Video, QStringLiteral("colour_primaries")}, {TStreamKind::Video, QStringLiteral("ScanType")},
        {TStreamKind::Video, QStringLiteral("FrameRate")},        {TStreamKind::Video, QStringLiteral("Duration")},
        {TStreamKind::General, QStringLiteral("Duration")},       {TStreamKind::Video, QStringLiteral("FrameCount")},
        {TStreamKind::General, QStringLiteral("FrameCount")}};
    const TMediaRead read = ReadMediaFields(path, fields);
    if (read.status == TMediaReadStatus::TimedOut)
        return result; // the reader said so
    bool gotRate = false;
    try {
        gotRate = ReadProbeFields([&](TStreamKind kind, const QString& parameter) {
            for (int i = 0; i < fields.size(); ++i)
                if (fields[i].kind == kind && fields[i].parameter == parameter) {
                    if (i >= read.fields.size())
                        throw EMediaInfoError("the request ended before this field");
                    return read.fields[i];
                }
            throw EMediaInfoError("a field not read");
        }, result);
    } catch (const EMediaInfoError&) {
        // Whatever went wrong, the user hears of it once, as of a missing frame rate.
        gotRate = false;
    }
    if (!gotRate)
        Messages().Info(QStringLiteral("Error getting frame rate."));
    return result;
}

QString ProbeDurationText(const TProbeResult& probe)
{
    if (probe.frameCount <= kFewFrames || probe.frameRate <= kFewFrames)
        return {};
    qint64 rate = 0;
    RoundInto(probe.frameRate, rate);
    if (rate <= 0 || rate > std::numeric_limits<qint32>::max())
        return {};
    TTimeParts parts{};
    SplitFrameCount(static_cast<qint32>(rate), false, probe.frameCount, parts);
    return FormatTimeCode(parts, false, false);
}
