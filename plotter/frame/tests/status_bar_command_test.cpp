// View > Status Bar, in the menu of every kind of document: the status bar shown or hidden, the MDI client laid
// out over the room the bar leaves, and the item's check mark following.
#include "documents/document_table.h"
#include "frame/command_ids.h"
#include "frame/menu_update.h"
#include "frame/program.h"
#include "frame_fixture.h"
#include "frame/frame_state.h"
#include "support/frame_windows.h"
#include "support/menu_state.h"
#include "support/status_bar.h"

namespace {

using StatusBarCommandTest = FrameTest;

// The bottom of the MDI client in the frame's client area.
LONG ClientBottom() {
  RECT r{};
  GetWindowRect(g_MdiClient, &r);
  MapWindowPoints(nullptr, g_FrameWindow, reinterpret_cast<POINT *>(&r), 2);
  return r.bottom;
}

TEST_F(StatusBarCommandTest, TheItemOfEveryViewMenuShowsAndHidesTheStatusBar) {
  RECT frame{};
  GetClientRect(frame_, &frame);
  ASSERT_GT(kv_StatusBar().StatusHeight, 0);
  struct Bar {
    int menu;
    int32_t kind;
  };
  for (const Bar &bar : {Bar{kMenuXY, kKindXY}, Bar{kMenuContour, kKindGrid}, Bar{kMenuScatter, kKindXYZSets},
                         Bar{kMenuOneD, kKindOneD}, Bar{kMenuFourD, kKindXYZV}, Bar{kMenuScatter4D, kKindXYZVSets}}) {
    SCOPED_TRACE(bar.menu);
    kv_Document(1)->DocumentKind = bar.kind;
    kv_UpdateMenus();
    ASSERT_EQ(kv_FrameMenus().CurrentMenu, kv_FrameMenus().Menus[bar.menu]);
    for (bool shown : {false, true}) {
      Command(IDM_STATUSBAR);
      EXPECT_EQ(kv_StatusBar().StatusBarShown, shown ? 1 : 0);
      EXPECT_EQ(IsWindowVisible(g_StatusWindow) != 0, shown);
      EXPECT_EQ((GetMenuState(kv_FrameMenus().CurrentMenu, IDM_STATUSBAR, MF_BYCOMMAND) & MF_CHECKED) != 0, shown);
      EXPECT_EQ(ClientBottom(), frame.bottom - (shown ? kv_StatusBar().StatusHeight : 0));
    }
  }
}

}  // namespace
