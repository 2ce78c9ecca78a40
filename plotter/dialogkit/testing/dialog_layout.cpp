/*
 * Measures an open dialog's visible controls and describes each layout fault in a line of text.
 * CheckWindow lists the children of a window, tests each for text that does not fit and for
 * leaving the client area, then compares it with its later siblings. A control's Kind, derived
 * from its class and style, decides how its text is measured and whether it may contain others.
 * Tab controls and child dialogs are walked recursively, and the faults all gather in the one
 * vector passed down.
 */
#include "dialog_layout.h"

#include <strings.h>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kCheckBox = 13;  // the box of a check box or radio button, and the gap before its text: 4
constexpr int kCheckGap = 4;
constexpr int kGroupTitleInset = 8;

// Other gets no text test, but its position and overlaps are still checked.
enum class Kind { Other, Text, PushButton, CheckButton, Group, Tab, Edit };

struct Control {
  HWND window;
  RECT rect;  // in the client coordinates of the window it lies in
  Kind kind;
};

std::string ClassOf(HWND window) {
  char name[64] = "";
  GetClassNameA(window, name, sizeof name);
  return name;
}

std::string TextOf(HWND window) {
  std::vector<char> text(static_cast<size_t>(GetWindowTextLengthA(window)) + 1);
  GetWindowTextA(window, text.data(), static_cast<int>(text.size()));
  return text.data();
}

DWORD StyleOf(HWND window) { return static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE)); }

Kind KindOf(HWND window) {
  const std::string name = ClassOf(window);
  const DWORD style = StyleOf(window);
  if (strcasecmp(name.c_str(), "Static") == 0) {
    // The static type is a number in the low style bits, not a set of flags, so it is masked out
    // and compared whole.
    const DWORD type = style & SS_TYPEMASK;
    const bool text =
        type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT || type == SS_SIMPLE || type == SS_LEFTNOWORDWRAP;
    return text ? Kind::Text : Kind::Other;
  }
  if (strcasecmp(name.c_str(), "Button") == 0) {
    // These buttons show an image in place of their text, so measuring the text would mean
    // nothing.
    if ((style & (BS_ICON | BS_BITMAP)) != 0) return Kind::Other;
    switch (style & BS_TYPEMASK) {
      case BS_PUSHBUTTON:
      case BS_DEFPUSHBUTTON: return Kind::PushButton;
      case BS_GROUPBOX: return Kind::Group;
      case BS_OWNERDRAW: return Kind::Other;
      // Check boxes and radio buttons arrive here; with BS_PUSHLIKE they are drawn as push buttons
      // and have no box beside the text.
      default: return (style & BS_PUSHLIKE) != 0 ? Kind::PushButton : Kind::CheckButton;
    }
  }
  if (strcasecmp(name.c_str(), "SysTabControl32") == 0) return Kind::Tab;
  // Multi-line edits fall through to Other, so their text is not measured.
  if (strcasecmp(name.c_str(), "Edit") == 0 && (style & ES_MULTILINE) == 0) return Kind::Edit;
  return Kind::Other;
}

// Group boxes and tab controls hold other controls: a control lies wholly inside one or wholly outside it.
bool Holds(Kind kind) { return kind == Kind::Group || kind == Kind::Tab; }

// Gives for example: Button 1 "OK"; the quoted part is dropped when the text is empty.
std::string Name(HWND window) {
  char id[16];
  std::snprintf(id, sizeof id, "%d", GetDlgCtrlID(window));
  const std::string text = TextOf(window);
  return ClassOf(window) + " " + id + (text.empty() ? "" : " \"" + text + "\"");
}

std::string Where(const RECT &r) {
  char text[64];
  std::snprintf(text, sizeof text, "(%ld,%ld)-(%ld,%ld)", static_cast<long>(r.left), static_cast<long>(r.top),
                static_cast<long>(r.right), static_cast<long>(r.bottom));
  return text;
}

bool Intersect(const RECT &a, const RECT &b) {
  // The comparisons are strict, so controls that only touch, one ending at 50 and the next
  // starting at 50, do not intersect.
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool Inside(const RECT &inner, const RECT &outer) {
  // Shared edges count as inside, so a control may fill its container exactly.
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

// The size the text takes in the control's font with the format's rules, wrapped at `width` when it breaks words.
SIZE Measure(HWND window, const std::string &text, UINT format, int width) {
  HDC dc = GetDC(window);
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(window, WM_GETFONT, 0, 0)));
  RECT r{0, 0, width, 0};
  // DT_CALCRECT only computes the rectangle and draws nothing. With word breaking the height grows
  // by lines, and a single word wider than the given width widens the result, which CheckText then
  // notices.
  DrawTextA(dc, text.c_str(), -1, &r, format | DT_CALCRECT);
  // The earlier font goes back into the device context before it is released.
  SelectObject(dc, old);
  ReleaseDC(window, dc);
  return SIZE{r.right - r.left, r.bottom - r.top};
}

// The room a control gives its text, and how it lays the text out; false for a control that shows no text of its own.
bool TextRoom(const Control &c, SIZE &room, UINT &format) {
  RECT client{};
  GetClientRect(c.window, &client);
  room = SIZE{client.right, client.bottom};
  const DWORD style = StyleOf(c.window);
  switch (c.kind) {
    case Kind::Text: {
      const DWORD type = style & SS_TYPEMASK;
      const bool wraps = type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT;
      // Unless SS_NOPREFIX is set, an ampersand marks the underlined letter and takes no width of
      // its own.
      format = (wraps ? DT_WORDBREAK : DT_SINGLELINE) | ((style & SS_NOPREFIX) != 0 ? DT_NOPREFIX : 0);
      return true;
    }
    case Kind::PushButton:
      // A default button loses 6 pixels and other push buttons 4, so a client width of 75 leaves
      // 69 or 71.
      room.cx -= 4 + ((style & BS_TYPEMASK) == BS_DEFPUSHBUTTON ? 2 : 0);
      format = (style & BS_MULTILINE) != 0 ? DT_WORDBREAK : DT_SINGLELINE;
      return true;
    case Kind::CheckButton:
      // The box and gap take 17 pixels, so a client width of 100 leaves 83 for the text.
      room.cx -= kCheckBox + kCheckGap;
      format = (style & BS_MULTILINE) != 0 ? DT_WORDBREAK : DT_SINGLELINE;
      return true;
    case Kind::Group:
      room.cx -= 2 * kGroupTitleInset;
      format = DT_SINGLELINE;
      return true;
    case Kind::Edit: {
      RECT shown{};
      // An edit control's text is confined to its formatting rectangle, which can be narrower than
      // the client area; only the width is taken from it.
      SendMessageA(c.window, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&shown));
      room.cx = shown.right - shown.left;
      format = DT_SINGLELINE | DT_NOPREFIX;
      return true;
    }
    default: return false;
  }
}

void CheckText(const Control &c, std::vector<std::string> &faults) {
  SIZE room{};
  UINT format = 0;
  const std::string text = TextOf(c.window);
  if (text.empty() || !TextRoom(c, room, format)) return;
  const SIZE size = Measure(c.window, text, format, room.cx);
  const bool wraps = (format & DT_WORDBREAK) != 0;
  // Height counts only for wrapped text: text needing 90 x 26 in a place of 100 x 13 is a fault
  // because its second line has no room. Single-line text is judged by width alone.
  if (size.cx > room.cx || (wraps && size.cy > room.cy))
    faults.push_back(Name(c.window) + ": its text needs " + std::to_string(size.cx) + " x " + std::to_string(size.cy) +
                     " pixels, it has " + std::to_string(room.cx) + " x " + std::to_string(room.cy));
}

std::vector<Control> ShownChildren(HWND parent) {
  std::vector<Control> children;
  for (HWND w = GetWindow(parent, GW_CHILD); w != nullptr; w = GetWindow(w, GW_HWNDNEXT)) {
    // Tests the control's own style bit; IsWindowVisible would also depend on its parents being
    // visible.
    if ((StyleOf(w) & WS_VISIBLE) == 0) continue;
    RECT r{};
    GetWindowRect(w, &r);
    // Converts both corners from screen to the parent's client coordinates, so they can be
    // compared with the area in CheckWindow and with each other.
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT *>(&r), 2);
    children.push_back({w, r, KindOf(w)});
  }
  return children;
}

void CheckWindow(HWND parent, std::vector<std::string> &faults) {
  RECT area{};
  GetClientRect(parent, &area);
  const std::vector<Control> children = ShownChildren(parent);
  for (size_t i = 0; i < children.size(); ++i) {
    const Control &a = children[i];
    CheckText(a, faults);
    if (!Inside(a.rect, area)) faults.push_back(Name(a.window) + " at " + Where(a.rect) + " is outside " + Where(area));
    // Starting after i compares each pair once, so an overlap is reported a single time.
    for (size_t j = i + 1; j < children.size(); ++j) {
      const Control &b = children[j];
      if (!Intersect(a.rect, b.rect)) continue;
      // A group box and its contents are siblings in the window tree, so containment is judged by
      // rectangles, in either order. A button from 90 to 120 across a group box ending at 100
      // intersects it without lying inside, and is reported as crossing its edge.
      const bool nested = (Holds(a.kind) && Inside(b.rect, a.rect)) || (Holds(b.kind) && Inside(a.rect, b.rect));
      if (nested) continue;
      const char *how = Holds(a.kind) || Holds(b.kind) ? " lies across the edge of " : " lies over ";
      faults.push_back(Name(a.window) + " at " + Where(a.rect) + how + Name(b.window) + " at " + Where(b.rect));
    }
    // "#32770" is the system's dialog class, so pages built as child dialogs are checked within
    // their own client area.
    if (a.kind == Kind::Tab || ClassOf(a.window) == "#32770") CheckWindow(a.window, faults);
  }
}

}  // namespace

std::vector<std::string> LayoutFaults(HWND dialog) {
  std::vector<std::string> faults;
  CheckWindow(dialog, faults);
  return faults;
}
