// The Dolby Vision page's rules: the script is handed the page's rate and frame
// range, which must be the source's.
#include "DVCommand.h"
#include "GuardEngine.h"

namespace {

const std::array<TGuardRule<TGuardDV>, 2> kRules = {{
    {"dv.frame-rate", TSeverity::Error, TNeed::Video,
     [](const TGuardDV& o, const TSourceFacts& s) -> std::optional<THit> {
         const QStringList items = DVFrameRateItems();
         if (!RateDiffers(items, o.frameRateIndex, s))
             return std::nullopt;
         return THit{QStringLiteral("Frame rate %1 differs from the source's %2.")
                         .arg(items.value(o.frameRateIndex), RateText(s.frameRate)),
                     RateFix(items, QStringLiteral("cmbFramerateDV"), s)};
     }},
    {"dv.frames", TSeverity::Error, TNeed::Video,
     [](const TGuardDV& o, const TSourceFacts& s) -> std::optional<THit> {
         const qint64 last = s.frameCount - 1;
         if (s.frameCount <= 0 || (o.framesTo <= last && o.framesFrom <= o.framesTo))
             return std::nullopt;
         TGuardFix fix = SetControl(QStringLiteral("Frames 0 to %1").arg(last), QStringLiteral("edFramesTo"),
                                    QString::number(last));
         if (o.framesFrom > last)
             fix.steps.append({QStringLiteral("edFramesFrom"), QStringLiteral("0"), {}});
         else
             fix.caption = QStringLiteral("Frames %1 to %2").arg(o.framesFrom).arg(last);
         if (o.framesTo <= last && o.framesFrom <= last)
             return THit{QStringLiteral("Frames %1 to %2 run backwards.").arg(o.framesFrom).arg(o.framesTo), fix};
         return THit{QStringLiteral("Frames %1 to %2 lie outside the source's %3 frames (0 to %4).")
                         .arg(o.framesFrom)
                         .arg(o.framesTo)
                         .arg(s.frameCount)
                         .arg(last),
                     fix};
     }},
}};

} // namespace

TGuardReport CheckDV(const TGuardDV& o, const TSourceFacts& source, bool discRules)
{
    return RunRules(kRules, o, source, discRules);
}
