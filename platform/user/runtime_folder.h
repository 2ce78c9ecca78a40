// The per-user runtime folder shared by the user's processes: the window directory, registered names and the DDE
// sockets live here. $XDG_RUNTIME_DIR/winport, or /tmp/winport-<uid>; created with mode 0700 and refused when it
// belongs to another user or others may enter it. A refused /tmp/winport-<uid> (another user can make it first) is
// said on standard error and in the log, with whose it is, and a private folder of the user's own stands in for it:
// the first by name of <temporary folder>/winport-<uid>-XXXXXX that is the user's and closed to others, made with
// mkdtemp when there is none, so every process of the user finds the same one.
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
// Where the folder lies by the environment (or the private folder found standing in for it), neither made nor checked.
std::string runtimeFolderPath();

}  // namespace wp::user
