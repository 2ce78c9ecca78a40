// The per-user runtime folder shared by the user's processes: the window directory, registered names and the DDE
// sockets live here. $XDG_RUNTIME_DIR/winport, or /tmp/winport-<uid>; created with mode 0700 and refused when it
// belongs to another user or others may enter it.
#pragma once

#include <sys/stat.h>

#include <string>

namespace wp::user {

// The folder without a trailing slash, or an empty string (errno set) when it cannot be made or trusted.
std::string runtimeFolder();
// The same, with the folder's status from the lstat that found it trusted in `st`.
std::string runtimeFolder(struct stat &st);
// A folder of this user's own, not a link, that nobody else may enter, with its lstat in `st`; false with errno
// set otherwise.
bool trustedFolder(const std::string &folder, struct stat &st);
// Where the folder lies by the environment, neither made nor checked.
std::string runtimeFolderPath();

}  // namespace wp::user
