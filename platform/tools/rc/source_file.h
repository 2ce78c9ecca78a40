// Whole-file reads of scripts, included files and the files resources name, bounded so that a huge or endless
// file ends the compile with an error instead of filling memory.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

#include "diagnostics.h"

namespace rc {

// Far above any real script or header, and above any real icon, bitmap or data file.
inline constexpr size_t kMaxSourceFileBytes = size_t{16} << 20;
inline constexpr size_t kMaxDataFileBytes = size_t{256} << 20;

// The file's bytes; throws CompileError at `where` when it cannot be read or holds more than `limit` bytes.
std::string readSourceFile(const std::filesystem::path &path, const Location &where,
                           size_t limit = kMaxSourceFileBytes);

}  // namespace rc
