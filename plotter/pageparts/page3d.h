// The working state of one drawing of a gridded 3D page (surface or 3D bars), shared by its phases: view set-up,
// palette and pens, layout, fit of the projected box, box and labels, the data, the page end.
#ifndef KORVEX_PAGEPARTS_PAGE3D_H
#define KORVEX_PAGEPARTS_PAGE3D_H

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <vector>

#include <winport.h>

#include "documents/plot_document.h"
#include "drawing/draw_context.h"
#include "pageparts/placed_texts.h"
#include "support/device_coordinates.h"
#include "view3d/box_walls.h"
#include "view3d/projection.h"

inline namespace kv_pageparts {

// Which page a drawing lays out: a gridded surface or bar page, the shaded view or the wireframe of a mesh (no key
// and no room for one), or a 3D scatter page (its key right of the plot area whatever the legend side).
enum class PageStyle { kGridded, kMeshSurface, kMeshWireframe, kScatter };

struct Page3D {
  DrawContext &context;
  const PlotDocument &doc;
  DrawResult &result;  // what the drawing derives, kept in the record it draws
  HDC target, reference;
  RECT rect;
  bool waterfall = false;  // white profiles: no levels, palette or colour key
  PageStyle style = PageStyle::kGridded;
  int keyAxis = 3;  // the axis slot whose number format labels the colour key
  // The box of a legend laid out with the plot area (NumLegendEntries 0: none); the content rectangle covers it.
  RECT (*legendBox)(Page3D &page) = nullptr;

  // View set-up.
  int azimuth;        // the view's azimuth in 0..360
  int tickMethod;     // the tick method in force: the document's, or automatic where its intervals give too many ticks
  bool customLevels;  // the levels are the custom ones: the document's choice, unless they span nothing
  // This drawing's tick counts and intervals of X, Y and Z ([1..3]): the document's, made usable and settled by the
  // box; the user's own setting stays in the record whatever this drawing falls back to (kv_StoreBoxTicks).
  int32_t tickCount[4];
  double tickInterval[4];
  View3D view;                         // the view this drawing projects through
  double fx = 1, fy = 1, fz = 1;       // scale factors, 0 read as 1
  int bands = 1;                       // number of level bands
  double levelLow = 0, levelHigh = 0;  // the ends of the automatic levels this drawing uses (kv_SettleLevelRange)
  double levelStep = 1;                // (high - low) / bands
  double zlo = 0, zhi = 0;             // culling limits of Z
  BoxWall walls[3]{};
  // Axes (X, Y, Z) whose step labels only its first and last tick: the step's labels overprint where they stand
  // and the next coarser step leaves fewer than two.
  bool endsOnly[3]{};
  double pxMin = 0, pxMax = 0, pyMin = 0, pyMax = 0;  // projected bounds of the box

  // Layout: the colour key's size.
  int keyWidth = 0, keyHeight = 0;

  // Fit of the projected box into the plot area.
  double s = 1;
  int ox = 0, oy = 0;

  // Palette and pens.
  HPALETTE palette = nullptr, savedPalette = nullptr;
  std::vector<COLORREF> colors;  // the level palette's colours
  HPEN axisPen = nullptr, wallGridPen = nullptr, meshPen = nullptr, tickLinePen = nullptr;
  int axisWidth = 0, gridWidth = 0, surfaceLineWidth = 1;

  // The titles and floor labels drawn so far, which the Z title keeps clear of.
  std::vector<TextQuad> placedTexts;

  explicit Page3D(DrawContext &drawing)
      : context(drawing),
        doc(drawing.doc),
        result(drawing.result),
        target(drawing.target),
        reference(drawing.reference),
        rect(drawing.rect),
        azimuth(kv_NormalAzimuth(drawing.doc.Azimuth)),
        tickMethod(drawing.doc.TickMethod),
        customLevels(drawing.doc.CustomLevels != 0) {
    std::copy(std::begin(doc.Settled.NumTicks), std::end(doc.Settled.NumTicks), tickCount);
    std::copy(std::begin(doc.Settled.TickInterval), std::end(doc.Settled.TickInterval), tickInterval);
  }
  Page3D(const Page3D &) = delete;
  Page3D &operator=(const Page3D &) = delete;

  // Device point of a projected point (not rounded).
  double deviceX(double px) const { return (px - pxMin) * s + ox; }
  double deviceY(double py) const { return (pyMax - py) * s + oy; }
  // Device point of a scaled 3D point, truncated.
  POINT devicePoint(double x, double y, double z) const;
  // Where the projection lands on the device, for what is placed at data points (notes).
  View3DProjection projection() const { return View3DProjection{ox, oy, pxMin, pyMax, fx, fy, fz, s, view}; }
  // The side of the colour key: 0 left, 1 right, 2 above, 3 below.
  int keySide() const { return style == PageStyle::kScatter ? 1 : doc.LegendSide; }
  // The palette slot of a fractional level index, limited to the palette (inline: the fills ask it for every pixel).
  int slotOf(double index) const {
    if (!(index == index)) return 0;
    const double k = std::trunc(std::clamp(index, -1e9, 1e9));
    return static_cast<int>(std::clamp(k, 0.0, static_cast<double>(colors.size()) - 1));
  }
  // Whether the drawing goes to a metafile of either kind.
  bool onMetafile() const { return context.device.Metafile(); }
};

// The eight corners of the displayed box (the document's extents, scaled), projected: screen x, screen y, depth.
std::array<std::array<double, 3>, 8> kv_ProjectedBoxCorners(const Page3D &page);

// A device coordinate rounded half away from zero, as every one is converted (kv_ClampedPlotCoordinate): a value
// past the drawing's reach, infinite or NaN cannot overflow the int.
inline int kv_Nearest(double v) { return kv_ClampedPlotCoordinate(v); }

// A symbol or marker size in device units, rounded, its magnitude no larger than the output's width and height
// together, past which it covers the output all the same however large a size asks; NaN gives 0.
int kv_MarkerSize(const Page3D &page, double size);

// The ends of the automatic levels this drawing uses and its level step over the bands: the record's ContourLow and
// ContourHigh, widened by 1 each way where they span nothing. A range found from the data (ResetExtents on) is kept
// in the record as drawn; a range the user gave stays as given.
void kv_SettleLevelRange(Page3D &page);

// Stores the metrics of the projected view in the drawing's result, as its view metrics and its plot metrics: the
// device rectangle of the projected box, its projected bounds, the scale factors and the projection scale.
void kv_StoreViewMetrics(Page3D &page);

}  // namespace kv_pageparts

#endif
