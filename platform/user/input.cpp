// The input queue: injected events, their routing into window messages, the key state and the cursor position.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <iterator>

#include "user/input_queue.h"
#include "user/internal.h"
#include "winport/base.h"
#include "winport/hooks.h"
#include "winport/input.h"
#include "winport/sysinfo.h"

namespace wp::user {
namespace {

// Injected mouse and keyboard events wait in one queue and become window messages when
// takeInputMessage looks at them. Injection updates the cursor position and the `async` key table
// at once. The `sync` table follows only when an event leaves the queue through takeInputMessage,
// so GetKeyState agrees with the messages retrieved so far while GetAsyncKeyState runs ahead of
// them. Routing happens once per event, then hooks run, and on removal activation and cursor
// messages are sent. Those calls can run arbitrary window code, so windows and queue positions are
// looked up again afterwards.
enum class Kind { Move, Button, Wheel, Key };

// The position, `mouseKeys`, `alt` and `ctrl` are captured at injection, because by the time the
// event is routed the live state may already reflect later input.
struct Event {
  Kind kind;
  POINT pt;
  MouseButton button = MouseButton::Left;
  bool down = false;
  int delta = 0;
  UINT vk = 0;
  DWORD time = 0;
  WPARAM mouseKeys = 0;  // MK_ flags when the event happened
  LPARAM keyData = 0;    // keystroke lParam
  int layoutCharacter = kLayoutUnknown;
  bool alt = false;
  bool ctrl = false;
  // Unique per queued event, so takeInputMessage can tell whether an index still names the same
  // event after hooks have run.
  uint64_t seq = 0;
  // Routing, done once when the loop first looks at the event
  bool routed = false;
  MSG msg{};
  int hittest = HTNOWHERE;
};

// The last press that could begin a double click; `message` is 0 when there is none.
struct ClickState {
  UINT message = 0;
  HWND hwnd = nullptr;
  DWORD time = 0;
  POINT pt{};
};

// The layout's character of a key message, kept while the program may still translate the message.
struct KeyCharacter {
  // These three values are compared with a MSG in layoutCharacterOf, so they must be stored
  // exactly as the message carries them.
  WPARAM vk = 0;
  LPARAM keyData = 0;
  DWORD time = 0;
  int character = kLayoutUnknown;
};

struct InputState {
  std::deque<Event> events;
  // A ring: `nextRecentKey` only grows and is reduced modulo the array size, so the ninth key
  // overwrites the first.
  KeyCharacter recentKeys[8];
  size_t nextRecentKey = 0;
  // In both tables bit 0x80 means held down and bit 0x01 is the toggle state.
  BYTE async[256] = {};
  BYTE sync[256] = {};
  POINT cursor{0, 0};
  bool clipped = false;
  RECT clip{};
  ClickState lastClick;
  UINT doubleClickTime = 500;
};

// Allocated once and never freed, so the state stays usable while static objects are destroyed at
// exit.
InputState &state() {
  static InputState *s = new InputState;
  return *s;
}

DWORD eventTime(DWORD time) { return time ? time : GetTickCount(); }

// Right and bottom are exclusive: on a screen 1024 wide, x ends at 1023. The std::max keeps the
// upper bound from falling below the lower one, which std::clamp does not allow.
POINT clampToClip(POINT p) {
  InputState &s = state();
  RECT limit{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  if (s.clipped) limit = s.clip;
  p.x = std::clamp<LONG>(p.x, limit.left, std::max(limit.left, limit.right - 1));
  p.y = std::clamp<LONG>(p.y, limit.top, std::max(limit.top, limit.bottom - 1));
  return p;
}

WPARAM mouseKeysOf(const BYTE *keys) {
  WPARAM mk = 0;
  if (keys[VK_LBUTTON] & 0x80) mk |= MK_LBUTTON;
  if (keys[VK_RBUTTON] & 0x80) mk |= MK_RBUTTON;
  if (keys[VK_MBUTTON] & 0x80) mk |= MK_MBUTTON;
  if (keys[VK_SHIFT] & 0x80) mk |= MK_SHIFT;
  if (keys[VK_CONTROL] & 0x80) mk |= MK_CONTROL;
  return mk;
}

UINT buttonVk(MouseButton b) {
  return b == MouseButton::Left ? VK_LBUTTON : b == MouseButton::Right ? VK_RBUTTON : VK_MBUTTON;
}

UINT buttonDownMessage(MouseButton b) {
  return b == MouseButton::Left ? WM_LBUTTONDOWN : b == MouseButton::Right ? WM_RBUTTONDOWN : WM_MBUTTONDOWN;
}

// The generic key a left or right modifier also sets.
UINT genericVk(UINT vk) {
  switch (vk) {
    case VK_LSHIFT:
    case VK_RSHIFT: return VK_SHIFT;
    case VK_LCONTROL:
    case VK_RCONTROL: return VK_CONTROL;
    case VK_LMENU:
    case VK_RMENU: return VK_MENU;
    default: return vk;
  }
}

// A left or right modifier updates its generic key too. For other keys both passes hit the same
// entry; the second finds 0x80 already set, so a press flips the toggle bit just once.
void applyKey(BYTE *keys, UINT vk, bool down) {
  for (UINT k : {vk, genericVk(vk)}) {
    if (down) {
      if (!(keys[k] & 0x80)) keys[k] ^= 0x01;  // toggled on each press
      keys[k] |= 0x80;
    } else {
      keys[k] &= static_cast<BYTE>(~0x80);
    }
  }
}

void push(Event e) {
  static uint64_t sequence = 0;
  e.seq = ++sequence;
  state().events.push_back(e);
  wakeLoop();
}

bool isMouse(const Event &e) { return e.kind != Kind::Key; }

UINT kindBit(const Event &e) {
  switch (e.kind) {
    case Kind::Key: return QS_KEY;
    case Kind::Move: return QS_MOUSEMOVE;
    default: return QS_MOUSEBUTTON;
  }
}

// Compares a press with the last one and records it, so it must run once per press. The message
// includes the button and whether it was in the client area, so both must match. The unsigned time
// difference stays right when the tick count wraps.
bool doubleClick(Event &e, Window *target, UINT message) {
  InputState &s = state();
  ClickState &last = s.lastClick;
  // Half the metric applies on each side: a width of 4 allows 2 pixels left or right.
  const int cx = GetSystemMetrics(SM_CXDOUBLECLK) / 2, cy = GetSystemMetrics(SM_CYDOUBLECLK) / 2;
  const bool classAllows = e.hittest != HTCLIENT || (target->cls->style & CS_DBLCLKS);
  const bool isDouble = classAllows && last.message == message && last.hwnd == target->handle &&
                        e.time - last.time <= s.doubleClickTime && std::abs(e.pt.x - last.pt.x) <= cx &&
                        std::abs(e.pt.y - last.pt.y) <= cy;
  // Forgetting the pair makes a third quick click a new first press instead of another double
  // click.
  if (isDouble)
    last = ClickState{};
  else
    last = ClickState{message, target->handle, e.time, e.pt};
  return isDouble;
}

// Decides the window and message of an event. False when no window takes it.
bool route(Event &e) {
  e.routed = true;
  if (e.kind == Kind::Key) {
    Window *target = focusWindow();
    const bool noFocus = !target;
    if (noFocus) target = activeWindow();
    if (!target) return false;
    // `alt` is read after the key is applied, so it is already false when Alt itself is released;
    // the explicit Alt codes keep that release a system key. Without a focus window, the active
    // window gets keys as system keys.
    const bool sys = e.alt || e.vk == VK_F10 || e.vk == VK_MENU || e.vk == VK_LMENU || e.vk == VK_RMENU || noFocus;
    UINT message = e.down ? WM_KEYDOWN : WM_KEYUP;
    // Ctrl held turns the message back into an ordinary one, so Ctrl+Alt combinations arrive as
    // WM_KEYDOWN and WM_KEYUP.
    if (sys && !e.ctrl) message = e.down ? WM_SYSKEYDOWN : WM_SYSKEYUP;
    e.msg = MSG{target->handle, message, e.vk, e.keyData, e.time, e.pt};
    return true;
  }
  // The wheel follows the focus, not the pointer, and its lParam stays in screen coordinates.
  if (e.kind == Kind::Wheel) {
    Window *target = focusWindow();
    if (!target) target = activeWindow();
    if (!target) return false;
    e.hittest = HTCLIENT;
    e.msg =
        MSG{target->handle, WM_MOUSEWHEEL, MAKEWPARAM(e.mouseKeys, e.delta), MAKELPARAM(e.pt.x, e.pt.y), e.time, e.pt};
    return true;
  }
  // Capture bypasses hit testing, so client coordinates may be negative or lie beyond the window.
  Window *target = captureWindow();
  if (target) {
    e.hittest = HTCLIENT;
  } else {
    target = windowAtPoint(e.pt, e.hittest);
    if (!target || target == desktop()) return false;
  }
  UINT message = WM_MOUSEMOVE;
  if (e.kind == Kind::Button) message = buttonDownMessage(e.button) + (e.down ? 0 : 1);
  const bool client = e.hittest == HTCLIENT;
  // Non-client messages lie a fixed distance below the client ones: 0x201 (WM_LBUTTONDOWN) less
  // 0x160 is 0xA1 (WM_NCLBUTTONDOWN). In both ranges the release is one above the press and the
  // double click two above.
  if (!client) message -= WM_MOUSEMOVE - WM_NCMOUSEMOVE;
  if (e.kind == Kind::Button && e.down && doubleClick(e, target, message)) message += 2;
  LPARAM lParam;
  if (client) {
    const POINT o = clientOrigin(target);
    lParam = MAKELPARAM(e.pt.x - o.x, e.pt.y - o.y);
  } else {
    lParam = MAKELPARAM(e.pt.x, e.pt.y);
  }
  const WPARAM wParam = client ? e.mouseKeys : static_cast<WPARAM>(static_cast<LONG_PTR>(e.hittest));
  e.msg = MSG{target->handle, message, wParam, lParam, e.time, e.pt};
  return true;
}

// Also called for swallowed and unroutable events; otherwise a key whose release reached no window
// would look held to GetKeyState.
void syncState(const Event &e) {
  InputState &s = state();
  if (e.kind == Kind::Key) applyKey(s.sync, e.vk, e.down);
  if (e.kind == Kind::Button) applyKey(s.sync, buttonVk(e.button), e.down);
}

bool isButtonDown(UINT message) {
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK:
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
    case WM_NCMBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
    case WM_NCRBUTTONDBLCLK:
    case WM_NCMBUTTONDBLCLK: return true;
    default: return false;
  }
}

// A press in a child window's client area is told up the parent chain (WM_PARENTNOTIFY), as far as windows let it.
void notifyParentsOfPress(HWND h, UINT message, POINT screen) {
  // Down, up and double click of each button lie three apart: a double click is told as the press.
  const UINT down = WM_LBUTTONDOWN + (message - WM_LBUTTONDOWN) / 3 * 3;
  for (Window *c = findWindow(h); c && isChildStyle(c) && !(c->exStyle & WS_EX_NOPARENTNOTIFY);) {
    Window *parent = c->parent;
    if (!parent || parent == desktop()) break;
    // The handle is saved because the parent may be destroyed while it handles the message.
    const HWND next = parent->handle;
    const POINT o = clientOrigin(parent);
    // A right double click, 0x206, is reported as 0x204, since (0x206 - 0x201) / 3 * 3 is 3.
    sendTo(parent, WM_PARENTNOTIFY, MAKEWPARAM(down, 0), MAKELPARAM(screen.x - o.x, screen.y - o.y));
    c = findWindow(next);
  }
}

// Mouse activation and WM_SETCURSOR as a mouse message is removed; false when the click is eaten.
bool mouseSideEffects(const Event &e) {
  Window *target = findWindow(e.msg.hwnd);
  if (!target || e.kind == Kind::Wheel) return target != nullptr;
  const HWND h = target->handle;
  bool eat = false;
  if (isButtonDown(e.msg.message) && e.hittest != HTERROR) {
    Window *top = topLevelOf(target);
    if (top != activeWindow()) {
      const LRESULT r =
          sendTo(target, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(top->handle), MAKELPARAM(e.hittest, e.msg.message));
      if (r == MA_ACTIVATE || r == MA_ACTIVATEANDEAT || r == 0) {
        if ((top = findWindow(top->handle))) setActiveWindow(top, true);
      }
      // An eaten click still gets its WM_SETCURSOR below; only the mouse message itself is
      // withheld.
      eat = r == MA_ACTIVATEANDEAT || r == MA_NOACTIVATEANDEAT;
    }
    if (e.hittest == HTCLIENT && !captureWindow() && findWindow(h)) notifyParentsOfPress(h, e.msg.message, e.pt);
  }
  if ((target = findWindow(h)))
    sendTo(target, WM_SETCURSOR, reinterpret_cast<WPARAM>(h), MAKELPARAM(e.hittest, e.msg.message));
  return !eat && findWindow(h);
}

}  // namespace

void injectMouseMove(POINT screen, DWORD time) {
  InputState &s = state();
  const POINT p = clampToClip(screen);
  s.cursor = p;
  // Successive moves collapse into one event. A routed move is left alone because its message is
  // already built and would not pick up the new position.
  if (!s.events.empty() && s.events.back().kind == Kind::Move && !s.events.back().routed) {
    s.events.back().pt = p;
    s.events.back().time = eventTime(time);
    return;
  }
  Event e{Kind::Move, p};
  e.time = eventTime(time);
  e.mouseKeys = mouseKeysOf(s.async);
  push(e);
}

void injectMouseButton(MouseButton button, bool down, DWORD time) {
  InputState &s = state();
  // Applied before `mouseKeys` is computed, so a press includes its own button and a release does
  // not.
  applyKey(s.async, buttonVk(button), down);
  Event e{Kind::Button, s.cursor};
  e.button = button;
  e.down = down;
  e.time = eventTime(time);
  e.mouseKeys = mouseKeysOf(s.async);
  push(e);
}

void injectMouseWheel(int delta, DWORD time) {
  InputState &s = state();
  Event e{Kind::Wheel, s.cursor};
  e.delta = delta;
  e.time = eventTime(time);
  e.mouseKeys = mouseKeysOf(s.async);
  push(e);
}

void injectKey(UINT vk, bool down, DWORD time, int layoutCharacter) {
  InputState &s = state();
  vk &= 0xFF;
  // Must be read before applyKey overwrites it, whereas `alt` and `ctrl` below need the state
  // after the change.
  const bool wasDown = (s.async[vk] & 0x80) != 0;
  if (!down && !wasDown) return;  // a release without a press
  applyKey(s.async, vk, down);
  bool extended;
  const UINT scan = scanCodeOf(vk, extended);
  const bool alt = (s.async[VK_MENU] & 0x80) != 0;
  // Repeat count 1, scan code from bit 16, extended flag in bit 24. Pressing A (scan 0x1E) gives
  // 0x001E0001 and releasing it 0xC01E0001.
  DWORD data = 1 | (scan << 16) | (extended ? 1u << 24 : 0);
  if (alt) data |= 1u << 29;
  if (wasDown) data |= 1u << 30;  // auto-repeat, or the release of a pressed key
  if (!down) data |= 1u << 31;
  Event e{Kind::Key, s.cursor};
  e.vk = vk;
  e.down = down;
  e.time = eventTime(time);
  e.keyData = static_cast<LPARAM>(data);
  e.layoutCharacter = layoutCharacter;
  e.alt = alt;
  e.ctrl = (s.async[VK_CONTROL] & 0x80) != 0;
  push(e);
}

// Scans from the oldest event and returns the first that passes the filters. With `remove` false
// the event stays queued, yet swallowed and unroutable events are erased even then.
bool takeInputMessage(MSG &out, HWND filter, UINT min, UINT max, bool remove, UINT qsMask) {
  InputState &s = state();
  for (size_t i = 0; i < s.events.size();) {
    Event &e = s.events[i];
    if (!(kindBit(e) & qsMask)) {
      ++i;
      continue;
    }
    if (!e.routed && !route(e)) {
      syncState(e);
      s.events.erase(s.events.begin() + static_cast<long>(i));
      continue;
    }
    const UINT m = e.msg.message;
    const uint64_t seq = e.seq;
    // A range of 0 to 0 means no message filter. Events that fail stay queued in order for a later
    // call.
    if (!((min == 0 && max == 0) || (m >= min && m <= max)) || !matchesFilter(filter, e.msg.hwnd)) {
      ++i;
      continue;
    }
    const Event ev = e;  // hooks may change the queue
    bool swallowed;
    if (isMouse(ev)) {
      MOUSEHOOKSTRUCT mh{ev.pt, ev.msg.hwnd, static_cast<UINT>(ev.hittest), 0};
      swallowed = callHooks(WH_MOUSE, remove ? HC_ACTION : HC_NOREMOVE, m, reinterpret_cast<LPARAM>(&mh)) != 0;
      if (swallowed) callHooks(WH_CBT, HCBT_CLICKSKIPPED, m, reinterpret_cast<LPARAM>(&mh));
    } else {
      swallowed = callHooks(WH_KEYBOARD, remove ? HC_ACTION : HC_NOREMOVE, ev.vk, ev.keyData) != 0;
      if (swallowed) callHooks(WH_CBT, HCBT_KEYSKIPPED, ev.vk, ev.keyData);
    }
    // A hook may have run a loop that changed the queue: find the event again.
    if (i >= s.events.size() || s.events[i].seq != seq) {
      i = 0;
      continue;
    }
    if (!swallowed && !remove) {
      out = s.events[i].msg;
      return true;
    }
    const Event taken = s.events[i];
    s.events.erase(s.events.begin() + static_cast<long>(i));
    // Comes before any message is sent for the event, so handlers that call GetKeyState see the
    // state belonging to it.
    syncState(taken);
    if (swallowed) continue;
    if (!isMouse(taken) && taken.layoutCharacter != kLayoutUnknown)
      s.recentKeys[s.nextRecentKey++ % std::size(s.recentKeys)] =
          KeyCharacter{taken.msg.wParam, taken.msg.lParam, taken.msg.time, taken.layoutCharacter};
    // Window code may have changed the queue, so the scan restarts at the front.
    if (isMouse(taken) && !mouseSideEffects(taken)) {
      i = 0;
      continue;
    }
    if (!findWindow(taken.msg.hwnd)) {
      i = 0;
      continue;
    }
    // F1 taken from the queue asks for help: the window hears WM_KEYF1 after the key itself.
    if (taken.msg.message == WM_KEYDOWN && taken.msg.wParam == VK_F1)
      postToQueue(MSG{taken.msg.hwnd, WM_KEYF1, 0, 0, taken.msg.time, taken.msg.pt});
    out = taken.msg;
    return true;
  }
  return false;
}

// Events not yet routed stay, since their window is chosen only when they are first examined.
void dropInputFor(HWND hwnd) {
  auto &events = state().events;
  events.erase(
      std::remove_if(events.begin(), events.end(), [hwnd](const Event &e) { return e.routed && e.msg.hwnd == hwnd; }),
      events.end());
}

// Counts unrouted events too, so a set bit does not promise that a message will come out.
UINT pendingInputKinds() {
  UINT kinds = 0;
  for (const Event &e : state().events) kinds |= kindBit(e);
  return kinds;
}

POINT cursorPosition() { return state().cursor; }

int layoutCharacterOf(const MSG &msg) {
  const InputState &s = state();
  const size_t count = std::size(s.recentKeys);
  for (size_t back = 1; back <= count; ++back) {  // newest first: a key typed twice in one tick
    // Adding `count` keeps the unsigned index from going below zero: with `nextRecentKey` at 8 and
    // `back` 1, the slot is 15 % 8 = 7.
    const KeyCharacter &k = s.recentKeys[(s.nextRecentKey + count - back) % count];
    if (k.character != kLayoutUnknown && k.vk == msg.wParam && k.keyData == msg.lParam && k.time == msg.time)
      return k.character;
  }
  return kLayoutUnknown;
}

}  // namespace wp::user

using namespace wp::user;

extern "C" {

BOOL WINAPI GetCursorPos(LPPOINT p) {
  if (!p) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  *p = state().cursor;
  return TRUE;
}

// Goes through the queue like real movement, so the position is clamped and a window can receive
// WM_MOUSEMOVE.
BOOL WINAPI SetCursorPos(int x, int y) {
  injectMouseMove(POINT{x, y}, 0);
  return TRUE;
}

BOOL WINAPI ClipCursor(const RECT *r) {
  InputState &s = state();
  if (!r) {
    s.clipped = false;
    return TRUE;
  }
  const RECT screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  const RECT clip = intersect(*r, screen);
  // A rectangle wholly off the screen lifts the clipping rather than trapping the cursor in an
  // empty area.
  if (emptyRect(clip)) {
    s.clipped = false;
    return TRUE;
  }
  // Both fields must be set before clampToClip, which reads them to find the new limit.
  s.clipped = true;
  s.clip = clip;
  const POINT inside = clampToClip(s.cursor);
  if (inside.x != s.cursor.x || inside.y != s.cursor.y) injectMouseMove(inside, 0);
  return TRUE;
}

BOOL WINAPI GetClipCursor(LPRECT r) {
  if (!r) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  InputState &s = state();
  *r = s.clipped ? s.clip : RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  return TRUE;
}

SHORT WINAPI GetKeyState(int vk) {
  const BYTE k = state().sync[vk & 0xFF];
  // A held key makes the result negative: held and toggled on gives 0xFF81, released and toggled
  // on gives 1.
  return static_cast<SHORT>(((k & 0x80) ? 0xFF80 : 0) | (k & 0x01));
}

SHORT WINAPI GetAsyncKeyState(int vk) { return static_cast<SHORT>((state().async[vk & 0xFF] & 0x80) ? 0x8000 : 0); }

BOOL WINAPI GetKeyboardState(PBYTE keys) {
  if (!keys) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::memcpy(keys, state().sync, 256);
  return TRUE;
}

UINT WINAPI GetDoubleClickTime(void) { return state().doubleClickTime; }

// Zero restores the default of 500 ms.
BOOL WINAPI SetDoubleClickTime(UINT ms) {
  state().doubleClickTime = ms ? ms : 500;
  return TRUE;
}

}  // extern "C"
