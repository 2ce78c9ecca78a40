/*
 * Keeps the table of export plug-ins and makes the calls into their libraries. A scan tries each
 * library's plugin_init, keeps those that accept and sorts them by description; the write
 * functions later load a library again from its stored path. Each call frees the library before
 * returning, so a plug-in should not count on its variables lasting from one call to the next. A
 * new scan refills the table, so an index found earlier may then name another plug-in.
 */
#include "plugins/plugin_table.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "support/messages.h"

inline namespace kv_plugins {

namespace {

// Initialised at compile time, so the counts are zero even for code that runs before main.
constinit PluginTable g_PluginTable{};

}  // namespace

PluginTable &kv_PluginTable() { return g_PluginTable; }

namespace {

constexpr char kCaption[] = "Plugin Interface";

using InitEntry = int32_t (*)(char *description, char *file_type, int32_t *flags);
using VersionEntry = int32_t (*)();
using WriteFileEntry = int32_t (*)(HWND owner, const char *file, void *header, void *x, void *y);
using WriteImageEntry = int32_t (*)(HWND owner, const char *file, HBITMAP bitmap, HPALETTE palette);
using WriteImageExEntry = int32_t (*)(HWND owner, const char *file, HBITMAP bitmap, HPALETTE palette,
                                      int32_t *bits_per_pixel);

// Gives null for a missing name, which callers test. Nothing checks that F matches the library's
// real signature.
template <class F>
F Entry(HMODULE library, const char *name) {
  return reinterpret_cast<F>(reinterpret_cast<void *>(GetProcAddress(library, name)));
}

// Orders by Description as unsigned bytes, a shorter text compared as if padded with blanks.
bool SortsAfter(const PluginEntry &a, const PluginEntry &b) {
  // With the padding, "GIF" sorts before "GIF test": both have a blank at index 3, then a blank
  // meets 't'. Equal texts give false and are not swapped.
  for (size_t k = 0; k < sizeof a.Description; ++k) {
    const auto ca =
        static_cast<unsigned char>(k < strnlen(a.Description, sizeof a.Description) ? a.Description[k] : ' ');
    const auto cb =
        static_cast<unsigned char>(k < strnlen(b.Description, sizeof b.Description) ? b.Description[k] : ' ');
    if (ca != cb) return ca > cb;
  }
  return false;
}

}  // namespace

int kv_CallPluginInit(const char *path, char *description, char *file_type, int32_t *flags, int32_t *version) {
  HMODULE library = LoadLibraryA(path);
  char text[400];
  if (library == nullptr) {
    std::snprintf(text, sizeof text, "LoadLibrary failed on %s, error code=0x%08x.", path, GetLastError());
    kv_ReportMessage(nullptr, text, kCaption);
    return -1;
  }
  const auto init = Entry<InitEntry>(library, "plugin_init");
  if (init == nullptr) {
    FreeLibrary(library);
    std::snprintf(text, sizeof text, "Cannot load plugin_init in %s.", path);
    kv_ReportMessage(nullptr, text, kCaption);
    return -2;
  }
  // Must run before the library is freed; the results stay in the caller's buffers.
  const int result = init(description, file_type, flags);
  // A library without plugin_version counts as interface version 2.
  const auto plugin_version = Entry<VersionEntry>(library, "plugin_version");
  *version = plugin_version != nullptr ? plugin_version() : 2;
  FreeLibrary(library);
  return result;
}

void kv_EnumExportPlugins(const char *folder) {
  int &count = g_PluginTable.PluginCounts[kExportPlugins];
  // Cleared before the search, so a missing folder leaves an empty list, not the previous one.
  count = 0;
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA((std::string(folder) + "*.so").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    // Each candidate is tried in the next free slot. A rejected one does not raise the count, so
    // the next file clears and reuses its slot.
    PluginEntry &e = g_PluginTable.Plugins[kExportPlugins][count];
    e = PluginEntry{};
    // The file system tells case apart, so the path keeps its case; a path too long for the entry is skipped.
    const std::string path = std::string(folder) + found.cFileName;
    if (path.size() >= sizeof e.Path) {
      winport_log("Plug-ins: %s is skipped: its path is too long", path.c_str());
      // In a do-while loop this jumps to the condition, so the search still moves to the next
      // file.
      continue;
    }
    std::memcpy(e.Path, path.c_str(), path.size() + 1);
    std::strcpy(e.Description, "Initial Description");
    e.InitResult = kv_CallPluginInit(e.Path, e.Description, e.FileType, &e.Flags, &e.InterfaceVersion);
    // Ends both texts even if the plug-in filled them to the last byte.
    e.Description[sizeof e.Description - 1] = e.FileType[sizeof e.FileType - 1] = '\0';
    // Version 4 is the newest header layout kv_PluginHeader fills. The load failures -1 and -2
    // drop out here too.
    if (e.InitResult > 0 && e.InterfaceVersion <= 4) ++count;
  } while (count < kMaxPlugins && FindNextFileA(search, &found));
  FindClose(search);
  PluginEntry *entries = g_PluginTable.Plugins[kExportPlugins];
  // After pass i, entry i holds the smallest description of those left.
  for (int i = 0; i < count; ++i)
    for (int j = i + 1; j < count; ++j)
      if (SortsAfter(entries[i], entries[j])) std::swap(entries[i], entries[j]);
}

void kv_EnumPlugins() {
  for (int &count : g_PluginTable.PluginCounts) count = 0;
  char program[MAX_PATH] = "";
  const DWORD n = GetModuleFileNameA(nullptr, program, sizeof program);
  std::string folder(program, n);
  // Keeps the last slash. Without one, npos + 1 is 0 and the whole text goes, leaving a path
  // relative to the current directory.
  folder.erase(folder.find_last_of('/') + 1);
  kv_EnumExportPlugins((folder + "PLUGINS/fileexport/").c_str());
}

int kv_CallPluginWriteFile(const char *path, HWND owner, const char *file, void *header, void *x, void *y) {
  HMODULE library = LoadLibraryA(path);
  if (library == nullptr) return 0;
  const auto write = Entry<WriteFileEntry>(library, "plugin_writefile");
  // A 0 can also be the plug-in's own result.
  const int result = write != nullptr ? write(owner, file, header, x, y) : 0;
  FreeLibrary(library);
  return result;
}

int kv_CallPluginWriteImage(const char *path, HWND owner, const char *file, HBITMAP bitmap, HPALETTE palette,
                            int32_t *bits_per_pixel) {
  HMODULE library = LoadLibraryA(path);
  if (library == nullptr) return 0;
  int result = 0;
  // The plain entry point wins when a library has both, and then the depth is not passed on.
  if (const auto write = Entry<WriteImageEntry>(library, "plugin_writeimage")) {
    result = write(owner, file, bitmap, palette);
  } else if (const auto write_ex = Entry<WriteImageExEntry>(library, "plugin_writeimage_ex")) {
    // Settled before the test below, so a 16-bit screen turns 0 into 16 and then into 8; 24 and 32
    // pass unchanged.
    if (*bits_per_pixel == 0) {
      HDC screen = GetDC(nullptr);
      *bits_per_pixel = GetDeviceCaps(screen, BITSPIXEL);
      ReleaseDC(nullptr, screen);
    }
    if (*bits_per_pixel < 24) *bits_per_pixel = 8;
    result = write_ex(owner, file, bitmap, palette, bits_per_pixel);
  }
  FreeLibrary(library);
  return result;
}

std::string kv_FileTypeExtension(const char *file_type) {
  const std::string type = file_type != nullptr ? file_type : "";
  const size_t dot = type.find_last_of('.');
  // "*.GIF" gives "gif"; a type without a dot is taken whole, and null gives an empty text.
  std::string extension = type.substr(dot == std::string::npos ? 0 : dot + 1);
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension;
}

}  // namespace kv_plugins
