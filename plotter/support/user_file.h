// The files the program reads that a user names or keeps (settings, colour and preferences files): each is checked
// before a byte is read, opened without waiting, and refused unless it is a regular file within its reader's bound.
#ifndef KORVEX_SUPPORT_USER_FILE_H
#define KORVEX_SUPPORT_USER_FILE_H

#include <cstdint>
#include <string>

inline namespace kv_support {

enum class UserFile { kReadable, kMissing, kNotAFile, kTooLarge, kUnreadable };

// What a reader of at most `limit` bytes finds at the path.
UserFile kv_CheckUserFile(const char *path, uint64_t limit);

// The whole file when it is readable; bytes is left empty otherwise.
UserFile kv_ReadUserFile(const char *path, uint64_t limit, std::string &bytes);

// What refuses the file when its state is neither readable nor missing, else "": the text names the reader's file
// and says why, "The <what> <path> is not a file (a folder, a pipe or a device)", "... is over <limit> bytes" or
// "... cannot be read", followed by " and was <outcome>.".
std::string kv_UserFileRefusal(UserFile state, const char *what, const char *path, uint64_t limit,
                               const char *outcome = "not read");

// True, after reporting kv_UserFileRefusal's text, when the state refuses the file.
bool kv_UserFileRefused(UserFile state, const char *what, const char *path, uint64_t limit,
                        const char *outcome = "not read");

// True, after reporting "The <what> <path> is not a file (a folder, a pipe or a device) and was not written.", when
// the path a writer is about to open names something other than a regular file, which could hold the writer.
bool kv_RefusedAsOutput(const char *path, const char *what);

}  // namespace kv_support

#endif
