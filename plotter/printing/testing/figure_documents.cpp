/*
 * Fills numbered documents with computed data whose texts and extents are known in advance, and
 * gives those texts and extents for comparison with the drawn figure. A maker calls NewFigure to
 * set up slot n of g_DocTable with the common titles, then allocates curves, a grid or nodes and
 * fills them by formula. AddNewNote, DropZTitle and the SetFigure functions alter a document that
 * is already there, so they come after a maker. The phrase and data functions do not look at the
 * document: they repeat what the makers write, and the two must be changed together. Makers return
 * nothing, even when an allocation fails and the figure stays without data.
 */
#include "figure_documents.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <numbers>
#include <string>

#include "annotations/note_position.h"
#include "documents/data_blocks.h"
#include "documents/document_kinds.h"
#include "documents/curve_visibility.h"
#include "documents/document_table.h"
#include "documents/new_document.h"
#include "drawing/plot_symbols.h"
#include "painter/draw_to_dc.h"
#include "scattered/document_mesh.h"
#include "surface4d/widen_extents.h"
#include "text/note_chain.h"
#include "documents/scale_type_names.h"

namespace {

// x from 0 to 6 and y from 0 to 4. The fill loops of MakeGrid, MakeBandsFigure, MakeScattered and
// MakeSets have these spans written into their formulas, so a change here has to be made there
// too.
constexpr FigureData kGridData{0, 6, 0, 4};
constexpr int kLevels = 5;  // labelled contour lines are slow to print: a few keep the matrix quick

// Takes the field as an array, not a pointer, so that its size N comes from its type. Text longer
// than N - 1 characters is cut and still ends in a null; passing it through "%s" keeps a percent
// sign in it literal.
template <size_t N>
void Text(char (&field)[N], const std::string &text) {
  std::snprintf(field, N, "%s", text.c_str());
}

// Stays between 50 and 150, so a square root of it is always real.
double Height(double x, double y) { return 100 + 50 * std::sin(x) * std::cos(y); }

// The reference points into g_DocTable[n], so the makers go on writing to the same document.
// ExtentsState 0 leaves the extents unsettled, which AddNewNote tests for before it draws.
PlotDocument &NewFigure(int n) {
  kv_InitNewDocument(n, 0);
  PlotDocument &doc = *g_DocTable[n];
  const FigureTexts texts;
  Text(doc.Title1, texts.title);
  Text(doc.XAxis, texts.xTitle);
  Text(doc.YAxis[1], texts.yTitle);
  Text(doc.YAxis[2], texts.zTitle);
  Text(doc.Legend[1], texts.legend);
  doc.ExtentsState = 0;
  return doc;
}

// The point and grid blocks of a document without curves.
void DropCurves(int n, PlotDocument &doc) {
  int result = 0;
  doc.CurvePoints = 0;
  doc.CurveCapacity = 0;
  kv_AllocCurveArrays(n, result);
}

// The node counts go in before kv_AllocGridArray, which is given nothing but the document number.
// DocumentKind is set once the array is there, so after a failure the document is not marked as a
// grid; callers can tell by GridData being null.
void MakeGrid(int n, PlotDocument &doc) {
  DropCurves(n, doc);
  doc.NumCurves = 1;
  doc.GridNx = 12, doc.GridNy = 8;
  int result = 0;
  kv_AllocGridArray(n, result);
  if (result != 0 || doc.GridData == nullptr) return;
  doc.GridXMin = kGridData.xLow, doc.GridXMax = kGridData.xHigh;
  doc.GridYMin = kGridData.yLow, doc.GridYMax = kGridData.yHigh;
  // GridNx and GridNy count intervals, so both loops include their upper bound and a row holds
  // GridNx + 1 = 13 values. Node i = 12, j = 8 lies at x = 6, y = 4 and is the last of 13 * 9 =
  // 117.
  for (int j = 0; j <= doc.GridNy; ++j)
    for (int i = 0; i <= doc.GridNx; ++i)
      doc.GridData[j * (doc.GridNx + 1) + i] = Height(6.0 * i / doc.GridNx, 4.0 * j / doc.GridNy);
  doc.DocumentKind = kKindGrid;
  doc.GridColor = RGB(192, 192, 192);
  doc.NumLevels = kLevels;
  doc.ScaleFactorX = doc.ScaleFactorY = 1;
  // Brings the heights' range of 100 to half the x span of 6: the factor is 0.03, and 100 * 0.03 =
  // 3.
  doc.ScaleFactorZ = 0.5 * 6 / 100;
}

// Nodes on a slightly sheared 7 x 5 lattice over the grid's extents.
void MakeScattered(int n, PlotDocument &doc) {
  DropCurves(n, doc);
  doc.NumCurves = 1;
  doc.NumNodes = 35;
  int result = 0;
  kv_AllocPointArray(n, 1, result);
  if (result != 0 || doc.PointData == nullptr) return;
  for (int k = 0; k < doc.NumNodes; ++k) {
    // Odd rows move right by 0.3 except for their last node, which stays at x = 6 so that no node
    // passes the grid's extents. Node 8 has i = 1, j = 1 and lies at (1.3, 1); node 13 has i = 6
    // and lies at (6, 1).
    const int i = k % 7, j = k / 7;
    const double x = i + (j % 2 == 1 && i < 6 ? 0.3 : 0), y = j;
    doc.PointData[3 * k] = x, doc.PointData[3 * k + 1] = y, doc.PointData[3 * k + 2] = Height(x, y);
  }
  doc.DocumentKind = kKindScattered;
  doc.GridColor = RGB(192, 192, 192);
  doc.NumLevels = kLevels;
  // Works on the nodes as they stand, so it follows the loop that places them.
  kv_TriangulateDocument(result, n, 0);
}

// Two data sets of ten points in space; with a fourth value (kKindXYZVSets) the height's square root.
void MakeSets(int n, PlotDocument &doc, DocumentKindCode kind) {
  // Both sets share one block of points, the second following the first. x reaches 0.6 * 9 + 0.2 =
  // 5.6 and y runs from 4 down to 0.4, inside the extents that KindFigureData gives for these
  // kinds.
  DropCurves(n, doc);
  doc.DocumentKind = kind;
  doc.NumCurves = 2;
  doc.NumPoints[1] = doc.NumPoints[2] = 10;
  doc.NumNodes = 10;
  int result = 0;
  kv_AllocPointArray(n, 2, result);
  if (result != 0 || doc.PointData == nullptr) return;
  const int values = kv_ValuesPerNode(kind);
  for (int s = 0; s < 2; ++s)
    for (int k = 0; k < 10; ++k) {
      // Sets count from 0 here but from 1 in NumPoints and Legend. With three values to a node,
      // the second set's first point starts at (10 + 0) * 3 = 30.
      double *p = doc.PointData + (s * 10 + k) * values;
      p[0] = 0.6 * k + 0.2 * s, p[1] = 4 - 0.4 * k, p[2] = Height(p[0], p[1]);
      if (values == 4) p[3] = std::sqrt(p[2]);
    }
  doc.NumLevels = 0;
  Text(doc.Legend[2], "Second set");
}

void MakeGroups(int n, PlotDocument &doc, int style) {
  int result = 0;
  // The result reads the other way round from the grid and point allocators: 0 means failure here,
  // success there.
  kv_AllocateCurves(n, 3, 12, result);
  if (result == 0) return;
  doc.NumCurves = 3;
  doc.FirstCurveShown = 1, doc.LastCurveShown = 3;
  for (int c = 1; c <= 3; ++c) {
    doc.NumPoints[c] = 12;
    // Group 1 starts at 12 + 6 + 3 = 21 and group 3 ends at 12 + 72 + 9 = 93, the extents
    // KindFigureData repeats. The sort after it relies on a curve's y values lying next to one
    // another in memory.
    for (int j = 1; j <= 12; ++j) kv_Y(doc, j, c) = 12 + 6 * j + 3 * c;
    std::sort(&kv_Y(doc, 1, c), &kv_Y(doc, 1, c) + 12);
  }
  Text(doc.Legend[2], "Second group");
  Text(doc.Legend[3], "Third group");
  doc.DocumentKind = kKindOneD;
  doc.stat_plottype = style;
}

constexpr int kPlantValues = 12;
constexpr FigureData kPlantsData{0, 0, 20, 95};

// A window's size, as the note dialog's document shows.
constexpr int kWindowWidth = 600, kWindowHeight = 450;

}  // namespace

// Gives 40 values with both ends included, hence the division by 39: from 0 to 78 they are 0, 2, 4
// and so on to 78. With from above to they fall.
std::vector<double> EvenlySpread(double from, double to) {
  std::vector<double> v;
  for (int i = 0; i < 40; ++i) v.push_back(from + (to - from) * i / 39);
  return v;
}

// Keeps letters and digits alone: "Log x, 2 curves" becomes "Logx2curves". Descriptions that
// differ just in blanks or punctuation give the same name. The cast is needed because isalnum is
// undefined for negative char values.
std::string CaseName(const std::string &description) {
  std::string name;
  for (char c : description)
    if (std::isalnum(static_cast<unsigned char>(c))) name += c;
  return name;
}

// Surplus values of the longer vector are ignored. The document's curves and points count from 1,
// the vectors from 0.
void MakeXYFigure(int n, int scale, const std::vector<double> &x, const std::vector<double> &y) {
  PlotDocument &doc = NewFigure(n);
  const int points = static_cast<int>(std::min(x.size(), y.size()));
  int result = 0;
  kv_AllocateCurves(n, 1, points, result);
  if (result == 0) return;
  doc.NumCurves = 1;
  doc.FirstCurveShown = doc.LastCurveShown = 1;
  doc.NumPoints[1] = points;
  doc.EvenXSpacing[1] = doc.XSorted[1] = -1;
  doc.LineType[1] = 1;  // solid
  doc.CurveColor[1] = static_cast<int32_t>(RGB(0, 0, 192));
  for (int j = 1; j <= points; ++j) kv_X(doc, j, 1) = x[j - 1], kv_Y(doc, j, 1) = y[j - 1];
  doc.ScaleType = static_cast<uint8_t>(scale);
}

void MakeKindFigure(int n, FigureKind kind) {
  PlotDocument &doc = NewFigure(n);
  switch (kind) {
    // Has titles but no data; MakeXYFigure is the maker that takes points for this kind.
    case FigureKind::kXY: return;
    case FigureKind::kContour: MakeGrid(n, doc); return;
    case FigureKind::kSurface3D:
      MakeGrid(n, doc);
      doc.Settled.View3D = 1, doc.ContourMethod = 3;
      return;
    case FigureKind::kMeshWireframe:
      MakeScattered(n, doc);
      doc.ContourMethod = 3;
      return;
    case FigureKind::kMeshContour: MakeScattered(n, doc); return;
    case FigureKind::kScatter3D: MakeSets(n, doc, kKindXYZSets); return;
    case FigureKind::kScatter4D: MakeSets(n, doc, kKindXYZVSets); return;
    case FigureKind::kBoxPlot: MakeGroups(n, doc, 0); return;
    case FigureKind::kDotGraph: MakeGroups(n, doc, 1); return;
    case FigureKind::kWaterfall:
    case FigureKind::kBars3D:
      MakeGrid(n, doc);
      doc.Settled.View3D = 1, doc.ContourMethod = kind == FigureKind::kWaterfall ? 2 : 4;
      return;
  }
}

void MakeCurvesFigure(int n, int scale, int curves) {
  PlotDocument &doc = NewFigure(n);
  constexpr int points = 40;
  int result = 0;
  kv_AllocateCurves(n, curves, points, result);
  if (result == 0) return;
  doc.NumCurves = curves;
  doc.FirstCurveShown = 1, doc.LastCurveShown = curves;
  doc.ScaleType = static_cast<uint8_t>(scale);
  for (int c = 1; c <= curves; ++c) {
    doc.NumPoints[c] = points;
    doc.EvenXSpacing[c] = doc.XSorted[c] = -1;
    doc.LineType[c] = 1;
    // Green climbs from 40 to 240 over the curves, for three of them 40, 140 and 240. The max
    // keeps a single curve from dividing by zero.
    doc.CurveColor[c] = static_cast<int32_t>(RGB(0, 40 + 200 * (c - 1) / std::max(1, curves - 1), 220));
    Text(doc.Legend[c], "Station " + std::to_string(c));
    for (int j = 1; j <= points; ++j) {
      const double t = (j - 1.0) / (points - 1);
      // One full sine period. Squared for the polar scale, it keeps the radius between c and c +
      // 2, never negative. On the ordinary scales curve c stays within 10c - 4 and 10c + 4, so
      // neighbours are at least 2 apart: curve 1 ends by 14 and curve 2 starts at 16 or above.
      const double wave = std::sin(2 * std::numbers::pi * t);
      if (scale == kPolarScale)
        kv_X(doc, j, c) = 360 * t, kv_Y(doc, j, c) = c + 2 * wave * wave;
      else if (scale == kTriangleScale)
        kv_X(doc, j, c) = 10 + 60 * t, kv_Y(doc, j, c) = 2 + 2 * c + 10 * (1 - t);
      else
        kv_X(doc, j, c) = 10 * t, kv_Y(doc, j, c) = 10 * c + 4 * wave;
    }
  }
}

void MakeFieldFigure(int n, bool vectors) {
  PlotDocument &doc = NewFigure(n);
  constexpr int points = 12, curves = 3;
  int result = 0;
  kv_AllocateCurves(n, curves, points, result);
  if (result == 0) return;
  doc.NumCurves = curves;
  doc.FirstCurveShown = 1, doc.LastCurveShown = curves;
  doc.ScaleType = 1;
  Text(doc.XAxis, "Distance east (km)");
  Text(doc.YAxis[1], "Distance north (km)");
  for (int c = 1; c <= curves; ++c) {
    doc.NumPoints[c] = points;
    doc.EvenXSpacing[c] = doc.XSorted[c] = -1;
    doc.LineType[c] = 1;
    doc.CurveColor[c] = static_cast<int32_t>(RGB(0, 0, 192));
    for (int j = 1; j <= points; ++j) {
      // The three curves share their x values, four columns by three rows. Curve 1 holds the
      // positions' y, while curves 2 and 3 hold further values for the same points. Point 6 lies
      // in column 1, row 1, at (2, 3), with 180 in curve 2 and 2 in curve 3.
      kv_X(doc, j, c) = 2.0 * ((j - 1) % 4);
      kv_Y(doc, j, c) = c == 1 ? 3.0 * ((j - 1) / 4) : c == 2 ? 30.0 * j : 1 + j % 5;
    }
    // These limits restate the formulas above: 0 to 6, 30 to 360, and 1 to 5 for the three curves.
    doc.CurveYMin[c] = c == 2 ? 30 : c == 3 ? 1 : 0;
    doc.CurveYMax[c] = c == 2 ? 30.0 * points : c == 3 ? 5 : 6;
  }
  if (!vectors) {
    doc.HoldsBubbleValues[2] = 1;
    doc.CurveHidden[3] = 1;
    doc.Bubbles[1] = BubbleSettings{kSymbolFilled + 32,
                                    2,
                                    30,
                                    120,
                                    static_cast<int32_t>(RGB(0, 0, 192)),
                                    static_cast<int32_t>(RGB(0, 160, 224)),
                                    0,
                                    0,
                                    0};
    return;
  }
  doc.HoldsVectorAngles[2] = doc.HoldsVectorMagnitudes[3] = 1;
  doc.VectorPlotOptions = 1;
  VectorSettings &v = doc.Vectors[1];
  // The same curve numbers as marked in HoldsVectorAngles and HoldsVectorMagnitudes just above;
  // they have to agree.
  v.AngleCurve = 2, v.MagnitudeCurve = 3;
  v.NumColors = 2;
  v.Colors[0] = v.Colors[1] = static_cast<int32_t>(RGB(0, 0, 192));
  v.LengthLow = 40, v.LengthHigh = 150;
}

void MakeBandsFigure(int n, int bands) {
  PlotDocument &doc = NewFigure(n);
  MakeGrid(n, doc);
  if (doc.GridData == nullptr) return;
  // Overwrites MakeGrid's heights with values reaching nearly 1.2 either side of zero. The contour
  // limits of -0.9 and 0.9 set below therefore leave some data beyond both ends.
  for (int j = 0; j <= doc.GridNy; ++j)
    for (int i = 0; i <= doc.GridNx; ++i)
      doc.GridData[j * (doc.GridNx + 1) + i] = 1.2 * std::sin(6.0 * i / doc.GridNx) * std::cos(4.0 * j / doc.GridNy);
  doc.ContourMethod = 0;
  doc.ResetExtents = 0;
  doc.Settled.ContourLow = -0.9, doc.Settled.ContourHigh = 0.9;
  doc.NumLevels = bands;
}

void MakeOhlcFigure(int n, COLORREF curve, COLORREF up, COLORREF down, bool candles) {
  PlotDocument &doc = NewFigure(n);
  constexpr int days = 12;
  constexpr const char *names[] = {"Open", "High", "Low", "Close"};
  int result = 0;
  kv_AllocateCurves(n, 4, days, result);
  if (result == 0) return;
  doc.NumCurves = 4;
  doc.FirstCurveShown = 1, doc.LastCurveShown = 4;
  for (int c = 1; c <= 4; ++c) {
    doc.NumPoints[c] = days;
    doc.EvenXSpacing[c] = doc.XSorted[c] = -1;
    doc.LineType[c] = 1;
    Text(doc.Legend[c], names[c - 1]);
    for (int j = 1; j <= days; ++j) {
      // Days 6 and 12 close below their opening and the rest above, so the figure has both
      // directions to show. Day 1 opens at 21 and closes at 24, with high 26 and low 19; day 6
      // opens at 26 and closes at 23, with high 28 and low 21.
      const bool falling = j % 6 == 0;
      const double open = 20 + j, close = falling ? open - 3 : open + 3;
      const double value[] = {open, std::max(open, close) + 2, std::min(open, close) - 2, close};
      // The order of value must match that of names, since both are indexed by the curve.
      kv_X(doc, j, c) = j, kv_Y(doc, j, c) = value[c - 1];
    }
  }
  doc.CurveColor[1] = static_cast<int32_t>(curve);
  doc.OHLCRole[1] = 1;
  doc.OHLCRole[2] = doc.OHLCRole[3] = doc.OHLCRole[4] = 2;
  doc.OHLCGroup[1] =
      OhlcSettings{2, 3, 4, (candles ? 0x10 : 0) | 1, static_cast<int32_t>(up), static_cast<int32_t>(down), 0};
}

void MakePlantsFigure(int n, FigureKind kind) { MakeSitesFigure(n, kind, static_cast<int>(std::size(kPlantNames))); }

void MakeSitesFigure(int n, FigureKind kind, int groups) {
  PlotDocument &doc = NewFigure(n);
  // Zero or a negative count gives one group, and a count beyond the names gives as many groups as
  // there are names.
  groups = std::clamp(groups, 1, static_cast<int>(std::size(kSiteNames)));
  int result = 0;
  kv_AllocateCurves(n, groups, kPlantValues, result);
  if (result == 0) return;
  doc.NumCurves = groups;
  doc.FirstCurveShown = 1, doc.LastCurveShown = groups;
  for (int c = 1; c <= groups; ++c) {
    doc.NumPoints[c] = kPlantValues;
    for (int j = 1; j <= kPlantValues; ++j) kv_Y(doc, j, c) = kPlantsData.yLow + 2 * (j - 1) + 4 * (c - 1);
    // Replaces NewFigure's legend for group 1 as well. PlantsPhrases expects the names in
    // kPlantNames, so the leading entries of kSiteNames have to agree with them.
    Text(doc.Legend[c], kSiteNames[c - 1]);
  }
  // Lifts group 1's last value from 42 to 95, far from its others, which run from 20 to 40. It
  // stays the largest, so the group remains in rising order.
  kv_Y(doc, kPlantValues, 1) = kPlantsData.yHigh;
  doc.DocumentKind = kKindOneD;
  doc.stat_plottype = kind == FigureKind::kDotGraph ? 1 : 0;
  doc.WhiskerLimitKind = 1;
}

std::vector<std::string> PlantsPhrases(FigureKind kind) {
  const FigureTexts t;
  std::vector<std::string> phrases{t.title, t.yTitle};
  phrases.insert(phrases.end(), std::begin(kPlantNames), std::end(kPlantNames));
  if (kind == FigureKind::kBoxPlot) phrases.insert(phrases.end(), {"Non-outlier Max", "Non-outlier Min"});
  return phrases;
}

// Draws the document into a 600 by 450 bitmap first, because the note is placed by what that
// drawing leaves behind. Returns false when nothing is drawn or the note cannot be added or
// reached.
bool AddNewNote(int n, const char *text) {
  // The window settles the extents before its first drawing.
  kv_SetVisibleCurveRange(n);
  if (g_DocTable[n]->ExtentsState < 1) kv_WidenEqualExtents(n);
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(dc, kWindowWidth, kWindowHeight);
  HGDIOBJ old = SelectObject(dc, bitmap);
  const bool drawn = kv_DrawDocumentToDC(
      kv_MakeDrawRequest(n, dc, dc, RECT{0, 0, kWindowWidth - 1, kWindowHeight - 1}, DrawPurpose::Window));
  // The bitmap has to be out of the device context before it can be deleted.
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  if (!drawn) {
    winport_log("AddNewNote: the window of document %d drew nothing to place the note by", n);
    return false;
  }
  uint32_t handle = 0;
  int count = 0;
  if (kv_AddNote(n, handle, count) == 0) return false;
  NoteRecord *note = kv_NoteAt(handle);
  if (note == nullptr) return false;
  kv_PlaceNewNote(*g_DocTable[n], *note);
  Text(note->Text, text);
  note->Flags |= kNoteHasText;
  // Ends the access to the note's memory, so the note pointer must not be used after this.
  GlobalUnlock(kv_HandleFrom<HGLOBAL>(handle));
  return true;
}

// The width alone decides: zero or less turns the user's size off, whatever the height.
void SetFigureSize(int n, double width, double height) {
  PlotDocument &doc = *g_DocTable[n];
  doc.UserSize = width > 0 ? 1 : 0;
  doc.PlotWidth = width, doc.PlotHeight = height;
}

// FigurePhrases still lists the z title for the kinds that have one, so a caller has to leave it
// out itself.
void DropZTitle(int n) { g_DocTable[n]->YAxis[2][0] = '\0'; }

// The arguments come as two corners, low x and y and then high x and y. Settled and manual extents
// are given the same values so that they agree.
void SetFigureExtents(int n, double xLow, double yLow, double xHigh, double yHigh) {
  PlotDocument &doc = *g_DocTable[n];
  doc.Settled.ExtentXLow = doc.ManualXLow = xLow;
  doc.Settled.ExtentXHigh = doc.ManualXHigh = xHigh;
  doc.Settled.ExtentYLow[1] = doc.ManualYLow[1] = yLow;
  doc.Settled.ExtentYHigh[1] = doc.ManualYHigh[1] = yHigh;
  doc.ManualScaleFlags = 255;
}

void SetFigureFormats(int n, int x, int y) {
  PlotDocument &doc = *g_DocTable[n];
  doc.NumberFormatX = x;
  doc.NumberFormatY = y;
}

void SetFigureTickIntervals(int n, double x, double y) {
  PlotDocument &doc = *g_DocTable[n];
  doc.TickMethod = 2;
  // Index 1 is the x axis and 2 the y axis here, unlike the extents, where index 1 is already y.
  doc.Settled.TickInterval[1] = x;
  doc.Settled.TickInterval[2] = y;
}

// The scale matters for kXY alone, where polar and triangle figures are not expected to carry axis
// titles. The second and third legends repeat the literals in MakeSets and MakeGroups and must
// match them letter for letter.
std::vector<std::string> FigurePhrases(FigureKind kind, int scale) {
  const FigureTexts t;
  switch (kind) {
    case FigureKind::kXY:
      if (scale == kPolarScale || scale == kTriangleScale) return {t.title, t.legend};
      return {t.title, t.xTitle, t.yTitle, t.legend};
    case FigureKind::kContour:
    case FigureKind::kMeshContour: return {t.title, t.xTitle, t.yTitle};
    case FigureKind::kSurface3D:
    case FigureKind::kMeshWireframe:
    case FigureKind::kWaterfall:
    case FigureKind::kBars3D: return {t.title, t.xTitle, t.yTitle, t.zTitle};
    case FigureKind::kScatter3D:
    case FigureKind::kScatter4D: return {t.title, t.xTitle, t.yTitle, t.zTitle, t.legend, "Second set"};
    case FigureKind::kBoxPlot:
    case FigureKind::kDotGraph: return {t.title, t.yTitle, t.legend, "Second group", "Third group"};
  }
  return {};
}

FigureData PlantsFigureData() { return kPlantsData; }

FigureData KindFigureData(FigureKind kind) {
  // The x extents are 0 because the groups are given y values alone.
  if (kind == FigureKind::kBoxPlot || kind == FigureKind::kDotGraph) return FigureData{0, 0, 21, 93};
  return kGridData;
}
