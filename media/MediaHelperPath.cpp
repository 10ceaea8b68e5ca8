#include "MediaRead.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

QString FindMediaHelper(const QString& programFolder)
{
    // The installed folder is given relative to the program's, so a moved
    // installation still finds its helper; the build's own place comes last.
    const QDir program(programFolder);
    const QString name = QStringLiteral(CORVANE_MEDIA_HELPER_NAME);
    for (const QString& path : {program.filePath(name),
                                program.filePath(QStringLiteral(CORVANE_MEDIA_HELPER_INSTALLED) + '/' + name),
                                QStringLiteral(CORVANE_MEDIA_HELPER_BUILT)}) {
        const QFileInfo file(path);
        if (file.isFile() && file.isExecutable())
            return QDir::cleanPath(path);
    }
    return {};
}

QString MediaHelperPath()
{
    return FindMediaHelper(QCoreApplication::applicationDirPath());
}
