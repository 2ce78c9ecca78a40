// Printing to PDF under a clip of many boxes, as a labelled contour page prints: a page of 600 dots per inch whose
// clip is the plot less three slanted label boxes on each of twenty long lines (thousands of boxes, one per pixel
// row and edge), each line drawn under it with its end pixel and followed by its labels under the plain plot, written
// to a file. Next to it in the same run, bare Cairo draws the same lines, end pixels and labels under the same clip
// (its boxes as one path) into a PDF surface of the same page size, written to a file.
#include <benchmark/benchmark.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "winport.h"

namespace {

constexpr int kLines = 20, kPoints = 200;
constexpr int kLabelsAt[] = {40, 100, 160};
constexpr RECT kPlot{600, 600, 4200, 3300};  // 6 x 4.5 inches from one inch in, in pixels of 600 dots an inch
constexpr double kDpi = 600;
constexpr int kPenWidth = 4;

POINT LinePoint(int k, int i) {
  return POINT{600 + i * 18, static_cast<LONG>(700 + k * 130 + 30 * std::sin(i / 20.0 + k))};
}

// The corners of the box turned along line `k` where its label at point `at` goes.
std::vector<POINT> LabelBox(int k, int at) {
  const POINT centre = LinePoint(k, at);
  const double c = std::cos(0.3), s = std::sin(0.3), u[4] = {-120, 120, 120, -120}, v[4] = {-40, -40, 40, 40};
  std::vector<POINT> corners(4);
  for (int i = 0; i < 4; ++i)
    corners[i] =
        POINT{static_cast<LONG>(centre.x + u[i] * c - v[i] * s), static_cast<LONG>(centre.y + u[i] * s + v[i] * c)};
  return corners;
}

// The plot less the label boxes.
HRGN HoledClip() {
  HRGN clip = CreateRectRgnIndirect(&kPlot);
  for (int k = 0; k < kLines; ++k)
    for (int at : kLabelsAt) {
      const std::vector<POINT> corners = LabelBox(k, at);
      HRGN hole = CreatePolygonRgn(corners.data(), 4, WINDING);
      CombineRgn(clip, clip, hole, RGN_DIFF);
      DeleteObject(hole);
    }
  return clip;
}

// The clip's area as boxes that do not overlap: each band of equal rows split at the clip's edges. The pixels inside
// are those the region itself says are inside.
std::vector<RECT> ClipBoxes(HRGN clip) {
  std::vector<RECT> holeBounds;
  for (int k = 0; k < kLines; ++k)
    for (int at : kLabelsAt) {
      RECT b{kPlot.right, kPlot.bottom, kPlot.left, kPlot.top};
      for (const POINT &p : LabelBox(k, at)) {
        b.left = std::min(b.left, p.x - 1), b.top = std::min(b.top, p.y - 1);
        b.right = std::max(b.right, p.x + 2), b.bottom = std::max(b.bottom, p.y + 2);
      }
      holeBounds.push_back(b);
    }
  std::vector<RECT> boxes;
  std::vector<bool> inside(kPlot.right - kPlot.left);
  std::vector<std::pair<LONG, LONG>> runs, bandRuns;
  LONG bandTop = kPlot.top;
  const auto closeBand = [&](LONG bottom) {
    for (const auto &[left, right] : bandRuns) boxes.push_back(RECT{left, bandTop, right, bottom});
  };
  for (LONG y = kPlot.top; y < kPlot.bottom; ++y) {
    inside.assign(inside.size(), true);
    for (const RECT &b : holeBounds)
      if (y >= b.top && y < b.bottom)
        for (LONG x = std::max(b.left, kPlot.left); x < std::min(b.right, kPlot.right); ++x)
          inside[x - kPlot.left] = PtInRegion(clip, x, y) != FALSE;
    runs.clear();
    for (LONG x = kPlot.left; x < kPlot.right; ++x) {
      if (!inside[x - kPlot.left]) continue;
      if (runs.empty() || runs.back().second != x) runs.emplace_back(x, x);
      runs.back().second = x + 1;
    }
    if (runs != bandRuns) {
      closeBand(y);
      bandRuns = runs;
      bandTop = y;
    }
  }
  closeBand(kPlot.bottom);
  return boxes;
}

struct Setting {
  std::string folder;
  HRGN clip = HoledClip();
  std::vector<RECT> boxes = ClipBoxes(clip);
  Setting() {
    char pattern[] = "/tmp/print_clip_bench_XXXXXX";
    if (mkdtemp(pattern) != nullptr) folder = pattern;
  }
  ~Setting() {
    std::remove((folder + "/page.pdf").c_str());
    std::remove((folder + "/reference.pdf").c_str());
    std::remove(folder.c_str());
    DeleteObject(clip);
  }
};

Setting &setting() {
  static Setting s;
  return s;
}

void BM_PrintLabelledLinesUnderTheirHoles(benchmark::State &state) {
  const Setting &s = setting();
  if (s.folder.empty()) {
    state.SkipWithError("no folder for the output");
    return;
  }
  const std::string pdf = s.folder + "/page.pdf";
  HRGN plot = CreateRectRgnIndirect(&kPlot);
  std::vector<POINT> line(kPoints);
  for (auto _ : state) {
    HDC dc = CreateDCA("WINSPOOL", "PDF", nullptr, nullptr);
    DOCINFOA info{sizeof info, "bench", pdf.c_str(), nullptr, 0};
    if (dc == nullptr || StartDocA(dc, &info) <= 0 || StartPage(dc) <= 0) {
      if (dc != nullptr) DeleteDC(dc);
      state.SkipWithError("the PDF printer did not start a page");
      break;
    }
    HPEN pen = CreatePen(PS_SOLID, kPenWidth, RGB(0, 0, 200));
    HGDIOBJ old = SelectObject(dc, pen);
    for (int k = 0; k < kLines; ++k) {
      for (int i = 0; i < kPoints; ++i) line[i] = LinePoint(k, i);
      SelectClipRgn(dc, s.clip);
      Polyline(dc, line.data(), kPoints);
      SetPixel(dc, line.back().x, line.back().y, RGB(0, 0, 200));  // the line's end point, as contour lines set it
      SelectClipRgn(dc, plot);
      for (int at : kLabelsAt) TextOutA(dc, line[at].x - 60, line[at].y - 30, "120", 3);
    }
    SelectObject(dc, old);
    DeleteObject(pen);
    const bool written = EndPage(dc) > 0 && EndDoc(dc) > 0;
    DeleteDC(dc);
    if (!written) {
      state.SkipWithError("the PDF printer did not write the page");
      break;
    }
  }
  DeleteObject(plot);
}
BENCHMARK(BM_PrintLabelledLinesUnderTheirHoles)->Unit(benchmark::kMillisecond)->UseRealTime();

// The reference: the same page by bare Cairo straight into a PDF file, in the printer's pixels scaled to points.
// Each line and its end pixel go under the clip's boxes as one path, its labels (a white box, then the text in the
// face and 16-pixel bold size the printer's default font takes) under the plot. The page size is the printer's own
// (in millimetres), read once.
void BM_CairoLabelledLinesUnderTheirHoles(benchmark::State &state) {
  const Setting &s = setting();
  HDC info = CreateICA("WINSPOOL", "PDF", nullptr, nullptr);
  if (s.folder.empty() || info == nullptr) {
    if (info != nullptr) DeleteDC(info);
    state.SkipWithError("no folder for the output or no PDF printer");
    return;
  }
  const double widthPt = GetDeviceCaps(info, HORZSIZE) * 72 / 25.4,
               heightPt = GetDeviceCaps(info, VERTSIZE) * 72 / 25.4;
  DeleteDC(info);
  const std::string pdf = s.folder + "/reference.pdf";
  std::vector<POINT> line(kPoints);
  for (auto _ : state) {
    cairo_surface_t *surface = cairo_pdf_surface_create(pdf.c_str(), widthPt, heightPt);
    cairo_t *cr = cairo_create(surface);
    cairo_scale(cr, 72 / kDpi, 72 / kDpi);
    cairo_set_line_width(cr, kPenWidth);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_select_font_face(cr, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 16);
    cairo_font_extents_t font;
    cairo_font_extents(cr, &font);
    for (int k = 0; k < kLines; ++k) {
      for (int i = 0; i < kPoints; ++i) line[i] = LinePoint(k, i);
      cairo_save(cr);
      for (const RECT &r : s.boxes) cairo_rectangle(cr, r.left, r.top, r.right - r.left, r.bottom - r.top);
      cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
      cairo_clip(cr);
      cairo_set_source_rgb(cr, 0, 0, 200 / 255.0);
      cairo_move_to(cr, line[0].x + 0.5, line[0].y + 0.5);
      for (int i = 1; i < kPoints; ++i) cairo_line_to(cr, line[i].x + 0.5, line[i].y + 0.5);
      cairo_stroke(cr);
      cairo_rectangle(cr, line.back().x, line.back().y, 1, 1);
      cairo_fill(cr);
      cairo_restore(cr);
      cairo_save(cr);
      cairo_rectangle(cr, kPlot.left, kPlot.top, kPlot.right - kPlot.left, kPlot.bottom - kPlot.top);
      cairo_clip(cr);
      for (int at : kLabelsAt) {
        const double x = line[at].x - 60, y = line[at].y - 30;
        cairo_text_extents_t text;
        cairo_text_extents(cr, "120", &text);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_rectangle(cr, x, y, text.x_advance, font.ascent + font.descent);
        cairo_fill(cr);
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_move_to(cr, x, y + font.ascent);
        cairo_show_text(cr, "120");
      }
      cairo_restore(cr);
    }
    cairo_show_page(cr);
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    const cairo_status_t status = cairo_surface_status(surface);
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
      state.SkipWithError("Cairo did not write the page");
      break;
    }
  }
  state.counters["clip_boxes"] = static_cast<double>(s.boxes.size());
}
BENCHMARK(BM_CairoLabelledLinesUnderTheirHoles)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
