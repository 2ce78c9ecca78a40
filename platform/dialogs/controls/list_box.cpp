// LISTBOX: single, multiple and extended selection, sorted lists, owner-drawn fixed and variable items with
// WM_MEASUREITEM / WM_DRAWITEM / WM_COMPAREITEM / WM_DELETEITEM, item data, LBN_ notifications, and a vertical
// scroll bar in its frame. The same class is the list of combo boxes.
#include <strings.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "dialogs/controls/classes.h"
#include "dialogs/controls/control.h"
#include "dialogs/controls/list_box.h"
#include "dialogs/controls/scroll_bar.h"
#include "winport/dialogs.h"
#include "winport/input.h"
#include "winport/styles.h"

namespace wp::controls {
namespace {

// One row of the list. Which fields count depends on the styles: a list with strings fills text
// from the caller's pointer, while an owner-drawn list without LBS_HASSTRINGS leaves text empty
// and keeps the caller's value in data. The selected flag is what multiple and extended lists go
// by; a single-selection list goes by ListBox::selection instead.
struct Item {
  std::string text;
  ULONG_PTR data = 0;
  bool selected = false;
  UINT height = 0;  // owner-drawn variable items
};

// State of one list window, handed to the functions below along with its handle. Rows are known by
// their index in items, so inserting or deleting a row has to adjust the indexes stored here. The
// caret is the row with the focus mark, the anchor is the fixed end of an extended range, and top
// is the first row shown.
struct ListBox : ControlBase {
  std::vector<Item> items;
  // LB_ERR is -1, below any real index, so comparisons such as selection >= index need no separate
  // test for "nothing selected".
  int selection = LB_ERR;  // single selection
  int caret = 0;
  int anchor = 0;
  int top = 0;
  UINT itemHeight = 0;
  bool focused = false;
  bool tracking = false;
  HWND combo = nullptr;  // the combo box this list belongs to
};

DWORD styleOf(HWND h) { return static_cast<DWORD>(GetWindowLongA(h, GWL_STYLE)); }
// Styles are read from the window at each call rather than cached, so a changed GWL_STYLE takes
// effect at once.
bool ownerDrawn(HWND h) { return styleOf(h) & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE); }
bool hasStrings(HWND h) { return !ownerDrawn(h) || (styleOf(h) & LBS_HASSTRINGS); }
bool multiple(HWND h) { return styleOf(h) & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL); }
int count(const ListBox &l) { return static_cast<int>(l.items.size()); }
// The cast to int turns a WPARAM of -1 back into a negative number, so it is rejected instead of
// passing as a huge index.
bool valid(const ListBox &l, WPARAM i) { return static_cast<int>(i) >= 0 && static_cast<int>(i) < count(l); }

// Who owner-drawn items and notifications concern: the combo for a combo's list.
HWND control(HWND h, const ListBox &l) { return l.combo ? l.combo : h; }
// WM_MEASUREITEM, WM_DRAWITEM, WM_COMPAREITEM and WM_DELETEITEM go to this window. For a combo's
// list that is the combo's parent, not the combo itself.
HWND owner(HWND h, const ListBox &l) { return GetParent(control(h, l)); }

// Any index outside the list, such as -1 for an empty list, gets the common itemHeight, so callers
// may ask without a check of their own.
UINT heightOf(HWND h, const ListBox &l, int i) {
  if ((styleOf(h) & LBS_OWNERDRAWVARIABLE) && i >= 0 && i < count(l)) return l.items[static_cast<size_t>(i)].height;
  return l.itemHeight;
}

// A combo hears of every code its list raises, whatever the list's styles, because it has to act
// on them itself.
void notify(HWND h, const ListBox &l, WORD code) {
  if (l.combo) {
    SendMessageA(l.combo, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(h), code), reinterpret_cast<LPARAM>(h));
    return;
  }
  // Focus changes reach the parent even without LBS_NOTIFY; selection changes and double clicks
  // need the style.
  if ((styleOf(h) & LBS_NOTIFY) || code == LBN_SETFOCUS || code == LBN_KILLFOCUS) notifyParent(h, code);
}

// Asks the owner for a row height with a synchronous message, so the answer is in the structure
// when SendMessageA returns. The current itemHeight is filled in first and stands if the owner
// leaves it alone. The result is at least 1, since row heights are stacked to find positions and
// used as a divisor in fitWholeItems.
UINT measure(HWND h, const ListBox &l, int index, ULONG_PTR data) {
  MEASUREITEMSTRUCT mis{};
  mis.CtlType = l.combo ? ODT_COMBOBOX : ODT_LISTBOX;
  mis.CtlID = static_cast<UINT>(GetDlgCtrlID(control(h, l)));
  mis.itemID = static_cast<UINT>(index);
  mis.itemWidth = static_cast<UINT>(clientRect(h).right);
  mis.itemHeight = l.itemHeight;
  mis.itemData = data;
  SendMessageA(owner(h, l), WM_MEASUREITEM, mis.CtlID, reinterpret_cast<LPARAM>(&mis));
  return std::max<UINT>(1, mis.itemHeight);
}

// Counts the rows that fit whole from top down. With a client height of 50 and rows of 16, y runs
// 16, 32, 48, 64 and the fourth row breaks the loop, giving 3. A first row taller than the window
// still counts, and an empty list gives 1, so a page is never zero.
int visibleCount(HWND h, const ListBox &l) {
  const int height = clientRect(h).bottom;
  int n = 0;
  for (int i = l.top, y = 0; i < count(l); ++i) {
    y += static_cast<int>(heightOf(h, l, i));
    if (y > height && n > 0) break;
    ++n;
  }
  return std::max(1, n);
}

// Client rectangle of a row, found by adding heights from top down to it, or subtracting them for
// a row scrolled off above. With rows of 16 and top at 3, row 5 starts at 32 and row 1 at -32. One
// of the two loops is always empty.
RECT itemRect(HWND h, const ListBox &l, int index) {
  int y = 0;
  for (int i = l.top; i < index; ++i) y += static_cast<int>(heightOf(h, l, i));
  for (int i = index; i < l.top; ++i) y -= static_cast<int>(heightOf(h, l, i));
  return RECT{0, y, clientRect(h).right, y + static_cast<int>(heightOf(h, l, index))};
}

// Looks from the top row down, comparing only the vertical position. A point above the client area
// or below the last row gives LB_ERR, which matters while the mouse is captured and may be
// anywhere.
int itemAt(HWND h, const ListBox &l, POINT p) {
  for (int i = l.top; i < count(l); ++i) {
    const RECT r = itemRect(h, l, i);
    if (r.top > clientRect(h).bottom) break;
    if (p.y >= r.top && p.y < r.bottom) return i;
  }
  return LB_ERR;
}

// Row indexes serve as scroll positions. With 10 rows and 4 visible, the range is 0 to 9 and the
// page 4, so the furthest thumb position is 9 - 4 + 1 = 6, the same limit setTop reaches. Call it
// after anything that changes the row count, the heights or the window size.
void updateScrollBar(HWND h, const ListBox &l) {
  if (!(styleOf(h) & WS_VSCROLL)) return;
  SCROLLINFO info{sizeof info,
                  SIF_RANGE | SIF_PAGE | SIF_POS,
                  0,
                  std::max(0, count(l) - 1),
                  static_cast<UINT>(visibleCount(h, l)),
                  l.top,
                  0};
  SetScrollInfo(h, SB_VERT, &info, TRUE);
}

// A list box without LBS_NOINTEGRALHEIGHT shows whole items only: its height drops to a whole number of item
// heights (at least one item) when it is made, sized or given a font or an item height. A combo's list and a list view, which run on
// this procedure too, keep the size their owner gives them.
void fitWholeItems(HWND h, const ListBox &l) {
  // Rows of varying height have no common multiple to fit, and a zero height would divide by zero
  // below.
  if ((styleOf(h) & (LBS_NOINTEGRALHEIGHT | LBS_OWNERDRAWVARIABLE)) || l.itemHeight == 0) return;
  char name[16] = "";
  if (GetClassNameA(h, name, sizeof name) == 0 || strcasecmp(name, WC_LISTBOXA) != 0) return;
  const int height = clientRect(h).bottom, item = static_cast<int>(l.itemHeight);
  // A client height of 100 with rows of 16 leaves 4 spare pixels, and the window shrinks by 4 to
  // show 6 rows. A window lower than one row is left as it is.
  const int spare = height % item;
  if (spare == 0 || height < item) return;
  RECT window{};
  GetWindowRect(h, &window);
  // Frame and client shrink by the same amount, so the spare is taken from the outer height.
  // Resizing brings WM_SIZE and with it this function again; the remainder is then 0 and it
  // returns, which ends the recursion.
  SetWindowPos(h, nullptr, 0, 0, window.right - window.left, window.bottom - window.top - spare,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The one place that scrolls, and it accepts any number: callers pass top - 1 or the row count and
// rely on the limits here. The loop walks up from the last row while rows still fit. With 10 rows
// of 16 in 70 pixels, y goes 54, 38, 22, 6 and last stops at 6, the highest top allowed.
void setTop(HWND h, ListBox &l, int top) {
  // This first limit still matters after the loop: if the last row is taller than the window, last
  // stays at the row count, which is no valid row.
  top = std::clamp(top, 0, std::max(0, count(l) - 1));
  // Never scroll past the point where the last item shows at the bottom.
  int last = count(l), y = clientRect(h).bottom;
  while (last > 0 && y - static_cast<int>(heightOf(h, l, last - 1)) >= 0) y -= static_cast<int>(heightOf(h, l, --last));
  top = std::min(top, last);
  // An unchanged top means no repaint and no scroll bar update, so callers that changed the rows
  // must do both themselves.
  if (top == l.top) return;
  l.top = top;
  updateScrollBar(h, l);
  InvalidateRect(h, nullptr, TRUE);
}

// Scrolls no further than needed. A row above top becomes the top row; one below the view becomes
// the last visible. With top 2 and 4 rows visible, row 7 moves top to 7 - 4 + 1 = 4, showing rows
// 4 to 7.
void showItem(HWND h, ListBox &l, int index) {
  if (index < l.top)
    setTop(h, l, index);
  else if (index >= l.top + visibleCount(h, l))
    setTop(h, l, index - visibleCount(h, l) + 1);
}

// In a multiple-selection list the index must be valid, since the row itself is read.
bool isSelected(const ListBox &l, HWND h, int i) {
  return multiple(h) ? l.items[static_cast<size_t>(i)].selected : i == l.selection;
}

// Draws one row, or has the owner draw it. Index -1 is allowed for owner-drawn lists alone, as the
// list's own drawing below reads the row's text. The caller must already have selected the font
// into the DC.
void drawItem(HWND h, const ListBox &l, HDC dc, int i, UINT action) {
  const RECT r = itemRect(h, l, i);
  const bool selected = i >= 0 && isSelected(l, h, i), focus = l.focused && i == l.caret;
  if (ownerDrawn(h)) {
    DRAWITEMSTRUCT dis{};
    dis.CtlType = l.combo ? ODT_COMBOBOX : ODT_LISTBOX;
    dis.CtlID = static_cast<UINT>(GetDlgCtrlID(control(h, l)));
    dis.itemID = static_cast<UINT>(i);
    dis.itemAction = action;
    dis.itemState = (selected ? ODS_SELECTED : 0) | (focus ? ODS_FOCUS : 0) | (IsWindowEnabled(h) ? 0 : ODS_DISABLED);
    dis.hwndItem = control(h, l);
    dis.hDC = dc;
    dis.rcItem = r;
    dis.itemData = i >= 0 ? l.items[static_cast<size_t>(i)].data : 0;
    SendMessageA(owner(h, l), WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
    return;
  }
  fillColor(dc, r, selected ? COLOR_HIGHLIGHT : COLOR_WINDOW);
  // The normal text color is whatever the DC holds on entry, which is why it is put back after the
  // text is drawn: otherwise one row's highlight color could become the next row's normal color.
  const COLORREF color = !IsWindowEnabled(h) ? GetSysColor(COLOR_GRAYTEXT)
                         : selected          ? GetSysColor(COLOR_HIGHLIGHTTEXT)
                                             : GetTextColor(dc);
  RECT text{r.left + 2, r.top, r.right, r.bottom};
  const COLORREF old = GetTextColor(dc);
  drawText(dc, l.items[static_cast<size_t>(i)].text.c_str(), text,
           DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | ((styleOf(h) & LBS_USETABSTOPS) ? DT_EXPANDTABS : 0), true,
           color);
  SetTextColor(dc, old);
  if (focus) DrawFocusRect(dc, &r);
}

// WM_ERASEBKGND does nothing here, so this fill is what clears the background, including the area
// below the last row.
void paint(HWND h, ListBox &l, HDC dc) {
  const RECT client = clientRect(h);
  HBRUSH brush = controlColors(h, dc, WM_CTLCOLORLISTBOX);
  FillRect(dc, &client, brush);
  HGDIOBJ old = selectFont(dc, l.font);
  for (int i = l.top; i < count(l); ++i) {
    // The test is on the row's top edge, so a row cut off by the bottom edge is still drawn.
    if (itemRect(h, l, i).top >= client.bottom) break;
    drawItem(h, l, dc, i, ODA_DRAWENTIRE);
  }
  if (count(l) == 0 && l.focused && ownerDrawn(h)) drawItem(h, l, dc, -1, ODA_FOCUS);
  SelectObject(dc, old);
}

// Negative, zero or positive as a sorts before, with or after b. Strings are compared without
// regard to case; without strings only the owner knows the order, so it is asked through
// WM_COMPAREITEM.
int compare(HWND h, const ListBox &l, const Item &a, int indexA, const Item &b, int indexB) {
  if (hasStrings(h)) return strcasecmp(a.text.c_str(), b.text.c_str());
  COMPAREITEMSTRUCT cis{};
  cis.CtlType = l.combo ? ODT_COMBOBOX : ODT_LISTBOX;
  cis.CtlID = static_cast<UINT>(GetDlgCtrlID(control(h, l)));
  cis.hwndItem = control(h, l);
  cis.itemID1 = static_cast<UINT>(indexA);
  cis.itemData1 = a.data;
  cis.itemID2 = static_cast<UINT>(indexB);
  cis.itemData2 = b.data;
  return static_cast<int>(SendMessageA(owner(h, l), WM_COMPAREITEM, cis.CtlID, reinterpret_cast<LPARAM>(&cis)));
}

// Adds a row and returns its index. A sorted insert ignores the index given and scans past all
// rows that compare less or equal: "c" into "b", "d" lands at 1, and a duplicate goes after its
// equals. Unsorted, -1 appends and any other index beyond the ends is refused.
LRESULT insert(HWND h, ListBox &l, int index, LPARAM lParam, bool sorted) {
  Item item;
  if (hasStrings(h))
    item.text = lParam ? reinterpret_cast<LPCSTR>(lParam) : "";
  else
    item.data = static_cast<ULONG_PTR>(lParam);
  if (sorted) {
    index = 0;
    while (index < count(l) && compare(h, l, l.items[static_cast<size_t>(index)], index, item, -1) <= 0) ++index;
  } else if (index < 0 || index > count(l)) {
    if (index != -1) return LB_ERR;
    index = count(l);
  }
  // The height is obtained before the row joins the list, so no row is ever in place without one.
  if (styleOf(h) & LBS_OWNERDRAWVARIABLE) item.height = measure(h, l, index, item.data);
  l.items.insert(l.items.begin() + index, item);
  // Keeps the same row selected when the new one is placed at or before it: with row 2 selected,
  // an insert at 1 makes the selection 3.
  if (!multiple(h) && l.selection >= index) ++l.selection;
  updateScrollBar(h, l);
  InvalidateRect(h, nullptr, TRUE);
  return index;
}

// Owner-drawn items are announced to the owner as they go.
void deleteItemData(HWND h, const ListBox &l, int index) {
  // Call this before the row is erased or the list cleared, because the message carries the row's
  // data.
  if (!ownerDrawn(h)) return;
  DELETEITEMSTRUCT dis{};
  dis.CtlType = l.combo ? ODT_COMBOBOX : ODT_LISTBOX;
  dis.CtlID = static_cast<UINT>(GetDlgCtrlID(control(h, l)));
  dis.itemID = static_cast<UINT>(index);
  dis.hwndItem = control(h, l);
  dis.itemData = l.items[static_cast<size_t>(index)].data;
  SendMessageA(owner(h, l), WM_DELETEITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
}

// Searches forward from the row after the given one and wraps round, trying the given row last.
// With 5 rows and a start of 3, the order is 4, 0, 1, 2, 3. A start outside the list counts as -1,
// so the search begins at row 0.
int find(HWND h, const ListBox &l, int after, LPCSTR text, bool exact) {
  const int n = count(l);
  if (n == 0 || !text) return LB_ERR;
  const size_t length = std::strlen(text);
  for (int k = 1; k <= n; ++k) {
    const int i = ((after < -1 || after >= n ? -1 : after) + k) % n;
    const Item &item = l.items[static_cast<size_t>(i)];
    if (!hasStrings(h)) {
      // Without strings the pointer argument is itself the value sought and is compared with the
      // stored data; exact makes no difference to this test.
      if (item.data == reinterpret_cast<ULONG_PTR>(text)) return i;
      continue;
    }
    if (exact ? strcasecmp(item.text.c_str(), text) == 0 : strncasecmp(item.text.c_str(), text, length) == 0) return i;
  }
  return LB_ERR;
}

// Selects as a click or a key does; returns whether the selection changed.
bool selectByUser(HWND h, ListBox &l, int index, bool extend, bool toggle) {
  // LBS_NOSEL stops clicks and keys here, before the caret moves.
  if (!valid(l, static_cast<WPARAM>(index)) || (styleOf(h) & LBS_NOSEL)) return false;
  bool changed = false;
  const DWORD style = styleOf(h);
  // LBS_MULTIPLESEL is tested first and so wins if both styles are set. Without toggle this branch
  // changes no selection, yet the caret still moves below.
  if (style & LBS_MULTIPLESEL) {
    if (toggle) {
      l.items[static_cast<size_t>(index)].selected = !l.items[static_cast<size_t>(index)].selected;
      changed = true;
    }
  } else if (style & LBS_EXTENDEDSEL) {
    if (toggle) {
      l.items[static_cast<size_t>(index)].selected = !l.items[static_cast<size_t>(index)].selected;
      l.anchor = index;
      changed = true;
    } else {
      // A plain click moves the anchor and so selects a range of one row. Extending keeps it: with
      // the anchor at 5, a shift-click on 2 selects 2 to 5 and clears the rest.
      if (!extend) l.anchor = index;
      const int a = std::min(l.anchor, index), b = std::max(l.anchor, index);
      for (int i = 0; i < count(l); ++i) {
        const bool want = i >= a && i <= b;
        // The old flag has to be compared before the next line overwrites it, or no change would
        // be seen and no LBN_SELCHANGE sent.
        changed |= l.items[static_cast<size_t>(i)].selected != want;
        l.items[static_cast<size_t>(i)].selected = want;
      }
    }
  } else {
    changed = l.selection != index;
    l.selection = index;
  }
  l.caret = index;
  showItem(h, l, index);
  InvalidateRect(h, nullptr, TRUE);
  return changed;
}

// Works out a target row, limits it to the list and then selects it as a click would. Keys not
// handled here return before anything changes.
void keyDown(HWND h, ListBox &l, WPARAM key) {
  if (count(l) == 0) return;
  const bool shift = GetKeyState(VK_SHIFT) < 0;
  const int page = visibleCount(h, l);
  int to = l.caret;
  switch (key) {
    case VK_UP:
    case VK_LEFT: to = l.caret - 1; break;
    case VK_DOWN:
    case VK_RIGHT: to = l.caret + 1; break;
    // Paging moves one row less than a page, so a row stays in common between views: with 4
    // visible and the caret on 3, Page Down goes to 6.
    case VK_PRIOR: to = l.caret - page + 1; break;
    case VK_NEXT: to = l.caret + page - 1; break;
    case VK_HOME: to = 0; break;
    case VK_END: to = count(l) - 1; break;
    case VK_SPACE:
      if ((styleOf(h) & LBS_MULTIPLESEL) && selectByUser(h, l, l.caret, false, true)) notify(h, l, LBN_SELCHANGE);
      return;
    default: return;
  }
  to = std::clamp(to, 0, count(l) - 1);
  if (styleOf(h) & LBS_MULTIPLESEL) {  // the caret moves; Space selects
    l.caret = to;
    showItem(h, l, to);
    InvalidateRect(h, nullptr, TRUE);
    return;
  }
  // Shift has an effect only in extended lists; selectByUser ignores it for single selection.
  if (selectByUser(h, l, to, shift, false)) notify(h, l, LBN_SELCHANGE);
}

// The LB_ messages about selection, caret and anchor. Changes made here send no notification,
// unlike those made by mouse or keyboard through selectByUser.
LRESULT selectionMessage(HWND h, ListBox &l, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case LB_SETCURSEL: {
      if (multiple(h)) return LB_ERR;
      const int index = static_cast<int>(wParam);
      // An invalid index such as -1 clears the selection and leaves the caret where it was. The
      // return value is then LB_ERR although the clearing worked.
      l.selection = valid(l, wParam) ? index : LB_ERR;
      if (l.selection != LB_ERR) {
        l.caret = index;
        showItem(h, l, index);
      }
      InvalidateRect(h, nullptr, TRUE);
      return l.selection;
    }
    // A multiple-selection list has no single selected row, so it answers with the caret, or
    // LB_ERR when empty.
    case LB_GETCURSEL: return multiple(h) ? (count(l) ? l.caret : LB_ERR) : l.selection;
    case LB_SETSEL: {
      if (!multiple(h)) return LB_ERR;
      const int index = static_cast<int>(lParam);
      // Here wParam says on or off and lParam names the row; -1 means all rows and leaves caret
      // and anchor alone.
      if (index == -1) {
        for (Item &item : l.items) item.selected = wParam != 0;
      } else if (valid(l, static_cast<WPARAM>(index))) {
        l.items[static_cast<size_t>(index)].selected = wParam != 0;
        l.caret = l.anchor = index;
      } else {
        return LB_ERR;
      }
      InvalidateRect(h, nullptr, TRUE);
      return 0;
    }
    case LB_GETSEL:
      if (!valid(l, wParam)) return LB_ERR;
      return isSelected(l, h, static_cast<int>(wParam)) ? 1 : 0;
    case LB_GETSELCOUNT: {
      if (!multiple(h)) return LB_ERR;
      return std::count_if(l.items.begin(), l.items.end(), [](const Item &i) { return i.selected; });
    }
    case LB_GETSELITEMS: {
      if (!multiple(h)) return LB_ERR;
      auto *out = reinterpret_cast<int *>(lParam);
      int n = 0;
      // Writes indexes in ascending order and stops at wParam of them, the room the caller says
      // its array has.
      for (int i = 0; i < count(l) && n < static_cast<int>(wParam); ++i)
        if (l.items[static_cast<size_t>(i)].selected) out[n++] = i;
      return n;
    }
    case LB_SELITEMRANGE: {
      if (!multiple(h)) return LB_ERR;
      // The first row is in the low word and the last in the high word, both included and cut to
      // the list: 3 to 10 in a list of 5 affects rows 3 and 4. A reversed range affects none.
      const int a = std::max(0, static_cast<int>(LOWORD(lParam))),
                b = std::min(count(l) - 1, static_cast<int>(HIWORD(lParam)));
      for (int i = a; i <= b; ++i) l.items[static_cast<size_t>(i)].selected = wParam != 0;
      InvalidateRect(h, nullptr, TRUE);
      return 0;
    }
    case LB_SELECTSTRING: {
      const int i = find(h, l, static_cast<int>(wParam), reinterpret_cast<LPCSTR>(lParam), false);
      if (i == LB_ERR || multiple(h)) return LB_ERR;
      // Passing the match on to LB_SETCURSEL also moves the caret and scrolls the row into view.
      return selectionMessage(h, l, LB_SETCURSEL, static_cast<WPARAM>(i), 0);
    }
    case LB_SETCARETINDEX:
      if (!valid(l, wParam)) return LB_ERR;
      l.caret = static_cast<int>(wParam);
      showItem(h, l, l.caret);
      InvalidateRect(h, nullptr, TRUE);
      return LB_OKAY;
    case LB_GETCARETINDEX: return l.caret;
    case LB_SETANCHORINDEX:
      if (!valid(l, wParam)) return LB_ERR;
      l.anchor = static_cast<int>(wParam);
      return 0;
    case LB_GETANCHORINDEX: return l.anchor;
    default: return LB_ERR;
  }
}

// Window procedure body for the list. Input messages go through selectByUser and then notify when
// the selection changed, LB_ messages act on the state directly, and the rest falls to
// DefWindowProcA.
LRESULT handle(HWND h, ListBox &l, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_CREATE:
      if (styleOf(h) & LBS_COMBOBOX)  // the combo makes its list with itself as the creation parameter
        l.combo = static_cast<HWND>(reinterpret_cast<const CREATESTRUCTA *>(lParam)->lpCreateParams);
      // Order matters: measure needs the combo set above to find the owner, it offers the font
      // height as the default, and fitting to whole rows needs the final height.
      l.itemHeight = static_cast<UINT>(fontHeight(l.font));
      if (styleOf(h) & LBS_OWNERDRAWFIXED) l.itemHeight = measure(h, l, 0, 0);
      fitWholeItems(h, l);
      updateScrollBar(h, l);
      return 0;
    case WM_SETFONT:
      // A new font leaves owner-drawn heights alone, since those were set by the owner.
      if (!ownerDrawn(h)) l.itemHeight = static_cast<UINT>(fontHeight(l.font));
      fitWholeItems(h, l);
      updateScrollBar(h, l);
      return 0;
    case WM_SIZE:
      fitWholeItems(h, l);
      updateScrollBar(h, l);
      return 0;
    case WM_NCDESTROY:
      // Last chance to announce the remaining rows, so the owner can release what it attached to
      // them.
      for (int i = 0; i < count(l); ++i) deleteItemData(h, l, i);
      forgetWindowScrollState(h);
      return DefWindowProcA(h, msg, wParam, lParam);
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
      if (wParam == HTVSCROLL) {
        POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        RECT window;
        GetWindowRect(h, &window);
        // The non-client message brings screen coordinates, while the scroll bar layout is matched
        // against window coordinates: a click at x 190 in a window whose left edge is 100 becomes
        // 90.
        p = POINT{p.x - window.left, p.y - window.top};
        const ScrollPart part =
            scrollPartAt(scrollLayout(windowScrollRect(h, SB_VERT), true, windowScrollState(h, SB_VERT)), true, p);
        // The click is turned into an ordinary WM_VSCROLL to this window, so both routes share the
        // scrolling code below.
        SendMessageA(h, WM_VSCROLL, scrollCode(part), 0);
        return 0;
      }
      return DefWindowProcA(h, msg, wParam, lParam);
    case WM_VSCROLL: {
      const int page = visibleCount(h, l);
      switch (LOWORD(wParam)) {
        case SB_LINEUP: setTop(h, l, l.top - 1); break;
        case SB_LINEDOWN: setTop(h, l, l.top + 1); break;
        case SB_PAGEUP: setTop(h, l, l.top - page); break;
        case SB_PAGEDOWN: setTop(h, l, l.top + page); break;
        case SB_TOP: setTop(h, l, 0); break;
        case SB_BOTTOM: setTop(h, l, count(l)); break;
        case SB_THUMBPOSITION:
        case SB_THUMBTRACK: setTop(h, l, HIWORD(wParam)); break;
        default: break;
      }
      return 0;
    }
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: return paintControl(h, [&](HDC dc) { paint(h, l, dc); });
    case WM_ENABLE: InvalidateRect(h, nullptr, TRUE); return 0;
    case WM_SETFOCUS:
      l.focused = true;
      InvalidateRect(h, nullptr, TRUE);
      notify(h, l, LBN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      l.focused = false;
      InvalidateRect(h, nullptr, TRUE);
      notify(h, l, LBN_KILLFOCUS);
      return 0;
    case WM_LBUTTONDOWN: {
      // A combo's list leaves the focus where it is when clicked.
      if (!l.combo) SetFocus(h);
      const int i = itemAt(h, l, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      if (i == LB_ERR) return 0;
      // LBS_MULTIPLESEL lists do not follow a drag, as each click toggles one row. The others
      // capture the mouse so that moves and the release arrive even from outside the window.
      l.tracking = !(styleOf(h) & LBS_MULTIPLESEL);
      if (l.tracking) SetCapture(h);
      const bool toggle = (styleOf(h) & LBS_MULTIPLESEL) || ((styleOf(h) & LBS_EXTENDEDSEL) && (wParam & MK_CONTROL));
      if (selectByUser(h, l, i, (wParam & MK_SHIFT) != 0, toggle)) notify(h, l, LBN_SELCHANGE);
      return 0;
    }
    case WM_MOUSEMOVE:
      if (l.tracking) {
        const int i = itemAt(h, l, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        // Comparing with the caret avoids selecting again for each small move within one row. In
        // an extended list the drag stretches the range from the anchor set at the click.
        if (i != LB_ERR && i != l.caret && selectByUser(h, l, i, (styleOf(h) & LBS_EXTENDEDSEL) != 0, false))
          notify(h, l, LBN_SELCHANGE);
      }
      return 0;
    case WM_LBUTTONUP:
      if (l.tracking) {
        // Cleared before the capture is released, because ReleaseCapture itself sends
        // WM_CAPTURECHANGED.
        l.tracking = false;
        ReleaseCapture();
        if (l.combo) notify(h, l, LBN_SELCHANGE);  // the click that chooses in a dropped-down list
      }
      return 0;
    case WM_LBUTTONDBLCLK:
      if (itemAt(h, l, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}) != LB_ERR) notify(h, l, LBN_DBLCLK);
      return 0;
    // Ends the drag when another window takes the capture and no button release will arrive here.
    case WM_CAPTURECHANGED: l.tracking = false; return 0;
    case WM_KEYDOWN: keyDown(h, l, wParam); return 0;
    case WM_CHAR: {
      // Control characters and the space are no search text; the space is handled as a key in
      // keyDown.
      if (!hasStrings(h) || wParam <= ' ') return 0;
      const char prefix[2] = {static_cast<char>(wParam), 0};
      // The search starts after the caret, so typing the same letter again steps through the rows
      // that begin with it and wraps round.
      const int i = find(h, l, l.caret, prefix, false);
      if (i != LB_ERR && selectByUser(h, l, i, false, false)) notify(h, l, LBN_SELCHANGE);
      return 0;
    }
    case kListItemAtScreen: {
      POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      ScreenToClient(h, &p);
      return itemAt(h, l, p);
    }
    // LBS_SORT governs LB_ADDSTRING alone; LB_INSERTSTRING puts the row exactly where it is told.
    case LB_ADDSTRING: return insert(h, l, -1, lParam, (styleOf(h) & LBS_SORT) != 0);
    case LB_INSERTSTRING: return insert(h, l, static_cast<int>(wParam), lParam, false);
    case LB_DELETESTRING: {
      if (!valid(l, wParam)) return LB_ERR;
      const int i = static_cast<int>(wParam);
      deleteItemData(h, l, i);
      l.items.erase(l.items.begin() + i);
      // With row 5 selected, deleting row 2 makes the selection 4; deleting row 5 itself leaves
      // none.
      if (l.selection == i)
        l.selection = LB_ERR;
      else if (l.selection > i)
        --l.selection;
      l.caret = std::clamp(l.caret, 0, std::max(0, count(l) - 1));
      // Passing the current top applies the limits again, as a shorter list may no longer reach
      // that far. The scroll bar is updated separately because setTop returns early when top stays
      // the same.
      setTop(h, l, l.top);
      updateScrollBar(h, l);
      InvalidateRect(h, nullptr, TRUE);
      return count(l);
    }
    case LB_RESETCONTENT:
      for (int i = 0; i < count(l); ++i) deleteItemData(h, l, i);
      l.items.clear();
      l.selection = LB_ERR;
      l.caret = l.anchor = l.top = 0;
      updateScrollBar(h, l);
      InvalidateRect(h, nullptr, TRUE);
      return 0;
    case LB_GETCOUNT: return count(l);
    case LB_GETTEXT: {
      if (!valid(l, wParam) || !lParam) return LB_ERR;
      const Item &item = l.items[wParam];
      if (!hasStrings(h)) {
        // Without strings the caller's buffer receives the stored value itself, so it must have
        // room for a ULONG_PTR.
        std::memcpy(reinterpret_cast<void *>(lParam), &item.data, sizeof item.data);
        return sizeof item.data;
      }
      // Copies the terminating zero as well, so the buffer needs one byte more than LB_GETTEXTLEN
      // reports.
      std::memcpy(reinterpret_cast<char *>(lParam), item.text.c_str(), item.text.size() + 1);
      return static_cast<LRESULT>(item.text.size());
    }
    case LB_GETTEXTLEN:
      if (!valid(l, wParam)) return LB_ERR;
      return hasStrings(h) ? static_cast<LRESULT>(l.items[wParam].text.size()) : sizeof(ULONG_PTR);
    case LB_GETITEMDATA:
      if (!valid(l, wParam)) return LB_ERR;
      return static_cast<LRESULT>(l.items[wParam].data);
    case LB_SETITEMDATA:
      if (!valid(l, wParam)) return LB_ERR;
      l.items[wParam].data = static_cast<ULONG_PTR>(lParam);
      return TRUE;
    case LB_FINDSTRING:
    case LB_FINDSTRINGEXACT:
      return find(h, l, static_cast<int>(wParam), reinterpret_cast<LPCSTR>(lParam), msg == LB_FINDSTRINGEXACT);
    case LB_GETTOPINDEX: return l.top;
    case LB_SETTOPINDEX:
      // Row 0 is accepted for an empty list too, so resetting the scroll position does not fail
      // there.
      if (!valid(l, wParam) && !(wParam == 0 && count(l) == 0)) return LB_ERR;
      setTop(h, l, static_cast<int>(wParam));
      return 0;
    case LB_GETITEMRECT:
      if (!valid(l, wParam) || !lParam) return LB_ERR;
      *reinterpret_cast<RECT *>(lParam) = itemRect(h, l, static_cast<int>(wParam));
      return 1;
    case LB_SETITEMHEIGHT:
      // Zero is refused because heights are used as a divisor and to stack rows. For rows of
      // varying height wParam picks the row; otherwise it is ignored and the height applies to
      // all.
      if (LOWORD(lParam) == 0 || LOWORD(lParam) > 255) return LB_ERR;
      if (styleOf(h) & LBS_OWNERDRAWVARIABLE) {
        if (!valid(l, wParam)) return LB_ERR;
        l.items[wParam].height = LOWORD(lParam);
      } else {
        l.itemHeight = LOWORD(lParam);
        fitWholeItems(h, l);
      }
      updateScrollBar(h, l);
      InvalidateRect(h, nullptr, TRUE);
      return 0;
    case LB_GETITEMHEIGHT:
      return static_cast<LRESULT>(heightOf(h, l, (styleOf(h) & LBS_OWNERDRAWVARIABLE) ? static_cast<int>(wParam) : 0));
    case LB_ITEMFROMPOINT: {
      const int i = itemAt(h, l, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      // The low word holds the row and the high word tells a miss: a point on row 3 gives (3, 0),
      // and one outside the rows of a 10-row list gives (9, 1).
      return i == LB_ERR ? MAKELRESULT(count(l) ? count(l) - 1 : 0, 1) : MAKELRESULT(i, 0);
    }
    case LB_SETCURSEL:
    case LB_GETCURSEL:
    case LB_SETSEL:
    case LB_GETSEL:
    case LB_GETSELCOUNT:
    case LB_GETSELITEMS:
    case LB_SELITEMRANGE:
    case LB_SELECTSTRING:
    case LB_SETCARETINDEX:
    case LB_GETCARETINDEX:
    case LB_SETANCHORINDEX:
    case LB_GETANCHORINDEX: return selectionMessage(h, l, msg, wParam, lParam);
    default: return DefWindowProcA(h, msg, wParam, lParam);
  }
}

}  // namespace

// Binds the state type and the handler into the shared control procedure; the rest of the code
// above is local to its unnamed namespace.
WNDPROC listBoxProc() { return controlProc<ListBox, handle>; }

}  // namespace wp::controls
