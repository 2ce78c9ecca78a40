// Key events into the input queue. A key with a virtual key carries the character the layout gives; a character
// whose key has none (a layout's own letters, a composed character) arrives as a VK_PACKET stroke.
#include "display/keyboard_input.h"

#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <clocale>
#include <map>
#include <string>
#include <vector>

#include "display/connection.h"
#include "display/keymap.h"
#include "user/input_queue.h"
#include "winport/base.h"
#include "winport/styles.h"

namespace wp::display {
namespace {

std::map<::Window, XIC> g_contexts;

XIC contextOf(Connection &c, ::Window xid) {
  if (!c.inputMethod) return nullptr;
  auto it = g_contexts.find(xid);
  if (it != g_contexts.end()) return it->second;
  XIC ic = XCreateIC(c.inputMethod, XNInputStyle, XIMPreeditNothing | XIMStatusNothing, XNClientWindow, xid,
                     XNFocusWindow, xid, nullptr);
  if (!ic) winport_log("Display: no input context for window 0x%lx", xid);
  return g_contexts[xid] = ic;
}

// The code points of UTF-8 text (well-formed, as Xlib gives it).
std::vector<char32_t> codePoints(const char *text, int length) {
  std::vector<char32_t> out;
  for (int i = 0; i < length;) {
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    const int size = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    char32_t code = size == 1 ? lead : lead & (0x7F >> size);
    for (int k = 1; k < size && i + k < length; ++k) code = (code << 6) | (text[i + k] & 0x3F);
    out.push_back(code);
    i += size;
  }
  return out;
}

// The characters a key press gives with the current modifiers; without an input method, Latin-1 only.
std::vector<char32_t> charactersOf(XIC ic, XKeyEvent &e) {
  char text[64];
  KeySym symbol;
  if (ic) {
    Status status;
    const int n = Xutf8LookupString(ic, &e, text, sizeof text, &symbol, &status);
    if (status == XLookupChars || status == XLookupBoth) return codePoints(text, n);
    return {};
  }
  const int n = XLookupString(&e, text, sizeof text, &symbol, nullptr);
  std::vector<char32_t> out;
  for (int i = 0; i < n; ++i) out.push_back(static_cast<unsigned char>(text[i]));
  return out;
}

}  // namespace

XIM openInputMethod(Display *d) {
  // The input method reads its compose tables for the locale current when it opens: the UTF-8 one, then the
  // program's locale comes back.
  const std::string previous = std::setlocale(LC_CTYPE, nullptr);
  XIM im = nullptr;
  if (std::setlocale(LC_CTYPE, "C.UTF-8") && XSupportsLocale() && XSetLocaleModifiers("@im=none"))
    im = XOpenIM(d, nullptr, nullptr, nullptr);
  std::setlocale(LC_CTYPE, previous.c_str());
  if (!im) winport_log("Display: no input method: dead keys and compose sequences stay apart");
  return im;
}

void handleKeyEvent(Connection &c, XEvent &e) {
  XIC ic = contextOf(c, e.xkey.window);
  const bool composing = XFilterEvent(&e, None);  // a dead key or a key of a compose sequence
  const KeySym symbol = XLookupKeysym(&e.xkey, 0);
  if (symbol == XK_ISO_Level3_Shift) {  // AltGr is Ctrl with the right Alt, so its characters are not menu keys
    if (e.type == KeyPress) {
      user::injectKey(VK_LCONTROL, true, 0);
      user::injectKey(VK_RMENU, true, 0);
    } else {
      user::injectKey(VK_RMENU, false, 0);
      user::injectKey(VK_LCONTROL, false, 0);
    }
    return;
  }
  const UINT vk = virtualKeyOf(symbol);
  if (e.type == KeyRelease) {
    if (vk) user::injectKey(vk, false, 0);
    return;
  }
  if (composing) {
    if (vk) user::injectKey(vk, true, 0, 0);
    return;
  }
  const std::vector<char32_t> characters = charactersOf(ic, e.xkey);
  if (vk) {
    user::injectKey(vk, true, 0, characters.empty() ? 0 : static_cast<int>(characters.front()));
    return;
  }
  for (char32_t ch : characters) {
    user::injectKey(VK_PACKET, true, 0, static_cast<int>(ch));
    user::injectKey(VK_PACKET, false, 0);
  }
}

void forgetInputContext(::Window xid) {
  auto it = g_contexts.find(xid);
  if (it == g_contexts.end()) return;
  if (it->second) XDestroyIC(it->second);
  g_contexts.erase(it);
}

}  // namespace wp::display
