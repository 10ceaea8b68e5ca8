#include "StreamCheck.h"

#include "DiscFormats.h"
#include "SourceFacts.h"

#include <QStringList>

#include <utility>

namespace {

const QString kNotGiven = QStringLiteral("not given");
// Only AC-3's bitrate has a limit in the disc facts.
const QString kAnyBitrate = QStringLiteral("any (limited for AC-3 only)");

QString Shown(const QString& value)
{
    return value.isEmpty() ? kNotGiven : value;
}

// "48000 / 24000" (HE-AAC), "8 / 6" (DTS-HD): the first is the stream's own.
long double Number(const QString& text)
{
    return text.section(QLatin1Char('/'), 0, 0).trimmed().toDouble();
}

TCheckRow Judged(const QString& property, const QString& found, const QString& needs, bool ok)
{
    return {property, found, needs, ok ? TCheckVerdict::Ok : TCheckVerdict::Fails};
}

TCheckRow Unread(const QString& property, const QString& found, const QString& needs)
{
    return {property, found, needs, TCheckVerdict::NotReadable};
}

// The library gives "High@L4.1" and "Main 10@L5.1@High" in one field, or the
// level and tier apart.
struct Profile {
    QString name, level, tier;
};

Profile ProfileOf(const TStreamFields& f)
{
    const QStringList parts = f.profile.split(QLatin1Char('@'));
    Profile p{parts.value(0).trimmed(), f.level, f.tier};
    if (p.level.isEmpty() && parts.value(1).startsWith(QLatin1Char('L')))
        p.level = parts.value(1).mid(1);
    if (p.tier.isEmpty())
        p.tier = parts.value(2);
    return p;
}

QString LevelText(int idc)
{
    return idc % 10 ? QStringLiteral("%1.%2").arg(idc / 10).arg(idc % 10) : QString::number(idc / 10);
}

TCheckRow LevelRow(const QString& level, int mostIdc)
{
    const QString needs = QStringLiteral("at most ") + LevelText(mostIdc);
    const int idc = LevelIdc(level);
    if (idc == 0)
        return Unread(QStringLiteral("Level"), Shown(level), needs);
    return Judged(QStringLiteral("Level"), level, needs, idc <= mostIdc);
}

// A figure in bit/s or bit, shown in thousands.
QString KiloText(const QString& value, const QString& unit)
{
    const long double bits = Number(value);
    return bits > 0 ? QStringLiteral("%1 %2").arg(RateText(bits / 1000), unit) : kNotGiven;
}

TCheckRow KiloRow(const QString& property, const QString& value, const QString& unit, int most)
{
    const QString needs = QStringLiteral("at most %1 %2").arg(most).arg(unit);
    const long double bits = Number(value);
    if (bits <= 0)
        return Unread(property, kNotGiven, needs);
    return Judged(property, KiloText(value, unit), needs, bits / 1000 <= most);
}

QString ScanText(const TStreamFields& f, long double rate)
{
    return QStringLiteral("%1x%2 %3%4")
        .arg(f.width, f.height, RateText(rate), f.interlaced ? QStringLiteral("i") : QStringLiteral("p"));
}

const QString kSizeRow = QStringLiteral("Size, frame rate, scan");

// The Blu-ray formats of the stream's size, or the sizes when it has none.
QString BdNeeds(int width, int height)
{
    QStringList rates, sizes;
    for (const TBdVideoFormat& b : BluRayVideoFormats()) {
        const QString size = QStringLiteral("%1x%2").arg(b.width).arg(b.height);
        if (!sizes.contains(size))
            sizes << size;
        if (b.width == width && b.height == height)
            rates << RateText(b.rate) + (b.interlaced ? QStringLiteral("i") : QStringLiteral("p")) +
                         (b.fakeOnly ? QStringLiteral(" (fake-interlaced)") : QString());
    }
    if (rates.isEmpty())
        return QStringLiteral("a Blu-ray size: ") + sizes.join(QStringLiteral(", "));
    return QStringLiteral("%1x%2 at ").arg(width).arg(height) + rates.join(QStringLiteral(", "));
}

TCheckRow BdSizeRow(const TStreamFields& f)
{
    const int width = f.width.toInt(), height = f.height.toInt();
    const long double rate = Number(f.frameRate);
    const QString needs = BdNeeds(width, height);
    if (rate <= 0)
        return Unread(kSizeRow, QStringLiteral("%1x%2, rate not given").arg(f.width, f.height), needs);
    const TBdVideoFormat* b = FindBluRayFormat(width, height, rate, f.interlaced);
    // A fake-interlaced stream reads progressive, as does the plain one Blu-ray refuses.
    if (b && b->fakeOnly)
        return Unread(kSizeRow, ScanText(f, rate), needs);
    return Judged(kSizeRow, ScanText(f, rate), needs, b != nullptr);
}

TCheckRow UhdSizeRow(const TStreamFields& f)
{
    const long double rate = Number(f.frameRate);
    const QString needs = QStringLiteral("3840x2160 or 1920x1080, progressive, at most %1 fps").arg(RateText(kUhdMostRate));
    if (rate <= 0)
        return Unread(kSizeRow, QStringLiteral("%1x%2, rate not given").arg(f.width, f.height), needs);
    return Judged(kSizeRow, ScanText(f, rate), needs,
                  IsUhdBluRaySize(f.width.toInt(), f.height.toInt()) && !f.interlaced && rate <= kUhdMostRate + 0.005L);
}

// H.264 Blu-ray: BT.709 for HD, BT.601 for SD (MediaInfo: "BT.601 PAL", "BT.601 NTSC").
TCheckRow BdColourRow(const TStreamFields& f)
{
    const bool sd = f.height.toInt() < 720;
    const QString wanted = sd ? QStringLiteral("BT.601") : QStringLiteral("BT.709");
    const QString property = QStringLiteral("Colour description");
    const QString found = QStringList{Shown(f.primaries), Shown(f.transfer), Shown(f.matrix)}.join(QStringLiteral(", "));
    const QString needs = wanted + QStringLiteral(" primaries, transfer and matrix");
    if (f.primaries.isEmpty() && f.transfer.isEmpty() && f.matrix.isEmpty())
        return Unread(property, kNotGiven, needs);
    bool ok = true;
    for (const QString& value : {f.primaries, f.transfer, f.matrix})
        ok = ok && (sd ? value.startsWith(wanted) : value == wanted);
    return Judged(property, found, needs, ok);
}

// What x265 keeps --uhd-bd on with: x265 source/encoder/encoder.cpp.
TCheckRow UhdColourRow(const QString& property, const QString& value, const QStringList& accepted)
{
    bool ok = false;
    for (const QString& a : accepted)
        ok = ok || value == a || (a.endsWith(QLatin1Char('*')) && value.startsWith(a.chopped(1)));
    QStringList shown;
    for (const QString& a : accepted)
        shown << (a.endsWith(QLatin1Char('*')) ? a.chopped(1) : a);
    const QString needs = shown.mid(0, shown.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" or ") + shown.last();
    return Judged(property, Shown(value), needs, ok);
}

bool IsPq(const QString& transfer)
{
    return transfer.contains(QLatin1String("PQ")) || transfer.contains(QLatin1String("2084"));
}

void AddBluRay(const TStreamFields& f, const Profile& p, QList<TCheckRow>& rows)
{
    rows << Judged(QStringLiteral("Profile"), Shown(p.name), QStringLiteral("High"), p.name == QLatin1String("High"))
         << LevelRow(p.level, kBdMostLevelIdc) << BdSizeRow(f)
         << KiloRow(QStringLiteral("Maximum bitrate"), f.bitRateMaximum, QStringLiteral("kb/s"), kBdMostBitrateKbps)
         << KiloRow(QStringLiteral("Buffer size"), f.bufferSize, QStringLiteral("kbit"), kBdMostBufferKbit)
         << BdColourRow(f);
}

void AddUhdBluRay(const TStreamFields& f, const Profile& p, QList<TCheckRow>& rows)
{
    rows << Judged(QStringLiteral("Profile"), Shown(p.name), QStringLiteral("Main 10"), p.name == QLatin1String("Main 10"))
         << LevelRow(p.level, kUhdMostLevelIdc)
         << Judged(QStringLiteral("Tier"), Shown(p.tier), QStringLiteral("High"), p.tier == QLatin1String("High"))
         << UhdSizeRow(f)
         << KiloRow(QStringLiteral("Maximum bitrate"), f.bitRateMaximum, QStringLiteral("kb/s"), kUhdMostBitrateKbps)
         // A raw HEVC stream carries no buffer figure MediaInfo reads, and no limit is known to judge one by.
         << Unread(QStringLiteral("Buffer size"), KiloText(f.bufferSize, QStringLiteral("kbit")),
                   QStringLiteral("unknown for HEVC"))
         << UhdColourRow(QStringLiteral("Colour primaries"), f.primaries, {QStringLiteral("BT.709"), QStringLiteral("BT.2020")})
         << UhdColourRow(QStringLiteral("Transfer"), f.transfer,
                         {QStringLiteral("BT.709"), QStringLiteral("BT.2020*"), QStringLiteral("PQ")})
         << UhdColourRow(QStringLiteral("Matrix"), f.matrix,
                         {QStringLiteral("BT.709"), QStringLiteral("BT.2020 non-constant")});
    if (!IsPq(f.transfer))
        return;
    // HDR10 needs its static metadata; --uhd-bd does not write it (x265 encoder.cpp).
    const std::pair<const char*, const QString*> hdr[] = {
        {"HDR format", &f.hdrFormat},
        {"Mastering display primaries", &f.masteringPrimaries},
        {"Mastering display luminance", &f.masteringLuminance},
        {"MaxCLL", &f.maxCll},
        {"MaxFALL", &f.maxFall},
    };
    for (const auto& [property, value] : hdr)
        rows << Judged(QString::fromLatin1(property), Shown(*value), QStringLiteral("present for PQ"), !value->isEmpty());
}

void AddAudio(const TStreamFields& f, QList<TCheckRow>& rows)
{
    const bool ac3 = f.audioFormat == QLatin1String("AC-3");
    rows << Judged(QStringLiteral("Audio format"), f.audioFormat, QStringLiteral("PCM, AC-3, E-AC-3, TrueHD or DTS"),
                   IsBluRayAudioFormat(f.audioFormat));
    if (ac3)
        rows << KiloRow(QStringLiteral("Audio bitrate"), f.audioBitRate, QStringLiteral("kb/s"), kAc3MostBitrateKbps);
    else if (Number(f.audioBitRate) > 0)
        rows << Judged(QStringLiteral("Audio bitrate"), KiloText(f.audioBitRate, QStringLiteral("kb/s")), kAnyBitrate, true);
    else
        rows << Unread(QStringLiteral("Audio bitrate"), kNotGiven, kAnyBitrate);
    const int hertz = static_cast<int>(Number(f.samplingRate));
    rows << (hertz > 0 ? Judged(QStringLiteral("Sampling rate"), QStringLiteral("%1 Hz").arg(hertz),
                                QStringLiteral("48000 or 96000 Hz"), IsBluRaySamplingRate(hertz))
                       : Unread(QStringLiteral("Sampling rate"), kNotGiven, QStringLiteral("48000 or 96000 Hz")));
    const int channels = static_cast<int>(Number(f.channels));
    const QString needs = QStringLiteral("1 to %1").arg(kBdMostChannels);
    rows << (channels > 0 ? Judged(QStringLiteral("Channels"), QString::number(channels), needs, channels <= kBdMostChannels)
                          : Unread(QStringLiteral("Channels"), kNotGiven, needs));
}

} // namespace

TStreamCheck CheckStream(const TStreamFields& f, std::optional<TDisc> disc)
{
    TStreamCheck check;
    const bool video = f.width.toInt() > 0 && f.height.toInt() > 0;
    if (!video && f.audioFormat.isEmpty()) {
        check.error = QStringLiteral("no video or audio stream found");
        return check;
    }
    if (video) {
        if (!disc && f.format == QLatin1String("AVC"))
            disc = TDisc::BluRay;
        else if (!disc && f.format == QLatin1String("HEVC"))
            disc = TDisc::UhdBluRay;
        if (!disc) {
            check.error = QStringLiteral("the video is %1, not H.264 or HEVC; give --disc to judge it against a disc format")
                              .arg(Shown(f.format));
            return check;
        }
        const bool uhd = *disc == TDisc::UhdBluRay;
        const QString format = uhd ? QStringLiteral("HEVC") : QStringLiteral("AVC");
        check.rows << Judged(QStringLiteral("Format"), Shown(f.format),
                             format + (uhd ? QStringLiteral(" (UHD Blu-ray)") : QStringLiteral(" (Blu-ray)")),
                             f.format == format);
        const Profile p = ProfileOf(f);
        if (uhd)
            AddUhdBluRay(f, p, check.rows);
        else
            AddBluRay(f, p, check.rows);
    }
    if (!f.audioFormat.isEmpty())
        AddAudio(f, check.rows);
    return check;
}

QString VerdictText(TCheckVerdict verdict)
{
    switch (verdict) {
    case TCheckVerdict::Ok: return QStringLiteral("ok");
    case TCheckVerdict::Fails: return QStringLiteral("FAILS");
    case TCheckVerdict::NotReadable: return QStringLiteral("not readable");
    }
    return {};
}

QString CheckRowsText(const QList<TCheckRow>& rows)
{
    qsizetype property = 0, found = 0, needs = 0;
    for (const TCheckRow& r : rows) {
        property = qMax(property, r.property.size());
        found = qMax(found, r.found.size());
        needs = qMax(needs, r.needs.size());
    }
    QString text;
    for (const TCheckRow& r : rows)
        text += r.property.leftJustified(property + 2) + r.found.leftJustified(found + 2) +
                r.needs.leftJustified(needs + 2) + VerdictText(r.verdict) + QLatin1Char('\n');
    return text;
}

int CheckExitStatus(const QList<TCheckRow>& rows)
{
    for (const TCheckRow& r : rows)
        if (r.verdict == TCheckVerdict::Fails)
            return 1;
    return 0;
}
