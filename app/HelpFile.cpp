#include "HelpFile.h"

#include "DesktopServices.h"

#include <QDir>
#include <QFileInfo>

QString HelpFilePath(const QString& executablePath)
{
    // Worked out on the text: QDir::cdUp would need the folders to exist.
    const QString programFolder = QFileInfo(executablePath).absolutePath();
    const QString parent = QFileInfo(programFolder).absolutePath();
    return QDir::toNativeSeparators(QDir(parent).filePath(QStringLiteral("help.chm")));
}

QString ManualPath(const QString& executablePath)
{
    const QDir programFolder = QFileInfo(executablePath).absoluteDir();
    const QString candidates[] = {programFolder.filePath(QStringLiteral("../share/doc/corvane/manual.html")),
                                  programFolder.filePath(QStringLiteral("manual.html"))};
    for (const QString& candidate : candidates)
        if (QFileInfo(candidate).isFile())
            return QDir::toNativeSeparators(QFileInfo(candidate).absoluteFilePath());
    return QDir::toNativeSeparators(QDir::cleanPath(candidates[0]));
}

QString OpenHelpTopic(const QString& executablePath)
{
    const QString help = HelpFilePath(executablePath);
    if (QFileInfo(help).isFile()) {
        desktop::OpenHelpFile(help);
        return {};
    }
    const QString manual = ManualPath(executablePath);
    if (!QFileInfo(manual).isFile())
        return QStringLiteral("The manual was not found. It belongs at:\n%1").arg(manual);
    if (desktop::OpenManual(manual))
        return {};
    return QStringLiteral("No program was found to open the manual. Open it in a web browser:\n%1").arg(manual);
}
