/*
 * Draws the colour key of a 3D page as a run of swatches with level labels, either in columns
 * beside the box or in lines above or below the plot. The entry function rejects pages without a
 * key and selects the legend font around the whole pass. Draw() then takes the rows per line,
 * places the key, and walks the levels with a running position shared by the labels and swatches.
 * The labels also grow the document's ColorKeyRect and its entry count, so both are reset before
 * the walk.
 */
#include "surface3d/color_key3d.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "drawing/document_fonts.h"
#include "drawing/formatted_text.h"
#include "drawing/line_state.h"
#include "rendering/draw_texts.h"
#include "support/text_utils.h"
#include "surface3d/page_frame.h"

namespace {

enum { kBottom = 1, kRight = 2, kTop = 3 };
constexpr int kFormatNone = 12;

int Trunc(double v) { return static_cast<int>(std::trunc(v)); }

struct KeyPass {
  Page3D &page;
  PlotDocument &d;
  Key3DLayout key;
  int n, cw6, lh6;
  bool vertical;
  int x0 = 0, y0 = 0, end = 0;  // end: yEnd of a vertical key, xEnd of a horizontal one
  // The running position: x and y are where the next label goes, and colStart is the level at the
  // head of the current column.
  int x = 0, y = 0, colStart = 0;

  KeyPass(Page3D &p, const Key3DLayout &k)
      : page(p),
        d(p.doc),
        key(k),
        n(p.bands),
        cw6(p.doc.FontCharWidth[kFontLegend]),
        lh6(p.doc.FontLineHeight[kFontLegend]),
        vertical(p.keySide() != 2 && p.keySide() != 3) {}

  int RowsPerLine() const {
    // The labels divided by the lines, rounded up: 11 labels in 2 lines give 10 / 2 + 1 = 6 rows.
    // One more row is added when the rows, at key.every levels each, would still hold fewer than n
    // bands.
    int r = (key.labels - 1) / key.lines + 1;
    if (key.every * r * key.lines < n) ++r;
    return r;
  }

  // Device x of the box's projected corners, smallest or largest.
  int CornerX(bool largest) const {
    // Seeds that a corner on the page replaces. With no walls they are returned as they stand.
    int best = largest ? -1 : page.rect.right;
    for (const BoxWall &wall : page.walls)
      for (const auto &corner : wall.corners) {
        const int cx = page.ox + Trunc((corner[0] - page.pxMin) * page.s);
        best = largest ? std::max(best, cx) : std::min(best, cx);
      }
    return best;
  }

  bool ZTitle() const { return kv_DrawTextLength(g_DrawTexts.YAxis[2]) > 0; }

  void PlaceVertical(int r) {
    const RECT &rect = page.rect;
    const int w = d.Contour3DAxes != 0 ? kv_ZLabelRoom(page) : 0;
    const double lh8 = d.FontLineHeight[kFontZAxis];
    const bool scatter = page.style == PageStyle::kScatter;
    if (scatter) {
      x0 = Trunc(d.PlotRect[kRight] + 5 * cw6);
      if (d.Contour3DAxes != 0) {
        x0 += w;
        if (ZTitle()) x0 = Trunc(x0 + 1.5 * lh8);
      }
      x0 = std::min(
          {x0, static_cast<int>(rect.right) + 3 * cw6 - key.width, static_cast<int>(rect.right) - key.titleWidth});
    } else if (d.LegendSide == 0) {
      // Left of the box, room is taken for all the key's columns at once, then for the Z labels
      // and title; the left margin wins if that runs off the page.
      x0 = CornerX(false) - (3 * cw6 + key.widest) * key.lines;
      if (d.Contour3DAxes != 0) {
        x0 -= w;
        if (ZTitle()) x0 = Trunc(x0 - 1.5 * lh8);
      }
      x0 = std::max(x0, static_cast<int>(rect.left) + 3 * cw6);
    } else {
      x0 = CornerX(true) + 8 * cw6;
      if (d.Contour3DAxes != 0) {
        x0 += w;
        if (ZTitle()) x0 = Trunc(x0 + 1.5 * lh8);
      }
      x0 = std::min(
          {x0, static_cast<int>(rect.right) + 3 * cw6 - key.width, static_cast<int>(rect.right) - key.titleWidth});
    }
    // A scatter key starts below its title.
    y0 = std::max(static_cast<int>(rect.top) + (scatter ? key.titleHeight : 0),
                  Trunc((rect.top + rect.bottom - 1.5 * r * lh6) * 0.5 - lh6 / 2));
    // With a page from 0 to 1000, 10 rows and a 20 pixel legend line, y0 is (1000 - 300) * 0.5 -
    // 10 = 340 and end is 20 * 17 + 340 + 10 = 690. Draw() scales the swatches to this height, so
    // cutting end at the page bottom also squeezes them.
    end = Trunc(lh6 * (1.5 * r + 2) + y0 + (scatter ? 0 : lh6 / 2));
    if (!scatter && d.Caption != 0 && d.FileTitle[0] != '\0') end -= d.FontLineHeight[kFontNumbers];
    end = std::min(end, static_cast<int>(rect.bottom));
  }

  void PlaceHorizontal(int r) {
    const RECT &rect = page.rect;
    const int lh1 = d.FontLineHeight[kFontNumbers];
    // A key above the plot reserves two legend lines for each of its lines, one for the labels and
    // one for the swatches; Draw() steps down by the same amount.
    if (page.keySide() == 2) {
      y0 = Trunc(d.PlotRect[kTop] - 2.0 * key.lines * lh6);
    } else {
      y0 = Trunc(d.PlotRect[kBottom] + 0.5 * lh6);
      if (d.NumberFormatX != kFormatNone || d.NumberFormatY != kFormatNone) y0 += 2 * lh1;
    }
    x0 = std::max(static_cast<int>(rect.left), (rect.right + rect.left - (key.widest + cw6) * r) / 2);
    end = std::min(x0 + (key.widest + cw6) * r, static_cast<int>(rect.right));
  }

  void Label(int v) {
    // Without a number format nothing is drawn or counted, and ColorKeyRect does not grow.
    if ((page.keyAxis == 4 ? d.NumberFormatY2 : d.NumberFormatZ) == kFormatNone) return;
    const std::string text = kv_Key3DLabel(page, v);
    SIZE size{0, 0};
    kv_DrawFormattedText(page.target, page.reference, text.c_str(), kv_HandleFrom<HFONT>(d.FontHandle[kFontLegend]), 0,
                         x, y, vertical ? kAlignStart : kAlignMiddle, kAlignTop, size, 1, 0);
    RECT &k = d.ColorKeyRect;
    k.right = std::max(k.right, static_cast<LONG>(x + size.cx));
    k.bottom = std::max(k.bottom, static_cast<LONG>(y + size.cy));
    ++d.ColorKeyEntryCount;
  }

  void Stroke(int slot, int xa, int ya, int xb, int yb) {
    HPEN pen = CreatePen(PS_SOLID, 1, page.colors[static_cast<size_t>(slot)]);
    HGDIOBJ old = SelectObject(page.target, pen);
    MoveToEx(page.target, xa, ya, nullptr);
    LineTo(page.target, xb, yb);
    // The pen must leave the target before it is deleted, as GDI does not delete a selected pen.
    SelectObject(page.target, old);
    DeleteObject(pen);
  }

  // The fourth value's title, its last line's bottom half a Legend line above the key's top, two characters left of
  // the key's labels.
  void Title() {
    if (key.titleWidth <= 0) return;
    const char *title = g_DrawTexts.YAxis[3];
    const int length = kv_DrawTextLength(title), breaks = kv_CountLineBreaks(length, title);
    SIZE size{0, 0};
    kv_DrawFormattedText(page.target, page.reference, title, static_cast<size_t>(length),
                         kv_HandleFrom<HFONT>(d.FontHandle[kFontLegend]), 0, x0 - 2 * cw6,
                         y0 - (2 * breaks + 1) * lh6 / 2, kAlignStart, kAlignBottom, size, 1, 0);
  }

  void Draw() {
    const int r = RowsPerLine(), k = key.every, last = static_cast<int>(page.colors.size()) - 1;
    if (vertical)
      PlaceVertical(r);
    else
      PlaceHorizontal(r);
    d.ColorKeyRect = RECT{x0, y0, x0, y0};
    d.ColorKeyEntryCount = 0;
    x = x0, y = y0, colStart = n;
    // A vertical key runs from the highest level down, a horizontal one from the lowest up. Labels
    // are counted from the top level in both: with n = 10 and k = 3, levels 10, 7, 4 and 1 get
    // one.
    for (int step = 0; step <= n; ++step) {
      const int v = vertical ? n - step : step;
      const bool labelled = (n - v) % k == 0;
      if (labelled) Label(v);
      if (vertical && v >= 1) {
        // A new column starts only at a labelled level. That level's label is drawn again at the
        // new head, so it ends one column and begins the next, and is counted twice.
        if (y + 2.5 * lh6 > end && labelled) {
          y = y0, colStart = v, x += key.widest + 3 * cw6;
          Label(v);
        }
        const int top = y + lh6 / 2;
        // Measured from the column's head and not from the last swatch, so rounding does not add
        // up. With y0 = 340, end = 690, a 20 pixel line, k = 1 and r = 10, the first swatch runs
        // from 350 to 350 + 33 = 383.
        const int bottom =
            y0 + lh6 / 2 + kv_Nearest(static_cast<double>(end - y0 - lh6) * (colStart - v + 1) / (k * r));
        for (int yy = top; yy <= bottom; ++yy) Stroke(std::min(v - 1, last), x - 2 * cw6, yy, x - cw6 + 1, yy);
        // Puts the middle of the next label on the boundary between the two swatches.
        y = bottom - lh6 / 2;
      } else if (!vertical && v < n) {
        if (x + key.widest > end && labelled) {
          x = x0, colStart = v, y += 2 * lh6;
          Label(v);
        }
        const int right = x + (key.widest + cw6) / k;
        // LineTo leaves out its end point, hence the extra 1 in the stroke's length.
        for (int xx = x; xx <= right; ++xx) Stroke(std::min(v, last), xx, y + lh6, xx, y + lh6 + cw6 + 1);
        x = right;
      }
    }
    Title();
  }
};

}  // namespace

void kv_DrawColorKey3D(Page3D &page) {
  PlotDocument &d = page.doc;
  // An empty colour list must stop here, because Draw() would otherwise index it with -1.
  if (d.ShowLegend == 0 || d.ContourMethod == 3 || page.waterfall || page.colors.empty() || page.bands < 1) return;
  const double width =
      d.UserSize != 0 ? g_DeviceMetrics.PixelsPerInchX * d.PlotWidth : page.rect.right - page.rect.left;
  const double height =
      d.UserSize != 0 ? g_DeviceMetrics.PixelsPerInchY * d.PlotHeight : page.rect.bottom - page.rect.top;
  HGDIOBJ old = SelectObject(page.target, kv_HandleFrom<HFONT>(d.FontHandle[kFontLegend]));
  KeyPass(page, kv_Key3DLayout(page, width, height)).Draw();
  SelectObject(page.target, old);
}
