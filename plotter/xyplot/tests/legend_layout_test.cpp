/*
 * Tests how the legend is laid out: which texts become entries, how they break into columns, how
 * large the box gets and where it lands, and how large an automatic symbol is. The fixture pins
 * the row height and character widths, so box sizes can be worked out by hand, while text widths
 * are measured with the real Legend font. A test changes the document and the fixture's texts,
 * then calls Layout, which builds a fresh context from both. The entry count is read back from the
 * document, the rest from the returned layout.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <initializer_list>

#include "document_fixture.h"
#include "documents/document_table.h"
#include "drawing/document_fonts.h"
#include "drawing/formatted_text.h"
#include "drawing/draw_context.h"
#include "pixel_canvas.h"
#include "xyplot/legend_layout.h"

namespace {

// Row height, character width and the sample width handed to kv_LayoutLegend. The three values
// differ, so a mix-up between them shows in the sums.
constexpr int kRow = 16, kChar = 7, kSample = 48;

// Document 1 with its fonts made for a canvas, legend metrics pinned to 16 and 7, the plot rectangle from 100 to
// 500 across and 80 to 380 down, and no legend texts.
class LegendLayoutTest : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    PlotDocument &d = doc();
    const RECT rect{0, 0, canvas_.width() - 1, canvas_.height() - 1};
    fonts_ = std::make_unique<DrawContext>(canvas_.windowRequest(rect), d);
    kv_MakeFonts(*fonts_, canvas_.dc(), canvas_.dc(), rect);
    // Pinned after the fonts are made, because the metrics that come with the real fonts would
    // otherwise replace these values.
    d.Drawn.FontLineHeight[kFontLegend] = kRow;
    d.Drawn.FontLineSpan[kFontLegend] = kRow;
    d.Drawn.FontCharWidth[kFontLegend] = kChar;
    // The numbers font gets other metrics than the Legend font, so the position test can tell
    // which of the two is used outside the plot.
    d.Drawn.FontLineHeight[kFontNumbers] = 10;
    d.Drawn.FontCharWidth[kFontNumbers] = 5;
    d.Drawn.PlotRect[0] = 100, d.Drawn.PlotRect[1] = 380, d.Drawn.PlotRect[2] = 500, d.Drawn.PlotRect[3] = 80;
    d.ScaleType = 1;
    // Twenty curves are more than any test has texts for; those without a text add no entry.
    d.NumCurves = 20;
    d.FirstCurveShown = 1, d.LastCurveShown = 20;
    d.LegendFlags = 0;
    d.MaxLegendRows = 10;
    d.LegendAlignment = 0;
    d.LegendLocation[0] = d.LegendLocation[1] = 0;
    d.NumFillRegions = d.NumRefLines = 0;
    texts_ = {};
  }
  void TearDown() override {
    kv_DeleteDocumentFonts(*fonts_, canvas_.dc(), canvas_.dc());
    DocumentTest::TearDown();
  }
  PlotDocument &doc() { return *g_DocTable[1]; }

  // Fills from index 1, as index 0 holds the heading. Texts beyond the list keep their old
  // content, so a test that calls this repeatedly clears texts_ first.
  void Legends(std::initializer_list<const char *> texts) {
    int k = 1;
    for (const char *t : texts) std::strcpy(texts_.Legend[k++], t);
  }
  // The widest line of a text in the Legend font, each line measured on its own.
  int Width(const char *text) {
    // Lines are separated by the two characters backslash and n, not by a newline. For "b\\nb\\nb"
    // in the source the loop measures three single letters and returns the widest; the last line
    // has no separator and ends the loop.
    int widest = 0;
    for (const char *line = text;;) {
      const char *cut = std::strstr(line, "\\n");
      const size_t n = cut != nullptr ? static_cast<size_t>(cut - line) : std::strlen(line);
      SIZE size{0, 0};
      // The length is passed because the text runs on past the separator; without it the following
      // lines would be measured too.
      kv_DrawFormattedText(*fonts_, canvas_.dc(), canvas_.dc(), line, n,
                           kv_HandleFrom<HFONT>(doc().Drawn.FontHandle[kFontLegend]), 0, 0, 0, kAlignMiddle, kAlignTop,
                           size, 0, 0);
      widest = std::max<int>(widest, size.cx);
      if (cut == nullptr) return widest;
      line = cut + 2;
    }
  }
  // The layout of the fixture's legend texts on a 96-dpi display.
  LegendLayout Layout() {
    DrawRequest request;
    request.document = 1;
    request.target = request.reference = canvas_.dc();
    // 640 pixels at 96 to the inch, with the width given in millimetres: 640 x 25.4 / 96 is about
    // 169.3.
    request.device.metrics = {640, 640 * 25.4 / 96, 96, 96};
    DrawContext context(request, doc());
    // The layout takes legend and reference line texts from the context, so texts set in the
    // fixture have no effect until they are copied here.
    context.texts = texts_;
    LegendLayout layout{};
    kv_LayoutLegend(context, kSample, layout);
    return layout;
  }

  PixelCanvas canvas_{640, 480};
  std::unique_ptr<DrawContext> fonts_;  // the document window's drawing the fonts are made for
  DrawTexts texts_{};
};

TEST_F(LegendLayoutTest, OneColumnWithAHeadingSizesTheBoxAndAlignsItsMiddleLeft) {
  std::strcpy(texts_.Legend[0], "Signals");
  Legends({"First", "Second curve", "Third"});
  PlotDocument &d = doc();
  d.NumCurves = d.LastCurveShown = 3;
  // Fractions of the plot rectangle, counted from its top left: 100 + 1.0 x 400 and 80 + 0.4 x
  // 300.
  d.LegendLocation[0] = 1.0, d.LegendLocation[1] = 0.4;  // (500, 200)
  d.LegendAlignment = 4;
  const LegendLayout l = Layout();
  // The heading counts as an entry beside the three curves, but not as a row.
  EXPECT_EQ(d.Drawn.NumLegendEntries, 4);
  EXPECT_EQ(l.ColumnCount, 1);
  EXPECT_EQ(l.Rows, 3);
  EXPECT_EQ(l.ColumnHeight, 3 * kRow);
  const int widest = std::max({Width("First"), Width("Second curve"), Width("Third")});
  EXPECT_EQ(l.ColumnWidths[1], widest);
  EXPECT_EQ(l.HeadingWidth, Width("Signals"));
  // The heading and the sample with its text compete for the width; the wider one sets it, with a
  // character of margin on both sides.
  const int w = 2 * kChar + std::max(kSample + kChar + widest, Width("Signals"));
  // Two rows beyond the three entries, one for the heading and one for the margins, give 5 x 16 =
  // 80. Centred on 200, the box runs from 160 to 240.
  const int h = 2 * kRow + 3 * kRow;
  EXPECT_EQ(l.Box.left, 500);
  EXPECT_EQ(l.Box.top, 200 - h / 2);
  EXPECT_EQ(l.Box.right, 500 + w);
  EXPECT_EQ(l.Box.bottom, 200 - h / 2 + h);
}

TEST_F(LegendLayoutTest, ColumnsBreakAtTheRowLimitBeforeAnEntryIsPlaced) {
  struct {
    const char *name;
    int maxRows;
    std::initializer_list<const char *> texts;
    // Here rows means the entries in the last column and columnHeight the tallest column. Twelve
    // entries at five a column split 5, 5 and 2. With a limit of 2, "a" leaves room, so the
    // three-line entry still joins it and makes 4 rows; "c" then opens a new column.
    int columns, rows, columnHeight;
  } cases[] = {
      {"twelve entries, five rows", 5, {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l"}, 3, 2, 5 * kRow},
      {"a three-line entry carries its column past the limit", 2, {"a", "b\\nb\\nb", "c"}, 2, 1, 4 * kRow},
      {"no limit stored: ten rows", 0, {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k"}, 2, 1, 10 * kRow},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    texts_ = {};
    Legends(c.texts);
    doc().MaxLegendRows = c.maxRows;
    const LegendLayout l = Layout();
    EXPECT_EQ(l.ColumnCount, c.columns);
    EXPECT_EQ(l.Rows, c.rows);
    EXPECT_EQ(l.ColumnHeight, c.columnHeight);
    EXPECT_EQ(doc().MaxLegendRows, c.maxRows);  // the record keeps the user's limit
    // One character separates neighbouring columns, and the margins take three characters instead
    // of the two of a single column. Three columns come to 14 + 3 x 55 + 21 = 200 plus the text
    // widths.
    int w = (c.columns - 1) * kChar;
    for (int k = 1; k <= c.columns; ++k) w += kSample + kChar + l.ColumnWidths[k];
    EXPECT_EQ(l.Box.right - l.Box.left, w + 3 * kChar);
    // Without a heading just the margin row is added: five rows give 16 + 80 = 96.
    EXPECT_EQ(l.Box.bottom - l.Box.top, kRow + c.columnHeight);
  }
}

TEST_F(LegendLayoutTest, EntriesComeOnlyFromShownTextsOfCurvesFillsAndReferenceLines) {
  PlotDocument &d = doc();
  struct {
    const char *name;
    // The lambdas capture nothing, so they convert to plain function pointers; they get the
    // document and the texts as arguments.
    void (*setUp)(PlotDocument &, DrawTexts &);
    int entries;
  } cases[] = {
      {"plain curves", [](PlotDocument &, DrawTexts &) {}, 3},
      {"hidden legend", [](PlotDocument &p, DrawTexts &) { p.LegendFlags = 4; }, 0},
      {"hidden curve, hidden entry, error values",
       [](PlotDocument &p, DrawTexts &) { p.CurveHidden[1] = 1, p.HideLegendEntry[2] = 1, p.HoldsErrorValues[3] = 1; },
       0},
      {"curves before the first shown", [](PlotDocument &p, DrawTexts &) { p.FirstCurveShown = 3; }, 1},
      {"a fill to Yref with both texts",
       [](PlotDocument &p, DrawTexts &) {
         p.NumFillRegions = 1;
         // A negative second curve marks a fill to a reference value, which has a text for either
         // side: three curves and two texts make 5.
         p.FillRegions[1].FirstCurve = 1, p.FillRegions[1].SecondCurve = -2;
         std::strcpy(p.FillLabel[1][1], "above"), std::strcpy(p.FillLabel[1][2], "below");
       },
       5},
      {"a fill between curves has its first text only",
       [](PlotDocument &p, DrawTexts &) {
         p.NumFillRegions = 1;
         p.FillRegions[1].FirstCurve = 1, p.FillRegions[1].SecondCurve = 2;
         std::strcpy(p.FillLabel[1][1], "between"), std::strcpy(p.FillLabel[1][2], "ignored");
       },
       4},
      {"fills of a bar chart",
       [](PlotDocument &p, DrawTexts &) {
         // On this scale type the fill's text is left out, so the three curves remain.
         p.ScaleType = 9, p.NumFillRegions = 1, p.FillRegions[1].FirstCurve = 1;
         std::strcpy(p.FillLabel[1][1], "bars");
       },
       3},
      {"a labelled reference line",
       [](PlotDocument &p, DrawTexts &t) {
         // Flag 0x2 alone brings the line into the legend; with 0x4 added it stays out, so two
         // lines add one entry.
         p.NumRefLines = 2, p.RefLines[1].RefLineFlags = 0x2, p.RefLines[2].RefLineFlags = 0x2 | 0x4;
         std::strcpy(t.RefLine[1], "limit"), std::strcpy(t.RefLine[2], "on the plot");
       },
       4},
      {"reference lines of a triangle plot",
       [](PlotDocument &p, DrawTexts &t) {
         p.ScaleType = 14, p.NumRefLines = 1, p.RefLines[1].RefLineFlags = 0x2;
         std::strcpy(t.RefLine[1], "limit");
       },
       3},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs a fresh document: the error-value mark set on curve 3 by one case would
    // otherwise remove the single entry the next one expects.
    SetUp();
    Legends({"one", "two", "three"});
    std::memset(texts_.Legend[4], ' ', sizeof texts_.Legend[4]);  // blank: no entry
    // The fourth curve is within the shown range, so its blank text is what keeps it out of the
    // count.
    d.NumCurves = d.LastCurveShown = 4;
    c.setUp(d, texts_);
    const LegendLayout l = Layout();
    EXPECT_EQ(d.Drawn.NumLegendEntries, c.entries);
    if (c.entries == 0) { EXPECT_EQ(l.Box.right, 0); }
    kv_DeleteDocumentFonts(*fonts_, canvas_.dc(), canvas_.dc());
  }
}

TEST_F(LegendLayoutTest, PositionsOutsideThePlotCountNumberCharactersAndAlignmentMovesTheBox) {
  Legends({"x"});
  PlotDocument &d = doc();
  d.NumCurves = d.LastCurveShown = 1;
  d.LegendLocation[0] = 1.5, d.LegendLocation[1] = -2;  // 500 + 0.5 x 5, 80 - 2 x 10
  // Within 0 to 1 a position is a fraction of the plot; beyond that the excess counts characters
  // of the numbers font. Across this gives 502.5, which is cut to 502.
  const POINT p = kv_LegendPosToDevice(d);
  EXPECT_EQ(p.x, 502);
  EXPECT_EQ(p.y, 60);
  // The same point now fixes the box's right and bottom edges, so the box extends left and up from
  // it.
  d.LegendAlignment = 10;  // right, bottom
  const LegendLayout l = Layout();
  EXPECT_EQ(l.Box.right, 502);
  EXPECT_EQ(l.Box.bottom, 60);
}

// An automatic legend symbol keeps its inches on a magnified bitmap as the curve's symbols do: the plot height and
// the drawing's scale both grow with the magnification, which is taken out once.
TEST_F(LegendLayoutTest, AutomaticSymbolsKeepTheirInchesOnMagnifiedBitmaps) {
  doc().Drawn.FontLineHeight[kFontLegend] = 200;  // a row tall enough not to cap the symbols
  // A stored size of 0 asks for the automatic one, a fortieth of the plot's shorter side.
  doc().SymbolSize[1] = 0;
  doc().SymbolUnits = 0;
  const struct {
    int resolution;
    double scale;
    int size;
  } cases[] = {
      {0, 1, 10},       // 400 / 40
      {300, 3, 30},     // three times the plain picture's 10
      {200, 2, 20},     // twice
      {150, 1.5, 15},   // 600 / 40
      {101, 1.01, 10},  // 404 / 40, no pixel lost: not 10.2 rounded to 10, divided by 1.01 and truncated to 9
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.resolution);
    // The plot 6 inches wide and 4 high on a 100-dpi base.
    doc().Drawn.PlotRect[0] = 100, doc().Drawn.PlotRect[2] = 100 + 600 * c.scale;
    // The height stays the shorter side at each scale, so it decides the size: at 1.5 it is 600,
    // and 600 / 40 = 15.
    doc().Drawn.PlotRect[1] = 80 + 400 * c.scale, doc().Drawn.PlotRect[3] = 80;
    DrawRequest request;
    request.document = 1;
    request.target = request.reference = canvas_.dc();
    request.device.metrics = {1000, 254.0, 100, 100};
    request.device.hiDpiResolution = c.resolution;
    DrawContext context(request, doc());
    // The scale is set by hand because the request carries just the resolution; the two must
    // agree, as 300 does with 3 on the 100-dpi base.
    context.layout.scale = c.scale;
    EXPECT_EQ(kv_LegendSymbolSize(context, 1), c.size);
  }
}

}  // namespace
