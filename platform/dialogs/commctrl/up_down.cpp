// The up-down control: a pair of arrow buttons that step a position in a range, asking the parent first
// (UDN_DELTAPOS), writing the position into a buddy window (UDS_SETBUDDYINT) and reporting it with WM_VSCROLL /
// WM_HSCROLL. A held button repeats, faster as the acceleration table says; UDS_ARROWKEYS gives the buddy's arrow
// keys to the control.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "dialogs/commctrl/up_down_buddy.h"
#include "dialogs/controls/classes.h"
#include "dialogs/controls/control.h"
#include "winport/commctrl.h"
#include "winport/dialogs.h"
#include "winport/input.h"
#include "winport/styles.h"

namespace wp::controls {
namespace {

// Mouse presses, timer ticks and arrow keys end in step(), which takes in the buddy's text, lets
// the parent veto or change the move, wraps or clamps the result, then rewrites the buddy and
// reports. A press sets the direction and starts a timer whose tick count picks the increment;
// release() stops it. The position is kept here while the buddy shows a text copy the user may
// edit, so step() and the position queries go through readBuddy() first. Messages sent to the
// parent can come back or destroy the control, hence the IsWindow() checks between steps.
constexpr UINT_PTR kRepeatTimer = 1;
constexpr UINT kFirstDelay = 500;  // milliseconds before a held button repeats
constexpr UINT kRepeat = 100;      // milliseconds between repeats

struct UpDown : ControlBase {
  // The two ends may come in either order: lowest() and highest() sort them for range checks,
  // while step() uses their order to decide which way up counts.
  int lower = 100, upper = 0;  // an up-down starts with its up arrow counting down
  int pos = 0;
  HWND buddy = nullptr;
  int base = 10;
  // Pairs of seconds held and increment: by 1 at once, by 5 after two seconds, by 20 after five.
  std::vector<UDACCEL> accel{{0, 1}, {2, 5}, {5, 20}};
  int pressed = 0;  // +1 the up (right) button, -1 the down (left) button, 0 none
  int repeats = 0;  // timer ticks since the press
};

DWORD styleOf(HWND h) { return static_cast<DWORD>(GetWindowLongA(h, GWL_STYLE)); }
bool horizontal(HWND h) { return styleOf(h) & UDS_HORZ; }
int lowest(const UpDown &u) { return std::min(u.lower, u.upper); }
int highest(const UpDown &u) { return std::max(u.lower, u.upper); }

std::string formatted(HWND h, const UpDown &u) {
  char digits[32];
  if (u.base == 16) {
    // Hexadecimal shows the bits unsigned, with at least four digits and no grouping: 10 gives
    // 0x000A, and -1 gives 0xFFFFFFFF.
    std::snprintf(digits, sizeof digits, "0x%04X", static_cast<unsigned>(u.pos));
    return digits;
  }
  // The digits are formatted without the sign, so that the grouping below counts digits alone.
  const int length = std::snprintf(digits, sizeof digits, "%d", std::abs(u.pos));
  const bool groups = !(styleOf(h) & UDS_NOTHOUSANDS);
  std::string text = u.pos < 0 ? "-" : "";
  for (int i = 0; i < length; ++i) {
    // A comma goes in wherever a multiple of three digits is left: 1234567 has seven, so commas
    // precede index 1 (six left) and index 4 (three left), giving 1,234,567.
    if (groups && i > 0 && (length - i) % 3 == 0) text += ',';
    text += digits[i];
  }
  return text;
}

void writeBuddy(HWND h, const UpDown &u) {
  if (u.buddy && (styleOf(h) & UDS_SETBUDDYINT)) SetWindowTextA(u.buddy, formatted(h, u).c_str());
}

// The buddy's number when its text is one inside the range; the position otherwise (`valid` false).
int readBuddy(HWND h, UpDown &u, bool &valid) {
  valid = true;
  if (!u.buddy || !(styleOf(h) & UDS_SETBUDDYINT)) return u.pos;
  char text[64] = "";
  GetWindowTextA(u.buddy, text, sizeof text);
  std::string clean;
  // Commas are dropped so that text written by formatted() reads back: "1,234" becomes 1234.
  for (const char *p = text; *p; ++p)
    if (*p != ',') clean += *p;
  char *end = nullptr;
  const long value = std::strtol(clean.c_str(), &end, u.base == 16 ? 16 : 10);
  // The whole text must parse, so "12a" and an empty buddy are refused, as is a number outside the
  // range.
  valid = !clean.empty() && *end == '\0' && value >= lowest(u) && value <= highest(u);
  // Reading has a side effect: a valid typed number becomes the position, so the next step goes on
  // from it.
  if (valid) u.pos = static_cast<int>(value);
  return u.pos;
}

void report(HWND h, const UpDown &u, WORD code) {
  if (HWND parent = GetParent(h))
    SendMessageA(parent, horizontal(h) ? WM_HSCROLL : WM_VSCROLL, MAKEWPARAM(code, static_cast<WORD>(u.pos)),
                 reinterpret_cast<LPARAM>(h));
}

// One step of `increments` toward the upper end (direction +1) or the lower end (-1), as the parent allows.
void step(HWND h, UpDown &u, int direction, int increments) {
  bool valid;
  // The flag is ignored here: with unusable text the step starts from the last position held.
  readBuddy(h, u, valid);
  // With the starting range of lower 100 and upper 0, the up button gives -1, so 50 steps to 49;
  // with lower 0 and upper 100 it gives 51.
  const int sign = u.upper >= u.lower ? direction : -direction;
  NMUPDOWN nm{};
  nm.hdr.hwndFrom = h;
  nm.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(h));
  nm.hdr.code = UDN_DELTAPOS;
  nm.iPos = u.pos;
  nm.iDelta = sign * increments;
  HWND parent = GetParent(h);
  // A nonzero answer cancels the step. The parent may also change iDelta in place, which is why
  // the new position is computed only after the send.
  if (parent && SendMessageA(parent, WM_NOTIFY, nm.hdr.idFrom, reinterpret_cast<LPARAM>(&nm))) return;
  if (!IsWindow(h)) return;
  int to = u.pos + nm.iDelta;
  if (to > highest(u) || to < lowest(u)) {
    // Wrapping lands on the opposite end and drops the excess: in 0 to 10, a step of 5 from 9
    // gives 0, or 10 without UDS_WRAP.
    if (styleOf(h) & UDS_WRAP)
      to = to > highest(u) ? lowest(u) : highest(u);
    else
      to = std::clamp(to, lowest(u), highest(u));
  }
  // A button held at the end of the range stops here, with no rewrite of the buddy and no report.
  if (to == u.pos) return;
  u.pos = to;
  writeBuddy(h, u);
  if (IsWindow(h)) report(h, u, SB_THUMBPOSITION);
}

// The increment after a button has been held for a number of timer ticks: the last table entry it has reached.
int increment(const UpDown &u) {
  // The first tick stands for 500 ms and each later one adds 100, so tick 16 is 500 + 15 * 100 =
  // 2000 ms, where the starting table goes over to steps of 5.
  const UINT held = u.repeats == 0 ? 0 : kFirstDelay + static_cast<UINT>(u.repeats - 1) * kRepeat;
  int inc = 1;
  // The loop runs on past a match, so the table has to be in ascending order of time; if no entry
  // is reached the increment stays 1.
  for (const UDACCEL &a : u.accel)
    if (a.nSec * 1000 <= held) inc = static_cast<int>(a.nInc);
  return inc;
}

// The up (right) half of the control, or the down (left) half.
RECT half(HWND h, int which) {
  RECT r = clientRect(h);
  if (horizontal(h)) {
    const int mid = r.right / 2;
    return which > 0 ? RECT{mid, 0, r.right, r.bottom} : RECT{0, 0, mid, r.bottom};
  }
  // The halves meet at mid without a gap, and an odd pixel goes to the lower one: a height of 21
  // gives 0 to 10 and 10 to 21.
  const int mid = r.bottom / 2;
  return which > 0 ? RECT{0, 0, r.right, mid} : RECT{0, mid, r.right, r.bottom};
}

void paint(HWND h, const UpDown &u, HDC dc) {
  for (int which : {+1, -1}) {
    const RECT r = half(h, which);
    fillColor(dc, r, COLOR_BTNFACE);
    const RECT inside = u.pressed == which ? sunkenEdge(dc, r) : raisedEdge(dc, r);
    const UINT arrow = horizontal(h) ? (which > 0 ? VK_RIGHT : VK_LEFT) : (which > 0 ? VK_UP : VK_DOWN);
    drawArrow(dc, inside, arrow, IsWindowEnabled(h));
  }
}

void release(HWND h, UpDown &u) {
  // Both button-up and capture loss lead here; clearing `pressed` first makes the second call
  // return, so SB_ENDSCROLL is sent once per press.
  if (!u.pressed) return;
  u.pressed = 0;
  KillTimer(h, kRepeatTimer);
  InvalidateRect(h, nullptr, FALSE);
  report(h, u, SB_ENDSCROLL);
}

LRESULT rangeMessage(HWND h, UpDown &u, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case UDM_SETRANGE:
      u.upper = static_cast<short>(LOWORD(lParam));
      // The words are signed 16-bit values, upper end in the low word; a range beyond that needs
      // UDM_SETRANGE32.
      u.lower = static_cast<short>(HIWORD(lParam));
      return 0;
    case UDM_GETRANGE: return MAKELONG(static_cast<WORD>(u.upper), static_cast<WORD>(u.lower));
    case UDM_SETRANGE32:
      u.lower = static_cast<int>(wParam);
      u.upper = static_cast<int>(lParam);
      return 0;
    case UDM_GETRANGE32:
      if (wParam) *reinterpret_cast<int *>(wParam) = u.lower;
      if (lParam) *reinterpret_cast<int *>(lParam) = u.upper;
      return 0;
    case UDM_SETPOS:
    case UDM_SETPOS32: {
      const int old = u.pos;
      const int to = msg == UDM_SETPOS ? static_cast<short>(LOWORD(lParam)) : static_cast<int>(lParam);
      u.pos = std::clamp(to, lowest(u), highest(u));
      // Setting the position updates the buddy but sends the parent no scroll message, unlike a
      // step.
      writeBuddy(h, u);
      return old;
    }
    case UDM_GETPOS: {
      bool valid;
      const int pos = readBuddy(h, u, valid);
      // A high word of 1 says the buddy's text was unusable and the low word is the last position
      // held.
      return MAKELONG(static_cast<WORD>(pos), valid ? 0 : 1);
    }
    default: {  // UDM_GETPOS32
      bool valid;
      const int pos = readBuddy(h, u, valid);
      if (lParam) *reinterpret_cast<BOOL *>(lParam) = valid ? FALSE : TRUE;
      return pos;
    }
  }
}

LRESULT setBuddy(HWND h, UpDown &u, HWND buddy) {
  HWND old = u.buddy;
  // The old buddy gets its own procedure back before its handle is replaced, or its arrow keys
  // would still come here.
  if (old) forgetBuddy(old);
  u.buddy = buddy && IsWindow(buddy) ? buddy : nullptr;
  if (!u.buddy) return reinterpret_cast<LRESULT>(old);
  if (styleOf(h) & UDS_ARROWKEYS) takeBuddyArrows(u.buddy, h);
  const DWORD style = styleOf(h);
  if (style & (UDS_ALIGNRIGHT | UDS_ALIGNLEFT)) {
    // The control moves onto the buddy's side and the buddy gives up that much width.
    RECT b, self;
    GetWindowRect(u.buddy, &b);
    GetWindowRect(h, &self);
    // MoveWindow takes a child's place in its parent's coordinates, while GetWindowRect gives
    // screen ones.
    MapWindowPoints(nullptr, GetParent(h), reinterpret_cast<POINT *>(&b), 2);
    const int width = self.right - self.left, height = b.bottom - b.top;
    const bool right = style & UDS_ALIGNRIGHT;
    // A buddy from 100 to 200 and a control 16 wide become 100 to 184 and 184 to 200 on the right,
    // or 116 to 200 and 100 to 116 on the left. The control takes the buddy's height.
    MoveWindow(u.buddy, right ? b.left : b.left + width, b.top, b.right - b.left - width, height, TRUE);
    MoveWindow(h, right ? b.right - width : b.left, b.top, width, height, TRUE);
  }
  return reinterpret_cast<LRESULT>(old);
}

LRESULT handle(HWND h, UpDown &u, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_CREATE:
      if (styleOf(h) & UDS_AUTOBUDDY) setBuddy(h, u, GetWindow(h, GW_HWNDPREV));
      return 0;
    case WM_DESTROY:
      // Otherwise the buddy would go on sending its arrow keys to a destroyed window.
      if (u.buddy) forgetBuddy(u.buddy);
      return 0;
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: return paintControl(h, [&](HDC dc) { paint(h, u, dc); });
    case WM_ENABLE: InvalidateRect(h, nullptr, FALSE); return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      const RECT up = half(h, +1);
      u.pressed = (p.x >= up.left && p.x < up.right && p.y >= up.top && p.y < up.bottom) ? +1 : -1;
      u.repeats = 0;
      SetCapture(h);
      SetTimer(h, kRepeatTimer, kFirstDelay, nullptr);
      InvalidateRect(h, nullptr, FALSE);
      // The first step comes at once, so a short click still moves the position.
      step(h, u, u.pressed, increment(u));
      return 0;
    }
    case WM_TIMER:
      if (wParam != kRepeatTimer || !u.pressed) return 0;
      // Setting the same timer again replaces the first delay by the shorter interval; the count
      // is already 1 when increment() reads it.
      if (u.repeats++ == 0) SetTimer(h, kRepeatTimer, kRepeat, nullptr);
      step(h, u, u.pressed, increment(u));
      return 0;
    case WM_LBUTTONUP:
      if (GetCapture() == h) ReleaseCapture();
      release(h, u);
      return 0;
    case WM_CAPTURECHANGED: release(h, u); return 0;
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case WM_KEYDOWN:
      // Keys step by 1 however long they are held; the acceleration table serves the mouse only.
      if (wParam == VK_UP || wParam == VK_DOWN) step(h, u, wParam == VK_UP ? +1 : -1, 1);
      return 0;
    case WM_KEYUP:
      if (wParam == VK_UP || wParam == VK_DOWN) report(h, u, SB_ENDSCROLL);
      return 0;
    case UDM_SETRANGE:
    case UDM_GETRANGE:
    case UDM_SETRANGE32:
    case UDM_GETRANGE32:
    case UDM_SETPOS:
    case UDM_SETPOS32:
    case UDM_GETPOS:
    case UDM_GETPOS32: return rangeMessage(h, u, msg, wParam, lParam);
    case UDM_SETBUDDY: return setBuddy(h, u, reinterpret_cast<HWND>(wParam));
    case UDM_GETBUDDY: return reinterpret_cast<LRESULT>(u.buddy);
    case UDM_SETACCEL: {
      const auto *table = reinterpret_cast<const UDACCEL *>(lParam);
      if (wParam == 0 || !table) return FALSE;
      // The entries are copied, so the caller's table need not outlive the message.
      u.accel.assign(table, table + wParam);
      return TRUE;
    }
    case UDM_GETACCEL: {
      auto *out = reinterpret_cast<UDACCEL *>(lParam);
      if (out) std::copy_n(u.accel.begin(), std::min(static_cast<size_t>(wParam), u.accel.size()), out);
      // The full count is returned even if fewer entries fitted, so a caller can ask for the size
      // with a null buffer.
      return static_cast<LRESULT>(u.accel.size());
    }
    case UDM_SETBASE: {
      if (wParam != 10 && wParam != 16) return 0;
      const int old = u.base;
      u.base = static_cast<int>(wParam);
      // The buddy changes notation at once while the position stays: 255 becomes 0x00FF.
      writeBuddy(h, u);
      return old;
    }
    case UDM_GETBASE: return u.base;
    default: return DefWindowProcA(h, msg, wParam, lParam);
  }
}

}  // namespace

WNDPROC upDownProc() { return controlProc<UpDown, handle>; }

}  // namespace wp::controls
