#pragma once
// Where the job queue lives and who may run it. Text is UTF-8; no Qt.
#include <cstdint>
#include <string>

namespace sys {

// The queue's folder: $XDG_STATE_HOME/corvane/queue (an absolute value only), else
// ~/.local/state/corvane/queue; on Windows the local application data folder's
// Corvane\queue. Empty, with why in *error, when no home is known. Not created here.
std::string QueueFolder(std::string* error);

// A lock the system drops when its holder ends, however it ends.
enum class LockResult { Taken, HeldElsewhere, Failed };
// Tries to take the lock on the folder (a lock file inside it) without waiting.
// Taken: *handle holds it until UnlockFolder or the process ends. Failed: why in *error.
LockResult TryLockFolder(const std::string& folder, std::intptr_t* handle, std::string* error);
void UnlockFolder(std::intptr_t handle);

} // namespace sys
