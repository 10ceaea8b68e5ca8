// A stand-in for libmediainfo whose Open never returns and keeps taking memory,
// as the real library does on some damaged files. The other entry points answer
// as for an empty file.
#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace {
int gHandle;
const wchar_t kEmpty[] = L"";
} // namespace

extern "C" {

void* MediaInfo_New() { return &gHandle; }
void MediaInfo_Delete(void*) {}
void MediaInfo_Close(void*) {}

std::size_t MediaInfo_Open(void*, const wchar_t*)
{
    // Slowly enough (100 MB/s) that a test run costs the machine little.
    for (;;) {
        const std::size_t block = std::size_t(1) << 20;
        if (void* p = std::malloc(block))
            std::memset(p, 1, block);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

const wchar_t* MediaInfo_Inform(void*, std::size_t) { return kEmpty; }
const wchar_t* MediaInfo_Get(void*, int, std::size_t, const wchar_t*, int, int) { return kEmpty; }
}
