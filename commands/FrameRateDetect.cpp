#include "FrameRateDetect.h"

#include "DVCommand.h"
#include "X264Command.h"
#include "X265Command.h"

namespace {

// Below this a detected rate is not trusted to pick a list item.
constexpr long double kLowestRate = 20.0L;

} // namespace

int DetectedFrameRateIndex(TFrameRateList list, long double rate, int current)
{
    if (!(rate >= kLowestRate)) // NaN included
        return current;
    switch (list) {
    case TFrameRateList::X264: return X264DetectedFrameRate(rate);
    case TFrameRateList::X265: return X265DetectedFrameRate(rate);
    case TFrameRateList::DV: return DVDetectedFrameRate(rate);
    }
    return current;
}
