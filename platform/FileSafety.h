#pragma once
// File operations that must not be fooled by what else sits at a name: links,
// FIFOs, devices. Text is UTF-8; no Qt.
#include <string>

namespace sys {

// True when both paths name one existing file, links followed: the same device and
// inode on POSIX, the same volume and file index on Windows.
bool SameFile(const std::string& a, const std::string& b);

// Whether a started program can take the folder as its working folder; false with
// the system's reason in *error.
bool CanEnterFolder(const std::string& folder, std::string* error);

// Puts `bytes` at `path` as a new file: written to a new file beside it (created
// exclusively, never through a link), flushed, then renamed over the name, so a
// link there is replaced and never written through. A FIFO, device, socket or
// folder at the name is refused. `mode` is the POSIX permission set. False with
// what failed and where in *error; nothing is left behind then.
bool ReplaceFile(const std::string& path, const std::string& bytes, unsigned mode, std::string* error);

} // namespace sys
