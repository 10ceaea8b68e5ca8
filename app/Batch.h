#pragma once
#include "JobScript.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

class TfrmMain;

// What a start asks for, read from the raw argument bytes before any application
// object exists: --help, --version, --list-presets and usage errors need no display.
enum class StartAction { Window, Help, Version, ListPresets, Encode, UsageError, Refused };

struct StartRequest {
    StartAction action = StartAction::Window;
    QStringList startup;  // page keyword and paths, as the window takes them
    bool yes = false;
    bool force = false;   // the job goes on whatever the stream guard finds
    JobDelivery mode = JobDelivery::Launch;
    QString preset;       // empty: none
    QString message;      // why (UsageError, Refused); Window: a path left out
    bool outputClosed = false; // standard output was closed at start
};

// corvane PAGE INPUT OUTPUT [OUTPUT2] --encode [--preset NAME] [--yes] [--force] [--print | --here | --queue],
// PAGE --list-presets, --help, --version; "--" ends the options. Any option before
// "--" makes it a run without the window. A path whose bytes are not UTF-8 is
// refused (in the window: left out, with the message).
StartRequest ReadCommandLine(const QList<QByteArray>& args);

// A start without the window: writes on the console and returns the exit status,
// 0 started, printed, run or queued, 1 a check or the job stopped it, 2 a usage error.
// Encode needs a QApplication (on any platform); the rest a QCoreApplication or less.
int RunBatch(const StartRequest& request);

// The window's start: its arguments, its first showing, and the message for a path
// that was left out.
void OpenWindow(TfrmMain& window, const StartRequest& request);

// The one line said when the window is wanted and no display can be had.
QString NoDisplayMessage();
