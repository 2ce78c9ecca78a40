// The container winport-rc writes for the resources of one script, placed in a module's resource section.
//
// Layout (little-endian, every part DWORD-aligned from the blob's start):
//   header   magic "WPRS", format version, total size (a multiple of 4), entry count
//   entries  type, name, data offset, data size (32 bits each), language (16 bits), 16 zero bits
//   names    NUL-terminated upper-case Windows-1252 texts
//   data     the resources' bytes in their Win32 binary forms
// A type or name is an integer id (below 0x10000) or kNamed | offset of its text. Several blobs of one module lie
// one after another in the section, with zero padding between them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace wp::rsrc {

inline constexpr uint32_t kMagic = 0x53525057;  // "WPRS"
inline constexpr uint32_t kFormatVersion = 1;
inline constexpr uint32_t kNamed = 0x80000000u;
inline constexpr size_t kHeaderSize = 16;
inline constexpr size_t kEntrySize = 20;
inline constexpr const char *kSectionName = ".wprsrc";

// A resource type or name as stored: an integer id, or a name (upper-case) when name is not empty.
struct Id {
  uint16_t id = 0;
  std::string_view name;
};

struct Item {
  Id type;
  Id name;
  uint16_t language = 0;
  const uint8_t *data = nullptr;
  uint32_t size = 0;
};

// Reads the blob at p (n bytes available) and appends its resources; returns the blob's size, 0 when the bytes are
// not a well-formed blob (nothing is appended then). The items point into the blob.
size_t readBlob(const uint8_t *p, size_t n, std::vector<Item> &items);

// Reads a resource section: blobs with zero padding between them. False when something else is found.
bool readSection(const uint8_t *p, size_t n, std::vector<Item> &items);

}  // namespace wp::rsrc
