// Windows metafiles: recording, the published layout checked by a reader of the test's own, placeable files, playback
// against direct drawing, conversions to and from enhanced metafiles, and damaged data.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>

#include "gdi/tests/canvas.h"
#include "shapes.h"
#include "winport.h"

using gdi_test::Canvas;

namespace {

uint16_t le16(const std::vector<uint8_t> &b, size_t at) { return uint16_t(b[at] | b[at + 1] << 8); }
uint32_t le32(const std::vector<uint8_t> &b, size_t at) { return le16(b, at) | uint32_t(le16(b, at + 2)) << 16; }

// Every way the bytes break the published Windows metafile layout (no placeable header).
std::vector<std::string> wmfErrors(const std::vector<uint8_t> &b, int *records = nullptr) {
  std::vector<std::string> e;
  if (b.size() < 18) return {"shorter than a header"};
  if (le16(b, 0) != 1 && le16(b, 0) != 2) e.push_back("type");
  if (le16(b, 2) != 9) e.push_back("header size");
  if (le16(b, 4) != 0x300) e.push_back("version");
  if (size_t(le32(b, 6)) * 2 != b.size()) e.push_back("size in words");
  if (le16(b, 16) != 0) e.push_back("members");
  size_t pos = 18;
  uint32_t largest = 0;
  int n = 0, slots = 0, live = 0;
  bool ended = false;
  while (pos < b.size()) {
    if (b.size() - pos < 6) {
      e.push_back("record cut off");
      break;
    }
    const uint32_t words = le32(b, pos);
    const uint16_t function = le16(b, pos + 4);
    if (words < 3 || size_t(words) * 2 > b.size() - pos) {
      e.push_back("record size");
      break;
    }
    if (ended) e.push_back("record after the end");
    // Object creations: META_CREATEPALETTE, _CREATEPENINDIRECT, _CREATEFONTINDIRECT, _CREATEBRUSHINDIRECT,
    // _DIBCREATEPATTERNBRUSH; META_DELETEOBJECT frees one.
    if (function == 0x00F7 || function == 0x02FA || function == 0x02FB || function == 0x02FC || function == 0x0142)
      slots = std::max(slots, ++live);
    if (function == 0x01F0) --live;
    largest = std::max(largest, words);
    ended = function == 0;
    ++n;
    pos += size_t(words) * 2;
  }
  if (!ended) e.push_back("no end record");
  if (le32(b, 12) != largest) e.push_back("largest record");
  if (le16(b, 10) < slots) e.push_back("object count");
  if (records) *records = n;
  return e;
}

// The 22-byte placeable header: key, no handle, the box, units per inch, no reserved bits, and the XOR of the ten
// words before the checksum.
std::vector<uint8_t> placeable(int16_t l, int16_t t, int16_t r, int16_t b, uint16_t inch) {
  std::vector<uint8_t> h(22, 0);
  auto put16 = [&](size_t at, uint16_t v) { h[at] = uint8_t(v), h[at + 1] = uint8_t(v >> 8); };
  put16(0, 0xCDD7);
  put16(2, 0x9AC6);
  put16(6, uint16_t(l));
  put16(8, uint16_t(t));
  put16(10, uint16_t(r));
  put16(12, uint16_t(b));
  put16(14, inch);
  uint16_t sum = 0;
  for (size_t i = 0; i < 10; ++i) sum ^= le16(h, 2 * i);
  put16(20, sum);
  return h;
}

std::vector<uint8_t> bitsOf(HMETAFILE h) {
  std::vector<uint8_t> b(GetMetaFileBitsEx(h, 0, nullptr));
  EXPECT_EQ(GetMetaFileBitsEx(h, static_cast<UINT>(b.size()), b.data()), b.size());
  return b;
}

// The shared shapes and a run of pixels.
void drawScene(HDC dc) {
  metafile_test::drawShapes(dc);
  for (int y = 100; y < 110; ++y)
    for (int x = 20 + y % 2; x < 60; x += 2) SetPixel(dc, x, y, RGB(x * 4, 0, y));
}

int differing(const Canvas &a, const Canvas &b) {
  int n = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) n += a.at(x, y) != b.at(x, y);
  return n;
}

std::string tempPath(const char *name) {
  return std::string(::testing::TempDir()) + "/" + std::to_string(getpid()) + "_" + name;
}

}  // namespace

TEST(WinMetaFile, DcIsAMetafileDc) {
  HDC dc = CreateMetaFileA(nullptr);
  ASSERT_NE(dc, nullptr);
  EXPECT_EQ(GetObjectType(dc), static_cast<DWORD>(OBJ_METADC));
  EXPECT_EQ(GetDeviceCaps(dc, TECHNOLOGY), DT_METAFILE);
  EXPECT_FALSE(BeginPath(dc));  // the format has no paths
  HMETAFILE h = CloseMetaFile(dc);
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(GetObjectType(h), static_cast<DWORD>(OBJ_METAFILE));
  EXPECT_TRUE(DeleteMetaFile(h));
  EXPECT_FALSE(DeleteMetaFile(h));
}

TEST(WinMetaFile, PlaceableFilePlaysBackLikeDirectDrawing) {
  HDC dc = CreateMetaFileA(nullptr);
  drawScene(dc);
  HMETAFILE recorded = CloseMetaFile(dc);
  ASSERT_NE(recorded, nullptr);
  const std::vector<uint8_t> bits = bitsOf(recorded);
  int records = 0;
  const std::vector<std::string> errors = wmfErrors(bits, &records);
  EXPECT_TRUE(errors.empty()) << errors.front();
  EXPECT_LT(records, 120);  // the 200 pixels went in image records

  const std::vector<uint8_t> header = placeable(0, 0, 200, 150, 96);
  std::vector<uint8_t> file(header.size() + bits.size());
  std::copy(header.begin(), header.end(), file.begin());
  std::copy(bits.begin(), bits.end(), file.begin() + header.size());
  const std::string path = tempPath("scene.wmf");
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char *>(file.data()), file.size());
  HMETAFILE loaded = GetMetaFileA(path.c_str());
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(bitsOf(loaded), bits);  // the placeable header is not part of the metafile
  Canvas direct(200, 150), played(200, 150);
  drawScene(direct.dc());
  ASSERT_TRUE(PlayMetaFile(played.dc(), loaded));
  EXPECT_EQ(differing(direct, played), 0);
  EXPECT_EQ(played.at(110, 110), RGB(0, 0, 220));  // the clipped fill
  EXPECT_EQ(played.at(150, 110), RGB(255, 255, 255));

  // A header that breaks the published rules is refused.
  for (auto damage : std::vector<std::function<void(std::vector<uint8_t> &)>>{
           [](auto &f) { f[20] ^= 1; },  // checksum
           [](auto &f) {
             f[0] ^= 1;
             f[20] ^= 1;
           },  // key (checksum kept consistent)
           [](auto &f) {
             f[14] = f[15] = 0;
             f[20] ^= 96;
           },  // no units per inch
       }) {
    std::vector<uint8_t> bad = file;
    damage(bad);
    EXPECT_EQ(SetMetaFileBitsEx(static_cast<UINT>(bad.size()), bad.data()), nullptr);
  }
  DeleteMetaFile(recorded);
  DeleteMetaFile(loaded);
  std::remove(path.c_str());
}

// A metafile DC has no device: in a scaled mapping mode it records its mode and window for the player and the
// drawing's logical coordinates as they are, so the scene plays back whole onto a player's mapping of that window.
TEST(WinMetaFile, AScaledMappingIsRecordedForThePlayer) {
  HDC dc = CreateMetaFileA(nullptr);
  SetMapMode(dc, MM_ANISOTROPIC);
  SetWindowExtEx(dc, 200, 150, nullptr);
  drawScene(dc);
  HMETAFILE recorded = CloseMetaFile(dc);
  ASSERT_NE(recorded, nullptr);
  const std::vector<uint8_t> bits = bitsOf(recorded);
  // META_SETMAPMODE, META_SETWINDOWORG and META_SETWINDOWEXT (its parameters y first) before the first drawing.
  bool mode = false, origin = false, extent = false;
  for (size_t pos = 18; pos + 6 <= bits.size() && le16(bits, pos + 4) != 0; pos += size_t(le32(bits, pos)) * 2) {
    const uint16_t function = le16(bits, pos + 4);
    if (function == 0x0103) mode = le16(bits, pos + 6) == MM_ANISOTROPIC;
    if (function == 0x020B) origin = le16(bits, pos + 6) == 0 && le16(bits, pos + 8) == 0;
    if (function == 0x020C) extent = le16(bits, pos + 6) == 150 && le16(bits, pos + 8) == 200;
    if (function == 0x0213 || function == 0x041B || function == 0x0325 || function == 0x061D || function == 0x0F43)
      break;
  }
  EXPECT_TRUE(mode);
  EXPECT_TRUE(origin);
  EXPECT_TRUE(extent);
  Canvas direct(200, 150), played(200, 150);
  drawScene(direct.dc());
  SetMapMode(played.dc(), MM_ANISOTROPIC);
  SetViewportExtEx(played.dc(), 200, 150, nullptr);
  ASSERT_TRUE(PlayMetaFile(played.dc(), recorded));
  EXPECT_EQ(differing(direct, played), 0);
  DeleteMetaFile(recorded);
}

TEST(WinMetaFile, TextKeepsItsFontAndAdvances) {
  auto draw = [](HDC dc) {
    LOGFONTA lf{};
    lf.lfHeight = -20;
    std::strcpy(lf.lfFaceName, "Arial");
    HFONT f = CreateFontIndirectA(&lf);
    HGDIOBJ old = SelectObject(dc, f);
    SetBkMode(dc, TRANSPARENT);
    TextOutA(dc, 10, 10, "Windows metafile", 16);
    SelectObject(dc, old);
    DeleteObject(f);
  };
  HDC dc = CreateMetaFileA(nullptr);
  draw(dc);
  HMETAFILE h = CloseMetaFile(dc);
  Canvas direct(200, 50), played(200, 50);
  draw(direct.dc());
  ASSERT_TRUE(PlayMetaFile(played.dc(), h));
  const int ink = 200 * 50 - direct.count(RGB(255, 255, 255));
  ASSERT_GT(ink, 200);
  EXPECT_LE(differing(direct, played), ink / 50);
  DeleteMetaFile(h);
}

TEST(WinMetaFile, ConvertsToAndFromEnhancedMetafiles) {
  // An enhanced metafile of a 200 x 150 pixel picture, as Windows metafile bits in 0.01 mm, played back into the
  // same pixels through the METAFILEPICT extent.
  HDC screen = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
  const double mmPerPixel = double(GetDeviceCaps(screen, HORZSIZE)) / GetDeviceCaps(screen, HORZRES);
  DeleteDC(screen);
  const RECT frame{0, 0, LONG(std::lround(200 * mmPerPixel * 100)), LONG(std::lround(150 * mmPerPixel * 100))};
  HDC edc = CreateEnhMetaFileA(nullptr, nullptr, &frame, nullptr);
  HBRUSH green = CreateSolidBrush(RGB(0, 160, 0));
  SelectObject(edc, green);
  SelectObject(edc, GetStockObject(NULL_PEN));
  Rectangle(edc, 50, 40, 150, 110);
  HENHMETAFILE emf = CloseEnhMetaFile(edc);
  const UINT n = GetWinMetaFileBits(emf, 0, nullptr, MM_ANISOTROPIC, nullptr);
  ASSERT_GT(n, 18u);
  std::vector<uint8_t> wbits(n);
  ASSERT_EQ(GetWinMetaFileBits(emf, n, wbits.data(), MM_ANISOTROPIC, nullptr), n);
  const std::vector<std::string> converted = wmfErrors(wbits);
  EXPECT_TRUE(converted.empty()) << converted.front();
  HMETAFILE wmf = SetMetaFileBitsEx(n, wbits.data());
  ASSERT_NE(wmf, nullptr);
  Canvas canvas(200, 150);
  SetMapMode(canvas.dc(), MM_ANISOTROPIC);
  SetViewportExtEx(canvas.dc(), 200, 150, nullptr);
  SetWindowExtEx(canvas.dc(), frame.right, frame.bottom, nullptr);  // the wmf's own window ext wins
  ASSERT_TRUE(PlayMetaFile(canvas.dc(), wmf));
  EXPECT_EQ(canvas.at(100, 75), RGB(0, 160, 0));
  EXPECT_EQ(canvas.at(30, 75), RGB(255, 255, 255));
  EXPECT_NEAR(canvas.count(RGB(0, 160, 0)), 100 * 70, 400);

  // And back: the Windows metafile with its METAFILEPICT becomes an enhanced metafile of that frame.
  const METAFILEPICT mfp{MM_ANISOTROPIC, frame.right, frame.bottom, 0};
  HENHMETAFILE back = SetWinMetaFileBits(n, wbits.data(), nullptr, &mfp);
  ASSERT_NE(back, nullptr);
  ENHMETAHEADER hdr{};
  ASSERT_TRUE(GetEnhMetaFileHeader(back, sizeof hdr, &hdr));
  EXPECT_EQ(hdr.rclFrame.right, frame.right);
  Canvas again(200, 150);
  const RECT all{0, 0, 200, 150};
  ASSERT_TRUE(PlayEnhMetaFile(again.dc(), back, &all));
  EXPECT_EQ(again.at(100, 75), RGB(0, 160, 0));
  EXPECT_NEAR(again.count(RGB(0, 160, 0)), 100 * 70, 400);
  DeleteObject(green);
  DeleteEnhMetaFile(emf);
  DeleteEnhMetaFile(back);
  DeleteMetaFile(wmf);
}

// A fill with the hollow brush paints nothing and a hatch paints its lines, with its gaps in the background colour
// only in opaque mode: played back over a green canvas, the inside of the rectangle keeps the green where the brush
// has no ink. A cross hatch has its lines on the device rows and columns that are multiples of 8.
TEST(WinMetaFile, HollowAndHatchedFillsKeepWhatIsUnderThem) {
  constexpr COLORREF kGreen = RGB(0, 160, 0), kBlue = RGB(0, 0, 220), kYellow = RGB(255, 255, 0);
  const RECT box{8, 8, 40, 40};
  const auto onHatch = [](int x, int y) { return x % 8 == 0 || y % 8 == 0; };
  const struct {
    const char *name;
    std::function<void(HDC)> draw;
    std::function<COLORREF(int, int)> inside;
  } cases[] = {
      {"FillRect, hollow brush", [&](HDC dc) { FillRect(dc, &box, static_cast<HBRUSH>(GetStockObject(NULL_BRUSH))); },
       [&](int, int) { return kGreen; }},
      {"Rectangle, hollow brush",
       [&](HDC dc) {
         SelectObject(dc, GetStockObject(NULL_BRUSH));
         Rectangle(dc, box.left, box.top, box.right, box.bottom);
       },
       [&](int, int) { return kGreen; }},
      {"FillRect, made hollow brush",
       [&](HDC dc) {
         const LOGBRUSH hollow{BS_HOLLOW, kBlue, 0};
         HBRUSH brush = CreateBrushIndirect(&hollow);
         FillRect(dc, &box, brush);
         DeleteObject(brush);
       },
       [&](int, int) { return kGreen; }},
      {"FillRect, hatch on a transparent background",
       [&](HDC dc) {
         HBRUSH hatch = CreateHatchBrush(HS_CROSS, kBlue);
         SetBkMode(dc, TRANSPARENT);
         FillRect(dc, &box, hatch);
         DeleteObject(hatch);
       },
       [&](int x, int y) { return onHatch(x, y) ? kBlue : kGreen; }},
      {"FillRect, hatch on an opaque background",
       [&](HDC dc) {
         HBRUSH hatch = CreateHatchBrush(HS_CROSS, kBlue);
         SetBkColor(dc, kYellow);
         FillRect(dc, &box, hatch);
         DeleteObject(hatch);
       },
       [&](int x, int y) { return onHatch(x, y) ? kBlue : kYellow; }},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    HDC dc = CreateMetaFileA(nullptr);
    c.draw(dc);
    HMETAFILE h = CloseMetaFile(dc);
    ASSERT_NE(h, nullptr);
    Canvas played(48, 48, kGreen);
    ASSERT_TRUE(PlayMetaFile(played.dc(), h));
    DeleteMetaFile(h);
    int wrong = 0;
    for (int y = box.top + 1; y < box.bottom - 1; ++y)
      for (int x = box.left + 1; x < box.right - 1; ++x) wrong += played.at(x, y) != c.inside(x, y);
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(played.count(kGreen, RECT{0, 0, 48, box.top}), 48 * box.top);  // nothing drawn outside
  }
}

// An image of per-pixel alpha blended in: its clear pixels keep what is under them, its opaque ones cover it, the
// whole image stretched over its destination.
TEST(WinMetaFile, ClearPixelsOfABlendedImageKeepWhatIsUnderThem) {
  constexpr COLORREF kGreen = RGB(0, 160, 0), kBlue = RGB(0, 0, 220);
  BITMAPINFO info{};
  info.bmiHeader = {sizeof info.bmiHeader, 2, -1, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void *bits = nullptr;
  HBITMAP image = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  ASSERT_NE(image, nullptr);
  static_cast<uint32_t *>(bits)[0] = 0xFF0000DC;  // opaque blue
  static_cast<uint32_t *>(bits)[1] = 0;           // clear
  HDC source = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(source, image);
  HDC dc = CreateMetaFileA(nullptr);
  const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  EXPECT_TRUE(AlphaBlend(dc, 8, 8, 32, 16, source, 0, 0, 2, 1, blend));
  HMETAFILE h = CloseMetaFile(dc);
  SelectObject(source, old);
  DeleteDC(source);
  DeleteObject(image);
  ASSERT_NE(h, nullptr);
  Canvas played(48, 48, kGreen);
  ASSERT_TRUE(PlayMetaFile(played.dc(), h));
  DeleteMetaFile(h);
  EXPECT_EQ(played.count(kBlue, RECT{8, 8, 24, 24}), 16 * 16);
  EXPECT_EQ(played.count(kGreen, RECT{24, 8, 40, 24}), 16 * 16);
  EXPECT_EQ(played.count(kGreen, RECT{0, 24, 48, 48}), 48 * 24);
}

TEST(WinMetaFile, DamagedDataIsRefusedOrPlaysSafely) {
  HDC dc = CreateMetaFileA(nullptr);
  Rectangle(dc, 1, 1, 20, 20);
  TextOutA(dc, 1, 1, "ab", 2);
  HMETAFILE h = CloseMetaFile(dc);
  const std::vector<uint8_t> good = bitsOf(h);
  DeleteMetaFile(h);
  for (size_t n = 0; n < good.size(); ++n) {
    std::vector<uint8_t> cut(good.begin(), good.begin() + n);
    EXPECT_EQ(SetMetaFileBitsEx(static_cast<UINT>(n), n ? cut.data() : nullptr), nullptr) << n;
  }
  std::vector<uint8_t> bad = good;
  bad[18] = 0xFF, bad[19] = 0xFF, bad[20] = 0xFF, bad[21] = 0x7F;  // first record claims 4 GB
  EXPECT_EQ(SetMetaFileBitsEx(static_cast<UINT>(bad.size()), bad.data()), nullptr);
  bad = good;
  bad[4] = 0x01, bad[5] = 0x05;  // version
  EXPECT_EQ(SetMetaFileBitsEx(static_cast<UINT>(bad.size()), bad.data()), nullptr);
  // Records whose counts point past them: a polygon of 30000 points, text longer than its record, a DIB of
  // impossible size, an object index far past the table.
  const std::vector<std::vector<uint16_t>> lying = {
      {4, 0, 0x0324, 30000},
      {7, 0, 0x0A32, 1, 1, 5000, 0},
      {34,     0,      0x0F43, 0x0020, 0x00CC, 0, 1, 1, 0, 0, 10, 10, 0, 0, 40, 0, 0x7FFF,
       0x7FFF, 0x7FFF, 0,      1,      32,     0, 0, 0, 0, 0, 0,  0,  0, 0, 0,  0, 0},
      {4, 0, 0x012D, 9000},
      {4, 0, 0x0127, 0xFFF0},
  };
  for (const auto &rec : lying) {
    std::vector<uint8_t> b(good.begin(), good.begin() + 18);
    for (uint16_t v : rec) b.push_back(uint8_t(v)), b.push_back(uint8_t(v >> 8));
    for (uint16_t v : {3, 0, 0}) b.push_back(uint8_t(v)), b.push_back(uint8_t(v >> 8));
    const uint32_t words = uint32_t(b.size() / 2);
    b[6] = uint8_t(words), b[7] = uint8_t(words >> 8), b[8] = uint8_t(words >> 16), b[9] = uint8_t(words >> 24);
    HMETAFILE m = SetMetaFileBitsEx(static_cast<UINT>(b.size()), b.data());
    ASSERT_NE(m, nullptr);
    Canvas canvas(50, 50);
    EXPECT_TRUE(PlayMetaFile(canvas.dc(), m));
    EXPECT_EQ(canvas.count(RGB(255, 255, 255)), 50 * 50);
    DeleteMetaFile(m);
  }
}
