// The toolbar in the running frame: its layout docked and floating, the states its buttons are painted in, the View
// commands and the ViewToolbar word, and the palette's whole columns.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "documents/document_table.h"
#include "documents/program_settings.h"
#include "support/command_ids.h"
#include "menucommands/menu_update.h"
#include "toolbar/toolbar.h"
#include "frame_fixture.h"
#include "support/help.h"
#include "support/frame_windows.h"
#include "support/menu_state.h"

namespace {

class ToolbarTest : public FrameTest {
 protected:
  // What button n shows now, painted afresh: its cell's colours row by row.
  static std::vector<COLORREF> ButtonFace(int n);
  // Every enabled button that is up shows a picture of its own in its image area (at `at`, ImageW x ImageH); the
  // image's top-left pixel, which no picture covers, lets the face show through; the cell has the size given.
  static void ExpectOwnPictures(int at, int cell_w, int cell_h);
};

RECT WindowPlace(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT *>(&r), 2);
  return r;
}

int ButtonState(int n) {
  return static_cast<int>(GetWindowLongPtrA(kv_ToolbarWindows().ToolButtons[n].Window, GWLP_USERDATA));
}

COLORREF Colour(uint32_t pixel) { return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF); }

std::vector<COLORREF> ToolbarTest::ButtonFace(int n) {
  HWND button = kv_ToolbarWindows().ToolButtons[n].Window;
  RedrawWindow(button, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  std::vector<COLORREF> colours;
  for (uint32_t pixel : WindowPixels(button)) colours.push_back(Colour(pixel));
  return colours;
}

// The colours of the image area (`at` from the cell's top left, ImageW x ImageH) of a button's face.
std::vector<COLORREF> ImageArea(const std::vector<COLORREF> &face, int at) {
  const ToolbarView &v = kv_ToolbarWindows().ToolbarView;
  std::vector<COLORREF> image;
  for (int y = at; y < at + v.ImageH; ++y)
    for (int x = at; x < at + v.ImageW; ++x) image.push_back(face[static_cast<size_t>(y * v.CellW + x)]);
  return image;
}

void ToolbarTest::ExpectOwnPictures(int at, int cell_w, int cell_h) {
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  ASSERT_EQ(kv_ToolbarWindows().ToolbarView.CellW, cell_w);
  ASSERT_EQ(kv_ToolbarWindows().ToolbarView.CellH, cell_h);
  std::vector<std::vector<COLORREF>> pictures;
  for (int n = 1; n <= kToolButtons; ++n) {
    SCOPED_TRACE(n);
    RECT client{};
    GetClientRect(kv_ToolbarWindows().ToolButtons[n].Window, &client);
    EXPECT_EQ(client.right, cell_w);
    EXPECT_EQ(client.bottom, cell_h);
    if (!IsWindowEnabled(kv_ToolbarWindows().ToolButtons[n].Window)) continue;
    const std::vector<COLORREF> shown = ButtonFace(n);
    if (ButtonState(n) != kToolUp) continue;
    ASSERT_EQ(shown.size(), static_cast<size_t>(cell_w * cell_h));
    EXPECT_EQ(shown[0], face);
    EXPECT_EQ(shown[static_cast<size_t>(at * cell_w + at)], face);
    const std::vector<COLORREF> image = ImageArea(shown, at);
    EXPECT_GE(std::count_if(image.begin(), image.end(), [face](COLORREF c) { return c != face; }), 12);
    for (const std::vector<COLORREF> &other : pictures) EXPECT_NE(image, other);
    pictures.push_back(image);
  }
  EXPECT_GE(pictures.size(), 12u);
}

// A document with data, so that the XY menu enables the buttons; with grid type 0 the first grid button is down.
void EnableButtons() {
  PlotDocument &doc = *kv_Document(1);
  doc.NumCurves = 1;
  doc.NumPoints[1] = 2;
  doc.GridType = 0;
  kv_UpdateMenus();
}

TEST_F(ToolbarTest, DockedButtonsLeaveGapsAndTheMdiClientStartsBelowTheBar) {
  ASSERT_NE(kv_ToolbarWindows().ToolbarView.DockedBar, nullptr);
  ASSERT_EQ(g_ToolbarWindow, kv_ToolbarWindows().ToolbarView.DockedBar);
  EXPECT_EQ(kv_ToolbarWindows().ToolbarView.CellW, 24);  // 16-pixel icons
  EXPECT_EQ(kv_ToolbarWindows().ToolbarView.DockedH, 2 * GetSystemMetrics(SM_CYBORDER) + 28);
  struct Case {
    int n, x;
  } cases[] = {{1, 4}, {2, 28}, {3, 60}, {5, 116}, {7, 172}, {19, 4 + 18 * 24 + 6 * 8}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.n);
    EXPECT_EQ(GetParent(kv_ToolbarWindows().ToolButtons[c.n].Window), kv_ToolbarWindows().ToolbarView.DockedBar);
    EXPECT_EQ(WindowPlace(kv_ToolbarWindows().ToolButtons[c.n].Window).left, c.x);
    EXPECT_EQ(WindowPlace(kv_ToolbarWindows().ToolButtons[c.n].Window).top, 2);
  }
  EXPECT_EQ(kv_ToolbarWindows().ToolbarView.Separators, 6);
  EXPECT_TRUE(IsWindowVisible(kv_ToolbarWindows().ToolbarView.DockedBar));
  EXPECT_EQ(WindowPlace(g_MdiClient).top, kv_ToolbarWindows().ToolbarView.DockedH - 1);

  Command(IDM_TOOLBAR);
  EXPECT_FALSE(IsWindowVisible(kv_ToolbarWindows().ToolbarView.DockedBar));
  EXPECT_EQ(WindowPlace(g_MdiClient).top, 0);
  EXPECT_FALSE(GetMenuState(kv_FrameMenus().CurrentMenu, IDM_TOOLBAR, MF_BYCOMMAND) & MF_CHECKED);
  Command(IDM_TOOLBAR);
  EXPECT_TRUE(IsWindowVisible(kv_ToolbarWindows().ToolbarView.DockedBar));
  EXPECT_TRUE(GetMenuState(kv_FrameMenus().CurrentMenu, IDM_TOOLBAR, MF_BYCOMMAND) & MF_CHECKED);
}

TEST_F(ToolbarTest, LargeButtonsRebuildTheBarAndViewToolbarTurnsThemBack) {
  Command(IDM_LARGEBUTTONS);
  EXPECT_EQ(kv_ToolbarWindows().ToolbarView.CellW, 32);
  EXPECT_EQ(WindowPlace(kv_ToolbarWindows().ToolButtons[3].Window).left, 4 + 2 * 32 + 8);
  EXPECT_TRUE(GetMenuState(kv_FrameMenus().CurrentMenu, IDM_LARGEBUTTONS, MF_BYCOMMAND) & MF_CHECKED);
  struct Case {
    int shown, large;
    int cell;
  } cases[] = {{1, 0, 24}, {0, 0, 24}, {1, 1, 32}, {0, 1, 32}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.shown * 10 + c.large);
    kv_ShowToolbar(c.shown, c.large);
    EXPECT_EQ(IsWindowVisible(kv_ToolbarWindows().ToolbarView.DockedBar) != 0, c.shown == 1);
    EXPECT_EQ(kv_ToolbarWindows().ToolbarView.CellW, c.cell);
    EXPECT_EQ(WindowPlace(kv_ToolbarWindows().ToolButtons[2].Window).left, 4 + c.cell);
  }
}

TEST_F(ToolbarTest, ButtonsFollowTheMenuAndTheGridButtonsShowTheGridType) {
  PlotDocument &doc = *kv_Document(1);
  // An empty document: nothing to save or zoom, while help is always there.
  kv_UpdateMenus();
  EXPECT_FALSE(IsWindowEnabled(kv_ToolbarWindows().ToolButtons[1].Window));
  EXPECT_FALSE(IsWindowEnabled(kv_ToolbarWindows().ToolButtons[17].Window));
  EXPECT_TRUE(IsWindowEnabled(kv_ToolbarWindows().ToolButtons[kHelpToolButton].Window));
  doc.NumCurves = 1;
  doc.GridType = 2;
  kv_UpdateMenus();
  EXPECT_TRUE(IsWindowEnabled(kv_ToolbarWindows().ToolButtons[1].Window));
  for (int n = 7; n <= 11; ++n) EXPECT_EQ(ButtonState(n), n == 9 ? kToolDown : kToolUp) << n;
  // Clicking a grid button posts its command, which the frame carries out.
  SendMessageA(kv_ToolbarWindows().ToolButtons[10].Window, BM_CLICK, 0, 0);
  Pump();
  EXPECT_EQ(doc.GridType, 3);
  EXPECT_EQ(ButtonState(10), kToolDown);
  EXPECT_EQ(ButtonState(9), kToolUp);
}

TEST_F(ToolbarTest, GridButtonsAreRepaintedOnlyWhenTheirStateChanges) {
  PlotDocument &doc = *kv_Document(1);
  doc.NumCurves = 1;
  doc.GridType = 2;
  kv_UpdateMenus();
  const COLORREF face = GetSysColor(COLOR_BTNFACE), red = RGB(255, 0, 0);
  for (int n : {9, 11}) {
    HDC dc = GetDC(kv_ToolbarWindows().ToolButtons[n].Window);
    SetPixel(dc, 0, 0, red);
    ReleaseDC(kv_ToolbarWindows().ToolButtons[n].Window, dc);
  }
  kv_UpdateMenus();
  EXPECT_EQ(winport_get_client_pixel(kv_ToolbarWindows().ToolButtons[9].Window, 0, 0), red);
  EXPECT_EQ(winport_get_client_pixel(kv_ToolbarWindows().ToolButtons[11].Window, 0, 0), red);
  doc.GridType = 4;
  kv_UpdateMenus();
  EXPECT_EQ(winport_get_client_pixel(kv_ToolbarWindows().ToolButtons[9].Window, 0, 0), face);
  EXPECT_EQ(winport_get_client_pixel(kv_ToolbarWindows().ToolButtons[11].Window, 0, 0), GetSysColor(COLOR_BTNSHADOW));
  EXPECT_EQ(ButtonState(11), kToolDown);
}

TEST_F(ToolbarTest, HelpButtonTogglesHelpMode) {
  InstallHelp();
  SendMessageA(kv_ToolbarWindows().ToolButtons[kHelpToolButton].Window, BM_CLICK, 0, 0);
  Pump();
  EXPECT_EQ(g_HelpMode, 1);
  EXPECT_EQ(ButtonState(kHelpToolButton), kToolDown);
  // In help mode another button asks for its command's help instead of acting.
  PlotDocument &doc = *kv_Document(1);
  doc.NumCurves = 1;
  doc.GridType = 0;
  kv_UpdateMenus();
  Command(IDM_GRID_BOX);
  EXPECT_EQ(doc.GridType, 0);
  EXPECT_EQ(g_HelpMode, 0);
  Command(IDM_CONTEXTHELP);
  Command(IDM_CONTEXTHELP);
  EXPECT_EQ(g_HelpMode, 0);
  EXPECT_EQ(ButtonState(kHelpToolButton), kToolUp);
}

TEST_F(ToolbarTest, FloatingPaletteSnapsToWholeColumnsAndDocksAgain) {
  SendMessageA(kv_ToolbarWindows().ToolbarView.DockedBar, WM_NCLBUTTONDBLCLK, HTCAPTION, 0);
  ASSERT_EQ(g_ToolbarWindow, kv_ToolbarWindows().ToolbarView.Palette);
  EXPECT_TRUE(IsWindowVisible(kv_ToolbarWindows().ToolbarView.Palette));
  EXPECT_EQ(GetParent(kv_ToolbarWindows().ToolButtons[1].Window), kv_ToolbarWindows().ToolbarView.Palette);
  struct Case {
    int width, columns;
  } cases[] = {{150, 6}, {10, 1}, {4 + 3 * 24, 3}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.width);
    RECT r{};
    GetWindowRect(kv_ToolbarWindows().ToolbarView.Palette, &r);
    SetWindowPos(kv_ToolbarWindows().ToolbarView.Palette, nullptr, 0, 0, c.width, r.bottom - r.top,
                 SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(g_Toolbar.Columns, c.columns);
    int w = 0, h = 0;
    kv_ToolPaletteSize(w, h);
    GetWindowRect(kv_ToolbarWindows().ToolbarView.Palette, &r);
    EXPECT_EQ(r.right - r.left, w);
    EXPECT_EQ(r.bottom - r.top, h);
    // Button 4 sits in the row and column the columns give it.
    EXPECT_EQ(WindowPlace(kv_ToolbarWindows().ToolButtons[4].Window).left, 3 % c.columns * 24);
    EXPECT_EQ(WindowPlace(kv_ToolbarWindows().ToolButtons[4].Window).top, 3 / c.columns * 24 + 1);
  }
  // Dropped on the frame's menu bar, it docks.
  RECT frame{};
  GetWindowRect(frame_, &frame);
  SetWindowPos(kv_ToolbarWindows().ToolbarView.Palette, nullptr, frame.left + 50, frame.top + 5, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER);
  EXPECT_EQ(g_ToolbarWindow, kv_ToolbarWindows().ToolbarView.DockedBar);
  EXPECT_EQ(g_Toolbar.Style & 1, 0);
  EXPECT_EQ(GetParent(kv_ToolbarWindows().ToolButtons[1].Window), kv_ToolbarWindows().ToolbarView.DockedBar);
}

TEST_F(ToolbarTest, ThePaletteCloseBoxHidesTheToolbar) {
  SendMessageA(kv_ToolbarWindows().ToolbarView.DockedBar, WM_NCLBUTTONDBLCLK, HTCAPTION, 0);
  SendMessageA(kv_ToolbarWindows().ToolbarView.Palette, WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_EQ(g_Toolbar.Visible, 0);
  EXPECT_FALSE(IsWindowVisible(kv_ToolbarWindows().ToolbarView.Palette));
  EXPECT_FALSE(GetMenuState(kv_FrameMenus().CurrentMenu, IDM_TOOLBAR, MF_BYCOMMAND) & MF_CHECKED);
}

TEST_F(ToolbarTest, PaintedStatesDifferAndPressedShiftsTheFace) {
  HDC screen = GetDC(nullptr);
  std::array<std::vector<uint32_t>, 5> faces;
  for (int state = kToolUp; state <= kToolDown; ++state) {
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap =
        CreateCompatibleBitmap(screen, kv_ToolbarWindows().ToolbarView.CellW, kv_ToolbarWindows().ToolbarView.CellH);
    HGDIOBJ old = SelectObject(dc, bitmap);
    kv_ToolbarWindows().HotToolButton = state == kToolPressed ? 7 : 0;
    kv_PaintToolButton(dc, 7, state);
    for (int y = 0; y < kv_ToolbarWindows().ToolbarView.CellH; ++y)
      for (int x = 0; x < kv_ToolbarWindows().ToolbarView.CellW; ++x)
        faces[state].push_back(GetPixel(dc, x, y) & 0xFFFFFF);
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
  }
  kv_ToolbarWindows().HotToolButton = 0;
  ReleaseDC(nullptr, screen);
  const uint32_t face = GetSysColor(COLOR_BTNFACE), shadow = GetSysColor(COLOR_BTNSHADOW);
  EXPECT_EQ(faces[kToolUp][0], face);
  EXPECT_EQ(faces[kToolPressed][0], shadow);      // the hot pressed button's shadow outline
  EXPECT_EQ(faces[kToolDown][0], shadow);         // the down button's shadow along the top and left
  EXPECT_NE(faces[kToolDown][2 * 24 + 2], face);  // and its checked inside
  EXPECT_EQ(ButtonState(7), kToolDown);           // the last state painted is remembered
}

// The 32-bit icons of the tools library: 16 x 16 in cells of 24, 24 x 24 in cells of 32, drawn at (4, 4).
TEST_F(ToolbarTest, IconButtonsShowPicturesOfTheirOwn) {
  EnableButtons();
  ExpectOwnPictures(4, 24, 24);
  Command(IDM_LARGEBUTTONS);
  EnableButtons();
  ExpectOwnPictures(4, 32, 32);
}

// Without 32-bit icons the bitmap strips give the pictures: cells of 21 x 19 and 28 x 27 pixels and 4 more, the
// picture at (2, 2) through its mask; a disabled button is embossed in the highlight and shadow colours only.
TEST_F(ToolbarTest, WithoutIconsTheStripsGiveTheButtonsSizeAndPictures) {
  Command(IDM_32BITICONS);
  ASSERT_EQ(g_Toolbar.Icons32, 0);
  kv_UpdateMenus();  // an empty document: nothing to save
  ASSERT_FALSE(IsWindowEnabled(kv_ToolbarWindows().ToolButtons[1].Window));
  const std::vector<COLORREF> disabled = ButtonFace(1);
  const COLORREF face = GetSysColor(COLOR_BTNFACE), light = GetSysColor(COLOR_BTNHIGHLIGHT),
                 shadow = GetSysColor(COLOR_BTNSHADOW);
  EXPECT_TRUE(std::all_of(disabled.begin(), disabled.end(),
                          [&](COLORREF c) { return c == face || c == light || c == shadow; }));
  EXPECT_GE(std::count(disabled.begin(), disabled.end(), shadow), 12);
  EnableButtons();
  ExpectOwnPictures(2, 25, 23);
  EXPECT_EQ(WindowPlace(kv_ToolbarWindows().ToolButtons[3].Window).left, 4 + 2 * 25 + 8);
  Command(IDM_LARGEBUTTONS);
  EnableButtons();
  ExpectOwnPictures(2, 32, 31);
}

}  // namespace
