// Layout and drawing of menus: pop-ups in columns of check mark, label, "\t" shortcut and sub-menu arrow; bars as
// a row of labels, right-justified items and the system bitmaps of a maximised MDI child at the ends.
#include "menus/menu_paint.h"

#include <algorithm>

#include "user/caption_glyphs.h"
#include "winport/gdi.h"
#include "winport/icons.h"
#include "winport/owner_draw.h"
#include "winport/sysinfo.h"

namespace wp::menus {
namespace {

// Measures and draws pop-ups and menu bars with GDI. Layout and painting are separate passes
// joined by the rectangle in each item: layoutPopup or layoutBar has to store it before paintPopup
// or paintBar draws there. Text is measured in the same font that painting selects, so labels fit
// the space reserved for them. Owner-drawn items are measured and drawn through messages to the
// owner window, and system bitmaps on a bar become the icon and caption buttons of an MDI child.
// The constants here are used by both passes, so changing one moves the drawing along with the
// layout.
constexpr int kSeparatorHeight = 9;
constexpr int kCheckColumn = 19;  // check mark area left of the labels
constexpr int kArrowColumn = 16;  // sub-menu arrow area right of the shortcuts
constexpr int kShortcutGap = 12;
constexpr int kBarPadding = 6;   // left and right of a bar label
constexpr int kBarBreakGap = 2;  // the etched line between columns of MF_MENUBARBREAK

HFONT menuFont() {
  // Built on first use and shared by later calls, so callers select it but must not delete it.
  static HFONT font = [] {
    NONCLIENTMETRICSA m{};
    m.cbSize = sizeof m;
    SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof m, &m, 0);
    return CreateFontIndirectA(&m.lfMenuFont);
  }();
  return font;
}

int itemHeight(HDC dc) {
  TEXTMETRICA tm{};
  GetTextMetricsA(dc, &tm);
  // With SM_CYMENU at 20 and text 13 high the row is 19, the larger of 19 and 17; text 18 high
  // makes it 22.
  return std::max<int>(GetSystemMetrics(SM_CYMENU) - 1, tm.tmHeight + 4);
}

SIZE textSize(HDC dc, const std::string &text) {
  RECT r{0, 0, 0, 0};
  // DT_CALCRECT only measures. The "&" of a mnemonic adds no width, which matches how labels are
  // drawn.
  DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &r, DT_SINGLELINE | DT_CALCRECT);
  return SIZE{r.right - r.left, r.bottom - r.top};
}

SIZE bitmapSize(HBITMAP bitmap) {
  BITMAP bm{};
  // A handle that is not a bitmap counts as 0 by 0, so in a pop-up its item keeps the normal row
  // height.
  if (!GetObjectA(bitmap, sizeof bm, &bm)) return SIZE{0, 0};
  return SIZE{bm.bmWidth, bm.bmHeight};
}

// System colour brushes belong to the system, so the brush is not deleted.
void fill(HDC dc, const RECT &r, int color) { FillRect(dc, &r, GetSysColorBrush(color)); }

// LineTo leaves out its end point, so a caller passes one pixel beyond the last one it wants
// drawn.
void line(HDC dc, int x0, int y0, int x1, int y1, COLORREF color) {
  HPEN pen = CreatePen(PS_SOLID, 1, color);
  HGDIOBJ old = SelectObject(dc, pen);
  MoveToEx(dc, x0, y0, nullptr);
  LineTo(dc, x1, y1);
  SelectObject(dc, old);
  DeleteObject(pen);
}

void solidPolygon(HDC dc, const POINT *points, int count, COLORREF color) {
  HBRUSH brush = CreateSolidBrush(color);
  HPEN pen = CreatePen(PS_SOLID, 1, color);
  HGDIOBJ oldBrush = SelectObject(dc, brush), oldPen = SelectObject(dc, pen);
  Polygon(dc, points, count);
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldPen);
  DeleteObject(brush);
  DeleteObject(pen);
}

void checkMark(HDC dc, const RECT &area, bool radio, COLORREF color) {
  const int cx = (area.left + area.right) / 2, cy = (area.top + area.bottom) / 2;
  if (radio) {
    HBRUSH brush = CreateSolidBrush(color);
    HPEN pen = CreatePen(PS_SOLID, 1, color);
    HGDIOBJ oldBrush = SelectObject(dc, brush), oldPen = SelectObject(dc, pen);
    Ellipse(dc, cx - 3, cy - 3, cx + 3, cy + 3);
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(brush);
    DeleteObject(pen);
    return;
  }
  for (int d = 0; d < 3; ++d) {  // a tick three pixels thick
    // With the centre at 10, 10 the first pass goes from 7, 9 down to 9, 11 and then up towards
    // 14, 6; the next two passes repeat this one pixel lower each time.
    line(dc, cx - 3, cy - 1 + d, cx - 1, cy + 1 + d, color);
    line(dc, cx - 1, cy + 1 + d, cx + 4, cy - 4 + d, color);
  }
}

void subMenuArrow(HDC dc, const RECT &item, COLORREF color) {
  // For an item ending at 100 the arrow's base is at x 90 and its tip at 93, inside the column of
  // 16 pixels reserved by Column::width.
  const int x = item.right - kArrowColumn / 2 - 2, y = (item.top + item.bottom) / 2;
  const POINT arrow[3] = {{x, y - 3}, {x + 3, y}, {x, y + 3}};
  solidPolygon(dc, arrow, 3, color);
}

// A caption-like button of the bar: the maximised child's minimise, restore and close buttons.
void barButton(HDC dc, RECT r, HBITMAP which) {
  // The inset leaves a gap between neighbouring buttons, whose item rectangles touch.
  r = RECT{r.left + 1, r.top + 2, r.right - 1, r.bottom - 2};
  fill(dc, r, COLOR_BTNFACE);
  line(dc, r.left, r.top, r.right - 1, r.top, GetSysColor(COLOR_BTNHIGHLIGHT));
  line(dc, r.left, r.top, r.left, r.bottom - 1, GetSysColor(COLOR_BTNHIGHLIGHT));
  line(dc, r.left, r.bottom - 1, r.right, r.bottom - 1, GetSysColor(COLOR_3DDKSHADOW));
  line(dc, r.right - 1, r.top, r.right - 1, r.bottom - 1, GetSysColor(COLOR_3DDKSHADOW));
  using user::CaptionGlyph;
  // Any value not matched below is drawn as the close glyph. The two _D values keep the glyph of
  // their enabled form and differ in the last argument of drawCaptionGlyph.
  CaptionGlyph glyph = CaptionGlyph::Close;
  if (which == HBMMENU_MBAR_MINIMIZE || which == HBMMENU_MBAR_MINIMIZE_D) glyph = CaptionGlyph::Minimize;
  if (which == HBMMENU_MBAR_RESTORE) glyph = CaptionGlyph::Restore;
  user::drawCaptionGlyph(dc, r, glyph, which != HBMMENU_MBAR_MINIMIZE_D && which != HBMMENU_MBAR_CLOSE_D);
}

// The icon of the maximised child in place of its system menu.
void childIcon(HDC dc, const RECT &r, const Item &item) {
  const HICON icon = childIconOf(item);
  if (!icon) return;
  // Centres the 16 pixel icon: in a cell 18 wide starting at 4 it is drawn at 5.
  const int x = r.left + (r.right - r.left - 16) / 2, y = r.top + (r.bottom - r.top - 16) / 2;
  DrawIconEx(dc, x, y, icon, 16, 16, 0, nullptr, DI_NORMAL);
}

void drawOwnerItem(HDC dc, const Item &item, int position, bool selected, HWND owner, HMENU menu) {
  DRAWITEMSTRUCT dis{};
  dis.CtlType = ODT_MENU;
  dis.itemID = item.id;
  dis.itemAction = ODA_DRAWENTIRE;
  dis.itemState = (selected ? ODS_SELECTED : 0) | ((item.state & MF_GRAYED) ? ODS_GRAYED : 0) |
                  ((item.state & MF_DISABLED) ? ODS_DISABLED : 0) | ((item.state & MF_CHECKED) ? ODS_CHECKED : 0);
  // For menu items WM_DRAWITEM carries the menu handle in this field, hence the cast.
  dis.hwndItem = reinterpret_cast<HWND>(menu);
  dis.hDC = dc;
  dis.rcItem = item.rect;
  dis.itemData = item.data;
  (void)position;
  // The message is sent, not posted, because the structure is a local and the owner must draw
  // before the DC is given up.
  SendMessageA(owner, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&dis));
}

// Label text in the item's colours; a greyed label not selected is drawn embossed.
void label(HDC dc, const std::string &text, RECT r, UINT format, bool grayed, bool selected) {
  SetBkMode(dc, TRANSPARENT);
  if (grayed && !selected) {
    // The highlight copy, one pixel right and down, is drawn first so that the shadow-coloured
    // text lies on top of it.
    RECT shifted{r.left + 1, r.top + 1, r.right + 1, r.bottom + 1};
    SetTextColor(dc, GetSysColor(COLOR_BTNHIGHLIGHT));
    DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &shifted, format);
    SetTextColor(dc, GetSysColor(COLOR_BTNSHADOW));
  } else if (grayed) {
    SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
  } else {
    SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT));
  }
  DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &r, format);
}

// A memory DC with the menu font selected, for measuring text without a window. Members are
// initialised in the order declared, so dc has to stay before old; the destructor puts the former
// font back before deleting the DC.
struct ScreenDc {
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, menuFont());
  ~ScreenDc() {
    SelectObject(dc, old);
    DeleteDC(dc);
  }
};

}  // namespace

namespace {

// A column of a pop-up: the items from one break (MF_MENUBREAK, MF_MENUBARBREAK) to the next.
struct Column {
  // The range is half open: end is the index after the column's last item.
  size_t first = 0, end = 0;
  int labelWidth = 0, shortcutWidth = 0, ownerWidth = 0;
  int width() const {
    // A label of 60 and a shortcut of 40 need 19 + 60 + 12 + 40 + 16 = 147 pixels; without a
    // shortcut the gap goes too and 95 are enough. An owner's width is taken as the whole width,
    // with no columns added.
    return std::max(kCheckColumn + labelWidth + (shortcutWidth ? kShortcutGap + shortcutWidth : 0) + kArrowColumn,
                    ownerWidth);
  }
};

bool breaksColumn(const Item &item) { return item.type & (MFT_MENUBREAK | MFT_MENUBARBREAK); }

}  // namespace

// Reads the child window from the item's data and tries three sources in turn: the window's own
// small icon, the small icon of its class, then the large one. Null means that there is no child
// or that none of them is set.
HICON childIconOf(const Item &item) {
  HWND child = reinterpret_cast<HWND>(item.data);
  HICON icon = child ? reinterpret_cast<HICON>(SendMessageA(child, WM_GETICON, ICON_SMALL, 0)) : nullptr;
  if (!icon && child) icon = reinterpret_cast<HICON>(GetClassLongPtrA(child, GCLP_HICONSM));
  if (!icon && child) icon = reinterpret_cast<HICON>(GetClassLongPtrA(child, GCLP_HICON));
  return icon;
}

bool isSystemBitmap(const Item &item) {
  // HBMMENU_ values are small integers in place of a bitmap handle, so they are told apart by
  // range and must not be handed to GDI as bitmaps.
  const auto v = reinterpret_cast<uintptr_t>(item.bitmap);
  return (item.type & MFT_BITMAP) && v >= 1 && v <= 11;
}

// Works in two passes, because an item's width depends on the widest entries of its whole column.
// The first gathers column widths and leaves each height in rect.bottom; the second turns these
// into final rectangles. The returned size includes the border on all sides.
SIZE layoutPopup(Menu *menu, HWND owner) {
  ScreenDc s;
  const int height = itemHeight(s.dc);
  std::vector<Column> columns(1);
  for (size_t i = 0; i < menu->items.size(); ++i) {
    Item &item = menu->items[i];
    // A break on the very first item is ignored, since it would leave an empty column in front.
    if (i > 0 && breaksColumn(item)) {
      columns.back().end = i;
      columns.push_back(Column{i, i});
    }
    Column &c = columns.back();
    if (item.type & MFT_OWNERDRAW) {
      // The normal row height is filled in beforehand, so an owner that sets only the width gets
      // an ordinary row.
      MEASUREITEMSTRUCT mis{ODT_MENU, 0, item.id, 0, static_cast<UINT>(height), item.data};
      if (owner) SendMessageA(owner, WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&mis));
      c.ownerWidth = std::max(c.ownerWidth, static_cast<int>(mis.itemWidth));
      item.rect = RECT{0, 0, 0, static_cast<LONG>(mis.itemHeight)};
    } else if (item.type & MFT_BITMAP) {
      const SIZE b = bitmapSize(item.bitmap);
      c.labelWidth = std::max<int>(c.labelWidth, b.cx);
      item.rect = RECT{0, 0, 0, std::max<LONG>(height, b.cy)};
    } else if (item.type & MFT_SEPARATOR) {
      item.rect = RECT{0, 0, 0, kSeparatorHeight};
    } else {
      c.labelWidth = std::max<int>(c.labelWidth, textSize(s.dc, labelOf(item.text)).cx);
      const std::string shortcut = shortcutOf(item.text);
      if (!shortcut.empty()) c.shortcutWidth = std::max<int>(c.shortcutWidth, textSize(s.dc, shortcut).cx);
      item.rect = RECT{0, 0, 0, height};
    }
  }
  columns.back().end = menu->items.size();
  int x = kPopupBorder, bottom = kPopupBorder;
  for (const Column &c : columns) {
    // This gap is where paintPopup draws the etched line; a plain MF_MENUBREAK column gets
    // neither.
    if (c.first > 0 && (menu->items[c.first].type & MFT_MENUBARBREAK)) x += kBarBreakGap;
    int y = kPopupBorder;
    for (size_t i = c.first; i < c.end; ++i) {
      Item &item = menu->items[i];
      // The height from the first pass has to be read before the rectangle is overwritten.
      const int h = item.rect.bottom;
      item.rect = RECT{x, y, x + c.width(), y + h};
      y += h;
    }
    bottom = std::max(bottom, y);
    x += c.width();
  }
  return SIZE{x + kPopupBorder, bottom + kPopupBorder};
}

// Places left items from the left edge and the rest from the right edge. In a bar from 0 to 300
// with widths 40, 50, 18 and 18, the last two going right, the items start at 0, 40, 264 and 282.
void layoutBar(Menu *menu, const RECT &bar, HWND owner) {
  ScreenDc s;
  const int size = GetSystemMetrics(SM_CXMENUSIZE);
  std::vector<int> widths;
  for (Item &item : menu->items) {
    int w;
    if (isSystemBitmap(item)) {
      w = size;
    } else if (item.type & MFT_OWNERDRAW) {
      MEASUREITEMSTRUCT mis{ODT_MENU, 0, item.id, 0, 0, item.data};
      if (owner) SendMessageA(owner, WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&mis));
      w = static_cast<int>(mis.itemWidth);
    } else if (item.type & MFT_BITMAP) {
      w = bitmapSize(item.bitmap).cx + 2 * kBarPadding;
    } else {
      w = textSize(s.dc, labelOf(item.text)).cx + 2 * kBarPadding;
    }
    widths.push_back(w);
  }
  // Items from the first right-justified one on (and the bitmaps of a maximised child's buttons) go right.
  size_t firstRight = menu->items.size();
  for (size_t i = 0; i < menu->items.size(); ++i) {
    const Item &item = menu->items[i];
    if ((item.type & MFT_RIGHTJUSTIFY) || (isSystemBitmap(item) && item.bitmap != HBMMENU_SYSTEM)) {
      firstRight = i;
      break;
    }
  }
  int x = bar.left;
  for (size_t i = 0; i < firstRight; ++i) {
    // Items are cut off at the bar's right edge. One that would start beyond it gets a right side
    // not greater than its left, which paintBar skips.
    menu->items[i].rect = RECT{x, bar.top, std::min<int>(x + widths[i], bar.right), bar.bottom};
    x += widths[i];
  }
  int right = bar.right;
  // Going backwards keeps the items in order while filling from the right. The index is compared
  // before it is decremented, so the loop also ends properly when firstRight is 0.
  for (size_t i = menu->items.size(); i-- > firstRight;) {
    // The left side never goes below x, so in a narrow bar the right group shrinks instead of
    // covering the left items.
    menu->items[i].rect = RECT{std::max(right - widths[i], x), bar.top, right, bar.bottom};
    right -= widths[i];
  }
}

void paintPopup(Menu *menu, HDC dc, int hilite, HWND owner) {
  HGDIOBJ oldFont = SelectObject(dc, menuFont());
  // The frame is worked out again from the item rectangles; an empty menu still gets a square of
  // two borders.
  RECT frame{0, 0, 2 * kPopupBorder, 2 * kPopupBorder};
  for (const Item &item : menu->items) {
    frame.bottom = std::max<LONG>(frame.bottom, item.rect.bottom + kPopupBorder);
    frame.right = std::max<LONG>(frame.right, item.rect.right + kPopupBorder);
  }
  fill(dc, frame, COLOR_MENU);
  const COLORREF light = GetSysColor(COLOR_3DLIGHT), dark = GetSysColor(COLOR_3DDKSHADOW);
  const COLORREF high = GetSysColor(COLOR_BTNHIGHLIGHT), shadow = GetSysColor(COLOR_BTNSHADOW);
  line(dc, 0, 0, frame.right - 1, 0, light);
  line(dc, 0, 0, 0, frame.bottom - 1, light);
  line(dc, 0, frame.bottom - 1, frame.right, frame.bottom - 1, dark);
  line(dc, frame.right - 1, 0, frame.right - 1, frame.bottom, dark);
  line(dc, 1, 1, frame.right - 2, 1, high);
  line(dc, 1, 1, 1, frame.bottom - 2, high);
  line(dc, 1, frame.bottom - 2, frame.right - 1, frame.bottom - 2, shadow);
  line(dc, frame.right - 2, 1, frame.right - 2, frame.bottom - 1, shadow);

  // The shortcuts of a column line up after its widest label.
  ScreenDc s;
  std::vector<std::pair<LONG, int>> labelWidths;  // column left, widest label
  for (const Item &item : menu->items) {
    if (item.type & (MFT_SEPARATOR | MFT_BITMAP | MFT_OWNERDRAW)) continue;
    const int w = textSize(s.dc, labelOf(item.text)).cx;
    // The columns found by layoutPopup are not kept, so items are grouped by their left edge,
    // which all items of one column share.
    auto at = std::find_if(labelWidths.begin(), labelWidths.end(), [&](auto &c) { return c.first == item.rect.left; });
    if (at == labelWidths.end())
      labelWidths.push_back({item.rect.left, w});
    else
      at->second = std::max(at->second, w);
  }
  // In a column starting at 3 whose widest label is 60, shortcuts start at 3 + 19 + 60 + 12 = 94.
  auto shortcutX = [&](const RECT &r) {
    for (const auto &c : labelWidths)
      if (c.first == r.left) return static_cast<int>(r.left) + kCheckColumn + c.second + kShortcutGap;
    return static_cast<int>(r.left) + kCheckColumn;
  };

  for (size_t i = 0; i < menu->items.size(); ++i) {
    const Item &item = menu->items[i];
    // A separator is not shown as selected even if the highlight index points at it.
    const bool selected = static_cast<int>(i) == hilite && !(item.type & MFT_SEPARATOR);
    const bool grayed = item.state & MF_GRAYED;
    const RECT r = item.rect;
    if (i > 0 && (item.type & MFT_MENUBARBREAK)) {
      // The two lines fill the gap left by layoutPopup, at two pixels and one pixel before the
      // column, and run the full height of the pop-up.
      line(dc, r.left - kBarBreakGap, kPopupBorder, r.left - kBarBreakGap, frame.bottom - kPopupBorder, shadow);
      line(dc, r.left - 1, kPopupBorder, r.left - 1, frame.bottom - kPopupBorder, high);
    }
    if (item.type & MFT_OWNERDRAW) {
      drawOwnerItem(dc, item, static_cast<int>(i), selected, owner, menu->handle);
      // The owner paints the whole item, so no background, check mark or arrow is added here.
      continue;
    }
    if (item.type & MFT_SEPARATOR) {
      const int y = (r.top + r.bottom) / 2 - 1;
      line(dc, r.left + 1, y, r.right - 1, y, shadow);
      line(dc, r.left + 1, y + 1, r.right - 1, y + 1, high);
      continue;
    }
    fill(dc, r, selected ? COLOR_HIGHLIGHT : COLOR_MENU);
    const COLORREF ink = GetSysColor(grayed ? COLOR_GRAYTEXT : selected ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT);
    if (item.state & MF_CHECKED)
      checkMark(dc, RECT{r.left, r.top, r.left + kCheckColumn, r.bottom}, item.type & MFT_RADIOCHECK, ink);
    if (item.type & MFT_BITMAP) {
      HDC mem = CreateCompatibleDC(dc);
      HGDIOBJ old = SelectObject(mem, item.bitmap);
      const SIZE b = bitmapSize(item.bitmap);
      // The bitmap starts where labels do and is centred in height: 13 pixels in a row of 19 start
      // 3 below its top.
      BitBlt(dc, r.left + kCheckColumn, r.top + (r.bottom - r.top - b.cy) / 2, b.cx, b.cy, mem, 0, 0, SRCCOPY);
      SelectObject(mem, old);
      DeleteDC(mem);
    } else {
      const RECT text{r.left + kCheckColumn, r.top, r.right, r.bottom};
      label(dc, labelOf(item.text), text, DT_SINGLELINE | DT_VCENTER | DT_LEFT, grayed, selected);
      const std::string shortcut = shortcutOf(item.text);
      if (!shortcut.empty()) {
        const RECT at{shortcutX(r), r.top, r.right - kArrowColumn, r.bottom};
        label(dc, shortcut, at, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX, grayed, selected);
      }
    }
    if (item.submenu) subMenuArrow(dc, r, ink);
  }
  SelectObject(dc, oldFont);
}

void paintBar(Menu *menu, HDC dc, const RECT &bar, int hilite, HWND owner) {
  HGDIOBJ oldFont = SelectObject(dc, menuFont());
  fill(dc, bar, COLOR_MENU);
  for (size_t i = 0; i < menu->items.size(); ++i) {
    const Item &item = menu->items[i];
    const RECT r = item.rect;
    if (r.right <= r.left) continue;
    // The highlight comes either from the index passed in or from the state bit that
    // HiliteMenuItem sets.
    const bool selected = static_cast<int>(i) == hilite || (item.state & MF_HILITE);
    if (isSystemBitmap(item)) {
      if (item.bitmap == HBMMENU_SYSTEM)
        childIcon(dc, r, item);
      else
        barButton(dc, r, item.bitmap);
      continue;
    }
    if (item.type & MFT_OWNERDRAW) {
      drawOwnerItem(dc, item, static_cast<int>(i), selected, owner, menu->handle);
      continue;
    }
    fill(dc, r, selected ? COLOR_HIGHLIGHT : COLOR_MENU);
    label(dc, labelOf(item.text), r, DT_SINGLELINE | DT_VCENTER | DT_CENTER, item.state & MF_GRAYED, selected);
  }
  SelectObject(dc, oldFont);
}

}  // namespace wp::menus
