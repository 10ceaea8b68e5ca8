// A field's path is decided once: trimmed, refused when no file can bear the name,
// made absolute. The temporary folder's variable is decided the same way.
#include "FieldPath.h"
#include "JobScript.h"
#include "ScopedEnv.h"
#include "ShownChecks.h"
#include "SysToolz.h"
#include "TestMessages.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

class TestFieldPath : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    QString home_;

private slots:
    void initTestCase()
    {
        home_ = QDir::currentPath();
        QVERIFY(QDir::setCurrent(dir_.path()));
    }
    void cleanupTestCase() { QDir::setCurrent(home_); }

    void decided_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("path");    // "%c/" stands for the current folder
        QTest::addColumn<QString>("refusal"); // how the message starts
        QTest::newRow("as typed") << "/v/precious.264" << "/v/precious.264" << "";
        QTest::newRow("trailing blank") << "/v/precious.264 " << "/v/precious.264" << "";
        QTest::newRow("leading blanks") << "  /v/a.264" << "/v/a.264" << "";
        QTest::newRow("tab and newline at the ends") << "\t/v/a.264\r\n" << "/v/a.264" << "";
        QTest::newRow("every control character at the ends")
            << QString(QChar(0)) + "\x01\x1f /v/a.264\x7f" + QChar(0x20) << "/v/a.264\x7f" << "";
        QTest::newRow("inner blanks kept") << " /v/my  film .264 " << "/v/my  film .264" << "";
        QTest::newRow("no-break space kept") << "/v/a.264\u00a0" << "/v/a.264\u00a0" << "";
        QTest::newRow("relative") << "sub/out.264" << "%c/sub/out.264" << "";
        QTest::newRow("relative with a blank") << " out.264 " << "%c/out.264" << "";
        QTest::newRow("leading dash") << "-h.mkv" << "%c/-h.mkv" << "";
        QTest::newRow("double dash") << "--x.mkv" << "%c/--x.mkv" << "";
        QTest::newRow("dot dot kept") << "../a.mkv" << "%c/../a.mkv" << "";
        QTest::newRow("empty") << "" << "" << "";
        QTest::newRow("blanks only") << " \t " << "" << "";
        QTest::newRow("NUL inside") << QString("/v/a") + QChar(0) + ".264"
                                    << "" << "The name holds a NUL character, which no file name can hold: /v/a\\x00.264";
        QTest::newRow("lone surrogate") << QString("/v/a") + QChar(0xD800) + ".264"
                                        << "" << "The name is not valid UTF-8: /v/a";
    }

    void decided()
    {
        QFETCH(QString, text);
        QFETCH(QString, path);
        QFETCH(QString, refusal);
        path.replace("%c", QDir::currentPath());
        const FieldPath decided = DecideFieldPath(text);
        QCOMPARE(decided.path, path);
        QCOMPARE(decided.refusal.isEmpty(), refusal.isEmpty());
        QVERIFY2(refusal.isEmpty() || decided.refusal.startsWith(refusal), qPrintable(decided.refusal));
    }

    void decidedFromBytes_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("UTF-8") << QByteArray("/v/\xc5\x81\xc3\xb3" "d\xc5\xba ") << QStringLiteral("/v/Łódź") << "";
        QTest::newRow("byte FF") << QByteArray("/v/\xff.264") << "" << "The name is not valid UTF-8: /v/\\xFF.264";
        QTest::newRow("bytes of U+FFFD are a name") << QByteArray("/v/\xef\xbf\xbd") << QStringLiteral("/v/\ufffd") << "";
    }

    void decidedFromBytes()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, path);
        QFETCH(QString, refusal);
        const FieldPath decided = DecidePathBytes(bytes);
        QCOMPARE(decided.path, path);
        QCOMPARE(decided.refusal, refusal);
    }

    // The check, the question and the value handed on are one: a blank at the end
    // of an existing output's name still asks.
    void checksUseTheDecidedPath_data()
    {
        QTest::addColumn<QString>("decoration"); // %s: the bare name
        QTest::newRow("trailing blank") << "%s ";
        QTest::newRow("leading blank") << " %s";
        QTest::newRow("tab at the end") << "%s\t";
        QTest::newRow("newline at the end") << "%s\n";
        QTest::newRow("relative") << "./%s";
    }

    void checksUseTheDecidedPath()
    {
        QFETCH(QString, decoration);
        const QString existing = dir_.filePath("precious.264");
        QFile f(existing);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        const QString name = decoration.startsWith("./") ? QStringLiteral("precious.264") : existing;
        const QString text = QString(decoration).replace("%s", name);
        TestMessages messages;
        messages.ExpectYesNo(true);
        QString required, output;
        QVERIFY(RequireFile(text, "Input file", &required));
        QVERIFY(CheckOutputFile(text, "Output file not specified.", "Output file already exists. Overwrite?", &output));
        QCOMPARE(messages.shown, QStringList{"Output file already exists. Overwrite?"});
        const QString absolute = decoration.startsWith("./") ? QDir::currentPath() + "/./precious.264" : existing;
        QCOMPARE(required, absolute);
        QCOMPARE(output, absolute);
    }

    void outputThatIsAnInputIsRefused()
    {
        const QString input = dir_.filePath("in.wav");
        QFile f(input);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        const QString link = dir_.filePath("link.wav");
        QVERIFY(QFile::link(input, link));
        for (const QString& output : {input + " ", link, QStringLiteral("in.wav")}) {
            TestMessages messages;
            messages.ExpectInfo();
            QString path = "untouched";
            QVERIFY(!CheckOutputFile(output, "n", "q", &path, {input}));
            QCOMPARE(messages.shown.size(), 1);
            QVERIFY2(messages.shown[0].contains("is the input file"), qPrintable(messages.shown[0]));
            QCOMPARE(path, QStringLiteral("untouched"));
            QVERIFY(messages.unexpected.isEmpty());
        }
        QVERIFY(QFile::exists(input));
    }

#ifndef _WIN32
    void tempFolderVariable_data()
    {
        QTest::addColumn<QByteArray>("tmpdir");
        QTest::addColumn<QString>("folder");  // %c: the current folder
        QTest::addColumn<QString>("refusal");
        QTest::newRow("absolute") << QByteArray("%c/t") << "%c/t/" << "";
        QTest::newRow("relative") << QByteArray("t") << "%c/t/" << "";
        QTest::newRow("relative with blanks") << QByteArray(" t ") << "%c/t/" << "";
        QTest::newRow("not UTF-8") << QByteArray("%c/\xff") << "/tmp/" << "The name is not valid UTF-8: %c/\\xFF";
    }

    void tempFolderVariable()
    {
        QFETCH(QByteArray, tmpdir);
        QFETCH(QString, folder);
        QFETCH(QString, refusal);
        const QString here = QDir::currentPath();
        QDir().mkpath("t");
        QDir().mkpath(QString::fromUtf8("\xef\xbf\xbd")); // where a decoded \xff would lead
        ScopedEnv env("TMPDIR", tmpdir.replace("%c", QFile::encodeName(here)));
        QCOMPARE(GetTempDir(), folder.replace("%c", here));
        QCOMPARE(TempDirRefusal(), refusal.replace("%c", here));
    }

    // A script never lands in a folder the user did not name.
    void jobRefusesATempFolderThatIsNotUtf8()
    {
        QDir().mkpath(QString::fromUtf8("\xef\xbf\xbd"));
        ScopedEnv env("TMPDIR", QFile::encodeName(QDir::currentPath()) + "/\xff");
        ScopedEnv terminal("TERMINAL", QByteArray("/bin/false"));
        TestMessages messages;
        messages.ExpectInfo();
        EncodeJob job;
        job.prefix = "x264";
        QVERIFY(!RunJob(job, {{"true"}, {}}));
        QCOMPARE(messages.shown.size(), 1);
        QVERIFY2(messages.shown[0].startsWith("The name is not valid UTF-8: ") && messages.shown[0].endsWith("/\\xFF"),
                 qPrintable(messages.shown[0]));
        QVERIFY(QDir(QString::fromUtf8("\xef\xbf\xbd")).isEmpty());
    }
#endif
};

QTEST_GUILESS_MAIN(TestFieldPath)
#include "tst_FieldPath.moc"
