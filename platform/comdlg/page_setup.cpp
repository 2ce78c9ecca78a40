// PageSetupDlgA: paper, orientation and margins, with a picture of the page that a paint hook may draw, or the
// default printer's paper and minimum margins without a dialog (PSD_RETURNDEFAULT). Sizes are in thousandths of an
// inch or hundredths of a millimetre, as the caller's flags say (millimetres when they say neither).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "comdlg/common.h"
#include "comdlg/printer.h"
#include "winport/base.h"
#include "winport/controls.h"
#include "winport/input.h"
#include "winport/memory.h"
#include "winport/msgbox.h"
#include "winport/styles.h"

namespace wp::comdlg {
namespace {

// The state of one call, held on PageSetupDlgA's stack. mode is a working copy that accept
// replaces only when the entries pass its checks, while psd is the caller's own record.
struct PageSetup {
  PAGESETUPDLGA *psd;
  DEVMODEA mode;
  bool inches;
};

// showMargins, readMargins and pageTemplate walk this table with the same index as marginField, so
// the two orders must agree.
constexpr int kMarginIds[4] = {edt4, edt5, edt6, edt7};  // left, top, right, bottom

// A length in tenths of a millimetre in the record's units.
LONG toUnits(int tenthsMm, bool inches) {
  // An inch is 254 tenths of a millimetre. A width of 2100 gives 8268 thousandths of an inch after
  // rounding, or exactly 21000 hundredths of a millimetre.
  return inches ? static_cast<LONG>(std::lround(tenthsMm * 1000.0 / 254.0)) : static_cast<LONG>(tenthsMm * 10);
}

POINT paperSize(const DEVMODEA &mode, bool inches) {
  POINT p{toUnits(mode.dmPaperWidth, inches), toUnits(mode.dmPaperLength, inches)};
  // The width and length in the mode describe the upright sheet, and landscape swaps them here. A
  // sheet of 2100 by 2970 thus becomes 29700 by 21000 in hundredths of a millimetre.
  if (mode.dmOrientation == DMORIENT_LANDSCAPE) std::swap(p.x, p.y);
  return p;
}

// The default margins: one inch, or 25 mm.
RECT defaultMargins(bool inches) {
  const LONG m = inches ? 1000 : 2500;
  return RECT{m, m, m, m};
}

// Lets the margin loops treat the four sides as an array. The pointer leads into r itself, so
// writing through it changes the caller's rectangle; i must be 0 to 3.
LONG *marginField(RECT &r, int i) {
  LONG *fields[4] = {&r.left, &r.top, &r.right, &r.bottom};
  return fields[i];
}

// The margin edits show millimetres or inches with two decimals.
void showMargins(HWND dlg, RECT margins, bool inches) {
  for (int i = 0; i < 4; ++i) {
    char text[32];
    // The divisor turns record units into whole inches or millimetres: 1000 shows as "1.00" and
    // 2500 as "25.00".
    std::snprintf(text, sizeof text, "%.2f", *marginField(margins, i) / (inches ? 1000.0 : 100.0));
    SetDlgItemTextA(dlg, kMarginIds[i], text);
  }
}

// Margins are stored one by one, so after a false return the sides before the bad one are already
// replaced and the rest keep their old values. paintSample makes use of this, while accept
// discards the result.
bool readMargins(HWND dlg, bool inches, RECT &margins) {
  for (int i = 0; i < 4; ++i) {
    const std::string text = itemText(dlg, kMarginIds[i]);
    char *end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    // The whole text must be a number, so "1in" fails at the "i". Writing the test as !(v >= 0)
    // also turns away NaN, and the upper bound keeps the scaled value, at most 100,000,000, within
    // a LONG.
    if (text.empty() || *end != '\0' || !(v >= 0) || v > 100000) return false;
    *marginField(margins, i) = static_cast<LONG>(std::lround(v * (inches ? 1000.0 : 100.0)));
  }
  return true;
}

// The paper and orientation the dialog shows now.
DEVMODEA shownMode(const PageSetup &s, HWND dlg) {
  int count;
  const Paper *list = papers(count);
  // cmb2 is filled in the order of the paper table and is not sorted, so its selection is an index
  // into that table.
  const int at = static_cast<int>(SendDlgItemMessageA(dlg, cmb2, CB_GETCURSEL, 0, 0));
  DEVMODEA mode = s.mode;
  // Without a selection, as when the mode's paper is not in the table, the paper in s.mode stays
  // in force.
  if (at >= 0 && at < count) {
    mode.dmPaperSize = list[at].id;
    mode.dmPaperWidth = list[at].width;
    mode.dmPaperLength = list[at].length;
  }
  mode.dmOrientation = IsDlgButtonChecked(dlg, rad2) == BST_CHECKED ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
  return mode;
}

// The page picture of the paper and orientation shown: the hook may draw each part (a TRUE answer), else the dialog
// draws it.
void paintSample(PageSetup &s, HWND dlg) {
  HWND frame = GetDlgItem(dlg, rct1);
  if (!frame) return;
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(dlg, &ps);
  RECT area;
  GetWindowRect(frame, &area);
  // Treats the rectangle's two corners as two points and moves them from screen to dialog
  // coordinates, which the painting below uses.
  MapWindowPoints(nullptr, dlg, reinterpret_cast<POINT *>(&area), 2);
  const DEVMODEA mode = shownMode(s, dlg);
  const POINT paper = paperSize(mode, s.inches);
  // The smaller ratio makes the whole sheet fit with its proportions kept. For an area of 200 by
  // 200 and a paper of 8500 by 11000 the height decides: the scale is about 0.0182, w is 154 and
  // the page starts 23 pixels in from the left.
  const double scale = std::min((area.right - area.left) / double(paper.x), (area.bottom - area.top) / double(paper.y));
  const int w = static_cast<int>(paper.x * scale), h = static_cast<int>(paper.y * scale);
  RECT page{area.left + (area.right - area.left - w) / 2, area.top + (area.bottom - area.top - h) / 2, 0, 0};
  page.right = page.left + w;
  page.bottom = page.top + h;
  // The record's margins stand in for the sides that cannot be read, for instance while the user
  // is halfway through typing a number.
  RECT margins = s.psd->rtMargin;
  readMargins(dlg, s.inches, margins);
  RECT inner{page.left + static_cast<LONG>(margins.left * scale), page.top + static_cast<LONG>(margins.top * scale),
             page.right - static_cast<LONG>(margins.right * scale),
             page.bottom - static_cast<LONG>(margins.bottom * scale)};
  const bool hooked =
      (s.psd->Flags & PSD_ENABLEPAGEPAINTHOOK) && s.psd->lpfnPagePaintHook && !(s.psd->Flags & PSD_DISABLEPAGEPAINTING);
  // Offers one part of the picture to the hook, and is false when no hook takes part, so that the
  // dialog draws the part itself.
  auto ask = [&](UINT msg, RECT *r) {
    return hooked && s.psd->lpfnPagePaintHook(dlg, msg, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(r));
  };
  // The low word names the paper and the high word the orientation, 1 for landscape.
  const WPARAM kind = MAKELONG(mode.dmPaperSize, mode.dmOrientation == DMORIENT_LANDSCAPE ? 0x0001 : 0x0000);
  // A nonzero answer to this first message leaves out all the drawing steps below, including the
  // later questions to the hook.
  if (!(hooked && s.psd->lpfnPagePaintHook(dlg, WM_PSD_PAGESETUPDLG, kind, reinterpret_cast<LPARAM>(s.psd)))) {
    if (!ask(WM_PSD_FULLPAGERECT, &page)) {
      FillRect(dc, &page, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
      FrameRect(dc, &page, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    }
    // The hook gets a copy, so changing it does not move the page. The answers for this part and
    // for the text part are ignored because the dialog draws nothing of its own there.
    RECT minimum = page;
    ask(WM_PSD_MINMARGINRECT, &minimum);
    if (!ask(WM_PSD_MARGINRECT, &inner)) FrameRect(dc, &inner, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
    ask(WM_PSD_GREEKTEXTRECT, &inner);
  }
  EndPaint(dlg, &ps);
}

// Everything is checked against the paper shown now, not the one the dialog opened with, and
// nothing is stored until all of it passes. The sums must stay below the paper size: on a paper
// 21000 wide, left and right margins of 10500 each leave no room and are refused.
void accept(PageSetup &s, HWND dlg) {
  RECT margins{};
  const DEVMODEA mode = shownMode(s, dlg);
  const POINT paper = paperSize(mode, s.inches);
  const RECT &least = s.psd->rtMinMargin;
  if (!readMargins(dlg, s.inches, margins) || margins.left < least.left || margins.top < least.top ||
      margins.right < least.right || margins.bottom < least.bottom || margins.left + margins.right >= paper.x ||
      margins.top + margins.bottom >= paper.y) {
    MessageBoxA(dlg, "The margins overlap or fall outside the page.\nEnter smaller margins.", "Page Setup",
                MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  // The paper goes into the working copy; PageSetupDlgA writes it to the caller's handles once the
  // dialog has closed.
  s.mode = mode;
  s.psd->rtMargin = margins;
  EndDialog(dlg, IDOK);
}

INT_PTR CALLBACK pageProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_INITDIALOG) {
    PageSetup *s = reinterpret_cast<PageSetup *>(lParam);
    attach(dlg, s);
    int count;
    const Paper *list = papers(count);
    for (int i = 0; i < count; ++i) {
      SendDlgItemMessageA(dlg, cmb2, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(list[i].name));
      // Each item's index equals i because the combo is unsorted and starts empty. A paper missing
      // from the table leaves the combo without a selection.
      if (list[i].id == s->mode.dmPaperSize) SendDlgItemMessageA(dlg, cmb2, CB_SETCURSEL, static_cast<WPARAM>(i), 0);
    }
    CheckRadioButton(dlg, rad1, rad2, s->mode.dmOrientation == DMORIENT_LANDSCAPE ? rad2 : rad1);
    showMargins(dlg, s->psd->rtMargin, s->inches);
    ShowWindow(GetDlgItem(dlg, rct1), SW_HIDE);  // a place the dialog paints
    const DWORD flags = s->psd->Flags;
    // Disabled controls still show their values, and accept and paintSample still read them, so
    // the margins in force are checked even when the user cannot edit them.
    if (flags & PSD_DISABLEMARGINS)
      for (int id : kMarginIds) EnableWindow(GetDlgItem(dlg, id), FALSE);
    if (flags & PSD_DISABLEORIENTATION)
      for (int id : {rad1, rad2}) EnableWindow(GetDlgItem(dlg, id), FALSE);
    if (flags & PSD_DISABLEPAPER) EnableWindow(GetDlgItem(dlg, cmb2), FALSE);
    if (!(flags & PSD_SHOWHELP)) ShowWindow(GetDlgItem(dlg, pshHelp), SW_HIDE);
    // The hook comes last in the set-up so that it finds the controls filled and can change them.
    if (flags & PSD_ENABLEPAGESETUPHOOK)
      return static_cast<INT_PTR>(
          callHook(s->psd->lpfnPageSetupHook, dlg, msg, wParam, reinterpret_cast<LPARAM>(s->psd)));
    return TRUE;
  }
  PageSetup *s = stateOf<PageSetup>(dlg);
  if (!s) return FALSE;
  if ((s->psd->Flags & PSD_ENABLEPAGESETUPHOOK) && callHook(s->psd->lpfnPageSetupHook, dlg, msg, wParam, lParam))
    return TRUE;
  switch (msg) {
    case WM_PAINT: paintSample(*s, dlg); return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK: accept(*s, dlg); break;
        case IDCANCEL: EndDialog(dlg, IDCANCEL); break;
        case pshHelp: requestHelp(dlg, s->psd->hwndOwner, s->psd); break;
        default:
          // A change of margin, paper or orientation only marks the dialog for repainting; the
          // WM_PAINT that follows reads the controls afresh. The background is erased because the
          // new page may cover less than the old one.
          if (HIWORD(wParam) == EN_CHANGE || HIWORD(wParam) == CBN_SELCHANGE || HIWORD(wParam) == BN_CLICKED)
            InvalidateRect(dlg, nullptr, TRUE);
          break;
      }
      return TRUE;
    default: return FALSE;
  }
}

TemplateBuilder pageTemplate(bool inches) {
  TemplateBuilder t(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 0, 0, 250, 200, "Page Setup");
  t.add(Control::Static, rct1, "", SS_LEFT, 80, 5, 90, 80);
  t.add(Control::Button, grp2, "Paper", BS_GROUPBOX, 7, 90, 236, 30);
  t.add(Control::Static, stc2, "Si&ze:", SS_LEFT, 14, 104, 25, 8);
  t.add(Control::ComboBox, cmb2, "", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 42, 102, 100, 80);
  t.add(Control::Button, grp1, "Orientation", BS_GROUPBOX, 7, 124, 80, 44);
  // WS_GROUP starts the group that rad2 belongs to, so checking one of the two buttons clears the
  // other.
  t.add(Control::Button, rad1, "P&ortrait", BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 14, 137, 66, 10);
  t.add(Control::Button, rad2, "L&andscape", BS_AUTORADIOBUTTON, 14, 151, 66, 10);
  t.add(Control::Button, grp4, inches ? "Margins (inches)" : "Margins (millimeters)", BS_GROUPBOX, 93, 124, 150, 44);
  const char *labels[4] = {"&Left:", "&Top:", "&Right:", "&Bottom:"};
  for (int i = 0; i < 4; ++i) {
    // Lays the margins out in two columns and two rows: left (98, 137), top (170, 137), right (98,
    // 151) and bottom (170, 151). Each edit starts 30 units to the right of its label.
    const short x = static_cast<short>(i % 2 ? 170 : 98), y = static_cast<short>(i < 2 ? 137 : 151);
    t.add(Control::Static, -1, labels[i], SS_LEFT, x, static_cast<short>(y + 2), 28, 8);
    t.add(Control::Edit, kMarginIds[i], "", ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, static_cast<short>(x + 30), y, 36,
          12);
  }
  t.add(Control::Button, IDOK, "OK", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 80, 178, 50, 14);
  t.add(Control::Button, IDCANCEL, "Cancel", BS_PUSHBUTTON | WS_TABSTOP, 136, 178, 50, 14);
  t.add(Control::Button, pshHelp, "&Help", BS_PUSHBUTTON | WS_TABSTOP, 192, 178, 50, 14);
  return t;
}

}  // namespace
}  // namespace wp::comdlg

using namespace wp::comdlg;

extern "C" BOOL WINAPI PageSetupDlgA(LPPAGESETUPDLGA lppsd) {
  setError(0);
  if (!lppsd || !sizeAccepted(lppsd->lStructSize, {sizeof(PAGESETUPDLGA)})) return FALSE;
  // A hook flag without its function is refused before anything in the caller's record is changed.
  if (((lppsd->Flags & PSD_ENABLEPAGESETUPHOOK) && !lppsd->lpfnPageSetupHook) ||
      ((lppsd->Flags & PSD_ENABLEPAGEPAINTHOOK) && !lppsd->lpfnPagePaintHook)) {
    setError(CDERR_NOHOOK);
    return FALSE;
  }
  const bool inches = (lppsd->Flags & PSD_INTHOUSANDTHSOFINCHES) != 0;
  // Writes the assumed unit back, so that the caller and its hooks can tell from the flags how to
  // read the sizes.
  if (!inches) lppsd->Flags |= PSD_INHUNDREDTHSOFMILLIMETERS;
  // The printer draws to the edge of the paper: its minimum margins are 0.
  if (!(lppsd->Flags & PSD_MINMARGINS)) lppsd->rtMinMargin = RECT{0, 0, 0, 0};
  // The margins must be set before the dialog runs, since pageProc shows them and paintSample
  // falls back on them.
  if (!(lppsd->Flags & PSD_MARGINS)) lppsd->rtMargin = defaultMargins(inches);
  PageSetup s{lppsd, {}, inches};
  if (!readDevMode(lppsd->hDevMode, s.mode)) return FALSE;
  if (lppsd->Flags & PSD_RETURNDEFAULT) {
    // A request for defaults must come with both handles null, because this call supplies them.
    if (lppsd->hDevMode || lppsd->hDevNames) {
      setError(PDERR_RETDEFFAILURE);
      return FALSE;
    }
  } else {
    TemplateBuilder t = pageTemplate(inches);
    if (runDialog((lppsd->Flags & PSD_ENABLEPAGESETUPTEMPLATE) != 0, lppsd->hInstance, lppsd->lpPageSetupTemplateName,
                  t, lppsd->hwndOwner, pageProc, reinterpret_cast<LPARAM>(&s)) != IDOK)
      return FALSE;
  }
  // Reached with the defaults or after OK, never after a cancel, so a cancelled dialog leaves the
  // caller's handles as they were.
  if (!storeSettings(s.mode, lppsd->hDevMode, lppsd->hDevNames)) return FALSE;
  // Worked out from the final mode, so landscape gives the swapped size.
  lppsd->ptPaperSize = paperSize(s.mode, inches);
  return TRUE;
}
