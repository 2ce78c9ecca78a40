// Printer handles, device modes and the list of printers, all from WIN.INI.
#include <cstring>

#include "base/handle_table.h"
#include "print/printer_device.h"
#include "winport/base.h"
#include "winport/msgbox_codes.h"

using namespace wp;
using namespace wp::print;

namespace {

struct Printer {
  std::string name;
};

// One store serves the whole process and is made at its first use. It owns each Printer from
// OpenPrinterA until ClosePrinter takes it out.
HandleStore<Printer, HandleKind::Printer> &printers() {
  static HandleStore<Printer, HandleKind::Printer> store;
  return store;
}

}  // namespace

extern "C" {

BOOL WINAPI OpenPrinterA(LPSTR name, LPHANDLE handle, LPPRINTER_DEFAULTSA) {
  if (!handle) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  *handle = nullptr;
  // The handle was cleared above, so a failed open leaves null in it. The name is kept as WIN.INI
  // spells it, not as the caller did.
  const std::string known = knownPrinter(name);
  if (known.empty()) {
    SetLastError(ERROR_INVALID_PRINTER_NAME);
    return FALSE;
  }
  auto p = std::make_unique<Printer>();
  p->name = known;
  *handle = printers().add<HANDLE>(std::move(p));
  if (!*handle) SetLastError(ERROR_NOT_ENOUGH_MEMORY);
  return *handle != nullptr;
}

BOOL WINAPI ClosePrinter(HANDLE h) {
  if (!printers().take(h)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return TRUE;
}

// A valid handle decides the printer; the device name counts only when the handle is not in the
// store. A handle holds just a name, so no settings carry over: each call starts from the default
// mode and merges `in`.
LONG WINAPI DocumentPropertiesA(HWND, HANDLE h, LPSTR device, PDEVMODEA out, PDEVMODEA in, DWORD mode) {
  std::string name;
  if (const Printer *p = printers().get(h))
    name = p->name;
  else
    name = knownPrinter(device);
  if (name.empty()) {
    SetLastError(ERROR_INVALID_HANDLE);
    return -1;
  }
  // Mode 0 asks for the size of the buffer to provide, so neither buffer is looked at.
  if (mode == 0) return sizeof(DEVMODEA);
  DEVMODEA dm = defaultDevMode(name);
  if ((mode & DM_IN_BUFFER) && in && !mergeDevMode(dm, *in)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return -1;
  }
  // Without this flag the input is still checked, but the merged mode is dropped.
  if (mode & DM_OUT_BUFFER) {
    if (!out) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return -1;
    }
    *out = dm;
  }
  return IDOK;  // the "PDF" printer has no settings dialog: a prompt accepts the mode as it stands
}

BOOL WINAPI EnumPrintersA(DWORD flags, LPSTR, DWORD level, LPBYTE buf, DWORD cb, LPDWORD needed, LPDWORD returned) {
  if ((level != 1 && level != 4) || !needed || !returned) {
    SetLastError(ERROR_INVALID_LEVEL);
    return FALSE;
  }
  std::vector<std::string> names = printerNames();
  // printerNames puts the default printer first, so cutting the list to one keeps it. The size
  // test matters because resizing an empty list would add a printer with no name.
  if ((flags & PRINTER_ENUM_DEFAULT) && names.size() > 1) names.resize(1);
  const size_t entry = level == 1 ? sizeof(PRINTER_INFO_1A) : sizeof(PRINTER_INFO_4A);
  size_t size = names.size() * entry;
  for (const std::string &n : names) size += (level == 1 ? 3 : 1) * (n.size() + 1);
  *needed = static_cast<DWORD>(size);
  *returned = 0;
  // The size is stored before this test, so a caller can pass a null buffer first to learn it.
  if (!buf || cb < size) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  // The records fill the front of the buffer and their strings follow. The pointers lead into this
  // same buffer, so they last only as long as it does.
  char *strings = reinterpret_cast<char *>(buf) + names.size() * entry;
  auto keep = [&](const std::string &s) {
    char *at = strings;
    std::memcpy(at, s.c_str(), s.size() + 1);
    strings += s.size() + 1;
    return at;
  };
  for (size_t i = 0; i < names.size(); ++i) {
    const DWORD attributes = PRINTER_ATTRIBUTE_LOCAL | (i == 0 ? PRINTER_ATTRIBUTE_DEFAULT : 0);
    if (level == 1) {
      PRINTER_INFO_1A info{0x00800000 /* PRINTER_ENUM_ICON8 */, keep(names[i] + ",winspool,"), keep(names[i]),
                           keep("")};
      // Copying bytes works even when the caller's buffer is not aligned for the structure.
      std::memcpy(buf + i * entry, &info, entry);
    } else {
      PRINTER_INFO_4A info{keep(names[i]), nullptr, attributes};
      std::memcpy(buf + i * entry, &info, entry);
    }
  }
  *returned = static_cast<DWORD>(names.size());
  return TRUE;
}

BOOL WINAPI GetDefaultPrinterA(LPSTR buffer, LPDWORD size) {
  if (!size) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const std::string name = defaultPrinter();
  if (name.empty()) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return FALSE;
  }
  // Sizes count the closing zero: "PDF" wants 4. The caller gets this number both when the buffer
  // is too small and on success.
  const DWORD want = static_cast<DWORD>(name.size() + 1);
  if (!buffer || *size < want) {
    *size = want;
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  std::memcpy(buffer, name.c_str(), want);
  *size = want;
  return TRUE;
}

}  // extern "C"
