#pragma once
// A finished stream judged against the disc format: MediaInfo's fields in, one
// row per property out. Pure: the reading is media/'s (StreamRead.h).
#include <QList>
#include <QString>

#include <optional>

enum class TDisc { BluRay, UhdBluRay };

// MediaInfo's texts for stream 0 of each kind, empty where the file gives none.
struct TStreamFields {
    QString format;  // "AVC", "HEVC"
    QString profile; // Format_Profile: "High@L4.1", "Main 10@L5.1@High", or the name alone
    QString level;   // Format_Level, where the library gives it apart
    QString tier;    // Format_Tier, likewise
    QString width, height, frameRate;
    bool interlaced = false; // ScanType reads interlaced (MBAFF and PAFF included)
    QString bitRateMaximum;  // bit/s
    QString bufferSize;      // bit
    QString primaries, transfer, matrix;
    QString hdrFormat, masteringPrimaries, masteringLuminance, maxCll, maxFall;

    QString audioFormat, audioBitRate, samplingRate, channels;
};

enum class TCheckVerdict { Ok, Fails, NotReadable };

struct TCheckRow {
    QString property;
    QString found;
    QString needs;
    TCheckVerdict verdict = TCheckVerdict::NotReadable;
};

struct TStreamCheck {
    QList<TCheckRow> rows;
    QString error; // set when there is nothing to judge; rows are then empty
};

// Without `disc` the format follows the stream: H.264 Blu-ray, HEVC UHD Blu-ray.
// Audio is judged by the Blu-ray audio rules whatever the disc.
TStreamCheck CheckStream(const TStreamFields& fields, std::optional<TDisc> disc);

// "ok", "FAILS", "not readable".
QString VerdictText(TCheckVerdict verdict);
// One line per row, the columns aligned, each line ending in its verdict.
QString CheckRowsText(const QList<TCheckRow>& rows);
// 1 when a row fails, else 0.
int CheckExitStatus(const QList<TCheckRow>& rows);
