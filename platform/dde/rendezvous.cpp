/*
 * Lets servers and clients of one user meet through files in a common folder. A Listener binds a
 * socket there and publishes its services in a names file beside it; findEndpoints matches a
 * service against those files, using a scan kept until the folder changes, and connectEndpoint
 * connects to a socket so found. Destroying the Listener removes both files, and connectEndpoint
 * clears away those of a process that has ended.
 */
#include "dde/rendezvous.h"

#include <dirent.h>
#include <signal.h>
#include <strings.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <sstream>

#include "base/atomic_file.h"
#include "base/folder_stamp.h"
#include "base/process_ids.h"
#include "dde/channel.h"
#include "user/runtime_folder.h"

namespace wp::dde {
namespace {

// A path that does not fit sun_path with its terminating null is refused rather than cut, since a
// cut path would name another file.
bool socketAddress(const std::string &path, sockaddr_un &addr) {
  addr = sockaddr_un{};
  addr.sun_family = AF_UNIX;
  if (path.size() >= sizeof addr.sun_path) return false;
  std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
  return true;
}

// A file that cannot be read gives no names, and findEndpoints then leaves its server out even
// when asked for every service.
std::vector<std::string> readNames(const std::string &path) {
  std::vector<std::string> names;
  std::string bytes;
  int error;
  if (readWholeFile(path, bytes, error) != FileRead::Read) return names;
  std::istringstream in(bytes);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) names.push_back(line);
  return names;
}

// The folder found trusted last. The same folder (device and inode), still this user's own and closed to others,
// is trusted again from its own status alone: whatever path led to it, nobody else can reach into it.
struct Trusted {
  std::mutex mutex;
  std::string folder;
  dev_t device = 0;
  ino_t inode = 0;
};

Trusted &lastTrusted() {
  static Trusted *t = new Trusted;
  return *t;
}

// The folder, made when missing; empty when it cannot be made or trusted. `st` gets its status.
std::string ddeFolder(struct stat &st) {
  Trusted &last = lastTrusted();
  const std::string known = user::runtimeFolderPath() + "/dde";
  {
    const std::lock_guard<std::mutex> lock(last.mutex);
    if (known == last.folder && user::trustedFolder(known, st) && st.st_dev == last.device && st.st_ino == last.inode)
      return known;
  }
  const std::string runtime = user::runtimeFolder();
  if (runtime.empty()) return {};
  const std::string folder = runtime + "/dde";
  // Another process may make the folder between the first check and mkdir, so EEXIST is no
  // failure; the second check judges whatever is there and fills `st`.
  if (!user::trustedFolder(folder, st) &&
      ((mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) || !user::trustedFolder(folder, st)))
    return {};
  const std::lock_guard<std::mutex> lock(last.mutex);
  last.folder = folder;
  last.device = st.st_dev;
  last.inode = st.st_ino;
  return folder;
}

// What the last look into the folder found: each serving instance with its services. Names files are only ever
// replaced (a new file renamed into place) or removed.
struct Scan {
  std::string folder;
  FolderStamp stamp;
  std::vector<std::pair<Endpoint, std::vector<std::string>>> servers;
};

Scan &lastScan() {
  static Scan *scan = new Scan;
  return *scan;
}

// The result refers to the one kept scan, which a later call may overwrite.
const Scan &scanFolder() {
  Scan &scan = lastScan();
  struct stat st;
  const std::string folder = ddeFolder(st);
  const FolderStamp stamp = folder.empty() ? FolderStamp{} : FolderStamp::of(st);
  if (!folder.empty() && folder == scan.folder && stamp.keeps(scan.stamp)) return scan;
  // The stamp was taken before the folder is read, so a change made during the reading is not
  // hidden behind a newer stamp.
  scan = Scan{folder, stamp, {}};
  DIR *dir = folder.empty() ? nullptr : opendir(folder.c_str());
  if (!dir) return scan;
  while (dirent *e = readdir(dir)) {
    long pid;
    unsigned long instance;
    int end = 0;
    // sscanf returns 2 even when the text after the numbers differs, so `end` decides:
    // "12-3.names" sets it to 10, the name's end; "12-3.sock" leaves it 0, and "12-3.names.tmp"
    // has a '.' at 10, so both are skipped.
    if (std::sscanf(e->d_name, "%ld-%lu.names%n", &pid, &instance, &end) != 2 || e->d_name[end] != '\0' || pid <= 0)
      continue;
    const std::string base = folder + "/" + std::to_string(pid) + "-" + std::to_string(instance);
    scan.servers.emplace_back(Endpoint{base + ".sock", static_cast<pid_t>(pid), static_cast<DWORD>(instance)},
                              readNames(base + ".names"));
  }
  closedir(dir);
  return scan;
}

}  // namespace

std::string ddeFolder() {
  struct stat st;
  return ddeFolder(st);
}

std::unique_ptr<Listener> Listener::open(DWORD instance) {
  const std::string folder = ddeFolder();
  if (folder.empty()) return nullptr;
  const std::string base = folder + "/" + std::to_string(base::processId()) + "-" + std::to_string(instance);
  const std::string path = base + ".sock";
  sockaddr_un addr;
  if (!socketAddress(path, addr)) return nullptr;
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return nullptr;
  // bind fails on a path that exists, such as a socket left by an ended process that had the same
  // id.
  unlink(path.c_str());
  // The mode is set before listen, so no connection can be made while the socket still has its
  // default permissions.
  if (bind(fd, reinterpret_cast<const sockaddr *>(&addr), sizeof addr) != 0 || chmod(path.c_str(), 0600) != 0 ||
      listen(fd, 64) != 0) {
    close(fd);
    unlink(path.c_str());
    return nullptr;
  }
  return std::unique_ptr<Listener>(new Listener(base, fd));
}

Listener::~Listener() {
  // The names file goes first, so a client does not find a service listed whose socket is already
  // gone.
  unlink((base_ + ".names").c_str());
  unlink((base_ + ".sock").c_str());
  close(fd_);
}

bool Listener::publish(const std::vector<std::string> &services) {
  std::string text;
  for (const std::string &s : services) text += s + "\n";
  // Replacing the file alters the folder, which is how other processes' scans notice a new list;
  // writing it in place would leave the folder's times as they were.
  return replaceFile(base_ + ".names", text, 0600, Persistence::Session) == 0;
}

std::vector<Endpoint> findEndpoints(const std::string &service) {
  std::vector<Endpoint> out;
  for (const auto &[endpoint, names] : scanFolder().servers)
    if (std::any_of(names.begin(), names.end(), [&](const std::string &n) {
          return service.empty() || strcasecmp(n.c_str(), service.c_str()) == 0;
        }))
      out.push_back(endpoint);
  // readdir gives no particular order; sorting makes the order in which servers are tried
  // repeatable.
  std::sort(out.begin(), out.end(), [](const Endpoint &a, const Endpoint &b) {
    return a.pid != b.pid ? a.pid < b.pid : a.instance < b.instance;
  });
  return out;
}

int connectEndpoint(const Endpoint &endpoint, bool &busy) {
  busy = false;
  sockaddr_un addr;
  if (!socketAddress(endpoint.socketPath, addr)) return -1;
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return -1;
  if (connect(fd, reinterpret_cast<const sockaddr *>(&addr), sizeof addr) != 0) {
    // Saved at once, since close may change errno.
    const int error = errno;
    close(fd);
    // On a non-blocking Unix socket, connect reports a full queue as EAGAIN instead of waiting.
    busy = error == EAGAIN;
    // A refusal alone does not prove the server ended: it may have bound its socket and not yet be
    // listening. Signal 0 delivers nothing, and ESRCH says that no such process exists; only then
    // are the files removed.
    if ((error == ECONNREFUSED || error == ENOENT) && kill(endpoint.pid, 0) != 0 && errno == ESRCH) {
      // Takes off the five characters of ".sock", so "12-3.sock" leads to "12-3.names".
      const std::string base = endpoint.socketPath.substr(0, endpoint.socketPath.size() - 5);
      unlink((base + ".names").c_str());
      unlink(endpoint.socketPath.c_str());
    }
    return -1;
  }
  if (!peerHasUid(fd, base::userId())) {
    close(fd);
    return -1;
  }
  return fd;
}

}  // namespace wp::dde
