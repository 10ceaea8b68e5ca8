#include "HelperProcess.h"

#include <clocale>
#include <cstring>
#include <langinfo.h>
#include <sys/resource.h>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CORVANE_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define CORVANE_ASAN 1
#endif

namespace sys {

bool LimitOwnMemory(std::uint64_t bytes)
{
#ifdef CORVANE_ASAN
    (void)bytes;
    return true;
#else
    // Address space rather than resident size: Linux enforces only this one.
    const rlimit limit{static_cast<rlim_t>(bytes), static_cast<rlim_t>(bytes)};
    return setrlimit(RLIMIT_AS, &limit) == 0;
#endif
}

} // namespace sys

namespace sys {

void UseBinaryStdio()
{
    // POSIX streams never translate line ends.
}

void UseUserLocale()
{
    std::setlocale(LC_ALL, "");
    if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0)
        std::setlocale(LC_CTYPE, "C.UTF-8");
}

} // namespace sys
