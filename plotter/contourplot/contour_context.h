// The working state of one drawing of a contour plot, shared by its phases: set-up, layout, pens, axes, bands,
// colour key, grid lines, contour lines and labels, overlays.
#ifndef KORVEX_CONTOURPLOT_CONTOUR_CONTEXT_H
#define KORVEX_CONTOURPLOT_CONTOUR_CONTEXT_H

#include <array>
#include <cmath>
#include <vector>

#include <winport.h>

#include "contourplot/level_bands.h"
#include "documents/plot_document.h"
#include "drawing/draw_context.h"
#include "support/device_coordinates.h"

inline namespace kv_contourplot {

struct LabelSlot {
  int x, y;   // device units
  int angle;  // tenths of a degree
};

// The legend and colour key sizes of the layout.
struct ContourLegendLayout {
  int every = 0, entries = 0, entryWidth = 0;
  int lanes = 1, boxWidth = 0, boxHeight = 0;
  int keyTitleWidth = 0, keyTitleHeight = 0;
};

struct ContourContext {
  DrawContext &context;
  const PlotDocument &doc;
  DrawResult &result;  // what the drawing derives, kept in the record it draws
  HDC target, reference;
  RECT rect;  // the output rectangle of the whole plot
  bool mesh;  // a triangulated document; else a grid

  // Set-up.
  int levelCount = 0;
  // The ends of the automatic levels this drawing uses: the record's ContourLow and ContourHigh, bands widened by 1
  // each way where they span nothing.
  double levelLow = 0, levelHigh = 0;
  bool labelsOn = false;
  int majorLineInterval = 1;
  std::vector<std::array<LabelSlot, 3>> labelSlots;  // [level - 1]
  std::vector<int> labelSlotCounts;                  // [level - 1]
  HPALETTE palette = nullptr, savedPalette = nullptr;
  bool paletteSelected = false;
  int numPaletteColors = 0;
  std::vector<COLORREF> levelColors;           // [0 .. numPaletteColors - 1]
  LevelBands levelBands;                       // the bands of values at the user's own levels
  std::vector<std::array<HPEN, 2>> levelPens;  // [index + 1]: index -1 the black pens; [0] major, [1] minor
  HPEN nullPen = nullptr;
  bool equalEndColors = false;
  int xDirection = 1, yDirection = 1;
  double shownXMin = 0, shownXMax = 0, shownYMin = 0, shownYMax = 0, shownZMin = 0, shownZMax = 0;
  double axisXLow = 0, axisXHigh = 0, axisYLow = 0, axisYHigh = 0, xTickStep = 1, yTickStep = 1;
  int valuesPerNode = 3;
  const double *grid = nullptr;  // (GridNx + 1) x (GridNy + 1), X fastest

  // Layout.
  double contourInterval = 0;
  int nodeILo = 1, nodeIHi = 1, nodeJLo = 1, nodeJHi = 1;
  int numberCharWidth = 0, numberLineHeight = 0;
  int maxXLabelHeight = 0, maxXLabelWidth = 0, maxYLabelWidth = 0, yTitleRoom = 0;
  ContourLegendLayout legend;
  int marginLeft = 0, marginTop = 0, marginRight = 0, marginBottom = 0;
  int32_t axisLabelExtents[4] = {0, 0, 0, 0};  // room of the custom axis labels: left, top, right, bottom

  // Frame, pens and fonts.
  double lineScale = 1;
  int majorPenWidth = 0, minorPenWidth = 0;
  HPEN axisPen = nullptr;
  int xMinPx = 0, xMaxPx = 0, yMinPx = 0, yMaxPx = 0;
  HFONT xLabelFont = nullptr, yLabelFont = nullptr;
  bool ownXLabelFont = false, ownYLabelFont = false;
  int pointSymbol = 0, pointSymbolSize = 0;

  // Axes.
  int xAxisBlockBottom = 0;

  // Clip regions.
  HRGN plotClipRegion = nullptr, outputClipRegion = nullptr, labelHoleRegion = nullptr;

  // Brushes of the band colours, made when first painted with; the rows that gather band pixels of the grid walk.
  mutable std::vector<HBRUSH> bandBrushes;
  class BandRows *bandRows = nullptr;

  // Lines and labels; the pieces of the level being traced, gathered when that draws the same.
  class LevelLines *levelLines = nullptr;
  int labelPassCount = 1, labelPass = 1;
  long long labelSpacingSame = 0, labelSpacingOther = 0;  // squared distances between labels of a level, of two

  ContourContext(DrawContext &drawing, bool isMesh)
      : context(drawing),
        doc(drawing.doc),
        result(drawing.result),
        target(drawing.target),
        reference(drawing.reference),
        rect(drawing.rect),
        mesh(isMesh) {}

  bool metafile() const { return context.device.Metafile(); }
  // The black pens at index -1, the level pens from 0.
  HPEN pen(int index, bool major) const { return levelPens[static_cast<size_t>(index + 1)][major ? 0 : 1]; }
  // Device positions of data X and Y (truncated toward zero).
  int px(double x) const { return kv_TruncatedPlotCoordinate(pxExact(x)); }
  int py(double y) const { return kv_TruncatedPlotCoordinate(pyExact(y)); }
  double pxExact(double x) const { return xMinPx + (x - shownXMin) * (xMaxPx - xMinPx) / (shownXMax - shownXMin); }
  double pyExact(double y) const { return yMinPx + (y - shownYMin) * (yMaxPx - yMinPx) / (shownYMax - shownYMin); }
  // The colour of palette entry k for pixels and brushes of this output.
  COLORREF bandColor(int k) const;
};

}  // namespace kv_contourplot

#endif
