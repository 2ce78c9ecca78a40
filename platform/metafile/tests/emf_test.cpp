// Enhanced metafiles: recording, files and bytes, the published layout, playback against direct drawing, and
// refusal of damaged data.
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>

#include "emf_reader.h"
#include "gdi/tests/canvas.h"
#include "shapes.h"
#include "winport.h"

using emf_test::parseEmf;
using gdi_test::Canvas;

namespace {

constexpr uint32_t kStretchDiBits = 81, kAlphaBlend = 114, kSetPixelV = 15, kExtTextOutA = 83;

// Asks for the size with a null buffer, then copies; the second call must report the same count.
std::vector<uint8_t> bitsOf(HENHMETAFILE h) {
  const UINT n = GetEnhMetaFileBits(h, 0, nullptr);
  std::vector<uint8_t> b(n);
  EXPECT_EQ(GetEnhMetaFileBits(h, n, b.data()), n);
  return b;
}

// The frame, in 0.01 mm, of w x h screen pixels from the origin.
RECT frameOf(int w, int h) {
  HDC screen = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
  // Hundredths of a millimeter per pixel. A screen 508 mm and 1920 pixels wide gives about 26.46,
  // so 100 pixels make a frame 2646 wide.
  const double x = GetDeviceCaps(screen, HORZSIZE) * 100.0 / GetDeviceCaps(screen, HORZRES);
  const double y = GetDeviceCaps(screen, VERTSIZE) * 100.0 / GetDeviceCaps(screen, VERTRES);
  DeleteDC(screen);
  return RECT{0, 0, static_cast<LONG>(std::lround(w * x)), static_cast<LONG>(std::lround(h * y))};
}

// The process id keeps test processes that run at the same time from sharing a file.
std::string tempPath(const char *name) {
  return std::string(::testing::TempDir()) + "/" + std::to_string(getpid()) + "_" + name;
}

// The shared shapes, a path, a blit and a DIB: everything but text, so playback must match direct drawing exactly.
void drawScene(HDC dc) {
  metafile_test::drawShapes(dc);
  LOGBRUSH lb{BS_SOLID, RGB(120, 0, 120), 0};
  HPEN wide = ExtCreatePen(PS_GEOMETRIC | PS_ENDCAP_SQUARE | PS_JOIN_MITER, 5, &lb, 0, nullptr);
  HGDIOBJ oldPen = SelectObject(dc, wide);
  BeginPath(dc);
  MoveToEx(dc, 30, 95, nullptr);
  LineTo(dc, 60, 95);
  LineTo(dc, 45, 115);
  // Adds the edge from (45, 115) back to (30, 95), so the stroke is a closed triangle with a join
  // at each corner instead of two end caps.
  CloseFigure(dc);
  EndPath(dc);
  StrokePath(dc);
  // A 10 x 10 gradient blitted from a memory DC, and the same pixels from DIB bits stretched twice.
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bi.bmiHeader.biWidth = 10;
  bi.bmiHeader.biHeight = 10;  // bottom-up
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  uint32_t px[100];
  // Red grows with the column and green with the row, in 0x00RRGGBB order. Pixel 57 is column 7 of
  // row 5: red 175, green 125, blue 64. Since the DIB is bottom-up, row 0 is the lowest one, and
  // an upside-down playback would show.
  for (int i = 0; i < 100; ++i) px[i] = uint32_t((i % 10) * 25) << 16 | uint32_t((i / 10) * 25) << 8 | 0x40;
  HDC mem = CreateCompatibleDC(nullptr);
  void *bits = nullptr;
  HBITMAP bm = CreateDIBSection(mem, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  // At 32 bits a pixel the rows need no padding, so the 400 bytes can be copied in one go.
  std::memcpy(bits, px, sizeof(px));
  HGDIOBJ oldBm = SelectObject(mem, bm);
  BitBlt(dc, 160, 60, 10, 10, mem, 0, 0, SRCCOPY);
  StretchDIBits(dc, 170, 100, 20, 20, 0, 0, 10, 10, px, &bi, DIB_RGB_COLORS, SRCCOPY);
  // A bitmap cannot be deleted properly while a DC holds it, so the old one is selected back
  // first; the pen below is handled the same way.
  SelectObject(mem, oldBm);
  DeleteObject(bm);
  DeleteDC(mem);
  SelectObject(dc, oldPen);
  DeleteObject(wide);
}

void drawText(HDC dc) {
  LOGFONTA lf{};
  // A negative height asks for a character height of 20 units; a positive one would include the
  // internal leading.
  lf.lfHeight = -20;
  std::strcpy(lf.lfFaceName, "Arial");
  HFONT font = CreateFontIndirectA(&lf);
  // Angles are in tenths of a degree, so 900 turns the text by 90 degrees and it runs upward.
  lf.lfEscapement = lf.lfOrientation = 900;
  HFONT turned = CreateFontIndirectA(&lf);
  HGDIOBJ old = SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(0, 0, 0));
  TextOutA(dc, 10, 10, "Metafile text 123", 17);
  // With TA_UPDATECP text starts at the current position and moves it along. The 0, 0 given to the
  // next two calls is ignored, and "second" lands right after "First " only if playback keeps the
  // position too.
  SetTextAlign(dc, TA_UPDATECP);
  MoveToEx(dc, 10, 50, nullptr);
  TextOutA(dc, 0, 0, "First ", 6);
  TextOutA(dc, 0, 0, "second", 6);
  SetTextAlign(dc, TA_LEFT);
  SelectObject(dc, turned);
  TextOutA(dc, 180, 140, "Up", 2);
  SelectObject(dc, old);
  DeleteObject(font);
  DeleteObject(turned);
}

// Runs draw on a new metafile DC and returns the closed metafile, which the caller must delete. A
// null frame leaves the frame to be worked out from the bounds; a null file keeps the metafile in
// memory.
HENHMETAFILE record(const std::function<void(HDC)> &draw, const RECT *frame, const char *file = nullptr) {
  HDC dc = CreateEnhMetaFileA(nullptr, file, frame, "Korvex\0Test picture\0\0");
  EXPECT_NE(dc, nullptr);
  draw(dc);
  return CloseEnhMetaFile(dc);
}

// Counts over the area of a, so b must be at least as large.
int differing(const Canvas &a, const Canvas &b) {
  int n = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) n += a.at(x, y) != b.at(x, y);
  return n;
}

}  // namespace

TEST(EnhMetaFile, DcIsRecognisedAsMetafileDcWithReferenceCaps) {
  HDC dc = CreateEnhMetaFileA(nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(dc, nullptr);
  HDC screen = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
  // No reference DC was given, so the display's capabilities are expected below.
  EXPECT_EQ(GetObjectType(dc), static_cast<DWORD>(OBJ_ENHMETADC));
  EXPECT_EQ(GetDeviceCaps(dc, TECHNOLOGY), DT_RASDISPLAY);
  for (int cap : {HORZRES, VERTRES, HORZSIZE, LOGPIXELSX, BITSPIXEL})
    EXPECT_EQ(GetDeviceCaps(dc, cap), GetDeviceCaps(screen, cap)) << cap;
  EXPECT_EQ(GetPixel(dc, 0, 0), CLR_INVALID);  // a metafile has no pixels to read
  HENHMETAFILE h = CloseEnhMetaFile(dc);
  ASSERT_NE(h, nullptr);
  // Closing the metafile ends its DC, and the handle no longer names an object.
  EXPECT_EQ(GetObjectType(dc), 0u);
  // An ordinary DC is refused by the close call and still has to be deleted with DeleteDC.
  EXPECT_EQ(CloseEnhMetaFile(screen), nullptr);
  EXPECT_TRUE(DeleteEnhMetaFile(h));
  // The second delete fails because the first one ended the handle; asking for its bits then gives
  // 0.
  EXPECT_FALSE(DeleteEnhMetaFile(h));
  EXPECT_EQ(GetEnhMetaFileBits(h, 0, nullptr), 0u);
  DeleteDC(screen);
}

TEST(EnhMetaFile, WrittenFileIsValidAndPlaysBackLikeDirectDrawing) {
  const RECT frame = frameOf(200, 150);
  const std::string path = tempPath("scene.emf");
  HENHMETAFILE recorded = record(drawScene, &frame, path.c_str());
  ASSERT_NE(recorded, nullptr);
  const std::vector<uint8_t> bytes = bitsOf(recorded);
  const emf_test::Parsed p = parseEmf(bytes);
  EXPECT_TRUE(p.errors.empty()) << (p.errors.empty() ? "" : p.errors.front());
  // 6 characters, a null, 12 characters and two nulls make 21 units. The explicit length is needed
  // because the string would otherwise end at the first null.
  EXPECT_EQ(p.description, std::u16string(u"Korvex\0Test picture\0\0", 21));
  // Neither the blit nor the DIB may be broken up into single-pixel records.
  EXPECT_EQ(p.count(kSetPixelV), 0);
  // The fields of RECT lie in the order left, top, right, bottom, the same as in the header.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(p.frame[i], (&frame.left)[i]);

  HENHMETAFILE loaded = GetEnhMetaFileA(path.c_str());
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(bitsOf(loaded), bytes);
  Canvas direct(200, 150), played(200, 150);
  drawScene(direct.dc());
  const RECT target{0, 0, 200, 150};
  ASSERT_TRUE(PlayEnhMetaFile(played.dc(), loaded, &target));
  // The frame covers 200 x 150 pixels and so does the target, so playback runs at a scale of 1 and
  // no pixel may differ.
  EXPECT_EQ(differing(direct, played), 0);
  // Played into a rectangle twice the size, the picture doubles.
  Canvas big(400, 300);
  const RECT twice{0, 0, 400, 300};
  ASSERT_TRUE(PlayEnhMetaFile(big.dc(), loaded, &twice));
  EXPECT_EQ(big.at(2 * 40, 2 * 35), direct.at(40, 35));     // inside the blue rectangle
  EXPECT_EQ(big.at(2 * 120, 2 * 40), direct.at(120, 40));   // inside the ellipse
  EXPECT_EQ(big.at(2 * 110, 2 * 110), RGB(0, 0, 220));      // the clipped fill
  EXPECT_EQ(big.at(2 * 150, 2 * 110), RGB(255, 255, 255));  // outside its clip
  DeleteEnhMetaFile(recorded);
  DeleteEnhMetaFile(loaded);
  std::remove(path.c_str());
}

TEST(EnhMetaFile, TextPlaysBackWithItsFontAndPositions) {
  const RECT frame = frameOf(200, 150);
  HENHMETAFILE h = record(drawText, &frame);
  ASSERT_NE(h, nullptr);
  const emf_test::Parsed p = parseEmf(bitsOf(h));
  EXPECT_TRUE(p.errors.empty());
  // One record per TextOutA call: the plain string, the two that follow the current position, and
  // the turned one.
  EXPECT_EQ(p.count(kExtTextOutA), 4);
  Canvas direct(200, 150), played(200, 150);
  drawText(direct.dc());
  const RECT target{0, 0, 200, 150};
  ASSERT_TRUE(PlayEnhMetaFile(played.dc(), h, &target));
  const int ink = 200 * 150 - direct.count(RGB(255, 255, 255));
  // Guards the next check: two nearly blank canvases would otherwise agree and pass.
  ASSERT_GT(ink, 300);
  // Glyph pixels may differ slightly, up to 2 percent of the ink: 20 pixels where 1000 are inked.
  // The ink boxes below then limit any shift to one pixel a side.
  EXPECT_LE(differing(direct, played), ink / 50);
  const RECT a = direct.inkBox(), b = played.inkBox();
  EXPECT_NEAR(a.left, b.left, 1);
  EXPECT_NEAR(a.right, b.right, 1);
  EXPECT_NEAR(a.top, b.top, 1);
  EXPECT_NEAR(a.bottom, b.bottom, 1);
  DeleteEnhMetaFile(h);
}

// Enumeration hands over every record from the header to the end record in order; a text record carries its string
// and its bounds, which hold the text's ink; a callback that answers 0 ends it. Enumerating onto a DC is refused.
TEST(EnhMetaFile, EnumerationHandsOverEveryRecordWithItsTexts) {
  const RECT frame = frameOf(200, 150);
  HENHMETAFILE h = record(drawText, &frame);
  ASSERT_NE(h, nullptr);
  struct Seen {
    std::vector<uint32_t> types;
    std::vector<std::string> texts;
    std::vector<RECT> bounds;
    // The default never stops the enumeration, as no list of types grows that long.
    size_t stopAfter = SIZE_MAX;
  };
  // The lambda captures nothing so that it converts to a plain callback pointer; its results
  // travel through the data argument instead.
  const ENHMFENUMPROC collect = [](HDC, HANDLETABLE *, const ENHMETARECORD *r, int, LPARAM data) -> int {
    auto &seen = *reinterpret_cast<Seen *>(data);
    seen.types.push_back(r->iType);
    if (r->iType == EMR_EXTTEXTOUTA) {
      const auto *text = reinterpret_cast<const EMREXTTEXTOUTA *>(r);
      // offString counts from the start of the record, not from the emrtext member. The length
      // comes from nChars, since the string need not end in a null.
      seen.texts.emplace_back(reinterpret_cast<const char *>(r) + text->emrtext.offString, text->emrtext.nChars);
      seen.bounds.push_back(text->rclBounds);
    }
    // With stopAfter at 2, the first record gives 1 < 2 and goes on, the second gives 2 < 2 and
    // ends the enumeration.
    return seen.types.size() < seen.stopAfter;
  };
  Seen all;
  ASSERT_TRUE(EnumEnhMetaFile(nullptr, h, collect, &all, nullptr));
  const emf_test::Parsed p = parseEmf(bitsOf(h));
  ASSERT_EQ(all.types.size(), p.list.size());
  for (size_t i = 0; i < p.list.size(); ++i) EXPECT_EQ(all.types[i], p.list[i].type) << i;
  EXPECT_EQ(all.types.front(), 1u);
  EXPECT_EQ(all.types.back(), 14u);
  EXPECT_EQ(all.texts, (std::vector<std::string>{"Metafile text 123", "First ", "second", "Up"}));
  Canvas direct(200, 150);
  LOGFONTA lf{};
  lf.lfHeight = -20;
  std::strcpy(lf.lfFaceName, "Arial");
  HFONT font = CreateFontIndirectA(&lf);
  HGDIOBJ old = SelectObject(direct.dc(), font);
  // Draws just the first string, at the same place and in the same font, to have its ink to
  // compare with the first text record's bounds. The bounds may be larger than the ink, so
  // containment is tested, not equality.
  TextOutA(direct.dc(), 10, 10, "Metafile text 123", 17);
  SelectObject(direct.dc(), old);
  DeleteObject(font);
  const RECT ink = direct.inkBox(), first = all.bounds.front();
  EXPECT_LE(first.left, ink.left);
  EXPECT_LE(first.top, ink.top);
  EXPECT_GE(first.right, ink.right);
  EXPECT_GE(first.bottom, ink.bottom);

  Seen two;
  two.stopAfter = 2;
  // Stopping early makes the call itself return false, though both records were delivered.
  EXPECT_FALSE(EnumEnhMetaFile(nullptr, h, collect, &two, nullptr));
  EXPECT_EQ(two.types.size(), 2u);
  Canvas target(20, 20);
  const RECT area{0, 0, 20, 20};
  Seen played;
  SetLastError(0);
  EXPECT_FALSE(EnumEnhMetaFile(target.dc(), h, collect, &played, &area));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CALL_NOT_IMPLEMENTED));
  // The refusal comes before any record is handed to the callback.
  EXPECT_TRUE(played.types.empty());
  EXPECT_FALSE(EnumEnhMetaFile(nullptr, nullptr, collect, &played, nullptr));
  DeleteEnhMetaFile(h);
}

TEST(EnhMetaFile, HeaderHoldsBoundsFrameDeviceAndDescription) {
  HDC screen = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
  const int hres = GetDeviceCaps(screen, HORZRES), vres = GetDeviceCaps(screen, VERTRES);
  const int hmm = GetDeviceCaps(screen, HORZSIZE), vmm = GetDeviceCaps(screen, VERTSIZE);
  // Without a frame, the frame is the bounds in 0.01 mm.
  HENHMETAFILE h = record([](HDC dc) { Rectangle(dc, 10, 20, 50, 60); }, nullptr);
  ENHMETAHEADER hdr{};
  ASSERT_EQ(GetEnhMetaFileHeader(h, sizeof(hdr), &hdr), sizeof(hdr));
  EXPECT_EQ(hdr.iType, 1u);
  EXPECT_EQ(hdr.dSignature, static_cast<DWORD>(ENHMETA_SIGNATURE));
  EXPECT_EQ(hdr.rclBounds.left, 10);
  EXPECT_EQ(hdr.rclBounds.top, 20);
  EXPECT_EQ(hdr.rclBounds.right, 49);  // inclusive: the rectangle's right edge lies outside it
  EXPECT_EQ(hdr.rclBounds.bottom, 59);
  // The frame is worked out from the inclusive bounds, so the bottom uses 59 and not 60. With 286
  // mm over 1080 pixels that gives 1562.
  EXPECT_EQ(hdr.rclFrame.left, std::lround(10 * 100.0 * hmm / hres));
  EXPECT_EQ(hdr.rclFrame.bottom, std::lround(59 * 100.0 * vmm / vres));
  EXPECT_EQ(hdr.szlDevice.cx, hres);
  EXPECT_EQ(hdr.szlDevice.cy, vres);
  EXPECT_EQ(hdr.szlMillimeters.cx, hmm);
  // This field belongs to the last header extension, so it is filled only when the header has its
  // full size.
  EXPECT_EQ(hdr.szlMicrometers.cy, vmm * 1000);
  EXPECT_EQ(hdr.nBytes, GetEnhMetaFileBits(h, 0, nullptr));
  EXPECT_EQ(hdr.nDescription, 21u);
  // A null buffer asks for the header's size; the next call offers 10 bytes, too few for a header,
  // and gets 0.
  EXPECT_EQ(GetEnhMetaFileHeader(h, 0, nullptr), sizeof(hdr));
  EXPECT_EQ(GetEnhMetaFileHeader(h, 10, &hdr), 0u);
  DeleteEnhMetaFile(h);
  // A given frame is kept; bounds follow a mapping to device pixels.
  const RECT frame{0, 0, 1000, 500};
  h = record(
      [](HDC dc) {
        SetMapMode(dc, MM_ANISOTROPIC);
        SetWindowExtEx(dc, 100, 100, nullptr);
        SetViewportExtEx(dc, 50, 50, nullptr);
        // Without a pen no outline can widen the bounds, so they follow from the mapping alone.
        HGDIOBJ old = SelectObject(dc, GetStockObject(NULL_PEN));
        Rectangle(dc, 20, 40, 120, 80);
        SelectObject(dc, old);
      },
      &frame);
  ASSERT_NE(GetEnhMetaFileHeader(h, sizeof(hdr), &hdr), 0u);
  EXPECT_EQ(hdr.rclFrame.right, 1000);
  EXPECT_EQ(hdr.rclFrame.bottom, 500);
  // The extents halve the coordinates: 20, 40, 120, 80 become 10, 20, 60, 40, and the inclusive
  // right and bottom edges are 59 and 39.
  EXPECT_EQ(hdr.rclBounds.left, 10);
  EXPECT_EQ(hdr.rclBounds.top, 20);
  EXPECT_EQ(hdr.rclBounds.right, 59);
  EXPECT_EQ(hdr.rclBounds.bottom, 39);
  DeleteEnhMetaFile(h);
  DeleteDC(screen);
}

// Figures at the ends of the int range: the bounds, grown by half the pen, stop at the range instead of wrapping
// round to the other end.
TEST(EnhMetaFile, BoundsOfFiguresAtTheIntRangeSaturate) {
  // Each case draws one line. A pen of 21 adds 10 on each side, so 0 becomes -10 while INT_MAX - 2
  // + 10 stops at INT_MAX. The last two cases use a thin pen and leave the range through the
  // viewport origin: INT_MAX - 5 + 100 stops at INT_MAX.
  const struct {
    POINT from, to, origin;
    int pen;
    RECT bounds;
  } cases[] = {
      {{0, 0}, {INT_MAX - 2, INT_MAX - 2}, {0, 0}, 21, {-10, -10, INT_MAX, INT_MAX}},
      {{INT_MIN + 2, INT_MIN + 2}, {0, 0}, {0, 0}, 21, {INT_MIN, INT_MIN, 10, 10}},
      {{0, 0}, {100, 0}, {INT_MAX - 5, 0}, 1, {INT_MAX - 5, 0, INT_MAX, 0}},
      {{-100, 0}, {0, 0}, {INT_MIN + 5, 0}, 1, {INT_MIN, 0, INT_MIN + 5, 0}},
  };
  // A given frame is used so that none has to be derived from these extreme bounds.
  const RECT frame{0, 0, 1000, 1000};
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << c.from.x << "," << c.from.y << " " << c.to.x << "," << c.to.y);
    HENHMETAFILE h = record(
        [&c](HDC dc) {
          HPEN pen = CreatePen(PS_SOLID, c.pen, RGB(0, 0, 0));
          HGDIOBJ old = SelectObject(dc, pen);
          SetViewportOrgEx(dc, c.origin.x, c.origin.y, nullptr);
          MoveToEx(dc, c.from.x, c.from.y, nullptr);
          LineTo(dc, c.to.x, c.to.y);
          SelectObject(dc, old);
          DeleteObject(pen);
        },
        &frame);
    ENHMETAHEADER hdr{};
    ASSERT_NE(GetEnhMetaFileHeader(h, sizeof hdr, &hdr), 0u);
    EXPECT_EQ(hdr.rclBounds.left, c.bounds.left);
    EXPECT_EQ(hdr.rclBounds.top, c.bounds.top);
    EXPECT_EQ(hdr.rclBounds.right, c.bounds.right);
    EXPECT_EQ(hdr.rclBounds.bottom, c.bounds.bottom);
    DeleteEnhMetaFile(h);
  }
}

TEST(EnhMetaFile, CopiesAndBitsRoundTrip) {
  HENHMETAFILE h = record(drawScene, nullptr);
  const std::vector<uint8_t> bytes = bitsOf(h);
  HENHMETAFILE copy = CopyEnhMetaFileA(h, nullptr);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, h);
  DeleteEnhMetaFile(h);  // the copy stands alone
  EXPECT_EQ(bitsOf(copy), bytes);
  HENHMETAFILE fromBits = SetEnhMetaFileBits(static_cast<UINT>(bytes.size()), bytes.data());
  ASSERT_NE(fromBits, nullptr);
  EXPECT_EQ(bitsOf(fromBits), bytes);
  std::vector<uint8_t> small(10);
  // 10 bytes cannot hold the metafile, so nothing is copied in part and the count is 0.
  EXPECT_EQ(GetEnhMetaFileBits(fromBits, 10, small.data()), 0u);
  const std::string path = tempPath("copy.emf");
  HENHMETAFILE onDisk = CopyEnhMetaFileA(fromBits, path.c_str());
  ASSERT_NE(onDisk, nullptr);
  std::ifstream in(path, std::ios::binary);
  // The extra parentheses around the first iterator keep the line from being parsed as a function
  // declaration.
  const std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(file, bytes);
  for (HENHMETAFILE x : {copy, fromBits, onDisk}) DeleteEnhMetaFile(x);
  std::remove(path.c_str());
}

// Both cases draw on a square of 1000 x 1000 pixels. The limit for full coverage allows about one
// byte a pixel, which a 24-bit image at 3,000,000 bytes would break; the sparse case allows about
// four.
struct PixelCase {
  const char *name;
  int step;              // every step-th pixel of each row is set
  size_t maxBytes;       // the whole metafile
  uint32_t imageRecord;  // the record type the pixels travel in
};

class SetPixelRuns : public ::testing::TestWithParam<PixelCase> {};

TEST_P(SetPixelRuns, PixelsGatherIntoFewSmallRecordsAndPlayBackTheSame) {
  const PixelCase &c = GetParam();
  constexpr int kSide = 1000;
  auto draw = [&](HDC dc) {
    // Each row starts at y % step, so with a step of 3 row 0 sets 0, 3, 6 and row 1 sets 1, 4, 7.
    // The colors repeat every 8 pixels both ways, which gives 64 in all.
    for (int y = 0; y < kSide; ++y)
      for (int x = y % c.step; x < kSide; x += c.step) SetPixel(dc, x, y, RGB((x % 8) * 32, (y % 8) * 32, 128));
  };
  const RECT frame = frameOf(kSide, kSide);
  HENHMETAFILE h = record(draw, &frame);
  ASSERT_NE(h, nullptr);
  const std::vector<uint8_t> bytes = bitsOf(h);
  EXPECT_LE(bytes.size(), c.maxBytes);
  const emf_test::Parsed p = parseEmf(bytes);
  EXPECT_TRUE(p.errors.empty());
  EXPECT_EQ(p.count(kSetPixelV), 0);
  EXPECT_GE(p.count(c.imageRecord), 1);
  EXPECT_LE(p.list.size(), 40u);  // rows gathered, not one record per pixel
  // The background is a color draw never sets, as its blue is 10 and not 128. A gap painted over
  // in playback therefore counts as a difference.
  Canvas direct(kSide, kSide, RGB(10, 200, 10)), played(kSide, kSide, RGB(10, 200, 10));
  draw(direct.dc());
  const RECT target{0, 0, kSide, kSide};
  ASSERT_TRUE(PlayEnhMetaFile(played.dc(), h, &target));
  EXPECT_EQ(differing(direct, played), 0);
  DeleteEnhMetaFile(h);
}

// Full coverage must travel as opaque images; with gaps the records must be alpha blends, which
// can leave the pixels in between alone. The generator names each test after its case, so names
// may hold just letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Coverage, SetPixelRuns,
                         ::testing::Values(PixelCase{"every", 1, 1100000, kStretchDiBits},
                                           PixelCase{"every_third", 3, 4100000, kAlphaBlend}),
                         [](const auto &info) { return std::string(info.param.name); });
