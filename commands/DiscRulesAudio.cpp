// The Audio page's rules: a stream that breaks, then Blu-ray.
#include "AudioCommand.h"
#include "DiscFormats.h"
#include "GuardEngine.h"

#include <QFileInfo>

namespace {

// The codec ffmpeg's line asks for: the output's extension, as the builder takes it.
bool FFMpegWritesAc3(const TGuardAudio& o)
{
    return o.ffmpeg && !o.core && QFileInfo(o.outputPath).suffix().compare(QLatin1String("ac3"), Qt::CaseInsensitive) == 0;
}

const std::array<TGuardRule<TGuardAudio>, 4> kRules = {{
    // Only a file whose video the reader knows: one it cannot place at all (raw PCM)
    // may still be audio the tool reads.
    {"audio.no-audio", TSeverity::Error, TNeed::Nothing,
     [](const TGuardAudio& o, const TSourceFacts& s) -> std::optional<THit> {
         if (s.state != TSourceState::Read || !s.hasVideo || s.hasAudio)
             return std::nullopt;
         return THit{QStringLiteral("The source has no audio stream: %1 would find nothing to encode.")
                         .arg(o.ffmpeg ? QLatin1String("ffmpeg") : QLatin1String("eac3to")),
                     std::nullopt};
     }},
    {"audio.ac3-bitrate", TSeverity::Error, TNeed::Nothing,
     [](const TGuardAudio& o, const TSourceFacts&) -> std::optional<THit> {
         const QString bitrate = AudioBitrateItems().value(o.bitrateIndex);
         if (!FFMpegWritesAc3(o) || bitrate.toInt() <= kAc3MostBitrateKbps)
             return std::nullopt;
         const QString most = QString::number(kAc3MostBitrateKbps);
         return THit{QStringLiteral("AC-3 at %1 kb/s: ffmpeg would write %2 kb/s without a word.").arg(bitrate, most),
                     SetControl(QStringLiteral("Bitrate ") + most, QStringLiteral("cmbAudBitrate"), most)};
     }},
    {"audio.dts-core", TSeverity::Error, TNeed::Audio,
     [](const TGuardAudio& o, const TSourceFacts& s) -> std::optional<THit> {
         if (!o.core || s.audioFormat.startsWith(QLatin1String("DTS")))
             return std::nullopt;
         return THit{QStringLiteral("\"Extract core\" needs a DTS source, not %1.").arg(s.audioFormat),
                     SetControl(QStringLiteral("Untick \"Extract core\""), QStringLiteral("chbAudCore"),
                                QStringLiteral("unchecked"))};
     }},
    {"bd.sample-rate", TSeverity::Warning, TNeed::Audio,
     [](const TGuardAudio& o, const TSourceFacts& s) -> std::optional<THit> {
         if (o.resampleIndex != 0 || s.samplingRate <= 0 || IsBluRaySamplingRate(s.samplingRate))
             return std::nullopt;
         return THit{QStringLiteral("The source is sampled at %1 Hz; Blu-ray takes 48000 or 96000 Hz.").arg(s.samplingRate),
                     SetControl(QStringLiteral("Resample 48000"), QStringLiteral("cmbAudResample"),
                                QStringLiteral("48000"))};
     }},
}};

} // namespace

TGuardReport CheckAudio(const TGuardAudio& o, const TSourceFacts& source, bool discRules)
{
    return RunRules(kRules, o, source, discRules);
}
