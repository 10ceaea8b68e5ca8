#pragma once
// How a page's rule table runs: shared by the four tables, used by them alone.
#include "GuardRules.h"

#include <QStringList>

#include <array>
#include <optional>

// What a rule needs of the source before it can judge.
enum class TNeed { Nothing, Video, Audio };

// A rule that fires: its message and the fix when there is a mechanical one.
struct THit {
    QString message;
    std::optional<TGuardFix> fix;
};

template <typename Options>
struct TGuardRule {
    const char* id;
    TSeverity severity;
    TNeed need;
    std::optional<THit> (*check)(const Options&, const TSourceFacts&);
};

// Whether the source gives what a rule needs.
bool SourceGives(const TSourceFacts& source, TNeed need);
// Why `count` rules were skipped, empty for none.
QString SkippedText(const TSourceFacts& source, TNeed need, int count);
// Errors first, the table's order kept within each severity.
void ErrorsFirst(QList<TFinding>& findings);

template <typename Options, std::size_t N>
TGuardReport RunRules(const std::array<TGuardRule<Options>, N>& table, const Options& o,
                      const TSourceFacts& source, bool discRules)
{
    TGuardReport report;
    int skipped = 0;
    TNeed missing = TNeed::Nothing;
    for (const TGuardRule<Options>& rule : table) {
        if (!discRules && rule.severity == TSeverity::Warning)
            continue;
        if (!SourceGives(source, rule.need)) {
            ++skipped;
            missing = rule.need;
            continue;
        }
        if (std::optional<THit> hit = rule.check(o, source))
            report.findings.append({QString::fromLatin1(rule.id), rule.severity, hit->message, hit->fix});
    }
    ErrorsFirst(report.findings);
    report.skipped = SkippedText(source, missing, skipped);
    return report;
}

// Fix helpers shared by the tables.
TGuardFix SetControl(const QString& caption, const QString& control, const QString& value);
TGuardFix SetOption(const QString& memo, const QString& option, const QString& value);

// The index of the list item whose rate (its text read as a number) is the
// source's, -1 when none is.
int ItemForRate(const QStringList& items, long double rate);
// The item's rate, 0 for an index outside the list.
long double ItemRate(const QStringList& items, int index);
// The source's rate is known and is not the item's.
bool RateDiffers(const QStringList& items, int index, const TSourceFacts& source);
// The fix that selects the item for the source's rate, nothing when no item has it.
std::optional<TGuardFix> RateFix(const QStringList& items, const QString& control, const TSourceFacts& source);
