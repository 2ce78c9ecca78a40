/*
 * Runs the drag that resizes a plot as its own message loop, and converts between pixels, inches
 * and the user's length unit. kv_DragResizePlot reads the corner from kv_Mouse(), lets MoveCorner
 * change a copy of the plot area at each pointer move, and has SizeLabel show the text made by
 * kv_PlotSizeReadout and kv_MakeTextBitmap. Outline and label are drawn by inversion, so each must
 * be erased with exactly the rectangle, bitmap and position it was drawn with before any of these
 * change. The document is written to only after a release that left a different rectangle.
 */
#include "mouse/plot_resize.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "axes/length_units.h"
#include "documents/document_table.h"
#include "drawing/draw_context.h"
#include "drawing/line_state.h"
#include "mouse/mouse_state.h"
#include "support/messages.h"
#include "support/preferences.h"
#include "support/status_bar.h"
#include "support/window_utils.h"
#include "undo/undo.h"

inline namespace kv_mouse {

namespace {

constexpr UINT kRequiresMouse = 95;

// The dragged corner of the rectangle: 1 lower left, 2 lower right, 3 upper left, 4 upper right.
POINT Anchor(const RECT &r, int corner) {
  return {corner == 1 || corner == 3 ? r.left : r.right, corner == 1 || corner == 2 ? r.bottom : r.top};
}

// Moves the corner by (dx, dy) and the opposite edges the other way; flips the corner when the edges cross.
void MoveCorner(RECT &r, int &corner, LONG dx, LONG dy) {
  // Both sides are taken from the corner as it was on entry; a horizontal flip changes only left
  // and right, so bottomSide still holds for the second test.
  const bool leftSide = corner == 1 || corner == 3, bottomSide = corner == 1 || corner == 2;
  // Opposite edges move in opposite directions, so the centre stays put and the size changes by
  // twice the pointer's movement: dx = 5 on a right corner widens the plot by 10.
  r.left += leftSide ? dx : -dx;
  r.right += leftSide ? -dx : dx;
  r.bottom += bottomSide ? dy : -dy;
  r.top += bottomSide ? -dy : dy;
  // With left 0, right 20 and corner 2, dx = -15 gives left 15 and right 5; swapped they are 5 and
  // 15, and the corner becomes 1, so the next move pulls the edge now under the pointer.
  if (r.right < r.left) {
    std::swap(r.left, r.right);
    corner += leftSide ? 1 : -1;
  }
  if (r.bottom < r.top) {
    std::swap(r.top, r.bottom);
    corner += bottomSide ? 2 : -2;
  }
}

// The label of the size drawn (or removed) at the anchor; it inverts, so a second call erases it.
struct SizeLabel {
  HDC dc, memory;
  HBITMAP bitmap = nullptr;
  SIZE size{0, 0};
  POINT at{0, 0};
  void Toggle() const {
    // There is no bitmap before the first Make or for an empty text.
    if (bitmap == nullptr) return;
    HGDIOBJ old = SelectObject(memory, bitmap);
    // The black background leaves the screen as it is under XOR, so only the white letters show.
    // The label stands on the anchor, with its bottom edge at at.y.
    BitBlt(dc, at.x, at.y - size.cy, size.cx, size.cy, memory, 0, 0, SRCINVERT);
    SelectObject(memory, old);
  }
  void Make(const std::string &text, POINT anchor) {
    // Replaces bitmap and position, so a label still on screen must be toggled off first or it can
    // no longer be erased.
    if (bitmap != nullptr) DeleteObject(bitmap);
    kv_MakeTextBitmap(dc, text.c_str(), bitmap, size);
    at = anchor;
  }
};

}  // namespace

int kv_CheckMousePresent(HWND window) {
  if (GetSystemMetrics(SM_MOUSEPRESENT) != 0) return 1;
  kv_ShowStringMessage(window, kRequiresMouse);
  return 0;
}

PlotSizeReadout kv_PlotSizeReadout(double width, double height) {
  const double w = std::fabs(width), h = std::fabs(height);
  char text[64];
  switch (g_LengthUnit) {
    case kLengthMillimeters: {
      // Rounds to tenths of a millimetre, then converts back, so the plot gets the size that was
      // shown: 3.33 inches gives 845.82, rounded to 846, shown as 84.6mm and returned as about
      // 3.3307 inches.
      const double mw = std::round(w * 254) * 0.1, mh = std::round(h * 254) * 0.1;
      std::snprintf(text, sizeof text, "%gmm w x %gmm h", mw, mh);
      return {text, mw / 25.4, mh / 25.4};
    }
    case kLengthCentimeters: {
      const double cw = std::round(w * 25.4) * 0.1, ch = std::round(h * 25.4) * 0.1;
      std::snprintf(text, sizeof text, "%gcm w x %gcm h", cw, ch);
      return {text, cw / 2.54, ch / 2.54};
    }
    default: {
      const double iw = std::round(w * 10) * 0.1, ih = std::round(h * 10) * 0.1;
      std::snprintf(text, sizeof text, "%g\" w x %g\" h", iw, ih);
      return {text, iw, ih};
    }
  }
}

void kv_MakeTextBitmap(HDC dc, const char *text, HBITMAP &bitmap, SIZE &size) {
  bitmap = nullptr;
  size = {0, 0};
  const int length = static_cast<int>(std::strlen(text));
  if (length < 1) return;
  HGDIOBJ font = GetStockObject(DEFAULT_GUI_FONT);
  // The text is measured in the same font it is drawn with below, and the caller's font is put
  // back afterwards.
  HGDIOBJ oldFont = SelectObject(dc, font);
  GetTextExtentPointA(dc, text, length, &size);
  SelectObject(dc, oldFont);
  HDC memory = CreateCompatibleDC(dc);
  SetBkMode(memory, TRANSPARENT);
  SetTextColor(memory, RGB(255, 255, 255));
  SetTextAlign(memory, 0);
  SelectObject(memory, font);
  // Made from dc, since a new memory DC holds a monochrome bitmap and would yield another one.
  bitmap = CreateCompatibleBitmap(dc, size.cx, size.cy);
  if (bitmap != nullptr) {
    HGDIOBJ old = SelectObject(memory, bitmap);
    const RECT all{0, 0, size.cx, size.cy};
    FillRect(memory, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    TextOutA(memory, 0, 0, text, length);
    // A bitmap can be selected into just one DC at a time, so it is released here for the caller
    // to select or delete.
    SelectObject(memory, old);
  }
  DeleteDC(memory);
}

int kv_DragResizePlot(int n) {
  MouseState &mouse = kv_Mouse();
  PlotDocument *doc = kv_Document(n);
  HWND window = doc != nullptr ? g_DocumentWindows[n] : nullptr;
  if (window == nullptr || mouse.CornerHandle < 1 || mouse.CornerHandle > 4 || kv_CheckMousePresent(window) == 0) {
    mouse.CornerHandle = 0;
    return 0;
  }
  mouse.Tracking = 1;
  RECT rect = doc->Drawn.PlotArea;
  SizeLabel label{GetDC(window), nullptr};
  label.memory = CreateCompatibleDC(label.dc);
  const DWORD pressed = GetMessagePos();  // the press, not where the pointer has gone since
  // The casts keep the sign, as screen coordinates are negative on monitors left of or above the
  // primary one.
  POINT last{static_cast<short>(LOWORD(pressed)), static_cast<short>(HIWORD(pressed))};
  RECT client{};
  GetClientRect(window, &client);
  // Mapped to screen coordinates, because msg.pt is compared with this rectangle.
  MapWindowPoints(window, nullptr, reinterpret_cast<POINT *>(&client), 2);
  SetCapture(window);

  SetROP2(label.dc, R2_NOT);
  SelectObject(label.dc, GetStockObject(BLACK_BRUSH));
  SelectObject(label.dc, GetStockObject(BLACK_PEN));
  const POINT h = mouse.CornerHandlePoint;
  Rectangle(label.dc, h.x - 3, h.y - 3, h.x + 4, h.y + 4);
  SelectObject(label.dc, GetStockObject(DEFAULT_GUI_FONT));
  SetTextAlign(label.dc, TA_BOTTOM);
  SetBkMode(label.dc, TRANSPARENT);

  const int screenPpi = kv_ScreenDevice().metrics.PixelsPerInchX;
  const double ppi = screenPpi > 0 ? screenPpi : 96;
  const double scale = doc->Drawn.DrawScale > 0 ? doc->Drawn.DrawScale : 1.0;
  PlotSizeReadout readout{"", 0, 0};
  // Anything that ends the loop other than the button release counts as giving up.
  bool cancelled = true, drawn = false;
  MSG msg;
  while (kv_NextTrackingMessage(msg)) {
    if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE) break;
    if (msg.message == WM_LBUTTONUP) {
      cancelled = false;
      break;
    }
    if (msg.message != WM_MOUSEMOVE) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
      continue;
    }
    const POINT p = msg.pt;
    if (!(p.x >= client.left && p.x < client.right && p.y >= client.top && p.y < client.bottom)) {
      mouse.ClickConsumed = 1;
      break;
    }
    if (!drawn) {
      kv_ShowStatusMessage("Drag to resize plot");
    } else {
      // Erases the previous label and outline while rect and the bitmap are still the old ones;
      // the first move has nothing to erase.
      label.Toggle();
      DrawFocusRect(label.dc, &rect);
    }
    drawn = true;
    MoveCorner(rect, mouse.CornerHandle, p.x - last.x, p.y - last.y);
    DrawFocusRect(label.dc, &rect);
    last = p;
    // Pixels divided by resolution times drawing scale give inches: 576 pixels at 96 per inch and
    // scale 1.5 make 4 inches.
    readout = kv_PlotSizeReadout((rect.right - rect.left) / (ppi * scale), (rect.bottom - rect.top) / (ppi * scale));
    label.Make(readout.text, Anchor(rect, mouse.CornerHandle));
    label.Toggle();
  }
  ReleaseCapture();
  if (drawn) {
    kv_ShowStatusString(0);
    label.Toggle();
    DrawFocusRect(label.dc, &rect);
  }
  SetROP2(label.dc, R2_COPYPEN);
  ReleaseDC(window, label.dc);
  DeleteDC(label.memory);
  if (label.bitmap != nullptr) DeleteObject(label.bitmap);
  mouse.CornerHandle = 0;
  mouse.Tracking = 0;
  const RECT &was = doc->Drawn.PlotArea;
  // A release without any move also ends here, since rect is still the plot area, so the empty
  // initial readout never reaches the document.
  if (cancelled ||
      (rect.left == was.left && rect.top == was.top && rect.right == was.right && rect.bottom == was.bottom))
    return 0;
  // The snapshot is taken before the size fields change, so that undo can bring back the old size.
  if (g_AllowUndo != 0) kv_UndoSaveState(n, 1, "Resize plot");
  doc->UserSize = 1;
  doc->PlotWidth = readout.widthInches;
  doc->PlotHeight = readout.heightInches;
  return 1;
}

}  // namespace kv_mouse
