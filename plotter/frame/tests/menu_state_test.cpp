// The menu bar follows the active document: the menu of its kind, and item states by its data and settings.
#include <cctype>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "commands/active_document.h"
#include "documents/document_table.h"
#include "support/command_ids.h"
#include "frame/frame_window.h"
#include "menucommands/menu_update.h"
#include "access_keys.h"
#include "frame_fixture.h"
#include "support/command_mode.h"
#include "support/frame_windows.h"
#include "support/menu_state.h"

namespace {

// Sets up document 1 with a kind, curve count, scale, grid type and 3D flag, runs kv_UpdateMenus
// and compares the frame's menu bar and its item states with a table. Further tests cover when an
// update is skipped or held back, the setting that an update itself corrects, the program title in
// the menus and the uniqueness of access keys. The tests reach the menus through kv_FrameMenus(),
// whose CurrentMenu has to agree with the bar the frame really shows.
enum Expect { kEnabled, kGrayed, kChecked, kUnchecked };

// A state tests one flag only: kEnabled and kGrayed look at MF_GRAYED, kChecked and kUnchecked at
// MF_CHECKED. An item expected to be checked may therefore be grayed as well without failing.
struct ItemState {
  UINT id;
  Expect state;
};

// One row of the table. The name also becomes part of the test's name, so two rows must still
// differ once their spaces and punctuation have turned into underscores.
struct MenuCase {
  const char *name;
  int kind;
  int curves;
  int scale;
  int grid_type;
  int view3d;
  int menu;  // index into Menus
  std::vector<ItemState> items;
};

// Rows list only the items that matter for their case; other items go unchecked. The row "grain
// size over axes only" starts with grid type 0 but expects grid lines to be checked, because the
// update changes the grid type to 1 for scale type 7.
const std::vector<MenuCase> kCases = {
    {"empty XY",
     kKindXY,
     0,
     1,
     1,
     0,
     kMenuXY,
     {{IDM_SAVE, kGrayed},
      {IDM_PRINT, kGrayed},
      {IDM_COPYPICTURE, kGrayed},
      {IDM_ERASECURVE, kGrayed},
      {IDM_TITLES, kGrayed},
      {IDM_ERRORBARS, kGrayed},
      {IDM_BUBBLES, kGrayed},
      {IDM_ZOOMIN, kGrayed},
      {IDM_PEAKSINRANGE, kEnabled},
      {IDM_SCALE_LINLIN, kChecked},
      {IDM_SCALEOPTIONS, kGrayed},
      {IDM_UNDO, kGrayed},
      {IDM_REDO, kGrayed}}},
    {"XY with 3 curves",
     kKindXY,
     3,
     1,
     1,
     0,
     kMenuXY,
     {{IDM_SAVE, kEnabled},
      {IDM_BUBBLES, kEnabled},
      {IDM_VECTORS, kEnabled},
      {IDM_OHLC, kGrayed},
      {IDM_ZOOMIN, kEnabled},
      {IDM_VIEWALL, kGrayed},
      {IDM_ZOOMOUT, kGrayed},
      {IDM_GRID_LINES, kChecked},
      {IDM_GRID_AXESONLY, kUnchecked}}},
    {"polar with data",
     kKindXY,
     1,
     8,
     1,
     0,
     kMenuXY,
     {{IDM_ERRORBARS, kGrayed},
      {IDM_SCALE_POLAR, kChecked},
      {IDM_SCALE_LINLIN, kUnchecked},
      {IDM_SCALEOPTIONS, kEnabled}}},
    {"triangle plot",
     kKindXY,
     2,
     14,
     1,
     0,
     kMenuXY,
     {{IDM_ERRORBARS, kGrayed}, {IDM_VIEWALL, kGrayed}, {IDM_ZOOMIN, kGrayed}, {IDM_ZOOMOUT, kGrayed}}},
    {"grain size over axes only",
     kKindXY,
     1,
     7,
     0,
     0,
     kMenuXY,
     {{IDM_GRID_AXESONLY, kGrayed}, {IDM_GRID_LINES, kChecked}}},
    {"one-dimensional",
     kKindOneD,
     2,
     1,
     2,
     0,
     kMenuOneD,
     {{IDM_BOXWHISKER, kChecked}, {IDM_DOTGRAPH, kUnchecked}, {IDM_GRID_BOX, kChecked}, {IDM_TITLES, kEnabled}}},
    {"Z grid",
     kKindGrid,
     1,
     1,
     1,
     0,
     kMenuContour,
     {{IDM_NUMBERTRIANGLES, kGrayed},
      {IDM_DELETETRIANGLES, kGrayed},
      {IDM_DELETETHIN, kGrayed},
      {IDM_ZOOMIN, kEnabled},
      {IDM_VIEWALL, kGrayed}}},
    {"scattered points",
     kKindScattered,
     1,
     1,
     1,
     0,
     kMenuContour,
     {{IDM_NUMBERTRIANGLES, kEnabled},
      {IDM_DELETETRIANGLES, kEnabled},
      {IDM_DELETETHIN, kEnabled},
      {IDM_PEAKSINRANGE, kEnabled}}},
    {"scattered points in 3D",
     kKindScattered,
     1,
     1,
     1,
     1,
     kMenuContour,
     {{IDM_NUMBERTRIANGLES, kGrayed},
      {IDM_DELETETRIANGLES, kGrayed},
      {IDM_DELETETHIN, kEnabled},
      {IDM_PEAKSINRANGE, kGrayed},
      {IDM_ZOOMIN, kGrayed}}},
    {"XYZ data sets", kKindXYZSets, 2, 1, 1, 0, kMenuScatter, {{IDM_SYMBOLS, kEnabled}}},
    {"scattered XYZV", kKindXYZV, 1, 1, 1, 0, kMenuFourD, {{IDM_TITLES, kEnabled}}},
    {"XYZV data sets", kKindXYZVSets, 1, 1, 1, 0, kMenuScatter4D, {{IDM_SYMBOLS, kEnabled}}},
};

class MenuStateTest : public FrameTest, public ::testing::WithParamInterface<MenuCase> {};

TEST_P(MenuStateTest, FollowsTheActiveDocument) {
  const MenuCase &c = GetParam();
  PlotDocument &doc = *kv_Document(1);
  doc.DocumentKind = c.kind;
  doc.NumCurves = c.curves;
  doc.ScaleType = static_cast<uint8_t>(c.scale);
  doc.GridType = c.grid_type;
  doc.Settled.View3D = c.view3d;
  // The update follows the active document, so this has to be set along with the fields before the
  // call.
  g_ActiveDocument = 1;
  kv_UpdateMenus();
  EXPECT_EQ(GetMenu(frame_), kv_FrameMenus().Menus[c.menu]);
  EXPECT_EQ(kv_FrameMenus().CurrentMenu, kv_FrameMenus().Menus[c.menu]);
  for (const ItemState &item : c.items) {
    const UINT state = GetMenuState(kv_FrameMenus().CurrentMenu, item.id, MF_BYCOMMAND);
    // GetMenuState returns all bits set for an item the menu lacks. Without this stop, a missing
    // item would pass as grayed or checked.
    ASSERT_NE(state, 0xFFFFFFFFu) << "item " << item.id;
    switch (item.state) {
      case kEnabled: EXPECT_EQ(state & MF_GRAYED, 0u) << "item " << item.id; break;
      case kGrayed: EXPECT_NE(state & MF_GRAYED, 0u) << "item " << item.id; break;
      case kChecked: EXPECT_NE(state & MF_CHECKED, 0u) << "item " << item.id; break;
      case kUnchecked: EXPECT_EQ(state & MF_CHECKED, 0u) << "item " << item.id; break;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, MenuStateTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<MenuCase> &info) {
                           std::string name = info.param.name;
                           // Test names may hold only letters, digits and underscores, so "XY with
                           // 3 curves" becomes "XY_with_3_curves".
                           for (char &ch : name)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return name;
                         });

TEST_F(FrameTest, GrainSizeTurnsAxesOnlyIntoGridLines) {
  PlotDocument &doc = *kv_Document(1);
  doc.ScaleType = 7;
  doc.GridType = 0;
  kv_UpdateMenus();
  // The correction is written to the document itself, not merely shown as a check mark.
  EXPECT_EQ(doc.GridType, 1);
}

TEST_F(FrameTest, MenusStayWhileADialogDisablesTheFrameOutsideCommandMode) {
  PlotDocument &doc = *kv_Document(1);
  doc.NumCurves = 0;
  // Brings the menus to the state for no curves, with Save grayed, which the later steps compare
  // against.
  kv_UpdateMenus();
  doc.NumCurves = 2;
  // A disabled frame is what a modal dialog leaves behind. The update that follows must do
  // nothing, so Save stays grayed although there are now two curves.
  EnableWindow(frame_, FALSE);
  kv_UpdateMenus();
  EXPECT_NE(GetMenuState(kv_FrameMenus().CurrentMenu, IDM_SAVE, MF_BYCOMMAND) & MF_GRAYED, 0u);
  {
    // The scope puts the program in command mode for one update; in that mode the disabled frame
    // no longer holds the update back.
    const CommandModeScope commands(1);
    kv_UpdateMenus();
  }
  EXPECT_EQ(GetMenuState(kv_FrameMenus().CurrentMenu, IDM_SAVE, MF_BYCOMMAND) & MF_GRAYED, 0u);
  EnableWindow(frame_, TRUE);
}

// While a client's transaction holds the item updates back, a document of another kind made active, or the active
// one given another kind, puts up its kind's menu bar at once: a key pressed in that moment opens that bar's menu.
TEST_F(FrameTest, TheMenuBarFollowsAKindAtOnceWhileUpdatesAreHeld) {
  struct Step {
    const char *name;
    void (*change)(HWND frame);
    int menu;
  };
  // The steps build on each other: the first leaves a new document of another kind active, the
  // second goes back to document 1, and the third changes the kind of that document while it is
  // active.
  const Step steps[] = {
      {"a new document of another kind, its data read",
       [](HWND frame) {
         // The kind of the new document travels in lParam.
         SendMessageA(frame, kFrameNewDocument, 0, kKindXYZVSets);
         kv_UpdateMenus();
       },
       kMenuScatter4D},
      {"the first document made active",
       [](HWND) { SendMessageA(g_MdiClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(g_DocumentWindows[1]), 0); },
       kMenuXY},
      {"the active document given another kind",
       [](HWND) {
         kv_Document(1)->DocumentKind = kKindGrid;
         kv_UpdateMenus();
       },
       kMenuContour},
  };
  for (const Step &step : steps) {
    SCOPED_TRACE(step.name);
    kv_HoldMenuUpdates();
    step.change(frame_);
    // Checked while updates are still held; after the release the bar could also be right merely
    // because the delayed update had run.
    EXPECT_EQ(GetMenu(frame_), kv_FrameMenus().Menus[step.menu]);
    EXPECT_EQ(kv_FrameMenus().CurrentMenu, kv_FrameMenus().Menus[step.menu]);
    kv_ReleaseMenuUpdates();
    // Carries out what was held back, so that the next step starts with nothing pending.
    kv_FlushMenuUpdates();
  }
}

TEST_F(FrameTest, HomePageAndAboutCarryTheProgramTitleInEveryMenu) {
  kv_UpdateMenus();
  for (HMENU menu : kv_FrameMenus().Menus) {
    // Starts empty, so a menu without the item fails the comparison instead of matching the text
    // left from the menu before.
    char text[64] = "";
    GetMenuStringA(menu, IDM_HOMEPAGE, text, sizeof text, MF_BYCOMMAND);
    EXPECT_STREQ(text, "Korvex Ondo &Home Page");
    GetMenuStringA(menu, IDM_ABOUT, text, sizeof text, MF_BYCOMMAND);
    EXPECT_STREQ(text, "&About Korvex Ondo...");
  }
}

namespace {

// Items of one menu (and, below it, of each of its pop-ups) that share an access key, one line a pair, or that have
// none.
void SharedAccessKeys(HMENU menu, const std::string &path, std::vector<std::string> &faults) {
  // A fresh map for each call, so keys are compared among the items of one menu only; a pop-up may
  // reuse a key of its parent.
  std::map<char, std::string> taken;
  for (int k = 0, n = GetMenuItemCount(menu); k < n; ++k) {
    char text[128] = "";
    GetMenuStringA(menu, static_cast<UINT>(k), text, sizeof text, MF_BYPOSITION);
    if (const char key = AccessKey(text); key != 0) {
      // emplace keeps the first holder of a key. If three items share one, the second and the
      // third are each reported against the first.
      const auto [at, fresh] = taken.emplace(key, text);
      if (!fresh) faults.push_back(path + ": \"" + at->second + "\" and \"" + text + "\"");
    } else if (text[0] != '\0') {  // a separator, or a button of a maximised document on the bar, has no text
      faults.push_back(path + ": \"" + text + "\" has none");
    }
    // Goes down into the pop-up, adding the item's text to the path so that a fault names where it
    // lies.
    if (HMENU sub = GetSubMenu(menu, k); sub != nullptr) SharedAccessKeys(sub, path + " > " + text, faults);
  }
}

}  // namespace

// Every item of a menu bar and of its pop-ups has an access key, and no two of one menu share one, whatever the
// scale type names the scale-specific options after.
TEST_F(FrameTest, EveryMenuItemHasAnAccessKeyNoSiblingShares) {
  PlotDocument &doc = *kv_Document(1);
  doc.NumCurves = 2;
  // The scale-specific options item is named after the scale type, so its access key can change
  // and clash for one scale alone.
  for (const int scale : {1, 5, 6, 7, 8, 9, 14}) {
    SCOPED_TRACE(scale);
    doc.ScaleType = static_cast<uint8_t>(scale);
    kv_UpdateMenus();
    std::vector<std::string> faults;
    // Covers every kind's menu, not just the one on the frame at the moment.
    for (size_t m = 0; m < std::size(kv_FrameMenus().Menus); ++m)
      SharedAccessKeys(kv_FrameMenus().Menus[m], "menu " + std::to_string(m), faults);
    // Comparing with an empty list makes a failure print the faults themselves rather than a
    // count.
    EXPECT_EQ(faults, std::vector<std::string>{});
  }
}

}  // namespace
