#pragma once
// The disc formats' facts as data, for any rule that judges a stream against
// them: before a job (the options) and after it (the finished stream).
#include <QString>

#include <array>

// Blu-ray's H.264 formats: libBlu (Masstock/libBlu_mainMuxer)
// src/elementaryStreamProperties.c, checkPrimVideoConfiguration. 1080 at 25p and
// 29.97p only as fake interlaced: x264 --fullhelp, MeGUI x264SettingsHandler.cs.
struct TBdVideoFormat {
    int width, height;
    long double rate;
    bool interlaced;
    bool fakeOnly; // progressive, carried as fake interlaced
};

const std::array<TBdVideoFormat, 18>& BluRayVideoFormats();
// The row for this size, rate and scan; nullptr when Blu-ray has none.
const TBdVideoFormat* FindBluRayFormat(int width, int height, long double rate, bool interlaced);

// High profile, level at most 4.1: libBlu checkH264LevelIdcCompliance.
constexpr int kBdMostLevelIdc = 41;
// libBlu H264_BDAV_MAX_BITRATE and _CPB_SIZE; MeGUI's Blu-ray device.
constexpr int kBdMostBitrateKbps = 40000;
constexpr int kBdMostBufferKbit = 30000;

// x265 --uhd-bd forces level 5.1 and High tier: x265 source/encoder/encoder.cpp.
constexpr int kUhdMostLevelIdc = 51;
// Peak video bitrate 100 Mb/s: myce.com news "ultra-hd-blu-ray-standard-now-completed".
constexpr int kUhdMostBitrateKbps = 100000;
// Up to 60p: myce.com news "ultra-hd-4k-blu-ray-disc-specifications-leaked".
constexpr long double kUhdMostRate = 60;
// 3840x2160 and 1920x1080: x265 encoder.cpp (uhd-bd checks), tsMuxer tsPacket.cpp.
bool IsUhdBluRaySize(int width, int height);

// At most 640 kb/s; ffmpeg's ac3 encoder lowers 768 to 640 without an error (here).
constexpr int kAc3MostBitrateKbps = 640;
// 48 kHz (96 kHz too): libBlu src/elementaryStreamProperties.c.
bool IsBluRaySamplingRate(int hertz);
// PCM, Dolby and DTS, up to 7.1: bdwiki.storyteller.pw "Audio" (BDMV primary audio
// limitations); mixonline.com "Understanding the Blu-ray Format".
bool IsBluRayAudioFormat(const QString& mediaInfoFormat);
constexpr int kBdMostChannels = 8;

// A level as written ("4.1", "5") or as a level_idc ("41"), times ten; 0 for none.
int LevelIdc(const QString& level);
