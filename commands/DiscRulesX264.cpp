// The x264 page's rules: a stream that breaks, then Blu-ray.
#include "DiscFormats.h"
#include "GuardEngine.h"
#include "GuardParams.h"
#include "X264Command.h"

namespace {

const QString kRateList = QStringLiteral("cmbFrameRate264");
const QString kFake = QStringLiteral("chbFakeInterlaced");

const TBdVideoFormat* BdFormatOf(const TSourceFacts& s)
{
    return FindBluRayFormat(s.width, s.height, s.frameRate, s.interlaced);
}

// The page writes --tff at 25 and 29.97 unless fake-interlaced is ticked.
bool PageTff(const TGuardX264& o)
{
    return X264Interlaceable(o.frameRateIndex) && !o.fakeInterlaced;
}

bool CodedInterlaced(const TGuardX264& o)
{
    for (const char* option : {"--tff", "--bff", "--interlaced"})
        if (ParamValue(o.params, QString::fromLatin1(option)))
            return true;
    return PageTff(o);
}

// The frame-rate item for the source's rate with fake-interlaced as asked.
std::optional<TGuardFix> InterlaceFix(const TSourceFacts& s, bool fake)
{
    std::optional<TGuardFix> fix = RateFix(X264FrameRateItems(), kRateList, s);
    if (!fix)
        return std::nullopt;
    const QString state = fake ? QStringLiteral("checked") : QStringLiteral("unchecked");
    fix->caption += fake ? QStringLiteral(", fake-interlaced") : QStringLiteral(", interlaced");
    fix->steps.append({kFake, state, {}});
    return fix;
}

QString ScanLetter(const TSourceFacts& s)
{
    return s.interlaced ? QStringLiteral("i") : QStringLiteral("p");
}

// SAR by width: libBlu src/codec/h264/h264_data.c; MeGUI. The page's aspect items
// give 1:1 (index 0) and 4:3 (index 1).
struct SarRow {
    int width, height;
    const char* sar;
    int aspectIndex; // -1: no item of the page gives it
};

constexpr std::array<SarRow, 5> kSars = {{{1920, 1080, "1:1", 0},
                                         {1280, 720, "1:1", 0},
                                         {1440, 1080, "4:3", 1},
                                         {720, 576, "12:11 or 16:11", -1},
                                         {720, 480, "10:11 or 40:33", -1}}};

const std::array<TGuardRule<TGuardX264>, 12> kRules = {{
    {"x264.fps", TSeverity::Error, TNeed::Video,
     [](const TGuardX264& o, const TSourceFacts& s) -> std::optional<THit> {
         const QStringList items = X264FrameRateItems();
         if (!o.setFps || !RateDiffers(items, o.frameRateIndex, s))
             return std::nullopt;
         return THit{QStringLiteral("\"Set fps\" gives %1 fps, the source has %2: the stream would play at the wrong speed.")
                         .arg(items.value(o.frameRateIndex), RateText(s.frameRate)),
                     RateFix(items, kRateList, s)};
     }},
    {"x264.interlaced", TSeverity::Error, TNeed::Video,
     [](const TGuardX264& o, const TSourceFacts& s) -> std::optional<THit> {
         if (!s.interlaced || CodedInterlaced(o))
             return std::nullopt;
         return THit{QStringLiteral("The source is interlaced, but x264 would encode its frames as progressive."),
                     InterlaceFix(s, false)};
     }},
    {"x264.field-order", TSeverity::Error, TNeed::Video,
     [](const TGuardX264& o, const TSourceFacts& s) -> std::optional<THit> {
         if (!s.interlaced || !s.bottomFieldFirst || !(PageTff(o) || ParamValue(o.params, QStringLiteral("--tff"))))
             return std::nullopt;
         return THit{QStringLiteral("The source is bottom field first, but x264 is told --tff: the fields would play "
                                    "in the wrong order."),
                     {}};
     }},
    {"bd.format", TSeverity::Warning, TNeed::Video,
     [](const TGuardX264&, const TSourceFacts& s) -> std::optional<THit> {
         if (s.frameRate <= 0 || BdFormatOf(s))
             return std::nullopt;
         return THit{QStringLiteral("%1 at %2%3 is not a Blu-ray format.")
                         .arg(SizeText(s), RateText(s.frameRate), ScanLetter(s)),
                     {}};
     }},
    {"bd.fake-interlaced", TSeverity::Warning, TNeed::Video,
     [](const TGuardX264& o, const TSourceFacts& s) -> std::optional<THit> {
         const TBdVideoFormat* f = BdFormatOf(s);
         if (!f || !f->fakeOnly || ((o.frameRateIndex == 2 || o.frameRateIndex == 3) && o.fakeInterlaced))
             return std::nullopt;
         return THit{QStringLiteral("%1 at %2p is a Blu-ray format only as fake-interlaced.")
                         .arg(SizeText(s), RateText(s.frameRate)),
                     InterlaceFix(s, true)};
     }},
    {"bd.frame-rate", TSeverity::Warning, TNeed::Video,
     [](const TGuardX264& o, const TSourceFacts& s) -> std::optional<THit> {
         const QStringList items = X264FrameRateItems();
         if (o.setFps || !RateDiffers(items, o.frameRateIndex, s))
             return std::nullopt;
         return THit{QStringLiteral("Frame rate %1 differs from the source's %2.")
                         .arg(items.value(o.frameRateIndex), RateText(s.frameRate)),
                     RateFix(items, kRateList, s)};
     }},
    // libBlu H264_BDAV_MAX_BITRATE and _CPB_SIZE; MeGUI's Blu-ray device.
    {"bd.max-bitrate", TSeverity::Warning, TNeed::Nothing,
     [](const TGuardX264& o, const TSourceFacts&) -> std::optional<THit> {
         if (o.maxBitrate <= kBdMostBitrateKbps)
             return std::nullopt;
         return THit{QStringLiteral("Max bitrate %1 kb/s is above Blu-ray's %2 kb/s.").arg(o.maxBitrate).arg(kBdMostBitrateKbps),
                     SetControl(QStringLiteral("Max bitrate %1").arg(kBdMostBitrateKbps), QStringLiteral("edMaxBitrate264"),
                                QString::number(kBdMostBitrateKbps))};
     }},
    {"bd.bufsize", TSeverity::Warning, TNeed::Nothing,
     [](const TGuardX264& o, const TSourceFacts&) -> std::optional<THit> {
         if (o.bufsize <= kBdMostBufferKbit)
             return std::nullopt;
         return THit{QStringLiteral("Bufsize %1 kb/s is above Blu-ray's %2 kb/s.").arg(o.bufsize).arg(kBdMostBufferKbit),
                     SetControl(QStringLiteral("Bufsize %1").arg(kBdMostBufferKbit), QStringLiteral("edBufsize264"),
                                QString::number(kBdMostBufferKbit))};
     }},
    // At most about one second: libBlu src/codec/h264/h264_checks.c.
    {"bd.keyint", TSeverity::Warning, TNeed::Nothing,
     [](const TGuardX264& o, const TSourceFacts&) -> std::optional<THit> {
         const QStringList items = X264FrameRateItems();
         const int most = static_cast<int>(std::ceil(ItemRate(items, o.frameRateIndex)));
         if (o.keyFramesAuto || most <= 0 || o.keyFrames <= most)
             return std::nullopt;
         return THit{QStringLiteral("A key frame every %1 frames is more than one second at %2 fps (Blu-ray: %3).")
                         .arg(o.keyFrames)
                         .arg(items.value(o.frameRateIndex))
                         .arg(most),
                     SetControl(QStringLiteral("Keyframes %1").arg(most), QStringLiteral("edKeyFrames"),
                                QString::number(most))};
     }},
    {"bd.sar", TSeverity::Warning, TNeed::Video,
     [](const TGuardX264& o, const TSourceFacts& s) -> std::optional<THit> {
         for (const SarRow& row : kSars) {
             if (row.width != s.width || row.height != s.height || row.aspectIndex == o.aspectIndex)
                 continue;
             const QStringList items = X264AspectItems();
             const QString message = QStringLiteral("\"%1\" does not fit %2: Blu-ray takes SAR %3 there.")
                                         .arg(items.value(o.aspectIndex), SizeText(s), QLatin1String(row.sar));
             if (row.aspectIndex < 0)
                 return THit{message, {}};
             return THit{message, SetControl(QStringLiteral("Aspect %1").arg(items.value(row.aspectIndex)),
                                             QStringLiteral("cmbAspectRation"), items.value(row.aspectIndex))};
         }
         return std::nullopt;
     }},
    // What --bluray-compat sets and leaves: x264 encoder/encoder.c.
    {"bd.bluray-compat", TSeverity::Warning, TNeed::Nothing,
     [](const TGuardX264& o, const TSourceFacts&) -> std::optional<THit> {
         if (ParamValue(o.params, QStringLiteral("--bluray-compat")))
             return std::nullopt;
         return THit{QStringLiteral("The x264 parameters lack --bluray-compat."),
                     SetOption(QStringLiteral("mParams264"), QStringLiteral("--bluray-compat"), {})};
     }},
    // High profile, level at most 4.1: libBlu checkH264LevelIdcCompliance.
    {"bd.level", TSeverity::Warning, TNeed::Nothing,
     [](const TGuardX264& o, const TSourceFacts&) -> std::optional<THit> {
         const std::optional<QString> level = ParamValue(o.params, QStringLiteral("--level"));
         if (!level || level->isEmpty() || LevelIdc(*level) <= kBdMostLevelIdc)
             return std::nullopt;
         return THit{QStringLiteral("--level %1 is above Blu-ray's 4.1.").arg(*level),
                     SetOption(QStringLiteral("mParams264"), QStringLiteral("--level"), QStringLiteral("4.1"))};
     }},
}};

} // namespace

TGuardReport CheckX264(const TGuardX264& o, const TSourceFacts& source, bool discRules)
{
    return RunRules(kRules, o, source, discRules);
}
