/*
 * Completes a picture's file name and refuses one that would not fit the fixed buffers it goes by.
 */
#include "commandwords/picture_name.h"

#include <cstring>

#include <winport.h>

#include "files/file_names.h"

inline namespace kv_commandwords {

bool kv_CommandPictureName(const char *word, const std::string &name, std::string &path) {
  FileNames &names = kv_FileNames();
  const bool located = name.find_first_of(":\\") != std::string::npos || (!name.empty() && name[0] == '/');
  // strnlen stops at the array's end if no zero does; no separator is added.
  path =
      located ? name : std::string(names.ImagesFolder, strnlen(names.ImagesFolder, sizeof names.ImagesFolder)) + name;
  if (path.size() < sizeof names.ImagesFolder) return true;
  winport_log("%s: the picture's file name of %zu characters does not fit in 255", word, path.size());
  return false;
}

}  // namespace kv_commandwords
