/*
 * Checks the GlobalAlloc family through its handles: lock counts, resizing, stale handles,
 * discarded blocks and extreme sizes. A moveable block is reached by locking its handle, and
 * GlobalHandle leads from the pointer back to the handle. The lock count decides whether a resize
 * may move the data, so the lock and unlock calls in each test must stay balanced as written.
 * Failures are told apart by the last error.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "winport.h"

namespace {

TEST(GlobalMemory, MoveableBlockLockCountsAndZeroInit) {
  HGLOBAL h = GlobalAlloc(GHND, 1000);
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(GlobalSize(h), 1000u);
  auto *p = static_cast<unsigned char *>(GlobalLock(h));
  ASSERT_NE(p, nullptr);
  for (int i = 0; i < 1000; ++i) ASSERT_EQ(p[i], 0) << i;
  EXPECT_EQ(GlobalLock(h), p);
  EXPECT_EQ(GlobalFlags(h) & GMEM_LOCKCOUNT, 2u);
  EXPECT_EQ(GlobalHandle(p), h);
  EXPECT_TRUE(GlobalUnlock(h));
  // The count goes from 2 to 1 above and to 0 here. Reaching 0 also returns FALSE, so only the
  // last error separates success from failure; setting a non-zero error first proves that the call
  // clears it.
  SetLastError(ERROR_INVALID_DATA);
  EXPECT_FALSE(GlobalUnlock(h));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(NO_ERROR));
  EXPECT_FALSE(GlobalUnlock(h));
  EXPECT_EQ(GetLastError(), 158u);  // not locked
  EXPECT_EQ(GlobalFree(h), nullptr);
}

TEST(GlobalMemory, FreedHandleIsStaleEverywhere) {
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, 16);
  void *p = GlobalLock(h);
  ASSERT_NE(p, nullptr);
  ASSERT_EQ(GlobalFree(h), nullptr);
  SetLastError(0);
  EXPECT_EQ(GlobalSize(h), 0u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  EXPECT_EQ(GlobalLock(h), nullptr);
  EXPECT_EQ(GlobalFree(h), h);  // failure hands the handle back
  EXPECT_EQ(GlobalFlags(h), static_cast<UINT>(GMEM_INVALID_HANDLE));
  EXPECT_EQ(GlobalHandle(p), nullptr);
}

TEST(GlobalMemory, ValueWiderThanAnIdIsNoHandle) {
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, 16);
  ASSERT_NE(h, nullptr);
  // Bit 32 is set and the low 32 bits stay the same, so a lookup that cut the value to 32 bits
  // would wrongly find the block of h.
  const auto wide = reinterpret_cast<HGLOBAL>(reinterpret_cast<uintptr_t>(h) | (uintptr_t{1} << 32));
  SetLastError(0);
  EXPECT_EQ(GlobalSize(wide), 0u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  EXPECT_EQ(GlobalFree(wide), wide);
  EXPECT_EQ(GlobalSize(h), 16u);  // the block behind the real handle is still there
  EXPECT_EQ(GlobalFree(h), nullptr);
}

TEST(GlobalMemory, FixedBlockHasNoLockCount) {
  HGLOBAL h = GlobalAlloc(GPTR, 8);
  ASSERT_NE(h, nullptr);
  void *p = GlobalLock(h);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(GlobalFlags(h) & GMEM_LOCKCOUNT, 0u);
  // Unlocking a fixed block gives TRUE, whereas the last unlock of a moveable one gives FALSE.
  EXPECT_TRUE(GlobalUnlock(h));
  EXPECT_EQ(GlobalFree(h), nullptr);
}

TEST(GlobalMemory, ReAllocKeepsDataAndZeroFillsGrowth) {
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, 4);
  std::memcpy(GlobalLock(h), "abcd", 4);
  GlobalUnlock(h);
  // Shrinking to 2 bytes drops "cd"; growing again must keep "ab" and zero everything from offset
  // 2, not just from the old size of 4.
  ASSERT_EQ(GlobalReAlloc(h, 2, 0), h);  // shrink
  ASSERT_EQ(GlobalReAlloc(h, 1 << 20, GMEM_ZEROINIT), h);
  EXPECT_EQ(GlobalSize(h), static_cast<SIZE_T>(1 << 20));
  auto *p = static_cast<char *>(GlobalLock(h));
  EXPECT_EQ(std::memcmp(p, "ab", 2), 0);
  EXPECT_EQ(p[2], 0);  // the shrunk-away bytes come back zeroed
  EXPECT_EQ(p[(1 << 20) - 1], 0);
  EXPECT_EQ(GlobalHandle(p), h);
  GlobalUnlock(h);
  GlobalFree(h);
}

TEST(GlobalMemory, LockedBlockDoesNotMoveUnlessAllowed) {
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, 16);
  void *p = GlobalLock(h);
  // The block is locked once and 64 MiB is far beyond its 16 bytes; without GMEM_MOVEABLE the
  // resize has to fail and leave block and pointer as they were.
  EXPECT_EQ(GlobalReAlloc(h, 64 << 20, 0), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_ENOUGH_MEMORY));
  EXPECT_EQ(GlobalSize(h), 16u);
  EXPECT_EQ(GlobalLock(h), p);
  GlobalUnlock(h);
  // One lock is still held here: the count went 1, 2, 1. GMEM_MOVEABLE permits the move anyway, so
  // p must not be used after this.
  EXPECT_EQ(GlobalReAlloc(h, 64 << 20, GMEM_MOVEABLE), h);
  EXPECT_EQ(GlobalSize(h), static_cast<SIZE_T>(64 << 20));
  GlobalUnlock(h);
  GlobalFree(h);
}

TEST(GlobalMemory, ZeroByteMoveableBlockIsDiscarded) {
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, 0);
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(GlobalLock(h), nullptr);
  EXPECT_EQ(GlobalSize(h), 0u);
  EXPECT_NE(GlobalFlags(h) & 0x4000u, 0u);  // GMEM_DISCARDED
  // The handle outlives its missing memory, and a resize gives it a block again under the same
  // value.
  ASSERT_EQ(GlobalReAlloc(h, 10, GMEM_MOVEABLE | GMEM_ZEROINIT), h);
  EXPECT_NE(GlobalLock(h), nullptr);
  GlobalUnlock(h);
  GlobalFree(h);
}

TEST(GlobalMemory, ImpossibleSizeFailsWithoutAborting) {
  SetLastError(0);
  // Adding any overhead to SIZE_MAX would wrap round to a small number, so the size must be
  // refused before such a sum is used.
  EXPECT_EQ(GlobalAlloc(GHND, SIZE_MAX), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_ENOUGH_MEMORY));
  EXPECT_EQ(GlobalAlloc(GMEM_FIXED, SIZE_MAX / 2), nullptr);
}

TEST(GlobalMemory, BlocksBeyondFourGigabytes) {
  // This is 5,368,709,123 bytes. Cut to 32 bits it would be 1,073,741,827, so the size check and
  // the access to the last byte both expose a truncated size.
  const SIZE_T size = (SIZE_T{5} << 30) + 3;  // 536,870,912 doubles and more
  HGLOBAL h = GlobalAlloc(GHND, size);
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(GlobalSize(h), size);
  auto *p = static_cast<unsigned char *>(GlobalLock(h));
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p[size - 1], 0);
  p[size - 1] = 0x5A;
  EXPECT_EQ(p[size - 1], 0x5A);
  GlobalUnlock(h);
  EXPECT_EQ(GlobalFree(h), nullptr);
}

}  // namespace
