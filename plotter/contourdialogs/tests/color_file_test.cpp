// Colour files: the colours of the bytes, and a written file read back.
#include <cstdint>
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

}  // namespace
