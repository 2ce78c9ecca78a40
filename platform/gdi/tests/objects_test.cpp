/*
 * Checks the rules of GDI handles and device contexts through the API's own calls: which objects
 * can be deleted and when, what a selection gives back, and which attributes read back unchanged.
 * A test makes its objects, selects or queries them, and compares the results with fixed values,
 * stock handles or the last error. Two rules shape the order of calls: SelectObject returns the
 * object it replaces, and an object held by a DC, even just in a saved state, can't be deleted.
 * Clean-up therefore takes an object out of its DC, or deletes the DC, before deleting the object.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "canvas.h"

namespace {

TEST(GdiObjects, StockObjectsAreStableAndSurviveDeleteObject) {
  for (int i : {WHITE_BRUSH, BLACK_BRUSH, NULL_BRUSH, BLACK_PEN, NULL_PEN, SYSTEM_FONT, DEFAULT_GUI_FONT,
                DEFAULT_PALETTE, DC_PEN, DC_BRUSH}) {
    HGDIOBJ h = GetStockObject(i);
    ASSERT_NE(h, nullptr) << i;
    EXPECT_EQ(GetStockObject(i), h) << i;
    // Deleting a stock object reports success but does nothing, so callers may delete whatever
    // handle they hold. The type query that follows proves the handle is still alive.
    EXPECT_TRUE(DeleteObject(h)) << i;
    EXPECT_NE(GetObjectType(h), 0u) << "stock object " << i << " was deleted";
  }
  EXPECT_EQ(GetStockObject(9), nullptr);  // no stock object 9
  EXPECT_EQ(GetStockObject(99), nullptr);
  EXPECT_EQ(GetObjectType(GetStockObject(BLACK_PEN)), DWORD{OBJ_PEN});
  EXPECT_EQ(GetObjectType(GetStockObject(NULL_BRUSH)), DWORD{OBJ_BRUSH});
  EXPECT_EQ(GetObjectType(GetStockObject(DEFAULT_PALETTE)), DWORD{OBJ_PAL});
  EXPECT_EQ(GetObjectType(GetSysColorBrush(COLOR_WINDOW)), DWORD{OBJ_BRUSH});
}

TEST(GdiObjects, SysColorBrushesAreStableStockBrushes) {
  HBRUSH face = GetSysColorBrush(COLOR_BTNFACE);
  ASSERT_NE(face, nullptr);
  EXPECT_EQ(GetSysColorBrush(COLOR_BTNFACE), face);
  EXPECT_NE(GetSysColorBrush(COLOR_WINDOW), face);
  // Indices on both sides of the valid range give null rather than some default brush.
  EXPECT_EQ(GetSysColorBrush(-1), nullptr);
  EXPECT_EQ(GetSysColorBrush(99), nullptr);
}

TEST(GdiObjects, SelectObjectReturnsThePreviousObject) {
  HDC dc = CreateCompatibleDC(nullptr);
  HPEN red = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
  HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
  HFONT font = CreateFontA(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
  // The return values show what a new DC starts with: the black pen, the white brush and the
  // system font.
  EXPECT_EQ(SelectObject(dc, red), GetStockObject(BLACK_PEN));
  EXPECT_EQ(SelectObject(dc, blue), GetStockObject(WHITE_BRUSH));
  EXPECT_EQ(SelectObject(dc, font), GetStockObject(SYSTEM_FONT));
  EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), red);
  // The pen is swapped twice, red to null to black, and each call must return the pen chosen by
  // the call before it.
  EXPECT_EQ(SelectObject(dc, GetStockObject(NULL_PEN)), red);
  EXPECT_EQ(SelectObject(dc, GetStockObject(BLACK_PEN)), GetStockObject(NULL_PEN));
  EXPECT_EQ(GetObjectType(dc), DWORD{OBJ_MEMDC});
  // A palette is selected with SelectPalette, not SelectObject.
  EXPECT_EQ(SelectObject(dc, GetStockObject(DEFAULT_PALETTE)), nullptr);
  EXPECT_EQ(SelectObject(dc, nullptr), nullptr);
  EXPECT_EQ(GetLastError(), DWORD{ERROR_INVALID_HANDLE});
  // The blue brush and the font are still selected here. Deleting the DC first releases them;
  // otherwise their DeleteObject calls would fail as busy.
  DeleteDC(dc);
  EXPECT_TRUE(DeleteObject(red));
  EXPECT_TRUE(DeleteObject(blue));
  EXPECT_TRUE(DeleteObject(font));
}

TEST(GdiObjects, SelectedObjectsAreNotDeleted) {
  HDC a = CreateCompatibleDC(nullptr), b = CreateCompatibleDC(nullptr);
  HPEN pen = CreatePen(PS_SOLID, 3, RGB(1, 2, 3));
  SelectObject(a, pen);
  SelectObject(b, pen);  // one pen may be in two DCs at once
  EXPECT_FALSE(DeleteObject(pen));
  EXPECT_EQ(GetLastError(), DWORD{ERROR_BUSY});
  // Taking the pen out of one DC isn't enough, because `b` still holds it.
  SelectObject(a, GetStockObject(BLACK_PEN));
  EXPECT_FALSE(DeleteObject(pen));
  EXPECT_EQ(SaveDC(b), 1);  // the saved state holds it too
  // The pen is no longer current in either DC now. The saved level of `b` is its last holder, and
  // that alone must keep it from being deleted.
  SelectObject(b, GetStockObject(BLACK_PEN));
  EXPECT_FALSE(DeleteObject(pen));
  // -1 means the most recently saved level. Restoring it makes the pen current again, which works
  // because the pen outlived the failed deletes.
  EXPECT_TRUE(RestoreDC(b, -1));
  EXPECT_EQ(GetCurrentObject(b, OBJ_PEN), pen);
  DeleteDC(b);  // deleting the DC lets go of everything it held
  EXPECT_TRUE(DeleteObject(pen));
  // Type 0 marks a handle that names no object. A second delete then fails as an invalid handle,
  // not as busy.
  EXPECT_EQ(GetObjectType(pen), 0u);
  EXPECT_FALSE(DeleteObject(pen));
  EXPECT_EQ(GetLastError(), DWORD{ERROR_INVALID_HANDLE});
  DeleteDC(a);
}

TEST(GdiObjects, ABitmapLivesInOneMemoryDcAtATime) {
  HDC a = CreateCompatibleDC(nullptr), b = CreateCompatibleDC(nullptr);
  HBITMAP bm = CreateBitmap(4, 4, 1, 32, nullptr);
  HGDIOBJ first = SelectObject(a, bm);
  EXPECT_EQ(GetObjectType(first), DWORD{OBJ_BITMAP});
  BITMAP info{};
  ASSERT_EQ(GetObjectA(first, sizeof info, &info), int(sizeof info));
  EXPECT_EQ(info.bmWidth, 1);
  EXPECT_EQ(info.bmBitsPixel, 1);  // a new memory DC holds a 1 x 1 monochrome bitmap
  // Unlike a pen, a bitmap can't be in two DCs. `bm` is still in `a`, so `b` refuses it and
  // returns null.
  EXPECT_EQ(SelectObject(b, bm), nullptr);
  EXPECT_FALSE(DeleteObject(bm));
  // Putting the default bitmap back frees `bm`, and the selection that `b` refused above now
  // succeeds.
  EXPECT_EQ(SelectObject(a, first), bm);
  EXPECT_NE(SelectObject(b, bm), nullptr);
  // This takes `bm` out of `b`; the DeleteObject after it succeeds only because no DC holds the
  // bitmap any longer.
  SelectObject(b, first);
  EXPECT_TRUE(DeleteObject(bm));
  DeleteDC(a);
  DeleteDC(b);
}

TEST(GdiObjects, PensReadBackWithGetObject) {
  HPEN plain = CreatePen(PS_DASH, 0, RGB(10, 20, 30));
  LOGPEN lp{};
  ASSERT_EQ(GetObjectA(plain, sizeof lp, &lp), int(sizeof lp));
  EXPECT_EQ(lp.lopnStyle, UINT{PS_DASH});
  // Width 0 reads back as given and isn't rounded up to 1.
  EXPECT_EQ(lp.lopnWidth.x, 0);
  EXPECT_EQ(lp.lopnColor, RGB(10, 20, 30));
  EXPECT_EQ(GetObjectType(plain), DWORD{OBJ_PEN});

  LOGBRUSH lb{BS_SOLID, RGB(40, 50, 60), 0};
  HPEN ext = ExtCreatePen(PS_GEOMETRIC | PS_DASH | PS_ENDCAP_FLAT | PS_JOIN_MITER, 5, &lb, 0, nullptr);
  ASSERT_NE(ext, nullptr);
  EXPECT_EQ(GetObjectType(ext), DWORD{OBJ_EXTPEN});
  // A null buffer asks for the size needed. This pen has no style entries, so the size ends where
  // that array would begin.
  ASSERT_EQ(GetObjectA(ext, 0, nullptr), int(offsetof(EXTLOGPEN, elpStyleEntry)));
  EXTLOGPEN elp{};
  ASSERT_GT(GetObjectA(ext, sizeof elp, &elp), 0);
  EXPECT_EQ(elp.elpPenStyle, DWORD{PS_GEOMETRIC | PS_DASH | PS_ENDCAP_FLAT | PS_JOIN_MITER});
  EXPECT_EQ(elp.elpWidth, 5u);
  EXPECT_EQ(elp.elpColor, RGB(40, 50, 60));
  ASSERT_EQ(GetObjectA(ext, sizeof lp, &lp), int(sizeof lp));  // asked as a LOGPEN: style, width, colour
  // The LOGPEN form keeps just the line style: 0x12201 (geometric, dash, flat cap, mitre join)
  // reads back as 1, PS_DASH.
  EXPECT_EQ(lp.lopnStyle, UINT{PS_DASH});
  EXPECT_EQ(lp.lopnWidth.x, 5);

  const struct {
    DWORD style, width;
    UINT brush;
  } bad[] = {
      {PS_COSMETIC | PS_SOLID, 2, BS_SOLID},                   // cosmetic pens are one pixel wide
      {PS_COSMETIC | PS_SOLID | PS_ENDCAP_FLAT, 1, BS_SOLID},  // and have no caps
      {PS_GEOMETRIC | PS_ALTERNATE, 3, BS_SOLID},
      {PS_GEOMETRIC | PS_USERSTYLE, 3, BS_SOLID},  // without style entries
      {PS_GEOMETRIC | 0x400, 3, BS_SOLID},
  };
  for (const auto &c : bad) {
    LOGBRUSH b{c.brush, 0, 0};
    // Clears the error, so that one left by the previous case can't satisfy the check below.
    SetLastError(0);
    EXPECT_EQ(ExtCreatePen(c.style, c.width, &b, 0, nullptr), nullptr) << std::hex << c.style;
    EXPECT_EQ(GetLastError(), DWORD{ERROR_INVALID_PARAMETER});
  }
  EXPECT_EQ(CreatePen(9, 1, 0), nullptr);
  DeleteObject(plain);
  DeleteObject(ext);
}

TEST(GdiObjects, BrushesReadBackWithGetObject) {
  const struct {
    HBRUSH brush;
    UINT style;
    COLORREF color;
    ULONG_PTR hatch;
  } cases[] = {
      {CreateSolidBrush(RGB(1, 2, 3)), BS_SOLID, RGB(1, 2, 3), 0},
      {CreateHatchBrush(HS_DIAGCROSS, RGB(4, 5, 6)), BS_HATCHED, RGB(4, 5, 6), HS_DIAGCROSS},
      {static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)), BS_NULL, 0, 0},
      {GetSysColorBrush(COLOR_BTNFACE), BS_SOLID, GetSysColor(COLOR_BTNFACE), 0},
  };
  for (const auto &c : cases) {
    LOGBRUSH lb{};
    ASSERT_EQ(GetObjectA(c.brush, sizeof lb, &lb), int(sizeof lb));
    EXPECT_EQ(lb.lbStyle, c.style);
    EXPECT_EQ(lb.lbColor, c.color);
    EXPECT_EQ(lb.lbHatch, c.hatch);
    // The null brush is a stock object, which survives this call, so the loop needn't treat it
    // differently from the created brushes.
    DeleteObject(c.brush);
  }
  // HS_DIAGCROSS is 5, so 6 is the first value past the hatch styles.
  EXPECT_EQ(CreateHatchBrush(6, 0), nullptr);
  LOGBRUSH badStyle{BS_INDEXED, 0, 0};
  EXPECT_EQ(CreateBrushIndirect(&badStyle), nullptr);
}

TEST(GdiObjects, FontsRoundTripTheirLogfont) {
  // Starts from zero because the memcmp below covers the whole structure, including the bytes of
  // lfFaceName after the terminator.
  LOGFONTA lf{};
  lf.lfHeight = -17;
  lf.lfEscapement = lf.lfOrientation = 900;
  lf.lfWeight = FW_BOLD;
  lf.lfItalic = 1;
  lf.lfCharSet = SYMBOL_CHARSET;
  lf.lfOutPrecision = OUT_TT_PRECIS;
  lf.lfClipPrecision = CLIP_LH_ANGLES;
  lf.lfQuality = PROOF_QUALITY;
  lf.lfPitchAndFamily = VARIABLE_PITCH | FF_DECORATIVE;
  std::strcpy(lf.lfFaceName, "Wingdings");
  HFONT f = CreateFontIndirectA(&lf);
  ASSERT_NE(f, nullptr);
  LOGFONTA back;
  // The filler makes a byte that GetObject leaves unwritten show up as a difference.
  std::memset(&back, 0x55, sizeof back);
  ASSERT_EQ(GetObjectA(f, sizeof back, &back), int(sizeof back));
  EXPECT_EQ(std::memcmp(&lf, &back, sizeof lf), 0);
  EXPECT_EQ(GetObjectType(f), DWORD{OBJ_FONT});
  DeleteObject(f);
}

TEST(GdiObjects, StaleAndForeignHandlesFail) {
  HBRUSH b = CreateSolidBrush(0);
  ASSERT_TRUE(DeleteObject(b));
  HBRUSH again = CreateSolidBrush(0);
  EXPECT_NE(again, b);  // released handle values do not come back at once
  EXPECT_EQ(SelectObject(CreateCompatibleDC(nullptr), b), nullptr);
  LOGBRUSH lb;
  EXPECT_EQ(GetObjectA(b, sizeof lb, &lb), 0);
  EXPECT_EQ(GetObjectA(reinterpret_cast<HANDLE>(uintptr_t{0x7654321}), sizeof lb, &lb), 0);
  // The handle is alive but of the wrong type, so the lookup must check the kind of object and not
  // just whether the handle exists.
  EXPECT_EQ(GetDeviceCaps(reinterpret_cast<HDC>(again), HORZRES), 0);  // a brush is no DC
  EXPECT_EQ(GetLastError(), DWORD{ERROR_INVALID_HANDLE});
  DeleteObject(again);
}

TEST(GdiDc, DeviceCapsDescribeTheFixedScreen) {
  HDC mem = CreateCompatibleDC(nullptr);
  HDC display = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
  HDC info = CreateICA("DISPLAY", nullptr, nullptr, nullptr);
  ASSERT_NE(display, nullptr);
  ASSERT_NE(info, nullptr);
  // The millimetre sizes follow from the pixels at 96 per inch: 1920 / 96 * 25.4 = 508, and 1080 /
  // 96 * 25.4 = 285.75, rounded to 286.
  const struct {
    int index, value;
  } caps[] = {{TECHNOLOGY, DT_RASDISPLAY},
              {HORZRES, 1920},
              {VERTRES, 1080},
              {HORZSIZE, 508},
              {VERTSIZE, 286},
              {BITSPIXEL, 32},
              {PLANES, 1},
              {LOGPIXELSX, 96},
              {LOGPIXELSY, 96},
              {SIZEPALETTE, 0},
              {NUMCOLORS, -1}};
  for (HDC dc : {mem, display, info})
    for (const auto &c : caps) EXPECT_EQ(GetDeviceCaps(dc, c.index), c.value) << c.index;
  EXPECT_EQ(GetDeviceCaps(mem, RASTERCAPS) & RC_PALETTE, 0);
  EXPECT_NE(GetDeviceCaps(mem, RASTERCAPS) & RC_STRETCHBLT, 0);
  EXPECT_EQ(GetObjectType(display), DWORD{OBJ_DC});
  EXPECT_EQ(CreateDCA("WINSPOOL", "Nonexistent printer", nullptr, nullptr), nullptr);
  // Information and display DCs have no pixels: drawing on them fails.
  EXPECT_FALSE(Rectangle(info, 0, 0, 5, 5));
  EXPECT_FALSE(LineTo(display, 5, 5));
  DeleteDC(mem);
  DeleteDC(display);
  DeleteDC(info);
}

TEST(GdiDc, SaveAndRestoreAttributes) {
  HDC dc = CreateCompatibleDC(nullptr);
  SetTextColor(dc, RGB(1, 1, 1));
  SetROP2(dc, R2_XORPEN);
  EXPECT_EQ(SaveDC(dc), 1);
  SetTextColor(dc, RGB(2, 2, 2));
  SetMapMode(dc, MM_LOMETRIC);
  // Level 1 now holds text colour (1, 1, 1), R2_XORPEN and MM_TEXT; level 2 holds (2, 2, 2),
  // R2_XORPEN and MM_LOMETRIC.
  EXPECT_EQ(SaveDC(dc), 2);
  SetROP2(dc, R2_NOT);
  // Two levels exist, so 3 is out of range, and 0 names no level. Neither failure may disturb the
  // saved levels used next.
  EXPECT_FALSE(RestoreDC(dc, 3));
  EXPECT_FALSE(RestoreDC(dc, 0));
  EXPECT_TRUE(RestoreDC(dc, -1));
  EXPECT_EQ(GetROP2(dc), R2_XORPEN);
  EXPECT_EQ(GetMapMode(dc), MM_LOMETRIC);
  EXPECT_TRUE(RestoreDC(dc, 1));
  EXPECT_EQ(GetTextColor(dc), RGB(1, 1, 1));
  EXPECT_EQ(GetMapMode(dc), MM_TEXT);
  EXPECT_FALSE(RestoreDC(dc, 1));  // that level is used up
  EXPECT_EQ(SetBkMode(dc, 7), 0);
  // The raster operations run from 1 to 16, so 17 is the first bad one. A refused setter returns
  // 0, as there is no previous value to report.
  EXPECT_EQ(SetROP2(dc, 17), 0);
  EXPECT_EQ(GetLastError(), DWORD{ERROR_INVALID_PARAMETER});
  DeleteDC(dc);
}

}  // namespace
