#include "TwoPassStats.h"

#include "StrToolz.h"

QString TwoPassStats(const QString& outputPath, ScriptDialect dialect)
{
    return QStringLiteral(" --stats ") + QuotePathFor(dialect, TrimBlanks(outputPath) + QStringLiteral(".stats"));
}
