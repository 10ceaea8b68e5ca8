#include "X265Command.h"

#include "CommandTable.h"
#include "TwoPassStats.h"
#include "ParamWords.h"
#include "StrToolz.h"

namespace {

struct FrameRateRow {
    const char* item;
    const char* keyint;
    const char* rate;  // after ffmpeg's -r and after x265's --fps
    long double below; // auto-detect's bound (CommandTable.h); 29.97 falls to 50
};

constexpr std::array<FrameRateRow, 6> kFrameRates = {{{"23.976", "24", "24000/1001", 23.999L},
                                                      {"24", "24", "24/1", 24.5L},
                                                      {"25", "25", "25/1", 25.5L},
                                                      {"50", "50", "50/1", 51.5L},
                                                      {"59.94", "60", "60000/1001", 59.999L},
                                                      {"60", "60", "60/1", kRestOfRates}}};

constexpr std::array kTunes = {"-", "animation", "grain", "psnr", "ssim", "fastdecode", "fast-decode",
                               "zerolatency", "zero-latency"};

const QString kMarker = QStringLiteral("| x265");

const QString kSdrColour =
    QStringLiteral("--colorprim \"bt709\" --transfer \"bt709\" --colormatrix \"bt709\"");

// The first marker in any case becomes the pipe into the x265 path; later ones stay.
// The text before it holds ffmpeg's words, the text after it x265's.
ParamText PipeIntoX265(const QString& params, const QString& x265Path, ScriptDialect dialect)
{
    const QString box = QStringLiteral("\"Other x265 parameters\"");
    const qsizetype at = params.indexOf(kMarker, 0, Qt::CaseInsensitive);
    const qsizetype after = at + kMarker.size();
    const ParamText ffmpeg = ParamTextFor(dialect, params.left(at), box);
    const ParamText x265 = ParamTextFor(dialect, params.mid(after), box, after + 1);
    for (const ParamText& side : {ffmpeg, x265})
        if (!side.refusal.isEmpty())
            return side;
    return {ffmpeg.text + QStringLiteral("| ") + QuotePathFor(dialect, x265Path) + x265.text, {}};
}

} // namespace

QStringList X265FrameRateItems() { return ItemsOf(kFrameRates); }
QStringList X265SpeedItems() { return SpeedPresetItems(); }
QStringList X265TuneItems() { return ItemsOf(kTunes); }

X265Rows X265DefaultRows()
{
    constexpr X265Rows rows{RowNamed(kFrameRates, "23.976"), RowNamed(kSpeedPresets, "medium"),
                            RowNamed(kTunes, "-")};
    return rows;
}

int X265DetectedFrameRate(long double rate) { return DetectedRow(kFrameRates, rate); }

CommandLines X265CommandLines(const X265Options& o, ScriptDialect dialect)
{
    const QString params = FlattenParams(o.params);
    // Only the exact spelling passes, though any spelling is replaced below.
    if (!params.contains(kMarker))
        return {{}, QStringLiteral("\"| x265\" not found in other x265 parameters.")};
    if (!InTable(kFrameRates, o.frameRateIndex))
        return {{}, QStringLiteral("Frame rate not selected.")};
    const QStringList speeds = X265SpeedItems();
    if (!InTable(speeds, o.speedIndex))
        return {{}, QStringLiteral("Speed/Quality not selected.")};
    const QStringList tunes = X265TuneItems();
    if (!InTable(tunes, o.tuneIndex))
        return {{}, QStringLiteral("Tune not selected.")};
    const QString rate = QString::fromLatin1(kFrameRates[o.frameRateIndex].rate);
    const ParamText piped = PipeIntoX265(params, o.x265Path, dialect);
    if (!piped.refusal.isEmpty())
        return {{}, piped.refusal};
    const ParamText colour = o.hdr ? ParamTextFor(dialect, FlattenParams(o.hdrParams),
                                                  QStringLiteral("\"HDR x265 parameters\""))
                                   : ParamText{kSdrColour, {}};
    if (!colour.refusal.isEmpty())
        return {{}, colour.refusal};

    QString p = QuotePathFor(dialect, o.ffmpegPath) + QStringLiteral(" -i ") + QuotePathFor(dialect, o.inputPath);
    p += QStringLiteral(" -r ") + rate + QLatin1Char(' ') + piped.text;
    if (o.tuneIndex > 0)
        p += QStringLiteral(" --tune ") + tunes[o.tuneIndex];
    p += QStringLiteral(" --bitrate ") + o.bitrate;
    p += QStringLiteral(" --vbv-maxrate ") + o.maxBitrate;
    p += QStringLiteral(" --vbv-bufsize ") + o.bufsize;
    p += QStringLiteral(" --keyint ") + QString::fromLatin1(kFrameRates[o.frameRateIndex].keyint);
    p += QStringLiteral(" --fps ") + rate;
    p += QStringLiteral(" --preset ") + speeds[o.speedIndex];
    p += QLatin1Char(' ') + colour.text;

    const QString output = QuotePathFor(dialect, o.outputPath);
    if (o.twoPass)
        return {{p + TwoPassStats(o.outputPath, dialect) + QStringLiteral(" --pass 1 --output ") + output,
                 p + TwoPassStats(o.outputPath, dialect) + QStringLiteral(" --pass 2 --output ") + output},
                {}};
    return {{p + QStringLiteral(" --output ") + output}, {}};
}
