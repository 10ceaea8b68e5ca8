#pragma once
// What a source file is, as far as the stream guard needs it: read once per
// check by media/ (SourceRead.h) and handed to the rules here as plain values.
#include <QString>
#include <QtGlobal>

enum class TSourceState {
    Read,       // the library read the file
    NoSource,   // no path, or no file by that name
    Unreadable, // the library is missing, failed, ran out of time, or found no stream
};

struct TSourceFacts {
    TSourceState state = TSourceState::NoSource;

    bool hasVideo = false;
    int width = 0;
    int height = 0;
    int bitDepth = 0;          // 0 when the file does not say
    QString chroma;            // "4:2:0"
    bool interlaced = false;   // MediaInfo's ScanType reads interlaced (MBAFF and PAFF included)
    bool bottomFieldFirst = false;
    long double frameRate = 0; // 0 when the file gives none
    qint64 frameCount = 0;
    QString primaries;         // MediaInfo's texts: "BT.2020", "BT.709"
    QString transfer;          // "PQ", "HLG", "BT.709"
    QString matrix;
    QString hdrFormat;         // "SMPTE ST 2086", empty for none

    bool hasAudio = false;
    QString audioFormat;       // "AC-3", "DTS", "FLAC"
    int channels = 0;
    int samplingRate = 0;      // Hz
};

// A PQ or HLG transfer, in the names MediaInfo has used for them.
bool IsHdrTransfer(const QString& transfer);

// "1920x1080".
QString SizeText(const TSourceFacts& facts);

// A rate as people write it: "23.976", "25", "59.94".
QString RateText(long double rate);
