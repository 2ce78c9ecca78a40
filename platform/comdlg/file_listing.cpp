/*
 * Turns a dialog's filter text into description and pattern pairs, lists a folder against one of
 * those pattern lists, and works out where the name and extension lie in a path. The listing goes
 * through one comparison for each column, with the name breaking ties. The functions share no
 * state, so they can be called in any order.
 */
#include "comdlg/file_listing.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>

#include "base/wildcard.h"

namespace wp::comdlg {
namespace {

bool matchesAny(const std::string &patterns, const std::string &name) {
  size_t start = 0;
  while (start <= patterns.size()) {
    size_t end = patterns.find(';', start);
    if (end == std::string::npos) end = patterns.size();
    std::string one = patterns.substr(start, end - start);
    one.erase(0, one.find_first_not_of(' '));
    // For a piece of only spaces the previous erase has emptied it; npos + 1 then wraps to 0,
    // which is valid on an empty string. Empty pieces, as in "*.txt;;", match nothing.
    one.erase(one.find_last_not_of(' ') + 1);
    if (!one.empty() && wildcardMatch(one, name)) return true;
    start = end + 1;
  }
  return false;
}

std::string typeOf(const FolderEntry &e) {
  const size_t dot = e.name.rfind('.');
  return e.folder || dot == std::string::npos ? std::string() : e.name.substr(dot + 1);
}

// Negative, 0 or positive as a comes before, with or after b in the column, ascending.
int compareIn(SortColumn column, const FolderEntry &a, const FolderEntry &b) {
  auto sign = [](long long d) { return d < 0 ? -1 : d > 0 ? 1 : 0; };
  switch (column) {
    case SortColumn::Size: return sign(a.size - b.size);
    case SortColumn::Type: return strcasecmp(typeOf(a).c_str(), typeOf(b).c_str());
    case SortColumn::Modified: return sign(a.modified - b.modified);
    case SortColumn::Name: break;
  }
  return 0;
}

}  // namespace

std::vector<Filter> parseFilters(LPCSTR text) {
  std::vector<Filter> filters;
  if (!text) return filters;
  while (*text) {
    Filter f;
    f.description = text;
    text += f.description.size() + 1;
    f.patterns = text;
    // With empty patterns, text already stands on the closing NUL and must not step past it. The
    // pair is still stored, and the loop then ends.
    text += f.patterns.size() + (*text ? 1 : 0);
    filters.push_back(f);
    if (f.patterns.empty()) break;
  }
  return filters;
}

std::vector<FolderEntry> listFolder(const std::string &folder, const std::string &patterns, SortOrder order) {
  std::vector<FolderEntry> folders, files;
  DIR *dir = opendir(folder.c_str());
  if (!dir) return {};
  while (dirent *d = readdir(dir)) {
    const std::string name = d->d_name;
    if (name.empty() || name[0] == '.') continue;
    struct stat st;
    // Entries that stat cannot reach, such as dangling links, are left out. Links that resolve
    // take the type, size and time of their target.
    if (stat((folder + "/" + name).c_str(), &st) != 0) continue;
    const FolderEntry entry{name, S_ISDIR(st.st_mode) != 0,
                            S_ISDIR(st.st_mode) ? 0 : static_cast<long long>(st.st_size),
                            static_cast<long long>(st.st_mtime)};
    if (entry.folder)
      folders.push_back(entry);
    else if (matchesAny(patterns.empty() ? "*" : patterns, name))
      files.push_back(entry);
  }
  closedir(dir);
  auto before = [&](const FolderEntry &a, const FolderEntry &b) {
    int c = compareIn(order.column, a, b);
    if (c == 0) c = strcasecmp(a.name.c_str(), b.name.c_str());
    // Descending order also reverses the tie-break by name. Equal entries give false both ways, as
    // std::sort requires.
    return order.descending ? c > 0 : c < 0;
  };
  std::sort(folders.begin(), folders.end(), before);
  std::sort(files.begin(), files.end(), before);
  folders.insert(folders.end(), files.begin(), files.end());
  return folders;
}

PathParts splitChosenPath(const std::string &path) {
  const size_t slash = path.rfind('/');
  const size_t name = slash == std::string::npos ? 0 : slash + 1;
  const size_t dot = path.rfind('.');
  // A dot before the name belongs to a folder: in "/a.b/c" the name starts at 5 and the dot is at
  // 2, so the extension offset is 6, the path's length.
  if (dot == std::string::npos || dot < name) return PathParts{name, path.size()};
  if (dot + 1 == path.size()) return PathParts{name, 0};
  return PathParts{name, dot + 1};
}

std::string filterExtension(const std::string &patterns) {
  const std::string first = patterns.substr(0, patterns.find(';'));
  if (first.size() < 3 || first.compare(0, 2, "*.") != 0) return {};
  const std::string ext = first.substr(2);
  return ext.find_first_of("*?. ") == std::string::npos ? ext : std::string();
}

bool hasExtension(const std::string &path) {
  const size_t slash = path.rfind('/');
  const size_t dot = path.rfind('.');
  // A closing dot counts here, so "a." gives true although splitChosenPath gives it extension
  // offset 0.
  return dot != std::string::npos && (slash == std::string::npos || dot > slash);
}

}  // namespace wp::comdlg
