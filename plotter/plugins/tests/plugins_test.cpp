// The export plug-ins of a folder: which are listed and in what order, the message of each that cannot be used,
// and what an export hands the plug-in (read back from the file the test plug-in writes).
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "dialog_driver.h"
#include "document_fixture.h"
#include "documents/document_table.h"
#include "plugins/image_properties_dialog.h"
#include "plugins/plugin_export.h"
#include "plugins/plugin_table.h"
#include "preferences/preference_values.h"
#include "support/command_mode.h"
#include "support/frame_state.h"

namespace {

class PluginsTest : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    ASSERT_TRUE(PlotLine(0, 0, 10, 20));
    std::snprintf(g_DocTable[1]->Title1, sizeof g_DocTable[1]->Title1, "Exported   ");
    boxes_.clear();
    kv_EnumExportPlugins(PLUGIN_FOLDER);
    mode_ = g_CommandMode;
    g_CommandMode = 1;
  }
  void TearDown() override {
    g_CommandMode = mode_;
    DocumentTest::TearDown();
  }
  static std::vector<std::string> Listed() {
    std::vector<std::string> out;
    for (int i = 0; i < g_PluginCounts[kExportPlugins]; ++i) out.push_back(g_Plugins[kExportPlugins][i].Description);
    return out;
  }
  static int Find(const char *description) {
    for (int i = 0; i < g_PluginCounts[kExportPlugins]; ++i)
      if (std::string(g_Plugins[kExportPlugins][i].Description) == description) return i;
    return -1;
  }
  // Exports through the plug-in and reads the line it wrote.
  std::string Export(const char *description, int &result) {
    const std::string file = std::string(PLUGIN_FOLDER) + "../export_" + description[0] + ".out";
    std::remove(file.c_str());
    result = kv_PluginExport(nullptr, Find(description), file.c_str());
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    std::remove(file.c_str());
    return line;
  }
  int mode_ = 0;
};

TEST_F(PluginsTest, AcceptedPluginsAreListedByDescriptionAndBrokenOnesSkippedWithTheirMessage) {
  EXPECT_EQ(Listed(), (std::vector<std::string>{"BMP test", "Data test", "PNG test"}));
  EXPECT_EQ(g_Plugins[kExportPlugins][Find("Data test")].InterfaceVersion, 4);
  EXPECT_EQ(g_Plugins[kExportPlugins][Find("PNG test")].InterfaceVersion, 2);  // no plugin_version
  EXPECT_STREQ(g_Plugins[kExportPlugins][Find("PNG test")].FileType, ".kvi");
  ASSERT_EQ(boxes_.size(), 2u);  // the refused version is left out without a word
  const std::string folder = PLUGIN_FOLDER;
  EXPECT_NE(std::find(boxes_.begin(), boxes_.end(), "Cannot load plugin_init in " + folder + "broken_plugin.so."),
            boxes_.end());
  const std::string junk = "LoadLibrary failed on " + folder + "junk.so, error code=0x";
  EXPECT_EQ(std::count_if(boxes_.begin(), boxes_.end(), [&](const std::string &b) { return b.rfind(junk, 0) == 0; }),
            1);
}

TEST_F(PluginsTest, AMissingFolderListsNothingAndSaysNothing) {
  boxes_.clear();
  kv_EnumExportPlugins((std::string(PLUGIN_FOLDER) + "none/").c_str());
  EXPECT_EQ(g_PluginCounts[kExportPlugins], 0);
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(PluginsTest, PluginsAreOfferedForTheKindsOfTheirClass) {
  PlotDocument &d = *g_DocTable[1];
  struct Case {
    int kind;
    bool data, image;
  } cases[] = {{kKindXY, true, true}, {kKindGrid, false, true}, {kKindScattered, false, true}};
  for (const Case &c : cases) {
    d.DocumentKind = c.kind;
    EXPECT_EQ(kv_PluginOffered(d, Find("Data test")), c.data) << c.kind;
    EXPECT_EQ(kv_PluginOffered(d, Find("PNG test")), c.image) << c.kind;
  }
}

TEST_F(PluginsTest, ImagePluginsGetABitmapOfTheExportSize) {
  g_Preferences.ExportImageW = 200;
  g_Preferences.ExportImageH = 150;
  g_Preferences.CropBitmaps = 0;
  struct Case {
    const char *plugin;
    int32_t depth;
    std::string line;
  } cases[] = {
      {"PNG test", 24, "image 200 x 150, 32 bits, asked 0"},
      {"BMP test", 16, "image 200 x 150, 32 bits, asked 8"},  // below 24 bits becomes 8
      {"BMP test", 24, "image 200 x 150, 32 bits, asked 24"},
  };
  for (const Case &c : cases) {
    g_Preferences.ImageOptions[0] = c.depth;
    int result = 0;
    EXPECT_EQ(Export(c.plugin, result), c.line) << c.plugin << " " << c.depth;
    EXPECT_EQ(result, 1);
  }
}

TEST_F(PluginsTest, DataPluginsGetTheHeaderAndTheCurves) {
  int result = 0;
  const PlotDocument &d = *g_DocTable[1];
  char expected[200];
  std::snprintf(expected, sizeof expected, "version 4, 1 curves of %d slots, scale 1, title Exported, point 2 (10, 20)",
                d.CurvePoints);
  EXPECT_EQ(Export("Data test", result), expected);
  EXPECT_EQ(result, 1);
}

// Outside the command mode an image export asks for its size first: OK exports at the size typed, Cancel writes
// nothing.
TEST_F(PluginsTest, ImageExportAsksForTheImageProperties) {
  g_CommandMode = 0;
  g_Preferences.ExportImageW = 200;
  g_Preferences.ExportImageH = 150;
  g_Preferences.CropBitmaps = 0;
  g_Preferences.ImageOptions[0] = 24;
  struct Case {
    int button;
    std::string line;
    int result;
  } cases[] = {{IDOK, "image 120 x 90, 32 bits, asked 0", 1}, {IDCANCEL, "", 0}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.button);
    DialogDriver driver;
    driver.When("IMAGEDIMS", [&c](DialogControls &d) {
      EXPECT_EQ(d.Text(144), "200");
      d.SetText(144, "120");
      d.SetText(145, "90");
      d.Press(c.button);
    });
    int result = -1;
    EXPECT_EQ(Export("PNG test", result), c.line);
    EXPECT_EQ(result, c.result);
    g_Preferences.ExportImageW = 200, g_Preferences.ExportImageH = 150;
  }
}

// What the dialog offers by the plug-in's file type, and what OK stores.
TEST_F(PluginsTest, TheImagePropertiesFollowTheFileType) {
  struct Case {
    const char *type;
    int32_t depth, option;  // stored before
    int checked;            // the depth button shown
    bool choose_depth, png_depth, gif, jpeg;
    int32_t stored_depth, stored_option;  // after OK
  } cases[] = {
      {".gif", 24, 1, 48, false, false, true, false, 8, 1},
      {".jpg", 8, 0, 49, false, false, false, true, 24, 4},  // quality 0 shows as 4
      {".png", 32, 3, 50, true, true, false, false, 32, 3},
      {".bmp", 32, 3, 49, true, false, false, false, 24, 3},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.type);
    g_Preferences.ImageOptions[0] = c.depth;
    g_Preferences.ImageOptions[3] = c.option;
    DialogDriver driver;
    driver.When("IMAGEDIMS", [&c](DialogControls &d) {
      for (int id : {48, 49, 50}) EXPECT_EQ(d.Checked(id), id == c.checked) << id;
      EXPECT_EQ(d.Enabled(48), c.choose_depth);
      EXPECT_EQ(d.Enabled(50), c.png_depth);
      EXPECT_EQ(d.Enabled(303), c.gif);
      EXPECT_EQ(d.Enabled(208), c.jpeg);
      EXPECT_EQ(d.Enabled(300), std::string(c.type) == ".bmp" && c.checked == 48);
      d.Press(IDOK);
    });
    EXPECT_EQ(DialogBoxParamA(g_hInstance, "IMAGEDIMS", nullptr, kv_ImageDimsDlgProc, reinterpret_cast<LPARAM>(c.type)),
              1);
    EXPECT_EQ(g_Preferences.ImageOptions[0], c.stored_depth);
    EXPECT_EQ(g_Preferences.ImageOptions[3], c.stored_option);
  }
}

}  // namespace
