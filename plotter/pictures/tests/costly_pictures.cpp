/*
 * Builds picture files in memory, byte by byte: some are small but ask a decoder for much work or
 * memory, others carry embedded thumbnails or bands whose colour follows from the pixel's
 * position. The format builders share small writers for integers in either byte order, JPEG
 * segments and PNG-style chunks, which add lengths and checksums once the content is complete. The
 * results are plain byte vectors, which WriteBytes can put on disk.
 */
#include "costly_pictures.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
#include <functional>

namespace {

// Highest byte first: 0x0102 in 2 bytes gives 01 02. At most 4 bytes, the width of the value.
void Big(std::vector<uint8_t> &out, uint32_t value, int bytes) {
  for (int k = bytes - 1; k >= 0; --k) out.push_back(static_cast<uint8_t>(value >> (8 * k)));
}
// Lowest byte first: 0x0102 in 2 bytes gives 02 01. It takes 64 bits so that sizes can be passed
// as they are.
void Little(std::vector<uint8_t> &out, uint64_t value, int bytes) {
  for (int k = 0; k < bytes; ++k) out.push_back(static_cast<uint8_t>(value >> (8 * k)));
}
// The 1 includes the terminating NUL, which ends names in an OpenEXR header.
void Text(std::vector<uint8_t> &out, const char *text) { out.insert(out.end(), text, text + std::strlen(text) + 1); }

// The entropy-coded bits of a scan, written from the highest bit, padded with ones and with every 0xFF stuffed.
class Bits {
 public:
  // Writes the low count bits of value, highest first; a count of 0 writes nothing, which the
  // shortest end-of-band run relies on.
  void put(uint32_t value, int count) {
    for (int k = count - 1; k >= 0; --k) {
      byte_ = static_cast<uint8_t>(byte_ << 1 | ((value >> k) & 1));
      if (++filled_ == 8) flush();
    }
  }
  // Pads until flush resets filled_ to 0, then gives the bytes away, so the object is finished
  // after this call.
  std::vector<uint8_t> take() {
    while (filled_ != 0) put(1, 1);
    return std::move(bytes_);
  }

 private:
  void flush() {
    bytes_.push_back(byte_);
    if (byte_ == 0xFF) bytes_.push_back(0);
    byte_ = 0, filled_ = 0;
  }
  std::vector<uint8_t> bytes_;
  uint8_t byte_ = 0;
  int filled_ = 0;
};

// The length counts its own two bytes but not the marker: a body of 65 bytes is written as 67. The
// body can therefore hold at most 65,533 bytes.
void Marker(std::vector<uint8_t> &out, uint8_t marker, const std::vector<uint8_t> &body) {
  out.push_back(0xFF), out.push_back(marker);
  Big(out, static_cast<uint32_t>(body.size() + 2), 2);
  out.insert(out.end(), body.begin(), body.end());
}

void Chunk(std::vector<uint8_t> &out, const char *type, const std::vector<uint8_t> &data) {
  Big(out, static_cast<uint32_t>(data.size()), 4);
  std::vector<uint8_t> typed(type, type + 4);
  // The checksum covers the type and the data but not the length, so these two are joined first.
  typed.insert(typed.end(), data.begin(), data.end());
  out.insert(out.end(), typed.begin(), typed.end());
  Big(out, static_cast<uint32_t>(crc32(0, typed.data(), static_cast<uInt>(typed.size()))), 4);
}

std::vector<uint8_t> GifStart() {
  return {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0, 0, 0, 0, 255, 255, 255};
}

// One image of one pixel of colour 0: clear, 0, end in 3-bit codes.
void GifPixel(std::vector<uint8_t> &out) {
  // The block is complete in itself, so appending it again adds another frame, as GifOfFrames
  // does.
  for (const uint8_t b : {0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 2, 0x44, 0x01, 0}) out.push_back(b);
}

// The colour index of a pixel of the bands.
uint8_t Band(int x, int y) { return static_cast<uint8_t>(x / 64 + y / 64); }

// A PNG of width x height of the colour type (3 palette, 6 RGBA) with its chunks before the pixels, the rows given
// by `row` (without their filter byte); every row but the first is written as its difference from the one above.
std::vector<uint8_t> PngOf(int width, int height, uint8_t colourType, const std::vector<std::vector<uint8_t>> &chunks,
                           const std::function<void(int, std::vector<uint8_t> &)> &row) {
  std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> header;
  Big(header, static_cast<uint32_t>(width), 4);
  Big(header, static_cast<uint32_t>(height), 4);
  // 8 bits a sample, then the colour type, the standard compression and filter methods, and no
  // interlacing.
  header.insert(header.end(), {8, colourType, 0, 0, 0});
  Chunk(out, "IHDR", header);
  // The first four bytes of each given chunk are its type and the rest its data.
  for (const auto &chunk : chunks)
    Chunk(out, reinterpret_cast<const char *>(chunk.data()), {chunk.begin() + 4, chunk.end()});
  z_stream z{};
  deflateInit(&z, 6);
  std::vector<uint8_t> above, line, filtered, packed(1 << 20), data;
  for (int y = 0; y < height; ++y) {
    row(y, line);
    // The byte before a row names its filter: 0 for none, 2 for the difference from the row above.
    // Rows within one band are equal, so they become zeros and pack to almost nothing.
    filtered.assign(1, y == 0 ? 0 : 2);
    for (size_t i = 0; i < line.size(); ++i)
      filtered.push_back(static_cast<uint8_t>(line[i] - (y == 0 ? 0 : above[i])));
    // The row just used becomes the one above, and line gets the older buffer back with its old
    // contents, so the row function must write every byte.
    above.swap(line);
    z.next_in = filtered.data();
    z.avail_in = static_cast<uInt>(filtered.size());
    const int flush = y + 1 == height ? Z_FINISH : Z_NO_FLUSH;
    // A full output buffer may mean more is waiting, so deflate is called again until it leaves
    // room.
    do {
      z.next_out = packed.data();
      z.avail_out = static_cast<uInt>(packed.size());
      deflate(&z, flush);
      data.insert(data.end(), packed.data(), packed.data() + (packed.size() - z.avail_out));
    } while (z.avail_out == 0 || (flush == Z_FINISH && z.avail_in > 0));
  }
  deflateEnd(&z);
  Chunk(out, "IDAT", data);
  Chunk(out, "IEND", {});
  return out;
}

}  // namespace

std::vector<uint8_t> XbmWithFullDeclarationLine() {
  const std::string head = "#define a_width 8\n#define a_height 1\n";
  std::string declaration = "static char a_bits[] = {";
  // Pads the line with spaces to 511 characters without a line end; the NUL inside ends it early
  // for code that reads it as a C string. std::string keeps its own length, so the bytes after the
  // NUL still reach the file.
  declaration.resize(511, ' ');
  declaration[300] = '\0';
  const std::string all = head + declaration + "1 };\n";
  return std::vector<uint8_t>(all.begin(), all.end());
}

// A progressive JPEG of one grey component: one scan for the DC values, then the same empty AC
// scan repeated. Each repetition adds few bytes but makes a decoder go over all blocks again: a
// side of 8192 has 1,048,576 blocks, covered by 33 runs a scan. The side must fit in 16 bits.
std::vector<uint8_t> JpegOfRepeatedScans(int side, int scans) {
  std::vector<uint8_t> out = {0xFF, 0xD8};
  std::vector<uint8_t> table = {0};
  // The table's number, then 64 divisors of 1.
  table.resize(65, 1);
  Marker(out, 0xDB, table);
  Marker(out, 0xC2,
         {8, static_cast<uint8_t>(side >> 8), static_cast<uint8_t>(side), static_cast<uint8_t>(side >> 8),
          static_cast<uint8_t>(side), 1, 1, 0x11, 0});
  // DC: one code "0" for difference 0. AC: 4-bit codes 0..14 for the end-of-band runs EOB0..EOB14.
  std::vector<uint8_t> dc = {0x00, 1}, ac = {0x10, 0, 0, 0, 15};
  // A Huffman table starts with its class and 16 counts, one for each code length, so it must be
  // 17 bytes long before the symbols are appended.
  dc.resize(17, 0), ac.resize(17, 0);
  dc.push_back(0);
  for (int n = 0; n <= 14; ++n) ac.push_back(static_cast<uint8_t>(n << 4));
  Marker(out, 0xC4, dc);
  Marker(out, 0xC4, ac);
  // Partial blocks at the edges count as whole ones: a side of 20 gives 3 x 3 blocks.
  const uint32_t blocks = static_cast<uint32_t>((side + 7) / 8) * static_cast<uint32_t>((side + 7) / 8);
  Marker(out, 0xDA, {1, 1, 0x00, 0, 0, 0});
  Bits first;
  // One 0 bit for each block says that its DC value does not differ from the one before.
  for (uint32_t b = 0; b < blocks; ++b) first.put(0, 1);
  const std::vector<uint8_t> dcData = first.take();
  out.insert(out.end(), dcData.begin(), dcData.end());
  Bits runs;
  for (uint32_t left = blocks; left > 0;) {
    // The longest run category EOB14 can express: 16,384 plus 14 bits of ones.
    const uint32_t run = left < 32767 ? left : 32767;
    // Finds the highest power of two within the run. A run of 5 gives n 2: the code 2 in 4 bits,
    // then the remainder 1 in 2 bits. The code equals n because the 15 codes of one length are
    // numbered in order.
    int n = 0;
    while ((2u << n) <= run) ++n;
    runs.put(static_cast<uint32_t>(n), 4);
    runs.put(run - (1u << n), n);
    left -= run;
  }
  const std::vector<uint8_t> acData = runs.take();
  for (int s = 0; s < scans; ++s) {
    Marker(out, 0xDA, {1, 1, 0x00, 1, 63, 0});
    out.insert(out.end(), acData.begin(), acData.end());
  }
  out.push_back(0xFF), out.push_back(0xD9);
  return out;
}

// Puts an Exif segment directly after the JPEG's two opening bytes. The place is written as given,
// so a caller can point at the real thumbnail, at 44, or anywhere else.
std::vector<uint8_t> JpegWithExifThumbnail(const std::vector<uint8_t> &jpeg, const std::vector<uint8_t> &thumbnail,
                                           uint32_t place) {
  // "Exif", two NULs and a little-endian TIFF header; the first directory is empty, the next holds the thumbnail's
  // place (0x201) and length (0x202) as longs, and the thumbnail follows it at 44.
  std::vector<uint8_t> exif = {'E', 'x', 'i', 'f', 0, 0, 'I', 'I', 42, 0};
  Little(exif, 8, 4);
  // Offsets count from the "II". The empty directory at 8 takes 2 bytes for its count and 4 for
  // the link, so the next starts at 14; with two entries of 12 bytes that one ends at 14 + 2 + 24
  // + 4 = 44.
  Little(exif, 0, 2), Little(exif, 14, 4);
  Little(exif, 2, 2);
  for (const uint32_t tag : {0x201u, 0x202u}) {
    Little(exif, tag, 2), Little(exif, 4, 2), Little(exif, 1, 4);
    Little(exif, tag == 0x201u ? place : static_cast<uint32_t>(thumbnail.size()), 4);
  }
  Little(exif, 0, 4);
  exif.insert(exif.end(), thumbnail.begin(), thumbnail.end());
  std::vector<uint8_t> out(jpeg.begin(), jpeg.begin() + 2);
  Marker(out, 0xE1, exif);
  out.insert(out.end(), jpeg.begin() + 2, jpeg.end());
  return out;
}

std::vector<uint8_t> PsdWithThumbnail(const std::vector<uint8_t> &thumbnail) {
  std::vector<uint8_t> out = {'8', 'B', 'P', 'S', 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 4, 0, 8, 0, 1};
  Big(out, 0, 4);  // no colour mode data
  // One resource: "8BIM", 1036, an empty name and its pad, the length, then format 1 (JPEG), width, height, bytes
  // per line, sizes, 24 bits in one plane, and the stream, padded to an even length.
  std::vector<uint8_t> resource = {'8', 'B', 'I', 'M', 0x04, 0x0C, 0, 0};
  // The 28 bytes are six 4-byte fields and two 2-byte fields before the stream.
  const uint32_t length = static_cast<uint32_t>(28 + thumbnail.size());
  Big(resource, length, 4);
  for (const uint32_t value : {1u, 160u, 120u, 480u, 57600u, static_cast<uint32_t>(thumbnail.size())})
    Big(resource, value, 4);
  Big(resource, 24, 2), Big(resource, 1, 2);
  resource.insert(resource.end(), thumbnail.begin(), thumbnail.end());
  // The pad byte is not part of the resource's own length, but it does count in the length of the
  // section written next.
  if (length % 2 != 0) resource.push_back(0);
  Big(out, static_cast<uint32_t>(resource.size()), 4);
  out.insert(out.end(), resource.begin(), resource.end());
  Big(out, 0, 4);                 // no layers
  out.insert(out.end(), {0, 0});  // raw pixels
  // One byte for each of the 4 x 2 pixels of the header.
  out.insert(out.end(), 8, 0x80);
  return out;
}

// The side goes into the header as given and is not compared with the size the JPEG stream states.
std::vector<uint8_t> JngOf(const std::vector<uint8_t> &jpeg, int side) {
  std::vector<uint8_t> out = {0x8B, 'J', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A}, header;
  Big(header, static_cast<uint32_t>(side), 4);
  Big(header, static_cast<uint32_t>(side), 4);
  for (const uint8_t b : {8, 8, 8, 8, 0, 0, 0, 0}) header.push_back(b);
  Chunk(out, "JHDR", header);
  Chunk(out, "JDAT", jpeg);
  Chunk(out, "IEND", {});
  return out;
}

namespace {

// The header of a ZIP-compressed OpenEXR picture of width x height with `channels` half-float channels, and its
// table of line blocks, left empty.
std::vector<uint8_t> ExrHeader(int width, int height, int channels) {
  std::vector<uint8_t> out = {0x76, 0x2F, 0x31, 0x01, 2, 0, 0, 0}, list;
  // An attribute is its name, its type, the size of the value and the value.
  const auto attribute = [&](const char *name, const char *type, const std::vector<uint8_t> &value) {
    Text(out, name);
    Text(out, type);
    Little(out, value.size(), 4);
    out.insert(out.end(), value.begin(), value.end());
  };
  std::vector<std::string> names = {"B", "G", "R"};
  for (int c = 3; c < channels; ++c) {
    char name[16];
    // The channel list must be in alphabetical order: capitals sort before the small c, and the
    // zeros keep c00009 ahead of c00010.
    std::snprintf(name, sizeof name, "c%05d", c);
    names.push_back(name);
  }
  for (const std::string &name : names) {
    Text(list, name.c_str());
    Little(list, 1, 4);  // half
    Little(list, 0, 4);  // linear flag and reserved bytes
    Little(list, 1, 4);
    Little(list, 1, 4);
  }
  list.push_back(0);
  std::vector<uint8_t> window;
  // The corners are inclusive, hence width - 1 and height - 1.
  for (const int v : {0, 0, width - 1, height - 1}) Little(window, static_cast<uint32_t>(v), 4);
  attribute("channels", "chlist", list);
  attribute("compression", "compression", {3});  // ZIP, 16 lines a block
  attribute("dataWindow", "box2i", window);
  attribute("displayWindow", "box2i", window);
  attribute("lineOrder", "lineOrder", {0});
  attribute("pixelAspectRatio", "float", {0, 0, 0x80, 0x3F});
  attribute("screenWindowCenter", "v2f", std::vector<uint8_t>(8, 0));
  attribute("screenWindowWidth", "float", {0, 0, 0x80, 0x3F});
  // An empty name ends the attributes.
  out.push_back(0);
  // One 8-byte file offset for each block of 16 lines, rounded up: 100 lines need 7 blocks and 56
  // bytes. The table is the last thing in the header, so callers find it from the end.
  out.resize(out.size() + 8 * static_cast<size_t>((height + 15) / 16));
  return out;
}

// Appends line block b of the picture whose table ends at `table`.
void ExrBlock(std::vector<uint8_t> &out, size_t table, int b, const std::vector<uint8_t> &data) {
  // The block's place is taken before anything is appended, and its entry in the table is filled
  // in afterwards. The block then names its first line, 16 * b, and its packed size.
  const uint64_t at = out.size();
  std::memcpy(out.data() + table + 8 * static_cast<size_t>(b), &at, 8);
  Little(out, static_cast<uint32_t>(16 * b), 4);
  Little(out, data.size(), 4);
  out.insert(out.end(), data.begin(), data.end());
}

}  // namespace

// A picture of zeros with any number of half-float channels. The raw size grows with the channel
// count while the zeros pack to very little.
std::vector<uint8_t> ExrOfChannels(int side, int channels) {
  std::vector<uint8_t> out = ExrHeader(side, side, channels);
  const int blocks = (side + 15) / 16;
  const size_t table = out.size() - 8 * static_cast<size_t>(blocks);
  const auto packed = [&](int lines) {
    const std::vector<uint8_t> raw(static_cast<size_t>(lines) * side * channels * 2, 0);
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::vector<uint8_t> data(size);
    compress2(data.data(), &size, raw.data(), static_cast<uLong>(raw.size()), 9);
    data.resize(size);
    return data;
  };
  // All blocks but the last are the same, so one is packed and reused. With a side of 100 there
  // are 7 blocks, and the last has 100 - 96 = 4 lines.
  const std::vector<uint8_t> whole = packed(16), last = packed(side - 16 * (blocks - 1));
  for (int b = 0; b < blocks; ++b) ExrBlock(out, table, b, b + 1 < blocks ? whole : last);
  return out;
}

std::vector<uint8_t> ExrOfWideLines(int width, int channels) {
  std::vector<uint8_t> out = ExrHeader(width, 16, channels);
  // A 16-line picture has one block, so its table entry is the header's last 8 bytes. The stream
  // holds no pixels, so the width adds nothing to the file's size.
  ExrBlock(out, out.size() - 8, 0, {0x78, 0x9C, 0x03, 0x00, 0x00, 0x00, 0x00, 0x01});  // an empty zlib stream
  return out;
}

std::vector<uint8_t> GifOfComments(int comments) {
  std::vector<uint8_t> out = GifStart();
  // A comment without text takes 3 bytes, so the file grows slowly while a reader must step over
  // each one before it reaches the only image.
  for (int c = 0; c < comments; ++c) out.insert(out.end(), {0x21, 0xFE, 0x00});
  GifPixel(out);
  out.push_back(0x3B);
  return out;
}

std::vector<uint8_t> GifOfFrames(int frames) {
  std::vector<uint8_t> out = GifStart();
  // Each frame adds 15 bytes, all of them drawing the same single pixel.
  for (int f = 0; f < frames; ++f) GifPixel(out);
  out.push_back(0x3B);
  return out;
}

std::vector<uint8_t> PalettePngOfBands(int width, int height) {
  // The transparency chunk has one entry, so colour 0 is fully transparent and the others stay
  // opaque; colour 0 is the band of the top-left 64 x 64 pixels.
  std::vector<uint8_t> palette = {'P', 'L', 'T', 'E'}, transparency = {'t', 'R', 'N', 'S', 0};
  for (int i = 0; i < 256; ++i)
    palette.insert(palette.end(), {static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i), 128});
  // The pixel at 130, 70 has index 2 + 1 = 3, which the palette makes 3, 252, 128.
  return PngOf(width, height, 3, {palette, transparency}, [width](int y, std::vector<uint8_t> &line) {
    line.resize(static_cast<size_t>(width));
    for (int x = 0; x < width; ++x) line[static_cast<size_t>(x)] = Band(x, y);
  });
}

std::vector<uint8_t> RgbaPngOfBands(int width, int height) {
  return PngOf(width, height, 6, {}, [width](int y, std::vector<uint8_t> &line) {
    line.resize(static_cast<size_t>(width) * 4);
    for (int x = 0; x < width; ++x) {
      const uint8_t b = Band(x, y);
      // Setting the top bit keeps alpha at 128 or more, so no pixel disappears: band 3 gives 3,
      // 252, 64 with alpha 131.
      std::memcpy(&line[static_cast<size_t>(x) * 4],
                  std::array<uint8_t, 4>{b, static_cast<uint8_t>(255 - b), 64, static_cast<uint8_t>(b | 0x80)}.data(),
                  4);
    }
  });
}

std::vector<uint8_t> Rle8BmpOfBands(int width, int height) {
  std::vector<uint8_t> pixels;
  for (int y = 0; y < height; ++y) {
    // Runs of 64 match the bands, so each has one colour; a width of 100 gives runs of 64 and 36.
    // Rows of such a bitmap are stored from the bottom, so here the bands count upwards from the
    // lowest row.
    for (int x = 0; x < width; x += 64)
      pixels.insert(pixels.end(), {static_cast<uint8_t>(std::min(64, width - x)), Band(x, y)});
    pixels.insert(pixels.end(), {0, static_cast<uint8_t>(y + 1 < height ? 0 : 1)});  // the end of a row, or of all
  }
  std::vector<uint8_t> out = {'B', 'M'};
  // The pixels follow the file header, the information header and 256 palette entries of 4 bytes:
  // 14 + 40 + 1024 = 1078.
  const uint32_t offset = 14 + 40 + 256 * 4;
  Little(out, offset + pixels.size(), 4);
  Little(out, 0, 4);
  Little(out, offset, 4);
  Little(out, 40, 4);
  Little(out, static_cast<uint32_t>(width), 4);
  Little(out, static_cast<uint32_t>(height), 4);
  Little(out, 1, 2);
  Little(out, 8, 2);
  Little(out, 1, 4);  // BI_RLE8
  Little(out, pixels.size(), 4);
  Little(out, 2835, 4);
  Little(out, 2835, 4);
  Little(out, 256, 4);
  Little(out, 0, 4);
  // Entries are stored as blue, green, red, so entry i is the same colour as in PalettePngOfBands.
  for (int i = 0; i < 256; ++i) out.insert(out.end(), {128, static_cast<uint8_t>(255 - i), static_cast<uint8_t>(i), 0});
  out.insert(out.end(), pixels.begin(), pixels.end());
  return out;
}

void WriteBytes(const std::string &path, const std::vector<uint8_t> &bytes) {
  // Binary mode keeps bytes equal to a line feed from being expanded on Windows. The temporary
  // stream closes at the end of the statement, so the file is complete on return.
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char *>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}
