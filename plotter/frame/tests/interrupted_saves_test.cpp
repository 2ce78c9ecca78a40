// The temporary files interrupted saves left behind, removed at start-up from the folders the program saves into.
#include "framebase/interrupted_saves.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "commands/conversation_slots.h"
#include "documents/program_settings.h"
#include "files/file_names.h"
#include "program_fixture.h"
#include "support/program_setup.h"
#include "support/recent_files.h"
#include "support/temporary_files.h"

namespace {

// Fixture for the start-up sweep. The folders it clears come from global settings, so SetUp copies
// these and TearDown writes them back; between the two, a test may point them at folders made
// under its own home folder. The helpers make such folders, put files in them and tell whether a
// name is still there.
class InterruptedSavesTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    saved_program_ = g_ProgramSettings;
    std::snprintf(saved_data_, sizeof saved_data_, "%s", kv_Setup().UserDataFolder);
    std::snprintf(saved_default_, sizeof saved_default_, "%s", kv_Setup().DefaultSettingsPath);
    std::snprintf(saved_save_, sizeof saved_save_, "%s", kv_FileNames().SavePath);
    std::snprintf(saved_path_, sizeof saved_path_, "%s", g_DefaultPath);
  }
  void TearDown() override {
    g_ProgramSettings = saved_program_;
    // The setup is changed through a function handed to ChangeSetup, while kv_Setup() is only read
    // here.
    ChangeSetup([&](ProgramSetup &s) { std::snprintf(s.UserDataFolder, sizeof s.UserDataFolder, "%s", saved_data_); });
    ChangeSetup([&](ProgramSetup &s) {
      std::snprintf(s.DefaultSettingsPath, sizeof s.DefaultSettingsPath, "%s", saved_default_);
    });
    std::snprintf(kv_FileNames().SavePath, sizeof kv_FileNames().SavePath, "%s", saved_save_);
    std::snprintf(g_DefaultPath, sizeof g_DefaultPath, "%s", saved_path_);
    kv_ClearRecentFiles();
    ProgramTest::TearDown();
  }
  // The path returned ends in a slash, so a file name can be appended directly. Missing parents
  // are made too, and a folder that exists already is no error, so "data" and "data/Preferences"
  // can both be asked for.
  std::string Folder(const std::string &name) {
    const std::string folder = home_ + "/" + name + "/";
    std::filesystem::create_directories(folder);
    return folder;
  }
  // The stream closes at the end of the statement, so the file is left with no writer holding it,
  // as after a save that was cut off.
  static void Write(const std::string &path) { std::ofstream(path) << "part of a save"; }
  static bool Exists(const std::string &path) {
    struct stat st {};
    // lstat looks at the name itself and does not follow a link; folders and pipes count as
    // existing too.
    return lstat(path.c_str(), &st) == 0;
  }

  ProgramSettings saved_program_;
  char saved_data_[256], saved_default_[256], saved_save_[256], saved_path_[256];
};

// Only regular files named exactly as the saves name them go; every other name and kind stays.
TEST_F(InterruptedSavesTest, OnlyTheSavesOwnTemporaryFilesAreRemoved) {
  const std::string folder = Folder("saves");
  // These names have one to four digits after KVX, hexadecimal and in capitals. Each name in the
  // other list breaks the pattern in some way: no digit, five digits, a small letter, a G, or
  // something added before or after.
  const std::vector<std::string> ours = {"KVX1.tmp", "KVX1A2B.tmp", "KVXFFFF.tmp"};
  const std::vector<std::string> others = {"KVX.tmp",  "KVX12345.tmp", "kvx1.tmp", "KVX1a.tmp", "KVX1.tmp.bak",
                                           "KVXG.tmp", "AKVX1.tmp",    "KVX1.TMP", "KVX1 .tmp", "doc.grf"};
  for (const std::string &name : ours) Write(folder + name);
  for (const std::string &name : others) Write(folder + name);
  // The folder and the pipe have fitting names, so only their kind can keep them. Opening a pipe
  // that has no other end can block, so a sweep that simply opened each match could hang here.
  std::filesystem::create_directory(folder + "KVX2.tmp");
  ASSERT_EQ(mkfifo((folder + "KVX3.tmp").c_str(), 0600), 0);
  EXPECT_EQ(kv_RemoveLeftTemporaryFilesIn(folder), static_cast<int>(ours.size()));
  for (const std::string &name : ours) EXPECT_FALSE(Exists(folder + name)) << name;
  for (const std::string &name : others) EXPECT_TRUE(Exists(folder + name)) << name;
  EXPECT_TRUE(Exists(folder + "KVX2.tmp"));
  EXPECT_TRUE(Exists(folder + "KVX3.tmp"));
}

// A file whose writer still holds it stays, and so does another user's; once its writer lets go it is removed.
TEST_F(InterruptedSavesTest, OnlyFilesWhoseWriterIsGoneAreRemoved) {
  const std::string folder = Folder("busy");
  TemporaryFile held;
  ASSERT_TRUE(held.Make(folder));
  Write(held.path());
  // The path is copied while the file is still held, so that the checks after Release do not
  // depend on what the object keeps.
  const std::string kept = held.path(), others = folder + "KVXABC.tmp";
  Write(others);
  const bool another_user = geteuid() == 0 && chown(others.c_str(), 4242, 4242) == 0;
  EXPECT_EQ(kv_RemoveLeftTemporaryFilesIn(folder), 0);
  EXPECT_TRUE(Exists(kept));
  // Letting go does not delete the file; the sweep that follows does.
  held.Release();
  EXPECT_EQ(kv_RemoveLeftTemporaryFilesIn(folder), 1);
  EXPECT_FALSE(Exists(kept));
  EXPECT_EQ(Exists(others), another_user);
}

// Start-up clears each folder the program saves into and the temporary folder, and no other.
TEST_F(InterruptedSavesTest, TheFoldersSavedIntoAreCleared) {
  const std::string data = Folder("data"), preferences = Folder("data/Preferences"), settings = Folder("settings"),
                    save = Folder("save"), path = Folder("path"), recent = Folder("recent"), other = Folder("other"),
                    temporary = Folder("temporary");
  // The temporary folder is taken from TMPDIR, so it is pointed at a folder of its own for the
  // sweep.
  setenv("TMPDIR", temporary.c_str(), 1);
  ChangeSetup([&](ProgramSetup &s) { std::snprintf(s.UserDataFolder, sizeof s.UserDataFolder, "%s", data.c_str()); });
  ChangeSetup([&](ProgramSetup &s) {
    // This setting is the path of a file, and the folder that holds the file is the one to be
    // cleared.
    std::snprintf(s.DefaultSettingsPath, sizeof s.DefaultSettingsPath, "%sdefault.set", preferences.c_str());
  });
  std::snprintf(g_SettingsFolder, sizeof g_SettingsFolder, "%s", settings.c_str());
  std::snprintf(kv_FileNames().SavePath, sizeof kv_FileNames().SavePath, "%s", save.c_str());
  std::snprintf(g_DefaultPath, sizeof g_DefaultPath, "%s", path.c_str());
  kv_ClearRecentFiles();
  // The recent plot is never created: its path alone is enough to bring its folder into the sweep.
  kv_AddRecentFile((recent + "plot.grf").c_str());
  for (const std::string &folder : {data, preferences, settings, save, path, recent, temporary, other})
    Write(folder + "KVX7.tmp");
  // Eight folders hold a file of the same name and seven are cleared: data, its Preferences,
  // settings, save, path, recent and temporary. The eighth, "other", is named by no setting and
  // keeps its file.
  EXPECT_EQ(kv_RemoveInterruptedSaves(), 7);
  setenv("TMPDIR", home_.c_str(), 1);
  for (const std::string &folder : {data, preferences, settings, save, path, recent, temporary})
    EXPECT_FALSE(Exists(folder + "KVX7.tmp")) << folder;
  EXPECT_TRUE(Exists(other + "KVX7.tmp"));
}

}  // namespace
