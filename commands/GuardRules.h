#pragma once
// The stream guard: each page's options checked against the source and the disc
// format before a job is written. One table of rules per page (DiscRules*.cpp);
// errors break the stream, warnings miss the disc format.
#include "SourceFacts.h"

#include <QList>
#include <QString>

#include <optional>

enum class TSeverity { Error, Warning };

// One control set to a value: a list's item text, a spin edit's number, or
// "checked" / "unchecked" for a check box. With `option` set, `control` is a
// parameter memo and the option is set to `value` in its text (SetParamValue).
struct TFixStep {
    QString control;
    QString value;
    QString option;
};

// A mechanical fix: what its button says and the steps it takes.
struct TGuardFix {
    QString caption;
    QList<TFixStep> steps;
};

struct TFinding {
    QString id;
    TSeverity severity = TSeverity::Error;
    QString message;
    std::optional<TGuardFix> fix;
};

struct TGuardReport {
    QList<TFinding> findings; // errors first, then warnings, each in table order
    // Empty, or why rules that need the source were skipped and how many.
    QString skipped;
};

// The controls each page's rules read, as plain values.
struct TGuardX265 {
    QString params;    // "Other x265 parameters"
    QString hdrParams; // "HDR x265 parameters"
    bool hdr = false;
    int frameRateIndex = 0;
    int maxBitrate = 75000;
};

struct TGuardX264 {
    QString params;
    int frameRateIndex = 5;
    bool setFps = false;
    bool fakeInterlaced = false;
    bool keyFramesAuto = true;
    int keyFrames = 24;
    int maxBitrate = 40000;
    int bufsize = 30000;
    int aspectIndex = 0;
};

struct TGuardAudio {
    bool ffmpeg = false; // else eac3to
    QString outputPath;
    int bitrateIndex = 0;
    int resampleIndex = 0;
    bool core = false;
};

struct TGuardDV {
    int frameRateIndex = 1;
    qint64 framesFrom = 0;
    qint64 framesTo = 75000;
};

// Every rule of the page's table that applies; with discRules false only the
// error rules run.
TGuardReport CheckX265(const TGuardX265& o, const TSourceFacts& source, bool discRules);
TGuardReport CheckX264(const TGuardX264& o, const TSourceFacts& source, bool discRules);
TGuardReport CheckAudio(const TGuardAudio& o, const TSourceFacts& source, bool discRules);
TGuardReport CheckDV(const TGuardDV& o, const TSourceFacts& source, bool discRules);

// The memo's text after the fix's steps for that memo (the others left to their
// controls); the text as it is when the fix has none for it.
QString ApplyParamFix(const QString& text, const QString& memo, const TGuardFix& fix);
