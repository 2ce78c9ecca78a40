#include "registry/reg_store.h"

#include <sys/stat.h>

#include <mutex>

#include "base/atomic_file.h"
#include "base/file_errors.h"
#include "base/user_folders.h"
#include "registry/name_case.h"
#include "winport/base.h"
#include "winport/registry.h"

namespace wp::reg {
namespace {

constexpr mode_t kFileMode = 0600;
constexpr const char *kRoots[] = {"HKEY_CURRENT_USER", "HKEY_LOCAL_MACHINE", "HKEY_USERS"};

// The regional settings of US English, as REG_SZ texts.
struct Setting {
  const char *name;
  const char *text;
};
constexpr Setting kInternational[] = {
    {"Locale", "00000409"},
    {"LocaleName", "en-US"},
    {"s1159", "AM"},
    {"s2359", "PM"},
    {"sCountry", "United States"},
    {"sCurrency", "$"},
    {"sDate", "/"},
    {"sDecimal", "."},
    {"sGrouping", "3;0"},
    {"sLanguage", "ENU"},
    {"sList", ","},
    {"sLongDate", "dddd, MMMM dd, yyyy"},
    {"sMonDecimalSep", "."},
    {"sMonGrouping", "3;0"},
    {"sMonThousandSep", ","},
    {"sNativeDigits", "0123456789"},
    {"sNegativeSign", "-"},
    {"sPositiveSign", ""},
    {"sShortDate", "M/d/yyyy"},
    {"sShortTime", "h:mm tt"},
    {"sThousand", ","},
    {"sTime", ":"},
    {"sTimeFormat", "h:mm:ss tt"},
    {"sYearMonth", "MMMM, yyyy"},
    {"iCalendarType", "1"},
    {"iCountry", "1"},
    {"iCurrDigits", "2"},
    {"iCurrency", "0"},
    {"iDate", "0"},
    {"iDigits", "2"},
    {"iFirstDayOfWeek", "6"},
    {"iFirstWeekOfYear", "0"},
    {"iLZero", "1"},
    {"iMeasure", "1"},
    {"iNegCurr", "0"},
    {"iNegNumber", "1"},
    {"iPaperSize", "1"},
    {"iTime", "0"},
    {"iTimePrefix", "0"},
    {"iTLZero", "0"},
    {"NumShape", "1"},
};

const Path &internationalPath() {
  static const Path path{"HKEY_CURRENT_USER", "Control Panel", "International"};
  return path;
}

const Path &classesPath() {
  static const Path path{"HKEY_CURRENT_USER", "Software", "Classes"};
  return path;
}

bool samePath(const Path &a, const Path &b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (!equalNoCase(a[i], b[i])) return false;
  return true;
}

Key &makePath(Key &top, const Path &path) {
  Key *key = &top;
  for (const std::string &name : path) key = &key->addChild(name);
  return *key;
}

// Adds whatever of the kept keys and values is missing.
void seed(Key &top) {
  for (const char *root : kRoots) top.addChild(root);
  makePath(top, classesPath());
  Key &international = makePath(top, internationalPath());
  for (const Setting &s : kInternational) {
    if (international.value(s.name)) continue;
    std::string data(s.text);
    data += '\0';
    international.setValue(s.name, REG_SZ, data);
  }
}

struct Store {
  std::mutex mutex;
  std::string path;
  std::string text;  // the file's bytes as last read or written; empty while it is missing
  timespec modified{};
  std::unique_ptr<Key> top;
};

Store &store() {
  static Store s;
  return s;
}

std::string registryPath() { return layerFolder() + "/registry"; }

void adopt(Store &s, std::string text) {
  size_t skipped = 0;
  s.top = parseTree(text, skipped);
  if (skipped) winport_log("registry: %zu unreadable lines of %s ignored", skipped, s.path.c_str());
  seed(*s.top);
  s.text = std::move(text);
}

// Records a rewrite made under the lock.
int write(Store &s) {
  std::string text = formatTree(*s.top);
  const int error = replaceFile(s.path, text, kFileMode, Persistence::Deferred);
  if (error) return error;
  s.text = std::move(text);
  struct stat st;
  if (stat(s.path.c_str(), &st) == 0) s.modified = st.st_mtim;
  return 0;
}

// Brings the tree up to date with the file, parsing it again only when its bytes changed. A missing file is
// created, unless the caller holds the lock and will write it itself. Returns the errno value of a file that exists
// but cannot be read (or is too large), else 0.
int load(Store &s, const std::string &path, bool lockHeld) {
  if (path != s.path) {
    s.path = path;
    s.text.clear();
    s.top.reset();
  }
  std::string bytes;
  int error = 0;
  int failure = 0;
  switch (readWholeFile(path, bytes, error, &s.modified)) {
    case FileRead::Read:
      if (!s.top || bytes != s.text) adopt(s, std::move(bytes));
      break;
    case FileRead::Missing:
      s.text.clear();
      s.top = std::make_unique<Key>(std::string());
      seed(*s.top);
      if (!lockHeld) {
        FileLock lock(path);
        if (!lock.held()) break;
        const FileRead again = readWholeFile(path, bytes, error, &s.modified);
        if (again == FileRead::Read) adopt(s, std::move(bytes));
        if (again == FileRead::Missing) write(s);
      }
      break;
    case FileRead::Failed: failure = error; break;
  }
  if (!s.top) {
    s.top = std::make_unique<Key>(std::string());
    seed(*s.top);
  }
  return failure;
}

}  // namespace

LONG readTree(const std::function<LONG(const Key &top)> &f) {
  Store &s = store();
  std::lock_guard<std::mutex> guard(s.mutex);
  load(s, registryPath(), false);
  return f(*s.top);
}

LONG updateTree(const std::function<LONG(Key &top, bool &changed)> &f) {
  Store &s = store();
  std::lock_guard<std::mutex> guard(s.mutex);
  const std::string path = registryPath();
  FileLock lock(path);
  if (!lock.held()) return static_cast<LONG>(fileErrorFromErrno(lock.error(), path));
  // A file that exists but cannot be read is never replaced by a tree that lacks its contents.
  if (const int error = load(s, path, true)) {
    winport_log("registry: %s cannot be read (errno %d); the change is refused", path.c_str(), error);
    return static_cast<LONG>(fileErrorFromErrno(error, path));
  }
  bool changed = false;
  const LONG result = f(*s.top, changed);
  if (result != ERROR_SUCCESS || !changed) return result;
  const int error = write(s);
  if (error) {
    // Forget the unsaved change: the next call reads the file again.
    s.top.reset();
    return static_cast<LONG>(fileErrorFromErrno(error, path));
  }
  return ERROR_SUCCESS;
}

FILETIME lastWriteTime() {
  Store &s = store();
  std::lock_guard<std::mutex> guard(s.mutex);
  // 100-ns intervals since 1601-01-01.
  const uint64_t t = (static_cast<uint64_t>(s.modified.tv_sec) + 11644473600ull) * 10000000ull +
                     static_cast<uint64_t>(s.modified.tv_nsec) / 100u;
  return FILETIME{static_cast<DWORD>(t), static_cast<DWORD>(t >> 32)};
}

bool isProtectedKey(const Path &path) {
  return path.size() <= 1 || samePath(path, internationalPath()) || samePath(path, classesPath());
}

bool isProtectedValue(const Path &key, std::string_view name) {
  if (!samePath(key, internationalPath())) return false;
  for (const Setting &s : kInternational)
    if (equalNoCase(s.name, name)) return true;
  return false;
}

}  // namespace wp::reg
