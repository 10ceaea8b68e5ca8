// The stream guard's report as a whole: errors before warnings, disc rules that can
// be off, rules skipped for want of a source and said so, a fix kept to its memo.
#include "GuardSetups.h"

#include <QtTest>

class TestGuardReport : public QObject {
    Q_OBJECT

private slots:
    void errorsComeFirstAndDiscRulesCanBeOff()
    {
        Setup s = Compliant(Page::X264);
        s.x264.maxBitrate = 50000;                                  // warning
        s.x264.setFps = true, s.x264.frameRateIndex = 5;            // error
        const TGuardReport all = Check(Page::X264, s);
        QCOMPARE(Ids(all), QStringList({"x264.fps", "bd.max-bitrate"}));
        QCOMPARE(all.findings[0].severity, TSeverity::Error);
        QCOMPARE(all.findings[1].severity, TSeverity::Warning);
        QCOMPARE(Ids(Check(Page::X264, s, false)), QStringList({"x264.fps"}));
    }

    void rulesNeedingTheSourceAreSkippedAndSaidSo()
    {
        Setup s = Compliant(Page::X265);
        s.x265.maxBitrate = 120000;
        s.source = TSourceFacts{};
        TGuardReport r = Check(Page::X265, s);
        // The rules that need no source still run.
        QCOMPARE(Ids(r), QStringList({"uhd.max-bitrate"}));
        QCOMPARE(r.skipped, QStringLiteral("No source file: 8 checks that need it were skipped."));
        QCOMPARE(Check(Page::X265, s, false).skipped,
                 QStringLiteral("No source file: 3 checks that need it were skipped."));
        s.source.state = TSourceState::Unreadable;
        QCOMPARE(Check(Page::DV, s).skipped,
                 QStringLiteral("The source could not be read: 2 checks that need it were skipped."));
        s.source = Video(1920, 1080, 24);
        s.audio.core = true;
        r = Check(Page::Audio, s);
        // A video file with no audio at all is itself the finding.
        QCOMPARE(Ids(r), QStringList({"audio.no-audio"}));
        QCOMPARE(r.skipped, QStringLiteral("The source has no audio stream: 2 checks that need it were skipped."));
    }

    void aFixRewritesOnlyItsOwnMemo()
    {
        const TGuardFix fix{QStringLiteral("x"),
                            {{QStringLiteral("mParams265"), QStringLiteral("yuv420p10le"), QStringLiteral("-pix_fmt")},
                             {QStringLiteral("mParams265"), QStringLiteral("10"), QStringLiteral("--input-depth")},
                             {QStringLiteral("chbHDR"), QStringLiteral("checked"), {}}}};
        QCOMPARE(ApplyParamFix(kDefaultParams265, QStringLiteral("mParams265"), fix),
                 QString(kDefaultParams265).replace("yuv420p", "yuv420p10le") + QStringLiteral(" --input-depth 10"));
        QCOMPARE(ApplyParamFix(kDefaultParamsHDR, QStringLiteral("mParamsHDR"), fix), kDefaultParamsHDR);
    }
};

QTEST_APPLESS_MAIN(TestGuardReport)
#include "tst_guardreport.moc"
