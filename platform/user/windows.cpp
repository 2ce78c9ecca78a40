// The window table, the desktop, tree and coordinate helpers, procedure calls, window words, properties, texts.
#include <strings.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "base/process_ids.h"
#include "user/internal.h"
#include "winport/base.h"
#include "winport/sysinfo.h"

namespace wp::user {
namespace {

// Holds the records behind window handles and carries out the basic calls on them. A call first
// resolves its handle: findWindow gives a local window, findRemote one of another process, whose
// state is then asked for through remoteWindowInfo. Messages go through sendTo to callProc, which
// counts nested procedure calls in g_procDepth. While that count is above zero, retire parks
// destroyed records in g_retired, and the outermost callProc frees them on its way out. A pointer
// thus stays readable across a call, but the window may be dead, so code that goes on with it
// looks the handle up again.
int g_procDepth = 0;
std::vector<std::unique_ptr<Window>> g_retired;

LRESULT CALLBACK desktopProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

// Procedures reached through GWL_WNDPROC of the 32-bit calls are handed out as 0xFFFFnnnn handles.
std::vector<WNDPROC> &procTable() {
  static std::vector<WNDPROC> table;
  return table;
}

// Finds the procedure in the table or appends it, and makes a handle of its position counted from
// 1: the first is 0xFFFF0001, the second 0xFFFF0002. The same procedure gets the same handle each
// time. Entries are not removed, so a handle that a program has saved keeps its meaning.
LONG procHandle(WNDPROC proc) {
  auto &table = procTable();
  auto it = std::find(table.begin(), table.end(), proc);
  // Inserting may move the table's storage, so the iterator is taken anew from the result.
  if (it == table.end()) it = table.insert(table.end(), proc);
  return static_cast<LONG>(0xFFFF0000u | static_cast<uint32_t>(it - table.begin() + 1));
}

// Turns a handle from procHandle back into the procedure and returns other values, null included,
// unchanged. An index of 0 or one beyond the table gives nullptr.
WNDPROC resolveProc(WNDPROC proc) {
  const uintptr_t value = reinterpret_cast<uintptr_t>(proc);
  const uintptr_t high = value >> 16;
  // A 32-bit handle widened to 64 bits has two forms: 0xFFFF0001 stays as it is when extended with
  // zeros and becomes 0xFFFFFFFFFFFF0001 when extended by its sign. Both mean index 1.
  if (high == 0xFFFF || high == 0xFFFFFFFFFFFFull) {
    const size_t index = (value & 0xFFFF);
    const auto &table = procTable();
    return index >= 1 && index <= table.size() ? table[index - 1] : nullptr;
  }
  return proc;
}

}  // namespace

HandleStore<Window, HandleKind::Window> &windowStore() {
  // Allocated and never deleted, so lookups made while other static objects are being destroyed
  // still find the store.
  static auto *store = new HandleStore<Window, HandleKind::Window>;
  return *store;
}

// Built on first use and kept from then on. Its parent stays nullptr, which is what ends the walks
// up the tree.
Window *desktop() {
  static Window *d = [] {
    static WindowClass cls;
    cls.name = "#32769";
    cls.proc = desktopProc;
    auto w = std::make_unique<Window>();
    Window *raw = w.get();
    w->cls = &cls;
    w->proc = desktopProc;
    w->style = WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
    // Client and window rectangle are equal and start at 0,0, so the coordinates of top-level
    // windows are screen coordinates.
    w->rect = w->client = RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    // The store takes over the record and leaves w empty, hence the raw pointer taken earlier.
    raw->handle = windowStore().add<HWND>(std::move(w));
    return raw;
  }();
  return d;
}

Window *findWindow(HWND hwnd) {
  Window *w = windowStore().get(hwnd);
  // Windows of other processes live in the same store, and a destroyed record can still be
  // readable, so both are filtered out here.
  return w && !w->remote && !w->destroyed ? w : nullptr;
}

Window *checkWindow(HWND hwnd) {
  Window *w = findWindow(hwnd);
  if (!w) SetLastError(ERROR_INVALID_WINDOW_HANDLE);
  return w;
}

Window *findRemote(HWND hwnd) {
  Window *w = windowStore().get(hwnd);
  return w && w->remote ? w : nullptr;
}

bool isChildStyle(const Window *w) { return (w->style & WS_CHILD) != 0; }
// Goes by the place in the tree and not by style: a WS_CHILD window put on the desktop counts, the
// desktop itself does not.
bool isTopLevel(const Window *w) { return w->parent == desktop(); }

bool isDescendant(const Window *ancestor, const Window *w) {
  for (; w; w = w->parent)
    if (w == ancestor) return true;
  return false;
}

// Returns the desktop for the desktop and nullptr for nullptr.
Window *topLevelOf(Window *w) {
  while (w && w->parent && w->parent != desktop()) w = w->parent;
  return w;
}

// The desktop's own style is not looked at. A chain that ends without reaching the desktop counts
// as not visible.
bool visibleChain(const Window *w) {
  for (; w && w != desktop(); w = w->parent)
    if (!(w->style & WS_VISIBLE)) return false;
  return w != nullptr;
}

// Adds up the client offsets on the way to the desktop: a child client area at 5,5 inside a
// top-level one at 10,30 starts at 15,35 on the screen.
POINT clientOrigin(const Window *w) {
  if (!w->parent) return POINT{w->client.left, w->client.top};
  const POINT p = clientOrigin(w->parent);
  return POINT{p.x + w->client.left, p.y + w->client.top};
}

POINT windowOrigin(const Window *w) {
  if (!w->parent) return POINT{w->rect.left, w->rect.top};
  // A window's rectangle is relative to the parent's client area, so the parent's client origin is
  // the base even for the window's own corner.
  const POINT p = clientOrigin(w->parent);
  return POINT{p.x + w->rect.left, p.y + w->rect.top};
}

RECT screenRect(const Window *w) {
  const POINT o = windowOrigin(w);
  return RECT{o.x, o.y, o.x + width(w->rect), o.y + height(w->rect)};
}

RECT screenClientRect(const Window *w) {
  const POINT o = clientOrigin(w);
  return RECT{o.x, o.y, o.x + width(w->client), o.y + height(w->client)};
}

// Right and bottom edges lie outside, so a point on the border of two adjacent rectangles belongs
// to one of them only.
bool inRect(const RECT &r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

RECT intersect(const RECT &a, const RECT &b) {
  RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
  // Rectangles that merely touch have no common area: 0..10 and 10..20 give left 10 and right 10,
  // which becomes the all-zero rectangle.
  if (r.left >= r.right || r.top >= r.bottom) r = RECT{0, 0, 0, 0};
  return r;
}

bool emptyRect(const RECT &r) { return r.left >= r.right || r.top >= r.bottom; }

RECT offsetRect(RECT r, int dx, int dy) { return RECT{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy}; }

LRESULT callProc(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  proc = resolveProc(proc);
  if (!proc) return 0;
  ++g_procDepth;
  const LRESULT result = proc(hwnd, msg, wParam, lParam);
  // Only the outermost call may free the records. If a window is destroyed in a call at depth 2,
  // the code at depth 1 may still hold its pointer.
  if (--g_procDepth == 0) g_retired.clear();
  return result;
}

LRESULT sendTo(Window *w, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (!w || w->destroyed) return 0;
  return callProc(w->proc, w->handle, msg, wParam, lParam);
}

// With no procedure running nobody needs the record any more, and it is freed when the argument
// goes out of scope.
void retire(std::unique_ptr<Window> w) {
  if (g_procDepth > 0) g_retired.push_back(std::move(w));
}

int copyText(const std::string &text, LPSTR buffer, int max) {
  if (!buffer || max <= 0) return 0;
  // Leaves room for the NUL: with max 5, a text of 14 characters gives 4.
  const int n = std::min(static_cast<int>(text.size()), max - 1);
  std::memcpy(buffer, text.data(), static_cast<size_t>(n));
  buffer[n] = 0;
  return n;
}

namespace {

// An index from 0 up is a byte offset into the window's extra bytes, a negative one names a fixed
// field. In both ranges an unknown index sets ERROR_INVALID_INDEX and gives 0.
LONG_PTR getWord(Window *w, int index, bool wide) {
  if (index >= 0) {
    const size_t size = wide ? sizeof(LONG_PTR) : sizeof(LONG);
    // The whole value has to fit: with 8 extra bytes, a LONG at 4 ends at 8 and is allowed, one at
    // 5 would end at 9.
    if (static_cast<size_t>(index) + size > w->extra.size()) {
      SetLastError(ERROR_INVALID_INDEX);
      return 0;
    }
    if (wide) {
      LONG_PTR v;
      // Copied bytewise because the offset need not be aligned.
      std::memcpy(&v, w->extra.data() + index, size);
      return v;
    }
    LONG v;
    std::memcpy(&v, w->extra.data() + index, size);
    return v;
  }
  switch (index) {
    // A 64-bit pointer does not fit the narrow call, which therefore gets a table handle.
    case GWL_WNDPROC: return wide ? reinterpret_cast<LONG_PTR>(w->proc) : procHandle(w->proc);
    case GWL_HINSTANCE: return reinterpret_cast<LONG_PTR>(w->instance);
    case GWL_HWNDPARENT: return reinterpret_cast<LONG_PTR>(isChildStyle(w) && w->parent ? w->parent->handle : w->owner);
    case GWL_ID: return static_cast<LONG_PTR>(w->id);
    // Passing through LONG extends the sign, so a style with WS_POPUP, the top bit, reads as
    // negative in the wide call too.
    case GWL_STYLE: return static_cast<LONG>(w->style);
    case GWL_EXSTYLE: return static_cast<LONG>(w->exStyle);
    case GWL_USERDATA: return w->userData;
    default: SetLastError(ERROR_INVALID_INDEX); return 0;
  }
}

void changeStyle(Window *w, int index, DWORD value) {
  STYLESTRUCT ss{index == GWL_STYLE ? w->style : w->exStyle, value};
  const HWND h = w->handle;
  // The procedure receives a pointer to ss and may alter styleNew; what it leaves there is stored.
  sendTo(w, WM_STYLECHANGING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&ss));
  // The procedure may have destroyed the window, so the pointer is renewed before the write.
  if (!(w = findWindow(h))) return;
  (index == GWL_STYLE ? w->style : w->exStyle) = ss.styleNew;
  sendTo(w, WM_STYLECHANGED, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&ss));
  if ((w = findWindow(h)) && isTopLevel(w)) publishWindows();
}

LONG_PTR setWord(Window *w, int index, LONG_PTR value, bool wide) {
  // Read before the write because it is the result. For an extra-byte offset out of range this
  // also sets the error, so the check below just returns.
  const LONG_PTR old = getWord(w, index, wide);
  if (index >= 0) {
    const size_t size = wide ? sizeof(LONG_PTR) : sizeof(LONG);
    if (static_cast<size_t>(index) + size > w->extra.size()) return 0;
    if (wide) {
      std::memcpy(w->extra.data() + index, &value, size);
    } else {
      // Narrowed first, so that exactly four bytes change and the neighbouring ones keep their
      // value.
      const LONG v = static_cast<LONG>(value);
      std::memcpy(w->extra.data() + index, &v, size);
    }
    return old;
  }
  switch (index) {
    case GWL_WNDPROC: {
      // The narrow value is extended by its sign and looked up in the table, so the record holds
      // the real procedure. The wide value is stored as given, and callProc resolves it if it is a
      // table handle.
      WNDPROC proc = wide ? reinterpret_cast<WNDPROC>(value)
                          : resolveProc(reinterpret_cast<WNDPROC>(static_cast<LONG_PTR>(static_cast<LONG>(value))));
      // Null or an unknown table handle leaves the current procedure in place.
      if (!proc) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
      }
      w->proc = proc;
      break;
    }
    case GWL_HINSTANCE: w->instance = reinterpret_cast<HINSTANCE>(value); break;
    case GWL_HWNDPARENT:
      // For a child this field is the parent, so the change goes through SetParent, which also
      // moves the window in the tree. Other windows only get a new owner.
      if (isChildStyle(w)) return reinterpret_cast<LONG_PTR>(SetParent(w->handle, reinterpret_cast<HWND>(value)));
      w->owner = reinterpret_cast<HWND>(value);
      publishWindows();
      break;
    case GWL_ID: w->id = static_cast<UINT_PTR>(value); break;
    case GWL_STYLE:
    case GWL_EXSTYLE: changeStyle(w, index, static_cast<DWORD>(value)); break;
    case GWL_USERDATA: w->userData = value; break;
    default: return 0;
  }
  return old;
}

// Builds the one form under which a property is stored and compared. Atom 0x1234 becomes "#4660";
// "Key" and "KEY" both become "key".
std::string propKey(LPCSTR name) {
  if (IS_INTRESOURCE(name)) return "#" + std::to_string(LOWORD(reinterpret_cast<ULONG_PTR>(name)));
  std::string key(name);
  for (char &c : key) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
  return key;
}

}  // namespace
}  // namespace wp::user

using namespace wp::user;

extern "C" {

BOOL WINAPI IsWindow(HWND hwnd) {
  if (findWindow(hwnd)) return TRUE;
  Window *r = findRemote(hwnd);
  // A handle to another process's window can outlive that window, so its existence is checked anew
  // at each call.
  return r && remoteWindowAlive(*r->remote);
}

BOOL WINAPI IsChild(HWND parentH, HWND hwnd) {
  Window *parent = findWindow(parentH), *w = findWindow(hwnd);
  if (!parent || !w || w == parent) return FALSE;
  // Climbs only while the windows have the child style, so a popup is not a child of its owner or
  // of the desktop.
  for (; w && isChildStyle(w); w = w->parent)
    if (w->parent == parent) return TRUE;
  return FALSE;
}

BOOL WINAPI IsWindowVisible(HWND hwnd) {
  // A local window also needs visible parents. For another process's window its own style bit
  // decides.
  if (Window *w = findWindow(hwnd)) return visibleChain(w);
  Window *r = findRemote(hwnd);
  RemoteInfo info;
  return r && remoteWindowInfo(*r->remote, info) && (info.style & WS_VISIBLE);
}

BOOL WINAPI IsWindowEnabled(HWND hwnd) {
  // Looks at the window's own bit alone; a disabled parent makes no difference here.
  if (Window *w = findWindow(hwnd)) return !(w->style & WS_DISABLED);
  Window *r = findRemote(hwnd);
  RemoteInfo info;
  return r && remoteWindowInfo(*r->remote, info) && !(info.style & WS_DISABLED);
}

BOOL WINAPI IsIconic(HWND hwnd) {
  if (Window *w = findWindow(hwnd)) return (w->style & WS_MINIMIZE) != 0;
  Window *r = findRemote(hwnd);
  RemoteInfo info;
  return r && remoteWindowInfo(*r->remote, info) && (info.style & WS_MINIMIZE);
}

BOOL WINAPI IsZoomed(HWND hwnd) {
  if (Window *w = findWindow(hwnd)) return (w->style & WS_MAXIMIZE) != 0;
  Window *r = findRemote(hwnd);
  RemoteInfo info;
  return r && remoteWindowInfo(*r->remote, info) && (info.style & WS_MAXIMIZE);
}

DWORD WINAPI GetWindowThreadProcessId(HWND hwnd, LPDWORD pid) {
  if (findWindow(hwnd)) {
    if (pid) *pid = static_cast<DWORD>(wp::base::processId());
    return uiThreadId();
  }
  if (Window *r = findRemote(hwnd); r && remoteWindowAlive(*r->remote)) {
    if (pid) *pid = static_cast<DWORD>(r->remote->pid);
    // For a window of another process, the process id stands in for the thread id as well.
    return static_cast<DWORD>(r->remote->pid);
  }
  SetLastError(ERROR_INVALID_WINDOW_HANDLE);
  return 0;
}

LONG WINAPI GetWindowLongA(HWND hwnd, int index) {
  Window *w = checkWindow(hwnd);
  return w ? static_cast<LONG>(getWord(w, index, false)) : 0;
}

LONG WINAPI SetWindowLongA(HWND hwnd, int index, LONG value) {
  Window *w = checkWindow(hwnd);
  // The desktop's words can be read but not changed; the attempt returns 0.
  return w && w != desktop() ? static_cast<LONG>(setWord(w, index, value, false)) : 0;
}

LONG_PTR WINAPI GetWindowLongPtrA(HWND hwnd, int index) {
  Window *w = checkWindow(hwnd);
  return w ? getWord(w, index, true) : 0;
}

LONG_PTR WINAPI SetWindowLongPtrA(HWND hwnd, int index, LONG_PTR value) {
  Window *w = checkWindow(hwnd);
  return w && w != desktop() ? setWord(w, index, value, true) : 0;
}

WORD WINAPI GetWindowWord(HWND hwnd, int index) {
  Window *w = checkWindow(hwnd);
  if (!w) return 0;
  // Only extra bytes can be reached this way. With 8 of them, 6 is the last valid index.
  if (index < 0 || static_cast<size_t>(index) + 2 > w->extra.size()) {
    SetLastError(ERROR_INVALID_INDEX);
    return 0;
  }
  WORD v;
  std::memcpy(&v, w->extra.data() + index, 2);
  return v;
}

WORD WINAPI SetWindowWord(HWND hwnd, int index, WORD value) {
  // Also sets the last error for a bad handle or index, so the test below can simply return 0.
  const WORD old = GetWindowWord(hwnd, index);
  Window *w = findWindow(hwnd);
  if (!w || index < 0 || static_cast<size_t>(index) + 2 > w->extra.size()) return 0;
  std::memcpy(w->extra.data() + index, &value, 2);
  return old;
}

LRESULT WINAPI CallWindowProcA(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // Null and unknown table handles give 0. Otherwise the call goes through callProc, so it counts
  // in the depth that keeps destroyed records alive.
  if (!resolveProc(proc)) return 0;
  return callProc(proc, hwnd, msg, wParam, lParam);
}

BOOL WINAPI SetPropA(HWND hwnd, LPCSTR name, HANDLE data) {
  Window *w = checkWindow(hwnd);
  if (!w) return FALSE;
  if (!name) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const std::string key = propKey(name);
  // An existing entry is overwritten, so there is at most one for each key.
  for (auto &p : w->props)
    if (p.first == key) {
      p.second = data;
      return TRUE;
    }
  w->props.emplace_back(key, data);
  return TRUE;
}

// A missing property and one that holds a null value give the same answer.
HANDLE WINAPI GetPropA(HWND hwnd, LPCSTR name) {
  Window *w = findWindow(hwnd);
  if (!w || !name) return nullptr;
  const std::string key = propKey(name);
  for (auto &p : w->props)
    if (p.first == key) return p.second;
  return nullptr;
}

HANDLE WINAPI RemovePropA(HWND hwnd, LPCSTR name) {
  Window *w = findWindow(hwnd);
  if (!w || !name) return nullptr;
  const std::string key = propKey(name);
  for (auto it = w->props.begin(); it != w->props.end(); ++it)
    if (it->first == key) {
      // Taken out before erase destroys the entry. The value goes back to the caller; nothing is
      // released here.
      HANDLE data = it->second;
      w->props.erase(it);
      return data;
    }
  return nullptr;
}

BOOL WINAPI SetWindowTextA(HWND hwnd, LPCSTR text) {
  Window *w = checkWindow(hwnd);
  if (!w) return FALSE;
  // Sent as a message, so a subclassed procedure can see or change the text. Null is sent as an
  // empty text.
  return sendTo(w, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : "")) != 0;
}

int WINAPI GetWindowTextA(HWND hwnd, LPSTR buffer, int max) {
  if (!buffer || max <= 0) return 0;
  // Terminated first, so the caller finds an empty string if the handle is bad or the procedure
  // writes nothing.
  buffer[0] = 0;
  if (Window *w = findWindow(hwnd))
    return static_cast<int>(sendTo(w, WM_GETTEXT, static_cast<WPARAM>(max), reinterpret_cast<LPARAM>(buffer)));
  Window *r = findRemote(hwnd);
  RemoteInfo info;
  if (!r || !remoteWindowInfo(*r->remote, info)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  // No message goes to the other process; the title comes from the window information it provides.
  return copyText(info.title, buffer, max);
}

int WINAPI GetWindowTextLengthA(HWND hwnd) {
  // The procedure decides the length, just as it supplies the text for GetWindowTextA.
  if (Window *w = findWindow(hwnd)) return static_cast<int>(sendTo(w, WM_GETTEXTLENGTH, 0, 0));
  Window *r = findRemote(hwnd);
  RemoteInfo info;
  if (!r || !remoteWindowInfo(*r->remote, info)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  return static_cast<int>(info.title.size());
}

}  // extern "C"
