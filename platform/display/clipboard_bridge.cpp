// The CLIPBOARD selection. This process takes it when it writes the store and answers requests from the store as
// it then stands; when another program holds it, the queries of the closed clipboard answer from the targets it
// offers, and opening the clipboard converts its text or picture into the store. Large transfers go in parts (INCR)
// both ways; every wait for the other client is bounded.
#include "display/clipboard_bridge.h"

#include <poll.h>

#include <X11/Xatom.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "base/cp1252.h"
#include "clipboard/display_bridge.h"
#include "clipboard/store.h"
#include "display/clipboard_convert.h"
#include "winport/base.h"
#include "winport/clipformats.h"

namespace wp::display {
namespace {

constexpr int kTransferWaitMs = 10000;     // for each answer or part from the other client, on a loaded machine too
constexpr size_t kPartBytes = 256 * 1024;  // larger data goes in parts

::Window g_selectionWindow = 0;
Atom g_layerMark = 0;

::Window selectionWindow(Connection &c) {
  if (!g_selectionWindow) {
    XSetWindowAttributes a{};
    a.event_mask = PropertyChangeMask;
    g_selectionWindow =
        XCreateWindow(c.display, c.root, -10, -10, 1, 1, 0, 0, InputOnly, CopyFromParent, CWEventMask, &a);
    // Marks the window as a layer process's, whose store is the one every layer process reads.
    g_layerMark = XInternAtom(c.display, "WINPORT_CLIPBOARD", False);
    const unsigned char one = 1;
    XChangeProperty(c.display, g_selectionWindow, g_layerMark, XA_CARDINAL, 8, PropModeReplace, &one, 1);
  }
  return g_selectionWindow;
}

// The store's picture: a packed DIB, whether it was put as a DIB or as a bitmap.
const clipboard::Entry *pictureOf(const clipboard::Store &store) {
  const clipboard::Entry *dib = store.find(CF_DIB);
  return dib ? dib : store.find(CF_BITMAP);
}

// What the store offers for a target; false when it has nothing for it.
bool dataFor(Connection &c, Atom target, const clipboard::Store &store, std::string &out, Atom &type) {
  const clipboard::Entry *text = store.find(CF_TEXT);
  if (text && (target == c.utf8String || target == c.textPlain)) {
    out = cp1252::toUtf8(storeTextToLines(text->bytes));
    type = target;
    return true;
  }
  if (text && (target == XA_STRING || target == c.text)) {
    out = storeTextToLines(text->bytes);
    for (char &ch : out)  // Latin-1 lacks the code page's 0x80..0x9F characters
      if (static_cast<unsigned char>(ch) >= 0x80 && static_cast<unsigned char>(ch) < 0xA0) ch = '?';
    type = XA_STRING;
    return true;
  }
  const clipboard::Entry *picture = pictureOf(store);
  if (picture && target == c.imagePng) {
    out = pictureAsPng(picture->bytes);
    type = c.imagePng;
    return !out.empty();
  }
  const clipboard::Entry *metafile = store.find(CF_ENHMETAFILE);
  if (metafile && target == c.imageEmf) {
    out = metafile->bytes;
    type = c.imageEmf;
    return !out.empty();
  }
  return false;
}

std::vector<Atom> targetsOf(Connection &c, const clipboard::Store &store) {
  std::vector<Atom> list{c.targets};
  if (store.find(CF_TEXT)) list.insert(list.end(), {c.utf8String, c.textPlain, XA_STRING, c.text});
  if (pictureOf(store)) list.push_back(c.imagePng);
  if (store.find(CF_ENHMETAFILE)) list.push_back(c.imageEmf);
  return list;
}

void takeSelection() {
  Connection *c = connection(false);
  if (!c) return;
  XSetSelectionOwner(c->display, c->clipboard, selectionWindow(*c), CurrentTime);
  XFlush(c->display);
}

// Waits, bounded, for an event of `type` on window `w` that `wanted` accepts (events it refuses are dropped).
template <typename Accept>
bool waitForEvent(Connection &c, ::Window w, int type, XEvent &e, Accept wanted) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kTransferWaitMs);
  for (;;) {
    while (XCheckTypedWindowEvent(c.display, w, type, &e))
      if (wanted(e)) return true;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd p{ConnectionNumber(c.display), POLLIN, 0};
    poll(&p, 1, static_cast<int>(left.count()));
    XEventsQueued(c.display, QueuedAfterReading);
  }
}

// A property of window `w`, deleted once read; false when it is missing.
bool takeProperty(Connection &c, ::Window w, Atom property, Atom &type, int &format, std::string &out) {
  unsigned long count = 0, after = 0;
  unsigned char *data = nullptr;
  if (XGetWindowProperty(c.display, w, property, 0, 0x7FFFFFFF, True, AnyPropertyType, &type, &format, &count, &after,
                         &data) != Success)
    return false;
  const size_t itemBytes = format == 8 ? 1 : format == 16 ? sizeof(short) : sizeof(long);
  if (data) out.assign(reinterpret_cast<const char *>(data), count * itemBytes);
  if (data) XFree(data);
  return type != None;
}

// The parts of an INCR transfer into our window's property, until the empty one that ends it, and their type.
bool receiveInParts(Connection &c, ::Window w, std::string &out, Atom &type) {
  out.clear();
  for (;;) {
    XEvent e;
    const bool part = waitForEvent(c, w, PropertyNotify, e, [&c](const XEvent &ev) {
      return ev.xproperty.atom == c.transferProperty && ev.xproperty.state == PropertyNewValue;
    });
    if (!part) {
      winport_log("Clipboard: the display's clipboard stopped sending after %zu bytes", out.size());
      return false;
    }
    int format = 0;
    std::string bytes;
    if (!takeProperty(c, w, c.transferProperty, type, format, bytes)) continue;  // a part already read
    if (bytes.empty()) return true;
    out += bytes;
  }
}

// The selection converted to `target` with items of `format` bits, and the type the owner gave it; or false.
bool convert(Connection &c, Atom target, std::string &out, int wantedFormat, Atom &type) {
  const ::Window w = selectionWindow(c);
  XDeleteProperty(c.display, w, c.transferProperty);
  XConvertSelection(c.display, c.clipboard, target, c.transferProperty, w, CurrentTime);
  XFlush(c.display);
  XEvent e;
  if (!waitForEvent(c, w, SelectionNotify, e, [](const XEvent &) { return true; })) {
    winport_log("Clipboard: the display's clipboard did not answer");
    return false;
  }
  if (e.xselection.property == None) return false;
  type = None;
  int format = 0;
  if (!takeProperty(c, w, c.transferProperty, type, format, out)) return false;  // deleting it asks for the parts
  if (type == c.incr) return receiveInParts(c, w, out, type) && wantedFormat == 8;
  return format == wantedFormat;
}

bool heldByLayer(Connection &c, ::Window owner) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char *data = nullptr;
  selectionWindow(c);
  const bool marked = XGetWindowProperty(c.display, owner, g_layerMark, 0, 1, False, XA_CARDINAL, &type, &format,
                                         &count, &after, &data) == Success &&
                      type == XA_CARDINAL;
  if (data) XFree(data);
  return marked;
}

// The targets the selection's owner offers; empty when it does not say.
std::vector<Atom> offeredTargets(Connection &c) {
  std::string bytes;
  std::vector<Atom> list;
  Atom type = None;
  if (!convert(c, c.targets, bytes, 32, type)) return list;
  // Format-32 data arrives as longs, whatever their size on the wire.
  list.resize(bytes.size() / sizeof(long));
  for (size_t i = 0; i < list.size(); ++i) {
    long value;
    std::memcpy(&value, bytes.data() + i * sizeof(long), sizeof value);
    list[i] = static_cast<Atom>(value);
  }
  return list;
}

// The targets offered by the program that holds the display's clipboard, when that is neither this process nor
// another layer process (whose store is the clipboard); false otherwise.
bool foreignOffer(Connection &c, std::vector<Atom> &offered) {
  const ::Window owner = XGetSelectionOwner(c.display, c.clipboard);
  if (owner == None || owner == selectionWindow(c) || heldByLayer(c, owner)) return false;
  offered = offeredTargets(c);
  return true;
}

bool offers(const std::vector<Atom> &offered, Atom target) {
  return std::find(offered.begin(), offered.end(), target) != offered.end();
}

// The text targets read, in the order they are preferred.
std::vector<Atom> textTargets(Connection &c) { return {c.utf8String, c.textPlain, c.plainText, c.text, XA_STRING}; }

// Received text in the code page: Latin-1 when the owner gave it as STRING, UTF-8 otherwise.
std::string textOf(Atom type, const std::string &bytes) { return type == XA_STRING ? bytes : cp1252::fromUtf8(bytes); }

bool foreignFormats(std::vector<UINT> &formats) {
  Connection *c = connection(false);
  std::vector<Atom> offered;
  if (!c || !foreignOffer(*c, offered)) return false;
  formats.clear();
  for (const Atom target : textTargets(*c))
    if (offers(offered, target)) {
      formats.push_back(CF_TEXT);
      break;
    }
  if (offers(offered, c->imagePng)) formats.push_back(CF_DIB);
  return true;
}

void importForeign() {
  Connection *c = connection(false);
  std::vector<Atom> offered;
  if (!c || !foreignOffer(*c, offered)) return;
  std::string bytes;
  Atom type = None;
  clipboard::Store store;
  for (const Atom target : textTargets(*c))
    if (offers(offered, target) && convert(*c, target, bytes, 8, type)) {
      store.put(CF_TEXT, linesToStoreText(textOf(type, bytes)));
      break;
    }
  if (store.entries.empty() && offers(offered, c->imagePng) && convert(*c, c->imagePng, bytes, 8, type)) {
    const std::string dib = pngAsPicture(bytes);
    if (!dib.empty()) store.put(CF_DIB, dib);
  }
  if (store.entries.empty()) {
    winport_log("Clipboard: the display's clipboard holds no text or PNG picture");
    return;
  }
  if (!clipboard::writeStore(store))
    winport_log("Clipboard: the display's clipboard cannot be stored (error %u)",
                static_cast<unsigned>(GetLastError()));
}

// An INCR transfer: the size announced, then each part once the requestor has deleted the one before, then an
// empty part. A requestor that stops reading ends the transfer after a bounded wait.
void sendInParts(Connection &c, XSelectionEvent &answer, Atom property, Atom type, const std::string &data,
                 size_t part) {
  const ::Window requestor = answer.requestor;
  XSelectInput(c.display, requestor, PropertyChangeMask);
  const long size = static_cast<long>(data.size());
  XChangeProperty(c.display, requestor, property, c.incr, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char *>(&size), 1);
  answer.property = property;
  XSendEvent(c.display, requestor, False, NoEventMask, reinterpret_cast<XEvent *>(&answer));
  XFlush(c.display);
  for (size_t at = 0;;) {
    XEvent e;
    const bool deleted = waitForEvent(c, requestor, PropertyNotify, e, [property](const XEvent &ev) {
      return ev.xproperty.atom == property && ev.xproperty.state == PropertyDelete;
    });
    if (!deleted) {
      winport_log("Clipboard: the other client stopped reading after %zu of %zu bytes", at, data.size());
      break;
    }
    const size_t length = std::min(part, data.size() - at);
    XChangeProperty(c.display, requestor, property, type, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char *>(data.data() + at), static_cast<int>(length));
    XFlush(c.display);
    if (length == 0) break;
    at += length;
  }
  XSelectInput(c.display, requestor, NoEventMask);
  XFlush(c.display);
}

}  // namespace

void connectClipboardBridge() {
  clipboard::setDisplayBridge(clipboard::DisplayBridge{foreignFormats, importForeign, takeSelection});
}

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
  const long limit =
      XExtendedMaxRequestSize(c.display) ? XExtendedMaxRequestSize(c.display) : XMaxRequestSize(c.display);
  if (request.selection != c.clipboard) {
  } else if (request.target == c.targets) {
    const std::vector<Atom> list = targetsOf(c, store);
    XChangeProperty(c.display, request.requestor, property, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char *>(list.data()), static_cast<int>(list.size()));
    answer.property = property;
  } else if (dataFor(c, request.target, store, data, type)) {
    const size_t part = std::min(kPartBytes, static_cast<size_t>(limit - 64) * 4);
    if (data.size() > part) {
      sendInParts(c, answer, property, type, data, part);
      return;
    }
    XChangeProperty(c.display, request.requestor, property, type, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char *>(data.data()), static_cast<int>(data.size()));
    answer.property = property;
  }
  XSendEvent(c.display, request.requestor, False, NoEventMask, reinterpret_cast<XEvent *>(&answer));
  XFlush(c.display);
}

}  // namespace wp::display
