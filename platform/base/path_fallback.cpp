// The case-insensitive fallback for names that are missing exactly as given.
#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

#include "base/paths.h"

namespace wp {
namespace {

bool exists(const std::string &path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0;
}

// The one entry of the folder that equals the name without regard to case, or "" when there is none or more.
std::string uniqueMatch(const std::string &folder, const std::string &name) {
  DIR *dir = opendir(folder.c_str());
  if (!dir) return {};
  std::string match;
  int count = 0;
  while (const dirent *entry = readdir(dir)) {
    if (strcasecmp(entry->d_name, name.c_str()) == 0 && ++count == 1) match = entry->d_name;
  }
  closedir(dir);
  return count == 1 ? match : std::string();
}

}  // namespace

std::string resolvePath(const char *path) {
  const std::string given = posixPath(path);
  if (given.empty() || exists(given)) return given;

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
