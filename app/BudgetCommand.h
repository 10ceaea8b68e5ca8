#pragma once
#include <QByteArray>
#include <QList>
#include <QString>

// corvane budget --disc bd25|bd50|bd66|bd100|SIZE_MB --duration HH:MM:SS
//                [--audio KBPS]... [--reserve PERCENT] [--max KBPS]
// Needs no application object and no display.

// The first argument that names the budget command.
bool IsBudgetCommand(const QList<QByteArray>& args);

// What the shell gets: the output line (exit 0) or the message (exit 1 refused,
// 2 usage error), without the program-name prefix.
struct BudgetOutcome {
    int exitStatus = 2;
    QString text;
};
// args: everything after "budget".
BudgetOutcome ComputeBudget(const QList<QByteArray>& args);

// ComputeBudget written to standard output or standard error; the exit status.
int RunBudget(const QList<QByteArray>& args);
