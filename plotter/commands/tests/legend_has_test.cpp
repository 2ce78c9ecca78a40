// Curves named by words of their legends.
#include <cstring>
#include <string>
#include <vector>

#include "command_fixture.h"
#include "commands/command_table.h"
#include "commands/command_text.h"
#include "commands/legend_has.h"
#include "commands/list_reader.h"
#include "documents/document_table.h"

namespace {

std::vector<int32_t> selected;

// SelectCurve(k1,k2): records the curve numbers it reads.
CommandOutcome RecordCurves(CommandRun &run, const CommandWord &word) {
  int32_t close = 0, a = 0, b = 0;
  // Both numbers must be read before either is recorded, so a command that fails here leaves the
  // list of selected curves as it was.
  if (!kv_ReadArgumentList(run, word, {a, b}, close)) return CommandOutcome::kFailed;
  selected.push_back(a);
  selected.push_back(b);
  kv_EndCommand(run, close);
  return CommandOutcome::kDone;
}

void SetLegend(PlotDocument &doc, int k, const char *text) {
  // The row is filled with blanks first because the copy below takes no terminating null, so a
  // short legend ends in blanks. The text must fit in the row, as its length is not checked.
  std::memset(doc.Legend[k], ' ', sizeof doc.Legend[k]);
  std::memcpy(doc.Legend[k], text, std::strlen(text));
}

class LegendHasTest : public CommandTest {
 protected:
  void SetUp() override {
    CommandTest::SetUp();
    selected.clear();
    Install("SelectCurve", RecordCurves);
    // The count matches the legends set below, which sit at indexes 1 to 3.
    Doc().NumCurves = 3;
    SetLegend(Doc(), 1, "Gain");
    SetLegend(Doc(), 2, "Noise figure");
    SetLegend(Doc(), 3, "Gain dB");
    Slot().ErrorMode = 0;
  }
};

struct LegendCase {
  const char *text;
  uint16_t result;
  std::vector<int32_t> curves;
};

TEST_F(LegendHasTest, SubstitutionTable) {
  // Every string must occur in the legend: "Gain" with "dB" passes over curve 1 and gives 3, while
  // "Gain" alone gives 1, the first of two matches. Parts of words count, as "fig" and "ure" both
  // lie in "figure". An empty string among others is ignored, but alone it finds nothing.
  const LegendCase cases[] = {
      {"[SelectCurve(LegendHas(\"Gain\",\"dB\"),0)]", 0x8000, {3, 0}},
      {"[SelectCurve(LegendHas(\"Gain\"),0)]", 0x8000, {1, 0}},
      {"[SelectCurve(LegendHas(\"Noise\",\"fig\",\"ure\"),0)]", 0x8000, {2, 0}},
      {"[SelectCurve(LegendHas(\"Noise\"),LegendHas(\"dB\"))]", 0x8000, {2, 3}},
      {"[SelectCurve(1,0)][SelectCurve(LegendHas(\"Gain\",\"\",\"dB\"),0)]", 0x8000, {1, 0, 3, 0}},
      {"[SelectCurve(LegendHas( \"Gain dB\" ),0)]", 0x8000, {3, 0}},  // blanks outside quotes dropped
      {"[SelectCurve(LegendHas(\"gain\"),0)]", 0, {}},
      {"[SelectCurve(LegendHas(\"\"),0)]", 0, {}},
      {"[SelectCurve(LegendHas(Gain),0)]", 0, {}},
      {"[SelectCurve(LegendHas(\"Gain\"))]", 0, {}},  // one value for two variables
  };
  for (const LegendCase &c : cases) {
    SCOPED_TRACE(c.text);
    selected.clear();
    EXPECT_EQ(Run(c.text), c.result);
    if (c.result == 0x8000)
      EXPECT_EQ(selected, c.curves);
    else
      EXPECT_TRUE(selected.empty());
  }
}

TEST_F(LegendHasTest, ALaterCommandsLegendHasIsResolvedInItsOwnCommand) {
  // The first command fails before the second one's construct is looked at; the working copy shows it untouched.
  EXPECT_EQ(Run("[SelectCurve(x,0)][SelectCurve(LegendHas(\"dB\"),0)]"), 0);
  EXPECT_NE(std::strstr(g_CommandText, "LegendHas(\"dB\")"), nullptr);
  EXPECT_EQ(Run("[SelectCurve(0,0)][SelectCurve(LegendHas(\"dB\"),0)]"), 0x8000);
  // The list is not cleared between the two runs, so these four numbers also show that the failed
  // run recorded nothing.
  EXPECT_EQ(selected, (std::vector<int32_t>{0, 0, 3, 0}));
}

TEST_F(LegendHasTest, LongStringsAndStringsPastTheCommandMatchNothing) {
  std::string long_text(200, 'G');
  // With a legend made up of the same letter, a search text cut to a shorter length would match
  // curve 1.
  SetLegend(Doc(), 1, "GGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGG");
  EXPECT_EQ(Run("[SelectCurve(LegendHas(\"" + long_text + "\"),0)]"), 0);
  // Curve 3 still has "Gain" in its legend, so matching just the part before the bracket would
  // select it.
  EXPECT_EQ(Run("[SelectCurve(LegendHas(\"Gain]\"),0)]"), 0);
  EXPECT_TRUE(selected.empty());
}

}  // namespace
