// Choosing the conversation's curve, hiding and showing curves, emptying curves and the Y cutoff, run through the
// interpreter on the program's own frame and documents.
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "commands/active_document.h"
#include "documents/data_blocks.h"
#include "documents/document_table.h"
#include "files/file_names.h"
#include "support/document_refresh.h"
#include "support/frame_windows.h"
#include "support/menu_state.h"
#include "support/preferences.h"
#include "words_fixture.h"

namespace {

// Calls of the menu routine since the last ResetDocument.
int menu_updates = 0;
// The routine the frame had installed, held so that the counter can pass calls on to it and
// TearDown can put it back.
void (*frame_menus)() = nullptr;
// Counts the call and then runs the frame's own routine, so counting does not keep the menus from
// being updated. Without a routine in the frame it just counts.
void CountMenuUpdate() {
  ++menu_updates;
  if (frame_menus != nullptr) frame_menus();
}

// X of point i of curve k in the fixture's document: 10k + i; Y: 100k + i.
double XOf(int i, int k) { return 10.0 * k + i; }
// The steps of 100 let the extents tests tell the curves apart: curve 1 ends at 103 and curve 2 at
// 203, so a limit of 200 separates them.
double YOf(int i, int k) { return 100.0 * k + i; }

// One text with what it must return and leave behind. The check also receives the conversation's
// slot, because the chosen curve is kept there and not in the document.
struct CurveCase {
  std::string text;
  uint16_t result;
  std::function<void(const PlotDocument &, const DdeConversationSlot &)> check;
  // Changes the fresh document before the text runs. It comes last so that cases content with the
  // fixture's document can leave it out.
  std::function<void(PlotDocument &)> prepare = nullptr;
};

// Gives the tests one small document of known values, counts menu updates and looks at the
// recorded redraws. Global hooks and settings changed here have to be put back in TearDown, or
// they would reach the next test.
class CurveWordsTest : public WordsTest {
 protected:
  void SetUp() override {
    WordsTest::SetUp();
    // A fatal assertion leaves only the function it stands in, so the base SetUp can fail and
    // still return here. Going on would use a frame that was not fully set up.
    if (HasFatalFailure()) return;
    // The frame's routine must be saved before it is replaced. In the other order frame_menus
    // would point to CountMenuUpdate, which would then call itself without end.
    frame_menus = g_UpdateMenusRoutine;
    g_UpdateMenusRoutine = CountMenuUpdate;
    RecordRefreshes();
    ResetDocument();
  }
  void TearDown() override {
    // Goes back before the base class tears the frame down, so that the counter is no longer
    // installed at that point.
    g_UpdateMenusRoutine = frame_menus;
    // A test below sets this global to 1, and the value would otherwise outlive it.
    g_RecalcExtents = 0;
    WordsTest::TearDown();
  }

  // Document 1: arrays of exactly 2 curves of 8 points, both in use with 3 points each, nothing hidden, nothing
  // picked; the conversation's curve 7.
  void ResetDocument() {
    PlotDocument &d = Document(1);
    int status = 0;
    kv_AllocateCurves(1, 2, 8, status);
    // Stops the reset when the arrays were not made, before the loops below write points into
    // them.
    ASSERT_EQ(status, 1);
    d.NumCurves = 2;
    for (int k = 1; k <= 2; ++k) {
      for (int i = 1; i <= 3; ++i) {
        kv_X(d, i, k) = XOf(i, k);
        kv_Y(d, i, k) = YOf(i, k);
      }
      d.NumPoints[k] = 3;
    }
    // Covers the whole record and not just the two curves in use, because cases look at entries
    // such as CurveHidden[100] and XSorted[5], which an earlier case may have changed.
    for (int k = 1; k <= kMaxCurves; ++k) {
      d.CurveHidden[k] = 0;
      // Curves in use get 1 and the rest 0, so a -1 found later can only have been written by the
      // word under test.
      d.XSorted[k] = d.EvenXSpacing[k] = k <= 2 ? 1 : 0;
    }
    d.PickedCurves = PickedCurveList{};
    d.MenuUpdatesOff = 0;
    d.YCutoff = 0;
    d.YCutoffMin = d.YCutoffMax = 0;
    // Not 0, the value with which DrawWithNewExtents asks for new extents and whose change it
    // waits for.
    d.ExtentsState = -1;
    Slot().Document = 1;
    // Curve 7 is outside the two in use. A case that finds it unchanged knows that the word did
    // not choose a curve.
    Slot().Curve = 7;
    kv_FileNames().CommandCurve = 1;
    // Cleared at the end, so that nothing the reset itself caused is counted for the case.
    menu_updates = 0;
    refreshed_.clear();
  }

  // Draws document 1 with its extents set from its data, which reach Y 203.
  void DrawWithNewExtents() {
    Document(1).ExtentsState = 0;
    ASSERT_EQ(Run("[ViewRedraw()]"), kDone);
    // The extents need not be set when Run returns, so the test waits for the state to leave 0
    // before it reads them.
    ASSERT_TRUE(PumpUntil([] { return Document(1).ExtentsState != 0; }));
    // An inequality, since the axis may reach further than the highest point.
    ASSERT_GE(Document(1).Settled.ExtentYHigh[1], 203);
  }

  // Each case starts from a newly reset document, so the cases do not depend on their order. The
  // preparation has to follow the reset, which would overwrite it.
  void RunCases(const std::vector<CurveCase> &cases) {
    for (const CurveCase &c : cases) {
      ResetDocument();
      if (c.prepare) c.prepare(Document(1));
      // Not a fatal check: after a wrong result the state is still examined, which helps to find
      // the cause.
      EXPECT_EQ(Run(c.text), c.result) << c.text;
      // Adds the text to failures reported inside the check, which does not know which case it
      // belongs to.
      SCOPED_TRACE(c.text);
      if (c.check) c.check(Document(1), Slot());
    }
  }
};

// The picked curves start at index 1, so the copy skips entry 0 and takes Count entries from
// there.
std::vector<int> Picked(const PlotDocument &d) {
  return std::vector<int>(d.PickedCurves.Curves + 1, d.PickedCurves.Curves + 1 + d.PickedCurves.Count);
}

// The values of curves 1 and 2 are those the fixture gave them.
void ExpectDataKept(const PlotDocument &d) {
  for (int k = 1; k <= 2; ++k) {
    EXPECT_EQ(d.NumPoints[k], 3);
    for (int i = 1; i <= 3; ++i) {
      EXPECT_EQ(kv_X(d, i, k), XOf(i, k)) << "curve " << k;
      EXPECT_EQ(kv_Y(d, i, k), YOf(i, k)) << "curve " << k;
    }
  }
}

TEST_F(CurveWordsTest, SelectCurveChoosesTheCurveAndMakesRoomForIt) {
  using V = std::vector<int>;
  RunCases({
      {"[SelectCurve(2)]", kDone,
       [](const PlotDocument &d, const DdeConversationSlot &s) {
         // Curve 2 already has room, so the arrays stay at two curves and no extra menu update
         // comes from enlarging them.
         EXPECT_EQ(s.Curve, 2);
         EXPECT_EQ(Picked(d), V{2});
         EXPECT_EQ(d.CurveCapacity, 2);
         EXPECT_EQ(menu_updates, 1);  // the end of the run only
       }},
      {"[SelectCurve(4)]", kDone,
       [](const PlotDocument &d, const DdeConversationSlot &s) {
         EXPECT_EQ(s.Curve, 4);
         // Room grows to the chosen curve, with the points per curve unchanged. NumCurves stays 2,
         // because having room for a curve does not put it in use.
         EXPECT_EQ(d.CurveCapacity, 4);
         EXPECT_EQ(d.CurvePoints, 8);
         EXPECT_EQ(d.NumCurves, 2);
         // The added curves are empty and both spacing flags are -1, unlike the 0 the fixture
         // wrote there.
         for (int k = 3; k <= 4; ++k) {
           EXPECT_EQ(d.NumPoints[k], 0);
           EXPECT_EQ(d.XSorted[k], -1);
           EXPECT_EQ(d.EvenXSpacing[k], -1);
         }
         // Curve 5 was not asked for, so it keeps the fixture's 0: only the entries up to the
         // chosen curve are initialised.
         EXPECT_EQ(d.XSorted[5], 0);
         ExpectDataKept(d);
         EXPECT_EQ(menu_updates, 2);  // for the new curves, and at the end of the run
       }},
      {"[SelectCurve(4)]", kDone,
       [](const PlotDocument &d, const DdeConversationSlot &s) {
         EXPECT_EQ(s.Curve, 4);
         EXPECT_EQ(d.CurveCapacity, 4);
         EXPECT_EQ(menu_updates, 0);  // menu updates are off: neither the new curves nor the run touch the menus
       },
       [](PlotDocument &d) { d.MenuUpdatesOff = 1; }},
      {"[SelectCurve(0,3)]", kDone,
       [](const PlotDocument &d, const DdeConversationSlot &s) {
         // A leading 0 is accepted when another curve follows and is itself listed as picked. The
         // room is made for the 3. A lone 0 fails, as a later case shows.
         EXPECT_EQ(s.Curve, 0);
         EXPECT_EQ(Picked(d), (V{0, 3}));
         EXPECT_EQ(d.CurveCapacity, 3);
         EXPECT_EQ(d.NumPoints[3], 0);
       }},
      {"[SelectCurve(-1)]", kDone,
       [](const PlotDocument &d, const DdeConversationSlot &s) {
         // -1 stands for all curves. It is stored as it is in the slot and in CommandCurve, while
         // the picked list names the curves in use one by one.
         EXPECT_EQ(s.Curve, -1);
         EXPECT_EQ(Picked(d), (V{1, 2}));
         EXPECT_EQ(kv_FileNames().CommandCurve, -1);
         EXPECT_EQ(d.CurveCapacity, 2);
       }},
      {"[SelectCurve(2,x)]", kDone,
       [](const PlotDocument &d, const DdeConversationSlot &s) {
         // A later value that does not read ends the list without failing. The same x as first
         // value makes the word fail, because then no curve is chosen.
         EXPECT_EQ(s.Curve, 2);
         EXPECT_EQ(Picked(d), V{2});
       }},
      {"[SelectCurve(3,1,,4)]", kDone,
       [](const PlotDocument &d, const DdeConversationSlot &s) {
         EXPECT_EQ(s.Curve, 3);
         EXPECT_EQ(Picked(d), (V{3, 1}));  // reading stops at the empty value
         // The 4 behind the gap is never read, so the arrays grow to 3 only.
         EXPECT_EQ(d.CurveCapacity, 3);
       }},
      {"[SelectCurve(1,0x05)]", kDone,
       [](const PlotDocument &d, const DdeConversationSlot &s) {
         // The room depends on the largest curve picked, not on the first: curve 1 is chosen, yet
         // the arrays grow to hold curve 5.
         EXPECT_EQ(s.Curve, 1);
         EXPECT_EQ(d.CurveCapacity, 5);
         EXPECT_EQ(kv_FileNames().CommandCurve, 1);
       }},
      {"[ selectcurve ( 2 ) ]", kDone,
       [](const PlotDocument &, const DdeConversationSlot &s) { EXPECT_EQ(s.Curve, 2); }},
      // A document without curves gets new arrays for the curve.
      {"[SelectCurve(3)]", kDone,
       [](const PlotDocument &d, const DdeConversationSlot &s) {
         EXPECT_EQ(s.Curve, 3);
         EXPECT_EQ(d.CurveCapacity, 3);
         EXPECT_EQ(d.NumCurves, 0);
         for (int k = 1; k <= 3; ++k) EXPECT_EQ(d.NumPoints[k], 0);
       },
       [](PlotDocument &d) { d.NumCurves = 0; }},
      {"[SelectCurve(0)]", kFailed,
       [](const PlotDocument &d, const DdeConversationSlot &s) {
         // A refused choice leaves the conversation's curve and the arrays as they were.
         EXPECT_EQ(s.Curve, 7);
         EXPECT_EQ(d.CurveCapacity, 2);
       }},
      {"[SelectCurve(x)]", kFailed, [](const PlotDocument &, const DdeConversationSlot &s) { EXPECT_EQ(s.Curve, 7); }},
      {"[SelectCurve()]", kFailed, [](const PlotDocument &, const DdeConversationSlot &s) { EXPECT_EQ(s.Curve, 7); }},
      {"[SelectCurve(,2)]", kFailed, [](const PlotDocument &, const DdeConversationSlot &s) { EXPECT_EQ(s.Curve, 7); }},
      // The record holds 100 curves.
      {"[SelectCurve(101)]", kFailed,
       [](const PlotDocument &d, const DdeConversationSlot &s) {
         EXPECT_EQ(s.Curve, 7);
         EXPECT_EQ(d.CurveCapacity, 2);
       }},
      {"[SelectCurve(100)]", kDone,
       [](const PlotDocument &d, const DdeConversationSlot &s) {
         // The highest number accepted. Growing from 2 to 100 curves must still carry the old
         // points over.
         EXPECT_EQ(s.Curve, 100);
         EXPECT_EQ(d.CurveCapacity, 100);
         EXPECT_EQ(d.NumPoints[100], 0);
         ExpectDataKept(d);
       }},
  });
  EXPECT_TRUE(refreshed_.empty());  // choosing a curve draws nothing
}

TEST_F(CurveWordsTest, SelectCurveKeepsAtMostAHundredPickedCurves) {
  std::string list = "1";
  // Values alternate between 1 and 2, both curves with room, so that just the length of the list
  // is tested. An even i gives 1 and an odd i gives 2.
  for (int i = 2; i <= 120; ++i) list += "," + std::to_string(i % 2 + 1);
  EXPECT_EQ(Run("[SelectCurve(" + list + ")]"), kDone);
  EXPECT_EQ(Document(1).PickedCurves.Count, 100);
  // The values beyond the hundredth are dropped. Entry 100 comes from i = 100, and 100 % 2 + 1 is
  // 1.
  EXPECT_EQ(Document(1).PickedCurves.Curves[100], 1);
}

TEST_F(CurveWordsTest, SelectCurveFailsWhenTheArraysAreNotEnlarged) {
  // A count beyond the arrays' points makes the enlargement refuse and keep the old arrays.
  Document(1).NumPoints[2] = 9;
  // Curve 2 now claims 9 points where the arrays hold 8, so the request for a third curve fails
  // and the conversation keeps its curve 7.
  EXPECT_EQ(Run("[SelectCurve(3)]"), kFailed);
  EXPECT_EQ(Document(1).CurveCapacity, 2);
  EXPECT_EQ(Slot().Curve, 7);
  EXPECT_EQ(kv_Y(Document(1), 3, 2), YOf(3, 2));
}

TEST_F(CurveWordsTest, SelectCurveTakesTheCurveALegendNames) {
  PlotDocument &d = Document(1);
  std::strcpy(d.Legend[1], "Gain");
  std::strcpy(d.Legend[2], "Noise figure");
  std::strcpy(d.Legend[3], "Gain dB");
  std::strcpy(d.Legend[4], "Gain dB (2)");
  d.NumCurves = 4;
  // LegendHas wants all its pieces in the legend and takes the lowest curve that fits. "Gain"
  // occurs in legends 1, 3 and 4 and gives 1; "Gain" with "dB" fits 3 and 4 and gives 3. Letter
  // case matters, so "gain" finds nothing.
  struct Case {
    const char *text;
    uint16_t result;
    int curve;
  } cases[] = {
      {"[SelectCurve(LegendHas(\"Gain\",\"dB\"))]", kDone, 3},
      {"[SelectCurve(LegendHas(\"Gain\"))]", kDone, 1},
      {"[SelectCurve(LegendHas(\"dB\",\"(2)\"))]", kDone, 4},
      {"[SelectCurve(LegendHas(\"Noise\"),LegendHas(\"dB\"))]", kDone, 2},
      {"[SelectCurve(LegendHas(\"gain\"))]", kFailed, 7},
      {"[SelectCurve(LegendHas(\"Phase\"))]", kFailed, 7},
  };
  for (const Case &c : cases) {
    // These texts run without RunCases and its reset. Without this line a failing text would show
    // the curve chosen by the one before it.
    Slot().Curve = 7;
    EXPECT_EQ(Run(c.text), c.result) << c.text;
    EXPECT_EQ(Slot().Curve, c.curve) << c.text;
  }
  // Run once more to look at the picked list: the second LegendHas is resolved too, and "dB" gives
  // curve 3 ahead of curve 4.
  EXPECT_EQ(Run("[SelectCurve(LegendHas(\"Noise\"),LegendHas(\"dB\"))]"), kDone);
  EXPECT_EQ(Picked(d), (std::vector<int>{2, 3}));
}

TEST_F(CurveWordsTest, TheChosenCurveHoldsForLaterTextsOfTheConversation) {
  EXPECT_EQ(Run("[SelectCurve(2)]"), kDone);
  // HideCurve names its own curve, so the conversation's choice of 2 is not affected.
  EXPECT_EQ(Run("[HideCurve(1)]"), kDone);
  EXPECT_EQ(Slot().Curve, 2);
  // A failing SelectCurve ends its text: what follows does not run, what came before stays.
  EXPECT_EQ(Run("[ShowCurve(1)][SelectCurve(0)][HideCurve(2)]"), kFailed);
  // Curve 1 was hidden by the earlier text, so 0 proves that ShowCurve ran before the failure.
  // Curve 2 at 0 proves that HideCurve after it did not.
  EXPECT_EQ(Document(1).CurveHidden[1], 0);
  EXPECT_EQ(Document(1).CurveHidden[2], 0);
  EXPECT_EQ(Slot().Curve, 2);
}

TEST_F(CurveWordsTest, HideAndShowCurveMarkOneOrEveryCurve) {
  // A value of 0 or below stands for the curves up to NumCurves. A single curve may lie beyond
  // NumCurves, up to 100. A number that is not whole, such as 1.5, fails instead of being rounded.
  RunCases({
      {"[HideCurve(2)]", kDone,
       [](const PlotDocument &d, const DdeConversationSlot &) {
         EXPECT_EQ(d.CurveHidden[1], 0);
         EXPECT_EQ(d.CurveHidden[2], 1);
         EXPECT_EQ(refreshed_, std::vector<int>{1});
       }},
      {"[HideCurve(0)]", kDone,
       [](const PlotDocument &d, const DdeConversationSlot &) {
         EXPECT_EQ(d.CurveHidden[1], 1);
         EXPECT_EQ(d.CurveHidden[2], 1);
         EXPECT_EQ(d.CurveHidden[3], 0);  // beyond NumCurves
       }},
      {"[HideCurve(-5)]", kDone,
       [](const PlotDocument &d, const DdeConversationSlot &) { EXPECT_EQ(d.CurveHidden[2], 1); }},
      {"[HideCurve(100)]", kDone,
       [](const PlotDocument &d, const DdeConversationSlot &) { EXPECT_EQ(d.CurveHidden[100], 1); }},
      {"[HideCurve(101)]", kDone,
       [](const PlotDocument &d, const DdeConversationSlot &) {
         // 101 lies outside the record and is passed over, but the word still reports success.
         for (int k = 1; k <= kMaxCurves; ++k) EXPECT_EQ(d.CurveHidden[k], 0);
         EXPECT_EQ(refreshed_, std::vector<int>{1});  // nothing changed, still redrawn
       }},
      {"[ShowCurve(-1)]", kDone,
       [](const PlotDocument &d, const DdeConversationSlot &) {
         EXPECT_EQ(d.CurveHidden[1], 0);
         EXPECT_EQ(d.CurveHidden[2], 0);
         EXPECT_EQ(d.CurveHidden[3], 1);  // beyond NumCurves
         EXPECT_EQ(refreshed_, std::vector<int>{1});
       },
       [](PlotDocument &d) { d.CurveHidden[1] = d.CurveHidden[2] = d.CurveHidden[3] = 1; }},
      {"[ShowCurve(2)]", kDone,
       [](const PlotDocument &d, const DdeConversationSlot &) {
         EXPECT_EQ(d.CurveHidden[1], 1);
         EXPECT_EQ(d.CurveHidden[2], 0);
       },
       [](PlotDocument &d) { d.CurveHidden[1] = d.CurveHidden[2] = 1; }},
      {"[HideCurve()]", kFailed,
       [](const PlotDocument &, const DdeConversationSlot &) { EXPECT_TRUE(refreshed_.empty()); }},
      {"[HideCurve(,)]", kFailed, nullptr},
      {"[HideCurve(1.5)]", kFailed,
       [](const PlotDocument &d, const DdeConversationSlot &) { EXPECT_EQ(d.CurveHidden[1], 0); }},
      {"[ShowCurve(two)]", kFailed, nullptr},
  });
}

TEST_F(CurveWordsTest, HidingACurveSetsTheExtentsAgainWithRecalcExtents) {
  // Runs the same steps with the setting off and on, so that the shrinking extents can be put down
  // to the setting alone.
  for (int recalc : {0, 1}) {
    SCOPED_TRACE(recalc);
    g_RecalcExtents = recalc;
    // Brings back curve 2, which the first pass left hidden, before new extents are taken.
    ResetDocument();
    DrawWithNewExtents();
    EXPECT_EQ(Run("[HideCurve(2)]"), kDone);
    // With RecalcExtents the Y extents are those of curve 1 (Y 101..103) alone.
    if (recalc)
      EXPECT_LT(Document(1).Settled.ExtentYHigh[1], 200);
    else
      EXPECT_GE(Document(1).Settled.ExtentYHigh[1], 203);
  }
  // Showing the curve again leaves the extents as they are.
  EXPECT_EQ(Run("[ShowCurve(2)]"), kDone);
  EXPECT_EQ(Document(1).CurveHidden[2], 0);
  // The setting is still 1 from the last pass. Even so the limit stays below 200, although curve 2
  // with its 203 is visible again.
  EXPECT_LT(Document(1).Settled.ExtentYHigh[1], 200);
}

TEST_F(CurveWordsTest, YCutoffSetsTheExtentsAgain) {
  DrawWithNewExtents();
  // The range 100..150 holds curve 1 with 101..103 and shuts out curve 2 with 201..203, so the new
  // upper limit falls below 200.
  EXPECT_EQ(Run("[YCutoff(1,100,150)]"), kDone);
  EXPECT_LT(Document(1).Settled.ExtentYHigh[1], 200);
  // With the cutoff off, curve 2 counts again and the limit must climb back to 203 or more.
  EXPECT_EQ(Run("[YCutoff(0)]"), kDone);
  EXPECT_GE(Document(1).Settled.ExtentYHigh[1], 203);
}

TEST_F(CurveWordsTest, EditEraseDataEmptiesCurvesAndKeepsTheirSettings) {
  // Colours and a legend that must still be there once the points are gone.
  auto styled = [](PlotDocument &d) {
    d.CurveColor[1] = 0x0000FF;
    d.CurveColor[2] = 0x00FF00;
    std::strcpy(d.Legend[2], "Gain");
  };
  // Here only -1 means all curves. 0 and -2 fail, whereas HideCurve takes 0 and negative values
  // alike as every curve.
  RunCases({
      {"[EditEraseData(-1)]", kDone,
       [](const PlotDocument &d, const DdeConversationSlot &) {
         EXPECT_EQ(d.NumPoints[1], 0);
         EXPECT_EQ(d.NumPoints[2], 0);
         // Emptied curves remain in use: their point counts drop to 0, but the number of curves
         // stays 2.
         EXPECT_EQ(d.NumCurves, 2);
         EXPECT_EQ(d.CurveColor[1], 0x0000FF);
         EXPECT_EQ(d.CurveColor[2], 0x00FF00);
         EXPECT_STREQ(d.Legend[2], "Gain");
         EXPECT_TRUE(refreshed_.empty());  // the data commands that follow draw
       },
       styled},
      {"[EditEraseData(2)]", kDone,
       [](const PlotDocument &d, const DdeConversationSlot &) {
         // Erasing one curve leaves its neighbour's count and values alone.
         EXPECT_EQ(d.NumPoints[1], 3);
         EXPECT_EQ(d.NumPoints[2], 0);
         EXPECT_EQ(kv_X(d, 2, 1), XOf(2, 1));
       }},
      {"[EditEraseData(0)]", kFailed,
       [](const PlotDocument &d, const DdeConversationSlot &) { EXPECT_EQ(d.NumPoints[1], 3); }},
      {"[EditEraseData(101)]", kFailed, nullptr},
      {"[EditEraseData(-2)]", kFailed, nullptr},
      {"[EditEraseData()]", kFailed, nullptr},
      {"[EditEraseData(a)]", kFailed,
       [](const PlotDocument &d, const DdeConversationSlot &) {
         EXPECT_EQ(d.NumPoints[1], 3);
         EXPECT_EQ(d.NumPoints[2], 3);
       }},
  });
}

TEST_F(CurveWordsTest, EditEraseDataBringsTheDocumentWindowToTheFront) {
  const int second = NewDocument("Second");
  ASSERT_GT(second, 1);
  // Makes the second document the active one, so that the document of the conversation and the
  // active document differ.
  SendMessageA(g_MdiClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(g_DocumentWindows[second]), 0);
  ASSERT_EQ(g_ActiveDocument, second);
  EXPECT_EQ(Run("[EditEraseData(1)]"), kDone);
  // The conversation still belongs to document 1. The word acts on that one and activates its
  // window, and the document that was in front keeps its points.
  EXPECT_EQ(g_ActiveDocument, 1);
  EXPECT_EQ(Document(1).NumPoints[1], 0);
  EXPECT_EQ(Document(second).NumPoints[1], 3);
}

TEST_F(CurveWordsTest, YCutoffStoresTheOrderedRangeOrTurnsTheCutoffOff) {
  RunCases({
      {"[YCutoff(1,5,2)]", kDone,
       [](const PlotDocument &d, const DdeConversationSlot &) {
         // The limits may come in either order; the smaller one is stored as the minimum, so 5,2
         // becomes 2..5.
         EXPECT_EQ(d.YCutoff, 1);
         EXPECT_EQ(d.YCutoffMin, 2);
         EXPECT_EQ(d.YCutoffMax, 5);
         EXPECT_EQ(refreshed_, std::vector<int>{1});
       }},
      {"[YCutoff(7,-1.5E1,2.5)]", kDone,
       [](const PlotDocument &d, const DdeConversationSlot &) {
         // A whole number other than 0 switches the cutoff on and is stored as 1, so the 7 does
         // not reach the document.
         EXPECT_EQ(d.YCutoff, 1);
         EXPECT_EQ(d.YCutoffMin, -15);
         EXPECT_EQ(d.YCutoffMax, 2.5);
       }},
      {"[YCutoff(0)]", kDone,
       [](const PlotDocument &d, const DdeConversationSlot &) {
         // Switching off keeps the range in the document and still redraws it.
         EXPECT_EQ(d.YCutoff, 0);
         EXPECT_EQ(d.YCutoffMin, 2);
         EXPECT_EQ(d.YCutoffMax, 5);
         EXPECT_EQ(refreshed_, std::vector<int>{1});
       },
       [](PlotDocument &d) { d.YCutoff = 1, d.YCutoffMin = 2, d.YCutoffMax = 5; }},
      {"[YCutoff(,1,9)]", kDone,
       [](const PlotDocument &d, const DdeConversationSlot &) {
         EXPECT_EQ(d.YCutoff, 1);  // an empty value keeps the field
         EXPECT_EQ(d.YCutoffMax, 9);
       },
       [](PlotDocument &d) { d.YCutoff = 1; }},
      {"[YCutoff(1,3,3)]", kFailed,
       [](const PlotDocument &d, const DdeConversationSlot &) {
         // Equal limits leave no range. The failure also turns off a cutoff that was on, as the
         // prepared 1 shows, and draws nothing.
         EXPECT_EQ(d.YCutoff, 0);
         EXPECT_TRUE(refreshed_.empty());
       },
       [](PlotDocument &d) { d.YCutoff = 1, d.YCutoffMin = 2, d.YCutoffMax = 5; }},
      {"[YCutoff(1,x,3)]", kFailed,
       [](const PlotDocument &d, const DdeConversationSlot &) { EXPECT_EQ(d.YCutoff, 0); }},
      {"[YCutoff(1.5,1,3)]", kFailed, nullptr},
      {"[YCutoff()]", kFailed, nullptr},
      {"[YCutoff(1,=1/0,3)]", kFailed,
       [](const PlotDocument &d, const DdeConversationSlot &) { EXPECT_EQ(d.YCutoff, 0); }},
  });
}

TEST_F(CurveWordsTest, YCutoffReusesTheRangeLastGivenAndReportsAnEmptyRange) {
  EXPECT_EQ(Run("[YCutoff(1,5,2)]"), kDone);
  EXPECT_EQ(Run("[YCutoff(0)]"), kDone);
  EXPECT_EQ(Document(1).YCutoff, 0);
  // Clears the document's own pair, so that the 2 and 5 found next must come from a range
  // remembered elsewhere.
  Document(1).YCutoffMin = Document(1).YCutoffMax = 0;
  EXPECT_EQ(Run("[YCutoff(1)]"), kDone);
  EXPECT_EQ(Document(1).YCutoffMin, 2);
  EXPECT_EQ(Document(1).YCutoffMax, 5);
  EXPECT_EQ(Run("[YCutoff(1,,8)]"), kDone);  // the empty minimum keeps the last one given
  // The remembered pair is in the order given, 5 then 2, and not sorted. Replacing its second
  // value by 8 gives 5..8; a sorted pair would have given 2..8.
  EXPECT_EQ(Document(1).YCutoffMin, 5);
  EXPECT_EQ(Document(1).YCutoffMax, 8);

  // Although this text fails, its 4,4 replaces the remembered pair, which makes the bare
  // YCutoff(1) below fail too.
  EXPECT_EQ(Run("[YCutoff(1,4,4)]"), kFailed);
  EXPECT_EQ(Document(1).YCutoff, 0);
  // Set just before the run whose report is then read back from the logs.
  Slot().ErrorMode = 2;
  EXPECT_EQ(Run("[YCutoff(1)]"), kFailed);  // the kept pair is 4, 4 now
  const std::string logs = Logs();
  // The report has to hold both the reason and the text that caused it.
  EXPECT_NE(logs.find("YCutoff: Min = Max!"), std::string::npos) << logs;
  EXPECT_NE(logs.find("[YCutoff(1)]"), std::string::npos) << logs;
}

}  // namespace

namespace {

TEST_F(CurveWordsTest, EditEraseMoveCurvesAndReorderCurvesEditWholeCurves) {
  RunCases({
      {"[EditErase()]", kDone,
       [](const PlotDocument &d, const DdeConversationSlot &) {
         EXPECT_EQ(d.NumCurves, 1);  // the conversation's curve 7 stands for the last curve
         EXPECT_EQ(kv_X(d, 1, 1), XOf(1, 1));
       }},
      {"[ReorderCurves(2,1)]", kDone,
       [](const PlotDocument &d, const DdeConversationSlot &) {
         // The list gives the new order, so curve 1 receives the old curve 2, whose first X is 21,
         // and curve 2 receives 11. A repeated number counts only the first time: 2,2,1 acts like
         // 2,1. A 9 matches no curve and changes nothing.
         EXPECT_EQ(kv_X(d, 1, 1), XOf(1, 2));
         EXPECT_EQ(kv_X(d, 1, 2), XOf(1, 1));
       }},
      {"[ReorderCurves(2,2,1)]", kDone,
       [](const PlotDocument &d, const DdeConversationSlot &) { EXPECT_EQ(kv_X(d, 1, 1), XOf(1, 2)); }},
      {"[ReorderCurves(1,2,1)]", kDone,
       [](const PlotDocument &d, const DdeConversationSlot &) { EXPECT_EQ(kv_X(d, 1, 1), XOf(1, 1)); }},
      {"[ReorderCurves(9)]", kDone,
       [](const PlotDocument &d, const DdeConversationSlot &) { EXPECT_EQ(kv_X(d, 1, 1), XOf(1, 1)); }},
      {"[ReorderCurves()]", kFailed, nullptr},
      {"[ReorderCurves(1,x)]", kFailed, nullptr},
      {"[MoveCurves(1,1)]", kFailed, nullptr},
      {"[MoveCurves(1,2,0)]", kDone,
       [](const PlotDocument &d, const DdeConversationSlot &) {
         // The values are the destination document, the curve and a flag: with 0 the curve is
         // copied and the original stays.
         EXPECT_EQ(d.NumCurves, 3);  // curve 2 copied after the two
         EXPECT_EQ(kv_Y(d, 3, 3), YOf(3, 2));
       }},
      {"[MoveCurves(\"PLOT1\",1,0)]", kDone,
       [](const PlotDocument &d, const DdeConversationSlot &) {
         EXPECT_EQ(d.NumCurves, 3);  // the caption "Plot1" in any letter case names the document
         EXPECT_EQ(kv_Y(d, 2, 3), YOf(2, 1));
       },
       [](PlotDocument &d) { std::strcpy(d.FileTitle, "Plot1"); }},
      {"[MoveCurves(x,1,0)]", kFailed, nullptr},
      {"[MoveCurves(40,1,0)]", kFailed, nullptr},
      {"[MoveCurves(1,5,1)]", kFailed,
       [](const PlotDocument &d, const DdeConversationSlot &) { EXPECT_EQ(d.NumCurves, 2); }},
  });
}

TEST_F(CurveWordsTest, MovingEveryCurveAwayClosesTheSourceAndTheConversationFollows) {
  // The destination 0 leads to a document other than 1, -1 takes all curves, and the flag 1 moves
  // them instead of copying.
  ASSERT_EQ(Run("[MoveCurves(0,-1,1)]"), kDone);
  // Read after the run, because the slot now names the document that received the curves.
  const int destination = Slot().Document;
  ASSERT_NE(destination, 1);
  // Fatal, since the lines below use the pointer.
  ASSERT_NE(kv_Document(destination), nullptr);
  EXPECT_EQ(kv_Document(destination)->NumCurves, 2);
  EXPECT_EQ(kv_X(*kv_Document(destination), 2, 2), XOf(2, 2));
  EXPECT_EQ(g_ActiveDocument, destination);
}

}  // namespace
