#include "PrintedJob.h"

#include "StrToolz.h"

QStringList SelfContainedJobLines(ScriptDialect dialect, const QString& workingFolder,
                                  const QStringList& commandLines)
{
    const QString folder = QuotePathFor(dialect, workingFolder);
    if (dialect == ScriptDialect::Sh)
        return QStringList{QStringLiteral("#!/bin/sh"), QStringLiteral("set -e"),
                           QStringLiteral("cd -- ") + folder + QStringLiteral(" || exit 1")} +
               commandLines;
    // cmd has no "stop at the first failure", and wine's cmd runs the right side of
    // || even after a success, so each command is followed by a test of its status
    // (pushd clears it on success; neq also catches a crash's negative status, which
    // "if errorlevel 1" misses). pushd also reaches UNC folders, cd cannot.
    const QString stop = QStringLiteral("if %ERRORLEVEL% neq 0 exit /b 1");
    QStringList lines{QStringLiteral("@echo off"), QStringLiteral("pushd ") + folder, stop};
    for (const QString& line : commandLines)
        lines << line << stop;
    return lines;
}
