/*
 * Runs the bar-chart options as a set of callbacks for the shared option dialog and paints a live
 * sample of one curve's fill. Fill loads the controls. While the dialog is open, Other writes fill
 * styles and the two options that affect the sample straight into the document it is given, where
 * DrawSample finds them. Widths and the complete option word are taken only in Read. The sample
 * rectangle and current curve are file-wide state set by Fill, so two of these dialogs open at
 * once would disturb each other.
 */
#include "styledialogs/bar_chart_dialog.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "commands/active_document.h"
#include "dialogkit/option_dialog.h"
#include "dialogs/curve_list_lines.h"
#include "dialogs/curve_picker.h"
#include "dialogs/dialog_controls.h"
#include "dialogs/plot_pick.h"
#include "documents/document_table.h"
#include "drawing/line_state.h"
#include "drawing/shapes.h"
#include "styledialogs/style_dialog_ids.h"
#include "drawing/draw_context.h"

inline namespace kv_styledialogs {

namespace {

// Read sets this bit when some curve's fill style is not 0. OptionBit starts at 2, so no check box
// can touch it.
constexpr int32_t kAnyFillStyle = 0x0001;
constexpr int32_t kOneCurveOnly = 0x0020 | 0x0080 | 0x0400;
constexpr int kOneCurveBoxes[] = {IDC_BAR_SPAN_INTERVALS, IDC_BAR_UNIQUE_COLORS, IDC_BAR_OUTLINE_EXTREMES};
constexpr int kSolid = 1;

// The check boxes need consecutive ids in the order of their bits: the first gives 2, the second
// 4, the third 8.
int32_t OptionBit(int id) { return 0x0002 << (id - IDC_BAR_FIRST_OPTION); }

// The sample's rectangle in dialog coordinates and the curve whose fill it shows (0: none).
RECT sample_rect{};
int current_curve = 0;

std::vector<int> SelectedCurves(HWND dialog) {
  HWND list = GetDlgItem(dialog, IDC_STYLE_CURVES);
  const LRESULT count = SendMessageA(list, LB_GETSELCOUNT, 0, 0);
  // LB_GETSELCOUNT answers -1 on an error, which must not turn into a huge vector size.
  std::vector<int> items(static_cast<size_t>(std::max<LRESULT>(count, 0)));
  if (!items.empty()) SendMessageA(list, LB_GETSELITEMS, items.size(), reinterpret_cast<LPARAM>(items.data()));
  std::vector<int> curves;
  for (int item : items) curves.push_back(static_cast<int>(SendMessageA(list, LB_GETITEMDATA, item, 0)));
  return curves;
}

void CheckStyle(HWND dialog, PlotDocument &scratch, int curve) {
  // The buttons stand in the order of the style numbers, with 0 for hollow. Without a current
  // curve the style is -1, which matches no button and clears them all.
  const int style = curve >= 1 ? std::clamp(scratch.FillStyle[curve], 0, 7) : -1;
  for (int id = IDC_BAR_HOLLOW; id <= IDC_BAR_CROSS; ++id)
    CheckDlgButton(dialog, id, id - IDC_BAR_HOLLOW == style ? BST_CHECKED : BST_UNCHECKED);
}

void DrawSample(HWND dialog, PlotDocument &doc, HDC dc) {
  if (current_curve < 1) return;
  const RECT r{sample_rect.left + 2, sample_rect.top + 2, sample_rect.right - 2, sample_rect.bottom - 2};
  HGDIOBJ old_pen = SelectObject(dc, GetStockObject(NULL_PEN));
  // The old sample is painted over first, since a hollow or hatched fill would let it show
  // through.
  HGDIOBJ old_brush = SelectObject(dc, GetStockObject(WHITE_BRUSH));
  Rectangle(dc, r.left, r.top, r.right, r.bottom);
  const int style = doc.FillStyle[current_curve];
  const auto colour = static_cast<COLORREF>(doc.CurveColor[current_curve]);
  HPEN pen = nullptr;
  HBRUSH brush = nullptr;
  // A hollow bar takes its outline from the curve's colour and ignores the no-border option;
  // without the outline nothing would be visible.
  if (style == 0) {
    pen = CreatePen(PS_SOLID, 2, colour);
  } else {
    if ((doc.BarChartOptions & OptionBit(IDC_BAR_NO_BORDER)) == 0) pen = CreatePen(PS_SOLID, 2, 0);
    // Styles 2 to 7 map to the Windows hatches 0 to 5, so style 4 gives hatch 2.
    brush = style == kSolid ? CreateSolidBrush(colour) : CreateHatchBrush(std::clamp(style - 2, 0, 5), colour);
  }
  SelectObject(dc, pen != nullptr ? static_cast<HGDIOBJ>(pen) : GetStockObject(NULL_PEN));
  SelectObject(dc, brush != nullptr ? static_cast<HGDIOBJ>(brush) : GetStockObject(NULL_BRUSH));
  // In transparent mode the gaps between hatch lines stay white; in opaque mode they would take
  // the background colour of the device context.
  const int saved_mode = SetBkMode(dc, TRANSPARENT);
  if (style == kSolid && (doc.BarChartOptions & OptionBit(IDC_BAR_SHADED)) != 0) {
    DrawContext sample(kv_ScreenRequest(dc), doc);
    sample.lines.clipRect = r;
    kv_DrawShadedBar(sample, dc, dc, r.left, r.top, r.right, r.bottom, 0);
  } else {
    Rectangle(dc, r.left, r.top, r.right, r.bottom);
  }
  SetBkMode(dc, saved_mode);
  // The old pen and brush go back first, because GDI objects must not be deleted while they are
  // selected.
  SelectObject(dc, old_pen);
  SelectObject(dc, old_brush);
  if (pen != nullptr) DeleteObject(pen);
  if (brush != nullptr) DeleteObject(brush);
  (void)dialog;
}

void RedrawSample(HWND dialog, PlotDocument &scratch) {
  HDC dc = GetDC(dialog);
  DrawSample(dialog, scratch, dc);
  ReleaseDC(dialog, dc);
}

// The list's selection changed: the first selected curve becomes current and lends its style to the others.
void SelectionChanged(HWND dialog, PlotDocument &scratch) {
  const std::vector<int> curves = SelectedCurves(dialog);
  current_curve = curves.empty() ? 0 : curves.front();
  if (curves.size() > 1)
    for (int c : curves) scratch.FillStyle[c] = scratch.FillStyle[current_curve];
  CheckStyle(dialog, scratch, current_curve);
  RedrawSample(dialog, scratch);
}

void ShowWidth(HWND dialog, int edit, int updown, double &width) {
  // The negated test also catches NaN. The correction goes back through the reference, so a stored
  // 0 or 1.5 becomes 1 in the document and not just on screen.
  if (!(width > 0.0 && width <= 1.0)) width = 1.0;
  // Truncating would lose a percent: 0.29 * 100 comes out just below 29 and would show as 28.
  const int percent = static_cast<int>(std::lround(width * 100.0));
  kv_AttachUpDown(dialog, edit, updown, 0, 100, percent, 1);
  SetDlgItemInt(dialog, edit, static_cast<UINT>(percent), TRUE);
}

BOOL Fill(HWND dialog, PlotDocument &doc, LPARAM) {
  const bool one_curve = doc.NumCurves == 1;
  for (int id = IDC_BAR_FIRST_OPTION; id <= IDC_BAR_LAST_OPTION; ++id)
    CheckDlgButton(dialog, id, (doc.BarChartOptions & OptionBit(id)) != 0 ? BST_CHECKED : BST_UNCHECKED);
  // Unless there is exactly one curve, these boxes are cleared and disabled, so Read finds them
  // unchecked.
  for (int id : kOneCurveBoxes) {
    if (!one_curve) CheckDlgButton(dialog, id, BST_UNCHECKED);
    kv_EnableDlgItem(dialog, id, one_curve ? 1 : 0);
  }
  ShowWidth(dialog, IDC_BAR_WIDTH, IDC_STYLE_UPDOWN, doc.BarWidth);
  ShowWidth(dialog, IDC_BAR_GROUP_WIDTH, IDC_BAR_GROUP_UPDOWN, doc.BarGroupWidth);
  kv_FillCurveListBox(g_ActiveDocument, dialog, IDC_STYLE_CURVES, 0);
  SendDlgItemMessageA(dialog, IDC_STYLE_CURVES, LB_SETSEL, TRUE, 0);
  current_curve = SelectedCurves(dialog).empty() ? 0 : SelectedCurves(dialog).front();
  CheckStyle(dialog, doc, current_curve);
  kv_BeginPlotPick(dialog, 1, 0, 0);
  HWND sample = GetDlgItem(dialog, IDC_BAR_SAMPLE);
  GetClientRect(sample, &sample_rect);
  // Converts both corners to the dialog's coordinates, because DrawSample paints on the dialog's
  // device context and not on the control's.
  MapWindowPoints(sample, dialog, reinterpret_cast<POINT *>(&sample_rect), 2);
  return TRUE;
}

// A width field as typed, in percent; an out-of-range number is kept within 0..100 (0 draws full width).
bool ReadWidth(HWND dialog, int edit, double &width) {
  BOOL read = FALSE;
  const int percent = static_cast<int>(GetDlgItemInt(dialog, edit, &read, TRUE));
  if (!read) {
    kv_RejectIllegalNumber(dialog, WM_COMMAND, IDOK, edit);
    return false;
  }
  width = std::clamp(percent, 0, 100) * 0.01;
  return true;
}

bool Read(HWND dialog, PlotDocument &doc) {
  double bar = 0.0, group = 0.0;
  // Both widths are read before anything is stored, so a rejected number leaves the document as it
  // was.
  if (!ReadWidth(dialog, IDC_BAR_WIDTH, bar) || !ReadWidth(dialog, IDC_BAR_GROUP_WIDTH, group)) return false;
  int32_t options = 0;
  for (int id = IDC_BAR_FIRST_OPTION; id <= IDC_BAR_LAST_OPTION; ++id)
    if (IsDlgButtonChecked(dialog, id) == BST_CHECKED) options |= OptionBit(id);
  if (doc.NumCurves != 1) options &= ~kOneCurveOnly;
  for (int c = 1; c <= std::min(doc.NumCurves, kMaxCurves); ++c)
    if (doc.FillStyle[c] != 0) options |= kAnyFillStyle;
  doc.BarChartOptions = options;
  doc.BarWidth = bar;
  doc.BarGroupWidth = group;
  return true;
}

void MakeDefaults(const PlotDocument &scratch) {
  kv_WriteDefaultWord("BarChartOptions", scratch.BarChartOptions);
  kv_WriteDefaultReal("BarWidth", scratch.BarWidth);
  kv_WriteDefaultReal("BarGroupWidth", scratch.BarGroupWidth);
  for (int c = 1; c <= std::min(scratch.NumCurves, kMaxCurves); ++c) {
    char key[16];
    std::snprintf(key, sizeof key, "FillStyle%03d", c);
    kv_WriteDefaultColor(key, scratch.FillStyle[c]);
  }
}

INT_PTR Other(HWND dialog, PlotDocument &scratch, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_COMMAND: {
      const int id = LOWORD(wparam);
      if (id == IDC_STYLE_CURVES && HIWORD(wparam) == LBN_SELCHANGE) {
        SelectionChanged(dialog, scratch);
        return TRUE;
      }
      // A list box sends no LBN_SELCHANGE for a selection made by the program, so the update is
      // called directly.
      if (id == kPlotPickLeftPress) {
        kv_SelectCurveInList(dialog, IDC_STYLE_CURVES, 1);
        SelectionChanged(dialog, scratch);
        return TRUE;
      }
      if (id >= IDC_BAR_HOLLOW && id <= IDC_BAR_CROSS) {
        for (int c : SelectedCurves(dialog)) scratch.FillStyle[c] = id - IDC_BAR_HOLLOW;
        RedrawSample(dialog, scratch);
        return TRUE;
      }
      // Of the option boxes only these two change the sample, so their bits are stored at once;
      // the others wait for Read.
      if (id == IDC_BAR_NO_BORDER || id == IDC_BAR_SHADED) {
        const int32_t bit = OptionBit(id);
        scratch.BarChartOptions &= ~bit;
        if (IsDlgButtonChecked(dialog, id) == BST_CHECKED) scratch.BarChartOptions |= bit;
        RedrawSample(dialog, scratch);
        return TRUE;
      }
      return FALSE;
    }
    case WM_DRAWITEM:
      if (wparam != IDC_STYLE_CURVES) return FALSE;
      kv_DrawCurveListLine(*reinterpret_cast<const DRAWITEMSTRUCT *>(lparam), 0);  // text only
      return TRUE;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(dialog, &paint);
      DrawSample(dialog, scratch, dc);
      EndPaint(dialog, &paint);
      return TRUE;
    }
    case WM_DESTROY:
      kv_EndPlotPick(dialog);
      current_curve = 0;
      return FALSE;
    default: return FALSE;
  }
}

const OptionDialog kBarChartOptions = {"Bar Chart Options", Fill, Read, nullptr, MakeDefaults, Other,
                                       kPlaceClientTopLeft};

}  // namespace

INT_PTR CALLBACK kv_BarChartOptionsDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  return kv_OptionDialogMessage(kBarChartOptions, dialog, message, wparam, lparam);
}

INT_PTR kv_BarChartOptionsCommand(HWND owner) {
  return kv_OpenOptionDialog("BARCHARTOPTIONS", owner, kv_BarChartOptionsDlgProc, 0, kBarChartOptionsHelpContext,
                             kFollowMarkModified);
}

}  // namespace kv_styledialogs
