#include "Console.h"
#include "WinDetail.h"

#include <cstdio>

#include <fcntl.h>
#include <io.h>
#include <windows.h>
#include <shellapi.h>

namespace console {

std::vector<std::string> Arguments(int, char*[])
{
    std::vector<std::string> arguments;
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!wide)
        return arguments;
    for (int i = 1; i < count; ++i)
        arguments.push_back(sys::win::Narrow(wide[i]));
    LocalFree(wide);
    return arguments;
}

void AttachToParent()
{
    // Only where the streams are not redirected already.
    if (AttachConsole(ATTACH_PARENT_PROCESS)) {
        if (GetFileType(GetStdHandle(STD_OUTPUT_HANDLE)) == FILE_TYPE_UNKNOWN)
            std::freopen("CONOUT$", "w", stdout);
        if (GetFileType(GetStdHandle(STD_ERROR_HANDLE)) == FILE_TYPE_UNKNOWN)
            std::freopen("CONOUT$", "w", stderr);
    }
    // A printed job carries its own CR LF; text mode would make each CR CR LF.
    _setmode(_fileno(stdout), _O_BINARY);
}

bool NoDisplay() { return false; }

// The C runtime reports a write to a stream without a handle as an error already.
bool ReopenClosedStandardStreams() { return false; }

} // namespace console
