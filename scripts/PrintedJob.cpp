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
    // cmd has no "stop at the first failure"; pushd also reaches UNC folders, cd cannot.
    QStringList lines{QStringLiteral("@echo off"), QStringLiteral("pushd ") + folder + QStringLiteral(" || exit /b 1")};
    for (const QString& line : commandLines)
        lines << line + QStringLiteral(" || exit /b 1");
    return lines;
}
