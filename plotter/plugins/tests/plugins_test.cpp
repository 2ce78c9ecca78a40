// The export plug-ins of a folder: which are listed and in what order, the message of each that cannot be used,
// and what an export hands the plug-in (read back from the file the test plug-in writes).
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "document_fixture.h"
#include "documents/document_table.h"
#include "plugins/plugin_export.h"
#include "plugins/plugin_table.h"
#include "preferences/preference_values.h"
#include "support/command_mode.h"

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

TEST_F(PluginsTest, ImageExportWithoutItsDialogFailsAndWritesNothing) {
  g_CommandMode = 0;
  int result = 1;
  EXPECT_EQ(Export("PNG test", result), "");
  EXPECT_EQ(result, 0);
}

}  // namespace
