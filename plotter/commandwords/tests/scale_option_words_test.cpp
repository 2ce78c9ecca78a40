// Options of the special scale types and the second X and Y axes set by command.
#include <cstring>
#include <string>

#include "documents/extra_axes.h"
#include "documents/program_settings.h"
#include "word_test.h"

namespace {

class ScaleOptionWordsTest : public WordTest {};

// A field that still reads 99 afterwards was not touched, and one that reads 0 was cleared by the
// command. The bad number x fails with its field at 0, so clearing comes before the value is read.
// Empty parentheses and a missing closing bracket fail with the field at 99, so these are refused
// before the clearing.
TEST_F(ScaleOptionWordsTest, FlagWordsClearTheirFieldsFirst) {
  // 99 differs from every value the cases expect after a successful command, so a leftover cannot
  // pass for a result.
  const auto set = [](PlotDocument &d) {
    d.GrainSizeOpts = d.GrainSizeOther = d.GrainSizeOptsEx = 99;
    d.ProbabilityFlags = d.TripartiteOptions = d.TriangleOptions = 99;
  };
  // The two grain size fields are checked as one number, first times 100 plus second. Flags 5 and
  // 6 give 506, and 5 alone gives 500, which shows that a value left out ends as 0 and not as the
  // old 99.
  RunCases({
      {"[GrainSizeFlags(5,6)]", 0x8000,
       [](const PlotDocument &d) { EXPECT_EQ(d.GrainSizeOpts * 100 + d.GrainSizeOther, 506); }, set},
      {"[GrainSizeFlags(5)]", 0x8000,
       [](const PlotDocument &d) { EXPECT_EQ(d.GrainSizeOpts * 100 + d.GrainSizeOther, 500); }, set},
      {"[GrainSizeFlags(,)]", 0x8000,
       [](const PlotDocument &d) { EXPECT_EQ(d.GrainSizeOpts * 100 + d.GrainSizeOther, 0); }, set},
      {"[GrainSizeFlagsEx(12)]", 0x8000, [](const PlotDocument &d) { EXPECT_EQ(d.GrainSizeOptsEx, 12); }, set},
      {"[ProbabilityFlags(4)]", 0x8000, [](const PlotDocument &d) { EXPECT_EQ(d.ProbabilityFlags, 4); }, set},
      {"[ProbabilityFlags(x)]", 0, [](const PlotDocument &d) { EXPECT_EQ(d.ProbabilityFlags, 0); }, set},
      {"[TripartiteFlags(3)]", 0x8000, [](const PlotDocument &d) { EXPECT_EQ(d.TripartiteOptions, 3); }, set},
      {"[TripartiteFlags()]", 0, [](const PlotDocument &d) { EXPECT_EQ(d.TripartiteOptions, 99); }, set},
      {"[TripartiteFlags(3)", 0, [](const PlotDocument &d) { EXPECT_EQ(d.TripartiteOptions, 99); }, set},
  });
}

// Some bits exclude each other and the lower one wins, while independent bits pass through. 9 is
// 8+1 and keeps 1; 50 is 32+16+2 and loses only 32, leaving 18. 4104 is 4096+8 and 6 is 4+2, and
// both are stored whole. -2147483632 is the sign bit plus 16, and only 16 is kept.
TEST_F(ScaleOptionWordsTest, TriangleFlagsKeepOneClassificationByPrecedence) {
  struct Case {
    const char *text;
    int32_t stored;
  };
  for (const Case &c :
       {Case{"[TriangleFlags(9)]", 1}, Case{"[TriangleFlags(50)]", 18}, Case{"[TriangleFlags(4104)]", 4104},
        Case{"[TriangleFlags(6)]", 6}, Case{"[TriangleFlags(-2147483632)]", 16}}) {
    // Each case starts from a fresh document, so bits stored by the case before cannot add to this
    // one.
    ResetDocument();
    EXPECT_EQ(Run(c.text), 0x8000) << c.text;
    EXPECT_EQ(Doc().TriangleOptions, c.stored) << c.text;
  }
}

TEST_F(ScaleOptionWordsTest, GrainSizeOtherSetsTheDocumentsAndTheProgramsSieveSizes) {
  // Gives all four sieve entries a known size and text, so an entry the command skips still shows
  // 9. The array is used from index 1.
  const auto used = [](PlotDocument &d) {
    // 15 has the four low bits set, one for each sieve size.
    d.GrainSizeOptsEx = 15;
    for (int k = 1; k <= 4; ++k) {
      d.UserGrainSizes[k].Size = 9;
      // Four bytes are the three letters and the terminating zero.
      std::memcpy(d.UserGrainSizes[k].Description, "old", 4);
    }
  };
  // Sizes and descriptions come in pairs that fill the entries from 1 upwards. A long description
  // is cut, here after 16 characters, and a size that is not a number fails and leaves the old 9.
  RunCases({
      {"[GrainSizeOther(0.5,\"Fine sand\")]", 0x8000,
       [](const PlotDocument &d) {
         EXPECT_EQ(d.UserGrainSizes[1].Size, 0.5);
         EXPECT_STREQ(d.UserGrainSizes[1].Description, "Fine sand");
         // The same entry is written to the program's own table as well, so both copies have to be
         // checked.
         EXPECT_EQ(g_UserGrainSizes[1].Size, 0.5);
         EXPECT_STREQ(g_UserGrainSizes[1].Description, "Fine sand");
         // Only one pair was given, so entry 2 keeps its size, and the bits in GrainSizeOptsEx
         // stay as they were.
         EXPECT_EQ(d.UserGrainSizes[2].Size, 9);
         EXPECT_EQ(d.GrainSizeOptsEx, 15);
       },
       used},
      {"[GrainSizeOther(0,\"\"2,\"Gravel\")]", 0x8000,
       [](const PlotDocument &d) {
         // A size of 0 switches its sieve off: 15 loses bit 1 and becomes 14.
         EXPECT_EQ(d.GrainSizeOptsEx, 14);
         // An empty description is stored as one blank. The next pair is still found although no
         // comma stands between the closing quote and the 2.
         EXPECT_STREQ(d.UserGrainSizes[1].Description, " ");
         EXPECT_EQ(d.UserGrainSizes[2].Size, 2);
         EXPECT_EQ(std::string(d.UserGrainSizes[2].Description, 6), "Gravel");
       },
       used},
      {"[GrainSizeOther(1,\"A very long sieve description\")]", 0x8000,
       [](const PlotDocument &d) { EXPECT_EQ(std::string(d.UserGrainSizes[1].Description, 16), "A very long siev"); },
       used},
      {"[GrainSizeOther(abc,\"x\")]", 0, [](const PlotDocument &d) { EXPECT_EQ(d.UserGrainSizes[1].Size, 9); }, used},
  });
}

TEST_F(ScaleOptionWordsTest, SecondAxesAreSetOrTurnedOff) {
  // The first value selects the mode, and the offset and factor matter only when it is not 0. For
  // Y, 1 gives two axes and 0 goes back to one. A mode of 3 is refused and leaves the count of the
  // reset document.
  RunCases({
      {"[MultipleXAxes(1,2.5,3)]", 0x8000,
       [](const PlotDocument &d) {
         EXPECT_EQ(d.XAxisMode, 1);
         EXPECT_EQ(d.X2Offset, 2.5);
         EXPECT_EQ(d.X2Factor, 3);
       }},
      {"[MultipleXAxes(0,2.5,3)]", 0x8000,
       [](const PlotDocument &d) {
         EXPECT_EQ(d.XAxisMode, 0);
         // Turning the second axis off leaves its old offset of 7 in place; the 2.5 in the command
         // is ignored.
         EXPECT_EQ(d.X2Offset, 7);
       },
       [](PlotDocument &d) { d.XAxisMode = 1, d.X2Offset = 7, d.ExtentsState = -1; }},
      {"[MultipleYAxes(1,10,0.5)]", 0x8000,
       [](const PlotDocument &d) {
         // Count and type are checked together: two axes of type 1 give 2*10+1 = 21.
         EXPECT_EQ(d.NumYAxes * 10 + d.YAxisType, 21);
         EXPECT_EQ(d.Y2RecordMode, 1);
         EXPECT_EQ(d.YPoly1, 10);
         EXPECT_EQ(d.YPoly2, 0.5);
       }},
      {"[MultipleYAxes(0)]", 0x8000, [](const PlotDocument &d) { EXPECT_EQ(d.NumYAxes * 10 + d.YAxisType, 10); },
       [](PlotDocument &d) { d.NumYAxes = 2, d.YAxisType = 1; }},
      {"[MultipleYAxes(3)]", 0, [](const PlotDocument &d) { EXPECT_EQ(d.NumYAxes, 0); }},
  });
}

// With mode 2 the second value chooses the axis of the conversation's curve: 2 puts it on axis 2,
// and 7 puts it on axis 1. Curve 1 is refused, and then axis, zoom and type all stay as they were.
TEST_F(ScaleOptionWordsTest, AnIndependentSecondYAxisTakesTheConversationsCurve) {
  struct Case {
    int curve;
    const char *text;
    uint16_t result;
    int32_t axis;  // of the conversation's curve afterwards
  };
  for (const Case &c : {Case{3, "[MultipleYAxes(2,2)]", 0x8000, 2}, Case{3, "[MultipleYAxes(2,7)]", 0x8000, 1},
                        Case{1, "[MultipleYAxes(2,2)]", 0, 5}}) {
    SCOPED_TRACE(c.text + std::to_string(c.curve));
    ResetDocument();
    // No successful case yields axis 5, so a 5 afterwards means the curve was not moved.
    Doc().AxisNum[c.curve] = 5;
    Doc().Zoomed = 1;
    Doc().ZoomState = 3;
    Slot().Curve = c.curve;
    EXPECT_EQ(Run(c.text), c.result);
    EXPECT_EQ(Doc().AxisNum[c.curve], c.axis);
    // A successful change of axes also ends the zoom; a refused one keeps state 3.
    EXPECT_EQ(Doc().ZoomState, c.result != 0 ? 0 : 3);
    EXPECT_EQ(Doc().YAxisType, c.result != 0 ? 2 : 0);
  }
  // The loop leaves its last curve in the conversation's slot, so it is set back to 0 here.
  Slot().Curve = 0;
}

TEST_F(ScaleOptionWordsTest, MoreYAxesDefinesFurtherAxes) {
  // Starts a case with two axes, the second of type 1, and curve 1 on axis 1. Cases without this
  // setup begin with no record for axis 2.
  const auto dependent_y2 = [](PlotDocument &d) {
    d.NumYAxes = 2;
    d.YAxisType = 1;
    kv_SetYAxisRecord(d, 2, YAxisRecord{1, 1, 1, 0, 2});
    d.AxisNum[1] = 1;
  };
  const auto record = [](const PlotDocument &d, int k) { return kv_GetYAxisRecord(d, k); };
  // The values start with the axis number and its type; type 0 removes the axis. Axis numbers 1
  // and 9 and type 3 are refused, as is an empty list.
  RunCases({
      {"[MoreYAxes(2,1,1,100,-1,1)]", 0x8000,
       [&](const PlotDocument &d) {
         EXPECT_EQ(d.NumYAxes * 10 + d.YAxisType, 21);
         EXPECT_EQ(kv_PackedValue(record(d, 2).AxisOffset), 100);
         EXPECT_EQ(kv_PackedValue(record(d, 2).AxisFactor), -1);
         EXPECT_EQ(record(d, 2).BaseAxis, 1);
       }},
      {"[MoreYAxes(3,2,1,-1)]", 0x8000,
       [&](const PlotDocument &d) {
         EXPECT_EQ(d.NumYAxes, 3);
         EXPECT_EQ(d.YAxisType, 1);
         EXPECT_EQ(record(d, 3).AxisType, 2);
         // The curve number -1 moves the other curves to the new axis but leaves curve 1 on Y1.
         EXPECT_EQ(d.AxisNum[1], 1);
         // Curves 2 and 100 both on axis 3 give 3*1000+3 = 3003, so the move reaches up to the
         // last curve.
         EXPECT_EQ(d.AxisNum[2] * 1000 + d.AxisNum[100], 3003);
       },
       dependent_y2},
      {"[MoreYAxes(3,2,1,2)]", 0x8000,
       [&](const PlotDocument &d) {
         // Axis 2 is free: the new independent axis moves down into its place, and curve 2 with it.
         EXPECT_EQ(d.NumYAxes * 10 + d.YAxisType, 22);
         EXPECT_EQ(record(d, 2).AxisType, 2);
         EXPECT_EQ(record(d, 3).AxisType, 0);
         EXPECT_EQ(d.AxisNum[2], 2);
         EXPECT_EQ(d.Zoomed + d.ZoomState, 0);
       },
       [](PlotDocument &d) { d.Zoomed = 1, d.ZoomState = 2; }},
      {"[MoreYAxes(2,0,0)]", 0x8000,
       [&](const PlotDocument &d) {
         EXPECT_EQ(d.NumYAxes, 1);
         EXPECT_EQ(record(d, 2).AxisType, 0);
       },
       dependent_y2},
      {"[MoreYAxes(3,2,1,2,101)]", 0,
       [&](const PlotDocument &d) {
         // Curve numbers are handled in order: curve 2 is already on axis 3 when 101 is refused.
         // The record and the count of axes are written later, so both remain unchanged.
         EXPECT_EQ(d.AxisNum[2], 3);
         EXPECT_EQ(record(d, 3).AxisType, 0);
         EXPECT_EQ(d.NumYAxes, 2);
       },
       dependent_y2},
      {"[MoreYAxes(9,1,1)]", 0, [](const PlotDocument &d) { EXPECT_EQ(d.NumYAxes, 2); }, dependent_y2},
      {"[MoreYAxes(1,1,1)]", 0, [](const PlotDocument &d) { EXPECT_EQ(d.NumYAxes, 2); }, dependent_y2},
      {"[MoreYAxes(3,3,1)]", 0, [&](const PlotDocument &d) { EXPECT_EQ(record(d, 3).AxisType, 0); }},
      {"[MoreYAxes()]", 0, [](const PlotDocument &d) { EXPECT_EQ(d.NumYAxes, 2); }, dependent_y2},
  });
}

TEST_F(ScaleOptionWordsTest, MultipleYAxesTidiesTheAxisTable) {
  // An independent second axis whose only curve goes back to Y1 is dropped; the further axis 3 moves into its place.
  RunCases({{"[MultipleYAxes(2,7)]", 0x8000,
             [](const PlotDocument &d) {
               EXPECT_EQ(d.NumYAxes, 2);
               EXPECT_EQ(kv_GetYAxisRecord(d, 2).AxisType, 1);
               // The offset 5 was given only to axis 3, so finding it at axis 2 shows that the
               // whole record moved.
               EXPECT_EQ(kv_PackedValue(kv_GetYAxisRecord(d, 2).AxisOffset), 5);
               EXPECT_EQ(kv_GetYAxisRecord(d, 3).AxisType, 0);
             },
             [this](PlotDocument &d) {
               // The conversation's curve is the only one put on axis 2, so sending it back to Y1
               // leaves that axis without curves.
               Slot().Curve = 2;
               d.AxisNum[2] = 2;
               kv_SetYAxisRecord(d, 3, YAxisRecord{1, 1, 1, 5, 1});
               d.NumYAxes = 3;
             }}});
  Slot().Curve = 0;
}

}  // namespace
