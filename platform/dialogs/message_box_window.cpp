// The window of a message box: a dialog built in memory whose procedure lays out the icon glyph, the text (DrawTextA
// with the message font) and a centred row of push buttons, and ends the dialog with the button pressed. The box
// stays within the work area: a word wider than a line breaks, and a text too tall shows its start and its end.
#include <algorithm>
#include <cstring>
#include <string>

#include "dialogs/dialog_state.h"
#include "dialogs/message_box.h"
#include "winport/base.h"
#include "winport/controls.h"
#include "winport/gdi.h"
#include "winport/input.h"
#include "winport/styles.h"
#include "winport/sysinfo.h"

namespace wp::dialogs {
namespace {

constexpr int kMargin = 12;
constexpr int kGlyph = 32;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 23;
constexpr int kButtonGap = 6;
constexpr int kMaxTextWidth = 420;
constexpr UINT kTextFlags = DT_LEFT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX;
constexpr char kCut[] = "\n...\n";  // between the start and the end of a text too tall for the screen

// What the box procedure keeps: the box, its message font, the text it shows and where.
struct BoxWindow {
  const WINPORT_MESSAGEBOX *box = nullptr;
  HFONT font = nullptr;
  std::string shown;
  RECT text{};
};

LPCSTR buttonText(int id) {
  switch (id) {
    case IDOK: return "OK";
    case IDCANCEL: return "Cancel";
    case IDABORT: return "&Abort";
    case IDRETRY: return "&Retry";
    case IDIGNORE: return "&Ignore";
    case IDYES: return "&Yes";
    case IDNO: return "&No";
    case IDTRYAGAIN: return "&Try Again";
    case IDCONTINUE: return "&Continue";
    default: return "Help";
  }
}

// The glyph of an icon kind: its colour and letter; no glyph for boxes without icon.
bool glyphOf(UINT type, COLORREF &colour, char &letter) {
  switch (type & MB_ICONMASK) {
    case MB_ICONHAND: colour = RGB(0xC0, 0x10, 0x10), letter = 'X'; return true;
    case MB_ICONQUESTION: colour = RGB(0x10, 0x40, 0xC0), letter = '?'; return true;
    case MB_ICONEXCLAMATION: colour = RGB(0xE0, 0xB0, 0x00), letter = '!'; return true;
    case MB_ICONASTERISK: colour = RGB(0x10, 0x40, 0xC0), letter = 'i'; return true;
    default: return false;
  }
}

BoxWindow *boxWindowOf(HWND dlg) { return reinterpret_cast<BoxWindow *>(GetWindowLongPtrA(dlg, DWLP_USER)); }

HFONT messageFont() {
  NONCLIENTMETRICSA metrics{};
  metrics.cbSize = sizeof metrics;
  SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
  return CreateFontIndirectA(&metrics.lfMessageFont);
}

// The rectangle of a text at the origin, wrapped at the widest line the box allows.
RECT measureText(HWND dlg, const BoxWindow &w, const std::string &text) {
  RECT r{0, 0, kMaxTextWidth, 0};
  HDC dc = GetDC(dlg);
  HGDIOBJ old = SelectObject(dc, w.font);
  DrawTextA(dc, text.c_str(), -1, &r, kTextFlags | DT_CALCRECT);
  SelectObject(dc, old);
  ReleaseDC(dlg, dc);
  return r;
}

// How many characters of the start of s fit in the widest line, at least one; a character is at least a pixel wide,
// so no more than a line's width of them is measured.
size_t fittingLength(HDC dc, const char *s, size_t length) {
  const auto fit = [&](size_t n) {
    SIZE extent{};
    GetTextExtentPoint32A(dc, s, static_cast<int>(n), &extent);
    return extent.cx <= kMaxTextWidth;
  };
  size_t fits = 1, wider = std::min<size_t>(length, kMaxTextWidth + 1);
  if (fit(wider)) return wider;
  while (wider - fits > 1) {  // the start of `fits` characters fits (or is one), that of `wider` does not
    const size_t middle = fits + (wider - fits) / 2;
    (fit(middle) ? fits : wider) = middle;
  }
  return fits;
}

// The text with a line break after the last character that fits of every word wider than a line.
std::string brokenWords(HWND dlg, const BoxWindow &w, const std::string &text) {
  HDC dc = GetDC(dlg);
  HGDIOBJ old = SelectObject(dc, w.font);
  std::string out;
  for (size_t i = 0; i < text.size();) {
    const size_t end = std::min(text.find_first_of(" \t\r\n", i), text.size());
    while (i < end) {
      const size_t fits = fittingLength(dc, text.data() + i, end - i);
      out.append(text, i, fits);
      i += fits;
      if (i < end) out += '\n';
    }
    if (i < text.size()) out += text[i++];
  }
  SelectObject(dc, old);
  ReleaseDC(dlg, dc);
  return out;
}

// The box's text, or where it is taller than maxHeight, as much of its start and its end as fits with kCut between.
std::string fittingText(HWND dlg, const BoxWindow &w, int maxHeight) {
  const std::string whole = brokenWords(dlg, w, w.box->text);
  const auto height = [&](const std::string &t) {
    const RECT r = measureText(dlg, w, t);
    return r.bottom - r.top;
  };
  if (height(whole) <= maxHeight) return whole;
  const auto cut = [&](size_t each) { return whole.substr(0, each) + kCut + whole.substr(whole.size() - each); };
  size_t fits = 0, taller = whole.size() / 2;  // characters kept from each end
  while (taller - fits > 1) {
    const size_t middle = fits + (taller - fits) / 2;
    (height(cut(middle)) <= maxHeight ? fits : taller) = middle;
  }
  return cut(fits);
}

// The client width that shows the box's caption whole: its text in the caption font and, beside it, room for the
// buttons of a caption (its own close box, or a window manager's three).
int captionWidth(HWND dlg, const char *caption) {
  NONCLIENTMETRICSA metrics{};
  metrics.cbSize = sizeof metrics;
  SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
  HFONT font = CreateFontIndirectA(&metrics.lfCaptionFont);
  SIZE extent{};
  HDC dc = GetDC(dlg);
  HGDIOBJ old = SelectObject(dc, font);
  GetTextExtentPoint32A(dc, caption, static_cast<int>(std::strlen(caption)), &extent);
  SelectObject(dc, old);
  ReleaseDC(dlg, dc);
  DeleteObject(font);
  return extent.cx + 3 * GetSystemMetrics(SM_CXSIZE) + 2 * kMargin;
}

std::vector<int> shownButtons(UINT type) {
  std::vector<int> ids = messageBoxButtons(type);
  if (type & MB_HELP) ids.push_back(IDHELP);
  return ids;
}

// Centres the box of that size on its owner (or the work area), moved into the work area where the owner reaches
// out of it.
void place(HWND dlg, int fw, int fh, const RECT &workArea) {
  RECT around = workArea;
  if (HWND owner = GetWindow(dlg, GW_OWNER)) GetWindowRect(owner, &around);
  const auto within = [](LONG low, LONG high, LONG aroundLow, LONG aroundHigh, int size) {
    return std::max<int>(low, std::min<int>(aroundLow + (aroundHigh - aroundLow - size) / 2, high - size));
  };
  SetWindowPos(dlg, nullptr, within(workArea.left, workArea.right, around.left, around.right, fw),
               within(workArea.top, workArea.bottom, around.top, around.bottom, fh), fw, fh,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

// Sizes the box around its content, centres it on its owner (or the work area) and adds the buttons.
void layOut(HWND dlg, BoxWindow &w) {
  COLORREF colour;
  char letter;
  const bool glyph = glyphOf(w.box->type, colour, letter);
  RECT workArea{};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &workArea, 0);
  const DWORD style = static_cast<DWORD>(GetWindowLongA(dlg, GWL_STYLE));
  const DWORD exStyle = static_cast<DWORD>(GetWindowLongA(dlg, GWL_EXSTYLE));
  RECT chrome{0, 0, 0, 0};
  AdjustWindowRectEx(&chrome, style, FALSE, exStyle);
  // The text's height leaves room on the screen for the margins, the button row and the frame.
  const int maxTextHeight = workArea.bottom - workArea.top - (chrome.bottom - chrome.top) - 3 * kMargin - kButtonHeight;
  w.shown = fittingText(dlg, w, maxTextHeight);
  const RECT measured = measureText(dlg, w, w.shown);
  const int textLeft = kMargin + (glyph ? kGlyph + kMargin : 0);
  const int textHeight = measured.bottom - measured.top;
  const int contentHeight = std::max(textHeight, glyph ? kGlyph : 0);
  const int textTop = kMargin + (contentHeight - textHeight) / 2;
  w.text = RECT{textLeft, textTop, textLeft + measured.right - measured.left, textTop + textHeight};
  const std::vector<int> ids = shownButtons(w.box->type);
  const int rowWidth = static_cast<int>(ids.size()) * (kButtonWidth + kButtonGap) - kButtonGap;
  // The caption widens the box as far as the work area allows.
  const int width =
      std::max({w.text.right + kMargin, rowWidth + 2 * kMargin,
                std::min<int>(captionWidth(dlg, w.box->caption), workArea.right - workArea.left - 2 * kMargin)});
  const int rowTop = kMargin + contentHeight + kMargin;
  RECT frame{0, 0, width, rowTop + kButtonHeight + kMargin};
  AdjustWindowRectEx(&frame, style, FALSE, exStyle);
  const int fw = frame.right - frame.left, fh = frame.bottom - frame.top;
  place(dlg, fw, fh, workArea);
  const int defaultId = w.box->defaultButton;
  int x = (width - rowWidth) / 2;
  for (int id : ids) {
    const DWORD kind = id == defaultId ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
    const DWORD group = id == ids.front() ? WS_GROUP : 0;
    HWND button = CreateWindowExA(0, WC_BUTTONA, buttonText(id), WS_CHILD | WS_VISIBLE | WS_TABSTOP | group | kind, x,
                                  rowTop, kButtonWidth, kButtonHeight, dlg,
                                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
    SendMessageA(button, WM_SETFONT, reinterpret_cast<WPARAM>(w.font), FALSE);
    x += kButtonWidth + kButtonGap;
  }
  SendMessageA(dlg, DM_SETDEFID, defaultId, 0);
  // The default button has the focus, also when the box is activated.
  HWND focus = GetDlgItem(dlg, defaultId);
  if (std::shared_ptr<DialogState> s = dialogState(dlg)) s->savedFocus = focus;
  setDialogFocus(dlg, focus);
}

void paintBox(HWND dlg, const BoxWindow &w) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(dlg, &ps);
  COLORREF colour;
  char letter;
  if (glyphOf(w.box->type, colour, letter)) {
    HBRUSH fill = CreateSolidBrush(colour);
    HGDIOBJ oldBrush = SelectObject(dc, fill);
    HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
    Ellipse(dc, kMargin, kMargin, kMargin + kGlyph, kMargin + kGlyph);
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    DeleteObject(fill);
    RECT glyph{kMargin, kMargin, kMargin + kGlyph, kMargin + kGlyph};
    SetTextColor(dc, RGB(0xFF, 0xFF, 0xFF));
    SetBkMode(dc, TRANSPARENT);
    HGDIOBJ oldFont = SelectObject(dc, w.font);
    DrawTextA(dc, &letter, 1, &glyph, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    SelectObject(dc, oldFont);
  }
  SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  SetBkMode(dc, TRANSPARENT);
  HGDIOBJ oldFont = SelectObject(dc, w.font);
  RECT text = w.text;
  DrawTextA(dc, w.shown.c_str(), -1, &text, kTextFlags);
  SelectObject(dc, oldFont);
  EndPaint(dlg, &ps);
}

// Help (the button or F1) goes to the box's owner as WM_HELP about the box.
void help(HWND dlg, const BoxWindow &w) {
  HELPINFO hi{sizeof hi, HELPINFO_WINDOW, IDHELP, dlg, 0, {}};
  GetCursorPos(&hi.MousePos);
  if (w.box->owner && IsWindow(w.box->owner)) SendMessageA(w.box->owner, WM_HELP, 0, reinterpret_cast<LPARAM>(&hi));
}

// A pressed button ends the box with its id; Escape and Close count as Cancel, or as OK in a box with OK alone.
void command(HWND dlg, const BoxWindow &w, int id) {
  if (id == IDHELP) {
    help(dlg, w);
    return;
  }
  const std::vector<int> ids = messageBoxButtons(w.box->type);
  if (id == IDCANCEL && ids == std::vector<int>{IDOK}) id = IDOK;
  if (std::find(ids.begin(), ids.end(), id) != ids.end()) EndDialog(dlg, id);
}

INT_PTR CALLBACK boxProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  BoxWindow *w = boxWindowOf(dlg);
  switch (msg) {
    case WM_INITDIALOG:
      w = new BoxWindow{reinterpret_cast<const WINPORT_MESSAGEBOX *>(lParam), messageFont(), std::string(), RECT{}};
      SetWindowLongPtrA(dlg, DWLP_USER, reinterpret_cast<LONG_PTR>(w));
      layOut(dlg, *w);
      return FALSE;
    case WM_PAINT:
      if (!w) return FALSE;
      paintBox(dlg, *w);
      return TRUE;
    case WM_COMMAND:
      if (w && HIWORD(wParam) == BN_CLICKED) command(dlg, *w, LOWORD(wParam));
      return TRUE;
    case WM_HELP:
      if (w) help(dlg, *w);
      return TRUE;
    case WM_NCDESTROY:
      if (w) {
        DeleteObject(w->font);
        delete w;
        SetWindowLongPtrA(dlg, DWLP_USER, 0);
      }
      return FALSE;
    default: return FALSE;
  }
}

}  // namespace

std::vector<int> messageBoxButtons(UINT type) {
  switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE: return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL: return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO: return {IDYES, IDNO};
    case MB_RETRYCANCEL: return {IDRETRY, IDCANCEL};
    case MB_CANCELTRYCONTINUE: return {IDCANCEL, IDTRYAGAIN, IDCONTINUE};
    default: return {IDOK};
  }
}

int messageBoxDefault(UINT type) {
  const std::vector<int> buttons = messageBoxButtons(type);
  const size_t index = (type & MB_DEFMASK) >> 8;
  return index < buttons.size() ? buttons[index] : buttons.front();
}

const WINPORT_MESSAGEBOX *messageBoxOf(HWND boxWindow) {
  if (!dialogState(boxWindow) || GetWindowLongPtrA(boxWindow, DWLP_DLGPROC) != reinterpret_cast<LONG_PTR>(boxProc))
    return nullptr;
  const BoxWindow *w = boxWindowOf(boxWindow);
  return w ? w->box : nullptr;
}

HWND createMessageBox(const WINPORT_MESSAGEBOX &box) {
  const std::vector<int> ids = messageBoxButtons(box.type);
  const bool closes = ids == std::vector<int>{IDOK} || std::find(ids.begin(), ids.end(), IDCANCEL) != ids.end();
  DialogTemplate t;
  t.style = WS_POPUP | WS_CAPTION | DS_MODALFRAME | (closes ? WS_SYSMENU : 0);
  if ((box.type & MB_MODEMASK) == MB_SYSTEMMODAL || (box.type & MB_TOPMOST)) t.style |= DS_SYSMODAL;
  if (box.type & MB_SETFOREGROUND) t.style |= DS_SETFOREGROUND;
  t.caption = box.caption;
  HWND owner = box.owner && IsWindow(box.owner) ? GetAncestor(box.owner, GA_ROOT) : nullptr;
  return createDialog(nullptr, t, owner, boxProc, reinterpret_cast<LPARAM>(&box), NameOrId{}, true);
}

}  // namespace wp::dialogs
