// The plug-in libraries of the plug-in folder: the table of those that accepted, made once at start-up, and the
// calls into a library, each loading it for that call only.
#ifndef KORVEX_PLUGINS_PLUGIN_TABLE_H
#define KORVEX_PLUGINS_PLUGIN_TABLE_H

#include <cstdint>
#include <string>

#include <winport.h>

inline namespace kv_plugins {

constexpr int kPluginKinds = 4;  // 1 fileimport, 2 fileexport, 3 edit, 4 generate; only export is scanned
constexpr int kImportPlugins = 1;
constexpr int kExportPlugins = 2;
constexpr int kMaxPlugins = 50;
constexpr int32_t kPluginDoubleData = 32;  // Flags: data in double precision
constexpr int32_t kPluginImageClass = 5;   // export class of plug-ins that take a rendered bitmap

struct PluginEntry {
  char Path[256];
  char Description[32];
  char FileType[64];
  int32_t Flags;
  int32_t InterfaceVersion;
  int32_t InitResult;
};

struct PluginTable {
  PluginEntry Plugins[kPluginKinds + 1][kMaxPlugins];  // [1..4][0..49]
  int PluginCounts[kPluginKinds + 1];
};
PluginTable &kv_PluginTable();

// The file type of an entry (".png", "*.gif", ...) after its last dot, in lower case.
std::string kv_FileTypeExtension(const char *file_type);

// Scans "PLUGINS/fileexport/" beside the program for "*.so" libraries and keeps those that accept.
void kv_EnumPlugins();
// The same for the export kind with the folder given (ending in a separator).
void kv_EnumExportPlugins(const char *folder);

// Loads the library, calls plugin_init and plugin_version, unloads it. plugin_init's result; -1 (after a message)
// when the library cannot be loaded, -2 (after a message) when it has no plugin_init.
int kv_CallPluginInit(const char *path, char *description, char *file_type, int32_t *flags, int32_t *version);

// plugin_writefile of the library; its result, 0 when the library or the entry point is missing.
int kv_CallPluginWriteFile(const char *path, HWND owner, const char *file, void *header, void *x, void *y);

// plugin_writeimage, or else plugin_writeimage_ex with the bits per pixel settled (0 the screen's, below 24 8);
// the result, 0 when the library or both entry points are missing.
int kv_CallPluginWriteImage(const char *path, HWND owner, const char *file, HBITMAP bitmap, HPALETTE palette,
                            int32_t *bits_per_pixel);

}  // namespace kv_plugins

#endif
