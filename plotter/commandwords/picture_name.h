// The file of a picture named in a command word.
#ifndef KORVEX_COMMANDWORDS_PICTURE_NAME_H
#define KORVEX_COMMANDWORDS_PICTURE_NAME_H

#include <string>

inline namespace kv_commandwords {

// The full file name of a picture named by a command: the name as given when it names its folder (a drive, a
// backslash, or a path from the root), else the name in the pictures folder. False, with a log line naming the
// word, when the result does not fit in 255 characters.
bool kv_CommandPictureName(const char *word, const std::string &name, std::string &path);

}  // namespace kv_commandwords

#endif
