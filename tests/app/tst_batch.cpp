// Encoding from the command line: the real program run without a display, with the
// settings a window stored, against what the window's own button writes.
#include "uMain.h"

#include "JobScript.h"
#include "Presets.h"
#include "StrToolz.h"
#include "TFilenameEdit.h"
#include "TSpinEdit.h"

#include "FakeTerminal.h"
#include "RequireTool.h"
#include "TestMessages.h"

#include <QtTest>
#include <QCheckBox>
#include <QComboBox>
#include <QProcess>
#include <QPlainTextEdit>
#include "ShellRun.h"

#include <QPushButton>
#include <QStandardPaths>

#include <functional>

namespace {

QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The tools' lines of a job: without the head, a printed job's "set -e" and change of
// folder, and a launched job's pause and self-deletion.
QList<QByteArray> ToolLines(const QByteArray& script)
{
    QList<QByteArray> lines;
    for (const QByteArray& line : script.split('\n'))
        if (!line.isEmpty() && !line.startsWith("#!") && line != "set -e" && !line.startsWith("cd -- ") &&
            !line.startsWith("rm -f -- ") && !line.startsWith("printf 'Press Enter"))
            lines << line;
    return lines;
}

} // namespace

class TestBatch : public QObject {
    Q_OBJECT
    QTemporaryDir work_;
    QString config_, input_, existing_;

    QString StoreFile() const { return config_ + QStringLiteral("/Brenmoor/Corvane.conf"); }

    // The program as a shell loop would start it: no display at all.
    Run Corvane(const QStringList& args) const
    {
        // The stream guard would stop these small clips: they are no Blu-ray formats.
        const QStringList forced = args.contains(QStringLiteral("--encode")) ? QStringList{"--force"} + args : args;
        return RunWithoutDisplay(QStringLiteral(CORVANE_EXECUTABLE), forced, work_.path(), config_);
    }

    // What the window's own encode button writes for the start-up arguments, with
    // the stored settings and whatever `prepare` does before the files are filled
    // in; the script's own name as a printed job shows it.
    static QByteArray WindowsJob(const QStringList& startup, const std::function<void(TfrmMain&)>& prepare = {})
    {
        FakeTerminal terminal(false);
        TestMessages boxes;
        TfrmMain w;
        w.SetSaveSettingsOnClose(false);
        if (prepare)
            prepare(w);
        w.SetStartupArguments(startup);
        w.EncodeButtonOf(w.ApplyStartupArguments())->click();
        if (!QTest::qWaitFor([&] { return terminal.called(); }, 20000))
            return {};
        QFile::remove(terminal.scriptPath());
        return terminal.script().replace(QuotePath(terminal.scriptPath()).toUtf8(),
                                         QuotePath(ScriptNamePlaceholder()).toUtf8());
    }

private slots:
    void initTestCase()
    {
        REQUIRE_TOOLS("ffmpeg", "x264", "mediainfo");
        // The store this process and the program share: set before any QSettings use.
        config_ = work_.filePath(QStringLiteral("config"));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(config_));
        qputenv("TMPDIR", QFile::encodeName(work_.path()));
        input_ = work_.filePath(QStringLiteral("clip in.y4m"));
        existing_ = work_.filePath(QStringLiteral("exists.264"));
        QProcess ffmpeg;
        ffmpeg.start(QStringLiteral("ffmpeg"),
                     {"-v", "error", "-y", "-f", "lavfi", "-i", "testsrc=size=64x48:rate=25", "-frames:v", "3",
                      "-pix_fmt", "yuv420p", input_});
        QVERIFY(ffmpeg.waitForFinished(60000) && ffmpeg.exitCode() == 0);
        QFile(existing_).open(QIODevice::WriteOnly);

        // A first window stores the options the batch runs use.
        TfrmMain w;
        w.Page264()->edX264->setText(QStandardPaths::findExecutable(QStringLiteral("x264")));
        w.Page264()->edBitrate264->setValue(1200);
        w.Page264()->cmbSpeed264->setCurrentIndex(0); // ultrafast
        w.Page264()->chbPause264->setChecked(false);
    }

    void printedJobIsTheWindowsJob()
    {
        const QString output = work_.filePath(QStringLiteral("printed.264"));
        const Run r = Corvane({"264", input_, output, "--encode", "--print"});
        QCOMPARE(r.status, 0);
        QVERIFY2(r.out.contains("--bitrate 1200"), r.out.constData());
        QVERIFY(!QFile::exists(output));
        // The window's tool lines, made to run from any folder.
        QVERIFY2(r.out.startsWith("#!/bin/sh\nset -e\ncd -- " + QuotePath(work_.path()).toUtf8() + " || exit 1\n"),
                 r.out.constData());
        QCOMPARE(ToolLines(r.out).size(), 2);
        QCOMPARE(ToolLines(r.out), ToolLines(WindowsJob({"264", input_, output})));
    }

    void presetChangesThePrintedJobAsTheWindowsPresetDoes()
    {
        {
            TfrmMain w;
            w.SetSaveSettingsOnClose(false);
            w.Page264()->edBitrate264->setValue(2500);
            w.Page264()->chb2pass264->setChecked(false);
            w.Page264()->cmbDemuxer->setCurrentIndex(2);
            TestMessages boxes;
            boxes.ExpectText(QStringLiteral("TV 1080i"));
            w.Page264()->btnSavePreset->click();
            QVERIFY(boxes.allAnswered());
        }
        const QString output = work_.filePath(QStringLiteral("preset.264"));
        const QStringList startup = {"264", input_, output};
        const Run plain = Corvane(startup + QStringList{"--encode", "--print"});
        const Run r = Corvane(startup + QStringList{"--encode", "--preset", "TV 1080i", "--print"});
        QCOMPARE(r.status, 0);
        QVERIFY2(r.out.contains("--bitrate 2500"), r.out.constData());
        QVERIFY(r.out != plain.out);
        QCOMPARE(ToolLines(r.out), ToolLines(WindowsJob(startup, [](TfrmMain& w) {
                     w.Page264()->cmbPreset->setCurrentIndex(w.Page264()->cmbPreset->findText(QStringLiteral("TV 1080i")));
                 })));
    }

    void presetsListedOrAnUnknownOneRefused()
    {
        {
            TfrmMain w;
            w.SetSaveSettingsOnClose(false);
            QString error;
            for (const QString& name : QStringList{"UHD HDR10", "--odd name"})
                QVERIFY2(SavePreset(w, QStringLiteral("265"), name, &error), qPrintable(error));
        }
        const Run list = Corvane({"265", "--list-presets"});
        QCOMPARE(list.status, 0);
        QCOMPARE(list.out, QByteArray("--odd name\nUHD HDR10\n"));
        const Run none = Corvane({"audio", "--list-presets"});
        QCOMPARE(none.status, 0);
        QCOMPARE(none.out, QByteArray());

        const QByteArray storeBefore = ReadAll(StoreFile());
        const Run unknown = Corvane({"265", input_, "o.265", "--encode", "--preset", "UHD", "--print"});
        QCOMPARE(unknown.status, 2);
        QVERIFY2(unknown.err.contains(
                     QLatin1String("corvane: no preset \"UHD\" on the page 265; its presets:\n  --odd name\n  UHD HDR10\n\n")),
                 qPrintable(unknown.err));
        QVERIFY(unknown.out.isEmpty());
        const Run noneThere = Corvane({"audio", input_, "o.ac3", "--encode", "--preset", "UHD"});
        QCOMPARE(noneThere.status, 2);
        QVERIFY2(noneThere.err.contains(QLatin1String("corvane: no preset \"UHD\": the page audio has no presets\n")),
                 qPrintable(noneThere.err));
        QCOMPARE(ReadAll(StoreFile()), storeBefore);
    }

    void hereRunsTheRealEncoder()
    {
        const QString output = work_.filePath(QStringLiteral("here out.264"));
        const QByteArray storeBefore = ReadAll(StoreFile());
        QVERIFY(!storeBefore.isEmpty());
        const Run r = Corvane({"264", input_, output, "--encode", "--here"});
        QVERIFY2(r.status == 0, qPrintable(r.err));
        QVERIFY(QFileInfo(output).size() > 0);
        QProcess mediainfo;
        mediainfo.start(QStringLiteral("mediainfo"), {QStringLiteral("--Inform=Video;%Format%"), output});
        QVERIFY(mediainfo.waitForFinished(60000));
        QCOMPARE(mediainfo.readAllStandardOutput().trimmed(), QByteArray("AVC"));
        // No job script left behind, and the stored settings untouched.
        QCOMPARE(QDir(work_.path()).entryList({"x26*.sh"}, QDir::Files), QStringList());
        QCOMPARE(ReadAll(StoreFile()), storeBefore);
    }

    void checksStopWithStatusOne_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("message");
        QTest::newRow("missing input") << QStringList{"264", "/no/such/input.y4m", "out.264", "--encode", "--here"}
                                       << "corvane: Input file not found: /no/such/input.y4m";
        // A relative name is read against the working folder and shown absolute.
        QTest::newRow("mistyped relative input")
            << QStringList{"264", " no such input.y4m", "out.264", "--encode", "--here"}
            << "corvane: Input file not found: " + QFileInfo(work_.path()).canonicalFilePath() + "/no such input.y4m";
        QTest::newRow("existing output, no --yes")
            << QStringList{"264", input_, existing_, "--encode", "--print"}
            << "corvane: Output file already exists. Overwrite? No";
    }

    void checksStopWithStatusOne()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, message);
        const QByteArray storeBefore = ReadAll(StoreFile());
        const Run r = Corvane(args);
        QCOMPARE(r.status, 1);
        QVERIFY2(r.err.split('\n').contains(message), qPrintable(r.err));
        QVERIFY(r.out.isEmpty());
        QCOMPARE(ReadAll(StoreFile()), storeBefore);
    }

    // A stored parameter text whose words cannot be read: the window's message,
    // status 1 and nothing printed or written.
    void unreadableParamsRefused()
    {
        const QByteArray storeBefore = ReadAll(StoreFile());
        {
            TfrmMain w;
            w.Page264()->mParams264->setPlainText(QStringLiteral("--a \"b c"));
        }
        const QString output = work_.filePath(QStringLiteral("refused.264"));
        const Run r = Corvane({"264", input_, output, "--encode", "--print"});
        QFile store(StoreFile());
        QVERIFY(store.open(QIODevice::WriteOnly) && store.write(storeBefore) == storeBefore.size());
        QCOMPARE(r.status, 1);
        QVERIFY2(r.err.split('\n').contains(
                     "corvane: \"Other x264 parameters\": the double quote at position 5 is not closed."),
                 qPrintable(r.err));
        QVERIFY(r.out.isEmpty());
        QVERIFY(!QFile::exists(output));
    }

    void yesOverwrites()
    {
        QCOMPARE(QFileInfo(existing_).size(), 0);
        const Run r = Corvane({"264", input_, existing_, "--encode", "--yes", "--here"});
        QVERIFY2(r.status == 0, qPrintable(r.err));
        QVERIFY(QFileInfo(existing_).size() > 0);
    }

    void usageErrors_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("unknown page") << QStringList{"266", input_, "o.264", "--encode"};
        QTest::newRow("missing paths") << QStringList{"264", input_, "--encode"};
        QTest::newRow("too many paths") << QStringList{"264", input_, "a", "b", "--encode"};
        QTest::newRow("unknown option") << QStringList{"264", input_, "o.264", "--encode", "--fast"};
        QTest::newRow("print and here") << QStringList{"264", input_, "o.264", "--encode", "--print", "--here"};
        QTest::newRow("no --encode") << QStringList{"264", input_, "o.264", "--yes"};
        QTest::newRow("--preset without a name") << QStringList{"264", input_, "o.264", "--encode", "--preset"};
        QTest::newRow("--list-presets with paths") << QStringList{"264", input_, "--list-presets"};
        QTest::newRow("--list-presets of no page") << QStringList{"266", "--list-presets"};
    }

    void usageErrors()
    {
        QFETCH(QStringList, args);
        const Run r = Corvane(args);
        QCOMPARE(r.status, 2);
        QVERIFY2(r.err.contains(QLatin1String("Usage: corvane PAGE")), qPrintable(r.err));
    }

    void helpAndVersion()
    {
        const Run help = Corvane({"--help"});
        QCOMPARE(help.status, 0);
        for (const char* word : {"264", "265", "dv", "audio", "--encode", "--preset", "--list-presets", "--yes",
                                 "--print", "--here"})
            QVERIFY2(help.out.contains(word), word);
        const Run version = Corvane({"--version"});
        QCOMPARE(version.status, 0);
        QVERIFY2(version.out.startsWith("Corvane 1."), version.out.constData());
    }
};

QTEST_MAIN(TestBatch)
#include "tst_batch.moc"
