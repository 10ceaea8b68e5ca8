// A printed job's own lines in both dialects: into its folder or fail, and stop at
// the first failing command; no pause and no self-deletion.
#include "PrintedJob.h"

#include <QtTest>

Q_DECLARE_METATYPE(ScriptDialect)

class TestPrintedJob : public QObject {
    Q_OBJECT
private slots:
    void lines_data()
    {
        QTest::addColumn<ScriptDialect>("dialect");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QStringList>("expected");
        const QStringList tools = {"x264 --pass 1 -o a.264 in.y4m", "x264 --pass 2 -o a.264 in.y4m"};
        QTest::newRow("sh") << ScriptDialect::Sh << "/data/out"
                            << QStringList{"#!/bin/sh", "set -e", "cd -- /data/out || exit 1"} + tools;
        QTest::newRow("sh, folder to quote") << ScriptDialect::Sh << "/data/it's -out"
                                             << QStringList{"#!/bin/sh", "set -e", "cd -- '/data/it'\\''s -out' || exit 1"} +
                                                    tools;
        const QString stop = "if %ERRORLEVEL% neq 0 exit /b 1";
        QStringList cmd{"@echo off", "pushd \"C:\\my out\"", stop};
        for (const QString& t : tools)
            cmd << t << stop;
        QTest::newRow("cmd, folder with a blank") << ScriptDialect::Cmd << "C:\\my out" << cmd;
        cmd[1] = "pushd \"\\\\server\\share\\50%%&co\"";
        QTest::newRow("cmd, UNC folder with % and &") << ScriptDialect::Cmd << "\\\\server\\share\\50%&co" << cmd;
    }

    void lines()
    {
        QFETCH(ScriptDialect, dialect);
        QFETCH(QString, folder);
        QFETCH(QStringList, expected);
        const QStringList tools = {"x264 --pass 1 -o a.264 in.y4m", "x264 --pass 2 -o a.264 in.y4m"};
        QCOMPARE(SelfContainedJobLines(dialect, folder, tools), expected);
    }
};

QTEST_APPLESS_MAIN(TestPrintedJob)
#include "tst_PrintedJob.moc"
