// DC attributes: colours, modes, brush origin, current position.
#include "gdi/dc.h"
#include "winport/base.h"

using namespace wp::gdi;

namespace {

// The member pointer picks the attribute, so one function serves all simple setters. T is the type
// the caller sees and V the type stored, hence a cast in each direction. The old value is read and
// the new one written under the same DcLock.
template <class T, class V>
T swapIn(HDC hdc, V DcState::*field, T value, T failure) {
  DcLock dc(hdc);
  if (!dc) return failure;
  T old = static_cast<T>(dc->s.*field);
  dc->s.*field = static_cast<V>(value);
  return old;
}

template <class T, class V>
T read(HDC hdc, V DcState::*field, T failure) {
  DcLock dc(hdc);
  return dc ? static_cast<T>(dc->s.*field) : failure;
}

// Both bounds are allowed. The range is tested before the DC is looked up, so a bad mode sets
// ERROR_INVALID_PARAMETER whatever the handle, and the attribute keeps its value.
template <class V>
int setMode(HDC hdc, V DcState::*field, int value, int low, int high) {
  if (value < low || value > high) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  return swapIn<int>(hdc, field, value, 0);
}

}  // namespace

extern "C" {

COLORREF WINAPI SetBkColor(HDC hdc, COLORREF c) { return swapIn(hdc, &DcState::bkColor, c, CLR_INVALID); }
COLORREF WINAPI GetBkColor(HDC hdc) { return read(hdc, &DcState::bkColor, CLR_INVALID); }
COLORREF WINAPI SetTextColor(HDC hdc, COLORREF c) { return swapIn(hdc, &DcState::textColor, c, CLR_INVALID); }
COLORREF WINAPI GetTextColor(HDC hdc) { return read(hdc, &DcState::textColor, CLR_INVALID); }
COLORREF WINAPI SetDCBrushColor(HDC hdc, COLORREF c) { return swapIn(hdc, &DcState::dcBrushColor, c, CLR_INVALID); }
COLORREF WINAPI SetDCPenColor(HDC hdc, COLORREF c) { return swapIn(hdc, &DcState::dcPenColor, c, CLR_INVALID); }

// The ranges passed to setMode start at 1, so the 0 returned on failure cannot be mistaken for a
// previous mode.
int WINAPI SetBkMode(HDC hdc, int mode) { return setMode(hdc, &DcState::bkMode, mode, TRANSPARENT, OPAQUE); }
int WINAPI GetBkMode(HDC hdc) { return read(hdc, &DcState::bkMode, 0); }
int WINAPI SetROP2(HDC hdc, int rop2) { return setMode(hdc, &DcState::rop2, rop2, R2_BLACK, R2_WHITE); }
int WINAPI GetROP2(HDC hdc) { return read(hdc, &DcState::rop2, 0); }
int WINAPI SetPolyFillMode(HDC hdc, int mode) { return setMode(hdc, &DcState::polyFillMode, mode, ALTERNATE, WINDING); }
int WINAPI GetPolyFillMode(HDC hdc) { return read(hdc, &DcState::polyFillMode, 0); }
int WINAPI SetStretchBltMode(HDC hdc, int mode) {
  return setMode(hdc, &DcState::stretchMode, mode, BLACKONWHITE, HALFTONE);
}
int WINAPI GetStretchBltMode(HDC hdc) { return read(hdc, &DcState::stretchMode, 0); }
int WINAPI SetArcDirection(HDC hdc, int dir) {
  return setMode(hdc, &DcState::arcDirection, dir, AD_COUNTERCLOCKWISE, AD_CLOCKWISE);
}
int WINAPI GetArcDirection(HDC hdc) { return read(hdc, &DcState::arcDirection, 0); }
// Bits outside TA_MASK are dropped, not refused, so GetTextAlign may return less than was passed
// in.
UINT WINAPI SetTextAlign(HDC hdc, UINT align) {
  return swapIn<UINT>(hdc, &DcState::textAlign, align & TA_MASK, static_cast<UINT>(GDI_ERROR));
}
UINT WINAPI GetTextAlign(HDC hdc) { return read<UINT>(hdc, &DcState::textAlign, static_cast<UINT>(GDI_ERROR)); }
// Zero and small negative spacings are ordinary values, so failure is told by the lowest int
// instead.
int WINAPI SetTextCharacterExtra(HDC hdc, int extra) {
  return swapIn(hdc, &DcState::charExtra, extra, static_cast<int>(0x80000000));
}
int WINAPI GetTextCharacterExtra(HDC hdc) { return read(hdc, &DcState::charExtra, static_cast<int>(0x80000000)); }

// The DC is looked up only to test the handle; the answer does not depend on its state.
int WINAPI GetGraphicsMode(HDC hdc) {
  DcLock dc(hdc);
  return dc ? GM_COMPATIBLE : 0;
}

BOOL WINAPI SetBrushOrgEx(HDC hdc, int x, int y, LPPOINT old) {
  DcLock dc(hdc);
  if (!dc) return FALSE;
  // The previous origin is optional here, whereas GetBrushOrgEx fails on a null pointer.
  if (old) *old = dc->s.brushOrg;
  dc->s.brushOrg = POINT{x, y};
  return TRUE;
}

BOOL WINAPI GetBrushOrgEx(HDC hdc, LPPOINT pt) {
  DcLock dc(hdc);
  if (!dc || !pt) return FALSE;
  *pt = dc->s.brushOrg;
  return TRUE;
}

BOOL WINAPI GetCurrentPositionEx(HDC hdc, LPPOINT pt) {
  DcLock dc(hdc);
  // A null `pt` gives FALSE just as a bad handle does, and neither sets a last error here.
  if (!dc || !pt) return FALSE;
  *pt = dc->s.cp;
  return TRUE;
}

}  // extern "C"
