// Colour files: the colours of the bytes, and a written file read back.
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "contour_dialog_fixture.h"
#include "contourdialogs/color_file.h"

namespace {

using ColorFileTest = ContourDialogTest;

TEST_F(ColorFileTest, ColoursOfTheBytes) {
  struct Case {
    const char *name;
    std::vector<uint8_t> bytes;
    int capacity;
    std::vector<int32_t> colours;
  };
  const std::vector<Case> cases = {
      {"fewer than four bytes", {1, 2, 3}, 256, {}},
      {"trailing bytes ignored", {1, 2, 3, 0, 4, 5, 6, 7, 8, 9}, 256, {0x030201, 0x07060504}},
      {"no more than the capacity", {1, 0, 0, 0, 2, 0, 0, 0}, 1, {1}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<int32_t> colours(4, -1);
    const int n = kv_ColorsFromBytes(c.bytes.data(), c.bytes.size(), colours.data(), c.capacity);
    colours.resize(static_cast<size_t>(n));
    EXPECT_EQ(colours, c.colours);
  }
}

TEST_F(ColorFileTest, WrittenColoursReadBack) {
  const std::string path = home_ + "/six.clr";
  const std::vector<int32_t> six = {0x0000ff, 0x00ff00, 0xff0000, 0x123456, 0, 0xffffff};
  ASSERT_TRUE(kv_WriteColorFile(path.c_str(), six.data(), 6));
  EXPECT_EQ(std::ifstream(path, std::ios::binary | std::ios::ate).tellg(), 24);
  std::vector<int32_t> back(256, -1);
  ASSERT_EQ(kv_ReadColorFile(path.c_str(), back.data(), 256), 6);
  back.resize(6);
  EXPECT_EQ(back, six);

  std::ofstream(home_ + "/big.clr", std::ios::binary) << std::string(1028, '\x01');
  EXPECT_EQ(kv_ReadColorFile((home_ + "/big.clr").c_str(), back.data(), 256), 256);
  EXPECT_EQ(kv_ReadColorFile((home_ + "/missing.clr").c_str(), back.data(), 256), -1);
  EXPECT_FALSE(kv_WriteColorFile((home_ + "/no/such/folder.clr").c_str(), six.data(), 6));
}

// A colour file replaces a link planted in its place instead of writing through it, keeps the permission bits of a
// file it replaces, and is new with 0666 less the umask.
TEST_F(ColorFileTest, ALinkInItsPlaceIsReplacedAndAReplacedFileKeepsItsMode) {
  const std::string path = home_ + "/colours.clr", named = home_ + "/named";
  const int32_t colour = 0x123456;
  const struct {
    int planted;  // -1 none, -2 a link to another file, else the old file's mode
    mode_t expected;
  } cases[] = {{-1, 0644}, {-2, 0644}, {0640, 0640}};
  const mode_t former = umask(022);
  for (const auto &c : cases) {
    SCOPED_TRACE(c.planted);
    std::filesystem::remove(path);
    std::ofstream(named) << "named";
    if (c.planted == -2) {
      std::filesystem::create_symlink(named, path);
    } else if (c.planted >= 0) {
      std::ofstream(path) << "old";
      ASSERT_EQ(chmod(path.c_str(), static_cast<mode_t>(c.planted)), 0);
    }
    ASSERT_TRUE(kv_WriteColorFile(path.c_str(), &colour, 1));
    struct stat st {};
    ASSERT_EQ(lstat(path.c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(st.st_mode & 07777, c.expected);
    EXPECT_EQ(std::filesystem::file_size(named), 5u);
  }
  umask(former);
}

}  // namespace
