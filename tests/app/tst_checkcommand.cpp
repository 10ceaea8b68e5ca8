// corvane check end to end: streams made here by the real encoders in a few
// frames, read by the real program through the MediaInfo child, judged line by
// line with the exit status a shell sees.
#include "CheckCommand.h"
#include "DefaultParams.h"
#include "RequireTool.h"
#include "Utf8Text.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

struct Checked {
    int status = -1;
    QStringList lines;
    QString errors;
};

Checked CheckRun(const QStringList& args)
{
    QProcess p;
    p.start(QStringLiteral(CORVANE_EXECUTABLE), QStringList{QStringLiteral("check")} + args);
    if (!p.waitForFinished(60000))
        return {};
    return {p.exitCode(), QString::fromLocal8Bit(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts),
            QString::fromLocal8Bit(p.readAllStandardError())};
}

// The properties whose lines end in `verdict`.
QStringList With(const Checked& c, const QString& verdict)
{
    QStringList properties;
    for (const QString& line : c.lines)
        if (line.endsWith(QLatin1String("  ") + verdict))
            properties << line.section(QLatin1String("  "), 0, 0);
    return properties;
}

QString LineOf(const Checked& c, const QString& property)
{
    for (const QString& line : c.lines)
        if (line.startsWith(property + QLatin1String("  ")))
            return line;
    return {};
}

// Empty when the program ran with status 0, else what it said.
QString Ran(const QString& program, const QStringList& args)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return program + QStringLiteral(" failed: ") + QString::fromLocal8Bit(p.readAll());
    return {};
}

} // namespace

class TestCheckCommand : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

    QString Path(const char* name) const { return dir_.filePath(QString::fromLatin1(name)); }

    // A two-frame 1080p picture as y4m at `rate` in `pixFmt`.
    QString Y4m(const char* name, const char* rate, const char* pixFmt) const
    {
        const QString error = Ran(Tool("ffmpeg"), {"-v", "error", "-y", "-f", "lavfi", "-i",
                                                   QStringLiteral("testsrc2=size=1920x1080:rate=%1").arg(rate),
                                                   "-frames:v", "2", "-pix_fmt", pixFmt, "-strict", "-1", Path(name)});
        return error;
    }

    // The x264 page's default text with the Blu-ray VBV, plus `extra`, on y4m.
    QString X264(const char* y4m, const char* out, const QStringList& extra) const
    {
        // superfast: the fastest preset that keeps High profile (ultrafast gives Baseline).
        QStringList args{"--quiet", "--preset", "superfast"};
        args << QProcess::splitCommand(kDefaultParams264)
             << QStringList{"--vbv-maxrate", "40000", "--vbv-bufsize", "30000"} << extra
             << QStringList{"--demuxer", "y4m", "-o", Path(out), Path(y4m)};
        return Ran(Tool("x264"), args);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(dir_.isValid());
        // A loaded machine (or a sanitizer build) must not run the reader out of time.
        qputenv("CORVANE_MEDIA_SECONDS", "60");
    }

    void bluRayX264Passes()
    {
        REQUIRE_TOOLS("ffmpeg", "x264");
        QCOMPARE(Y4m("p23976.y4m", "24000/1001", "yuv420p"), QString());
        QCOMPARE(X264("p23976.y4m", "bd.264", {}), QString());
        const Checked c = CheckRun({Path("bd.264")});
        QCOMPARE(c.errors, QString());
        QCOMPARE(c.status, 0);
        QCOMPARE(With(c, "FAILS") + With(c, "not readable"), QStringList());
        // The figures come from the stream's own parameters, as x264 was told them.
        QVERIFY2(LineOf(c, "Maximum bitrate").contains("40000 kb/s"), qPrintable(c.lines.join('\n')));
        QVERIFY2(LineOf(c, "Buffer size").contains("30000 kbit"), qPrintable(c.lines.join('\n')));
        // Asked as UHD Blu-ray, the same stream is the wrong format.
        const Checked asUhd = CheckRun({Path("bd.264"), "--disc", "uhd-bd"});
        QCOMPARE(asUhd.status, 1);
        QVERIFY(With(asUhd, "FAILS").contains("Format"));
    }

    void sixtyFpsLevel51Fails()
    {
        REQUIRE_TOOLS("ffmpeg", "x264");
        QCOMPARE(Y4m("p60.y4m", "60", "yuv420p"), QString());
        QCOMPARE(X264("p60.y4m", "p60.264", {"--level", "5.1"}), QString());
        const Checked c = CheckRun({Path("p60.264")});
        QCOMPARE(c.status, 1);
        QCOMPARE(With(c, "FAILS"), (QStringList{"Level", "Size, frame rate, scan"}));
        QVERIFY(LineOf(c, "Size, frame rate, scan").contains("1920x1080 60p"));
    }

    void hdr10X265ShowsItsMetadata()
    {
        REQUIRE_TOOLS("ffmpeg", "x265");
        QCOMPARE(Y4m("hdr.y4m", "24000/1001", "yuv420p10le"), QString());
        // Debian's x265 needs --output-depth 10 for Main 10 (disc facts, "here").
        QStringList args{"--input", Path("hdr.y4m"), "--preset", "ultrafast", "--output-depth", "10", "--uhd-bd",
                         "--repeat-headers", "--no-info", "--log-level", "error"};
        args << QProcess::splitCommand(kDefaultParamsHDR) << QStringList{"-o", Path("hdr.hevc")};
        QCOMPARE(Ran(Tool("x265"), args), QString());
        const Checked c = CheckRun({Path("hdr.hevc")});
        QCOMPARE(c.status, 0);
        QCOMPARE(With(c, "FAILS"), QStringList());
        QCOMPARE(With(c, "not readable"), (QStringList{"Maximum bitrate", "Buffer size"}));
        // The page's HDR text in MediaInfo's units: L(max,min) in 0.0001 cd/m2.
        const QRegularExpressionMatch l = QRegularExpression(R"(L\((\d+),(\d+)\))").match(kDefaultParamsHDR);
        const QRegularExpressionMatch cll = QRegularExpression(R"re(--max-cll "(\d+),(\d+)")re").match(kDefaultParamsHDR);
        QVERIFY(l.hasMatch() && cll.hasMatch());
        const QString luminance = QStringLiteral("min: %1 cd/m2, max: %2 cd/m2")
                                      .arg(l.captured(2).toDouble() / 10000, 0, 'f', 4)
                                      .arg(l.captured(1).toLongLong() / 10000);
        const QString lines = c.lines.join('\n');
        QVERIFY2(LineOf(c, "Mastering display luminance").contains(luminance), qPrintable(lines));
        QVERIFY2(LineOf(c, "MaxCLL").contains(cll.captured(1) + " cd/m2"), qPrintable(lines));
        QVERIFY2(LineOf(c, "MaxFALL").contains(cll.captured(2) + " cd/m2"), qPrintable(lines));
        for (const char* property : {"HDR format", "Mastering display primaries", "Mastering display luminance",
                                     "MaxCLL", "MaxFALL"})
            QVERIFY2(With(c, "ok").contains(property), property);
    }

    void ac3SamplingRate_data()
    {
        QTest::addColumn<QString>("rate");
        QTest::addColumn<int>("status");
        QTest::addColumn<QStringList>("fails");
        QTest::newRow("48 kHz") << "48000" << 0 << QStringList();
        QTest::newRow("44.1 kHz") << "44100" << 1 << QStringList{"Sampling rate"};
    }

    void ac3SamplingRate()
    {
        REQUIRE_TOOLS("ffmpeg");
        QFETCH(QString, rate);
        QFETCH(int, status);
        QFETCH(QStringList, fails);
        const QString file = dir_.filePath(rate + QStringLiteral(".ac3"));
        QCOMPARE(Ran(Tool("ffmpeg"), {"-v", "error", "-y", "-f", "lavfi", "-i",
                                      QStringLiteral("sine=sample_rate=%1:duration=0.2").arg(rate), "-c:a", "ac3",
                                      "-b:a", "640k", file}),
                 QString());
        const Checked c = CheckRun({file});
        QCOMPARE(c.status, status);
        QCOMPARE(With(c, "FAILS"), fails);
        QVERIFY(LineOf(c, "Audio bitrate").contains("640 kb/s"));
        QVERIFY(With(c, "ok").contains("Audio bitrate"));
    }

    void usageAndUnreadable_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("message");
        const QString text = Path("notes.txt");
        QFile f(text);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write("not a stream\n") > 0);
        QTest::newRow("no file") << QStringList() << "corvane: no file to check";
        QTest::newRow("bad disc") << QStringList{text, "--disc", "dvd"} << "corvane: --disc takes bd or uhd-bd: dvd";
        QTest::newRow("two files") << QStringList{text, text} << "corvane: one file at a time";
        QTest::newRow("unknown option") << QStringList{"--fast", text} << "corvane: unknown argument --fast";
        QTest::newRow("missing") << QStringList{Path("gone.264")} << "corvane: no file " + Path("gone.264");
        QTest::newRow("not media") << QStringList{text} << "corvane: " + text + ": no video or audio stream found";
    }

    void usageAndUnreadable()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, message);
        const Checked c = CheckRun(args);
        QCOMPARE(c.status, 2);
        QVERIFY(c.lines.isEmpty());
        QVERIFY2(c.errors.startsWith(message), qPrintable(c.errors));
    }

    // A name whose bytes are no UTF-8 is refused as the page commands refuse it.
    void notUtf8()
    {
        const QByteArray name("caf\xe9.264");
        const CheckOutcome o = ComputeCheck({name});
        QCOMPARE(o.exitStatus, 2);
        QCOMPARE(o.message, NotUtf8Message(name));
        QCOMPARE(o.output, QString());
    }
};

QTEST_GUILESS_MAIN(TestCheckCommand)
#include "tst_checkcommand.moc"
