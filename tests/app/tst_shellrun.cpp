// Shell mode as scripts and batch schedulers use it: from any folder, without a
// display, with odd names, printed jobs run elsewhere and at once, and failures
// that must never pass for success. The real program and the real x264.
#include "Batch.h"
#include "StrToolz.h"
#include "TFilenameEdit.h"
#include "TSpinEdit.h"
#include "Utf8Text.h"
#include "uMain.h"

#include "ExternalTools.h"
#include "TestMessages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QtTest>

Q_DECLARE_METATYPE(StartAction)

namespace {

struct Ended {
    int status = -1;
    QByteArray out;
    QString err;
};

using Env = QList<QPair<QString, QString>>; // an empty value unsets the variable

// A started sh or corvane, read when it has ended.
Ended Finish(QProcess& p)
{
    Ended r;
    if (p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit)
        r.status = p.exitCode();
    r.out = p.readAllStandardOutput();
    r.err = QString::fromLocal8Bit(p.readAllStandardError());
    return r;
}

void Start(QProcess& p, const QString& program, const QStringList& args, const QString& folder, const Env& env)
{
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "TERMINAL"})
        e.remove(QString::fromLatin1(name));
    for (const auto& [name, value] : env) {
        if (value.isEmpty())
            e.remove(name);
        else
            e.insert(name, value);
    }
    p.setProcessEnvironment(e);
    p.setWorkingDirectory(folder);
    p.start(program, args);
    p.closeWriteChannel();
}

QString Format(const QString& file) { return MediaInfo(file, QStringLiteral("Video;%Format%")); }

} // namespace

class TestShellRun : public QObject {
    Q_OBJECT
    QTemporaryDir root_;
    QString clip_; // absolute
    QString wrapper_;

    // The program started in folder as a shell would start it: no display, no TERMINAL.
    Ended Corvane(const QStringList& args, const QString& folder, const Env& env = {}) const
    {
        QProcess p;
        // The stream guard would stop these small clips: they are no Blu-ray formats.
        const QStringList forced = args.contains(QStringLiteral("--encode")) ? QStringList{"--force"} + args : args;
        Start(p, QStringLiteral(CORVANE_EXECUTABLE), forced, folder, env);
        return Finish(p);
    }
    // A shell command line run in folder, with $0 the program and $1... the args.
    Ended Sh(const QString& line, const QStringList& args, const QString& folder, const Env& env = {}) const
    {
        QProcess p;
        Start(p, QStringLiteral("sh"), QStringList{"-c", line, QStringLiteral(CORVANE_EXECUTABLE)} + args, folder,
              env);
        return Finish(p);
    }
    QString Folder(const QString& name) const
    {
        QDir(root_.path()).mkpath(name);
        return root_.filePath(name);
    }
    // The printed job for the absolute paths, written to a file.
    QString PrintJob(const QString& input, const QString& output, const QString& file) const
    {
        const Ended r = Corvane({"264", input, output, "--encode", "--print"}, root_.path());
        QFile f(file);
        if (r.status != 0 || !f.open(QIODevice::WriteOnly) || f.write(r.out) != r.out.size())
            return QStringLiteral("printing failed: ") + r.err;
        return {};
    }

private slots:
    void initTestCase()
    {
        REQUIRE_TOOLS("x264", "ffmpeg", "mediainfo");
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(Folder(QStringLiteral("config"))));
        clip_ = Folder(QStringLiteral("clips")) + QStringLiteral("/clip.y4m");
        QCOMPARE(MakeClip(Tool("ffmpeg"), QStringLiteral("testsrc=size=64x48:rate=25"),
                          {"-frames:v", "3", "-pix_fmt", "yuv420p"}, clip_),
                 QString());
        // The stored x264: the real one, or a job that fails with FAIL_WITH's status.
        wrapper_ = Folder(QStringLiteral("tools")) + QStringLiteral("/x264");
        QFile wrapper(wrapper_);
        QVERIFY(wrapper.open(QIODevice::WriteOnly));
        wrapper.write("#!/bin/sh\n[ -z \"$FAIL_WITH\" ] || exit \"$FAIL_WITH\"\nexec " +
                      QuotePath(Tool("x264")).toUtf8() + " \"$@\"\n");
        wrapper.close();
        QVERIFY(wrapper.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        TfrmMain w; // stores on closing
        w.Page264()->edX264->setText(wrapper_);
        w.Page264()->edBitrate264->setValue(300);
        w.Page264()->cmbSpeed264->setCurrentIndex(0); // ultrafast
        w.Page264()->chb2pass264->setChecked(true);
        w.Page264()->chbPause264->setChecked(false);
    }

    void commandLineRead_data()
    {
        QTest::addColumn<QList<QByteArray>>("args");
        QTest::addColumn<StartAction>("action");
        QTest::addColumn<QStringList>("startup");
        using L = QList<QByteArray>;
        QTest::newRow("options before --, paths after") << L{"--encode", "--", "264", "--x.mkv", "-o.264"}
                                                       << StartAction::Encode << QStringList{"264", "--x.mkv", "-o.264"};
        QTest::newRow("options around the page") << L{"264", "--print", "a", "--encode", "--", "--here"}
                                                << StartAction::Encode << QStringList{"264", "a", "--here"};
        QTest::newRow("--help after -- is a path") << L{"--", "--help"} << StartAction::Window << QStringList{"--help"};
        QTest::newRow("-- alone opens the window") << L{"--", "264", "-in", "out"} << StartAction::Window
                                                  << QStringList{"264", "-in", "out"};
        QTest::newRow("--encode after -- is a path") << L{"264", "--print", "a", "--", "b", "--encode"}
                                                    << StartAction::UsageError << QStringList();
        QTest::newRow("-h") << L{"-h"} << StartAction::Help << QStringList();
        QTest::newRow("-h as a path") << L{"264", "-h", "out"} << StartAction::Window << QStringList{"264", "-h", "out"};
        QTest::newRow("--version") << L{"264", "--version"} << StartAction::Version << QStringList();
        QTest::newRow("not UTF-8, shell") << L{"264", "a", "o\xff.264", "--encode"} << StartAction::Refused
                                          << QStringList{"264", "a", ""};
        QTest::newRow("not UTF-8, window") << L{"264", "\xc3(.y4m", "o.264"} << StartAction::Window
                                           << QStringList{"264", "", "o.264"};
        QTest::newRow("not UTF-8 and a usage error") << L{"264", "o\xff.264", "--encode"} << StartAction::UsageError
                                                     << QStringList();
    }

    void commandLineRead()
    {
        QFETCH(QList<QByteArray>, args);
        QFETCH(StartAction, action);
        QFETCH(QStringList, startup);
        const StartRequest r = ReadCommandLine(args);
        QCOMPARE(r.action, action);
        if (action != StartAction::UsageError)
            QCOMPARE(r.startup, startup);
        QCOMPARE(r.message.isEmpty(), action != StartAction::UsageError && !startup.contains(QString()));
    }

    void notUtf8PathLeftOutOfTheWindow()
    {
        const QByteArray bad("/in\xff put.y4m");
        TestMessages boxes;
        boxes.ExpectInfo();
        TfrmMain w;
        w.SetSaveSettingsOnClose(false);
        OpenWindow(w, ReadCommandLine({"264", bad, "out.264"}));
        QCOMPARE(boxes.shown, QStringList{NotUtf8Message(bad)});
        QVERIFY(boxes.unexpected.isEmpty());
        QCOMPARE(w.Page264()->edInput264->text(), QString());
        QCOMPARE(w.Page264()->edOutput264->text(), QStringLiteral("out.264"));
    }

    void notUtf8PathRefusedInShell()
    {
        const QString folder = Folder(QStringLiteral("utf8"));
        const Ended r = Sh(QStringLiteral("exec \"$0\" 264 \"$1\" \"$(printf 'o\\377.264')\" --encode --force --here"), {clip_},
                         folder);
        QCOMPARE(r.status, 1);
        QVERIFY2(r.err.contains(NotUtf8Message("o\xff.264")), qPrintable(r.err));
        QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList());
    }

    // The job lands where the user meant, seen from the folder the shell was in.
    void hereFromAnyFolder()
    {
        const QString folder = Folder(QStringLiteral("from here/sub"));
        const QString here = QFileInfo(folder).path();
        Folder(QStringLiteral("from here/tmp"));
        QVERIFY(QFile::copy(clip_, here + QStringLiteral("/--x.y4m")));
        const Ended r = Corvane({"264", "--encode", "--here", "--", "--x.y4m", "sub/-out.264"}, here,
                              {{"TMPDIR", "tmp"}});
        QVERIFY2(r.status == 0, qPrintable(r.err));
        QCOMPARE(Format(folder + QStringLiteral("/-out.264")), QStringLiteral("AVC"));
        QVERIFY(QFileInfo::exists(folder + QStringLiteral("/-out.264.stats")));
        QCOMPARE(QDir(here + QStringLiteral("/tmp")).entryList(QDir::Files), QStringList());
    }

    void printedJobRunsFromAnyFolder_data()
    {
        QTest::addColumn<bool>("relative");
        QTest::newRow("absolute paths") << false;
        QTest::newRow("relative paths") << true;
    }

    void printedJobRunsFromAnyFolder()
    {
        QFETCH(bool, relative);
        const QString name = relative ? QStringLiteral("printed rel") : QStringLiteral("printed abs");
        const QString out = Folder(name + QStringLiteral("/out"));
        const QString submit = Folder(name + QStringLiteral("/submit"));
        const QString job = root_.filePath(name + QStringLiteral("/job.sh"));
        const Ended printed = relative ? Corvane({"264", "../clips/clip.y4m", "out/p.264", "--encode", "--print"},
                                               QFileInfo(out).path())
                                     : Corvane({"264", clip_, out + QStringLiteral("/p.264"), "--encode", "--print"},
                                               root_.path());
        QVERIFY2(printed.status == 0, qPrintable(printed.err));
        QVERIFY2(printed.out.startsWith("#!/bin/sh\nset -e\ncd -- " + QuotePath(out).toUtf8() + " || exit 1\n"),
                 printed.out.constData());
        for (const char* line : {"rm -f", "read -r"})
            QVERIFY2(!printed.out.contains(line), printed.out.constData());
        QFile f(job);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write(printed.out) == printed.out.size());
        f.close();

        const Ended ran = Sh(QStringLiteral("sh \"$1\""), {job}, submit);
        QVERIFY2(ran.status == 0, qPrintable(ran.err));
        QCOMPARE(Format(out + QStringLiteral("/p.264")), QStringLiteral("AVC"));
        QCOMPARE(QDir(submit).entryList(QDir::Files), QStringList());

        // Its folder gone, the job fails before any tool runs.
        QVERIFY(QDir().rename(out, out + QStringLiteral(" moved")));
        const Ended lost = Sh(QStringLiteral("FAIL_WITH=0 sh \"$1\""), {job}, submit);
        QVERIFY(lost.status != 0 && lost.status != -1);
        QCOMPARE(QDir(submit).entryList(QDir::Files), QStringList());
    }

    void twoPassJobsShareAFolderAtOnce()
    {
        const QString out = Folder(QStringLiteral("shared"));
        const QStringList names = {"one", "two"};
        for (const QString& n : names)
            QCOMPARE(PrintJob(clip_, out + '/' + n + QStringLiteral(".264"), out + '/' + n + QStringLiteral(".sh")),
                     QString());
        QProcess jobs[2];
        for (int i = 0; i < 2; ++i)
            Start(jobs[i], QStringLiteral("sh"), {out + '/' + names[i] + QStringLiteral(".sh")}, out, {});
        for (int i = 0; i < 2; ++i) {
            const Ended r = Finish(jobs[i]);
            QVERIFY2(r.status == 0, qPrintable(r.err));
        }
        for (const QString& n : names) {
            QCOMPARE(Format(out + '/' + n + QStringLiteral(".264")), QStringLiteral("AVC"));
            QVERIFY(QFileInfo::exists(out + '/' + n + QStringLiteral(".264.stats")));
        }
        QCOMPARE(QDir(out).entryList({"x264_2pass*"}, QDir::Files), QStringList());
    }

    void failuresAreNeverSuccess_data()
    {
        QTest::addColumn<QString>("line"); // $0 the program, $1 the clip, $2 an output in a fresh folder
        QTest::addColumn<QString>("failWith");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("said");
        const QString print = QStringLiteral("exec \"$0\" 264 \"$1\" \"$2\" --encode --force --print");
        QTest::newRow("print to a full disk") << print + QStringLiteral(" > /dev/full") << QString() << 1
                                              << "corvane: cannot write to standard output: ";
        QTest::newRow("print to a closed output") << print + QStringLiteral(" >&-") << QString() << 1
                                                  << "corvane: cannot write to standard output: ";
        QTest::newRow("version to a full disk") << QStringLiteral("exec \"$0\" --version > /dev/full")
                                                      << QString() << 1 << "corvane: cannot write to standard output: ";
        QTest::newRow("help to a closed output") << QStringLiteral("exec \"$0\" --help >&-") << QString() << 1
                                                 << "corvane: cannot write to standard output: ";
        QTest::newRow("job fails with 2 here") << QStringLiteral("exec \"$0\" 264 \"$1\" \"$2\" --encode --force --here")
                                              << "2" << 1 << QString();
        QTest::newRow("job fails with 127 here") << QStringLiteral("exec \"$0\" 264 \"$1\" \"$2\" --encode --force --here")
                                                << "127" << 1 << QString();
        QTest::newRow("no terminal without a display")
            << QStringLiteral("exec \"$0\" 264 \"$1\" \"$2\" --encode") << QString() << 1
            << "corvane: no terminal can be opened here (no display); use --here to run the job in this terminal "
               "or --print to write it out";
    }

    void failuresAreNeverSuccess()
    {
        QFETCH(QString, line);
        QFETCH(QString, failWith);
        QFETCH(int, status);
        QFETCH(QString, said);
        const QString folder = Folder(QStringLiteral("fail ") + QTest::currentDataTag());
        const QString temp = Folder(QStringLiteral("fail temp ") + QTest::currentDataTag());
        const Ended r = Sh(line, {clip_, folder + QStringLiteral("/out.264")}, folder,
                         {{"FAIL_WITH", failWith}, {"TMPDIR", temp}});
        QCOMPARE(r.status, status);
        QVERIFY2(said.isEmpty() || r.err.contains(said), qPrintable(r.err));
        QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList());
        QCOMPARE(QDir(temp).entryList(QDir::Files), QStringList());
    }

    void withoutADisplay_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("display"); // empty: unset
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("printsUsage");
        QTest::newRow("--help") << QStringList{"--help"} << QString() << 0 << true;
        QTest::newRow("-h") << QStringList{"-h"} << QString() << 0 << true;
        QTest::newRow("--version") << QStringList{"--version"} << QString() << 0 << false;
        QTest::newRow("--list-presets") << QStringList{"264", "--list-presets"} << QString() << 0 << false;
        QTest::newRow("window") << QStringList{"264", "in.y4m", "out.264"} << QString() << 2 << false;
        QTest::newRow("window, no arguments") << QStringList() << QString() << 2 << false;
        QTest::newRow("window, --help after --") << QStringList{"--", "--help"} << QString() << 2 << false;
        QTest::newRow("window, display unreachable") << QStringList{"264"} << QStringLiteral(":9876") << 2 << false;
    }

    void withoutADisplay()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, display);
        QFETCH(int, status);
        QFETCH(bool, printsUsage);
        const Ended r = Corvane(args, root_.path(), {{"DISPLAY", display}});
        QCOMPARE(r.status, status);
        QCOMPARE(r.out.contains("Usage: corvane PAGE"), printsUsage);
        if (status == 2) {
            QVERIFY(r.out.isEmpty());
            QCOMPARE(r.err, NoDisplayMessage() + '\n');
        }
    }

    void userTerminalTrustedWithoutADisplay()
    {
        const QString folder = Folder(QStringLiteral("terminal"));
        const QString log = folder + QStringLiteral("/terminal.log");
        const Ended r = Corvane({"264", clip_, folder + QStringLiteral("/t.264"), "--encode"}, folder,
                              {{"TERMINAL", CORVANE_FAKE_TERMINAL},
                               {"CORVANE_TERMINAL_LOG", log},
                               {"CORVANE_TERMINAL_RUN", "0"},
                               {"TMPDIR", folder}});
        QVERIFY2(r.status == 0, qPrintable(r.err));
        // The terminal runs on its own; the program does not wait for it.
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(log), 20000);
    }
};

QTEST_MAIN(TestShellRun)
#include "tst_shellrun.moc"
