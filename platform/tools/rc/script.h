// What a resource script compiles to: resources in their Win32 binary forms.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "diagnostics.h"

namespace rc {

// Resource type ids of the statements the compiler knows.
namespace type {
inline constexpr uint16_t kCursor = 1;
inline constexpr uint16_t kBitmap = 2;
inline constexpr uint16_t kIcon = 3;
inline constexpr uint16_t kMenu = 4;
inline constexpr uint16_t kDialog = 5;
inline constexpr uint16_t kString = 6;
inline constexpr uint16_t kAccelerator = 9;
inline constexpr uint16_t kRcData = 10;
inline constexpr uint16_t kGroupCursor = 12;
inline constexpr uint16_t kGroupIcon = 14;
inline constexpr uint16_t kVersion = 16;
}  // namespace type

// A type or name: an integer id, or an upper-case Windows-1252 name.
struct ResId {
  bool named = false;
  uint16_t id = 0;
  std::string name;

  static ResId number(uint16_t id) { return ResId{false, id, {}}; }
  bool operator==(const ResId &other) const = default;
};

struct Resource {
  ResId type;
  ResId name;
  uint16_t language = 0;
  std::vector<uint8_t> data;
  Location where;
};

struct CompileOptions {
  std::vector<std::filesystem::path> includeDirs;
  std::vector<std::pair<std::string, std::string>> defines;  // -D NAME=value
};

struct CompiledScript {
  std::vector<Resource> resources;
  std::vector<std::filesystem::path> dependencies;  // the script, included files, referenced files
};

// Compiles the script; throws CompileError ("file:line: error: ...") when it is broken.
CompiledScript compileScript(const std::filesystem::path &script, const CompileOptions &options);

}  // namespace rc
