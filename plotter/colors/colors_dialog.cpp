/*
 * Edits a document's colours on a working copy. Box edits change the numbers in g_Colors.rgb;
 * picker choices, interpolation, recycling and the defaults go through SetItem, which also keeps
 * the copy's curve colours current. Accept gathers the numbers into the copy, saves an undo record
 * and moves the copy into the document; Cancel undoes that record. The ten curve rows are a window
 * on 100 curves, so first_curve enters each mapping between row controls and items. WM_INITDIALOG
 * has to come first, since it resets the shared state and sets up the copy that the other messages
 * look up.
 */
#include "colors/colors_dialog.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "colors/colors_dialog_ids.h"
#include "dialogkit/option_dialog.h"
#include "dialogs/color_picker.h"
#include "documents/document_table.h"
#include "documents/program_settings.h"
#include "drawing/color_blend.h"
#include "files/color_table.h"
#include "support/document_refresh.h"
#include "support/program_setup.h"
#include "support/frame_windows.h"
#include "support/help.h"
#include "support/menu_state.h"
#include "support/messages.h"
#include "support/preferences.h"
#include "undo/undo.h"

inline namespace kv_colors {

namespace {

// Items: 0 window background, 1 plot background, 2 axes, 3 grid, 4 minor grid, 5.. curves 1..100.
constexpr int kWindowItem = 0, kPlotItem = 1, kAxesItem = 2, kGridItem = 3, kMinorItem = 4, kFirstCurveItem = 5;
constexpr int kItems = kFirstCurveItem + kMaxCurves;
constexpr int kRows = 10;
// 100 - 10 + 1 = 91: with curve 91 in the top row the bottom row shows curve 100, so no row runs
// past the last curve.
constexpr int kLastFirstCurve = kMaxCurves - kRows + 1;
constexpr char kCaption[] = "Colors";

struct FixedItem {
  int item, red_box, button;
};
// Must stay in item order 0..4, because the dialog procedure indexes this table by item number to
// find a button. red_box is the first of three consecutive ids: red, green, blue.
constexpr FixedItem kFixedItems[] = {{kWindowItem, IDC_COLORS_WINDOW_RED, IDC_COLORS_WINDOW_BUTTON},
                                     {kPlotItem, IDC_COLORS_PLOT_RED, IDC_COLORS_PLOT_BUTTON},
                                     {kAxesItem, IDC_COLORS_AXES_RED, IDC_COLORS_AXES_BUTTON},
                                     {kGridItem, IDC_COLORS_GRID_RED, IDC_COLORS_GRID_BUTTON},
                                     {kMinorItem, IDC_COLORS_MINOR_RED, IDC_COLORS_MINOR_BUTTON}};

// The dialog's working state; one colours dialog is open at a time.
struct ColorsState {
  int document = 0;
  // The numbers as typed, not limited to 0..255; ColourOf clamps them when a colour is needed.
  int rgb[kItems][3] = {};
  // The curve in the top row, 1..kLastFirstCurve.
  int first_curve = 1;
  // Set once the document's state before the first change is in the undo list, so that repeated
  // Applies share one record and Cancel knows there is one to take back.
  bool snapshot = false;
  bool loading = false;  // the boxes are being filled by the dialog itself
};
ColorsState g_Colors;

// Clamps the result but not the stored number: a typed 300 stays in its box and counts as 255
// here, -5 as 0.
COLORREF ColourOf(int item) {
  const int *c = g_Colors.rgb[item];
  return RGB(std::clamp(c[0], 0, 255), std::clamp(c[1], 0, 255), std::clamp(c[2], 0, 255));
}

// Curve colours are mirrored in the working copy, whose CurveColor counts from 1, so item 5 is
// CurveColor[1]. The fixed items are left to Accept, which has to decide whether a background
// becomes -1.
void SetItem(PlotDocument &scratch, int item, COLORREF colour) {
  g_Colors.rgb[item][0] = GetRValue(colour);
  g_Colors.rgb[item][1] = GetGValue(colour);
  g_Colors.rgb[item][2] = GetBValue(colour);
  if (item >= kFirstCurveItem) scratch.CurveColor[item - kFirstCurveItem + 1] = static_cast<int32_t>(colour);
}

// The item a box or button of the dialog stands for, -1 for none; channel the box's colour channel.
int ItemOfBox(int id, int &channel) {
  for (const FixedItem &f : kFixedItems)
    if (id >= f.red_box && id < f.red_box + 3) return channel = id - f.red_box, f.item;
  if (id >= IDC_COLORS_CURVE_RED && id < IDC_COLORS_CURVE_RED + 3 * kRows) {
    // Each row holds red, green and blue in turn, so the remainder is the channel and the quotient
    // the row. Id 157 is 7 past the first box: channel 1 of row 2, which is curve 13 (item 17)
    // while first_curve is 11.
    channel = (id - IDC_COLORS_CURVE_RED) % 3;
    return kFirstCurveItem + g_Colors.first_curve - 1 + (id - IDC_COLORS_CURVE_RED) / 3;
  }
  return -1;
}

// The counterpart of ItemOfBox with one id per row: button 504 is row 2, so item 17 while
// first_curve is 11.
int ItemOfButton(int id) {
  for (const FixedItem &f : kFixedItems)
    if (id == f.button) return f.item;
  if (id >= IDC_COLORS_CURVE_BUTTON && id < IDC_COLORS_CURVE_BUTTON + kRows)
    return kFirstCurveItem + g_Colors.first_curve - 1 + id - IDC_COLORS_CURVE_BUTTON;
  return -1;
}

void ShowItem(HWND dialog, int item, int red_box, int button) {
  // Setting the text of an edit box sends EN_UPDATE and EN_CHANGE before the call returns. The
  // flag makes the dialog procedure ignore them, as the numbers already come from rgb.
  g_Colors.loading = true;
  for (int c = 0; c < 3; ++c) SetDlgItemInt(dialog, red_box + c, static_cast<UINT>(g_Colors.rgb[item][c]), TRUE);
  g_Colors.loading = false;
  SendDlgItemMessageA(dialog, button, kPickerSetColor, ColourOf(item), 0);
}

void ShowRows(HWND dialog) {
  for (int r = 0; r < kRows; ++r)
    ShowItem(dialog, kFirstCurveItem + g_Colors.first_curve - 1 + r, IDC_COLORS_CURVE_RED + 3 * r,
             IDC_COLORS_CURVE_BUTTON + r);
  SetScrollPos(GetDlgItem(dialog, IDC_COLORS_SCROLL), SB_CTL, g_Colors.first_curve, TRUE);
  // The row labels are drawn in WM_PAINT, not held by controls, so new rows need a repaint.
  InvalidateRect(dialog, nullptr, TRUE);
}

void ShowAll(HWND dialog) {
  for (const FixedItem &f : kFixedItems) ShowItem(dialog, f.item, f.red_box, f.button);
  ShowRows(dialog);
}

// The items' numbers from the working copy; backgrounds of -1 show what they stand for.
void LoadItems(PlotDocument &d) {
  const COLORREF window = d.bkColor < 0 ? GetSysColor(COLOR_WINDOW) : static_cast<COLORREF>(d.bkColor);
  SetItem(d, kWindowItem, window);
  // An automatic plot background follows the window item, not the system colour directly: with
  // bkColor 0x112233 and bkPlotColor -1 both items show 0x112233. Accept reverses this.
  SetItem(d, kPlotItem, d.bkPlotColor < 0 ? window : static_cast<COLORREF>(d.bkPlotColor));
  SetItem(d, kAxesItem, static_cast<COLORREF>(d.AxisColor));
  SetItem(d, kGridItem, static_cast<COLORREF>(d.GridColor));
  SetItem(d, kMinorItem, static_cast<COLORREF>(d.MinorGridColor));
  for (int k = 1; k <= kMaxCurves; ++k) SetItem(d, kFirstCurveItem + k - 1, static_cast<COLORREF>(d.CurveColor[k]));
}

// The label of curve row r: its number and a colon, then its legend when it has one to show.
std::string RowLabel(const PlotDocument &d, int curve) {
  // strnlen keeps the read inside the array when a legend fills it without a NUL.
  std::string legend(d.Legend[curve], strnlen(d.Legend[curve], sizeof d.Legend[curve]));
  // For a legend of blanks find_last_not_of returns npos, and npos + 1 wraps to 0, so the whole
  // string goes.
  legend.erase(legend.find_last_not_of(' ') + 1);
  const bool shown = !legend.empty() && curve <= d.NumCurves && d.NumPoints[curve] > 0;
  return std::to_string(curve) + ":" + (shown ? legend : "");
}

// Open hides the label controls; here they serve as place holders whose rectangles say where to
// draw, so the labels follow first_curve without any control text to update.
void PaintLabels(HWND dialog, PlotDocument &scratch) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(dialog, &paint);
  HGDIOBJ font = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(dialog, WM_GETFONT, 0, 0)));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
  for (int r = 0; r < kRows; ++r) {
    HWND label = GetDlgItem(dialog, IDC_COLORS_ROW_LABEL + r);
    RECT rect;
    GetWindowRect(label, &rect);
    // A RECT is two points, so both corners go from screen to dialog coordinates.
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT *>(&rect), 2);
    const std::string text = RowLabel(scratch, g_Colors.first_curve + r);
    DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &rect, DT_LEFT | DT_SINGLELINE | DT_END_ELLIPSIS);
  }
  SelectObject(dc, font);
  EndPaint(dialog, &paint);
}

void Complain(HWND dialog, const char *text) { kv_MessageBox(dialog, text, kCaption, MB_ICONEXCLAMATION); }

void Interpolate(HWND dialog, PlotDocument &scratch) {
  BOOL read = FALSE;
  // An unreadable box gives 0, which the range test below refuses, so the read flag needs no look.
  int c1 = static_cast<int>(GetDlgItemInt(dialog, IDC_COLORS_FIRST, &read, TRUE));
  int c2 = static_cast<int>(GetDlgItemInt(dialog, IDC_COLORS_LAST, &read, TRUE));
  char text[128];
  if (c1 < 1 || c1 > kMaxCurves || c2 < 1 || c2 > kMaxCurves) {
    std::snprintf(text, sizeof text, "Both curve indices must be between 1 and %d, inclusive.", kMaxCurves);
    Complain(dialog, text);
    return;
  }
  if (c1 > c2) std::swap(c1, c2);
  // At least one curve must lie between the ends: 5 and 6 are refused, 5 and 7 set curve 6.
  if (c2 <= c1 + 1) {
    Complain(dialog,
             "Second curve index should be greater than first curve index plus 1; otherwise there is nothing "
             "to do.");
    return;
  }
  const COLORREF from = ColourOf(kFirstCurveItem + c1 - 1), to = ColourOf(kFirstCurveItem + c2 - 1);
  // The ends keep their colours. With 1 and 5, curves 2, 3 and 4 are blended at 0.25, 0.5 and
  // 0.75; c2 - c1 is at least 2 here, so the division cannot be by zero.
  for (int k = c1 + 1; k < c2; ++k)
    SetItem(scratch, kFirstCurveItem + k - 1,
            static_cast<COLORREF>(kv_BlendColors(static_cast<int32_t>(from), static_cast<int32_t>(to),
                                                 static_cast<double>(k - c1) / (c2 - c1))));
  ShowRows(dialog);
}

void Recycle(HWND dialog, PlotDocument &scratch) {
  BOOL read = FALSE;
  const int n = static_cast<int>(GetDlgItemInt(dialog, IDC_COLORS_CYCLE, &read, TRUE));
  // 99 is the longest cycle that still leaves a curve to set.
  if (n < 2 || n > kMaxCurves - 1) {
    char text[128];
    std::snprintf(text, sizeof text, "Cycle length must be greater than 1 and less than %d.", kMaxCurves);
    Complain(dialog, text);
    return;
  }
  // With n = 16, curve 17 copies curve 1, curve 18 curve 2 and curve 33 curve 1 again. The sources
  // 1..n are not written, so no copy depends on an earlier one.
  for (int k = n + 1; k <= kMaxCurves; ++k)
    SetItem(scratch, kFirstCurveItem + k - 1, ColourOf(kFirstCurveItem + (k - 1) % n));
  ShowRows(dialog);
}

void RestoreDefaults(HWND dialog, PlotDocument &scratch) {
  // The working copy gets a palette of its own, so that the document's stays until OK or Apply.
  if (scratch.Palette == kv_Document(g_Colors.document)->Palette) scratch.Palette = 0;
  // The final 1 fills curves the settings file lacks from the default table. The boxes show
  // g_Colors.rgb, not the copy, hence the reload after it.
  kv_ReadColors(scratch, kv_Setup().DefaultSettingsPath, 1);
  LoadItems(scratch);
  ShowAll(dialog);
}

// Moves the colours of the working copy into the document (or back); a palette the document leaves behind is
// deleted.
void TakeColours(PlotDocument &to, const PlotDocument &from, bool into_document) {
  std::memcpy(to.CurveColor + 1, from.CurveColor + 1, sizeof(int32_t) * kMaxCurves);
  to.bkColor = from.bkColor;
  to.bkPlotColor = from.bkPlotColor;
  to.AxisColor = from.AxisColor;
  to.GridColor = from.GridColor;
  to.MinorGridColor = from.MinorGridColor;
  // The line below makes the document forget its former palette, so that one is deleted first; an
  // equal handle stays in use and must survive.
  if (to.Palette != from.Palette && into_document && to.Palette != 0) DeleteObject(kv_HandleFrom<HPALETTE>(to.Palette));
  to.Palette = from.Palette;
}

// Serves both OK and Apply. The undo record must be saved before TakeColours, or it would hold the
// new colours.
void Accept(HWND dialog, PlotDocument &w, bool apply) {
  PlotDocument *doc = kv_Document(g_Colors.document);
  if (doc == nullptr) {
    EndDialog(dialog, 0);
    return;
  }
  const COLORREF system = GetSysColor(COLOR_WINDOW);
  const COLORREF window = ColourOf(kWindowItem), plot = ColourOf(kPlotItem);
  // A background equal to what -1 stands for goes back to -1, so an untouched automatic colour
  // keeps following the system. The plot is compared with the window item: both 0x112233 stores -1
  // for the plot.
  w.bkColor = window == system ? -1 : static_cast<int32_t>(window);
  w.bkPlotColor = plot == (w.bkColor < 0 ? system : window) ? -1 : static_cast<int32_t>(plot);
  w.AxisColor = static_cast<int32_t>(ColourOf(kAxesItem));
  w.GridColor = static_cast<int32_t>(ColourOf(kGridItem));
  w.MinorGridColor = static_cast<int32_t>(ColourOf(kMinorItem));
  // Typing in a box changes rgb alone, so the curves have to be gathered here as well.
  for (int k = 1; k <= kMaxCurves; ++k) w.CurveColor[k] = static_cast<int32_t>(ColourOf(kFirstCurveItem + k - 1));
  g_MakeDefaultColors = IsDlgButtonChecked(dialog, IDC_COLORS_MAKE_DEFAULTS) == BST_CHECKED ? 1 : 0;
  // Apply saves a record even with undo switched off, because Cancel needs one to return to; OK
  // then drops it below.
  if (!g_Colors.snapshot && (g_AllowUndo != 0 || apply)) {
    kv_UndoSaveState(g_Colors.document, kUndoRecord, kCaption);
    g_Colors.snapshot = true;
  }
  TakeColours(*doc, w, true);
  if (!apply) {
    if (g_AllowUndo == 0 && g_Colors.snapshot) kv_UndoDropLast(g_Colors.document);
    EndDialog(dialog, 1);
    return;
  }
  doc->Changed = 1;
  kv_UpdateMenus();
  kv_RefreshDocument(g_Colors.document);
  if (g_Colors.document >= 1 && g_DocumentWindows[g_Colors.document] != nullptr)
    UpdateWindow(g_DocumentWindows[g_Colors.document]);
}

void Cancel(HWND dialog, PlotDocument &scratch) {
  PlotDocument *doc = kv_Document(g_Colors.document);
  // A palette shared with the document is still in use; one the copy got through RestoreDefaults
  // belongs to nobody else.
  if (doc != nullptr && scratch.Palette != 0 && scratch.Palette != doc->Palette)
    DeleteObject(kv_HandleFrom<HPALETTE>(scratch.Palette));
  scratch.Palette = 0;
  // One step takes back all Applies, since they share the record. The redo list is then emptied so
  // that Redo cannot bring the cancelled colours back.
  if (g_Colors.snapshot) {
    kv_UndoStep(g_Colors.document);
    kv_RedoDeleteAll(g_Colors.document);
  }
  EndDialog(dialog, 0);
}

void Scroll(HWND dialog, WPARAM wparam) {
  int first = g_Colors.first_curve;
  switch (LOWORD(wparam)) {
    case SB_LINEUP: --first; break;
    case SB_LINEDOWN: ++first; break;
    case SB_PAGEUP: first -= kRows; break;
    case SB_PAGEDOWN: first += kRows; break;
    case SB_TOP: first = 1; break;
    case SB_BOTTOM: first = kLastFirstCurve; break;
    case SB_THUMBPOSITION: first = static_cast<int16_t>(HIWORD(wparam)); break;
    // Thumb tracking ends here too, so the rows move when the thumb is released, not while it is
    // dragged.
    default: return;
  }
  // Steps may overshoot: a page down from curve 85 asks for 95 and gets 91.
  g_Colors.first_curve = std::clamp(first, 1, kLastFirstCurve);
  ShowRows(dialog);
}

void Open(HWND dialog, int n) {
  // A snapshot flag left from an earlier dialog would make Cancel undo a step that is not this
  // dialog's.
  g_Colors = ColorsState{};
  g_Colors.document = n;
  PlotDocument &scratch = kv_BeginDialogDocument(dialog, n, *kv_Document(n));
  LoadItems(scratch);
  for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
    char name[32] = "";
    GetClassNameA(child, name, sizeof name);
    // The low word is the upper limit, the high word the lower. This bounds the arrows; typed
    // numbers are clamped in ColourOf.
    if (std::strcmp(name, UPDOWN_CLASSA) == 0) SendMessageA(child, UDM_SETRANGE, 0, MAKELPARAM(255, 0));
  }
  for (int r = 0; r < kRows; ++r) ShowWindow(GetDlgItem(dialog, IDC_COLORS_ROW_LABEL + r), SW_HIDE);
  SetDlgItemInt(dialog, IDC_COLORS_FIRST, 1, TRUE);
  SetDlgItemInt(dialog, IDC_COLORS_LAST, kMaxCurves, TRUE);
  SetDlgItemInt(dialog, IDC_COLORS_CYCLE, 16, TRUE);
  SetScrollRange(GetDlgItem(dialog, IDC_COLORS_SCROLL), SB_CTL, 1, kLastFirstCurve, FALSE);
  ShowAll(dialog);
  RECT client{};
  if (g_MdiClient != nullptr && GetWindowRect(g_MdiClient, &client))
    SetWindowPos(dialog, nullptr, client.left, client.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

}  // namespace

INT_PTR CALLBACK kv_ColorsDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_INITDIALOG) {
    Open(dialog, static_cast<int>(lparam));
    return TRUE;
  }
  PlotDocument *run = kv_DialogDocument(dialog);
  if (run == nullptr) return FALSE;
  PlotDocument &scratch = *run;
  switch (message) {
    case WM_PAINT: PaintLabels(dialog, scratch); return TRUE;
    case WM_DESTROY: kv_EndDialogDocument(dialog); return FALSE;
    case WM_VSCROLL:
      if (reinterpret_cast<HWND>(lparam) == GetDlgItem(dialog, IDC_COLORS_SCROLL)) Scroll(dialog, wparam);
      return TRUE;
    case WM_CLOSE: Cancel(dialog, scratch); return TRUE;
    case WM_COMMAND: {
      const int id = LOWORD(wparam), code = HIWORD(wparam);
      int channel = 0;
      const int box_item = ItemOfBox(id, channel);
      if (box_item >= 0 && (code == EN_UPDATE || code == EN_CHANGE)) {
        if (g_Colors.loading) return TRUE;
        BOOL read = FALSE;
        const int value = static_cast<int>(GetDlgItemInt(dialog, id, &read, TRUE));
        // An empty or unreadable box counts as 0. The box itself is not rewritten, which would
        // disturb the typing; its button alone shows the new colour.
        g_Colors.rgb[box_item][channel] = read ? value : 0;
        const int button = box_item >= kFirstCurveItem ? IDC_COLORS_CURVE_BUTTON + (id - IDC_COLORS_CURVE_RED) / 3
                                                       : kFixedItems[box_item].button;
        SendDlgItemMessageA(dialog, button, kPickerSetColor, ColourOf(box_item), 0);
        return TRUE;
      }
      const int button_item = ItemOfButton(id);
      if (button_item >= 0 && code == kPickerChosen) {
        SetItem(scratch, button_item, static_cast<COLORREF>(SendDlgItemMessageA(dialog, id, kPickerGetColor, 0, 0)));
        ShowAll(dialog);
        return TRUE;
      }
      switch (id) {
        case IDC_COLORS_INTERPOLATE: Interpolate(dialog, scratch); return TRUE;
        case IDC_COLORS_RECYCLE: Recycle(dialog, scratch); return TRUE;
        case IDC_COLORS_RESTORE: RestoreDefaults(dialog, scratch); return TRUE;
        case IDOK: Accept(dialog, scratch, false); return TRUE;
        case IDC_COLORS_APPLY:
          Accept(dialog, scratch, true);
          TakeColours(scratch, *kv_Document(g_Colors.document), false);
          return TRUE;
        case IDCANCEL: Cancel(dialog, scratch); return TRUE;
        case IDC_COLORS_HELP:
          kv_ShowHelp(dialog, kv_Setup().HelpFile, kHelpContext, static_cast<DWORD_PTR>(g_HelpContext));
          return TRUE;
        default: return FALSE;
      }
    }
    default: return FALSE;
  }
}

}  // namespace kv_colors
