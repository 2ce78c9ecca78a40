// Legends and labels of XY pages that must stand apart from what else is drawn, read back from the pixels: the legend
// of a triangle plot off the triangle, the labels meeting at a triangle's apex, legend symbols inside their rows, a
// note over the legend and a new note clear of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <array>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "annotations/note_position.h"
#include "axes/number_format.h"
#include "document_fixture.h"
#include "documents/data_blocks.h"
#include "documents/document_table.h"
#include "drawing/document_fonts.h"
#include "painter/draw_to_dc.h"
#include "pixel_canvas.h"
#include "text/note_chain.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);

// Pixels of a canvas that are not white.
struct Ink {
  int width = 0, height = 0;
  std::vector<bool> at;
  explicit Ink(const PixelCanvas &canvas) : width(canvas.width()), height(canvas.height()) {
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) at.push_back(canvas.at(x, y) != kWhite);
  }
  bool operator()(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height && at[y * width + x]; }
};

// The pixels inked in `with` and not in `without` within `reach` of the point.
std::vector<POINT> Difference(const Ink &with, const Ink &without, POINT around, int reach) {
  std::vector<POINT> found;
  for (int y = around.y - reach; y <= around.y + reach; ++y)
    for (int x = around.x - reach; x <= around.x + reach; ++x)
      if (with(x, y) && !without(x, y)) found.push_back(POINT{x, y});
  return found;
}

// Whether a pixel of one set lies on or next to a pixel of the other.
bool Touch(const std::vector<POINT> &a, const std::vector<POINT> &b) {
  for (const POINT &p : a)
    for (const POINT &q : b)
      if (std::abs(p.x - q.x) <= 1 && std::abs(p.y - q.y) <= 1) return true;
  return false;
}

std::string Text(const RECT &r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + " - " + std::to_string(r.right) + "," +
         std::to_string(r.bottom);
}

class LegendPicturesTest : public DocumentTest {
 protected:
  PlotDocument &doc() { return *g_DocTable[1]; }

  // Curves of ten points each on a scale; curve k (from 1) of colour colours[k - 1], its legend text and symbol.
  void MakeCurves(int scale, const std::vector<COLORREF> &colours, int symbol) {
    const int n = static_cast<int>(colours.size());
    int result = 0;
    kv_AllocateCurves(1, n, 10, result);
    ASSERT_NE(result, 0);
    PlotDocument &d = doc();
    d.ScaleType = static_cast<uint8_t>(scale);
    d.NumCurves = n;
    d.FirstCurveShown = 1, d.LastCurveShown = n;
    for (int k = 1; k <= n; ++k) {
      d.NumPoints[k] = 10;
      for (int i = 1; i <= 10; ++i) kv_X(d, i, k) = 2 * i, kv_Y(d, i, k) = 20 + k + i;
      d.LineType[k] = 1, d.LineWidth[k] = 10;
      d.SymbolType[k] = symbol + k - 1, d.SymbolSize[k] = 0;
      d.CurveColor[k] = static_cast<int32_t>(colours[k - 1]);
      d.CurveHidden[k] = 0;
      std::snprintf(d.Legend[k], sizeof d.Legend[k], "Curve %d", k);
    }
    d.DataXMin = d.Settled.YDataLow[1] = 0;
    d.DataXMax = d.Settled.YDataHigh[1] = 100;
    d.Title1[0] = d.Title2[0] = d.Title3[0] = d.Title4[0] = d.XAxis[0] = d.YAxis[1][0] = '\0';
    d.bkColor = d.bkPlotColor = static_cast<int32_t>(kWhite);
    d.LegendFlags = 1;
    d.LegendLocation[0] = d.LegendLocation[1] = 0, d.LegendAlignment = 0;
  }
  void Paint(PixelCanvas &canvas) {
    HDC dc = canvas.dc();
    FillRect(dc, std::array<RECT, 1>{RECT{0, 0, canvas.width(), canvas.height()}}.data(),
             static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    kv_DrawDocumentToDC(
        kv_MakeDrawRequest(1, dc, dc, RECT{0, 0, canvas.width() - 1, canvas.height() - 1}, DrawPurpose::Window));
  }
  // The ink of the document drawn into a canvas of the size.
  Ink Painted(int width, int height) {
    PixelCanvas canvas(width, height);
    Paint(canvas);
    return Ink(canvas);
  }
};

// Wherever its fractions of the plot rectangle put it, a triangle plot's legend stands clear of the triangle and all
// drawn with it (tick labels, title): none of the pixels the page inks without a legend lies in the legend's box. A
// legend that keeps clear where it stands stays there.
TEST_F(LegendPicturesTest, ATriangleLegendStandsClearOfTheTriangle) {
  const struct Case {
    const char *name;
    int width, height;
    double inchesWide, inchesHigh, x, y;
    int alignment;
  } cases[] = {
      {"fixed, top left", 640, 480, 2, 1.5, 0, 0, 0},  {"fixed, top middle", 640, 480, 2, 1.5, 0.5, 0, 1},
      {"fixed, top right", 640, 480, 2, 1.5, 1, 0, 2}, {"window, top left", 400, 300, 0, 0, 0, 0, 0},
      {"window, middle", 400, 300, 0, 0, 0.5, 0.5, 5}, {"fixed, small font", 640, 480, 2, 1.5, 0.3, 0.6, 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    MakeCurves(14, {RGB(255, 0, 0)}, 1);
    PlotDocument &d = doc();
    std::strcpy(d.Title1, "Soil texture");
    std::strcpy(d.Legend[1], "Samples of the survey");
    d.UserSize = c.inchesWide > 0 ? 1 : 0, d.PlotWidth = c.inchesWide, d.PlotHeight = c.inchesHigh;
    d.LegendLocation[0] = c.x, d.LegendLocation[1] = c.y, d.LegendAlignment = c.alignment;
    d.LegendFlags = 1 | 4;
    const Ink bare = Painted(c.width, c.height);
    d.LegendFlags = 1;
    const Ink shown = Painted(c.width, c.height);
    const RECT box = d.Drawn.LegendBox;
    ASSERT_GT(box.right, box.left);
    int covered = 0;
    for (int y = box.top; y <= box.bottom; ++y)
      for (int x = box.left; x <= box.right; ++x) covered += bare(x, y) ? 1 : 0;
    EXPECT_EQ(covered, 0) << "the legend at " << Text(box) << " covers the triangle";
    EXPECT_TRUE(shown(box.left, (box.top + box.bottom) / 2)) << "no frame at the legend's box";
  }
  // Right of the plot rectangle by one character the legend is clear of the triangle: it stays.
  PlotDocument &d = doc();
  d.UserSize = 1, d.PlotWidth = 2, d.PlotHeight = 1.5;
  d.LegendLocation[0] = 2, d.LegendLocation[1] = 0, d.LegendAlignment = 0;
  Painted(640, 480);
  EXPECT_EQ(d.Drawn.LegendBox.left, static_cast<LONG>(d.Drawn.PlotRect[2]) + d.Drawn.FontCharWidth[kFontNumbers]);
  EXPECT_EQ(d.Drawn.LegendBox.top, static_cast<LONG>(d.Drawn.PlotRect[3]));
}

// The two tick labels at the apex of a triangle plot, "100" of the right side and "0" of the left side, stand apart
// where the labels are large beside short ticks: no pixel of one touches the other. The left side's labels are what
// the page loses without their numbers (their number format alone leaves the layout as it is); the apex "100" is what
// that page loses when the corner labels are left out (as the feldspar diagram does).
TEST_F(LegendPicturesTest, TheLabelsAtATrianglesApexStandApart) {
  MakeCurves(14, {RGB(255, 0, 0)}, 1);
  PlotDocument &d = doc();
  d.LegendFlags = 4;
  d.UserSize = 1, d.PlotWidth = 3, d.PlotHeight = 2.5;
  d.TickLength = 10;
  d.FontSlot[kFontNumbers].lfHeight = 24;
  d.NumberFormatX = d.NumberFormatY = d.NumberFormatZ = kFormatDefault;
  const Ink all = Painted(640, 480);
  d.NumberFormatZ = kFormatNone;
  const Ink withoutLeft = Painted(640, 480);
  d.TriangleOptions = 32;
  const Ink withoutCorners = Painted(640, 480);
  const POINT apex{static_cast<LONG>((d.Drawn.PlotRect[0] + d.Drawn.PlotRect[2]) / 2),
                   static_cast<LONG>(d.Drawn.PlotRect[3])};
  const int reach =
      static_cast<int>(d.Drawn.PlotRect[2] - d.Drawn.PlotRect[0]) / 10;  // half the distance between two ticks
  const std::vector<POINT> zero = Difference(all, withoutLeft, apex, reach),
                           hundred = Difference(withoutLeft, withoutCorners, apex, reach);
  ASSERT_FALSE(zero.empty());
  ASSERT_FALSE(hundred.empty());
  EXPECT_FALSE(Touch(zero, hundred));
}

// Each legend symbol stays inside its row on a page so tall that an automatic symbol (a fortieth of the plot's
// shorter side) outgrows a Legend line: the samples are the curves' own size, and the rows grow to hold them, so the
// symbols of neighbouring entries do not meet.
TEST_F(LegendPicturesTest, LegendSymbolsStayInsideTheirRows) {
  const std::vector<COLORREF> colours{RGB(255, 0, 0), RGB(0, 0, 255), RGB(0, 160, 0)};
  MakeCurves(1, colours, 2);
  PlotDocument &d = doc();
  d.NumLegendSymbols = 1;
  PixelCanvas canvas(900, 1000);
  Paint(canvas);
  const RECT box = d.Drawn.LegendBox;
  ASSERT_GT(box.bottom, box.top);
  const int row = d.Drawn.FontLineHeight[kFontLegend];
  const double automatic =
      std::min(d.Drawn.PlotRect[1] - d.Drawn.PlotRect[3], d.Drawn.PlotRect[2] - d.Drawn.PlotRect[0]) / 40;
  ASSERT_GT(automatic, row) << "the symbols on the curves are not taller than a row";
  std::vector<RECT> symbols;
  for (COLORREF colour : colours) {
    RECT s{1 << 20, 1 << 20, -1, -1};
    for (int y = box.top; y <= box.bottom; ++y)
      for (int x = box.left; x <= box.right; ++x)
        if (canvas.at(x, y) == colour)
          s = RECT{std::min<LONG>(s.left, x), std::min<LONG>(s.top, y), std::max<LONG>(s.right, x),
                   std::max<LONG>(s.bottom, y)};
    ASSERT_LE(s.top, s.bottom) << "no sample of colour " << colour;
    EXPECT_NEAR(s.bottom - s.top + 1, automatic, 2) << Text(s);
    symbols.push_back(s);
  }
  for (size_t k = 1; k < symbols.size(); ++k) EXPECT_LT(symbols[k - 1].bottom, symbols[k].top) << k;
}

bool Meet(const RECT &a, const RECT &b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// A note has no background unless it is set opaque: at the plot's top-left corner, over the legend, every pixel the
// legend inks under the note's box stays inked. An opaque note hides the legend under its box.
TEST_F(LegendPicturesTest, ANoteOverTheLegendHidesItOnlyWhenOpaque) {
  constexpr COLORREF kRed = RGB(255, 0, 0), kBlue = RGB(0, 0, 255);
  for (const bool opaque : {false, true}) {
    SCOPED_TRACE(opaque ? "opaque" : "clear");
    MakeCurves(1, {kRed, kBlue}, 0);
    PlotDocument &d = doc();
    d.FontColor[kFontLegend] = static_cast<int32_t>(kBlue);
    const Ink bare = Painted(640, 480);
    uint32_t handle = 0;
    int count = 0;
    ASSERT_GT(kv_AddNote(1, handle, count), 0);
    NoteRecord &note = *kv_NoteAt(handle);
    std::strcpy(note.Text, "Resonance");
    note.Flags = kNoteHasText | (opaque ? kNoteOpaque : 0);  // plot space 0, 0, anchored at its top left
    PixelCanvas canvas(640, 480);
    Paint(canvas);
    const RECT box = kv_DrawnNoteBox(d, handle);
    ASSERT_TRUE(Meet(box, d.Drawn.LegendBox))
        << "the note at " << Text(box) << " is off the legend at " << Text(d.Drawn.LegendBox);
    // Kept: still inked; shown: still in the legend's blue (the note's own black text may cover a legend pixel).
    int legendInk = 0, kept = 0, shown = 0;
    for (int y = box.top + 1; y < box.bottom; ++y)
      for (int x = box.left + 1; x < box.right; ++x) {
        if (!bare(x, y)) continue;
        ++legendInk;
        const COLORREF p = canvas.at(x, y);
        kept += p != kWhite;
        shown += GetBValue(p) > GetRValue(p) + 60;
      }
    ASSERT_GT(legendInk, 0) << "no legend under the note";
    if (opaque)
      EXPECT_LT(shown, legendInk / 10) << "the opaque note shows the legend under it";
    else
      EXPECT_EQ(kept, legendInk) << "the note erased legend pixels under it";
    kv_RemoveNote(d, handle, true);
  }
}

// A note added as the note dialog adds one stands clear of the legend at its place (the plot's top left, where a new
// document has it), in the Note font of a new document and in a 20-point one: the legend's pixels are as they were
// without the note, and the note's words are drawn.
TEST_F(LegendPicturesTest, ANewNoteStandsClearOfTheLegend) {
  for (const int points : {0, 20}) {
    SCOPED_TRACE(points);
    MakeCurves(1, {RGB(255, 0, 0), RGB(0, 0, 255)}, 0);
    PlotDocument &d = doc();
    if (points > 0) d.FontSlot[kFontNote].lfHeight = points;
    PixelCanvas before(640, 480);
    Paint(before);
    const RECT legend = d.Drawn.LegendBox;
    ASSERT_LT(legend.left, legend.right);
    uint32_t handle = 0;
    int count = 0;
    ASSERT_GT(kv_AddNote(1, handle, count), 0);
    NoteRecord &note = *kv_NoteAt(handle);
    kv_PlaceNewNote(d, note);
    std::strcpy(note.Text, "Resonance");
    note.Flags |= kNoteHasText;
    PixelCanvas after(640, 480);
    Paint(after);
    const RECT box = kv_DrawnNoteBox(d, handle);
    EXPECT_FALSE(Meet(box, legend)) << "the note at " << Text(box) << " covers the legend at " << Text(legend);
    int changed = 0, noteInk = 0;
    for (int y = legend.top; y <= legend.bottom; ++y)
      for (int x = legend.left; x <= legend.right; ++x) changed += before.at(x, y) != after.at(x, y);
    for (int y = box.top + 1; y < box.bottom; ++y)
      for (int x = box.left + 1; x < box.right; ++x) noteInk += after.at(x, y) != before.at(x, y);
    EXPECT_EQ(changed, 0) << "legend pixels changed by the note";
    EXPECT_GT(noteInk, 20) << "the note's words are not drawn";
    kv_RemoveNote(d, handle, true);
  }
}

}  // namespace
