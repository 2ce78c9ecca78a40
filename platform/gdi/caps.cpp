// GetDeviceCaps: one table per kind of device. Display, memory, window and information DCs all describe the
// fixed virtual screen; a memory DC made compatible with a printer has the printer's resolution.
#include "gdi/dc.h"
#include "gdi/recording.h"
#include "winport/base.h"
#include "winport/sysinfo.h"

using namespace wp::gdi;

namespace {

// Reports the virtual screen, with every size derived from the two system metrics. An index
// without a case gives 0, the same answer as a capability the screen lacks.
int screenCaps(int index) {
  const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
  constexpr int dpi = 96;
  switch (index) {
    case DRIVERVERSION: return 0x4000;
    case TECHNOLOGY: return DT_RASDISPLAY;
    // A width of 1920 gives 1920 * 254 / 960 = 508. Multiplying before dividing keeps the integer
    // arithmetic precise.
    case HORZSIZE: return width * 254 / (dpi * 10);                    // 508 mm
    // Adding half the divisor rounds to nearest: a height of 1080 gives 274320 / 960 = 285.75,
    // hence 286, where plain division would yield 285.
    case VERTSIZE: return (height * 254 + dpi * 10 / 2) / (dpi * 10);  // 286 mm
    case HORZRES:
    case DESKTOPHORZRES: return width;
    case VERTRES:
    case DESKTOPVERTRES: return height;
    case BITSPIXEL: return 32;
    case PLANES: return 1;
    case NUMBRUSHES:
    case NUMPENS:
    case NUMCOLORS: return -1;
    case NUMMARKERS:
    case NUMFONTS: return 0;
    case PDEVICESIZE: return 0;
    case CURVECAPS:
      return CC_CIRCLES | CC_PIE | CC_CHORD | CC_ELLIPSES | CC_WIDE | CC_STYLED | CC_WIDESTYLED | CC_INTERIORS |
             CC_ROUNDRECT;
    case LINECAPS: return LC_POLYLINE | LC_MARKER | LC_POLYMARKER | LC_WIDE | LC_STYLED | LC_WIDESTYLED | LC_INTERIORS;
    case POLYGONALCAPS:
      return PC_POLYGON | PC_RECTANGLE | PC_WINDPOLYGON | PC_SCANLINE | PC_WIDE | PC_STYLED | PC_WIDESTYLED |
             PC_INTERIORS;
    case TEXTCAPS:
      return TC_OP_CHARACTER | TC_CP_STROKE | TC_CR_ANY | TC_SA_DOUBLE | TC_IA_ABLE | TC_UA_ABLE | TC_SO_ABLE |
             TC_RA_ABLE;
    case CLIPCAPS: return CP_RECTANGLE;
    case RASTERCAPS:
      return RC_BITBLT | RC_BITMAP64 | RC_GDI20_OUTPUT | RC_DI_BITMAP | RC_DIBTODEV | RC_BIGFONT | RC_STRETCHBLT |
             RC_FLOODFILL | RC_STRETCHDIB | RC_OP_DX_OUTPUT;
    case ASPECTX:
    case ASPECTY: return 36;
    // The diagonal of the two aspects above: the square root of 36² + 36² is about 50.9.
    case ASPECTXY: return 51;
    case LOGPIXELSX:
    case LOGPIXELSY: return dpi;
    case SIZEPALETTE: return 0;
    case NUMRESERVED: return 20;
    case COLORRES: return 24;
    case PHYSICALWIDTH:
    case PHYSICALHEIGHT:
    case PHYSICALOFFSETX:
    case PHYSICALOFFSETY: return 0;
    case SCALINGFACTORX:
    case SCALINGFACTORY: return 0;
    case VREFRESH: return 60;
    case BLTALIGNMENT: return 0;
    case SHADEBLENDCAPS: return SB_CONST_ALPHA | SB_PIXEL_ALPHA | SB_PREMULT_ALPHA;
    default: return 0;
  }
}

}  // namespace

// A recorder answers for every index. The printer resolution stored by CreateCompatibleDC replaces
// just the two LOGPIXELS values, so such a memory DC still reports the screen's size and colour
// depth. A stored resolution of 0 falls through to the screen's.
int wp::gdi::deviceCaps(const Dc &dc, int index) {
  if (dc.recorder) return dc.recorder->caps(index);
  if (index == LOGPIXELSX && dc.printerDpiX > 0) return dc.printerDpiX;
  if (index == LOGPIXELSY && dc.printerDpiY > 0) return dc.printerDpiY;
  return screenCaps(index);
}

extern "C" int WINAPI GetDeviceCaps(HDC hdc, int index) {
  DcLock dc(hdc);
  if (!dc) return 0;
  return deviceCaps(*dc.dc, index);
}
