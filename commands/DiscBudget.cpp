#include "DiscBudget.h"

#include <QRegularExpression>

const QList<DiscCapacity>& KnownDiscs()
{
    // Byte counts: dvd-cloner.com knowledge base, "how much data can you fit on a blu-ray disc".
    static const QList<DiscCapacity> discs = {
        {"bd25", "BD-25", 25025314816LL},
        {"bd50", "BD-50", 50050629632LL},
        {"bd100", "BD-100", 100103356416LL},
    };
    return discs;
}

const DiscCapacity* FindDisc(const QString& key)
{
    for (const DiscCapacity& d : KnownDiscs())
        if (key.compare(QLatin1String(d.key), Qt::CaseInsensitive) == 0)
            return &d;
    return nullptr;
}

BudgetResult VideoBudget(const BudgetRequest& request)
{
    BudgetResult r;
    if (request.seconds <= 0) {
        r.message = QStringLiteral("The duration is zero: give the length of the title.");
        return r;
    }
    if (request.discBytes <= 0 || request.discBytes > kMaxDiscBytes) {
        r.message = QStringLiteral("The disc size must be above zero and at most 1 000 000 000 MB.");
        return r;
    }
    const int whole = 100 * kReserveScale;
    if (request.reserveHundredths < 0 || request.reserveHundredths >= whole) {
        r.message = QStringLiteral("The reserve must be at least 0 and below 100 percent.");
        return r;
    }
    // A 192-byte transport packet carries 184 bytes of payload (MeGUI CalcData.cs);
    // 184/192 × 8 = 23/3. Video bits/s = bytes × (whole − reserve) × 23 / (3 × whole × s) − audio.
    using Wide = __int128; // products reach about 2.3e20
    const Wide denominator = Wide(3) * whole * request.seconds;
    Wide audioBits = 0;
    for (qint64 kbps : request.audioKbps) {
        if (kbps < 0 || kbps > 100000000) {
            r.message = QStringLiteral("An audio bitrate must be between 0 and 100 000 000 kb/s.");
            return r;
        }
        audioBits += Wide(kbps) * 1000;
    }
    const Wide numerator = Wide(request.discBytes) * (whole - request.reserveHundredths) * 23 -
                           audioBits * denominator;
    // Below one kb/s there is no video to speak of; a negative numerator never reaches the floor.
    if (numerator < denominator * 1000) {
        r.message = QStringLiteral("The audio alone fills the disc: no room is left for the video.");
        return r;
    }
    const Wide kbps = numerator / (denominator * 1000);
    r.ok = true;
    if (request.maxKbps > 0 && kbps > request.maxKbps) {
        r.videoKbps = request.maxKbps;
        r.capped = true;
    } else {
        r.videoKbps = static_cast<qint64>(kbps);
    }
    return r;
}

qint64 DurationSeconds(const QString& text)
{
    static const QRegularExpression form(QStringLiteral("^([0-9]{1,9}):([0-9]{2}):([0-9]{2})$"));
    const QRegularExpressionMatch m = form.match(text.trimmed());
    if (!m.hasMatch())
        return -1;
    return (m.captured(1).toLongLong() * 60 + m.captured(2).toLongLong()) * 60 + m.captured(3).toLongLong();
}
