#include "run.h"

#include <gtest/gtest.h>

#include "cascade.h"
#include "chain.h"
#include "settings.h"
#include "status.h"
#include "temp_dir.h"

using namespace tavrin;

namespace {

StageCells row(const char *name, const char *type, const char *gain, const char *nf = "", const char *iip3 = "",
               const char *op1db = "", const char *psat = "") {
  return {name, type, gain, nf, iip3, op1db, psat};
}

const StageCells free_row = row("Component1", "Double click me", "");

// The plots of a run are tested with a plotting program in plots_test; these runs make none.
class TavrinRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    status_text = "Ready";
    graphing = wpoint = 0;
  }
  void TearDown() override {
    free_mem(0);
    graphing = wpoint = 1;
  }
};

TEST_F(TavrinRunTest, TableEmptyWhenNoRowIsFilled) {
  EXPECT_EQ(table_empty_cells({}), 1);
  EXPECT_EQ(table_empty_cells({free_row, free_row}), 1);
  EXPECT_EQ(table_empty_cells({free_row, row("A", "Amplifier", "Fill me!")}), 1);
  EXPECT_EQ(table_empty_cells({free_row, row("A", "Amplifier", "12")}), 0);
  EXPECT_EQ(table_empty_cells({row("A", "S2p_Passive", "Fill me!")}), 0);
}

TEST_F(TavrinRunTest, CellsMapToStages) {
  ASSERT_EQ(load_stage_list({"-3 0",
                             "2.4",
                             {free_row, row("LNA", "Amplifier", "1 5", "1.2", "-5", "10", "Optional"),
                              row("Cable", "Loss", "-3", "", "", "", ""), row("PA", "Mixer", "", "7", "5", "5", "8")}}),
            1);
  EXPECT_DOUBLE_EQ(Pin, -30);
  EXPECT_DOUBLE_EQ(freq_start, 2.4);
  EXPECT_EQ(numcomp, 3);
  const ChainElement *s = start;
  ASSERT_NE(s, nullptr);
  EXPECT_STREQ(s->name, "LNA");
  EXPECT_DOUBLE_EQ(s->gain, 15);
  EXPECT_DOUBLE_EQ(s->NF, 1.2);
  EXPECT_DOUBLE_EQ(s->IIP3, -5);
  EXPECT_DOUBLE_EQ(s->OP1dB, 10);
  EXPECT_DOUBLE_EQ(s->Psat, not_given);
  EXPECT_DOUBLE_EQ(s->Pout, not_given);
  s = s->next;
  EXPECT_DOUBLE_EQ(s->gain, -3);
  EXPECT_DOUBLE_EQ(s->NF, 3);
  EXPECT_DOUBLE_EQ(s->IIP3, 169);
  EXPECT_DOUBLE_EQ(s->OP1dB, 169);
  EXPECT_DOUBLE_EQ(s->Psat, not_given);
  s = s->next;
  EXPECT_DOUBLE_EQ(s->gain, 0);  // an empty gain cell passes as a number
  EXPECT_DOUBLE_EQ(s->Psat, 8);
  EXPECT_EQ(s->next, nullptr);
}

TEST_F(TavrinRunTest, FrequencyWords) {
  for (const char *word : {"Notused", "Not used", "Underdev", "Under dev"}) {
    freq_start = 5;
    EXPECT_EQ(load_stage_list({"-10", word, {row("A", "Loss", "-1")}}), 1) << word;
    EXPECT_DOUBLE_EQ(freq_start, 0);
  }
}

TEST_F(TavrinRunTest, NameBackslashesDoubledAndLongNamesCut) {
  const std::string long_name(600, '\\');
  ASSERT_EQ(load_stage_list({"-10", "1", {row("a\\b", "Loss", "-1"), row(long_name.c_str(), "Loss", "-1")}}), 1);
  EXPECT_STREQ(start->name, "a\\\\b");
  EXPECT_EQ(std::string(start->next->name), std::string(20, '\\'));
}

struct CheckCase {
  ChainCells tables;
  const char *status;
};

class TavrinTableCheckTest : public TavrinRunTest, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(TavrinTableCheckTest, RefusedWithItsMessage) {
  EXPECT_EQ(load_stage_list(GetParam().tables), 0);
  EXPECT_EQ(status_text, GetParam().status);
}

const char *const check_text = "ERROR: Please check your input data ...";

INSTANTIATE_TEST_SUITE_P(
    Tables, TavrinTableCheckTest,
    ::testing::Values(CheckCase{{"Fill me!", "1", {}}, "ERROR: Please fill power input field ..."},
                      CheckCase{{"-10", "Fill me if s2p files used", {}}, "ERROR: Please fill frequency field ..."},
                      CheckCase{{"-10", "1", {row("A", "Amplifier", "Fill me!", "1", "1", "1")}},
                                "ERROR: Please fill in all fields and/or delete not used rows"},
                      CheckCase{{"-10", "1", {row("Fillme!", "Loss", "-1")}},
                                "ERROR: Please fill in all fields and/or delete not used rows"},
                      CheckCase{{"-10", "1", {row("A", "Amplifier", "1e3", "1", "1", "1")}}, check_text},
                      CheckCase{{"-10", "1", {row("A", "Amplifier", "1,5", "1", "1", "1")}}, check_text},
                      CheckCase{{"-10", "1", {row("A", "Amplifier", "12dB", "1", "1", "1")}}, check_text},
                      CheckCase{{"-10", "1", {row("A", "Amplifier", "1", "1", "1", "1", "lots")}}, check_text},
                      CheckCase{{"-10", "1", {row("A", "Loss", "-1", "", "", "", "x")}}, check_text},
                      CheckCase{{"-10", "1", {row("A", "", "1")}}, "ERROR: Please delete not used rows"},
                      CheckCase{{"-10", "1", {row("A", "Fillme", "1")}}, "ERROR: Please fill in all fields"}));

TEST_F(TavrinRunTest, S2pStageTakesGainFromFileAndKeepsItsWarning) {
  TempDir dir;
  write_file(dir.file("amp.s2p"), "# GHz S DB R 50\n1 0 0 0 0 12.5 0 0 0\n2 0 0 0 0 11 0 0 0\n3 1 2\n");
  write_file(dir.file("ok.s2p"), "# GHz S DB R 50\n1 0 0 0 0 -2 0 0 0\n");
  ASSERT_EQ(load_stage_list({"-60",
                             "1",
                             {row("A", "S2p_Active", dir.file("amp.s2p").c_str(), "2", "x", "10", "Optional"),
                              row("B", "S2p_Passive", dir.file("ok.s2p").c_str(), "", "", "", "")}}),
            1);
  EXPECT_DOUBLE_EQ(start->gain, 12.5);
  EXPECT_DOUBLE_EQ(start->NF, 2);
  EXPECT_DOUBLE_EQ(start->IIP3, 0);  // not a number: its leading number, none
  EXPECT_DOUBLE_EQ(start->next->gain, -2);
  EXPECT_DOUBLE_EQ(start->next->NF, 2);
  EXPECT_EQ(status_text, "Ready");  // the second file reads clean
  EXPECT_EQ(run_notice, "WARNING: errors found or NF parameters ignored in s2p file reading");
}

TEST_F(TavrinRunTest, DriverRejectsDuplicateNamesAndRunsTheCascade) {
  ASSERT_EQ(load_stage_list(
                {"-10",
                 "1",
                 {row("Amplifier stage number 1a", "Loss", "-1"), row("Amplifier stage number 1b", "Loss", "-2")}}),
            1);
  results_ready = 0;
  EXPECT_EQ(zintu(), 0);
  EXPECT_EQ(status_text,
            "ERROR:same name (first 20 letters) for input stages are not allowed, please use different names");
  EXPECT_EQ(end_ds, nullptr);
  EXPECT_EQ(results_ready, 0);

  ASSERT_EQ(load_stage_list({"-10", "1", {row("A", "Loss", "-1"), row("B", "Loss", "-2")}}), 1);
  EXPECT_EQ(zintu(), 1);
  EXPECT_EQ(results_ready, 1);
  ASSERT_NE(end_ds, nullptr);
  EXPECT_DOUBLE_EQ(end_ds->next->Pout, -13);
  EXPECT_DOUBLE_EQ(end_ds->next->NF, 3);
}

}  // namespace
