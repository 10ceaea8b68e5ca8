#include "FileSafety.h"

#include "SysServices.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sys {
namespace {

bool Fail(std::string* error, const std::string& what, int err)
{
    if (error)
        *error = what + ": " + std::strerror(err);
    return false;
}

// The folder part of a path, for the new file beside it.
std::string FolderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Writes everything, retrying short writes; false with errno set.
bool WriteAll(int fd, const std::string& bytes, size_t* written)
{
    *written = 0;
    while (*written < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + *written, bytes.size() - *written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = EIO;
            return false;
        }
        *written += static_cast<size_t>(n);
    }
    return true;
}

} // namespace

bool SameFile(const std::string& a, const std::string& b)
{
    struct stat sa {}, sb {};
    return stat(a.c_str(), &sa) == 0 && stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

bool CanEnterFolder(const std::string& folder, std::string* error)
{
    struct stat st {};
    int err = 0;
    if (stat(folder.c_str(), &st) != 0)
        err = errno;
    else if (!S_ISDIR(st.st_mode))
        err = ENOTDIR;
    else if (access(folder.c_str(), X_OK) != 0)
        err = errno;
    if (err != 0 && error)
        *error = std::strerror(err);
    return err == 0;
}

bool ReplaceFile(const std::string& path, const std::string& bytes, unsigned mode, std::string* error)
{
    struct stat st {};
    if (lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode)) {
        if (error)
            *error = path + ": " +
                     (S_ISDIR(st.st_mode) ? "a folder" : "not a regular file (a FIFO, device or socket)") +
                     " has this name; move it away";
        return false;
    }
    std::string reason;
    const std::string temp = CreateUniqueFile(FolderOf(path) + "/", ".", ".new", mode, &reason);
    if (temp.empty()) {
        if (error)
            *error = "cannot create a new file in " + FolderOf(path) + ": " + reason;
        return false;
    }
    // Opened again without following: the name was just made ours.
    const int fd = open(temp.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
    std::string what;
    int err = 0;
    size_t written = 0;
    if (fd < 0)
        what = "cannot open " + temp, err = errno;
    else if (!WriteAll(fd, bytes, &written))
        what = "writing " + temp + " stopped after " + std::to_string(written) + " of " +
               std::to_string(bytes.size()) + " bytes",
        err = errno;
    else if (fsync(fd) != 0)
        what = "cannot flush " + temp, err = errno;
    if (fd >= 0 && close(fd) != 0 && what.empty())
        what = "cannot close " + temp, err = errno;
    if (what.empty() && rename(temp.c_str(), path.c_str()) != 0)
        what = "cannot rename " + temp + " to " + path, err = errno;
    if (what.empty())
        return true;
    unlink(temp.c_str());
    return Fail(error, what, err);
}

} // namespace sys
