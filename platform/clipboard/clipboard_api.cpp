// The clipboard calls. One process at a time has the clipboard open (a lock file beside the store); the open
// session works on a copy of the store, read when first needed (a session that empties the clipboard first never
// reads it), that CloseClipboard writes back when it changed.
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

#include "base/handle_table.h"
#include "clipboard/display_bridge.h"
#include "clipboard/objects.h"
#include "clipboard/store.h"
#include "user/internal.h"
#include "user/window.h"
#include "winport/base.h"
#include "winport/clipboard.h"
#include "winport/user.h"

namespace wp::clipboard {
namespace {

// Synthesised formats: the other form of a picture the clipboard holds.
UINT counterpart(UINT format) {
  if (format == CF_DIB) return CF_BITMAP;
  if (format == CF_BITMAP) return CF_DIB;
  return 0;
}

struct Session {
  bool open = false;
  HWND window = nullptr;
  int lockFd = -1;
  bool changed = false;
  bool read = false;  // the store has been read or emptied
  Store store;
  std::map<UINT, HANDLE> given;  // handles GetClipboardData gave, freed when the clipboard is next opened
  std::map<UINT, HANDLE> taken;  // handles SetClipboardData took, freed when they leave the clipboard
};

std::mutex g_mutex;
Session g_session;

void releaseAll(std::map<UINT, HANDLE> &handles) {
  for (auto &[format, h] : handles) release(format, h);
  handles.clear();
}

bool takeOpenLock(Session &s) {
  const std::string path = storePath();
  if (path.empty()) {
    SetLastError(ERROR_ACCESS_DENIED);
    return false;
  }
  const int fd = ::open((path + ".open").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) {
    SetLastError(ERROR_ACCESS_DENIED);
    return false;
  }
  while (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    close(fd);
    SetLastError(ERROR_ACCESS_DENIED);
    return false;
  }
  s.lockFd = fd;
  return true;
}

bool requireOpen(const Session &s) {
  if (s.open) return true;
  SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
  return false;
}

// The open session's store, read when first asked for.
Store &sessionStore(Session &s) {
  if (!s.read) s.store = readStore();
  s.read = true;
  return s.store;
}

// The store an inquiry sees: the open session's; else, while another program of the display holds the clipboard,
// the formats it offers (without their data, which comes in when the clipboard is opened); else the store on disk.
// The last two are made in `disk`.
const Store &current(Session &s, Store &disk) {
  if (s.open) return sessionStore(s);
  std::vector<UINT> offered;
  if (displayBridge().foreignFormats && displayBridge().foreignFormats(offered)) {
    disk = Store{};
    for (const UINT format : offered) disk.put(format, std::string());
    return disk;
  }
  disk = readStore();
  return disk;
}

bool available(const Store &store, UINT format) {
  return format != 0 && (store.find(format) || (counterpart(format) && store.find(counterpart(format))));
}

// The formats in order: those set, then the synthesised ones.
std::vector<UINT> formatsOf(const Store &store) {
  std::vector<UINT> list;
  for (const Entry &e : store.entries) list.push_back(e.format);
  for (const Entry &e : store.entries)
    if (const UINT other = counterpart(e.format); other && !store.find(other)) list.push_back(other);
  return list;
}

bool processRuns(uint32_t pid) { return pid != 0 && (kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM); }

}  // namespace
}  // namespace wp::clipboard

using namespace wp::clipboard;

extern "C" BOOL WINAPI OpenClipboard(HWND hWndNewOwner) {
  if (hWndNewOwner && !IsWindow(hWndNewOwner)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  std::lock_guard<std::mutex> lock(g_mutex);
  Session &s = g_session;
  if (s.open) {
    if (s.window == hWndNewOwner) return TRUE;
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  if (!takeOpenLock(s)) return FALSE;
  if (displayBridge().importForeign) displayBridge().importForeign();
  releaseAll(s.given);
  s.open = true;
  s.window = hWndNewOwner;
  s.changed = false;
  s.read = false;
  return TRUE;
}

extern "C" BOOL WINAPI CloseClipboard(void) {
  std::lock_guard<std::mutex> lock(g_mutex);
  Session &s = g_session;
  if (!requireOpen(s)) return FALSE;
  const bool written = !s.changed || writeStore(s.store);
  if (!written) winport_log("Clipboard: the store cannot be written (error %u)", static_cast<unsigned>(GetLastError()));
  if (written && s.changed && displayBridge().storeWritten) displayBridge().storeWritten();
  s.open = false;
  s.window = nullptr;
  s.store = Store{};
  s.read = false;
  close(s.lockFd);
  s.lockFd = -1;
  return written ? TRUE : FALSE;
}

extern "C" BOOL WINAPI EmptyClipboard(void) {
  std::lock_guard<std::mutex> lock(g_mutex);
  Session &s = g_session;
  if (!requireOpen(s)) return FALSE;
  releaseAll(s.taken);
  s.store = Store{};
  s.read = true;
  if (wp::user::Window *remote = s.window ? wp::user::findRemote(s.window) : nullptr) {
    s.store.ownerWindow = remote->remote->id;
    s.store.ownerProcess = static_cast<uint32_t>(remote->remote->pid);
  } else {
    s.store.ownerWindow = wp::handleId(s.window);
    s.store.ownerProcess = s.window ? static_cast<uint32_t>(getpid()) : 0;
  }
  s.changed = true;
  return TRUE;
}

extern "C" HANDLE WINAPI SetClipboardData(UINT uFormat, HANDLE hMem) {
  std::lock_guard<std::mutex> lock(g_mutex);
  Session &s = g_session;
  if (!requireOpen(s)) return nullptr;
  if (uFormat == 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  if (!hMem) {
    winport_log("Clipboard: delayed rendering of format %u is not offered", uFormat);
    SetLastError(ERROR_NOT_SUPPORTED);
    return nullptr;
  }
  std::string bytes;
  if (!bytesOf(uFormat, hMem, bytes)) return nullptr;
  sessionStore(s).put(uFormat, std::move(bytes));
  // A set picture replaces the form that would have been made from its counterpart.
  if (const UINT other = counterpart(uFormat); other && s.given.count(other)) {
    release(other, s.given[other]);
    s.given.erase(other);
  }
  if (auto old = s.taken.find(uFormat); old != s.taken.end() && old->second != hMem) release(uFormat, old->second);
  s.taken[uFormat] = hMem;
  s.changed = true;
  return hMem;
}

extern "C" HANDLE WINAPI GetClipboardData(UINT uFormat) {
  std::lock_guard<std::mutex> lock(g_mutex);
  Session &s = g_session;
  if (!requireOpen(s)) return nullptr;
  if (auto it = s.given.find(uFormat); it != s.given.end()) return it->second;
  const Store &store = sessionStore(s);
  const Entry *e = store.find(uFormat);
  if (!e && counterpart(uFormat)) e = store.find(counterpart(uFormat));
  if (!e) {
    SetLastError(ERROR_NOT_FOUND);
    return nullptr;
  }
  const HANDLE h = handleFor(uFormat, e->bytes);
  if (!h) {
    winport_log("Clipboard: the data of format %u cannot be given", uFormat);
    SetLastError(ERROR_INVALID_DATA);
    return nullptr;
  }
  s.given[uFormat] = h;
  return h;
}

extern "C" BOOL WINAPI IsClipboardFormatAvailable(UINT format) {
  std::lock_guard<std::mutex> lock(g_mutex);
  Store disk;
  return available(current(g_session, disk), format) ? TRUE : FALSE;
}

extern "C" int WINAPI CountClipboardFormats(void) {
  std::lock_guard<std::mutex> lock(g_mutex);
  Store disk;
  return static_cast<int>(formatsOf(current(g_session, disk)).size());
}

extern "C" UINT WINAPI EnumClipboardFormats(UINT format) {
  std::lock_guard<std::mutex> lock(g_mutex);
  Session &s = g_session;
  if (!requireOpen(s)) return 0;
  const std::vector<UINT> list = formatsOf(sessionStore(s));
  SetLastError(ERROR_SUCCESS);
  if (format == 0) return list.empty() ? 0 : list.front();
  for (size_t i = 0; i + 1 < list.size(); ++i)
    if (list[i] == format) return list[i + 1];
  return 0;
}

extern "C" HWND WINAPI GetClipboardOwner(void) {
  std::lock_guard<std::mutex> lock(g_mutex);
  Store disk;
  const Store &store = current(g_session, disk);
  if (store.ownerWindow == 0 || !processRuns(store.ownerProcess)) return nullptr;
  const HWND owner = wp::user::handleForRemote(static_cast<pid_t>(store.ownerProcess), store.ownerWindow);
  return IsWindow(owner) ? owner : nullptr;
}

extern "C" HWND WINAPI GetOpenClipboardWindow(void) {
  std::lock_guard<std::mutex> lock(g_mutex);
  return g_session.open ? g_session.window : nullptr;
}
