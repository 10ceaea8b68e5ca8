#include "GuardEngine.h"
#include "GuardParams.h"

#include <algorithm>
#include <cmath>

namespace {

// Two list rates closer than this are the same: 23.976 and 24 lie 0.024 apart.
constexpr long double kSameRate = 0.005L;

} // namespace

bool SourceGives(const TSourceFacts& source, TNeed need)
{
    switch (need) {
    case TNeed::Nothing: return true;
    case TNeed::Video: return source.state == TSourceState::Read && source.hasVideo;
    case TNeed::Audio: return source.state == TSourceState::Read && source.hasAudio;
    }
    return false;
}

QString SkippedText(const TSourceFacts& source, TNeed need, int count)
{
    if (count == 0)
        return {};
    QString why;
    if (source.state == TSourceState::NoSource)
        why = QStringLiteral("No source file");
    else if (source.state == TSourceState::Unreadable)
        why = QStringLiteral("The source could not be read");
    else
        why = need == TNeed::Audio ? QStringLiteral("The source has no audio stream")
                                   : QStringLiteral("The source has no video stream");
    return count == 1 ? why + QStringLiteral(": 1 check that needs it was skipped.")
                      : why + QStringLiteral(": %1 checks that need it were skipped.").arg(count);
}

void ErrorsFirst(QList<TFinding>& findings)
{
    std::stable_sort(findings.begin(), findings.end(), [](const TFinding& a, const TFinding& b) {
        return a.severity == TSeverity::Error && b.severity != TSeverity::Error;
    });
}

TGuardFix SetControl(const QString& caption, const QString& control, const QString& value)
{
    return {caption, {{control, value, {}}}};
}

TGuardFix SetOption(const QString& memo, const QString& option, const QString& value)
{
    const QString caption = value.isEmpty() ? QStringLiteral("Add %1").arg(option)
                                            : QStringLiteral("Set %1 %2").arg(option, value);
    return {caption, {{memo, value, option}}};
}

long double ItemRate(const QStringList& items, int index)
{
    return index >= 0 && index < items.size() ? items[index].toDouble() : 0;
}

int ItemForRate(const QStringList& items, long double rate)
{
    for (int i = 0; i < items.size(); ++i)
        if (std::fabs(ItemRate(items, i) - rate) < kSameRate)
            return i;
    return -1;
}

bool RateDiffers(const QStringList& items, int index, const TSourceFacts& source)
{
    return source.frameRate > 0 && std::fabs(ItemRate(items, index) - source.frameRate) >= kSameRate;
}

std::optional<TGuardFix> RateFix(const QStringList& items, const QString& control, const TSourceFacts& source)
{
    const int index = ItemForRate(items, source.frameRate);
    if (index < 0)
        return std::nullopt;
    return SetControl(QStringLiteral("Frame rate %1").arg(items[index]), control, items[index]);
}

QString ApplyParamFix(const QString& text, const QString& memo, const TGuardFix& fix)
{
    QString result = text;
    for (const TFixStep& step : fix.steps)
        if (step.control == memo && !step.option.isEmpty())
            result = SetParamValue(result, step.option, step.value);
    return result;
}
