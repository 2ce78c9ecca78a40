// The case-insensitive fallback for names that are missing exactly as given.
#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "base/folder_stamp.h"
#include "base/paths.h"

namespace wp {
namespace {

bool exists(const std::string &path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0;
}

// The names in a folder, read again only when the folder changed since they were read: a name that is missing
// is looked for in the same folder again and again (every read of a settings file that does not exist).
struct Listing {
  FolderStamp stamp;
  std::vector<std::string> names;
};

std::mutex g_listingsMutex;
std::map<std::string, Listing> &listings() {
  static auto *map = new std::map<std::string, Listing>;
  return *map;
}
constexpr size_t kMaxListings = 64;

// The one entry of the folder, whose status is `st`, that equals the name without regard to case, or "" when
// there is none or more.
std::string uniqueMatch(const std::string &folder, const struct stat &st, const std::string &name) {
  const FolderStamp stamp = FolderStamp::of(st);
  std::lock_guard<std::mutex> guard(g_listingsMutex);
  std::map<std::string, Listing> &map = listings();
  auto found = map.find(folder);
  if (found == map.end() || !stamp.keeps(found->second.stamp)) {
    DIR *dir = opendir(folder.c_str());
    if (!dir) return {};
    if (found == map.end()) {
      if (map.size() >= kMaxListings) map.clear();
      found = map.emplace(folder, Listing{}).first;
    }
    found->second = Listing{stamp, {}};
    while (const dirent *entry = readdir(dir)) found->second.names.emplace_back(entry->d_name);
    closedir(dir);
  }
  std::string match;
  int count = 0;
  for (const std::string &entry : found->second.names)
    if (strcasecmp(entry.c_str(), name.c_str()) == 0 && ++count == 1) match = entry;
  return count == 1 ? match : std::string();
}

std::string uniqueMatch(const std::string &folder, const std::string &name) {
  struct stat st;
  return stat(folder.c_str(), &st) == 0 ? uniqueMatch(folder, st, name) : std::string();
}

}  // namespace

std::string resolvePath(const char *path) {
  const std::string given = posixPath(path);
  if (given.empty() || exists(given)) return given;
  // Most often only the last name is missing (a settings file not written yet): its folder exists as given, and
  // so does every folder above it.
  const size_t slash = given.find_last_of('/');
  if (slash != std::string::npos && slash > 0 && slash + 1 < given.size() && given.find("//") == std::string::npos) {
    const std::string folder = given.substr(0, slash), name = given.substr(slash + 1);
    struct stat st;
    if (name != "." && name != ".." && stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
      const std::string match = uniqueMatch(folder, st, name);
      return folder + "/" + (match.empty() ? name : match);
    }
  }

  std::string resolved = given[0] == '/' ? "/" : "";
  size_t start = 0;
  bool matching = true;  // stops at the first component that cannot be found
  while (start < given.size()) {
    size_t end = given.find('/', start);
    if (end == std::string::npos) end = given.size();
    std::string part = given.substr(start, end - start);
    start = end + 1;
    if (part.empty()) continue;
    const std::string folder = resolved.empty() ? "." : resolved;
    if (!resolved.empty() && resolved.back() != '/') resolved += '/';
    if (matching && part != "." && part != ".." && !exists(resolved + part)) {
      const std::string match = uniqueMatch(folder, part);
      if (match.empty())
        matching = false;
      else
        part = match;
    }
    resolved += part;
  }
  if (given.back() == '/' && resolved.back() != '/') resolved += '/';
  return resolved;
}

}  // namespace wp
