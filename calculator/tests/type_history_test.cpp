#include "type_history.h"

#include <gtest/gtest.h>

#include <map>

namespace {

std::map<int, std::string> snapshot() {
  std::map<int, std::string> rows;
  for (const pila::Entry &e : type_history.entries()) rows[e.posizione] = e.testo;
  return rows;
}

class TavrinTypeHistoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    comboisupdated(0, "", history_clear);
    type_history.push(-1, "LAST");
  }
};

TEST_F(TavrinTypeHistoryTest, SameTypeAgainLeavesRowAlone) {
  EXPECT_EQ(comboisupdated(2, "Amplifier", history_replaced), 0);
  EXPECT_EQ(comboisupdated(2, "Amplifier", history_replaced), 1);
  EXPECT_EQ(comboisupdated(2, "Loss", history_replaced), 0);
  EXPECT_EQ(comboisupdated(2, "Double click me", history_replaced), 1);
  EXPECT_EQ(snapshot(), (std::map<int, std::string>{{-1, "LAST"}, {2, "Loss"}}));
}

TEST_F(TavrinTypeHistoryTest, EmptyHistoryRecordsFirstType) {
  comboisupdated(0, "", history_clear);
  EXPECT_EQ(comboisupdated(1, "Mixer", history_replaced), 0);
  EXPECT_EQ(snapshot(), (std::map<int, std::string>{{1, "Mixer"}}));
  comboisupdated(0, "", history_clear);
  comboisupdated(0, "", history_deleted);  // an empty history is left alone
  EXPECT_TRUE(type_history.empty());
}

TEST_F(TavrinTypeHistoryTest, InsertAndDeleteMoveLaterRows) {
  comboisupdated(1, "Amplifier", history_push);
  comboisupdated(3, "Loss", history_push);
  comboisupdated(5, "Mixer", history_push);
  comboisupdated(3, "Double click me", history_inserted);
  EXPECT_EQ(snapshot(), (std::map<int, std::string>{
                            {-1, "LAST"}, {1, "Amplifier"}, {3, "Double click me"}, {4, "Loss"}, {6, "Mixer"}}));
  comboisupdated(4, "", history_deleted);
  EXPECT_EQ(snapshot(),
            (std::map<int, std::string>{{-1, "LAST"}, {1, "Amplifier"}, {3, "Double click me"}, {5, "Mixer"}}));
}

TEST_F(TavrinTypeHistoryTest, StackOperations) {
  pila stack;
  int row = 0;
  std::string text;
  EXPECT_EQ(stack.pop(row, text), 0);
  stack.push(1, "a");
  stack.push(2, "b");
  pila copy = stack;
  EXPECT_EQ(stack.pop(row, text), 1);
  EXPECT_EQ(row, 2);
  EXPECT_EQ(text, "b");
  EXPECT_EQ(copy.lookup(2, "b"), 1);
  EXPECT_EQ(stack.lookup(2, "b"), -1);
  stack.clear();
  EXPECT_TRUE(stack.empty());
  EXPECT_FALSE(copy.empty());
}

}  // namespace
