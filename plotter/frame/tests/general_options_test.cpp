// The General options dialog in the running frame: every option set through the dialog, written to the
// preferences file when the frame closes and read back when it starts again; the rules of its fields.
#include <cstring>
#include <string>
#include <vector>

#include "axes/length_units.h"
#include "support/regional_settings.h"
#include "dialog_driver.h"
#include "files/file_dialog_hook.h"
#include "support/command_ids.h"
#include "framebase/configuration.h"
#include "menucommands/general_options_ids.h"
#include "frame/program.h"
#include "frame_fixture.h"
#include "preferences/general_options.h"
#include "preferences/preference_values.h"
#include "support/number_utils.h"
#include "support/preferences.h"
#include "tables/text_table_options.h"
#include "undo/undo.h"

namespace {

class GeneralOptionsTest : public FrameTest {
 protected:
  void TearDown() override {
    kv_TextTableOptions() = TextTableOptions{};
    g_DecimalSymbol[0] = '.';
    kv_ChangeRegional().DateSeparator[0] = '/';
    g_LengthUnit = -1;
    FrameTest::TearDown();
  }
  // Stops the frame as the user closes it and starts it again, as the next run of the program does; between the
  // two, every setting of the dialog is changed in memory, so that only what was saved can bring it back.
  void Restart() {
    SendMessageA(frame_, WM_CLOSE, 0, 0);
    Pump();
    kv_StopFrame();
    for (int32_t *option : kv_GeneralOptions()) *option = *option != 0 ? 0 : 1;
    g_LengthUnit = -1;
    g_Preferences.MaxHeaderLines = g_Preferences.AntiAliasMaxPoints = 0;
    g_DecimalSymbol[0] = '.';
    kv_ChangeRegional().DateSeparator[0] = '/';
    kv_FileList().FileListView = kv_FileList().FileListSortBy = kv_FileList().FileListSortDescending = 0;
    HACCEL keys = nullptr;
    frame_ = kv_StartFrame(GetModuleHandleA(nullptr), SW_SHOW, keys);
    ASSERT_NE(frame_, nullptr);
  }
  static std::vector<int> Options() {
    std::vector<int> values;
    for (int32_t *option : kv_GeneralOptions()) values.push_back(*option);
    return values;
  }
};

TEST_F(GeneralOptionsTest, EveryOptionSetInTheDialogIsSavedAndReadAtTheNextStart) {
  kv_Configuration().WinMajorVersion = 5;  // the file-dialog view group shows on 5.1 and 5.2 only
  kv_Configuration().WinMinorVersion = 1;
  std::vector<int> chosen = Options();
  for (int &option : chosen) option = option != 0 ? 0 : 1;
  DialogDriver driver;
  driver.When("GENOPTIONS", [&chosen](DialogControls &d) {
    for (int k = 0; k < kGeneralOptions; ++k) d.Check(IDC_GENOPT_FIRST_OPTION + k, chosen[static_cast<size_t>(k)] != 0);
    d.Press(IDC_GENOPT_MILLIMETERS);
    d.SetText(IDC_GENOPT_HEADER_LINES, "12");
    d.SetText(IDC_GENOPT_ANTIALIAS_POINTS, "1234");
    d.SetText(IDC_GENOPT_DECIMAL, ",");
    d.SetText(IDC_GENOPT_DATE_SEPARATOR, "-");
    d.Choose(IDC_GENOPT_VIEW, 1);  // Tiles
    d.Choose(IDC_GENOPT_SORT, 3);  // Date Modified
    d.Check(IDC_GENOPT_DESCENDING, true);
    d.Press(IDOK);
  });
  Command(IDM_GENERAL);
  ASSERT_EQ(driver.Results(), (std::vector<std::string>{"GENOPTIONS 1"}));
  EXPECT_EQ(Options(), chosen);
  constexpr size_t kSequentialTime = 10;                                     // the eleventh option
  EXPECT_EQ(kv_TextTableOptions().SequentialTime, chosen[kSequentialTime]);  // the pastes read by it at once
  EXPECT_EQ(kv_TextTableOptions().MaxHeaderLines, 12);

  Restart();
  EXPECT_EQ(Options(), chosen);
  EXPECT_EQ(g_LengthUnit, 2);
  EXPECT_EQ(g_Preferences.MaxHeaderLines, 12);
  EXPECT_EQ(kv_TextTableOptions().SequentialTime, chosen[kSequentialTime]);
  EXPECT_EQ(g_Preferences.AntiAliasMaxPoints, 1234);
  EXPECT_EQ(g_DecimalSymbol[0], ',');
  EXPECT_EQ(kv_Regional().DateSeparator[0], '-');
  EXPECT_EQ(kv_FileList().FileListView, 28718);
  EXPECT_EQ(kv_FileList().FileListSortBy, 30213);
  EXPECT_EQ(kv_FileList().FileListSortDescending, 1);
}

struct FieldCase {
  const char *name;
  int32_t stored_unit;  // the length unit when the dialog opens
  const char *header_lines;
  int checked_unit;  // the radio button checked at opening
  int32_t unit_after, header_lines_after;
};

TEST_F(GeneralOptionsTest, LengthUnitsAndHeaderLinesAreKeptInRange) {
  const std::vector<FieldCase> cases = {
      {"unit 7 shows centimetres", 7, "5", IDC_GENOPT_CENTIMETERS, 3, 5},
      {"unit -2 shows inches", -2, "0", IDC_GENOPT_INCHES, 0, 1},
      {"points", 1, "1", IDC_GENOPT_POINTS, 1, 1},
      {"unreadable header lines", 2, "many", IDC_GENOPT_MILLIMETERS, 2, 1},
  };
  for (const FieldCase &c : cases) {
    SCOPED_TRACE(c.name);
    g_LengthUnit = c.stored_unit;
    int checked = 0;
    DialogDriver driver;
    driver.When("GENOPTIONS", [&](DialogControls &d) {
      for (int id = IDC_GENOPT_INCHES; id <= IDC_GENOPT_CENTIMETERS; ++id)
        if (d.Checked(id)) checked = id;
      d.SetText(IDC_GENOPT_HEADER_LINES, c.header_lines);
      d.Press(IDOK);
    });
    Command(IDM_GENERAL);
    EXPECT_EQ(checked, c.checked_unit);
    EXPECT_EQ(g_LengthUnit, c.unit_after);
    EXPECT_EQ(g_Preferences.MaxHeaderLines, c.header_lines_after);
  }
}

TEST_F(GeneralOptionsTest, CancelKeepsTheOptionsButNotTheUnitChosenMeanwhile) {
  const std::vector<int> before = Options();
  g_LengthUnit = 0;
  DialogDriver driver;
  driver.When("GENOPTIONS", [](DialogControls &d) {
    for (int k = 0; k < kGeneralOptions; ++k) d.Press(IDC_GENOPT_FIRST_OPTION + k);
    d.Press(IDC_GENOPT_POINTS);
    d.SetText(IDC_GENOPT_DECIMAL, ",");
    d.Press(IDCANCEL);
  });
  Command(IDM_GENERAL);
  EXPECT_EQ(Options(), before);
  EXPECT_EQ(g_LengthUnit, 1);  // a unit takes effect when it is picked
  EXPECT_EQ(g_DecimalSymbol[0], '.');
}

TEST_F(GeneralOptionsTest, OnNewerSystemsTheFileViewIsHiddenAndDescendingOrderGoesOff) {
  kv_Configuration().WinMajorVersion = 6;
  kv_Configuration().WinMinorVersion = 1;
  kv_FileList().FileListSortDescending = 1;
  std::vector<bool> visible;
  DialogDriver driver;
  driver.When("GENOPTIONS", [&visible](DialogControls &d) {
    for (int id : {IDC_GENOPT_VIEW, IDC_GENOPT_SORT, IDC_GENOPT_DESCENDING, IDC_GENOPT_VIEW_GROUP})
      visible.push_back(d.Visible(id));
    d.Press(IDOK);
  });
  Command(IDM_GENERAL);
  EXPECT_EQ(visible, std::vector<bool>(4, false));
  EXPECT_EQ(kv_FileList().FileListSortDescending, 0);
}

TEST_F(GeneralOptionsTest, OkTakesAnUndoSnapshotWhileUndoIsAllowed) {
  for (int allow : {1, 0}) {
    g_AllowUndo = allow;
    kv_UndoPurgeFiles(1);
    DialogDriver driver;
    driver.When("GENOPTIONS", [allow](DialogControls &d) {
      d.Check(IDC_GENOPT_FIRST_OPTION + 1, allow != 0);  // keep "Allow undo" as it is
      d.Press(IDOK);
    });
    Command(IDM_GENERAL);
    EXPECT_EQ(kv_UndoHistory().UndoBooks[1].Count, allow);
  }
  g_AllowUndo = 1;
}

}  // namespace
