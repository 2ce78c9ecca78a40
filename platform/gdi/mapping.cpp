// Mapping modes: window and viewport origins and extents, and conversions between logical and device points.
#include <cmath>
#include <cstdlib>

#include "gdi/dc.h"
#include "winport/base.h"

using namespace wp::gdi;

namespace {

// These are the two modes whose extents the caller may change; setExtent and scaleExtent leave the
// extents of the other modes alone.
bool scalable(const DcState &s) { return s.mapMode == MM_ISOTROPIC || s.mapMode == MM_ANISOTROPIC; }

// Isotropic mode keeps one scale on both axes: the viewport extent of the axis with the larger scale shrinks.
void fixIsotropic(DcState &s) {
  if (s.mapMode != MM_ISOTROPIC) return;
  // Both window extents are divisors here, so they must be nonzero. setExtent and scaleExtent
  // refuse zero extents before they call this.
  const double sx = std::fabs(double(s.vpExt.cx) / s.winExt.cx), sy = std::fabs(double(s.vpExt.cy) / s.winExt.cy);
  if (sx < sy) {
    // With a window of 100 x 100 and a viewport of 200 x -400, sx is 2 and sy is 4, so v is 2 *
    // 100 = 200 and the viewport height becomes -200. The sign is put back because it holds the
    // direction of the axis.
    const LONG v = static_cast<LONG>(std::lround(sx * std::labs(s.winExt.cy)));
    s.vpExt.cy = s.vpExt.cy < 0 ? -v : v;
  } else if (sy < sx) {
    const LONG v = static_cast<LONG>(std::lround(sy * std::labs(s.winExt.cx)));
    s.vpExt.cx = s.vpExt.cx < 0 ? -v : v;
  }
}

// Serves the Set and Offset calls of both origins, with field choosing the window or the viewport
// one. Unlike extents, origins can be changed in every mapping mode.
BOOL pointOp(HDC hdc, int x, int y, LPPOINT old, POINT DcState::*field, bool relative) {
  DcLock dc(hdc);
  if (!dc) return FALSE;
  POINT &p = dc->s.*field;
  // The old value has to be saved before p is overwritten.
  if (old) *old = p;
  p = relative ? POINT{p.x + x, p.y + y} : POINT{x, y};
  return TRUE;
}

BOOL getPoint(HDC hdc, LPPOINT out, POINT DcState::*field) {
  DcLock dc(hdc);
  if (!dc || !out) return FALSE;
  *out = dc->s.*field;
  return TRUE;
}

BOOL getSize(HDC hdc, LPSIZE out, SIZE DcState::*field) {
  DcLock dc(hdc);
  if (!dc || !out) return FALSE;
  *out = dc->s.*field;
  return TRUE;
}

// The old extent is reported before the checks, so the caller gets it even when the mode is fixed
// or the new values are refused.
BOOL setExtent(HDC hdc, int x, int y, LPSIZE old, SIZE DcState::*field) {
  DcLock dc(hdc);
  if (!dc) return FALSE;
  if (old) *old = dc->s.*field;
  if (!scalable(dc->s)) return TRUE;  // fixed modes ignore extents
  if (x == 0 || y == 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  dc->s.*field = SIZE{x, y};
  // This must follow the store, because it compares the new extent with the other one. The
  // shrunken viewport replaces the requested one, so a later, different window extent does not
  // bring the requested size back.
  fixIsotropic(dc->s);
  return TRUE;
}

BOOL scaleExtent(HDC hdc, int xn, int xd, int yn, int yd, LPSIZE old, SIZE DcState::*field) {
  if (xd == 0 || yd == 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  DcLock dc(hdc);
  if (!dc) return FALSE;
  const SIZE cur = dc->s.*field;
  if (old) *old = cur;
  if (!scalable(dc->s)) return TRUE;
  // The product is formed in 64 bits so that a large extent does not overflow before the division.
  // The quotient is cut toward zero: 100 scaled by 1/3 gives 33.
  const SIZE next{static_cast<LONG>(static_cast<long long>(cur.cx) * xn / xd),
                  static_cast<LONG>(static_cast<long long>(cur.cy) * yn / yd)};
  // An extent can shrink to nothing through the cut, as 1 scaled by 1/2 gives 0. That would be a
  // zero divisor later, so the old extent stays in place.
  if (next.cx == 0 || next.cy == 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  dc->s.*field = next;
  fixIsotropic(dc->s);
  return TRUE;
}

}  // namespace

extern "C" {

// Returns the previous mode, or 0 on failure, which is no valid mode since MM_TEXT is 1.
int WINAPI SetMapMode(HDC hdc, int mode) {
  DcLock dc(hdc);
  if (!dc) return 0;
  if (mode < MM_TEXT || mode > MM_ANISOTROPIC) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  DcState &s = dc->s;
  const int old = s.mapMode;
  const LONG mmX = deviceCaps(*dc.dc, HORZSIZE), mmY = deviceCaps(*dc.dc, VERTSIZE);
  const LONG pxX = deviceCaps(*dc.dc, HORZRES), pxY = deviceCaps(*dc.dc, VERTRES);
  // Logical units per millimetre, times 10000, of the fixed modes.
  long long per = 0;
  switch (mode) {
    case MM_LOMETRIC: per = 100000; break;
    case MM_HIMETRIC: per = 1000000; break;
    // An inch is 25.4 mm, so 100 units per inch give 100 * 10000 / 25.4 = 39370. The next two
    // cases do the same with 1000 and 1440 units per inch.
    case MM_LOENGLISH: per = 10000000LL / 254; break;
    case MM_HIENGLISH: per = 100000000LL / 254; break;
    case MM_TWIPS: per = 144000000LL / 254; break;
    case MM_ISOTROPIC: per = 100000; break;  // starts from the metric extents
    default: break;
  }
  s.mapMode = mode;
  // MM_ANISOTROPIC takes neither branch, as its per stays 0: it keeps the extents of the mode
  // before it until the caller sets others.
  if (mode == MM_TEXT) {
    s.winExt = s.vpExt = SIZE{1, 1};
  } else if (per) {
    // The window extent is the device's size in logical units: a width of 320 mm in MM_LOMETRIC
    // gives 320 * 100000 / 10000 = 3200. The negative viewport height makes y grow upwards.
    s.winExt = SIZE{static_cast<LONG>(mmX * per / 10000), static_cast<LONG>(mmY * per / 10000)};
    s.vpExt = SIZE{pxX, -pxY};
  }
  fixIsotropic(s);
  return old;
}

int WINAPI GetMapMode(HDC hdc) {
  DcLock dc(hdc);
  return dc ? dc->s.mapMode : 0;
}

BOOL WINAPI SetWindowOrgEx(HDC hdc, int x, int y, LPPOINT old) {
  return pointOp(hdc, x, y, old, &DcState::winOrg, false);
}
BOOL WINAPI OffsetWindowOrgEx(HDC hdc, int x, int y, LPPOINT old) {
  return pointOp(hdc, x, y, old, &DcState::winOrg, true);
}
BOOL WINAPI GetWindowOrgEx(HDC hdc, LPPOINT out) { return getPoint(hdc, out, &DcState::winOrg); }
BOOL WINAPI SetViewportOrgEx(HDC hdc, int x, int y, LPPOINT old) {
  return pointOp(hdc, x, y, old, &DcState::vpOrg, false);
}
BOOL WINAPI OffsetViewportOrgEx(HDC hdc, int x, int y, LPPOINT old) {
  return pointOp(hdc, x, y, old, &DcState::vpOrg, true);
}
BOOL WINAPI GetViewportOrgEx(HDC hdc, LPPOINT out) { return getPoint(hdc, out, &DcState::vpOrg); }
BOOL WINAPI SetWindowExtEx(HDC hdc, int x, int y, LPSIZE old) { return setExtent(hdc, x, y, old, &DcState::winExt); }
BOOL WINAPI GetWindowExtEx(HDC hdc, LPSIZE out) { return getSize(hdc, out, &DcState::winExt); }
BOOL WINAPI SetViewportExtEx(HDC hdc, int x, int y, LPSIZE old) { return setExtent(hdc, x, y, old, &DcState::vpExt); }
BOOL WINAPI GetViewportExtEx(HDC hdc, LPSIZE out) { return getSize(hdc, out, &DcState::vpExt); }
BOOL WINAPI ScaleWindowExtEx(HDC hdc, int xn, int xd, int yn, int yd, LPSIZE old) {
  return scaleExtent(hdc, xn, xd, yn, yd, old, &DcState::winExt);
}
BOOL WINAPI ScaleViewportExtEx(HDC hdc, int xn, int xd, int yn, int yd, LPSIZE old) {
  return scaleExtent(hdc, xn, xd, yn, yd, old, &DcState::vpExt);
}

BOOL WINAPI LPtoDP(HDC hdc, LPPOINT pts, int n) {
  DcLock dc(hdc);
  if (!dc || (n > 0 && !pts)) return FALSE;
  // Points are converted in place. A count of zero or less succeeds and touches nothing.
  for (int i = 0; i < n; ++i) pts[i] = dc->toDevicePoint(pts[i].x, pts[i].y);
  return TRUE;
}

BOOL WINAPI DPtoLP(HDC hdc, LPPOINT pts, int n) {
  DcLock dc(hdc);
  if (!dc || (n > 0 && !pts)) return FALSE;
  for (int i = 0; i < n; ++i) {
    const PointF p = dc->toLogical(pts[i].x, pts[i].y);
    // toLogical gives fractions, which are rounded to the nearest unit, with halves going away
    // from zero.
    pts[i] = POINT{static_cast<LONG>(std::lround(p.x)), static_cast<LONG>(std::lround(p.y))};
  }
  return TRUE;
}

}  // extern "C"
