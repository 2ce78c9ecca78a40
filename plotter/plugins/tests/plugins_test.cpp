// The export plug-ins of a folder: which are listed and in what order, the message of each that cannot be used,
// and what an export hands the plug-in (read back from the file the test plug-in writes).
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <fstream>
#include <string>
#include <vector>

#include "dialog_driver.h"
#include "document_fixture.h"
#include "documents/data_blocks.h"
#include "documents/document_table.h"
#include "files/color_table.h"
#include "plugins/image_properties_dialog.h"
#include "plugins/plugin_export.h"
#include "plugins/plugin_table.h"
#include "preferences/preference_values.h"
#include "documents/drawing_settings.h"
#include "support/command_mode.h"
#include "support/program_setup.h"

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
    for (int i = 0; i < kv_PluginTable().PluginCounts[kExportPlugins]; ++i)
      out.push_back(kv_PluginTable().Plugins[kExportPlugins][i].Description);
    return out;
  }
  static int Find(const char *description) {
    for (int i = 0; i < kv_PluginTable().PluginCounts[kExportPlugins]; ++i)
      if (std::string(kv_PluginTable().Plugins[kExportPlugins][i].Description) == description) return i;
    return -1;
  }
  // Exports through the plug-in and reads the line it wrote; an image plug-in's second line goes to details_.
  std::string Export(const char *description, int &result, int n = 1) {
    // One file per test: ctest runs the tests of this program side by side.
    const std::string file = std::string(PLUGIN_FOLDER) + "../export_" +
                             ::testing::UnitTest::GetInstance()->current_test_info()->name() + "_" + description[0] +
                             ".out";
    std::remove(file.c_str());
    result = kv_PluginExport(nullptr, n, Find(description), file.c_str());
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    details_.clear();
    std::getline(in, details_);
    std::remove(file.c_str());
    return line;
  }
  // The number of colours of the last exported image.
  int Colours() const {
    const size_t comma = details_.rfind(", ");
    return comma == std::string::npos ? -1 : std::atoi(details_.c_str() + comma + 2);
  }
  int mode_ = 0;
  std::string details_;
};

TEST_F(PluginsTest, AcceptedPluginsAreListedByDescriptionAndBrokenOnesSkippedWithTheirMessage) {
  EXPECT_EQ(Listed(), (std::vector<std::string>{"BMP test", "Data test", "GIF test", "PNG test"}));
  EXPECT_EQ(kv_PluginTable().Plugins[kExportPlugins][Find("Data test")].InterfaceVersion, 4);
  EXPECT_EQ(kv_PluginTable().Plugins[kExportPlugins][Find("PNG test")].InterfaceVersion, 2);  // no plugin_version
  EXPECT_STREQ(kv_PluginTable().Plugins[kExportPlugins][Find("PNG test")].FileType, ".png");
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
  EXPECT_EQ(kv_PluginTable().PluginCounts[kExportPlugins], 0);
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

// A transparent export (a GIF with its option, a PNG of 32 bits) draws no pixel that mixes an ink with the
// background: a document whose every ink is black gives an image of black and white alone. Other exports keep
// their smooth text, lines and symbols; font smoothing and the antialiasing preference are as they were afterwards.
TEST_F(PluginsTest, TransparentExportsDrawPlainEdges) {
  PlotDocument &d = *g_DocTable[1];
  d.bkColor = RGB(255, 255, 255);
  d.bkPlotColor = -1;
  d.GridColor = d.MinorGridColor = d.AxisColor = d.BorderColor = 0;
  for (int32_t &colour : d.CurveColor) colour = 0;
  for (int32_t &colour : d.FontColor) colour = 0;
  d.SymbolType[1] = 1;
  kv_ChangeDrawingSettings().AntiAliasPreference = 1;
  ASSERT_TRUE(SystemParametersInfoA(SPI_SETFONTSMOOTHING, TRUE, nullptr, 0));
  g_Preferences.ExportImageW = 400;  // drawn at this size: no resampling mixes pixels
  g_Preferences.ExportImageH = 300;
  g_Preferences.CropBitmaps = 0;
  const struct {
    const char *plugin;
    int32_t depth, option;
    bool plain;
  } cases[] = {
      {"PNG test", 32, 0, true}, {"GIF test", 8, 1, true}, {"PNG test", 24, 0, false}, {"GIF test", 8, 0, false}};
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << c.plugin << " " << c.depth << " " << c.option);
    g_Preferences.ImageOptions[0] = c.depth;
    g_Preferences.ImageOptions[3] = c.option;
    int result = 0;
    EXPECT_EQ(Export(c.plugin, result).rfind("image 400 x 300, 32 bits", 0), 0u);
    EXPECT_EQ(result, 1);
    if (c.plain)
      EXPECT_EQ(Colours(), 2) << details_;
    else
      EXPECT_GT(Colours(), 2) << details_;
    BOOL smoothing = FALSE;
    SystemParametersInfoA(SPI_GETFONTSMOOTHING, 0, &smoothing, 0);
    EXPECT_TRUE(smoothing);
    EXPECT_EQ(kv_DrawingSettings().AntiAliasPreference, 1);
  }
  g_Preferences.ImageOptions[3] = 0;
}

// Image plug-ins get a palette: the document's own, or else the program's default palette; a grid gets the palette
// of its contour levels.
TEST_F(PluginsTest, ImagePluginsGetTheDocumentsPalette) {
  g_Preferences.ExportImageW = 200;
  g_Preferences.ExportImageH = 150;
  g_Preferences.ImageOptions[0] = 8;
  PlotDocument &d = *g_DocTable[1];
  const int32_t defaults[16] = {0x0000FF, 0x5500FF};
  HPALETTE saved = kv_DrawingSettings().DefaultPalette;
  kv_ChangeDrawingSettings().DefaultPalette = kv_CurveColorPalette(defaults, 16);
  int result = 0;
  Export("BMP test", result);
  EXPECT_EQ(details_.rfind("palette 16, first ff0000,", 0), 0u) << details_;
  d.CurveColor[1] = RGB(0, 128, 255);
  kv_RebuildPalette(d);
  Export("BMP test", result);
  EXPECT_EQ(details_.rfind("palette 100, first 0080ff,", 0), 0u) << details_;
  DeleteObject(kv_DrawingSettings().DefaultPalette);
  kv_ChangeDrawingSettings().DefaultPalette = saved;

  d.DocumentKind = kKindGrid;
  d.ContourMethod = 1;  // contour lines
  d.NumLevels = 5;
  d.ContourColorScheme = 1;  // greys from black
  d.GridNx = d.GridNy = 1;
  d.GridXMin = d.GridYMin = 0;
  d.GridXMax = d.GridYMax = 1;
  int allocated = 0;
  kv_AllocGridArray(1, allocated);
  ASSERT_NE(d.GridData, nullptr);
  for (int node = 0; node < 4; ++node) d.GridData[node] = node;
  Export("BMP test", result);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(details_.rfind("palette 5, first 000000,", 0), 0u) << details_;
}

// The palette by the document's kind: the contour palette of the levels for grids and scattered points; data sets
// by their colour basis; none of its own for the other kinds.
TEST_F(PluginsTest, TheDocumentPaletteFollowsItsKind) {
  PlotDocument d{};
  d.NumLevels = 7;
  d.NumCurves = 3;
  d.NumUserColors = 12;
  const struct {
    int kind, basis, scheme;
    int entries;  // -1: none of its own
  } cases[] = {{kKindXY, 0, 0, -1},      {kKindGrid, 0, 0, 7},     {kKindScattered, 0, 0, 7}, {kKindXYZV, 0, 0, 7},
               {kKindXYZSets, 1, 0, 3},  {kKindXYZVSets, 1, 0, 3}, {kKindXYZSets, 2, 2, 12},  {kKindXYZSets, 2, 0, 6},
               {kKindXYZVSets, 0, 0, 7}, {kKindOneD, 0, 0, -1}};
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << ", basis " << c.basis << ", scheme " << c.scheme);
    d.DocumentKind = c.kind;
    d.ColorBasis = c.basis;
    d.ContourColorScheme = c.scheme;
    const std::optional<HPALETTE> palette = kv_DocumentPalette(d);
    ASSERT_EQ(palette.has_value(), c.entries >= 0);
    if (!palette) continue;
    EXPECT_EQ(static_cast<int>(GetPaletteEntries(*palette, 0, 0, nullptr)), c.entries);
    DeleteObject(*palette);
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

// An export writes the document it is given, not document 1: its title and its points.
TEST_F(PluginsTest, AnExportWritesTheDocumentItIsGiven) {
  g_DocTable[1]->NumCurves = 1;
  const int second = kv_OpenDocumentSlot(kSlotFreeOrEmpty, 0);
  ASSERT_GT(second, 1);
  PlotDocument &d = *g_DocTable[second];
  int allocated = 0;
  kv_AllocateCurves(second, 1, 2, allocated);
  ASSERT_EQ(allocated, 1);
  kv_X(d, 1, 1) = 3, kv_Y(d, 1, 1) = 4;
  kv_X(d, 2, 1) = 30, kv_Y(d, 2, 1) = 40;
  d.NumCurves = 1;
  d.NumPoints[1] = 2;
  d.ScaleType = 1;
  std::snprintf(d.Title1, sizeof d.Title1, "Second   ");
  int result = 0;
  char expected[200];
  std::snprintf(expected, sizeof expected, "version 4, 1 curves of %d slots, scale 1, title Second, point 2 (30, 40)",
                d.CurvePoints);
  EXPECT_EQ(Export("Data test", result, second), expected);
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
    EXPECT_EQ(DialogBoxParamA(kv_Setup().Instance, "IMAGEDIMS", nullptr, kv_ImageDimsDlgProc,
                              reinterpret_cast<LPARAM>(c.type)),
              1);
    EXPECT_EQ(g_Preferences.ImageOptions[0], c.stored_depth);
    EXPECT_EQ(g_Preferences.ImageOptions[3], c.stored_option);
  }
}

}  // namespace
