#include "pageparts/color_key3d.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "drawing/document_fonts.h"
#include "drawing/formatted_text.h"
#include "drawing/line_state.h"
#include "rendering/substitute_texts.h"
#include "support/device_coordinates.h"
#include "support/text_utils.h"
#include "pageparts/colour_key.h"
#include "pageparts/page_frame.h"
#include "plotaxes/tick_labels.h"

inline namespace kv_pageparts {

namespace {

enum { kBottom = 1, kRight = 2, kTop = 3 };
constexpr int kFormatNone = 12;

// Device x of the box's projected corners, smallest or largest.
int CornerX(const Page3D &page, bool largest) {
  int best = largest ? -1 : page.rect.right;
  for (const BoxWall &wall : page.walls)
    for (const auto &corner : wall.corners) {
      const int cx = page.ox + kv_TruncatedPlotCoordinate((corner[0] - page.pxMin) * page.s);
      best = largest ? std::max(best, cx) : std::min(best, cx);
    }
  return best;
}

// Where the key goes on the page: beside the box (left or right of its projected corners, beyond the Z labels and
// title, centred on the page's height) or above or below the plot area (centred on the page's width).
struct KeyPlace {
  Page3D &page;
  const PlotDocument &d;
  Key3DLayout key;
  int cw6, lh6;
  bool vertical;
  int x0 = 0, y0 = 0, end = 0;  // end: yEnd of a vertical key, xEnd of a horizontal one

  KeyPlace(Page3D &p, const Key3DLayout &k)
      : page(p),
        d(p.doc),
        key(k),
        cw6(p.doc.Drawn.FontCharWidth[kFontLegend]),
        lh6(p.doc.Drawn.FontLineHeight[kFontLegend]),
        vertical(p.keySide() != 2 && p.keySide() != 3) {}

  // The key may reach three Legend characters past the page's right side, but not past a metafile's bounds: they
  // are the picture's edge.
  int RightmostStart() const {
    return static_cast<int>(page.rect.right) + (page.onMetafile() ? 0 : 3 * cw6) - key.width;
  }

  void PlaceVertical(int r) {
    const RECT &rect = page.rect;
    const bool scatter = page.style == PageStyle::kScatter;
    x0 = kv_Key3DStartBesideBox(page, key);
    if (!scatter && d.LegendSide == 0)
      x0 = std::max(x0, static_cast<int>(rect.left) + 3 * cw6);
    else
      x0 = std::min({x0, RightmostStart(), static_cast<int>(rect.right) - key.titleWidth});
    // A scatter key starts below its title.
    y0 = std::max(static_cast<int>(rect.top) + (scatter ? key.titleHeight : 0),
                  kv_TruncatedPlotCoordinate((rect.top + rect.bottom - 1.5 * r * lh6) * 0.5 - lh6 / 2));
    end = kv_TruncatedPlotCoordinate(lh6 * (1.5 * r + 2) + y0 + (scatter ? 0 : lh6 / 2));
    if (!scatter && d.Caption != 0 && d.FileTitle[0] != '\0') end -= d.Drawn.FontLineHeight[kFontNumbers];
    end = std::min(end, static_cast<int>(rect.bottom));
  }

  void PlaceHorizontal(int r) {
    const RECT &rect = page.rect;
    const int lh1 = d.Drawn.FontLineHeight[kFontNumbers];
    if (page.keySide() == 2) {
      y0 = kv_TruncatedPlotCoordinate(d.Drawn.PlotRect[kTop] - 2.0 * key.lines * lh6);
    } else {
      y0 = kv_TruncatedPlotCoordinate(d.Drawn.PlotRect[kBottom] + 0.5 * lh6);
      if (d.NumberFormatX != kFormatNone || d.NumberFormatY != kFormatNone) y0 += 2 * lh1;
    }
    x0 = std::max(static_cast<int>(rect.left), (rect.right + rect.left - (key.widest + cw6) * r) / 2);
    end = std::min(x0 + (key.widest + cw6) * r, static_cast<int>(rect.right));
  }
};

// A band painted a line at a time with a pen of its level colour: rows across a vertical key, columns down a
// horizontal one.
void FillBand(const Page3D &page, bool vertical, int band, int xa, int ya, int xb, int yb) {
  const int last = static_cast<int>(page.colors.size()) - 1;
  HPEN pen = CreatePen(PS_SOLID, 1, page.colors[static_cast<size_t>(std::min(band, last))]);
  HGDIOBJ old = SelectObject(page.target, pen);
  if (vertical) {
    for (int y = ya; y <= yb; ++y) MoveToEx(page.target, xa, y, nullptr), LineTo(page.target, xb + 1, y);
  } else {
    for (int x = xa; x <= xb; ++x) MoveToEx(page.target, x, ya, nullptr), LineTo(page.target, x, yb + 1);
  }
  SelectObject(page.target, old);
  DeleteObject(pen);
}

}  // namespace

int kv_Key3DStartBesideBox(const Page3D &page, const Key3DLayout &key) {
  const PlotDocument &d = page.doc;
  const int cw6 = d.Drawn.FontCharWidth[kFontLegend];
  const bool scatter = page.style == PageStyle::kScatter, left = !scatter && d.LegendSide == 0;
  int x0 = scatter ? kv_TruncatedPlotCoordinate(d.Drawn.PlotRect[kRight] + 5 * cw6)
           : left  ? CornerX(page, false) - (3 * cw6 + key.widest) * key.lines
                   : CornerX(page, true) + 8 * cw6;
  if (d.Contour3DAxes == 0) return x0;
  const int sign = left ? -1 : 1;
  x0 += sign * kv_ZLabelRoom(page);
  if (kv_DrawTextLength(page.context.texts.YAxis[2]) > 0)
    x0 = kv_TruncatedPlotCoordinate(x0 + sign * 1.5 * d.Drawn.FontLineHeight[kFontZAxis]);
  return x0;
}

void kv_DrawColorKey3D(Page3D &page) {
  const PlotDocument &d = page.doc;
  if (d.ShowLegend == 0 || d.ContourMethod == 3 || page.waterfall || page.colors.empty() || page.bands < 1) return;
  const DrawLayout &sizes = page.context.layout;
  const double width = sizes.fixed ? sizes.deviceWidth : page.rect.right - page.rect.left;
  const double height = sizes.fixed ? sizes.deviceHeight : page.rect.bottom - page.rect.top;
  HFONT legend = kv_HandleFrom<HFONT>(d.Drawn.FontHandle[kFontLegend]);
  HGDIOBJ old = SelectObject(page.target, legend);
  KeyPlace place(page, kv_Key3DLayout(page, width, height));
  const Key3DLayout &layout = place.key;
  ColourKey key;
  key.target = page.target, key.reference = page.reference, key.font = legend;
  key.charWidth = place.cw6, key.lineHeight = place.lh6;
  key.colour = static_cast<COLORREF>(d.FontColor[kFontLegend]);
  key.vertical = place.vertical;
  key.bands = page.bands, key.every = layout.every, key.labelWidth = layout.widest;
  key.perLane = kv_KeyLabelsPerLane(layout.labels, layout.lines, layout.every, page.bands);
  if (key.vertical)
    place.PlaceVertical(key.perLane);
  else
    place.PlaceHorizontal(key.perLane);
  key.left = place.x0, key.top = place.y0, key.end = place.end;
  key.label = [&page](int v) {
    return kv_SlotFormat(page.doc, page.keyAxis) == kFormatNone ? std::string() : kv_Key3DLabel(page, v);
  };
  key.fill = [&page, &key](int band, int xa, int ya, int xb, int yb) {
    FillBand(page, key.vertical, band, xa, ya, xb, yb);
  };
  if (layout.titleWidth > 0) key.title = page.context.texts.YAxis[3];
  kv_DrawColourKey(page.context, key);
  SelectObject(page.target, old);
}

}  // namespace kv_pageparts
