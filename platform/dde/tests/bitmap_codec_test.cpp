// Bitmaps read from their saved rows: the pixels come over whole, and the byte beside each pixel's colour is
// cleared whatever the sender's drawing left in it, in a stream block and in a memory file alike.
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "dde/file_data.h"
#include "dde/objects.h"
#include "gdi/bitmap_rows.h"
#include "winport/gdi.h"

using namespace wp::dde;

namespace {

// The saved form of a width x height colour bitmap whose pixel i is `pixel(i)`.
template <typename Pixel>
SharedBytes savedRows(int width, int height, Pixel pixel) {
  const int32_t head[4] = {width, height, 32, 0};
  const size_t count = size_t(width) * size_t(height);
  SharedBytes bytes = writableBlock(sizeof head + count * 4);
  EXPECT_TRUE(bytes && bytes->write(0, head, sizeof head));
  std::vector<uint32_t> rows(count);
  for (size_t i = 0; i < count; ++i) rows[i] = pixel(i);
  EXPECT_TRUE(bytes->write(sizeof head, rows.data(), count * 4));
  return bytes;
}

std::vector<uint32_t> rawRows(HBITMAP bitmap) {
  std::vector<uint32_t> rows;
  wp::gdi::BitmapShape shape;
  EXPECT_TRUE(wp::gdi::readBitmapRows(bitmap, shape, [&](int, const uint8_t *bytes, size_t size) {
    const size_t at = rows.size();
    rows.resize(at + size / 4);
    std::memcpy(rows.data() + at, bytes, size);
    return true;
  }));
  return rows;
}

TEST(DdeBitmapCodec, ReceivedPixelsKeepTheirColourAndClearTheUnusedByte) {
  const struct {
    int width, height;
    bool inFile;
  } cases[] = {{3, 2, false}, {1000, 600, true}, {1920, 1080, true}};
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
    const auto pixel = [](size_t i) { return uint32_t((i * 2654435761u) ^ (i >> 7)) | 0x80000000u; };
    const SharedBytes saved = savedRows(c.width, c.height, pixel);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->file() >= 0, c.inFile);
    const HBITMAP bitmap = reinterpret_cast<HBITMAP>(uintptr_t{kBitmapCodec.load(*saved)});
    ASSERT_NE(bitmap, nullptr);
    const std::vector<uint32_t> rows = rawRows(bitmap);
    ASSERT_EQ(rows.size(), size_t(c.width) * size_t(c.height));
    size_t wrong = 0;
    for (size_t i = 0; i < rows.size(); ++i) wrong += rows[i] != (pixel(i) & 0x00FFFFFFu);
    EXPECT_EQ(wrong, 0u);
    EXPECT_TRUE(DeleteObject(bitmap));
  }
}

}  // namespace
