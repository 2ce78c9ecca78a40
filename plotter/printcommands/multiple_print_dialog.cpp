/*
 * Runs the modal dialog in which the user picks the open plots to print on one page, their
 * arrangement, spacing and borders. On opening, the remembered print list is cleaned, the list box
 * filled and the old choice selected again, in that order. Changes to the selection, borders and
 * border colour go straight into the shared print state and preferences, and the two previews are
 * redrawn from there. Arrangement, spacing, line width and the remembered count are stored only on
 * OK. Leaving any other way sets the current print count to 1.
 */
#include "printcommands/multiple_print_dialog.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "axes/length_units.h"
#include "dialogs/color_picker.h"
#include "documents/document_table.h"
#include "documents/program_settings.h"
#include "printcommands/print_dialog_ids.h"
#include "preferences/preference_values.h"
#include "printing/print_state.h"
#include "support/program_setup.h"
#include "text/dialog_values.h"

inline namespace kv_printcommands {

namespace {

// An entry of the print list is a document number, plus 256 for the document's second view: 3 and
// 259 are the two views of document 3. Dividing by 256 separates them again, so document numbers
// have to stay below 256.
constexpr int kSecondView = 256;
// The position in this array is the bit number in PrintBorders, from 0 for the left edge to 5 for
// the inner vertical line. The icon names below and the cases of Zone use the same order, so a
// change to one must be made to all three.
constexpr int kBorderIds[6] = {IDC_MULTI_LEFT,   IDC_MULTI_TOP,  IDC_MULTI_RIGHT,
                               IDC_MULTI_BOTTOM, IDC_MULTI_HORZ, IDC_MULTI_VERT};
constexpr const char *kBorderIcons[6] = {"PBORDERLEFT",   "PBORDERTOP",  "PBORDERRIGHT",
                                         "PBORDERBOTTOM", "PBORDERHORZ", "PBORDERVERT"};

bool HasTwoViews(const PlotDocument &doc) { return doc.DataProcessMode != 0 && doc.DataProcessParam2 == 3; }

// An entry that can be printed: an open document with curves; a second view only of a document that has one.
bool Printable(int entry) {
  const int n = entry % kSecondView;
  // The number is checked before the document is looked up, because remembered entries may hold
  // anything. An entry of 0, 256 or below zero ends here as not printable.
  const PlotDocument *doc = n >= 1 && n <= kMaxDocuments ? kv_Document(n) : nullptr;
  if (doc == nullptr || g_DocumentWindows[n] == nullptr || doc->NumCurves < 1) return false;
  return entry < kSecondView || HasTwoViews(*doc);
}

// The remembered list without repeats and entries that cannot be printed.
void CleanList() {
  // A count outside the list is treated as an empty list, since the loop below uses it as an index
  // limit.
  if (g_PrintLayoutCount < 0 || g_PrintLayoutCount > kMaxPrintLayoutDocs) g_PrintLayoutCount = 0;
  int kept = 0;
  // The list is packed in place. An entry is written at or before the one being read, so nothing
  // unread is lost, and only the part already kept is searched for repeats. For example 3, 3, 259
  // becomes just 3 when document 3 has a single view.
  for (int i = 1; i <= g_PrintLayoutCount; ++i) {
    const int entry = g_MultiPrintDocs[i];
    if (!Printable(entry) ||
        std::find(g_MultiPrintDocs + 1, g_MultiPrintDocs + kept + 1, entry) != g_MultiPrintDocs + kept + 1)
      continue;
    g_MultiPrintDocs[++kept] = entry;
  }
  g_PrintLayoutCount = kv_PrintState().MultiPrintCount = kept;
}

// The list box's entries in window order; item data is the entry.
void FillList(HWND dialog) {
  HWND list = GetDlgItem(dialog, IDC_MULTI_LIST);
  int item = 0;
  // The limit on items keeps even a full selection within the kMaxPrintLayoutDocs entries of the
  // print list.
  for (int n = 1; n <= kMaxDocuments && item < kMaxPrintLayoutDocs; ++n) {
    const PlotDocument *doc = kv_Document(n);
    if (doc == nullptr || g_DocumentWindows[n] == nullptr) continue;
    char title[160] = "", text[200];
    GetWindowTextA(g_DocumentWindows[n], title, sizeof title);
    const bool two = HasTwoViews(*doc);
    for (int view = 0; view < (two ? 2 : 1) && item < kMaxPrintLayoutDocs; ++view) {
      // The number shown is the item's place in the list, not the document number, so the entry
      // itself has to be kept as item data.
      std::snprintf(text, sizeof text, two ? (view == 0 ? "%d %s (A)" : "%d %s (V)") : "%d %s", item + 1, title);
      const LRESULT at = SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
      // The index returned by the list box is used, not item, because a sorted list box may insert
      // the text elsewhere.
      SendMessageA(list, LB_SETITEMDATA, static_cast<WPARAM>(at), n + view * kSecondView);
      ++item;
    }
  }
}

// Needs both the cleaned print list and the filled list box, so Init calls it after CleanList and
// FillList.
void SelectRemembered(HWND dialog) {
  HWND list = GetDlgItem(dialog, IDC_MULTI_LIST);
  const int count = static_cast<int>(SendMessageA(list, LB_GETCOUNT, 0, 0));
  for (int k = 0; k < count; ++k) {
    const int entry = static_cast<int>(SendMessageA(list, LB_GETITEMDATA, static_cast<WPARAM>(k), 0));
    const bool chosen = std::find(g_MultiPrintDocs + 1, g_MultiPrintDocs + kv_PrintState().MultiPrintCount + 1,
                                  entry) != g_MultiPrintDocs + kv_PrintState().MultiPrintCount + 1;
    SendMessageA(list, LB_SETSEL, chosen, k);
  }
}

// The print list follows the selection: unselected entries leave it, new ones join its end in list order.
void FollowSelection(HWND dialog) {
  HWND list = GetDlgItem(dialog, IDC_MULTI_LIST);
  const int count = static_cast<int>(SendMessageA(list, LB_GETCOUNT, 0, 0));
  std::vector<int> selected;
  for (int k = 0; k < count; ++k)
    if (SendMessageA(list, LB_GETSEL, static_cast<WPARAM>(k), 0) > 0)
      selected.push_back(static_cast<int>(SendMessageA(list, LB_GETITEMDATA, static_cast<WPARAM>(k), 0)));
  // Going through the old list first keeps the order in which plots were chosen. If it held 5, 2,
  // 7 and the selection is now 2, 3, 5, the result is 5, 2, 3.
  std::vector<int> order;
  for (int i = 1; i <= kv_PrintState().MultiPrintCount; ++i)
    if (std::find(selected.begin(), selected.end(), g_MultiPrintDocs[i]) != selected.end())
      order.push_back(g_MultiPrintDocs[i]);
  for (int entry : selected)
    if (std::find(order.begin(), order.end(), entry) == order.end()) order.push_back(entry);
  kv_PrintState().MultiPrintCount = static_cast<int32_t>(order.size());
  std::copy(order.begin(), order.end(), g_MultiPrintDocs + 1);
}

RECT FrameOf(HWND dialog, int id) {
  RECT r{};
  GetWindowRect(GetDlgItem(dialog, id), &r);
  // The frame arrives in screen coordinates and is turned into the dialog's own, which both the
  // painting and the mouse messages use. The count of 2 converts the rectangle as two points.
  MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT *>(&r), 2);
  return r;
}

void Line(HDC dc, int x0, int y0, int x1, int y1) {
  MoveToEx(dc, x0, y0, nullptr);
  LineTo(dc, x1, y1);
}

// Returns 0 for one column, 1 for one row, and otherwise the number of columns, which is at least
// 2. An empty or half-typed number field therefore still gives a usable arrangement.
int Arrangement(HWND dialog) {
  if (IsDlgButtonChecked(dialog, IDC_MULTI_HORIZONTAL) == BST_CHECKED) return 1;
  if (IsDlgButtonChecked(dialog, IDC_MULTI_COLUMNS) != BST_CHECKED) return 0;
  return std::max<int>(2, static_cast<int>(GetDlgItemInt(dialog, IDC_MULTI_N, nullptr, TRUE)));
}

// The page in the ratio 17 : 22 (landscape turned) divided into the cells of the arrangement.
void DrawArrangement(HWND dialog, HDC dc) {
  const RECT f = FrameOf(dialog, IDC_MULTI_ARRANGEMENT);
  const bool landscape = g_PrintOrientation == 2;
  const int fw = f.right - f.left, fh = f.bottom - f.top;
  // The page takes the full width of the frame unless it becomes too tall, and is then fitted to
  // the height. In a frame of 170 by 170 an upright page would be 220 high, so it becomes 131 by
  // 170 and is centred.
  int w = fw, h = w * (landscape ? 17 : 22) / (landscape ? 22 : 17);
  if (h > fh) h = fh, w = h * (landscape ? 22 : 17) / (landscape ? 17 : 22);
  const int left = f.left + (fw - w) / 2, top = f.top + (fh - h) / 2;
  // An empty print list is drawn as one undivided page.
  const int n = std::max(1, kv_PrintState().MultiPrintCount), arrangement = Arrangement(dialog);
  const int columns = arrangement == 0 ? 1 : arrangement == 1 ? n : arrangement;
  // Rows are rounded up so the last one may be part filled: 5 plots in 2 columns give (5 + 1) / 2
  // = 3 rows.
  const int rows = arrangement == 0 ? n : arrangement == 1 ? 1 : (n + arrangement - 1) / arrangement;
  HGDIOBJ old = SelectObject(dc, GetStockObject(WHITE_BRUSH));
  Rectangle(dc, left, top, left + w, top + h);
  SelectObject(dc, old);
  // Multiplying before dividing spreads the rounding over the cells, so it does not build up
  // towards the edge.
  for (int c = 1; c < columns; ++c) Line(dc, left + c * w / columns, top, left + c * w / columns, top + h);
  for (int r = 1; r < rows; ++r) Line(dc, left, top + r * h / rows, left + w, top + r * h / rows);
}

// The border preview's zones: left, top, right, bottom edges, the inner horizontal and vertical lines.
RECT Zone(const RECT &f, int bit) {
  // Each zone is a strip 4 pixels thick. The edges lie 8 pixels inside the frame and the inner
  // lines are centred on its middle.
  const int cx = (f.left + f.right) / 2, cy = (f.top + f.bottom) / 2;
  switch (bit) {
    case 0: return RECT{f.left + 8, f.top + 8, f.left + 12, f.bottom - 8};
    case 1: return RECT{f.left + 8, f.top + 8, f.right - 8, f.top + 12};
    case 2: return RECT{f.right - 12, f.top + 8, f.right - 8, f.bottom - 8};
    case 3: return RECT{f.left + 8, f.bottom - 12, f.right - 8, f.bottom - 8};
    case 4: return RECT{f.left + 8, cy - 2, f.right - 8, cy + 2};
    default: return RECT{cx - 2, f.top + 8, cx + 2, f.bottom - 8};
  }
}

// Where a click toggles the bit: the drawn zone, the bottom edge and the inner lines across the whole preview.
bool Hits(const RECT &f, int bit, POINT at) {
  RECT z = Zone(f, bit);
  if (bit == 3 || bit == 4) z.left = f.left, z.right = f.right;
  if (bit == 5) z.top = f.top, z.bottom = f.bottom;
  return at.x >= z.left && at.x <= z.right && at.y >= z.top && at.y <= z.bottom;
}

void DrawBorders(HWND dialog, HDC dc) {
  const RECT f = FrameOf(dialog, IDC_MULTI_BORDERS);
  HGDIOBJ old = SelectObject(dc, GetStockObject(WHITE_BRUSH));
  Rectangle(dc, f.left, f.top, f.right, f.bottom);
  SelectObject(dc, GetStockObject(BLACK_BRUSH));
  for (int bit = 0; bit < 6; ++bit)
    if (g_Preferences.PrintBorders & (1 << bit)) {
      const RECT z = Zone(f, bit);
      // Rectangle leaves out the right and bottom edge, so one pixel is added. The painted strip
      // then matches the area Hits tests, which includes both ends.
      Rectangle(dc, z.left, z.top, z.right + 1, z.bottom + 1);
    }
  SelectObject(dc, old);
}

void Redraw(HWND dialog, int id) {
  // This only marks the area as out of date; the drawing itself happens in WM_PAINT, from the
  // state at that time.
  const RECT f = FrameOf(dialog, id);
  InvalidateRect(dialog, &f, TRUE);
}

void SetBorderIcons(HWND dialog) {
  for (int bit = 0; bit < 6; ++bit) {
    // Loaded without LR_SHARED, each icon belongs to this dialog and has to be destroyed by
    // FreeBorderIcons. If one is missing the button stays usable and only a log line is written.
    HANDLE icon = LoadImageA(kv_Setup().Instance, kBorderIcons[bit], IMAGE_ICON, 16, 16, 0);
    if (icon == nullptr)
      winport_log("Multiple Plots: icon %s is not in the resources", kBorderIcons[bit]);
    else
      SendDlgItemMessageA(dialog, kBorderIds[bit], BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon));
  }
}

// The buttons are the only place where the icons are kept, so this must run while they still
// exist. That holds during WM_DESTROY, which the dialog gets before its controls are destroyed.
void FreeBorderIcons(HWND dialog) {
  for (int id : kBorderIds)
    if (HANDLE icon = reinterpret_cast<HANDLE>(SendDlgItemMessageA(dialog, id, BM_GETIMAGE, IMAGE_ICON, 0)))
      DestroyIcon(static_cast<HICON>(icon));
}

void Init(HWND dialog) {
  CleanList();
  FillList(dialog);
  SelectRemembered(dialog);
  if (g_PrintArrangement < 0) g_PrintArrangement = 0;
  // The three radio buttons need consecutive ids in the order vertical, horizontal, columns. Any
  // arrangement from 2 up selects the third: 4 columns gives min(4, 2) = 2.
  CheckRadioButton(dialog, IDC_MULTI_VERTICAL, IDC_MULTI_COLUMNS, IDC_MULTI_VERTICAL + std::min(g_PrintArrangement, 2));
  SetDlgItemInt(dialog, IDC_MULTI_N, static_cast<UINT>(g_PrintArrangement), TRUE);
  EnableWindow(GetDlgItem(dialog, IDC_MULTI_N), g_PrintArrangement >= 2);
  char text[64];
  kv_FormatLength(g_PrintSpacing, text, 0);
  SetDlgItemTextA(dialog, IDC_MULTI_SPACING, text);
  kv_FormatLengthMils(g_Preferences.PrintBorderWidth, text, 0);
  SetDlgItemTextA(dialog, IDC_MULTI_LINEWIDTH, text);
  SetBorderIcons(dialog);
  for (int bit = 0; bit < 6; ++bit)
    CheckDlgButton(dialog, kBorderIds[bit], (g_Preferences.PrintBorders & (1 << bit)) ? BST_CHECKED : BST_UNCHECKED);
  SendDlgItemMessageA(dialog, IDC_MULTI_COLOR, kPickerSetColor, static_cast<WPARAM>(g_Preferences.PrintBorderColor), 0);
}

void Accept(HWND dialog) {
  g_PrintArrangement = Arrangement(dialog);
  g_PrintSpacing = kv_PrintState().PrintVSpacing = kv_GetDlgItemLength(dialog, IDC_MULTI_SPACING) / 1000;
  // The entries are already in g_MultiPrintDocs; storing the count is what makes them the
  // remembered list.
  g_PrintLayoutCount = kv_PrintState().MultiPrintCount;
  g_Preferences.PrintBorderWidth = kv_GetDlgItemLengthMils(dialog, IDC_MULTI_LINEWIDTH);
  EndDialog(dialog, 1);
}

void ToggleBorder(HWND dialog, int bit) {
  // A click on the preview does not touch the check box, so the bit is flipped first and the
  // button is then set to match. Command goes the other way and takes the bit from the button.
  g_Preferences.PrintBorders ^= 1 << bit;
  CheckDlgButton(dialog, kBorderIds[bit], (g_Preferences.PrintBorders & (1 << bit)) ? BST_CHECKED : BST_UNCHECKED);
  Redraw(dialog, IDC_MULTI_BORDERS);
}

bool Command(HWND dialog, int id, int code) {
  switch (id) {
    case IDC_MULTI_LIST:
      if (code == LBN_SELCHANGE) FollowSelection(dialog), Redraw(dialog, IDC_MULTI_ARRANGEMENT);
      return true;
    case IDC_MULTI_SELECTALL:
    case IDC_MULTI_DESELECTALL:
      // Index -1 selects or clears all items at once. The list box sends no LBN_SELCHANGE for this
      // message, so FollowSelection is called by hand.
      SendDlgItemMessageA(dialog, IDC_MULTI_LIST, LB_SETSEL, id == IDC_MULTI_SELECTALL, -1);
      // Emptying the print list first makes FollowSelection forget the old order, so after
      // selecting everything the plots stand in list order.
      kv_PrintState().MultiPrintCount = 0;
      FollowSelection(dialog);
      Redraw(dialog, IDC_MULTI_ARRANGEMENT);
      return true;
    case IDC_MULTI_VERTICAL:
    case IDC_MULTI_HORIZONTAL:
    case IDC_MULTI_COLUMNS:
      EnableWindow(GetDlgItem(dialog, IDC_MULTI_N), id == IDC_MULTI_COLUMNS);
      Redraw(dialog, IDC_MULTI_ARRANGEMENT);
      return true;
    case IDC_MULTI_N:
      // The lower limit is enforced only when the field loses the focus. Checking while typing
      // would replace the 1 of a 12 before its second digit.
      if (code == EN_KILLFOCUS && static_cast<int>(GetDlgItemInt(dialog, id, nullptr, TRUE)) < 2) {
        MessageBeep(0xFFFFFFFF);
        SetDlgItemInt(dialog, id, 2, TRUE);
      }
      if (code == EN_CHANGE) Redraw(dialog, IDC_MULTI_ARRANGEMENT);
      return true;
    case IDC_MULTI_COLOR:
      g_Preferences.PrintBorderColor =
          static_cast<int32_t>(SendDlgItemMessageA(dialog, IDC_MULTI_COLOR, kPickerGetColor, 0, 0));
      return true;
    case IDOK: Accept(dialog); return true;
    case IDCANCEL:
      // The remembered count is not changed here, so it still holds the cleaned list's length from
      // when the dialog opened.
      kv_PrintState().MultiPrintCount = 1;
      EndDialog(dialog, 0);
      return true;
    default:
      for (int bit = 0; bit < 6; ++bit)
        if (id == kBorderIds[bit]) {
          g_Preferences.PrintBorders &= ~(1 << bit);
          if (IsDlgButtonChecked(dialog, id) == BST_CHECKED) g_Preferences.PrintBorders |= 1 << bit;
          Redraw(dialog, IDC_MULTI_BORDERS);
          return true;
        }
      return false;
  }
}

INT_PTR CALLBACK MultiplePrintDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_INITDIALOG: Init(dialog); return TRUE;
    case WM_COMMAND: return Command(dialog, LOWORD(wparam), HIWORD(wparam));
    case WM_CLOSE:
      kv_PrintState().MultiPrintCount = 1;
      EndDialog(dialog, 0);
      return TRUE;
    case WM_LBUTTONDOWN: {
      // The coordinates are taken as signed 16-bit numbers, as a mouse position can be negative.
      const POINT at{static_cast<int16_t>(LOWORD(lparam)), static_cast<int16_t>(HIWORD(lparam))};
      const RECT f = FrameOf(dialog, IDC_MULTI_BORDERS);
      if (at.x < f.left || at.x > f.right || at.y < f.top || at.y > f.bottom) return FALSE;
      // The zones overlap at their corners and the first hit wins. A click in the top left corner
      // toggles the left edge (bit 0), not the top (bit 1).
      for (int bit = 0; bit < 6; ++bit)
        if (Hits(f, bit, at)) {
          ToggleBorder(dialog, bit);
          return TRUE;
        }
      return FALSE;
    }
    case WM_DESTROY: FreeBorderIcons(dialog); return FALSE;
    // Both previews are drawn whatever part is out of date. BeginPaint marks the area as done;
    // without it Windows would keep sending WM_PAINT.
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(dialog, &ps);
      DrawArrangement(dialog, dc);
      DrawBorders(dialog, dc);
      EndPaint(dialog, &ps);
      return FALSE;
    }
    default: return FALSE;
  }
}

}  // namespace

// Returns once the dialog is closed: 1 after OK and 0 after cancel or close. DialogBoxParamA gives
// -1 when the dialog cannot be created, so callers should test for 1 and not merely for nonzero.
INT_PTR kv_MultiplePrintDialog(HWND owner) {
  return DialogBoxParamA(kv_Setup().Instance, "MULTIPLEPRINT", owner, MultiplePrintDlgProc, 0);
}

}  // namespace kv_printcommands
