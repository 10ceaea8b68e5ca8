// The x265 page's rules: any target, then UHD Blu-ray.
#include "DiscFormats.h"
#include "GuardEngine.h"
#include "GuardParams.h"
#include "X265Command.h"

#include <QRegularExpression>

namespace {

const QString kParams = QStringLiteral("mParams265");
const QString kHdrParams = QStringLiteral("mParamsHDR");
const QString kMarker = QStringLiteral("| x265");

// The parameter text around the pipe: ffmpeg's output options, then x265's.
struct Pipe {
    QString ffmpeg, x265;
};

Pipe SplitPipe(const QString& params)
{
    const qsizetype at = params.indexOf(kMarker, 0, Qt::CaseInsensitive);
    if (at < 0)
        return {params, params};
    return {params.left(at), params.mid(at + kMarker.size())};
}

// ffmpeg writes raw frames that x265 cannot size or measure by itself.
bool RawPipe(const Pipe& p)
{
    return ParamValue(p.ffmpeg, QStringLiteral("-f")) == QStringLiteral("rawvideo");
}

// The bits per sample of an ffmpeg pixel format: "yuv420p10le" 10, "yuv420p" 8.
int PixFmtBits(const QString& pixFmt)
{
    static const QRegularExpression deep(QStringLiteral("(\\d+)(le|be)$"));
    const QRegularExpressionMatch m = deep.match(pixFmt);
    return m.hasMatch() ? m.captured(1).toInt() : 8;
}

// The same chroma layout at `bits`; 4:2:0 for a format that is no planar YUV.
QString PixFmtAt(const QString& pixFmt, int bits)
{
    static const QRegularExpression planar(QStringLiteral("^yuv4[24][024]p"));
    const QRegularExpressionMatch m = planar.match(pixFmt);
    return (m.hasMatch() ? m.captured(0) : QStringLiteral("yuv420p")) + QString::number(bits) + QStringLiteral("le");
}

// The pipe's bits: the pixel format's, else (raw frames as decoded) the source's
// when known.
std::optional<int> PipeBits(const Pipe& p, const TSourceFacts& s)
{
    const std::optional<QString> pixFmt = ParamValue(p.ffmpeg, QStringLiteral("-pix_fmt"));
    if (pixFmt && !pixFmt->isEmpty())
        return PixFmtBits(*pixFmt);
    if (RawPipe(p) && s.bitDepth > 0)
        return s.bitDepth;
    return std::nullopt;
}

// What the pipe carries, for a message.
QString PipeText(const Pipe& p, int bits)
{
    const std::optional<QString> pixFmt = ParamValue(p.ffmpeg, QStringLiteral("-pix_fmt"));
    if (pixFmt && !pixFmt->isEmpty())
        return QStringLiteral("-pix_fmt %1 pipes %2 bits").arg(*pixFmt).arg(bits);
    return QStringLiteral("ffmpeg pipes the source's %1 bits").arg(bits);
}

// x265 reads raw input at --input-depth, else at 8 bits whatever its profile.
// Source: x265 doc/reST/cli.rst "--input-depth"; here, Debian's x265 3.5 read a
// 10-bit pipe as twice the frames of 8-bit garbage.
int X265InputDepth(const Pipe& p)
{
    const std::optional<QString> depth = ParamValue(p.x265, QStringLiteral("--input-depth"));
    return depth && depth->toInt() > 0 ? depth->toInt() : 8;
}

// A 10-bit pipe into x265 told to read 10 bits.
TGuardFix DepthFix(const Pipe& p, int bits)
{
    const QString pixFmt = PixFmtAt(ParamValue(p.ffmpeg, QStringLiteral("-pix_fmt")).value_or(QString()), bits);
    TGuardFix fix = SetOption(kParams, QStringLiteral("-pix_fmt"), pixFmt);
    if (RawPipe(p))
        fix.steps.append({kParams, QString::number(bits), QStringLiteral("--input-depth")});
    return fix;
}

std::optional<THit> PipeDepth(const TGuardX265& o, const TSourceFacts& s, bool hdrSource)
{
    const Pipe p = SplitPipe(o.params);
    const std::optional<int> bits = PipeBits(p, s);
    if (!bits || *bits >= s.bitDepth || IsHdrTransfer(s.transfer) != hdrSource)
        return std::nullopt;
    const QString what = hdrSource ? QStringLiteral("%1-bit %2").arg(s.bitDepth).arg(s.transfer)
                                   : QStringLiteral("%1-bit").arg(s.bitDepth);
    return THit{QStringLiteral("%1 of the %2 source to x265.").arg(PipeText(p, *bits), what), DepthFix(p, s.bitDepth)};
}

// Unset, or set to a value outside these (names or x265's ordinals), x265 turns
// --uhd-bd off without an error: x265 source/encoder/encoder.cpp; "uhd-bd:
// Disabled" seen here for smpte432, arib-std-b67, bt2020-12, bt2020c, ictcp.
struct UhdColourRow {
    const char* option;
    QStringList accepted;
};

const UhdColourRow kPrimaries{"--colorprim", {"bt709", "1", "bt2020", "9"}};
const UhdColourRow kTransfer{"--transfer", {"bt709", "1", "bt2020-10", "14", "smpte2084", "smpte-st-2084", "16"}};
const UhdColourRow kMatrix{"--colormatrix", {"bt709", "1", "bt2020nc", "9"}};

// `fix` empty: no value to offer.
std::optional<THit> UhdColour(const TGuardX265& o, const UhdColourRow& row, const QString& fix)
{
    const QString name = QString::fromLatin1(row.option);
    if (!o.hdr || !ParamValue(o.params, QStringLiteral("--uhd-bd")))
        return std::nullopt;
    // The HDR text comes after the parameter text on the line: its value wins.
    const std::optional<QString> inHdr = ParamValue(o.hdrParams, name);
    const std::optional<QString> value = inHdr ? inHdr : ParamValue(o.params, name);
    if (value && row.accepted.contains(*value, Qt::CaseInsensitive))
        return std::nullopt;
    const QString message =
        value ? QStringLiteral("%1 %2 turns x265's --uhd-bd off without an error.").arg(name, *value)
              : QStringLiteral("The HDR parameters lack %1: x265 turns --uhd-bd off without an error.").arg(name);
    if (fix.isEmpty())
        return THit{message, {}};
    return THit{message, SetOption(value && !inHdr ? kParams : kHdrParams, name, fix)};
}

const std::array<TGuardRule<TGuardX265>, 14> kRules = {{
    {"x265.input-res", TSeverity::Error, TNeed::Video,
     [](const TGuardX265& o, const TSourceFacts& s) -> std::optional<THit> {
         const Pipe p = SplitPipe(o.params);
         const std::optional<QString> res = ParamValue(p.x265, QStringLiteral("--input-res"));
         if (!RawPipe(p) || !res || res->compare(SizeText(s), Qt::CaseInsensitive) == 0)
             return std::nullopt;
         return THit{QStringLiteral("--input-res %1 differs from the source's %2: x265 would cut the frames wrongly.")
                         .arg(*res, SizeText(s)),
                     SetOption(kParams, QStringLiteral("--input-res"), SizeText(s))};
     }},
    {"x265.pipe-depth-hdr", TSeverity::Error, TNeed::Video,
     [](const TGuardX265& o, const TSourceFacts& s) { return PipeDepth(o, s, true); }},
    {"x265.input-depth", TSeverity::Error, TNeed::Nothing,
     [](const TGuardX265& o, const TSourceFacts& s) -> std::optional<THit> {
         const Pipe p = SplitPipe(o.params);
         const std::optional<int> bits = PipeBits(p, s);
         if (!RawPipe(p) || !bits || *bits == X265InputDepth(p))
             return std::nullopt;
         return THit{QStringLiteral("x265 reads %1-bit input, but %2: the frames would be garbage.")
                         .arg(X265InputDepth(p))
                         .arg(PipeText(p, *bits)),
                     SetOption(kParams, QStringLiteral("--input-depth"), QString::number(*bits))};
     }},
    {"x265.interlaced", TSeverity::Error, TNeed::Video,
     [](const TGuardX265&, const TSourceFacts& s) -> std::optional<THit> {
         if (!s.interlaced)
             return std::nullopt;
         return THit{QStringLiteral("The source is interlaced: the x265 page cannot deinterlace it."), {}};
     }},
    {"x265.pipe-depth", TSeverity::Warning, TNeed::Video,
     [](const TGuardX265& o, const TSourceFacts& s) { return PipeDepth(o, s, false); }},
    {"x265.hdr-off", TSeverity::Warning, TNeed::Video,
     [](const TGuardX265& o, const TSourceFacts& s) -> std::optional<THit> {
         if (o.hdr || !IsHdrTransfer(s.transfer))
             return std::nullopt;
         return THit{QStringLiteral("The source is HDR (%1), but \"HDR\" is not ticked.").arg(s.transfer),
                     SetControl(QStringLiteral("Tick \"HDR\""), QStringLiteral("chbHDR"), QStringLiteral("checked"))};
     }},
    {"x265.hdr-on", TSeverity::Warning, TNeed::Video,
     [](const TGuardX265& o, const TSourceFacts& s) -> std::optional<THit> {
         if (!o.hdr || IsHdrTransfer(s.transfer))
             return std::nullopt;
         const QString transfer = s.transfer.isEmpty() ? QStringLiteral("not given") : s.transfer;
         return THit{QStringLiteral("\"HDR\" is ticked, but the source is SDR (transfer %1).").arg(transfer),
                     SetControl(QStringLiteral("Untick \"HDR\""), QStringLiteral("chbHDR"), QStringLiteral("unchecked"))};
     }},
    {"x265.frame-rate", TSeverity::Warning, TNeed::Video,
     [](const TGuardX265& o, const TSourceFacts& s) -> std::optional<THit> {
         const QStringList items = X265FrameRateItems();
         if (!RateDiffers(items, o.frameRateIndex, s))
             return std::nullopt;
         return THit{QStringLiteral("Frame rate %1 differs from the source's %2: ffmpeg would drop or repeat frames.")
                         .arg(items.value(o.frameRateIndex), RateText(s.frameRate)),
                     RateFix(items, QStringLiteral("cmbFramerate265"), s)};
     }},
    // UHD Blu-ray from here on. Sizes: x265 source/encoder/encoder.cpp (uhd-bd
    // checks), tsMuxer tsMuxer/tsPacket.cpp.
    {"uhd.uhd-bd", TSeverity::Warning, TNeed::Nothing,
     [](const TGuardX265& o, const TSourceFacts&) -> std::optional<THit> {
         if (ParamValue(o.params, QStringLiteral("--uhd-bd")))
             return std::nullopt;
         return THit{QStringLiteral("The x265 parameters lack --uhd-bd."),
                     SetOption(kParams, QStringLiteral("--uhd-bd"), {})};
     }},
    {"uhd.size", TSeverity::Warning, TNeed::Video,
     [](const TGuardX265&, const TSourceFacts& s) -> std::optional<THit> {
         if (IsUhdBluRaySize(s.width, s.height))
             return std::nullopt;
         return THit{QStringLiteral("UHD Blu-ray takes 3840x2160 or 1920x1080, not %1.").arg(SizeText(s)), {}};
     }},
    {"uhd.colorprim", TSeverity::Warning, TNeed::Nothing,
     [](const TGuardX265& o, const TSourceFacts&) { return UhdColour(o, kPrimaries, QStringLiteral("bt2020")); }},
    {"uhd.transfer", TSeverity::Warning, TNeed::Nothing,
     [](const TGuardX265& o, const TSourceFacts& s) {
         // The disc carries no HLG: no transfer to offer for such a source.
         const bool hlg = s.transfer.contains(QLatin1String("HLG")) || s.transfer.contains(QLatin1String("B67"));
         return UhdColour(o, kTransfer, hlg ? QString() : QStringLiteral("smpte2084"));
     }},
    {"uhd.colormatrix", TSeverity::Warning, TNeed::Nothing,
     [](const TGuardX265& o, const TSourceFacts&) {
         return UhdColour(o, kMatrix, QStringLiteral("bt2020nc"));
     }},
    // Peak video bitrate 100 Mb/s: myce.com news "ultra-hd-blu-ray-standard-now-completed";
    // --uhd-bd does not cap it (x265 encoder.cpp; CRF gave 160000/160000 here).
    {"uhd.max-bitrate", TSeverity::Warning, TNeed::Nothing,
     [](const TGuardX265& o, const TSourceFacts&) -> std::optional<THit> {
         if (o.maxBitrate <= kUhdMostBitrateKbps)
             return std::nullopt;
         return THit{QStringLiteral("Max bitrate %1 kb/s is above UHD Blu-ray's %2 kb/s.").arg(o.maxBitrate).arg(kUhdMostBitrateKbps),
                     SetControl(QStringLiteral("Max bitrate %1").arg(kUhdMostBitrateKbps), QStringLiteral("edMaxBitrate265"),
                                QString::number(kUhdMostBitrateKbps))};
     }},
}};

} // namespace

TGuardReport CheckX265(const TGuardX265& o, const TSourceFacts& source, bool discRules)
{
    return RunRules(kRules, o, source, discRules);
}
