#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include "HelperProcess.h"

#include <clocale>
#include <cstdio>
#include <fcntl.h>
#include <io.h>

namespace sys {

bool LimitOwnMemory(std::uint64_t bytes)
{
    // A job of its own carries the cap; the handle stays open for the process's life.
    HANDLE job = CreateJobObjectW(nullptr, nullptr);
    if (!job)
        return false;
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION info{};
    info.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_PROCESS_MEMORY;
    info.ProcessMemoryLimit = static_cast<SIZE_T>(bytes);
    return SetInformationJobObject(job, JobObjectExtendedLimitInformation, &info, sizeof info) &&
           AssignProcessToJobObject(job, GetCurrentProcess());
}

} // namespace sys

namespace sys {

void UseBinaryStdio()
{
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
}

void UseUserLocale()
{
    // File names reach the library as UTF-16; only the number formats follow this.
    std::setlocale(LC_ALL, "");
}

} // namespace sys
