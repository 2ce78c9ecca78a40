// Plot texts and symbols on a 1920 x 1080 32-bit DIB section: 100,000 formatted texts measured and drawn, next to
// the same plain texts through bare TextOutA and GetTextExtentPoint32A; 1,000,000 plot symbols (outlined squares,
// filled circles, blended symbols and dingbat glyphs) next to bare Cairo stroking as many squares.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <cstdio>
#include <cstring>
#include <random>
#include <vector>

#include "documents/document_table.h"
#include "drawing/antialias.h"
#include "drawing/formatted_text.h"
#include "drawing/line_state.h"
#include "drawing/plot_symbols.h"
#include "support/output_kind.h"
#include "dib_surface.h"
#include "winport.h"

namespace {

constexpr int kWidth = 1920, kHeight = 1080;
constexpr int kTexts = 100000;
constexpr int kSymbols = 1000000;

// Texts draw with a transparent background.
struct Surface : DibSurface {
  Surface() : DibSurface(kWidth, kHeight) { SetBkMode(dc, TRANSPARENT); }
};

// The fixed seed gives the same positions for the same n, so a benchmark and its bare reference
// draw at identical places. The distributions include both ends, hence the - 1: x runs from 0 to
// 1919 and y from 0 to 1079.
std::vector<POINT> Points(int n) {
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> x(0, kWidth - 1), y(0, kHeight - 1);
  std::vector<POINT> pts(n);
  for (POINT &p : pts) p = {x(rng), y(rng)};
  return pts;
}

// Tick labels and titles as a plot writes them: plain numbers, and texts with groups.
const char *const kPlain[] = {"0.25", "1000", "-3.5e-05", "Frequency (MHz)"};
// Both text lists need at least four entries, as the loops pick from them with i % 4.
const char *const kFormatted[] = {"10{\\u-3}", "H{\\d2}O", "{\\sa} = {\\b0.5}", "Gain (dB)\\nOutput"};

// Argument 0 takes the plain texts and 1 those with groups. Each text goes through
// kv_DrawFormattedText twice, with only the last but one argument changed from 0 to 1, to match
// the measuring and drawing pair in BareTextOut.
void FormattedTexts(benchmark::State &state) {
  Surface s;
  PlotDocument doc{};
  DrawContext drawing(kv_ScreenRequest(s.dc), doc);  // no document: no links are recorded
  // A negative height asks for a character height of 13 pixels, without the internal leading that
  // a positive one would include.
  HFONT font = CreateFontA(-13, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
  const std::vector<POINT> at = Points(kTexts);
  for (auto _ : state) {
    for (int i = 0; i < kTexts; ++i) {
      const char *text = state.range(0) ? kFormatted[i % 4] : kPlain[i % 4];
      SIZE size{};
      kv_DrawFormattedText(drawing, s.dc, s.dc, text, std::strlen(text), font, 0, at[i].x, at[i].y, kAlignMiddle,
                           kAlignTop, size, 0, 0);
      kv_DrawFormattedText(drawing, s.dc, s.dc, text, std::strlen(text), font, 0, at[i].x, at[i].y, kAlignMiddle,
                           kAlignTop, size, 1, 0);
    }
  }
  // A font must not be deleted while it is selected into a DC, so a stock font takes its place
  // first.
  SelectObject(s.dc, GetStockObject(SYSTEM_FONT));
  DeleteObject(font);
  state.SetItemsProcessed(state.iterations() * kTexts);
}
BENCHMARK(FormattedTexts)->Arg(0)->Arg(1)->ArgName("groups")->Unit(benchmark::kMillisecond);

void BareTextOut(benchmark::State &state) {
  Surface s;
  HFONT font = CreateFontA(-13, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
  SelectObject(s.dc, font);
  // Puts each point at the middle of the text's top edge, as kAlignMiddle and kAlignTop do in
  // FormattedTexts, so both cover the same area of the surface.
  SetTextAlign(s.dc, TA_CENTER | TA_TOP);
  const std::vector<POINT> at = Points(kTexts);
  for (auto _ : state) {
    for (int i = 0; i < kTexts; ++i) {
      const char *text = kPlain[i % 4];
      SIZE size{};
      GetTextExtentPoint32A(s.dc, text, static_cast<int>(std::strlen(text)), &size);
      TextOutA(s.dc, at[i].x, at[i].y, text, static_cast<int>(std::strlen(text)));
    }
  }
  SelectObject(s.dc, GetStockObject(SYSTEM_FONT));
  DeleteObject(font);
  state.SetItemsProcessed(state.iterations() * kTexts);
}
BENCHMARK(BareTextOut)->Unit(benchmark::kMillisecond);

// Symbols: 5 outlined square, 288 filled circle, 261 a filled square blended at half opacity, 512 + 110 a glyph.
void PlotSymbols(benchmark::State &state) {
  Surface s;
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 255));
  HBRUSH brush = CreateSolidBrush(RGB(255, 0, 0));
  const std::vector<POINT> at = Points(kSymbols);
  PlotDocument doc{};
  DrawContext drawing(kv_ScreenRequest(s.dc), doc);
  drawing.lines.symbolCode = static_cast<int32_t>(state.range(0));
  drawing.lines.symbolSize = 9;
  // Only code 261 is drawn at 50, which makes it the blending case; the others use 100.
  drawing.lines.symbolOpacity = drawing.lines.symbolCode == 261 ? 50 : 100;
  for (auto _ : state) {
    // Selected again in each iteration, so every pass starts with this pen and brush whatever the
    // last one left in the DC.
    SelectObject(s.dc, pen);
    SelectObject(s.dc, brush);
    // All the points go in with one call, so the cost per symbol includes no separate call from
    // here.
    kv_DrawPlotSymbol(drawing, s.dc, s.dc, at.data(), kSymbols, 0);
  }
  // Stock objects replace the pen and brush so that neither is still selected when it is deleted.
  SelectObject(s.dc, GetStockObject(BLACK_PEN));
  SelectObject(s.dc, GetStockObject(WHITE_BRUSH));
  DeleteObject(pen);
  DeleteObject(brush);
  state.SetItemsProcessed(state.iterations() * kSymbols);
}
BENCHMARK(PlotSymbols)->Arg(5)->Arg(288)->Arg(261)->Arg(512 + 110)->ArgName("code")->Unit(benchmark::kMillisecond);

void BareCairoSquares(benchmark::State &state) {
  cairo_surface_t *surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
  cairo_t *cr = cairo_create(surface);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  cairo_set_line_width(cr, 1);
  cairo_set_source_rgb(cr, 0, 0, 1);
  const std::vector<POINT> at = Points(kSymbols);
  for (auto _ : state) {
    for (const POINT &p : at) {
      // The half-pixel shift centres the 1-pixel line on pixel centres. For p.x = 100 the sides
      // lie at 96.5 and 104.5 and cover pixels 96 to 104, nine across, matching symbolSize 9 in
      // PlotSymbols.
      cairo_rectangle(cr, p.x - 4 + 0.5, p.y - 4 + 0.5, 8, 8);
      // Stroking clears the path, so each square is rasterised alone instead of piling up into one
      // path of a million.
      cairo_stroke(cr);
    }
    // Flushing inside the loop counts any drawing Cairo still has pending in the measured time.
    cairo_surface_flush(surface);
  }
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  state.SetItemsProcessed(state.iterations() * kSymbols);
}
BENCHMARK(BareCairoSquares)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
