// The labelled contour page of a 31 x 31 grid printed to PDF: under twice the size of the same frame, grid, lines,
// labels and key written by bare Cairo as vectors (it holds nothing more), and every level's label read back on its
// own line.
#include <cairo-pdf.h>
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <numeric>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "document_fixture.h"
#include "documents/data_blocks.h"
#include "documents/document_table.h"
#include "documents/new_document.h"
#include "figure_checks.h"
#include "figure_words.h"
#include "figure_outputs.h"

namespace {

constexpr int kCells = 30;        // a side: 31 nodes
constexpr double kExtent = 10.0;  // the grid spans 0 to 10 on both axes

double Node(int i, int j) { return std::sin(i / 3.0) * std::cos(j / 3.0); }

// The grid's height at (x, y) as contour lines follow it: each cell cut at its centre, which takes the mean of its
// corners, into four triangles, each one linear.
double Height(double x, double y) {
  const double h = kExtent / kCells;
  const int i = std::clamp(static_cast<int>(x / h), 0, kCells - 1),
            j = std::clamp(static_cast<int>(y / h), 0, kCells - 1);
  const double u = x / h - i, v = y / h - j;
  const double z00 = Node(i, j), z10 = Node(i + 1, j), z11 = Node(i + 1, j + 1), z01 = Node(i, j + 1);
  const double centre = (z00 + z10 + z11 + z01) / 4;
  // Each triangle seen from its cell side: along it, and the distance from it (0 at the side, 1/2 at the centre).
  struct Side {
    double along, off, from, to;
  };
  const Side sides[] = {{u, v, z00, z10}, {v, 1 - u, z10, z11}, {1 - u, 1 - v, z11, z01}, {1 - v, u, z01, z00}};
  const Side &s = *std::min_element(sides, sides + 4, [](const Side &a, const Side &b) { return a.off < b.off; });
  return (1 - s.along - s.off) * s.from + (s.along - s.off) * s.to + 2 * s.off * centre;
}

// Whether the level's line passes within `radius` of (x, y): the height takes the level somewhere on the disc.
bool LinePassesNear(double level, double x, double y, double radius) {
  double low = Height(x, y), high = low;
  for (int k = 0; k < 48; ++k)
    for (double r : {radius / 2, radius}) {
      const double z = Height(x + r * std::cos(k * M_PI / 24), y + r * std::sin(k * M_PI / 24));
      low = std::min(low, z), high = std::max(high, z);
    }
  return low <= level && level <= high;
}

void MakeGridDocument(int n) {
  kv_InitNewDocument(n, 0);
  PlotDocument &doc = *g_DocTable[n];
  int result = 0;
  doc.CurvePoints = doc.CurveCapacity = 0;
  kv_AllocCurveArrays(n, result);
  doc.NumCurves = 1;
  doc.GridNx = doc.GridNy = kCells;
  kv_AllocGridArray(n, result);
  ASSERT_EQ(result, 0);
  ASSERT_NE(doc.GridData, nullptr);
  doc.GridXMin = doc.GridYMin = 0;
  doc.GridXMax = doc.GridYMax = kExtent;
  for (int j = 0; j <= kCells; ++j)
    for (int i = 0; i <= kCells; ++i) doc.GridData[j * (kCells + 1) + i] = Node(i, j);
  doc.DocumentKind = kKindGrid;
}

struct Point {
  double x, y;
};
using Polyline = std::vector<Point>;

// The level's line through the grid: where it crosses the sides of the cells' triangles, the crossings of one side
// shared by the triangles on both, joined into polylines end to end.
std::vector<Polyline> LevelLines(double level) {
  const double h = kExtent / kCells;
  struct Corner {
    double x, y, z;
  };
  const auto crossing = [level](Corner a, Corner b) {
    if (std::tie(a.x, a.y) > std::tie(b.x, b.y)) std::swap(a, b);  // the same point from either triangle
    const double f = (level - a.z) / (b.z - a.z);
    return Point{a.x + f * (b.x - a.x), a.y + f * (b.y - a.y)};
  };
  std::vector<std::pair<Point, Point>> pieces;
  for (int j = 0; j < kCells; ++j)
    for (int i = 0; i < kCells; ++i) {
      const Corner corners[4] = {{i * h, j * h, Node(i, j)},
                                 {(i + 1) * h, j * h, Node(i + 1, j)},
                                 {(i + 1) * h, (j + 1) * h, Node(i + 1, j + 1)},
                                 {i * h, (j + 1) * h, Node(i, j + 1)}};
      const Corner centre{(i + 0.5) * h, (j + 0.5) * h,
                          (corners[0].z + corners[1].z + corners[2].z + corners[3].z) / 4};
      for (int t = 0; t < 4; ++t) {
        const Corner triangle[3] = {corners[t], corners[(t + 1) % 4], centre};
        std::vector<Point> crossings;
        for (int e = 0; e < 3; ++e)
          if ((triangle[e].z >= level) != (triangle[(e + 1) % 3].z >= level))
            crossings.push_back(crossing(triangle[e], triangle[(e + 1) % 3]));
        if (crossings.size() == 2) pieces.emplace_back(crossings[0], crossings[1]);
      }
    }
  const auto key = [](const Point &p) { return std::pair{std::llround(p.x * 1e6), std::llround(p.y * 1e6)}; };
  std::multimap<std::pair<long long, long long>, size_t> ends;
  for (size_t k = 0; k < pieces.size(); ++k) {
    ends.emplace(key(pieces[k].first), k);
    ends.emplace(key(pieces[k].second), k);
  }
  std::vector<bool> used(pieces.size(), false);
  // The next unused piece at the point, turned to start there; false when there is none.
  const auto next = [&](const Point &at, Point &to) {
    const auto [first, last] = ends.equal_range(key(at));
    for (auto e = first; e != last; ++e)
      if (!used[e->second]) {
        used[e->second] = true;
        const auto &[a, b] = pieces[e->second];
        to = key(a) == key(at) ? b : a;
        return true;
      }
    return false;
  };
  std::vector<Polyline> lines;
  for (size_t k = 0; k < pieces.size(); ++k) {
    if (used[k]) continue;
    used[k] = true;
    Polyline forward{pieces[k].first, pieces[k].second}, backward{pieces[k].first};
    for (Point to; next(forward.back(), to);) forward.push_back(to);
    for (Point to; next(backward.back(), to);) backward.push_back(to);
    Polyline line(backward.rbegin(), backward.rend());
    line.insert(line.end(), forward.begin() + 1, forward.end());
    lines.push_back(std::move(line));
  }
  return lines;
}

// The levels of the reference page: tenths from -0.9 to 0.9.
std::string LevelText(int tenths) {
  char text[8];
  std::snprintf(text, sizeof text, "%s%.1f", tenths < 0 ? "-" : "", std::abs(tenths) / 10.0);
  return tenths == 0 ? "0" : text;
}

cairo_status_t CountBytes(void *total, const unsigned char *, unsigned int length) {
  *static_cast<size_t *>(total) += length;
  return CAIRO_STATUS_SUCCESS;
}

// The bytes of the page written by bare Cairo as vectors: the plot's frame and grid with its tick labels, each
// level's line traced through the cells' triangles in a colour of its own with its value written at three places
// along it, and the key of the levels beside the plot.
size_t ReferencePageBytes(double width, double height) {
  size_t total = 0;
  cairo_surface_t *surface = cairo_pdf_surface_create_for_stream(CountBytes, &total, width, height);
  cairo_t *cr = cairo_create(surface);
  constexpr double kLeft = 24, kTop = 150, kSize = 532;
  const auto page = [&](double x, double y) {
    return Point{kLeft + x / kExtent * kSize, kTop + (1 - y / kExtent) * kSize};
  };
  cairo_select_font_face(cr, "sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, 10);
  cairo_set_line_width(cr, 1.44);
  cairo_rectangle(cr, kLeft, kTop, kSize, kSize);
  cairo_stroke(cr);
  for (int t = 0; t <= 10; t += 2) {
    const auto [x, y] = page(t, t);
    cairo_set_source_rgb(cr, 0.75, 0.75, 0.75);
    cairo_set_line_width(cr, 1.2);
    cairo_move_to(cr, x, kTop), cairo_line_to(cr, x, kTop + kSize);
    cairo_move_to(cr, kLeft, y), cairo_line_to(cr, kLeft + kSize, y);
    cairo_stroke(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    const std::string label = std::to_string(t);
    cairo_move_to(cr, x - 3, kTop + kSize + 18), cairo_show_text(cr, label.c_str());
    cairo_move_to(cr, kLeft - 14, y + 3), cairo_show_text(cr, label.c_str());
  }
  cairo_set_line_width(cr, 0.72);
  for (int tenths = -9; tenths <= 9; ++tenths) {
    const double level = tenths / 10.0;
    cairo_set_source_rgb(cr, (tenths + 9) / 18.0, 0.6, (9 - tenths) / 18.0);
    std::vector<Point> middles;  // of the lines, where labels may go
    for (const Polyline &line : LevelLines(level)) {
      for (const Point &p : line) {
        const Point at = page(p.x, p.y);
        (&p == &line.front() ? cairo_move_to : cairo_line_to)(cr, at.x, at.y);
      }
      middles.push_back(page(line[line.size() / 2].x, line[line.size() / 2].y));
    }
    cairo_stroke(cr);
    const std::string text = LevelText(tenths);
    for (size_t k = 1; k <= 3 && !middles.empty(); ++k) {
      const Point at = middles[middles.size() * k / 4];
      cairo_save(cr);
      cairo_translate(cr, at.x, at.y);
      cairo_rotate(cr, 0.3 * static_cast<double>(k));
      cairo_move_to(cr, 0, 0);
      cairo_show_text(cr, text.c_str());
      cairo_restore(cr);
    }
    cairo_move_to(cr, kLeft + kSize + 12, kTop + kSize / 2 + tenths * 10);
    cairo_show_text(cr, text.c_str());
  }
  cairo_show_page(cr);
  cairo_destroy(cr);
  cairo_surface_finish(surface);
  cairo_surface_destroy(surface);
  return total;
}

std::string SortedLetters(std::string text) {
  std::sort(text.begin(), text.end());
  return text;
}

// The labels among the words: a word that reads as a level of the key with its point is one; the other words are
// pieces of turned labels that a reader splits, and pieces that touch make one label, its text the level whose
// letters they hold (or their letters when none does).
std::vector<Word> PlotLabels(const std::vector<Word> &words, const std::vector<Word> &key, double letters) {
  const auto levelOf = [&key](const std::string &text, bool whole) {
    for (const Word &w : key)
      if (whole ? w.text == text : SortedLetters(w.text) == SortedLetters(text)) return w.text;
    return std::string();
  };
  std::vector<Word> labels, pieces;
  for (const Word &w : words) (w.text.size() >= 3 && !levelOf(w.text, true).empty() ? labels : pieces).push_back(w);
  std::vector<size_t> group(pieces.size());
  std::iota(group.begin(), group.end(), 0);
  const auto root = [&group](size_t k) {
    while (group[k] != k) k = group[k] = group[group[k]];
    return k;
  };
  for (size_t a = 0; a < pieces.size(); ++a)
    for (size_t b = a + 1; b < pieces.size(); ++b) {
      const Word &p = pieces[a], &q = pieces[b];
      if (std::max({p.left - q.right, q.left - p.right, p.top - q.bottom, q.top - p.bottom}) < letters / 2)
        group[root(a)] = root(b);
    }
  for (size_t g = 0; g < pieces.size(); ++g) {
    if (root(g) != g) continue;
    Word label = pieces[g];
    label.text.clear();
    for (size_t k = 0; k < pieces.size(); ++k)
      if (root(k) == g) {
        label.text += pieces[k].text;
        label.left = std::min(label.left, pieces[k].left), label.top = std::min(label.top, pieces[k].top);
        label.right = std::max(label.right, pieces[k].right), label.bottom = std::max(label.bottom, pieces[k].bottom);
      }
    const std::string level = levelOf(label.text, false);
    if (!level.empty()) label.text = level;
    labels.push_back(label);
  }
  return labels;
}

// The least-squares line through the labels' centres against their values: page = offset + scale * value.
struct AxisFit {
  double offset = 0, scale = 0;
  double Value(double at) const { return (at - offset) / scale; }
};
AxisFit Fit(const AxisLabels &labels) {
  const size_t n = labels.values.size();
  double sv = 0, sp = 0, svv = 0, svp = 0;
  for (size_t k = 0; k < n; ++k) {
    const double v = labels.values[k], p = labels.horizontal ? labels.words[k].CentreX() : labels.words[k].CentreY();
    sv += v, sp += p, svv += v * v, svp += v * p;
  }
  AxisFit fit;
  fit.scale = (n * svp - sv * sp) / (n * svv - sv * sv);
  fit.offset = (sp - fit.scale * sv) / n;
  return fit;
}

using ContourPageTest = DocumentTest;

TEST_F(ContourPageTest, PrintsNearTheSizeOfItsVectorsAndReadsEveryLevelLabelOnItsLine) {
  MakeGridDocument(1);
  const std::string pdf = home_ + "/contour.pdf";
  ASSERT_TRUE(PrintFigure(1, pdf));
  const std::vector<WordPage> pages = PdfWordPages(pdf);
  ASSERT_EQ(pages.size(), 1u);
  const WordPage &page = pages.front();
  const size_t printed = std::filesystem::file_size(pdf), reference = ReferencePageBytes(page.width, page.height);
  EXPECT_LT(printed, 2 * reference) << "printed " << printed << " bytes, the same drawn by bare Cairo " << reference;

  // Where the plot lies, from its tick labels.
  const AxisLabels bottom = BottomAxisLabels(page), left = LeftAxisLabels(page, bottom);
  ASSERT_GE(bottom.values.size(), 2u) << Listed(page);
  ASSERT_GE(left.values.size(), 2u) << Listed(page);
  const AxisFit across = Fit(bottom), up = Fit(left);
  const double plotLeft = across.offset, plotRight = across.offset + kExtent * across.scale;
  const double plotBottom = up.offset, plotTop = up.offset + kExtent * up.scale;
  // The key: the upright numbers right of the plot, each a level.
  std::vector<Word> key;
  for (const Word &w : page.words) {
    double value = 0;
    if (w.upright && !w.slanted && w.left > plotRight && LabelValue(w.text, value)) key.push_back(w);
  }
  ASSERT_GE(key.size(), 2u) << Listed(page);
  std::vector<double> thickness;
  for (const Word &w : key) thickness.push_back(w.Thickness());
  std::nth_element(thickness.begin(), thickness.begin() + thickness.size() / 2, thickness.end());
  const double letters = thickness[thickness.size() / 2];

  // The labels on the plot.
  std::vector<Word> inside;
  for (const Word &w : page.words)
    if (w.CentreX() > plotLeft && w.CentreX() < plotRight && w.CentreY() > plotTop && w.CentreY() < plotBottom)
      inside.push_back(w);
  std::vector<int> labelsOf(key.size(), 0);
  for (const Word &label : PlotLabels(inside, key, letters)) {
    const auto level = std::find_if(key.begin(), key.end(), [&](const Word &w) { return w.text == label.text; });
    if (level == key.end()) {
      ADD_FAILURE() << "\"" << label.text << "\" on the plot reads as no level of the key";
      continue;
    }
    double value = 0;
    LabelValue(level->text, value);
    const double x = across.Value(label.CentreX()), y = up.Value(label.CentreY());
    EXPECT_TRUE(LinePassesNear(value, x, y, letters / 2 / across.scale))
        << "the label " << label.text << " at (" << x << ", " << y << ") is off its line: the grid is " << Height(x, y)
        << " there";
    ++labelsOf[static_cast<size_t>(level - key.begin())];
  }
  for (size_t k = 0; k < key.size(); ++k) EXPECT_GT(labelsOf[k], 0) << "no label of the level " << key[k].text;
}

}  // namespace
