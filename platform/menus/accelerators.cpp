// Accelerator tables: from resources or arrays, and TranslateAcceleratorA, which asks the window's menus first
// and sends no command for an item they show greyed.
#include <vector>

#include "base/resources.h"
#include "menus/menu_bar.h"
#include "winport/base.h"
#include "winport/input.h"

namespace wp::menus {
namespace {

// The order of the entries counts: match takes the first that fits, so an earlier duplicate hides
// a later one.
struct Table {
  std::vector<ACCEL> entries;
};

// A local static is built on first use, so the store does not depend on the initialisation order
// of other files.
HandleStore<Table, HandleKind::Accelerator> &tables() {
  static HandleStore<Table, HandleKind::Accelerator> store;
  return store;
}

HACCEL addTable(std::vector<ACCEL> entries) {
  auto t = std::make_unique<Table>();
  t->entries = std::move(entries);
  HACCEL h = tables().add<HACCEL>(std::move(t));
  if (!h) SetLastError(ERROR_NOT_ENOUGH_MEMORY);
  return h;
}

constexpr BYTE kModifiers = FSHIFT | FCONTROL | FALT;
constexpr WORD kLastEntry = 0x80;

bool down(int vk) { return (GetKeyState(vk) & 0x8000) != 0; }

// The command of the entry a key message triggers; false when none does.
bool match(const Table &t, const MSG &msg, WORD &command) {
  const bool keyDown = msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN;
  const bool character = msg.message == WM_CHAR || msg.message == WM_SYSCHAR;
  if (!keyDown && !character) return false;
  // The modifiers come from the key state and not from the message, which carries only Alt.
  BYTE held = 0;
  if (down(VK_SHIFT)) held |= FSHIFT;
  if (down(VK_CONTROL)) held |= FCONTROL;
  if (down(VK_MENU)) held |= FALT;
  // Bit 29 of lParam is set while Alt is down.
  const bool altInMessage = (msg.lParam & 0x20000000) != 0;
  for (const ACCEL &a : t.entries) {
    if (a.key != static_cast<WORD>(msg.wParam)) continue;
    if (a.fVirt & FVIRTKEY) {
      // The modifiers must be equal, not merely included: Ctrl+Shift+S does not trigger an entry
      // for Ctrl+S.
      if (keyDown && (a.fVirt & kModifiers) == held) {
        command = a.cmd;
        return true;
      }
    } else if (character && ((a.fVirt & FALT) != 0) == altInMessage) {
      // Shift and Ctrl are not compared here, since they already shaped the character code; only
      // Alt must agree.
      command = a.cmd;
      return true;
    }
  }
  return false;
}

enum class Verdict { Command, SysCommand, Suppressed };

// Asks the menus that hold the command to update themselves (WM_INITMENU, WM_INITMENUPOPUP) and reads its state.
Verdict consultMenu(HWND hwnd, HMENU top, WORD command, bool system, bool &held) {
  // Tells the caller whether this menu has the command at all, which decides if the next menu is
  // asked.
  held = false;
  Found f = findItem(top, command, MF_BYCOMMAND);
  if (!f.menu) return Verdict::Command;
  held = true;
  if (GetCapture() || !IsWindowEnabled(hwnd)) return Verdict::Suppressed;
  // Must come before the state is read, since the window's handler may grey or enable items in
  // reply.
  SendMessageA(hwnd, WM_INITMENU, reinterpret_cast<WPARAM>(top), 0);
  if (f.menu->handle != top) {
    // The position of the pop-up holding the item, in the menu that holds the pop-up.
    const HMENU sub = f.menu->handle;
    int position = 0;
    if (Menu *m = findMenu(top))
      for (size_t i = 0; i < m->items.size(); ++i)
        if (m->items[i].submenu == sub) position = static_cast<int>(i);
    SendMessageA(hwnd, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(sub), MAKELPARAM(position, system));
  }
  // Looked up again from the top because the handlers may have changed the menu; an item they
  // removed no longer blocks the command.
  const UINT state = GetMenuState(top, command, MF_BYCOMMAND);
  if (state == static_cast<UINT>(-1)) return Verdict::Command;
  if (state & (MF_GRAYED | MF_DISABLED)) return Verdict::Suppressed;
  if (!system && IsIconic(hwnd)) return Verdict::Suppressed;
  return system ? Verdict::SysCommand : Verdict::Command;
}

}  // namespace
}  // namespace wp::menus

using namespace wp::menus;

extern "C" {

HACCEL WINAPI CreateAcceleratorTableA(LPACCEL entries, int count) {
  if (!entries || count <= 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return addTable(std::vector<ACCEL>(entries, entries + count));
}

HACCEL WINAPI LoadAcceleratorsA(HINSTANCE instance, LPCSTR name) {
  const auto bytes = wp::findResource(instance, RT_ACCELERATOR, name);
  if (!bytes) return nullptr;
  std::vector<ACCEL> entries;
  const uint8_t *p = bytes->data();
  // Each record has eight bytes: flags, key and command as 16-bit words, then two bytes that are
  // skipped. A shorter remainder is ignored.
  for (size_t at = 0; at + 8 <= bytes->size(); at += 8) {
    // Low byte first: 0x2C, 0x01 gives 0x012C, or 300.
    auto word = [&](size_t i) { return static_cast<WORD>(p[at + i] | (p[at + i + 1] << 8)); };
    const WORD flags = word(0);
    // The mask drops the end marker 0x80, so it does not reach the stored entry.
    entries.push_back(ACCEL{static_cast<BYTE>(flags & 0x7F), word(2), word(4)});
    if (flags & kLastEntry) break;
  }
  if (entries.empty()) {
    SetLastError(ERROR_INVALID_DATA);
    return nullptr;
  }
  return addTable(std::move(entries));
}

BOOL WINAPI DestroyAcceleratorTable(HACCEL accel) {
  // Taking the table out of the store also frees it, so a second call with the same handle fails.
  if (!tables().take(accel)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return TRUE;
}

int WINAPI CopyAcceleratorTableA(HACCEL accel, LPACCEL out, int count) {
  const Table *t = tables().get(accel);
  if (!t) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  const int n = static_cast<int>(t->entries.size());
  // Without a buffer the call reports the number of entries, so a caller can size one first.
  if (!out) return n;
  const int copied = std::min(n, count);
  for (int i = 0; i < copied; ++i) out[i] = t->entries[static_cast<size_t>(i)];
  return copied;
}

int WINAPI TranslateAcceleratorA(HWND hwnd, HACCEL accel, LPMSG msg) {
  const Table *t = tables().get(accel);
  if (!t || !msg) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  if (!IsWindow(hwnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  WORD command = 0;
  if (!match(*t, *msg, command)) return 0;
  bool held = false;
  Verdict v = Verdict::Command;
  // The system menu goes first; the bar is asked only when that menu lacks the command.
  if (HMENU sys = existingSystemMenu(hwnd)) v = consultMenu(hwnd, sys, command, true, held);
  if (!held) {
    // A child window is given no bar, since its menu slot holds its control id.
    const HMENU bar = (GetWindowLongA(hwnd, GWL_STYLE) & WS_CHILD) ? nullptr : GetMenu(hwnd);
    if (bar) v = consultMenu(hwnd, bar, command, false, held);
  }
  // The high word 1 marks the command as coming from an accelerator; a menu choice has 0 there.
  if (v == Verdict::Command)
    SendMessageA(hwnd, WM_COMMAND, MAKEWPARAM(command, 1), 0);
  else if (v == Verdict::SysCommand)
    SendMessageA(hwnd, WM_SYSCOMMAND, command, 0x00010000);
  // Also returned when the command was suppressed, so the caller does not go on to handle the key
  // as ordinary input.
  return 1;
}

}  // extern "C"
