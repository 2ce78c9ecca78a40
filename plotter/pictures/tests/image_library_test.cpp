// Loading, asking and releasing images, and FreeImage's own messages.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <fstream>
#include <string>
#include <vector>

#include "pictures/image_library.h"
#include "pictures/image_store.h"
#include "program_fixture.h"
#include "test_images.h"
#include "files/picture_files.h"

namespace {

class ImageLibraryTest : public ProgramTest {
 protected:
  // Loads the picture file: without a reason it loads; with one no image is made and one message names the file
  // and holds the reason.
  void ExpectLoadedOrRefused(const std::string &path, const char *reason) {
    boxes_.clear();
    uint32_t image = 7;
    kv_GetDIB_(nullptr, image, path.c_str());
    if (reason == nullptr) {
      EXPECT_NE(image, 0u);
      kv_DeleteDIB_(image);
      return;
    }
    EXPECT_EQ(image, 0u);
    EXPECT_EQ(kv_LoadedImageCount(), 0);
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_NE(boxes_[0].find(reason), std::string::npos) << boxes_[0];
    EXPECT_NE(boxes_[0].find(path), std::string::npos);
  }
};

int32_t AsInt(const RGBQUAD &q) {
  return static_cast<int32_t>(q.rgbBlue | q.rgbGreen << 8 | q.rgbRed << 16 |
                              static_cast<uint32_t>(q.rgbReserved) << 24);
}

TEST_F(ImageLibraryTest, DepthAndOwnKeyColourFollowTheFile) {
  const COLORREF green = RGB(10, 240, 20);  // palette entry 1 of the 8-bit test picture
  struct Case {
    TestImage shape;
    int bpp;
    int32_t key;  // blue, green, red, reserved read as one signed value
  } cases[] = {
      {{4, 3, 24}, 24, -1},
      {{4, 3, 24, -1, static_cast<int>(RGB(1, 2, 3))}, 24, 0x010203},
      {{4, 3, 8, 1}, 8, static_cast<int32_t>(GetRValue(green) << 16 | GetGValue(green) << 8 | GetBValue(green))},
      {{4, 3, 8}, 8, -1},
      {{4, 3, 32}, 32, -1},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.bpp);
    const std::string path = home_ + "/picture.png";
    ASSERT_TRUE(WriteTestImage(path, c.shape));
    uint32_t image = 0;
    kv_GetDIB_(nullptr, image, path.c_str());
    ASSERT_NE(image, 0u);
    EXPECT_EQ(kv_GetBPP_(image), c.bpp);
    RGBQUAD key{};
    kv_GetBkColor_(image, key);
    EXPECT_EQ(c.bpp == 8 && c.key >= 0 ? AsInt(key) & 0xFFFFFF : AsInt(key),
              c.key);  // a palette keeps its own reserved byte
    kv_DeleteDIB_(image);
  }
  uint32_t none = 0;
  RGBQUAD key{};
  kv_GetBkColor_(none, key);
  EXPECT_EQ(AsInt(key), -1);
  EXPECT_EQ(kv_GetBPP_(none), 0);
}

TEST_F(ImageLibraryTest, AStoredTransparentColourIsTheImagesOwn) {
  const std::string path = home_ + "/picture.png";
  ASSERT_TRUE(WriteTestImage(path, {5, 2, 24}));
  uint32_t image = 0;
  kv_GetDIB_(nullptr, image, path.c_str());
  ASSERT_NE(image, 0u);
  EXPECT_TRUE(kv_SetTransparentColor_(image, RGBQUAD{9, 8, 7, 66}));
  RGBQUAD key{};
  kv_GetBkColor_(image, key);
  EXPECT_EQ(AsInt(key), 0x070809);
  kv_DeleteDIB_(image);
  EXPECT_FALSE(kv_SetTransparentColor_(image, RGBQUAD{9, 8, 7, 0}));
}

// Each load makes one image and each release takes one away; a failed load makes none.
TEST_F(ImageLibraryTest, LoadsAndReleasesKeepTheCount) {
  const std::string path = home_ + "/picture.png";
  ASSERT_TRUE(WriteTestImage(path, {3, 3, 24}));
  const int before = kv_LoadedImageCount();
  uint32_t a = 0, b = 0, missing = 0;
  kv_GetDIB_(nullptr, a, path.c_str());
  kv_GetDIB_(nullptr, b, path.c_str());
  kv_GetDIB_(nullptr, missing, (home_ + "/none.png").c_str());
  EXPECT_NE(a, b);
  EXPECT_EQ(missing, 0u);
  EXPECT_EQ(kv_LoadedImageCount(), before + 2);
  kv_DeleteDIB_(a);
  kv_DeleteDIB_(a);
  EXPECT_EQ(kv_LoadedImageCount(), before + 1);
  kv_DeleteDIB_(b);
  EXPECT_EQ(kv_LoadedImageCount(), before);
}

// A file that FreeImage takes for a PNG but cannot read: its own message, over the owner, and no image.
TEST_F(ImageLibraryTest, FreeImagesReasonIsShownOverTheOwner) {
  const std::string path = home_ + "/broken.png";
  std::ofstream(path, std::ios::binary) << std::string("\x89PNG\r\n\x1a\n", 8) << std::string(40, 'x');
  HWND owner = GetDesktopWindow();
  uint32_t image = 5;
  kv_GetDIB_(owner, image, path.c_str());
  EXPECT_EQ(image, 0u);
  ASSERT_FALSE(boxes_.empty());
  EXPECT_EQ(box_owners_.back(), owner);
  EXPECT_EQ(box_styles_.back() & MB_ICONEXCLAMATION, static_cast<UINT>(MB_ICONEXCLAMATION));
}

// A BMP header of the given size and depth and nothing of its pixels, 240 bytes in all.
std::vector<uint8_t> BmpHeader(int32_t width, int32_t height, uint16_t bits) {
  std::vector<uint8_t> bytes(240, 0);
  auto put = [&](size_t at, const void *value, size_t n) { std::memcpy(bytes.data() + at, value, n); };
  const uint32_t file_size = 240, offset = 54, info = 40;
  const uint16_t planes = 1;
  put(0, "BM", 2);
  put(2, &file_size, 4);
  put(10, &offset, 4);
  put(14, &info, 4);
  put(18, &width, 4);
  put(22, &height, 4);
  put(26, &planes, 2);
  put(28, &bits, 2);
  return bytes;
}

// A 2 x 2 OpenEXR picture whose header then declares the data window 0, 0 .. right, bottom.
std::vector<uint8_t> ExrWithWindow(const std::string &path, int32_t right, int32_t bottom) {
  FIBITMAP *bitmap = FreeImage_AllocateT(FIT_RGBAF, 2, 2);
  FreeImage_Save(FIF_EXR, bitmap, path.c_str());
  FreeImage_Unload(bitmap);
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const char key[] = "dataWindow\0box2i";
  const auto at = std::search(bytes.begin(), bytes.end(), key, key + sizeof key);
  EXPECT_NE(at, bytes.end());
  if (at == bytes.end()) return bytes;
  const size_t box = static_cast<size_t>(at - bytes.begin()) + sizeof key + 4;
  std::memcpy(bytes.data() + box + 8, &right, 4);
  std::memcpy(bytes.data() + box + 12, &bottom, 4);
  return bytes;
}

// A 2 x 2 OpenEXR picture whose channel list then holds a first channel of pixel type `type`, or a list declared
// `shorter` bytes shorter than it is (its last channel and end past the declared bytes).
std::vector<uint8_t> ExrWithChannels(const std::string &path, int32_t type, int32_t shorter) {
  std::vector<uint8_t> bytes = ExrWithWindow(path, 1, 1);
  const char key[] = "channels\0chlist";
  const auto at = std::search(bytes.begin(), bytes.end(), key, key + sizeof key);
  EXPECT_NE(at, bytes.end());
  if (at == bytes.end()) return bytes;
  const size_t size = static_cast<size_t>(at - bytes.begin()) + sizeof key, list = size + 4;
  int32_t declared = 0;
  std::memcpy(&declared, bytes.data() + size, 4);
  declared -= shorter;
  std::memcpy(bytes.data() + size, &declared, 4);
  const size_t first = list + std::strlen(reinterpret_cast<const char *>(bytes.data() + list)) + 1;
  std::memcpy(bytes.data() + first, &type, 4);
  return bytes;
}

// Bytes from pairs of hex digits.
std::vector<uint8_t> FromHex(const std::string &hex) {
  std::vector<uint8_t> bytes;
  for (size_t k = 0; k + 1 < hex.size(); k += 2)
    bytes.push_back(static_cast<uint8_t>(std::stoi(hex.substr(k, 2), nullptr, 16)));
  return bytes;
}

// A 201-byte OpenEXR header whose third channel has no valid pixel type: the library read it for minutes.
const char kLoopingExr[] =
    "762f3101020000006368616e6e656c730063686c69737400490000004100010000000000000001000000010000004200"
    "010000000000000001000000010000010061100005623b00000001000000010000005200010000000000000001000000"
    "0100000000636f6d7072657373696f6e2e00636f6d7072657373696f6e0001000000046461746157696e646f7700626f"
    "783269001000000000000000000000000100000001000000640000000000000000000000000000000000000000000000"
    "000000000000000000";

// A 2 x 2 PNG picture whose header then declares width x height, its checksum made anew.
std::vector<uint8_t> PngOfSize(const std::string &path, uint32_t width, uint32_t height) {
  FIBITMAP *bitmap = FreeImage_Allocate(2, 2, 24);
  FreeImage_Save(FIF_PNG, bitmap, path.c_str());
  FreeImage_Unload(bitmap);
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_GT(bytes.size(), 33u);
  if (bytes.size() <= 33) return bytes;
  for (int k = 0; k < 4; ++k) {
    bytes[16 + k] = static_cast<uint8_t>(width >> (24 - 8 * k));
    bytes[20 + k] = static_cast<uint8_t>(height >> (24 - 8 * k));
  }
  uint32_t crc = 0xFFFFFFFFu;  // over the chunk's type and data, bytes 12 to 28
  for (size_t at = 12; at < 29; ++at) {
    crc ^= bytes[at];
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  crc ^= 0xFFFFFFFFu;
  for (int k = 0; k < 4; ++k) bytes[29 + k] = static_cast<uint8_t>(crc >> (24 - 8 * k));
  return bytes;
}

// A picture of the type saved by the library at 2 x 2, read back whole.
std::vector<uint8_t> Saved(FREE_IMAGE_FORMAT type, const std::string &path, int bits) {
  FIBITMAP *bitmap = FreeImage_Allocate(2, 2, bits);
  EXPECT_TRUE(FreeImage_Save(type, bitmap, path.c_str()));
  FreeImage_Unload(bitmap);
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A GIF whose logical screen is screen x screen and whose first image is image x image, without its pixels.
std::vector<uint8_t> GifHeader(uint16_t screen, uint16_t image) {
  std::vector<uint8_t> b = {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0, 0,    0,    0,    0x2C, 0,
                            0,   0,   0,   0,   0,   0,   0, 0, 2, 2, 0x4C, 0x01, 0x00, 0x3B};
  for (const size_t at : {6u, 8u}) b[at] = static_cast<uint8_t>(screen), b[at + 1] = static_cast<uint8_t>(screen >> 8);
  for (const size_t at : {18u, 20u}) b[at] = static_cast<uint8_t>(image), b[at + 1] = static_cast<uint8_t>(image >> 8);
  return b;
}

// The header of an uncompressed 32-bit DDS picture of side x side, without its pixels.
std::vector<uint8_t> DdsHeader(uint32_t side) {
  std::vector<uint8_t> b(128, 0);
  const uint32_t fields[][2] = {{4, 124}, {8, 0x100F}, {12, side}, {16, side}, {76, 32}, {80, 0x41}, {88, 32}};
  std::memcpy(b.data(), "DDS ", 4);
  for (const auto &f : fields) std::memcpy(b.data() + f[0], &f[1], 4);
  return b;
}

// The start of a JPEG 2000 code stream declaring one 8-bit component of side x side, without its tiles.
std::vector<uint8_t> Jpeg2000Header(uint32_t side) {
  std::vector<uint8_t> b = {0xFF, 0x4F, 0xFF, 0x51, 0, 41, 0, 0};
  for (const uint32_t v : {side, side, 0u, 0u, side, side, 0u, 0u})
    for (int k = 0; k < 4; ++k) b.push_back(static_cast<uint8_t>(v >> (24 - 8 * k)));
  for (const uint8_t v : {0, 1, 7, 1, 1}) b.push_back(v);
  return b;
}

// A header that asks for more than the pixel budget is refused before any pixel is decoded, with the sizes in the
// message; pictures within it still load. An OpenEXR header whose attribute claims more bytes than the file holds
// is refused without the library allocating them.
TEST_F(ImageLibraryTest, HeadersPastThePixelBudgetAreRefusedBeforeDecoding) {
  const std::string exr = home_ + "/window.exr";
  // An attribute that claims more bytes than the file holds.
  std::vector<uint8_t> claims = ExrWithWindow(exr, 1, 1);
  const char channels[] = "channels\0chlist";
  const auto list = std::search(claims.begin(), claims.end(), channels, channels + sizeof channels);
  ASSERT_NE(list, claims.end());
  const int32_t huge = 0x7FFFFFF0;
  std::memcpy(&*(list + sizeof channels), &huge, 4);
  const struct {
    const char *what;
    std::string name;
    std::vector<uint8_t> bytes;
    const char *sizes;  // in the message; nullptr: the picture loads
  } cases[] = {
      {"a 240-byte BMP of 40000 x 40000", "big.bmp", BmpHeader(40000, 40000, 32), "40000 x 40000 pixels of 32 bits"},
      {"a BMP of 12000 x 9000", "wide.bmp", BmpHeader(12000, 9000, 24), "12000 x 9000 pixels of 24 bits"},
      {"a PNG of 20000 x 20000", "big.png", PngOfSize(home_ + "/size.png", 20000, 20000), "20000 x 20000 pixels"},
      {"a PNG of 2 x 2", "small.png", PngOfSize(home_ + "/size.png", 2, 2), nullptr},
      {"an EXR of 20001 x 20001", "big.exr", ExrWithWindow(exr, 20000, 20000), "20001 x 20001 pixels of 128 bits"},
      {"an EXR of 200 million lines", "tall.exr", ExrWithWindow(exr, 1, 199999999), "2 x 200000000 pixels"},
      {"an EXR of 8000 x 9000 floats", "floats.exr", ExrWithWindow(exr, 7999, 8999), "8000 x 9000 pixels of 128"},
      {"an EXR of 1 x 1000000", "line.exr", ExrWithWindow(exr, 0, 999999), "1 x 1000000 pixels"},
      {"an EXR attribute past the file", "claims.exr", claims, "no data window that can be read"},
      {"an EXR of 2 x 2", "small.exr", ExrWithWindow(exr, 1, 1), nullptr},
      // The library reads a channel list to its empty name, past the list's bytes and the file's end.
      {"an EXR channel of pixel type 7", "type.exr", ExrWithChannels(exr, 7, 0), "a channel list that cannot be read"},
      {"an EXR channel list past its size", "list.exr", ExrWithChannels(exr, 2, 18), "a channel list that cannot"},
      {"an EXR of 2 x 2 in halves", "halves.exr", ExrWithChannels(exr, 1, 0), nullptr},
      {"an EXR the library read for minutes", "loop.exr", FromHex(kLoopingExr), "a channel list that cannot be read"},
      // Types the library decodes whole even when asked for the header alone: the program reads their headers.
      {"a GIF screen of 40000 x 40000", "screen.gif", GifHeader(40000, 2), "40000 x 40000 pixels"},
      {"a GIF image of 30000 x 30000 on a small screen", "image.gif", GifHeader(2, 30000), "30000 x 30000 pixels"},
      {"a GIF of 2 x 2", "small.gif", Saved(FIF_GIF, home_ + "/saved.gif", 8), nullptr},
      {"a DDS of 20000 x 20000", "big.dds", DdsHeader(20000), "20000 x 20000 pixels"},
      {"an SGI picture of 30000 x 30000",
       "big.sgi",
       {0x01, 0xDA, 0, 1, 0, 3, 0x75, 0x30, 0x75, 0x30, 0, 3},
       "30000 x 30000 pixels"},
      {"a JPEG 2000 stream of 40000 x 40000", "big.j2k", Jpeg2000Header(40000), "40000 x 40000 pixels"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = home_ + "/" + c.name;
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char *>(c.bytes.data()), static_cast<std::streamsize>(c.bytes.size()));
    ExpectLoadedOrRefused(path, c.sizes);
  }
}

// Picture files the fuzzing found, kept as the picture fuzz target's seeds: each is refused before the library
// decodes it, with the reason, where the library took seconds and gigabytes or never ended; the small pictures
// beside them, and a progressive JPEG within what a picture may now cost, load.
TEST_F(ImageLibraryTest, SavedPictureFilesLoadOrAreRefusedWithTheirReason) {
  const struct {
    const char *seed;
    const char *reason;  // in the message; nullptr: the picture loads
  } cases[] = {
      {"gif_image_past_64k.gif", "40000 x 40000 pixels"},  // the image descriptor after 70 KB of extensions
      {"iff_bmhd_30000.iff", "30000 x 30000 pixels of 8 bits"},
      {"iff_packed_body_short.iff", "ends before its pixels do"},  // read at its end byte by byte
      {"iff_planes_24_5000.iff", "25000000 pixels in 24 planes"},  // 600 million plane bits taken apart
      {"mng_ihdr_30000.mng", "30000 x 30000 pixels of 32 bits"},
      {"jng_alpha_30000.jng", "30000 x 30000 pixels"},  // a 16 x 16 JPEG with an alpha channel of the JNG's size
      {"pict_direct_bits_30000.pict", "is of a type whose size cannot be read before it is decoded"},
      {"xbm_short_60000.xbm", "60000 x 60000 pixels of 1 bits"},
      {"xbm_short_100.xbm", "ends before the bits its size asks for"},
      {"xbm_2147483647.xbm", "2147483647 x 2147483647 pixels"},
      {"xbm_declaration_511.xbm", "has a header that cannot be read"},  // the library read on at its end for ever
      {"jp2_decoy_siz.jp2", "10000 x 10000 pixels"},  // a 4 x 4 SIZ marker in an XML box before the code stream
      {"j2k_tiles_65025.j2k", "65025 samples, 65025 tile components"},  // 1 x 1 tiles: 21 s, 620 MB
      {"j2k_code_blocks_4x4.j2k", "722516 code blocks"},                // 4 x 4 code blocks: 3.6 s, 330 MB
      {"jpeg_progressive_4000.jpg", nullptr},  // coefficients and pixels: 137 MB, within what a picture may take
      {"exr_m44d_size_0.exr", "has an attribute whose size does not match its type"},
      {"exr_tiles_1x1_ripmap.exr", "15952036 tiles"},
      {"small.gif", nullptr},
      {"small.exr", nullptr},
      {"small.png", nullptr},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.seed);
    ExpectLoadedOrRefused(std::string(KORVEX_PICTURE_SEEDS) + "/" + c.seed, c.reason);
  }
}

}  // namespace
