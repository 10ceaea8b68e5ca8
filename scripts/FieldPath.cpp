#include "FieldPath.h"

#include "TrimBlanks.h"
#include "Utf8Text.h"

#include <QDir>

FieldPath DecideFieldPath(const QString& text)
{
    const QString trimmed = TrimBlanks(text);
    if (trimmed.contains(QChar(0))) {
        const QString shown = QString(trimmed).replace(QChar(0), QStringLiteral("\\x00"));
        return {{}, QStringLiteral("The name holds a NUL character, which no file name can hold: %1").arg(shown)};
    }
    // A lone surrogate (pasted, or from a stored value) has no UTF-8 form.
    if (!QStringView(trimmed).isValidUtf16())
        return {{}, NotUtf8Message(trimmed.toUtf8())};
    if (trimmed.isEmpty() || QDir::isAbsolutePath(trimmed))
        return {trimmed, {}};
    return {QDir::toNativeSeparators(QDir::current().absoluteFilePath(trimmed)), {}};
}

FieldPath DecidePathBytes(const QByteArray& bytes)
{
    if (!IsValidUtf8(bytes))
        return {{}, NotUtf8Message(bytes)};
    return DecideFieldPath(QString::fromUtf8(bytes));
}
