// Whole scenes compared with reference pictures in tests/data, with a small tolerance for anti-aliased text.
// WINPORT_GDI_WRITE_REFERENCE=1 writes the pictures instead (after a deliberate change of the drawing).
#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "canvas.h"

using gdi_test::Canvas;

namespace {

// Draws the fixed scene of the reference picture. The coordinates assume the 250 x 220 canvas of
// the test, and a change to a shape, colour or font here calls for a new picture.
void drawScene(HDC dc) {
  HBRUSH hatch = CreateHatchBrush(HS_DIAGCROSS, RGB(0, 90, 200));
  HPEN wide = CreatePen(PS_SOLID, 4, RGB(200, 30, 30));
  LOGBRUSH lb{BS_SOLID, RGB(20, 140, 40), 0};
  HPEN dashed = ExtCreatePen(PS_GEOMETRIC | PS_DASH | PS_ENDCAP_FLAT, 3, &lb, 0, nullptr);
  HFONT font = CreateFontA(-18, 0, 0, 0, FW_BOLD, 0, 1, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
  // Angles are in tenths of a degree, so 900 turns the text by 90 degrees to read upwards.
  HFONT turned = CreateFontA(-14, 0, 900, 900, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Times New Roman");
  SelectObject(dc, hatch);
  SelectObject(dc, wide);
  Ellipse(dc, 10, 10, 110, 80);
  SelectObject(dc, GetStockObject(BLACK_PEN));
  SelectObject(dc, GetStockObject(LTGRAY_BRUSH));
  RoundRect(dc, 130, 10, 230, 80, 20, 20);
  Pie(dc, 10, 90, 90, 170, 90, 130, 50, 90);
  const POINT star[5] = {{160, 90}, {190, 170}, {120, 120}, {200, 120}, {130, 170}};
  // The star's edges cross, and its middle has winding number 2. WINDING fills it, where the
  // alternate mode would leave a hole.
  SetPolyFillMode(dc, WINDING);
  Polygon(dc, star, 5);
  SelectObject(dc, dashed);
  MoveToEx(dc, 10, 185, nullptr);
  LineTo(dc, 230, 185);
  SelectObject(dc, GetStockObject(BLACK_PEN));
  SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  TextOutA(dc, 100, 195, "Plot \xe9t\xe9", 8);
  SelectObject(dc, turned);
  SetTextColor(dc, RGB(120, 0, 120));
  TextOutA(dc, 232, 150, "Axis", 4);
  // The last created font and brush leave the DC here, the pens having been replaced earlier.
  // Without this the deletes below would fail on selected objects.
  SelectObject(dc, GetStockObject(SYSTEM_FONT));
  SelectObject(dc, GetStockObject(WHITE_BRUSH));
  for (HGDIOBJ o : {(HGDIOBJ)hatch, (HGDIOBJ)wide, (HGDIOBJ)dashed, (HGDIOBJ)font, (HGDIOBJ)turned}) DeleteObject(o);
}

TEST(GdiReference, SceneMatchesTheReferencePicture) {
  Canvas canvas(250, 220);
  drawScene(canvas.dc());
  const std::string path = std::string(GDI_TEST_DATA) + "/scene.png";
  // Just the value "1" switches to writing. The test then ends as skipped, so a run that writes
  // the picture doesn't count as a passed comparison.
  if (const char *w = std::getenv("WINPORT_GDI_WRITE_REFERENCE"); w && std::strcmp(w, "1") == 0) {
    ASSERT_TRUE(winport_write_png(canvas.dc(), path.c_str()));
    GTEST_SKIP() << "reference written";
  }
  cairo_surface_t *ref = cairo_image_surface_create_from_png(path.c_str());
  ASSERT_EQ(cairo_surface_status(ref), CAIRO_STATUS_SUCCESS) << path;
  ASSERT_EQ(cairo_image_surface_get_width(ref), canvas.width());
  ASSERT_EQ(cairo_image_surface_get_height(ref), canvas.height());
  const auto *data = cairo_image_surface_get_data(ref);
  const int stride = cairo_image_surface_get_stride(ref);
  int off = 0;
  for (int y = 0; y < canvas.height(); ++y)
    for (int x = 0; x < canvas.width(); ++x) {
      // Cairo stores a pixel as a native 32-bit word with red in bits 16 to 23 and blue lowest,
      // while a COLORREF has red lowest; hence the channels are compared one by one.
      const uint32_t want = *reinterpret_cast<const uint32_t *>(data + y * stride + x * 4);
      const COLORREF got = canvas.at(x, y);
      const int dr = std::abs(int((want >> 16) & 0xFF) - GetRValue(got));
      const int dg = std::abs(int((want >> 8) & 0xFF) - GetGValue(got));
      const int db = std::abs(int(want & 0xFF) - GetBValue(got));
      // A pixel counts as off when its worst channel differs by more than 24.
      off += std::max({dr, dg, db}) > 24;
    }
  cairo_surface_destroy(ref);
  // Allows 0.5 percent of the pixels: 250 * 220 / 200 = 275.
  EXPECT_LE(off, canvas.width() * canvas.height() / 200) << "pixels that differ from the reference";
}

}  // namespace
