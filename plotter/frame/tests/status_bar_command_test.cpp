// View > Status Bar, in the menu of every kind of document: the status bar shown or hidden, the MDI client laid
// out over the room the bar leaves, and the item's check mark following.
#include <algorithm>
#include <cstring>
#include <vector>

#include "commands/active_document.h"
#include "documents/data_blocks.h"
#include "documents/document_table.h"
#include "support/command_ids.h"
#include "menucommands/menu_update.h"
#include "frame_fixture.h"
#include "framebase/frame_state.h"
#include "support/frame_windows.h"
#include "support/menu_state.h"
#include "support/program_setup.h"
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

// The mouse hints over a plot's parts show whole in the status bar: the text's last inked column lies where the
// status font measures the text to end, not cut at a quarter of the screen.
TEST_F(StatusBarCommandTest, HintsShowWhole) {
  RECT bar{};
  GetClientRect(g_StatusWindow, &bar);
  // The bar without a text: the text's ink is what differs from it.
  kv_StatusBar().StatusHoldUntil = 0;
  kv_ShowStatusString(0);
  UpdateWindow(g_StatusWindow);
  std::vector<COLORREF> empty;
  for (int y = bar.top; y < bar.bottom; ++y)
    for (int x = bar.left; x < bar.right; ++x) empty.push_back(winport_get_client_pixel(g_StatusWindow, x, y));
  for (const UINT id : {12291u, 12293u, 12294u}) {
    SCOPED_TRACE(id);
    char text[256] = "";
    LoadStringA(kv_Setup().Instance, id, text, sizeof text);
    kv_StatusBar().StatusHoldUntil = 0;
    kv_ShowStatusString(id);
    UpdateWindow(g_StatusWindow);
    HDC dc = GetDC(g_StatusWindow);
    HGDIOBJ old = SelectObject(dc, kv_StatusFont());
    SIZE size{};
    GetTextExtentPoint32A(dc, text, static_cast<int>(std::strlen(text)), &size);
    SelectObject(dc, old);
    ReleaseDC(g_StatusWindow, dc);
    int last = -1;
    size_t i = 0;
    for (int y = bar.top; y < bar.bottom; ++y)
      for (int x = bar.left; x < bar.right; ++x, ++i) {
        if (winport_get_client_pixel(g_StatusWindow, x, y) != empty[i]) last = std::max(last, x);
      }
    const int border = std::max(1, GetSystemMetrics(SM_CYBORDER));
    EXPECT_NEAR(last, 11 * border + size.cx - 1, 2) << text;
  }
  kv_ShowStatusString(0);
}

// The size field of the status bar follows the active document: making its blocks anew redraws the field, making
// another document's does not.
int g_SizeFieldRedraws = 0;
WNDPROC g_StatusProcedure = nullptr;

LRESULT CALLBACK CountSizeFieldRedraws(HWND window, UINT message, WPARAM w, LPARAM l) {
  if (message == WM_USER + 16) ++g_SizeFieldRedraws;
  return CallWindowProcA(g_StatusProcedure, window, message, w, l);
}

TEST_F(StatusBarCommandTest, TheSizeFieldFollowsTheBlocksOfTheActiveDocument) {
  kv_Document(1)->NumCurves = 1;
  const int second = kv_OpenDocumentSlot(kSlotFreeOrEmpty, 0);
  ASSERT_GT(second, 1);
  g_ActiveDocument = 1;
  g_StatusProcedure = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(g_StatusWindow, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(CountSizeFieldRedraws)));
  g_SizeFieldRedraws = 0;
  int result = 0;
  kv_AllocGridArray(second, result);
  EXPECT_EQ(g_SizeFieldRedraws, 0);
  kv_AllocGridArray(1, result);
  EXPECT_EQ(g_SizeFieldRedraws, 1);
  g_ActiveDocument = second;
  kv_AllocGridArray(second, result);
  EXPECT_EQ(g_SizeFieldRedraws, 2);
  SetWindowLongPtrA(g_StatusWindow, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_StatusProcedure));
  g_ActiveDocument = 1;
  kv_OpenDocumentSlot(kSlotCloseAlways, second);
}

}  // namespace
