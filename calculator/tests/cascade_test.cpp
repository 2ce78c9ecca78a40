// Cascade calculation: expected values computed independently from the formulas (python3, by hand).
#include "cascade.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "status.h"

using namespace tavrin;

namespace {

// The figures stand in the order in which dochain_element takes them.
struct Stage {
  const char *name;
  double gain, nf, iip3, op1db, psat;
};

class TavrinCascadeTest : public ::testing::Test {
 protected:
  // The chain is global, so it is released after each test to keep stages from leaking into the
  // next.
  void TearDown() override { free_mem(0); }

  static void build(double pin, std::initializer_list<Stage> stages) {
    // Releasing first lets one test build several chains in turn.
    free_mem(0);
    Pin = pin;
    for (const Stage &s : stages) dochain_element(s.name, s.gain, s.nf, s.iip3, s.op1db, s.psat, not_given);
  }
};

// One amplifier, G 20, OP1dB 10 (IP1 = -9), at several input powers.
struct PoutCase {
  // x is the input power in dBm; pout is the expected output in dBm.
  double psat;
  double x;
  double pout;
  LinearityClass linearity;
};

class TavrinOutputPowerTest : public TavrinCascadeTest, public ::testing::WithParamInterface<PoutCase> {};

TEST_P(TavrinOutputPowerTest, CompressionModelAndClass) {
  const PoutCase &c = GetParam();
  // The stage is looked up by name below, so the name here and in both calls must agree.
  build(c.x, {{"Amp", 20, 3, 0, 10, c.psat}});
  const double pout = calc_Pout_comp("Amp", c.x);
  EXPECT_NEAR(pout, c.pout, 1e-6);
  // The class is judged from the output power just computed, not from the input.
  EXPECT_EQ(calc_Linearity("Amp", pout), c.linearity);
}

// Without compression the output would be x + 20. At -12 the model gives 7.70 instead of 8, and at
// 0 it gives 14.23 instead of 20, which shows how the curve bends towards its ceiling.
INSTANTIATE_TEST_SUITE_P(
    Stages, TavrinOutputPowerTest,
    ::testing::Values(PoutCase{not_given, -50, -30, Linear},                       // far below compression
                      PoutCase{not_given, -14, 6, Compressing},                    // exactly IP1 - 5: linear branch
                      PoutCase{not_given, -13.9, 6.087194207692523, Compressing},  // just above: model branch
                      PoutCase{not_given, -12, 7.700786549838493, Compressing},
                      PoutCase{not_given, -9, 10.006084267597886, NotLinear},  // at IP1: P1 within 0.01
                      PoutCase{not_given, -8, 10.734326118019041, NotLinear},
                      PoutCase{not_given, 0, 14.225779655647532, Saturated},
                      PoutCase{not_given, 30, 14.999817132291884, Saturated},  // approaches Ps = P1 + 5
                      PoutCase{0, -8, 10.734326118019041, Saturated}));        // Psat 0: P1 + 5 for power, 0 for class

TEST_F(TavrinCascadeTest, PassiveStageIsLinearForAnyInputUpTo168dBm) {
  // The output must be exactly the input less 3 dB, even at 168 dBm, so a passive stage may not
  // enter the compression model.
  for (const double pin : {-60.0, 0.0, 100.0, 168.0}) {
    build(pin, {{"Cable", -3, 3, passive_point, passive_point, not_given}});
    calculate();
    ASSERT_NE(end_ds, nullptr);
    EXPECT_DOUBLE_EQ(end_ds->Pout, pin - 3);
    EXPECT_DOUBLE_EQ(end_ds->gain, -3);
    EXPECT_DOUBLE_EQ(end_ds->NF, 3);
    EXPECT_EQ(end_ds->linearity, Linear);
    free_mem(0);
  }
}

TEST_F(TavrinCascadeTest, OneLinearStageKeepsItsOwnFigures) {
  build(-50, {{"LNA", 20, 2, -5, 10, not_given}});
  EXPECT_EQ(calculate(), 0);
  ASSERT_NE(end_ds, nullptr);
  EXPECT_EQ(end_ds->next, nullptr);
  EXPECT_DOUBLE_EQ(end_ds->Powin, -50);
  EXPECT_DOUBLE_EQ(end_ds->Pout, -30);
  EXPECT_DOUBLE_EQ(end_ds->gain, 20);
  EXPECT_DOUBLE_EQ(end_ds->NF, 2);
  EXPECT_DOUBLE_EQ(end_ds->IIP3, -5);
  EXPECT_EQ(end_ds->linearity, Linear);
  // Twice the distance from input power to IIP3: 2 * (-50 - (-5)) = -90.
  EXPECT_DOUBLE_EQ(IM3, -90);
}

TEST_F(TavrinCascadeTest, FailedFitGivesZeroOutputAndTheErrorText) {
  // Psat below OP1dB: the model never reaches the compression point, so n runs past 100.
  status_text = "Ready";
  build(-8, {{"Amp", 20, 3, 0, 10, 9}});
  EXPECT_DOUBLE_EQ(calc_Pout_comp("Amp", -8), 0.0);
  EXPECT_EQ(status_text, "ERROR(125): Please report to Tavrin Development team");

  // Reset so that calculate has to set the error text itself; the text left by the direct call
  // would otherwise satisfy the last check.
  status_text = "Ready";
  calculate();
  ASSERT_NE(end_ds, nullptr);
  EXPECT_DOUBLE_EQ(end_ds->Pout, 0.0);
  EXPECT_EQ(status_text, fit_error_text);
}

// Expected figures after one stage: gain, nf and iip3 are cumulative from the chain's input, while
// powin and pout belong to the stage itself.
struct Expected {
  const char *name;
  double powin, gain, nf, iip3, pout;
  LinearityClass linearity;
};

struct CascadeCase {
  double pin;
  std::vector<Expected> results;
  double im3;
};

class TavrinThreeStageTest : public TavrinCascadeTest, public ::testing::WithParamInterface<CascadeCase> {};

TEST_P(TavrinThreeStageTest, ResultsMatchIndependentValues) {
  const CascadeCase &c = GetParam();
  // The LNA's noise of 1.2 dB rises only to 1.30 dB behind the cable, because the cable's share is
  // divided by the LNA's gain of 15 dB. The passive cable leaves the cumulative IIP3 at -5; the
  // mixer pulls it down to -9.12.
  build(c.pin, {{"LNA", 15, 1.2, -5, 10, not_given},
                {"Cable", -3, 3, passive_point, passive_point, not_given},
                {"Mixer", 8, 7, 5, 5, 8}});
  calculate();
  // The result list runs in chain order, so it is walked in step with the expected stages.
  const ChainElement *r = end_ds;
  for (const Expected &e : c.results) {
    ASSERT_NE(r, nullptr);
    EXPECT_STREQ(r->name, e.name);
    EXPECT_NEAR(r->Powin, e.powin, 1e-6) << e.name;
    EXPECT_NEAR(r->gain, e.gain, 1e-6) << e.name;
    EXPECT_NEAR(r->NF, e.nf, 1e-6) << e.name;
    EXPECT_NEAR(r->IIP3, e.iip3, 1e-6) << e.name;
    EXPECT_NEAR(r->Pout, e.pout, 1e-6) << e.name;
    EXPECT_EQ(r->linearity, e.linearity) << e.name;
    r = r->next;
  }
  // Nothing may follow the last expected stage.
  EXPECT_EQ(r, nullptr);
  EXPECT_NEAR(IM3, c.im3, 1e-6);
}

// IM3 follows from the cumulative IIP3 in both chains: 2 * (-40 + 9.124) is about -61.75, and 2 *
// (-10 + 9.124) is about -1.75. In the second chain the mixer gives 6.99 dBm from 2 dBm instead of
// 10, so the total gain is 6.99 + 10 = 16.99.
INSTANTIATE_TEST_SUITE_P(
    Chains, TavrinThreeStageTest,
    ::testing::Values(CascadeCase{-40,
                                  {{"LNA", -40, 15, 1.2, -5, -25, Linear},
                                   {"Cable", -25, 12, 1.30246803224908, -5.0, -28, Linear},
                                   {"Mixer", -28, 20, 2.0489605924183034, -9.124426027943397, -20, Linear}},
                                  -61.75114794411321},
                      // The mixer saturates: the cumulative gain is the sum of effective gains, Pout - Pin.
                      CascadeCase{-10,
                                  {{"LNA", -10, 15, 1.2, -5, 5, Compressing},
                                   {"Cable", 5, 12, 1.30246803224908, -5.0, 2, Linear},
                                   {"Mixer", 2, 16.99001398507071, 2.0489605924183034, -9.124426027943397,
                                    6.990013985070709, Saturated}},
                                  -1.7511479441132067}));

TEST_F(TavrinCascadeTest, CascadedFiguresUseNominalGains) {
  // The cascaded figures are asked for without calling calculate first; the built chain is enough.
  // Stage B then covers A and B together, about 2.75 dB of noise and an IIP3 of about -3.01 dBm.
  build(-40, {{"A", 10, 2, 0, 20, not_given}, {"B", 10, 6, 10, 20, not_given}});
  // Friis: F = 10^0.2 + (10^0.6 - 1) / 10; IIP3: 1/X with X = 1 + 10/10.
  EXPECT_NEAR(calculate_nf("B"), 10 * std::log10(std::pow(10, 0.2) + (std::pow(10, 0.6) - 1) / 10), 1e-12);
  EXPECT_NEAR(calculate_iip3("B"), 10 * std::log10(0.5), 1e-12);
  // No stage stands before A, so its own noise figure comes back.
  EXPECT_NEAR(calculate_nf("A"), 2, 1e-12);
}

}  // namespace
