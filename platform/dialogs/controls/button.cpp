// BUTTON: push and default push buttons, check boxes (two and three states), radio buttons, group boxes, push-like
// and bitmap buttons, and owner-drawn buttons painted by the parent through WM_DRAWITEM.
#include <strings.h>

#include <vector>

#include "dialogs/controls/classes.h"
#include "dialogs/controls/control.h"
#include "winport/dialogs.h"
#include "winport/input.h"
#include "winport/styles.h"

namespace wp::controls {
namespace {

// Mouse and space bar input sets `pushed`, drawn at once through setPushed(), and a release that
// counts goes to click(), which updates the check state of the auto types and then tells the
// parent. Check changes travel as BM_SETCHECK, even to the button itself, so that repainting and
// the tab stop are handled in one place. Painting chooses a routine from the style bits, read
// afresh at each use, so BM_SETSTYLE can turn one kind into another. While `tracking` is set the
// mouse owns the press, and the keyboard and focus paths leave it alone.
struct Button : ControlBase {
  UINT check = BST_UNCHECKED;
  bool pushed = false;  // held down by the mouse or the space bar, or BM_SETSTATE
  bool focused = false;
  bool tracking = false;  // the mouse holds the button
  HBITMAP bitmap = nullptr;
  HICON icon = nullptr;
};

constexpr int kBox = 13;  // check box and radio button size

DWORD typeOf(HWND h) { return static_cast<DWORD>(GetWindowLongA(h, GWL_STYLE)) & BS_TYPEMASK; }
DWORD styleOf(HWND h) { return static_cast<DWORD>(GetWindowLongA(h, GWL_STYLE)); }

bool isCheck(DWORD t) { return t == BS_CHECKBOX || t == BS_AUTOCHECKBOX || t == BS_3STATE || t == BS_AUTO3STATE; }
bool isRadio(DWORD t) { return t == BS_RADIOBUTTON || t == BS_AUTORADIOBUTTON; }

void drawOwner(HWND h, Button &b, HDC dc, UINT action) {
  DRAWITEMSTRUCT dis{};
  dis.CtlType = ODT_BUTTON;
  dis.CtlID = static_cast<UINT>(GetDlgCtrlID(h));
  dis.itemAction = action;
  // The state describes the button as a whole, while itemAction says which part of it changed.
  dis.itemState = (b.pushed ? ODS_SELECTED : 0) | (b.focused ? ODS_FOCUS : 0) | (IsWindowEnabled(h) ? 0 : ODS_DISABLED);
  dis.hwndItem = h;
  dis.hDC = dc;
  dis.rcItem = clientRect(h);
  SendMessageA(GetParent(h), WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
}

// The text format of the BS_LEFT / BS_RIGHT / BS_TOP / BS_BOTTOM bits, with a default horizontal alignment.
UINT textFormat(DWORD style, UINT horizontal) {
  UINT f = (style & BS_MULTILINE) ? DT_WORDBREAK : DT_SINGLELINE;
  // BS_CENTER is BS_LEFT and BS_RIGHT together, so it serves as the mask; with neither bit set the
  // caller's default applies.
  switch (style & BS_CENTER) {
    case BS_LEFT: f |= DT_LEFT; break;
    case BS_RIGHT: f |= DT_RIGHT; break;
    case BS_CENTER: f |= DT_CENTER; break;
    default: f |= horizontal; break;
  }
  // DrawText honours DT_VCENTER and DT_BOTTOM only for a single line, so a multi-line label gets
  // no vertical flag. A single line with neither vertical bit set is centred.
  if (!(style & BS_MULTILINE)) {
    switch (style & BS_VCENTER) {
      case BS_TOP: break;
      case BS_BOTTOM: f |= DT_BOTTOM; break;
      default: f |= DT_VCENTER; break;
    }
  }
  return f;
}

void drawBitmap(HDC dc, HBITMAP bitmap, const RECT &r) {
  BITMAP bm{};
  if (!GetObjectA(bitmap, sizeof bm, &bm)) return;
  HDC mem = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(mem, bitmap);
  // The bitmap is centred at its own size, not stretched; one larger than the rectangle overhangs
  // it on both sides.
  BitBlt(dc, r.left + (r.right - r.left - bm.bmWidth) / 2, r.top + (r.bottom - r.top - bm.bmHeight) / 2, bm.bmWidth,
         bm.bmHeight, mem, 0, 0, SRCCOPY);
  // The bitmap belongs to the application: it is taken out of the DC before that goes, and is not
  // deleted.
  SelectObject(mem, old);
  DeleteDC(mem);
}

void drawLabel(HWND h, Button &b, HDC dc, RECT r, UINT format) {
  const DWORD style = styleOf(h);
  // Both the style bit and a handle are needed; a BS_BITMAP button with no bitmap set yet shows
  // its text.
  if ((style & BS_BITMAP) && b.bitmap) {
    drawBitmap(dc, b.bitmap, r);
    return;
  }
  if ((style & BS_ICON) && b.icon) {
    drawIconIn(dc, b.icon, r, true);
    return;
  }
  char text[512];
  GetWindowTextA(h, text, sizeof text);
  HGDIOBJ old = selectFont(dc, b.font);
  drawText(dc, text, r, format, IsWindowEnabled(h), GetSysColor(COLOR_BTNTEXT));
  SelectObject(dc, old);
}

void focusAround(HWND h, HDC dc, RECT r) {
  if (!GetFocus() || GetFocus() != h) return;
  // DrawFocusRect inverts pixels, so a second call in the same place would erase the frame; the
  // callers repaint the background beneath it first.
  DrawFocusRect(dc, &r);
}

void paintPush(HWND h, Button &b, HDC dc) {
  RECT r = clientRect(h);
  // A push-like check or radio button stays down while checked; the indeterminate state is drawn
  // raised.
  const bool down = b.pushed || ((styleOf(h) & BS_PUSHLIKE) && b.check == BST_CHECKED);
  // The default button gets a dark one-pixel frame, and the rest is drawn one pixel smaller inside
  // it.
  if (typeOf(h) == BS_DEFPUSHBUTTON) {
    frame3d(dc, r, COLOR_WINDOWFRAME, COLOR_WINDOWFRAME);
    r = RECT{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
  }
  fillColor(dc, r, COLOR_BTNFACE);
  if (down)
    frame3d(dc, r, COLOR_BTNSHADOW, COLOR_BTNSHADOW);
  else
    raisedEdge(dc, r);
  RECT inner{r.left + 2, r.top + 2, r.right - 2, r.bottom - 2};
  RECT label = inner;
  // The label moves one pixel right and down with the press; the focus frame, taken from `inner`,
  // stays put.
  if (down) label = RECT{label.left + 1, label.top + 1, label.right + 1, label.bottom + 1};
  drawLabel(h, b, dc, label, textFormat(styleOf(h), DT_CENTER));
  if (b.focused) focusAround(h, dc, RECT{inner.left + 1, inner.top + 1, inner.right - 1, inner.bottom - 1});
}

void drawCheckMark(HDC dc, int x, int y, int color) {
  // A tick of three-pixel columns: down two steps, then up four.
  static const int kDrop[7] = {2, 3, 4, 3, 2, 1, 0};
  // Each column is three pixels high from its drop: the first covers rows 2 to 4, the lowest rows
  // 4 to 6 and the last rows 0 to 2, so the mark fills 7 by 7.
  for (int i = 0; i < 7; ++i) fillColor(dc, RECT{x + i, y + kDrop[i], x + i + 1, y + kDrop[i] + 3}, color);
}

void paintCheck(HWND h, Button &b, HDC dc) {
  const RECT r = clientRect(h);
  HBRUSH brush = controlColors(h, dc, WM_CTLCOLORSTATIC);
  FillRect(dc, &r, brush);
  const DWORD style = styleOf(h);
  const bool leftText = style & BS_LEFTTEXT;
  const int top = r.top + (r.bottom - r.top - kBox) / 2;
  const int left = leftText ? r.right - kBox : r.left;
  const RECT box{left, top, left + kBox, top + kBox};
  const bool enabled = IsWindowEnabled(h);
  if (isRadio(typeOf(h))) {
    HGDIOBJ oldPen = SelectObject(dc, CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW)));
    HGDIOBJ oldBrush = SelectObject(dc, GetSysColorBrush(b.pushed || !enabled ? COLOR_BTNFACE : COLOR_WINDOW));
    Ellipse(dc, box.left, box.top, box.right - 1, box.bottom - 1);
    if (b.check == BST_CHECKED) {
      SelectObject(dc, GetSysColorBrush(enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
      SelectObject(dc, GetStockObject(NULL_PEN));
      Ellipse(dc, box.left + 4, box.top + 4, box.right - 4, box.bottom - 4);
    }
    DeleteObject(SelectObject(dc, oldPen));
    SelectObject(dc, oldBrush);
  } else {
    const RECT inside = sunkenEdge(dc, box);
    // A grey inside stands for pressed, disabled or indeterminate alike; the mark drawn over it
    // tells a set box from an empty one.
    const bool grey = b.pushed || !enabled || b.check == BST_INDETERMINATE;
    fillColor(dc, inside, grey ? COLOR_BTNFACE : COLOR_WINDOW);
    if (b.check != BST_UNCHECKED)
      drawCheckMark(dc, inside.left + 1, inside.top + 1,
                    b.check == BST_INDETERMINATE || !enabled ? COLOR_BTNSHADOW : COLOR_WINDOWTEXT);
  }
  RECT text = leftText ? RECT{r.left, r.top, box.left - 4, r.bottom} : RECT{box.right + 4, r.top, r.right, r.bottom};
  drawLabel(h, b, dc, text, textFormat(style, leftText ? DT_RIGHT : DT_LEFT));
  if (b.focused) {
    char label[512];
    GetWindowTextA(h, label, sizeof label);
    RECT measure = text;
    HGDIOBJ old = selectFont(dc, b.font);
    // The label is measured without being drawn, so that the focus frame fits the text and not the
    // whole client area.
    DrawTextA(dc, label, -1, &measure, DT_CALCRECT | (textFormat(style, DT_LEFT) & ~DT_VCENTER));
    SelectObject(dc, old);
    const int height = measure.bottom - measure.top;
    // The frame keeps one pixel clear of the text: a label 13 high in a control 20 high starts at
    // 3, so the frame runs from 2 to 17.
    RECT f{text.left - 1, text.top + (text.bottom - text.top - height) / 2 - 1,
           text.left + measure.right - measure.left + 1, 0};
    f.bottom = f.top + height + 2;
    // With the box on the right the text ends beside it, so the frame is measured back from the
    // text's right edge.
    if (leftText) f = RECT{text.right - (measure.right - measure.left) - 1, f.top, text.right + 1, f.bottom};
    focusAround(h, dc, f);
  }
}

void paintGroup(HWND h, Button &b, HDC dc) {
  const RECT r = clientRect(h);
  HBRUSH brush = controlColors(h, dc, WM_CTLCOLORSTATIC);
  char text[512];
  GetWindowTextA(h, text, sizeof text);
  HGDIOBJ old = selectFont(dc, b.font);
  TEXTMETRICA tm{};
  GetTextMetricsA(dc, &tm);
  // The top of the frame runs through the middle of the caption: with a font 16 high it lies at 8.
  const int line = r.top + tm.tmHeight / 2;
  frame3d(dc, RECT{r.left, line, r.right - 1, r.bottom - 1}, COLOR_BTNSHADOW, COLOR_BTNSHADOW);
  // The light frame, one pixel right of and below the dark one, makes the line look etched.
  frame3d(dc, RECT{r.left + 1, line + 1, r.right, r.bottom}, COLOR_BTNHIGHLIGHT, COLOR_BTNHIGHLIGHT);
  if (text[0]) {
    RECT t{r.left + 8, r.top, r.right - 8, r.top + tm.tmHeight};
    DrawTextA(dc, text, -1, &t, DT_CALCRECT | DT_SINGLELINE);
    RECT back{t.left - 2, t.top, t.right + 2, t.bottom};
    // Filling behind the caption breaks the frame, two pixels wider than the text on each side;
    // without a caption the line stays whole.
    FillRect(dc, &back, brush);
    drawText(dc, text, t, DT_SINGLELINE | DT_LEFT, IsWindowEnabled(h), GetTextColor(dc));
  }
  SelectObject(dc, old);
}

void paint(HWND h, Button &b, HDC dc) {
  // Order matters: owner drawing and group boxes go first, then BS_PUSHLIKE sends check and radio
  // buttons on to paintPush().
  const DWORD t = typeOf(h);
  if (t == BS_OWNERDRAW) {
    drawOwner(h, b, dc, ODA_DRAWENTIRE);
    return;
  }
  if (t == BS_GROUPBOX) {
    paintGroup(h, b, dc);
  } else if ((isCheck(t) || isRadio(t)) && !(styleOf(h) & BS_PUSHLIKE)) {
    paintCheck(h, b, dc);
  } else {
    if (t != BS_PUSHBOX) controlColors(h, dc, WM_CTLCOLORBTN);
    paintPush(h, b, dc);
  }
}

// Redraws now: owner-drawn buttons hear about the one change, the others repaint whole.
void redraw(HWND h, Button &b, UINT action) {
  // A hidden button only keeps its new state, which the next WM_PAINT shows.
  if (!IsWindowVisible(h)) return;
  // Drawing goes straight to the window: were it only invalidated, the down and up of BM_CLICK
  // would merge into one paint and not be seen.
  HDC dc = GetDC(h);
  if (typeOf(h) == BS_OWNERDRAW)
    drawOwner(h, b, dc, action);
  else
    paint(h, b, dc);
  ReleaseDC(h, dc);
}

void setPushed(HWND h, Button &b, bool pushed) {
  // Mouse moves and key repeat call this again and again, so an unchanged state must not redraw.
  if (b.pushed == pushed) return;
  b.pushed = pushed;
  redraw(h, b, ODA_SELECT);
}

// The auto radio buttons of the group a button is in, itself excluded.
void uncheckGroup(HWND h) {
  HWND parent = GetParent(h);
  if (!parent) return;
  std::vector<HWND> group;
  bool mine = false;
  for (HWND c = GetWindow(parent, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    // A WS_GROUP sibling starts a group. Before the button is found the list starts over; after
    // it, the walk ends. With A and D marked, siblings A B C D and button C give A, B and C.
    if (styleOf(c) & WS_GROUP) {
      if (mine) break;
      group.clear();
    }
    if (c == h) mine = true;
    group.push_back(c);
  }
  for (HWND c : group) {
    if (c == h) continue;
    char cls[16];
    GetClassNameA(c, cls, sizeof cls);
    // The type bits mean something else in other window classes, so the class is checked before
    // they are trusted. Class names ignore case.
    if (strcasecmp(cls, WC_BUTTONA) == 0 && typeOf(c) == BS_AUTORADIOBUTTON)
      SendMessageA(c, BM_SETCHECK, BST_UNCHECKED, 0);
  }
}

void click(HWND h, Button &b) {
  switch (typeOf(h)) {
    case BS_AUTOCHECKBOX: SendMessageA(h, BM_SETCHECK, b.check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED, 0); break;
    // The states run in a ring: unchecked, checked, indeterminate and back to unchecked.
    case BS_AUTO3STATE: SendMessageA(h, BM_SETCHECK, (b.check + 1) % 3, 0); break;
    case BS_AUTORADIOBUTTON:
      SendMessageA(h, BM_SETCHECK, BST_CHECKED, 0);
      uncheckGroup(h);
      break;
    default: break;
  }
  // The parent hears last, so BM_GETCHECK in its handler gives the new state. Types without AUTO
  // keep their check until the parent sets it.
  notifyParent(h, BN_CLICKED);
}

LRESULT dlgCode(HWND h) {
  switch (typeOf(h)) {
    case BS_PUSHBUTTON:
    case BS_PUSHBOX: return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    case BS_DEFPUSHBUTTON: return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON: return DLGC_BUTTON | DLGC_RADIOBUTTON;
    case BS_GROUPBOX: return DLGC_STATIC;
    default: return DLGC_BUTTON;
  }
}

LRESULT handle(HWND h, Button &b, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_GETDLGCODE: return dlgCode(h);
    case WM_NCHITTEST:
      // The mouse passes through a group box to what lies under it, so the controls inside the
      // frame still get their clicks.
      if (typeOf(h) == BS_GROUPBOX) return HTTRANSPARENT;
      return DefWindowProcA(h, msg, wParam, lParam);
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: return paintControl(h, [&](HDC dc) { paint(h, b, dc); });
    case WM_SETTEXT:
    case WM_ENABLE: {
      // The default handling runs first because the repaint reads back the text and enabled state
      // it stores.
      const LRESULT r = DefWindowProcA(h, msg, wParam, lParam);
      InvalidateRect(h, nullptr, FALSE);
      return r;
    }
    case BM_GETCHECK: return b.check;
    case BM_SETCHECK: {
      const DWORD t = typeOf(h);
      UINT check = static_cast<UINT>(wParam);
      if (!isCheck(t) && !isRadio(t)) return 0;
      // Two-state and radio buttons have no third state and take indeterminate as checked.
      if (check == BST_INDETERMINATE && t != BS_3STATE && t != BS_AUTO3STATE) check = BST_CHECKED;
      if (check != b.check) {
        b.check = check;
        InvalidateRect(h, nullptr, FALSE);
      }
      if (isRadio(t)) {  // a checked radio button is the tab stop of its group
        const DWORD style = styleOf(h);
        SetWindowLongA(h, GWL_STYLE, static_cast<LONG>(check ? style | WS_TABSTOP : style & ~WS_TABSTOP));
      }
      return 0;
    }
    case BM_GETSTATE: return b.check | (b.pushed ? BST_PUSHED : 0) | (b.focused ? BST_FOCUS : 0);
    case BM_SETSTATE: setPushed(h, b, wParam != 0); return 0;
    case BM_SETSTYLE: {
      const DWORD style = styleOf(h);
      // Only the low word, which holds the button styles, is replaced; the WS_ bits above it stay.
      SetWindowLongA(h, GWL_STYLE, static_cast<LONG>((style & 0xFFFF0000) | LOWORD(wParam)));
      if (LOWORD(lParam)) InvalidateRect(h, nullptr, FALSE);
      return 0;
    }
    case BM_CLICK:
      if (IsWindowEnabled(h)) {
        // The press is shown and undone before the click is carried out; focus and capture are not
        // touched, and a disabled button does nothing.
        setPushed(h, b, true);
        setPushed(h, b, false);
        click(h, b);
      }
      return 0;
    case BM_GETIMAGE:
      if (wParam == IMAGE_ICON) return reinterpret_cast<LRESULT>(b.icon);
      return wParam == IMAGE_BITMAP ? reinterpret_cast<LRESULT>(b.bitmap) : 0;
    case BM_SETIMAGE: {
      if (wParam == IMAGE_ICON) {
        HICON old = b.icon;
        b.icon = reinterpret_cast<HICON>(lParam);
        InvalidateRect(h, nullptr, FALSE);
        // The old handle goes back to the caller, who still owns it; the button does not destroy
        // the images it is given.
        return reinterpret_cast<LRESULT>(old);
      }
      if (wParam != IMAGE_BITMAP) return 0;
      HBITMAP old = b.bitmap;
      b.bitmap = reinterpret_cast<HBITMAP>(lParam);
      InvalidateRect(h, nullptr, FALSE);
      return reinterpret_cast<LRESULT>(old);
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      if (typeOf(h) == BS_GROUPBOX) return 0;
      SetFocus(h);
      // Capture keeps moves and the release coming here when the cursor leaves the button.
      SetCapture(h);
      b.tracking = true;
      setPushed(h, b, true);
      // The second press of a double click is also an ordinary press, so its release clicks again.
      if (msg == WM_LBUTTONDBLCLK && (styleOf(h) & BS_NOTIFY)) notifyParent(h, BN_DOUBLECLICKED);
      return 0;
    case WM_MOUSEMOVE:
      if (b.tracking) {
        const RECT r = clientRect(h);
        const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        // Dragging off the button raises it and coming back presses it again; where it stands at
        // release decides whether it clicks.
        setPushed(h, b, p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom);
      }
      return 0;
    case WM_LBUTTONUP:
      if (b.tracking) {
        // Cleared before ReleaseCapture(), so the WM_CAPTURECHANGED that follows finds nothing to
        // cancel. `inside` must be saved before setPushed() clears it.
        b.tracking = false;
        const bool inside = b.pushed;
        setPushed(h, b, false);
        ReleaseCapture();
        if (inside) click(h, b);
      }
      return 0;
    case WM_CAPTURECHANGED:
      // Capture lost during a press cancels it without a click.
      if (b.tracking) {
        b.tracking = false;
        setPushed(h, b, false);
      }
      return 0;
    case WM_KEYDOWN:
      if (wParam == VK_SPACE && typeOf(h) != BS_GROUPBOX) setPushed(h, b, true);
      return 0;
    case WM_KEYUP:
      // `pushed` must still be set, so a press dropped by losing focus does not click; during a
      // mouse press the space bar's release is ignored.
      if (wParam == VK_SPACE && b.pushed && !b.tracking) {
        setPushed(h, b, false);
        click(h, b);
      }
      return 0;
    case WM_SETFOCUS:
      b.focused = true;
      redraw(h, b, ODA_FOCUS);
      if (styleOf(h) & BS_NOTIFY) notifyParent(h, BN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      b.focused = false;
      // Losing focus cancels a press by the space bar without a click. The field is set directly
      // because the redraw below shows both changes at once.
      if (b.pushed && !b.tracking) b.pushed = false;
      redraw(h, b, ODA_FOCUS);
      if (styleOf(h) & BS_NOTIFY) notifyParent(h, BN_KILLFOCUS);
      return 0;
    default: return DefWindowProcA(h, msg, wParam, lParam);
  }
}

}  // namespace

WNDPROC buttonProc() { return controlProc<Button, handle>; }

}  // namespace wp::controls
