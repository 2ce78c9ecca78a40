/*
 * Finds the per-user folders from absolute environment paths, with fallbacks under the home
 * folder, and creates the layer's own folder before returning its path.
 */
#include "base/user_folders.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace wp {
namespace {

std::string absoluteEnv(const char *name) {
  const char *v = std::getenv(name);
  // A relative value counts as unset. The loop below cuts "/home/u//" to "/home/u" but keeps a
  // lone "/".
  if (!v || v[0] != '/') return {};
  std::string s(v);
  while (s.size() > 1 && s.back() == '/') s.pop_back();
  return s;
}

}  // namespace

std::string homeFolder() {
  std::string home = absoluteEnv("HOME");
  if (!home.empty()) return home;
  struct passwd pw, *result = nullptr;
  char buffer[4096];
  // pw_dir points into the local buffer, so it must be copied into the returned string.
  if (getpwuid_r(getuid(), &pw, buffer, sizeof buffer, &result) == 0 && result && result->pw_dir) return result->pw_dir;
  return "/tmp";
}

std::string userConfigFolder() {
  std::string folder = absoluteEnv("XDG_CONFIG_HOME");
  return folder.empty() ? homeFolder() + "/.config" : folder;
}

std::string userDataFolder() {
  std::string folder = absoluteEnv("XDG_DATA_HOME");
  return folder.empty() ? homeFolder() + "/.local/share" : folder;
}

std::string layerFolder() {
  const std::string folder = userConfigFolder() + "/winport";
  makeFolders(folder, 0700);
  return folder;
}

bool makeFolders(const std::string &path, unsigned mode) {
  struct stat st;
  if (stat(path.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
  const size_t slash = path.find_last_of('/');
  // Missing parents are made first, with 0755; only the last folder gets the caller's mode.
  if (slash != std::string::npos && slash > 0 && !makeFolders(path.substr(0, slash), 0755)) return false;
  if (mkdir(path.c_str(), mode) == 0) return true;
  // Another process may have made the folder since the first stat.
  return errno == EEXIST && stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace wp
