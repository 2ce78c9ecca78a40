// Commands run for a client never leave a box or dialog waiting for a person: what they have to say goes to the
// error log, and the only box is the interpreter's report of a failed command, shown as the conversation's error
// setting asks.
#include <string>
#include <tuple>
#include <vector>

#include "words_fixture.h"

namespace {

struct ClientCase {
  const char *name;
  void (*prepare)(PlotDocument &doc);
  const char *text;
  uint16_t result;
  const char *logged;  // the message the run writes to the error log instead of a box; nullptr none
};

void Untouched(PlotDocument &) {}
// A probability scale in fractions over values of percentages: the check would ask whether to switch to percent.
void ProbabilityInFractions(PlotDocument &doc) {
  doc.ScaleType = 6;
  doc.ProbabilityFlags |= 4;
}
// Unsaved changes, which a close asks about when a person closes the program.
void Changed(PlotDocument &doc) { doc.Changed = 1; }

const ClientCase kCases[] = {
    {"UnreadableDate", Untouched, "[XY(a/b,1)]", kFailed, "Unrecognized date or date/time: a/b"},
    {"FractionQuestion", ProbabilityInFractions, "[AutoScale()]", kDone, "Probabilities must be less than 1"},
    {"ChangedDocumentAtExit", Changed, "[FileExit()]", kDone, nullptr},
};

class ClientBoxesTest : public WordsTest, public ::testing::WithParamInterface<std::tuple<ClientCase, int>> {
 protected:
  void SetUp() override {
    WordsTest::SetUp();
    previous_hook_ = winport_set_dialog_hook(&ClientBoxesTest::OnDialog, this);
  }
  void TearDown() override {
    winport_set_dialog_hook(previous_hook_, nullptr);
    WordsTest::TearDown();
  }

  int dialogs_ = 0;  // dialogs that opened

 private:
  static BOOL OnDialog(const WINPORT_DIALOG *, UINT event, void *context) {
    if (event == WINPORT_DIALOG_OPENED) ++static_cast<ClientBoxesTest *>(context)->dialogs_;
    return FALSE;
  }
  WINPORT_DIALOG_HOOK previous_hook_ = nullptr;
};

TEST_P(ClientBoxesTest, OnlyTheReportTheErrorSettingAsksForIsABox) {
  const auto &[c, error_mode] = GetParam();
  c.prepare(Document(1));
  Slot().ErrorMode = error_mode;
  boxes_.clear();

  EXPECT_EQ(Run(c.text), c.result);
  const std::vector<std::string> reported =
      error_mode == 1 && c.result == kFailed ? std::vector<std::string>{c.text} : std::vector<std::string>{};
  EXPECT_EQ(boxes_, reported);
  EXPECT_EQ(dialogs_, static_cast<int>(reported.size()));  // a message box is a dialog too
  if (c.logged != nullptr) { EXPECT_NE(Logs().find(c.logged), std::string::npos) << Logs(); }
  // Nobody was asked, so nothing was chosen for the user: the fractions stay.
  if (c.prepare == ProbabilityInFractions) { EXPECT_NE(Document(1).ProbabilityFlags & 4, 0); }
}

INSTANTIATE_TEST_SUITE_P(Texts, ClientBoxesTest,
                         ::testing::Combine(::testing::ValuesIn(kCases), ::testing::Values(0, 1)),
                         [](const ::testing::TestParamInfo<std::tuple<ClientCase, int>> &info) {
                           return std::string(std::get<0>(info.param).name) + "ErrorMode" +
                                  std::to_string(std::get<1>(info.param));
                         });

}  // namespace
