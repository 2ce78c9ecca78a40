/*
 * Reads the printers from the [devices] and [windows] sections of WIN.INI and turns a device mode
 * into the page size and capabilities of a printer DC. knownPrinter settles a name against the
 * list, defaultDevMode starts a mode for it, and mergeDevMode lays a program's own settings over
 * that. pageOf then works out the geometry from which printerCaps answers. No state is kept here
 * between calls.
 */
#include "print/printer_device.h"

#include <strings.h>

#include <cmath>
#include <cstring>

#include "print/printer_source.h"
#include "winport/base.h"
#include "winport/gdi.h"
#include "winport/profile.h"

namespace wp::print {

namespace {

struct Paper {
  short code;
  short width, length;  // 0.1 mm, portrait
};
constexpr Paper kPapers[] = {{DMPAPER_LETTER, 2159, 2794},
                             {DMPAPER_LEGAL, 2159, 3556},
                             {DMPAPER_A3, 2970, 4200},
                             {DMPAPER_A4, 2100, 2970},
                             {DMPAPER_A5, 1480, 2100}};

// Null for a code not in the table: mergeDevMode then wants a width and length, and pageOf falls
// back to A4.
const Paper *paper(short code) {
  for (const Paper &p : kPapers)
    if (p.code == code) return &p;
  return nullptr;
}

}  // namespace

// The default printer is listed even when [devices] lacks it, and is skipped there, whatever its
// case, so that it does not appear twice.
std::vector<std::string> printerNames() {
  std::vector<std::string> out;
  const std::string first = defaultPrinter();
  if (!first.empty()) out.push_back(first);
  std::vector<char> keys(4096);
  // With a null key the call returns the key names of the section, each ended by a zero byte.
  // "PDF" and "Office" come back as 11 bytes, and the loop steps by 4 and then 7. A list longer
  // than the buffer is cut off.
  const DWORD n = GetProfileStringA("devices", nullptr, "", keys.data(), static_cast<DWORD>(keys.size()));
  for (size_t i = 0; i < n && keys[i]; i += std::strlen(&keys[i]) + 1) {
    const std::string name(&keys[i]);
    if (strcasecmp(name.c_str(), first.c_str()) != 0) out.push_back(name);
  }
  return out;
}

std::string defaultPrinter() {
  char device[256] = "";
  GetProfileStringA("windows", "device", "", device, sizeof device);
  const char *comma = std::strchr(device, ',');
  // The name ends at the first comma: "PDF,winspool,FILE:" gives "PDF". Without a comma the whole
  // value is the name, and a missing entry gives "".
  return std::string(device, comma ? size_t(comma - device) : std::strlen(device));
}

std::string knownPrinter(const char *name) {
  if (!name || !*name) return {};
  for (const std::string &p : printerNames())
    if (strcasecmp(p.c_str(), name) == 0) return p;
  return {};
}

// Everything after the first comma must be the port, in any case: "winspool,CUPS:" matches, but
// "winspool,CUPS:,15,45" does not. A printer without an entry has no comma and counts as not the
// system's.
bool isSystemPrinter(const std::string &name) {
  char entry[256] = "";
  GetProfileStringA("devices", name.c_str(), "", entry, sizeof entry);
  const char *comma = std::strchr(entry, ',');
  return comma && strcasecmp(comma + 1, kSystemPort) == 0;
}

DEVMODEA defaultDevMode(const std::string &printer) {
  DEVMODEA dm{};
  // The structure starts zeroed, so copying one byte less than the field holds keeps the name
  // terminated. Longer names are cut to 31 characters.
  std::strncpy(reinterpret_cast<char *>(dm.dmDeviceName), printer.c_str(), CCHDEVICENAME - 1);
  dm.dmSpecVersion = 0x0401;
  dm.dmSize = sizeof(DEVMODEA);
  dm.dmFields = DM_ORIENTATION | DM_PAPERSIZE | DM_COPIES | DM_PRINTQUALITY | DM_YRESOLUTION | DM_COLOR;
  dm.dmOrientation = DMORIENT_PORTRAIT;
  dm.dmPaperSize = DMPAPER_A4;
  dm.dmCopies = 1;
  dm.dmScale = 100;
  dm.dmPrintQuality = kDpi;
  dm.dmYResolution = kDpi;
  dm.dmColor = DMCOLOR_COLOR;
  return dm;
}

// Fields are checked and copied one by one, so `into` may be half changed when this returns false
// and must then be thrown away. Flagged fields not handled here, such as the print quality, are
// ignored.
bool mergeDevMode(DEVMODEA &into, const DEVMODEA &from) {
  const DWORD f = from.dmFields;
  if (f & DM_ORIENTATION) {
    if (from.dmOrientation != DMORIENT_PORTRAIT && from.dmOrientation != DMORIENT_LANDSCAPE) return false;
    into.dmOrientation = from.dmOrientation;
  }
  if (f & DM_PAPERSIZE) {
    // An unlisted paper code passes only when both a width and a length come with it, for then the
    // table is not needed.
    if (!paper(from.dmPaperSize) && !(f & DM_PAPERWIDTH && f & DM_PAPERLENGTH)) return false;
    into.dmPaperSize = from.dmPaperSize;
  }
  // A width and length of their own replace the paper size's (0.1 mm, 1 cm to 2 m).
  struct Side {
    DWORD flag;
    short value;
    short *target;
  };
  for (const Side &s : {Side{DM_PAPERWIDTH, from.dmPaperWidth, &into.dmPaperWidth},
                        Side{DM_PAPERLENGTH, from.dmPaperLength, &into.dmPaperLength}}) {
    if (!(f & s.flag)) continue;
    if (s.value < 100 || s.value > 20000) return false;
    *s.target = s.value;
    // pageOf uses a width or length only when its flag is set, and the default mode does not set
    // these two.
    into.dmFields |= s.flag;
  }
  if (f & DM_COPIES) {
    if (from.dmCopies < 1 || from.dmCopies > 999) return false;
    into.dmCopies = from.dmCopies;
  }
  return true;
}

// Sizes are in 0.1 mm, 254 to the inch. A4 gives 2100 / 254 * 600 = 4960.6, rounded to 4961
// pixels, by 7016; the points stay unrounded.
PageGeometry pageOf(const DEVMODEA &mode) {
  const Paper *p = paper(mode.dmPaperSize);
  double w = p ? p->width : 2100, l = p ? p->length : 2970;
  if (mode.dmFields & DM_PAPERWIDTH && mode.dmPaperWidth > 0) w = mode.dmPaperWidth;
  if (mode.dmFields & DM_PAPERLENGTH && mode.dmPaperLength > 0) l = mode.dmPaperLength;
  // Widths and lengths are taken as portrait, a program's own included, and swapped last: A4
  // landscape is 7016 by 4961 pixels.
  if (mode.dmOrientation == DMORIENT_LANDSCAPE) std::swap(w, l);
  PageGeometry g;
  g.width = static_cast<int>(std::lround(w / 254.0 * kDpi));
  g.height = static_cast<int>(std::lround(l / 254.0 * kDpi));
  g.widthPt = w / 254.0 * 72;
  g.heightPt = l / 254.0 * 72;
  g.widthMm = static_cast<int>(std::lround(w / 10));
  g.heightMm = static_cast<int>(std::lround(l / 10));
  return g;
}

int printerCaps(const PageGeometry &page, int index) {
  switch (index) {
    case DRIVERVERSION: return 0x4000;
    case TECHNOLOGY: return DT_RASPRINTER;
    case HORZSIZE: return page.widthMm;
    case VERTSIZE: return page.heightMm;
    case HORZRES:
    case PHYSICALWIDTH: return page.width;
    case VERTRES:
    case PHYSICALHEIGHT: return page.height;
    case PHYSICALOFFSETX:
    case PHYSICALOFFSETY: return 0;  // a PDF page is printable to its edges
    case LOGPIXELSX:
    case LOGPIXELSY: return kDpi;
    case BITSPIXEL: return 24;
    case PLANES: return 1;
    case NUMBRUSHES:
    case NUMPENS:
    case NUMCOLORS: return -1;
    case ASPECTX:
    case ASPECTY: return kDpi;
    // The diagonal of a 600 by 600 square is 848.5, which rounds to 849.
    case ASPECTXY: return static_cast<int>(std::lround(kDpi * std::sqrt(2.0)));
    case CURVECAPS:
      return CC_CIRCLES | CC_PIE | CC_CHORD | CC_ELLIPSES | CC_WIDE | CC_STYLED | CC_WIDESTYLED | CC_INTERIORS |
             CC_ROUNDRECT;
    case LINECAPS: return LC_POLYLINE | LC_WIDE | LC_STYLED | LC_WIDESTYLED | LC_INTERIORS;
    case POLYGONALCAPS:
      return PC_POLYGON | PC_RECTANGLE | PC_WINDPOLYGON | PC_WIDE | PC_STYLED | PC_WIDESTYLED | PC_INTERIORS;
    case TEXTCAPS: return TC_CR_ANY | TC_SA_DOUBLE | TC_IA_ABLE | TC_UA_ABLE | TC_SO_ABLE;
    case CLIPCAPS: return CP_RECTANGLE;
    case RASTERCAPS: return RC_BITBLT | RC_BITMAP64 | RC_DI_BITMAP | RC_DIBTODEV | RC_STRETCHBLT | RC_STRETCHDIB;
    case COLORRES: return 24;
    case SHADEBLENDCAPS: return SB_CONST_ALPHA | SB_PIXEL_ALPHA;
    default: return 0;  // SIZEPALETTE, SCALINGFACTORX/Y, ...
  }
}

}  // namespace wp::print
