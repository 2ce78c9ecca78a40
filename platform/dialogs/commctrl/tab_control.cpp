// The tab control: one row of tabs over a framed display area. Items carry text and a parameter; the user picks a
// tab with the mouse or the arrow keys, and the parent may refuse (TCN_SELCHANGING) before it is told
// (TCN_SELCHANGE) through WM_NOTIFY. TCM_ADJUSTRECT converts between the window and its display area.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "dialogs/controls/classes.h"
#include "dialogs/controls/control.h"
#include "winport/commctrl.h"
#include "winport/dialogs.h"
#include "winport/input.h"
#include "winport/styles.h"

namespace wp::controls {
namespace {

// Added once to the text width, so centred text gets 6 pixels on each side.
constexpr int kPadding = 12;  // around a tab's text
constexpr int kRaise = 2;     // the selected tab stands this much taller and wider
constexpr int kFrame = 2;     // the display area's edge
constexpr int kMargin = 2;    // between the edge and the display area

struct TabItem {
  std::string text;
  LPARAM param = 0;
  int image = -1;
};

// The selection is an index into items, or -1 for none, so inserting and deleting must keep it in
// step. The focus can differ from it after the parent has refused a change.
struct Tabs : ControlBase {
  std::vector<TabItem> items;
  int selection = -1;
  int focus = -1;
};

int count(const Tabs &t) { return static_cast<int>(t.items.size()); }
// The cast to int makes an index of -1 carried in a WPARAM negative again, so it is refused.
bool valid(const Tabs &t, WPARAM i) { return static_cast<int>(i) >= 0 && static_cast<int>(i) < count(t); }
// Includes the strip that only the selected tab rises into: a font height of 13 gives a row of 21,
// with unselected tabs from 2 to 21.
int rowHeight(const Tabs &t) { return fontHeight(t.font) + 6 + kRaise; }

// Measures on the screen's DC, so layout and hit tests work outside painting. The old font goes
// back in before the DC is released.
int textWidth(const Tabs &t, const std::string &text) {
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = selectFont(dc, t.font);
  SIZE size{};
  GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  return size.cx;
}

// The rectangle of a tab as it stands unselected.
RECT tabRect(const Tabs &t, int index) {
  // Starting at kRaise leaves room for the first tab to widen to the left edge when selected.
  // Texts 30 and 20 wide give tabs from 2 to 44 and from 44 to 76. The index must be valid, as it
  // isn't checked here.
  int x = kRaise;
  for (int i = 0; i < index; ++i) x += textWidth(t, t.items[static_cast<size_t>(i)].text) + kPadding;
  return RECT{x, kRaise, x + textWidth(t, t.items[static_cast<size_t>(index)].text) + kPadding, rowHeight(t)};
}

int tabAt(const Tabs &t, POINT p) {
  for (int i = 0; i < count(t); ++i) {
    const RECT r = tabRect(t, i);
    // The strip above an unselected tab counts as part of it, so a click at y = 0 still hits.
    // Right edges are exclusive, so neighbours never both claim a pixel.
    if (p.x >= r.left && p.x < r.right && p.y >= r.top - kRaise && p.y < r.bottom) return i;
  }
  return -1;
}

// The send returns only after the parent has handled it, so the header can live on the stack.
// Without a parent the result is 0, which choose() takes as consent.
LRESULT notify(HWND h, UINT code) {
  NMHDR nm{h, static_cast<UINT_PTR>(GetDlgCtrlID(h)), code};
  HWND parent = GetParent(h);
  return parent ? SendMessageA(parent, WM_NOTIFY, nm.idFrom, reinterpret_cast<LPARAM>(&nm)) : 0;
}

// A choice of the user: the parent may refuse it while the old tab is still selected.
void choose(HWND h, Tabs &t, int index) {
  // Arrow keys past either end arrive here as -1 or the tab count, and stop.
  if (!valid(t, static_cast<WPARAM>(index))) return;
  t.focus = index;
  if (index == t.selection) return;
  // The parent's handler runs inside this call and may destroy the control, so the window is
  // checked before t is written.
  if (notify(h, TCN_SELCHANGING) || !IsWindow(h)) return;
  t.selection = index;
  InvalidateRect(h, nullptr, TRUE);
  // Sent last, with the new selection already in place for a parent that asks for it; t is not
  // touched afterwards.
  notify(h, TCN_SELCHANGE);
}

// Both directions use the same amounts, so one undoes the other. With a row height of 21, top is
// 25 and side is 4: a window of 0, 0, 200, 100 has the display area 4, 25, 196, 96.
void adjust(const Tabs &t, bool larger, RECT &r) {
  const int top = rowHeight(t) + kFrame + kMargin, side = kFrame + kMargin;
  const int sign = larger ? -1 : 1;
  r = RECT{r.left + sign * side, r.top + sign * top, r.right - sign * side, r.bottom - sign * side};
}

void paint(HWND h, const Tabs &t, HDC dc) {
  const RECT client = clientRect(h);
  fillColor(dc, client, COLOR_BTNFACE);
  const RECT frame{0, rowHeight(t), client.right, client.bottom};
  frame3d(dc, frame, COLOR_BTNHIGHLIGHT, COLOR_3DDKSHADOW);
  frame3d(dc, RECT{frame.left + 1, frame.top + 1, frame.right - 1, frame.bottom - 1}, COLOR_3DLIGHT, COLOR_BTNSHADOW);
  HGDIOBJ old = selectFont(dc, t.font);
  const bool enabled = IsWindowEnabled(h);
  for (int i = 0; i < count(t); ++i) {
    RECT r = tabRect(t, i);
    // One pixel more at the bottom covers the frame's top line, so the selected tab opens into the
    // display area.
    if (i == t.selection) r = RECT{r.left - kRaise, r.top - kRaise, r.right + kRaise, r.bottom + 1};
    fillColor(dc, r, COLOR_BTNFACE);
    fillColor(dc, RECT{r.left, r.top, r.right - 1, r.top + 1}, COLOR_BTNHIGHLIGHT);
    fillColor(dc, RECT{r.left, r.top, r.left + 1, r.bottom}, COLOR_BTNHIGHLIGHT);
    fillColor(dc, RECT{r.right - 1, r.top + 1, r.right, r.bottom}, COLOR_3DDKSHADOW);
    fillColor(dc, RECT{r.right - 2, r.top + 1, r.right - 1, r.bottom}, COLOR_BTNSHADOW);
    drawText(dc, t.items[static_cast<size_t>(i)].text.c_str(), r, DT_SINGLELINE | DT_CENTER | DT_VCENTER, enabled,
             GetSysColor(COLOR_BTNTEXT));
  }
  SelectObject(dc, old);
}

// Only the fields named in the mask change; a null text pointer leaves the old text.
void setItem(TabItem &item, const TCITEMA &in) {
  if ((in.mask & TCIF_TEXT) && in.pszText) item.text = in.pszText;
  if (in.mask & TCIF_PARAM) item.param = in.lParam;
  if (in.mask & TCIF_IMAGE) item.image = in.iImage;
}

bool getItem(const TabItem &item, TCITEMA &out) {
  if (out.mask & TCIF_TEXT) {
    if (!out.pszText || out.cchTextMax <= 0) return false;
    // One byte is kept for the terminator: a buffer of 4 receives "She" from "Sheet".
    const size_t n = std::min(item.text.size(), static_cast<size_t>(out.cchTextMax - 1));
    std::memcpy(out.pszText, item.text.data(), n);
    out.pszText[n] = '\0';
  }
  if (out.mask & TCIF_PARAM) out.lParam = item.param;
  if (out.mask & TCIF_IMAGE) out.iImage = item.image;
  return true;
}

LRESULT itemMessage(HWND h, Tabs &t, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case TCM_INSERTITEMA: {
      const auto *in = reinterpret_cast<const TCITEMA *>(lParam);
      if (!in || static_cast<int>(wParam) < 0) return -1;
      // An index beyond the end appends.
      const int index = std::min(static_cast<int>(wParam), count(t));
      TabItem item;
      setItem(item, *in);
      t.items.insert(t.items.begin() + index, item);
      if (t.selection < 0)
        t.selection = 0;  // the first tab is selected as it comes
      else if (t.selection >= index)
        ++t.selection;
      InvalidateRect(h, nullptr, TRUE);
      return index;
    }
    case TCM_SETITEMA:
      if (!valid(t, wParam) || !lParam) return FALSE;
      setItem(t.items[wParam], *reinterpret_cast<const TCITEMA *>(lParam));
      InvalidateRect(h, nullptr, TRUE);
      return TRUE;
    case TCM_GETITEMA:
      if (!valid(t, wParam) || !lParam) return FALSE;
      return getItem(t.items[wParam], *reinterpret_cast<TCITEMA *>(lParam));
    case TCM_DELETEITEM: {
      if (!valid(t, wParam)) return FALSE;
      const int index = static_cast<int>(wParam);
      t.items.erase(t.items.begin() + index);
      // Deleting the selected tab leaves none selected, and the parent gets no notification. With
      // selection 2, deleting tab 0 makes it 1.
      if (t.selection == index)
        t.selection = -1;
      else if (t.selection > index)
        --t.selection;
      InvalidateRect(h, nullptr, TRUE);
      return TRUE;
    }
    case TCM_DELETEALLITEMS:
      t.items.clear();
      t.selection = t.focus = -1;
      InvalidateRect(h, nullptr, TRUE);
      return TRUE;
    case TCM_GETITEMCOUNT: return count(t);
    // Relies on handle() passing on no other message than those listed there.
    default:  // TCM_GETITEMRECT
      if (!valid(t, wParam) || !lParam) return FALSE;
      *reinterpret_cast<RECT *>(lParam) = tabRect(t, static_cast<int>(wParam));
      return TRUE;
  }
}

LRESULT handle(HWND h, Tabs &t, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case TCM_INSERTITEMA:
    case TCM_SETITEMA:
    case TCM_GETITEMA:
    case TCM_DELETEITEM:
    case TCM_DELETEALLITEMS:
    case TCM_GETITEMCOUNT:
    case TCM_GETITEMRECT: return itemMessage(h, t, msg, wParam, lParam);
    case TCM_GETCURSEL: return t.selection;
    // Set by the program, so it bypasses choose(): the parent is neither asked nor told.
    case TCM_SETCURSEL: {
      if (!valid(t, wParam)) return -1;
      const int old = t.selection;
      t.selection = t.focus = static_cast<int>(wParam);
      InvalidateRect(h, nullptr, TRUE);
      return old;
    }
    case TCM_GETCURFOCUS: return t.focus >= 0 ? t.focus : t.selection;
    case TCM_SETCURFOCUS: choose(h, t, static_cast<int>(wParam)); return 0;
    case TCM_ADJUSTRECT:
      if (lParam) adjust(t, wParam != 0, *reinterpret_cast<RECT *>(lParam));
      return 0;
    // paint() fills the whole client area, so erasing first would only flicker.
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: return paintControl(h, [&](HDC dc) { paint(h, t, dc); });
    case WM_ENABLE: InvalidateRect(h, nullptr, TRUE); return 0;
    case WM_LBUTTONDOWN: {
      const int i = tabAt(t, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      if (i < 0) return 0;
      if (!(GetWindowLongA(h, GWL_STYLE) & TCS_FOCUSNEVER)) SetFocus(h);
      choose(h, t, i);
      return 0;
    }
    // Without this a dialog would use the arrow keys to move between its controls.
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_KEYDOWN:
      // Steps from the selection, not the focus, so after a refusal the same key asks for the same
      // tab again.
      if (wParam == VK_LEFT || wParam == VK_RIGHT) choose(h, t, t.selection + (wParam == VK_LEFT ? -1 : 1));
      return 0;
    default: return DefWindowProcA(h, msg, wParam, lParam);
  }
}

}  // namespace

WNDPROC tabControlProc() { return controlProc<Tabs, handle>; }

}  // namespace wp::controls
