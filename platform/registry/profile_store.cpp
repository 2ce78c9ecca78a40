#include "registry/profile_store.h"

#include <atomic>
#include <map>
#include <mutex>
#include <string_view>

#include "base/atomic_file.h"
#include "base/file_errors.h"
#include "base/paths.h"
#include "base/user_folders.h"
#include "registry/name_case.h"
#include "winport/base.h"

namespace wp::profile {
namespace {

// WIN.INI as the layer creates it: the default printer "PDF".
constexpr const char *kWinIniText =
    "[windows]\r\n"
    "device=PDF,winspool,PDF:\r\n"
    "\r\n"
    "[devices]\r\n"
    "PDF=winspool,PDF:\r\n"
    "\r\n"
    "[PrinterPorts]\r\n"
    "PDF=winspool,PDF:,15,45\r\n";

constexpr mode_t kNewFileMode = 0666;
constexpr size_t kCacheLimit = 32;

struct Cached {
  bool present = false;  // the file existed when last read
  std::string text;      // its bytes then
  Document document;
};

std::mutex g_mutex;
std::map<std::string, Cached> g_cache;
std::atomic<SystemPrinters> g_systemPrinters{nullptr};

std::string winIniPath() { return layerFolder() + "/win.ini"; }

// Whether the path is the layer's WIN.INI; the layer's folder is only looked up for a path named so.
bool isWinIni(const std::string &path) {
  constexpr std::string_view kName = "/win.ini";
  return path.ends_with(kName) && path == winIniPath();
}

Cached &cacheEntry(const std::string &path) {
  if (g_cache.size() >= kCacheLimit && !g_cache.count(path)) g_cache.clear();
  return g_cache[path];
}

// Brings the entry up to date with the file, parsing it again only when its bytes changed. Returns false when the
// file exists but cannot be read.
bool refresh(const std::string &path, Cached &entry, bool &missing, int &error) {
  std::string bytes;
  const FileRead result = readWholeFile(path, bytes, error);
  missing = result == FileRead::Missing;
  if (result == FileRead::Read) {
    if (!entry.present || bytes != entry.text) {
      entry.document = Document(bytes);
      entry.text = std::move(bytes);
      entry.present = true;
    }
    return true;
  }
  entry.present = false;
  entry.text.clear();
  entry.document = Document(missing && isWinIni(path) ? kWinIniText : "");
  return missing;
}

DWORD updateLocked(const std::string &path, const std::function<bool(Document &)> &edit) {
  FileLock lock(path);
  if (!lock.held()) return fileErrorFromErrno(lock.error(), path);
  Cached &entry = cacheEntry(path);
  bool missing;
  int error = 0;
  if (!refresh(path, entry, missing, error)) return fileErrorFromErrno(error, path);
  Document next = entry.document;
  // A new WIN.INI is written with its standard contents even when the edit leaves them as they are.
  const bool changed = edit(next) || (missing && isWinIni(path));
  if (!changed) return ERROR_SUCCESS;
  std::string text = next.text();
  // A profile is a file a program names: a link in its place is replaced, never written through.
  error = replaceFile(path, text, kNewFileMode, Persistence::Deferred, ReplaceAt::Path);
  if (error) return fileErrorFromErrno(error, path);
  entry.present = true;
  entry.text = std::move(text);
  entry.document = std::move(next);
  return ERROR_SUCCESS;
}

}  // namespace

std::string profilePath(const char *fileName) {
  if (!fileName || !*fileName) return winIniPath();
  const std::string name = posixPath(fileName);
  if (name.find('/') != std::string::npos) return wp::resolvePath(name.c_str());
  if (equalNoCase(name, "win.ini")) return winIniPath();
  return wp::resolvePath((layerFolder() + "/" + name).c_str());
}

void read(const std::string &path, const std::function<void(const Document &)> &reader) {
  const SystemPrinters addPrinters = isWinIni(path) ? g_systemPrinters.load() : nullptr;
  Document shown;
  {
    std::lock_guard<std::mutex> guard(g_mutex);
    Cached &entry = cacheEntry(path);
    bool missing;
    int error = 0;
    refresh(path, entry, missing, error);
    if (missing && isWinIni(path)) updateLocked(path, [](Document &) { return false; });
    if (!addPrinters) return reader(entry.document);
    shown = entry.document;
  }
  addPrinters(shown);
  reader(shown);
}

DWORD update(const std::string &path, const std::function<bool(Document &)> &edit) {
  std::lock_guard<std::mutex> guard(g_mutex);
  return updateLocked(path, edit);
}

void setSystemPrinters(SystemPrinters add) { g_systemPrinters = add; }

}  // namespace wp::profile
