#include "VideoFields.h"

#include "MediaRead.h"

std::optional<QStringList> ReadVideoFields(const QString& path, const QStringList& parameters, bool* reported)
{
    QList<TMediaField> fields;
    for (const QString& parameter : parameters)
        fields.append({TStreamKind::Video, parameter});
    const TMediaRead read = ReadMediaFields(path, fields);
    if (reported)
        *reported = read.status == TMediaReadStatus::TimedOut;
    if (read.status != TMediaReadStatus::Done || read.fields.size() != parameters.size())
        return std::nullopt;
    return read.fields;
}
