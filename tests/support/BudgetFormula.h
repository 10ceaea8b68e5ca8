#pragma once
#include <QList>
#include <QtGlobal>

// The disc budget formula as written, floored in exact integers (reserve in
// hundredths of a percent), worked out apart from the code under test.
inline qint64 ExpectedVideoBudget(qint64 bytes, int reserveHundredths, qint64 seconds, const QList<qint64>& audio)
{
    const __int128 den = __int128(10000) * 192 * seconds;
    __int128 rest = __int128(bytes) * (10000 - reserveHundredths) * 184 * 8;
    for (qint64 a : audio)
        rest -= __int128(a) * 1000 * den;
    return qint64(rest / (den * 1000));
}
