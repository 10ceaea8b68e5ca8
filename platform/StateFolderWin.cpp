#include "StateFolder.h"

#include "WinDetail.h"

#include <windows.h>
#include <knownfolders.h>
#include <shlobj.h>

namespace sys {

std::string QueueFolder(std::string* error)
{
    wchar_t* local = nullptr;
    std::string folder;
    if (SHGetKnownFolderPath(FOLDERID_LocalAppData, 0, nullptr, &local) == S_OK && local)
        folder = win::Narrow(local) + "\\Corvane\\queue";
    CoTaskMemFree(local);
    if (folder.empty() && error)
        *error = "no folder for the job queue: Windows names no local application data folder";
    return folder;
}

LockResult TryLockFolder(const std::string& folder, std::intptr_t* handle, std::string* error)
{
    const std::string path = folder + "\\.lock";
    // Opened without sharing: a second holder is refused, and the system closes the
    // handle of a process that ends however it ends. Not inherited by the jobs.
    const HANDLE file = CreateFileW(win::Widen(path).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                    OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
        *handle = reinterpret_cast<std::intptr_t>(file);
        return LockResult::Taken;
    }
    const DWORD code = GetLastError();
    if (code == ERROR_SHARING_VIOLATION)
        return LockResult::HeldElsewhere;
    if (error)
        *error = "cannot open " + path + ": error " + std::to_string(code);
    return LockResult::Failed;
}

void UnlockFolder(std::intptr_t handle)
{
    if (handle != -1)
        CloseHandle(reinterpret_cast<HANDLE>(handle));
}

} // namespace sys
