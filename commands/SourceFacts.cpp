#include "SourceFacts.h"

bool IsHdrTransfer(const QString& transfer)
{
    // MediaInfo wrote "SMPTE ST 2084" and "ARIB STD-B67" before "PQ" and "HLG".
    for (const char* name : {"PQ", "HLG", "2084", "B67"})
        if (transfer.contains(QLatin1String(name)))
            return true;
    return false;
}

QString SizeText(const TSourceFacts& facts)
{
    return QStringLiteral("%1x%2").arg(facts.width).arg(facts.height);
}

QString RateText(long double rate)
{
    QString text = QString::number(static_cast<double>(rate), 'f', 3);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}
