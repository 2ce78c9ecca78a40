// Lines, shapes and pixels. Coordinates are logical; shapes are built in device pixels, where a box's right and
// bottom edges lie outside it, and recorded instead of drawn while a path is open.
#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>

#include "gdi/ink.h"
#include "gdi/path.h"
#include "gdi/recording.h"
#include "winport/base.h"

using namespace wp::gdi;

namespace {

PointF dev(const Dc &dc, int x, int y) {
  const POINT p = dc.toDevicePoint(x, y);
  return {double(p.x), double(p.y)};
}

// A box in device pixels, ordered, with its right and bottom edges moved in to the last pixel, and inset for
// inside-frame pens.
struct Box {
  double l, t, r, b;
};

// Subtracting 1 moves the far edges in to the last pixel: 10 to 20 becomes 10 to 19. An
// inside-frame pen of width 3 then insets each side by (3 - 1) / 2 = 1, giving 11 to 18. The max
// keeps a box narrower than its pen from turning inside out; it collapses onto its inset left or
// top edge.
Box deviceBox(const Dc &dc, int left, int top, int right, int bottom, bool insideFrame, double penWidth) {
  const PointF a = dev(dc, left, top), c = dev(dc, right, bottom);
  Box box{std::min(a.x, c.x), std::min(a.y, c.y), std::max(a.x, c.x) - 1, std::max(a.y, c.y) - 1};
  if (insideFrame) {
    const double inset = (penWidth - 1) / 2;
    box = {box.l + inset, box.t + inset, std::max(box.l + inset, box.r - inset),
           std::max(box.t + inset, box.b - inset)};
  }
  return box;
}

Contour rectContour(const Box &b) { return {{b.l, b.t}, {b.r, b.t}, {b.r, b.b}, {b.l, b.b}}; }

// A mapping that mirrors just one axis makes the product negative and reverses the turn seen on
// the device; mirroring both leaves it as set.
bool arcClockwise(const Dc &dc) { return (dc.s.arcDirection == AD_CLOCKWISE) != (dc.scaleX() * dc.scaleY() < 0); }

// Draws or records a closed figure; curved ones also give their whole area (see drawShape).
BOOL closedFigure(Dc &dc, const Contour &c, const Contour *area = nullptr) {
  if (dc.path.recording) {
    pathAdd(dc, c, true);
    return TRUE;
  }
  const Shape whole{area ? *area : Contour{}};
  drawShape(dc, Shape{c}, false, area ? &whole : nullptr);
  return TRUE;
}

// The box a curved figure's area fills: to the outer pixel edges with a pen, one pixel less without.
Box areaBox(const Box &b, bool pen) {
  // b.r already names the last pixel, so 10 to 19 becomes 9.5 to 19.5 with a pen, ten pixels wide,
  // and 9.5 to 18.5 without one.
  const double grow = pen ? 0.5 : -0.5;
  return Box{b.l - 0.5, b.t - 0.5, b.r + grow, b.b + grow};
}

BOOL openFigure(Dc &dc, Contour c) {
  if (dc.path.recording) {
    pathAdd(dc, c, false);
    return TRUE;
  }
  std::vector<Contour> figures;
  figures.push_back(std::move(c));  // curves of millions of points are not copied
  drawFigures(dc, figures, {false});
  return TRUE;
}

BOOL badParameter() {
  SetLastError(ERROR_INVALID_PARAMETER);
  return FALSE;
}

enum class ArcKind { Arc, Pie, Chord };

// Where the ray from the centre of box r towards `radial` meets the ellipse in r (logical units).
POINT arcEnd(const RECT &r, POINT radial) {
  const double cx = (r.left + r.right) / 2.0, cy = (r.top + r.bottom) / 2.0;
  const double a = std::fabs(r.right - r.left) / 2.0, b = std::fabs(r.bottom - r.top) / 2.0;
  const double dx = radial.x - cx, dy = radial.y - cy;
  // Dividing by the half axes maps the ellipse to a unit circle, so len tells how many radii away
  // `radial` lies. Box 0, 0, 100, 50 and radial (200, 25) give dx = 150, len = 3 and the point
  // (100, 25). The 1e-9 floor avoids dividing by zero in a flat box.
  const double len = std::hypot(dx / std::max(a, 1e-9), dy / std::max(b, 1e-9));
  // A radial point on the centre has no direction, so the rightmost point of the ellipse is taken.
  if (len == 0) return POINT{static_cast<LONG>(std::lround(cx + a)), static_cast<LONG>(std::lround(cy))};
  return POINT{static_cast<LONG>(std::lround(cx + dx / len)), static_cast<LONG>(std::lround(cy + dy / len))};
}

// A recorder gets the logical box and radial points as they are, while other DCs get a contour
// built in device space. ArcTo therefore works out its new current position in two ways.
BOOL arcShape(HDC hdc, int l, int t, int r, int b, int xs, int ys, int xe, int ye, ArcKind kind, bool moveCp) {
  if (RecordingLock rec{hdc}) {
    const POINT radial[2] = {{xs, ys}, {xe, ye}};
    const RecOp op = kind == ArcKind::Pie     ? RecOp::Pie
                     : kind == ArcKind::Chord ? RecOp::Chord
                     : moveCp                 ? RecOp::ArcTo
                                              : RecOp::Arc;
    if (!rec->box(*rec.dc, op, RECT{l, t, r, b}, radial)) return FALSE;
    // There is no contour here to take the end from, so it is computed from the ellipse; a failed
    // recording leaves the position alone.
    if (moveCp) rec.dc->s.cp = arcEnd(RECT{l, t, r, b}, radial[1]);
    return TRUE;
  }
  DcLock dc(hdc, DcLock::Drawing);
  if (!dc) return FALSE;
  const PenInk pen(*dc.dc);
  // A plain arc keeps the full box even with an inside-frame pen.
  const Box box = deviceBox(*dc.dc, l, t, r, b, kind != ArcKind::Arc && pen.insideFrame, pen.width);
  const PointF from = dev(*dc.dc, xs, ys), to = dev(*dc.dc, xe, ye);
  Contour c = arcContour(box.l, box.t, box.r, box.b, from, to, arcClockwise(*dc.dc));
  // The centre follows the arc's last point, so closing the figure adds both radii. A chord gets
  // no extra point and closes with one straight line.
  if (kind == ArcKind::Pie) c.push_back({(box.l + box.r) / 2, (box.t + box.b) / 2});
  if (kind != ArcKind::Arc) {
    const Box a = areaBox(box, !pen.null);
    Contour area = arcContour(a.l, a.t, a.r, a.b, from, to, arcClockwise(*dc.dc));
    if (kind == ArcKind::Pie) area.push_back({(a.l + a.r) / 2, (a.t + a.b) / 2});
    return closedFigure(*dc.dc, c, &area);
  }
  if (moveCp) {
    // The old position goes in front, so a line joins it to the arc. The new one is the last
    // contour point, taken back to logical units and rounded.
    const PointF cp = dev(*dc.dc, dc->s.cp.x, dc->s.cp.y);
    c.insert(c.begin(), cp);
    const PointF end = dc->toLogical(c.back().x, c.back().y);
    dc->s.cp = POINT{static_cast<LONG>(std::lround(end.x)), static_cast<LONG>(std::lround(end.y))};
  }
  return openFigure(*dc.dc, std::move(c));
}

BOOL polyline(HDC hdc, const POINT *pts, int n, bool fromCp) {
  // With fromCp the current position is the first vertex, so one point is enough for a line.
  if (!pts || n < (fromCp ? 1 : 2)) return badParameter();
  if (RecordingLock rec{hdc}) {
    if (!rec->points(*rec.dc, fromCp ? RecOp::PolylineTo : RecOp::Polyline, pts, &n, 1)) return FALSE;
    if (fromCp) rec.dc->s.cp = pts[n - 1];
    return TRUE;
  }
  DcLock dc(hdc, DcLock::Drawing);
  if (!dc) return FALSE;
  // A copy, because s.cp moves to the last point before drawPolyline reads the old start.
  const POINT cp = dc->s.cp;
  if (fromCp) dc->s.cp = pts[n - 1];
  if (!dc->path.recording) {
    drawPolyline(*dc.dc, fromCp ? &cp : nullptr, pts, static_cast<size_t>(n));
    return TRUE;
  }
  Contour c;
  c.reserve(n + 1);
  if (fromCp) c.push_back(dev(*dc.dc, cp.x, cp.y));
  for (int i = 0; i < n; ++i) c.push_back(dev(*dc.dc, pts[i].x, pts[i].y));
  if (fromCp) {
    for (size_t i = 1; i < c.size(); ++i) pathLineTo(*dc.dc, c[i]);
    return TRUE;
  }
  return openFigure(*dc.dc, std::move(c));
}

BOOL bezier(HDC hdc, const POINT *pts, DWORD n, bool fromCp) {
  // Each curve takes three points after its start: PolyBezier accepts 4, 7 or 10 points, while
  // PolyBezierTo takes multiples of 3, its start being the current position.
  if (!pts || (fromCp ? n % 3 != 0 : (n < 4 || (n - 1) % 3 != 0))) return badParameter();
  if (RecordingLock rec{hdc}) {
    const INT count = static_cast<INT>(n);
    if (!rec->points(*rec.dc, fromCp ? RecOp::PolyBezierTo : RecOp::PolyBezier, pts, &count, 1)) return FALSE;
    if (fromCp && n) rec.dc->s.cp = pts[n - 1];
    return TRUE;
  }
  DcLock dc(hdc, DcLock::Drawing);
  if (!dc) return FALSE;
  std::vector<PointF> p;
  if (fromCp) p.push_back(dev(*dc.dc, dc->s.cp.x, dc->s.cp.y));
  for (DWORD i = 0; i < n; ++i) p.push_back(dev(*dc.dc, pts[i].x, pts[i].y));
  Contour c{p[0]};
  // One curve's end is the next one's start, so seven points give curves at i = 0 and i = 3.
  // Writing i + 3 < size() avoids the unsigned wraparound of size() - 3.
  for (size_t i = 0; i + 3 < p.size(); i += 3) appendBezier(c, p[i], p[i + 1], p[i + 2], p[i + 3]);
  if (fromCp) {
    dc->s.cp = pts[n - 1];
    if (dc->path.recording) {
      for (size_t i = 1; i < c.size(); ++i) pathLineTo(*dc.dc, c[i]);
      return TRUE;
    }
  }
  return openFigure(*dc.dc, std::move(c));
}

// Fills a device rectangle with a brush and a fixed raster operation.
void fillDeviceRect(Dc &dc, const RECT &r, HBRUSH brush, int rop2) {
  BrushInk ink(dc, brush, rop2);
  fillRegion(dc, Region(r), ink);
}

// The corners are sorted because a mapping with y upwards swaps top and bottom. Right and bottom
// stay exclusive, unlike in deviceBox.
RECT deviceRect(const Dc &dc, const RECT &r) {
  const POINT a = dc.toDevicePoint(r.left, r.top), b = dc.toDevicePoint(r.right, r.bottom);
  return RECT{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// Sets logical pixel (x, y) of target to color when the clip holds it; px is the value written.
bool putPixel(Dc &dc, const Target &target, int x, int y, COLORREF color, uint32_t &px) {
  const POINT p = dc.toDevicePoint(x, y);
  // Tested before the address is formed, as the clip is also what limits writes to pixels the DC
  // has. On false, px keeps its old value.
  if (!dc.clip().contains(p.x, p.y)) return false;
  px = dc.pixel(color);
  *target.at(p.x, p.y) = px;
  // Widened before adding 1, so a coordinate of INT_MAX does not overflow.
  target.reaches(p.x, p.y, int64_t{p.x} + 1, int64_t{p.y} + 1);
  return true;
}

}  // namespace

extern "C" {

BOOL WINAPI MoveToEx(HDC hdc, int x, int y, LPPOINT old) {
  DcLock dc(hdc);
  if (!dc) return FALSE;
  if (old) *old = dc->s.cp;
  dc->s.cp = POINT{x, y};
  // In a path this ends the current run of segments, and the next LineTo starts a new figure here.
  dc->path.figureOpen = false;
  return TRUE;
}

BOOL WINAPI LineTo(HDC hdc, int x, int y) {
  if (RecordingLock rec{hdc}) {
    const POINT p{x, y};
    const INT one = 1;
    if (!rec->points(*rec.dc, RecOp::LineTo, &p, &one, 1)) return FALSE;
    rec.dc->s.cp = p;
    return TRUE;
  }
  DcLock dc(hdc, DcLock::Drawing);
  if (!dc) return FALSE;
  const POINT from = dc->s.cp, to{x, y};
  dc->s.cp = to;
  if (dc->path.recording) {
    // With no figure to extend, one holding just the start point is added first, for pathLineTo to
    // append to.
    if (!dc->path.figureOpen) pathAdd(*dc.dc, {dev(*dc.dc, from.x, from.y)}, false);
    pathLineTo(*dc.dc, dev(*dc.dc, x, y));
    return TRUE;
  }
  drawPolyline(*dc.dc, &from, &to, 1);
  return TRUE;
}

BOOL WINAPI Polyline(HDC hdc, const POINT *pts, int n) { return polyline(hdc, pts, n, false); }
BOOL WINAPI PolylineTo(HDC hdc, const POINT *pts, int n) { return polyline(hdc, pts, n, true); }

BOOL WINAPI PolyPolyline(HDC hdc, const POINT *pts, const DWORD *counts, DWORD n) {
  if (!pts || !counts) return badParameter();
  // All counts are checked before any figure is drawn, so bad input leaves nothing half done.
  for (DWORD i = 0; i < n; ++i)
    if (counts[i] < 2) return badParameter();
  if (RecordingLock rec{hdc}) {
    std::vector<INT> sizes(counts, counts + n);
    return rec->points(*rec.dc, RecOp::PolyPolyline, pts, sizes.data(), static_cast<int>(n));
  }
  DcLock dc(hdc, DcLock::Drawing);
  if (!dc) return FALSE;
  if (!dc->path.recording) {
    drawPolyPolyline(*dc.dc, pts, counts, n);
    return TRUE;
  }
  // The order in the comma expression matters: pts skips this figure's points before i moves to
  // the next count. With counts 3 and 2, the second figure starts at pts + 3.
  for (DWORD i = 0; i < n; pts += counts[i], ++i) {
    Contour c;
    c.reserve(counts[i]);
    for (DWORD k = 0; k < counts[i]; ++k) c.push_back(dev(*dc.dc, pts[k].x, pts[k].y));
    if (!openFigure(*dc.dc, std::move(c))) return FALSE;
  }
  return TRUE;
}

BOOL WINAPI PolyBezier(HDC hdc, const POINT *pts, DWORD n) { return bezier(hdc, pts, n, false); }
BOOL WINAPI PolyBezierTo(HDC hdc, const POINT *pts, DWORD n) { return bezier(hdc, pts, n, true); }

BOOL WINAPI Polygon(HDC hdc, const POINT *pts, int n) {
  // PolyPolygon's check that a count is at least 2 also refuses a zero or negative n.
  const INT counts[1] = {n};
  return PolyPolygon(hdc, pts, counts, 1);
}

BOOL WINAPI PolyPolygon(HDC hdc, const POINT *pts, const INT *counts, int n) {
  if (!pts || !counts || n <= 0) return badParameter();
  for (int i = 0; i < n; ++i)
    if (counts[i] < 2) return badParameter();
  if (RecordingLock rec{hdc}) return rec->points(*rec.dc, RecOp::PolyPolygon, pts, counts, n);
  DcLock dc(hdc, DcLock::Drawing);
  if (!dc) return FALSE;
  // Outside a path the polygons join in one shape, so that the fill mode decides what happens
  // where they overlap; drawn one by one, an inner polygon could not cut a hole. In a path each
  // becomes a closed figure of its own.
  Shape shape;
  for (int i = 0; i < n; ++i) {
    Contour c;
    c.reserve(counts[i]);
    for (int k = 0; k < counts[i]; ++k) c.push_back(dev(*dc.dc, pts[k].x, pts[k].y));
    pts += counts[i];
    if (dc->path.recording)
      pathAdd(*dc.dc, c, true);
    else
      shape.push_back(std::move(c));
  }
  if (!dc->path.recording) drawShape(*dc.dc, shape, dc->s.polyFillMode == WINDING);
  return TRUE;
}

BOOL WINAPI Rectangle(HDC hdc, int l, int t, int r, int b) {
  if (RecordingLock rec{hdc}) return rec->box(*rec.dc, RecOp::Rectangle, RECT{l, t, r, b}, nullptr);
  DcLock dc(hdc, DcLock::Drawing);
  if (!dc) return FALSE;
  const PenInk pen(*dc.dc);
  return closedFigure(*dc.dc, rectContour(deviceBox(*dc.dc, l, t, r, b, pen.insideFrame, pen.width)));
}

BOOL WINAPI RoundRect(HDC hdc, int l, int t, int r, int b, int w, int h) {
  if (RecordingLock rec{hdc}) {
    const POINT corner{w, h};
    return rec->box(*rec.dc, RecOp::RoundRect, RECT{l, t, r, b}, &corner);
  }
  DcLock dc(hdc, DcLock::Drawing);
  if (!dc) return FALSE;
  const PenInk pen(*dc.dc);
  const Box box = deviceBox(*dc.dc, l, t, r, b, pen.insideFrame, pen.width);
  // A mirrored axis has a negative scale, but corner sizes must not be: w = 20 at scale -0.5 gives
  // 10.
  const double ew = std::fabs(w * dc->scaleX()), eh = std::fabs(h * dc->scaleY());
  const Box a = areaBox(box, !pen.null);
  const Contour area = roundRectContour(a.l, a.t, a.r, a.b, ew, eh);
  return closedFigure(*dc.dc, roundRectContour(box.l, box.t, box.r, box.b, ew, eh), &area);
}

BOOL WINAPI Ellipse(HDC hdc, int l, int t, int r, int b) {
  if (RecordingLock rec{hdc}) return rec->box(*rec.dc, RecOp::Ellipse, RECT{l, t, r, b}, nullptr);
  DcLock dc(hdc, DcLock::Drawing);
  if (!dc) return FALSE;
  const PenInk pen(*dc.dc);
  const Box box = deviceBox(*dc.dc, l, t, r, b, pen.insideFrame, pen.width);
  const Box a = areaBox(box, !pen.null);
  const Contour area = ellipseContour(a.l, a.t, a.r, a.b);
  return closedFigure(*dc.dc, ellipseContour(box.l, box.t, box.r, box.b), &area);
}

BOOL WINAPI Arc(HDC hdc, int l, int t, int r, int b, int xs, int ys, int xe, int ye) {
  return arcShape(hdc, l, t, r, b, xs, ys, xe, ye, ArcKind::Arc, false);
}
BOOL WINAPI ArcTo(HDC hdc, int l, int t, int r, int b, int xs, int ys, int xe, int ye) {
  return arcShape(hdc, l, t, r, b, xs, ys, xe, ye, ArcKind::Arc, true);
}
BOOL WINAPI Pie(HDC hdc, int l, int t, int r, int b, int xs, int ys, int xe, int ye) {
  return arcShape(hdc, l, t, r, b, xs, ys, xe, ye, ArcKind::Pie, false);
}
BOOL WINAPI Chord(HDC hdc, int l, int t, int r, int b, int xs, int ys, int xe, int ye) {
  return arcShape(hdc, l, t, r, b, xs, ys, xe, ye, ArcKind::Chord, false);
}

int WINAPI FillRect(HDC hdc, const RECT *rc, HBRUSH brush) {
  if (!rc || !brush) return badParameter();
  if (RecordingLock rec{hdc}) return rec->rect(*rec.dc, RecOp::FillRect, *rc, brush);
  // Held across both steps, so the bitmap cannot change between dropping the clear and filling.
  // DcLock takes the GDI lock again inside it, which relies on the mutex being re-entrant.
  std::lock_guard<GdiMutex> hold(gdiMutex());
  const Brush *solid = brushes().get(brush);
  // Limited to solid brushes, since a hatch or pattern may not paint every pixel opaquely. A bad
  // DC handle is passed over here and left for DcLock to report.
  if (Dc *d = dcs().get(hdc); d && solid && solid->style == BS_SOLID) spareClearUnder(*d, deviceRect(*d, *rc));
  DcLock dc(hdc, DcLock::Drawing);
  if (!dc) return FALSE;
  fillDeviceRect(*dc.dc, deviceRect(*dc.dc, *rc), brush, R2_COPYPEN);
  return TRUE;
}

int WINAPI FrameRect(HDC hdc, const RECT *rc, HBRUSH brush) {
  if (!rc || !brush) return badParameter();
  if (RecordingLock rec{hdc}) return rec->rect(*rec.dc, RecOp::FrameRect, *rc, brush);
  DcLock dc(hdc, DcLock::Drawing);
  if (!dc) return FALSE;
  const RECT r = deviceRect(*dc.dc, *rc);
  if (r.left >= r.right || r.top >= r.bottom) return TRUE;
  // Taking 1 to 9 out of 0 to 10 on both axes leaves a border one device pixel thick, whatever the
  // mapping's scale.
  const Region outer(r), inner(RECT{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1});
  BrushInk ink(*dc.dc, brush, R2_COPYPEN);
  fillRegion(*dc.dc, Region::combine(outer, inner, Region::Op::Diff), ink);
  return TRUE;
}

BOOL WINAPI InvertRect(HDC hdc, const RECT *rc) {
  if (!rc) return badParameter();
  if (RecordingLock rec{hdc}) return rec->rect(*rec.dc, RecOp::InvertRect, *rc, nullptr);
  DcLock dc(hdc, DcLock::Drawing);
  if (!dc) return FALSE;
  // R2_NOT inverts the destination without using the brush colour, so the choice of black has no
  // effect. A second call restores the pixels.
  fillDeviceRect(*dc.dc, deviceRect(*dc.dc, *rc), static_cast<HBRUSH>(stockObject(BLACK_BRUSH)), R2_NOT);
  return TRUE;
}

BOOL WINAPI DrawFocusRect(HDC hdc, const RECT *rc) {
  if (!rc) return badParameter();
  DcLock dc(hdc, DcLock::Drawing);
  if (!dc) return FALSE;
  const RECT r = deviceRect(*dc.dc, *rc);
  if (r.left >= r.right || r.top >= r.bottom) return TRUE;
  // A dotted frame: every other pixel of the one-pixel border is inverted, so drawing twice removes it.
  Tile dots;
  dots.width = dots.height = 2;
  dots.pixels = {0xFFFFFF, 0, 0, 0xFFFFFF};
  Ink ink;
  // XOR with 0xFFFFFF flips every colour bit and XOR with 0 keeps the pixel, so the checkerboard
  // tile picks alternate pixels.
  ink.rop2 = R2_XORPEN;
  // The ink holds a pointer, so dots has to outlive the painting below.
  ink.tile = &dots;
  const Region frame =
      Region::combine(Region(r), Region(RECT{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}), Region::Op::Diff);
  Painter painter(dc->trackedPixels(), dc->clip(), ink);
  paintRegion(frame, painter);
  return TRUE;
}

COLORREF WINAPI SetPixel(HDC hdc, int x, int y, COLORREF color) {
  if (RecordingLock rec{hdc}) return rec->pixel(*rec.dc, x, y, color) ? rec.dc->resolve(color) : CLR_INVALID;
  DcLock dc(hdc, DcLock::Drawing);
  if (!dc) return CLR_INVALID;
  uint32_t px = 0;
  // The result is the colour as stored, which on a low-depth bitmap can differ from the one asked
  // for.
  return putPixel(*dc.dc, dc->trackedPixels(), x, y, color, px) ? colorOf(px) : CLR_INVALID;
}

// Returns how many pixels were set, or -1 for bad arguments or a DC that cannot draw. Entries
// equal to CLR_INVALID are holes, neither written nor counted.
int winport_set_pixel_block(HDC hdc, int x, int y, int width, int height, const COLORREF *colors) {
  // Comparing with INT_MAX - width keeps x + i within int in the loops below. A null array is
  // accepted when the block is empty.
  if (width < 0 || height < 0 || (width > 0 && height > 0 && colors == nullptr) || x > INT_MAX - width ||
      y > INT_MAX - height) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return -1;
  }
  int set = 0;
  if (RecordingLock rec{hdc}) {
    for (int j = 0; j < height; ++j)
      for (int i = 0; i < width; ++i) {
        const COLORREF c = colors[static_cast<size_t>(j) * width + i];
        if (c != CLR_INVALID && rec->pixel(*rec.dc, x + i, y + j, c)) ++set;
      }
    return set;
  }
  DcLock dc(hdc, DcLock::Drawing);
  if (!dc) return -1;
  const Target target = dc->trackedPixels();
  const DcState &s = dc->s;
  // The unscaled mapping, done once for the block and in 64 bits because the origins can push it
  // out of int range. x = 5, winOrg.x = 2 and vpOrg.x = 10 give dx = 13.
  const int64_t dx = int64_t{x} - s.winOrg.x + s.vpOrg.x, dy = int64_t{y} - s.winOrg.y + s.vpOrg.y;
  // The row loop further down needs int device coordinates and a plain offset; other blocks go
  // through putPixel, which maps and clips each pixel by itself.
  if (dc->scaled() || dx < INT_MIN || dx + width > INT_MAX || dy < INT_MIN || dy + height > INT_MAX) {
    uint32_t px = 0;
    for (int j = 0; j < height; ++j)
      for (int i = 0; i < width; ++i) {
        const COLORREF c = colors[static_cast<size_t>(j) * width + i];
        if (c != CLR_INVALID && putPixel(*dc.dc, target, x + i, y + j, c, px)) ++set;
      }
    return set;
  }
  // Unscaled: each row of the block is cut by the clip's runs once, and a colour repeated is converted once; an RGB
  // colour on a 32-bit target is its pixel as it is.
  const Region &clip = dc->clip();
  const Bitmap *bitmap = dc->bitmap();
  // A surface DC has no bitmap record and is treated as 32-bit.
  const bool direct = bitmap == nullptr || bitmap->bpp == 32;
  const int left = static_cast<int>(dx), right = static_cast<int>(dx + width);
  // Reported once for the whole block, so the clip and the holes can make the area really written
  // smaller.
  target.reaches(left, dy, right, dy + height);
  // Holes are skipped before the comparison with last, so this start value makes sure the first
  // real colour is converted.
  COLORREF last = CLR_INVALID;
  uint32_t px = 0;
  for (int j = 0; j < height; ++j) {
    const int row = static_cast<int>(dy) + j;
    const Region::Band *band = clip.bandAt(row);
    if (band == nullptr) continue;
    const COLORREF *line = colors + static_cast<size_t>(j) * width;
    for (const Region::Run &run : band->runs)
      for (int at = std::max(run.x1, left), end = std::min(run.x2, right); at < end; ++at) {
        const COLORREF c = line[at - left];
        if (c == CLR_INVALID) continue;
        // A top byte of 1 marks a palette index, which needs the DC's palette even on a 32-bit
        // target. The comma keeps px and last in step: both change or neither does.
        if (c != last) px = direct && (c >> 24) != 1 ? pixelOf(c & 0xFFFFFF) : dc->pixel(c), last = c;
        *target.at(at, row) = px;
        ++set;
      }
  }
  return set;
}

BOOL WINAPI SetPixelV(HDC hdc, int x, int y, COLORREF color) { return SetPixel(hdc, x, y, color) != CLR_INVALID; }

COLORREF WINAPI GetPixel(HDC hdc, int x, int y) {
  // Reading also asks for Drawing, because that use brings the bitmap up to date first and refuses
  // DCs that do not draw.
  DcLock dc(hdc, DcLock::Drawing);
  if (!dc) return CLR_INVALID;
  const POINT p = dc->toDevicePoint(x, y);
  // This also keeps the address below within the surface, since the clip lies inside the visible
  // area.
  if (!dc->clip().contains(p.x, p.y)) return CLR_INVALID;
  return colorOf(*dc->readPixels().at(p.x, p.y) & 0xFFFFFF);
}

}  // extern "C"
