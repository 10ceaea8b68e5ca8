#include "FileSafety.h"

#include "WinDetail.h"

#include <windows.h>
// windows.h makes ReplaceFile a macro for ReplaceFileW, which would rename ours.
#undef ReplaceFile

#include <algorithm>
#include <random>

namespace sys {
namespace {

bool Fail(std::string* error, const std::string& what, unsigned long code)
{
    if (error) {
        wchar_t* text = nullptr;
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
        std::string reason = text ? win::Narrow(text) : "error " + std::to_string(code);
        LocalFree(text);
        while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r' || reason.back() == ' '))
            reason.pop_back();
        *error = what.empty() ? reason : what + ": " + reason;
    }
    return false;
}

// Opened without sharing for writing, so the identity read is the file's own.
bool FileId(const std::string& path, BY_HANDLE_FILE_INFORMATION* info)
{
    const HANDLE h = CreateFileW(win::Widen(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                 nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    const bool ok = GetFileInformationByHandle(h, info) != 0;
    CloseHandle(h);
    return ok;
}

std::string FolderOf(const std::string& path)
{
    const size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
}

} // namespace

bool SameFile(const std::string& a, const std::string& b)
{
    BY_HANDLE_FILE_INFORMATION ia{}, ib{};
    return FileId(a, &ia) && FileId(b, &ib) && ia.dwVolumeSerialNumber == ib.dwVolumeSerialNumber &&
           ia.nFileIndexHigh == ib.nFileIndexHigh && ia.nFileIndexLow == ib.nFileIndexLow;
}

bool CanEnterFolder(const std::string& folder, std::string* error)
{
    const DWORD attributes = GetFileAttributesW(win::Widen(folder).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return Fail(error, {}, GetLastError());
    if (!(attributes & FILE_ATTRIBUTE_DIRECTORY))
        return Fail(error, {}, ERROR_DIRECTORY);
    return true;
}

bool ReplaceFile(const std::string& path, const std::string& bytes, unsigned, std::string* error)
{
    const std::wstring wide = win::Widen(path);
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        if (error)
            *error = path + ": a folder has this name; move it away";
        return false;
    }
    std::random_device random;
    std::string temp;
    HANDLE h = INVALID_HANDLE_VALUE;
    for (int attempt = 0; attempt < 100 && h == INVALID_HANDLE_VALUE; ++attempt) {
        temp = path + "." + std::to_string(random()) + ".new";
        h = CreateFileW(win::Widen(temp).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                        nullptr);
        if (h == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS)
            return Fail(error, "cannot create a new file in " + FolderOf(path), GetLastError());
    }
    if (h == INVALID_HANDLE_VALUE)
        return Fail(error, "cannot create a new file in " + FolderOf(path), ERROR_FILE_EXISTS);
    std::string what;
    DWORD code = 0;
    size_t written = 0;
    while (what.empty() && written < bytes.size()) {
        DWORD n = 0;
        const DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size() - written, 1u << 20));
        if (!WriteFile(h, bytes.data() + written, chunk, &n, nullptr) || n == 0) {
            code = GetLastError();
            what = "writing " + temp + " stopped after " + std::to_string(written) + " of " +
                   std::to_string(bytes.size()) + " bytes";
        }
        written += n;
    }
    if (what.empty() && !FlushFileBuffers(h))
        code = GetLastError(), what = "cannot flush " + temp;
    CloseHandle(h);
    if (what.empty() && !MoveFileExW(win::Widen(temp).c_str(), wide.c_str(),
                                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        code = GetLastError(), what = "cannot rename " + temp + " to " + path;
    if (what.empty())
        return true;
    DeleteFileW(win::Widen(temp).c_str());
    return Fail(error, what, code);
}

} // namespace sys
