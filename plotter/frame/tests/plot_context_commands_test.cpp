// The context commands of contour labels, of the 3D view and of the legend font: each changes the document through
// the change sequence (an undo step named as the item, the change, the menus, the picture) and the menu opened
// next shows its item checked as the document now is.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "dialog_driver.h"
#include "document_mouse_fixture.h"
#include "menucommands/context_commands.h"
#include "menucommands/menu_update.h"
#include "popup_menu_watch.h"
#include "preferences/preference_values.h"
#include "support/preferences.h"
#include "undo/undo.h"

namespace {

struct Case {
  const char *what;
  UINT id;
  std::function<void(PlotDocument &)> before;
  std::function<bool(const PlotDocument &)> after;
  const char *undo;  // "" when nothing is done
};

class PlotContextCommandsTest : public DocumentMouseTest {
 protected:
  void SetUp() override {
    DocumentMouseTest::SetUp();
    allow_undo_ = g_AllowUndo;
    anti_alias_ = g_Preferences.AntiAliasSymbols;
    g_AllowUndo = 1;
  }
  void TearDown() override {
    g_AllowUndo = allow_undo_;
    g_Preferences.AntiAliasSymbols = anti_alias_;
    kv_UndoPurgeFiles(1);
    DocumentMouseTest::TearDown();
  }
  // The Edit menu's Undo item: "" when there is nothing to undo.
  static std::string UndoName() {
    bool enabled = false;
    const std::string text = kv_UndoMenuText(1, enabled);
    if (!enabled) return "";
    const std::string head = "&Undo ", tail = "\tCtrl+Z";
    return text.substr(head.size(), text.size() - head.size() - tail.size());
  }
  // The items of the menu a right click at the client point opens.
  std::vector<MenuItem> MenuAt(POINT at) {
    PopupMenuWatch watch(frame_);
    RightClickChoose(at, 0);
    return watch.Items();
  }
  static bool Checked(const std::vector<MenuItem> &items, UINT id) {
    for (const MenuItem &item : items)
      if (item.id == id) return item.checked;
    std::string all;
    for (const MenuItem &item : items) all += " " + std::to_string(item.id);
    ADD_FAILURE() << "no item " << id << " in" << all;
    return false;
  }
  // Each case on a gridded document, flat or in 3D: the command carried out, the document as the case expects, not
  // marked modified, and the undo step the command took.
  void RunCases(const std::vector<Case> &cases, int32_t view3d) {
    for (const Case &c : cases) {
      SCOPED_TRACE(c.what);
      kv_UndoPurgeFiles(1);
      PlotDocument &d = Doc();
      d.DocumentKind = kKindGrid;
      d.Settled.View3D = view3d;
      d.Changed = 0;
      c.before(d);
      Command(c.id);
      EXPECT_TRUE(c.after(Doc()));
      EXPECT_EQ(Doc().Changed, 0);
      EXPECT_EQ(UndoName(), c.undo);
    }
  }
  int allow_undo_ = 0, anti_alias_ = 0;
};

// The Z axis of a contour plot in two dimensions: labels off, every n-th line, transparent and black text. The
// word keeps the frequency in its high half and the switches in its low bits.
TEST_F(PlotContextCommandsTest, ContourLabelItemsChangeTheLabelWord) {
  const auto word = [](int32_t v) { return [v](PlotDocument &d) { d.LabelLines = v; }; };
  const auto is = [](int32_t v) { return [v](const PlotDocument &d) { return d.LabelLines == v; }; };
  const std::vector<Case> cases = {
      {"off keeps frequency and styles", kContourLabelsOff, word(0x30007), is(0x30006), "Contour labels off"},
      {"off clears bit 31", kContourLabelsOff, word(INT32_MIN | 0x30001), is(0x30000), "Contour labels off"},
      {"every 5th line", kContourLabelsOff + 5, word(0x30007), is(0x50007), "Contour label frequency"},
      {"every 1st line, low half negative", kContourLabelsOff + 1, word(0x3FFFF), is(0xFFFF),
       "Contour label frequency"},
      {"every 10th line, labels stay off", kContourLabelEvery10th, word(0x10000), is(0xA0000),
       "Contour label frequency"},
      {"transparent on", kContourLabelsTransparent, word(0x30001), is(0x30003), "Transparent contour labels"},
      {"black text off", kContourLabelsBlack, word(0x30005), is(0x30001), "Black contour labels"},
  };
  RunCases(cases, 0);
  // The Z axis menu opened next shows the frequency and the switches.
  Pump();  // the drawings the commands asked for, which lay the axes out again
  Doc().LabelLines = 0x40003;
  Doc().Drawn.AxisHitRects[2] = RECT{1, 1, 9, 9};
  const std::vector<MenuItem> menu = MenuAt({4, 4});
  for (int n = 1; n <= 10; ++n) EXPECT_EQ(Checked(menu, kContourLabelsOff + n), n == 4) << n;
  EXPECT_TRUE(Checked(menu, kContourLabelsTransparent));
  EXPECT_FALSE(Checked(menu, kContourLabelsBlack));
}

// The 3D view's items: a plot type only when the document is not drawn so already (a surface also counts lines and
// bands as drawn so); the antialiasing, scale and orientation-key switches.
TEST_F(PlotContextCommandsTest, ThreeDViewItemsSetTheStyleAndTheSwitches) {
  const auto method = [](int32_t v) { return [v](PlotDocument &d) { d.ContourMethod = v; }; };
  const auto method_is = [](int32_t v) { return [v](const PlotDocument &d) { return d.ContourMethod == v; }; };
  const auto key = [](int32_t v) { return [v](PlotDocument &d) { d.ShowXYZKey = v; }; };
  const auto key_is = [](int32_t v) { return [v](const PlotDocument &d) { return d.ShowXYZKey == v; }; };
  const auto smooth = [](int32_t v) { return [v](PlotDocument &) { g_Preferences.AntiAliasSymbols = v; }; };
  const auto smooth_is = [](int32_t v) {
    return [v](const PlotDocument &) { return g_Preferences.AntiAliasSymbols == v; };
  };
  const auto scale = [](int32_t v) { return [v](PlotDocument &d) { d.PreserveScale = v; }; };
  const auto scale_is = [](int32_t v) { return [v](const PlotDocument &d) { return d.PreserveScale == v; }; };
  const std::vector<Case> cases = {
      {"surface of a wireframe", kSurfacePlot, method(kStyleWireframe), method_is(kStyleBands), "Plot type"},
      {"surface of lines and bands", kSurfacePlot, method(kStyleLinesAndBands), method_is(kStyleLinesAndBands), ""},
      {"surface of a surface", kSurfacePlot, method(kStyleBands), method_is(kStyleBands), ""},
      {"waterfall", kWaterfallPlot, method(kStyleBands), method_is(kStyleWaterfall), "Plot type"},
      {"waterfall of a waterfall", kWaterfallPlot, method(kStyleWaterfall), method_is(kStyleWaterfall), ""},
      {"wireframe", kWireframePlot, method(kStyleBars), method_is(kStyleWireframe), "Plot type"},
      {"bar chart", kBarChartPlot, method(kStyleWaterfall), method_is(kStyleBars), "Plot type"},
      {"antialiasing on", kAntialiasing, smooth(0), smooth_is(1), "Antialiasing on"},
      {"antialiasing off", kAntialiasing, smooth(1), smooth_is(0), "Antialiasing off"},
      {"preserve scale on", kPreserveScale, scale(0), scale_is(1), "Preserve Scale on"},
      {"preserve scale off", kPreserveScale, scale(1), scale_is(0), "Preserve Scale off"},
      {"orientation key on", kOrientationKey, key(0), key_is(1), "Orientation Key"},
      {"orientation key off", kOrientationKey, key(1), key_is(0), "Orientation Key"},
      {"orientation key above 1 counts as on", kOrientationKey, key(5), key_is(0), "Orientation Key"},
  };
  RunCases(cases, 1);
  // Undo of the switch gives the program-wide option back with the document.
  g_Preferences.AntiAliasSymbols = 0;
  Command(kAntialiasing);
  kv_UndoStep(1);
  EXPECT_EQ(g_Preferences.AntiAliasSymbols, 0);
  // The menu around the 3D plot shows the style and the switches as they are now.
  Doc().DocumentKind = kKindGrid;
  Doc().Settled.View3D = 1;
  Doc().ContourMethod = kStyleWireframe;
  Doc().PreserveScale = 1;
  Doc().ShowXYZKey = 0;
  g_Preferences.AntiAliasSymbols = 1;
  const std::vector<MenuItem> menu = MenuAt({1, 1});
  EXPECT_FALSE(Checked(menu, kSurfacePlot));
  EXPECT_TRUE(Checked(menu, kWireframePlot));
  EXPECT_TRUE(Checked(menu, kAntialiasing));
  EXPECT_TRUE(Checked(menu, kPreserveScale));
  EXPECT_FALSE(Checked(menu, kOrientationKey));
}

// Font... of the legend menu, of an XY plot and of a contour plot: the legend font chosen in the font dialog becomes
// the document's with one undo step "Font"; Cancel changes nothing.
TEST_F(PlotContextCommandsTest, LegendFontIsChosenForTheDocument) {
  for (int32_t kind : {kKindXY, kKindGrid}) {
    for (bool accept : {false, true}) {
      SCOPED_TRACE(std::to_string(kind) + (accept ? " OK" : " Cancel"));
      kv_UndoPurgeFiles(1);
      PlotDocument &d = Doc();
      d.DocumentKind = kind;
      d.Changed = 0;
      d.FontSlot[6].lfItalic = 0;
      DialogDriver driver;
      driver.When("", [accept](DialogControls &dialog) {  // the system font dialog, made in memory
        if (accept) {
          SendMessageA(dialog.Item(cmb2), CB_SETCURSEL, 1, 0);  // Italic
          SendMessageA(dialog.window(), WM_COMMAND, MAKEWPARAM(cmb2, CBN_SELCHANGE),
                       reinterpret_cast<LPARAM>(dialog.Item(cmb2)));
        }
        dialog.Press(accept ? IDOK : IDCANCEL);
      });
      Command(kLegendFont);
      EXPECT_EQ(Doc().FontSlot[6].lfItalic != 0, accept);
      EXPECT_EQ(Doc().Changed, accept ? 1 : 0);
      EXPECT_EQ(UndoName(), accept ? "Font" : "");
    }
  }
}

}  // namespace
