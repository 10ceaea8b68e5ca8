#pragma once
// MediaInfo read in a child process (corvane-mediainfo) that is killed after a
// time limit: no media file, however damaged, holds the caller longer than that.
// One child per read: the report, or every field a caller needs in one go. The
// next read's child is started as a read ends and loads the library meanwhile.
#include "MediaInfoDll.h"

#include <QList>
#include <QString>
#include <QStringList>

// The child's exit status.
enum TMediaExit { kMediaExitDone = 0, kMediaExitUsage = 2, kMediaExitNoLibrary = 3, kMediaExitFailed = 4 };

enum class TMediaReadStatus {
    Done,
    NoLibrary, // the library could not be loaded
    Failed,    // a missing entry point, a crash, no child to start
    TimedOut,  // killed at the limit; "could not read FILE in N s" was shown
};

struct TMediaField {
    TStreamKind kind;
    QString parameter;
};

struct TMediaRead {
    TMediaReadStatus status = TMediaReadStatus::Failed;
    QString report;     // ReadMediaReport
    QStringList fields; // ReadMediaFields: in the order asked, as far as the child got
};

// The library's full report on `file`.
TMediaRead ReadMediaReport(const QString& file);
// The named fields of stream 0 of their kinds, empty texts where there are none.
TMediaRead ReadMediaFields(const QString& file, const QList<TMediaField>& fields);

// The time limit in whole seconds: 4, or CORVANE_MEDIA_SECONDS when that holds a
// whole number from 1 to 600.
int MediaReadSeconds();

// The child program for a program in `programFolder`: beside it (Windows), in the
// installed helper folder relative to it (libexec/corvane from bin), else where
// the build put it. Empty when none is there.
QString FindMediaHelper(const QString& programFolder);
// FindMediaHelper for the running program.
QString MediaHelperPath();
