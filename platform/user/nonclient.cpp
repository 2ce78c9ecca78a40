// The non-client area: the layout of frame, caption, caption buttons, menu bar and scroll bars, hit testing
// against it, and its painting in the system colours.
#include "user/nonclient.h"

#include "user/caption_glyphs.h"
#include "user/internal.h"
#include "user/menu_link.h"
#include "user/scroll_link.h"
#include "winport/gdi.h"
#include "winport/sysinfo.h"

namespace wp::user {
namespace {

// The first matching style wins, so a resizable window gets the sizing frame even when it also has
// a caption. WS_CAPTION contains WS_DLGFRAME, so a captioned window without WS_THICKFRAME gets the
// dialog frame. The one horizontal metric serves for all four sides.
int frameOf(DWORD style, DWORD exStyle) {
  if (style & WS_THICKFRAME) return GetSystemMetrics(SM_CXFRAME);
  if ((style & WS_DLGFRAME) || (exStyle & WS_EX_DLGMODALFRAME)) return GetSystemMetrics(SM_CXDLGFRAME);
  if (style & WS_BORDER) return GetSystemMetrics(SM_CXBORDER);
  return 0;
}

// A negative `d` grows the rectangle, which the edge painting uses. A rectangle narrower than
// twice `d` comes out inverted, so the layout clamps its results at the end.
RECT inset(RECT r, int d) { return RECT{r.left + d, r.top + d, r.right - d, r.bottom - d}; }

void fill(HDC dc, RECT r, int color) {
  if (!emptyRect(r)) FillRect(dc, &r, GetSysColorBrush(color));
}

// A one-pixel frame: top and left in one colour, bottom and right in another.
void edge(HDC dc, RECT r, int topLeft, int bottomRight) {
  // Right and bottom are exclusive. The top and left strips stop one pixel short, so the top-right
  // and bottom-left corners take the second colour: in a 10 by 10 rectangle the top strip covers x
  // 0 to 8 and the right strip fills column 9.
  fill(dc, RECT{r.left, r.top, r.right - 1, r.top + 1}, topLeft);
  fill(dc, RECT{r.left, r.top, r.left + 1, r.bottom - 1}, topLeft);
  fill(dc, RECT{r.left, r.bottom - 1, r.right, r.bottom}, bottomRight);
  fill(dc, RECT{r.right - 1, r.top, r.right, r.bottom}, bottomRight);
}

void button(HDC dc, RECT r) {
  fill(dc, r, COLOR_BTNFACE);
  edge(dc, r, COLOR_BTNHIGHLIGHT, COLOR_3DDKSHADOW);
  edge(dc, inset(r, 1), COLOR_3DLIGHT, COLOR_BTNSHADOW);
}

}  // namespace

// A WS_CHILD window gets no menu bar whatever its menu field holds; in Win32 the menu argument of
// a child is its control identifier.
NonClientLayout nonClientLayout(const Window *w) {
  return nonClientLayout(w->style, w->exStyle, !(w->style & WS_CHILD) && w->menu,
                         SIZE{width(w->rect), height(w->rect)});
}

// Works from the outside in: `r` is what remains after frame, caption and menu bar have each taken
// their share, then come the edges and the scroll bars. A part the window lacks keeps its empty
// rectangle, and hit testing and painting rely on that to skip it.
NonClientLayout nonClientLayout(DWORD style, DWORD exStyle, bool menuBar, SIZE size) {
  NonClientLayout l;
  const RECT window{0, 0, size.cx, size.cy};
  l.frame = frameOf(style, exStyle);
  RECT r = inset(window, l.frame);
  // WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME. Both must be set, or a window with a plain
  // border would get a caption.
  if ((style & WS_CAPTION) == WS_CAPTION) {
    const bool tool = exStyle & WS_EX_TOOLWINDOW;
    const int captionHeight = GetSystemMetrics(tool ? SM_CYSMCAPTION : SM_CYCAPTION);
    // The caption metric includes the line below the bar. With a frame of 4 and a metric of 19,
    // the caption spans rows 4 to 21, the line is row 22 and the next part starts at 23.
    l.caption = RECT{r.left, r.top, r.right, r.top + captionHeight - 1};
    // With a metric of 18 and a caption ending at 200, buttons are 16 wide: close spans 182 to
    // 198, maximize 164 to 180 and minimize 148 to 164. Only close is set apart by a gap.
    const int size = GetSystemMetrics(tool ? SM_CXSMSIZE : SM_CXSIZE) - 2;
    const int top = l.caption.top + 2, bottom = l.caption.bottom - 2;
    int right = l.caption.right - 2;
    if (style & WS_SYSMENU) {
      l.close = RECT{right - size, top, right, bottom};
      right -= size + 2;
      // Either box style reserves room for both buttons. The one whose style is missing is drawn
      // disabled and hit-tests as caption.
      if ((style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX)) && !tool) {
        l.maximize = RECT{right - size, top, right, bottom};
        l.minimize = RECT{right - 2 * size, top, right - size, bottom};
      }
      if (!tool && !(exStyle & WS_EX_DLGMODALFRAME))
        l.sysMenu = RECT{l.caption.left + 2, top, l.caption.left + 2 + size, bottom};
    }
    r.top += captionHeight;
  }
  if (menuBar) {
    l.menuBar = RECT{r.left, r.top, r.right, r.top + GetSystemMetrics(SM_CYMENU)};
    r.top = l.menuBar.bottom;
  }
  // The two edge styles add up: with metrics of 2 and 1, a window having both gets an edge of 3.
  l.edge = 0;
  if (exStyle & WS_EX_CLIENTEDGE) l.edge += GetSystemMetrics(SM_CXEDGE);
  if (exStyle & WS_EX_STATICEDGE) l.edge += GetSystemMetrics(SM_CXBORDER);
  l.inner = inset(r, l.edge);
  RECT client = l.inner;
  // A client area narrower than the bar gets no bar; its rectangle stays empty although the style
  // is set.
  if ((style & WS_VSCROLL) && width(client) >= GetSystemMetrics(SM_CXVSCROLL)) {
    l.vscroll = RECT{client.right - GetSystemMetrics(SM_CXVSCROLL), client.top, client.right, client.bottom};
    client.right = l.vscroll.left;
  }
  if ((style & WS_HSCROLL) && height(client) >= GetSystemMetrics(SM_CYHSCROLL)) {
    l.hscroll = RECT{client.left, client.bottom - GetSystemMetrics(SM_CYHSCROLL), client.right, client.bottom};
    client.bottom = l.hscroll.top;
    // With both bars present, the corner they would share goes to the size box. For a 100 by 100
    // inner area and bars of 16, the vertical bar ends at row 84 and the size box covers 84 to 100
    // both ways.
    if (!emptyRect(l.vscroll)) {
      l.vscroll.bottom = client.bottom;
      l.sizeBox = RECT{l.hscroll.right, l.hscroll.top, l.inner.right, l.inner.bottom};
    }
  }
  // A window smaller than its decorations would give negative sizes; these collapse to zero at the
  // left or top side.
  for (RECT *c : {&l.inner, &client}) {
    if (c->right < c->left) c->right = c->left;
    if (c->bottom < c->top) c->bottom = c->top;
  }
  l.client = client;
  return l;
}

int defaultHitTest(Window *w, POINT screen) {
  const RECT wr = screenRect(w);
  if (!inRect(wr, screen)) return HTNOWHERE;
  // A minimized window counts as caption all over, so no layout is needed.
  if (w->style & WS_MINIMIZE) return HTCAPTION;
  const POINT p{screen.x - wr.left, screen.y - wr.top};
  const NonClientLayout l = nonClientLayout(w);
  // Tests the window's stored client rectangle, not the layout's, and does so first, so it wins
  // wherever the two differ.
  const RECT client = offsetRect(w->client, -w->rect.left, -w->rect.top);
  if (inRect(client, p)) return HTCLIENT;
  const RECT window{0, 0, width(wr), height(wr)};
  const RECT inner = inset(window, l.frame);
  if (!inRect(inner, p)) {
    if (!(w->style & WS_THICKFRAME)) return HTBORDER;
    // Corners reach along the sides by this length, which makes them easier to grab than the
    // frame's thickness alone. With a metric of 18 and a frame of 4, the top frame gives HTTOPLEFT
    // up to x 21 and HTTOP after it.
    const int grip = GetSystemMetrics(SM_CXSIZE) + l.frame;
    const bool left = p.x < grip, right = p.x >= window.right - grip;
    const bool top = p.y < grip, bottom = p.y >= window.bottom - grip;
    if (p.x < inner.left) return top ? HTTOPLEFT : bottom ? HTBOTTOMLEFT : HTLEFT;
    if (p.x >= inner.right) return top ? HTTOPRIGHT : bottom ? HTBOTTOMRIGHT : HTRIGHT;
    if (p.y < inner.top) return left ? HTTOPLEFT : right ? HTTOPRIGHT : HTTOP;
    return left ? HTBOTTOMLEFT : right ? HTBOTTOMRIGHT : HTBOTTOM;
  }
  if (inRect(l.close, p)) return HTCLOSE;
  if (inRect(l.maximize, p)) return (w->style & WS_MAXIMIZEBOX) ? HTMAXBUTTON : HTCAPTION;
  if (inRect(l.minimize, p)) return (w->style & WS_MINIMIZEBOX) ? HTMINBUTTON : HTCAPTION;
  if (inRect(l.sysMenu, p)) return HTSYSMENU;
  // The extra row is the line under the caption. The buttons must be tested before this, since
  // they lie inside the caption.
  if (!emptyRect(l.caption) && p.y < l.caption.bottom + 1) return HTCAPTION;
  if (inRect(l.menuBar, p)) return HTMENU;
  if (inRect(l.vscroll, p)) return HTVSCROLL;
  if (inRect(l.hscroll, p)) return HTHSCROLL;
  if (inRect(l.sizeBox, p)) return (w->style & WS_THICKFRAME) ? HTBOTTOMRIGHT : HTNOWHERE;
  // What lies between the frame and the inner area at this point is the client or static edge.
  if (!inRect(l.inner, p)) return HTBORDER;
  return HTNOWHERE;
}

void paintNonClient(Window *w, bool active) {
  const NonClientLayout l = nonClientLayout(w);
  HDC dc = GetWindowDC(w->handle);
  if (!dc) return;
  const RECT window{0, 0, width(w->rect), height(w->rect)};
  RECT r = window;
  if (l.frame > 0) {
    if (l.frame == 1) {
      edge(dc, r, COLOR_WINDOWFRAME, COLOR_WINDOWFRAME);
    } else {
      edge(dc, r, COLOR_3DLIGHT, COLOR_3DDKSHADOW);
      edge(dc, inset(r, 1), COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW);
      // The two bevels take the outer two pixels, and the border colour fills the rest: a frame of
      // 4 gets rings 2 and 3 here, a frame of 2 none.
      for (int i = 2; i < l.frame; ++i)
        edge(dc, inset(r, i), active ? COLOR_ACTIVEBORDER : COLOR_INACTIVEBORDER,
             active ? COLOR_ACTIVEBORDER : COLOR_INACTIVEBORDER);
    }
  }
  if (!emptyRect(l.caption)) {
    fill(dc, l.caption, active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
    fill(dc, RECT{l.caption.left, l.caption.bottom, l.caption.right, l.caption.bottom + 1}, COLOR_BTNFACE);
    RECT text = l.caption;
    text.left = (emptyRect(l.sysMenu) ? l.caption.left : l.sysMenu.right) + 2;
    // Minimize is the leftmost button whenever it exists, so the title ends there, or else before
    // close.
    if (!emptyRect(l.minimize))
      text.right = l.minimize.left - 2;
    else if (!emptyRect(l.close))
      text.right = l.close.left - 2;
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
    NONCLIENTMETRICSA m{};
    m.cbSize = sizeof m;
    SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof m, &m, 0);
    HFONT font = CreateFontIndirectA(&m.lfCaptionFont);
    HGDIOBJ old = SelectObject(dc, font);
    const int length = static_cast<int>(w->text.size());
    SIZE extent{};
    GetTextExtentPoint32A(dc, w->text.c_str(), length, &extent);
    ExtTextOutA(dc, text.left, text.top + (height(text) - extent.cy) / 2, ETO_CLIPPED, &text, w->text.c_str(),
                static_cast<UINT>(length), nullptr);
    // The caption font must be out of the DC before it is deleted, as GDI does not allow deleting
    // a selected object.
    SelectObject(dc, old);
    DeleteObject(font);
    struct Button {
      const RECT &rect;
      CaptionGlyph glyph;
      bool enabled;
    };
    const Button buttons[] = {
        {l.close, CaptionGlyph::Close, !(w->cls->style & CS_NOCLOSE)},
        {l.maximize, (w->style & WS_MAXIMIZE) ? CaptionGlyph::Restore : CaptionGlyph::Maximize,
         (w->style & WS_MAXIMIZEBOX) != 0},
        {l.minimize, (w->style & WS_MINIMIZE) ? CaptionGlyph::Restore : CaptionGlyph::Minimize,
         (w->style & WS_MINIMIZEBOX) != 0},
    };
    for (const Button &b : buttons)
      if (!emptyRect(b.rect)) {
        button(dc, b.rect);
        drawCaptionGlyph(dc, b.rect, b.glyph, b.enabled);
      }
  }
  if (!emptyRect(l.menuBar)) {
    fill(dc, l.menuBar, COLOR_MENU);
    if (menuLink().paintBar) menuLink().paintBar(w->handle, dc, l.menuBar);
  }
  if (l.edge >= 2) {
    // The edges lie just outside the inner rectangle, so it is grown back by their width: an inner
    // left of 10 with an edge of 2 puts the rings at columns 8 and 9.
    const RECT e = inset(l.inner, -l.edge);
    edge(dc, e, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT);
    edge(dc, inset(e, 1), COLOR_3DDKSHADOW, COLOR_3DLIGHT);
  } else if (l.edge == 1) {
    edge(dc, inset(l.inner, -1), COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT);
  }
  if (!emptyRect(l.vscroll)) fill(dc, l.vscroll, COLOR_SCROLLBAR);
  if (!emptyRect(l.hscroll)) fill(dc, l.hscroll, COLOR_SCROLLBAR);
  if (!emptyRect(l.sizeBox)) fill(dc, l.sizeBox, COLOR_BTNFACE);
  // Releasing the DC also reports the drawn area to the display. The scroll bars are painted over
  // their filled background afterwards, through a call that gets only the window handle.
  ReleaseDC(w->handle, dc);
  if ((!emptyRect(l.vscroll) || !emptyRect(l.hscroll)) && scrollLink().paintBars) scrollLink().paintBars(w->handle);
}

}  // namespace wp::user
