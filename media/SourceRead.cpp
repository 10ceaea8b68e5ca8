#include "SourceRead.h"

#include "MediaProbe.h"
#include "MediaRead.h"

#include <QFileInfo>

namespace {

const QList<TMediaField> kFields = {
    {TStreamKind::Video, QStringLiteral("Width")},
    {TStreamKind::Video, QStringLiteral("Height")},
    {TStreamKind::Video, QStringLiteral("BitDepth")},
    {TStreamKind::Video, QStringLiteral("ChromaSubsampling")},
    {TStreamKind::Video, QStringLiteral("ScanOrder")},
    {TStreamKind::Video, QStringLiteral("transfer_characteristics")},
    {TStreamKind::Video, QStringLiteral("matrix_coefficients")},
    {TStreamKind::Video, QStringLiteral("HDR_Format")},
    {TStreamKind::Audio, QStringLiteral("Format")},
    {TStreamKind::Audio, QStringLiteral("Channel(s)")},
    {TStreamKind::Audio, QStringLiteral("SamplingRate")},
    // What the probe reads, so that its rules for rate and length serve here too.
    {TStreamKind::Video, QStringLiteral("colour_primaries")},
    {TStreamKind::Video, QStringLiteral("ScanType")},
    {TStreamKind::Video, QStringLiteral("FrameRate")},
    {TStreamKind::Video, QStringLiteral("Duration")},
    {TStreamKind::General, QStringLiteral("Duration")},
    {TStreamKind::Video, QStringLiteral("FrameCount")},
    {TStreamKind::General, QStringLiteral("FrameCount")},
};

} // namespace

TSourceFacts ReadSourceFacts(const QString& path)
{
    TSourceFacts facts;
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return facts;
    facts.state = TSourceState::Unreadable;
    const TMediaRead read = ReadMediaFields(path, kFields);
    if (read.status != TMediaReadStatus::Done || read.fields.size() != kFields.size())
        return facts;
    const auto get = [&](TStreamKind kind, const QString& parameter) {
        for (qsizetype i = 0; i < kFields.size(); ++i)
            if (kFields[i].kind == kind && kFields[i].parameter == parameter)
                return read.fields[i];
        return QString();
    };
    const auto number = [&](TStreamKind kind, const char* parameter) {
        // "48000 / 24000" (HE-AAC) and "8 / 6" (DTS-HD): the first is the stream's.
        return get(kind, QString::fromLatin1(parameter)).section(QLatin1Char('/'), 0, 0).trimmed().toInt();
    };

    facts.width = number(TStreamKind::Video, "Width");
    facts.height = number(TStreamKind::Video, "Height");
    facts.hasVideo = facts.width > 0 && facts.height > 0;
    facts.bitDepth = number(TStreamKind::Video, "BitDepth");
    facts.chroma = get(TStreamKind::Video, QStringLiteral("ChromaSubsampling"));
    facts.bottomFieldFirst = get(TStreamKind::Video, QStringLiteral("ScanOrder")).startsWith(QLatin1String("BFF"));
    facts.primaries = get(TStreamKind::Video, QStringLiteral("colour_primaries"));
    facts.transfer = get(TStreamKind::Video, QStringLiteral("transfer_characteristics"));
    facts.matrix = get(TStreamKind::Video, QStringLiteral("matrix_coefficients"));
    facts.hdrFormat = get(TStreamKind::Video, QStringLiteral("HDR_Format"));
    TProbeResult probe;
    ReadProbeFields(get, probe);
    facts.interlaced = probe.interlaced;
    facts.frameRate = probe.frameRate;
    facts.frameCount = probe.frameCount;

    facts.audioFormat = get(TStreamKind::Audio, QStringLiteral("Format"));
    facts.hasAudio = !facts.audioFormat.isEmpty();
    facts.channels = number(TStreamKind::Audio, "Channel(s)");
    facts.samplingRate = number(TStreamKind::Audio, "SamplingRate");

    if (!facts.hasVideo && !facts.hasAudio)
        facts.state = TSourceState::Unreadable;
    else
        facts.state = TSourceState::Read;
    return facts;
}
