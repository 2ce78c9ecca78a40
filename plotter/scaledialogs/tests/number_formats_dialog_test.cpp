// The number formats dialog: each axis's format, separator and decimals into the record, the date picture kept
// empty when it is the user's, the lists of pictures, the axes a document offers, the date check and the sample.
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "axes/number_format_list.h"
#include "support/regional_settings.h"
#include "dialog_driver.h"
#include "scale_dialog_fixture.h"
#include "scaledialogs/scale_dialogs.h"

namespace {

// Tests the number formats dialog together with the mapping between list positions and format
// codes. Run carries most of it: it registers the caller's steps, opens the dialog for a given
// axis and presses OK unless the steps have already ended it, so its result tells OK (1) from
// Cancel (0). The dialog edits one axis at a time, and radios 48 to 51 switch between them. Date
// pictures also depend on program-wide regional settings, which are reset before and after each
// test of the fixture so that a changed separator does not reach the next one.
class NumberFormatsTest : public ScaleDialogsTest {
 protected:
  // An XY document in the default formats with data from 0 to 100, and no undo steps.
  void Reset() override {
    ScaleDialogsTest::Reset();
    kv_ResetRegionalSettings();
    PlotDocument &d = Doc();
    d.DocumentKind = kKindXY;
    d.ScaleType = 1;
    d.NumberFormatX = d.NumberFormatY = 0;
    d.DateFormat[0] = '\0';
    // The extents at index 0 are the ones the date check looks at, so a test provokes a refusal by
    // raising CurveXMax[0].
    d.CurveXMin[0] = d.CurveYMin[0] = 0;
    d.CurveXMax[0] = d.CurveYMax[0] = 100;
    // Index 1 is the X axis and 2 the Y axis. Decimals of -1 mean none are fixed: box 301 opens
    // unchecked and field 147 disabled.
    for (int k = 1; k <= 4; ++k) d.decimalplaces[k] = -1, d.ThousandsSeparators[k] = 0;
  }
  void TearDown() override {
    kv_ResetRegionalSettings();
    ScaleDialogsTest::TearDown();
  }
  static INT_PTR Run(const std::function<void(DialogControls &)> &steps, LPARAM axis = 1) {
    DialogDriver driver;
    driver.When("NUMBERFORMATS", [&](DialogControls &d) {
      steps(d);
      // Pressing OK here lets a script hold nothing but its settings; one that cancels has already
      // ended the dialog and is left alone.
      if (!d.Ended()) d.Press(IDOK);
    });
    // The axis travels as the dialog's parameter and decides which radio is checked at opening.
    return kv_RunOptionDialog(1, "NUMBERFORMATS", nullptr, kv_NumberFormatsDlgProc, axis, 0);
  }
};

TEST_F(NumberFormatsTest, TheAxisSettingsReachTheRecordAsOneUndoStep) {
  struct Case {
    const char *name;
    std::function<void(DialogControls &)> steps;
    std::function<void(const PlotDocument &)> check;
  };
  const std::vector<Case> cases = {
      {"Y in scientific with separators",
       [](DialogControls &d) {
         d.Check(49, true);
         // The list is ordered differently from the codes, so a code is turned into its position
         // before it is chosen.
         d.Choose(130, kv_ListPosFromNumberFormat(1));
         d.Check(300, true);
       },
       [](const PlotDocument &d) {
         EXPECT_EQ(d.NumberFormatY, 1);
         // The Y format is written to the bar labels as well.
         EXPECT_EQ(d.BarLabelFmt, 1);
         EXPECT_EQ(d.ThousandsSeparators[2], 1);
         EXPECT_EQ(d.NumberFormatX, 0);
       }},
      {"fixed decimals are clamped, each axis its own",
       [](DialogControls &d) {
         d.Check(301, true);
         // 20 is above the limit and is stored as 12.
         d.SetText(147, "20");
         // Switching to Y must keep what was entered for X and load Y's own state, which still has
         // no fixed decimals.
         d.Check(49, true);
         EXPECT_FALSE(d.Checked(301));
         EXPECT_FALSE(d.Enabled(147));
         d.Check(301, true);
         d.SetText(147, "3");
       },
       [](const PlotDocument &d) {
         EXPECT_EQ(d.decimalplaces[1], 12);
         EXPECT_EQ(d.decimalplaces[2], 3);
       }},
      {"the user's date picture is stored empty, another kept",
       [](DialogControls &d) { EXPECT_EQ(d.Text(144), "M/d/yy"); },
       [](const PlotDocument &d) { EXPECT_EQ(d.DateFormat[0], '\0'); }},
      {"a chosen date picture and time picture",
       [](DialogControls &d) {
         d.Choose(131, 19);
         d.Choose(132, 4);
         EXPECT_EQ(d.Chosen(131), 19);
         // Typing a picture takes the selection off the list, -1 meaning none chosen, and the
         // typed text is what gets stored.
         d.SetText(146, "HH:mm");
         EXPECT_EQ(d.Chosen(132), -1);
       },
       [](const PlotDocument &d) {
         EXPECT_STREQ(d.DateFormat, "MMMM d, yyyy");
         EXPECT_STREQ(d.TimeFormat, "HH:mm");
       }},
      {"orientation, hexadecimal and switches",
       [](DialogControls &d) {
         d.Check(60, true);
         d.Check(53, true);
         d.Check(57, true);
         d.Check(302, true);
         d.Check(303, true);
       },
       [](const PlotDocument &d) {
         EXPECT_EQ(d.LabelDir[1], 2);
         EXPECT_EQ(d.HexSize, 2);
         EXPECT_EQ(d.HexPrefix, 2);
         EXPECT_EQ(d.SplitDateTime, 1);
         EXPECT_EQ(d.NSEW, 1);
       }},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    // Each row checks fields that an earlier row may have set, such as the X format staying 0.
    Reset();
    EXPECT_EQ(Run(c.steps), 1);
    c.check(Doc());
    bool enabled = false;
    EXPECT_EQ(kv_UndoMenuText(1, enabled), "&Undo Number format\tCtrl+Z");
  }
}

// A picture the document holds (a new document holds the program's) is stored as shown, even where it is the
// user's own; only an empty one stays empty while the field shows the user's picture.
TEST_F(NumberFormatsTest, TheDatePictureADocumentHoldsIsKept) {
  struct Case {
    const char *held;   // the document's picture at the opening
    const char *typed;  // typed into the field, or null
    const char *stored;
  } cases[] = {
      {"M/d/yy", nullptr, "M/d/yy"},
      {"dd.MM.yyyy", nullptr, "dd.MM.yyyy"},
      {"dd.MM.yyyy", "M/d/yy", "M/d/yy"},
      {"", nullptr, ""},
      {"", "yyyy", "yyyy"},
      {"", "M/d/yy", ""},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.held) + " <- " + (c.typed != nullptr ? c.typed : "(nothing)"));
    Reset();
    std::snprintf(Doc().DateFormat, sizeof Doc().DateFormat, "%s", c.held);
    EXPECT_EQ(Run([&c](DialogControls &d) {
                // An empty stored picture shows the user's regional one, "M/d/yy" after the reset.
                EXPECT_EQ(d.Text(144), c.held[0] != '\0' ? c.held : "M/d/yy");
                if (c.typed != nullptr) d.SetText(144, c.typed);
              }),
              1);
    // Typing "M/d/yy" over an empty picture stores an empty string, since the field already showed
    // that text. Typed over "dd.MM.yyyy" it is stored in full.
    EXPECT_STREQ(Doc().DateFormat, c.stored);
  }
}

TEST_F(NumberFormatsTest, TheAxesADocumentOffers) {
  struct Case {
    const char *name;
    int32_t kind;
    int32_t x2, y2;
    // Axes 1 to 4 stand for radios 48 to 51. Asking for 4 without a second Y axis falls back to
    // 48, and a one-dimensional document asked for 1 opens on 49, as 48 is disabled there.
    LPARAM axis;
    std::vector<bool> enabled;  // 48..51
    int checked;
  };
  const std::vector<Case> cases = {
      {"single X and Y", kKindXY, 0, 0, 4, {true, true, false, false}, 48},
      {"second Y axis", kKindXY, 0, 2, 4, {true, true, false, true}, 51},
      {"one-dimensional", kKindOneD, 0, 0, 1, {false, false, false, true}, 49},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    Doc().DocumentKind = c.kind;
    Doc().XAxisMode = c.x2;
    Doc().YAxisType = c.y2;
    EXPECT_EQ(Run(
                  [&c](DialogControls &d) {
                    for (int k = 0; k < 4; ++k) EXPECT_EQ(d.Enabled(48 + k), c.enabled[static_cast<size_t>(k)]) << k;
                    EXPECT_TRUE(d.Checked(c.checked));
                    // Ending the dialog here keeps Run from pressing OK, so no row stores
                    // anything.
                    d.Press(IDCANCEL);
                  },
                  c.axis),
              0);
  }
}

TEST_F(NumberFormatsTest, DatePicturesUseTheUsersSeparator) {
  std::strcpy(kv_ChangeRegional().DateSeparator, ".");
  EXPECT_EQ(Run([](DialogControls &d) {
              const std::vector<std::string> pictures = d.Entries(131);
              // ASSERT returns from this lambda alone, before the indexing below could run past
              // the end; Run then closes the dialog with OK.
              ASSERT_EQ(pictures.size(), 25u);
              EXPECT_EQ(pictures[1], "M.d.yyyy");
              // Only some pictures follow the user's separator: entry 1 takes the point, while
              // entry 5 keeps its hyphens.
              EXPECT_EQ(pictures[5], "M-d-yyyy");
              EXPECT_EQ(d.Entries(130).size(), 22u);
              d.Press(IDCANCEL);
            }),
            0);
}

TEST_F(NumberFormatsTest, HexadecimalSettingsChangeTheSampleOfAHexadecimalAxis) {
  EXPECT_EQ(Run([](DialogControls &d) {
              const std::string plain = d.Text(97);
              d.Check(56, true);
              // The prefix has no effect on the sample until the axis itself is hexadecimal, which
              // code 14 makes it just below.
              EXPECT_EQ(d.Text(97), plain);
              d.Choose(130, kv_ListPosFromNumberFormat(14));
              const std::string dollar = d.Text(97);
              EXPECT_EQ(dollar.find('$'), 0u) << dollar;
              d.Check(55, true);
              // Switching from 56 to 55 replaces the "$" in front with "0x" at once.
              EXPECT_EQ(d.Text(97).find("0x"), 0u) << d.Text(97);
              d.Press(IDCANCEL);
            }),
            0);
}

TEST_F(NumberFormatsTest, ADateFormatOutsideTheDataIsRefused) {
  // Far beyond what the date format chosen below accepts, so OK must refuse it.
  Doc().CurveXMax[0] = 5000000;
  const PlotDocument before = Doc();
  EXPECT_EQ(Run([](DialogControls &d) {
              d.Choose(130, kv_ListPosFromNumberFormat(6));
              d.Press(IDOK);
              EXPECT_FALSE(d.Ended());
              d.Press(IDCANCEL);
            }),
            0);
  // Stops the test before boxes_[0] is read from an empty list.
  ASSERT_EQ(boxes_.size(), 1u);
  // Position 0 means that the message starts with this sentence; whatever follows it is not
  // compared.
  EXPECT_EQ(boxes_[0].find("Date formatting is not valid for the existing extents on the X axis."), 0u);
  EXPECT_EQ(std::memcmp(&before, &Doc(), sizeof before), 0);
}

TEST(NumberFormatListTest, PositionsAndCodesMapBothWays) {
  // Going from position to code and back also proves that no two positions share a code.
  for (int position = 0; position < kNumberFormatChoices; ++position)
    EXPECT_EQ(kv_ListPosFromNumberFormat(kv_NumberFormatFromListPos(position)), position);
  for (int outside : {-1, 22}) EXPECT_EQ(kv_NumberFormatFromListPos(outside), 0);
  // Codes without a place of their own in the list fall back to the first entry instead of
  // failing.
  for (int code : {0, 30, 34}) EXPECT_EQ(kv_ListPosFromNumberFormat(code), 0);
  EXPECT_STREQ(kv_NumberFormatName(20), "Time of day (fractional days)");
}

}  // namespace
