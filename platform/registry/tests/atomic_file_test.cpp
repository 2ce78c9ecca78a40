#include "base/atomic_file.h"

#include <sys/stat.h>

#include <cerrno>
#include <string>

#include "temp_home.h"

namespace {

using AtomicFile = TempHome;

mode_t modeOf(const std::string &path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

// Durable, session and deferred rewrites alike replace the whole file in one step.
TEST_F(AtomicFile, NewFileGetsGivenModeAndOldFileKeepsItsMode) {
  for (const wp::Persistence persistence :
       {wp::Persistence::Durable, wp::Persistence::Session, wp::Persistence::Deferred}) {
    SCOPED_TRACE(static_cast<int>(persistence));
    const std::string path = root_ + "/f.txt";
    std::filesystem::remove(path);
    ASSERT_EQ(wp::replaceFile(path, "one", 0600, persistence), 0);
    EXPECT_EQ(readAll(path), "one");
    EXPECT_EQ(modeOf(path), 0600u);
    ASSERT_EQ(chmod(path.c_str(), 0640), 0);
    ASSERT_EQ(wp::replaceFile(path, "two", 0600, persistence), 0);
    EXPECT_EQ(readAll(path), "two");
    EXPECT_EQ(modeOf(path), 0640u);
    // Nothing is left beside the file.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(root_), {}), 1);
  }
}

// A new file gets the mode asked for less the umask; a replaced one keeps its permission bits but never
// set-user-ID, set-group-ID or sticky; a link replaced at its path is a new file and what it named stays.
TEST_F(AtomicFile, ModesFollowTheUmaskAndTheReplacedFilesPermissionBits) {
  const std::string path = root_ + "/out.pdf", named = root_ + "/named";
  const struct {
    mode_t umask;
    int planted;  // -1 none, -2 a link, else the old file's mode
    mode_t expected;
  } cases[] = {{022, -1, 0644},    {077, -1, 0600},    {022, 0640, 0640}, {077, 0644, 0644},
               {022, 06755, 0755}, {022, 01777, 0777}, {022, -2, 0644},   {077, -2, 0600}};
  for (const auto &c : cases) {
    SCOPED_TRACE(std::to_string(c.umask) + " " + std::to_string(c.planted));
    std::filesystem::remove(path);
    writeAll(named, "named");
    ASSERT_EQ(chmod(named.c_str(), 0640), 0);
    if (c.planted == -2) {
      ASSERT_EQ(symlink(named.c_str(), path.c_str()), 0);
    } else if (c.planted >= 0) {
      writeAll(path, "old");
      ASSERT_EQ(chmod(path.c_str(), static_cast<mode_t>(c.planted)), 0);
    }
    const mode_t former = umask(c.umask);
    const int error = wp::replaceFile(path, "new", 0666, wp::Persistence::Durable, wp::ReplaceAt::Path);
    umask(former);
    ASSERT_EQ(error, 0);
    EXPECT_FALSE(std::filesystem::is_symlink(path));
    EXPECT_EQ(readAll(path), "new");
    EXPECT_EQ(modeOf(path), c.expected);
    EXPECT_EQ(readAll(named), "named");
    EXPECT_EQ(modeOf(named), 0640u);
  }
}

TEST_F(AtomicFile, SymbolicLinkStaysALink) {
  const std::string target = root_ + "/target.txt", link = root_ + "/link.txt";
  writeAll(target, "old");
  ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
  ASSERT_EQ(wp::replaceFile(link, "new", 0600), 0);
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(readAll(target), "new");
}

// An output a user names is replaced at its path: a link there becomes the new file and what it named stays; a
// FIFO, which would hold a writer, is refused and left as it is.
TEST_F(AtomicFile, NamedOutputReplacesALinkAndRefusesAFifo) {
  const std::string target = root_ + "/target.txt", link = root_ + "/link.pdf", fifo = root_ + "/fifo.pdf";
  writeAll(target, "old");
  ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
  ASSERT_EQ(wp::replaceFile(link, "new", 0600, wp::Persistence::Durable, wp::ReplaceAt::Path), 0);
  EXPECT_FALSE(std::filesystem::is_symlink(link));
  EXPECT_EQ(readAll(link), "new");
  EXPECT_EQ(readAll(target), "old");
  EXPECT_EQ(modeOf(link), 0600u);

  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_EQ(wp::replaceFile(fifo, "new", 0600, wp::Persistence::Durable, wp::ReplaceAt::Path), ENODEV);
  EXPECT_TRUE(std::filesystem::is_fifo(fifo));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(root_), {}), 3);
}

TEST_F(AtomicFile, FailedReplaceLeavesOldFileAndReportsError) {
  EXPECT_EQ(wp::replaceFile(root_ + "/missing/f.txt", "x", 0600), ENOENT);
  const std::string path = root_ + "/ro.txt";
  writeAll(path, "kept");
  ASSERT_EQ(chmod(path.c_str(), 0444), 0);
  EXPECT_EQ(wp::replaceFile(path, "lost", 0600), EACCES);
  EXPECT_EQ(readAll(path), "kept");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(root_), {}), 1);
}

TEST_F(AtomicFile, ReadWholeFile) {
  const std::string path = root_ + "/f.txt";
  std::string bytes = "stale";
  int error = 0;
  EXPECT_EQ(wp::readWholeFile(path, bytes, error), wp::FileRead::Missing);
  EXPECT_EQ(wp::readWholeFile(root_ + "/f.txt/below", bytes, error), wp::FileRead::Missing);
  std::string big(200000, 'b');
  big[123456] = '\0';
  ASSERT_EQ(wp::replaceFile(path, big, 0600), 0);
  timespec modified{};
  EXPECT_EQ(wp::readWholeFile(path, bytes, error, &modified), wp::FileRead::Read);
  EXPECT_EQ(bytes, big);
  EXPECT_GT(modified.tv_sec, 0);
  EXPECT_EQ(wp::readWholeFile(root_, bytes, error), wp::FileRead::Failed);
  EXPECT_EQ(error, EISDIR);
}

// A deferred rewrite is visible at once and waits for the lazy flush, which syncs each file once however often it
// was rewritten; a file removed by then is skipped.
TEST_F(AtomicFile, DeferredRewritesAreSyncedOnceAtTheFlush) {
  wp::syncDeferredFiles();
  const std::string kept = root_ + "/kept", gone = root_ + "/gone";
  for (const char *text : {"1", "2", "3"}) ASSERT_EQ(wp::replaceFile(kept, text, 0600, wp::Persistence::Deferred), 0);
  EXPECT_EQ(readAll(kept), "3");
  ASSERT_EQ(wp::replaceFile(gone, "x", 0600, wp::Persistence::Deferred), 0);
  ASSERT_EQ(wp::replaceFile(root_ + "/session", "x", 0600, wp::Persistence::Session), 0);
  std::filesystem::remove(gone);
  EXPECT_EQ(wp::syncDeferredFiles(), 1);
  EXPECT_EQ(wp::syncDeferredFiles(), 0);
}

TEST_F(AtomicFile, LockFileExistsOnlyWhileHeld) {
  const std::string path = root_ + "/f.txt";
  {
    wp::FileLock lock(path);
    ASSERT_TRUE(lock.held());
    EXPECT_TRUE(std::filesystem::exists(path + ".lock"));
  }
  EXPECT_FALSE(std::filesystem::exists(path + ".lock"));
  wp::FileLock nowhere(root_ + "/missing/f.txt");
  EXPECT_FALSE(nowhere.held());
  EXPECT_EQ(nowhere.error(), ENOENT);
}

// Processes that each add one to a counter file many times under the lock: with mutual exclusion none of the
// increments is lost.
TEST_F(AtomicFile, LockedReadModifyWriteLosesNothingAcrossProcesses) {
  const std::string path = root_ + "/counter";
  ASSERT_EQ(wp::replaceFile(path, "0", 0600), 0);
  constexpr int kProcesses = 4, kRounds = 100;
  auto body = [&]() {
    for (int i = 0; i < kRounds; ++i) {
      wp::FileLock lock(path);
      if (!lock.held()) return 1;
      const int n = std::stoi(readAll(path));
      if (wp::replaceFile(path, std::to_string(n + 1), 0600) != 0) return 2;
    }
    return 0;
  };
  ASSERT_TRUE(runChildren(std::vector<std::function<int()>>(kProcesses, body)));
  EXPECT_EQ(std::stoi(readAll(path)), kProcesses * kRounds);
}

}  // namespace
