// A headless korvexondo in a mount namespace of the test's own (and a user namespace, when the test is not root),
// where a small file system that is full stands for a full disk and /tmp is the test's own: writes onto the full
// disk answer 0 with the real reason, and a runtime folder another user made first is refused, said, and replaced
// by a private folder the plotter and its clients both find.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <korvexlib.h>

#include "korvexlib_fixture.h"
#include "message_log.h"
#include "program_run.h"

extern char **environ;

namespace {

std::string g_refused;  // why the namespaces could not be had; empty when they were

bool WriteText(const char *path, const std::string &text) {
  std::ofstream out(path);
  return static_cast<bool>(out << text);
}

// The build folder the program is started from (the folder above its bin/).
std::string BuildFolder() { return std::filesystem::path(KORVEXONDO).parent_path().parent_path().string(); }

// Before any thread starts (a namespace is entered by a single-threaded process only): mounts made from here on are
// the test's own, and /tmp is a fresh file system. A build folder under /tmp is bound again at its place in the new
// one, so the program is still there to start.
__attribute__((constructor)) void EnterPrivateMounts() {
  const uid_t uid = geteuid();
  const gid_t gid = getegid();
  if (unshare(CLONE_NEWNS | (uid != 0 ? CLONE_NEWUSER : 0)) != 0) {
    g_refused = std::string("unshare: ") + std::strerror(errno);
    return;
  }
  if (uid != 0 && !(WriteText("/proc/self/setgroups", "deny") &&
                    WriteText("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") &&
                    WriteText("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1"))) {
    g_refused = "the user namespace's maps cannot be written";
    return;
  }
  const std::string build = BuildFolder();
  const int kept = build.rfind("/tmp/", 0) == 0 ? open(build.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC) : -1;
  if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
      mount("tmpfs", "/tmp", "tmpfs", 0, "mode=1777") != 0) {
    g_refused = std::string("mount: ") + std::strerror(errno);
  } else if (kept >= 0) {
    std::error_code error;
    std::filesystem::create_directories(build, error);
    if (error || mount(("/proc/self/fd/" + std::to_string(kept)).c_str(), build.c_str(), nullptr, MS_BIND | MS_REC,
                       nullptr) != 0)
      g_refused = "the build folder " + build + " cannot be bound again under the new /tmp: " +
                  (error ? error.message() : std::string(std::strerror(errno)));
  }
  if (kept >= 0) close(kept);
}

std::string FileText(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class FullDiskTest : public KorvexlibProgramTest {
 protected:
  void SetUp() override {
    if (!g_refused.empty()) GTEST_SKIP() << "no mount namespace of the test's own: " << g_refused;
    KorvexlibProgramTest::SetUp();
  }
  void TearDown() override {
    if (!full_.empty()) umount2(full_.c_str(), MNT_DETACH);
    KorvexlibProgramTest::TearDown();
  }
  // A file system of 64 KB at the folder, filled up.
  void MakeFullDisk(const std::string &folder) {
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    full_ = folder;
    ASSERT_EQ(mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=64k,mode=0700"), 0) << std::strerror(errno);
    const int fd = open((folder + "/filler").c_str(), O_WRONLY | O_CREAT, 0600);
    ASSERT_GE(fd, 0);
    const std::vector<char> block(4096, 'x');
    while (write(fd, block.data(), block.size()) > 0) {}
    close(fd);
  }
  MessageLog messages_;
  std::string full_;  // the full disk's folder, unmounted at the end
};

// A PDF print, a settings file, an export and a document, plain and compressed, onto a full disk write nothing,
// answer 0 and say the disk is full, in the library's error and in the error log.
TEST_F(FullDiskTest, WritesOntoAFullDiskAnswerThatTheyFailedAndWhy) {
  const std::string full = run_.home() + "/full";
  MakeFullDisk(full);
  if (HasFatalFailure()) return;
  const int document = PlotDiagonal("");
  ASSERT_GT(document, 0);
  const struct {
    std::string commands, logged;
  } cases[] = {
      {"[FilePrint(\"PDF\",\"" + full + "/x.pdf\")]",
       "Print aborted: " + full + "/x.pdf could not be written: the disk is full."},
      {"[SavePreferences(\"" + full + "/s.set\")]",
       "Failed writing to " + full + "/s.set: the disk is full (error code=0x00000070)."},
      {"[FileSaveAs(4,\"" + full + "/t.csv\")]",
       "Error writing to or opening " + full + "/t.csv: the disk is full. This message"},
      {"[FileSaveAs(1,\"" + full + "/d.grf\")]",
       "Error writing to or opening " + full + "/d.grf: the disk is full. This message"},
      {"[FileSaveAs(15,\"" + full + "/d.grfz\")]", "Error writing " + full + "/d.grfz: the disk is full."},
  };
  messages_.Take();
  for (const auto &c : cases) {
    SCOPED_TRACE(c.commands);
    EXPECT_EQ(Korvex_Command(document, c.commands.c_str()), 0);
    const std::string said = messages_.Take();
    EXPECT_NE(said.find("the plotter refused it: the file could not be written: the disk is full."), std::string::npos)
        << said;
    const std::string log = FileText(run_.home() + "/.config/Korvex/errlog.txt");
    EXPECT_NE(log.find(c.logged), std::string::npos) << log;
  }
  for (const char *name : {"x.pdf", "s.set", "t.csv", "d.grf", "d.grfz"})
    EXPECT_FALSE(std::filesystem::exists(full + "/" + name));
}

// A print to the PDF printer's own file in a documents folder that cannot be written, a save there and saves of types
// that name no save format answer 0 and say why, in the library's error and in the error log, naming the file.
TEST_F(FullDiskTest, WritesThatCannotBeDoneNameTheirFileAndReason) {
  const int document = PlotDiagonal("");
  ASSERT_GT(document, 0);
  const std::string documents = run_.home() + "/Documents";
  ASSERT_EQ(mount("tmpfs", documents.c_str(), "tmpfs", MS_RDONLY, "size=64k"), 0) << std::strerror(errno);
  full_ = documents;
  const struct {
    std::string commands, logged, said;
  } cases[] = {
      {"[Directory(\"" + run_.home() + "\")][FileSaveAs(7,\"x\")]",
       "Save As: 7 names no save format; " + run_.home() + "/x was not written.",
       "the file type names no save format."},
      {"[Directory(\"" + run_.home() + "\")][FileSaveAs(4098,\"x\")]",
       "Save As: 4098 names no save format; " + run_.home() + "/x was not written.",
       "the file type names no save format."},
      {"[FilePrint(\"PDF\",\"\")]", "could not be written: access is denied.", "Print aborted: " + documents + "/"},
      {"[FileSaveAs(4,\"" + documents + "/t.csv\")]",
       "Error writing to or opening " + documents + "/t.csv: access is denied. This message",
       "the file " + documents + "/t.csv could not be written: access is denied."},
      {"[FileSaveAs(1,\"" + documents + "/d.grf\")]",
       "Error writing to or opening " + documents + "/d.grf: access is denied. This message",
       "the file " + documents + "/d.grf could not be written: access is denied."},
      {"[SavePreferences(\"" + documents + "/s.set\")]", documents + "/s.set",
       "the file " + documents + "/s.set could not be written: access is denied."},
  };
  messages_.Take();
  for (const auto &c : cases) {
    SCOPED_TRACE(c.commands);
    EXPECT_EQ(Korvex_Command(document, c.commands.c_str()), 0);
    const std::string said = messages_.Take();
    EXPECT_NE(said.find("the plotter refused it: " + c.said), std::string::npos) << said;
    const std::string log = FileText(run_.home() + "/.config/Korvex/errlog.txt");
    EXPECT_NE(log.find(c.logged), std::string::npos) << log;
  }
  // The print names the file it could not write, in the documents folder.
  EXPECT_NE(FileText(run_.home() + "/.config/Korvex/errlog.txt").find("Print aborted: " + documents + "/"),
            std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(run_.home() + "/x"));
}

// A plotter whose home cannot be written, so that no documents folder can be made there (its settings and runtime
// folders lie elsewhere).
class ReadOnlyHomeTest : public KorvexlibProgramTest {
 protected:
  void SetUp() override {
    if (!g_refused.empty()) GTEST_SKIP() << "no mount namespace of the test's own: " << g_refused;
    home_ = run_.home() + "/readonly";
    ASSERT_EQ(mkdir(home_.c_str(), 0700), 0);
    ASSERT_EQ(mount("tmpfs", home_.c_str(), "tmpfs", MS_RDONLY, "size=64k"), 0) << std::strerror(errno);
    setenv("HOME", home_.c_str(), 1);
    KorvexlibProgramTest::SetUp();
  }
  void TearDown() override {
    if (!home_.empty()) umount2(home_.c_str(), MNT_DETACH);
    KorvexlibProgramTest::TearDown();
  }
  MessageLog messages_;
  std::string home_;
};

// Prints to the default output, which would be a file of the documents folder, answer 0 and name that file and the
// system's reason, in the error log and in the library's error.
TEST_F(ReadOnlyHomeTest, PrintsToTheDefaultOutputNameTheirFileAndReason) {
  const int document = PlotDiagonal("");
  ASSERT_GT(document, 0);
  const std::string named = "Print aborted: " + home_ + "/Documents/Plot";
  const std::string reason = "could not be written: access is denied.";
  messages_.Take();
  const std::string multiple = "[FilePrintMultiple(\"\",1," + std::to_string(document) + ")]";
  for (const std::string &commands :
       {std::string("[FilePrint()]"), std::string("[FilePrint(\"PDF\",\"\")]"), multiple}) {
    SCOPED_TRACE(commands);
    const size_t logged = FileText(run_.home() + "/.config/Korvex/errlog.txt").size();
    EXPECT_EQ(Korvex_Command(document, commands.c_str()), 0);
    const std::string said = messages_.Take();
    EXPECT_NE(said.find("the plotter refused it: " + named), std::string::npos) << said;
    EXPECT_NE(said.find(reason), std::string::npos) << said;
    const std::string log = FileText(run_.home() + "/.config/Korvex/errlog.txt").substr(logged);
    EXPECT_NE(log.find(named), std::string::npos) << log;
    EXPECT_NE(log.find(reason), std::string::npos) << log;
  }
  EXPECT_FALSE(std::filesystem::exists(home_ + "/Documents"));
}

// With XDG_RUNTIME_DIR unset and /tmp/winport-<uid> made first by another user (or open to others), the plotter
// says which folder it refuses and whose it is, serves from a private folder of the user's own, and a client finds
// it there.
TEST(SquattedRuntimeFolderTest, APrivateFolderServesAndTheReasonIsSaid) {
  if (!g_refused.empty()) GTEST_SKIP() << "no mount namespace of the test's own: " << g_refused;
  ProgramRun run;
  unsetenv("XDG_RUNTIME_DIR");
  const std::string squatted = "/tmp/winport-" + std::to_string(getuid());
  ASSERT_EQ(mkdir(squatted.c_str(), 0700), 0);
  // Another user's, where the test may hand it to one; else open to everybody.
  const bool given = chown(squatted.c_str(), 65534, 65534) == 0;
  if (!given) { ASSERT_EQ(chmod(squatted.c_str(), 0777), 0); }
  const std::string said = run.home() + "/stderr.txt";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 2, said.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  std::string program = KORVEXONDO, headless = "--headless";
  char *argv[] = {program.data(), headless.data(), nullptr};
  pid_t plotter = -1;
  ASSERT_EQ(posix_spawn(&plotter, KORVEXONDO, &actions, nullptr, argv, environ), 0);
  posix_spawn_file_actions_destroy(&actions);
  // The client finds the plotter's service in the private folder.
  Korvex_SetTimeout(10000);
  std::string used;
  for (int i = 0; i < 400 && used.empty(); ++i) {
    char buffer[16] = "";
    uint32_t size = sizeof buffer;
    if (Korvex_Request(0, "NumUsedDocuments", buffer, &size) > 0)
      used = buffer;
    else
      Sleep(50);
  }
  EXPECT_EQ(used, "0");
  kill(plotter, SIGTERM);
  int status = 0;
  waitpid(plotter, &status, 0);
  const std::string text = FileText(said);
  EXPECT_NE(text.find("The runtime folder " + squatted + (given ? " belongs to " : " is open to other users")),
            std::string::npos)
      << text;
  if (given) { EXPECT_NE(text.find("65534)"), std::string::npos) << text; }
  // The error log says it too.
  const std::string log = FileText(run.home() + "/.config/Korvex/errlog.txt");
  EXPECT_NE(log.find("The runtime folder " + squatted + (given ? " belongs to " : " is open to other users")),
            std::string::npos)
      << log;
  EXPECT_NE(text.find("the private folder " + run.home() + "/tmp/winport-" + std::to_string(getuid()) + "-"),
            std::string::npos)
      << text;
  struct stat st {};
  ASSERT_EQ(lstat(squatted.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, given ? 0700u : 0777u);  // left as it was
}

}  // namespace
