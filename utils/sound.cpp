// Play: a "WAVE" resource handed to the desktop's audio player, waiting until it ends.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "run_program.h"
#include "utils.h"
#include "winport/resource.h"

namespace {

// Writes the bytes to a new temporary file; returns its path, empty on failure.
std::string WriteTemporary(const void *bytes, size_t size) {
  const char *folder = std::getenv("TMPDIR");
  std::string path = std::string(folder != nullptr && *folder != '\0' ? folder : "/tmp") + "/kvwaveXXXXXX";
  int fd = mkstemp(path.data());
  if (fd < 0) return std::string();
  bool written = write(fd, bytes, size) == static_cast<ssize_t>(size);
  if (close(fd) != 0 || !written) {
    unlink(path.c_str());
    return std::string();
  }
  return path;
}

// Plays the sound file with the first audio player that takes it.
bool PlayFile(const std::string &path) {
  const char *players[][2] = {{"aplay", "-q"}, {"paplay", nullptr}, {"pw-play", nullptr}};
  for (const auto &player : players) {
    std::vector<std::string> arguments{player[0]};
    if (player[1] != nullptr) arguments.emplace_back(player[1]);
    arguments.push_back(path);
    if (kv_RunProgram(arguments) == 0) return true;
  }
  return false;
}

}  // namespace

extern "C" int Play(HMODULE module, const char *name) {
  HRSRC resource = FindResourceA(module, name, "WAVE");
  if (resource == nullptr) return 0;
  HGLOBAL loaded = LoadResource(module, resource);
  const void *bytes = loaded != nullptr ? LockResource(loaded) : nullptr;
  if (bytes == nullptr) return 0;
  std::string path = WriteTemporary(bytes, SizeofResource(module, resource));
  if (path.empty()) return 0;
  bool played = PlayFile(path);
  unlink(path.c_str());
  return played ? 1 : 0;
}
