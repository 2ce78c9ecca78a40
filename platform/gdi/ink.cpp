#include "gdi/ink.h"

#include <cmath>

#include "winport/sysinfo.h"

namespace wp::gdi {
namespace {

bool hatchBit(LONG hatch, int x, int y) {
  switch (hatch) {
    case HS_HORIZONTAL: return y == 0;
    case HS_VERTICAL: return x == 0;
    case HS_FDIAGONAL: return x == y;
    case HS_BDIAGONAL: return x + y == 7;
    case HS_CROSS: return x == 0 || y == 0;
    case HS_DIAGCROSS: return x == y || x + y == 7;
    default: return false;
  }
}

void hatchTile(const Dc &dc, Tile &t, LONG hatch, COLORREF color) {
  const uint32_t fg = dc.pixel(color), bg = dc.pixel(dc.s.bkColor);
  const bool opaque = dc.s.bkMode == OPAQUE;
  t.width = t.height = 8;
  t.pixels.assign(64, bg);
  if (!opaque) t.opaque.assign(64, 0);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      if (hatchBit(hatch, x, y)) {
        t.pixels[y * 8 + x] = fg;
        if (!opaque) t.opaque[y * 8 + x] = 1;
      }
}

void placeTile(const Dc &dc, Tile &t) {
  t.orgX = dc.s.brushOrg.x;
  t.orgY = dc.s.brushOrg.y;
}

}  // namespace

BrushInk::BrushInk(const Dc &dc, HBRUSH h, int rop2) {
  const uintptr_t raw = reinterpret_cast<uintptr_t>(h);
  if (raw > 0 && raw <= COLOR_MENUBAR + 1) h = GetSysColorBrush(static_cast<int>(raw) - 1);  // (HBRUSH)(COLOR_x + 1)
  const Brush *b = brushes().get(h);
  ink.rop2 = rop2;
  if (!b || b->style == BS_NULL) return;
  null = false;
  switch (b->style) {
    case BS_HATCHED:
      hatchTile(dc, tile, b->hatch, b->color);
      ink.tile = &tile;
      break;
    case BS_PATTERN:
    case BS_DIBPATTERN: {
      const PatternBits &p = *b->pattern;
      tile.width = p.width;
      tile.height = p.height;
      tile.pixels.resize(p.pixels.size());
      const uint32_t fg = dc.pixel(dc.s.textColor), bg = dc.pixel(dc.s.bkColor);
      for (size_t i = 0; i < p.pixels.size(); ++i)
        tile.pixels[i] = p.mono ? (p.pixels[i] ? bg : fg) : dc.pixel(colorOf(p.pixels[i]));
      ink.tile = &tile;
      break;
    }
    default: ink.color = dc.pixel(b->dcColor ? dc.s.dcBrushColor : b->color); break;
  }
  placeTile(dc, tile);
}

PenInk::PenInk(const Dc &dc) {
  const Pen *p = pens().get(dc.s.pen);
  if (!p || (p->style & PS_STYLE_MASK) == PS_NULL) return;
  null = false;
  const DWORD kind = p->style & PS_STYLE_MASK;
  const double scale = std::fabs(dc.scaleX());
  const bool geometric = p->extended && (p->style & PS_TYPE_MASK) == PS_GEOMETRIC;
  width = std::max(1.0, std::round(p->width * scale));
  cosmetic = !geometric && (p->extended || width <= 1);
  insideFrame = kind == PS_INSIDEFRAME && width > 1;
  ink.rop2 = gapInk.rop2 = dc.s.rop2;
  ink.color = dc.pixel(p->dcColor ? dc.s.dcPenColor : p->color);
  gapInk.color = dc.pixel(dc.s.bkColor);
  if (geometric && p->brushStyle == BS_HATCHED) {
    hatchTile(dc, tile, static_cast<LONG>(p->hatch), p->color);
    placeTile(dc, tile);
    ink.tile = &tile;
  }
  if (cosmetic) {
    width = 1;
    switch (kind) {
      case PS_DASH: dash.pattern = {18, 6}; break;
      case PS_DOT: dash.pattern = {3, 3}; break;
      case PS_DASHDOT: dash.pattern = {9, 6, 3, 6}; break;
      case PS_DASHDOTDOT: dash.pattern = {9, 3, 3, 3, 3, 3}; break;
      case PS_ALTERNATE: dash.pattern = {1, 1}; break;
      case PS_USERSTYLE:
        for (DWORD v : p->userStyle) dash.pattern.push_back(std::max<int>(1, static_cast<int>(v)));
        if (dash.pattern.size() % 2) dash.pattern.insert(dash.pattern.end(), dash.pattern.begin(), dash.pattern.end());
        break;
      default: break;
    }
    dash.reset();
    paintGaps = !dash.pattern.empty() && dc.s.bkMode == OPAQUE;
    return;
  }
  stroke.width = width;
  stroke.cap = geometric ? (p->style & PS_ENDCAP_MASK) : PS_ENDCAP_ROUND;
  stroke.join = geometric ? (p->style & PS_JOIN_MASK) : PS_JOIN_ROUND;
  if (!geometric) return;  // wide pens of CreatePen draw solid
  const double w = width;
  switch (kind) {
    case PS_DASH: geometricDash = {3 * w, w}; break;
    case PS_DOT: geometricDash = {w, w}; break;
    case PS_DASHDOT: geometricDash = {3 * w, w, w, w}; break;
    case PS_DASHDOTDOT: geometricDash = {3 * w, w, w, w, w, w}; break;
    case PS_USERSTYLE:
      for (DWORD v : p->userStyle) geometricDash.push_back(v * scale);
      if (geometricDash.size() % 2)
        geometricDash.insert(geometricDash.end(), geometricDash.begin(), geometricDash.end());
      break;
    default: break;
  }
}

namespace {

// Calls line(x0, y0, x1, y1) for the segments of a chain of n whole-pixel points at(0)..at(n - 1); a closed chain
// returns to its first point.
template <class At, class Line>
void eachSegment(size_t n, const At &at, bool closed, Line &line) {
  if (n == 0) return;
  const POINT first = at(0);
  POINT p = first;
  for (size_t i = 1; i < n; ++i) {
    const POINT q = at(i);
    line(p.x, p.y, q.x, q.y);
    p = q;
  }
  if (closed) line(p.x, p.y, first.x, first.y);
}

// The same for every figure, its points rounded to whole pixels.
template <class Line>
void eachSegment(const std::vector<Contour> &figures, const std::vector<bool> &closed, Line &line) {
  const auto whole = [](double v) { return static_cast<LONG>(std::lround(v)); };
  for (size_t f = 0; f < figures.size(); ++f) {
    const Contour &c = figures[f];
    eachSegment(
        c.size(),
        [&c, &whole](size_t i) {
          return POINT{whole(c[i].x), whole(c[i].y)};
        },
        closed[f], line);
  }
}

// Steps a cosmetic pen along the figures.
void cosmeticFigures(PenInk &pen, const std::vector<Contour> &figures, const std::vector<bool> &closed, SpanSink &on,
                     SpanSink *off) {
  auto line = [&](int x0, int y0, int x1, int y1) { cosmeticLine(x0, y0, x1, y1, on, off, &pen.dash); };
  eachSegment(figures, closed, line);
}

// Passes the segments that segments(line) gives on to line, runs along one row or one column joined into one.
template <class Segments, class Line>
void joinedSegments(const Segments &segments, Line &line) {
  JoinedRuns<Line> runs(line);
  auto joined = [&runs](int x0, int y0, int x1, int y1) { runs.segment(x0, y0, x1, y1); };
  segments(joined);
  runs.finish();
}

// Paints a cosmetic pen along the segments that segments(line) passes to line(x0, y0, x1, y1); a pixel the pen
// crosses twice is painted twice. Unstyled pens that overwrite paint each run along a row or column once, and
// step straight through the pixels of a rectangular clip, there joined only when joinInRect is set.
template <class Segments>
void paintCosmetic(Dc &dc, PenInk &pen, const Segments &segments, bool joinInRect = true) {
  const Region &clip = dc.clip();
  const bool joinRuns = pen.dash.pattern.empty() && pen.ink.overwrites();
  if (joinRuns && clip.isRect()) {
    const Target target = dc.trackedPixels();
    const RECT box = clip.bounds();
    const uint32_t pixel = applyRop2(pen.ink.rop2, pen.ink.color, 0);
    auto line = [&](int x0, int y0, int x1, int y1) { solidLine(target, box, pixel, x0, y0, x1, y1); };
    if (joinInRect)
      joinedSegments(segments, line);
    else
      segments(line);
    return;
  }
  Painter painter(dc.trackedPixels(), clip, pen.ink);
  if (joinRuns) {
    auto line = [&](int x0, int y0, int x1, int y1) { cosmeticLine(x0, y0, x1, y1, painter, nullptr, nullptr); };
    joinedSegments(segments, line);
    return;
  }
  Painter gaps(dc.trackedPixels(), clip, pen.gapInk);
  SpanSink *off = pen.paintGaps ? &gaps : nullptr;
  auto line = [&](int x0, int y0, int x1, int y1) { cosmeticLine(x0, y0, x1, y1, painter, off, &pen.dash); };
  segments(line);
}

Shape wideStroke(const PenInk &pen, const std::vector<Contour> &figures, const std::vector<bool> &closed) {
  Shape out;
  for (size_t f = 0; f < figures.size(); ++f) {
    if (pen.geometricDash.empty()) {
      strokePolyline(figures[f], closed[f], pen.stroke, out);
      continue;
    }
    std::vector<Contour> dashes;
    dashPolyline(figures[f], closed[f], pen.geometricDash, dashes);
    for (const Contour &d : dashes) strokePolyline(d, false, pen.stroke, out);
  }
  return out;
}

// Paints the pen along the figures; a pixel the pen crosses twice is painted twice.
void paintFigures(Dc &dc, PenInk &pen, const std::vector<Contour> &figures, const std::vector<bool> &closed) {
  if (pen.cosmetic) {
    paintCosmetic(dc, pen, [&](auto &line) { eachSegment(figures, closed, line); });
    return;
  }
  const RECT box = dc.clip().bounds();
  Painter painter(dc.trackedPixels(), dc.clip(), pen.ink);
  // A closed rectangle under an undashed pen whose mitres reach its square corners is painted as four bands.
  const bool squareCorners = pen.stroke.join == PS_JOIN_MITER && pen.stroke.miterLimit > 1.42;
  if (figures.size() == 1 && closed[0] && pen.geometricDash.empty() && squareCorners &&
      scanRectangleStroke(figures[0], pen.stroke.width, box.top, box.bottom, painter))
    return;
  const Shape shape = wideStroke(pen, figures, closed);
  if (figures.size() == 1 && !closed[0] && pen.geometricDash.empty() &&
      scanColumnStroke(shape, figures[0], pen.stroke.width, box.top, box.bottom, painter))
    return;
  scanShape(shape, true, box.top, box.bottom, painter);
}

// The device points of logical(0) .. logical(count - 1), as a figure for a wide pen.
template <class Logical>
Contour deviceContour(const Dc &dc, size_t count, const Logical &logical) {
  Contour c;
  c.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    const POINT p = dc.toDevicePoint(logical(i).x, logical(i).y);
    c.push_back({double(p.x), double(p.y)});
  }
  return c;
}

// Calls use(device) with device(p) the device point of logical point p, in the cheapest form the mapping allows.
template <class Use>
void withDeviceMapping(const Dc &dc, const Use &use) {
  if (!dc.scaled()) {  // device points are the logical ones moved
    const LONG dx = dc.s.vpOrg.x - dc.s.winOrg.x, dy = dc.s.vpOrg.y - dc.s.winOrg.y;
    use([dx, dy](const POINT &p) { return POINT{p.x + dx, p.y + dy}; });
    return;
  }
  use([&dc](const POINT &p) { return dc.toDevicePoint(p.x, p.y); });
}

}  // namespace

void drawFigures(Dc &dc, const std::vector<Contour> &figures, const std::vector<bool> &closed) {
  PenInk pen(dc);
  if (pen.null || dc.s.rop2 == R2_NOP) return;
  paintFigures(dc, pen, figures, closed);
}

void drawPolyline(Dc &dc, const POINT *lead, const POINT *pts, size_t n) {
  PenInk pen(dc);
  if (pen.null || dc.s.rop2 == R2_NOP) return;
  const size_t count = n + (lead ? 1 : 0);
  const auto logical = [lead, pts](size_t i) -> const POINT & { return lead ? (i == 0 ? *lead : pts[i - 1]) : pts[i]; };
  if (!pen.cosmetic) {
    paintFigures(dc, pen, {deviceContour(dc, count, logical)}, {false});
    return;
  }
  withDeviceMapping(dc, [&](const auto &device) {
    paintCosmetic(dc, pen, [&](auto &line) {
      eachSegment(
          count, [&](size_t i) { return device(logical(i)); }, false, line);
    });
  });
}

void drawPolyPolyline(Dc &dc, const POINT *pts, const DWORD *counts, size_t n) {
  PenInk pen(dc);
  if (pen.null || dc.s.rop2 == R2_NOP) return;
  if (!pen.cosmetic) {
    for (size_t f = 0; f < n; pts += counts[f], ++f)
      paintFigures(dc, pen, {deviceContour(dc, counts[f], [pts](size_t i) { return pts[i]; })}, {false});
    return;
  }
  // Each chain starts its style afresh, as a chain drawn by a call of its own does.
  const auto chains = [&](const auto &device, auto &line) {
    const POINT *chain = pts;
    for (size_t f = 0; f < n; chain += counts[f], ++f) {
      pen.dash.reset();
      eachSegment(
          counts[f], [&](size_t i) { return device(chain[i]); }, false, line);
    }
  };
  // The chains are mostly a dotted line's short dashes, seldom touching: joining them there would save no pixel.
  withDeviceMapping(dc, [&](const auto &device) {
    paintCosmetic(
        dc, pen, [&](auto &line) { chains(device, line); }, false);
  });
}

void fillRegion(Dc &dc, const Region &r, const BrushInk &brush) {
  if (brush.null) return;
  Painter painter(dc.trackedPixels(), dc.clip(), brush.ink);
  paintRegion(r, painter);
}

namespace {

// The pixels of a region whose four neighbours are all in it.
Region erode(const Region &r) {
  Region inner = r;
  for (auto [dx, dy] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}}) {
    Region moved = r;
    moved.offset(dx, dy);
    inner = Region::combine(inner, moved, Region::Op::And);
  }
  return inner;
}

// A curved figure with a solid cosmetic pen: the pen takes the border pixels of the whole area, the brush the rest.
void drawBordered(Dc &dc, const PenInk &pen, const BrushInk &brush, const Shape &area, bool winding) {
  const Region whole = Region::fromShape(area, winding);
  const Region interior = erode(whole);
  fillRegion(dc, interior, brush);
  Painter painter(dc.trackedPixels(), dc.clip(), pen.ink);
  paintRegion(Region::combine(whole, interior, Region::Op::Diff), painter);
}

}  // namespace

void drawShape(Dc &dc, const Shape &outline, bool winding, const Shape *area) {
  PenInk pen(dc);
  BrushInk brush(dc, dc.s.brush, dc.s.rop2);
  if (dc.s.rop2 == R2_NOP) return;
  if (area && pen.cosmetic && !pen.null && pen.dash.pattern.empty())
    return drawBordered(dc, pen, brush, *area, winding);
  const std::vector<bool> closed(outline.size(), true);
  // The brush fills what the pen's own pixels bound: cosmetic pens step between rounded points.
  Shape rounded;
  if (!pen.null && pen.cosmetic) {
    rounded = outline;
    for (Contour &c : rounded)
      for (PointF &p : c) p = {std::round(p.x), std::round(p.y)};
  }
  const Shape &inside = pen.null ? (area ? *area : outline) : pen.cosmetic ? rounded : outline;
  // A pen that overwrites paints over the brush; otherwise the brush leaves the pen's pixels alone.
  const bool penCovers = pen.null || (pen.ink.overwrites() && !pen.paintGaps);
  if (penCovers && dc.clip().isRect()) {  // painted straight through, with no regions built
    if (!brush.null) {
      Painter painter(dc.trackedPixels(), dc.clip(), brush.ink);
      const RECT box = dc.clip().bounds();
      scanShape(inside, winding, box.top, box.bottom, painter);
    }
    if (!pen.null) paintFigures(dc, pen, outline, closed);
    return;
  }
  Region interior = Region::fromShape(inside, winding), penOn, penOff;
  if (!pen.null && pen.cosmetic) {
    SpanCollector on, off;
    cosmeticFigures(pen, rounded, closed, on, pen.paintGaps ? &off : nullptr);
    penOn = on.region();
    penOff = off.region();
  } else if (!pen.null) {
    penOn = Region::fromShape(wideStroke(pen, outline, closed), true);
  }
  if (!brush.null) {
    if (!penCovers) {
      interior = Region::combine(interior, penOn, Region::Op::Diff);
      interior = Region::combine(interior, penOff, Region::Op::Diff);
    }
    fillRegion(dc, interior, brush);
  }
  if (pen.null) return;
  Painter painter(dc.trackedPixels(), dc.clip(), pen.ink);
  paintRegion(penOn, painter);
  if (pen.paintGaps) {
    Painter gaps(dc.trackedPixels(), dc.clip(), pen.gapInk);
    paintRegion(penOff, gaps);
  }
}

}  // namespace wp::gdi
