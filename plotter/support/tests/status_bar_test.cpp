// The status bar's progress percentage: whole percents, values kept inside the total, large totals without
// overflow, and no progress for a total that is not positive.
#include <gtest/gtest.h>

#include "support/status_bar.h"

namespace {

TEST(StatusBarTest, ProgressPercentages) {
  struct Case {
    long long value, total;
    int percent;
  };
  const Case cases[] = {{0, 1000, 0},
                        {9, 1000, 0},
                        {10, 1000, 1},
                        {1000, 1000, 100},
                        {5000, 1000, 100},
                        {-5, 1000, 0},
                        {30000000, 40000000, 75},
                        {2147483647, 2147483647, 100},
                        {5, 0, 0},
                        {5, -3, 0}};
  for (const Case &c : cases) EXPECT_EQ(kv_ProgressPercent(c.value, c.total), c.percent) << c.value << "/" << c.total;
}

TEST(StatusBarTest, TextsIdsAndTheEmptyField) {
  kv_ShowStatusString(0);
  kv_ShowStatusMessage("first");
  EXPECT_EQ(kv_StatusBar().StatusTextId, -1);
  EXPECT_STREQ(kv_StatusBar().StatusText, "first");
  kv_ShowStatusString(0);
  EXPECT_EQ(kv_StatusBar().StatusTextLength, 0);
  EXPECT_STREQ(kv_StatusBar().StatusText, "");
  // An id that is not in the string table shows an empty text.
  kv_ShowStatusString(31000);
  EXPECT_EQ(kv_StatusBar().StatusTextId, 31000);
  EXPECT_EQ(kv_StatusBar().StatusTextLength, 0);
}

TEST(StatusBarTest, SavedTextComesBack) {
  kv_ShowStatusMessage("working");
  kv_SaveStatusText();
  kv_ShowStatusMessage("other");
  kv_RestoreStatusText();
  EXPECT_STREQ(kv_StatusBar().StatusText, "working");
  EXPECT_EQ(kv_StatusBar().StatusTextLength, 7);
}

}  // namespace
