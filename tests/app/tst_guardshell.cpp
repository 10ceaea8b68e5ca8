// The stream guard in shell mode: findings on standard error, no job unless --force.
#include "MediaFixtures.h"
#include "RequireTool.h"

#include "ShellRun.h"

#include <QtTest>
#include <QProcess>

class TestGuardShell : public QObject {
    Q_OBJECT
    QTemporaryDir work_;
    QString hdr_;

    // Without a display, in an empty store: the tools are found on PATH.
    Run Corvane(const QStringList& args) const
    {
        return RunWithoutDisplay(QStringLiteral(CORVANE_EXECUTABLE), args, work_.path(),
                                 work_.filePath(QStringLiteral("config")));
    }

private slots:
    void initTestCase()
    {
        REQUIRE_TOOLS("ffmpeg", "x265", "mediainfo");
        hdr_ = fixtures::Make(work_.path(), QStringLiteral("hdr10-1080.mkv"));
        QVERIFY(!hdr_.isEmpty());
    }

    void findingsStopTheJob_data()
    {
        QTest::addColumn<QStringList>("mode");
        QTest::newRow("print") << QStringList{QStringLiteral("--print")};
        QTest::newRow("here") << QStringList{QStringLiteral("--here")};
    }
    // The 1080p 10-bit PQ source on the default 2160p text: an error, nothing run.
    void findingsStopTheJob()
    {
        QFETCH(QStringList, mode);
        const QString out = work_.filePath(QStringLiteral("out.hevc"));
        const Run r = Corvane(QStringList{QStringLiteral("265"), hdr_, out, QStringLiteral("--encode")} + mode);
        QCOMPARE(r.status, 1);
        QCOMPARE(r.out, QByteArray());
        QVERIFY2(r.err.contains(QRegularExpression(QStringLiteral("^corvane: error: .*--input-res"),
                                                   QRegularExpression::MultilineOption)),
                 qPrintable(r.err));
        QVERIFY(!QFile::exists(out));
        QCOMPARE(QDir(work_.path()).entryList({QStringLiteral("*.sh")}, QDir::Files), QStringList());
    }

    void forcePrintsTheJob()
    {
        const Run r = Corvane({QStringLiteral("265"), hdr_, work_.filePath(QStringLiteral("out.hevc")),
                               QStringLiteral("--encode"), QStringLiteral("--print"), QStringLiteral("--force")});
        QCOMPARE(r.status, 0);
        QVERIFY2(r.err.contains(QStringLiteral("corvane: error: ")), qPrintable(r.err));
        QVERIFY2(r.out.contains("--input-res 3840x2160"), r.out.constData());
    }

    void helpNamesForce()
    {
        const Run r = Corvane({QStringLiteral("--help")});
        QCOMPARE(r.status, 0);
        QVERIFY(r.out.contains("--force"));
    }
};

QTEST_MAIN(TestGuardShell)
#include "tst_guardshell.moc"
