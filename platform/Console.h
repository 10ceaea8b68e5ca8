#pragma once
// What a run from the command line needs of the system; each build compiles one of
// ConsoleWin.cpp and ConsolePosix.cpp. No Qt: it runs before the application object.
#include <string>
#include <vector>

namespace console {

// The arguments after the program's name as the user gave them: the bytes of argv
// on POSIX, where a name is bytes; UTF-8 from the wide command line on Windows,
// where argv holds the ANSI code page and loses what it cannot show.
std::vector<std::string> Arguments(int argc, char* argv[]);

// Makes standard output and error reach the console that started the program (a
// Windows GUI program has none of its own), standard output carrying bytes as
// written (no LF to CR LF); nothing to do elsewhere.
void AttachToParent();

// True when no display can be had (no X11 or Wayland display on POSIX), so the
// program must use Qt's offscreen platform.
bool NoDisplay();

// Opens the null device on standard input, output and error where they are closed,
// so no file the program opens takes their number and receives what was meant for
// them. True when standard output was closed.
bool ReopenClosedStandardStreams();

} // namespace console
