// Arranging MDI children: tiled in columns or rows, cascaded down the diagonal, minimised ones in a row at the bottom.
#include <algorithm>
#include <cmath>

#include "menus/mdi.h"
#include "winport/sysinfo.h"

namespace wp::menus::mdi {
namespace {

// The children to arrange, topmost first: visible, and not minimised unless `iconic`.
std::vector<HWND> arrangeable(HWND parent, const std::vector<HWND> *only, bool iconic, bool skipDisabled) {
  std::vector<HWND> out;
  for (HWND h = GetWindow(parent, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) {
    if (only && std::find(only->begin(), only->end(), h) == only->end()) continue;
    if (!shown(h) || (IsIconic(h) != iconic) || (skipDisabled && !IsWindowEnabled(h))) continue;
    out.push_back(h);
  }
  return out;
}

int cascadeStep() { return GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME) - 1; }

// The area left free of the row of minimised windows.
RECT arrangeArea(HWND parent, const RECT *given) {
  RECT area{};
  if (given)
    area = *given;
  else
    GetClientRect(parent, &area);
  bool icons = false;
  for (HWND h = GetWindow(parent, GW_CHILD); h && !icons; h = GetWindow(h, GW_HWNDNEXT))
    icons = shown(h) && IsIconic(h);
  if (icons && area.bottom - area.top > 2 * GetSystemMetrics(SM_CYMINSPACING))
    area.bottom -= GetSystemMetrics(SM_CYMINSPACING);
  return area;
}

void place(HWND h, int x, int y, int cx, int cy) {
  UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
  if (!(GetWindowLongA(h, GWL_STYLE) & WS_THICKFRAME)) flags |= SWP_NOSIZE;
  SetWindowPos(h, nullptr, x, y, cx, cy, flags);
}

// Tiles in lines of about the square root of the count, the last line taking the rest: columns side by side
// (vertical), or with MDITILE_HORIZONTAL rows one above the other, each window as wide as its row allows.
UINT tileWindows(const std::vector<HWND> &windows, RECT area, UINT how) {
  const int n = static_cast<int>(windows.size());
  if (n == 0) return 0;
  const int perLine = std::max(1, static_cast<int>(std::sqrt(static_cast<double>(n))));
  const int lines = n / perLine;
  const bool rows = (how & MDITILE_HORIZONTAL) != 0;
  const int across = area.right - area.left, down = area.bottom - area.top;
  const int lineSize = (rows ? down : across) / lines;
  int i = 0;
  for (int line = 0; line < lines && i < n; ++line) {
    const int inLine = line == lines - 1 ? n - i : perLine;
    const int cellSize = (rows ? across : down) / inLine;
    for (int cell = 0; cell < inLine && i < n; ++cell, ++i) {
      const HWND h = windows[static_cast<size_t>(i)];
      if (rows)
        place(h, area.left + cell * cellSize, area.top + line * lineSize, cellSize, lineSize);
      else
        place(h, area.left + line * lineSize, area.top + cell * cellSize, lineSize, cellSize);
    }
  }
  return static_cast<UINT>(n);
}

// The n-th cascade position and the size every cascaded window takes.
RECT cascadeRect(RECT area, size_t n) {
  const int step = cascadeStep();
  const int h = area.bottom - area.top, w = area.right - area.left;
  const int stagger = std::max(0, h / (3 * step));
  const int offset = step * static_cast<int>(n % static_cast<size_t>(stagger + 1));
  const int cx = std::max(w - stagger * step, 1), cy = std::max(h - stagger * step, 1);
  return RECT{area.left + offset, area.top + offset, area.left + offset + cx, area.top + offset + cy};
}

UINT cascadeWindows(const std::vector<HWND> &windows, RECT area) {
  // The bottom window takes the first place, so the topmost ends lowest on the diagonal.
  size_t n = 0;
  for (auto it = windows.rbegin(); it != windows.rend(); ++it, ++n) {
    const RECT r = cascadeRect(area, n);
    place(*it, r.left, r.top, r.right - r.left, r.bottom - r.top);
  }
  return static_cast<UINT>(windows.size());
}

UINT arrangeIconic(HWND parent) {
  RECT area{};
  GetClientRect(parent, &area);
  const int cx = GetSystemMetrics(SM_CXMINSPACING), cy = GetSystemMetrics(SM_CYMINSPACING);
  std::vector<HWND> icons = arrangeable(parent, nullptr, true, false);
  std::reverse(icons.begin(), icons.end());  // oldest first
  int x = area.left, y = area.bottom - cy;
  for (HWND h : icons) {
    if (x + cx > area.right && x > area.left) {
      x = area.left;
      y -= cy;
    }
    SetWindowPos(h, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    x += cx;
  }
  return static_cast<UINT>(icons.size());
}

void restoreMaximized(Client &c) {
  if (c.maximized && IsWindow(c.maximized)) ShowWindow(c.maximized, SW_RESTORE);
}

// Arranges the client's children in the whole area, its scroll bars away meanwhile.
template <typename Arrange>
void arrangeChildren(Client &c, Arrange arrange) {
  restoreMaximized(c);
  const HWND client = c.hwnd;
  const bool held = holdScrollBars(c);
  arrange(arrangeArea(client, nullptr));
  arrangeIconic(client);
  if (Client *again = clientOf(client); again && held) releaseScrollBars(*again);
}

}  // namespace

void tile(Client &c, UINT how) {
  arrangeChildren(c, [&](RECT area) {
    tileWindows(arrangeable(c.hwnd, &c.children, false, how & MDITILE_SKIPDISABLED), area, how);
  });
}

void cascade(Client &c) {
  arrangeChildren(c, [&](RECT area) { cascadeWindows(arrangeable(c.hwnd, &c.children, false, false), area); });
}

void arrangeIcons(Client &c) { arrangeIconic(c.hwnd); }

UINT arrangeIconicWindows(HWND parent) { return arrangeIconic(parent); }

RECT defaultPosition(Client &c, size_t n) {
  RECT area{};
  GetClientRect(c.hwnd, &area);
  return cascadeRect(area, n);
}

RECT maximizedRect(HWND client, HWND child) {
  RECT r{};
  GetClientRect(client, &r);
  const DWORD style = static_cast<DWORD>(GetWindowLongA(child, GWL_STYLE)) & ~(WS_MAXIMIZE | WS_MINIMIZE);
  AdjustWindowRectEx(&r, style, FALSE, static_cast<DWORD>(GetWindowLongA(child, GWL_EXSTYLE)));
  return r;
}

}  // namespace wp::menus::mdi

using namespace wp::menus::mdi;

extern "C" {

WORD WINAPI TileWindows(HWND parent, UINT how, const RECT *area, UINT count, const HWND *kids) {
  if (!parent) parent = GetDesktopWindow();
  if (Client *c = clientOf(parent); c && !kids) {
    tile(*c, how);
    return static_cast<WORD>(arrangeable(parent, &c->children, false, how & MDITILE_SKIPDISABLED).size());
  }
  std::vector<HWND> only(kids, kids + (kids ? count : 0));
  return static_cast<WORD>(tileWindows(arrangeable(parent, kids ? &only : nullptr, false, how & MDITILE_SKIPDISABLED),
                                       arrangeArea(parent, area), how));
}

WORD WINAPI CascadeWindows(HWND parent, UINT how, const RECT *area, UINT count, const HWND *kids) {
  if (!parent) parent = GetDesktopWindow();
  if (Client *c = clientOf(parent); c && !kids) {
    cascade(*c);
    return static_cast<WORD>(arrangeable(parent, &c->children, false, false).size());
  }
  std::vector<HWND> only(kids, kids + (kids ? count : 0));
  return static_cast<WORD>(cascadeWindows(
      arrangeable(parent, kids ? &only : nullptr, false, how & MDITILE_SKIPDISABLED), arrangeArea(parent, area)));
}

UINT WINAPI ArrangeIconicWindows(HWND parent) { return wp::menus::mdi::arrangeIconicWindows(parent); }

}  // extern "C"
