/*
 * Checks the Windows-style calls that delete, move, copy, open, describe, create and remove files
 * and folders against what is really on disk. The tests set the stage with POSIX calls and
 * writeFile under the fixture's work folder, run the call under test, often by a name relative to
 * that folder, and then compare its result and GetLastError with the names, contents and modes
 * left behind. Several tests walk a table on one shared folder, so the order of the rows matters
 * where one row creates or removes what a later one names.
 */
#include <gtest/gtest.h>
#include <dirent.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "base/tests/temp_folder.h"
#include "not_files.h"
#include "winport/base.h"
#include "winport/files.h"

namespace {

using FileOps = TempFolderTest;

// Returns a sorted set, so comparisons do not depend on the order readdir gives. Every name with a
// leading dot is dropped, which removes "." and ".." but would hide a dot file as well. A folder
// that cannot be opened gives an empty set, just like an empty folder.
std::set<std::string> namesIn(const std::string &folder) {
  std::set<std::string> names;
  if (DIR *dir = opendir(folder.c_str())) {
    while (const dirent *entry = readdir(dir))
      if (entry->d_name[0] != '.') names.insert(entry->d_name);
    closedir(dir);
  }
  return names;
}

TEST_F(FileOps, DeleteFile) {
  writeFile(at("plain"), "x");
  writeFile(at("readonly"), "x");
  // POSIX lets a file be unlinked whatever its own mode is, as long as its folder is writable. The
  // refusal expected for "readonly" therefore has to come from a check of the file's mode inside
  // DeleteFileA.
  chmod(at("readonly").c_str(), 0444);
  mkdir(at("folder").c_str(), 0755);
  struct Case {
    const char *name;
    BOOL result;
    DWORD error;
  };
  // The rows run in order: the first deletes "plain", so the second finds it missing. A missing
  // last name gives ERROR_FILE_NOT_FOUND, while a missing folder on the way gives
  // ERROR_PATH_NOT_FOUND.
  const Case cases[] = {
      {"plain", TRUE, 0},
      {"plain", FALSE, ERROR_FILE_NOT_FOUND},
      {"missing/file", FALSE, ERROR_PATH_NOT_FOUND},
      {"folder", FALSE, ERROR_ACCESS_DENIED},
      {"readonly", FALSE, ERROR_ACCESS_DENIED},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    // The successful row expects 0 afterwards, so a stale error from the row before has to be
    // cleared first.
    SetLastError(0);
    EXPECT_EQ(DeleteFileA(c.name), c.result);
    EXPECT_EQ(GetLastError(), c.error);
  }
  EXPECT_EQ(namesIn(work_), (std::set<std::string>{"folder", "readonly"}));
}

// Root ignores folder permissions, so as root the deletion is tried by a child process that runs as another user
// owning the work folder and the locked folder.
TEST_F(FileOps, DeleteFileInAFolderWithoutWritePermission) {
  mkdir(at("locked").c_str(), 0755);
  // The file has to be written before the folder loses its write bits on the next line, or a user
  // other than root could not create it.
  writeFile(at("locked/file"), "x");
  chmod(at("locked").c_str(), 0555);
  // The access test comes first to prove that the file can be reached, so a failed deletion cannot
  // be put down to a wrong name or path. GetLastError is evaluated right after DeleteFileA.
  const auto refused = [] {
    SetLastError(0);
    return access("locked/file", R_OK) == 0 && !DeleteFileA("locked/file") && GetLastError() == ERROR_ACCESS_DENIED;
  };
  if (geteuid() != 0) {
    EXPECT_TRUE(refused());
  } else {
    const uid_t other = 65534;  // the unprivileged "nobody"
    ASSERT_EQ(chown(work_.c_str(), other, other), 0);
    ASSERT_EQ(chown(at("locked").c_str(), other, other), 0);
    ASSERT_EQ(chown(at("locked/file").c_str(), other, other), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // The group is changed before the user, because a process that has given up root may no longer
    // change its group. The child reports only through its exit status, 0 when both switches and
    // the refusal succeeded, since a gtest failure recorded in the child would not reach the
    // parent. _exit leaves without running the parent's exit handlers a second time.
    if (child == 0) _exit(setgid(other) == 0 && setuid(other) == 0 && refused() ? 0 : 1);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  }
  EXPECT_TRUE(exists(at("locked/file")));
}

// The steps form a chain: the contents "A" travel from a to b, then to sub/c and sub/C, and the
// later checks need that last name to exist.
TEST_F(FileOps, MoveFile) {
  writeFile(at("a"), "A");
  writeFile(at("b"), "B");
  EXPECT_FALSE(MoveFileA("a", "b"));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
  EXPECT_EQ(readFile(at("b")), "B");

  ASSERT_TRUE(MoveFileExA("a", "b", MOVEFILE_REPLACE_EXISTING));
  EXPECT_EQ(readFile(at("b")), "A");
  EXPECT_FALSE(exists(at("a")));

  mkdir(at("sub").c_str(), 0755);
  // The backslash has to act as a folder separator; otherwise a file literally named "sub\c" would
  // appear and sub/c would not.
  ASSERT_TRUE(MoveFileA("b", "sub\\c"));
  EXPECT_EQ(readFile(at("sub/c")), "A");

  // A new name that differs only in case renames the file.
  ASSERT_TRUE(MoveFileA("sub/c", "sub/C"));
  EXPECT_EQ(namesIn(at("sub")), std::set<std::string>{"C"});

  EXPECT_FALSE(MoveFileA("missing", "x"));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  // The refused flag must leave sub/C in place, as the move onto "ro" below still needs it as its
  // source.
  EXPECT_FALSE(MoveFileExA("sub/C", "x", 0x4));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));

  // A read-only file is not replaced.
  writeFile(at("ro"), "R");
  // POSIX rename replaces a target whatever the target's mode is, so this refusal depends on an
  // explicit check in the move.
  chmod(at("ro").c_str(), 0444);
  EXPECT_FALSE(MoveFileExA("sub/C", "ro", MOVEFILE_REPLACE_EXISTING));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  EXPECT_EQ(readFile(at("ro")), "R");
}

TEST_F(FileOps, CopyFile) {
  writeFile(at("src"), "contents");
  chmod(at("src").c_str(), 0640);
  // The last argument set to TRUE means that an existing target makes the copy fail; FALSE allows
  // it to be overwritten.
  ASSERT_TRUE(CopyFileA("src", "dst", TRUE));
  EXPECT_EQ(readFile(at("dst")), "contents");
  // 0640 differs from the 0644 a new file commonly gets, so a match shows that the mode came from
  // the source.
  EXPECT_EQ(modeOf(at("dst")), 0640u);

  writeFile(at("dst"), "other");
  EXPECT_FALSE(CopyFileA("src", "dst", TRUE));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_EXISTS));
  EXPECT_EQ(readFile(at("dst")), "other");
  ASSERT_TRUE(CopyFileA("src", "dst", FALSE));
  EXPECT_EQ(readFile(at("dst")), "contents");

  EXPECT_FALSE(CopyFileA("src", "src", FALSE));  // never truncates the source
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
  EXPECT_EQ(readFile(at("src")), "contents");
  EXPECT_FALSE(CopyFileA("missing", "dst", FALSE));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));

  // The read-only attribute travels with the copy, and a read-only target is not overwritten.
  chmod(at("src").c_str(), 0444);
  ASSERT_TRUE(CopyFileA("src", "ro", TRUE));
  EXPECT_EQ(GetFileAttributesA("ro"), static_cast<DWORD>(FILE_ATTRIBUTE_READONLY));
  EXPECT_FALSE(CopyFileA("dst", "ro", FALSE));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
}

// A FIFO, a folder or a device is no file to copy: refused at once, no target left. A large sparse file copies.
TEST_F(FileOps, CopyFileRefusesWhatIsNotAFile) {
  const std::vector<not_files::Case> cases = not_files::make(work_, uint64_t{1} << 24);
  for (const not_files::Case &c : cases) {
    SCOPED_TRACE(c.kind);
    BOOL copied = FALSE;
    DWORD error = 0;
    EXPECT_TRUE(not_files::endsAtOnce(
        [&] {
          // The result and the error are captured inside the callable, directly after the copy,
          // before other calls can change the last error.
          copied = CopyFileA(c.path.c_str(), "copy", FALSE);
          error = GetLastError();
        },
        cases[0].path));
    const bool regular = std::string(c.kind) == "sparse";
    EXPECT_EQ(copied, regular ? TRUE : FALSE);
    if (!regular) { EXPECT_EQ(error, static_cast<DWORD>(ERROR_ACCESS_DENIED)); }
    EXPECT_EQ(GetFileAttributesA("copy") != INVALID_FILE_ATTRIBUTES, regular);
    // Clears the target for the next case: a copy left by the sparse file would make a later
    // refused case look as if it had created one. After a refusal there is nothing to delete and
    // the result is ignored.
    DeleteFileA("copy");
  }
}

// Each opens at once, a FIFO without a writer too, and tells its kind; the FIFO's reader sees the end of the data.
TEST_F(FileOps, CreateFileOpensWithoutWaitingAndTellsTheKind) {
  const std::vector<not_files::Case> cases = not_files::make(work_, 1);
  // Runs parallel to the cases by index, so it depends on their order and number: the FIFO must
  // come first, and a fifth case would read past the end of this array.
  const DWORD kinds[] = {FILE_TYPE_PIPE, FILE_TYPE_DISK, FILE_TYPE_CHAR, FILE_TYPE_DISK};
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].kind);
    HANDLE file = INVALID_HANDLE_VALUE;
    EXPECT_TRUE(not_files::endsAtOnce(
        [&] {
          // The backup flag is needed for the folder among the cases; without it a folder is
          // refused with ERROR_ACCESS_DENIED.
          file = CreateFileA(cases[i].path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                             FILE_FLAG_BACKUP_SEMANTICS, nullptr);
        },
        cases[0].path));
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetFileType(file), kinds[i]);
    if (i == 0) {
      char byte = 0;
      // Starts at 1 so that the 0 expected below proves the call stored a count. End of data is a
      // successful read of 0 bytes.
      DWORD got = 1;
      EXPECT_TRUE(ReadFile(file, &byte, 1, &got, nullptr));
      EXPECT_EQ(got, 0u);
    }
    CloseHandle(file);
  }
  EXPECT_EQ(GetFileType(nullptr), static_cast<DWORD>(FILE_TYPE_UNKNOWN));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

TEST_F(FileOps, Attributes) {
  writeFile(at("file"), "x");
  writeFile(at("ro"), "x");
  chmod(at("ro").c_str(), 0444);
  mkdir(at("dir").c_str(), 0755);
  mkfifo(at("fifo").c_str(), 0600);
  // A link to /dev/null provides a device without the root rights needed to make a device node.
  // The expected attribute also shows that the link is followed.
  symlink("/dev/null", at("device").c_str());
  struct Case {
    const char *name;
    DWORD attributes;
    DWORD error;
  };
  const Case cases[] = {
      {"file", FILE_ATTRIBUTE_NORMAL, 0},
      {"ro", FILE_ATTRIBUTE_READONLY, 0},
      {"dir", FILE_ATTRIBUTE_DIRECTORY, 0},
      {"fifo", FILE_ATTRIBUTE_DEVICE, 0},
      {"device", FILE_ATTRIBUTE_DEVICE, 0},
      {"missing", INVALID_FILE_ATTRIBUTES, ERROR_FILE_NOT_FOUND},
      {"missing/file", INVALID_FILE_ATTRIBUTES, ERROR_PATH_NOT_FOUND},
      {"file/below", INVALID_FILE_ATTRIBUTES, ERROR_PATH_NOT_FOUND},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    SetLastError(0);
    EXPECT_EQ(GetFileAttributesA(c.name), c.attributes);
    EXPECT_EQ(GetLastError(), c.error);
  }

  ASSERT_TRUE(SetFileAttributesA("file", FILE_ATTRIBUTE_READONLY));
  EXPECT_EQ(modeOf(at("file")) & 0222, 0u);
  EXPECT_EQ(GetFileAttributesA("file"), static_cast<DWORD>(FILE_ATTRIBUTE_READONLY));
  ASSERT_TRUE(SetFileAttributesA("file", FILE_ATTRIBUTE_NORMAL));
  // Only the owner's write bit has to come back; whether group and others regain theirs is left
  // open.
  EXPECT_NE(modeOf(at("file")) & 0200, 0u);
  EXPECT_EQ(GetFileAttributesA("file"), static_cast<DWORD>(FILE_ATTRIBUTE_NORMAL));
  EXPECT_FALSE(SetFileAttributesA("file", FILE_ATTRIBUTE_HIDDEN));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  EXPECT_FALSE(SetFileAttributesA("missing", FILE_ATTRIBUTE_NORMAL));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
}

TEST_F(FileOps, Folders) {
  struct Case {
    BOOL (*call)(const char *);
    const char *name;
    BOOL result;
    DWORD error;
  };
  // Adapts the two-argument CreateDirectoryA to the one-argument pointer in Case. The lambda must
  // stay without captures, or it would not convert to a function pointer.
  auto create = [](const char *name) { return CreateDirectoryA(name, nullptr); };
  writeFile(at("file"), "x");
  // The rows are one sequence. Undo cannot be removed while it holds inner, so UNDO/INNER goes
  // first, found without regard to case, and then Undo itself.
  const Case cases[] = {
      {create, "Undo\\", TRUE, 0},
      {create, "Undo", FALSE, ERROR_ALREADY_EXISTS},
      {create, "undo", FALSE, ERROR_ALREADY_EXISTS},  // the same folder without regard to case
      {create, "missing/sub", FALSE, ERROR_PATH_NOT_FOUND},
      {create, "Undo/inner", TRUE, 0},
      {RemoveDirectoryA, "Undo", FALSE, ERROR_DIR_NOT_EMPTY},
      {RemoveDirectoryA, "file", FALSE, ERROR_DIRECTORY},
      {RemoveDirectoryA, "gone", FALSE, ERROR_FILE_NOT_FOUND},
      {RemoveDirectoryA, "UNDO/INNER", TRUE, 0},
      {RemoveDirectoryA, "Undo", TRUE, 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    SetLastError(0);
    EXPECT_EQ(c.call(c.name), c.result);
    EXPECT_EQ(GetLastError(), c.error);
  }
  EXPECT_EQ(namesIn(work_), std::set<std::string>{"file"});
}

}  // namespace
