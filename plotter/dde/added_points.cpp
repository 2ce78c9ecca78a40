#include "dde/added_points.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "commands/active_document.h"
#include "commands/conversation_slots.h"
#include "dde/dde_names.h"
#include "dde/plot_values.h"
#include "dde/scale_note.h"
#include "documents/curve_visibility.h"
#include "documents/data_blocks.h"
#include "documents/document_table.h"
#include "documents/group_order.h"
#include "documents/overlaying_nodes.h"
#include "documents/value_limits.h"
#include "documents/plot_bitmap.h"
#include "scattered/document_mesh.h"
#include "support/command_ids.h"
#include "support/command_mode.h"
#include "support/document_refresh.h"
#include "support/frame_windows.h"
#include "support/menu_state.h"
#include "support/messages.h"
#include "support/window_calls.h"
#include "xyplot/xy_appended.h"
#include "support/frame_link.h"
#include "documents/scale_type_names.h"

inline namespace kv_dde {

double g_PanFraction = 0.5;

namespace {

constexpr int kMaxCurves = 100;
// More shifts of fixed X extents than this are made in one step.
constexpr int kMaxPanSteps = 1000000;

// Points just added to XY curve `curve`: it held `held` points before; the newest X.
struct XYAppend {
  int curve = 0;
  int held = 0;
  double newest = 0;
};

// The values after the header, single or double, read as doubles.
struct PokedValues {
  const uint8_t *bytes;
  int element;
  double operator[](uint64_t i) const {
    if (element == 8) {
      double v;
      std::memcpy(&v, bytes + 8 * i, 8);
      return v;
    }
    float v;
    std::memcpy(&v, bytes + 4 * i, 4);
    return v;
  }
};

// Whether every value of a group, node or set poke is a number within the data range.
bool Drawable(const PokedValues &values, uint64_t count) {
  for (uint64_t i = 0; i < count; ++i)
    if (!kv_WithinMagnitude(values[i], kMaxDataMagnitude)) return false;
  return true;
}

void ActivateWindow(int n) {
  const HWND window = g_DocumentWindows[n];
  if (window != nullptr && g_MdiClient != nullptr)
    SendMessageA(g_MdiClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(window), 0);
}

void ShowDocument(int n) {
  ActivateWindow(n);
  kv_RefreshDocument(n);
}

// Appends to XY curve Curve (0 a new one); what was added through added.
bool AppendXY(int n, PlotDocument &doc, const AddDataHeader &h, const PokedValues &v, bool with_x, XYAppend &added) {
  const int before = doc.NumCurves;
  const int j = h.Curve == 0 ? before + 1 : h.Curve;
  if (j < 1 || j > kMaxCurves || j > before + 1) return false;
  if (j == before + 1) doc.NumPoints[j] = 0;
  const long long held = doc.NumPoints[j];
  const long long needed = held + h.NumPoints;
  const int curves = std::max(before, j);
  if (needed > kMaxCurveValues) return false;
  if (curves > doc.CurveCapacity || needed > doc.CurvePoints || doc.XData == nullptr || doc.YData == nullptr) {
    const int result = kv_EnsureCurveBlocks(n, curves, needed);
    if (result < 0) kv_CloseFrame();  // the blocks are lost: the program closes as its Close command does
    if (result != 1) {
      doc.NumCurves = before;
      return false;
    }
  }
  doc.NumCurves = curves;
  for (int i = 0; i < h.NumPoints; ++i) {
    const int at = static_cast<int>(held) + 1 + i;
    kv_X(doc, at, j) = with_x ? v[static_cast<uint64_t>(i)] : static_cast<double>(held + i);
    kv_Y(doc, at, j) = v[static_cast<uint64_t>(with_x ? h.NumPoints + i : i)];
  }
  doc.EvenXSpacing[j] = doc.XSorted[j] = -1;
  doc.NumPoints[j] = static_cast<int32_t>(needed);
  added = {j, static_cast<int>(held), kv_X(doc, doc.NumPoints[j], j)};
  return true;
}

// The frame's Extents command in command mode, on document n's window: it takes the moved extents and draws the
// document again.
void SendExtentsCommand(int n) {
  const CommandModeScope unattended(1);
  ActivateWindow(n);
  kv_RunFrameCommand(IDM_EXTENTS);
}

// The Y axis curve j is drawn on, as the full drawing takes it.
int CurveAxis(const PlotDocument &doc, int j) {
  const int axis = doc.AxisNum[j] & 0xFFFF;
  return axis >= 1 && axis <= kMaxYAxes ? axis : 1;
}

// Whether the full drawing shows curve j as the appended drawing does: a solid line or none, with or without
// symbols, and nothing built from other curves around it (error bars, bubbles, vectors, bars, fills).
bool DrawnAlike(const PlotDocument &doc, int j) {
  return doc.CurveHidden[j] == 0 && doc.HoldsErrorValues[j] == 0 && doc.HoldsBubbleValues[j] == 0 &&
         doc.HoldsVectorAngles[j] == 0 && doc.HoldsVectorMagnitudes[j] == 0 && doc.OHLCRole[j] == 0 &&
         doc.Bubbles[j].Symbol == 0 && !(doc.Vectors[j].AngleCurve != 0 && doc.Vectors[j].MagnitudeCurve != 0) &&
         doc.ErrorBarType[0][j] == 0 && doc.ErrorBarType[1][j] == 0 && doc.NumFillRegions == 0 &&
         doc.LineType[j] <= 1 && j >= kv_ShownCurves(doc).first && j <= kv_ShownCurves(doc).last;
}

bool Inside(double v, double a, double b) { return (v >= a && v <= b) || (v >= b && v <= a); }

// The window the document is drawn on, which carries its last drawing: its output window or its own.
HWND DrawnWindow(int n, const PlotDocument &doc) {
  return doc.OutputWindow != 0 ? kv_HandleFrom<HWND>(doc.OutputWindow) : g_DocumentWindows[n];
}

// Draws the segments of the points just added to XY curve j straight onto the window of the last
// drawing; false when the document has to be drawn again instead: a new curve, a scale other than linear, a
// segment leaving the axes, a curve the full drawing shows otherwise, or no current drawing on the window.
bool DrawAppendedXY(int n, PlotDocument &doc, const XYAppend &a) {
  const int j = a.curve;
  if (a.held < 1 || doc.ScaleType != kLinearScale || !DrawnAlike(doc, j)) return false;
  const HWND window = DrawnWindow(n, doc), own = g_DocumentWindows[n];
  if (window == nullptr || !IsWindow(window) || own == nullptr || GetUpdateRect(own, nullptr, FALSE)) return false;
  const int k = CurveAxis(doc, j);
  const bool cutoff = doc.YCutoff != 0;
  auto cut = [&](int p) { return cutoff && (kv_Y(doc, p, j) < doc.YCutoffMin || kv_Y(doc, p, j) > doc.YCutoffMax); };
  auto inside = [&](int p) {
    return Inside(kv_X(doc, p, j), doc.Settled.ExtentXLow, doc.Settled.ExtentXHigh) &&
           Inside(kv_Y(doc, p, j), doc.Settled.ExtentYLow[k], doc.Settled.ExtentYHigh[k]);
  };
  const int last = doc.NumPoints[j];
  for (int p = a.held; p < last; ++p)
    if (!cut(p) && !cut(p + 1) && (!inside(p) || !inside(p + 1))) return false;
  for (int p = a.held; p < last; ++p) {
    if (cut(p) || cut(p + 1)) continue;
    if (!kv_DrawAppendedLines(n, j, kv_X(doc, p, j), kv_Y(doc, p, j), kv_X(doc, p + 1, j), kv_Y(doc, p + 1, j)))
      return false;
  }
  kv_KeepWindowInCachedBitmap(n);
  return true;
}

// Shows points added to an XY curve: fixed X extents moved on by the frame's Extents command, the new segments
// drawn at once, or the document drawn again. With a hidden frame and no output window nothing is drawn now and
// the cached bitmap goes, so that the next paint shows the new points.
void ShowXY(int n, PlotDocument &doc, const XYAppend &a) {
  if (doc.ManualScaleFlags & 1) {
    kv_FreePlotBitmap(n);
    if (kv_PanFixedExtents(doc, a.newest)) {
      SendExtentsCommand(n);
      return;
    }
  }
  const bool shown = kv_FrameShown() || doc.OutputWindow != 0;
  if (!shown) {
    kv_FreePlotBitmap(n);
  } else if (!DrawAppendedXY(n, doc, a)) {
    ShowDocument(n);
  }
}

bool AppendGroup(int n, PlotDocument &doc, const AddDataHeader &h, const PokedValues &v) {
  if (h.Curve < 0 || h.Curve > kMaxCurves) return false;
  const int before = doc.NumCurves;
  const int g = h.Curve >= 1 && h.Curve <= before ? h.Curve : before + 1;
  if (g > kMaxCurves) return false;
  const long long held = g > before ? 0 : doc.NumPoints[g];
  const long long needed = held + h.NumPoints;
  if (needed > kMaxCurveValues) return false;
  const int groups = std::max(before, g);
  if (needed > doc.CurvePoints || groups > doc.CurveCapacity || doc.YData == nullptr) {
    if (kv_EnsureCurveBlocks(n, groups, needed) != 1) return false;
  }
  double *values = &kv_Y(doc, 1, g);
  for (int i = 0; i < h.NumPoints; ++i) values[held + i] = v[static_cast<uint64_t>(i)];
  doc.NumPoints[g] = static_cast<int32_t>(needed);
  doc.NumCurves = groups;
  kv_SortGroup(values, static_cast<size_t>(needed));  // the readers of a group expect it in ascending order
  return true;
}

bool AppendNodes(int n, PlotDocument &doc, const AddDataHeader &h, const PokedValues &v) {
  const int per_node = kv_ValuesPerNode(doc.DocumentKind);
  if (kv_AppendNodeRows(n, h.NumPoints) != kNodeRowsAdded) return false;
  const long long before = doc.NumNodes - h.NumPoints;
  const uint64_t count = static_cast<uint64_t>(h.NumPoints) * per_node;
  for (uint64_t i = 0; i < count; ++i) doc.PointData[before * per_node + i] = v[i];
  kv_CheckOverlayingNodes(n);
  kv_MeshScatteredNodes(n, doc.NumUniqueNodes >= 3);
  return true;
}

int LongestSet(const PlotDocument &doc, int sets) {
  return sets < 1 ? 0 : *std::max_element(doc.NumPoints + 1, doc.NumPoints + 1 + sets);
}

bool AppendSet(int n, PlotDocument &doc, const AddDataHeader &h, const PokedValues &v) {
  const int per_row = kv_ValuesPerNode(doc.DocumentKind);
  if (h.Curve < 0) return false;
  const bool existing = doc.NumCurves > 0 && h.Curve != 0 && h.Curve <= doc.NumCurves;
  int s = h.Curve;
  long long first_row = 1;
  int error = 0;
  if (existing) {
    if (static_cast<long long>(doc.NumPoints[s]) + h.NumPoints > INT32_MAX) return false;
    doc.NumPoints[s] += h.NumPoints;
    first_row = doc.NumPoints[s] - h.NumPoints + 1;
    const int rows = LongestSet(doc, doc.NumCurves);
    if (doc.NumNodes < rows) {
      const int old_rows = doc.NumNodes;
      doc.NumNodes = rows;
      kv_GrowDocumentData(n, old_rows, 0, error);
    }
  } else if (doc.NumCurves < 1) {
    doc.NumPoints[1] = h.NumPoints;
    doc.NumNodes = h.NumPoints;
    kv_AllocPointArray(n, 1, error);
    if (error == 0) doc.NumCurves = 1;
    s = 1;
  } else {
    if (doc.NumCurves >= kMaxCurves) return false;
    doc.NumPoints[doc.NumCurves + 1] = h.NumPoints;
    const int old_rows = doc.NumNodes;
    doc.NumNodes = LongestSet(doc, doc.NumCurves + 1);
    kv_GrowDocumentData(n, old_rows, 1, error);
    if (error == 0) ++doc.NumCurves;
    s = doc.NumCurves;
  }
  if (error != 0 || doc.PointData == nullptr) {
    doc.NumCurves = 0;
    return false;
  }
  double *set = doc.PointData + static_cast<size_t>(s - 1) * doc.NumNodes * per_row;
  const uint64_t count = static_cast<uint64_t>(h.NumPoints) * per_row;
  for (uint64_t i = 0; i < count; ++i) set[(first_row - 1) * per_row + i] = v[i];
  if (doc.DocumentKind == kKindXYZSets && (doc.DataMax <= doc.DataMin || doc.NumLevels == 0)) doc.NumLevels = -1;
  return true;
}

// Values a point carries in the poke for DataType; 0 for a type that takes no added points.
int ValuesPerPoint(int32_t type, bool with_x) {
  switch (type) {
    case kKindXY: return with_x ? 2 : 1;
    case kKindOneD: return 1;
    case kKindScattered:
    case kKindXYZSets: return 3;
    case kKindXYZV:
    case kKindXYZVSets: return 4;
    default: return 0;
  }
}

}  // namespace

bool kv_PanFixedExtents(PlotDocument &doc, double newest) {
  const double width = std::fabs(doc.Settled.ExtentXHigh - doc.Settled.ExtentXLow);
  if (!(newest > doc.Settled.ExtentXHigh) || !(g_PanFraction > 0) || !(width > 0)) return false;
  const double step = width * g_PanFraction;
  for (int i = 0; newest > doc.Settled.ExtentXHigh && i < kMaxPanSteps; ++i) {
    const double high = doc.Settled.ExtentXHigh;
    doc.Settled.ExtentXLow += step;
    doc.Settled.ExtentXHigh += step;
    if (doc.Settled.ExtentXHigh == high) break;
  }
  if (newest > doc.Settled.ExtentXHigh && std::isfinite(newest)) {
    const double shift = newest - doc.Settled.ExtentXHigh;
    doc.Settled.ExtentXLow += shift;
    doc.Settled.ExtentXHigh = newest;
  }
  // The drawing takes fixed extents from the manual ones.
  doc.ManualXLow = doc.Settled.ExtentXLow;
  doc.ManualXHigh = doc.Settled.ExtentXHigh;
  return true;
}

void kv_KeepWindowInCachedBitmap(int n) {
  const PlotDocument *found = kv_Document(n);
  if (found == nullptr) return;
  const PlotDocument &doc = *found;
  if (doc.Settled.PlotBitmap == 0) return;
  HGDIOBJ bitmap = kv_HandleFrom<HGDIOBJ>(doc.Settled.PlotBitmap);
  BITMAP info{};
  if (GetObjectA(bitmap, sizeof info, &info) == 0) return;
  const HWND window = DrawnWindow(n, doc);
  HDC source = GetDC(window);
  HDC memory = CreateCompatibleDC(source);
  HGDIOBJ old = SelectObject(memory, bitmap);
  const POINT at = doc.OutputWindow != 0 ? POINT{doc.OutputRect.left, doc.OutputRect.top} : POINT{0, 0};
  BitBlt(memory, 0, 0, info.bmWidth, info.bmHeight, source, at.x, at.y, SRCCOPY);
  SelectObject(memory, old);
  DeleteDC(memory);
  ReleaseDC(window, source);
}

void kv_GrowDocumentData(int n, int oldRows, int addSet, int &error) {
  error = 0;
  PlotDocument *found = kv_Document(n);
  if (found == nullptr) {
    error = 1;
    return;
  }
  PlotDocument &doc = *found;
  const bool sets = kv_KindTraits(doc.DocumentKind).dataSets && doc.NumCurves >= 1;
  const int per_row = kv_ValuesPerNode(doc.DocumentKind);
  std::vector<double> copy;
  int allocate = addSet;
  if (sets) {
    if (doc.PointData != nullptr && oldRows > 0)
      copy.assign(doc.PointData.get(), doc.PointData + static_cast<size_t>(oldRows) * doc.NumCurves * per_row);
    allocate = doc.NumCurves + addSet;
    doc.NumNodes = std::max(doc.NumNodes, LongestSet(doc, doc.NumCurves));
  }
  kv_AllocPointArray(n, allocate, error);
  if (error != 0 || (doc.NumNodes > 0 && doc.PointData == nullptr)) {
    // The old block is gone with the failed allocation; the sets are given up.
    doc.NumCurves = 0;
    error = 1;
    return;
  }
  if (!sets) return;
  for (int s = 1; s <= doc.NumCurves; ++s) {
    const int rows = std::min(doc.NumPoints[s], oldRows);
    if (rows <= 0) continue;
    std::copy_n(copy.data() + static_cast<size_t>(s - 1) * oldRows * per_row, static_cast<size_t>(rows) * per_row,
                doc.PointData + static_cast<size_t>(s - 1) * doc.NumNodes * per_row);
  }
}

uint16_t kv_TakeAddedPoints(const uint8_t *data, uint64_t size, int precision) {
  if (data == nullptr || size < sizeof(AddDataHeader)) return kResultNotDone;
  AddDataHeader h;
  std::memcpy(&h, data, sizeof h);
  if (h.Document < 1 || h.Document > kMaxDocuments || kv_Document(h.Document) == nullptr || h.NumPoints <= 0)
    return kResultNotDone;
  PlotDocument &doc = *kv_Document(h.Document);
  const uint64_t element = precision != 0 ? 8 : 4;
  const uint64_t points = static_cast<uint64_t>(h.NumPoints);
  const bool with_x = h.DataType == kKindXY && size >= sizeof h + points * 2 * element;
  const int per_point = ValuesPerPoint(h.DataType, with_x);
  // The points go only into a document of their own kind, whose blocks have room for their values.
  if (per_point == 0 || h.DataType != doc.DocumentKind || size < sizeof h + points * per_point * element)
    return kResultNotDone;
  const int n = h.Document;
  g_ActiveDocument = n;
  if (doc.DataProcessMode != 0) kv_ResetCurveVisibility(doc);
  const PokedValues values{data + sizeof h, static_cast<int>(element)};
  if (h.DataType != kKindXY && !Drawable(values, points * static_cast<uint64_t>(per_point))) {
    kv_LogMessage(kv_PlotRefusalText(kResultValueOutOfRange).c_str());
    return kResultNotDone | kResultValueOutOfRange;
  }
  XYAppend xy;
  bool appended = false;
  switch (h.DataType) {
    case kKindXY: appended = AppendXY(n, doc, h, values, with_x, xy); break;
    case kKindOneD: appended = AppendGroup(n, doc, h, values); break;
    case kKindScattered:
    case kKindXYZV: appended = AppendNodes(n, doc, h, values); break;
    default: appended = AppendSet(n, doc, h, values); break;
  }
  if (!appended) return kResultNotDone;
  uint16_t scale_note = 0;
  if (doc.DeferMinMaxCheck == 0) {
    doc.ExtentsState = 0;
    // Points the scale type cannot show make it give way, as they would in a new plot.
    if (h.DataType == kKindXY) scale_note = kv_ScaleNote(n);
  }
  if (doc.MenuHidden == 0) kv_UpdateMenus();
  if (h.DataType == kKindXY && scale_note == 0) {
    ShowXY(n, doc, xy);
  } else {
    ShowDocument(n);
  }
  kv_Dde().AddDataActive = 1;
  return kResultDone | scale_note;
}

void kv_PokeAddData(HCONV, HDDEDATA data, uint16_t &result, int precision) {
  result = kResultNotDone;
  DWORD size = 0;
  const uint8_t *bytes = data == nullptr ? nullptr : DdeAccessData(data, &size);
  if (bytes == nullptr) return;
  result = kv_TakeAddedPoints(bytes, size, precision);
  DdeUnaccessData(data);
}

}  // namespace kv_dde
