/*
 * Checks how the font slots of a document record become GDI fonts. A test sets up the record and
 * the drawing context, has the fonts made, and reads them back through the handles and metrics
 * stored in the record's drawn part. The slots themselves must stay as they were, because
 * defaults, limits and replacement faces belong to the drawing alone. Sizes depend on the window,
 * the magnification and an explicit scale, while angles depend on the scale type and the axis
 * options. Fonts are deleted before another set is made with kv_MakeFonts, and once more in the
 * teardown.
 */
#include "documents/document_table.h"
#include "drawing_fixture.h"
#include "drawing/draw_context.h"
#include "drawing/document_fonts.h"
#include "drawing/line_state.h"
#include "pixel_canvas.h"
#include "support/output_kind.h"

#include <cstring>

namespace {

class FontsTest : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    Drawing().purpose = DrawPurpose::Picture;  // no window shrinking unless a test asks for it
  }
  void TearDown() override {
    // The fonts go while the drawing context and its document still exist, hence before the base
    // teardown.
    kv_DeleteDocumentFonts(Drawing(), canvas_.dc(), canvas_.dc());
    Drawing().purpose = DrawPurpose::Window;
    DrawingTest::TearDown();
  }
  PlotDocument &doc() { return *g_DocTable[1]; }
  // The character height of slot k's font: tmHeight - tmInternalLeading.
  int CharHeight(int k) {
    // The font stays selected in the canvas DC after the call.
    SelectObject(canvas_.dc(), kv_HandleFrom<HGDIOBJ>(doc().Drawn.FontHandle[k]));
    TEXTMETRICA tm{};
    GetTextMetricsA(canvas_.dc(), &tm);
    return tm.tmHeight - tm.tmInternalLeading;
  }
  LOGFONTA Made(int k) {
    LOGFONTA lf{};
    // GetObject returns the attributes the font was created with, so this shows the requested face
    // and angle, not the face GDI substitutes when it draws.
    GetObjectA(kv_HandleFrom<HGDIOBJ>(doc().Drawn.FontHandle[k]), sizeof lf, &lf);
    return lf;
  }
  PixelCanvas canvas_{64, 64};
  // The corners are inclusive: 800 x 600 pixels.
  RECT rect_{0, 0, 799, 599};
};

// The defaults are the drawing's own: the record keeps its empty slots, which the font dialog shows.
TEST_F(FontsTest, EmptyRecordsAreMadeAtDefaultSizesAndFace) {
  kv_MakeFonts(Drawing(), canvas_.dc(), canvas_.dc(), rect_);
  // Slots count from 1, so entry 0 is a filler.
  const int points[] = {0, 10, 18, 12, 12, 12, 10, 10, 12};
  for (int k = 1; k <= 8; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(doc().FontSlot[k].lfHeight, 0);
    EXPECT_EQ(doc().FontSlot[k].lfFaceName[0], '\0');
    EXPECT_STREQ(Made(k).lfFaceName, "Arial");
    ASSERT_NE(doc().Drawn.FontHandle[k], 0u);
    // Integer form of rounding half up: 10 points give (1920 + 72) / 144 = 13 pixels, and 18
    // points give 24.
    EXPECT_EQ(CharHeight(k), (points[k] * 96 * 2 + 72) / 144);  // round(points x 96 / 72)
    EXPECT_GT(doc().Drawn.FontCharWidth[k], 0);
    EXPECT_GE(doc().Drawn.FontLineHeight[k], CharHeight(k));
  }
}

TEST_F(FontsTest, EscapementsFollowTheScaleAndAxes) {
  // Angles are in tenths of a degree, counterclockwise: 900 reads upward and -600 slopes down by
  // 60 degrees.
  struct {
    int scale, triangle, horz, swapped, slot, escapement;
  } cases[] = {
      {1, 0, 0, 0, kFontYAxis, 900},   {1, 0, 1, 0, kFontYAxis, 0},    {9, 0, 0, 1, kFontYAxis, 0},
      {14, 0, 0, 0, kFontYAxis, -600}, {14, 2, 0, 0, kFontYAxis, 600}, {14, 0, 1, 0, kFontYAxis, -600},
      {1, 0, 0, 1, kFontXAxis, 900},   {1, 0, 0, 0, kFontXAxis, 0},    {14, 0, 0, 0, kFontZAxis, 600},
      {14, 2, 0, 0, kFontZAxis, -600}, {1, 0, 0, 0, kFontZAxis, 0},    {1, 0, 0, 1, kFontTitle1, 0},
  };
  for (const auto &c : cases) {
    // The record is not reset between cases, so all four inputs are written on each pass.
    doc().ScaleType = static_cast<uint8_t>(c.scale);
    doc().TriangleOptions = c.triangle;
    doc().HorzYAxis = c.horz;
    doc().Drawn.AxesSwapped = c.swapped;
    kv_MakeFonts(Drawing(), canvas_.dc(), canvas_.dc(), rect_);
    SCOPED_TRACE(testing::Message() << c.scale << " " << c.triangle << " " << c.horz << " " << c.swapped);
    EXPECT_EQ(kv_FontSlotEscapement(doc(), c.slot), c.escapement);
    EXPECT_EQ(Made(c.slot).lfEscapement, c.escapement);
    // In GDI's compatible graphics mode the orientation has to equal the escapement, or the result
    // is undefined.
    EXPECT_EQ(Made(c.slot).lfOrientation, c.escapement);
    kv_DeleteDocumentFonts(Drawing(), canvas_.dc(), canvas_.dc());
  }
}

TEST_F(FontsTest, DisplayFontsShrinkWithASmallWindow) {
  Drawing().purpose = DrawPurpose::Window;
  kv_MakeFonts(Drawing(), canvas_.dc(), canvas_.dc(), RECT{0, 0, 399, 299});
  EXPECT_EQ(CharHeight(kFontNumbers), 7);  // round(10 x 0.5) = 5 points: round(5 x 96 / 72)
  kv_DeleteDocumentFonts(Drawing(), canvas_.dc(), canvas_.dc());
  kv_MakeFonts(Drawing(), canvas_.dc(), canvas_.dc(), RECT{0, 0, 1599, 1199});
  // A window of 1600 x 1200 does not enlarge the fonts: 10 points stay at round(10 x 96 / 72) = 13
  // pixels.
  EXPECT_EQ(CharHeight(kFontNumbers), 13);
  kv_DeleteDocumentFonts(Drawing(), canvas_.dc(), canvas_.dc());
  Drawing().purpose = DrawPurpose::Picture;  // a picture bitmap keeps the full size
  kv_MakeFonts(Drawing(), canvas_.dc(), canvas_.dc(), RECT{0, 0, 399, 299});
  EXPECT_EQ(CharHeight(kFontNumbers), 13);
}

// A settings file may bring any height: a slot taller than the largest page is drawn at 72,000 points (a line a
// thousand inches tall), and the record keeps the height it was given.
TEST_F(FontsTest, SlotsTallerThanAPageAreMadeAtThePagesHeight) {
  // The three heights are the largest 32-bit value, one point above the limit and the limit
  // itself. The first would overflow 32 bits if it were multiplied by 96 before being limited.
  doc().FontSlot[kFontTitle1].lfHeight = 2147483647;
  doc().FontSlot[kFontXAxis].lfHeight = 72001;
  doc().FontSlot[kFontYAxis].lfHeight = 72000;
  kv_MakeFonts(Drawing(), canvas_.dc(), canvas_.dc(), rect_);
  EXPECT_EQ(doc().FontSlot[kFontTitle1].lfHeight, 2147483647);
  EXPECT_EQ(doc().FontSlot[kFontXAxis].lfHeight, 72001);
  for (int k : {kFontTitle1, kFontXAxis, kFontYAxis}) {
    SCOPED_TRACE(k);
    EXPECT_EQ(CharHeight(k), 96000);  // 72,000 points at 96 dpi
    EXPECT_GE(doc().Drawn.FontLineHeight[k], 96000);
  }
}

TEST_F(FontsTest, HighResolutionBitmapsScaleTheHeights) {
  // The value is a percentage: 10 points x 3 = 30 points, and 30 x 96 / 72 = 40 pixels.
  Drawing().device.hiDpiResolution = 300;
  kv_MakeFonts(Drawing(), canvas_.dc(), canvas_.dc(), rect_);
  Drawing().device.hiDpiResolution = 0;
  EXPECT_EQ(CharHeight(kFontNumbers), 40);  // 30 points at 96 dpi
}

TEST_F(FontsTest, ScaledSlotsReportWhetherAnyLineGrew) {
  kv_MakeFonts(Drawing(), canvas_.dc(), canvas_.dc(), rect_);
  const int full = doc().Drawn.FontLineHeight[kFontTitle1];
  // The call returns 1 here, where the lines become lower, and 0 at scale 2.0 below, where they
  // become higher.
  EXPECT_EQ(kv_CreateFontSlots(Drawing(), canvas_.dc(), canvas_.dc(), 0.5), 1);
  EXPECT_EQ(CharHeight(kFontTitle1), 12);  // 18 points x 0.5 at 96 dpi
  EXPECT_LT(doc().Drawn.FontLineHeight[kFontTitle1], full);
  EXPECT_EQ(kv_CreateFontSlots(Drawing(), canvas_.dc(), canvas_.dc(), 2.0), 0);
  // The scale applies to the slot's own 18 points, not to the size made before: 36 points are 48
  // pixels, whereas doubling the halved font would give 24.
  EXPECT_EQ(CharHeight(kFontTitle1), 48);
}

TEST_F(FontsTest, PlotterFontsUseTheStrokeFace) {
  // Device kind 0 is GDI's DT_PLOTTER. The face is set to Arial next, so that the stroke face has
  // to override a named face and not just fill an empty one.
  Drawing().device.kind = 0;
  std::strcpy(doc().FontSlot[kFontNumbers].lfFaceName, "Arial");
  kv_MakeFonts(Drawing(), canvas_.dc(), canvas_.dc(), rect_);
  EXPECT_STREQ(Made(kFontNumbers).lfFaceName, "Modern");
  EXPECT_EQ(Made(kFontNumbers).lfCharSet, OEM_CHARSET);
  EXPECT_STREQ(doc().FontSlot[kFontNumbers].lfFaceName, "Arial");  // the record keeps its face
}

}  // namespace
