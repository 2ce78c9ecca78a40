// Path texts of the layer. Paths are POSIX; a "\" in a path a caller passes is a separator.
#pragma once

#include <string>

#include "winport/types.h"

namespace wp {

// The path with every "\" turned into "/" ("" for NULL).
std::string posixPath(const char *path);

// The path as it exists on disk: "\" read as "/", and each component whose exact name is missing replaced by the
// one entry of its folder that matches it without regard to case. Components with no match, or more than one,
// stay as given, so the call that uses the path fails (or creates the name) as it would have.
std::string resolvePath(const char *path);

// The folder part of a path: "." for a bare name, "/" for a name in the root.
std::string parentFolder(const std::string &path);

// The current folder, or "" (with errno set) when it cannot be read.
std::string currentFolder();

// The absolute form of a path, formed from the current folder by text alone: repeated "/", "." and ".." are
// resolved, and a trailing "/" is kept. "" (with errno set) when the current folder cannot be read.
std::string fullPath(const std::string &path);

// Copies a result into a caller's buffer by the Windows rule: when the text and its NUL fit, the length without
// the NUL; otherwise the size needed including the NUL, with the buffer untouched.
DWORD copyResult(const std::string &text, LPSTR buffer, DWORD size);

}  // namespace wp
