#include "SuggestedOutput.h"

#include "TrimBlanks.h"

#include <QDir>
#include <QFileInfo>

QString SuggestedOutput(const QString& input, const QString& suffix)
{
    const QString path = TrimBlanks(input);
    if (path.isEmpty())
        return {};
    const QFileInfo info(QDir::fromNativeSeparators(path));
    const QString name = info.fileName();
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    // A leading dot starts a hidden file's name, not its extension.
    const QString base = dot > 0 ? name.left(dot) : name;
    if (base.isEmpty())
        return {};
    const QString suggested = QDir::toNativeSeparators(QDir(info.path()).filePath(base + suffix));
    return suggested == QDir::toNativeSeparators(QDir(info.path()).filePath(name)) ? QString() : suggested;
}
