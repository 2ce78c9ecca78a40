// ChooseFontA: the font families the layer can draw, the style, the size in points, the effects (strike-out,
// underline, colour) and a sample drawn in the chosen font.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

#include "comdlg/common.h"
#include "winport/base.h"
#include "winport/controls.h"
#include "winport/msgbox.h"
#include "winport/styles.h"
#include "winport/sysinfo.h"

namespace wp::comdlg {
namespace {

// The index carries the style: bit 0 is italic and 2 or more is bold, so 3 is "Bold Italic". The
// entries fill cmb2 in this order, and chosenFont, fillControls and accept all rely on it.
const char *const kStyles[4] = {"Regular", "Italic", "Bold", "Bold Italic"};
const int kSizes[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};
struct NamedColour {
  const char *name;
  COLORREF colour;
};
// A colour's position here is also its position in cmb4, which is filled in this order and not
// sorted. chosenColour indexes the table with the combo's selection.
const NamedColour kColours[] = {
    {"Black", RGB(0, 0, 0)},       {"Maroon", RGB(128, 0, 0)},    {"Green", RGB(0, 128, 0)},
    {"Olive", RGB(128, 128, 0)},   {"Navy", RGB(0, 0, 128)},      {"Purple", RGB(128, 0, 128)},
    {"Teal", RGB(0, 128, 128)},    {"Gray", RGB(128, 128, 128)},  {"Silver", RGB(192, 192, 192)},
    {"Red", RGB(255, 0, 0)},       {"Lime", RGB(0, 255, 0)},      {"Yellow", RGB(255, 255, 0)},
    {"Blue", RGB(0, 0, 255)},      {"Fuchsia", RGB(255, 0, 255)}, {"Aqua", RGB(0, 255, 255)},
    {"White", RGB(255, 255, 255)},
};

// The state of one dialog run, held on ChooseFontA's stack. cf is the caller's own record; sample
// belongs to the dialog and is deleted when a new sample replaces it or the window goes away.
struct FontDialog {
  CHOOSEFONTA *cf;
  int pixelsPerInch;
  HFONT sample = nullptr;
};

// a * b / c rounded to the nearest integer.
int scaled(int a, int b, int c) {
  // The product is widened so that it cannot overflow an int. Half the divisor is added away from
  // zero before the truncating division: 12 points at 96 pixels per inch give (1152 + 36) / 72 =
  // 16. The divisor must be positive.
  const long long product = static_cast<long long>(a) * b;
  return static_cast<int>((product + (product >= 0 ? c / 2 : -c / 2)) / c);
}

// A family can be reported once for each character set it supports; the set keeps one copy of its
// name. Returning 1 keeps the enumeration going.
int CALLBACK collectFamily(const LOGFONTA *lf, const TEXTMETRICA *, DWORD, LPARAM param) {
  reinterpret_cast<std::set<std::string> *>(param)->insert(lf->lfFaceName);
  return 1;
}

// Selects the item with the text; the selection stays when there is none.
void select(HWND dlg, int id, const char *text) {
  // A start index of -1 searches the whole list. The match covers the full text but ignores case,
  // so a face name in other capitals is still found.
  const LRESULT at =
      SendDlgItemMessageA(dlg, id, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text));
  if (at >= 0) SendDlgItemMessageA(dlg, id, CB_SETCURSEL, static_cast<WPARAM>(at), 0);
}

int selection(HWND dlg, int id) { return static_cast<int>(SendDlgItemMessageA(dlg, id, CB_GETCURSEL, 0, 0)); }

// The text of a list combo's selected item; empty when none is selected.
std::string selectedText(HWND dlg, int id) {
  const int at = selection(dlg, id);
  if (at < 0) return {};
  // The reported length leaves out the terminating NUL, so one more byte is reserved for
  // CB_GETLBTEXT to write it. The resize afterwards drops that byte again.
  std::string text(static_cast<size_t>(SendDlgItemMessageA(dlg, id, CB_GETLBTEXTLEN, at, 0)) + 1, '\0');
  SendDlgItemMessageA(dlg, id, CB_GETLBTEXT, at, reinterpret_cast<LPARAM>(text.data()));
  text.resize(std::strlen(text.c_str()));
  return text;
}

// The font the controls describe.
LOGFONTA chosenFont(const FontDialog &d, HWND dlg, int &points) {
  // Starting from the caller's font keeps the fields that no control shows, such as escapement and
  // quality. Without CF_EFFECTS that includes its underline and strike-out.
  LOGFONTA lf = d.cf->lpLogFont ? *d.cf->lpLogFont : LOGFONTA{};
  const std::string face = selectedText(dlg, cmb1);
  std::snprintf(lf.lfFaceName, sizeof lf.lfFaceName, "%s", face.c_str());
  // No selection gives -1, which is raised to 0 and so means Regular.
  const int style = std::max(0, selection(dlg, cmb2));
  lf.lfWeight = style >= 2 ? FW_BOLD : FW_NORMAL;
  lf.lfItalic = (style & 1) ? 1 : 0;
  // With no size selected the text is empty and atoi gives 0, which accept refuses.
  points = std::atoi(selectedText(dlg, cmb3).c_str());
  // A negative height asks for the character height without internal leading, which is what a
  // point size measures. There are 72 points to an inch, so 12 points at 96 pixels per inch become
  // -16.
  lf.lfHeight = -scaled(points, d.pixelsPerInch, 72);
  lf.lfWidth = 0;
  lf.lfCharSet = ANSI_CHARSET;
  if (d.cf->Flags & CF_EFFECTS) {
    lf.lfUnderline = IsDlgButtonChecked(dlg, chx2) == BST_CHECKED;
    lf.lfStrikeOut = IsDlgButtonChecked(dlg, chx1) == BST_CHECKED;
  }
  return lf;
}

// Falls back on the colour in the caller's record when cmb4 has no selection within the table.
COLORREF chosenColour(const FontDialog &d, HWND dlg) {
  const int at = selection(dlg, cmb4);
  return at >= 0 && at < static_cast<int>(std::size(kColours)) ? kColours[at].colour : d.cf->rgbColors;
}

// Rebuilds the sample from the controls' present state. The redraw that WM_SETFONT asks for brings
// a WM_CTLCOLORSTATIC to fontProc, which is how a new colour reaches the sample too, although the
// font itself carries no colour.
void updateSample(FontDialog &d, HWND dlg) {
  int points;
  const LOGFONTA lf = chosenFont(d, dlg, points);
  if (d.sample) DeleteObject(d.sample);
  d.sample = CreateFontIndirectA(&lf);
  if (HWND sample = GetDlgItem(dlg, stc5)) SendMessageA(sample, WM_SETFONT, reinterpret_cast<WPARAM>(d.sample), TRUE);
}

void fillControls(FontDialog &d, HWND dlg) {
  CHOOSEFONTA *cf = d.cf;
  std::set<std::string> families;
  LOGFONTA all{};
  // DEFAULT_CHARSET with an empty face name enumerates the families of every character set.
  all.lfCharSet = DEFAULT_CHARSET;
  HDC screen = GetDC(nullptr);
  EnumFontFamiliesExA(screen, &all, collectFamily, reinterpret_cast<LPARAM>(&families), 0);
  ReleaseDC(nullptr, screen);
  // cmb1 sorts its own items, so a family is selected by its text below and never by its place in
  // this set.
  for (const std::string &f : families)
    SendDlgItemMessageA(dlg, cmb1, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(f.c_str()));
  for (const char *s : kStyles) SendDlgItemMessageA(dlg, cmb2, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
  const bool limited = (cf->Flags & CF_LIMITSIZE) != 0;
  for (int size : kSizes) {
    if (limited && (size < cf->nSizeMin || size > cf->nSizeMax)) continue;
    SendDlgItemMessageA(dlg, cmb3, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(std::to_string(size).c_str()));
  }
  for (const NamedColour &c : kColours)
    SendDlgItemMessageA(dlg, cmb4, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(c.name));
  if (!(cf->Flags & CF_EFFECTS))
    for (int id : {grp1, chx1, chx2, stc4, cmb4}) ShowWindow(GetDlgItem(dlg, id), SW_HIDE);
  if (!(cf->Flags & CF_APPLY)) ShowWindow(GetDlgItem(dlg, psh3), SW_HIDE);
  if (!(cf->Flags & CF_SHOWHELP)) ShowWindow(GetDlgItem(dlg, pshHelp), SW_HIDE);
  // The initial choice: the caller's font, else the first family, regular, 10 points.
  SendDlgItemMessageA(dlg, cmb1, CB_SETCURSEL, 0, 0);
  SendDlgItemMessageA(dlg, cmb2, CB_SETCURSEL, 0, 0);
  // select works on items already present, so the sizes must have been added before this.
  select(dlg, cmb3, "10");
  if ((cf->Flags & CF_INITTOLOGFONTSTRUCT) && cf->lpLogFont) {
    const LOGFONTA &lf = *cf->lpLogFont;
    select(dlg, cmb1, lf.lfFaceName);
    // The bold and italic parts add up to an index into kStyles: weight 700 with italic gives 2 +
    // 1 = 3. Weights below FW_BOLD, such as 600, show as not bold.
    SendDlgItemMessageA(dlg, cmb2, CB_SETCURSEL, (lf.lfWeight >= FW_BOLD ? 2 : 0) + (lf.lfItalic ? 1 : 0), 0);
    if (lf.lfHeight != 0) {
      const int height = lf.lfHeight < 0 ? -lf.lfHeight : lf.lfHeight;
      // The inverse of the step in chosenFont: a height of -16 at 96 pixels per inch gives (1152 +
      // 48) / 96 = 12 points.
      const std::string points = std::to_string(scaled(height, 72, d.pixelsPerInch));
      // A size missing from the list is appended so that it can be selected: a height of -17 at 96
      // pixels per inch gives 13, which kSizes lacks. This ignores the caller's limits; accept
      // checks them on OK.
      if (SendDlgItemMessageA(dlg, cmb3, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                              reinterpret_cast<LPARAM>(points.c_str())) < 0)
        SendDlgItemMessageA(dlg, cmb3, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(points.c_str()));
      select(dlg, cmb3, points.c_str());
    }
    CheckDlgButton(dlg, chx1, lf.lfStrikeOut ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(dlg, chx2, lf.lfUnderline ? BST_CHECKED : BST_UNCHECKED);
  }
  // Comes after the caller's font so that a style name, when it matches one of kStyles, wins over
  // the font's weight and italic.
  if ((cf->Flags & CF_USESTYLE) && cf->lpszStyle) select(dlg, cmb2, cf->lpszStyle);
  SendDlgItemMessageA(dlg, cmb4, CB_SETCURSEL, 0, 0);
  // Only the low 24 bits hold red, green and blue, so the top byte is masked off before comparing.
  // Without a match the first entry, Black, stays selected.
  for (size_t i = 0; i < std::size(kColours); ++i)
    if (kColours[i].colour == (cf->rgbColors & 0xFFFFFF)) SendDlgItemMessageA(dlg, cmb4, CB_SETCURSEL, i, 0);
  // Must come last, since it reads every combo. Setting a selection by message sends no
  // CBN_SELCHANGE, so nothing else would draw the first sample.
  updateSample(d, dlg);
}

// OK: checks the size and fills the caller's record.
void accept(FontDialog &d, HWND dlg) {
  CHOOSEFONTA *cf = d.cf;
  int points;
  const LOGFONTA lf = chosenFont(d, dlg, points);
  if (points <= 0 || ((cf->Flags & CF_LIMITSIZE) && (points < cf->nSizeMin || points > cf->nSizeMax))) {
    char text[80];
    std::snprintf(text, sizeof text, "Size must be between %d and %d points.",
                  (cf->Flags & CF_LIMITSIZE) ? cf->nSizeMin : 1, (cf->Flags & CF_LIMITSIZE) ? cf->nSizeMax : 1638);
    MessageBoxA(dlg, text, "Font", MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  if (lf.lfFaceName[0] == '\0') {
    MessageBoxA(dlg, "There is no font with that name.\nChoose a font from the list of fonts.", "Font",
                MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  *cf->lpLogFont = lf;
  // The record counts in tenths of a point: 12 points are stored as 120.
  cf->iPointSize = points * 10;
  if (cf->Flags & CF_EFFECTS) cf->rgbColors = chosenColour(d, dlg);
  const int style = std::max(0, selection(dlg, cmb2));
  cf->nFontType = static_cast<WORD>(SCREEN_FONTTYPE | (style >= 2 ? BOLD_FONTTYPE : REGULAR_FONTTYPE) |
                                    ((style & 1) ? ITALIC_FONTTYPE : 0));
  // The caller's buffer must have room for the longest name, "Bold Italic", which takes 12 bytes
  // with its NUL.
  if ((cf->Flags & CF_USESTYLE) && cf->lpszStyle) std::strcpy(cf->lpszStyle, kStyles[style]);
  EndDialog(dlg, IDOK);
}

INT_PTR CALLBACK fontProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_INITDIALOG) {
    FontDialog *d = reinterpret_cast<FontDialog *>(lParam);
    // The state is attached before the controls are filled, so that messages sent to the dialog
    // meanwhile find it through stateOf.
    attach(dlg, d);
    fillControls(*d, dlg);
    // The hook sees WM_INITDIALOG after the controls are filled, so it can change them. It gets
    // the caller's record as lParam, and its answer decides whether the system sets the default
    // focus.
    if (d->cf->Flags & CF_ENABLEHOOK)
      return static_cast<INT_PTR>(callHook(d->cf->lpfnHook, dlg, msg, wParam, reinterpret_cast<LPARAM>(d->cf)));
    return TRUE;
  }
  FontDialog *d = stateOf<FontDialog>(dlg);
  // Some messages, such as WM_SETFONT, arrive before WM_INITDIALOG, when no state is attached yet.
  if (!d) return FALSE;
  // The hook goes first for later messages, and a nonzero answer ends the handling here. A click
  // on psh3 has no branch below, so acting on it is left to the hook.
  if ((d->cf->Flags & CF_ENABLEHOOK) && callHook(d->cf->lpfnHook, dlg, msg, wParam, lParam)) return TRUE;
  switch (msg) {
    // Lets a hook or another window ask for the font as the controls describe it now, without
    // closing the dialog or storing anything in the caller's record.
    case WM_CHOOSEFONT_GETLOGFONT: {
      int points;
      if (lParam) *reinterpret_cast<LOGFONTA *>(lParam) = chosenFont(*d, dlg, points);
      return TRUE;
    }
    case WM_COMMAND: {
      const int id = LOWORD(wParam), code = HIWORD(wParam);
      if (id == IDOK)
        accept(*d, dlg);
      else if (id == IDCANCEL)
        EndDialog(dlg, IDCANCEL);
      else if (id == pshHelp)
        requestHelp(dlg, d->cf->hwndOwner, d->cf);
      else if ((id == cmb1 || id == cmb2 || id == cmb3 || id == cmb4) && code == CBN_SELCHANGE)
        updateSample(*d, dlg);
      else if ((id == chx1 || id == chx2) && code == BN_CLICKED)
        updateSample(*d, dlg);
      return TRUE;
    }
    case WM_CTLCOLORSTATIC:
      // Only the sample takes the chosen colour; the other static controls keep the system's. The
      // transparent mode lets the returned face-coloured brush show behind the letters.
      if (reinterpret_cast<HWND>(lParam) == GetDlgItem(dlg, stc5)) {
        SetTextColor(reinterpret_cast<HDC>(wParam), chosenColour(*d, dlg));
        SetBkMode(reinterpret_cast<HDC>(wParam), TRANSPARENT);
        return reinterpret_cast<INT_PTR>(GetSysColorBrush(COLOR_BTNFACE));
      }
      return FALSE;
    case WM_NCDESTROY:
      if (d->sample) DeleteObject(d->sample);
      d->sample = nullptr;
      return FALSE;
    default: return FALSE;
  }
}

// Positions and sizes are in dialog units, and a combo's height includes its dropped list. Each
// label stands just before its combo because its access key moves the focus to the next control.
// cmb2 and cmb4 must stay unsorted, since their selections are used as table indexes.
TemplateBuilder fontTemplate() {
  TemplateBuilder t(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 0, 0, 264, 180, "Font");
  t.add(Control::Static, stc1, "&Font:", SS_LEFT, 7, 7, 98, 9);
  t.add(Control::ComboBox, cmb1, "", CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL | WS_TABSTOP, 7, 18, 98, 120);
  t.add(Control::Static, stc2, "Font st&yle:", SS_LEFT, 110, 7, 74, 9);
  t.add(Control::ComboBox, cmb2, "", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 110, 18, 74, 80);
  t.add(Control::Static, stc3, "&Size:", SS_LEFT, 189, 7, 30, 9);
  t.add(Control::ComboBox, cmb3, "", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 189, 18, 30, 120);
  t.add(Control::Button, IDOK, "OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 224, 18, 35, 14);
  t.add(Control::Button, IDCANCEL, "Cancel", BS_PUSHBUTTON | WS_TABSTOP, 224, 35, 35, 14);
  t.add(Control::Button, psh3, "&Apply", BS_PUSHBUTTON | WS_TABSTOP, 224, 52, 35, 14);
  t.add(Control::Button, pshHelp, "&Help", BS_PUSHBUTTON | WS_TABSTOP, 224, 69, 35, 14);
  t.add(Control::Button, grp1, "Effects", BS_GROUPBOX, 7, 40, 98, 72);
  t.add(Control::Button, chx1, "Stri&keout", BS_AUTOCHECKBOX | WS_TABSTOP, 13, 52, 80, 10);
  t.add(Control::Button, chx2, "&Underline", BS_AUTOCHECKBOX | WS_TABSTOP, 13, 66, 80, 10);
  t.add(Control::Static, stc4, "&Color:", SS_LEFT, 13, 81, 30, 9);
  t.add(Control::ComboBox, cmb4, "", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 13, 92, 82, 100);
  t.add(Control::Button, grp2, "Sample", BS_GROUPBOX, 110, 40, 109, 72);
  t.add(Control::Static, stc5, "AaBbYyZz", SS_CENTER | SS_NOPREFIX, 116, 52, 97, 54);
  return t;
}

}  // namespace
}  // namespace wp::comdlg

using namespace wp::comdlg;

extern "C" BOOL WINAPI ChooseFontA(LPCHOOSEFONTA lpcf) {
  setError(0);
  if (!lpcf || !sizeAccepted(lpcf->lStructSize, {sizeof(CHOOSEFONTA)})) return FALSE;
  if (!lpcf->lpLogFont) {
    setError(CDERR_INITIALIZATION);
    return FALSE;
  }
  if ((lpcf->Flags & CF_ENABLEHOOK) && !lpcf->lpfnHook) {
    setError(CDERR_NOHOOK);
    return FALSE;
  }
  if ((lpcf->Flags & CF_LIMITSIZE) && lpcf->nSizeMax < lpcf->nSizeMin) {
    setError(CFERR_MAXLESSTHANMIN);
    return FALSE;
  }
  HDC screen = GetDC(nullptr);
  // Heights come out in the pixels of the device the font is meant for: the printer's when the
  // caller asks for printer fonts and gives its context, else the screen's.
  HDC measure = (lpcf->Flags & CF_PRINTERFONTS) && lpcf->hDC ? lpcf->hDC : screen;
  FontDialog d{lpcf, GetDeviceCaps(measure, LOGPIXELSY)};
  ReleaseDC(nullptr, screen);
  // pixelsPerInch is a divisor when fillControls turns a height into points, so it must not be 0.
  if (d.pixelsPerInch <= 0) d.pixelsPerInch = 96;
  TemplateBuilder t = fontTemplate();
  const bool custom = (lpcf->Flags & CF_ENABLETEMPLATE) != 0;
  // d is a local that the dialog reaches through a pointer, so it has to live until runDialog
  // returns. Any result but IDOK, such as a cancel, gives FALSE.
  return runDialog(custom, lpcf->hInstance, lpcf->lpTemplateName, t, lpcf->hwndOwner, fontProc,
                   reinterpret_cast<LPARAM>(&d)) == IDOK;
}
