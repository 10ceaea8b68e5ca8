#include "QueueRecord.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace {

// The stored words; Damaged is never stored.
const struct {
    QueueState state;
    const char* word;
} kStates[] = {
    {QueueState::Waiting, "waiting"}, {QueueState::Running, "running"},         {QueueState::Done, "done"},
    {QueueState::Failed, "failed"},   {QueueState::Interrupted, "interrupted"}, {QueueState::Damaged, "damaged"},
};

QueueRecord Damaged(const QString& id, const QString& why)
{
    QueueRecord r;
    r.id = id;
    r.state = QueueState::Damaged;
    r.damage = why;
    return r;
}

} // namespace

QString StateWord(QueueState state)
{
    for (const auto& row : kStates)
        if (row.state == state)
            return QString::fromLatin1(row.word);
    return {};
}

bool IsFinished(QueueState state) { return state == QueueState::Done || state == QueueState::Failed; }

QString TakenText(qint64 milliseconds)
{
    const qint64 seconds = std::max<qint64>(0, milliseconds) / 1000;
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600)
        .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

QByteArray RecordBytes(const QueueRecord& r)
{
    QJsonObject o;
    o[QStringLiteral("page")] = r.page;
    o[QStringLiteral("input")] = r.input;
    o[QStringLiteral("output")] = r.output;
    o[QStringLiteral("workingFolder")] = r.workingFolder;
    o[QStringLiteral("queued")] = r.queued.toUTC().toString(Qt::ISODateWithMs);
    o[QStringLiteral("order")] = QString::number(r.order); // exact past 2^53
    o[QStringLiteral("state")] = StateWord(r.state);
    o[QStringLiteral("exitStatus")] = r.exitStatus;
    o[QStringLiteral("millisecondsTaken")] = QString::number(r.millisecondsTaken);
    o[QStringLiteral("lastLines")] = QJsonArray::fromStringList(r.lastLines);
    return QJsonDocument(o).toJson();
}

QueueRecord ReadRecord(const QString& id, const QByteArray& bytes)
{
    QJsonParseError parsed{};
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &parsed);
    if (parsed.error != QJsonParseError::NoError)
        return Damaged(id, QStringLiteral("not a record: ") + parsed.errorString());
    if (!doc.isObject())
        return Damaged(id, QStringLiteral("not a record"));
    const QJsonObject o = doc.object();
    QueueRecord r;
    r.id = id;
    for (const char* key : {"page", "input", "output", "workingFolder", "queued", "order", "state"})
        if (!o.value(QLatin1String(key)).isString())
            return Damaged(id, QStringLiteral("no %1").arg(QLatin1String(key)));
    r.page = o.value(QStringLiteral("page")).toString();
    r.input = o.value(QStringLiteral("input")).toString();
    r.output = o.value(QStringLiteral("output")).toString();
    r.workingFolder = o.value(QStringLiteral("workingFolder")).toString();
    r.queued = QDateTime::fromString(o.value(QStringLiteral("queued")).toString(), Qt::ISODateWithMs);
    bool ordered = false;
    r.order = o.value(QStringLiteral("order")).toString().toLongLong(&ordered);
    const QString state = o.value(QStringLiteral("state")).toString();
    bool known = false;
    for (const auto& row : kStates)
        if (row.state != QueueState::Damaged && state == QLatin1String(row.word))
            r.state = row.state, known = true;
    if (!r.queued.isValid() || !ordered || !known)
        return Damaged(id, !known ? QStringLiteral("unknown state ") + state : QStringLiteral("a bad time or order"));
    r.exitStatus = o.value(QStringLiteral("exitStatus")).toInt();
    r.millisecondsTaken = o.value(QStringLiteral("millisecondsTaken")).toString().toLongLong();
    for (const QJsonValue& line : o.value(QStringLiteral("lastLines")).toArray())
        r.lastLines << line.toString();
    return r;
}
