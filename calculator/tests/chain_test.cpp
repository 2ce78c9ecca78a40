/*
 * Checks the global chain: dochain_element appends stages to the list at start, dochain_result
 * appends results to the list at end_ds, and free_mem empties one list or both. The lists and
 * current outlive a test, so the fixture frees everything after each one and the next starts from
 * an empty chain.
 */
#include "chain.h"

#include <gtest/gtest.h>

using namespace tavrin;

namespace {

class TavrinChainTest : public ::testing::Test {
 protected:
  void TearDown() override { free_mem(0); }
};

TEST_F(TavrinChainTest, FirstStageTakesPinOthersZero) {
  Pin = -17;
  dochain_element("one", 1, 2, 3, 4, 5, 6);
  // Only the first stage takes Pin as its Powin; this one gets 0, and not_given is stored as it
  // is.
  dochain_element("two", 7, 8, 9, 10, not_given, not_given);
  ASSERT_NE(start, nullptr);
  EXPECT_DOUBLE_EQ(start->Powin, -17);
  EXPECT_DOUBLE_EQ(start->OP1dB, 4);
  ASSERT_NE(start->next, nullptr);
  EXPECT_DOUBLE_EQ(start->next->Powin, 0);
  EXPECT_DOUBLE_EQ(start->next->Psat, not_given);
  EXPECT_EQ(start->next->linearity, Linear);
  EXPECT_EQ(current, start->next);
}

TEST_F(TavrinChainTest, NamesAreCutTo20Characters) {
  dochain_element("Amplifier stage number 1a", 0, 0, 0, 0, 0, 0);
  EXPECT_STREQ(start->name, "Amplifier stage numb");
}

struct NamesCase {
  std::vector<const char *> names;
  int doubled;
};

class TavrinDoubledNamesTest : public TavrinChainTest, public ::testing::WithParamInterface<NamesCase> {};

TEST_P(TavrinDoubledNamesTest, ComparesStoredNames) {
  for (const char *name : GetParam().names) dochain_element(name, 0, 0, 0, 0, 0, 0);
  EXPECT_EQ(doubled_names(), GetParam().doubled);
}

// Names are compared after the cut: 1a and 1b differ only at character 25, so they count as
// doubled, while numA and numB differ at character 20 and do not. Case matters.
INSTANTIATE_TEST_SUITE_P(TavrinNames, TavrinDoubledNamesTest,
                         ::testing::Values(NamesCase{{"LNA"}, 0}, NamesCase{{"LNA", "Mixer", "IF"}, 0},
                                           NamesCase{{"LNA", "Mixer", "LNA"}, 1},
                                           NamesCase{{"Amplifier stage number 1a", "Amplifier stage number 1b"}, 1},
                                           NamesCase{{"Amplifier stage numA", "Amplifier stage numB"}, 0},
                                           NamesCase{{"lna", "LNA"}, 0}));

TEST_F(TavrinChainTest, FreeMemOneKeepsStages) {
  dochain_element("a", 0, 0, 0, 0, 0, 0);
  dochain_result("a", 0, 0, 0, 0, 0, 0, 0, Linear);
  dochain_result("b", 0, 0, 0, 0, 0, 0, 0, Saturated);
  ASSERT_NE(end_ds, nullptr);
  // end_ds is the head of the result list, so its next is the second result.
  EXPECT_EQ(end_ds->next->linearity, Saturated);
  free_mem(1);
  EXPECT_NE(start, nullptr);
  EXPECT_EQ(end_ds, nullptr);
  EXPECT_EQ(current, nullptr);
  // A new result list starts from scratch after the free.
  dochain_result("c", 0, 0, 0, 0, 0, 0, 0, Linear);
  EXPECT_STREQ(end_ds->name, "c");
  EXPECT_EQ(end_ds->next, nullptr);
  // TearDown repeats this call, so free_mem(0) must also accept empty lists.
  free_mem(0);
  EXPECT_EQ(start, nullptr);
  EXPECT_EQ(end_ds, nullptr);
  EXPECT_EQ(current, nullptr);
}

}  // namespace
