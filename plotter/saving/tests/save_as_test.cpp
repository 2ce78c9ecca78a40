// The Save As command: the formats offered for each kind of document, the dialog answered through the dialog hook,
// the extension kept in step with the chosen format, and saves in command mode.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "dialogs/curve_picker.h"
#include "files/file_names.h"
#include "files_fixture.h"
#include "plugins/plugin_table.h"
#include "preferences/preference_values.h"
#include "saving/save_as.h"
#include "support/command_mode.h"
#include "support/program_setup.h"

namespace {

// Fixture that answers Save As from inside its modal call: kv_SaveFile opens the dialog, the hook
// calls OnDialog, and the test's answer_ works the controls and clicks a button, so the call
// returns without a user.
class SaveAsTest : public FilesTest {
 protected:
  // Dialogs need command mode off. The save folder and the documents folder both point at home_,
  // so bare names typed in a test or set in command mode end up there.
  void SetUp() override {
    FilesTest::SetUp();
    g_CommandMode = 0;
    AllocCurves(8);
    SetCurve(1, {0, 1, 2}, {1, 2, 3});
    std::snprintf(kv_FileNames().SavePath, sizeof kv_FileNames().SavePath, "%s", home_.c_str());
    ChangeSetup([&](ProgramSetup &s) {
      std::snprintf(s.UserDocumentsFolder, sizeof s.UserDocumentsFolder, "%s/", home_.c_str());
    });
    kv_FileNames().SaveFormat = 1;
    // Saves write into the global preferences, for instance a new file filter, so the whole
    // structure is copied here and put back in TearDown.
    saved_ = std::make_unique<ProgramPreferences>(g_Preferences);
    winport_set_dialog_hook(&SaveAsTest::OnDialog, this);
  }
  // The hook holds a bare pointer to this fixture and is removed first, before the fixture goes
  // away.
  void TearDown() override {
    winport_set_dialog_hook(nullptr, nullptr);
    g_Preferences = *saved_;
    FilesTest::TearDown();
  }

  // Serves two dialogs, told apart by their controls: the curve question has the curve list, the
  // file dialog has cmb13. The curve question is tested first because it needs no answer_. Other
  // events and dialogs pass through untouched.
  static BOOL OnDialog(const WINPORT_DIALOG *dialog, UINT event, void *context) {
    auto *self = static_cast<SaveAsTest *>(context);
    HWND dlg = dialog->hwnd;
    if (event == WINPORT_DIALOG_OPENED && GetDlgItem(dlg, kCurveListId) != nullptr) {  // "Which curve?"
      char caption[64] = "";
      GetWindowTextA(dlg, caption, sizeof caption);
      self->questions_.push_back(caption);
      // A line of the list and OK, or Cancel for a line below 0.
      SendDlgItemMessageA(dlg, kCurveListId, LB_SETCURSEL, static_cast<WPARAM>(self->pick_line_), 0);
      SendMessageA(GetDlgItem(dlg, self->pick_line_ < 0 ? IDCANCEL : IDOK), BM_CLICK, 0, 0);
      return FALSE;
    }
    if (event != WINPORT_DIALOG_OPENED || !GetDlgItem(dlg, cmb13) || !self->answer_) return FALSE;
    HWND types = GetDlgItem(dlg, cmb1);
    // The list is rebuilt for each file dialog, so types_ describes the latest one and not a sum
    // of them.
    self->types_.clear();
    const int count = static_cast<int>(SendMessageA(types, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
      char text[128] = "";
      SendMessageA(types, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
      self->types_.push_back(text);
    }
    // The answer comes last because it may click a button that ends the dialog, and the type list
    // has to be read while its control still exists.
    self->answer_(dlg);
    return FALSE;
  }
  static void Cancel(HWND dlg) { SendMessageA(GetDlgItem(dlg, IDCANCEL), BM_CLICK, 0, 0); }

  // Lists the formats by opening the real dialog and cancelling it; OnDialog fills types_ on the
  // way and no file is written. It replaces answer_, so a test that also saves must set its own
  // answer afterwards.
  std::vector<std::string> Offered() {
    answer_ = Cancel;
    kv_SaveFile(nullptr, 1);
    return types_;
  }

  // Left empty, it makes OnDialog leave the file dialog alone.
  std::function<void(HWND)> answer_;
  std::vector<std::string> types_;
  std::vector<std::string> questions_;
  // Zero-based line of the curve list, so 2 picks the third curve; a negative value cancels the
  // question.
  int pick_line_ = 0;
  std::unique_ptr<ProgramPreferences> saved_;
};

// The expected lists are compared in order, and the tests pick formats by position in the XY list:
// 2 is kCsv, 3 kTab, 5 kEmf and 6 kAscii.
const char kGrf[] = "KORVEX Files (*.grf)", kGrfz[] = "Compressed Korvex (*.grfz)",
           kCsv[] = "Comma-separated values (*.csv)", kTab[] = "Tab-separated values (*.txt)",
           kWmf[] = "Windows Metafile (*.wmf)", kEmf[] = "Enhanced Metafile (*.emf)", kAscii[] = "ASCII (1 curve only)",
           kBin[] = "Unformatted binary (*.bin) 32-bit", kBin8[] = "Unformatted binary (*.bin8) 64-bit";

// One document is turned from kind to kind. One-dimensional data loses the delimited formats, and
// a grid loses the one-curve and binary ones.
TEST_F(SaveAsTest, FormatsOfferedByDocumentKind) {
  EXPECT_EQ(Offered(), (std::vector<std::string>{kGrf, kGrfz, kCsv, kTab, kWmf, kEmf, kAscii, kBin, kBin8}));
  Doc().DocumentKind = kKindOneD;
  EXPECT_EQ(Offered(), (std::vector<std::string>{kGrf, kGrfz, kWmf, kEmf, kAscii, kBin, kBin8}));
  Doc().DocumentKind = kKindGrid;
  Doc().ContourMethod = 0;
  EXPECT_EQ(Offered(), (std::vector<std::string>{kGrf, kGrfz, kCsv, kTab}));
  Doc().ContourMethod = 6;  // lines over bands: written as a Windows metafile, made as no enhanced one
  EXPECT_EQ(Offered(), (std::vector<std::string>{kGrf, kGrfz, kCsv, kTab, kWmf}));
  // With contour method 1 and a fill region the choice is the reverse of method 6: the enhanced
  // metafile is offered and the Windows one is not.
  Doc().ContourMethod = 1;
  Doc().NumFillRegions = 1;
  EXPECT_EQ(Offered(), (std::vector<std::string>{kGrf, kGrfz, kCsv, kTab, kEmf}));
  // Every dialog above was cancelled, so the format set in SetUp must still stand.
  EXPECT_EQ(kv_FileNames().SaveFormat, 1);
}

// Data sets are drawn as symbols whatever their contour style: their pictures are metafiles like any other.
TEST_F(SaveAsTest, MetafilesAreWithheldOnlyFromContourMapsInShadedBands) {
  // The method stays at 0 for every case, so a difference between the lists can come only from the
  // document kind.
  Doc().ContourMethod = 0;
  struct Case {
    int kind;
    bool metafiles;
  };
  for (const Case c :
       {Case{kKindScattered, false}, Case{kKindXYZV, false}, Case{kKindXYZSets, true}, Case{kKindXYZVSets, true}}) {
    Doc().DocumentKind = c.kind;
    const std::vector<std::string> shaded{kGrf, kGrfz, kCsv, kTab}, drawn{kGrf, kGrfz, kCsv, kTab, kWmf, kEmf};
    EXPECT_EQ(Offered(), c.metafiles ? drawn : shaded) << c.kind;
  }
}

TEST_F(SaveAsTest, ExportPluginsAreListedForTheKindsTheyTake) {
  // The plugin table is global, so the two slots and the count are kept and put back by hand. The
  // checks in between do not stop the test when they fail, so the restoring lines are reached.
  const int count = kv_PluginTable().PluginCounts[kExportPlugins];
  const PluginEntry first = kv_PluginTable().Plugins[kExportPlugins][0],
                    second = kv_PluginTable().Plugins[kExportPlugins][1];
  kv_PluginTable().PluginCounts[kExportPlugins] = 2;
  // The two entries differ in their fourth field, 0 against 3 | 32, and the lists below expect the
  // first for the XY document and the second for the grid. The label joins name and extension:
  // "Curves out" and ".kvc" give "Curves out (*.kvc)".
  kv_PluginTable().Plugins[kExportPlugins][0] = PluginEntry{"", "Curves out", ".kvc", 0, 4, 1};
  kv_PluginTable().Plugins[kExportPlugins][1] = PluginEntry{"", "Grid out", ".kvg", 3 | 32, 4, 1};
  EXPECT_EQ(Offered(),
            (std::vector<std::string>{kGrf, kGrfz, kCsv, kTab, kWmf, kEmf, kAscii, kBin, kBin8, "Curves out (*.kvc)"}));
  Doc().DocumentKind = kKindGrid;
  Doc().ContourMethod = 0;
  EXPECT_EQ(Offered(), (std::vector<std::string>{kGrf, kGrfz, kCsv, kTab, "Grid out (*.kvg)"}));
  kv_PluginTable().PluginCounts[kExportPlugins] = count;
  kv_PluginTable().Plugins[kExportPlugins][0] = first;
  kv_PluginTable().Plugins[kExportPlugins][1] = second;
}

TEST_F(SaveAsTest, TheChosenFormatWritesItsFileAndIsRemembered) {
  SetCurve(2, {0, 1, 2}, {4, 5, 6});
  SetBlankPadded(Doc().Legend[1], "one");
  SetBlankPadded(Doc().Legend[2], "two");
  answer_ = [](HWND dlg) {
    // Position 2 is the comma-separated entry; the name is typed without an extension, so data.csv
    // shows that the format supplied it.
    ChooseFileType(dlg, 2);
    TypeFileName(dlg, "data");
  };
  kv_SaveFile(nullptr, 1);
  EXPECT_EQ(kv_FileNames().SaveFormat, kSaveCsv);
  EXPECT_EQ(ReadFileText(PathOf("data.csv")), Golden("shared.csv"));
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(SaveAsTest, ACancelledDialogKeepsTheLastFormatChosen) {
  kv_FileNames().SaveFormat = kSaveCsv;
  // Starts at -1, which no preselected entry would give, so a dialog that never opened fails the
  // check.
  LRESULT shown = -1;
  answer_ = [&shown](HWND dlg) {
    shown = SendMessageA(GetDlgItem(dlg, cmb1), CB_GETCURSEL, 0, 0);
    Cancel(dlg);
  };
  kv_SaveFile(nullptr, 1);
  EXPECT_EQ(shown, 2);  // the comma-separated entry is preselected
  EXPECT_EQ(kv_FileNames().SaveFormat, kSaveCsv);
}

TEST_F(SaveAsTest, ChangingTheFormatChangesTheTypedExtension) {
  std::string shown;
  answer_ = [&shown](HWND dlg) {
    // The typed name carries a folder and the old extension; after the change to the tab-separated
    // entry only "data.txt" is left, without the folder.
    SetDlgItemTextA(dlg, cmb13, "/tmp/data.csv");
    ChooseFileType(dlg, 3);
    char text[256] = "";
    GetDlgItemTextA(dlg, cmb13, text, sizeof text);
    shown = text;
    Cancel(dlg);
  };
  kv_SaveFile(nullptr, 1);
  EXPECT_EQ(shown, "data.txt");
}

TEST_F(SaveAsTest, AnOtherExtensionForDelimitedDataBecomesAFilter) {
  answer_ = [](HWND dlg) {
    ChooseFileType(dlg, 2);
    TypeFileName(dlg, "data.dat");
  };
  kv_SaveFile(nullptr, 1);
  EXPECT_TRUE(std::filesystem::exists(PathOf("data.dat")));
  // The unusual extension is kept in the file name and is also stored as a filter in the
  // preferences, which TearDown puts back.
  EXPECT_STREQ(g_Preferences.FileFilters[4], "*.dat");
}

TEST_F(SaveAsTest, CommandModeWritesABareNameIntoTheDocumentsFolder) {
  g_CommandMode = 1;
  // No answer_ is set, since no dialog is expected: in command mode the format comes from
  // LastFileType, although SetUp left SaveFormat at 1.
  g_Preferences.LastFileType = kSaveBinary64;
  std::snprintf(kv_FileNames().FileName, sizeof kv_FileNames().FileName, "out.bin8");
  kv_FileNames().CropToPlotRect = 1;
  kv_SaveFile(nullptr, 1);
  EXPECT_EQ(std::filesystem::file_size(PathOf("out.bin8")), 2048u);
  EXPECT_EQ(kv_FileNames().CropToPlotRect, 0);
  EXPECT_EQ(Doc().NumberFormatX, 0);  // the cropped save's changes are undone
}

TEST_F(SaveAsTest, APictureFormatChosenInTheDialogWritesItsFile) {
  answer_ = [](HWND dlg) {
    ChooseFileType(dlg, 5);
    TypeFileName(dlg, "picture");
  };
  kv_SaveFile(nullptr, 1);
  EXPECT_EQ(kv_FileNames().SaveFormat, kSaveEmf);
  EXPECT_TRUE(boxes_.empty());
  // Opening the file as an enhanced metafile proves its content, which a check that the file
  // exists would not.
  HENHMETAFILE picture = GetEnhMetaFileA(PathOf("picture.emf").c_str());
  EXPECT_NE(picture, nullptr);
  DeleteEnhMetaFile(picture);
}

TEST_F(SaveAsTest, TheOneCurveFormatAsksWhichCurve) {
  // The curves have distinct values, so single digits identify them in the written text: 9 occurs
  // in curve 3 and 7 in curve 2.
  SetCurve(2, {0, 1}, {7, 8});
  SetCurve(3, {5}, {9});
  pick_line_ = 2;
  answer_ = [](HWND dlg) {
    ChooseFileType(dlg, 6);
    TypeFileName(dlg, "one.txt");
  };
  kv_SaveFile(nullptr, 1);
  EXPECT_EQ(questions_, std::vector<std::string>{"Which curve?"});
  const std::string text = ReadFileText(PathOf("one.txt"));
  EXPECT_NE(text.find('9'), std::string::npos) << text;  // curve 3's single point
  EXPECT_EQ(text.find('7'), std::string::npos) << text;
  // The question cancelled: the command ends without a file.
  pick_line_ = -1;
  answer_ = [](HWND dlg) {
    ChooseFileType(dlg, 6);
    TypeFileName(dlg, "none.txt");
  };
  kv_SaveFile(nullptr, 1);
  // A second question shows that the command got as far as asking, so the file is absent because
  // of the cancel and not because the dialog failed earlier.
  EXPECT_EQ(questions_.size(), 2u);
  EXPECT_FALSE(std::filesystem::exists(PathOf("none.txt")));
}

}  // namespace
