// The view options no menu lists, sent as commands: the frame kept on top of the other windows and back, restricted
// panning on and off; and the Text menus' "Force ... on Screen" item, which is listed and does nothing.
#include <cstring>
#include <vector>

#include "documents/document_table.h"
#include "support/command_ids.h"
#include "menucommands/menu_update.h"
#include "frame_fixture.h"
#include "preferences/preference_values.h"
#include "support/frame_windows.h"
#include "support/menu_state.h"
#include "undo/undo.h"

namespace {

using ViewOptionsTest = FrameTest;

bool OnTop(HWND window) { return (GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; }

// Whether top-level window a lies above b.
bool Above(HWND a, HWND b) {
  for (HWND h = GetTopWindow(nullptr); h != nullptr; h = GetWindow(h, GW_HWNDNEXT)) {
    if (h == a) return true;
    if (h == b) return false;
  }
  return false;
}

// Kept on top, the frame stays above a window shown later; the command again lets that window over it.
TEST_F(ViewOptionsTest, KeepOnTopTogglesTheFrameAboveOtherWindows) {
  ASSERT_FALSE(OnTop(frame_));
  for (const bool on_top : {true, false}) {
    SCOPED_TRACE(on_top);
    Command(IDM_KEEPONTOP);
    EXPECT_EQ(OnTop(frame_), on_top);
    HWND other =
        CreateWindowExA(0, "STATIC", "other", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr, nullptr, nullptr);
    ShowWindow(other, SW_SHOW);
    EXPECT_EQ(Above(frame_, other), on_top);
    DestroyWindow(other);
  }
}

TEST_F(ViewOptionsTest, RestrictedPanningTurnsOnAndOffFromAnyStoredValue) {
  const struct { int32_t stored, after; } cases[] = {{0, 1}, {1, 0}, {5, 0}, {-3, 1}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.stored);
    g_Preferences.PanningRestricted = c.stored;
    Command(IDM_RESTRICTPANNING);
    EXPECT_EQ(g_Preferences.PanningRestricted, c.after);
  }
}

// Every Text menu lists the item with its kind's text; chosen, it changes nothing and logs nothing.
TEST_F(ViewOptionsTest, ForceOnScreenIsInEveryTextMenuAndDoesNothing) {
  const struct {
    int menu;
    int32_t kind;
    const char *text;
  } cases[] = {
      {kMenuXY, kKindXY, "Force Legend/Notes on &Screen"},
      {kMenuContour, kKindGrid, "Force Notes on &Screen"},
      {kMenuFourD, kKindXYZV, "Force Notes on &Screen"},
      {kMenuOneD, kKindOneD, "Force Legend/Notes on &Screen"},
      {kMenuScatter, kKindXYZSets, "Force Legend/Notes on &Screen"},
      {kMenuScatter4D, kKindXYZVSets, "Force Legend/Notes on &Screen"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.text);
    PlotDocument &doc = *kv_Document(1);
    doc.DocumentKind = c.kind;
    kv_UpdateMenus();
    ASSERT_EQ(kv_FrameMenus().CurrentMenu, kv_FrameMenus().Menus[c.menu]);
    EXPECT_EQ(MenuText(IDM_FORCEONSCREEN), c.text);
    EXPECT_TRUE(MenuEnabled(IDM_FORCEONSCREEN));
    const std::vector<char> before(reinterpret_cast<const char *>(&doc), reinterpret_cast<const char *>(&doc + 1));
    const int undo_entries = kv_UndoHistory().UndoBooks[1].Count;
    const size_t mark = LayerLog().size();
    Command(IDM_FORCEONSCREEN);
    Pump();
    EXPECT_EQ(LayerLog().substr(mark), "");
    EXPECT_EQ(std::memcmp(before.data(), &doc, sizeof doc), 0);
    EXPECT_EQ(kv_UndoHistory().UndoBooks[1].Count, undo_entries);
  }
}

}  // namespace
