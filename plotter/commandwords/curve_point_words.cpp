#include "commandwords/curve_point_words.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include <winport.h>

#include "commands/command_text.h"
#include "commands/list_reader.h"
#include "commandwords/word_arguments.h"
#include "dde/added_points.h"
#include "documents/data_blocks.h"
#include "documents/document_table.h"
#include "documents/plot_bitmap.h"
#include "scalechecks/plot_option_checks.h"
#include "support/command_ids.h"
#include "support/menu_state.h"
#include "support/window_calls.h"
#include "text/number_or_date.h"
#include "text/text_variables.h"
#include "xyplot/xy_appended.h"
#include "support/frame_link.h"
#include "documents/scale_type_names.h"

inline namespace kv_commandwords {

namespace {

constexpr char kCurveFull[] =
    "Cannot add another data point. The currently selected curve already has the maximum number of points.";
// Argument lists up to this length have their text variables replaced.
constexpr int32_t kSubstitutedListLength = 510;
constexpr size_t kSubstitutedSize = 512;
const double kUnread = std::numeric_limits<double>::quiet_NaN();

// The curve the words add to: the conversation's curve, or curve 1 when it has none.
int TargetCurve(const CommandRun &run) { return run.slot->Curve < 1 ? 1 : run.slot->Curve; }

// The argument list, its text variables replaced when it is short enough and names one.
std::string ArgumentText(const CommandRun &run, int32_t first, int32_t length) {
  std::string text = kv_CommandSpan(first, first + length);
  if (length > kSubstitutedListLength || text.find('$') == std::string::npos) return text;
  char out[kSubstitutedSize];
  kv_SubstituteTextVariables(run.slot->Document, 0, text.c_str(), out, sizeof out);
  text.assign(out, sizeof out);
  const size_t last = text.find_last_not_of(' ');
  text.resize(last == std::string::npos ? 0 : last + 1);
  return text;
}

// The X and Y of XY: two list values (a repeat count may give both), or the number, date or time texts before
// and after the first comma (dates in the day order of the document's date picture).
bool ReadPoint(const PlotDocument &doc, const std::string &text, double &x, double &y) {
  const size_t comma = text.find(',');
  if (comma == std::string::npos) {
    x = y = kUnread;
    return kv_ReadList(text.data(), text.size(), {x, y}) && !std::isnan(x) && !std::isnan(y);
  }
  int ok_x = 0, ok_y = 0;
  kv_ParseNumberOrDate(kv_ActiveOwner(), &doc, text.substr(0, comma).c_str(), x, 1, ok_x);
  if (ok_x == 0) return false;
  kv_ParseNumberOrDate(kv_ActiveOwner(), &doc, text.substr(comma + 1).c_str(), y, 1, ok_y);
  return ok_y != 0;
}

// Gives the document X and Y blocks that reach curve k (at most 100); false when they cannot be had.
bool ReachCurve(const CommandRun &run, PlotDocument &doc, int k) {
  if (k > kMaxCurves) return false;
  if (k <= doc.CurveCapacity && doc.XData != nullptr && doc.YData != nullptr) return true;
  const int points = std::max({doc.CurvePoints, g_DefaultCurvePoints, 1});
  const int result = kv_EnsureCurveBlocks(run.slot->Document, k, points);
  if (result < 0) kv_CloseFrame();  // the blocks are lost: the program closes as its Close command does
  return result == 1;
}

// Whether curve k has room for `added` more points; a full curve is reported under the caption.
bool HasRoom(const CommandRun &run, const PlotDocument &doc, int k, long long added, const char *caption) {
  if (static_cast<long long>(doc.NumPoints[k]) + added <= doc.CurvePoints) return true;
  kv_ReportCommandMessage(run, caption, kCurveFull);
  return false;
}

void RaiseCurveCount(PlotDocument &doc, int k) {
  if (k <= doc.NumCurves) return;
  doc.NumCurves = k;
  kv_UpdateMenus();
}

void MarkUnordered(PlotDocument &doc, int k) {
  if (doc.XSorted[k] != 0) doc.XSorted[k] = -1;
  if (doc.EvenXSpacing[k] != 0) doc.EvenXSpacing[k] = -1;
}

bool Shown(const PlotDocument &doc) { return kv_FrameShown() || doc.OutputWindow != 0; }

int CurveAxis(const PlotDocument &doc, int k) {
  const int axis = doc.AxisNum[k] & 0xFFFF;
  return axis == 2 ? 2 : 1;
}

// Whether a point lies inside the current extents of a linear plot that draws now, so that new segments can be
// drawn onto its window; a window waiting for its paint does not show the last drawing and is drawn again.
bool DrawsAtOnce(const CommandRun &run, int document, const PlotDocument &doc, int k, double x, double y) {
  const int a = CurveAxis(doc, k);
  const HWND own = g_DocumentWindows[document];
  return run.slot->RedrawPostponed == 0 && doc.ScaleType == kLinearScale && doc.Settled.ExtentXLow <= x &&
         x <= doc.Settled.ExtentXHigh && doc.Settled.ExtentYLow[a] <= y && y <= doc.Settled.ExtentYHigh[a] &&
         (own == nullptr || !GetUpdateRect(own, nullptr, FALSE));
}

bool InsideCutoff(const PlotDocument &doc, double y) {
  return doc.YCutoff == 0 || (doc.YCutoffMin <= y && y <= doc.YCutoffMax);
}

bool IsVectorCurve(const PlotDocument &doc, int k) {
  return doc.Vectors[k].AngleCurve != 0 && doc.Vectors[k].MagnitudeCurve != 0;
}

// The segment from point j - 1 to point j of curve k drawn onto the document's window.
void DrawSegment(int document, const PlotDocument &doc, int k, int j) {
  kv_DrawAppendedLines(document, k, kv_X(doc, j - 1, k), kv_Y(doc, j - 1, k), kv_X(doc, j, k), kv_Y(doc, j, k));
}

// Fixed X extents move on while x passes their end; when they moved, or the document was to be redrawn anyway,
// the frame's Extents command sets the document up again and redraws it. True when it did.
bool PanToPoint(CommandRun &run, PlotDocument &doc, double x) {
  if (!kv_PanFixedExtents(doc, x) && !run.changed) return false;
  kv_SendFrameCommand(run, IDM_EXTENTS);
  return true;
}

// Points just added, unless the document defers its checks, are checked against its scale type, which gives way to
// its fall-back (saying why) when it cannot show them; true when it did, and the document is drawn again.
bool ScaleGaveWay(CommandRun &run, PlotDocument &doc) {
  if (doc.DeferMinMaxCheck != 0) return false;
  doc.ExtentsState = 0;
  if (kv_CheckPlotOptions(run.slot->Document) == 0) return false;
  run.changed = true;
  return true;
}

// Shows the point just appended to curve k as point n.
void ShowAppendedPoint(CommandRun &run, PlotDocument &doc, int k, int n) {
  const int document = run.slot->Document;
  const double x = kv_X(doc, n, k), y = kv_Y(doc, n, k);
  if (doc.ManualScaleFlags > 0) {
    kv_FreePlotBitmap(document);
    if (PanToPoint(run, doc, x)) {
      run.changed = false;
      return;
    }
  }
  if (!Shown(doc)) {
    kv_FreePlotBitmap(document);  // nothing is drawn now: the next paint shows the new point
    return;
  }
  if (n < 2 || !DrawsAtOnce(run, document, doc, k, x, y)) {
    run.changed = true;
    return;
  }
  if (!InsideCutoff(doc, kv_Y(doc, n - 1, k)) || !InsideCutoff(doc, y)) return;
  if (IsVectorCurve(doc, k)) {
    kv_DrawAppendedVector(document, k, n);
  } else {
    DrawSegment(document, doc, k, n);
  }
  kv_KeepWindowInCachedBitmap(document);
}

CommandOutcome XY(CommandRun &run, const CommandWord &word) {
  PlotDocument *doc = kv_CommandDocument(run);
  int32_t first = 0, length = 0, close = 0;
  if (doc == nullptr || !kv_ArgumentList(run, word.prefix_length, first, length, close)) return CommandOutcome::kFailed;
  double x = 0, y = 0;
  const int k = TargetCurve(run);
  if (!ReadPoint(*doc, ArgumentText(run, first, length), x, y) || !ReachCurve(run, *doc, k) ||
      !HasRoom(run, *doc, k, 1, "XY command"))
    return CommandOutcome::kFailed;
  RaiseCurveCount(*doc, k);
  const int n = ++doc->NumPoints[k];
  MarkUnordered(*doc, k);
  kv_X(*doc, n, k) = x;
  kv_Y(*doc, n, k) = y;
  kv_EndCommand(run, close);
  if (doc->CurveHidden[k] != 0) return CommandOutcome::kDone;
  if (!ScaleGaveWay(run, *doc)) ShowAppendedPoint(run, *doc, k, n);
  return CommandOutcome::kDone;
}

// Shows the points m + 1..NumPoints just appended to curve k.
void ShowAppendedPoints(CommandRun &run, PlotDocument &doc, int k, int m) {
  const int document = run.slot->Document;
  const int count = doc.NumPoints[k];
  if (doc.ManualScaleFlags <= 0 || count < 1) {
    run.changed = true;
    return;
  }
  kv_FreePlotBitmap(document);
  const double xl = kv_X(doc, count, k), yl = kv_Y(doc, count, k);
  PanToPoint(run, doc, xl);
  if (!Shown(doc) || count < 2 || !DrawsAtOnce(run, document, doc, k, xl, yl)) {
    run.changed = true;
    return;
  }
  if (doc.CurveHidden[k] == 0) {
    for (int j = std::max(m + 1, 2); j <= count; ++j)
      if (InsideCutoff(doc, kv_Y(doc, j - 1, k)) && InsideCutoff(doc, kv_Y(doc, j, k)))
        DrawSegment(document, doc, k, j);
  }
  kv_KeepWindowInCachedBitmap(document);
  run.changed = false;
}

CommandOutcome XYXY(CommandRun &run, const CommandWord &word) {
  PlotDocument *doc = kv_CommandDocument(run);
  int32_t first = 0, length = 0, close = 0;
  std::array<int32_t, 1> count{};
  if (doc == nullptr || !kv_ArgumentList(run, word.prefix_length, first, length, close) ||
      !kv_ReadRequiredIntegers(g_CommandText + first, static_cast<size_t>(length), count) || count[0] < 0)
    return CommandOutcome::kFailed;
  const int n = count[0];
  const int k = TargetCurve(run);
  if (!ReachCurve(run, *doc, k) || !HasRoom(run, *doc, k, n, "XYXY command")) return CommandOutcome::kFailed;
  RaiseCurveCount(*doc, k);
  const std::string text = ArgumentText(run, first, length);
  const int m = doc->NumPoints[k];
  int32_t again = 0;
  std::vector<ListVariable> values;
  values.reserve(1 + 2 * static_cast<size_t>(n));
  values.emplace_back(again);
  for (int j = m + 1; j <= m + n; ++j) {  // a value left out keeps what the place holds
    values.emplace_back(kv_X(*doc, j, k));
    values.emplace_back(kv_Y(*doc, j, k));
  }
  if (!kv_ReadList(text.data(), text.size(), values.data(), values.size())) return CommandOutcome::kFailed;
  MarkUnordered(*doc, k);
  doc->NumPoints[k] = m + n;
  kv_EndCommand(run, close);
  if (!ScaleGaveWay(run, *doc)) ShowAppendedPoints(run, *doc, k, m);
  return CommandOutcome::kDone;
}

CommandOutcome InsertXY(CommandRun &run, const CommandWord &word) {
  PlotDocument *doc = kv_CommandDocument(run);
  int32_t i = INT_MIN, close = 0;  // INT_MIN: not given (it fails as below 1 does)
  double x = kUnread, y = kUnread;
  if (doc == nullptr || !kv_ReadParenList(run, word, {i, x, y}, close) || i < 1 || std::isnan(x) || std::isnan(y))
    return CommandOutcome::kFailed;
  const int k = TargetCurve(run);
  if (!ReachCurve(run, *doc, k)) return CommandOutcome::kFailed;
  if (doc->NumCurves == 0) RaiseCurveCount(*doc, 1);
  if (!HasRoom(run, *doc, k, 1, "InsertXY command")) return CommandOutcome::kFailed;
  const int count = doc->NumPoints[k];
  i = std::min(i, count + 1);
  for (int p = count; p >= i; --p) {
    kv_X(*doc, p + 1, k) = kv_X(*doc, p, k);
    kv_Y(*doc, p + 1, k) = kv_Y(*doc, p, k);
  }
  kv_X(*doc, i, k) = x;
  kv_Y(*doc, i, k) = y;
  doc->NumPoints[k] = count + 1;
  doc->XSorted[k] = doc->EvenXSpacing[k] = -1;
  doc->ExtentsState = 0;
  if (doc->DeferMinMaxCheck == 0) kv_CheckPlotOptions(run.slot->Document);
  return kv_WordDone(run, close, ListEnd::kParen, true);
}

}  // namespace

void kv_InstallCurvePointWords() {
  kv_SetCommandHandler("XY", XY);
  kv_SetCommandHandler("XYXY", XYXY);
  kv_SetCommandHandler("InsertXY", InsertXY);
}

}  // namespace kv_commandwords
