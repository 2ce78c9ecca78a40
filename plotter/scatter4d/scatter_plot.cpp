/*
 * Draws a 3D scatter plot in stages: setUp projects the nodes and settles the extents and the box,
 * makePalette chooses the colours, and draw sorts the nodes by depth and paints them far to near,
 * so that nearer symbols cover farther ones. The stages share the page, whose view, bands and
 * colours are set by one and read by the next, and the array of projected nodes, so their order is
 * fixed. Extents are written through r_ and read back through d_, which the code expects to show
 * the same values. The entry function runs the stages, then adds colour key, legend and notes.
 */
#include "scatter4d/scatter_plot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>
#include <new>
#include <vector>

#include "documents/symbol_units.h"
#include "drawing/antialias.h"
#include "drawing/line_state.h"
#include "drawing/plot_symbols.h"
#include "scatter4d/depth_order.h"
#include "scatter4d/scatter_legend.h"
#include "scatter4d/symbol_sizes.h"
#include "support/device_coordinates.h"
#include "pageparts/box_frame.h"
#include "pageparts/color_key3d.h"
#include "pageparts/page_frame.h"
#include "pageparts/page_notes.h"
#include "pageparts/box_setup.h"
#include "view3d/level_index.h"
#include "view3d/projection.h"

inline namespace kv_scatter4d {

namespace {

constexpr int kCubeSymbol = 389, kFilledSquare = 261;

// Holds references to the page, its document and its results, and copies the target DC when
// constructed, so the page must outlive it and have its target by then.
class ScatterPlot {
 public:
  ScatterPlot(Page3D &page) : page_(page), d_(page.doc), r_(page.context.result), dc_(page.target) {}

  // Stage 1: false, with its reason, when there are no data or no memory.
  bool setUp() {
    // Doubles stored per node. The last of them colours the node by level, so a node of three
    // doubles is coloured by its Z.
    nv_ = d_.DocumentKind == kKindXYZVSets ? 4 : 3;
    r_.Settled.View3D = 1;
    sets_ = std::clamp(d_.NumCurves, 0, 100);
    if (d_.NumNodes < 1 || sets_ < 1) {
      char text[80];
      std::snprintf(text, sizeof text, "Document %d has no data sets to draw in 3D", page_.context.document);
      kv_LoggedDrawFailure(page_.context, text);
      return false;
    }
    try {
      // The memory starts uninitialised and Project fills only the first Points(s) places of each
      // set, so the places beyond must not be read. NumNodes is the stride of every set: 1000
      // nodes and 2 sets take 6000 doubles.
      projected_ = std::make_unique_for_overwrite<double[]>(static_cast<size_t>(d_.NumNodes) * sets_ * 3);
    } catch (const std::bad_alloc &) {
      kv_DrawFailure(page_.context, "Insufficient memory!");
      return false;
    }
    page_.fx = kv_ViewScaleFactor(d_.ScaleFactorX);
    page_.fy = kv_ViewScaleFactor(d_.ScaleFactorY);
    page_.fz = kv_ViewScaleFactor(d_.ScaleFactorZ);
    // Custom levels are the bounds of the bands, one more than the bands between them: 8 custom
    // levels give 7 bands, 8 other levels give 8.
    page_.bands = std::max(0, d_.NumLevels - (d_.CustomLevels != 0 ? 1 : 0));
    kv_SettleLevelRange(page_);
    if (d_.ManualScaleFlags == 0) DataExtents();
    page_.view = kv_View3D(page_.context.doc);
    double box[6];
    // Needs the view and the three scale factors set above. The box comes back as low and high
    // pairs of view x, view y and depth.
    Project(box);
    depthLow_ = box[4], depthHigh_ = box[5];
    // Stored extents without width are widened by 1 each way for the ticks and the faces of this drawing only.
    double *const ends[3][2] = {{&r_.Settled.ExtentXLow, &r_.Settled.ExtentXHigh},
                                {&r_.Settled.ExtentYLow[1], &r_.Settled.ExtentYHigh[1]},
                                {&r_.Settled.ExtentZLow, &r_.Settled.ExtentZHigh}};
    double stored[3][2];
    for (int k = 0; k < 3; ++k) {
      stored[k][0] = *ends[k][0], stored[k][1] = *ends[k][1];
      if (stored[k][0] == stored[k][1]) *ends[k][0] -= 1, *ends[k][1] += 1;
    }
    kv_CheckTicks(page_, d_.Settled.ExtentXHigh - d_.Settled.ExtentXLow,
                  d_.Settled.ExtentYHigh[1] - d_.Settled.ExtentYLow[1], d_.Settled.ExtentZHigh - d_.Settled.ExtentZLow);
    kv_SetUpBox(page_, 0, 0);
    // The stored extents must be back before drawing, since Inside tests the nodes against them. A
    // Z extent of 5 to 5 is 4 to 6 while the ticks and the box are set up, then 5 to 5 again.
    for (int k = 0; k < 3; ++k) *ends[k][0] = stored[k][0], *ends[k][1] = stored[k][1];
    page_.pxMin = std::min(page_.pxMin, box[0]), page_.pxMax = std::max(page_.pxMax, box[1]);
    page_.pyMin = std::min(page_.pyMin, box[2]), page_.pyMax = std::max(page_.pyMax, box[3]);
    return true;
  }

  // The palette of the colour basis: the level bands, one entry per data set, or the depth colours.
  bool makePalette() {
    // page_.bands is borrowed as the palette size and put back on success and failure alike, so
    // that later steps find the number of level bands in it.
    const int bands = page_.bands;
    if (d_.ColorBasis == 1) page_.bands = sets_;
    if (d_.ColorBasis == 2) page_.bands = d_.NumUserColors > 0 ? d_.NumUserColors : 6;
    const bool made = page_.bands >= 1 && kv_MakeLevelPalette(page_, true);
    if (page_.bands < 1) kv_DrawFailure(page_.context, "Cannot create color palette!");
    page_.bands = bands;
    return made;
  }

  // Segments come first so that the symbols cover them. When there is no memory for the order, the
  // segments stay on the page and only the nodes' part is left out.
  void draw() {
    Segments();
    std::vector<DepthEntry> order;
    kv_DrawStatus(page_.context, "Depth sorting");
    try {
      // Points never exceeds NumNodes, so this room holds all entries and push_back below cannot
      // reallocate outside the try block.
      order.reserve(static_cast<size_t>(d_.NumNodes) * sets_);
    } catch (const std::bad_alloc &) {
      kv_DrawStatus(page_.context, nullptr);
      winport_log("No memory for the depth order of the 3D scatter plot: its symbols are not drawn");
      return;
    }
    for (int s = 1; s <= sets_; ++s)
      for (int i = 1; i <= Points(s); ++i) {
        const double *q = Projected(i, s);
        // Nodes that are not drawn keep slot -1 but are sorted with the rest, so hiding a set does
        // not change how entries of equal depth end up.
        DepthEntry e{q[2], i, s, 0, 0, -1};
        const int every = d_.SymbolFrequency[s];
        // A frequency of 3 draws nodes 1, 4, 7 and so on; 0 and 1 draw each node.
        if (d_.CurveHidden[s] == 0 && (every <= 1 || (i - 1) % every == 0) && Inside(Node(i, s))) {
          const POINT p = Device(q);
          e.x = p.x, e.y = p.y, e.slot = Slot(ColourIndex(i, s));
        }
        order.push_back(e);
      }
    kv_HeapSortByKey(order.data(), order.size());
    kv_DrawStatus(page_.context, nullptr);
    Nodes(order);
  }

 private:
  // Clamped to NumNodes, the stride between sets, so that a larger stored count cannot run into
  // the next set's nodes.
  int Points(int s) const { return std::clamp(d_.NumPoints[s], 0, d_.NumNodes); }
  const double *Node(int i, int s) const {
    // Sets follow one another, each with room for NumNodes nodes. With 10 nodes and 3 doubles per
    // node, node 2 of set 3 starts at double (2 * 10 + 1) * 3 = 63.
    return d_.PointData + (static_cast<size_t>(s - 1) * d_.NumNodes + (i - 1)) * nv_;
  }
  double *Projected(int i, int s) { return &projected_[(static_cast<size_t>(s - 1) * d_.NumNodes + (i - 1)) * 3]; }
  bool Inside(const double *p) const {
    return p[0] >= d_.Settled.ExtentXLow && p[0] <= d_.Settled.ExtentXHigh && p[1] >= d_.Settled.ExtentYLow[1] &&
           p[1] <= d_.Settled.ExtentYHigh[1] && p[2] >= d_.Settled.ExtentZLow && p[2] <= d_.Settled.ExtentZHigh;
  }
  POINT Device(const double *projected) const {
    return POINT{kv_TruncatedPlotCoordinate(page_.deviceX(projected[0])),
                 kv_TruncatedPlotCoordinate(page_.deviceY(projected[1]))};
  }

  // Covers all existing nodes, those of hidden sets and those skipped by the symbol frequency too,
  // so the box keeps its size when a set is hidden.
  void DataExtents() {
    double lo[3], hi[3];
    for (int k = 0; k < 3; ++k) lo[k] = std::numeric_limits<double>::max(), hi[k] = -lo[k];
    for (int s = 1; s <= sets_; ++s)
      for (int i = 1; i <= Points(s); ++i)
        for (int k = 0; k < 3; ++k) lo[k] = std::min(lo[k], Node(i, s)[k]), hi[k] = std::max(hi[k], Node(i, s)[k]);
    // Gives a flat axis some width: when all X are 5, the extent becomes 4 to 6. With no nodes at
    // all low stays above high, which the next test catches, and the stored extents remain.
    for (int k = 0; k < 3; ++k)
      if (lo[k] == hi[k]) lo[k] -= 1, hi[k] += 1;
    if (!(lo[0] <= hi[0])) return;  // no node in any data set
    r_.Settled.ExtentXLow = lo[0], r_.Settled.ExtentXHigh = hi[0];
    r_.Settled.ExtentYLow[1] = lo[1], r_.Settled.ExtentYHigh[1] = hi[1];
    r_.Settled.ExtentZLow = lo[2], r_.Settled.ExtentZHigh = hi[2];
  }

  // Projects the nodes; the box (x, y, depth ranges) of the nodes, or of the extents' corners when they are manual.
  void Project(double box[6]) {
    // Starts inverted, so the first point widened sets both ends; without any point it stays
    // inverted, and ColourIndex then answers 0 for the depth colours.
    for (int k = 0; k < 3; ++k) box[2 * k] = std::numeric_limits<double>::max(), box[2 * k + 1] = -box[2 * k];
    auto widen = [box](const double *q) {
      for (int k = 0; k < 3; ++k)
        box[2 * k] = std::min(box[2 * k], q[k]), box[2 * k + 1] = std::max(box[2 * k + 1], q[k]);
    };
    for (int s = 1; s <= sets_; ++s)
      for (int i = 1; i <= Points(s); ++i) {
        const double *p = Node(i, s);
        kv_Project3D(page_.view, page_.fx * p[0], page_.fy * p[1], page_.fz * p[2], Projected(i, s));
        if (d_.ManualScaleFlags == 0) widen(Projected(i, s));
      }
    if (d_.ManualScaleFlags == 0) return;
    // With manual extents the range comes from the box corners alone, so nodes outside them, which
    // are not drawn, do not stretch the page.
    for (const auto &corner : kv_ProjectedBoxCorners(page_)) widen(corner.data());
  }

  // Brings an index below or above the palette to its nearest end. Needs at least one colour, or
  // the upper bound of the clamp would lie below the lower.
  int Slot(int j) const { return std::clamp(j, 0, static_cast<int>(page_.colors.size()) - 1); }
  COLORREF Colour(int j) const { return page_.colors[static_cast<size_t>(Slot(j))]; }

  // The result may lie outside the palette, so callers pass it through Slot or Colour.
  int ColourIndex(int i, int s) {
    const int n = static_cast<int>(page_.colors.size());
    // Five sets with five colours give 0, 1, 2, 3 and 5, and Slot brings the last to 4.
    if (d_.ColorBasis == 1) return sets_ == 1 ? 0 : ((s - 1) * n) / std::max(1, n - 1);
    if (d_.ColorBasis == 2) {
      if (!(depthHigh_ > depthLow_)) return 0;
      // Depth 5 in a range of 0 to 12 with 6 colours gives 2.5, so index 2; the nearest node gives
      // 6, which Slot brings to 5. The clamp keeps the value within what an int can hold before
      // the cast.
      return static_cast<int>(
          std::trunc(std::clamp((Projected(i, s)[2] - depthLow_) * n / (depthHigh_ - depthLow_), -1e9, 1e9)));
    }
    const double v = Node(i, s)[nv_ - 1];
    // With levelLow 10 and levelStep 5, a value of 22 gives 2.4, so band 2; a value of 3 gives
    // -1.4, so -1, which Slot turns into the first band.
    const double f = d_.CustomLevels != 0 ? kv_LevelIndexOfValue(d_, v) : (v - page_.levelLow) / page_.levelStep;
    return static_cast<int>(std::trunc(std::clamp(f, -1e9, 1e9)));
  }

  void Segments() {
    if ((d_.LineSegmentFlags & 1) == 0) return;
    for (int s = 1; s <= sets_; ++s) {
      COLORREF colour = RGB(0, 0, 0);
      if (d_.ColorBasis == 1) colour = Colour(ColourIndex(1, s));
      // These segments take the level colour of their nodes, so Nodes draws them in depth order
      // instead.
      if (d_.ColorBasis == 0 && (d_.LineSegmentFlags & 8) != 0) continue;
      HPEN pen = CreatePen(PS_SOLID, kv_DeviceLineWidth(page_, d_.LineWidth[1], page_.context.layout.scale), colour);
      if (pen == nullptr) continue;
      SelectObject(dc_, pen);
      for (int i = 1; i < Points(s); ++i) {
        // A segment with either end outside the extents is left out whole; it is not clipped at
        // the box.
        if (!Inside(Node(i, s)) || !Inside(Node(i + 1, s))) continue;
        const POINT a = Device(Projected(i, s)), b = Device(Projected(i + 1, s));
        MoveToEx(dc_, a.x, a.y, nullptr);
        LineTo(dc_, b.x, b.y);
      }
      // The pen must leave the DC before it is deleted, because GDI does not delete a selected pen
      // properly.
      SelectObject(dc_, GetStockObject(BLACK_PEN));
      DeleteObject(pen);
    }
  }

  // Device units per Z unit along the vertical through the centre of the box (0 for a box without height).
  void SetZUnitScale() {
    const double x = page_.fx * (d_.Settled.ExtentXLow + d_.Settled.ExtentXHigh) * 0.5,
                 y = page_.fy * (d_.Settled.ExtentYLow[1] + d_.Settled.ExtentYHigh[1]) * 0.5;
    double b[3], t[3];
    kv_Project3D(page_.view, x, y, page_.fz * d_.Settled.ExtentZLow, b);
    kv_Project3D(page_.view, x, y, page_.fz * d_.Settled.ExtentZHigh, t);
    // With page_.s at 100, a projected length of 1.5 and Z from 0 to 50, the scale is 3 device
    // units per Z unit. A box without height divides by zero, and the test below turns that into
    // 0.
    const double scale =
        page_.s * std::hypot(t[0] - b[0], t[1] - b[1]) / std::fabs(d_.Settled.ExtentZHigh - d_.Settled.ExtentZLow);
    r_.Drawn.DataUnitScale = std::isfinite(scale) ? scale : 0;
  }

  // A cube of edge `size` data units of each axis around node n: the faces that look toward the viewer.
  void Cube(const double *n, double size) {
    // Centre and half edges are scaled by the view factors before projection, which also lets the
    // eye position be compared with them below.
    const double c[3] = {page_.fx * n[0], page_.fy * n[1], page_.fz * n[2]};
    const double h[3] = {page_.fx * size * 0.5, page_.fy * size * 0.5, page_.fz * size * 0.5};
    POINT corner[9];
    // Corners 1 to 4 go round the low Z face and 5 to 8 lie above them in the same order. Corner 3
    // has b = 2, so it is at high X, high Y and low Z. The face calls below depend on this
    // numbering.
    for (int k = 1; k <= 8; ++k) {
      const int b = k - 1;
      const bool highX = b == 1 || b == 2 || b == 5 || b == 6, highY = b == 2 || b == 3 || b == 6 || b == 7;
      double q[3];
      kv_Project3D(page_.view, c[0] + (highX ? h[0] : -h[0]), c[1] + (highY ? h[1] : -h[1]),
                   c[2] + (k > 4 ? h[2] : -h[2]), q);
      corner[k] = Device(q);
    }
    auto face = [&](int a, int b, int e, int f) {
      const POINT quad[4] = {corner[a], corner[b], corner[e], corner[f]};
      Polygon(dc_, quad, 4);
      if (page_.context.antiAlias) kv_DrawAAPolygon(dc_, quad, 4, RGB(0, 0, 0));
    };
    const View3D &v = page_.view;
    // Here the angles alone decide, so all cubes show the same faces: azimuth 30 and elevation 20
    // give the high Z, low X and low Y faces. At azimuth 90 both X faces are edge-on and neither
    // is drawn.
    if (v.D == 0) {
      const double az = page_.azimuth, el = d_.Elevation;
      if (el < 0) face(1, 2, 3, 4);
      if (el > 0) face(5, 6, 7, 8);
      if (az < 90 || az > 270) face(1, 5, 8, 4);
      if (az > 90 && az < 270) face(2, 3, 7, 6);
      if (az < 180) face(1, 2, 6, 5);
      if (az > 180) face(3, 4, 8, 7);
      return;
    }
    // Here each cube is judged by where the eye lies. An eye between the two X planes sees neither
    // X face. The faces seen of one cube do not overlap, so their order is free.
    if (v.eyeX < c[0] - h[0]) face(4, 1, 5, 8);
    if (v.eyeX > c[0] + h[0]) face(2, 3, 7, 6);
    if (v.eyeY < c[1] - h[1]) face(1, 2, 6, 5);
    if (v.eyeY > c[1] + h[1]) face(3, 4, 8, 7);
    if (v.eyeZ < c[2] - h[2]) face(1, 4, 3, 2);
    if (v.eyeZ > c[2] + h[2]) face(5, 6, 7, 8);
  }

  // Paints the sorted entries in turn, for each node its level segment, its drop line and then its
  // symbol, so that the symbol covers the line ends and nearer nodes cover all three.
  void Nodes(const std::vector<DepthEntry> &order) {
    page_.context.lines.symbolBackColour =
        d_.bkColor >= 0 ? static_cast<COLORREF>(d_.bkColor) : GetSysColor(COLOR_WINDOW);
    SelectObject(dc_, GetStockObject(BLACK_BRUSH));
    SelectObject(dc_, GetStockObject(d_.OutlineSymbols != 0 ? BLACK_PEN : NULL_PEN));
    const COLORREF text = GetTextColor(dc_);
    SetZUnitScale();
    // Bit 2 turns the drop lines on and bit 4 colours them. With bit 2 alone, one black pen serves
    // all nodes; with both, the pen is remade in the loop as the colour changes.
    const bool drops = (d_.LineSegmentFlags & 2) != 0, dropColoured = (d_.LineSegmentFlags & 6) == 6;
    const int dropWidth = kv_DeviceLineWidth(page_, d_.LineWidth[2], page_.context.layout.scale);
    HPEN dropPen = drops && !dropColoured ? CreatePen(PS_SOLID, dropWidth, RGB(0, 0, 0)) : nullptr;
    // Segments to the next node in the node's level colour, drawn with the nodes.
    const bool levelSegments = d_.ColorBasis == 0 && (d_.LineSegmentFlags & 8) != 0;
    const int segmentWidth = kv_DeviceLineWidth(page_, d_.LineWidth[1], page_.context.layout.scale);
    HPEN segmentPen = nullptr;
    // The brush and pen of each palette slot, made when first needed.
    std::vector<HBRUSH> brushes(page_.colors.size(), nullptr);
    std::vector<HPEN> pens(page_.colors.size(), nullptr);
    HBRUSH brush = nullptr;
    HPEN symbolPen = nullptr;
    COLORREF last = CLR_INVALID;
    int lastSet = 0;
    bool typeChanged = false;
    for (const DepthEntry &e : order) {
      if (e.slot < 0) continue;
      const int i = e.i, s = e.s;
      // Neighbours in depth order often belong to different sets, so size and symbol are looked up
      // again only when the set changes.
      if (s != lastSet) {
        page_.context.lines.symbolSize = kv_ScatterSymbolSize(page_, s);
        const int symbol = kv_ScatterSymbol(d_, s);
        // A cube needs its edge in data units; with sizes in other units it is drawn as a filled
        // square.
        const int code = symbol == kCubeSymbol && !kv_SymbolSizesInYUnits(d_) ? kFilledSquare : symbol;
        typeChanged = page_.context.lines.symbolCode != code;
        page_.context.lines.symbolCode = code;
        lastSet = s;
      }
      const COLORREF colour = page_.colors[static_cast<size_t>(e.slot)];
      page_.context.lines.symbolColour = colour;
      const POINT p{e.x, e.y};
      if (levelSegments && i < Points(s)) {
        // The stock pen goes in first, because the old segment pen may still be selected and must
        // not be deleted while it is.
        SelectObject(dc_, GetStockObject(BLACK_PEN));
        if (segmentPen != nullptr) DeleteObject(segmentPen);
        segmentPen = CreatePen(PS_SOLID, segmentWidth, colour);
        SelectObject(dc_, segmentPen);
        const POINT q = Device(Projected(i + 1, s));
        MoveToEx(dc_, p.x, p.y, nullptr);
        LineTo(dc_, q.x, q.y);
      }
      if (drops) {
        // last still holds the previous drawn node's colour here, as it is updated only further
        // down. It starts as CLR_INVALID, so the first node always makes the pen.
        if (dropColoured && colour != last) {
          SelectObject(dc_, GetStockObject(BLACK_PEN));
          if (dropPen != nullptr) DeleteObject(dropPen);
          dropPen = CreatePen(PS_SOLID, dropWidth, colour);
        }
        double foot[3];
        const double *n = Node(i, s);
        // The foot is the node moved to the low Z extent and projected afresh, so the line follows
        // the view's vertical, with perspective too.
        kv_Project3D(page_.view, page_.fx * n[0], page_.fy * n[1], page_.fz * d_.Settled.ExtentZLow, foot);
        const POINT f = Device(foot);
        SelectObject(dc_, dropPen);
        if (page_.context.antiAlias) {
          kv_DrawAAThickLine(dc_, p.x, p.y, f.x, f.y, (d_.LineSegmentFlags & 4) != 0 ? colour : RGB(0, 0, 0),
                             dropWidth);
        } else {
          MoveToEx(dc_, p.x, p.y, nullptr);
          LineTo(dc_, f.x, f.y);
        }
      }
      // A change of symbol counts as a change of colour, so brush, pen and text colour are set
      // again for the new symbol.
      if (colour != last || typeChanged) {
        const size_t k = static_cast<size_t>(e.slot);
        if (brushes[k] == nullptr) brushes[k] = CreateSolidBrush(colour), pens[k] = CreatePen(PS_SOLID, 1, colour);
        brush = brushes[k], symbolPen = pens[k];
        SetTextColor(dc_, colour);  // the colour of glyph symbols
        last = colour;
        typeChanged = false;
      }
      // Selected for each node, even when the colour stays, since segments and drop lines have put
      // their own pens into the DC.
      SelectObject(dc_, brush);
      SelectObject(dc_, (page_.context.lines.symbolCode & kSymbolFilled) != 0 && d_.OutlineSymbols != 0
                            ? GetStockObject(BLACK_PEN)
                            : static_cast<HGDIOBJ>(symbolPen));
      if (page_.context.lines.symbolCode == kCubeSymbol && kv_ReadSymbolSize(d_, s) > 0 && kv_SymbolSizesInYUnits(d_))
        Cube(Node(i, s), kv_ReadSymbolSize(d_, s));
      else
        kv_DrawPlotSymbol(page_.context, dc_, page_.reference, &p, 1, 0);
    }
    // Stock objects replace the last brush and pens before the deletions below, which must not
    // meet a selected object.
    SelectObject(dc_, GetStockObject(BLACK_BRUSH));
    SelectObject(dc_, GetStockObject(BLACK_PEN));
    SetTextColor(dc_, text);
    for (HGDIOBJ o : {static_cast<HGDIOBJ>(dropPen), static_cast<HGDIOBJ>(segmentPen)})
      if (o != nullptr) DeleteObject(o);
    for (size_t k = 0; k < brushes.size(); ++k) {
      if (brushes[k] != nullptr) DeleteObject(brushes[k]);
      if (pens[k] != nullptr) DeleteObject(pens[k]);
    }
  }

  Page3D &page_;
  const PlotDocument &d_;
  DrawResult &r_;
  HDC dc_;
  int nv_ = 3, sets_ = 0;
  // Depth range from Project: of the nodes, or of the box corners when the extents are manual. The
  // depth colours are spread over it.
  double depthLow_ = 0, depthHigh_ = 0;
  std::unique_ptr<double[]> projected_;  // view x, view y, depth of each existing node
};

}  // namespace

bool kv_Draw3DScatterPlot(DrawContext &context) {
  const PlotDocument &work = context.doc;
  Page3D page(context);
  page.style = PageStyle::kScatter;
  page.keyAxis = work.DocumentKind == kKindXYZVSets ? 4 : 3;
  page.legendBox = [](Page3D &p) { return kv_LayOutScatterLegend(p).box; };
  ScatterPlot plot(page);
  // makePalette relies on the set count and bands that setUp leaves, so it runs only after setUp
  // succeeds.
  const bool drawn = plot.setUp() && plot.makePalette();
  if (drawn) {
    kv_DrawPageFrame(page);
    plot.draw();
    kv_StoreViewMetrics(page);
    if (work.ColorBasis == 0) kv_DrawColorKey3D(page);
    // Laid out anew instead of keeping the callback's result, since the legend's place depends on
    // the projected box and plot rectangle as they stand now.
    kv_DrawScatterLegend(page, kv_LayOutScatterLegend(page));
    kv_DrawNotes3D(page);
  }
  // Runs after a failed stage too, so whatever the page holds by then is released on both paths.
  // The XYZ key that follows does not depend on the plot having been drawn.
  kv_ReleasePage3D(page);
  if (work.ShowXYZKey != 0) kv_DrawXYZKey(page);
  return drawn;
}

}  // namespace kv_scatter4d
