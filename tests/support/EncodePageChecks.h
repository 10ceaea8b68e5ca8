#pragma once
// What the x264 and x265 page tests check alike: a refused encode leaves no job,
// an unselected frame rate refuses, and the default form's two-pass script.
#include "FakeTerminal.h"
#include "TestFiles.h"
#include "TestMessages.h"

#include <QtTest>
#include <QComboBox>
#include <QPushButton>

// Refused: no script written to TMPDIR, no terminal opened.
inline void VerifyNoJob(const QString& tmp, const FakeTerminal& terminal)
{
    QVERIFY(Entries(tmp).isEmpty());
    QVERIFY(!terminal.called());
}

// A frame-rate list whose selection was lost refuses the encode with one message.
inline void VerifyUnselectedFrameRateRefuses(QComboBox* rates, QPushButton* encode, const QString& tmp)
{
    FakeTerminal terminal(false);
    TestMessages boxes;
    boxes.ExpectInfo();
    rates->setCurrentIndex(-1);
    QTest::mouseClick(encode, Qt::LeftButton);
    QCOMPARE(boxes.shown, QStringList{"Frame rate not selected."});
    VerifyNoJob(tmp, terminal);
}

// The script the terminal was handed: in TMPDIR, run from the output's folder, two
// passes (pass + "1" + files, then "2"), the pause and its own deletion. Removes it.
inline void VerifyTwoPassScript(const FakeTerminal& terminal, const QString& tmp, const QString& folder,
                                const QString& pass, const QString& files)
{
    const QString script = terminal.scriptPath();
    QVERIFY2(QFileInfo(script).fileName().startsWith(QLatin1String("x26")), qPrintable(script));
    QVERIFY(script.endsWith(QLatin1String(".sh")));
    QCOMPARE(QFileInfo(script).absolutePath(), QFileInfo(tmp).absoluteFilePath());
    QCOMPARE(terminal.workingFolder(), folder);

    const QStringList lines = QString::fromUtf8(terminal.script()).split('\n');
    QCOMPARE(lines.size(), 6); // five lines, each ended by LF
    QCOMPARE(lines[0], QStringLiteral("#!/bin/sh"));
    QCOMPARE(lines[1], pass + QLatin1Char('1') + files);
    QCOMPARE(lines[2], pass + QLatin1Char('2') + files);
    QVERIFY2(lines[3].contains(QLatin1String("Press Enter to continue...")), qPrintable(lines[3]));
    QCOMPARE(lines[4], "rm -f -- " + script);
    QCOMPARE(lines[5], QString());
    QFile::remove(script);
}
