#include "files/file_names.h"

namespace {

constinit FileNames g_FileNames{};

}  // namespace

FileNames &kv_FileNames() { return g_FileNames; }
