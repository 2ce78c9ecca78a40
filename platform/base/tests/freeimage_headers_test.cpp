// winport.h and FreeImage.h meet in one file: FreeImage sees the Windows base types as already defined and uses ours.
#include <gtest/gtest.h>

#include <cstddef>
#include <type_traits>

#include "winport.h"
#include <FreeImage.h>

namespace {

TEST(FreeImageHeaders, ShareTheBitmapRecords) {
  // FreeImage's accessors hand out our records (checked unevaluated: the library is loaded at run time, not linked).
  static_assert(std::is_same_v<decltype(FreeImage_GetInfoHeader(nullptr)), BITMAPINFOHEADER *>);
  static_assert(std::is_same_v<decltype(FreeImage_GetPalette(nullptr)), RGBQUAD *>);
  static_assert(std::is_same_v<decltype(FreeImage_GetWidth(nullptr)), unsigned>);
  EXPECT_EQ(offsetof(BITMAPINFOHEADER, biBitCount), 14u);
  EXPECT_EQ(offsetof(RGBQUAD, rgbRed), 2u);  // B, G, R, reserved in memory
  EXPECT_EQ(sizeof(BITMAPINFO), 44u);
}

}  // namespace
