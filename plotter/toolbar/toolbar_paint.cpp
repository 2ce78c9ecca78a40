// The toolbar buttons' faces: up, pressed, disabled and down, raised while the mouse is over them, with an icon or a
// cell of the bitmap strip (mask, image and disabled rows).
#include <utility>

#include "drawing/alpha_blend.h"
#include "framebase/frame_window_ids.h"
#include "toolbar/toolbar.h"
#include "support/program_setup.h"

inline namespace kv_toolbar {

namespace {

template <typename T>
void Delete(T &object) {
  if (object != nullptr) DeleteObject(object);
  object = nullptr;
}

// LineTo leaves out the end point. The old pen goes back because a pen must not be deleted while a
// context still holds it.
void Line(HDC dc, HPEN pen, int x0, int y0, int x1, int y1) {
  HGDIOBJ old = SelectObject(dc, pen);
  MoveToEx(dc, x0, y0, nullptr);
  LineTo(dc, x1, y1);
  SelectObject(dc, old);
}

// Lines along the top and left (or, with `bottom_right`, along the bottom and right) of a w x h cell.
void Edge(HDC dc, HPEN pen, int w, int h, bool bottom_right) {
  // Since the end point is not drawn, the top and left lines stop one pixel short of the far
  // corners, while the right line runs to h to fill the bottom right corner.
  if (bottom_right) {
    Line(dc, pen, 0, h - 1, w - 1, h - 1);
    Line(dc, pen, w - 1, 0, w - 1, h);
  } else {
    Line(dc, pen, 0, 0, w - 1, 0);
    Line(dc, pen, 0, 0, 0, h - 1);
  }
}

// The face inside a shadow outline.
void Outline(HDC dc, int w, int h) {
  const ToolbarView &v = kv_ToolbarWindows().ToolbarView;
  HGDIOBJ pen = SelectObject(dc, v.ShadowPen);
  HGDIOBJ brush = SelectObject(dc, v.FaceBrush);
  Rectangle(dc, 0, 0, w, h);
  SelectObject(dc, brush);
  SelectObject(dc, pen);
}

// The icon of button n, or in bitmap mode its cell of strip row `row` (0 mask, 1 image, 2 disabled).
void Image(HDC dc, int n, int x, int y, HBRUSH background) {
  const ToolbarView &v = kv_ToolbarWindows().ToolbarView;
  // LoadImages leaves Strip null in icon mode. A button without an icon then just shows its
  // background.
  if (v.Strip == nullptr) {
    if (v.Icons[n] != nullptr) DrawIconEx(dc, x, y, v.Icons[n], v.ImageW, v.ImageH, 0, nullptr, DI_NORMAL);
    return;
  }
  HDC strip = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(strip, v.Strip);
  HDC cell = CreateCompatibleDC(dc);
  HBITMAP cell_bitmap = CreateCompatibleBitmap(dc, v.ImageW, v.ImageH);
  HGDIOBJ old_cell = SelectObject(cell, cell_bitmap);
  const RECT all{0, 0, v.ImageW, v.ImageH};
  // Built off screen: AND with the mask row keeps the background where the mask is white and
  // blacks out the image's shape, then XOR puts the colours of the image row there. Button 3 with
  // 16-pixel images uses x = 32, with the mask at y = 0 and the image at y = 16.
  FillRect(cell, &all, background);
  const int sx = (n - 1) * v.ImageW;
  BitBlt(cell, 0, 0, v.ImageW, v.ImageH, strip, sx, 0, SRCAND);
  BitBlt(cell, 0, 0, v.ImageW, v.ImageH, strip, sx, v.ImageH, SRCINVERT);
  BitBlt(dc, x, y, v.ImageW, v.ImageH, cell, 0, 0, SRCCOPY);
  SelectObject(cell, old_cell);
  DeleteObject(cell_bitmap);
  DeleteDC(cell);
  SelectObject(strip, old);
  DeleteDC(strip);
}

// The disabled look: the icon blended faintly onto the face, or the strip's disabled row embossed.
void DisabledImage(HDC dc, int n, int w, int h) {
  const ToolbarView &v = kv_ToolbarWindows().ToolbarView;
  HDC copy = CreateCompatibleDC(dc);
  HBITMAP bitmap = CreateCompatibleBitmap(dc, w, h);
  HGDIOBJ old = SelectObject(copy, bitmap);
  const RECT all{0, 0, w, h};
  FillRect(copy, &all, v.FaceBrush);
  if (v.Strip == nullptr) {
    Image(copy, n, 4, 4, v.FaceBrush);
    kv_AlphaBlendRect(dc, 0, 0, w, h, copy, 0, 0, w, h, 64);
  } else {
    // Row 3 is dark on white: its dark pixels are painted in the highlight one step down-right, then in the shadow.
    HDC strip = CreateCompatibleDC(dc);
    HGDIOBJ old_strip = SelectObject(strip, v.Strip);
    const int sx = (n - 1) * v.ImageW, sy = 2 * v.ImageH;
    // The highlight comes first at 3, 3 and the shadow over it at 2, 2; in the other order the
    // highlight would cover part of the shadow. The rest of the cell keeps the face colour that
    // kv_PaintToolButton filled in.
    for (const auto &[brush, step] : {std::pair{v.HighlightBrush, 1}, std::pair{v.ShadowBrush, 0}}) {
      HGDIOBJ old_brush = SelectObject(dc, brush);
      BitBlt(dc, 2 + step, 2 + step, v.ImageW, v.ImageH, strip, sx, sy, 0x00B8074A);  // where the source is dark
      SelectObject(dc, old_brush);
    }
    SelectObject(strip, old_strip);
    DeleteDC(strip);
  }
  SelectObject(copy, old);
  DeleteObject(bitmap);
  DeleteDC(copy);
}

}  // namespace

void kv_DeleteToolbarBrushes() {
  ToolbarView &v = kv_ToolbarWindows().ToolbarView;
  Delete(v.FacePen);
  Delete(v.HighlightPen);
  Delete(v.ShadowPen);
  Delete(v.FaceBrush);
  Delete(v.HighlightBrush);
  Delete(v.ShadowBrush);
  Delete(v.CheckedBrush);
  Delete(v.HotBrush);
}

void kv_CreateToolbarBrushes() {
  // Deleting first lets each kv_BuildToolbar call make the set anew without leaving the old
  // objects behind.
  kv_DeleteToolbarBrushes();
  ToolbarView &v = kv_ToolbarWindows().ToolbarView;
  const COLORREF face = GetSysColor(COLOR_BTNFACE), light = GetSysColor(COLOR_BTNHIGHLIGHT);
  const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
  v.FacePen = CreatePen(PS_SOLID, 1, face);
  v.HighlightPen = CreatePen(PS_SOLID, 1, light);
  v.ShadowPen = CreatePen(PS_SOLID, 1, shadow);
  v.FaceBrush = CreateSolidBrush(face);
  v.HighlightBrush = CreateSolidBrush(light);
  v.ShadowBrush = CreateSolidBrush(shadow);
  HBITMAP pattern = LoadBitmapA(kv_Setup().Instance, MAKEINTRESOURCEA(IDB_CHECKED_PATTERN));
  v.CheckedBrush = pattern != nullptr ? CreatePatternBrush(pattern) : CreateSolidBrush(light);
  // The brush has its own copy of the pattern, so the bitmap can go.
  if (pattern != nullptr) DeleteObject(pattern);
  // Halfway between face and highlight in each channel: 192 and 255 give 223.
  v.HotBrush = CreateSolidBrush(RGB((GetRValue(face) + GetRValue(light)) / 2, (GetGValue(face) + GetGValue(light)) / 2,
                                    (GetBValue(face) + GetBValue(light)) / 2));
}

void kv_PaintToolButton(HDC dc, int n, int state) {
  ToolbarWindows &toolbar = kv_ToolbarWindows();
  if (n < 1 || n > kToolButtons) return;
  const ToolbarView &v = toolbar.ToolbarView;
  // Recorded before drawing, whoever the caller is, so kv_RedrawToolButton and
  // kv_UpdateToolButtons find the last state painted.
  if (toolbar.ToolButtons[n].Window != nullptr) SetWindowLongPtrA(toolbar.ToolButtons[n].Window, GWLP_USERDATA, state);
  const int w = v.CellW, h = v.CellH;
  const bool hot = toolbar.HotToolButton == n;
  const bool strip = v.Strip != nullptr;
  // Half the padding that LoadImages adds to the image size (4 for the strip, 8 for icons), which
  // centres the image.
  const int at = strip ? 2 : 4;
  const RECT cell{0, 0, w, h};
  FillRect(dc, &cell, hot && strip && state == kToolUp ? v.HotBrush : v.FaceBrush);
  switch (state) {
    case kToolUp:
      if (hot) Edge(dc, v.HighlightPen, w, h, false);
      // The background must be the brush the cell was filled with, or a strip image would stand in
      // a box of another colour.
      Image(dc, n, at, at, hot && strip ? v.HotBrush : v.FaceBrush);
      break;
    case kToolPressed:
      if (hot) {
        Outline(dc, w, h);
        Edge(dc, v.HighlightPen, w, h, true);
      }
      Image(dc, n, at + 1, at + 1, v.FaceBrush);
      break;
    case kToolDisabled: DisabledImage(dc, n, w, h); break;
    case kToolDown: {
      if (hot) {
        Outline(dc, w, h);
      } else {
        // A monochrome pattern brush takes its two colours from the context: white for set bits,
        // the face colour for clear ones.
        SetBkColor(dc, RGB(255, 255, 255));
        SetTextColor(dc, GetSysColor(COLOR_BTNFACE));
        const RECT inside{1, 1, w - 1, h - 1};
        FillRect(dc, &inside, v.CheckedBrush);
        Edge(dc, v.ShadowPen, w, h, false);
      }
      Edge(dc, v.HighlightPen, w, h, true);
      // A strip image moves one pixel down-right when the button is down; an icon keeps its place.
      const int image_at = strip ? 3 : 4;
      Image(dc, n, image_at, image_at, hot ? v.FaceBrush : v.CheckedBrush);
      break;
    }
    default: break;
  }
}

void kv_RedrawToolButton(int n) {
  if (n < 1 || n > kToolButtons || kv_ToolbarWindows().ToolButtons[n].Window == nullptr) return;
  const auto state = static_cast<int>(GetWindowLongPtrA(kv_ToolbarWindows().ToolButtons[n].Window, GWLP_USERDATA));
  kv_RedrawToolButtonInState(n, state);
}

// Paints straight into the button's window without waiting for WM_PAINT; kv_PaintToolButton stores
// the new state on the way.
void kv_RedrawToolButtonInState(int n, int state) {
  ToolbarWindows &toolbar = kv_ToolbarWindows();
  if (n < 1 || n > kToolButtons || toolbar.ToolButtons[n].Window == nullptr) return;
  HDC dc = GetDC(toolbar.ToolButtons[n].Window);
  kv_PaintToolButton(dc, n, state);
  ReleaseDC(toolbar.ToolButtons[n].Window, dc);
}

}  // namespace kv_toolbar
