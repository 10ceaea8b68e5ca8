// The stream check's judging on made-up MediaInfo fields: every row's text once,
// then one table of the single properties that turn a row.
#include "StreamCheck.h"

#include <QtTest>

#include <functional>

namespace {

TStreamFields BluRayAvc()
{
    TStreamFields f;
    f.format = QStringLiteral("AVC");
    f.profile = QStringLiteral("High@L4.1");
    f.width = QStringLiteral("1920");
    f.height = QStringLiteral("1080");
    f.frameRate = QStringLiteral("23.976");
    f.bitRateMaximum = QStringLiteral("40000000");
    f.bufferSize = QStringLiteral("30000000");
    f.primaries = f.transfer = f.matrix = QStringLiteral("BT.709");
    return f;
}

TStreamFields Hdr10Hevc()
{
    TStreamFields f;
    f.format = QStringLiteral("HEVC");
    f.profile = QStringLiteral("Main 10@L5.1@High");
    f.width = QStringLiteral("3840");
    f.height = QStringLiteral("2160");
    f.frameRate = QStringLiteral("23.976");
    f.primaries = QStringLiteral("BT.2020");
    f.transfer = QStringLiteral("PQ");
    f.matrix = QStringLiteral("BT.2020 non-constant");
    f.hdrFormat = QStringLiteral("SMPTE ST 2086");
    f.masteringPrimaries = QStringLiteral("Display P3");
    f.masteringLuminance = QStringLiteral("min: 0.0050 cd/m2, max: 4000 cd/m2");
    f.maxCll = QStringLiteral("1000 cd/m2");
    f.maxFall = QStringLiteral("400 cd/m2");
    return f;
}

TStreamFields Ac3()
{
    TStreamFields f;
    f.audioFormat = QStringLiteral("AC-3");
    f.audioBitRate = QStringLiteral("640000");
    f.samplingRate = QStringLiteral("48000");
    f.channels = QStringLiteral("6");
    return f;
}

QString RowText(const TCheckRow& r)
{
    return QStringList{r.property, r.found, r.needs, VerdictText(r.verdict)}.join(QLatin1Char('|'));
}

QStringList RowTexts(const TStreamCheck& c)
{
    QStringList texts;
    for (const TCheckRow& r : c.rows)
        texts << RowText(r);
    return texts;
}

// The row for `property`, or an empty text.
QString RowOf(const TStreamCheck& c, const QString& property)
{
    for (const TCheckRow& r : c.rows)
        if (r.property == property)
            return RowText(r);
    return {};
}

using Change = std::function<void(TStreamFields&)>;

} // namespace

Q_DECLARE_METATYPE(Change)
Q_DECLARE_METATYPE(std::optional<TDisc>)

class TestStreamCheck : public QObject {
    Q_OBJECT
private slots:
    void compliantStreams_data()
    {
        QTest::addColumn<TStreamFields>("fields");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("H.264 Blu-ray") << BluRayAvc() << QStringList{
            "Format|AVC|AVC (Blu-ray)|ok",
            "Profile|High|High|ok",
            "Level|4.1|at most 4.1|ok",
            "Size, frame rate, scan|1920x1080 23.976p|1920x1080 at 23.976p, 24p, 25i, 29.97i, 25p (fake-interlaced), "
            "29.97p (fake-interlaced)|ok",
            "Maximum bitrate|40000 kb/s|at most 40000 kb/s|ok",
            "Buffer size|30000 kbit|at most 30000 kbit|ok",
            "Colour description|BT.709, BT.709, BT.709|BT.709 primaries, transfer and matrix|ok",
        };
        QTest::newRow("HEVC HDR10") << Hdr10Hevc() << QStringList{
            "Format|HEVC|HEVC (UHD Blu-ray)|ok",
            "Profile|Main 10|Main 10|ok",
            "Level|5.1|at most 5.1|ok",
            "Tier|High|High|ok",
            "Size, frame rate, scan|3840x2160 23.976p|3840x2160 or 1920x1080, progressive, at most 60 fps|ok",
            "Maximum bitrate|not given|at most 100000 kb/s|not readable",
            "Buffer size|not given|unknown for HEVC|not readable",
            "Colour primaries|BT.2020|BT.709 or BT.2020|ok",
            "Transfer|PQ|BT.709, BT.2020 or PQ|ok",
            "Matrix|BT.2020 non-constant|BT.709 or BT.2020 non-constant|ok",
            "HDR format|SMPTE ST 2086|present for PQ|ok",
            "Mastering display primaries|Display P3|present for PQ|ok",
            "Mastering display luminance|min: 0.0050 cd/m2, max: 4000 cd/m2|present for PQ|ok",
            "MaxCLL|1000 cd/m2|present for PQ|ok",
            "MaxFALL|400 cd/m2|present for PQ|ok",
        };
        QTest::newRow("AC-3") << Ac3() << QStringList{
            "Audio format|AC-3|PCM, AC-3, E-AC-3, TrueHD or DTS|ok",
            "Audio bitrate|640 kb/s|at most 640 kb/s|ok",
            "Sampling rate|48000 Hz|48000 or 96000 Hz|ok",
            "Channels|6|1 to 8|ok",
        };
    }

    void compliantStreams()
    {
        QFETCH(TStreamFields, fields);
        QFETCH(QStringList, rows);
        const TStreamCheck c = CheckStream(fields, std::nullopt);
        QCOMPARE(c.error, QString());
        QCOMPARE(RowTexts(c), rows);
        QCOMPARE(CheckExitStatus(c.rows), 0); // "not readable" is no failure
    }

    void oneProperty_data()
    {
        QTest::addColumn<TStreamFields>("base");
        QTest::addColumn<Change>("change");
        QTest::addColumn<std::optional<TDisc>>("disc");
        QTest::addColumn<QString>("row");
        const std::optional<TDisc> follow;
        const auto add = [&](const char* name, const TStreamFields& base, Change change, std::optional<TDisc> disc,
                             const char* row) {
            QTest::newRow(name) << base << change << disc << QString::fromUtf8(row);
        };
        const TStreamFields avc = BluRayAvc(), hevc = Hdr10Hevc(), ac3 = Ac3();
        add("H.264 Main", avc, [](TStreamFields& f) { f.profile = "Main@L4.1"; }, follow, "Profile|Main|High|FAILS");
        add("H.264 level 5.1", avc, [](TStreamFields& f) { f.profile = "High@L5.1"; }, follow,
            "Level|5.1|at most 4.1|FAILS");
        add("level apart", avc, [](TStreamFields& f) { f.profile = "High"; f.level = "4"; }, follow,
            "Level|4|at most 4.1|ok");
        add("no level", avc, [](TStreamFields& f) { f.profile = "High"; }, follow, "Level|not given|at most 4.1|not readable");
        add("1080p60", avc, [](TStreamFields& f) { f.frameRate = "60.000"; }, follow,
            "Size, frame rate, scan|1920x1080 60p|1920x1080 at 23.976p, 24p, 25i, 29.97i, 25p (fake-interlaced), "
            "29.97p (fake-interlaced)|FAILS");
        add("1080i25", avc, [](TStreamFields& f) { f.frameRate = "25.000"; f.interlaced = true; }, follow,
            "Size, frame rate, scan|1920x1080 25i|1920x1080 at 23.976p, 24p, 25i, 29.97i, 25p (fake-interlaced), "
            "29.97p (fake-interlaced)|ok");
        // Fake-interlaced reads progressive, as does the plain 25p Blu-ray refuses.
        add("1080p25", avc, [](TStreamFields& f) { f.frameRate = "25.000"; }, follow,
            "Size, frame rate, scan|1920x1080 25p|1920x1080 at 23.976p, 24p, 25i, 29.97i, 25p (fake-interlaced), "
            "29.97p (fake-interlaced)|not readable");
        add("720p50", avc, [](TStreamFields& f) { f.width = "1280"; f.height = "720"; f.frameRate = "50"; }, follow,
            "Size, frame rate, scan|1280x720 50p|1280x720 at 23.976p, 24p, 50p, 59.94p|ok");
        add("odd size", avc, [](TStreamFields& f) { f.width = "1000"; f.height = "540"; }, follow,
            "Size, frame rate, scan|1000x540 23.976p|a Blu-ray size: 1920x1080, 1440x1080, 1280x720, 720x576, "
            "720x480|FAILS");
        add("no rate", avc, [](TStreamFields& f) { f.frameRate.clear(); }, follow,
            "Size, frame rate, scan|1920x1080, rate not given|1920x1080 at 23.976p, 24p, 25i, 29.97i, 25p "
            "(fake-interlaced), 29.97p (fake-interlaced)|not readable");
        add("maxrate 50000", avc, [](TStreamFields& f) { f.bitRateMaximum = "50000000"; }, follow,
            "Maximum bitrate|50000 kb/s|at most 40000 kb/s|FAILS");
        add("bufsize 35000", avc, [](TStreamFields& f) { f.bufferSize = "35000000"; }, follow,
            "Buffer size|35000 kbit|at most 30000 kbit|FAILS");
        add("no VBV", avc, [](TStreamFields& f) { f.bufferSize.clear(); }, follow,
            "Buffer size|not given|at most 30000 kbit|not readable");
        add("no colour", avc, [](TStreamFields& f) { f.primaries = f.transfer = f.matrix = ""; }, follow,
            "Colour description|not given|BT.709 primaries, transfer and matrix|not readable");
        add("BT.2020 on Blu-ray", avc, [](TStreamFields& f) { f.primaries = "BT.2020"; }, follow,
            "Colour description|BT.2020, BT.709, BT.709|BT.709 primaries, transfer and matrix|FAILS");
        add("PAL", avc,
            [](TStreamFields& f) {
                f.width = "720"; f.height = "576"; f.frameRate = "25"; f.interlaced = true;
                f.primaries = "BT.601 PAL"; f.transfer = f.matrix = "BT.601";
            },
            follow, "Colour description|BT.601 PAL, BT.601, BT.601|BT.601 primaries, transfer and matrix|ok");
        add("HEVC on bd", hevc, [](TStreamFields&) {}, TDisc::BluRay, "Format|HEVC|AVC (Blu-ray)|FAILS");
        add("H.264 on uhd-bd", avc, [](TStreamFields&) {}, TDisc::UhdBluRay, "Format|AVC|HEVC (UHD Blu-ray)|FAILS");
        add("HEVC Main", hevc, [](TStreamFields& f) { f.profile = "Main@L5.1@High"; }, follow,
            "Profile|Main|Main 10|FAILS");
        add("HEVC level 6.1", hevc, [](TStreamFields& f) { f.profile = "Main 10@L6.1@High"; }, follow,
            "Level|6.1|at most 5.1|FAILS");
        add("Main tier", hevc, [](TStreamFields& f) { f.profile = "Main 10@L5.1@Main"; }, follow, "Tier|Main|High|FAILS");
        add("UHD 720p", hevc, [](TStreamFields& f) { f.width = "1280"; f.height = "720"; }, follow,
            "Size, frame rate, scan|1280x720 23.976p|3840x2160 or 1920x1080, progressive, at most 60 fps|FAILS");
        add("UHD 120p", hevc, [](TStreamFields& f) { f.frameRate = "120"; }, follow,
            "Size, frame rate, scan|3840x2160 120p|3840x2160 or 1920x1080, progressive, at most 60 fps|FAILS");
        add("UHD interlaced", hevc, [](TStreamFields& f) { f.interlaced = true; }, follow,
            "Size, frame rate, scan|3840x2160 23.976i|3840x2160 or 1920x1080, progressive, at most 60 fps|FAILS");
        add("UHD peak", hevc, [](TStreamFields& f) { f.bitRateMaximum = "160000000"; }, follow,
            "Maximum bitrate|160000 kb/s|at most 100000 kb/s|FAILS");
        add("HEVC buffer given", hevc, [](TStreamFields& f) { f.bufferSize = "100000000"; }, follow,
            "Buffer size|100000 kbit|unknown for HEVC|not readable");
        add("P3 primaries", hevc, [](TStreamFields& f) { f.primaries = "Display P3"; }, follow,
            "Colour primaries|Display P3|BT.709 or BT.2020|FAILS");
        add("no primaries", hevc, [](TStreamFields& f) { f.primaries.clear(); }, follow,
            "Colour primaries|not given|BT.709 or BT.2020|FAILS");
        add("HLG", hevc, [](TStreamFields& f) { f.transfer = "HLG"; }, follow, "Transfer|HLG|BT.709, BT.2020 or PQ|FAILS");
        add("BT.2020 10-bit transfer", hevc, [](TStreamFields& f) { f.transfer = "BT.2020 (10-bit)"; }, follow,
            "Transfer|BT.2020 (10-bit)|BT.709, BT.2020 or PQ|ok");
        add("constant luminance", hevc, [](TStreamFields& f) { f.matrix = "BT.2020 constant"; }, follow,
            "Matrix|BT.2020 constant|BT.709 or BT.2020 non-constant|FAILS");
        add("no HDR format", hevc, [](TStreamFields& f) { f.hdrFormat.clear(); }, follow,
            "HDR format|not given|present for PQ|FAILS");
        add("no mastering primaries", hevc, [](TStreamFields& f) { f.masteringPrimaries.clear(); }, follow,
            "Mastering display primaries|not given|present for PQ|FAILS");
        add("no mastering luminance", hevc, [](TStreamFields& f) { f.masteringLuminance.clear(); }, follow,
            "Mastering display luminance|not given|present for PQ|FAILS");
        add("no MaxCLL", hevc, [](TStreamFields& f) { f.maxCll.clear(); }, follow, "MaxCLL|not given|present for PQ|FAILS");
        add("no MaxFALL", hevc, [](TStreamFields& f) { f.maxFall.clear(); }, follow, "MaxFALL|not given|present for PQ|FAILS");
        add("AC-3 768", ac3, [](TStreamFields& f) { f.audioBitRate = "768000"; }, follow,
            "Audio bitrate|768 kb/s|at most 640 kb/s|FAILS");
        add("44.1 kHz", ac3, [](TStreamFields& f) { f.samplingRate = "44100"; }, follow,
            "Sampling rate|44100 Hz|48000 or 96000 Hz|FAILS");
        add("96 kHz", ac3, [](TStreamFields& f) { f.samplingRate = "96000"; }, follow,
            "Sampling rate|96000 Hz|48000 or 96000 Hz|ok");
        add("no sampling rate", ac3, [](TStreamFields& f) { f.samplingRate.clear(); }, follow,
            "Sampling rate|not given|48000 or 96000 Hz|not readable");
        add("AAC", ac3, [](TStreamFields& f) { f.audioFormat = "AAC"; }, follow,
            "Audio format|AAC|PCM, AC-3, E-AC-3, TrueHD or DTS|FAILS");
        add("DTS 1509", ac3, [](TStreamFields& f) { f.audioFormat = "DTS"; f.audioBitRate = "1509000"; }, follow,
            "Audio bitrate|1509 kb/s|any (limited for AC-3 only)|ok");
        add("TrueHD no bitrate", ac3, [](TStreamFields& f) { f.audioFormat = "MLP FBA"; f.audioBitRate.clear(); }, follow,
            "Audio bitrate|not given|any (limited for AC-3 only)|not readable");
        add("ten channels", ac3, [](TStreamFields& f) { f.channels = "10"; }, follow, "Channels|10|1 to 8|FAILS");
        add("DTS-HD channels", ac3, [](TStreamFields& f) { f.channels = "8 / 6"; }, follow, "Channels|8|1 to 8|ok");
        add("no channels", ac3, [](TStreamFields& f) { f.channels.clear(); }, follow,
            "Channels|not given|1 to 8|not readable");
    }

    void oneProperty()
    {
        QFETCH(TStreamFields, base);
        QFETCH(Change, change);
        QFETCH(std::optional<TDisc>, disc);
        QFETCH(QString, row);
        change(base);
        const TStreamCheck c = CheckStream(base, disc);
        QCOMPARE(RowOf(c, row.section(QLatin1Char('|'), 0, 0)), row);
        QCOMPARE(CheckExitStatus(c.rows), row.endsWith(QLatin1String("|FAILS")) ? 1 : 0);
    }

    // Mastering display and light levels are asked of PQ streams alone.
    void sdrHevcHasNoHdrRows()
    {
        TStreamFields f = Hdr10Hevc();
        f.primaries = f.transfer = f.matrix = QStringLiteral("BT.709");
        f.hdrFormat = f.masteringPrimaries = f.masteringLuminance = f.maxCll = f.maxFall = QString();
        const TStreamCheck c = CheckStream(f, std::nullopt);
        QCOMPARE(RowOf(c, QStringLiteral("Transfer")), QStringLiteral("Transfer|BT.709|BT.709, BT.2020 or PQ|ok"));
        for (const char* property :
             {"HDR format", "Mastering display primaries", "Mastering display luminance", "MaxCLL", "MaxFALL"})
            QCOMPARE(RowOf(c, QString::fromLatin1(property)), QString());
        QCOMPARE(CheckExitStatus(c.rows), 0);
    }

    // A stream with audio beside the video gets both sets of rows.
    void videoAndAudio()
    {
        TStreamFields f = BluRayAvc();
        f.audioFormat = QStringLiteral("AC-3");
        f.samplingRate = QStringLiteral("44100");
        const TStreamCheck c = CheckStream(f, std::nullopt);
        QCOMPARE(RowOf(c, QStringLiteral("Format")), QStringLiteral("Format|AVC|AVC (Blu-ray)|ok"));
        QCOMPARE(RowOf(c, QStringLiteral("Sampling rate")), QStringLiteral("Sampling rate|44100 Hz|48000 or 96000 Hz|FAILS"));
    }

    void nothingToJudge_data()
    {
        QTest::addColumn<TStreamFields>("fields");
        QTest::addColumn<QString>("error");
        QTest::newRow("no stream") << TStreamFields() << "no video or audio stream found";
        TStreamFields mpeg2 = BluRayAvc();
        mpeg2.format = QStringLiteral("MPEG Video");
        QTest::newRow("MPEG-2 without --disc")
            << mpeg2 << "the video is MPEG Video, not H.264 or HEVC; give --disc to judge it against a disc format";
    }

    void nothingToJudge()
    {
        QFETCH(TStreamFields, fields);
        QFETCH(QString, error);
        const TStreamCheck c = CheckStream(fields, std::nullopt);
        QCOMPARE(c.error, error);
        QVERIFY(c.rows.isEmpty());
    }

    // Each line: the columns start where the others' do, the verdict last.
    void linesAligned()
    {
        TStreamFields f = Ac3();
        f.samplingRate = QStringLiteral("44100");
        const QList<TCheckRow> rows = CheckStream(f, std::nullopt).rows;
        const QStringList lines = CheckRowsText(rows).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), rows.size());
        for (qsizetype i = 0; i < rows.size(); ++i) {
            QVERIFY(lines[i].endsWith(QLatin1String("  ") + VerdictText(rows[i].verdict)));
            QCOMPARE(lines[i].indexOf(rows[i].found, rows[i].property.size()), lines[0].indexOf(rows[0].found));
            QCOMPARE(lines[i].indexOf(rows[i].needs, lines[0].indexOf(rows[0].found)), lines[0].indexOf(rows[0].needs));
        }
    }
};

QTEST_GUILESS_MAIN(TestStreamCheck)
#include "tst_streamcheck.moc"
