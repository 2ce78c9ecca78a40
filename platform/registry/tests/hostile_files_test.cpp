// Registry and profile files that are endless, huge, not files at all or deeply nested: bounded memory and stack,
// clear refusals, and no file replaced by a tree that lacks its contents.
#include <sys/stat.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "base/atomic_file.h"
#include "not_files.h"
#include "registry/reg_tree.h"
#include "temp_home.h"
#include "winport/base.h"
#include "winport/profile.h"
#include "winport/registry.h"

namespace {

using HostileFiles = TempHome;
using namespace std::string_literals;

// A key line naming a path `depth` keys deep below HKEY_CURRENT_USER.
std::string deepKeyLine(size_t depth) {
  // The root is not counted in depth, so the path named has depth + 1 levels.
  std::string line = "[HKEY_CURRENT_USER";
  for (size_t i = 0; i < depth; ++i) line += "\\k";
  return line + "]\n";
}

TEST_F(HostileFiles, EndlessFileIsRefusedWithinTheLimit) {
  std::string bytes = "stale";
  int error = 0;
  const std::string path = root_ + "/limit";
  writeAll(path, std::string(wp::kWholeFileLimit, 'x'));
  EXPECT_EQ(wp::readWholeFile(path, bytes, error), wp::FileRead::Read);
  EXPECT_EQ(bytes.size(), wp::kWholeFileLimit);
  // One byte more than the limit turns success into EFBIG. What was read up to the limit stays in
  // the buffer, so callers must go by the result and not by the buffer.
  writeAll(path, std::string(wp::kWholeFileLimit + 1, 'x'));
  EXPECT_EQ(wp::readWholeFile(path, bytes, error), wp::FileRead::Failed);
  EXPECT_EQ(error, EFBIG);
  EXPECT_EQ(bytes.size(), wp::kWholeFileLimit);
}

// Each path that is not a readable regular file is refused at once, before a byte is read, and nothing is kept.
TEST_F(HostileFiles, NotAFileIsRefusedAtOnce) {
  const std::vector<not_files::Case> cases = not_files::make(root_, uint64_t{1} << 30);
  const std::map<std::string, int> expected = {
      {"fifo", ENODEV}, {"folder", EISDIR}, {"/dev/zero", ENODEV}, {"sparse", EFBIG}};
  for (const not_files::Case &c : cases) {
    SCOPED_TRACE(c.kind);
    std::string bytes = "stale";
    int error = 0;
    wp::FileRead result = wp::FileRead::Read;
    EXPECT_TRUE(not_files::endsAtOnce([&] { result = wp::readWholeFile(c.path, bytes, error); }, cases[0].path));
    EXPECT_EQ(result, wp::FileRead::Failed);
    EXPECT_EQ(error, expected.at(c.kind));
    // The old content is still there, which shows that these refusals leave the output untouched.
    EXPECT_EQ(bytes, "stale");
  }
}

TEST_F(HostileFiles, NotAFileAsRegistryOrProfileIsNeitherReadNorReplaced) {
  const std::vector<not_files::Case> cases = not_files::make(root_, uint64_t{1} << 30);
  const std::string registry = layerFolder() + "/registry", profile = root_ + "/settings.ini";
  std::filesystem::create_directories(layerFolder());
  for (const not_files::Case &c : cases) {
    SCOPED_TRACE(c.kind);
    std::filesystem::remove(registry);
    std::filesystem::remove(profile);
    // Links put each kind of target, devices included, at the two paths the layer opens. Removing
    // them at the start of the next round removes the link and not what it points to.
    std::filesystem::create_symlink(c.path, registry);
    std::filesystem::create_symlink(c.path, profile);
    const BYTE one[4] = {1, 0, 0, 0};
    LONG set = ERROR_SUCCESS, query = ERROR_SUCCESS;
    DWORD got = 0;
    BOOL written = TRUE;
    char text[16] = "stale";
    EXPECT_TRUE(not_files::endsAtOnce(
        [&] {
          set = RegSetValueExA(HKEY_CURRENT_USER, "v", 0, REG_DWORD, one, 4);
          DWORD type = 0, size = 0;
          query = RegQueryValueExA(HKEY_CURRENT_USER, "v", nullptr, &type, nullptr, &size);
          got = GetPrivateProfileStringA("s", "k", "default", text, sizeof text, profile.c_str());
          written = WritePrivateProfileStringA("s", "k", "v", profile.c_str());
        },
        cases[0].path));
    EXPECT_NE(set, ERROR_SUCCESS);
    // The unreadable registry acts as one without the value. The root key itself is still found,
    // as its absence would have given ERROR_KEY_DELETED.
    EXPECT_EQ(query, ERROR_FILE_NOT_FOUND);
    // The length of "default" without its closing NUL.
    EXPECT_EQ(got, 7u);
    EXPECT_STREQ(text, "default");
    EXPECT_FALSE(written);
    EXPECT_TRUE(std::filesystem::is_symlink(registry));
    EXPECT_TRUE(std::filesystem::is_symlink(profile));
  }
  // A write that went through the links would have changed the size of the file behind them.
  EXPECT_EQ(std::filesystem::file_size(cases[3].path), uint64_t{1} << 30);
}

TEST_F(HostileFiles, DeepTreeIsWrittenAndFreedOnABoundedStack) {
  auto top = std::make_unique<wp::reg::Key>(std::string());
  wp::reg::Key *key = &top->addChild("HKEY_CURRENT_USER");
  for (int i = 0; i < 7000; ++i) key = &key->addChild("k");
  // The s suffix keeps the zero bytes; as a plain literal the text would end after the first byte.
  // The four bytes, lowest first, appear below as 0x00000001.
  key->setValue("v", REG_DWORD, "\1\0\0\0"s);
  const std::string text = wp::reg::formatTree(*top);
  EXPECT_TRUE(text.ends_with("\\k\\k\\k]\n\"v\"=REG_DWORD:0x00000001\n")) << text.substr(text.size() - 60);
  // The tree is deepened only after it has been formatted. Each line repeats the whole path at two
  // characters a level, so 7,000 levels make about 49 MB of text, while 200,000 would make about
  // 40 GB.
  for (int i = 7000; i < 200000; ++i) key = &key->addChild("k");
  // Freeing by recursion would need a nested destructor call for each level.
  top.reset();  // frees 200,000 levels
}

TEST_F(HostileFiles, KeyLinesDeeperThanTheLimitAreSkipped) {
  size_t skipped = 0;
  // With the root name this path has exactly kMaxKeyDepth levels, so it is the deepest one that
  // must still be read.
  const std::string deepest = deepKeyLine(wp::reg::kMaxKeyDepth - 1);
  auto tree =
      wp::reg::parseTree(deepest + "\"v\"=REG_SZ:\"x\"\n" + deepKeyLine(7000) + "\"w\"=REG_SZ:\"y\"\n", skipped);
  EXPECT_EQ(skipped, 2u);  // the 7,000-level key line and the value below it
  const std::string text = wp::reg::formatTree(*tree);
  EXPECT_NE(text.find(deepest + "\"v\"=REG_SZ:\"x\"\n"), std::string::npos);
  // After a refused key line the previous key must not stay current, or "w" would end up in the
  // deepest key.
  EXPECT_EQ(text.find("\"w\""), std::string::npos);
}

TEST_F(HostileFiles, EscapedSeparatorInAKeyNameIsRefused) {
  // Written back, the name would read as two keys.
  size_t skipped = 0;
  // %5C stands for a backslash and %25 for a percent sign. The first key line is refused together
  // with the value below it; the second is a valid name.
  auto tree =
      wp::reg::parseTree("[HKEY_CURRENT_USER\\a%5Cb]\n\"v\"=REG_SZ:\"x\"\n[HKEY_CURRENT_USER\\c%25]\n", skipped);
  EXPECT_EQ(skipped, 2u);
  // The root gets a line of its own although the input had none, because reading a path creates
  // the keys leading to it. The percent sign is escaped again on the way out.
  EXPECT_EQ(wp::reg::formatTree(*tree), "; winport registry\n\n[HKEY_CURRENT_USER]\n\n[HKEY_CURRENT_USER\\c%25]\n");
}

TEST_F(HostileFiles, CreatingAKeyDeeperThanTheFileHoldsIsRefused) {
  std::string path;
  // Builds 511 names, which together with the root name reach the limit of 512 exactly.
  for (size_t i = 0; i + 1 < wp::reg::kMaxKeyDepth; ++i) path += i ? "\\k" : "k";
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  RegCloseKey(key);
  EXPECT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, (path + "\\deeper").c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                            &key, nullptr),
            ERROR_INVALID_PARAMETER);
  // key still held the closed handle from the first call, so a null here shows that the result is
  // cleared on failure too.
  EXPECT_EQ(key, nullptr);
}

TEST_F(HostileFiles, UnreadableRegistryFileIsNeverReplaced) {
  const std::string registry = layerFolder() + "/registry";
  std::filesystem::create_directories(layerFolder());
  // Opens with the same first line that formatTree writes, so the size, 19 bytes over the limit,
  // is what makes the file unreadable.
  const std::string huge = "; winport registry\n" + std::string(wp::kWholeFileLimit, ';');
  writeAll(registry, huge);
  const BYTE one[4] = {1, 0, 0, 0};
  EXPECT_NE(RegSetValueExA(HKEY_CURRENT_USER, "v", 0, REG_DWORD, one, 4), ERROR_SUCCESS);
  EXPECT_EQ(std::filesystem::file_size(registry), huge.size());

  std::filesystem::remove(registry);
  std::filesystem::create_symlink("/dev/zero", registry);
  // The same refusal for a file without an end: the link must survive, since replacing it would
  // put a tree holding only "v" in place of contents that were never read.
  EXPECT_NE(RegSetValueExA(HKEY_CURRENT_USER, "v", 0, REG_DWORD, one, 4), ERROR_SUCCESS);
  DWORD type = 0, size = 0;
  EXPECT_EQ(RegQueryValueExA(HKEY_CURRENT_USER, "v", nullptr, &type, nullptr, &size), ERROR_FILE_NOT_FOUND);
  EXPECT_TRUE(std::filesystem::is_symlink(registry));
}

TEST_F(HostileFiles, EndlessProfileReadsAsEmptyAndIsNotWritten) {
  const std::string profile = root_ + "/endless.ini";
  std::filesystem::create_symlink("/dev/zero", profile);
  char text[16] = "stale";
  EXPECT_EQ(GetPrivateProfileStringA("s", "k", "default", text, sizeof text, profile.c_str()), 7u);
  EXPECT_STREQ(text, "default");
  // The read above falls back to the default without an error, so only the write tells the caller
  // that the file cannot be used.
  EXPECT_FALSE(WritePrivateProfileStringA("s", "k", "v", profile.c_str()));
  EXPECT_TRUE(std::filesystem::is_symlink(profile));
}

}  // namespace
