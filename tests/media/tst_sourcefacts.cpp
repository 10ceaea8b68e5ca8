// The stream guard end to end below the window: tiny clips made by ffmpeg (x265
// for HDR10) read in one request, their facts, and the rules on them; the x265
// fix then run as the real ffmpeg | x265 job.
#include "AudioCommand.h"
#include "DefaultParams.h"
#include "ExternalTools.h"
#include "RequireTool.h"
#include "GuardRules.h"
#include "SourceRead.h"
#include "X265Command.h"

#include <QtTest>
#include <QTemporaryDir>

#include <functional>

namespace {

struct Clip {
    const char* file;
    const char* source; // lavfi
    const char* options;
};

const Clip kClips[] = {
    {"hdr10.mkv", "testsrc2=size=1920x1080:rate=24000/1001",
     "-frames:v 3 -pix_fmt yuv420p10le -c:v libx265 -preset ultrafast -x265-params "
     "log-level=none:colorprim=bt2020:transfer=smpte2084:colormatrix=bt2020nc:"
     "master-display=G(13250,34500)B(7500,3000)R(34000,16000)WP(15635,16450)L(10000000,1):max-cll=1000,400"},
    {"uhd-sdr.mkv", "testsrc2=size=3840x2160:rate=24000/1001", "-frames:v 2 -c:v libx264 -preset ultrafast"},
    {"p23976.mkv", "testsrc2=size=1920x1080:rate=24000/1001", "-frames:v 3 -c:v libx264 -preset ultrafast"},
    {"i25bff.ts", "testsrc2=size=1920x1080:rate=25", "-frames:v 3 -c:v mpeg2video -flags +ildct+ilme -top 0"},
    {"p50.mkv", "testsrc2=size=1280x720:rate=50", "-frames:v 3 -c:v libx264 -preset ultrafast"},
    {"a441.flac", "sine=sample_rate=44100:duration=0.2", ""},
    {"a48.ac3", "sine=sample_rate=48000:duration=0.2", "-c:a ac3 -b:a 640k"},
};

constexpr int kBitrate640 = 12, kBitrate768 = 13;

QStringList Ids(const TGuardReport& r)
{
    QStringList ids;
    for (const TFinding& f : r.findings)
        ids << f.id;
    return ids;
}

TGuardX265 DefaultX265(bool hdr)
{
    TGuardX265 o;
    o.params = kDefaultParams265;
    o.hdrParams = kDefaultParamsHDR;
    o.hdr = hdr;
    return o;
}

TGuardX264 DefaultX264(int frameRateIndex)
{
    TGuardX264 o;
    o.params = kDefaultParams264;
    o.frameRateIndex = frameRateIndex;
    return o;
}

TGuardAudio FFMpegTo(const char* output, int bitrateIndex)
{
    TGuardAudio o;
    o.ffmpeg = true;
    o.outputPath = QString::fromLatin1(output);
    o.bitrateIndex = bitrateIndex;
    return o;
}

} // namespace

class TestSourceFacts : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

    QString Path(const char* file) const { return dir_.filePath(QString::fromLatin1(file)); }

private slots:
    void initTestCase()
    {
        REQUIRE_TOOLS("ffmpeg", "x265", "mediainfo");
        for (const Clip& c : kClips) {
            const QStringList options = QString::fromLatin1(c.options).split(' ', Qt::SkipEmptyParts);
            QCOMPARE(MakeClip(Tool("ffmpeg"), QString::fromLatin1(c.source), options, Path(c.file)), QString());
        }
    }

    void facts_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("video"); // size, bits, scan, rate, frames, transfer, HDR format
        QTest::addColumn<QString>("audio"); // format, sampling rate
        QTest::newRow("1080p 10-bit HDR10") << "hdr10.mkv" << "1920x1080 10 4:2:0 p 23.976 3 PQ SMPTE ST 2086" << "";
        QTest::newRow("4K SDR") << "uhd-sdr.mkv" << "3840x2160 8 4:2:0 p 23.976 2  " << "";
        QTest::newRow("1080i BFF") << "i25bff.ts" << "1920x1080 8 4:2:0 i-bff 25 3  " << "";
        QTest::newRow("720p50") << "p50.mkv" << "1280x720 8 4:2:0 p 50 3  " << "";
        QTest::newRow("44.1 kHz") << "a441.flac" << "" << "FLAC 44100";
        QTest::newRow("AC-3") << "a48.ac3" << "" << "AC-3 48000";
    }

    void facts()
    {
        QFETCH(QString, file);
        QFETCH(QString, video);
        QFETCH(QString, audio);
        const TSourceFacts f = ReadSourceFacts(dir_.filePath(file));
        QCOMPARE(f.state, TSourceState::Read);
        const QString scan = f.interlaced ? (f.bottomFieldFirst ? "i-bff" : "i-tff") : "p";
        const QString seen = f.hasVideo ? QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8")
                                              .arg(SizeText(f))
                                              .arg(f.bitDepth)
                                              .arg(f.chroma, scan, RateText(f.frameRate))
                                              .arg(f.frameCount)
                                              .arg(f.transfer, f.hdrFormat)
                                        : QString();
        QCOMPARE(seen, video);
        QCOMPARE(f.hasAudio ? QStringLiteral("%1 %2").arg(f.audioFormat).arg(f.samplingRate) : QString(), audio);
    }

    void noSourceOrNoneReadable()
    {
        QCOMPARE(ReadSourceFacts(QString()).state, TSourceState::NoSource);
        QCOMPARE(ReadSourceFacts(Path("absent.mkv")).state, TSourceState::NoSource);
        QCOMPARE(ReadSourceFacts(dir_.path()).state, TSourceState::NoSource);
        QFile text(Path("notes.mkv"));
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("not a media file\n");
        text.close();
        QCOMPARE(ReadSourceFacts(text.fileName()).state, TSourceState::Unreadable);
    }

    void rulesOnClips_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<std::function<TGuardReport(const TSourceFacts&)>>("check");
        QTest::addColumn<QStringList>("ids");
        using F = const TSourceFacts&;
        QTest::newRow("4K SDR 8-bit, default x265 text")
            << "uhd-sdr.mkv" << std::function([](F f) { return CheckX265(DefaultX265(false), f, true); })
            << QStringList{};
        QTest::newRow("1080p23.976 on x264 at 23.976")
            << "p23976.mkv" << std::function([](F f) { return CheckX264(DefaultX264(0), f, true); }) << QStringList{};
        QTest::newRow("1080p23.976 on x264 at 59.94")
            << "p23976.mkv" << std::function([](F f) { return CheckX264(DefaultX264(5), f, true); })
            << QStringList{"bd.frame-rate"};
        QTest::newRow("1080i BFF on x264 at 25")
            << "i25bff.ts" << std::function([](F f) { return CheckX264(DefaultX264(2), f, true); })
            << QStringList{"x264.field-order"};
        QTest::newRow("1080i BFF on x265")
            << "i25bff.ts" << std::function([](F f) {
                   TGuardX265 o = DefaultX265(false);
                   o.params.replace("3840x2160", "1920x1080");
                   o.frameRateIndex = 2;
                   return CheckX265(o, f, true);
               })
            << QStringList{"x265.interlaced"};
        QTest::newRow("720p50 on x264 at 50")
            << "p50.mkv" << std::function([](F f) { return CheckX264(DefaultX264(4), f, true); }) << QStringList{};
        QTest::newRow("720p50 on x265 at 50")
            << "p50.mkv" << std::function([](F f) {
                   TGuardX265 o = DefaultX265(false);
                   o.params.replace("3840x2160", "1280x720");
                   o.frameRateIndex = 3;
                   return CheckX265(o, f, true);
               })
            << QStringList{"uhd.size"};
        QTest::newRow("44.1 kHz to AC-3")
            << "a441.flac" << std::function([](F f) { return CheckAudio(FFMpegTo("out.ac3", kBitrate640), f, true); })
            << QStringList{"bd.sample-rate"};
        QTest::newRow("AC-3 at 768")
            << "a48.ac3" << std::function([](F f) { return CheckAudio(FFMpegTo("out.ac3", kBitrate768), f, true); })
            << QStringList{"audio.ac3-bitrate"};
    }

    void rulesOnClips()
    {
        QFETCH(QString, file);
        QFETCH(std::function<TGuardReport(const TSourceFacts&)>, check);
        QFETCH(QStringList, ids);
        const TGuardReport r = check(ReadSourceFacts(dir_.filePath(file)));
        QCOMPARE(Ids(r), ids);
        QVERIFY(r.skipped.isEmpty());
    }

    // ffmpeg's silent 640 is what the AC-3 rule stands on.
    void ffmpegLowersAc3To640()
    {
        const QString out = Path("768.ac3");
        QCOMPARE(Run(Tool("ffmpeg"), {"-v", "error", "-i", Path("a48.ac3"), "-c:a", "ac3", "-b:a", "768k", out}),
                 QString());
        QCOMPARE(AudioField(out, "BitRate"), QStringLiteral("640000"));
    }

    void hdr10OnTheDefaultX265TextIsFixedIntoMain10()
    {
        const TSourceFacts facts = ReadSourceFacts(Path("hdr10.mkv"));
        TGuardX265 page = DefaultX265(true);
        const TGuardReport r = CheckX265(page, facts, true);
        QCOMPARE(Ids(r), QStringList({"x265.input-res", "x265.pipe-depth-hdr"}));
        for (const TFinding& f : r.findings)
            page.params = ApplyParamFix(page.params, QStringLiteral("mParams265"), *f.fix);
        QCOMPARE(Ids(CheckX265(page, facts, true)), QStringList{});

        X265Options o;
        o.ffmpegPath = Tool("ffmpeg");
        o.x265Path = Tool("x265");
        o.inputPath = Path("hdr10.mkv");
        o.outputPath = Path("fixed.265");
        o.params = page.params;
        o.hdrParams = page.hdrParams;
        o.hdr = true;
        o.speedIndex = 0;
        o.bitrate = o.maxBitrate = o.bufsize = QStringLiteral("5000");
        o.twoPass = false;
        // Run by sh: the cmd form of the same line is run under wine by the command tests.
        REQUIRE_TOOLS("sh");
        const CommandLines job = X265CommandLines(o, ScriptDialect::Sh);
        QVERIFY2(job.refusal.isEmpty(), qPrintable(job.refusal));
        QCOMPARE(Run(Tool("sh"), {"-c", job.lines.value(0) + QStringLiteral(" 2>/dev/null")}), QString());
        QCOMPARE(MediaInfo(o.outputPath, QStringLiteral("Video;%Width%x%Height% %Format_Profile% %BitDepth% %FrameCount%")),
                 QStringLiteral("1920x1080 Main 10@L5.1@High 10 3"));
    }
};

QTEST_GUILESS_MAIN(TestSourceFacts)
#include "tst_sourcefacts.moc"
