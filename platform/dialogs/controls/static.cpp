// STATIC: text with its alignment and wrapping, filled rectangles, frames, etched lines, bitmaps and icons
// (STM_SETIMAGE, STM_SETICON) and owner-drawn statics painted by the parent through WM_DRAWITEM.
#include <string>

#include "dialogs/controls/classes.h"
#include "dialogs/controls/control.h"
#include "winport/icons.h"
#include "winport/dialogs.h"
#include "winport/styles.h"

namespace wp::controls {
namespace {

// Paints a static according to its type and swaps the images it shows. The type is a number in the
// SS_TYPEMASK bits, not a set of flags, so paint switches on the masked value and treats types it
// does not list as text. Erasing is answered without drawing, which leaves the background to the
// paint functions. The bitmap and icon handles are borrowed: setting an image returns the previous
// handle to the sender, and nothing here deletes either one.
struct Static : ControlBase {
  HBITMAP bitmap = nullptr;
  HICON icon = nullptr;
};

DWORD styleOf(HWND h) { return static_cast<DWORD>(GetWindowLongA(h, GWL_STYLE)); }

// Maps the type to DrawText flags. SS_CENTERIMAGE overrides wrapping because DT_VCENTER works with
// DT_SINGLELINE alone: SS_CENTER with SS_CENTERIMAGE becomes DT_CENTER, DT_SINGLELINE and
// DT_VCENTER.
UINT textFormat(DWORD style) {
  UINT f = (style & SS_NOPREFIX) ? DT_NOPREFIX : 0;
  switch (style & SS_TYPEMASK) {
    case SS_CENTER: f |= DT_CENTER | DT_WORDBREAK; break;
    case SS_RIGHT: f |= DT_RIGHT | DT_WORDBREAK; break;
    case SS_SIMPLE:
    case SS_LEFTNOWORDWRAP: f |= DT_LEFT | DT_SINGLELINE; break;
    default: f |= DT_LEFT | DT_WORDBREAK; break;
  }
  if (style & SS_CENTERIMAGE) f = (f & ~DT_WORDBREAK) | DT_SINGLELINE | DT_VCENTER;
  // Compares the whole field, because SS_WORDELLIPSIS contains the bit of SS_ENDELLIPSIS and a
  // plain bit test would match both.
  if ((style & SS_ELLIPSISMASK) == SS_ENDELLIPSIS) f |= DT_END_ELLIPSIS;
  return f;
}

// controlColors comes first: a parent answering WM_CTLCOLORSTATIC sets its text color in the DC,
// and GetTextColor reads it back for the drawing.
void paintText(HWND h, Static &s, HDC dc, DWORD style) {
  const RECT r = clientRect(h);
  HBRUSH brush = controlColors(h, dc, WM_CTLCOLORSTATIC);
  FillRect(dc, &r, brush);
  const int length = GetWindowTextLengthA(h);
  // One more than the length, for the terminator GetWindowTextA writes.
  std::string text(static_cast<size_t>(length) + 1, '\0');
  GetWindowTextA(h, text.data(), length + 1);
  HGDIOBJ old = selectFont(dc, s.font);
  drawText(dc, text.c_str(), r, textFormat(style), IsWindowEnabled(h), GetTextColor(dc));
  SelectObject(dc, old);
}

void paintBitmap(HWND h, Static &s, HDC dc, DWORD style) {
  const RECT r = clientRect(h);
  FillRect(dc, &r, controlColors(h, dc, WM_CTLCOLORSTATIC));
  BITMAP bm{};
  // Without a usable bitmap the control shows its background alone.
  if (!s.bitmap || !GetObjectA(s.bitmap, sizeof bm, &bm)) return;
  HDC mem = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(mem, s.bitmap);
  const bool centre = style & SS_CENTERIMAGE;
  // The bitmap is not scaled. One larger than the control gets a negative origin and is cropped on
  // both sides: 50 wide in 20 starts at -15.
  const int x = centre ? (r.right - bm.bmWidth) / 2 : 0, y = centre ? (r.bottom - bm.bmHeight) / 2 : 0;
  BitBlt(dc, x, y, bm.bmWidth, bm.bmHeight, mem, 0, 0, SRCCOPY);
  // The bitmap must be out of the memory DC before that is deleted, and a bitmap can be selected
  // into one DC at a time.
  SelectObject(mem, old);
  DeleteDC(mem);
}

// Fills no background, so the parent has to paint the whole rectangle in its WM_DRAWITEM handler.
void paintOwner(HWND h, HDC dc) {
  DRAWITEMSTRUCT dis{};
  dis.CtlType = ODT_STATIC;
  dis.CtlID = static_cast<UINT>(GetDlgCtrlID(h));
  dis.itemAction = ODA_DRAWENTIRE;
  dis.itemState = IsWindowEnabled(h) ? 0 : ODS_DISABLED;
  dis.hwndItem = h;
  dis.hDC = dc;
  dis.rcItem = clientRect(h);
  SendMessageA(GetParent(h), WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
}

void paint(HWND h, Static &s, HDC dc) {
  const DWORD style = styleOf(h);
  const RECT r = clientRect(h);
  switch (style & SS_TYPEMASK) {
    case SS_BLACKRECT: fillColor(dc, r, COLOR_WINDOWFRAME); break;
    case SS_GRAYRECT: fillColor(dc, r, COLOR_BTNSHADOW); break;
    case SS_WHITERECT: fillColor(dc, r, COLOR_WINDOW); break;
    case SS_BLACKFRAME: frame3d(dc, r, COLOR_WINDOWFRAME, COLOR_WINDOWFRAME); break;
    case SS_GRAYFRAME: frame3d(dc, r, COLOR_BTNSHADOW, COLOR_BTNSHADOW); break;
    case SS_WHITEFRAME: frame3d(dc, r, COLOR_WINDOW, COLOR_WINDOW); break;
    case SS_ETCHEDFRAME:
      frame3d(dc, r, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT);
      // The second frame sits one pixel inside the first with the colors swapped, which gives the
      // groove.
      frame3d(dc, RECT{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}, COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW);
      break;
    case SS_ETCHEDHORZ:
      fillColor(dc, RECT{r.left, r.top, r.right, r.top + 1}, COLOR_BTNSHADOW);
      fillColor(dc, RECT{r.left, r.top + 1, r.right, r.top + 2}, COLOR_BTNHIGHLIGHT);
      break;
    case SS_ETCHEDVERT:
      fillColor(dc, RECT{r.left, r.top, r.left + 1, r.bottom}, COLOR_BTNSHADOW);
      fillColor(dc, RECT{r.left + 1, r.top, r.left + 2, r.bottom}, COLOR_BTNHIGHLIGHT);
      break;
    case SS_OWNERDRAW: paintOwner(h, dc); break;
    case SS_BITMAP: paintBitmap(h, s, dc, style); break;
    case SS_ICON:
      FillRect(dc, &r, controlColors(h, dc, WM_CTLCOLORSTATIC));
      drawIconIn(dc, s.icon, r, style & SS_CENTERIMAGE);
      break;
    case SS_ENHMETAFILE:
    case SS_USERITEM:
      FillRect(dc, &r, controlColors(h, dc, WM_CTLCOLORSTATIC));  // images this layer does not draw
      break;
    default: paintText(h, s, dc, style); break;
  }
}

// Shared by STM_SETICON and STM_SETIMAGE. The old icon goes back to the sender, who decides
// whether to destroy it.
LRESULT setIcon(HWND h, Static &s, HICON icon) {
  HICON old = s.icon;
  s.icon = icon;
  InvalidateRect(h, nullptr, TRUE);
  return reinterpret_cast<LRESULT>(old);
}

// An icon static created with a text (a template's ICON statement) shows the icon of that name from the module
// it was created for, and takes the icon's size unless it centres the image.
void loadNamedIcon(HWND h, Static &s, const CREATESTRUCTA &cs) {
  // The name may be a resource number in pointer form, so IS_INTRESOURCE has to be asked before
  // the first character is read.
  if (!cs.lpszName || (!IS_INTRESOURCE(cs.lpszName) && !*cs.lpszName)) return;
  // LR_SHARED leaves the icon to the system, which fits a control that does not destroy its icon.
  s.icon = static_cast<HICON>(LoadImageA(cs.hInstance, cs.lpszName, IMAGE_ICON, 0, 0, LR_DEFAULTSIZE | LR_SHARED));
  if (!s.icon || (cs.style & SS_CENTERIMAGE)) return;
  SetWindowPos(h, nullptr, 0, 0, GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON),
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT handle(HWND h, Static &s, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_NCCREATE:
      // WM_NCCREATE comes before the frame is first measured, so the edge set here already counts
      // in the client size. The default handling must still run, as it stores the window text.
      if (styleOf(h) & SS_SUNKEN) SetWindowLongA(h, GWL_EXSTYLE, GetWindowLongA(h, GWL_EXSTYLE) | WS_EX_STATICEDGE);
      return DefWindowProcA(h, msg, wParam, lParam);
    case WM_CREATE:
      if ((styleOf(h) & SS_TYPEMASK) == SS_ICON) loadNamedIcon(h, s, *reinterpret_cast<const CREATESTRUCTA *>(lParam));
      return 0;
    case WM_GETDLGCODE: return DLGC_STATIC;
    // Without SS_NOTIFY the mouse passes through to the window beneath. That is why the click
    // cases below notify without testing the style, while WM_ENABLE, which involves no hit test,
    // checks it.
    case WM_NCHITTEST: return (styleOf(h) & SS_NOTIFY) ? DefWindowProcA(h, msg, wParam, lParam) : HTTRANSPARENT;
    case WM_LBUTTONDOWN: notifyParent(h, STN_CLICKED); return 0;
    case WM_LBUTTONDBLCLK: notifyParent(h, STN_DBLCLK); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: return paintControl(h, [&](HDC dc) { paint(h, s, dc); });
    case WM_ENABLE:
      if (styleOf(h) & SS_NOTIFY) notifyParent(h, wParam ? STN_ENABLE : STN_DISABLE);
      InvalidateRect(h, nullptr, FALSE);
      return 0;
    case WM_SETTEXT: {
      // The default procedure stores the text first, so the repaint reads the new one.
      const LRESULT r = DefWindowProcA(h, msg, wParam, lParam);
      InvalidateRect(h, nullptr, TRUE);
      return r;
    }
    case STM_GETIMAGE:
      if (wParam == IMAGE_ICON) return reinterpret_cast<LRESULT>(s.icon);
      return wParam == IMAGE_BITMAP ? reinterpret_cast<LRESULT>(s.bitmap) : 0;
    case STM_GETICON: return reinterpret_cast<LRESULT>(s.icon);
    // The handle is in wParam here, while STM_SETIMAGE has the image type there and the handle in
    // lParam.
    case STM_SETICON: return setIcon(h, s, reinterpret_cast<HICON>(wParam));
    case STM_SETIMAGE: {
      if (wParam == IMAGE_ICON) return setIcon(h, s, reinterpret_cast<HICON>(lParam));
      if (wParam != IMAGE_BITMAP) return 0;  // metafiles are not drawn by this layer
      HBITMAP old = s.bitmap;
      s.bitmap = reinterpret_cast<HBITMAP>(lParam);
      InvalidateRect(h, nullptr, TRUE);
      return reinterpret_cast<LRESULT>(old);
    }
    default: return DefWindowProcA(h, msg, wParam, lParam);
  }
}

}  // namespace

WNDPROC staticProc() { return controlProc<Static, handle>; }

}  // namespace wp::controls
