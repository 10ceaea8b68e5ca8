#include "StateFolder.h"

#include "SysServices.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <unistd.h>

namespace sys {

std::string QueueFolder(std::string* error)
{
    // The XDG rule: a relative value is invalid and is ignored.
    const std::string state = GetEnv("XDG_STATE_HOME");
    if (!state.empty() && state.front() == '/')
        return state + "/corvane/queue";
    std::string home = GetEnv("HOME");
    if (home.empty()) {
        if (const passwd* entry = getpwuid(getuid()))
            home = entry->pw_dir ? entry->pw_dir : "";
    }
    if (home.empty()) {
        if (error)
            *error = "no folder for the job queue: neither XDG_STATE_HOME nor HOME is set";
        return {};
    }
    return home + "/.local/state/corvane/queue";
}

LockResult TryLockFolder(const std::string& folder, std::intptr_t* handle, std::string* error)
{
    const std::string path = folder + "/.lock";
    // Close-on-exec: a job the holder starts must not keep the lock after it dies.
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        if (error)
            *error = "cannot open " + path + ": " + std::strerror(errno);
        return LockResult::Failed;
    }
    int result;
    do
        result = flock(fd, LOCK_EX | LOCK_NB);
    while (result != 0 && errno == EINTR);
    if (result == 0) {
        *handle = fd;
        return LockResult::Taken;
    }
    const int err = errno;
    close(fd);
    if (err == EWOULDBLOCK)
        return LockResult::HeldElsewhere;
    if (error)
        *error = "cannot lock " + path + ": " + std::strerror(err);
    return LockResult::Failed;
}

void UnlockFolder(std::intptr_t handle)
{
    if (handle >= 0)
        close(static_cast<int>(handle));
}

} // namespace sys
