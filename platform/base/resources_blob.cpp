// Reading the resource container winport-rc writes.
#include "base/resources_blob.h"

#include <cstring>

namespace wp::rsrc {

namespace {

// Copying the bytes lets p have any alignment. Callers must already know that four bytes are
// there.
uint32_t read32(const uint8_t *p) {
  uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}

uint16_t read16(const uint8_t *p) {
  uint16_t v;
  std::memcpy(&v, p, 2);
  return v;
}

// Decodes a type or name field; false when a name lies outside the blob or has no NUL.
bool readId(uint32_t field, const uint8_t *blob, size_t size, Id &id) {
  if ((field & kNamed) == 0) {
    // Id::id holds 16 bits, so an unflagged 0x10000 is rejected rather than cut to 0.
    if (field > 0xFFFF) return false;
    id = Id{static_cast<uint16_t>(field), {}};
    return true;
  }
  const size_t offset = field & ~kNamed;
  if (offset >= size) return false;
  const void *end = std::memchr(blob + offset, 0, size - offset);
  // An empty text is refused because an empty Id::name marks an integer id.
  if (!end || end == blob + offset) return false;
  id = Id{0, std::string_view(reinterpret_cast<const char *>(blob + offset),
                              static_cast<const uint8_t *>(end) - (blob + offset))};
  return true;
}

}  // namespace

size_t readBlob(const uint8_t *p, size_t n, std::vector<Item> &items) {
  if (n < kHeaderSize || read32(p) != kMagic || read32(p + 4) != kFormatVersion) return 0;
  const size_t size = read32(p + 8);
  const size_t count = read32(p + 12);
  // Dividing the space left avoids an overflowing product: a size of 56 leaves 40 bytes, so a
  // count of 3 fails.
  if (size < kHeaderSize || size > n || size % 4 != 0 || count > (size - kHeaderSize) / kEntrySize) return 0;
  // Entries gather here first, so a bad one leaves items untouched.
  std::vector<Item> found;
  found.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    const uint8_t *e = p + kHeaderSize + i * kEntrySize;
    Item item;
    const size_t offset = read32(e + 8);
    item.size = read32(e + 12);
    item.language = read16(e + 16);
    // The offset is checked before size - offset is formed, which would otherwise wrap.
    if (!readId(read32(e), p, size, item.type) || !readId(read32(e + 4), p, size, item.name) || offset > size ||
        item.size > size - offset)
      return 0;
    item.data = p + offset;
    found.push_back(item);
  }
  items.insert(items.end(), found.begin(), found.end());
  return size;
}

// Walks in steps of four. On false, blobs read before the bad one stay in items.
bool readSection(const uint8_t *p, size_t n, std::vector<Item> &items) {
  size_t at = 0;
  while (n - at >= 4) {
    if (read32(p + at) == 0) {
      at += 4;
      continue;
    }
    const size_t size = readBlob(p + at, n - at, items);
    if (size == 0) return false;
    at += size;
  }
  return true;
}

}  // namespace wp::rsrc
