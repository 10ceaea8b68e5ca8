// A Windows GUI program, as Corvane.exe is, that writes a CR LF and a bare LF to
// standard output after taking the console the way the program's shell mode does.
#include "Console.h"

#include <cstdio>

int main()
{
    console::AttachToParent();
    std::fwrite("a\r\nb\n", 1, 5, stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}
