// Version information read from module files: the plotting program carries 2.3.5.3.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "base/tests/temp_folder.h"
#include "winport.h"

namespace {

// Exercises the version functions on real module files, from the size query through filling the
// buffer to looking values up in it. The lookups hand back pointers that are read while the vector
// is still alive, so each test keeps its buffer in a local. Two tests read the fixed block and the
// strings of the program, one varies the spelling of its path, and the last two cover refusals
// together with the error codes they leave.
class VersionInfoTest : public TempFolderTest {
 protected:
  // The file's version buffer, filled by GetFileVersionInfoA.
  static std::vector<uint8_t> versionBuffer(const char *path) {
    // Starts nonzero so that the check for 0 below shows the size query really writes the handle.
    DWORD handle = 1;
    const DWORD size = GetFileVersionInfoSizeA(path, &handle);
    // EXPECT rather than ASSERT, since ASSERT returns without a value and cannot stand in a
    // function that returns the buffer; after a failure the caller goes on with what there is.
    EXPECT_GT(size, 0u) << path;
    EXPECT_EQ(handle, 0u);
    std::vector<uint8_t> buffer(size);
    EXPECT_TRUE(GetFileVersionInfoA(path, 0, size, buffer.data()));
    return buffer;
  }
};

TEST_F(VersionInfoTest, FixedInfoOfTheProgram) {
  const std::vector<uint8_t> buffer = versionBuffer(KORVEXONDO_PATH);
  VS_FIXEDFILEINFO *fixed = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueA(buffer.data(), "\\", reinterpret_cast<LPVOID *>(&fixed), &length));
  // Checked with ASSERT before the fields are read through the pointer.
  ASSERT_EQ(length, sizeof(VS_FIXEDFILEINFO));
  EXPECT_EQ(fixed->dwSignature, static_cast<DWORD>(VS_FFI_SIGNATURE));
  EXPECT_EQ(fixed->dwStrucVersion, static_cast<DWORD>(VS_FFI_STRUCVERSION));
  // Two 16-bit parts to a DWORD, the higher part first: 2.3 gives 0x00020003 and 5.3 gives
  // 0x00050003.
  EXPECT_EQ(fixed->dwFileVersionMS, 0x00020003u);
  EXPECT_EQ(fixed->dwFileVersionLS, 0x00050003u);
  EXPECT_EQ(fixed->dwProductVersionMS, 0x00020003u);
  EXPECT_EQ(fixed->dwProductVersionLS, 0x00050003u);
  EXPECT_EQ(fixed->dwFileFlags & VS_FF_PRERELEASE, 0u);
  EXPECT_EQ(fixed->dwFileOS, static_cast<DWORD>(VOS_NT_WINDOWS32));
  EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));
}

TEST_F(VersionInfoTest, TranslationAndStrings) {
  const std::vector<uint8_t> buffer = versionBuffer(KORVEXONDO_PATH);
  WORD *translation = nullptr;
  UINT length = 0;
  ASSERT_TRUE(
      VerQueryValueA(buffer.data(), "\\VarFileInfo\\Translation", reinterpret_cast<LPVOID *>(&translation), &length));
  ASSERT_EQ(length, 4u);
  // This pair spells the string table's key used below: language 0x0409 and code page 1200, which
  // is 0x04B0, make 040904b0.
  EXPECT_EQ(translation[0], 0x0409);
  EXPECT_EQ(translation[1], 1200);

  const struct {
    const char *path;
    const char *value;
  } cases[] = {
      {"\\StringFileInfo\\040904b0\\FileDescription", "Korvex Ondo"},
      {"\\StringFileInfo\\040904b0\\CompanyName", "Korvex"},
      {"\\StringFileInfo\\040904b0\\FileVersion", "2.3.5.3"},
      {"\\StringFileInfo\\040904b0\\ProductName", "Korvex Ondo"},
      {"\\StringFileInfo\\040904b0\\OriginalFilename", "korvexondo"},
      {"\\StringFileInfo\\040904b0\\InternalName", "korvexondo"},
      {"\\stringfileinfo\\040904B0\\filedescription", "Korvex Ondo"},  // keys compare without case
  };
  for (const auto &c : cases) {
    char *text = nullptr;
    ASSERT_TRUE(VerQueryValueA(buffer.data(), c.path, reinterpret_cast<LPVOID *>(&text), &length)) << c.path;
    EXPECT_STREQ(text, c.value) << c.path;
    EXPECT_EQ(length, std::strlen(c.value) + 1) << c.path;
  }
  // Three ways to miss: a string its table lacks, a table for another language, and a path that
  // goes on below a value.
  for (const char *missing : {"\\StringFileInfo\\040904b0\\Comments", "\\StringFileInfo\\04070000\\FileVersion",
                              "\\VarFileInfo\\Translation\\More"}) {
    void *value = nullptr;
    // Cleared on every pass, so a code left by the previous path cannot satisfy the check.
    SetLastError(0);
    EXPECT_FALSE(VerQueryValueA(buffer.data(), missing, &value, &length)) << missing;
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_TYPE_NOT_FOUND)) << missing;
  }
}

TEST_F(VersionInfoTest, PathsWithBackslashesAndOtherCase) {
  std::string path = KORVEXONDO_PATH;
  std::replace(path.begin(), path.end(), '/', '\\');
  // Only the file name is put in capitals; the directories keep their case and change just their
  // separators.
  const size_t name = path.rfind('\\') + 1;
  std::transform(path.begin() + static_cast<std::ptrdiff_t>(name), path.end(),
                 path.begin() + static_cast<std::ptrdiff_t>(name), ::toupper);
  DWORD handle = 0;
  EXPECT_EQ(GetFileVersionInfoSizeA(path.c_str(), &handle), GetFileVersionInfoSizeA(KORVEXONDO_PATH, &handle));
}

TEST_F(VersionInfoTest, FilesWithoutVersionInformation) {
  writeFile(at("notes.txt"), "no executable here");
  const struct {
    std::string path;
    DWORD error;
  } cases[] = {
      {at("missing.exe"), ERROR_FILE_NOT_FOUND},
      {at("nowhere/missing.exe"), ERROR_PATH_NOT_FOUND},
      {at("notes.txt"), ERROR_RESOURCE_DATA_NOT_FOUND},
      {WINPORT_LIBRARY_PATH, ERROR_RESOURCE_DATA_NOT_FOUND},  // a module without resources
      {"/proc/self/exe", ERROR_RESOURCE_TYPE_NOT_FOUND},      // resources, but no version among them
  };
  for (const auto &c : cases) {
    DWORD handle = 1;
    SetLastError(0);
    EXPECT_EQ(GetFileVersionInfoSizeA(c.path.c_str(), &handle), 0u) << c.path;
    EXPECT_EQ(GetLastError(), c.error) << c.path;
    // Far too small for real version data, yet the file's own error is expected here, not
    // ERROR_INSUFFICIENT_BUFFER.
    uint8_t buffer[64];
    EXPECT_FALSE(GetFileVersionInfoA(c.path.c_str(), 0, sizeof buffer, buffer)) << c.path;
    EXPECT_EQ(GetLastError(), c.error) << c.path;
  }
}

TEST_F(VersionInfoTest, SmallBuffersAndForeignBlocksAreRefused) {
  const DWORD size = GetFileVersionInfoSizeA(KORVEXONDO_PATH, nullptr);
  // Stops here on 0, because size - 1 below is unsigned and would wrap to 0xFFFFFFFF.
  ASSERT_GT(size, 0u);
  std::vector<uint8_t> buffer(size);
  SetLastError(0);
  EXPECT_FALSE(GetFileVersionInfoA(KORVEXONDO_PATH, 0, size - 1, buffer.data()));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));

  // The resource as stored, without the buffer's Windows-1252 copies: strings cannot be handed out.
  ASSERT_TRUE(GetFileVersionInfoA(KORVEXONDO_PATH, 0, size, buffer.data()));
  // Clears the second half only, so the fixed block can still be found by the last check while the
  // string lookup fails.
  std::fill(buffer.begin() + size / 2, buffer.end(), 0);
  void *value = nullptr;
  UINT length = 0;
  EXPECT_FALSE(VerQueryValueA(buffer.data(), "\\StringFileInfo\\040904b0\\FileVersion", &value, &length));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_DATA));
  EXPECT_TRUE(VerQueryValueA(buffer.data(), "\\", &value, &length)) << "binary values need no copy";
}

}  // namespace
