#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "picturefiles/picture_sizers.h"
#include "picturefiles/pixel_budget.h"

inline namespace kv_picturefiles {

namespace {

constexpr uint32_t kLongNames = 0x400, kDeepData = 0x800, kMultiPart = 0x1000;

// The largest attribute value taken: the library holds each whole, and a picture's previews, texts and channel
// lists stay far below this.
constexpr uint64_t kMaxAttributeBytes = 16 << 20;

// The attribute types whose value the library reads at the type's own size, whatever size the attribute declares.
struct FixedType {
  const char *name;
  uint64_t bytes;
};
constexpr FixedType kFixedTypes[] = {
    {"box2f", 16},
    {"box2i", 16},
    {"chromaticities", 32},
    {"compression", 1},
    {"deepImageState", 1},
    {"double", 8},
    {"envmap", 1},
    {"float", 4},
    {"int", 4},
    {"keycode", 28},
    {"lineOrder", 1},
    {"m33d", 72},
    {"m33f", 36},
    {"m44d", 128},
    {"m44f", 64},
    {"rational", 8},
    {"tiledesc", 9},
    {"timecode", 8},
    {"v2d", 16},
    {"v2f", 8},
    {"v2i", 8},
    {"v3d", 24},
    {"v3f", 12},
    {"v3i", 12},
};

SizeReading NoWindow() { return kv_SizeFault("has no data window that can be read"); }

uint32_t Little32(const std::vector<uint8_t> &b, size_t at) {
  return static_cast<uint32_t>(b[at]) | static_cast<uint32_t>(b[at + 1]) << 8 | static_cast<uint32_t>(b[at + 2]) << 16 |
         static_cast<uint32_t>(b[at + 3]) << 24;
}

// A text of at most `longest` characters and its NUL, from `at` on; false when no NUL comes in time.
bool Text(PictureBytes &file, uint64_t &at, size_t longest, std::string &out) {
  out.clear();
  for (uint8_t c = 0;; out.push_back(static_cast<char>(c))) {
    if (!file.byte(at++, c)) return false;
    if (c == 0) return true;
    if (out.size() == longest) return false;
  }
}

// Whether a channel list holds whole channels (a name of at most 255 characters, a pixel type 0..2, four bytes, two
// samplings of at least 1) ending with an empty name at its last byte: the library reads channels until it meets
// the empty name, past the attribute and the file. The channels are counted into channels.
bool WholeChannelList(const std::vector<uint8_t> &list, uint64_t &channels) {
  channels = 0;
  for (size_t at = 0; at < list.size(); ++channels) {
    const void *end = std::memchr(list.data() + at, '\0', list.size() - at);
    if (end == nullptr) return false;
    const size_t name = static_cast<size_t>(static_cast<const uint8_t *>(end) - (list.data() + at));
    if (name == 0) return at + 1 == list.size();
    if (name > 255) return false;
    at += name + 1;
    if (list.size() - at < 16) return false;
    const int32_t type = static_cast<int32_t>(Little32(list, at)), x = static_cast<int32_t>(Little32(list, at + 8)),
                  y = static_cast<int32_t>(Little32(list, at + 12));
    if (type < 0 || type > 2 || x < 1 || y < 1) return false;
    at += 16;
  }
  return false;
}

// Whether a string vector's entries (a 32-bit length and its characters each) fill its value exactly.
bool WholeStrings(const std::vector<uint8_t> &value) {
  size_t at = 0;
  while (at < value.size()) {
    if (value.size() - at < 4) return false;
    const int32_t length = static_cast<int32_t>(Little32(value, at));
    at += 4;
    if (length < 0 || static_cast<size_t>(length) > value.size() - at) return false;
    at += static_cast<size_t>(length);
  }
  return true;
}

// Whether the attribute's value has the size its type reads; the channels of a channel list are counted into
// channels.
bool ValueFits(const std::string &type, const std::vector<uint8_t> &value, uint64_t &channels) {
  for (const FixedType &t : kFixedTypes)
    if (type == t.name) return value.size() == t.bytes;
  if (type == "chlist") return WholeChannelList(value, channels);
  if (type == "stringvector") return WholeStrings(value);
  if (type == "floatvector") return value.size() % 4 == 0;
  if (type == "preview") return value.size() >= 8 && value.size() - 8 == 4ull * Little32(value, 0) * Little32(value, 4);
  return type != "idmanifest";  // a string or an unknown type is read at its declared size
}

// Pixels of a side at level l, as the library rounds them.
uint64_t LevelSide(uint64_t side, int level, bool roundUp) {
  const uint64_t size = (side + (roundUp ? (1ull << level) - 1 : 0)) >> level;
  return size > 0 ? size : 1;
}

// Levels of a side: one more than its base-2 logarithm, rounded as the levels are.
int Levels(uint64_t side, bool roundUp) {
  int log = 0;
  while ((1ull << (log + 1)) <= side) ++log;
  if (roundUp && (1ull << log) < side) ++log;
  return log + 1;
}

// Tiles along one side over its levels.
uint64_t TilesAlong(uint64_t side, uint64_t tile, int levels, bool roundUp) {
  uint64_t tiles = 0;
  for (int l = 0; l < levels; ++l) tiles += (LevelSide(side, l, roundUp) + tile - 1) / tile;
  return tiles;
}

// The tiles of every level of a tiled picture (tile size, level mode 0 one level, 1 mipmaps, 2 ripmaps, and
// rounding 0 down, 1 up), as the library's table holds them.
uint64_t TileCount(uint64_t width, uint64_t height, const std::vector<uint8_t> &tiles) {
  const uint64_t tw = Little32(tiles, 0), th = Little32(tiles, 4);
  const int mode = tiles[8] & 0x0F;
  const bool up = (tiles[8] >> 4) == 1;
  if (mode == 0) return ((width + tw - 1) / tw) * ((height + th - 1) / th);
  if (mode == 2) return TilesAlong(width, tw, Levels(width, up), up) * TilesAlong(height, th, Levels(height, up), up);
  uint64_t total = 0;
  for (int l = 0, levels = Levels(width > height ? width : height, up); l < levels; ++l)
    total += ((LevelSide(width, l, up) + tw - 1) / tw) * ((LevelSide(height, l, up) + th - 1) / th);
  return total;
}

}  // namespace

// The header follows the magic number and the version (its flags in the upper three bytes): attributes (name, type,
// 32-bit size, value) up to an empty name. The library reads each value at its type's own size, allocates a
// channel list, a preview or an unknown value at what it declares, reads a channel list to its empty name, and
// keeps a table of the data window's line blocks or of the tiles of every level.
SizeReading kv_ExrSize(PictureBytes &file) {
  uint64_t magic = 0, version = 0;
  if (!file.little(0, 4, magic) || magic != 0x01312F76 || !file.little(4, 4, version)) return NoWindow();
  if ((version & (kDeepData | kMultiPart)) != 0)
    return kv_SizeFault("is a multi-part or deep-data OpenEXR picture, which the program does not read");
  const size_t longest = (version & kLongNames) != 0 ? 255 : 31;
  std::string name, type;
  std::vector<uint8_t> value, tiles;
  PictureSize window;
  uint64_t channels = 0;
  for (uint64_t at = 8;;) {
    if (!Text(file, at, longest, name)) return NoWindow();
    if (name.empty()) break;
    uint64_t bytes = 0;
    if (!Text(file, at, longest, type) || !file.little(at, 4, bytes) || bytes > file.size() - (at + 4))
      return NoWindow();
    if (bytes > kMaxAttributeBytes) return kv_SizeFault("has an attribute larger than a picture's header may hold");
    value.resize(static_cast<size_t>(bytes));
    if (!file.read(at + 4, value.data(), value.size())) return NoWindow();
    at += 4 + bytes;
    if (!ValueFits(type, value, channels))
      return kv_SizeFault(type == "chlist" ? "has a channel list that cannot be read"
                                           : "has an attribute whose size does not match its type");
    if (name == "dataWindow" && type == "box2i") {
      const int64_t x0 = static_cast<int32_t>(Little32(value, 0)), y0 = static_cast<int32_t>(Little32(value, 4)),
                    x1 = static_cast<int32_t>(Little32(value, 8)), y1 = static_cast<int32_t>(Little32(value, 12));
      if (x1 < x0 || y1 < y0) return NoWindow();
      window = {static_cast<uint64_t>(x1 - x0 + 1), static_cast<uint64_t>(y1 - y0 + 1), 128};  // four floats
    }
    if (name == "tiles" && type == "tiledesc") tiles = value;
  }
  if (window.bits == 0) return NoWindow();
  if (!tiles.empty() && kv_WithinPixelBudget(window)) {
    if (Little32(tiles, 0) == 0 || Little32(tiles, 4) == 0 || (tiles[8] & 0x0F) > 2 || (tiles[8] >> 4) > 1)
      return kv_SizeFault("has a tile description that cannot be read");
    const uint64_t count = TileCount(window.width, window.height, tiles);
    if (count > kMaxExrTiles) {
      char text[160];
      std::snprintf(text, sizeof text, "is an OpenEXR picture of %llu tiles: more than a picture may have (%llu)",
                    static_cast<unsigned long long>(count), static_cast<unsigned long long>(kMaxExrTiles));
      return kv_SizeFault(text);
    }
  }
  const uint64_t pixels = window.width * window.height;
  const uint64_t allowed = kv_RepeatsAllowed(pixels, kFreeExrChannels, kMaxChannelPixels);
  if (kv_WithinPixelBudget(window) && channels > allowed) return kv_TooMuchWork(channels, "channels", pixels, allowed);
  return {window, ""};
}

}  // namespace kv_picturefiles
