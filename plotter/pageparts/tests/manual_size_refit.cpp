/*
 * Works out the fonts, scale and plot rectangle expected for a manual plot size and compares them
 * with the record a drawing leaves. Each kind of page supplies callbacks that prepare document 1,
 * paint it and give the room its margins leave for a set of fonts. The refit check first paints
 * with a tiny size to learn the document's own fonts, because its oversized cases are built from
 * the room those fonts leave.
 */
#include "manual_size_refit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <gtest/gtest.h>

#include "documents/document_table.h"
#include "drawing/document_fonts.h"
#include "painter/document_painter.h"
#include "painter/draw_to_dc.h"

SlotFonts DrawnSlotFonts(const PlotDocument &d) {
  SlotFonts f;
  for (int k = 1; k <= kFontSlots; ++k) f.width[k] = d.Drawn.FontCharWidth[k], f.height[k] = d.Drawn.FontLineHeight[k];
  return f;
}

SlotFonts SlotFontsMadeAt(HDC dc, const PlotDocument &d, double factor) {
  static const int kDefaultPoints[kFontSlots + 1] = {0, 10, 18, 12, 12, 12, 10, 10, 12};
  SlotFonts f;
  for (int k = 1; k <= kFontSlots; ++k) {
    const LOGFONTA &lf = d.FontSlot[k];
    const double points = lf.lfHeight < 1 ? kDefaultPoints[k] : lf.lfHeight;
    const char *face = lf.lfFaceName[0] != '\0' ? lf.lfFaceName : "Arial";
    // The slot's lfHeight is taken as points and turned into pixels: 12 points at factor 0.8 and
    // 96 dpi give 12.8, rounded to 13. The minus sign asks GDI for a character height rather than
    // a cell height.
    const int height = -static_cast<int>(std::lround(points * factor * GetDeviceCaps(dc, LOGPIXELSY) / 72.0));
    HFONT font = CreateFontA(height, 0, 0, 0, lf.lfWeight, lf.lfItalic, lf.lfUnderline, lf.lfStrikeOut, lf.lfCharSet,
                             OUT_TT_PRECIS, 0, PROOF_QUALITY, lf.lfPitchAndFamily, face);
    HGDIOBJ old = SelectObject(dc, font);
    TEXTMETRICA tm{};
    GetTextMetricsA(dc, &tm);
    // The font has to leave the DC before it is deleted.
    SelectObject(dc, old);
    DeleteObject(font);
    f.width[k] = tm.tmAveCharWidth, f.height[k] = tm.tmHeight + tm.tmExternalLeading;
  }
  return f;
}

bool SlotFonts::operator==(const SlotFonts &other) const {
  // Slots count from 1; entry 0 keeps its initial zero in both functions above, so whole arrays
  // can be compared.
  return std::equal(width, width + kFontSlots + 1, other.width) &&
         std::equal(height, height + kFontSlots + 1, other.height);
}

// Rows give the manual size as pixels beyond the room the margins leave with the document's fonts. A large title
// frees much room when it shrinks, so that a second refit would make other fonts.
void CheckManualSizeRefits(const RefitPage &page) {
  const struct {
    int width, height, extraX, extraY, titlePoints;
    bool refits;
  } cases[] = {
      {500, 400, 90, 0, 0, true},        // too wide by far
      {640, 480, -200, 60, 0, true},     // too tall by far
      {640, 480, -200, 60, 72, true},    // too tall, below a large title
      {700, 500, -100, -100, 0, false},  // fits
      {700, 500, 2, -100, 0, false},     // a little too wide: no refit, but the plot area shrinks
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.width);
    SCOPED_TRACE(c.titlePoints);
    page.prepare();
    PlotDocument &d = *g_DocTable[1];
    const bool titled = c.titlePoints > 0;
    std::snprintf(d.Title1, sizeof d.Title1, "%s", titled ? "Title" : "");
    if (titled) d.FontSlot[kFontTitle1].lfHeight = c.titlePoints;
    PixelCanvas canvas(c.width, c.height);
    const double ppiX = GetDeviceCaps(canvas.dc(), LOGPIXELSX), ppiY = GetDeviceCaps(canvas.dc(), LOGPIXELSY);
    d.UserSize = 1, d.PlotWidth = d.PlotHeight = 0.5;  // fits any of these pages: the document's own fonts
    ASSERT_TRUE(page.paint(canvas));
    const SlotFonts own = DrawnSlotFonts(d);
    const PageRoom room = page.room(own, c.width, c.height, titled);
    const double roomW = room.right - room.left, roomH = room.bottom - room.top;
    // Built from the measured room, the size misses it by the row's extra pixels, whatever the
    // margins come to.
    d.PlotWidth = (roomW + c.extraX) / ppiX, d.PlotHeight = (roomH + c.extraY) / ppiY;
    const double W = ppiX * d.PlotWidth, H = ppiY * d.PlotHeight;
    const double rw = c.width + 1, rh = c.height + 1;
    // Each denominator is the size plus its margins, so the margins cancel out: 500 wide with 90
    // extra gives 501 / 591 = 0.848, a refit, while 700 with 2 extra gives 701 / 703 = 0.997,
    // above the limit of 0.995.
    const double ratio = std::min(rw / (W + rw - roomW), rh / (H + rh - roomH));
    ASSERT_EQ(ratio < 0.995, c.refits) << ratio;
    const SlotFonts fonts = c.refits ? SlotFontsMadeAt(canvas.dc(), d, ratio) : own;
    const PageRoom left = page.room(fonts, c.width, c.height, titled);
    const double roomW1 = left.right - left.left, roomH1 = left.bottom - left.top;
    // New fonts change the margins, so the scale comes from the room they leave; a size that now
    // fits keeps scale 1.
    const double s = roomW1 < W || roomH1 < H ? std::min(roomW1 * 0.99 / W, roomH1 * 0.99 / H) : 1;
    // The second drawing starts from the record the first one left and must give the same result,
    // so the shrinking may not compound.
    for (int drawing = 1; drawing <= 2; ++drawing) {
      SCOPED_TRACE(drawing);
      ASSERT_TRUE(page.paint(canvas));
      EXPECT_TRUE(DrawnSlotFonts(d) == fonts);
      EXPECT_DOUBLE_EQ(d.Drawn.DrawScale, s);
      EXPECT_NEAR(d.Drawn.PlotRect[2] - d.Drawn.PlotRect[0], s * W, 1e-6);
      // PlotRect holds left, bottom, right, top with y growing downwards, so the height is bottom
      // minus top.
      EXPECT_NEAR(d.Drawn.PlotRect[1] - d.Drawn.PlotRect[3], s * H, 1e-6);
      EXPECT_NEAR((d.Drawn.PlotRect[0] + d.Drawn.PlotRect[2]) / 2, (left.left + left.right) / 2, 1e-6);
      EXPECT_NEAR((d.Drawn.PlotRect[1] + d.Drawn.PlotRect[3]) / 2, (left.top + left.bottom) / 2, 1e-6);
    }
  }
}

void CheckMagnifiedManualSize(const RefitPage &page, bool croppedAtMargins) {
  for (int crop : {0, 1}) {
    SCOPED_TRACE(crop);
    page.prepare();
    PlotDocument &d = *g_DocTable[1];
    d.UserSize = 1, d.PlotWidth = 2, d.PlotHeight = 1.5;
    d.CropPicture = crop;
    PixelCanvas canvas(900, 700);
    constexpr int kDotsPerInch = 200;
    const DrawRequest request = kv_MakeDrawRequest(
        1, canvas.dc(), canvas.dc(), RECT{0, 0, canvas.width(), canvas.height()}, DrawPurpose::Picture, kDotsPerInch);
    std::unique_ptr<const PlotDocument> final_record;
    ASSERT_TRUE(kv_DrawDocument(request, &final_record));
    const PlotDocument &drawn = *final_record;
    const PageRoom room = page.room(DrawnSlotFonts(drawn), canvas.width(), canvas.height(), false);
    const double W = d.PlotWidth * kDotsPerInch, H = d.PlotHeight * kDotsPerInch;
    const bool atMargins = crop != 0 && croppedAtMargins;
    EXPECT_NEAR(drawn.Drawn.PlotRect[0], atMargins ? room.left : (room.left + room.right - W) / 2, 1e-6);
    // Centred, the bottom edge lies half the height below the room's middle; at 200 dots an inch
    // the 1.5 inches are 300 pixels, so 150 below it.
    EXPECT_NEAR(drawn.Drawn.PlotRect[1], atMargins ? room.bottom : (room.top + room.bottom + H) / 2, 1e-6);
    EXPECT_NEAR(drawn.Drawn.PlotRect[2] - drawn.Drawn.PlotRect[0], W, 1e-6);
    EXPECT_NEAR(drawn.Drawn.PlotRect[1] - drawn.Drawn.PlotRect[3], H, 1e-6);
    EXPECT_DOUBLE_EQ(drawn.Drawn.DrawScale, 2);
  }
}
