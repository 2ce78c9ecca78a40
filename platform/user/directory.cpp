// The user's window directory: each process lists its top-level windows in "windows-<pid>" in the runtime folder,
// holds a lock on "alive-<pid>" for its lifetime, and answers calls on its windows on "windows-<pid>.sock"
// (served from its message loop). Other processes read the lists to find windows and connect to act on them.
// The foreground window of the user's session is recorded in "foreground".
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <sstream>

#include "base/atomic_file.h"
#include "base/folder_stamp.h"
#include "base/peer_wait.h"
#include "base/process_ids.h"
#include "user/cross_process_messages.h"
#include "user/descriptors.h"
#include "user/internal.h"
#include "user/publish_batch.h"
#include "user/runtime_folder.h"
#include "user/sweep_timer.h"
#include "winport/base.h"
#include "winport/input.h"

namespace wp::user {
namespace {

struct Directory {
  std::string folder;
  bool serving = false;
  int aliveFd = -1;
  int listenFd = -1;
  std::string published;
  int batches = 0;    // open PublishBatch scopes
  bool held = false;  // a change waits for the end of the batches
  std::map<std::pair<pid_t, uint32_t>, HWND> proxies;
};

Directory &dir() {
  static Directory *d = new Directory;
  return *d;
}

std::string pathFor(const std::string &folder, const char *prefix, pid_t pid, const char *suffix = "") {
  return folder + "/" + prefix + std::to_string(pid) + suffix;
}

// Texts are written with %XX escapes for '%', tab, CR and LF, so a line holds one window.
std::string escape(const std::string &s) {
  std::string out;
  for (unsigned char c : s) {
    if (c == '%' || c == '\t' || c == '\n' || c == '\r') {
      char buf[4];
      std::snprintf(buf, sizeof buf, "%%%02X", c);
      out += buf;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

std::string unescape(const std::string &s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '%' && i + 2 < s.size()) {
      out += static_cast<char>(std::strtol(s.substr(i + 1, 2).c_str(), nullptr, 16));
      i += 2;
    } else {
      out += s[i];
    }
  }
  return out;
}

void removeFiles(const std::string &folder, pid_t pid) {
  unlink(pathFor(folder, "windows-", pid).c_str());
  unlink(pathFor(folder, "windows-", pid, ".sock").c_str());
  unlink(pathFor(folder, "alive-", pid).c_str());
}

void cleanUpAtExit() {
  Directory &d = dir();
  if (d.serving) removeFiles(d.folder, base::processId());
}

bool processAlive(const std::string &folder, pid_t pid) {
  const int fd = open(pathFor(folder, "alive-", pid).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool locked = flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  close(fd);
  if (!locked) removeFiles(folder, pid);
  return locked;
}

bool readList(const std::string &folder, pid_t pid, std::vector<RemoteInfo> &out) {
  std::string bytes;
  int error;
  if (readWholeFile(pathFor(folder, "windows-", pid), bytes, error) != FileRead::Read) return false;
  std::istringstream in(bytes);
  std::string line;
  while (std::getline(in, line)) {
    std::vector<std::string> f;
    size_t start = 0;
    for (size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
      f.push_back(line.substr(start, tab - start));
    f.push_back(line.substr(start));
    if (f.size() != 7) continue;
    RemoteInfo info;
    info.pid = pid;
    info.id = static_cast<uint32_t>(std::strtoul(f[0].c_str(), nullptr, 10));
    info.style = static_cast<DWORD>(std::strtoul(f[1].c_str(), nullptr, 16));
    info.exStyle = static_cast<DWORD>(std::strtoul(f[2].c_str(), nullptr, 16));
    info.owner = static_cast<uint32_t>(std::strtoul(f[3].c_str(), nullptr, 10));
    info.lastActivePopup = static_cast<uint32_t>(std::strtoul(f[4].c_str(), nullptr, 10));
    info.className = unescape(f[5]);
    info.title = unescape(f[6]);
    out.push_back(info);
  }
  return true;
}

bool peerIsUser(int fd) {
  ucred cred{};
  socklen_t len = sizeof cred;
  return getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) == 0 && cred.uid == base::userId();
}

bool readAll(int fd, void *data, size_t size) {
  auto *p = static_cast<char *>(data);
  while (size > 0) {
    const ssize_t n = recv(fd, p, size, MSG_WAITALL);
    if (n <= 0) {
      if (n < 0 && errno == EINTR) continue;
      return false;
    }
    p += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

WindowReply serve(const WindowRequest &r) {
  WindowReply reply{0, 1, 0};
  const HWND h = makeHandle<HWND>(r.id);
  Window *w = findWindow(h);
  if (!w || !isTopLevel(w)) return WindowReply{0, 0, ERROR_INVALID_WINDOW_HANDLE};
  const auto op = static_cast<RemoteOp>(r.op);
  if ((op == RemoteOp::Post || op == RemoteOp::Send) && !messageCrossesTo(*w, r.msg)) {
    winport_log(
        "window directory: message 0x%X from another process to window %u is refused: its parameters may "
        "point into the caller's memory",
        r.msg, r.id);
    return WindowReply{0, 0, ERROR_MESSAGE_SYNC_ONLY};
  }
  SetLastError(0);
  switch (op) {
    case RemoteOp::Show: reply.result = ShowWindow(h, static_cast<int>(r.msg)); break;
    case RemoteOp::SetForeground: reply.result = SetForegroundWindow(h); break;
    case RemoteOp::BringToTop: reply.result = BringWindowToTop(h); break;
    case RemoteOp::Post:
      reply.result = PostMessageA(h, r.msg, static_cast<WPARAM>(r.wParam), static_cast<LPARAM>(r.lParam));
      break;
    case RemoteOp::Send:
      enterCrossSend();
      reply.result = SendMessageA(h, r.msg, static_cast<WPARAM>(r.wParam), static_cast<LPARAM>(r.lParam));
      leaveCrossSend();
      break;
    default: return WindowReply{0, 0, ERROR_INVALID_FUNCTION};
  }
  reply.error = GetLastError();
  return reply;
}

// A caller's connection whose request is still coming: it is read as its bytes arrive, never waited on, so no peer
// holds the loop; one that sends nothing whole within kRequestWait is let go. Past kMaxCallers, the callers whose
// requests came whole meanwhile are served first, and only then the one waiting longest makes room: a flood of
// connections that send nothing cannot push out a request that came.
struct Caller {
  int fd;
  DWORD since;
  WindowRequest request;
  size_t got = 0;
};

constexpr DWORD kRequestWait = 5000;
constexpr size_t kMaxCallers = 64;

std::vector<Caller> &callers() {
  static auto *list = new std::vector<Caller>;
  return *list;
}

// Closes the caller's connection; the caller after it.
std::vector<Caller>::iterator letGo(std::vector<Caller>::iterator at, const char *why) {
  winport_log("window directory: a caller's connection is closed, %s", why);
  removeWaitDescriptor(at->fd);
  close(at->fd);
  return callers().erase(at);
}

void sweepCallers();

SweepTimer &callerSweep() {
  static auto *timer = new SweepTimer(1000, true, sweepCallers);
  return *timer;
}

void sweepCallers() {
  auto &list = callers();
  for (auto at = list.begin(); at != list.end();) {
    if (GetTickCount() - at->since < kRequestWait) {
      ++at;
      continue;
    }
    at = letGo(at, "its request did not come whole in time");
  }
  if (list.empty()) callerSweep().disarm();
}

enum class Arrival { Coming, Whole, Left };

// Takes what the caller has sent so far, without waiting.
Arrival takeArrived(Caller &c) {
  const ssize_t n = recv(c.fd, reinterpret_cast<char *>(&c.request) + c.got, sizeof c.request - c.got, MSG_DONTWAIT);
  if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return Arrival::Coming;
  if (n <= 0) return Arrival::Left;
  c.got += static_cast<size_t>(n);
  return c.got < sizeof c.request ? Arrival::Coming : Arrival::Whole;
}

// Carries out a whole request, taken off the list, and answers it on its connection, which is then closed.
void answer(int fd, const WindowRequest &request) {
  const WindowReply reply = serve(request);
  publishHeldWindows();  // the caller may look at the window once it has the reply
  // The reply is far smaller than an empty socket's buffer: it goes at once, or the caller has gone.
  [[maybe_unused]] const ssize_t sent = send(fd, &reply, sizeof reply, MSG_NOSIGNAL | MSG_DONTWAIT);
  close(fd);
}

// Takes the caller off the list, to be answered.
Caller takeOff(std::vector<Caller>::iterator at) {
  const Caller caller = *at;
  removeWaitDescriptor(caller.fd);
  callers().erase(at);
  return caller;
}

void onConnection(int fd, short) {
  auto &list = callers();
  const auto at = std::find_if(list.begin(), list.end(), [fd](const Caller &c) { return c.fd == fd; });
  if (at == list.end()) {
    removeWaitDescriptor(fd);
    return;
  }
  switch (takeArrived(*at)) {
    case Arrival::Coming: return;
    case Arrival::Left: letGo(at, "the caller left before its request was whole"); return;
    case Arrival::Whole: {
      const Caller caller = takeOff(at);
      answer(caller.fd, caller.request);
    }
  }
}

// Room for one more caller (or descriptor): the requests that came whole are answered and the callers that left
// let go; when that freed nothing, or the list is full again, the caller waiting longest is let go.
void makeRoom() {
  auto &list = callers();
  std::vector<pollfd> fds;
  for (const Caller &c : list) fds.push_back(pollfd{c.fd, POLLIN, 0});
  if (poll(fds.data(), fds.size(), 0) < 0) fds.clear();
  std::vector<Caller> whole;
  bool freed = false;
  for (const pollfd &p : fds) {
    if (!p.revents) continue;
    const auto at = std::find_if(list.begin(), list.end(), [&p](const Caller &c) { return c.fd == p.fd; });
    if (at == list.end()) continue;
    const Arrival arrival = takeArrived(*at);
    if (arrival == Arrival::Whole) whole.push_back(takeOff(at));
    if (arrival == Arrival::Left) letGo(at, "the caller left before its request was whole");
    freed |= arrival != Arrival::Coming;
  }
  for (const Caller &c : whole) answer(c.fd, c.request);
  if ((!freed || list.size() >= kMaxCallers) && !list.empty()) letGo(list.begin(), "to make room for a new one");
}

void onListen(int fd, short) {
  for (;;) {
    int c = accept4(fd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if ((c >= 0 && callers().size() >= kMaxCallers) || (c < 0 && (errno == EMFILE || errno == ENFILE))) {
      if (callers().empty()) return;
      makeRoom();
      if (c < 0) continue;
    }
    if (c < 0) return;
    if (!peerIsUser(c)) {
      close(c);
      continue;
    }
    callers().push_back(Caller{c, GetTickCount(), WindowRequest{}});
    addSendServiceDescriptor(c, POLLIN, onConnection);
    callerSweep().arm();
  }
}

sockaddr_un socketAddress(const std::string &path, bool &fits) {
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  fits = path.size() < sizeof addr.sun_path;
  if (fits) std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
  return addr;
}

// Starts serving this process's windows; false when the runtime folder is not usable.
bool startServing() {
  Directory &d = dir();
  if (d.serving) return true;
  d.folder = runtimeFolder();
  if (d.folder.empty()) return false;
  const pid_t pid = base::processId();
  d.aliveFd = open(pathFor(d.folder, "alive-", pid).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (d.aliveFd < 0 || flock(d.aliveFd, LOCK_EX | LOCK_NB) != 0) return false;
  const std::string sock = pathFor(d.folder, "windows-", pid, ".sock");
  bool fits;
  const sockaddr_un addr = socketAddress(sock, fits);
  d.listenFd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  unlink(sock.c_str());
  if (!fits || d.listenFd < 0 || bind(d.listenFd, reinterpret_cast<const sockaddr *>(&addr), sizeof addr) != 0 ||
      listen(d.listenFd, 16) != 0)
    return false;
  addSendServiceDescriptor(d.listenFd, POLLIN, onListen);
  d.serving = true;
  std::atexit(cleanUpAtExit);
  return true;
}

// The window lists of the other processes, read again only when the folder changed since the last look; whether
// each listing process still runs is asked at every look, on its lock file held open.
struct PeerList {
  int aliveFd = -1;
  std::vector<RemoteInfo> windows;
};

struct ListCache {
  std::string folder;
  FolderStamp stamp;
  std::map<pid_t, PeerList> peers;

  void clear() {
    for (auto &[pid, peer] : peers) close(peer.aliveFd);
    peers.clear();
  }
};

ListCache &listCache() {
  static ListCache *cache = new ListCache;
  return *cache;
}

// Whether the process holding the lock file open as `fd` still runs: a lock that can be taken was left by a
// process that ended.
bool holdsLock(int fd) {
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) return errno == EWOULDBLOCK;
  flock(fd, LOCK_UN);
  return false;
}

void rescan(ListCache &cache) {
  cache.clear();
  DIR *dirp = opendir(cache.folder.c_str());
  if (!dirp) return;
  std::vector<pid_t> pids;
  while (dirent *e = readdir(dirp)) {
    const char *name = e->d_name;
    if (std::strncmp(name, "windows-", 8) != 0 || std::strchr(name, '.')) continue;
    char *end;
    const long pid = std::strtol(name + 8, &end, 10);
    if (*end || pid <= 0 || pid == base::processId()) continue;
    pids.push_back(static_cast<pid_t>(pid));
  }
  closedir(dirp);
  for (pid_t pid : pids) {
    PeerList peer;
    peer.aliveFd = open(pathFor(cache.folder, "alive-", pid).c_str(), O_RDONLY | O_CLOEXEC);
    if (peer.aliveFd < 0) continue;
    const bool alive = holdsLock(peer.aliveFd);
    if (alive && readList(cache.folder, pid, peer.windows)) {
      cache.peers.emplace(pid, std::move(peer));
      continue;
    }
    close(peer.aliveFd);
    if (!alive) removeFiles(cache.folder, pid);
  }
}

// The running processes' window lists, by process.
const std::map<pid_t, PeerList> &peerLists() {
  ListCache &cache = listCache();
  struct stat st;
  const std::string folder = runtimeFolder(st);  // a trusted folder is no link: its lstat is its stat
  if (folder.empty()) {
    cache.clear();
    cache.folder.clear();
    return cache.peers;
  }
  const FolderStamp stamp = FolderStamp::of(st);
  if (folder != cache.folder || !stamp.keeps(cache.stamp)) {
    cache.folder = folder;
    cache.stamp = stamp;
    rescan(cache);
    return cache.peers;
  }
  for (auto peer = cache.peers.begin(); peer != cache.peers.end();) {
    if (holdsLock(peer->second.aliveFd)) {
      ++peer;
      continue;
    }
    close(peer->second.aliveFd);
    removeFiles(folder, peer->first);
    cache.stamp = FolderStamp{};  // the removal changed the folder
    peer = cache.peers.erase(peer);
  }
  return cache.peers;
}

}  // namespace

void publishWindows() {
  Directory &d = dir();
  if (d.batches > 0) {
    d.held = true;
    return;
  }
  d.held = false;
  std::string text;
  for (Window *t : desktop()->children) {
    char head[96];
    std::snprintf(head, sizeof head, "%u\t%X\t%X\t%u\t%u\t", handleId(t->handle), t->style, t->exStyle,
                  handleId(t->owner), handleId(t->lastActivePopup));
    text += head + escape(t->cls->name) + "\t" + escape(t->text) + "\n";
  }
  if (text == d.published) return;
  if (!startServing()) return;
  if (replaceFile(pathFor(d.folder, "windows-", base::processId()), text, 0600, Persistence::Session) == 0)
    d.published = text;
}

PublishBatch::PublishBatch() { ++dir().batches; }

PublishBatch::~PublishBatch() {
  if (--dir().batches == 0) publishHeldWindows();
}

void publishHeldWindows() {
  Directory &d = dir();
  if (!d.held) return;
  const int batches = d.batches;
  d.batches = 0;
  publishWindows();
  d.batches = batches;
}

std::vector<RemoteInfo> remoteTopLevels() {
  std::vector<RemoteInfo> out;
  for (const auto &[pid, peer] : peerLists()) out.insert(out.end(), peer.windows.begin(), peer.windows.end());
  return out;
}

bool remoteWindowInfo(const RemoteRef &ref, RemoteInfo &info) {
  const std::map<pid_t, PeerList> &peers = peerLists();
  const auto peer = peers.find(ref.pid);
  if (peer == peers.end()) return false;
  for (const RemoteInfo &r : peer->second.windows)
    if (r.id == ref.id) {
      info = r;
      return true;
    }
  return false;
}

bool remoteWindowAlive(const RemoteRef &ref) {
  RemoteInfo info;
  return remoteWindowInfo(ref, info);
}

HWND handleForRemote(pid_t pid, uint32_t id) {
  if (pid == base::processId()) return makeHandle<HWND>(id);
  Directory &d = dir();
  auto key = std::make_pair(pid, id);
  if (auto it = d.proxies.find(key); it != d.proxies.end()) return it->second;
  auto w = std::make_unique<Window>();
  w->remote = std::make_unique<RemoteRef>(RemoteRef{pid, id});
  Window *raw = w.get();
  const HWND h = windowStore().add<HWND>(std::move(w));
  raw->handle = h;
  d.proxies[key] = h;
  return h;
}

bool remoteCall(const RemoteRef &ref, RemoteOp op, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT &result) {
  result = 0;
  if ((op == RemoteOp::Post || op == RemoteOp::Send) && !messageCrossesByValue(msg)) {
    SetLastError(ERROR_MESSAGE_SYNC_ONLY);
    return false;
  }
  const std::string folder = runtimeFolder();
  bool fits;
  const sockaddr_un addr = socketAddress(pathFor(folder, "windows-", ref.pid, ".sock"), fits);
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (folder.empty() || !fits || fd < 0 || !remoteWindowAlive(ref) ||
      connect(fd, reinterpret_cast<const sockaddr *>(&addr), sizeof addr) != 0) {
    if (fd >= 0) close(fd);
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return false;
  }
  const WindowRequest request{static_cast<uint32_t>(op),   ref.id, msg, 0, static_cast<uint64_t>(wParam),
                              static_cast<int64_t>(lParam)};
  if (send(fd, &request, sizeof request, MSG_NOSIGNAL) != static_cast<ssize_t>(sizeof request)) {
    close(fd);
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return false;
  }
  if (op == RemoteOp::Post) {
    close(fd);
    return true;
  }
  // Wait for the answer, serving calls other processes make on this process's windows meanwhile. A change of a
  // window's place or state waits at most the peer wait: the owner carries it out when it answers again.
  const bool bounded = op != RemoteOp::Send;
  const DWORD deadline = GetTickCount() + base::peerWait();
  auto left = [deadline] { return std::max<int32_t>(static_cast<int32_t>(deadline - GetTickCount()), 0); };
  while (!pollDescriptors(bounded ? left() : -1, fd, true)) {
    if (bounded && left() == 0) {
      close(fd);
      SetLastError(ERROR_TIMEOUT);
      return false;
    }
  }
  WindowReply reply{};
  const bool answered = readAll(fd, &reply, sizeof reply);
  close(fd);
  if (!answered) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return false;
  }
  result = static_cast<LRESULT>(reply.result);
  if (!reply.ok || reply.error) SetLastError(reply.error);
  return reply.ok != 0;
}

void claimForeground(HWND hwnd) {
  if (!startServing()) return;
  const std::string text = std::to_string(base::processId()) + " " + std::to_string(handleId(hwnd)) + "\n";
  const std::string path = dir().folder + "/foreground";
  // A window that holds the foreground already (a plot activating its document again) leaves the record as it is.
  std::string current;
  int error = 0;
  if (readWholeFile(path, current, error) == FileRead::Read && current == text) return;
  replaceFile(path, text, 0600, Persistence::Session);
}

bool foregroundRecord(pid_t &pid, uint32_t &id) {
  const std::string folder = runtimeFolder();
  if (folder.empty()) return false;
  std::string bytes;
  int error;
  if (readWholeFile(folder + "/foreground", bytes, error) != FileRead::Read) return false;
  long p = 0;
  unsigned long i = 0;
  if (std::sscanf(bytes.c_str(), "%ld %lu", &p, &i) != 2 || p <= 0) return false;
  pid = static_cast<pid_t>(p);
  id = static_cast<uint32_t>(i);
  return pid == base::processId() || processAlive(folder, pid);
}

}  // namespace wp::user
