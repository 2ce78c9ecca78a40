/*
 * Holds the one FileNames record that kv_FileNames hands out by reference.
 */
#include "files/file_names.h"

inline namespace kv_files {

namespace {

constinit FileNames g_FileNames{};

}  // namespace

FileNames &kv_FileNames() { return g_FileNames; }

}  // namespace kv_files
