#pragma once
#include <QByteArray>
#include <QList>
#include <QString>

// corvane check FILE [--disc bd|uhd-bd]: a finished stream judged against the
// disc format, one line per property. Needs no display.

// The first argument that names the check command.
bool IsCheckCommand(const QList<QByteArray>& args);

// What the shell gets: the output on standard output (exit 0 all readable ones
// pass, 1 one fails), or a message on standard error (2: a usage error or a file
// the library cannot read), without the program-name prefix.
struct CheckOutcome {
    int exitStatus = 2;
    QString output; // the rows, or the usage text asked for
    QString message;
};
// args: everything after "check". Reads the file through the MediaInfo child.
CheckOutcome ComputeCheck(const QList<QByteArray>& args);

// ComputeCheck under its own application object, written out; the exit status.
// program: argv[0].
int RunCheck(const QList<QByteArray>& args, char* program);
