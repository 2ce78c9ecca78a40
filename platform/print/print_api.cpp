// Printer DCs and print jobs: CreateDCA/CreateICA of a printer, StartDocA ... EndDoc, the abort procedure and the
// escapes programs query.
#include <strings.h>

#include <algorithm>
#include <cerrno>
#include <cctype>
#include <cstdio>
#include <cstring>

#include "base/file_errors.h"
#include "base/paths.h"
#include "print/output_file_prompt.h"
#include "print/printer_dc.h"
#include "winport/base.h"
#include "winport/gdi.h"
#include "winport/shell.h"

using namespace wp;
using namespace wp::print;

namespace {

bool isFilePort(LPCSTR port) { return port && strcasecmp(port, "FILE:") == 0; }

HDC makePrinterDc(LPCSTR driver, LPCSTR device, LPCSTR port, const void *devmode, bool infoOnly) {
  const std::string name = knownPrinter(device && *device ? device : driver);
  if (name.empty()) {
    SetLastError(ERROR_INVALID_PRINTER_NAME);
    return nullptr;
  }
  DEVMODEA mode = defaultDevMode(name);
  if (devmode && !mergeDevMode(mode, *static_cast<const DEVMODEA *>(devmode))) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto printer = std::make_unique<PrinterDc>(mode, infoOnly, isSystemPrinter(name));
  printer->toFile = isFilePort(port);
  return gdi::createRecordingDC(std::move(printer));
}

// Printer DCs are made here for GDI's CreateDCA and CreateICA.
const bool registered = (gdi::setPrinterDcMaker(makePrinterDc), true);

// Runs f on the printer recorder of hdc under the GDI lock; SP_ERROR (error set) when hdc is no printer DC.
template <class F>
int withPrinter(HDC hdc, F f) {
  gdi::RecordingLock rec(hdc);
  auto *p = rec ? dynamic_cast<PrinterDc *>(rec.operator->()) : nullptr;
  if (!p) {
    SetLastError(ERROR_INVALID_HANDLE);
    return SP_ERROR;
  }
  return f(*p);
}

// The abort procedure of the job, called without the GDI lock so it may pump messages; false to stop the job.
bool keepGoing(HDC hdc) {
  ABORTPROC proc = nullptr;
  withPrinter(hdc, [&](PrinterDc &p) { return proc = p.abortProc, 1; });
  if (!proc || proc(hdc, 0)) return true;
  withPrinter(hdc, [](PrinterDc &p) { return p.abortDoc(), 1; });
  SetLastError(ERROR_PRINT_CANCELLED);
  return false;
}

// A document name as the name of its PDF file: no folders, no control characters, and the name's own extension (as
// "damped.grf" has) replaced by ".pdf".
std::string pdfNameOf(const char *doc) {
  std::string out;
  for (const char *c = doc ? doc : ""; *c; ++c)
    out += (*c == '/' || *c == '\\' || static_cast<unsigned char>(*c) < 0x20) ? '_' : *c;
  const size_t dot = out.rfind('.');
  const bool extension = dot != std::string::npos && dot > 0 && out.size() - dot - 1 >= 1 &&
                         out.size() - dot - 1 <= 5 &&
                         std::all_of(out.begin() + static_cast<std::ptrdiff_t>(dot) + 1, out.end(),
                                     [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
  if (extension) out.erase(dot);
  if (out.empty() || out == "." || out == "..") out = "Document";
  return out + ".pdf";
}

}  // namespace

extern "C" {

int WINAPI StartDocA(HDC hdc, const DOCINFOA *di) {
  (void)registered;
  if (!di || di->cbSize < 20) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return SP_ERROR;
  }
  withPrinter(hdc, [](PrinterDc &p) { return p.inJob() ? 0 : (p.aimAt({}), 1); });
  std::string path;
  const std::string title = di->lpszDocName ? di->lpszDocName : "";
  const bool named = di->lpszOutput && *di->lpszOutput && !isFilePort(di->lpszOutput);
  if (named) {
    path = resolvePath(di->lpszOutput);
  } else if (isFilePort(di->lpszOutput) || withPrinter(hdc, [](PrinterDc &p) { return p.toFile ? 1 : 0; }) > 0) {
    // A print to a file asks for the file, as the system does.
    if (!askOutputFile(pdfNameOf(di->lpszDocName), path)) return SP_ERROR;
  } else if (withPrinter(hdc, [](PrinterDc &p) { return p.queued() ? 1 : 0; }) <= 0) {
    // A system printer's job goes to its queue (no path); the file printer's to the user's documents, whose folder
    // is made when it is missing. When it cannot be, the job names the file it was to write, and the reason is why
    // the folder could not be made.
    char folder[MAX_PATH];
    if (SHGetFolderPathA(nullptr, CSIDL_PERSONAL | CSIDL_FLAG_DONT_VERIFY, nullptr, 0, folder) != S_OK) {
      SetLastError(ERROR_PATH_NOT_FOUND);
      return SP_ERROR;
    }
    path = std::string(folder) + "/" + pdfNameOf(di->lpszDocName);
    errno = 0;
    if (SHGetFolderPathA(nullptr, CSIDL_PERSONAL | CSIDL_FLAG_CREATE, nullptr, 0, folder) != S_OK) {
      const int error = errno;
      withPrinter(hdc, [&](PrinterDc &p) { return p.aimAt(path), 1; });
      SetLastError(error != 0 ? fileErrorFromErrno(error, folder) : ERROR_PATH_NOT_FOUND);
      return SP_ERROR;
    }
  }
  return withPrinter(hdc, [&](PrinterDc &p) { return p.startDoc(path, title); });
}

int WINAPI StartPage(HDC hdc) {
  if (!keepGoing(hdc)) return SP_ERROR;
  return withPrinter(hdc, [](PrinterDc &p) { return p.startPage(); });
}

// The page or the document is written without the GDI lock, by the thread that draws the job: the recorder lives
// until that thread deletes its DC.
int WINAPI EndPage(HDC hdc) {
  PrinterDc *printer = nullptr;
  int r = withPrinter(hdc, [&](PrinterDc &p) { return printer = &p, p.endPage(); });
  if (r > 0) r = printer->writePage();
  if (r > 0 && !keepGoing(hdc)) return SP_ERROR;
  return r;
}

int WINAPI EndDoc(HDC hdc) {
  PrinterDc *printer = nullptr;
  const int r = withPrinter(hdc, [&](PrinterDc &p) { return printer = &p, p.endDoc(); });
  return r > 0 ? printer->writeDoc() : r;
}

int WINAPI AbortDoc(HDC hdc) {
  return withPrinter(hdc, [](PrinterDc &p) {
    if (!p.inJob()) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return SP_ERROR;
    }
    p.abortDoc();
    return 1;
  });
}

int WINAPI SetAbortProc(HDC hdc, ABORTPROC proc) {
  return withPrinter(hdc, [&](PrinterDc &p) { return p.abortProc = proc, 1; });
}

int WINAPI ExtEscape(HDC hdc, int code, int cjIn, LPCSTR in, int cjOut, LPSTR out) {
  PageGeometry page;
  if (withPrinter(hdc, [&](PrinterDc &p) { return page = p.page(), 1; }) <= 0) return 0;
  switch (code) {
    case QUERYESCSUPPORT: {
      if (!in || cjIn < static_cast<int>(sizeof(int))) return 0;
      int asked;
      std::memcpy(&asked, in, sizeof asked);
      return asked == QUERYESCSUPPORT || asked == GETPHYSPAGESIZE || asked == GETPRINTINGOFFSET;
    }
    case GETPHYSPAGESIZE:
    case GETPRINTINGOFFSET: {
      if (!out || cjOut < static_cast<int>(sizeof(POINT))) return -1;
      const POINT p = code == GETPHYSPAGESIZE ? POINT{page.width, page.height} : POINT{0, 0};
      std::memcpy(out, &p, sizeof p);
      return 1;
    }
    default: return 0;  // not supported, GETSCALINGFACTOR included: the page is printed at its size
  }
}

int winport_printed_file(HDC hdc, LPSTR path, int size) {
  std::string written;
  if (withPrinter(hdc, [&](PrinterDc &p) { return written = p.written(), 1; }) <= 0 || written.empty()) return 0;
  if (path != nullptr && size > 0) std::snprintf(path, static_cast<size_t>(size), "%s", written.c_str());
  return static_cast<int>(written.size());
}

int WINAPI Escape(HDC hdc, int code, int cjIn, LPCSTR in, LPVOID out) {
  return ExtEscape(hdc, code, cjIn, in, out ? static_cast<int>(sizeof(POINT)) : 0, static_cast<LPSTR>(out));
}

}  // extern "C"
