// A Windows GUI program, as Corvane.exe is, that writes a CR LF and a bare LF to
// standard output after taking the console the way the program's shell mode does,
// then each of its arguments as the program reads them, each ended by a NUL.
#include "Console.h"

#include <cstdio>

int main(int argc, char* argv[])
{
    console::AttachToParent();
    std::fwrite("a\r\nb\n", 1, 5, stdout);
    for (const std::string& argument : console::Arguments(argc, argv))
        std::fwrite(argument.c_str(), 1, argument.size() + 1, stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}
