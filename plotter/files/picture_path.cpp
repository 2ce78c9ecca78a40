#include "files/picture_path.h"

#include <cstring>

#include <winport.h>

#include "files/file_names.h"
#include "support/text_utils.h"

inline namespace kv_files {

namespace {

// Windows ANSI (code page 1252) lower case.
char AnsiLower(char ch) {
  unsigned char c = static_cast<unsigned char>(ch);
  if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) return static_cast<char>(c + 0x20);
  if (c == 0x8A || c == 0x8C || c == 0x8E) return static_cast<char>(c + 0x10);
  if (c == 0x9F) return static_cast<char>(0xFF);
  return ch;
}

// A folder as compared: lower case, with "/" as its separator.
std::string Key(std::string folder) {
  for (char &ch : folder) ch = ch == '\\' ? '/' : AnsiLower(ch);
  return folder;
}

// Drive and folder part of a path, up to and including its last separator.
std::string FolderOf(const std::string &path) {
  char drive[_MAX_DRIVE], folder[_MAX_DIR], name[_MAX_FNAME], extension[_MAX_EXT];
  _splitpath(path.c_str(), drive, folder, name, extension);
  return std::string(drive) + folder;
}

std::string NulTerminated(const char *text, size_t size) { return std::string(text, strnlen(text, size)); }

}  // namespace

std::string kv_PicturePathLine(const char (&path)[256], const char *document_file) {
  std::string stored(path, static_cast<size_t>(kv_TextLength(path)));
  std::string folder = Key(FolderOf(stored));
  if (folder != Key(FolderOf(document_file)) &&
      folder != Key(NulTerminated(kv_FileNames().ImagesFolder, sizeof kv_FileNames().ImagesFolder)))
    return stored;
  char drive[_MAX_DRIVE], directory[_MAX_DIR], name[_MAX_FNAME], extension[_MAX_EXT];
  _splitpath(stored.c_str(), drive, directory, name, extension);
  return std::string(name) + extension;
}

}  // namespace kv_files
