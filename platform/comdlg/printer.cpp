/*
 * Turns a caller's settings block into complete printer settings, and such settings back into
 * DEVMODE and DEVNAMES blocks or a device context. The print layer fills in the device mode of a
 * printer, and WIN.INI supplies the driver and port that go with its name. The printer is
 * identified throughout by dmDeviceName, so a change to that field alone redirects both the stored
 * blocks and the device context.
 */
#include "comdlg/printer.h"

#include <strings.h>

#include <cstring>

#include "comdlg/common.h"
#include "winport/base.h"
#include "winport/memory.h"
#include "winport/msgbox.h"
#include "winport/print.h"
#include "winport/profile.h"

namespace wp::comdlg {
namespace {

// Sizes are portrait, so A4 at 2100 by 2970 is 210 by 297 mm. The first entry is the fallback of
// settlePaper.
const Paper kPapers[] = {
    {"A4", DMPAPER_A4, 2100, 2970}, {"Letter", DMPAPER_LETTER, 2159, 2794}, {"A3", DMPAPER_A3, 2970, 4200},
    {"A5", DMPAPER_A5, 1480, 2100}, {"Legal", DMPAPER_LEGAL, 2159, 3556},
};

// The length is bounded because a name that fills all of dmDeviceName has no terminator.
std::string deviceOf(const DEVMODEA &mode) {
  return std::string(reinterpret_cast<const char *>(mode.dmDeviceName),
                     strnlen(reinterpret_cast<const char *>(mode.dmDeviceName), CCHDEVICENAME));
}

// The driver and the output port WIN.INI gives a printer ("winspool,PDF:").
void driverAndPort(const std::string &device, std::string &driver, std::string &port) {
  char entry[256] = "";
  GetProfileStringA("devices", device.c_str(), "", entry, sizeof entry);
  // "winspool,PDF:" splits into "winspool" and "PDF:". A printer without an entry gives an empty
  // port and the driver set below.
  const char *comma = std::strchr(entry, ',');
  driver = comma ? std::string(entry, size_t(comma - entry)) : std::string(entry);
  port = comma ? std::string(comma + 1) : std::string();
  if (driver.empty()) driver = "winspool";
}

std::string defaultPrinter() {
  char name[256] = "";
  DWORD size = sizeof name;
  return GetDefaultPrinterA(name, &size) ? std::string(name) : std::string();
}

// The device mode the print layer gives a printer, merged with `in` when given; false for an unknown printer.
bool printerMode(const std::string &device, const DEVMODEA *in, DEVMODEA &out) {
  // DocumentPropertiesA takes a non-const name, hence the copy.
  std::string name = device;
  return DocumentPropertiesA(nullptr, nullptr, name.data(), &out, const_cast<DEVMODEA *>(in),
                             DM_OUT_BUFFER | (in ? DM_IN_BUFFER : 0)) == IDOK;
}

HGLOBAL newBlock(const void *bytes, size_t size) {
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
  void *p = h ? GlobalLock(h) : nullptr;
  // GlobalFree returns null on success, so a block that cannot be locked is released and reported
  // as a failure in one step.
  if (!p) return h ? GlobalFree(h) : nullptr;
  std::memcpy(p, bytes, size);
  GlobalUnlock(h);
  return h;
}

HGLOBAL newDevNames(const std::string &device) {
  std::string driver, port;
  driverAndPort(device, driver, port);
  // The strings follow the header, each with its terminator. For the driver "winspool", device
  // "PDF" and port "PDF:", the 8-byte header gives offsets 8, 17 and 21 and a block of 26 bytes.
  const size_t driverAt = sizeof(DEVNAMES), deviceAt = driverAt + driver.size() + 1;
  const size_t portAt = deviceAt + device.size() + 1;
  // The zero fill supplies the terminators, since only the characters are copied in below.
  std::string block(portAt + port.size() + 1, '\0');
  const DEVNAMES names{
      static_cast<WORD>(driverAt), static_cast<WORD>(deviceAt), static_cast<WORD>(portAt),
      static_cast<WORD>(strcasecmp(device.c_str(), defaultPrinter().c_str()) == 0 ? DN_DEFAULTPRN : 0)};
  std::memcpy(block.data(), &names, sizeof names);
  std::memcpy(block.data() + driverAt, driver.c_str(), driver.size());
  std::memcpy(block.data() + deviceAt, device.c_str(), device.size());
  std::memcpy(block.data() + portAt, port.c_str(), port.size());
  return newBlock(block.data(), block.size());
}

// The paper's size in the settings: that of a paper the dialogs know, else the caller's own size, else A4.
void settlePaper(DEVMODEA &mode) {
  // A known id overrides whatever width and length came with it; a caller's own size needs both to
  // be positive.
  const Paper *paper = paperById(mode.dmPaperSize);
  if (!paper && mode.dmPaperWidth > 0 && mode.dmPaperLength > 0) return;
  if (!paper) paper = &kPapers[0];
  mode.dmPaperSize = paper->id;
  mode.dmPaperWidth = paper->width;
  mode.dmPaperLength = paper->length;
}

// A caller's settings for the printer they name, else the default printer's.
bool readMode(HGLOBAL block, DEVMODEA &mode) {
  DEVMODEA given{};
  const SIZE_T size = block ? GlobalSize(block) : 0;
  // A block shorter than DEVMODEA is treated like none at all, so the copy below never reads past
  // its end.
  const void *p = size >= sizeof given ? GlobalLock(block) : nullptr;
  if (p) {
    std::memcpy(&given, p, sizeof given);
    GlobalUnlock(block);
    // The name comes from the caller and may lack its terminator.
    given.dmDeviceName[CCHDEVICENAME - 1] = 0;
    // The caller's other settings are kept even if their printer is unknown: they are tried on the
    // default printer before being dropped altogether.
    if (printerMode(deviceOf(given), &given, mode) || printerMode(defaultPrinter(), &given, mode)) return true;
  }
  if (printerMode(defaultPrinter(), nullptr, mode)) return true;
  setError(PDERR_NODEFAULTPRN);
  return false;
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

std::vector<std::string> printerNames() {
  std::vector<std::string> names;
  DWORD needed = 0, count = 0;
  // The first call only asks for the size; `needed` stays 0 when there are no printers.
  EnumPrintersA(PRINTER_ENUM_LOCAL, nullptr, 4, nullptr, 0, &needed, &count);
  std::vector<BYTE> buffer(needed);
  if (needed && EnumPrintersA(PRINTER_ENUM_LOCAL, nullptr, 4, buffer.data(), needed, &needed, &count)) {
    const auto *info = reinterpret_cast<const PRINTER_INFO_4A *>(buffer.data());
    // The names point into the buffer, so they are copied into strings before it goes away.
    for (DWORD i = 0; i < count; ++i) names.push_back(info[i].pPrinterName);
  }
  return names;
}

bool readDevMode(HGLOBAL block, DEVMODEA &mode) {
  if (!readMode(block, mode)) return false;
  settlePaper(mode);
  return true;
}

bool storeSettings(const DEVMODEA &mode, HGLOBAL &devMode, HGLOBAL &devNames) {
  DEVMODEA stored = mode;
  // Choosing a paper in the dialog does not touch dmFields, so the width and length are marked as
  // valid here.
  if (const Paper *paper = paperById(stored.dmPaperSize)) {
    stored.dmPaperWidth = paper->width;
    stored.dmPaperLength = paper->length;
    stored.dmFields |= DM_PAPERWIDTH | DM_PAPERLENGTH;
  }
  // Both new blocks must exist before either old one is freed; a half-made pair is released
  // instead.
  HGLOBAL newMode = newBlock(&stored, sizeof stored), newNames = newDevNames(deviceOf(stored));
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

HDC printerDc(const DEVMODEA &mode, bool infoOnly, bool toFile) {
  const std::string device = deviceOf(mode);
  std::string driver, port;
  driverAndPort(device, driver, port);
  // Only the port changes; the driver and device remain those of the chosen printer.
  if (toFile) port = "FILE:";
  HDC dc = infoOnly ? CreateICA(driver.c_str(), device.c_str(), port.c_str(), &mode)
                    : CreateDCA(driver.c_str(), device.c_str(), port.c_str(), &mode);
  if (!dc) {
    winport_log("Print dialog: no device context for the printer %s (error %u)", device.c_str(),
                static_cast<unsigned>(GetLastError()));
    setError(PDERR_CREATEICFAILURE);
  }
  return dc;
}

}  // namespace wp::comdlg
