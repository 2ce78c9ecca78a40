// Icon and cursor resources: an RT_GROUP_ICON (RT_GROUP_CURSOR) directory lists the images by size and depth;
// each RT_ICON (RT_CURSOR, after a WORD hot spot pair) is a DIB of twice the image's height: the colour (XOR)
// rows, then the 1-bit AND mask rows, both bottom-up.
#include "user/icon_image.h"

#include <cstdlib>
#include <tuple>
#include <span>

#include "base/resources.h"
#include "gdi/bitmap.h"
#include "winport/base.h"
#include "winport/resource.h"
#include "winport/sysinfo.h"

namespace wp::user {
namespace {

using Bytes = std::span<const uint8_t>;

// Reads a little-endian value byte by byte, so `at` needs no alignment. The caller must have
// checked that both bytes are there.
uint16_t word(Bytes b, size_t at) { return static_cast<uint16_t>(b[at] | (b[at + 1] << 8)); }
uint32_t dword(Bytes b, size_t at) { return word(b, at) | (static_cast<uint32_t>(word(b, at + 2)) << 16); }

constexpr size_t kGroupHeader = 6, kGroupEntry = 14, kInfoHeader = 40;

struct Entry {
  int width, height, bits;
  uint16_t id;
};

// The directory's entries; empty when it is malformed.
std::vector<Entry> groupEntries(Bytes group, bool icon) {
  std::vector<Entry> out;
  if (group.size() < kGroupHeader || word(group, 2) != (icon ? 1 : 2)) return out;
  const size_t count = word(group, 4);
  // The whole table is checked once, so the loop can read freely: 3 entries need 6 + 3 * 14 = 48
  // bytes.
  if (group.size() < kGroupHeader + count * kGroupEntry) return out;
  for (size_t i = 0; i < count; ++i) {
    const size_t e = kGroupHeader + i * kGroupEntry;
    Entry entry;
    if (icon) {
      // The size is a single byte, in which 0 stands for 256.
      entry.width = group[e] ? group[e] : 256;
      entry.height = group[e + 1] ? group[e + 1] : 256;
    } else {
      entry.width = word(group, e);
      // A cursor's height counts the colour and the mask rows together, so 64 means 32.
      entry.height = word(group, e + 2) / 2;
    }
    entry.bits = word(group, e + 6);
    entry.id = word(group, e + 12);
    out.push_back(entry);
  }
  return out;
}

// The nearest size; among equals the larger image (shrinking loses less), then the deeper one.
const Entry &bestEntry(const std::vector<Entry> &entries, int cx, int cy) {
  // Needs at least one entry; loadIconResource has turned away an empty list.
  const Entry *best = &entries.front();
  // Tuples compare from left to right, and the distance is negated so that nearer is greater. For
  // 32 x 32, images of 16 x 16 and 48 x 48 are both 32 away, and the larger area picks 48.
  auto key = [&](const Entry &e) {
    return std::tuple(-(std::abs(e.width - cx) + std::abs(e.height - cy)), e.width * e.height, e.bits);
  };
  for (const Entry &e : entries)
    if (key(e) > key(*best)) best = &e;
  return *best;
}

// Decodes an uncompressed DIB image of 1, 4, 8, 24 or 32 bits with its AND mask.
bool decodeImage(Bytes dib, Cursor &out) {
  if (dib.size() < kInfoHeader) return false;
  const uint32_t headerSize = dword(dib, 0);
  const int width = static_cast<int32_t>(dword(dib, 4)), height = static_cast<int32_t>(dword(dib, 8)) / 2;
  const int bpp = word(dib, 14);
  const uint32_t compression = dword(dib, 16), used = dword(dib, 32);
  // A negative height, which marks a top-down DIB, is refused here too.
  if (headerSize < kInfoHeader || width <= 0 || height <= 0 || width > 1024 || height > 1024 || compression != 0 ||
      (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32))
    return false;
  // A colour count of 0 means the full palette, 16 colours at 4 bits.
  const size_t ncolors = bpp <= 8 ? (used ? used : 1u << bpp) : 0;
  // For 32 x 32 at 4 bits, the colour rows start at 40 + 16 * 4 = 104, the mask at 104 + 16 * 32 =
  // 616, and the image ends at 744.
  const size_t colorsAt = headerSize, xorAt = colorsAt + ncolors * 4;
  const size_t xorStride = gdi::dibStride(width, bpp), andStride = gdi::dibStride(width, 1);
  const size_t andAt = xorAt + xorStride * height;
  if (ncolors > 256 || dib.size() < andAt + andStride * height) return false;
  std::vector<RGBQUAD> table(ncolors);
  for (size_t i = 0; i < ncolors; ++i) {
    const uint8_t *q = &dib[colorsAt + i * 4];
    table[i] = RGBQUAD{q[0], q[1], q[2], 0};
  }
  out.width = width;
  out.height = height;
  out.colors.resize(size_t(width) * height);
  out.mask.resize(size_t(width) * height);
  for (int y = 0; y < height; ++y) {
    const uint8_t *xorRow = &dib[xorAt + xorStride * (height - 1 - y)];
    const uint8_t *andRow = &dib[andAt + andStride * (height - 1 - y)];
    for (int x = 0; x < width; ++x) {
      const uint32_t alpha = bpp == 32 ? xorRow[x * 4 + 3] : 0;
      out.colors[size_t(y) * width + x] =
          (alpha << 24) | gdi::readDibPixel(xorRow, x, bpp, table.data(), static_cast<int>(ncolors));
      // The leftmost pixel is the highest bit of its byte: x = 10 is bit 5 of byte 1.
      out.mask[size_t(y) * width + x] = (andRow[x / 8] >> (7 - x % 8)) & 1;
      out.alpha = out.alpha || alpha != 0;
    }
  }
  return true;
}

// Stretches the image to w x h, nearest pixel, the hot spot with it.
void resample(Cursor &c, int w, int h) {
  std::vector<uint32_t> colors(size_t(w) * h);
  std::vector<uint8_t> mask(size_t(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Multiplies before dividing to keep the fraction: going from 48 to 32 wide, column 31 reads
      // column 46.
      const size_t from = size_t(y * c.height / h) * c.width + x * c.width / w;
      colors[size_t(y) * w + x] = c.colors[from];
      mask[size_t(y) * w + x] = c.mask[from];
    }
  // The hot spot is scaled while c still has its old size, so this must come before the new one is
  // stored.
  c.hotSpot = POINT{c.hotSpot.x * w / c.width, c.hotSpot.y * h / c.height};
  c.width = w;
  c.height = h;
  c.colors = std::move(colors);
  c.mask = std::move(mask);
}

}  // namespace

// Picks the best image in the group, decodes it and stretches it if its size is not the wanted
// one. Returns null when a resource is not found or is malformed; malformed data sets
// ERROR_INVALID_DATA.
std::unique_ptr<Cursor> loadIconResource(HMODULE module, LPCSTR name, bool icon, int cx, int cy, bool defaultSize) {
  const auto group = findResource(module, icon ? RT_GROUP_ICON : RT_GROUP_CURSOR, name);
  if (!group) return nullptr;
  const std::vector<Entry> entries = groupEntries(*group, icon);
  if (entries.empty()) {
    SetLastError(ERROR_INVALID_DATA);
    return nullptr;
  }
  const int systemW = GetSystemMetrics(icon ? SM_CXICON : SM_CXCURSOR);
  const int systemH = GetSystemMetrics(icon ? SM_CYICON : SM_CYCURSOR);
  // Without a requested size the choice aims at the system size, even when defaultSize is false
  // and the image then keeps its own.
  const Entry &entry = bestEntry(entries, cx ? cx : systemW, cy ? cy : systemH);
  const auto data = findResourceBeside(*group, icon ? RT_ICON : RT_CURSOR, MAKEINTRESOURCEA(entry.id));
  if (!data) return nullptr;
  auto c = std::make_unique<Cursor>();
  c->icon = icon;
  Bytes dib = *data;
  if (!icon && dib.size() >= 4) {
    c->hotSpot = POINT{word(dib, 0), word(dib, 2)};
    dib = dib.subspan(4);
  }
  // A cursor too short for its hot spot was not cut above, so it is refused here.
  if ((!icon && data->size() < 4) || !decodeImage(dib, *c)) {
    SetLastError(ERROR_INVALID_DATA);
    return nullptr;
  }
  // An icon's hot spot is its centre, set before resample so that it is scaled with the image.
  if (icon) c->hotSpot = POINT{c->width / 2, c->height / 2};
  const int w = cx ? cx : defaultSize ? systemW : c->width;
  const int h = cy ? cy : defaultSize ? systemH : c->height;
  if (w != c->width || h != c->height) resample(*c, w, h);
  return c;
}

}  // namespace wp::user
