#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>

#include "base/kept_files.h"

namespace {

// A block comes back with its earlier bytes only once nobody holds it and every lending was handed back; one let go
// while lent, or still held, is never handed out again while its file may be read.
TEST(KeptFiles, BlocksAreReusedOnlyWhenFreeAndNotLent) {
  struct Case {
    const char *what;
    int lends, handBacks;
    int extraHolds;
    bool reused;
  };
  const Case cases[] = {
      {"let go", 0, 0, 0, true},
      {"lent and handed back", 1, 1, 0, true},
      {"lent and never handed back", 1, 0, 0, false},
      {"lent twice and handed back once", 2, 1, 0, false},
      {"lent twice and handed back twice", 2, 2, 0, true},
      {"still held by another", 0, 0, 1, false},
  };
  size_t size = size_t{1} << 20;
  for (const Case &c : cases) {
    size += 4096;  // a size of its own: the kept files are the process's
    const wp::FileBlock first = wp::takeFileBlock(size);
    ASSERT_NE(first.data, nullptr) << c.what;
    EXPECT_TRUE(first.zero) << c.what;
    std::memset(first.data, 0x5A, size);
    for (int i = 0; i < c.extraHolds; ++i) ASSERT_TRUE(wp::holdFileBlock(first.data)) << c.what;
    int lent = -1;
    for (int i = 0; i < c.lends; ++i) {
      if (lent >= 0) close(lent);
      lent = wp::lendFileBlock(first.data);
      ASSERT_GE(lent, 0) << c.what;
    }
    for (int i = 0; i < c.handBacks; ++i) wp::handBackFileBlock(first.data);
    EXPECT_TRUE(wp::releaseFileBlock(first.data)) << c.what;

    const wp::FileBlock next = wp::takeFileBlock(size);
    ASSERT_NE(next.data, nullptr) << c.what;
    EXPECT_EQ(!next.zero, c.reused) << c.what;
    EXPECT_EQ(next.data[size - 1], c.reused ? 0x5A : 0) << c.what;
    std::memset(next.data, 0x33, size);
    if (lent >= 0) {  // the peer's file: the later block is not in it
      unsigned char byte = 0;
      ASSERT_EQ(pread(lent, &byte, 1, 0), 1) << c.what;
      EXPECT_EQ(byte, c.reused ? 0x33 : 0x5A) << c.what;
      close(lent);
    }
    EXPECT_TRUE(wp::releaseFileBlock(next.data)) << c.what;
    for (int i = 0; i < c.extraHolds; ++i) EXPECT_TRUE(wp::releaseFileBlock(first.data)) << c.what;
  }
}

TEST(KeptFiles, OnlyBlockStartsAreKnown) {
  const wp::FileBlock block = wp::takeFileBlock(size_t{1} << 16);
  ASSERT_NE(block.data, nullptr);
  EXPECT_FALSE(wp::holdFileBlock(block.data + 1));
  EXPECT_EQ(wp::lendFileBlock(block.data + 16), -1);
  EXPECT_FALSE(wp::releaseFileBlock(block.data + 1));
  EXPECT_TRUE(wp::releaseFileBlock(block.data));
}

}  // namespace
