// sndPlaySoundA with fake audio players on PATH: each records its arguments and the bytes it was given.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "winport.h"

namespace {

namespace fs = std::filesystem;

// A WAVE file of a few silent samples.
std::string waveBytes() {
  // Unsigned 8-bit samples rest at 0x80, not at 0.
  std::string data(16, '\x80');
  // The explicit length keeps the zero bytes, at which a plain literal would end: 8 bytes of chunk
  // header and 16 describing mono PCM at 8000 samples a second.
  std::string fmt("fmt \x10\0\0\0\x01\0\x01\0\x40\x1f\0\0\x40\x1f\0\0\x01\0\x08\0", 24);
  std::string body = "WAVE" + fmt + "data" + std::string("\x10\0\0\0", 4) + data;
  // 4 + 24 + 4 + 4 + 16 = 52, so the whole file has 60 bytes.
  const uint32_t rest = static_cast<uint32_t>(body.size());
  std::string size{static_cast<char>(rest), static_cast<char>(rest >> 8), static_cast<char>(rest >> 16),
                   static_cast<char>(rest >> 24)};
  return "RIFF" + size + body;
}

// A file that does not exist reads as an empty string, so a player that never ran shows up as a
// failed comparison.
std::string readFile(const fs::path &path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Gives each test its own folder with the fake players, the temporary files and the log. PATH
// names only its bin folder, so players installed on the machine cannot answer.
class SoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/sound-test-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    fs::create_directories(dir_ / "bin");
    fs::create_directories(dir_ / "tmp");
    // Copied to a string, because setenv may invalidate what getenv returned.
    oldPath_ = std::getenv("PATH");
    setenv("PATH", (dir_ / "bin").c_str(), 1);
    setenv("TMPDIR", (dir_ / "tmp").c_str(), 1);
    log_ = dir_ / "log";
    logFd_ = open(log_.c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0600);
    winport_set_log_fd(logFd_);
  }
  void TearDown() override {
    // Stops a sound still playing while its file and the log exist; the folder can go only
    // afterwards.
    sndPlaySoundA(nullptr, 0);
    // The log leaves the descriptor before it is closed.
    winport_set_log_fd(2);
    close(logFd_);
    setenv("PATH", oldPath_.c_str(), 1);
    unsetenv("TMPDIR");
    fs::remove_all(dir_);
  }

  // A player that copies the sound file to <name>.played and its arguments to <name>.args, then runs `rest`.
  void player(const std::string &name, const std::string &rest = "exit 0") {
    const fs::path script = dir_ / "bin" / name;
    const std::string out = (dir_ / name).string();
    // The loop leaves the last argument, the sound file, in f. The script sets its own PATH
    // because the one it inherits has no cp.
    std::ofstream(script) << "#!/bin/sh\nPATH=/usr/bin:/bin\nfor a; do f=\"$a\"; done\necho \"$@\" > '" << out
                          << ".args'\ncp \"$f\" '" << out << ".played'\n"
                          << rest << "\n";
    chmod(script.c_str(), 0755);
  }
  std::string played(const std::string &name) { return readFile(dir_ / (name + ".played")); }
  std::string args(const std::string &name) { return readFile(dir_ / (name + ".args")); }
  std::string log() { return readFile(log_); }
  bool temporaryFilesLeft() { return !fs::is_empty(dir_ / "tmp"); }

  fs::path dir_, log_;
  std::string oldPath_;
  int logFd_ = -1;
};

TEST_F(SoundTest, MemorySoundGoesToTheFirstPlayerThatPlaysIt) {
  const std::string wave = waveBytes();
  struct Case {
    const char *failing;  // players present that fail, or nullptr
    const char *working;
  };
  // A player is passed over both when it is absent and when it exits with 1: the last case has no
  // aplay and a failing paplay.
  for (const Case &c : {Case{nullptr, "aplay"}, Case{"aplay", "paplay"}, Case{"paplay", "pw-play"}}) {
    SCOPED_TRACE(c.working);
    fs::remove_all(dir_ / "bin");
    fs::create_directories(dir_ / "bin");
    if (c.failing) player(c.failing, "exit 1");
    player(c.working);
    EXPECT_TRUE(sndPlaySoundA(wave.data(), SND_MEMORY | SND_NODEFAULT));
    EXPECT_EQ(played(c.working), wave);
    EXPECT_FALSE(temporaryFilesLeft());
  }
  // Left by the second case, where aplay ran and failed; its output lies outside bin and survives
  // the clearing.
  EXPECT_EQ(args("aplay").rfind("-q ", 0), 0u) << args("aplay");
}

TEST_F(SoundTest, FailuresReturnFalseWithALogLine) {
  const std::string wave = waveBytes();
  std::string notWave = wave;
  // Same length, so the size field still fits and only the form type at offset 8 is wrong.
  notWave.replace(8, 4, "AVI ");
  const fs::path missing = dir_ / "missing.wav";
  struct Case {
    const char *what;
    bool withPlayer;
    LPCSTR sound;
    UINT flags;
    const char *logged;
  };
  const Case cases[] = {
      {"no player", false, wave.data(), SND_MEMORY | SND_NODEFAULT, "no audio player"},
      {"not a WAVE", true, notWave.data(), SND_MEMORY, "not a WAVE file"},
      {"missing file", true, missing.c_str(), SND_NODEFAULT, "no WAVE file"},
      {"looping", true, wave.data(), SND_MEMORY | 0x0008, "not offered"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir_ / "bin");
    fs::create_directories(dir_ / "bin");
    if (c.withPlayer) player("aplay");
    ftruncate(logFd_, 0);
    // Truncating does not move the write position; without the seek the next log line would follow
    // a gap of zero bytes.
    lseek(logFd_, 0, SEEK_SET);
    EXPECT_FALSE(sndPlaySoundA(c.sound, c.flags));
    EXPECT_NE(log().find(c.logged), std::string::npos) << log();
    EXPECT_FALSE(fs::exists(dir_ / "aplay.played"));
    EXPECT_FALSE(temporaryFilesLeft());
  }
}

TEST_F(SoundTest, FileSoundIsPlayedFromItsFile) {
  const fs::path file = dir_ / "chime.wav";
  std::ofstream(file, std::ios::binary) << waveBytes();
  player("aplay");
  // Without SND_MEMORY the pointer is read as a file name, and without SND_ASYNC the player has
  // finished when the call returns.
  EXPECT_TRUE(sndPlaySoundA(file.c_str(), SND_SYNC));
  EXPECT_EQ(args("aplay"), "-q " + file.string() + "\n");
  // Only files made for a sound in memory are deleted after playing.
  EXPECT_TRUE(fs::exists(file));
}

TEST_F(SoundTest, AsyncSoundPlaysUntilStopped) {
  // The marker appears after the copy is complete. With exec the sleep takes over the shell's
  // process, so ending the player ends the sleep too.
  player("aplay", "touch '" + (dir_ / "started").string() + "'\nexec sleep 30");
  const std::string wave = waveBytes();
  const auto start = std::chrono::steady_clock::now();
  ASSERT_TRUE(sndPlaySoundA(wave.data(), SND_MEMORY | SND_ASYNC));
  // The call returns while the script may still be starting; stopping it before the marker could
  // cut off the copy.
  while (!fs::exists(dir_ / "started") && std::chrono::steady_clock::now() - start < std::chrono::seconds(10))
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_TRUE(fs::exists(dir_ / "started"));
  EXPECT_TRUE(temporaryFilesLeft());  // the player still has its file
  EXPECT_TRUE(sndPlaySoundA(nullptr, 0));
  // Up to 10 seconds of waiting for the start fit in the limit, the full 30 of the sleep do not.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));  // stopped, not played out
  EXPECT_FALSE(temporaryFilesLeft());
  EXPECT_EQ(played("aplay"), wave);
}

}  // namespace
