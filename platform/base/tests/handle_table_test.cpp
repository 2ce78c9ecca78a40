/*
 * Tests the table that turns object pointers into 32-bit ids, and the typed store that owns
 * objects behind such handles. An id is added with a kind, answers only to that kind, and is dead
 * once removed. The tests follow ids through this life and check that old values do not come back
 * to point at newer objects.
 */
#include "base/handle_table.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

using wp::HandleKind;
namespace handles = wp::handles;

// Only the addresses of these are used, to tell which pointer a lookup returns.
int g_objects[4];

TEST(HandleTable, IdsAreNonZeroPositiveAndKindChecked) {
  const uint32_t id = handles::add(HandleKind::Memory, &g_objects[0]);
  ASSERT_NE(id, 0u);
  EXPECT_GT(static_cast<int32_t>(id), 0);
  EXPECT_EQ(handles::find(id, HandleKind::Memory), &g_objects[0]);
  EXPECT_EQ(handles::find(id, HandleKind::Window), nullptr);
  EXPECT_EQ(handles::kindOf(id), HandleKind::Memory);
  // A removal with the wrong kind must leave the entry in place, or the correct removal that
  // follows would fail.
  EXPECT_FALSE(handles::remove(id, HandleKind::Window));
  EXPECT_TRUE(handles::remove(id, HandleKind::Memory));
  EXPECT_FALSE(handles::remove(id, HandleKind::Memory));
}

TEST(HandleTable, StaleIdFailsAndValueIsNotReusedSoon) {
  const uint32_t stale = handles::add(HandleKind::Window, &g_objects[1]);
  ASSERT_TRUE(handles::remove(stale, HandleKind::Window));
  EXPECT_EQ(handles::find(stale, HandleKind::Window), nullptr);
  EXPECT_EQ(handles::kindOf(stale), HandleKind::None);

  // Many handles made and freed after it: none carries the stale value, and the stale id stays dead.
  std::set<uint32_t> seen;
  for (int round = 0; round < 3000; ++round) {
    const uint32_t id = handles::add(HandleKind::Window, &g_objects[2]);
    ASSERT_NE(id, stale);
    seen.insert(id);
    ASSERT_TRUE(handles::remove(id, HandleKind::Window));
  }
  EXPECT_EQ(handles::find(stale, HandleKind::Window), nullptr);
  // Each round frees its id before the next add, yet over 2000 of the 3000 ids must differ, so a
  // freed value may not simply be handed out again.
  EXPECT_GT(seen.size(), 2000u);
}

TEST(HandleTable, UnknownIdsAreRejected) {
  for (uint32_t id : {0u, 1u, 0x7FFFFFFFu, 0xFFFFFFFFu, 0x12345u})
    EXPECT_EQ(handles::kindOf(id), HandleKind::None) << id;
}

TEST(HandleStore, OwnsObjectsBehindHandles) {
  struct Thing {
    int value;
  };
  wp::HandleStore<Thing, HandleKind::Menu> store;
  HMENU h = store.add<HMENU>(std::make_unique<Thing>(Thing{42}));
  ASSERT_NE(h, nullptr);
  ASSERT_NE(store.get(h), nullptr);
  EXPECT_EQ(store.get(h)->value, 42);
  // Taking moves ownership back to the caller and ends the handle, so a later get or take with it
  // yields null.
  std::unique_ptr<Thing> back = store.take(h);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->value, 42);
  EXPECT_EQ(store.get(h), nullptr);
  EXPECT_FALSE(store.take(h));
}

}  // namespace
