#pragma once
// Ctrl+C for a program that must tidy up before it stops. No Qt.

namespace sys {

// From now on Ctrl+C (SIGINT, and SIGTERM on POSIX) no longer ends this process; it
// is only noted. A started child in the same console still receives it.
void CatchInterrupt();
// Whether Ctrl+C was pressed since CatchInterrupt.
bool Interrupted();

} // namespace sys
