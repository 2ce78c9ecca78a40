#include "comdlg/printer.h"

#include <cstring>

#include "comdlg/common.h"
#include "winport/base.h"
#include "winport/memory.h"

namespace wp::comdlg {
namespace {

constexpr char kDriver[] = "winport";
constexpr char kDevice[] = "PDF";
constexpr char kPort[] = "FILE:";

const Paper kPapers[] = {
    {"A4", DMPAPER_A4, 2100, 2970},
    {"Letter", DMPAPER_LETTER, 2159, 2794},
    {"A3", DMPAPER_A3, 2970, 4200},
    {"A5", DMPAPER_A5, 1480, 2100},
    {"Legal", DMPAPER_LEGAL, 2159, 3556},
};

DEVMODEA defaults() {
  DEVMODEA m{};
  std::memcpy(m.dmDeviceName, kDevice, sizeof kDevice);
  m.dmSpecVersion = 0x0401;
  m.dmSize = sizeof m;
  m.dmFields = DM_ORIENTATION | DM_PAPERSIZE | DM_PAPERLENGTH | DM_PAPERWIDTH | DM_COPIES | DM_COLOR | DM_COLLATE;
  m.dmOrientation = DMORIENT_PORTRAIT;
  m.dmPaperSize = kPapers[0].id;
  m.dmPaperWidth = kPapers[0].width;
  m.dmPaperLength = kPapers[0].length;
  m.dmCopies = 1;
  m.dmColor = DMCOLOR_COLOR;
  return m;
}

}  // namespace

const Paper *papers(int &count) {
  count = static_cast<int>(std::size(kPapers));
  return kPapers;
}

const Paper *paperById(short id) {
  for (const Paper &p : kPapers)
    if (p.id == id) return &p;
  return nullptr;
}

const char *printerDriver() { return kDriver; }
const char *printerDevice() { return kDevice; }
const char *printerPort() { return kPort; }

HGLOBAL newDevMode(const DEVMODEA &mode) {
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, sizeof mode);
  void *p = h ? GlobalLock(h) : nullptr;
  if (!p) return h ? GlobalFree(h) : nullptr;
  std::memcpy(p, &mode, sizeof mode);
  GlobalUnlock(h);
  return h;
}

HGLOBAL defaultDevMode() { return newDevMode(defaults()); }

HGLOBAL defaultDevNames() {
  const size_t driver = sizeof(DEVNAMES), device = driver + sizeof kDriver, port = device + sizeof kDevice;
  const size_t size = port + sizeof kPort;
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
  char *p = h ? static_cast<char *>(GlobalLock(h)) : nullptr;
  if (!p) return h ? GlobalFree(h) : nullptr;
  const DEVNAMES names{static_cast<WORD>(driver), static_cast<WORD>(device), static_cast<WORD>(port), DN_DEFAULTPRN};
  std::memcpy(p, &names, sizeof names);
  std::memcpy(p + driver, kDriver, sizeof kDriver);
  std::memcpy(p + device, kDevice, sizeof kDevice);
  std::memcpy(p + port, kPort, sizeof kPort);
  GlobalUnlock(h);
  return h;
}

bool storeSettings(const DEVMODEA &mode, HGLOBAL &devMode, HGLOBAL &devNames) {
  HGLOBAL newMode = newDevMode(mode), newNames = defaultDevNames();
  if (!newMode || !newNames) {
    if (newMode) GlobalFree(newMode);
    if (newNames) GlobalFree(newNames);
    setError(CDERR_MEMALLOCFAILURE);
    return false;
  }
  if (devMode) GlobalFree(devMode);
  if (devNames) GlobalFree(devNames);
  devMode = newMode;
  devNames = newNames;
  return true;
}

DEVMODEA readDevMode(HGLOBAL block) {
  DEVMODEA mode = defaults();
  const SIZE_T size = block ? GlobalSize(block) : 0;
  const void *p = size >= sizeof mode ? GlobalLock(block) : nullptr;
  if (!p) return mode;
  std::memcpy(&mode, p, sizeof mode);
  GlobalUnlock(block);
  mode.dmDeviceName[CCHDEVICENAME - 1] = 0;
  mode.dmFormName[CCHFORMNAME - 1] = 0;
  if (mode.dmOrientation != DMORIENT_LANDSCAPE) mode.dmOrientation = DMORIENT_PORTRAIT;
  if (mode.dmCopies < 1) mode.dmCopies = 1;
  if (const Paper *paper = paperById(mode.dmPaperSize)) {
    mode.dmPaperWidth = paper->width;
    mode.dmPaperLength = paper->length;
  } else if (mode.dmPaperWidth <= 0 || mode.dmPaperLength <= 0) {
    mode.dmPaperSize = kPapers[0].id;
    mode.dmPaperWidth = kPapers[0].width;
    mode.dmPaperLength = kPapers[0].length;
  }
  return mode;
}

HDC printerDc(const DEVMODEA &mode, bool infoOnly) {
  HDC dc = infoOnly ? CreateICA(kDriver, kDevice, kPort, &mode) : CreateDCA(kDriver, kDevice, kPort, &mode);
  if (!dc) {
    winport_log("Print dialog: no device context for the printer %s (error %u)", kDevice,
                static_cast<unsigned>(GetLastError()));
    setError(PDERR_CREATEICFAILURE);
  }
  return dc;
}

}  // namespace wp::comdlg
