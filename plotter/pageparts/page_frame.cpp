#include "pageparts/page_frame.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "contour/contour_palette.h"
#include "documents/document_table.h"
#include "drawing/document_fonts.h"
#include "drawing/draw_layout.h"
#include "drawing/formatted_text.h"
#include "drawing/line_state.h"
#include "pageparts/colour_key.h"
#include "pageparts/wall_frame.h"
#include "plotaxes/tick_labels.h"
#include "rendering/substitute_texts.h"
#include "support/device_coordinates.h"
#include "support/frame_windows.h"
#include "support/output_kind.h"
#include "support/text_utils.h"

inline namespace kv_pageparts {

namespace {

enum { kLeft = 0, kBottom = 1, kRight = 2, kTop = 3 };

bool Present(const char *text) { return kv_DrawTextLength(text) > 0; }
int Breaks(const char *text) { return kv_CountLineBreaks(kv_DrawTextLength(text), text); }

SIZE TextSize(const Page3D &page, const char *text, int slot) {
  SIZE size{0, 0};
  kv_DrawFormattedText(page.context, page.target, page.reference, text,
                       kv_HandleFrom<HFONT>(page.doc.Drawn.FontHandle[slot]), 0, 0, 0, kAlignStart, kAlignTop, size, 0,
                       0);
  return size;
}
int TextWidth(const Page3D &page, const char *text, int slot) { return TextSize(page, text, slot).cx; }

}  // namespace

int kv_ZLabelRoom(const Page3D &page) {
  const BoxWall &w = page.walls[kBackWall];
  const double t = w.tickB;
  if (!(t > 0)) return 0;
  const double zb = w.low[2] / page.fz, zt = w.high[2] / page.fz;
  double z = std::trunc(zb / t) * t;
  if (zb >= z) z += t;
  int widest = 0;
  for (int guard = 0; z <= zt + 0.001 * t && guard < 10000; ++guard, z += t) {
    const std::string number =
        " " + kv_TickLabelText(page.doc, z, t, 3, 3, kNoLetters) + (page.style == PageStyle::kScatter ? "" : " ");
    widest = std::max(widest, kv_Text3D(page, number.c_str(), kFontNumbers, 0, 0, kAlignStart, kAlignTop, 0).cx);
  }
  return widest;
}

Key3DLayout kv_Key3DLayout(const Page3D &page, double width, double height) {
  const PlotDocument &d = page.doc;
  const int cw6 = d.Drawn.FontCharWidth[kFontLegend], lh6 = d.Drawn.FontLineHeight[kFontLegend];
  const bool scatter = page.style == PageStyle::kScatter;
  Key3DLayout key;
  const char *title = page.context.texts.YAxis[3];
  if (page.keyAxis == 4 && Present(title)) {
    const SIZE size =
        TextSize(page, std::string(title, static_cast<size_t>(kv_DrawTextLength(title))).c_str(), kFontLegend);
    key.titleWidth = size.cx, key.titleHeight = size.cy + lh6 / 2;
  }
  if (d.ShowLegend == 0 || (scatter ? d.ColorBasis != 0 : d.ContourMethod == 3)) {
    key.width = key.height = cw6;
    return key;
  }
  const int n = page.bands;
  key.every = std::clamp(d.LegendFreq, 0, scatter ? n : n - 1) + 1;
  key.labels = n / key.every;
  for (int i = n; i >= 0; --i) {
    if ((n - i) % key.every != 0) continue;
    key.widest = std::max(key.widest, TextWidth(page, kv_Key3DLabel(page, i).c_str(), kFontLegend));
  }
  if (page.keySide() == 2 || page.keySide() == 3) {
    const int room = std::max(1, static_cast<int>(width) - lh6);
    key.lines = (key.labels * (key.widest + cw6) + key.titleHeight - 1) / room + 1;
    key.height = 2 * lh6 * key.lines, key.width = static_cast<int>(width);
  } else {
    const double u = 1.5 * lh6 * key.labels + (scatter ? key.titleHeight : key.titleWidth);
    key.lines = static_cast<int>((u - 1) / std::max(1.0, std::trunc(height) - lh6) + 1);
    key.height = static_cast<int>(height), key.width = key.lines * (3 * cw6 + key.widest) + cw6;
  }
  return key;
}

std::string kv_Key3DLabel(const Page3D &page, int v) {
  const PlotDocument &d = page.doc;
  const double step = page.levelStep;
  const std::string label =
      kv_KeyLabelPrefix(d, page.levelLow, page.levelHigh, v, page.bands, step) +
      kv_TickLabelText(d, kv_KeyLabelValue(d, page.keyAxis, page.customLevels, page.levelLow, v, step), step,
                       page.keyAxis, page.keyAxis, kNoLetters);
  return label.substr(0, kKeyLabelLength);
}

namespace {

// The plot area of a manual size, and the page scale that fits it into the room the margins leave (left, bottom,
// right, top). False, with the fonts remade smaller, when the fonts are first to be refitted to a page too small for
// the size and the pass must start again.
bool ManualSize(Page3D &page, double (&r)[4], double &scale, bool &refitted) {
  const PlotDocument &d = page.doc;
  const RECT &rect = page.rect;
  const DrawContext &context = page.context;
  const DrawLayout &layout = context.layout;
  const double cx = (r[kLeft] + r[kRight]) * 0.5, cy = (r[kBottom] + r[kTop]) * 0.5;
  const double roomW = r[kRight] - r[kLeft], roomH = r[kBottom] - r[kTop];
  if (!refitted && (context.device.Display() || context.device.kind == DT_RASPRINTER)) {
    const double ratio = kv_FixedSizeFontScale(rect, layout.deviceWidth, layout.deviceHeight, roomW, roomH);
    if (ratio < 0.995) {
      kv_CreateFontSlots(page.context, page.target, page.reference, ratio);
      refitted = true;
      return false;
    }
  }
  scale = 1;
  double w = layout.deviceWidth, h = layout.deviceHeight;
  if (roomW < w || roomH < h) {
    // A page too small for the size gets 99 % of the largest plot of its shape that fits.
    scale = std::min(roomW * 0.99 / w, roomH * 0.99 / h);
    w *= scale, h *= scale;
  }
  // A cropped magnified bitmap of a gridded page keeps the plot area at the left and bottom of the room.
  const bool croppedExport =
      page.style == PageStyle::kGridded && context.BitmapPicture() && context.device.HiDpi() && d.CropPicture != 0;
  if (!croppedExport) r[kLeft] = cx - 0.5 * w, r[kBottom] = cy + 0.5 * h;
  r[kRight] = r[kLeft] + w, r[kTop] = r[kBottom] - h;
  return true;
}

// The colour key's room on its side, taken also when the key is off: its size on a gridded page; beside the plot
// three Legend characters more, and at least its title's width, on a mesh or scatter page, above or below it the
// title's height more. A waterfall and a mesh wireframe have no key and take no room for one.
void TakeKeyRoom(const Page3D &page, const Key3DLayout &key, double &left, double &top, double &right, double &bottom) {
  if (page.waterfall || page.style == PageStyle::kMeshWireframe) return;
  const int cw6 = page.doc.Drawn.FontCharWidth[kFontLegend];
  const bool gridded = page.style == PageStyle::kGridded;
  const int beside = gridded ? key.width : std::max(key.titleWidth + cw6, 3 * cw6 + key.width);
  const int across = key.height + (gridded ? 0 : key.titleHeight);
  switch (page.keySide()) {
    case 0: left += beside; break;
    case 2: top += across; break;
    case 3: bottom -= across; break;
    default: right -= beside; break;
  }
}

// One layout pass: the plot area left by the margins. False when the fonts were refitted and the pass must start
// again.
bool LayOut(Page3D &page, double &scale, bool &refitted) {
  const PlotDocument &d = page.doc;
  const RECT &rect = page.rect;
  const int *cw = d.Drawn.FontCharWidth, *lh = d.Drawn.FontLineHeight;
  const bool axes = d.Contour3DAxes != 0;
  const bool scatter = page.style == PageStyle::kScatter, narrow = page.waterfall || scatter;
  double left = rect.left + cw[narrow ? kFontNumbers : kFontLegend];
  double right = rect.right - (narrow ? cw[kFontNumbers] : 0);
  if (axes) {
    const int w = kv_ZLabelRoom(page);
    left += w, right -= w;
  }
  double width = rect.right - rect.left, height = rect.bottom - rect.top;
  if (page.context.layout.fixed) {
    width = page.context.layout.deviceWidth;
    height = page.context.layout.deviceHeight;
  } else if (d.Caption != 0 && d.FileTitle[0] != '\0' && !scatter && page.style != PageStyle::kMeshWireframe) {
    height -= lh[kFontNumbers];  // the caption stamp (none on a scatter page or a mesh wireframe)
  }
  Key3DLayout key;
  if (!page.waterfall && page.style != PageStyle::kMeshWireframe) key = kv_Key3DLayout(page, width, height);
  page.keyWidth = key.width, page.keyHeight = key.height;
  const int a = page.azimuth;
  if (axes && Present(page.context.texts.YAxis[2]) && d.Elevation != 90) {
    const bool on_left = (a >= 45 && a < 90) || (a >= 135 && a < 180) || (a >= 225 && a < 270) || a >= 315;
    // A scatter page measures the Z title's room in Y-axis lines.
    const double room = 1.5 * lh[scatter ? kFontYAxis : kFontZAxis];
    if (on_left)
      left += room;
    else
      right -= room;
  }
  double top = rect.top + lh[kFontLegend];
  for (int t = 1; t <= 4; ++t)
    if (Present(page.context.texts.Title[t]))
      top += (Breaks(page.context.texts.Title[t]) + 1) * lh[t == 1 ? kFontTitle1 : kFontTitle2];
  double bottom = rect.bottom - (axes ? std::max(3 * lh[kFontNumbers] / 2, lh[kFontLegend]) : lh[kFontLegend]);
  if (axes && page.style == PageStyle::kMeshWireframe) {
    // A mesh wireframe makes room for an axis title only seen from straight above, along its axis.
    if (d.Elevation >= 90 && (a == 90 || a == 270) && Present(page.context.texts.XAxis))
      bottom -= lh[kFontXAxis] * (Breaks(page.context.texts.XAxis) + 1.5);
    if (d.Elevation >= 90 && (a == 0 || a == 180) && Present(page.context.texts.YAxis[1]))
      bottom -= lh[kFontYAxis] * (Breaks(page.context.texts.YAxis[1]) + 1.5);
  } else if (axes) {
    if (((a > 75 && a < 105) || (a > 255 && a < 285)) && Present(page.context.texts.XAxis))
      bottom -= lh[kFontXAxis] * (Breaks(page.context.texts.XAxis) + 1.5);
    if ((a < 15 || (a > 165 && a < 195) || a > 345) && Present(page.context.texts.YAxis[1]))
      bottom -= lh[kFontYAxis] * (Breaks(page.context.texts.YAxis[1]) + 1.5);
    bottom -= 2 * lh[kFontNumbers];
  }
  TakeKeyRoom(page, key, left, top, right, bottom);
  double r[4];
  r[kLeft] = left, r[kBottom] = bottom, r[kRight] = right, r[kTop] = top;
  scale = 1;
  if (page.context.layout.fixed && !ManualSize(page, r, scale, refitted)) return false;
  std::copy(r, r + 4, page.result.Drawn.PlotRect);
  return true;
}

// The device line widths and the pens at the page scale.
void MakePens(Page3D &page, double scale) {
  const PlotDocument &d = page.doc;
  int32_t *widths = page.result.Drawn.LinePixelWidths;
  page.axisWidth = kv_DeviceLineWidth(page, d.AxisLineWidth, scale);
  page.gridWidth = kv_DeviceLineWidth(page, d.MajorGridLineWidth, scale);
  widths[1] = kv_DeviceLineWidth(page, d.MinorGridLineWidth, scale);
  widths[2] = page.axisWidth, widths[3] = page.gridWidth;
  if (page.axisWidth >= 1) {
    page.axisPen = CreatePen(PS_SOLID, page.axisWidth, static_cast<COLORREF>(d.AxisColor));
    if (page.gridWidth >= 1) page.wallGridPen = CreatePen(PS_SOLID, page.gridWidth, static_cast<COLORREF>(d.AxisColor));
  }
  if (page.waterfall) return;  // white profiles in black: no surface lines
  const int wire = kv_DeviceLineWidth(page, d.ContourWFPenWidth, scale);
  widths[0] = wire;
  // The grid and mesh lines over a surface are at least the least pen: a screen pixel wide on every device.
  page.surfaceLineWidth = d.ContourMethod == 3 ? std::max(1, wire) : kv_DeviceLineWidth(page, 0, scale);
  page.tickLinePen = CreatePen(PS_SOLID, page.surfaceLineWidth, static_cast<COLORREF>(d.GridColor));
  page.meshPen = CreatePen(PS_SOLID, page.surfaceLineWidth, static_cast<COLORREF>(d.BorderColor));
}

}  // namespace

int kv_DeviceLineWidth(const Page3D &page, double mils, double scale) {
  if (mils < 0) return 0;
  return page.context.device.PenWidth(mils, scale);
}

bool kv_MakeLevelPalette(Page3D &page, bool report) {
  kv_DeleteContourPalette(page.result.Drawn.ContourPaletteHandle);
  page.palette = kv_ContourPalette(page.doc, page.bands);
  if (page.palette == nullptr) {
    if (report) kv_DrawFailure(page.context, "Cannot create color palette!");
    return false;
  }
  page.result.Drawn.ContourPaletteHandle = kv_HandleId(page.palette);
  page.savedPalette = SelectPalette(page.target, page.palette, TRUE);
  RealizePalette(page.target);
  WORD count = 0;
  GetObjectA(page.palette, sizeof count, &count);
  std::vector<PALETTEENTRY> entries(count);
  if (count > 0) GetPaletteEntries(page.palette, 0, count, entries.data());
  for (const PALETTEENTRY &e : entries) page.colors.push_back(RGB(e.peRed, e.peGreen, e.peBlue));
  return count >= 1;
}

void kv_LayOutPage3D(Page3D &page) {
  kv_MakeFonts(page.context, page.target, page.reference, page.rect);
  double scale = 1;
  bool refitted = false;  // the fonts are refitted to a manual size at most once a drawing
  double fonts = 1;       // their scale when they leave the plot no room
  for (;;) {
    if (!LayOut(page, scale, refitted)) LayOut(page, scale, refitted);  // again with the refitted fonts
    const double *r = page.result.Drawn.PlotRect;
    if (!kv_ShrinkFontsForRoom(page.context, page.target, page.reference, page.rect, r[kRight] - r[kLeft],
                               r[kBottom] - r[kTop], fonts))
      break;
  }
  if (page.style == PageStyle::kScatter && !page.context.layout.fixed)
    scale = kv_WindowLineScale(page.context, page.rect);
  scale *= page.context.device.HiDpiFactor();
  page.context.layout.scale = scale;
  if (page.context.pass != 0 && page.context.overlayBase != nullptr) {
    const PlotDocument &base = *page.context.overlayBase;
    DrawResult &r = page.result;
    std::copy(base.Drawn.PlotRect, base.Drawn.PlotRect + 4, r.Drawn.PlotRect);
    r.Settled.ExtentXLow = base.Settled.ExtentXLow, r.Settled.ExtentXHigh = base.Settled.ExtentXHigh;
    r.Settled.ExtentYLow[1] = base.Settled.ExtentYLow[1], r.Settled.ExtentYHigh[1] = base.Settled.ExtentYHigh[1];
    r.Settled.ExtentZLow = base.Settled.ExtentZLow, r.Settled.ExtentZHigh = base.Settled.ExtentZHigh;
    scale = base.Drawn.DrawScale;
  }
  MakePens(page, scale);
}

void kv_FitPage3D(Page3D &page) {
  const PlotDocument &d = page.doc;
  double *r = page.result.Drawn.PlotRect;
  const bool kept = d.PreserveScale != 0 && d.Settled.PreservedScale > 0;
  if (kept && page.style == PageStyle::kMeshWireframe) {
    page.s =
        d.Settled
            .PreservedScale;  // a wireframe keeps only its scale: centred over this drawing's view in its plot area
  } else if (!kept) {
    const double w = r[kRight] - r[kLeft], h = r[kTop] - r[kBottom];
    const double s1 = std::fabs(w / (page.pxMax - page.pxMin)), s2 = std::fabs(h / (page.pyMax - page.pyMin));
    // A box without width or height takes the scale of its other side.
    page.s = std::isfinite(s1) && std::isfinite(s2) ? std::min(s1, s2)
             : std::isfinite(s1)                    ? s1
             : std::isfinite(s2)                    ? s2
                                                    : 1;
    if (d.PreserveScale != 0 && page.style != PageStyle::kMeshWireframe) {
      const double fit[5] = {page.s, page.pxMin, page.pxMax, page.pyMin, page.pyMax};
      std::copy(fit, fit + 5, page.result.Drawn.SavedViewFit);
    }
    if (d.PreserveScale != 0) page.result.Settled.PreservedScale = page.s;
  } else {
    page.s = d.Settled.PreservedScale;
    page.pxMin = d.Drawn.SavedViewFit[1], page.pxMax = d.Drawn.SavedViewFit[2];
    page.pyMin = d.Drawn.SavedViewFit[3], page.pyMax = d.Drawn.SavedViewFit[4];
    r[kLeft] = d.Drawn.PlotArea.left, r[kTop] = d.Drawn.PlotArea.top;
    r[kRight] = d.Drawn.PlotArea.right - 1, r[kBottom] = d.Drawn.PlotArea.bottom - 1;
  }
  kv_CentreBox3D(page);
}

void kv_CentreBox3D(Page3D &page) {
  const double *r = page.doc.Drawn.PlotRect;
  page.ox = kv_TruncatedPlotCoordinate(r[kLeft] + r[kRight] - (page.pxMax - page.pxMin) * page.s) / 2;
  page.oy = kv_TruncatedPlotCoordinate(r[kBottom] + r[kTop] - (page.pyMax - page.pyMin) * page.s) / 2;
  page.result.Drawn.PlotArea =
      RECT{kv_TruncatedPlotCoordinate(r[kLeft]), kv_TruncatedPlotCoordinate(r[kTop]),
           kv_TruncatedPlotCoordinate(r[kRight] + 1), kv_TruncatedPlotCoordinate(r[kBottom] + 1)};
}

void kv_StoreView3DMapping(Page3D &page) {
  View3DMapping m{};
  m.left = page.ox, m.top = page.oy;
  m.bottom = kv_TruncatedPlotCoordinate((page.pyMax - page.pyMin) * page.s + page.oy);
  m.right = kv_TruncatedPlotCoordinate((page.pxMax - page.pxMin) * page.s + page.ox);
  m.pxMin = page.pxMin, m.pyMin = page.pyMin, m.pxMax = page.pxMax, m.pyMax = page.pyMax;
  m.sx = page.fx, m.sy = page.fy, m.sz = page.fz;
  m.s = page.s;
  if (page.context.device.Display()) page.result.Drawn.DisplayView3DMapping = m;
  page.result.Drawn.DrawnView3DMapping = m;
}

void kv_ReleasePage3D(Page3D &page) {
  SelectObject(page.target, GetStockObject(BLACK_PEN));
  if (page.reference != page.target) SelectObject(page.reference, GetStockObject(BLACK_PEN));
  for (HPEN *pen : {&page.axisPen, &page.wallGridPen, &page.meshPen, &page.tickLinePen}) {
    if (*pen != nullptr) DeleteObject(*pen);
    *pen = nullptr;
  }
  if (page.palette != nullptr) {
    SelectPalette(page.target, page.savedPalette, TRUE);
    RealizePalette(page.target);
    DeleteObject(page.palette);
    page.palette = nullptr;
    page.result.Drawn.ContourPaletteHandle = 0;
  }
}

}  // namespace kv_pageparts
