/*
 * Makes printer device contexts from the profile's printer lines and keeps the names it finds in
 * the shared print state. The default printer comes from one line that gives name, driver and
 * port; a named printer gives only its driver there, and its settings are asked of the printer
 * itself. A DEVNAMES block fills the same three fields without making a DC. A DC returned here
 * belongs to the caller.
 */
#include "printing/printer_dcs.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "documents/program_settings.h"
#include "printing/print_state.h"
#include "support/messages.h"
#include "support/frame_link.h"

inline namespace kv_printing {

namespace {

constexpr UINT kNoPrinterString = 135;  // "No printer driver has been installed. ..."
constexpr UINT kBadWinIniString = 136;  // "Error reading printer configuration from WIN.INI."

// Text longer than the field is cut to N - 1 characters and still ends in a zero.
template <size_t N>
void Keep(char (&field)[N], const std::string &text) {
  std::snprintf(field, N, "%s", text.c_str());
}

void NoDriverMessage(const char *name) {
  char text[320];
  std::snprintf(text, sizeof text, "Could not find driver information for %s", name);
  kv_ReportMessage(kv_ActiveOwner(), text, nullptr, MB_ICONEXCLAMATION);
}

std::string TrimRight(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

}  // namespace

HDC GetPrinterDC() {
  PrintState &print = kv_PrintState();
  char device[256] = "";
  GetProfileStringA("windows", "device", " ", device, sizeof device);
  // The fallback is a single blank, so a length of 0 or 1 means that no printer is set.
  if (std::strlen(device) <= 1) {
    kv_ShowStringMessage(kv_ActiveOwner(), kNoPrinterString);
    return nullptr;
  }
  const char *first = std::strchr(device, ',');
  const char *second = first != nullptr ? std::strchr(first + 1, ',') : nullptr;
  // The line must read name,driver,port, as in "Laser,winspool,Ne01:"; an empty driver is refused,
  // an empty port is not.
  if (first == nullptr || second == nullptr || second == first + 1) {
    kv_ShowStringMessage(kv_ActiveOwner(), kBadWinIniString);
    return nullptr;
  }
  Keep(print.PrinterName, std::string(static_cast<const char *>(device), first));
  Keep(print.PrinterDriver, std::string(first + 1, second));
  Keep(print.PrinterPort, TrimRight(second + 1));
  // The settings stay locked until CreateDCA has read them; without any, the printer's defaults
  // hold.
  const void *mode = print.PrinterDevMode != nullptr ? GlobalLock(print.PrinterDevMode) : nullptr;
  HDC dc = CreateDCA(print.PrinterDriver, print.PrinterName, print.PrinterPort, static_cast<const DEVMODEA *>(mode));
  if (print.PrinterDevMode != nullptr) GlobalUnlock(print.PrinterDevMode);
  if (dc == nullptr) winport_log("GetPrinterDC: no DC of printer %s (error %u)", print.PrinterName, GetLastError());
  return dc;
}

HDC kv_GetNamedPrinterDC(const char *name) {
  PrintState &print = kv_PrintState();
  char ports[256] = "";
  GetProfileStringA("PrinterPorts", name, "", ports, sizeof ports);
  const char *comma = std::strchr(ports, ',');
  if (std::strlen(ports) <= 1 || comma == nullptr) {
    NoDriverMessage(name);
    return nullptr;
  }
  // The driver stands before the first comma; the name and port in the print state stay as they
  // were.
  Keep(print.PrinterDriver, std::string(static_cast<const char *>(ports), comma));
  HDC dc = nullptr;
  HANDLE printer = nullptr;
  std::string device(name);
  if (OpenPrinterA(device.data(), &printer, nullptr)) {
    // Asked without a buffer, the driver tells the size it needs, which can exceed DEVMODEA by its
    // private data.
    const LONG size = DocumentPropertiesA(kv_ActiveOwner(), printer, device.data(), nullptr, nullptr, 0);
    if (size >= static_cast<LONG>(sizeof(DEVMODEA))) {
      std::vector<char> buffer(static_cast<size_t>(size));
      auto *mode = reinterpret_cast<DEVMODEA *>(buffer.data());
      if (DocumentPropertiesA(kv_ActiveOwner(), printer, device.data(), mode, nullptr, DM_OUT_BUFFER) == IDOK) {
        // The printer's own settings are kept but for the orientation.
        mode->dmOrientation = static_cast<short>(g_PrintOrientation);
        dc = CreateDCA(print.PrinterDriver, name, nullptr, mode);
      }
    }
    ClosePrinter(printer);
  }
  // A printer that could not be opened or gave no settings still gets a DC, with its default
  // orientation.
  if (dc == nullptr) dc = CreateDCA(print.PrinterDriver, name, nullptr, nullptr);
  if (dc == nullptr) NoDriverMessage(name);
  return dc;
}

void kv_ReadDevNames(HGLOBAL names) {
  PrintState &print = kv_PrintState();
  // Emptied first, so a name the block lacks stays empty.
  print.PrinterDriver[0] = print.PrinterName[0] = print.PrinterPort[0] = '\0';
  const auto *block = names != nullptr ? static_cast<const char *>(GlobalLock(names)) : nullptr;
  if (block == nullptr) return;
  DEVNAMES header;
  std::memcpy(&header, block, sizeof header);
  const size_t size = GlobalSize(names);
  auto take = [&](WORD offset, char *field, size_t length) {
    if (offset == 0 || offset >= size) return;
    // Bounded by both the field and the rest of the block, so a name without its ending zero is
    // not read past the block; the test above keeps size - offset from wrapping.
    const size_t n = strnlen(block + offset, std::min(length - 1, size - offset));
    std::memcpy(field, block + offset, n);
    field[n] = '\0';
  };
  take(header.wDriverOffset, print.PrinterDriver, sizeof print.PrinterDriver);
  take(header.wDeviceOffset, print.PrinterName, sizeof print.PrinterName);
  take(header.wOutputOffset, print.PrinterPort, sizeof print.PrinterPort);
  GlobalUnlock(names);
}

}  // namespace kv_printing
