#pragma once
// What the two job-script dialects do differently; each build compiles one.
#include <QByteArray>
#include <QString>
#include <QStringList>

struct ScriptBytes; // JobScript.h

namespace dialect {

QString HeadLine();
QString PauseLine();
QString DeleteLine(const QString& scriptPath);
ScriptBytes Bytes(const QStringList& lines);
// A folder text that names a root once its delimiter is added back ("" or "C:").
bool IsRoot(const QString& folder);
// The permissions a written script gets, so the launcher can run it (POSIX mode bits).
unsigned ScriptMode();

} // namespace dialect
