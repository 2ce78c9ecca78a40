#include <gtest/gtest.h>

#include <string>

#include <stdio.h>
#include <unistd.h>

#include "base/paths.h"
#include "base/tests/temp_folder.h"
#include "winport/base.h"
#include "winport/files.h"

namespace {

class PathFallback : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    ASSERT_EQ(mkdir(at("Data").c_str(), 0755), 0);
    ASSERT_EQ(mkdir(at("Data/Sub").c_str(), 0755), 0);
    writeFile(at("Data/Sub/File.TXT"), "payload");
    writeFile(at("amb.txt"), "lower");
    writeFile(at("AMB.txt"), "upper");
  }
};

TEST_F(PathFallback, ResolvesEachComponentWithoutRegardToCase) {
  struct Case {
    const char *given, *resolved;
  };
  const Case cases[] = {
      {"Data/Sub/File.TXT", "Data/Sub/File.TXT"},
      {"data/sub/file.txt", "Data/Sub/File.TXT"},
      {"DATA\\SUB\\FILE.txt", "Data/Sub/File.TXT"},
      {"./data//sub/", "./Data/Sub/"},
      {"data/sub/new.txt", "Data/Sub/new.txt"},  // a missing last name stays as given
      {"data/nothere/x", "Data/nothere/x"},      // so does all that follows a missing folder
      {"Amb.txt", "Amb.txt"},                    // two candidates: no choice is made
      {"amb.txt", "amb.txt"},
  };
  for (const Case &c : cases) EXPECT_EQ(wp::resolvePath(c.given), c.resolved) << c.given;
  EXPECT_EQ(wp::resolvePath((work_ + "/DATA/sub").c_str()), work_ + "/Data/Sub");
}

// Each look comes after the folder's time has settled, so a listing read before may be reused: every change to
// the folder's names must still be seen at the next look.
TEST_F(PathFallback, ChangesToAFolderAreSeenAtTheNextLook) {
  struct Step {
    const char *from, *to;  // a file renamed (from null: created; to null: removed)
    const char *resolved;   // what "data/sub/late.txt" resolves to then
  };
  const Step steps[] = {
      {nullptr, nullptr, "Data/Sub/late.txt"},
      {nullptr, "Data/Sub/LATE.txt", "Data/Sub/LATE.txt"},
      {"Data/Sub/LATE.txt", "Data/Sub/Late.TXT", "Data/Sub/Late.TXT"},
      {"Data/Sub/Late.TXT", nullptr, "Data/Sub/late.txt"},
  };
  for (const Step &step : steps) {
    if (step.from && step.to) {
      ASSERT_EQ(rename(at(step.from).c_str(), at(step.to).c_str()), 0);
    } else if (step.to) {
      writeFile(at(step.to), "late");
    } else if (step.from) {
      ASSERT_EQ(unlink(at(step.from).c_str()), 0);
    }
    usleep(30000);
    EXPECT_EQ(wp::resolvePath("data/sub/late.txt"), step.resolved);
    EXPECT_EQ(wp::resolvePath("data/sub/late.txt"), step.resolved) << "looked up again";
  }
}

TEST_F(PathFallback, FileCallsUseTheMatch) {
  const HANDLE h = CreateFileA("DATA\\SUB\\FILE.TXT", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  char buffer[16];
  DWORD done = 0;
  ASSERT_TRUE(ReadFile(h, buffer, sizeof buffer, &done, nullptr));
  EXPECT_EQ(std::string(buffer, done), "payload");
  CloseHandle(h);

  EXPECT_EQ(GetFileAttributesA("data/sub/file.txt"), static_cast<DWORD>(FILE_ATTRIBUTE_NORMAL));
  // Creating over a name that differs in case rewrites the file that is there.
  const HANDLE w = CreateFileA("data/sub/file.txt", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(w, INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
  CloseHandle(w);
  EXPECT_EQ(readFile(at("Data/Sub/File.TXT")), "");
  EXPECT_FALSE(exists(at("Data/Sub/file.txt")));

  ASSERT_TRUE(DeleteFileA("data/SUB/file.TXT"));
  EXPECT_FALSE(exists(at("Data/Sub/File.TXT")));
}

TEST_F(PathFallback, AmbiguousNamesFail) {
  EXPECT_EQ(CreateFileA("Amb.TXT", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  EXPECT_EQ(GetFileAttributesA("aMB.txt"), INVALID_FILE_ATTRIBUTES);
  EXPECT_FALSE(DeleteFileA("Amb.txt"));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  EXPECT_EQ(readFile(at("amb.txt")), "lower");
  EXPECT_EQ(readFile(at("AMB.txt")), "upper");
}

}  // namespace
