// Drawing calls of a printer DC, painted with Cairo in device pixels. Raster operations without a vector form
// are approximated: inversions by difference, mask pens by multiplication.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "base/cp1252.h"
#include "gdi/fonts.h"
#include "gdi/objects.h"
#include "print/printer_dc.h"
#include "print/region_outlines.h"
#include "winport/base.h"
#include "winport/gdi.h"

namespace wp::print {

using gdi::Dc;
using gdi::RecOp;

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kPatternScale = double(kDpi) / 96;  // hatches and pattern pixels at their screen size

BOOL noPage() {
  SetLastError(ERROR_INVALID_HANDLE);
  return FALSE;
}

void setRgb(cairo_t *cr, COLORREF c) {
  cairo_set_source_rgb(cr, (c & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0, ((c >> 16) & 0xFF) / 255.0);
}

// A 32-bit premultiplied image of the pixels; without alpha an opaque one, which the PDF keeps without a mask.
cairo_surface_t *imageOf(const gdi::Pixels32 &px, bool alpha) {
  cairo_surface_t *img =
      cairo_image_surface_create(alpha ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24, px.width, px.height);
  auto *data = cairo_image_surface_get_data(img);
  const int stride = cairo_image_surface_get_stride(img);
  for (int y = 0; y < px.height; ++y)
    std::memcpy(data + size_t(y) * stride, &px.pixels[size_t(y) * px.width], size_t(px.width) * 4);
  cairo_surface_mark_dirty(img);
  return img;
}

}  // namespace

bool PrinterDc::clipTo(const std::optional<gdi::Region> &clip, const gdi::Region *reach) {
  if (!clip) return true;
  std::optional<gdi::Region> part;
  if (reach) {
    const gdi::Region near = clip->within(reach->bounds());
    if (!reach->empty() && gdi::Region::combine(*reach, near, gdi::Region::Op::Diff).empty())
      return true;  // wholly inside: the clip would cut nothing
    part = gdi::Region::combine(near, *reach, gdi::Region::Op::And);
  } else {
    part = *clip;
  }
  for (const RECT &r : part->rects()) cairo_rectangle(cr_, r.left, r.top, r.right - r.left, r.bottom - r.top);
  cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_WINDING);
  cairo_clip(cr_);  // nothing left: nothing shows
  return !part->empty();
}

cairo_t *PrinterDc::begin(Dc &dc, bool rop, bool clip, bool gathers) {
  if (!cr_) {
    noPage();
    return nullptr;
  }
  if (!gathers) flushStrokes();
  flushPixels();
  if (rop && dc.s.rop2 == R2_NOP) return nullptr;
  if (pathKept_ && !pathOpen_) pathSaved_ = cairo_copy_path(cr_);
  cairo_new_path(cr_);
  cairo_save(cr_);
  if (clip) clipTo(dc.s.clip);
  invert_ = false;
  cairo_set_operator(cr_, CAIRO_OPERATOR_OVER);
  if (rop) switch (dc.s.rop2) {
      case R2_NOT:
      case R2_XORPEN:
      case R2_NOTXORPEN:
        invert_ = true;
        cairo_set_operator(cr_, CAIRO_OPERATOR_DIFFERENCE);
        break;
      case R2_MASKPEN: cairo_set_operator(cr_, CAIRO_OPERATOR_MULTIPLY); break;
      default: break;
    }
  return cr_;
}

void PrinterDc::end() {
  cairo_restore(cr_);
  cairo_new_path(cr_);
  if (pathSaved_) {
    cairo_append_path(cr_, pathSaved_);
    cairo_path_destroy(pathSaved_);
    pathSaved_ = nullptr;
  }
}

void PrinterDc::color(Dc &dc, COLORREF c) {
  const int rop = dc.s.rop2;
  if (invert_)
    c = RGB(255, 255, 255);
  else if (rop == R2_BLACK)
    c = 0;
  else if (rop == R2_WHITE)
    c = RGB(255, 255, 255);
  else
    c = dc.resolve(c);
  setRgb(cr_, c);
}

bool PrinterDc::pen(Dc &dc) {
  const gdi::Pen *p = gdi::pens().get(dc.s.pen);
  if (!p || (p->style & PS_STYLE_MASK) == PS_NULL) return false;
  const double w = std::max(1.0, p->width * std::fabs(dc.scaleX()));
  cairo_set_line_width(cr_, w);
  const bool geometric = p->extended ? (p->style & PS_TYPE_MASK) == PS_GEOMETRIC : p->width > 1;
  cairo_line_cap_t cap = CAIRO_LINE_CAP_BUTT;
  cairo_line_join_t join = CAIRO_LINE_JOIN_MITER;
  if (geometric) {
    const DWORD ends = p->extended ? p->style & PS_ENDCAP_MASK : PS_ENDCAP_ROUND;
    const DWORD joins = p->extended ? p->style & PS_JOIN_MASK : PS_JOIN_ROUND;
    cap = ends == PS_ENDCAP_SQUARE ? CAIRO_LINE_CAP_SQUARE
          : ends == PS_ENDCAP_FLAT ? CAIRO_LINE_CAP_BUTT
                                   : CAIRO_LINE_CAP_ROUND;
    join = joins == PS_JOIN_BEVEL   ? CAIRO_LINE_JOIN_BEVEL
           : joins == PS_JOIN_MITER ? CAIRO_LINE_JOIN_MITER
                                    : CAIRO_LINE_JOIN_ROUND;
  }
  cairo_set_line_cap(cr_, cap);
  cairo_set_line_join(cr_, join);
  std::vector<double> dashes;
  const double unit = std::max(w, kPatternScale);
  switch (p->style & PS_STYLE_MASK) {
    case PS_DASH: dashes = {6 * unit, 2 * unit}; break;
    case PS_DOT:
    case PS_ALTERNATE: dashes = {unit, unit}; break;
    case PS_DASHDOT: dashes = {6 * unit, 2 * unit, unit, 2 * unit}; break;
    case PS_DASHDOTDOT: dashes = {6 * unit, unit, unit, unit, unit, unit}; break;
    case PS_USERSTYLE:
      for (DWORD v : p->userStyle) dashes.push_back(std::max(1.0, v * (geometric ? w : 1.0)));
      break;
    default: break;
  }
  cairo_set_dash(cr_, dashes.data(), static_cast<int>(dashes.size()), 0);
  color(dc, p->dcColor ? dc.s.dcPenColor : p->color);
  return true;
}

bool PrinterDc::brush(Dc &dc, HBRUSH h) {
  const gdi::Brush *b = gdi::brushes().get(h);
  if (!b || b->style == BS_NULL) return false;
  if (b->pattern || b->style == BS_HATCHED) {
    gdi::Pixels32 cell;
    if (b->pattern) {
      const gdi::PatternBits &p = *b->pattern;
      cell.width = p.width;
      cell.height = p.height;
      const uint32_t fore = gdi::pixelOf(dc.resolve(dc.s.textColor)), back = gdi::pixelOf(dc.resolve(dc.s.bkColor));
      for (uint32_t v : p.pixels) cell.pixels.push_back(p.mono ? ((v & 0xFFFFFF) ? back : fore) : v);
    } else {
      // GDI's 8 x 8 hatches: the lines in the brush colour, the rest the background (or nothing when transparent).
      cell.width = cell.height = 8;
      const uint32_t ink = 0xFF000000 | gdi::pixelOf(dc.resolve(b->color));
      const uint32_t bg = dc.s.bkMode == OPAQUE ? 0xFF000000 | gdi::pixelOf(dc.resolve(dc.s.bkColor)) : 0;
      for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
          const bool on = (b->hatch == HS_HORIZONTAL && y == 7) || (b->hatch == HS_VERTICAL && x == 7) ||
                          (b->hatch == HS_FDIAGONAL && x == y) || (b->hatch == HS_BDIAGONAL && x == 7 - y) ||
                          (b->hatch == HS_CROSS && (x == 7 || y == 7)) ||
                          (b->hatch == HS_DIAGCROSS && (x == y || x == 7 - y));
          cell.pixels.push_back(on ? ink : bg);
        }
    }
    cairo_surface_t *img = imageOf(cell, !b->pattern);
    cairo_pattern_t *pat = cairo_pattern_create_for_surface(img);
    cairo_pattern_set_extend(pat, CAIRO_EXTEND_REPEAT);
    cairo_pattern_set_filter(pat, CAIRO_FILTER_NEAREST);
    cairo_matrix_t m;
    cairo_matrix_init_scale(&m, 1 / kPatternScale, 1 / kPatternScale);
    cairo_matrix_translate(&m, -dc.s.brushOrg.x, -dc.s.brushOrg.y);
    cairo_pattern_set_matrix(pat, &m);
    cairo_set_source(cr_, pat);
    cairo_pattern_destroy(pat);
    cairo_surface_destroy(img);
    return true;
  }
  color(dc, b->dcColor ? dc.s.dcBrushColor : b->color);
  return true;
}

namespace {

// The page pixels within `margin` of the points, one by one or in pairs (from, to), as boxes.
struct Neighbourhood {
  int margin;
  std::vector<RECT> boxes;
  void add(const gdi::PointF &a, const gdi::PointF &b) {
    boxes.push_back(RECT{static_cast<LONG>(std::floor(std::min(a.x, b.x))) - margin,
                         static_cast<LONG>(std::floor(std::min(a.y, b.y))) - margin,
                         static_cast<LONG>(std::ceil(std::max(a.x, b.x))) + margin + 1,
                         static_cast<LONG>(std::ceil(std::max(a.y, b.y))) + margin + 1});
  }
};

}  // namespace

std::vector<RECT> PrinterDc::reachBoxes(bool stroke) {
  const double toPixels = kDpi / 72.0;
  // Points of the path's own space to page pixels.
  const auto pixel = [&](double u, double v) {
    cairo_user_to_device(cr_, &u, &v);
    return gdi::PointF{u * toPixels, v * toPixels};
  };
  Neighbourhood near{0, {}};
  if (stroke) {
    // Miter joins reach out up to five line widths.
    double w = cairo_get_line_width(cr_), zero = 0;
    cairo_user_to_device_distance(cr_, &w, &zero);
    near.margin = static_cast<int>(std::ceil(5 * std::fabs(w) * toPixels)) + 2;
    cairo_path_t *flat = cairo_copy_path_flat(cr_);
    gdi::PointF at{0, 0}, start{0, 0};
    for (int i = 0; i < flat->num_data; i += flat->data[i].header.length) {
      const cairo_path_data_t &d = flat->data[i];
      if (d.header.type == CAIRO_PATH_CLOSE_PATH) {
        near.add(at, start);
        at = start;
        continue;
      }
      const gdi::PointF p = pixel(d.header.length > 1 ? flat->data[i + 1].point.x : 0,
                                  d.header.length > 1 ? flat->data[i + 1].point.y : 0);
      if (d.header.type == CAIRO_PATH_MOVE_TO) start = p;
      near.add(d.header.type == CAIRO_PATH_MOVE_TO ? p : at, p);
      at = p;
    }
    cairo_path_destroy(flat);
  } else {
    double x0, y0, x1, y1;
    cairo_fill_extents(cr_, &x0, &y0, &x1, &y1);
    near.margin = 1;
    near.add(pixel(x0, y0), pixel(x1, y1));
  }
  return std::move(near.boxes);
}

// Cairo writes every box of a clip with each drawing under it, and makes the whole page one image for a drawing
// within the clip's bounds but outside each of its boxes. A drawing under a clip of several boxes is clipped to the
// part of the clip near its own lines (a stroke) or within its extents (a fill), not clipped at all when that part is
// the whole of its reach, and left out (false) when none is left: it would show nothing.
gdi::Region PrinterDc::reachOf(bool stroke) {
  // The boxes joined in pairs, so that no join grows with their number.
  std::vector<gdi::Region> boxes;
  for (const RECT &box : reachBoxes(stroke)) boxes.emplace_back(box);
  if (boxes.empty()) return {};
  for (size_t step = 1; step < boxes.size(); step *= 2)
    for (size_t i = 0; i + step < boxes.size(); i += 2 * step)
      boxes[i] = gdi::Region::combine(boxes[i], boxes[i + step], gdi::Region::Op::Or);
  return boxes.front();
}

bool PrinterDc::clipToReach(const Dc &dc, bool stroke) {
  if (!dc.s.clip) return true;
  std::optional<gdi::Region> reach;
  if (!dc.s.clip->isRect()) reach = reachOf(stroke);
  cairo_path_t *path = cairo_copy_path(cr_);  // clipping takes the path
  cairo_new_path(cr_);
  const bool reached = clipTo(dc.s.clip, reach ? &*reach : nullptr);
  cairo_append_path(cr_, path);
  cairo_path_destroy(path);
  return reached;
}

// A stroke of many figures under a clip with holes (contour lines around their labels) goes out as one stroke under
// one clip: the outlines of the clip that its figures come near (an outline round them among those), filled
// even-odd. The outlines are found once for each clip.
void PrinterDc::strokeUnderHoles(const Dc &dc) {
  constexpr double kStraightening = 1.5;  // page pixels: a four-hundredth of an inch
  if (outlinedSerial_ != dc.s.clipSerial) {
    clipOutlines_ = regionOutlines(*dc.s.clip, kStraightening);
    outlinedSerial_ = dc.s.clipSerial;
  }
  const std::vector<RECT> reaches = reachBoxes(true);
  cairo_path_t *path = cairo_copy_path(cr_);
  cairo_new_path(cr_);
  cairo_save(cr_);
  for (const Outline &outline : clipOutlines_) {
    const RECT &box = outline.box;
    if (std::none_of(reaches.begin(), reaches.end(), [&box](const RECT &r) {
          return r.left < box.right && box.left < r.right && r.top < box.bottom && box.top < r.bottom;
        }))
      continue;  // it neither crosses nor holds a figure
    cairo_move_to(cr_, outline.corners.front().x, outline.corners.front().y);
    for (const gdi::PointF &p : outline.corners) cairo_line_to(cr_, p.x, p.y);
    cairo_close_path(cr_);
  }
  cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_clip(cr_);  // no outline near: nothing shows
  cairo_append_path(cr_, path);
  cairo_stroke(cr_);
  cairo_restore(cr_);
  cairo_path_destroy(path);
}

bool PrinterDc::gatherStroke(const Dc &dc, bool fill) {
  const gdi::Brush *b = fill ? gdi::brushes().get(dc.s.brush) : nullptr;
  if ((b != nullptr && b->style != BS_NULL) || invert_ || dc.s.rop2 != R2_COPYPEN ||
      cairo_get_operator(cr_) != CAIRO_OPERATOR_OVER || cairo_get_dash_count(cr_) != 0)
    return false;
  double red = 0, green = 0, blue = 0, alpha = 0;
  if (cairo_pattern_get_rgba(cairo_get_source(cr_), &red, &green, &blue, &alpha) != CAIRO_STATUS_SUCCESS || alpha != 1)
    return false;
  if (dc.s.clip) {
    if (!dc.s.clip->isRect()) return false;
    double x0, y0, x1, y1;
    cairo_stroke_extents(cr_, &x0, &y0, &x1, &y1);
    const RECT box = dc.s.clip->bounds();
    if (x0 < box.left || y0 < box.top || x1 > box.right || y1 > box.bottom) return false;  // the clip would cut it
  }
  GatheredStrokes &g = strokes_;
  const double width = cairo_get_line_width(cr_);
  const cairo_line_cap_t cap = cairo_get_line_cap(cr_);
  const cairo_line_join_t join = cairo_get_line_join(cr_);
  // Path elements gathered at most: their stroke is drawn under the GDI lock, in a few milliseconds at this size.
  constexpr size_t kMostGathered = size_t{1} << 14;
  if (!g.figures.empty() && (red != g.red || green != g.green || blue != g.blue || width != g.width || cap != g.cap ||
                             join != g.join || g.figures.size() > kMostGathered))
    flushStrokes();
  g.red = red, g.green = green, g.blue = blue, g.width = width, g.cap = cap, g.join = join;
  cairo_path_t *figure = cairo_copy_path(cr_);
  g.figures.insert(g.figures.end(), figure->data, figure->data + figure->num_data);
  cairo_path_destroy(figure);
  cairo_new_path(cr_);
  return true;
}

void PrinterDc::flushStrokes() {
  GatheredStrokes &g = strokes_;
  if (g.figures.empty() || !cr_) return;
  cairo_path_t *current = cairo_copy_path(cr_);
  cairo_new_path(cr_);
  cairo_save(cr_);
  cairo_reset_clip(cr_);
  cairo_path_t figures{CAIRO_STATUS_SUCCESS, g.figures.data(), static_cast<int>(g.figures.size())};
  cairo_append_path(cr_, &figures);
  cairo_set_operator(cr_, CAIRO_OPERATOR_OVER);
  cairo_set_source_rgb(cr_, g.red, g.green, g.blue);
  cairo_set_line_width(cr_, g.width);
  cairo_set_line_cap(cr_, g.cap);
  cairo_set_line_join(cr_, g.join);
  cairo_set_dash(cr_, nullptr, 0, 0);
  cairo_stroke(cr_);
  cairo_restore(cr_);
  cairo_append_path(cr_, current);
  cairo_path_destroy(current);
  g.figures.clear();
}

void PrinterDc::fillAndStroke(Dc &dc, bool fill) {
  const bool stroke = pen(dc);
  if (stroke && gatherStroke(dc, fill)) return;
  flushStrokes();
  if (stroke && !fill && dc.s.clip && !dc.s.clip->isRect() && cairo_get_operator(cr_) == CAIRO_OPERATOR_OVER) {
    strokeUnderHoles(dc);
    return;
  }
  if (clipToReach(dc, stroke)) {
    if (fill && brush(dc, dc.s.brush)) {
      cairo_set_fill_rule(cr_, dc.s.polyFillMode == WINDING ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD);
      cairo_fill_preserve(cr_);
    }
    if (stroke && pen(dc)) cairo_stroke_preserve(cr_);
  }
  cairo_new_path(cr_);
}

void PrinterDc::addPoints(Dc &dc, const POINT *pts, int n, bool bezier) {
  for (int i = 0; i < n; i += bezier ? 3 : 1) {
    if (bezier && i + 2 < n) {
      const gdi::PointF a = dc.toDevice(pts[i].x, pts[i].y), b = dc.toDevice(pts[i + 1].x, pts[i + 1].y),
                        c = dc.toDevice(pts[i + 2].x, pts[i + 2].y);
      cairo_curve_to(cr_, a.x + 0.5, a.y + 0.5, b.x + 0.5, b.y + 0.5, c.x + 0.5, c.y + 0.5);
      continue;
    }
    const gdi::PointF p = dc.toDevice(pts[i].x, pts[i].y);
    cairo_line_to(cr_, p.x + 0.5, p.y + 0.5);
  }
}

namespace {

// A solid pen with round ends and joins: lines of it joined end to end cover what they cover apart.
bool roundSolidPen(const Dc &dc) {
  const gdi::Pen *p = gdi::pens().get(dc.s.pen);
  if (!p || (p->style & PS_STYLE_MASK) != PS_SOLID) return false;
  if (!p->extended) return p->width > 1;
  return (p->style & PS_TYPE_MASK) == PS_GEOMETRIC && (p->style & PS_ENDCAP_MASK) == PS_ENDCAP_ROUND &&
         (p->style & PS_JOIN_MASK) == PS_JOIN_ROUND;
}

}  // namespace

BOOL PrinterDc::points(Dc &dc, RecOp op, const POINT *pts, const INT *counts, int polys) {
  const bool inPath = pathOpen_;
  if (!inPath && !begin(dc, true, false, true)) return cr_ ? TRUE : FALSE;  // clipped by fillAndStroke
  if (inPath) flushPixels();
  const bool fromCp = op == RecOp::LineTo || op == RecOp::PolylineTo || op == RecOp::PolyBezierTo;
  if (fromCp) {
    // In a path a figure goes on from where the last one ended; a MoveToEx in between starts a new one. The page
    // keeps its points in fixed point: the current point comes back a little off the one given.
    const gdi::PointF cp = dc.toDevice(dc.s.cp.x, dc.s.cp.y);
    double x = 0, y = 0;
    if (inPath && cairo_has_current_point(cr_)) cairo_get_current_point(cr_, &x, &y);
    constexpr double kSamePoint = 0.25;
    if (!inPath || !cairo_has_current_point(cr_) || std::fabs(x - (cp.x + 0.5)) > kSamePoint ||
        std::fabs(y - (cp.y + 0.5)) > kSamePoint)
      cairo_move_to(cr_, cp.x + 0.5, cp.y + 0.5);
  }
  const bool bezier = op == RecOp::PolyBezier || op == RecOp::PolyBezierTo;
  // Lines that go on from where the one before ended (contour lines traced cell by cell) go out as one figure.
  const bool joined = !inPath && op == RecOp::PolyPolyline && roundSolidPen(dc);
  const POINT *p = pts;
  for (int k = 0; k < polys; ++k) {
    const int n = counts[k];
    if (joined && k > 0 && n > 1 && p[0].x == p[-1].x && p[0].y == p[-1].y) {
      addPoints(dc, p + 1, n - 1, false);
    } else if (!fromCp) {
      cairo_new_sub_path(cr_);
      addPoints(dc, p, 1, false);
      addPoints(dc, p + 1, n - 1, bezier);
    } else {
      addPoints(dc, p, n, bezier);
    }
    if (op == RecOp::PolyPolygon) cairo_close_path(cr_);
    p += n;
  }
  if (inPath) return TRUE;
  fillAndStroke(dc, op == RecOp::PolyPolygon);
  end();
  return TRUE;
}

BOOL PrinterDc::box(Dc &dc, RecOp op, const RECT &r, const POINT *extra) {
  const bool inPath = pathOpen_;
  if (!inPath && !begin(dc, true, false, true)) return cr_ ? TRUE : FALSE;  // clipped by fillAndStroke
  const gdi::PointF a = dc.toDevice(r.left, r.top), b = dc.toDevice(r.right, r.bottom);
  // Shapes lie on the pixel centres inside the box: its right and bottom edges are outside.
  const double l = std::min(a.x, b.x) + 0.5, t = std::min(a.y, b.y) + 0.5;
  const double rr = std::max(a.x, b.x) - 0.5, bb = std::max(a.y, b.y) - 0.5;
  const double cx = (l + rr) / 2, cy = (t + bb) / 2, rx = std::max(0.5, (rr - l) / 2), ry = std::max(0.5, (bb - t) / 2);
  auto arcPath = [&](double from, double to, bool move) {
    cairo_save(cr_);
    cairo_translate(cr_, cx, cy);
    cairo_scale(cr_, rx, ry);
    if (move) cairo_new_sub_path(cr_);
    // Counter-clockwise on the page (y down) is the negative direction of Cairo's angles.
    if (dc.s.arcDirection == AD_COUNTERCLOCKWISE)
      cairo_arc_negative(cr_, 0, 0, 1, from, to);
    else
      cairo_arc(cr_, 0, 0, 1, from, to);
    cairo_restore(cr_);
  };
  bool fill = true;
  switch (op) {
    case RecOp::Rectangle: cairo_rectangle(cr_, l, t, rr - l, bb - t); break;
    case RecOp::Ellipse:
      cairo_save(cr_);
      cairo_translate(cr_, cx, cy);
      cairo_scale(cr_, rx, ry);
      cairo_new_sub_path(cr_);
      cairo_arc(cr_, 0, 0, 1, 0, 2 * kPi);
      cairo_restore(cr_);
      cairo_close_path(cr_);
      break;
    case RecOp::RoundRect: {
      const double ex = std::min(rx, std::fabs(extra[0].x * dc.scaleX()) / 2);
      const double ey = std::min(ry, std::fabs(extra[0].y * dc.scaleY()) / 2);
      cairo_new_sub_path(cr_);
      for (auto [x, y, a0] : {std::tuple{rr - ex, t + ey, -kPi / 2}, std::tuple{rr - ex, bb - ey, 0.0},
                              std::tuple{l + ex, bb - ey, kPi / 2}, std::tuple{l + ex, t + ey, kPi}}) {
        cairo_save(cr_);
        cairo_translate(cr_, x, y);
        cairo_scale(cr_, std::max(ex, 1e-3), std::max(ey, 1e-3));
        cairo_arc(cr_, 0, 0, 1, a0, a0 + kPi / 2);
        cairo_restore(cr_);
      }
      cairo_close_path(cr_);
      break;
    }
    default: {
      const gdi::PointF s = dc.toDevice(extra[0].x, extra[0].y), e = dc.toDevice(extra[1].x, extra[1].y);
      const double from = std::atan2((s.y - cy) / ry, (s.x - cx) / rx);
      double to = std::atan2((e.y - cy) / ry, (e.x - cx) / rx);
      if (to == from) to += dc.s.arcDirection == AD_COUNTERCLOCKWISE ? -2 * kPi : 2 * kPi;  // the whole ellipse
      if (op == RecOp::ArcTo) {
        const gdi::PointF cp = dc.toDevice(dc.s.cp.x, dc.s.cp.y);
        if (!(inPath && cairo_has_current_point(cr_))) cairo_move_to(cr_, cp.x + 0.5, cp.y + 0.5);
        arcPath(from, to, false);
      } else {
        arcPath(from, to, true);
      }
      if (op == RecOp::Pie) cairo_line_to(cr_, cx, cy);
      if (op == RecOp::Pie || op == RecOp::Chord) cairo_close_path(cr_);
      fill = op == RecOp::Pie || op == RecOp::Chord;
    }
  }
  if (inPath) return TRUE;
  fillAndStroke(dc, fill);
  end();
  return TRUE;
}

BOOL PrinterDc::rect(Dc &dc, RecOp op, const RECT &r, HBRUSH h) {
  const POINT a = dc.toDevicePoint(r.left, r.top), b = dc.toDevicePoint(r.right, r.bottom);
  const RECT d{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
  if (op == RecOp::FrameRect) {
    // One logical unit wide, inside the rectangle.
    const int w = std::max(1, static_cast<int>(std::lround(std::fabs(dc.scaleX())))),
              t = std::max(1, static_cast<int>(std::lround(std::fabs(dc.scaleY()))));
    const gdi::Region outer(d), inner(RECT{d.left + w, d.top + t, d.right - w, d.bottom - t});
    return region(dc, RecOp::FillRgn, gdi::Region::combine(outer, inner, gdi::Region::Op::Diff), h, 0, 0);
  }
  return region(dc, op == RecOp::FillRect ? RecOp::FillRgn : RecOp::InvertRgn, gdi::Region(d), h, 0, 0);
}

BOOL PrinterDc::region(Dc &dc, RecOp op, const gdi::Region &rgn, HBRUSH h, int w, int hh) {
  if (!begin(dc, op == RecOp::PaintRgn)) return cr_ ? TRUE : FALSE;
  gdi::Region area = rgn;
  if (op == RecOp::FrameRgn) {
    // The frame is what shrinking the region by w across and h up and down takes away.
    gdi::Region inner = rgn;
    for (int k = 1; k <= std::max(w, hh); ++k)
      for (auto [dx, dy] : {std::pair{k, 0}, std::pair{-k, 0}, std::pair{0, k}, std::pair{0, -k}}) {
        if ((dx && k > w) || (dy && k > hh)) continue;
        gdi::Region moved = rgn;
        moved.offset(dx, dy);
        inner = gdi::Region::combine(inner, moved, gdi::Region::Op::And);
      }
    area = gdi::Region::combine(rgn, inner, gdi::Region::Op::Diff);
  }
  for (const RECT &r : area.rects()) cairo_rectangle(cr_, r.left, r.top, r.right - r.left, r.bottom - r.top);
  bool paint = true;
  if (op == RecOp::InvertRgn) {
    cairo_set_operator(cr_, CAIRO_OPERATOR_DIFFERENCE);
    setRgb(cr_, RGB(255, 255, 255));
  } else {
    paint = brush(dc, op == RecOp::PaintRgn ? dc.s.brush : h);
  }
  if (paint) cairo_fill(cr_);
  end();
  return TRUE;
}

BOOL PrinterDc::pixel(Dc &dc, int x, int y, COLORREF c) {
  if (!cr_) return noPage();
  flushStrokes();
  if (!pixels_.empty() && (pixelDc_ != &dc || pixelClipSerial_ != dc.s.clipSerial)) flushPixels();
  const POINT p = dc.toDevicePoint(x, y);
  const uint32_t rgb = gdi::pixelOf(dc.resolve(c));
  if (pixels_.empty()) {
    pixelDc_ = &dc;
    pixelClip_ = dc.s.clip;
    pixelClipSerial_ = dc.s.clipSerial;
  }
  if (!pixels_.add(p.x, p.y, rgb)) {
    flushPixels();
    pixelDc_ = &dc;
    pixelClip_ = dc.s.clip;
    pixelClipSerial_ = dc.s.clipSerial;
    pixels_.add(p.x, p.y, rgb);
  }
  return TRUE;
}

namespace {

// Pixels of one colour side by side in a row: [x0, x1) at y.
struct ColourRun {
  uint32_t rgb;
  int x0, x1, y;
};

// The set pixels of an image as runs along its rows, in page pixels; false when there are more than `most`.
bool runsOf(const gdi::PixelRuns::Image &image, size_t most, std::vector<ColourRun> &runs) {
  const int w = image.area.right - image.area.left, h = image.area.bottom - image.area.top;
  for (int y = 0; y < h; ++y) {
    const uint32_t *row = image.pixels.data() + size_t(y) * w;
    for (int x = 0; x < w;) {
      if (!row[x]) {
        ++x;
        continue;
      }
      int end = x + 1;
      while (end < w && row[end] == row[x]) ++end;
      if (runs.size() == most) return false;
      runs.push_back(ColourRun{row[x] & 0xFFFFFF, image.area.left + x, image.area.left + end, image.area.top + y});
      x = end;
    }
  }
  return true;
}

}  // namespace

// Gathered pixels go to the page square by square, each clipped to its own box: a square of a few runs of pixels
// (the end points of lines, scattered dots) as filled boxes, a fuller one as an image.
void PrinterDc::flushPixels() {
  if (pixels_.empty() || !cr_) return;
  constexpr int kTile = 128;
  constexpr size_t kMostBoxes = 32;  // past this many boxes an image of the square is the smaller
  std::vector<ColourRun> runs;
  for (const gdi::PixelRuns::Image &image : pixels_.takeTiles(kTile)) {
    cairo_save(cr_);
    const gdi::Region area(image.area);
    runs.clear();
    if (!clipTo(pixelClip_, &area)) {
      cairo_restore(cr_);
      continue;
    }
    if (runsOf(image, kMostBoxes, runs)) {
      std::sort(runs.begin(), runs.end(), [](const ColourRun &a, const ColourRun &b) { return a.rgb < b.rgb; });
      for (size_t first = 0, last = 0; first < runs.size(); first = last) {
        last = first;
        while (last < runs.size() && runs[last].rgb == runs[first].rgb) ++last;
        if (last - first == 1) {
          // Viewers widen a fill of one lone box to a whole screen pixel, a printer's pixel six times over at screen
          // size: a lone run goes out as its two halves, which cover just its pixels.
          const ColourRun &r = runs[first];
          cairo_rectangle(cr_, r.x0, r.y, r.x1 - r.x0, 0.5);
          cairo_rectangle(cr_, r.x0, r.y + 0.5, r.x1 - r.x0, 0.5);
        } else {
          for (size_t k = first; k < last; ++k) cairo_rectangle(cr_, runs[k].x0, runs[k].y, runs[k].x1 - runs[k].x0, 1);
        }
        setRgb(cr_, gdi::colorOf(runs[first].rgb));
        cairo_fill(cr_);
      }
    } else {
      gdi::Pixels32 px;
      px.width = image.area.right - image.area.left;
      px.height = image.area.bottom - image.area.top;
      px.pixels = image.pixels;
      paintImage(px, image.area.left, image.area.top, px.width, px.height, !image.full);  // a full one needs no mask
    }
    cairo_restore(cr_);
  }
  pixelDc_ = nullptr;
}

void PrinterDc::paintImage(const gdi::Pixels32 &px, double x, double y, double w, double h, bool alpha) {
  if (px.width <= 0 || px.height <= 0 || w == 0 || h == 0) return;
  cairo_surface_t *img = imageOf(px, alpha);
  cairo_save(cr_);
  cairo_translate(cr_, x, y);
  cairo_scale(cr_, w / px.width, h / px.height);
  cairo_set_source_surface(cr_, img, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr_), CAIRO_FILTER_NEAREST);
  cairo_rectangle(cr_, 0, 0, px.width, px.height);
  cairo_fill(cr_);
  cairo_restore(cr_);
  images_.push_back(img);  // the page refers to it: destroyed now, it would be copied for the page
}

BOOL PrinterDc::text(Dc &dc, POINT at, UINT options, const RECT *rect, std::string_view s, const INT *dx) {
  if (!begin(dc, false)) return FALSE;
  const gdi::Font *font = gdi::fonts().get(dc.s.font);
  LOGFONTA lf = font ? font->lf : LOGFONTA{};
  const auto face = gdi::realizeFont(lf, std::fabs(dc.scaleY()));
  if (!face) {
    end();
    return FALSE;
  }
  faces_.insert(face);
  const std::string style = face->family + (face->symbol ? "/symbol/" : "/") + std::to_string(face->tm.tmWeight) +
                            (face->tm.tmItalic ? "/italic" : "");
  cairo_font_face_t *const drawn = styles_.emplace(style, face).first->second->cairo;
  if (rect && (options & (ETO_OPAQUE | ETO_CLIPPED))) {
    const gdi::PointF a = dc.toDevice(rect->left, rect->top), b = dc.toDevice(rect->right, rect->bottom);
    cairo_rectangle(cr_, std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y));
    if (options & ETO_OPAQUE) {
      setRgb(cr_, dc.resolve(dc.s.bkColor));
      cairo_fill_preserve(cr_);
    }
    if (options & ETO_CLIPPED) cairo_clip(cr_);
    cairo_new_path(cr_);
  }
  const size_t n = s.size();
  std::vector<double> pos(n + 1, 0);
  for (size_t i = 0; i < n; ++i) pos[i + 1] = pos[i] + dx[i] * std::fabs(dc.scaleX());
  const double width = pos[n];
  const double angle = face->escapement * kPi / 1800, c = std::cos(angle), sn = std::sin(angle);
  const UINT align = dc.s.textAlign;
  const double along = (align & TA_CENTER) == TA_CENTER ? -width / 2 : (align & TA_RIGHT) ? -width : 0;
  const double down = (align & TA_BASELINE) == TA_BASELINE ? 0
                      : (align & TA_BOTTOM)                ? -face->tm.tmDescent
                                                           : face->tm.tmAscent;
  const gdi::PointF ref = dc.toDevice(at.x, at.y);
  // Baseline direction (c, -s) and "down" (s, c) on the page.
  auto place = [&](double u, double v) { return gdi::PointF{ref.x + u * c + v * sn, ref.y - u * sn + v * c}; };
  const double a = face->tm.tmAscent, d = face->tm.tmDescent;
  if (dc.s.bkMode == OPAQUE && n) {
    const gdi::PointF p[4] = {place(along, down - a), place(along + width, down - a), place(along + width, down + d),
                              place(along, down + d)};
    cairo_move_to(cr_, p[0].x, p[0].y);
    for (int i = 1; i < 4; ++i) cairo_line_to(cr_, p[i].x, p[i].y);
    setRgb(cr_, dc.resolve(dc.s.bkColor));
    cairo_fill(cr_);
  }
  std::vector<cairo_glyph_t> glyphs(n);
  std::vector<cairo_text_cluster_t> clusters;
  std::string utf8;
  for (size_t i = 0; i < n; ++i) {
    const auto byte = static_cast<unsigned char>(s[i]);
    const gdi::PointF p = place(along + pos[i], down);
    glyphs[i] = cairo_glyph_t{face->glyph[byte], p.x, p.y};
    const char16_t u = cp1252::toUtf16(byte);
    const size_t before = utf8.size();
    if (u < 0x80) {
      utf8 += static_cast<char>(u);
    } else if (u < 0x800) {
      utf8 += static_cast<char>(0xC0 | (u >> 6));
      utf8 += static_cast<char>(0x80 | (u & 0x3F));
    } else {
      utf8 += static_cast<char>(0xE0 | (u >> 12));
      utf8 += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
      utf8 += static_cast<char>(0x80 | (u & 0x3F));
    }
    clusters.push_back(cairo_text_cluster_t{static_cast<int>(utf8.size() - before), 1});
  }
  cairo_set_font_face(cr_, drawn);
  cairo_matrix_t m;
  cairo_matrix_init(&m, face->em * face->widthScale * c, -face->em * face->widthScale * sn, face->em * sn, face->em * c,
                    0, 0);
  cairo_set_font_matrix(cr_, &m);
  setRgb(cr_, dc.resolve(dc.s.textColor));
  if (n)
    cairo_show_text_glyphs(cr_, utf8.data(), static_cast<int>(utf8.size()), glyphs.data(), static_cast<int>(n),
                           clusters.data(), static_cast<int>(n), cairo_text_cluster_flags_t(0));
  for (auto [on, offset, size] : {std::tuple{lf.lfUnderline != 0, face->underlinePos, face->underlineSize},
                                  std::tuple{lf.lfStrikeOut != 0, face->strikePos, face->strikeSize}}) {
    if (!on || !n) continue;
    const gdi::PointF p0 = place(along, down - offset), p1 = place(along + width, down - offset);
    cairo_move_to(cr_, p0.x, p0.y);
    cairo_line_to(cr_, p1.x, p1.y);
    cairo_set_line_width(cr_, std::max(1.0, size));
    cairo_stroke(cr_);
  }
  end();
  return TRUE;
}

BOOL PrinterDc::path(Dc &dc, RecOp op, int) {
  if (!cr_) return noPage();
  flushPixels();
  switch (op) {
    case RecOp::BeginPath:
      if (pathSaved_) cairo_path_destroy(pathSaved_), pathSaved_ = nullptr;
      cairo_new_path(cr_);
      pathOpen_ = true;
      pathKept_ = false;
      return TRUE;
    case RecOp::EndPath:
      if (!pathOpen_) break;
      pathOpen_ = false;
      pathKept_ = true;
      return TRUE;
    case RecOp::CloseFigure:
      if (!pathOpen_) break;
      cairo_close_path(cr_);
      return TRUE;
    case RecOp::AbortPath:
      cairo_new_path(cr_);
      pathOpen_ = pathKept_ = false;
      return TRUE;
    case RecOp::StrokePath:
    case RecOp::FillPath:
    case RecOp::StrokeAndFillPath: {
      if (!pathKept_) break;
      cairo_path_t *p = cairo_copy_path(cr_);
      pathKept_ = false;
      if (begin(dc, true, false)) {  // clipped to the path's reach below
        cairo_append_path(cr_, p);
        const bool stroke = op != RecOp::FillPath && pen(dc);
        if (op == RecOp::StrokeAndFillPath) cairo_close_path(cr_);
        if (clipToReach(dc, stroke)) {
          if (op != RecOp::StrokePath && brush(dc, dc.s.brush)) {
            cairo_set_fill_rule(cr_, dc.s.polyFillMode == WINDING ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD);
            cairo_fill_preserve(cr_);
          }
          if (stroke && pen(dc)) cairo_stroke(cr_);
        }
        end();
      }
      cairo_path_destroy(p);
      return TRUE;
    }
    default:
      // A clip from a path has no place in the device-pixel clip regions of the DC.
      winport_log("SelectClipPath: not available on printer DCs");
      SetLastError(ERROR_NOT_SUPPORTED);
      return FALSE;
  }
  SetLastError(ERROR_CAN_NOT_COMPLETE);
  return FALSE;
}

BOOL PrinterDc::blit(Dc &dc, const gdi::RecBlit &b) {
  if (!cr_) return noPage();
  const gdi::PointF a = dc.toDevice(b.x, b.y), c = dc.toDevice(b.x + b.w, b.y + b.h);
  if (b.op == RecOp::PatBlt) {
    if (!begin(dc, false)) return FALSE;
    cairo_rectangle(cr_, a.x, a.y, c.x - a.x, c.y - a.y);
    bool paint = true;
    if (b.rop == BLACKNESS || b.rop == WHITENESS) {
      setRgb(cr_, b.rop == BLACKNESS ? 0 : RGB(255, 255, 255));
    } else if (b.rop == DSTINVERT) {
      cairo_set_operator(cr_, CAIRO_OPERATOR_DIFFERENCE);
      setRgb(cr_, RGB(255, 255, 255));
    } else {
      paint = brush(dc, dc.s.brush);
    }
    if (paint) cairo_fill(cr_);
    end();
    return TRUE;
  }
  gdi::Pixels32 px;
  int xs = b.xs, ys = b.ys, ws = b.ws, hs = b.hs;
  if (b.op == RecOp::StretchDIBits) {
    if (b.dibConverted)
      px = std::move(*b.dibConverted);
    else if (!gdi::dibPixels(b.info, b.bits, b.usage, px))
      return FALSE;
    if (b.info->bmiHeader.biHeight > 0) ys = px.height - b.ys - b.hs;  // bottom-up rows count from the bottom
  } else {
    if (!gdi::sourcePixels(b.src, b.xs, b.ys, b.ws, b.hs, px)) return FALSE;
    xs = ys = 0;
    ws = px.width;
    hs = px.height;
  }
  bool alpha = false;
  double constant = 1;
  if (b.op == RecOp::AlphaBlend) {
    alpha = (b.rop >> 24) & AC_SRC_ALPHA;
    constant = ((b.rop >> 16) & 0xFF) / 255.0;
  } else if (b.op == RecOp::TransparentBlt) {
    Dc *src = gdi::dcs().get(b.src);
    const uint32_t key = src ? src->pixel(b.rop) : gdi::pixelOf(b.rop);
    for (uint32_t &v : px.pixels) v = (v & 0xFFFFFF) == key ? 0 : (v | 0xFF000000);
    alpha = true;
  }
  // The source rectangle of the pixels, cut out.
  gdi::Pixels32 part;
  part.width = std::abs(ws);
  part.height = std::abs(hs);
  const int x0 = std::min(xs, xs + ws), y0 = std::min(ys, ys + hs);
  if (x0 < 0 || y0 < 0 || x0 + part.width > px.width || y0 + part.height > px.height) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (part.width == px.width && part.height == px.height) {
    part.pixels = std::move(px.pixels);
  } else {
    part.pixels.resize(size_t(part.width) * part.height);
    for (int y = 0; y < part.height; ++y)
      std::memcpy(&part.pixels[size_t(y) * part.width], &px.pixels[size_t(y0 + y) * px.width + x0],
                  size_t(part.width) * 4);
  }
  // Pixels that are all opaque need no mask on the page.
  if (alpha && std::all_of(part.pixels.begin(), part.pixels.end(), [](uint32_t v) { return (v >> 24) == 0xFF; }))
    alpha = false;
  if (!begin(dc, false)) return FALSE;
  if (constant < 1) {
    cairo_push_group(cr_);
    paintImage(part, a.x, a.y, c.x - a.x, c.y - a.y, alpha);
    cairo_pop_group_to_source(cr_);
    cairo_paint_with_alpha(cr_, constant);
  } else {
    paintImage(part, a.x, a.y, c.x - a.x, c.y - a.y, alpha);
  }
  end();
  return TRUE;
}

}  // namespace wp::print
