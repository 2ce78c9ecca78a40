// The CLIPBOARD selection. This process takes it when it writes the store and answers requests from the store as
// it then stands; when another program holds it, opening the clipboard converts its text or picture into the store.
// Transfers go in one property (no INCR): larger data is refused with a log line.
#include "display/clipboard_bridge.h"

#include <poll.h>

#include <X11/Xatom.h>
#include <cairo.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "base/cp1252.h"
#include "clipboard/display_bridge.h"
#include "clipboard/objects.h"
#include "clipboard/store.h"
#include "winport/base.h"
#include "winport/clipformats.h"
#include "winport/gdi.h"

namespace wp::display {
namespace {

constexpr int kImportWaitMs = 2000;

::Window g_selectionWindow = 0;
Atom g_layerMark = 0;

::Window selectionWindow(Connection &c) {
  if (!g_selectionWindow) {
    XSetWindowAttributes a{};
    a.event_mask = PropertyChangeMask;
    g_selectionWindow = XCreateWindow(c.display, c.root, -10, -10, 1, 1, 0, 0, InputOnly, CopyFromParent,
                                      CWEventMask, &a);
    // Marks the window as a layer process's, whose store is the one every layer process reads.
    g_layerMark = XInternAtom(c.display, "WINPORT_CLIPBOARD", False);
    const unsigned char one = 1;
    XChangeProperty(c.display, g_selectionWindow, g_layerMark, XA_CARDINAL, 8, PropModeReplace, &one, 1);
  }
  return g_selectionWindow;
}

// Store text: Windows-1252 up to its NUL, lines ended by CR LF. Display text: UTF-8 (or Latin-1), lines ended by LF.
std::string storeTextToLines(const std::string &bytes) {
  std::string text = bytes.substr(0, bytes.find('\0'));
  std::string out;
  for (size_t i = 0; i < text.size(); ++i)
    if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) out.push_back(text[i]);
  return out;
}

std::string linesToStoreText(const std::string &text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out.push_back('\r');
    out.push_back(text[i]);
  }
  out.push_back('\0');
  return out;
}

cairo_status_t appendBytes(void *closure, const unsigned char *data, unsigned int length) {
  static_cast<std::string *>(closure)->append(reinterpret_cast<const char *>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

// A stored picture (a packed DIB) as PNG bytes; empty when it cannot be read.
std::string pictureAsPng(const std::string &dib) {
  HBITMAP bitmap = static_cast<HBITMAP>(clipboard::handleFor(CF_BITMAP, dib));
  if (!bitmap) return {};
  BITMAP info{};
  GetObjectA(bitmap, sizeof info, &info);
  std::string png;
  cairo_surface_t *s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, info.bmWidth, info.bmHeight);
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof bi.bmiHeader;
  bi.bmiHeader.biWidth = info.bmWidth;
  bi.bmiHeader.biHeight = -info.bmHeight;  // top-down, as the surface
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  bi.bmiHeader.biCompression = BI_RGB;
  HDC dc = CreateCompatibleDC(nullptr);
  cairo_surface_flush(s);
  const bool read = cairo_image_surface_get_stride(s) == info.bmWidth * 4 &&
                    GetDIBits(dc, bitmap, 0, static_cast<UINT>(info.bmHeight), cairo_image_surface_get_data(s), &bi,
                              DIB_RGB_COLORS) == info.bmHeight;
  DeleteDC(dc);
  DeleteObject(bitmap);
  cairo_surface_mark_dirty(s);
  if (read) cairo_surface_write_to_png_stream(s, appendBytes, &png);
  cairo_surface_destroy(s);
  return png;
}

struct PngReader {
  const std::string *bytes;
  size_t at;
};

cairo_status_t readBytes(void *closure, unsigned char *data, unsigned int length) {
  auto *r = static_cast<PngReader *>(closure);
  if (r->bytes->size() - r->at < length) return CAIRO_STATUS_READ_ERROR;
  std::memcpy(data, r->bytes->data() + r->at, length);
  r->at += length;
  return CAIRO_STATUS_SUCCESS;
}

// PNG bytes as a packed 32-bit bottom-up DIB; empty when they are not a PNG picture.
std::string pngAsPicture(const std::string &png) {
  PngReader reader{&png, 0};
  cairo_surface_t *s = cairo_image_surface_create_from_png_stream(readBytes, &reader);
  std::string dib;
  if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
    cairo_surface_flush(s);
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = w;
    header.biHeight = h;
    header.biPlanes = 1;
    header.biBitCount = 32;
    header.biCompression = BI_RGB;
    header.biSizeImage = static_cast<DWORD>(w) * h * 4;
    dib.assign(reinterpret_cast<const char *>(&header), sizeof header);
    const unsigned char *data = cairo_image_surface_get_data(s);
    for (int y = h - 1; y >= 0; --y) dib.append(reinterpret_cast<const char *>(data + y * stride), w * 4u);
  }
  cairo_surface_destroy(s);
  return dib;
}

// What the store offers for a target; false when it has nothing for it.
bool dataFor(Connection &c, Atom target, const clipboard::Store &store, std::string &out, Atom &type) {
  const clipboard::Entry *text = store.find(CF_TEXT);
  if (text && (target == c.utf8String || target == c.textPlain)) {
    out = cp1252::toUtf8(storeTextToLines(text->bytes));
    type = target;
    return true;
  }
  if (text && (target == XA_STRING || target == XInternAtom(c.display, "TEXT", False))) {
    out = storeTextToLines(text->bytes);
    for (char &ch : out)  // Latin-1 lacks the code page's 0x80..0x9F characters
      if (static_cast<unsigned char>(ch) >= 0x80 && static_cast<unsigned char>(ch) < 0xA0) ch = '?';
    type = XA_STRING;
    return true;
  }
  const clipboard::Entry *picture = store.find(CF_DIB);
  if (picture && target == c.imagePng) {
    out = pictureAsPng(picture->bytes);
    type = c.imagePng;
    return !out.empty();
  }
  return false;
}

std::vector<Atom> targetsOf(Connection &c, const clipboard::Store &store) {
  std::vector<Atom> list{c.targets};
  if (store.find(CF_TEXT))
    list.insert(list.end(), {c.utf8String, c.textPlain, XA_STRING, XInternAtom(c.display, "TEXT", False)});
  if (store.find(CF_DIB)) list.push_back(c.imagePng);
  return list;
}

void takeSelection() {
  Connection *c = connection(false);
  if (!c) return;
  XSetSelectionOwner(c->display, c->clipboard, selectionWindow(*c), CurrentTime);
  XFlush(c->display);
}

// Waits, bounded, for the answer to a conversion this process asked for.
bool waitForSelection(Connection &c, XSelectionEvent &answer) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kImportWaitMs);
  for (;;) {
    XEvent e;
    if (XCheckTypedWindowEvent(c.display, g_selectionWindow, SelectionNotify, &e)) {
      answer = e.xselection;
      return true;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd p{ConnectionNumber(c.display), POLLIN, 0};
    poll(&p, 1, static_cast<int>(left.count()));
    XEventsQueued(c.display, QueuedAfterReading);
  }
}

// The selection converted to `target` with items of `format` bits, or false.
bool convert(Connection &c, Atom target, std::string &out, int wantedFormat) {
  const ::Window w = selectionWindow(c);
  XDeleteProperty(c.display, w, c.transferProperty);
  XConvertSelection(c.display, c.clipboard, target, c.transferProperty, w, CurrentTime);
  XFlush(c.display);
  XSelectionEvent answer{};
  if (!waitForSelection(c, answer)) {
    winport_log("Clipboard: the display's clipboard did not answer");
    return false;
  }
  if (answer.property == None) return false;
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char *data = nullptr;
  if (XGetWindowProperty(c.display, w, c.transferProperty, 0, 0x7FFFFFFF, True, AnyPropertyType, &type, &format,
                         &count, &after, &data) != Success)
    return false;
  const bool whole = type != c.incr && format == wantedFormat;
  const size_t itemBytes = format == 8 ? 1 : format == 16 ? sizeof(short) : sizeof(long);
  if (whole) out.assign(reinterpret_cast<const char *>(data), count * itemBytes);
  if (type == c.incr) winport_log("Clipboard: the display's clipboard sends in parts, which are not read");
  if (data) XFree(data);
  return whole;
}

bool heldByLayer(Connection &c, ::Window owner) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char *data = nullptr;
  selectionWindow(c);
  const bool marked = XGetWindowProperty(c.display, owner, g_layerMark, 0, 1, False, XA_CARDINAL, &type, &format,
                                         &count, &after, &data) == Success && type == XA_CARDINAL;
  if (data) XFree(data);
  return marked;
}

// The targets the selection's owner offers; empty when it does not say.
std::vector<Atom> offeredTargets(Connection &c) {
  std::string bytes;
  std::vector<Atom> list;
  if (!convert(c, c.targets, bytes, 32)) return list;
  // Format-32 data arrives as longs, whatever their size on the wire.
  list.resize(bytes.size() / sizeof(long));
  for (size_t i = 0; i < list.size(); ++i) {
    long value;
    std::memcpy(&value, bytes.data() + i * sizeof(long), sizeof value);
    list[i] = static_cast<Atom>(value);
  }
  return list;
}

void importForeign() {
  Connection *c = connection(false);
  if (!c) return;
  const ::Window owner = XGetSelectionOwner(c->display, c->clipboard);
  if (owner == None || owner == selectionWindow(*c) || heldByLayer(*c, owner)) return;
  const std::vector<Atom> offered = offeredTargets(*c);
  auto offers = [&](Atom target) { return std::find(offered.begin(), offered.end(), target) != offered.end(); };
  std::string bytes;
  clipboard::Store store;
  if (offers(c->utf8String) && convert(*c, c->utf8String, bytes, 8)) {
    store.put(CF_TEXT, linesToStoreText(cp1252::fromUtf8(bytes)));
  } else if (offers(XA_STRING) && convert(*c, XA_STRING, bytes, 8)) {
    store.put(CF_TEXT, linesToStoreText(bytes));
  } else if (offers(c->imagePng) && convert(*c, c->imagePng, bytes, 8)) {
    const std::string dib = pngAsPicture(bytes);
    if (!dib.empty()) store.put(CF_DIB, dib);
  }
  if (store.entries.empty()) {
    winport_log("Clipboard: the display's clipboard holds no text or PNG picture");
    return;
  }
  if (!clipboard::writeStore(store))
    winport_log("Clipboard: the display's clipboard cannot be stored (error %u)", static_cast<unsigned>(GetLastError()));
}

}  // namespace

void connectClipboardBridge() { clipboard::setDisplayBridge(clipboard::DisplayBridge{importForeign, takeSelection}); }

void answerSelectionRequest(Connection &c, const XSelectionRequestEvent &request) {
  XSelectionEvent answer{};
  answer.type = SelectionNotify;
  answer.requestor = request.requestor;
  answer.selection = request.selection;
  answer.target = request.target;
  answer.time = request.time;
  answer.property = None;
  const Atom property = request.property == None ? request.target : request.property;  // obsolete clients
  const clipboard::Store store = clipboard::readStore();
  std::string data;
  Atom type = None;
  const long limit = XExtendedMaxRequestSize(c.display) ? XExtendedMaxRequestSize(c.display)
                                                        : XMaxRequestSize(c.display);
  if (request.selection != c.clipboard) {
  } else if (request.target == c.targets) {
    const std::vector<Atom> list = targetsOf(c, store);
    XChangeProperty(c.display, request.requestor, property, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char *>(list.data()), static_cast<int>(list.size()));
    answer.property = property;
  } else if (dataFor(c, request.target, store, data, type)) {
    if (static_cast<long>(data.size()) > (limit - 64) * 4) {
      winport_log("Clipboard: %zu bytes are too many for one transfer: refused", data.size());
    } else {
      XChangeProperty(c.display, request.requestor, property, type, 8, PropModeReplace,
                      reinterpret_cast<const unsigned char *>(data.data()), static_cast<int>(data.size()));
      answer.property = property;
    }
  }
  XSendEvent(c.display, request.requestor, False, NoEventMask, reinterpret_cast<XEvent *>(&answer));
  XFlush(c.display);
}

}  // namespace wp::display
