#pragma once
// What lies in the store's folder, the warning a failed save starts with, a first
// run's store and a clean start, for the tests of the store's file.
#include "uMain.h"

#include "TFilenameEdit.h"

#include "TestStore.h"

#include <QtTest>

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

// Every test starts from a first run: the store emptied, and the files a test
// before kept aside beside it gone.
inline void ClearStoreFolder(const TestStore& store)
{
    store.clear();
    for (const QString& name : FilesIn(store.folder()))
        if (name != QStringLiteral("Corvane.conf"))
            QVERIFY(QFile::remove(QDir(store.folder()).filePath(name)));
}
