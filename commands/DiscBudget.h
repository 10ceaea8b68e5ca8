#pragma once
#include <QList>
#include <QString>
#include <QtGlobal>

// The average video bitrate that fills a disc, after a reserve and the audio tracks.

// A disc with a published capacity. BD-66 has none to cite (only "about 66 GB"),
// so it is left out; such a disc is given as a size in MB.
struct DiscCapacity {
    const char* key;     // as the shell takes it: "bd25"
    const char* caption; // as the dialog shows it: "BD-25"
    qint64 bytes;
};
const QList<DiscCapacity>& KnownDiscs();
// The key's disc, or nullptr.
const DiscCapacity* FindDisc(const QString& key);

constexpr qint64 kBytesPerMB = 1000000;
// The largest disc size taken, in bytes (a petabyte): the exact arithmetic stays in range.
constexpr qint64 kMaxDiscBytes = 1000000 * kBytesPerMB;
// The reserve is counted in hundredths of a percent.
constexpr int kReserveScale = 100;

struct BudgetRequest {
    qint64 discBytes = 0;
    int reserveHundredths = 2 * kReserveScale; // 2 %: menus, extras, file system
    qint64 seconds = 0;
    QList<qint64> audioKbps;
    qint64 maxKbps = 0; // 0: no cap
};

struct BudgetResult {
    bool ok = false;
    qint64 videoKbps = 0;
    bool capped = false;  // videoKbps is the cap, the disc would take more
    QString message;      // why there is no bitrate
};

// floor(((bytes × (1 − reserve/100)) × 184/192 × 8 / seconds − audio bits/s) / 1000),
// capped at maxKbps, in exact integer arithmetic. Refused (with a message) when the
// duration is zero, the disc or reserve out of range, or the audio leaves no room.
BudgetResult VideoBudget(const BudgetRequest& request);

// "H:MM:SS" with any number of hour digits and two digits each for minutes and
// seconds (above 59 allowed, as the duration fields take them); -1 when not one.
qint64 DurationSeconds(const QString& text);
