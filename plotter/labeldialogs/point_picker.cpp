/*
 * Lets the user pick the curve and point of the current label and marks that point in the
 * document's window. The curve list, scroll bar, extreme buttons and typed X set current_curve and
 * current_point in the shared g_LabelDialog. kv_MoveLabelToPoint then rewrites the label in the
 * scratch document and has kv_ShowCurrentPoint refresh crosshair, read-outs and scroll bar. Data
 * and formats come from the scratch copy, the plot rectangle and transforms from the stored
 * document. kv_PreparePointPicker must run before messages are handled, because it fills the
 * extremes, steps and rectangles they use.
 */
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "axes/length_units.h"
#include "axes/number_format.h"
#include "axes/point_transforms.h"
#include "axes/polar_transforms.h"
#include "axes/scale_transforms.h"
#include "text/value_text.h"
#include "dialogs/dialog_controls.h"
#include "documents/data_blocks.h"
#include "documents/document_table.h"
#include "drawing/draw_context.h"
#include "drawing/formatted_text.h"
#include "labeldialogs/label_dialog_ids.h"
#include "labeldialogs/label_dialog_parts.h"
#include "labeldialogs/label_dialog_state.h"
#include "text/dialog_values.h"
#include "documents/curve_visibility.h"
#include "documents/scale_type_names.h"

inline namespace kv_labeldialogs {

// One state serves the whole program, so a single picker can work at a time. Labels, curves and
// points count from 1, and a current_label of 0 means there is no label to edit.
PointLabelDialogState g_LabelDialog;

namespace {

constexpr int kLeft = 0, kBottom = 1, kRight = 2, kTop = 3;  // PlotRect: x0, y0, x1, y1

// The stored record of the window the points are marked in: its plot rectangle as last drawn.
const PlotDocument &Shown(PlotDocument &scratch) {
  // A document number without a stored record falls back to the scratch copy, so callers get a
  // usable reference either way.
  const PlotDocument *doc = kv_Document(g_LabelDialog.document);
  return doc != nullptr ? *doc : scratch;
}
// In one-dimensional documents the curve number takes the place of the data X, which is why X is
// left unread wherever this holds.
bool Groups(PlotDocument &scratch) { return scratch.DocumentKind == kKindOneD; }
// A curve number outside 1..kMaxCurves counts as an empty curve, which keeps the array from being
// read out of range.
int Points(PlotDocument &scratch, int c) { return c >= 1 && c <= kMaxCurves ? scratch.NumPoints[c] : 0; }
// An AxisNum of 0 is raised to 1, so the transforms get an axis number of at least 1.
int Axis(PlotDocument &scratch, int c) { return Groups(scratch) ? 1 : std::max(1, scratch.AxisNum[c]); }
bool Stacked(PlotDocument &scratch) { return scratch.BarChartOptions == 2; }

// The text fields have a fixed width and may lack a terminator, hence strnlen. For a field of
// blanks find_last_not_of gives npos, npos + 1 wraps to 0 and the whole string is erased.
std::string Trimmed(const char *text, size_t width) {
  std::string s(text, strnlen(text, width));
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

// A curve that holds error values, bubble values or vector parts is left out of the curve list by
// kv_FillLabelCurveList.
bool HasRole(const PlotDocument &d, int c) {
  return d.HoldsErrorValues[c] != 0 || d.HoldsBubbleValues[c] != 0 || d.HoldsVectorAngles[c] != 0 ||
         d.HoldsVectorMagnitudes[c] != 0;
}

// The first name that applies wins: axis title in two-record mode, "New curve" past the last
// curve, legend, curve label, axis title of a two-axis pair, and at last the prefix with the
// number.
std::string CurveEntry(PlotDocument &d, int c) {
  if (d.TwoRecordMode != 0) return Trimmed(d.YAxis[c == kv_ShownCurves(d).first ? 1 : 2], sizeof d.YAxis[0]);
  if (c > d.NumCurves) return "New curve";
  if (std::string t = Trimmed(d.Legend[c], sizeof d.Legend[c]); !t.empty()) return t;
  if (std::string t = Trimmed(d.CurveLabel[c], sizeof d.CurveLabel[c]); !t.empty()) return t;
  // With exactly two curves and the second on axis 2, the first shown curve takes the title of
  // axis 1 and the last shown that of axis 2. A blank title falls through to the number.
  if (d.YAxisType == 2 && d.NumCurves == 2 && d.AxisNum[2] == 2) {
    const int k = c == kv_ShownCurves(d).first ? 1 : c == kv_ShownCurves(d).last ? 2 : 0;
    if (std::string t = k != 0 ? Trimmed(d.YAxis[k], sizeof d.YAxis[k]) : ""; !t.empty()) return t;
  }
  return g_LabelDialog.curve_prefix + std::to_string(c);
}

// kFormatNone is passed on as code 0. The string is cut by the returned length, not by a
// terminator.
std::string Number(PlotDocument &scratch, double v, int32_t code) {
  char text[64];
  const int n = kv_FormatNumberFor(&scratch, text, v, 0, code == kFormatNone ? 0 : code, 0, -1);
  return std::string(text, static_cast<size_t>(n));
}

// kv_X and kv_Y take the point before the curve; these wrappers turn the order round to (curve,
// point) as used in the rest of the picker.
double X(PlotDocument &scratch, int c, int p) { return kv_X(scratch, p, c); }
double Y(PlotDocument &scratch, int c, int p) { return kv_Y(scratch, p, c); }

// The device point the crosshair marks for (c, p).
POINT CrosshairAt(PlotDocument &d, int c, int p) {
  const double xv = Groups(d) ? c : X(d, c, p), yv = Y(d, c, p);
  int32_t x = 0, y = 0;
  const int n = Points(d, c);
  if (Groups(d)) {
    kv_DataToPlotPoint(Shown(d), 1, c, yv, x, y);
  } else if (d.ScaleType == kPolarScale) {
    kv_PolarToPlot(Shown(d), xv, yv, x, y);
  } else if (d.ScaleType == kTriangleScale) {
    kv_TriangleToPlot(Shown(d), xv, yv, x, y);
  } else if (d.ScaleType == kBarChartScale) {
    // The first two X values give the spacing of the bars, so a curve with one point has spacing 0
    // and its mark stays at the point's own X.
    const double spacing = n >= 2 ? X(d, c, 2) - X(d, c, 1) : 0, width = d.BarGroupWidth * d.BarWidth;
    double bx = xv, by = yv;
    // With BarSpacing 0 the mark is midway to the next X, and the last point keeps its own.
    // Otherwise, for X 20, spacing 10 and width 0.8, a stacked bar is marked at 20 + 0.5 * 10 *
    // 0.8 = 24, and curve 2 of 2 side by side at 20 + (1 + 0.4) * 10 / 2 = 27.
    if (d.BarSpacing == 0 && p < n)
      bx = (xv + X(d, c, p + 1)) / 2;
    else if (d.BarSpacing != 0 && n > 1)
      bx = Stacked(d) ? xv + 0.5 * spacing * width : xv + ((c - 1) + width * 0.5) * spacing / d.NumCurves;
    // Positive and negative values pile up separately from 0. With 3, -2 and 4 in curves 1 to 3,
    // the mark of curve 3 is at 7 and that of curve 2 at -2. Curves with fewer than p points add
    // nothing.
    if (Stacked(d)) {
      by = 0;
      for (int k = 1; k <= c; ++k)
        if (p <= Points(d, k) && ((yv < 0 && Y(d, k, p) < 0) || (yv > 0 && Y(d, k, p) > 0))) by += Y(d, k, p);
    }
    x = kv_DataToPlotX(Shown(d), bx);
    y = kv_DataToPlotY(Shown(d), Axis(d, c), by);
  } else {
    x = kv_DataToPlotX(Shown(d), xv);
    y = kv_DataToPlotY(Shown(d), Axis(d, c), yv);
  }
  if (d.Drawn.AxesSwapped != 0) std::swap(x, y);
  return {x, y};
}

// A bar stands for a range, so both ends are given: X 10 with BarSpacing 5 reads "10 to 15". With
// BarSpacing 0 the next point's X is the upper end, and the last point repeats its own.
std::string XReadout(PlotDocument &d, int c, int p) {
  const double xv = X(d, c, p);
  const int32_t code = d.NumberFormatX;
  if (d.ScaleType == kBarChartScale) {
    const int n = Points(d, c);
    const double b = d.BarSpacing != 0 ? xv + d.BarSpacing : p < n ? X(d, c, p + 1) : xv;
    return Number(d, xv, code) + " to " + Number(d, b, code);
  }
  // The two pi formats show the angle as stored. Other formats show degrees within one turn: 450
  // degrees reads 90, and fmod keeps the sign, so -90 stays -90.
  if (d.ScaleType == kPolarScale) {
    if (code == kFormatPiMultiples || code == kFormatPiFractions) return Number(d, xv, code);
    const double degrees = std::fmod(d.PolarAngleUnit == 1 ? xv : xv * 180 / M_PI, 360.0);
    return Number(d, degrees, code) + "\xB0";
  }
  return Number(d, xv, code);
}

// LineTo leaves out the end pixel, so a line stops one short of (x1, y1).
void DrawLine(HDC dc, int x0, int y0, int x1, int y1) {
  MoveToEx(dc, x0, y0, nullptr);
  LineTo(dc, x1, y1);
}

// A line from a to b along one axis at c, leaving out the dialog's span lo..hi when c lies within cover.
template <typename Line>
void Around(int a, int b, bool covered, int lo, int hi, Line line) {
  // From 0 to 400 with the dialog at 100..250, the pieces are 0..99 and 251..400. A dialog that
  // reaches past one end leaves one piece, and one that spans the line leaves none.
  if (!covered) return line(a, b);
  if (a < lo) line(a, std::min(b, lo - 1));
  if (hi < b) line(std::max(a, hi + 1), b);
}

// Where read-out `id` is painted: the place of its hidden control, in dialog coordinates; empty without it.
RECT ReadoutRect(HWND dialog, int id) {
  RECT r{};
  HWND control = GetDlgItem(dialog, id);
  if (control == nullptr) return r;
  GetWindowRect(control, &r);
  // The rectangle is converted from screen coordinates as two points, its corners.
  MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT *>(&r), 2);
  return r;
}

void PaintReadout(HWND dialog, PlotDocument &scratch, HDC dc, int id, const std::string &text) {
  const RECT r = ReadoutRect(dialog, id);
  // An empty rectangle means the dialog has no such control, so there is no place to paint in.
  if (text.empty() || r.right <= r.left) return;
  HFONT font = reinterpret_cast<HFONT>(SendMessageA(dialog, WM_GETFONT, 0, 0));
  SIZE size{};
  // Both read-outs are painted on one DC. Restoring it removes this clip, which would otherwise
  // cut off the second read-out.
  const int saved = SaveDC(dc);
  IntersectClipRect(dc, r.left, r.top, r.right, r.bottom);  // the place that is erased for the next read-out
  SetBkMode(dc, TRANSPARENT);
  DrawContext context(kv_ScreenRequest(dc), scratch);
  kv_DrawFormattedText(context, dc, dc, text.c_str(), font, GetSysColor(COLOR_WINDOWTEXT), r.left, r.top, 0, 0, size, 1,
                       0);
  RestoreDC(dc, saved);
}

// An extreme of 0 means that no point of the curve counted. One test serves both buttons because
// kv_PreparePointPicker sets the largest and smallest from the same points; the size test covers a
// table not yet filled.
void EnableJumps(HWND dialog) {
  const int c = g_LabelDialog.current_curve;
  const int on = c >= 1 && c < static_cast<int>(g_LabelDialog.max_y_point.size()) && g_LabelDialog.max_y_point[c] != 0;
  kv_EnableDlgItem(dialog, IDC_LABEL_YMAX, on);
  kv_EnableDlgItem(dialog, IDC_LABEL_YMIN, on);
}

void GoTo(HWND dialog, PlotDocument &scratch, int point) {
  // Point 0 arrives from an empty curve or a search without a match and is ignored here; the upper
  // bound is the callers' duty. Returning on an unchanged point also keeps a label placed by hand
  // where it is.
  if (point == g_LabelDialog.current_point || point < 1) return;
  g_LabelDialog.current_point = point;
  kv_MoveLabelToPoint(dialog, scratch);
}

void Scroll(HWND dialog, PlotDocument &scratch, int code, int position) {
  const int n = Points(scratch, g_LabelDialog.current_curve), p = g_LabelDialog.current_point;
  const int step = g_LabelDialog.point_increment, page = g_LabelDialog.page_step;
  switch (code) {
    case SB_LINELEFT: GoTo(dialog, scratch, std::max(1, p - step)); break;
    case SB_LINERIGHT: GoTo(dialog, scratch, std::min(n, p + step)); break;
    case SB_PAGELEFT: GoTo(dialog, scratch, std::max(1, p - page)); break;
    case SB_PAGERIGHT: GoTo(dialog, scratch, std::min(n, p + page)); break;
    // This inverts the position set by kv_ShowCurrentPoint: with 5 points, thumb 50 gives 4 * 50 /
    // 100 + 1 = 3. The clamp's upper bound is at least 1, so an empty curve is harmless to it.
    case SB_THUMBPOSITION: GoTo(dialog, scratch, std::clamp((n - 1) * position / 100 + 1, 1, std::max(n, 1))); break;
    case SB_LEFT: GoTo(dialog, scratch, 1); break;
    case SB_RIGHT: GoTo(dialog, scratch, n); break;
    // Thumb tracking ends here, so the label moves when the thumb is released and not while it is
    // dragged.
    default: break;
  }
}

void ChooseCurve(HWND dialog, PlotDocument &scratch) {
  const auto index = SendDlgItemMessageA(dialog, IDC_LABEL_CURVES, LB_GETCURSEL, 0, 0);
  if (index < 0) return;
  // The list leaves out some curves, so the curve number is read from the item data and not taken
  // from the index.
  const int c = static_cast<int>(SendDlgItemMessageA(dialog, IDC_LABEL_CURVES, LB_GETITEMDATA, index, 0));
  if (c == g_LabelDialog.current_curve || g_LabelDialog.current_label == 0) return;
  g_LabelDialog.current_curve = c;
  // The point number is kept where the new curve has it: point 5 becomes 3 on a curve of three
  // points, and 1 on an empty one.
  g_LabelDialog.current_point = std::clamp(g_LabelDialog.current_point, 1, std::max(1, Points(scratch, c)));
  EnableJumps(dialog);
  kv_MoveLabelToPoint(dialog, scratch);
}

void Go(HWND dialog, PlotDocument &scratch) {
  // One-dimensional documents have no data X to search.
  if (Groups(scratch)) return;
  if (GetWindowTextLengthA(GetDlgItem(dialog, IDC_LABEL_JUMP_X)) == 0) {
    MessageBeep(static_cast<UINT>(-1));
    return;
  }
  double v = 0;
  int ok = 0;
  kv_GetDlgItemValue(dialog, scratch, IDC_LABEL_JUMP_X, v, 1, ok);
  const int c = g_LabelDialog.current_curve;
  int best = 0;
  double distance = HUGE_VAL;
  // The strict comparison keeps the first of equally near points: 3.5 between X 3 and 4 picks the
  // point at 3. An exact match ends the loop, and a curve without points leaves best at 0, which
  // GoTo ignores.
  for (int p = 1; p <= Points(scratch, c) && distance > 0; ++p)
    if (std::fabs(X(scratch, c, p) - v) < distance) distance = std::fabs(X(scratch, c, p) - v), best = p;
  GoTo(dialog, scratch, best);
}

void CrosshairUpkeep(HWND dialog) {
  HWND window = g_DocumentWindows[g_LabelDialog.document];
  // The dialog's rectangle is kept in the document window's coordinates so that the crosshair can
  // be led round it. The window then paints at once what is pending, since a later paint would
  // wipe out parts of the inverted lines.
  GetWindowRect(dialog, &g_LabelDialog.dialog);
  MapWindowPoints(nullptr, window, reinterpret_cast<POINT *>(&g_LabelDialog.dialog), 2);
  UpdateWindow(window);
}

}  // namespace

// k counts from 1 and is not checked. The result refers into the scratch array, so changes through
// it edit the label itself.
PointLabel &kv_DialogLabel(PlotDocument &scratch, int k) { return scratch.LabelData[k - 1]; }

std::string kv_LabelListEntry(PlotDocument &scratch, int k) {
  const PointLabel &label = kv_DialogLabel(scratch, k);
  char text[64];
  std::snprintf(text, sizeof text, "%s%d, Point #%d", g_LabelDialog.curve_prefix, label.Curve, label.Point);
  return text;
}

// A result of false means that no shown curve can carry a label.
bool kv_FillLabelCurveList(HWND dialog, PlotDocument &d) {
  HWND list = GetDlgItem(dialog, IDC_LABEL_CURVES);
  SendMessageA(list, LB_RESETCONTENT, 0, 0);
  for (int c = kv_ShownCurves(d).first; c <= kv_ShownCurves(d).last; ++c) {
    if (d.CurveHidden[c] != 0 || HasRole(d, c)) continue;
    const std::string entry = CurveEntry(d, c);
    // The index comes from the list box itself, so the curve number is attached to the right entry
    // even if the list sorts.
    const auto index = SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.c_str()));
    SendMessageA(list, LB_SETITEMDATA, static_cast<WPARAM>(index), c);
  }
  return SendMessageA(list, LB_GETCOUNT, 0, 0) > 0;
}

// A curve that is not listed leaves the selection unchanged. LB_SETCURSEL sends no LBN_SELCHANGE,
// so ChooseCurve does not run from here.
void kv_SelectLabelCurve(HWND dialog, int curve) {
  HWND list = GetDlgItem(dialog, IDC_LABEL_CURVES);
  const auto count = SendMessageA(list, LB_GETCOUNT, 0, 0);
  for (LRESULT k = 0; k < count; ++k)
    if (SendMessageA(list, LB_GETITEMDATA, static_cast<WPARAM>(k), 0) == curve)
      SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(k), 0);
}

void kv_PreparePointPicker(HWND dialog, PlotDocument &d) {
  PointLabelDialogState &s = g_LabelDialog;
  double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
  kv_GetAxisExtents(Shown(d), Axis(d, s.current_curve), xmin, xmax, ymin, ymax);
  // The tables are indexed by curve number from 1, hence the extra element; 0 marks a curve
  // without a counted point.
  s.max_y_point.assign(kMaxCurves + 1, 0);
  s.min_y_point.assign(kMaxCurves + 1, 0);
  for (int c = 1; c <= std::min(d.NumCurves, kMaxCurves); ++c) {
    int &hi = s.max_y_point[c], &lo = s.min_y_point[c];
    for (int p = 1; p <= Points(d, c); ++p) {
      // Points outside the axis range cannot be extremes. The ends are ordered first because an
      // axis may run from high to low.
      if (!Groups(d) && (X(d, c, p) < std::min(xmin, xmax) || X(d, c, p) > std::max(xmin, xmax))) continue;
      // Strict comparisons keep the first of equal values: 4, 9, 9 gives point 2 as the largest.
      if (hi == 0 || Y(d, c, p) > Y(d, c, hi)) hi = p;
      if (lo == 0 || Y(d, c, p) < Y(d, c, lo)) lo = p;
    }
  }
  s.point_increment = 1;
  // A page is a twentieth of the points and at least one: 200 points give 10, fewer than 40 give
  // 1.
  s.page_step = std::max(1, Points(d, s.current_curve) / 20);
  SetDlgItemTextA(dialog, IDC_LABEL_INCREMENT, "1");
  // This is the highest power of ten within the number of points: 250 points give 2. The
  // WM_VSCROLL case turns a spin position of 2 into an increment of 100.
  const int digits = Points(d, s.current_curve) >= 1 ? static_cast<int>(std::log10(Points(d, s.current_curve))) : 0;
  kv_AttachUpDown(dialog, IDC_LABEL_INCREMENT, IDC_LABEL_SPIN, 0, digits, 0, 0);
  SetScrollRange(GetDlgItem(dialog, IDC_LABEL_SCROLL), SB_CTL, 0, 100, FALSE);
  // Nothing is drawn yet, and with the flag set the first kv_HideCrosshair would draw a crosshair
  // instead of erasing one.
  s.crosshair_shown = false;
  s.plot = {static_cast<LONG>(std::lround(d.Drawn.PlotRect[kLeft])),
            static_cast<LONG>(std::lround(d.Drawn.PlotRect[kTop])),
            static_cast<LONG>(std::lround(d.Drawn.PlotRect[kRight])),
            static_cast<LONG>(std::lround(d.Drawn.PlotRect[kBottom]))};
  CrosshairUpkeep(dialog);
  EnableJumps(dialog);
}

// R2_NOT inverts the pixels, so a second call with the same crosshair, plot and dialog rectangles
// erases what the first drew. The callers keep crosshair_shown in step, as this function leaves it
// alone.
void kv_ToggleCrosshair() {
  const PointLabelDialogState &s = g_LabelDialog;
  HWND window = g_DocumentWindows[s.document];
  if (!IsWindow(window)) return;
  HDC dc = GetDC(window);
  SetROP2(dc, R2_NOT);
  const RECT &p = s.plot, &g = s.dialog;
  const int x = s.crosshair.x, y = s.crosshair.y;
  // Each line is drawn just when its coordinate lies within the plot, so a point beyond one axis
  // still shows the other line.
  if (p.top <= y && y <= p.bottom)
    Around(p.left, p.right, g.top <= y && y <= g.bottom, g.left, g.right,
           [&](int a, int b) { DrawLine(dc, a, y, b, y); });
  if (p.left <= x && x <= p.right)
    Around(p.top, p.bottom, g.left <= x && x <= g.right, g.top, g.bottom,
           [&](int a, int b) { DrawLine(dc, x, a, x, b); });
  // A window with a DC of its own would keep the inverting mode after the release.
  SetROP2(dc, R2_COPYPEN);
  ReleaseDC(window, dc);
}

void kv_HideCrosshair() {
  if (!g_LabelDialog.crosshair_shown) return;
  kv_ToggleCrosshair();
  g_LabelDialog.crosshair_shown = false;
}

void kv_ShowCurrentPoint(HWND dialog, PlotDocument &scratch) {
  PointLabelDialogState &s = g_LabelDialog;
  const int c = s.current_curve, p = s.current_point, n = Points(scratch, c);
  HWND bar = GetDlgItem(dialog, IDC_LABEL_SCROLL);
  EnableWindow(bar, n >= 2);
  // Points 1..n map to 0..100: point 3 of 5 gives 2 * 100 / 4 = 50. The test for two points also
  // avoids a division by zero.
  SetScrollPos(bar, SB_CTL, n >= 2 ? (p - 1) * 100 / (n - 1) : 0, TRUE);
  // The old crosshair must go before s.crosshair changes, because erasing inverts the same pixels
  // again.
  kv_HideCrosshair();
  if (p >= 1 && p <= n) {
    s.crosshair = CrosshairAt(scratch, c, p);
    kv_ToggleCrosshair();
    s.crosshair_shown = true;
    // One-dimensional documents have one number per point; it is shown in the X place and the Y
    // place stays blank.
    s.x_readout = Groups(scratch) ? Number(scratch, Y(scratch, c, p), scratch.NumberFormatY) : XReadout(scratch, c, p);
    s.y_readout = Groups(scratch) ? "" : Number(scratch, Y(scratch, c, p), scratch.NumberFormatY);
  } else {
    // Without a valid point the crosshair stays hidden, and the empty strings leave both places
    // blank after the erase.
    s.x_readout.clear(), s.y_readout.clear();
  }
  SetDlgItemInt(dialog, IDC_LABEL_POINT_NUMBER, static_cast<UINT>(p), TRUE);
  // The new read-outs take the place of the old ones, which is erased first.
  for (int id : {IDC_LABEL_X_VALUE, IDC_LABEL_Y_VALUE}) {
    const RECT r = ReadoutRect(dialog, id);
    InvalidateRect(dialog, &r, TRUE);
  }
  if (s.current_label == 0) return;
  kv_ShowLabelPosition(dialog, scratch, kv_DialogLabel(scratch, s.current_label));
}

void kv_PlaceLabelAtPoint(PlotDocument &d, PointLabel &label) {
  const int c = label.Curve, p = label.Point;
  // A label whose point does not exist keeps the position it has.
  if (c < 1 || p < 1 || p > Points(d, c)) return;
  int32_t px = 0, py = 0;
  // The place goes through whole device pixels and back to data units, so it can differ from the
  // point by a rounding error.
  kv_DataToPlotPoint(Shown(d), Axis(d, c), Groups(d) ? c : X(d, c, p), Y(d, c, p), px, py);
  const int w = d.Drawn.FontCharWidth[1];
  // A label would begin too near the right edge, so it is moved one character width left: with the
  // edge at 380 and width 8, 375 becomes 367.
  if (px >= d.Drawn.PlotRect[kRight] - w) px -= w;
  const int n = g_LabelDialog.document;
  if (d.Drawn.AxesSwapped != 0) {
    label.PositionX = kv_PlotToDataX(n, py);
    label.PositionY = kv_PlotToDataY(n, Axis(d, c), px);
  } else {
    label.PositionX = kv_PlotToDataX(n, px);
    label.PositionY = kv_PlotToDataY(n, Axis(d, c), py);
  }
}

void kv_MoveLabelToPoint(HWND dialog, PlotDocument &scratch) {
  PointLabelDialogState &s = g_LabelDialog;
  if (s.current_label != 0) {
    PointLabel &label = kv_DialogLabel(scratch, s.current_label);
    label.Curve = s.current_curve, label.Point = s.current_point;
    HWND list = GetDlgItem(dialog, IDC_LABEL_LIST);
    const auto at = static_cast<WPARAM>(s.current_label - 1);
    const std::string entry = kv_LabelListEntry(scratch, s.current_label);
    // A list box cannot change an entry's text, so the entry is removed and put back at the same
    // index. Removing it drops the selection, which is set again.
    SendMessageA(list, LB_DELETESTRING, at, 0);
    SendMessageA(list, LB_INSERTSTRING, at, reinterpret_cast<LPARAM>(entry.c_str()));
    SendMessageA(list, LB_SETCURSEL, at, 0);
    kv_PlaceLabelAtPoint(scratch, label);
  }
  // This comes last so that the position fields show the place just computed.
  kv_ShowCurrentPoint(dialog, scratch);
}

// The return value tells whether the message was the picker's own, and result is then the dialog
// procedure's answer. On false, result holds TRUE without meaning and is to be ignored.
bool kv_PointPickerMessage(HWND dialog, PlotDocument &scratch, UINT message, WPARAM wparam, LPARAM lparam,
                           INT_PTR &result) {
  PointLabelDialogState &s = g_LabelDialog;
  result = TRUE;
  switch (message) {
    case WM_HSCROLL:
      if (reinterpret_cast<HWND>(lparam) != GetDlgItem(dialog, IDC_LABEL_SCROLL)) return false;
      if (s.current_label != 0) Scroll(dialog, scratch, LOWORD(wparam), static_cast<int16_t>(HIWORD(wparam)));
      return true;
    case WM_VSCROLL:
      if (reinterpret_cast<HWND>(lparam) != GetDlgItem(dialog, IDC_LABEL_SPIN)) return false;
      // The spin position is an exponent: 0, 1 and 2 give increments of 1, 10 and 100.
      s.point_increment = static_cast<int>(std::lround(std::pow(10.0, static_cast<int16_t>(HIWORD(wparam)))));
      SetDlgItemInt(dialog, IDC_LABEL_INCREMENT, static_cast<UINT>(s.point_increment), TRUE);
      result = FALSE;
      return true;
    case WM_COMMAND:
      switch (LOWORD(wparam)) {
        case IDC_LABEL_CURVES:
          if (HIWORD(wparam) != LBN_SELCHANGE && HIWORD(wparam) != LBN_DBLCLK)
            result = FALSE;
          else
            ChooseCurve(dialog, scratch);
          return true;
        case IDC_LABEL_GO:
          if (s.current_label != 0) Go(dialog, scratch);
          return true;
        case IDC_LABEL_YMAX:
        case IDC_LABEL_YMIN:
          // The curve is checked before it indexes the tables of extremes.
          if (s.current_label != 0 && s.current_curve >= 1 && s.current_curve <= kMaxCurves)
            GoTo(dialog, scratch,
                 LOWORD(wparam) == IDC_LABEL_YMAX ? s.max_y_point[s.current_curve] : s.min_y_point[s.current_curve]);
          return true;
        case IDC_LABEL_INCREMENT:
          // The field passes the focus on to the scroll bar, so the increment is changed with the
          // spin control and not by typing.
          if (HIWORD(wparam) == EN_SETFOCUS) SetFocus(GetDlgItem(dialog, IDC_LABEL_SCROLL));
          return true;
        default: return false;
      }
    case WM_MOVE:
      // The dialog's new rectangle must be stored before drawing. The crosshair for the old place
      // was erased when SC_MOVE arrived.
      CrosshairUpkeep(dialog);
      kv_ToggleCrosshair();
      s.crosshair_shown = true;
      return true;
    case WM_ACTIVATE:
      if (LOWORD(wparam) == WA_INACTIVE) {
        kv_HideCrosshair();
      } else {
        // Pending painting is finished first, so that it does not cover the lines about to be
        // inverted.
        UpdateWindow(g_DocumentWindows[s.document]);
        if (!s.crosshair_shown) kv_ToggleCrosshair(), s.crosshair_shown = true;
      }
      return true;
    case WM_SYSCOMMAND:
      // Windows uses the low four bits of the command itself, hence the mask. The FALSE result
      // lets the system still carry out the move or close.
      if ((wparam & 0xFFF0) == SC_MOVE || (wparam & 0xFFF0) == SC_CLOSE) kv_HideCrosshair();
      result = FALSE;
      return true;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(dialog, &ps);
      // The read-outs are drawn from the stored strings, so any repaint of the dialog restores
      // them without computing the point again.
      PaintReadout(dialog, scratch, dc, IDC_LABEL_X_VALUE, s.x_readout);
      PaintReadout(dialog, scratch, dc, IDC_LABEL_Y_VALUE, s.y_readout);
      EndPaint(dialog, &ps);
      result = FALSE;
      return true;
    }
    default: return false;
  }
}

}  // namespace kv_labeldialogs
