// The store file as outside input: whole stores round-trip, and no damaged or lying store is taken.
#include <gtest/gtest.h>

#include <cstring>

#include "user/tests/user_fixture.h"
#include "clipboard/store.h"

using wp::clipboard::decode;
using wp::clipboard::Store;

namespace {

// The store's bytes as the file holds them.
std::string encode(const Store &store) {
  // The pieces are string views, which own nothing, so `heads` and the store must stay alive until
  // each piece is copied into `whole`.
  std::string heads, whole;
  for (const std::string_view piece : wp::clipboard::encodedPieces(store, heads)) whole += piece;
  return whole;
}

// Each entry covers a hard case: text with a line break and a NUL counted in its five bytes, 1000
// bytes of 0xFF, and an entry with no bytes. The patching test relies on the first size being 5
// and the second format being 0xC001.
Store sample() {
  Store s;
  s.ownerWindow = 0x1234;
  s.ownerProcess = 77;
  s.put(CF_TEXT, std::string("a\r\nb\0", 5));
  s.put(0xC001, std::string(1000, '\xFF'));
  s.put(CF_DIB, "");
  return s;
}

// Overwrites four bytes in place through memcpy, so `at` needs no alignment; the caller must keep
// at + 4 within the string.
void patchWord(std::string &bytes, size_t at, uint32_t v) { std::memcpy(bytes.data() + at, &v, sizeof v); }

TEST(ClipboardStore, RoundTripKeepsOrderOwnerAndBytes) {
  Store back;
  ASSERT_TRUE(decode(encode(sample()), back));
  EXPECT_EQ(back.ownerWindow, 0x1234u);
  EXPECT_EQ(back.ownerProcess, 77u);
  ASSERT_EQ(back.entries.size(), 3u);
  EXPECT_EQ(back.entries[0].format, static_cast<UINT>(CF_TEXT));
  EXPECT_EQ(back.entries[0].bytes, std::string("a\r\nb\0", 5));
  EXPECT_EQ(back.entries[1].bytes, std::string(1000, '\xFF'));
  EXPECT_EQ(back.entries[2].format, static_cast<UINT>(CF_DIB));
  EXPECT_TRUE(back.entries[2].bytes.empty());
}

TEST(ClipboardStore, EveryTruncationIsRefused) {
  const std::string whole = encode(sample());
  for (size_t n = 0; n < whole.size(); ++n) {
    // Starts filled, because an empty store could not show whether a refused decode had altered
    // it.
    Store s = sample();
    EXPECT_FALSE(decode(whole.substr(0, n), s)) << n;
    EXPECT_EQ(s.entries.size(), 3u);  // untouched
  }
}

TEST(ClipboardStore, LyingCountsAndSizesAreRefused) {
  const std::string whole = encode(sample());
  // Offsets: magic 8, owner window 4, owner process 4, count at 16, first format at 20, its size at 24.
  struct Case {
    const char *what;
    size_t at;
    uint32_t value;
  } cases[] = {
      {"count beyond the entries", 16, 4}, {"huge count", 16, 0xFFFFFFFF}, {"size beyond the end", 24, 0xFFFFFFF0},
      {"size one too large", 24, 6},       {"format zero", 20, 0},         {"format twice", 20, 0xC001},
  };
  for (const Case &c : cases) {
    // A fresh copy for each case leaves just one wrong word at a time; size 6, for example, claims
    // one byte more than the 5 stored.
    std::string bytes = whole;
    patchWord(bytes, c.at, c.value);
    Store s;
    EXPECT_FALSE(decode(bytes, s)) << c.what;
  }
  Store s;
  EXPECT_FALSE(decode(whole + "x", s)) << "trailing bytes";
  std::string wrongMagic = whole;
  wrongMagic[0] = 'X';
  EXPECT_FALSE(decode(wrongMagic, s)) << "magic";
}

class ClipboardStoreFile : public usertest::UserTest {};

TEST_F(ClipboardStoreFile, ABitmapWhoseHeaderLiesIsNotGiven) {
  BITMAPINFOHEADER head{};
  head.biSize = sizeof head;
  // Claims 100000 x 100000 pixels of 4 bytes, 40,000,000,000 bytes in all, with only 64 behind the
  // header.
  head.biWidth = 100000;
  head.biHeight = -100000;
  head.biPlanes = 1;
  head.biBitCount = 32;
  Store s;
  s.put(CF_BITMAP, std::string(reinterpret_cast<const char *>(&head), sizeof head) + std::string(64, '\0'));
  head.biWidth = 2;
  head.biHeight = 2;
  head.biBitCount = 8;
  // Eight bits can index at most 256 colours, so this count lies as well.
  head.biClrUsed = 4096;
  s.put(CF_DIB, std::string(reinterpret_cast<const char *>(&head), sizeof head) + std::string(64, '\0'));
  ASSERT_TRUE(wp::clipboard::writeStore(s));
  // The format still counts as available; the lie only shows when the data is asked for.
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_BITMAP));
  ASSERT_TRUE(OpenClipboard(nullptr));
  EXPECT_EQ(GetClipboardData(CF_BITMAP), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_DATA));
  // The DIB's bytes are given as they are: reading them is the reader's business.
  EXPECT_NE(GetClipboardData(CF_DIB), nullptr);
  EXPECT_TRUE(CloseClipboard());
}

}  // namespace
