#pragma once
// What a helper process does to itself before work that may run away (a media
// library spinning on a damaged file), so that its parent can still end it and
// read its answer byte for byte.
#include <cstdint>

namespace sys {

// Caps the memory this process may take at `bytes`: an allocation past it fails
// instead of the machine swapping. False when the system refused. Does nothing
// (true) in a sanitizer build, whose shadow memory no such cap allows.
bool LimitOwnMemory(std::uint64_t bytes);

// Standard input and output pass bytes unchanged (no CR LF translation).
void UseBinaryStdio();

// The user's locale, with UTF-8 characters (C.UTF-8's where the user's has
// others), as Qt sets up for the program: a library that turns wide file names
// into bytes by the C locale then finds the same files.
void UseUserLocale();

} // namespace sys
