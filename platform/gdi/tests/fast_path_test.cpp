// The rectangular-clip drawing paths against the general clip path, pixel for pixel. The same random drawing goes to
// a canvas clipped by a rectangle and to a canvas whose clip is that rectangle plus one pixel of a spare column at
// the right, or that rectangle with a hole cut out: clips of more than one rectangle take the general path.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <functional>
#include <random>
#include <vector>

#include "canvas.h"

using gdi_test::Canvas;

namespace {

constexpr int kWidth = 96, kHeight = 72;  // the compared picture; canvases have one spare column more
constexpr COLORREF kBackground = RGB(250, 240, 230);

using Call = std::function<void(HDC)>;

class RandomDrawing {
 public:
  explicit RandomDrawing(unsigned seed) : rng_(seed) {}

  int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }

  // Mostly around the picture, sometimes far beyond it.
  POINT point() {
    if (pick(0, 11) == 0) return POINT{pick(-40000, 40000), pick(-40000, 40000)};
    return POINT{pick(-kWidth / 2, kWidth * 3 / 2), pick(-kHeight / 2, kHeight * 3 / 2)};
  }
  std::vector<POINT> points(int n) {
    std::vector<POINT> p(n);
    for (POINT &q : p) q = point();
    return p;
  }
  COLORREF color() {
    if (pick(0, 5) == 0) return PALETTEINDEX(pick(0, 3));
    return RGB(pick(0, 255), pick(0, 255), pick(0, 255));
  }

  // One drawing call with a random pen, brush, raster operation and background.
  Call call() {
    static constexpr int kRops[] = {R2_COPYPEN, R2_COPYPEN, R2_COPYPEN, R2_NOTCOPYPEN, R2_BLACK,
                                    R2_WHITE,   R2_XORPEN,  R2_MASKPEN, R2_NOT};
    static constexpr int kPenStyles[] = {PS_SOLID, PS_SOLID, PS_SOLID, PS_DOT, PS_DASHDOT, PS_INSIDEFRAME, PS_NULL};
    const int rop = kRops[pick(0, 8)], penStyle = kPenStyles[pick(0, 6)], penWidth = pick(0, 5) == 0 ? 3 : 0;
    const bool geometric = pick(0, 9) == 0;
    const COLORREF penColor = color(), brushColor = color(), bkColor = color();
    const int brushKind = pick(0, 3), bkMode = pick(0, 1) ? OPAQUE : TRANSPARENT;
    const int fillMode = pick(0, 1) ? ALTERNATE : WINDING;
    const Call shape = this->shape();
    return [=](HDC dc) {
      LOGBRUSH lb{BS_SOLID, penColor, 0};
      HPEN pen = geometric ? ExtCreatePen(PS_GEOMETRIC | PS_DASH | PS_ENDCAP_FLAT, 4, &lb, 0, nullptr)
                           : CreatePen(penStyle, penWidth, penColor);
      HBRUSH brush = brushKind == 0   ? static_cast<HBRUSH>(GetStockObject(NULL_BRUSH))
                     : brushKind == 1 ? CreateHatchBrush(HS_DIAGCROSS, brushColor)
                                      : CreateSolidBrush(brushColor);
      HGDIOBJ oldPen = SelectObject(dc, pen), oldBrush = SelectObject(dc, brush);
      SetROP2(dc, rop);
      SetBkMode(dc, bkMode);
      SetBkColor(dc, bkColor);
      SetPolyFillMode(dc, fillMode);
      shape(dc);
      SelectObject(dc, oldPen);
      SelectObject(dc, oldBrush);
      DeleteObject(pen);
      DeleteObject(brush);
    };
  }

 private:
  Call shape() {
    switch (pick(0, 9)) {
      case 0:
      case 1: {
        const std::vector<POINT> p = points(pick(2, 30));
        return [p](HDC dc) { Polyline(dc, p.data(), static_cast<int>(p.size())); };
      }
      case 2:
      case 3: {
        const std::vector<POINT> p = points(pick(3, 9));
        return [p](HDC dc) { Polygon(dc, p.data(), static_cast<int>(p.size())); };
      }
      case 4: {
        const std::vector<POINT> p = points(7);
        return [p](HDC dc) {
          const INT counts[2] = {3, 4};
          PolyPolygon(dc, p.data(), counts, 2);
        };
      }
      case 5: {
        const std::vector<POINT> p = points(pick(1, 12));
        return [p](HDC dc) {
          MoveToEx(dc, p[0].x, p[0].y, nullptr);
          for (const POINT &q : p) LineTo(dc, q.x, q.y);
        };
      }
      case 6:
      case 7: {  // boxes and curved figures
        const int l = pick(-20, kWidth + 20), t = pick(-20, kHeight + 20), r = pick(-20, kWidth + 20),
                  b = pick(-20, kHeight + 20), x1 = pick(0, kWidth), y1 = pick(0, kHeight), x2 = pick(0, kWidth),
                  y2 = pick(0, kHeight), kind = pick(0, 4);
        return [=](HDC dc) {
          switch (kind) {
            case 0: Rectangle(dc, l, t, r, b); break;
            case 1: Ellipse(dc, l, t, r, b); break;
            case 2: RoundRect(dc, l, t, r, b, x1 / 3, y1 / 3); break;
            case 3: Pie(dc, l, t, r, b, x1, y1, x2, y2); break;
            default: Chord(dc, l, t, r, b, x1, y1, x2, y2); break;
          }
        };
      }
      case 8: {  // a dotted line's dashes: rows and columns of up to three pixels, some of none
        std::vector<POINT> p;
        for (int i = pick(1, 60); i > 0; --i) {
          const POINT a = point();
          const int length = pick(-3, 3);
          p.push_back(a);
          p.push_back(pick(0, 1) ? POINT{a.x + length, a.y} : POINT{a.x, a.y + length});
        }
        return [p](HDC dc) {
          const std::vector<DWORD> counts(p.size() / 2, 2);
          PolyPolyline(dc, p.data(), counts.data(), static_cast<DWORD>(counts.size()));
        };
      }
      default: {
        const std::vector<POINT> p = points(pick(1, 40));
        const COLORREF c = color();
        return [p, c](HDC dc) {
          for (const POINT &q : p) SetPixel(dc, q.x % kWidth, q.y % kHeight, c);
        };
      }
    }
  }

  std::mt19937 rng_;
};

HPALETTE makePalette() {
  alignas(LOGPALETTE) unsigned char buf[sizeof(LOGPALETTE) + 3 * sizeof(PALETTEENTRY)];
  auto *lp = reinterpret_cast<LOGPALETTE *>(buf);
  lp->palVersion = 0x300;
  lp->palNumEntries = 4;
  const PALETTEENTRY entries[4] = {{200, 30, 40, 0}, {20, 180, 60, 0}, {30, 40, 220, 0}, {120, 120, 0, 0}};
  std::copy(entries, entries + 4, lp->palPalEntry);
  return CreatePalette(lp);
}

// Selects r, less the hole, plus the spare column's top pixel when asked, as the clip region.
void clipTo(HDC dc, const RECT &r, HRGN hole, bool spare) {
  HRGN clip = CreateRectRgnIndirect(&r);
  if (hole) CombineRgn(clip, clip, hole, RGN_DIFF);
  if (spare) {
    HRGN extra = CreateRectRgn(kWidth, 0, kWidth + 1, 1);
    CombineRgn(clip, clip, extra, RGN_OR);
    DeleteObject(extra);
  }
  SelectClipRgn(dc, clip);
  DeleteObject(clip);
}

// Pixels of the picture where `general` differs from `fast`; inside the hole `general` keeps the background.
int differences(const Canvas &fast, const Canvas &general, HRGN hole, std::string &first) {
  int n = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const COLORREF want = hole && PtInRegion(hole, x, y) ? kBackground : fast.at(x, y);
      if (general.at(x, y) == want) continue;
      if (n++ == 0) first = std::to_string(x) + "," + std::to_string(y);
    }
  return n;
}

TEST(GdiFastPaths, RandomDrawingMatchesTheGeneralPath) {
  for (unsigned seed = 1; seed <= 48; ++seed) {
    RandomDrawing draw(seed);
    // Clip: none, a rectangle, a rectangle less a rectangular hole, or less a rotated quadrilateral.
    const int clipKind = static_cast<int>(seed % 4);
    const RECT rect = clipKind == 0
                          ? RECT{0, 0, kWidth + 1, kHeight}
                          : RECT{draw.pick(0, 30), draw.pick(0, 20), draw.pick(50, kWidth), draw.pick(40, kHeight)};
    HRGN hole = nullptr;
    if (clipKind == 2) hole = CreateRectRgn(draw.pick(10, 40), draw.pick(10, 30), draw.pick(45, 80), draw.pick(35, 60));
    if (clipKind == 3) {
      const POINT quad[4] = {
          {draw.pick(20, 40), 10}, {80, draw.pick(20, 40)}, {draw.pick(50, 70), 65}, {5, draw.pick(30, 50)}};
      hole = CreatePolygonRgn(quad, 4, WINDING);
    }
    const POINT origin{draw.pick(-6, 6), draw.pick(-6, 6)};
    std::vector<Call> calls;
    for (int i = draw.pick(4, 14); i > 0; --i) calls.push_back(draw.call());

    const bool bottomUp = seed % 3 == 0;
    Canvas fast(kWidth + 1, kHeight, kBackground, bottomUp), general(kWidth + 1, kHeight, kBackground, bottomUp);
    HPALETTE palette = makePalette();
    for (Canvas *c : {&fast, &general}) {
      SelectPalette(c->dc(), palette, FALSE);
      SetViewportOrgEx(c->dc(), origin.x, origin.y, nullptr);
    }
    if (clipKind != 0) clipTo(fast.dc(), rect, nullptr, false);
    clipTo(general.dc(), rect, hole, true);
    for (const Call &c : calls) {
      c(fast.dc());
      c(general.dc());
    }
    std::string first;
    EXPECT_EQ(differences(fast, general, hole, first), 0) << "seed " << seed << ", first at " << first;
    EXPECT_LT(fast.count(kBackground, RECT{0, 0, kWidth, kHeight}), kWidth * kHeight) << "seed " << seed;
    for (Canvas *c : {&fast, &general})
      SelectPalette(c->dc(), static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), FALSE);
    DeleteObject(palette);
    if (hole) DeleteObject(hole);
  }
}

// A line along m * (a, b) lights the pixels of m lines along (a, b) laid end to end. Lines reaching to the ends of
// the coordinate range take the rectangular-clip path; their pieces near the picture take the general one.
TEST(GdiFastPaths, LinesToTheEndsOfTheCoordinateRangeStepLikeTheirPieces) {
  const struct {
    int a, b;
  } directions[] = {{7, 3}, {3, 7}, {-5, 2}, {2, -9}, {-4, -4}, {11, 0}, {0, -6}, {13, -12}, {1, 1}, {-17, 16}};
  const POINT mid{kWidth / 2 + 3, kHeight / 2 - 2};
  for (const auto &d : directions) {
    const int step = std::max(std::abs(d.a), std::abs(d.b));
    const int m = (INT_MAX - 200) / step, k = 2 * kWidth / step + 2;
    Canvas whole(kWidth + 1, kHeight, kBackground), pieces(kWidth + 1, kHeight, kBackground);
    MoveToEx(whole.dc(), mid.x - m * d.a, mid.y - m * d.b, nullptr);
    LineTo(whole.dc(), mid.x + m * d.a, mid.y + m * d.b);
    std::vector<POINT> p;
    for (int j = -k; j <= k; ++j) p.push_back(POINT{mid.x + j * d.a, mid.y + j * d.b});
    clipTo(pieces.dc(), RECT{0, 0, kWidth + 1, kHeight}, nullptr, true);
    Polyline(pieces.dc(), p.data(), static_cast<int>(p.size()));
    std::string first;
    EXPECT_EQ(differences(whole, pieces, nullptr, first), 0) << d.a << "," << d.b << ": first at " << first;
    EXPECT_GT(whole.count(RGB(0, 0, 0)), kHeight / 2) << d.a << "," << d.b;
  }
}

// Dense chains of points such as plots draw: points repeated onto one pixel, zigzags along one column or one row,
// diagonal runs, small steps and far jumps.
std::vector<POINT> denseChain(RandomDrawing &draw) {
  std::vector<POINT> p{draw.point()};
  for (int run = draw.pick(1, 8); run > 0; --run) {
    const POINT at = p.back();
    const int k = draw.pick(1, 12), d = draw.pick(-1, 1) * (draw.pick(0, 1) ? 1 : -1);
    for (int i = 1; i <= k; ++i) switch (draw.pick(0, 6)) {
        case 0: p.push_back(at); break;                                         // the same pixel
        case 1: p.push_back(POINT{at.x, draw.pick(-10, kHeight + 10)}); break;  // along a column
        case 2: p.push_back(POINT{draw.pick(-10, kWidth + 10), at.y}); break;   // along a row
        case 3: p.push_back(POINT{at.x + i * d, at.y + i}); break;              // diagonal
        case 4: p.push_back(POINT{p.back().x + draw.pick(-1, 1), p.back().y + draw.pick(-1, 1)}); break;
        case 5: p.push_back(POINT{at.x + i * 3, at.y - i}); break;
        default: p.push_back(draw.point()); break;
      }
  }
  if (p.size() < 2) p.push_back(draw.point());
  return p;
}

// Every cosmetic pen: the one-pixel styles of CreatePen and the styles only ExtCreatePen makes.
HPEN cosmeticPen(int kind, COLORREF color) {
  static constexpr int kStyles[] = {PS_SOLID, PS_DASH, PS_DOT, PS_DASHDOT, PS_DASHDOTDOT, PS_INSIDEFRAME};
  LOGBRUSH lb{BS_SOLID, color, 0};
  static const DWORD kUser[] = {2, 3, 1};
  if (kind < 6) return CreatePen(kStyles[kind], kind % 2, color);
  if (kind == 6) return ExtCreatePen(PS_COSMETIC | PS_ALTERNATE, 1, &lb, 0, nullptr);
  return ExtCreatePen(PS_COSMETIC | PS_USERSTYLE, 1, &lb, 3, kUser);
}

// A styled pen whose first dash outlasts any line: solid in effect, but stepped pixel by pixel, run by run.
HPEN longDashPen(COLORREF color) {
  LOGBRUSH lb{BS_SOLID, color, 0};
  static const DWORD kDash[] = {0x7FFFFFFF, 1};
  return ExtCreatePen(PS_COSMETIC | PS_USERSTYLE, 1, &lb, 2, kDash);
}

// Polylines step from whole device points; the same chain stroked as a path steps from the recorded points, and
// drawn one LineTo at a time with a pen whose dash never ends paints every segment apart, pixel by pixel. An ink
// that paints a pixel the same however often it is painted gives the same picture all three ways; the others the
// same picture as the path.
TEST(GdiFastPaths, PolylinesMatchThePathAndSingleSegments) {
  static constexpr int kRops[] = {R2_COPYPEN, R2_COPYPEN, R2_NOTCOPYPEN, R2_BLACK,   R2_WHITE,
                                  R2_XORPEN,  R2_NOT,     R2_MASKPEN,    R2_MERGEPEN};
  int painted = 0, joined = 0;
  for (unsigned seed = 100; seed < 260; ++seed) {
    RandomDrawing draw(seed);
    const int clipKind = static_cast<int>(seed % 4), penKind = draw.pick(0, 7), rop = kRops[draw.pick(0, 8)];
    const COLORREF color = draw.color(), bk = draw.color();
    const int bkMode = draw.pick(0, 1) ? OPAQUE : TRANSPARENT, mapping = draw.pick(0, 3);
    const RECT rect{draw.pick(0, 30), draw.pick(0, 20), draw.pick(50, kWidth), draw.pick(40, kHeight)};
    HRGN hole = CreateRectRgn(draw.pick(10, 40), draw.pick(10, 30), draw.pick(45, 80), draw.pick(35, 60));
    std::vector<std::vector<POINT>> chains;
    for (int i = draw.pick(1, 4); i > 0; --i) chains.push_back(denseChain(draw));

    Canvas whole(kWidth + 1, kHeight, kBackground, seed % 2), path(kWidth + 1, kHeight, kBackground, seed % 2),
        pieces(kWidth + 1, kHeight, kBackground, seed % 2), general(kWidth + 1, kHeight, kBackground, seed % 2);
    HPEN pen = cosmeticPen(penKind, color), unjoined = longDashPen(color);
    ASSERT_NE(pen, nullptr) << seed;
    for (Canvas *c : {&whole, &path, &pieces, &general}) {
      HDC dc = c->dc();
      SelectObject(dc, c == &pieces ? unjoined : pen);
      SetROP2(dc, rop);
      SetBkColor(dc, bk);
      SetBkMode(dc, bkMode);
      if (mapping == 1) SetViewportOrgEx(dc, 3, -2, nullptr);
      if (mapping == 2) {  // scaled by two: the device points are rounded from the logical ones
        SetMapMode(dc, MM_ANISOTROPIC);
        SetWindowExtEx(dc, 2, 2, nullptr);
        SetViewportExtEx(dc, 1, 1, nullptr);
      }
      if (c == &general)
        clipTo(dc, clipKind == 0 ? RECT{0, 0, kWidth + 1, kHeight} : rect, clipKind == 2 ? hole : nullptr, true);
      else if (clipKind != 0)
        clipTo(dc, rect, clipKind == 2 ? hole : nullptr, false);
    }
    for (const std::vector<POINT> &p : chains) {
      const int n = static_cast<int>(p.size());
      Polyline(whole.dc(), p.data(), n);
      Polyline(general.dc(), p.data(), n);
      BeginPath(path.dc());
      Polyline(path.dc(), p.data(), n);
      EndPath(path.dc());
      StrokePath(path.dc());
      MoveToEx(pieces.dc(), p[0].x, p[0].y, nullptr);
      for (int i = 1; i < n; ++i) LineTo(pieces.dc(), p[i].x, p[i].y);
    }
    std::string first;
    EXPECT_EQ(differences(whole, path, nullptr, first), 0) << "path, seed " << seed << ", first at " << first;
    EXPECT_EQ(differences(whole, general, clipKind == 2 ? hole : nullptr, first), 0)
        << "general clip, seed " << seed << ", first at " << first;
    const bool solid = penKind == 0 || penKind == 5;
    const bool overwrites = rop == R2_COPYPEN || rop == R2_NOTCOPYPEN || rop == R2_BLACK || rop == R2_WHITE;
    if (solid && overwrites) {
      EXPECT_EQ(differences(whole, pieces, nullptr, first), 0) << "segments, seed " << seed << ", first at " << first;
      ++joined;
    }
    if (whole.count(kBackground, RECT{0, 0, kWidth, kHeight}) < kWidth * kHeight) ++painted;
    for (Canvas *c : {&whole, &path, &pieces, &general}) SelectObject(c->dc(), GetStockObject(BLACK_PEN));
    DeleteObject(pen);
    DeleteObject(unjoined);
    DeleteObject(hole);
  }
  EXPECT_GT(joined, 10);  // the seeds reach the joined runs of solid pens
  EXPECT_GT(painted, 120);
}

// A plot's dense curve: hundreds of points per pixel column, painted once per run, the same as stepped pixel by pixel.
TEST(GdiFastPaths, DenseCurveMatchesSingleSegments) {
  std::vector<POINT> p;
  std::mt19937 rng(5);
  std::normal_distribution<double> noise(0, 9);
  for (int i = 0; i < 20000; ++i) {
    const double x = i * (kWidth - 1) / 19999.0;
    p.push_back(
        POINT{static_cast<LONG>(x),
              static_cast<LONG>(std::clamp(kHeight / 2 + 20 * std::sin(x / 9) + noise(rng), -5.0, kHeight + 5.0))});
  }
  Canvas whole(kWidth + 1, kHeight, kBackground), pieces(kWidth + 1, kHeight, kBackground);
  Polyline(whole.dc(), p.data(), static_cast<int>(p.size()));
  HPEN unjoined = longDashPen(RGB(0, 0, 0));
  SelectObject(pieces.dc(), unjoined);
  Polyline(pieces.dc(), p.data(), static_cast<int>(p.size()));
  SelectObject(pieces.dc(), GetStockObject(BLACK_PEN));
  DeleteObject(unjoined);
  std::string first;
  EXPECT_EQ(differences(whole, pieces, nullptr, first), 0) << "first at " << first;
  EXPECT_GT(whole.count(RGB(0, 0, 0)), kWidth * 10);
}

TEST(GdiFastPaths, DrawingFollowsTheSelectedBitmapThroughSaveAndRestore) {
  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), 8, -8, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  HDC dc = CreateCompatibleDC(nullptr);
  void *bitsA = nullptr, *bitsB = nullptr;
  HBITMAP a = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bitsA, nullptr, 0);
  HBITMAP b = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bitsB, nullptr, 0);
  const auto pixel = [](void *bits, int x, int y) { return static_cast<uint32_t *>(bits)[y * 8 + x] & 0xFFFFFF; };
  std::memset(bitsA, 0xFF, 8 * 8 * 4);
  std::memset(bitsB, 0xFF, 8 * 8 * 4);
  HGDIOBJ old = SelectObject(dc, a);
  SetPixel(dc, 0, 0, RGB(255, 0, 0));
  ASSERT_EQ(SaveDC(dc), 1);
  SelectObject(dc, b);
  SetPixel(dc, 1, 1, RGB(0, 255, 0));
  MoveToEx(dc, 0, 5, nullptr);
  LineTo(dc, 8, 5);
  ASSERT_TRUE(RestoreDC(dc, -1));
  SetPixel(dc, 2, 2, RGB(0, 0, 255));
  MoveToEx(dc, 0, 6, nullptr);
  LineTo(dc, 8, 6);
  EXPECT_EQ(pixel(bitsA, 0, 0), 0xFF0000u);
  EXPECT_EQ(pixel(bitsA, 1, 1), 0xFFFFFFu);
  EXPECT_EQ(pixel(bitsA, 2, 2), 0x0000FFu);
  EXPECT_EQ(pixel(bitsB, 1, 1), 0x00FF00u);
  EXPECT_EQ(pixel(bitsB, 2, 2), 0xFFFFFFu);
  for (int x = 0; x < 8; ++x) {
    EXPECT_EQ(pixel(bitsA, x, 5), 0xFFFFFFu) << x;
    EXPECT_EQ(pixel(bitsA, x, 6), 0u) << x;
    EXPECT_EQ(pixel(bitsB, x, 5), 0u) << x;
    EXPECT_EQ(pixel(bitsB, x, 6), 0xFFFFFFu) << x;
  }
  EXPECT_EQ(GetPixel(dc, 0, 0), RGB(255, 0, 0));
  SelectObject(dc, b);
  EXPECT_EQ(GetPixel(dc, 1, 1), RGB(0, 255, 0));
  SelectObject(dc, old);
  DeleteObject(a);
  DeleteObject(b);
  DeleteDC(dc);
}

}  // namespace
