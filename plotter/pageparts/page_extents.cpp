#include "pageparts/page_extents.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "drawing/document_fonts.h"
#include "drawing/line_state.h"
#include "rendering/substitute_texts.h"
#include "rendering/drawn_extents.h"
#include "rendering/mapping_extents.h"
#include "support/device_coordinates.h"
#include "support/output_kind.h"
#include "support/text_utils.h"
#include "pageparts/color_key3d.h"
#include "pageparts/page_frame.h"
#include "pageparts/wall_frame.h"

inline namespace kv_pageparts {

namespace {

enum { kLeft = 0, kBottom = 1, kRight = 2, kTop = 3 };

// Lines of a title; a blank one counts as one line.
int Lines(const char *text) { return std::max<int>(1, static_cast<int>(kv_TextLines3D(text).size())); }
bool Present(const char *text) { return !kv_TextLines3D(text).empty(); }

void AddTitleLines(const Page3D &page, RECT &e) {
  const PlotDocument &d = page.doc;
  const int xc = kv_TruncatedPlotCoordinate((d.Drawn.PlotRect[kLeft] + d.Drawn.PlotRect[kRight]) * 0.5);
  for (int t = 1; t <= 4; ++t) {
    const char *title = page.context.texts.Title[t];
    if (!Present(title)) continue;
    const int slot = t == 1 ? kFontTitle1 : kFontTitle2;
    SelectObject(page.reference, kv_SlotFont3D(d, slot));
    SIZE size{0, 0};
    GetTextExtentPointA(page.reference, title, kv_DrawTextLength(title), &size);
    e.top -= Lines(title) * d.Drawn.FontLineHeight[slot];
    e.left = std::min<LONG>(e.left, xc - size.cx / 2), e.right = std::max<LONG>(e.right, xc + size.cx / 2);
  }
}

// The plot area with the tick labels and the axis titles round it and the titles above it.
RECT FrameBounds(const Page3D &page) {
  const PlotDocument &d = page.doc;
  const double *r = d.Drawn.PlotRect;
  const int *cw = d.Drawn.FontCharWidth, *lh = d.Drawn.FontLineHeight;
  RECT e{kv_TruncatedPlotCoordinate(r[kLeft]), kv_TruncatedPlotCoordinate(r[kTop]),
         kv_TruncatedPlotCoordinate(r[kRight]), kv_TruncatedPlotCoordinate(r[kBottom])};
  if (d.Contour3DAxes != 0) {
    e.left -= 6 * cw[kFontNumbers], e.top -= lh[kFontNumbers], e.right += 6 * cw[kFontNumbers];
    e.bottom = kv_TruncatedPlotCoordinate(e.bottom + 1.5 * lh[kFontNumbers]);
    if (Present(page.context.texts.YAxis[2]) && d.Elevation != 90) {
      const int grow = kv_Nearest(lh[kFontZAxis] * (Lines(page.context.texts.YAxis[2]) - 1 + 1.5));
      e.right += grow, e.left -= grow;
    }
    if (Present(page.context.texts.XAxis) || Present(page.context.texts.YAxis[1]))
      e.bottom += std::max(Lines(page.context.texts.XAxis) * lh[kFontXAxis],
                           Lines(page.context.texts.YAxis[1]) * lh[kFontYAxis]);
  }
  AddTitleLines(page, e);
  return e;
}

// Along an axis where the bounds with a margin either side are larger than the metafile's frame, the frame is the
// picture's edge: the bounds are cut to it, so that the drawing stays where it was laid out inside it instead of being
// moved out of it at the far side. Elsewhere they take the margin when grow is set.
void FitFrame(LONG &low, LONG &high, LONG frameLow, LONG frameHigh, int margin, bool grow) {
  if (high - low > frameHigh - frameLow)
    low = std::max(low, frameLow), high = std::min(high, frameHigh);
  else if (grow)
    low -= margin, high += margin;
}

// A mesh wireframe's bounds, only on a metafile or a cropped copy: no key, no notes, the caption stamp's line below.
// On a metafile they grow by a Numbers character where they fit the frame and the plot area (not the notes) moves to
// start at the origin.
void RecordWireframeExtents(Page3D &page) {
  const PlotDocument &d = page.doc;
  const bool metafile = page.onMetafile();
  if (!metafile && d.CropPicture == 0) return;
  RECT e = FrameBounds(page);
  if (d.Caption != 0 && d.FileTitle[0] != '\0') e.bottom += d.Drawn.FontLineHeight[kFontNumbers];
  if (d.CropPicture != 0) page.context.crop = e;
  if (!metafile) return;
  const int margin = d.Drawn.FontCharWidth[kFontNumbers];
  const RECT frame = page.rect;
  FitFrame(e.left, e.right, frame.left, frame.right, margin, true);
  FitFrame(e.top, e.bottom, frame.top, frame.bottom, margin, true);
  double *r = page.result.Drawn.PlotRect;
  r[kLeft] -= e.left, r[kRight] -= e.left, r[kTop] -= e.top, r[kBottom] -= e.top;
  page.rect = RECT{0, 0, e.right - e.left, e.bottom - e.top};
  DrawRequest mapped = page.context;
  mapped.rect = page.rect;
  kv_SetMappingExtents(mapped);
}

// A key beside the box starts where it is drawn, beyond the Z labels and title: the bounds hold it there, so that a
// metafile's frame does not push it nearer the box than the other outputs place it.
void HoldKeyBesideBox(const Page3D &page, RECT &e) {
  const PlotDocument &d = page.doc;
  if (page.style == PageStyle::kScatter || page.waterfall || page.keyWidth <= 0 || d.LegendSide > 1) return;
  const DrawLayout &sizes = page.context.layout;
  const double width = sizes.fixed ? sizes.deviceWidth : page.rect.right - page.rect.left;
  const double height = sizes.fixed ? sizes.deviceHeight : page.rect.bottom - page.rect.top;
  const Key3DLayout key = kv_Key3DLayout(page, width, height);
  const int x0 = kv_Key3DStartBesideBox(page, key), cw6 = d.Drawn.FontCharWidth[kFontLegend];
  if (d.LegendSide == 0)
    e.left = std::min<LONG>(e.left, x0 - cw6);
  else
    e.right = std::max<LONG>(e.right, x0 + key.width + cw6);
}

}  // namespace

void kv_RecordPageExtents(Page3D &page) {
  if (page.style == PageStyle::kMeshWireframe) {
    RecordWireframeExtents(page);
    return;
  }
  const PlotDocument &d = page.doc;
  const ExtentsWork work = kv_DrawnExtentsWork(page.context);
  if (work != ExtentsWork::kMeasure) return;
  const int *cw = d.Drawn.FontCharWidth;
  RECT e = FrameBounds(page);
  if (d.ShowLegend != 0 && d.ContourMethod != 3) {  // a waterfall's key is 0 wide and high, its margin is not
    switch (d.LegendSide) {
      case 0: e.left -= page.keyWidth + cw[kFontLegend]; break;
      case 1: e.right += page.keyWidth + cw[kFontLegend]; break;
      case 2:
        if (page.style != PageStyle::kScatter) e.top -= page.keyHeight;
        break;
      case 3:
        if (page.style != PageStyle::kScatter) e.bottom += page.keyHeight;
        break;
      default: break;
    }
    HoldKeyBesideBox(page, e);
  }
  if (page.legendBox != nullptr) {
    const RECT legend = page.legendBox(page);
    if (d.Drawn.NumLegendEntries != 0)
      e = RECT{std::min(e.left, legend.left), std::min(e.top, legend.top), std::max(e.right, legend.right),
               std::max(e.bottom, legend.bottom)};
  }
  kv_AddNotesToExtents(page.context, e);
  if (page.onMetafile()) {
    const RECT frame = page.rect;
    FitFrame(e.left, e.right, frame.left, frame.right, cw[kFontNumbers], false);
    FitFrame(e.top, e.bottom, frame.top, frame.bottom, cw[kFontNumbers], false);
    page.rect = kv_FinishDrawnExtents(page.context, e, cw[kFontNumbers]);
    return;
  }
  // A bitmap's edges are its own: the drawing stays where it was laid out, within them, and so does the key placed
  // after this measure; a cropped copy is cut to the measure within the bitmap.
  const RECT &bitmap = page.rect;
  e = RECT{std::max(e.left, bitmap.left), std::max(e.top, bitmap.top), std::min(e.right, bitmap.right),
           std::min(e.bottom, bitmap.bottom)};
  kv_FinishDrawnExtents(page.context, e, cw[kFontNumbers]);
}

}  // namespace kv_pageparts
