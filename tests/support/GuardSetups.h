#pragma once
// The stream guard's tests: one compliant set-up per page on made-up sources, the
// page's check run on it, and the ids a report found.
#include "DefaultParams.h"
#include "GuardRules.h"

#include <QString>
#include <QStringList>

enum class Page { X265, X264, Audio, DV };

// One compliant set-up per page; a case breaks one thing in it.
struct Setup {
    TGuardX265 x265;
    TGuardX264 x264;
    TGuardAudio audio;
    TGuardDV dv;
    TSourceFacts source;
};

inline const QString kPipe10 = QStringLiteral("-pix_fmt yuv420p10le -f rawvideo - | x265 --input - --input-res 3840x2160 "
                                       "--input-depth 10 --uhd-bd --repeat-headers --profile main10");

inline TSourceFacts Video(int width, int height, long double rate, int bits = 8)
{
    TSourceFacts s;
    s.state = TSourceState::Read;
    s.hasVideo = true;
    s.width = width;
    s.height = height;
    s.bitDepth = bits;
    s.chroma = QStringLiteral("4:2:0");
    s.frameRate = rate;
    s.frameCount = 1000;
    s.primaries = s.transfer = s.matrix = QStringLiteral("BT.709");
    return s;
}

inline TSourceFacts Audio(const char* format, int rate)
{
    TSourceFacts s;
    s.state = TSourceState::Read;
    s.hasAudio = true;
    s.audioFormat = QString::fromLatin1(format);
    s.channels = 6;
    s.samplingRate = rate;
    return s;
}

inline constexpr long double k23976 = 24000.0L / 1001;

inline Setup Compliant(Page page)
{
    Setup s;
    switch (page) {
    case Page::X265:
        s.source = Video(3840, 2160, k23976, 10);
        s.source.primaries = QStringLiteral("BT.2020");
        s.source.transfer = QStringLiteral("PQ");
        s.source.matrix = QStringLiteral("BT.2020 non-constant");
        s.x265.params = kPipe10;
        s.x265.hdrParams = kDefaultParamsHDR;
        s.x265.hdr = true;
        break;
    case Page::X264:
        s.source = Video(1920, 1080, k23976);
        s.x264.params = kDefaultParams264;
        s.x264.frameRateIndex = 0;
        break;
    case Page::Audio:
        s.source = Audio("DTS", 48000);
        s.audio.ffmpeg = true;
        s.audio.outputPath = QStringLiteral("/dst/out.ac3");
        s.audio.bitrateIndex = 12; // 640
        break;
    case Page::DV:
        s.source = Video(1920, 1080, 24);
        s.dv.framesTo = 999;
        break;
    }
    return s;
}

inline TGuardReport Check(Page page, const Setup& s, bool disc = true)
{
    switch (page) {
    case Page::X265: return CheckX265(s.x265, s.source, disc);
    case Page::X264: return CheckX264(s.x264, s.source, disc);
    case Page::Audio: return CheckAudio(s.audio, s.source, disc);
    case Page::DV: return CheckDV(s.dv, s.source, disc);
    }
    return {};
}


inline QStringList Ids(const TGuardReport& r)
{
    QStringList ids;
    for (const TFinding& f : r.findings)
        ids << f.id;
    return ids;
}
