#pragma once
// What lies in the store's folder, the warning a failed save starts with, and a
// first run's store, for the tests of the store's file.
#include "uMain.h"

#include "TFilenameEdit.h"

#include <QDir>
#include <QStringList>

inline QStringList FilesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

inline QString SavedFailure(const QString& path)
{
    return QStringLiteral("The settings could not be saved to %1: ").arg(path);
}

// A first run's store, with one value of the user's.
inline void firstRun()
{
    TfrmMain first;
    first.Page264()->edX264->setText(QStringLiteral("/first/x264"));
}
