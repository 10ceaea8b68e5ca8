#include "Interrupt.h"

#include <windows.h>

#include <atomic>

namespace sys {
namespace {

std::atomic<bool> g_interrupted{false};

BOOL WINAPI Note(DWORD event)
{
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT)
        return FALSE;
    g_interrupted = true;
    return TRUE;
}

} // namespace

void CatchInterrupt() { SetConsoleCtrlHandler(Note, TRUE); }

bool Interrupted() { return g_interrupted; }

} // namespace sys
