// Held menu updates: none while held but the menu bar's, one a moment after the hold ends however many were asked
// for, at once when asked for outside a hold or flushed, and none left over after that.
#include <gtest/gtest.h>
#include <winport.h>

#include "support/menu_state.h"

namespace {

int g_Updates = 0;
int g_BarUpdates = 0;
void CountUpdate() { ++g_Updates; }
void CountBarUpdate() { ++g_BarUpdates; }

// Dispatches messages for `milliseconds`.
void Pump(DWORD milliseconds) {
  const DWORD start = GetTickCount();
  MSG msg;
  while (GetTickCount() - start < milliseconds) {
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    Sleep(1);
  }
}

class HeldMenuUpdates : public ::testing::Test {
 protected:
  void SetUp() override {
    g_UpdateMenusRoutine = CountUpdate;
    g_Updates = 0;
  }
  void TearDown() override {
    g_UpdateMenusRoutine = nullptr;
    g_MenuBarRoutine = nullptr;
  }
};

TEST_F(HeldMenuUpdates, ABurstSetsTheMenusOnceWhenItPauses) {
  for (int i = 0; i < 50; ++i) {
    kv_HoldMenuUpdates();
    kv_HoldMenuUpdates();  // a nested transaction
    kv_UpdateMenus();
    kv_ReleaseMenuUpdates();
    kv_UpdateMenus();
    kv_ReleaseMenuUpdates();
  }
  EXPECT_EQ(g_Updates, 0);
  Pump(200);
  EXPECT_EQ(g_Updates, 1);
  Pump(100);
  EXPECT_EQ(g_Updates, 1);
}

TEST_F(HeldMenuUpdates, UpdatesOutsideAHoldOrFlushedRunAtOnce) {
  kv_UpdateMenus();
  EXPECT_EQ(g_Updates, 1);
  kv_HoldMenuUpdates();
  kv_ReleaseMenuUpdates();  // nothing was asked for
  kv_FlushMenuUpdates();
  EXPECT_EQ(g_Updates, 1);

  struct Case {
    const char *name;
    void (*bringUpToDate)();
  };
  const Case cases[] = {{"flushed", kv_FlushMenuUpdates}, {"asked for again", kv_UpdateMenus}};
  for (const Case &c : cases) {
    g_Updates = 0;
    kv_HoldMenuUpdates();
    kv_UpdateMenus();
    kv_ReleaseMenuUpdates();
    c.bringUpToDate();
    EXPECT_EQ(g_Updates, 1) << c.name;
    Pump(100);  // the held update was made: nothing is left for later
    EXPECT_EQ(g_Updates, 1) << c.name;
  }
}

// While held, each update asked for puts up the menu bar at once; the items follow once, after the hold.
TEST_F(HeldMenuUpdates, TheMenuBarFollowsAtOnceWhileItemsWait) {
  g_MenuBarRoutine = CountBarUpdate;
  g_BarUpdates = 0;
  kv_HoldMenuUpdates();
  kv_UpdateMenus();
  EXPECT_EQ(g_BarUpdates, 1);
  kv_UpdateMenus();
  EXPECT_EQ(g_BarUpdates, 2);
  EXPECT_EQ(g_Updates, 0);
  kv_ReleaseMenuUpdates();
  kv_FlushMenuUpdates();
  EXPECT_EQ(g_Updates, 1);
  kv_UpdateMenus();  // outside a hold the whole update sets the bar too
  EXPECT_EQ(g_BarUpdates, 2);
  EXPECT_EQ(g_Updates, 2);
}

TEST_F(HeldMenuUpdates, AnUnmatchedReleaseHoldsNothingBack) {
  kv_ReleaseMenuUpdates();
  kv_UpdateMenus();
  EXPECT_EQ(g_Updates, 1);
}

}  // namespace
