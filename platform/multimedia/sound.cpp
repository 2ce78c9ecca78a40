// sndPlaySoundA: the sound goes to the first audio player that plays it. A sound in memory is written to a
// temporary file first. An asynchronous sound keeps its player (and file) until it ends or the next call stops it.
#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <mutex>
#include <string>

#include "base/paths.h"
#include "multimedia/wave_file.h"
#include "winport/base.h"
#include "winport/files.h"
#include "winport/mmsystem.h"
#include "winport/process.h"

namespace wp::multimedia {
namespace {

const char *const kPlayers[] = {"aplay -q", "paplay", "pw-play"};

struct Sound {
  std::string file;
  bool temporary = false;

  void release() {
    if (temporary && !file.empty()) unlink(file.c_str());
    file.clear();
    temporary = false;
  }
};

// The asynchronous sound that may still play.
struct Playing {
  std::mutex mutex;
  HANDLE player = nullptr;
  Sound sound;

  ~Playing() { sound.release(); }
};

Playing &playing() {
  static Playing p;
  return p;
}

void stopPlaying() {
  Playing &p = playing();
  std::lock_guard<std::mutex> lock(p.mutex);
  if (p.player) {
    DWORD code = 0;
    if (GetExitCodeProcess(p.player, &code) && code == STILL_ACTIVE) TerminateProcess(p.player, 0);
    WaitForSingleObject(p.player, INFINITE);
    CloseHandle(p.player);
    p.player = nullptr;
  }
  p.sound.release();
}

// The bytes of a WAVE file in memory, written to a new temporary file; false when they are no WAVE file or the
// file cannot be written.
bool writeTemporary(const unsigned char *bytes, Sound &sound) {
  const size_t length = waveFileLength(bytes);
  if (length == 0) {
    winport_log("sndPlaySoundA: the sound in memory is not a WAVE file");
    return false;
  }
  char folder[MAX_PATH];
  const DWORD n = GetTempPathA(sizeof folder, folder);
  std::string path = std::string(n > 0 && n < sizeof folder ? folder : "/tmp/") + "kvwaveXXXXXX";
  const int fd = mkstemp(path.data());
  if (fd < 0) {
    winport_log("sndPlaySoundA: no temporary file for the sound (%s)", std::strerror(errno));
    return false;
  }
  const bool written = write(fd, bytes, length) == static_cast<ssize_t>(length);
  if (close(fd) != 0 || !written) {
    winport_log("sndPlaySoundA: the sound could not be written to %s", path.c_str());
    unlink(path.c_str());
    return false;
  }
  sound.file = path;
  sound.temporary = true;
  return true;
}

// A WAVE file on disk, named in the Windows or the POSIX form.
bool findFile(LPCSTR name, Sound &sound) {
  const std::string path = posixPath(name);
  unsigned char header[kWaveHeaderSize];
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  const bool wave =
      fd >= 0 && read(fd, header, sizeof header) == static_cast<ssize_t>(sizeof header) && waveFileLength(header) != 0;
  if (fd >= 0) close(fd);
  if (!wave) {
    winport_log("sndPlaySoundA: no WAVE file \"%s\"", name);
    return false;
  }
  sound.file = path;
  return true;
}

HANDLE startPlayer(const char *player, const std::string &file) {
  std::string line = std::string(player) + " \"" + file + "\"";
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info{};
  if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info))
    return nullptr;
  CloseHandle(info.hThread);
  return info.hProcess;
}

// Waits for the player; true when it played the sound (exit status 0).
bool waitForPlayer(HANDLE player) {
  DWORD code = 1;
  const bool played =
      WaitForSingleObject(player, INFINITE) == WAIT_OBJECT_0 && GetExitCodeProcess(player, &code) && code == 0;
  CloseHandle(player);
  return played;
}

BOOL play(Sound sound, bool async) {
  for (const char *player : kPlayers) {
    HANDLE started = startPlayer(player, sound.file);
    if (!started) continue;
    if (async) {
      Playing &p = playing();
      std::lock_guard<std::mutex> lock(p.mutex);
      p.player = started;
      p.sound = sound;
      return TRUE;
    }
    if (waitForPlayer(started)) {
      sound.release();
      return TRUE;
    }
  }
  winport_log("sndPlaySoundA: no audio player (aplay, paplay, pw-play) played %s", sound.file.c_str());
  sound.release();
  return FALSE;
}

}  // namespace
}  // namespace wp::multimedia

using namespace wp::multimedia;

extern "C" BOOL WINAPI sndPlaySoundA(LPCSTR lpszSound, UINT fuSound) {
  stopPlaying();
  if (!lpszSound) return TRUE;
  if (fuSound & ~static_cast<UINT>(SND_ASYNC | SND_NODEFAULT | SND_MEMORY)) {
    winport_log("sndPlaySoundA: flags 0x%X are not offered", fuSound);
    return FALSE;
  }
  Sound sound;
  const bool found = (fuSound & SND_MEMORY) ? writeTemporary(reinterpret_cast<const unsigned char *>(lpszSound), sound)
                                            : findFile(lpszSound, sound);
  return found ? play(sound, (fuSound & SND_ASYNC) != 0) : FALSE;
}
