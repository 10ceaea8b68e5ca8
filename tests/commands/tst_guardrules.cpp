// The stream guard's rule tables on made-up sources: each rule fires on its case,
// its fix clears it, and a compliant neighbour draws no finding at all.
#include "GuardSetups.h"

#include <QtTest>

#include <algorithm>
#include <functional>
#include <iterator>
#include <map>

namespace {

// What the window will do with a fix step, done to the plain options.
void ApplyStep(Setup& s, const TFixStep& step, const TGuardFix& fix)
{
    const QString& v = step.value;
    const bool on = v == QLatin1String("checked");
    const auto index = [&](const QStringList& items) {
        const int i = int(items.indexOf(v));
        if (i < 0)
            qFatal("fix value %s is no item", qPrintable(v));
        return i;
    };
    const std::map<QString, std::function<void()>> controls = {
        {"mParams265", [&] { s.x265.params = ApplyParamFix(s.x265.params, step.control, fix); }},
        {"mParamsHDR", [&] { s.x265.hdrParams = ApplyParamFix(s.x265.hdrParams, step.control, fix); }},
        {"mParams264", [&] { s.x264.params = ApplyParamFix(s.x264.params, step.control, fix); }},
        {"chbHDR", [&] { s.x265.hdr = on; }},
        {"cmbFramerate265", [&] { s.x265.frameRateIndex = index({"23.976", "24", "25", "50", "59.94", "60"}); }},
        {"edMaxBitrate265", [&] { s.x265.maxBitrate = v.toInt(); }},
        {"cmbFrameRate264",
         [&] { s.x264.frameRateIndex = index({"23.976", "24", "25", "29.97", "50", "59.94", "60"}); }},
        {"chbFakeInterlaced", [&] { s.x264.fakeInterlaced = on; }},
        {"edMaxBitrate264", [&] { s.x264.maxBitrate = v.toInt(); }},
        {"edBufsize264", [&] { s.x264.bufsize = v.toInt(); }},
        {"edKeyFrames", [&] { s.x264.keyFrames = v.toInt(); }},
        {"cmbAspectRation", [&] { s.x264.aspectIndex = index({"16:9", "4:3 (for 1440x1080)"}); }},
        {"cmbAudBitrate", [&] { s.audio.bitrateIndex = index({"-", "128", "160", "192", "224", "256", "272", "320",
                                                              "384", "448", "512", "576", "640", "768", "1536"}); }},
        {"cmbAudResample", [&] { s.audio.resampleIndex = index({"-", "48000", "96000"}); }},
        {"chbAudCore", [&] { s.audio.core = on; }},
        {"cmbFramerateDV", [&] { s.dv.frameRateIndex = index({"23.976", "24"}); }},
        {"edFramesFrom", [&] { s.dv.framesFrom = v.toLongLong(); }},
        {"edFramesTo", [&] { s.dv.framesTo = v.toLongLong(); }},
    };
    const auto it = controls.find(step.control);
    if (it == controls.end())
        qFatal("fix names no control of the page: %s", qPrintable(step.control));
    it->second();
}

using Change = void (*)(Setup&);

struct Case {
    const char* name;
    Page page;
    const char* id;
    Change broken;
    Change neighbour; // compliant, close to the broken one
    const char* message;
    const char* fix;  // the fix's caption, "" for none
};

void Same(Setup&) {}

QString Without(const QString& text, const char* piece)
{
    return QString(text).remove(QString::fromLatin1(piece));
}

const Case kCases[] = {
    // x265, any target
    {"input-res", Page::X265, "x265.input-res", [](Setup& s) { s.source.width = 1920, s.source.height = 1080; },
     [](Setup& s) {
         s.source.width = 1920, s.source.height = 1080;
         s.x265.params.replace("3840x2160", "1920x1080");
     },
     "--input-res 3840x2160 differs from the source's 1920x1080: x265 would cut the frames wrongly.",
     "Set --input-res 1920x1080"},
    {"8-bit pipe, PQ", Page::X265, "x265.pipe-depth-hdr",
     [](Setup& s) { s.x265.params.replace("yuv420p10le", "yuv420p").replace("--input-depth 10", "--input-depth 8"); },
     [](Setup& s) { s.x265.params.replace("yuv420p10le", "yuv420p12le").replace("--input-depth 10", "--input-depth 12"); },
     "-pix_fmt yuv420p pipes 8 bits of the 10-bit PQ source to x265.", "Set -pix_fmt yuv420p10le"},
    {"x265 reads 8 bits", Page::X265, "x265.input-depth", [](Setup& s) { s.x265.params.remove(" --input-depth 10"); },
     [](Setup& s) { s.x265.params.replace("--input-depth 10", "--input-depth=10"); },
     "x265 reads 8-bit input, but -pix_fmt yuv420p10le pipes 10 bits: the frames would be garbage.",
     "Set --input-depth 10"},
    {"no -pix_fmt", Page::X265, "x265.input-depth",
     [](Setup& s) { s.x265.params.remove("-pix_fmt yuv420p10le ").remove(" --input-depth 10"); },
     [](Setup& s) { s.x265.params.remove("-pix_fmt yuv420p10le "); },
     "x265 reads 8-bit input, but ffmpeg pipes the source's 10 bits: the frames would be garbage.",
     "Set --input-depth 10"},
    {"interlaced", Page::X265, "x265.interlaced", [](Setup& s) { s.source.interlaced = true; }, Same,
     "The source is interlaced: the x265 page cannot deinterlace it.", ""},
    {"8-bit pipe, SDR", Page::X265, "x265.pipe-depth",
     [](Setup& s) {
         s.source.transfer = QStringLiteral("BT.709"), s.x265.hdr = false;
         s.x265.params.replace("yuv420p10le", "yuv420p").replace("--input-depth 10", "--input-depth 8");
     },
     [](Setup& s) {
         s.source.transfer = QStringLiteral("BT.709"), s.x265.hdr = false, s.source.bitDepth = 8;
         s.x265.params.replace("yuv420p10le", "yuv420p").replace("--input-depth 10", "--input-depth 8");
     },
     "-pix_fmt yuv420p pipes 8 bits of the 10-bit source to x265.", "Set -pix_fmt yuv420p10le"},
    {"HDR unticked", Page::X265, "x265.hdr-off", [](Setup& s) { s.x265.hdr = false; }, Same,
     "The source is HDR (PQ), but \"HDR\" is not ticked.", "Tick \"HDR\""},
    {"HDR ticked", Page::X265, "x265.hdr-on", [](Setup& s) { s.source.transfer = QStringLiteral("BT.709"); },
     [](Setup& s) { s.source.transfer = QStringLiteral("HLG"); },
     "\"HDR\" is ticked, but the source is SDR (transfer BT.709).", "Untick \"HDR\""},
    {"x265 rate", Page::X265, "x265.frame-rate", [](Setup& s) { s.x265.frameRateIndex = 2; },
     [](Setup& s) { s.x265.frameRateIndex = 2, s.source.frameRate = 25; },
     "Frame rate 25 differs from the source's 23.976: ffmpeg would drop or repeat frames.", "Frame rate 23.976"},
    // x265, UHD Blu-ray
    {"no --uhd-bd", Page::X265, "uhd.uhd-bd", [](Setup& s) { s.x265.params.remove(" --uhd-bd"); }, Same,
     "The x265 parameters lack --uhd-bd.", "Add --uhd-bd"},
    {"UHD size", Page::X265, "uhd.size",
     [](Setup& s) { s.source.width = 1280, s.source.height = 720, s.x265.params.replace("3840x2160", "1280x720"); },
     [](Setup& s) { s.source.width = 1920, s.source.height = 1080, s.x265.params.replace("3840x2160", "1920x1080"); },
     "UHD Blu-ray takes 3840x2160 or 1920x1080, not 1280x720.", ""},
    {"no --colorprim", Page::X265, "uhd.colorprim",
     [](Setup& s) { s.x265.hdrParams = Without(s.x265.hdrParams, "--colorprim \"bt2020\" "); },
     [](Setup& s) {
         s.x265.hdrParams = Without(s.x265.hdrParams, "--colorprim \"bt2020\" ");
         s.x265.params += QStringLiteral(" --colorprim bt2020");
     },
     "The HDR parameters lack --colorprim: x265 turns --uhd-bd off without an error.", "Set --colorprim bt2020"},
    {"no --transfer", Page::X265, "uhd.transfer",
     [](Setup& s) { s.x265.hdrParams = Without(s.x265.hdrParams, "--transfer \"smpte2084\" "); },
     [](Setup& s) { s.x265.hdrParams.replace("--transfer \"smpte2084\"", "--transfer=smpte2084"); },
     "The HDR parameters lack --transfer: x265 turns --uhd-bd off without an error.", "Set --transfer smpte2084"},
    {"HLG on UHD Blu-ray", Page::X265, "uhd.transfer",
     [](Setup& s) {
         s.source.transfer = QStringLiteral("HLG");
         s.x265.hdrParams.replace("smpte2084", "arib-std-b67");
     },
     [](Setup& s) { s.x265.hdrParams.replace("smpte2084", "14"); },
     "--transfer arib-std-b67 turns x265's --uhd-bd off without an error.", ""},
    {"BT.2020 constant luminance", Page::X265, "uhd.colormatrix",
     [](Setup& s) {
         s.x265.hdrParams = Without(s.x265.hdrParams, "--colormatrix \"bt2020nc\" ");
         s.x265.params += QStringLiteral(" --colormatrix bt2020c");
     },
     [](Setup& s) { s.x265.hdrParams.replace("bt2020nc", "BT2020NC"); },
     "--colormatrix bt2020c turns x265's --uhd-bd off without an error.", "Set --colormatrix bt2020nc"},
    {"no --colormatrix", Page::X265, "uhd.colormatrix",
     [](Setup& s) { s.x265.hdrParams = Without(s.x265.hdrParams, "--colormatrix \"bt2020nc\" "); }, Same,
     "The HDR parameters lack --colormatrix: x265 turns --uhd-bd off without an error.",
     "Set --colormatrix bt2020nc"},
    {"UHD max bitrate", Page::X265, "uhd.max-bitrate", [](Setup& s) { s.x265.maxBitrate = 100001; },
     [](Setup& s) { s.x265.maxBitrate = 100000; }, "Max bitrate 100001 kb/s is above UHD Blu-ray's 100000 kb/s.",
     "Max bitrate 100000"},
    // x264
    {"--fps", Page::X264, "x264.fps", [](Setup& s) { s.x264.setFps = true, s.x264.frameRateIndex = 5; },
     [](Setup& s) { s.x264.setFps = true; },
     "\"Set fps\" gives 59.94 fps, the source has 23.976: the stream would play at the wrong speed.",
     "Frame rate 23.976"},
    {"interlaced as progressive", Page::X264, "x264.interlaced",
     [](Setup& s) {
         s.source.frameRate = 25, s.source.interlaced = true;
         s.x264.frameRateIndex = 2, s.x264.fakeInterlaced = true;
     },
     [](Setup& s) { s.source.frameRate = 25, s.source.interlaced = true, s.x264.frameRateIndex = 2; },
     "The source is interlaced, but x264 would encode its frames as progressive.", "Frame rate 25, interlaced"},
    {"bottom field first", Page::X264, "x264.field-order",
     [](Setup& s) {
         s.source.frameRate = 25, s.source.interlaced = true, s.source.bottomFieldFirst = true;
         s.x264.frameRateIndex = 2;
     },
     [](Setup& s) { s.source.frameRate = 25, s.source.interlaced = true, s.x264.frameRateIndex = 2; },
     "The source is bottom field first, but x264 is told --tff: the fields would play in the wrong order.", ""},
    {"1080p59.94", Page::X264, "bd.format", [](Setup& s) { s.source.frameRate = 60000.0L / 1001, s.x264.frameRateIndex = 5; },
     [](Setup& s) {
         s.source.frameRate = 60000.0L / 1001, s.x264.frameRateIndex = 5;
         s.source.width = 1280, s.source.height = 720;
     },
     "1920x1080 at 59.94p is not a Blu-ray format.", ""},
    {"1080p25", Page::X264, "bd.fake-interlaced", [](Setup& s) { s.source.frameRate = 25, s.x264.frameRateIndex = 2; },
     [](Setup& s) { s.source.frameRate = 25, s.x264.frameRateIndex = 2, s.x264.fakeInterlaced = true; },
     "1920x1080 at 25p is a Blu-ray format only as fake-interlaced.", "Frame rate 25, fake-interlaced"},
    {"x264 rate", Page::X264, "bd.frame-rate", [](Setup& s) { s.x264.frameRateIndex = 5; },
     [](Setup& s) { s.x264.frameRateIndex = 1, s.source.frameRate = 24; },
     "Frame rate 59.94 differs from the source's 23.976.", "Frame rate 23.976"},
    {"x264 max bitrate", Page::X264, "bd.max-bitrate", [](Setup& s) { s.x264.maxBitrate = 40001; }, Same,
     "Max bitrate 40001 kb/s is above Blu-ray's 40000 kb/s.", "Max bitrate 40000"},
    {"x264 bufsize", Page::X264, "bd.bufsize", [](Setup& s) { s.x264.bufsize = 30001; }, Same,
     "Bufsize 30001 kb/s is above Blu-ray's 30000 kb/s.", "Bufsize 30000"},
    {"key frames", Page::X264, "bd.keyint", [](Setup& s) { s.x264.keyFramesAuto = false, s.x264.keyFrames = 25; },
     [](Setup& s) { s.x264.keyFramesAuto = false, s.x264.keyFrames = 24; },
     "A key frame every 25 frames is more than one second at 23.976 fps (Blu-ray: 24).", "Keyframes 24"},
    {"SAR 4:3 at 1920", Page::X264, "bd.sar", [](Setup& s) { s.x264.aspectIndex = 1; },
     [](Setup& s) { s.x264.aspectIndex = 1, s.source.width = 1440; },
     "\"4:3 (for 1440x1080)\" does not fit 1920x1080: Blu-ray takes SAR 1:1 there.", "Aspect 16:9"},
    {"SAR at 720x576", Page::X264, "bd.sar",
     [](Setup& s) {
         s.source.width = 720, s.source.height = 576, s.source.frameRate = 25, s.source.interlaced = true;
         s.x264.frameRateIndex = 2;
     },
     Same, "\"16:9\" does not fit 720x576: Blu-ray takes SAR 12:11 or 16:11 there.", ""},
    {"no --bluray-compat", Page::X264, "bd.bluray-compat", [](Setup& s) { s.x264.params.remove("--bluray-compat "); },
     Same, "The x264 parameters lack --bluray-compat.", "Add --bluray-compat"},
    {"level 4.2", Page::X264, "bd.level", [](Setup& s) { s.x264.params.replace("--level 4.1", "--level 4.2"); },
     [](Setup& s) { s.x264.params.replace("--level 4.1", "--level 41"); }, "--level 4.2 is above Blu-ray's 4.1.",
     "Set --level 4.1"},
    // Audio
    {"video only", Page::Audio, "audio.no-audio", [](Setup& s) { s.source = Video(1920, 1080, 24); },
     [](Setup& s) { s.source.hasAudio = false; }, "The source has no audio stream: ffmpeg would find nothing to encode.",
     ""},
    {"AC-3 at 768", Page::Audio, "audio.ac3-bitrate",
     [](Setup& s) { s.audio.bitrateIndex = 13, s.audio.outputPath = QStringLiteral("/dst/OUT.AC3"); },
     [](Setup& s) { s.audio.bitrateIndex = 13, s.audio.outputPath = QStringLiteral("/dst/out.wav"); },
     "AC-3 at 768 kb/s: ffmpeg would write 640 kb/s without a word.", "Bitrate 640"},
    {"core of AC-3", Page::Audio, "audio.dts-core",
     [](Setup& s) { s.audio.core = true, s.source.audioFormat = QStringLiteral("AC-3"); },
     [](Setup& s) { s.audio.core = true; }, "\"Extract core\" needs a DTS source, not AC-3.",
     "Untick \"Extract core\""},
    {"44.1 kHz", Page::Audio, "bd.sample-rate", [](Setup& s) { s.source.samplingRate = 44100; },
     [](Setup& s) { s.source.samplingRate = 96000; },
     "The source is sampled at 44100 Hz; Blu-ray takes 48000 or 96000 Hz.", "Resample 48000"},
    // Dolby Vision
    {"DV rate", Page::DV, "dv.frame-rate", [](Setup& s) { s.source.frameRate = k23976; },
     [](Setup& s) { s.source.frameRate = k23976, s.dv.frameRateIndex = 0; },
     "Frame rate 24 differs from the source's 23.976.", "Frame rate 23.976"},
    {"DV frames", Page::DV, "dv.frames", [](Setup& s) { s.dv.framesTo = 1000; },
     [](Setup& s) { s.dv.framesFrom = 999; }, "Frames 0 to 1000 lie outside the source's 1000 frames (0 to 999).",
     "Frames 0 to 999"},
    {"DV frames reversed", Page::DV, "dv.frames", [](Setup& s) { s.dv.framesFrom = 1200; }, Same,
     "Frames 1200 to 999 lie outside the source's 1000 frames (0 to 999).", "Frames 0 to 999"},
    {"DV frames backwards", Page::DV, "dv.frames", [](Setup& s) { s.dv.framesFrom = 500, s.dv.framesTo = 100; },
     [](Setup& s) { s.dv.framesFrom = 100, s.dv.framesTo = 100; }, "Frames 500 to 100 run backwards.",
     "Frames 500 to 999"},
};

} // namespace

class TestGuardRules : public QObject {
    Q_OBJECT

private slots:
    void compliantSetUpsDrawNothing()
    {
        for (Page page : {Page::X265, Page::X264, Page::Audio, Page::DV}) {
            const TGuardReport r = Check(page, Compliant(page));
            QVERIFY2(r.findings.isEmpty(), qPrintable(Ids(r).join(' ')));
            QVERIFY(r.skipped.isEmpty());
        }
    }

    void rules_data()
    {
        QTest::addColumn<int>("row");
        for (int i = 0; i < int(std::size(kCases)); ++i)
            QTest::newRow(kCases[i].name) << i;
    }

    void rules()
    {
        QFETCH(int, row);
        const Case& c = kCases[row];
        Setup broken = Compliant(c.page);
        c.broken(broken);
        const TGuardReport r = Check(c.page, broken);
        const auto hit = std::find_if(r.findings.begin(), r.findings.end(),
                                      [&](const TFinding& f) { return f.id == QLatin1String(c.id); });
        QVERIFY2(hit != r.findings.end(), qPrintable(Ids(r).join(' ')));
        QCOMPARE(hit->message, QString::fromUtf8(c.message));
        QCOMPARE(hit->fix ? hit->fix->caption : QString(), QString::fromUtf8(c.fix));
        if (hit->fix) {
            // The fix clears its own finding.
            for (const TFixStep& step : hit->fix->steps)
                ApplyStep(broken, step, *hit->fix);
            const QStringList after = Ids(Check(c.page, broken));
            QVERIFY2(!after.contains(QLatin1String(c.id)), qPrintable(after.join(' ')));
        }
        Setup neighbour = Compliant(c.page);
        c.neighbour(neighbour);
        const TGuardReport quiet = Check(c.page, neighbour);
        QVERIFY2(quiet.findings.isEmpty(), qPrintable(Ids(quiet).join(' ')));
    }

    // A value the file does not give judges nothing: no alarm on a guess.
    void unknownValuesDrawNothing()
    {
        Setup s = Compliant(Page::X264);
        s.source.frameRate = 0;
        QCOMPARE(Ids(Check(Page::X264, s)), QStringList{});
        s = Compliant(Page::X265);
        s.source.bitDepth = 0;
        s.x265.params.replace("yuv420p10le", "yuv420p").replace("--input-depth 10", "--input-depth 8");
        QCOMPARE(Ids(Check(Page::X265, s)), QStringList{});
        s = Compliant(Page::Audio);
        s.source.samplingRate = 0;
        QCOMPARE(Ids(Check(Page::Audio, s)), QStringList{});
        s = Compliant(Page::DV);
        s.source.frameCount = 0;
        s.dv.framesTo = 75000;
        QCOMPARE(Ids(Check(Page::DV, s)), QStringList{});
    }
};

QTEST_APPLESS_MAIN(TestGuardRules)
#include "tst_guardrules.moc"
