/*
 * Runs the window, help-table, file and drawing helpers against real windows, a real file and a
 * real bitmap, and checks the state they leave behind. SetUp registers the window class if needed
 * and makes a top-level window with three children, all served by the Recording procedure, so that
 * messages sent to any of them land in one list in order of arrival. That list outlives a test, so
 * a test that reads it must clear it first. TearDown destroys the parent, which takes its children
 * along, and resets the frame and status window for the next test.
 */
#include <cstring>
#include <fstream>

#include "program_fixture.h"
#include "support/help.h"
#include "support/status_bar.h"
#include "support/output_kind.h"
#include "support/window_calls.h"
#include "support/window_utils.h"

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

std::vector<UINT> received;  // WM_CLOSE and WM_USER+16 as the recording window got them

LRESULT CALLBACK Recording(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Swallowing WM_CLOSE keeps the window alive: DefWindowProcA would destroy it, and the steps
  // after kv_CloseFrame still need it.
  if (message == WM_CLOSE || message == WM_USER + 16) {
    received.push_back(message);
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

// A top-level window with three child controls, ids 101 to 103.
class WindowUtilsTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    WNDCLASSA wc{};
    // A window class stays registered for the life of the process, and registering it twice fails,
    // so only the first test to run registers it.
    if (!GetClassInfoA(nullptr, "KvUtilsTestWindow", &wc)) {
      wc.lpfnWndProc = Recording;
      wc.lpszClassName = "KvUtilsTestWindow";
      ASSERT_NE(RegisterClassA(&wc), 0);
    }
    dialog_ = CreateWindowExA(WS_EX_TOOLWINDOW, "KvUtilsTestWindow", "dialog", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                              200, 100, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(dialog_, nullptr);
    for (int id = 101; id <= 103; ++id) {
      // For a child window the menu argument is its control id, which GetDlgItem looks up. The
      // tops lie at 10, 20 and 30 with a height of 8, so the controls do not overlap.
      HWND item = CreateWindowExA(0, "KvUtilsTestWindow", "item", WS_CHILD | WS_VISIBLE, 10, 10 * (id - 100), 50, 8,
                                  dialog_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
      ASSERT_NE(item, nullptr);
      items_.push_back(item);
    }
  }
  void TearDown() override {
    // A test that destroys the window itself sets dialog_ to null, which keeps it from being
    // destroyed a second time here.
    if (dialog_ != nullptr) DestroyWindow(dialog_);
    ConnectTestFrame(nullptr);
    g_StatusWindow = nullptr;
    ProgramTest::TearDown();
  }

  // The enabled states in the order of items_, so the first entry belongs to control 101.
  std::vector<bool> Enabled() const {
    std::vector<bool> enabled;
    for (HWND item : items_) enabled.push_back(IsWindowEnabled(item) != 0);
    return enabled;
  }

  HWND dialog_ = nullptr;
  std::vector<HWND> items_;
};

TEST_F(WindowUtilsTest, WindowCallsReachRealWindows) {
  received.clear();
  ConnectTestFrame(dialog_);
  // The third child stands in for the status window, so both calls below end in Recording and
  // their order can be compared.
  g_StatusWindow = items_[2];
  kv_RedrawStatusField();
  kv_CloseFrame();
  EXPECT_EQ(received, (std::vector<UINT>{WM_USER + 16, WM_CLOSE}));
  EXPECT_TRUE(kv_WindowExists(items_[0]));
  kv_DestroyWindowIfAlive(items_[0]);
  EXPECT_FALSE(kv_WindowExists(items_[0]));
  kv_DestroyWindowIfAlive(items_[0]);  // a window that is gone is left alone
  EXPECT_FALSE(kv_WindowExists(nullptr));
  // With the windows gone nothing is sent.
  DestroyWindow(dialog_);
  dialog_ = nullptr;
  received.clear();
  // g_StatusWindow still holds the handle of a child that went with its parent, so this passes
  // through the IsWindow test and not merely the null test.
  kv_RedrawStatusField();
  kv_CloseFrame();
  EXPECT_TRUE(received.empty());
}

TEST_F(WindowUtilsTest, EnableDlgItemActsOnTheControlOfThatId) {
  struct Step {
    int id, enable;
    std::vector<bool> enabled;  // of 101, 102, 103 afterwards
  };
  // The steps build on one another: each expected row starts from the state the row before it
  // left.
  const Step steps[] = {
      {102, 0, {true, false, true}}, {101, 0, {false, false, true}},
      {102, 5, {false, true, true}},  // any non-zero value enables
      {999, 0, {false, true, true}},  // no such control: nothing changes
      {101, 1, {true, true, true}},
  };
  for (const Step &s : steps) {
    kv_EnableDlgItem(dialog_, s.id, s.enable);
    EXPECT_EQ(Enabled(), s.enabled) << s.id << "," << s.enable;
  }
}

TEST_F(WindowUtilsTest, ContextHelpStyleIsAddedToTheExtendedStyle) {
  ASSERT_EQ(GetWindowLongA(dialog_, GWL_EXSTYLE) & WS_EX_CONTEXTHELP, 0);
  kv_AddContextHelpStyle(dialog_);
  LONG style = GetWindowLongA(dialog_, GWL_EXSTYLE);
  EXPECT_EQ(style & WS_EX_CONTEXTHELP, WS_EX_CONTEXTHELP);
  // The style given at creation must survive, which shows that the new bit is added to the old
  // ones and does not replace them.
  EXPECT_EQ(style & WS_EX_TOOLWINDOW, WS_EX_TOOLWINDOW);
}

TEST_F(WindowUtilsTest, EnableControlHandsTheFocusToItsTopWindow) {
  // Disabling the focused control moves the focus to the window it stands in (the frame, for a toolbar's) first.
  ASSERT_EQ(SetFocus(items_[0]) != nullptr || GetFocus() == items_[0], true);
  ASSERT_EQ(GetFocus(), items_[0]);
  kv_EnableControl(items_[0], 0);
  EXPECT_EQ(GetFocus(), dialog_);
  EXPECT_EQ(Enabled(), (std::vector<bool>{false, true, true}));
  // A control without the focus leaves the focus where it is.
  SetFocus(items_[2]);
  kv_EnableControl(items_[1], 0);
  EXPECT_EQ(GetFocus(), items_[2]);
  kv_EnableControl(items_[0], 1);
  EXPECT_EQ(Enabled(), (std::vector<bool>{true, false, true}));
  EXPECT_EQ(GetFocus(), items_[2]);
}

TEST_F(WindowUtilsTest, ClearHelpIdTableZeroesAllPairs) {
  // Non-zero values everywhere first, so that a pair the clearing skipped would show.
  for (int i = 0; i < kHelpIdPairs; ++i) g_HelpIdTable[i] = {1000 + i, 2000 + i};
  kv_ClearHelpIdTable();
  for (int i = 0; i < kHelpIdPairs; ++i) {
    EXPECT_EQ(g_HelpIdTable[i].ControlId, 0) << i;
    EXPECT_EQ(g_HelpIdTable[i].HelpId, 0) << i;
  }
}

TEST_F(WindowUtilsTest, FileExists) {
  std::string file = home_ + "/present.txt";
  std::ofstream(file) << "x";
  struct Case {
    std::string name;
    int exists;
  };
  const Case cases[] = {{file, 1}, {home_ + "/absent.txt", 0}, {"", 0}};
  for (const Case &c : cases) EXPECT_EQ(kv_FileExists(c.name.c_str()), c.exists) << c.name;
}

TEST_F(WindowUtilsTest, ClearRectFillsTheWholeRectangle) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = 10;
  info.bmiHeader.biHeight = -10;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void *bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  ASSERT_NE(bitmap, nullptr);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old_bitmap = SelectObject(dc, bitmap);
  // White is expected for both kinds, though the brushes differ: the display kind takes the system
  // window colour, so that pass relies on this colour being white, while kind 2 takes the stock
  // white brush.
  for (int kind : {kOutputDisplay, 2}) {
    RECT all{0, 0, 10, 10};
    // Painting all of it black again removes the white of the previous pass, which would otherwise
    // hide a fill that did nothing.
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    kv_ClearRect(dc, RECT{2, 3, 5, 7}, kind);
    struct Probe {
      int x, y;
      COLORREF colour;
    };
    // Pixels 2..4 across and 3..6 down: the rectangle without its right and bottom edges, as FillRect covers it.
    const Probe probes[] = {{2, 3, kWhite}, {4, 6, kWhite}, {4, 3, kWhite}, {2, 6, kWhite}, {3, 5, kWhite},
                            {1, 3, kBlack}, {2, 2, kBlack}, {5, 6, kBlack}, {4, 7, kBlack}, {5, 7, kBlack}};
    for (const Probe &p : probes) EXPECT_EQ(GetPixel(dc, p.x, p.y), p.colour) << kind << ": " << p.x << "," << p.y;
  }
  // A bitmap cannot be deleted properly while a device context has it selected, so the old one
  // goes back first.
  SelectObject(dc, old_bitmap);
  DeleteDC(dc);
  DeleteObject(bitmap);
}

}  // namespace
