// Writes the cursor, icon and bitmap files the resource tests compile, from pixel rules, into the folder named.
#include <cstdint>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

struct Image {
  int width, height, bpp;
  std::vector<uint32_t> table;                // 0xRRGGBB entries for 1, 4 and 8 bits
  std::function<uint32_t(int, int)> pixel;    // a table index, or 0xAARRGGBB
  std::function<bool(int, int)> transparent;  // the AND mask (icons and cursors)
};

struct Bytes : std::vector<uint8_t> {
  void u8(uint32_t v) { push_back(static_cast<uint8_t>(v)); }
  void u16(uint32_t v) { u8(v), u8(v >> 8); }
  void u32(uint32_t v) { u16(v), u16(v >> 16); }
};

int stride(int width, int bpp) { return (width * bpp + 31) / 32 * 4; }

// Rows bottom-up, packed at `bpp` bits.
void rows(Bytes &out, int width, int height, int bpp, const std::function<uint32_t(int, int)> &value) {
  for (int y = height - 1; y >= 0; --y) {
    Bytes row;
    row.resize(stride(width, bpp));
    for (int x = 0; x < width; ++x) {
      const uint32_t v = value(x, y);
      if (bpp >= 24) {
        for (int k = 0; k < bpp / 8; ++k) row[x * bpp / 8 + k] = static_cast<uint8_t>(v >> (8 * k));
      } else {
        const int bit = x * bpp;
        row[bit / 8] |= static_cast<uint8_t>(v << (8 - bpp - bit % 8));
      }
    }
    out.insert(out.end(), row.begin(), row.end());
  }
}

// BITMAPINFOHEADER, colour table and colour rows; `withMask` doubles the height and appends the AND rows.
Bytes dib(const Image &im, bool withMask) {
  Bytes out;
  out.u32(40);
  out.u32(im.width);
  out.u32(withMask ? im.height * 2 : im.height);
  out.u16(1);
  out.u16(im.bpp);
  for (int i = 0; i < 4; ++i) out.u32(0);           // compression, image size, resolution
  out.u32(static_cast<uint32_t>(im.table.size()));  // colours used
  out.u32(0);
  for (uint32_t c : im.table) out.u32(c);
  rows(out, im.width, im.height, im.bpp, im.pixel);
  if (withMask) rows(out, im.width, im.height, 1, [&](int x, int y) { return im.transparent(x, y) ? 1u : 0u; });
  return out;
}

// An .ico (hot spots empty) or .cur file.
Bytes iconFile(const std::vector<Image> &images, bool cursor, int hotX, int hotY) {
  Bytes out;
  out.u16(0);
  out.u16(cursor ? 2 : 1);
  out.u16(static_cast<uint32_t>(images.size()));
  std::vector<Bytes> data;
  for (const Image &im : images) data.push_back(dib(im, true));
  uint32_t offset = 6 + 16 * static_cast<uint32_t>(images.size());
  for (size_t i = 0; i < images.size(); ++i) {
    out.u8(images[i].width);
    out.u8(images[i].height);
    out.u8(images[i].bpp < 8 ? 1u << images[i].bpp : 0);
    out.u8(0);
    out.u16(cursor ? hotX : 1);
    out.u16(cursor ? hotY : images[i].bpp);
    out.u32(static_cast<uint32_t>(data[i].size()));
    out.u32(offset);
    offset += static_cast<uint32_t>(data[i].size());
  }
  for (const Bytes &d : data) out.insert(out.end(), d.begin(), d.end());
  return out;
}

Bytes bitmapFile(const Image &im) {
  const Bytes body = dib(im, false);
  Bytes out;
  out.u8('B'), out.u8('M');
  out.u32(14 + static_cast<uint32_t>(body.size()));
  out.u32(0);
  out.u32(14 + 40 + 4 * static_cast<uint32_t>(im.table.size()));
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

bool save(const std::string &path, const Bytes &bytes) {
  std::ofstream f(path, std::ios::binary);
  f.write(reinterpret_cast<const char *>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(f);
}

}  // namespace

int main(int argc, char **argv) {
  if (argc != 2) return 2;
  const std::string dir = argv[1];
  // A 9x9 plus, black arms, a white centre, an inverting top-left corner, elsewhere transparent.
  const Image plus{9,
                   9,
                   1,
                   {0x000000, 0xFFFFFF},
                   [](int x, int y) { return (x == 4 && y == 4) || (x == 0 && y == 0) ? 1u : 0u; },
                   [](int x, int y) { return (x != 4 && y != 4) || (x == 0 && y == 0); }};
  // Three sizes of one icon: red at 4 bits with a transparent left column, green half-transparent at 32 bits
  // with a clear top row, blue at 24 bits.
  const Image small{
      16, 16, 4, {0x000000, 0xFF0000}, [](int x, int) { return x == 0 ? 0u : 1u; }, [](int x, int) { return x == 0; }};
  const Image middle{
      24, 24, 32, {}, [](int, int y) { return y == 0 ? 0x0000FF00u : 0x8000FF00u; }, [](int, int) { return false; }};
  const Image large{32, 32, 24, {}, [](int, int) { return 0x0000FFu; }, [](int, int) { return false; }};
  // The icon of a second script: yellow at 16x16, 24 bits.
  const Image yellow{16, 16, 24, {}, [](int, int) { return 0xFFFF00u; }, [](int, int) { return false; }};
  // A 16x15 monochrome diagonal, and a 3x2 bitmap of six colours.
  const Image diagonal{16, 15, 1, {0x000000, 0xFFFFFF}, [](int x, int y) { return x == y ? 1u : 0u; }, {}};
  const Image colors{3,
                     2,
                     24,
                     {},
                     [](int x, int y) {
                       static const uint32_t c[2][3] = {{0xFF0000, 0x00FF00, 0x0000FF}, {0xFFFF00, 0x00FFFF, 0x808080}};
                       return c[y][x];
                     },
                     {}};
  const bool ok = save(dir + "/plus9.cur", iconFile({plus}, true, 4, 4)) &&
                  save(dir + "/app.ico", iconFile({small, middle, large}, false, 0, 0)) &&
                  save(dir + "/second.ico", iconFile({yellow}, false, 0, 0)) &&
                  save(dir + "/diagonal.bmp", bitmapFile(diagonal)) && save(dir + "/colors.bmp", bitmapFile(colors));
  return ok ? 0 : 1;
}
