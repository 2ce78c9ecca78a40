/*
 * Draws one fixed picture on whatever DC it is given, so the same calls can be recorded in a
 * metafile or drawn directly and the pixels compared.
 */
#include "shapes.h"

#include <initializer_list>

namespace metafile_test {

void drawShapes(HDC dc) {
  HPEN red = CreatePen(PS_SOLID, 3, RGB(200, 0, 0));
  HBRUSH blue = CreateSolidBrush(RGB(0, 0, 220));
  HGDIOBJ oldPen = SelectObject(dc, red), oldBrush = SelectObject(dc, blue);
  Rectangle(dc, 10, 10, 80, 60);
  Ellipse(dc, 90, 10, 150, 70);
  const POINT tri[3] = {{20, 80}, {70, 140}, {5, 130}};
  Polygon(dc, tri, 3);
  SelectObject(dc, GetStockObject(BLACK_PEN));
  MoveToEx(dc, 100, 100, nullptr);
  LineTo(dc, 190, 140);
  const POINT zig[4] = {{80, 75}, {95, 90}, {110, 75}, {125, 90}};
  Polyline(dc, zig, 4);
  HBRUSH hatch = CreateHatchBrush(HS_CROSS, RGB(0, 128, 0));
  const RECT hatched{160, 10, 195, 50};
  FillRect(dc, &hatched, hatch);
  HRGN clip = CreateRectRgn(100, 80, 140, 120);
  // Of the larger rectangle drawn next, only x 100 to 139 and y 80 to 119 turn blue: (110, 110) is
  // filled, (150, 110) is not.
  SelectClipRgn(dc, clip);
  SelectObject(dc, GetStockObject(NULL_PEN));
  Rectangle(dc, 90, 70, 160, 130);
  SelectClipRgn(dc, nullptr);
  Rectangle(dc, 150, 130, 170, 145);  // after the clip is gone
  SelectObject(dc, GetStockObject(BLACK_PEN));
  SetROP2(dc, R2_NOT);
  SelectObject(dc, GetStockObject(NULL_BRUSH));
  // Inverts just the outline, so its colours depend on the shapes already drawn beneath.
  Rectangle(dc, 5, 5, 40, 40);
  SetROP2(dc, R2_COPYPEN);
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBrush);
  // Deleted only after the old pen and brush are back, as a selected one cannot be deleted.
  for (HGDIOBJ h : {(HGDIOBJ)red, (HGDIOBJ)blue, (HGDIOBJ)hatch, (HGDIOBJ)clip}) DeleteObject(h);
}

}  // namespace metafile_test
