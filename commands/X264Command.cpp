#include "X264Command.h"

#include "CommandTable.h"
#include "TwoPassStats.h"
#include "ParamWords.h"
#include "StrToolz.h"

namespace {

struct FrameRateRow {
    const char* item;
    const char* keyint;
    const char* fps;
    long double below;  // auto-detect's bound (CommandTable.h)
    bool interlaceable; // --tff or --fake-interlaced apply
};

constexpr std::array<FrameRateRow, 7> kFrameRates = {{{"23.976", "24", "24000/1001", 23.999L, false},
                                                      {"24", "24", "24/1", 24.5L, false},
                                                      {"25", "25", "25/1", 25.5L, true},
                                                      {"29.97", "30", "30000/1001", 32.0L, true},
                                                      {"50", "50", "50/1", 51.0L, false},
                                                      {"59.94", "60", "60000/1001", 59.999L, false},
                                                      {"60", "60", "60/1", kRestOfRates, false}}};

struct AspectRow {
    const char* item;
    const char* sar;
};

constexpr std::array<AspectRow, 2> kAspects = {{{"16:9", "1:1"}, {"4:3 (for 1440x1080)", "4:3"}}};

constexpr std::array kDemuxers = {"auto", "raw", "y4m", "avs", "lavf"};
constexpr std::array kTunes = {"-", "film", "animation", "grain", "stillimage", "psnr", "ssim", "fastdecode",
                               "zerolatency"};

// The item at the index, or an empty text with the refusal set.
QString Pick(const QStringList& items, int index, const char* refusal, QString& error)
{
    if (InTable(items, index))
        return items[index];
    if (error.isEmpty())
        error = QString::fromLatin1(refusal);
    return {};
}

} // namespace

QStringList X264DemuxerItems() { return ItemsOf(kDemuxers); }
QStringList X264SpeedItems() { return SpeedPresetItems(); }
QStringList X264TuneItems() { return ItemsOf(kTunes); }
QStringList X264FrameRateItems() { return ItemsOf(kFrameRates); }
QStringList X264AspectItems() { return ItemsOf(kAspects); }

X264Rows X264DefaultRows()
{
    constexpr X264Rows rows{RowNamed(kDemuxers, "auto"), RowNamed(kSpeedPresets, "medium"),
                            RowNamed(kTunes, "film"), RowNamed(kFrameRates, "59.94"), RowNamed(kAspects, "16:9")};
    return rows;
}

bool X264Interlaceable(int frameRateIndex)
{
    return InTable(kFrameRates, frameRateIndex) && kFrameRates[frameRateIndex].interlaceable;
}

int X264DetectedFrameRate(long double rate) { return DetectedRow(kFrameRates, rate); }

QString ExtractX264Tune(const QString& params, int* tuneIndex)
{
    QString text = QLatin1Char(' ') + params + QLatin1Char(' ');
    const QStringList tunes = X264TuneItems();
    for (int i = 1; i < tunes.size(); ++i) {
        const QString option = QStringLiteral(" --tune ") + tunes[i] + QLatin1Char(' ');
        if (text.contains(option)) {
            *tuneIndex = i;
            text.replace(option, QStringLiteral(" "));
            break;
        }
    }
    if (text.contains(QStringLiteral(" --tune ")))
        *tuneIndex = 0;
    return TrimBlanks(text);
}

CommandLines X264CommandLines(const X264Options& o, ScriptDialect dialect)
{
    if (!InTable(kFrameRates, o.frameRateIndex))
        return {{}, QStringLiteral("Frame rate not selected.")};
    if (!InTable(kAspects, o.aspectIndex))
        return {{}, QStringLiteral("Aspect ratio not selected.")};
    QString error;
    const QString tune = Pick(X264TuneItems(), o.tuneIndex, "Tune not selected.", error);
    const QString speed = Pick(X264SpeedItems(), o.speedIndex, "Speed/Quality not selected.", error);
    const QString demuxer = Pick(X264DemuxerItems(), o.demuxerIndex, "Demuxer not selected.", error);
    if (!error.isEmpty())
        return {{}, error};
    const ParamText params =
        ParamTextFor(dialect, FlattenParams(o.params), QStringLiteral("\"Other x264 parameters\""));
    if (!params.refusal.isEmpty())
        return {{}, params.refusal};
    const FrameRateRow& rate = kFrameRates[o.frameRateIndex];

    QString p = QuotePathFor(dialect, o.x264Path) + QLatin1Char(' ') + params.text;
    if (o.tuneIndex > 0)
        p += QStringLiteral(" --tune ") + tune;
    p += QStringLiteral(" --bitrate ") + o.bitrate;
    p += QStringLiteral(" --vbv-maxrate ") + o.maxBitrate;
    p += QStringLiteral(" --vbv-bufsize ") + o.bufsize;
    if (o.cbr)
        p += QStringLiteral(" --nal-hrd cbr");
    p += QStringLiteral(" --keyint ");
    p += o.keyFramesAuto ? QString::fromLatin1(rate.keyint)
                         : o.keyFrames + QStringLiteral(" --scenecut 0");
    p += QStringLiteral(" --sar ") + QString::fromLatin1(kAspects[o.aspectIndex].sar);
    p += QStringLiteral(" --preset ") + speed;
    if (o.demuxerIndex > 0)
        p += QStringLiteral(" --demuxer ") + demuxer;
    if (o.setFps)
        p += QStringLiteral(" --fps ") + QString::fromLatin1(rate.fps);
    if (X264Interlaceable(o.frameRateIndex))
        p += o.fakeInterlaced ? QStringLiteral(" --fake-interlaced") : QStringLiteral(" --tff");

    const QString tail = QuotePathFor(dialect, o.outputPath) + QLatin1Char(' ') + QuotePathFor(dialect, o.inputPath);
    if (o.twoPass) {
        p += TwoPassStats(o.outputPath, dialect);
        return {{p + QStringLiteral(" --pass 1 -o ") + tail, p + QStringLiteral(" --pass 2 -o ") + tail}, {}};
    }
    return {{p + QStringLiteral(" -o ") + tail}, {}};
}
