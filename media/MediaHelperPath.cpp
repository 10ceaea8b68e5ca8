#include "MediaRead.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

QString MediaHelperPath()
{
    // The installed folder is given relative to the program's, so a moved
    // installation still finds its helper; the build's own place comes last.
    const QDir program(QCoreApplication::applicationDirPath());
    const QString name = QStringLiteral(CORVANE_MEDIA_HELPER_NAME);
    for (const QString& path : {program.filePath(name),
                                program.filePath(QStringLiteral(CORVANE_MEDIA_HELPER_INSTALLED) + '/' + name),
                                QStringLiteral(CORVANE_MEDIA_HELPER_BUILT)}) {
        if (QFileInfo(path).isFile() && QFileInfo(path).isExecutable())
            return QDir::cleanPath(path);
    }
    return {};
}
