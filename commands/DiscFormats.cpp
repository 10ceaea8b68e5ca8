#include "DiscFormats.h"

#include <cmath>

namespace {

constexpr long double k23976 = 24000.0L / 1001, k2997 = 30000.0L / 1001, k5994 = 60000.0L / 1001;

constexpr std::array<TBdVideoFormat, 18> kBdFormats = {{
    {1920, 1080, k23976, false, false}, {1920, 1080, 24, false, false}, {1920, 1080, 25, true, false},
    {1920, 1080, k2997, true, false},   {1920, 1080, 25, false, true},  {1920, 1080, k2997, false, true},
    {1440, 1080, k23976, false, false}, {1440, 1080, 24, false, false}, {1440, 1080, 25, true, false},
    {1440, 1080, k2997, true, false},   {1440, 1080, 25, false, true},  {1440, 1080, k2997, false, true},
    {1280, 720, k23976, false, false},  {1280, 720, 24, false, false},  {1280, 720, 50, false, false},
    {1280, 720, k5994, false, false},   {720, 576, 25, true, false},    {720, 480, k2997, true, false},
}};

// Two rates closer than this are the same: 23.976 and 24 lie 0.024 apart.
constexpr long double kSameRate = 0.005L;

} // namespace

const std::array<TBdVideoFormat, 18>& BluRayVideoFormats()
{
    return kBdFormats;
}

const TBdVideoFormat* FindBluRayFormat(int width, int height, long double rate, bool interlaced)
{
    for (const TBdVideoFormat& f : kBdFormats)
        if (f.width == width && f.height == height && f.interlaced == interlaced && std::fabs(f.rate - rate) < kSameRate)
            return &f;
    return nullptr;
}

bool IsUhdBluRaySize(int width, int height)
{
    return (width == 3840 && height == 2160) || (width == 1920 && height == 1080);
}

bool IsBluRaySamplingRate(int hertz)
{
    return hertz == 48000 || hertz == 96000;
}

bool IsBluRayAudioFormat(const QString& mediaInfoFormat)
{
    // MediaInfo's names; TrueHD reads "MLP FBA", DTS-HD "DTS" with its extensions.
    for (const char* name : {"PCM", "AC-3", "E-AC-3", "MLP FBA", "TrueHD", "DTS"})
        if (mediaInfoFormat.compare(QLatin1String(name), Qt::CaseInsensitive) == 0 ||
            mediaInfoFormat.startsWith(QLatin1String(name) + QLatin1Char(' ')))
            return true;
    return false;
}

int LevelIdc(const QString& level)
{
    bool ok = false;
    const double value = level.trimmed().toDouble(&ok);
    if (!ok || value <= 0)
        return 0;
    return static_cast<int>(std::lround(level.contains(QLatin1Char('.')) || value < 10 ? value * 10 : value));
}
