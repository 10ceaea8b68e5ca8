// Two-pass jobs keep their statistics beside their output, named after it, so jobs
// sharing a folder never share a statistics file; in both script dialects.
#include "DefaultParams.h"
#include "X264Command.h"
#include "X265Command.h"

#include <QtTest>

Q_DECLARE_METATYPE(ScriptDialect)

namespace {

// Both video builders' lines for the output, the rest as the form starts.
QList<QStringList> BothBuilders(const QString& output, ScriptDialect dialect, bool twoPass)
{
    X264Options x264;
    x264.x264Path = QStringLiteral("x264");
    x264.inputPath = QStringLiteral("in.mkv");
    x264.outputPath = output;
    x264.params = kDefaultParams264;
    x264.twoPass = twoPass;
    X265Options x265;
    x265.ffmpegPath = QStringLiteral("ffmpeg");
    x265.x265Path = QStringLiteral("x265");
    x265.inputPath = QStringLiteral("in.mkv");
    x265.outputPath = output;
    x265.params = kDefaultParams265;
    x265.twoPass = twoPass;
    return {X264CommandLines(x264, dialect).lines, X265CommandLines(x265, dialect).lines};
}

} // namespace

class TestTwoPassStats : public QObject {
    Q_OBJECT
private slots:
    void namedAfterOutputBeforeThePass_data()
    {
        QTest::addColumn<ScriptDialect>("dialect");
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("stats");
        QTest::newRow("sh, plain") << ScriptDialect::Sh << "/dst/a.264" << " --stats /dst/a.264.stats";
        QTest::newRow("sh, blank and quote") << ScriptDialect::Sh << "/dst/it's a.264"
                                             << " --stats '/dst/it'\\''s a.264.stats'";
        QTest::newRow("sh, blanks around") << ScriptDialect::Sh << "  /dst/b.265 " << " --stats /dst/b.265.stats";
        QTest::newRow("cmd, plain") << ScriptDialect::Cmd << "C:\\dst\\a.264" << " --stats C:\\dst\\a.264.stats";
        QTest::newRow("cmd, blank") << ScriptDialect::Cmd << "C:\\my dst\\a.264"
                                    << " --stats \"C:\\my dst\\a.264.stats\"";
        QTest::newRow("cmd, percent") << ScriptDialect::Cmd << "C:\\dst\\50%.264"
                                      << " --stats C:\\dst\\50%%.264.stats";
    }

    void namedAfterOutputBeforeThePass()
    {
        QFETCH(ScriptDialect, dialect);
        QFETCH(QString, output);
        QFETCH(QString, stats);
        for (const QStringList& lines : BothBuilders(output, dialect, true)) {
            QCOMPARE(lines.size(), 2);
            for (int pass = 1; pass <= 2; ++pass) {
                const QString line = lines[pass - 1];
                QVERIFY2(line.contains(stats + QStringLiteral(" --pass %1 ").arg(pass)), qPrintable(line));
                QCOMPARE(line.count(QStringLiteral(" --stats ")), 1);
            }
        }
        for (const QStringList& lines : BothBuilders(output, dialect, false)) {
            QCOMPARE(lines.size(), 1);
            QVERIFY2(!lines[0].contains(QStringLiteral("--stats")), qPrintable(lines[0]));
        }
    }
};

QTEST_APPLESS_MAIN(TestTwoPassStats)
#include "tst_twopassstats.moc"
