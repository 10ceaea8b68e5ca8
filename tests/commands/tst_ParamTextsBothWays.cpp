// One table of parameter texts, each with the arguments its tool must receive, run
// both ways: sh job scripts with a recording stand-in tool, and cmd scripts under
// wine's cmd with a stand-in cross-compiled by MinGW-w64. Every text goes into every
// page's parameter box: x264, both sides of the x265 marker, HDR, Dolby Vision and
// the eac3to additional parameters. A text that cannot be read is refused with a
// message naming the box and the position.
#include "AudioCommand.h"
#include "DVCommand.h"
#include "JobScript.h"
#include "StrToolz.h"
#include "X264Command.h"
#include "X265Command.h"

#include "RecordedCalls.h"
#include "RequireTool.h"

#include <QtTest>
#include <QProcess>

#include <functional>

namespace {

struct Row {
    const char* name;
    QString text;
    QStringList words; // what the box's tool receives in the text's place
    bool cut;          // an operator ends the tool's command after the words
    const char* writes = nullptr; // a file the job writes in its working folder
};

// The first row is the reference: its one word shows where a box's text lands.
const QString kMark = QStringLiteral("MARK");

const QList<Row> kRows = {
    {"reference", kMark, {kMark}, false},
    {"HDR text unquoted",
     "--master-display G(13250,34500)B(7500,3000)R(34000,16000)WP(15635,16450)L(40000000,50) --max-cll 1000,400",
     {"--master-display", "G(13250,34500)B(7500,3000)R(34000,16000)WP(15635,16450)L(40000000,50)", "--max-cll",
      "1000,400"},
     false},
    {"dollar", "-metadata title=$HOME \"$HOME x\"", {"-metadata", "title=$HOME", "$HOME x"}, false},
    {"backquotes", "`id` \"a `id` b\"", {"`id`", "a `id` b"}, false},
    {"semicolons", "a;b ;", {"a;b", ";"}, false},
    {"wildcards", "* ?x [ab]", {"*", "?x", "[ab]"}, false},
    {"tilde and hash", "~ ~/x #c a#b", {"~", "~/x", "#c", "a#b"}, false},
    {"single quotes", "'title=a b'", {"'title=a", "b'"}, false},
    {"backslashes before quotes", "a\\\"b c\\\\\"d e\" f\\\\\\\"g h\\\\",
     {"a\"b", "c\\d e", "f\\\"g", "h\\\\"}, false},
    {"quoted blanks", "\" \" \"a b\" \"\"", {" ", "a b", ""}, false},
    {"and then", "--a && echo done", {"--a"}, true},
    {"redirection", "--a > log.txt --b", {"--a", "--b"}, false, "log.txt"},
};

// The tools' paths in one dialect, and what a job needs besides them.
struct Tools {
    QString x264, x265, ffmpeg, eac3to, python, folder;
};

// A page's parameter box: the text around the row's, the tool whose call carries
// it and the page's job with that text.
struct Box {
    const char* label;
    QString before, after;
    QByteArray tool;
    std::function<CommandLines(const QString& text, const Tools& t, ScriptDialect d)> build;
};

X264Options X264(const QString& text, const Tools& t)
{
    X264Options o;
    o.x264Path = t.x264;
    o.inputPath = t.folder + QStringLiteral("in.264");
    o.outputPath = t.folder + QStringLiteral("out.264");
    o.params = text;
    o.tuneIndex = 0;
    o.bitrate = o.maxBitrate = o.bufsize = QStringLiteral("20000");
    o.twoPass = false;
    return o;
}

X265Options X265(const QString& params, const QString& hdr, const Tools& t)
{
    X265Options o;
    o.ffmpegPath = t.ffmpeg;
    o.x265Path = t.x265;
    o.inputPath = t.folder + QStringLiteral("in.mkv");
    o.outputPath = t.folder + QStringLiteral("out.265");
    o.params = params;
    o.hdr = !hdr.isEmpty();
    o.hdrParams = hdr;
    o.frameRateIndex = 0;
    o.speedIndex = 5;
    o.tuneIndex = 0;
    o.bitrate = o.maxBitrate = o.bufsize = QStringLiteral("50000");
    o.twoPass = false;
    return o;
}

const QString kX265Sides = QStringLiteral("- | x265 --input -");

const QList<Box> kBoxes = {
    {"\"Other x264 parameters\"", {}, {}, "x264",
     [](const QString& text, const Tools& t, ScriptDialect d) { return X264CommandLines(X264(text, t), d); }},
    {"\"Other x265 parameters\"", {}, " | x265 --input -", "ffmpeg",
     [](const QString& text, const Tools& t, ScriptDialect d) { return X265CommandLines(X265(text, {}, t), d); }},
    {"\"Other x265 parameters\"", "- | x265 ", {}, "x265",
     [](const QString& text, const Tools& t, ScriptDialect d) { return X265CommandLines(X265(text, {}, t), d); }},
    {"\"HDR x265 parameters\"", {}, {}, "x265",
     [](const QString& text, const Tools& t, ScriptDialect d) {
         return X265CommandLines(X265(kX265Sides, text, t), d);
     }},
    {"\"Other DV parameters\"", {}, {}, "python",
     [](const QString& text, const Tools& t, ScriptDialect d) {
         DVOptions o;
         o.pythonPath = t.python;
         for (QString* p : {&o.scriptPath, &o.deePath, &o.licensePath, &o.inputPath, &o.metadataPath,
                            &o.baseLayerPath, &o.enhancementLayerPath, &o.tempFolder})
             *p = t.folder + QStringLiteral("dv");
         o.ffmpegPath = t.ffmpeg;
         o.framesFrom = QStringLiteral("0");
         o.framesTo = QStringLiteral("100");
         o.params = text;
         return DVCommandLines(o, d);
     }},
    {"\"Additional parameters\"", {}, {}, "eac3to",
     [](const QString& text, const Tools& t, ScriptDialect d) {
         AudioOptions o;
         o.eac3toPath = t.eac3to;
         o.inputPath = t.folder + QStringLiteral("in.dts");
         o.outputPath = t.folder + QStringLiteral("out.ac3");
         o.additional = text;
         return Eac3toCommandLines(o, d);
     }},
};

// The tool's name in a call's first argument, without folder or ".exe".
QByteArray ToolOf(const Call& call)
{
    QByteArray name = call.value(0);
    name = name.mid(std::max(name.lastIndexOf('/'), name.lastIndexOf('\\')) + 1);
    return name.endsWith(".exe") ? name.chopped(4) : name;
}

QString Win(const QString& path) { return QStringLiteral("Z:") + QString(path).replace('/', '\\'); }

} // namespace

class TestParamTextsBothWays : public QObject {
    Q_OBJECT
    QTemporaryDir base_;

    // Each row in each box, run in a working folder of its own (wine's cmd holds a
    // file a pipe's command was sent to for a while), its calls recorded in another.
    struct Run {
        QStringList lines;
        QStringList records; // by box, then row; empty where the job was refused
        QStringList work;
        QByteArray said;
    };

    QString Dir(const QString& name)
    {
        const QString path = base_.path() + '/' + name;
        QDir().mkpath(path);
        return path;
    }

    // The jobs of every row in every box, each after the lines naming its folders.
    Run Jobs(ScriptDialect d, const Tools& tools, const QString& recordRoot, const QString& workRoot)
    {
        Run run;
        for (int b = 0; b < kBoxes.size(); ++b)
            for (int r = 0; r < kRows.size(); ++r) {
                const Box& box = kBoxes[b];
                const CommandLines c = box.build(box.before + kRows[r].text + box.after, tools, d);
                if (!c.refusal.isEmpty()) {
                    run.records << QString();
                    continue;
                }
                const QString name = QStringLiteral("/%1-%2").arg(b).arg(r);
                const QString folder = recordRoot + name, work = workRoot + name;
                QDir().mkpath(folder);
                QDir().mkpath(work);
                run.records << folder;
                run.work << work;
                run.lines << (d == ScriptDialect::Sh
                                  ? QStringLiteral("CORVANE_RECORD=") + QuotePathForSh(folder) +
                                        QStringLiteral("; export CORVANE_RECORD; cd ") + QuotePathForSh(work)
                                  : QStringLiteral("set \"CORVANE_RECORD=") + Win(folder) + '"');
                if (d == ScriptDialect::Cmd)
                    run.lines << QStringLiteral("cd /d ") + QuotePathForCmd(Win(work));
                run.lines += c.lines;
            }
        return run;
    }

    // Every box's tool received each row's words where the reference has its mark,
    // followed by the rest of the reference call unless the row cuts it off.
    void CompareCalls(const Run& run, const char* dialect)
    {
        for (int b = 0; b < kBoxes.size(); ++b) {
            const Box& box = kBoxes[b];
            const auto callOf = [&](int r) {
                for (const Call& call : TakeCalls(run.records[b * kRows.size() + r]))
                    if (ToolOf(call) == box.tool)
                        return call;
                return Call();
            };
            const Call reference = callOf(0);
            const qsizetype mark = reference.indexOf(kMark.toUtf8());
            QVERIFY2(mark > 0, qPrintable(QStringLiteral("%1 %2: %3").arg(dialect, box.label, run.said)));
            for (int r = 1; r < kRows.size(); ++r) {
                Call expected = reference.mid(0, mark);
                for (const QString& w : kRows[r].words)
                    expected << w.toUtf8();
                if (!kRows[r].cut)
                    expected += reference.mid(mark + 1);
                const Call made = callOf(r);
                if (kRows[r].writes)
                    QVERIFY2(QFileInfo::exists(run.work[b * kRows.size() + r] + '/' + kRows[r].writes),
                             kRows[r].writes);
                QVERIFY2(made == expected, qPrintable(QStringLiteral("%1, %2, %3: made %4; the shell said %5")
                                                          .arg(dialect, box.label, kRows[r].name,
                                                               QString::fromUtf8(made.join(" | ")),
                                                               QString::fromUtf8(run.said.left(2000)))));
            }
        }
    }

private slots:
    void unreadableTextIsRefusedNamingBoxAndPosition_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("at"); // in the row's text, from 1
        QTest::addColumn<QString>("problem");
        QTest::newRow("unclosed quote") << "--a \"b c" << 5 << "the double quote at position %1 is not closed.";
        QTest::newRow("operator at the end") << "--a &&" << 5 << "\"&&\" at position %1 is not followed by a word.";
    }

    void unreadableTextIsRefusedNamingBoxAndPosition()
    {
        QFETCH(QString, text);
        QFETCH(int, at);
        QFETCH(QString, problem);
        const Tools tools{"x264", "x265", "ffmpeg", "eac3to", "python", "/"};
        for (ScriptDialect d : {ScriptDialect::Sh, ScriptDialect::Cmd})
            for (const Box& box : kBoxes) {
                const CommandLines c = box.build(box.before + text + box.after, tools, d);
                QVERIFY(c.lines.isEmpty());
                QCOMPARE(c.refusal, QString::fromLatin1(box.label) + QStringLiteral(": ") +
                                        problem.arg(box.before.size() + at));
            }
    }

    void shGivesTheTablesWords()
    {
        const QString tools = Dir(QStringLiteral("sh-tools")), work = Dir(QStringLiteral("sh-work"));
        for (const char* name : {"x264", "x265", "ffmpeg", "eac3to", "python"}) {
            QFile f(tools + '/' + name);
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write(kRecordingStandIn) > 0);
            QVERIFY(f.setPermissions(f.permissions() | QFile::ExeOwner));
        }
        const Tools t{tools + "/x264", tools + "/x265", tools + "/ffmpeg", tools + "/eac3to", tools + "/python",
                      work + '/'};
        Run run = Jobs(ScriptDialect::Sh, t, Dir(QStringLiteral("sh-record")), work);
        QFile script(work + QStringLiteral("/job.sh"));
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write(ShScriptBytes(QStringList{QStringLiteral("#!/bin/sh")} + run.lines));
        script.close();
        QProcess sh;
        sh.setWorkingDirectory(work);
        sh.start(QStringLiteral("/bin/sh"), {script.fileName()});
        QVERIFY(sh.waitForFinished(120000));
        run.said = sh.readAllStandardError();
        QVERIFY(sh.readAllStandardOutput().contains("done"));
        CompareCalls(run, "sh");
    }

    void cmdUnderWineGivesTheTablesWords()
    {
        REQUIRE_TOOL(MissingWineTools(QStringLiteral(CORVANE_WINE), QStringLiteral(CORVANE_ARG_RECORDER)));
        const QString tools = Dir(QStringLiteral("cmd-tools")), work = Dir(QStringLiteral("cmd work"));
        for (const char* name : {"x264", "x265", "ffmpeg", "eac3to", "python"})
            QVERIFY(QFile::copy(QStringLiteral(CORVANE_ARG_RECORDER), tools + '/' + name + ".exe"));
        const auto exe = [&](const char* name) { return Win(tools + '/' + name + ".exe"); };
        const Tools t{exe("x264"), exe("x265"), exe("ffmpeg"), exe("eac3to"), exe("python"), Win(work) + '\\'};
        Run run = Jobs(ScriptDialect::Cmd, t, Dir(QStringLiteral("cmd-record")), work);
        const ScriptBytes bytes = CmdScriptBytes(QStringList{QStringLiteral("@echo off")} + run.lines, 437);
        QVERIFY2(bytes.refusal.isEmpty(), qPrintable(bytes.refusal));
        const QString script = work + QStringLiteral("/job.cmd");
        QByteArray out;
        // wine now and then fails to start a program that is there; such a run is
        // made once more (as the cmd path test does).
        for (int attempt = 1; attempt <= 2; ++attempt) {
            for (const QString& folder : run.records)
                if (!folder.isEmpty())
                    TakeCalls(folder);
            QFile f(script);
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write(bytes.bytes) == bytes.bytes.size());
            f.close();
            QProcess wine;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("WINEPREFIX"), QStringLiteral(CORVANE_WINEPREFIX));
            env.insert(QStringLiteral("WINEDEBUG"), QStringLiteral("-all"));
            env.insert(QStringLiteral("LC_ALL"), QStringLiteral("en_US.UTF-8"));
            wine.setProcessEnvironment(env);
            wine.setWorkingDirectory(work);
            wine.setStandardInputFile(QProcess::nullDevice());
            wine.start(QStringLiteral(CORVANE_WINE), {QStringLiteral("cmd"), QStringLiteral("/c"), Win(script)});
            QVERIFY(wine.waitForFinished(900000));
            run.said = wine.readAllStandardError();
            out = wine.readAllStandardOutput();
            if (!run.said.contains("as an internal or external command"))
                break;
        }
        QVERIFY2(out.contains("done"), out.constData());
        CompareCalls(run, "cmd");
    }
};

QTEST_GUILESS_MAIN(TestParamTextsBothWays)
#include "tst_ParamTextsBothWays.moc"
