// The cmd job's bytes as the pure writer makes them, for comparing a Windows
// build's printed job on Linux: UTF-8 lines on standard input, the code page as
// the one argument, the bytes on standard output.
#include "JobScript.h"

#include <QStringList>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: CmdJobBytes CODEPAGE < LINES\n");
        return 2;
    }
    QStringList lines;
    for (std::string line; std::getline(std::cin, line);)
        lines << QString::fromStdString(line);
    const ScriptBytes script = CmdScriptBytes(lines, unsigned(std::strtoul(argv[1], nullptr, 10)));
    if (!script.refusal.isEmpty()) {
        std::fprintf(stderr, "%s\n", script.refusal.toStdString().c_str());
        return 1;
    }
    std::fwrite(script.bytes.constData(), 1, size_t(script.bytes.size()), stdout);
    return 0;
}
