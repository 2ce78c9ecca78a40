// The tab control: items and selection through TCM_ messages, the user's choice announced through WM_NOTIFY in
// order (and refused), the display area of TCM_ADJUSTRECT with a child dialog page placed in it and reached by the
// keyboard, and the drawn tabs.
#include <string>

#include "dialog_fixture.h"

using namespace dlgtest;

namespace {

class TabControl : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    handler = [this](HWND dlg, UINT msg, WPARAM, LPARAM lParam) -> std::optional<INT_PTR> {
      if (msg != WM_NOTIFY) return std::nullopt;
      const auto *nm = reinterpret_cast<const NMHDR *>(lParam);
      const LRESULT selection = SendMessageA(nm->hwndFrom, TCM_GETCURSEL, 0, 0);
      notes.push_back((nm->code == TCN_SELCHANGING ? "changing " : "change ") + std::to_string(selection));
      SetWindowLongPtrA(dlg, DWLP_MSGRESULT, nm->code == TCN_SELCHANGING ? refuse : FALSE);
      return TRUE;
    };
    dlg_ = CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_NAV), nullptr, recordingProc, 0);
    ASSERT_NE(dlg_, nullptr);
    tab_ = CreateWindowExA(0, WC_TABCONTROLA, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 140, 5, 160, 100, dlg_,
                           reinterpret_cast<HMENU>(550), nullptr, nullptr);
    ASSERT_NE(tab_, nullptr);
  }
  void TearDown() override {
    if (IsWindow(dlg_)) DestroyWindow(dlg_);
    DialogTest::TearDown();
  }
  LRESULT insert(int at, const char *text, LPARAM param) const {
    TCITEMA item{};
    item.mask = TCIF_TEXT | TCIF_PARAM;
    item.pszText = const_cast<char *>(text);
    item.lParam = param;
    return SendMessageA(tab_, TCM_INSERTITEMA, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(&item));
  }
  std::string textOf(int index) const {
    char buffer[32] = "";
    TCITEMA item{};
    item.mask = TCIF_TEXT;
    item.pszText = buffer;
    item.cchTextMax = sizeof buffer;
    return SendMessageA(tab_, TCM_GETITEMA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item)) ? buffer : "?";
  }
  RECT itemRect(int index) const {
    RECT r{};
    SendMessageA(tab_, TCM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
    return r;
  }
  HWND dlg_ = nullptr, tab_ = nullptr;
  std::vector<std::string> notes;
  INT_PTR refuse = FALSE;
};

TEST_F(TabControl, ItemsAndSelectionMessages) {
  EXPECT_EQ(SendMessageA(tab_, TCM_GETCURSEL, 0, 0), -1);
  EXPECT_EQ(insert(0, "Vertical", 10), 0);
  EXPECT_EQ(SendMessageA(tab_, TCM_GETCURSEL, 0, 0), 0);  // the first tab is selected as it comes
  EXPECT_EQ(insert(5, "Horizontal", 20), 1);              // past the end: appended
  EXPECT_EQ(insert(0, "Both", 30), 0);
  EXPECT_EQ(SendMessageA(tab_, TCM_GETCURSEL, 0, 0), 1);  // the selected tab moved along
  EXPECT_EQ(SendMessageA(tab_, TCM_GETITEMCOUNT, 0, 0), 3);
  EXPECT_EQ(textOf(0), "Both");
  EXPECT_EQ(textOf(2), "Horizontal");
  EXPECT_EQ(textOf(3), "?");
  TCITEMA item{};
  item.mask = TCIF_PARAM;
  EXPECT_TRUE(SendMessageA(tab_, TCM_GETITEMA, 2, reinterpret_cast<LPARAM>(&item)));
  EXPECT_EQ(item.lParam, 20);
  item.mask = TCIF_TEXT;
  item.pszText = const_cast<char *>("Sideways");
  EXPECT_TRUE(SendMessageA(tab_, TCM_SETITEMA, 2, reinterpret_cast<LPARAM>(&item)));
  EXPECT_EQ(textOf(2), "Sideways");
  EXPECT_EQ(SendMessageA(tab_, TCM_SETCURSEL, 2, 0), 1);
  EXPECT_EQ(SendMessageA(tab_, TCM_SETCURSEL, 7, 0), -1);
  EXPECT_EQ(SendMessageA(tab_, TCM_GETCURSEL, 0, 0), 2);
  // Tabs stand side by side in one row, in order.
  EXPECT_EQ(itemRect(0).right, itemRect(1).left);
  EXPECT_EQ(itemRect(1).top, itemRect(2).top);
  EXPECT_FALSE(SendMessageA(tab_, TCM_GETITEMRECT, 3, reinterpret_cast<LPARAM>(&item)));
  EXPECT_TRUE(SendMessageA(tab_, TCM_DELETEITEM, 0, 0));
  EXPECT_EQ(SendMessageA(tab_, TCM_GETCURSEL, 0, 0), 1);
  EXPECT_FALSE(SendMessageA(tab_, TCM_DELETEITEM, 5, 0));
  EXPECT_TRUE(SendMessageA(tab_, TCM_DELETEALLITEMS, 0, 0));
  EXPECT_EQ(SendMessageA(tab_, TCM_GETITEMCOUNT, 0, 0), 0);
  EXPECT_EQ(SendMessageA(tab_, TCM_GETCURSEL, 0, 0), -1);
  EXPECT_EQ(notes, std::vector<std::string>{});  // what a program does is not announced
}

// The parent is asked while the old tab is still selected, then told with the new one selected.
TEST_F(TabControl, UserChoiceIsAnnouncedInOrder) {
  enum How { Click, ClickSelected, KeyRight, KeyLeftAtStart, SetFocusMessage };
  const struct {
    How how;
    INT_PTR refuse;
    std::vector<std::string> notes;
    int selection;
  } cases[] = {
      {Click, FALSE, {"changing 0", "change 1"}, 1},
      {Click, TRUE, {"changing 0"}, 0},
      {ClickSelected, FALSE, {}, 0},
      {KeyRight, FALSE, {"changing 0", "change 1"}, 1},
      {KeyLeftAtStart, FALSE, {}, 0},
      {SetFocusMessage, FALSE, {"changing 0", "change 1"}, 1},
  };
  insert(0, "Vertical", 0);
  insert(1, "Horizontal", 1);
  for (const auto &c : cases) {
    SCOPED_TRACE(c.how);
    SendMessageA(tab_, TCM_SETCURSEL, 0, 0);
    notes.clear();
    refuse = c.refuse;
    const RECT second = itemRect(1), first = itemRect(0);
    switch (c.how) {
      case Click: SendMessageA(tab_, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(second.left + 3, second.top + 3)); break;
      case ClickSelected:
        SendMessageA(tab_, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(first.left + 3, first.top + 3));
        break;
      case KeyRight: SendMessageA(tab_, WM_KEYDOWN, VK_RIGHT, 0); break;
      case KeyLeftAtStart: SendMessageA(tab_, WM_KEYDOWN, VK_LEFT, 0); break;
      case SetFocusMessage: SendMessageA(tab_, TCM_SETCURFOCUS, 1, 0); break;
    }
    EXPECT_EQ(notes, c.notes);
    EXPECT_EQ(SendMessageA(tab_, TCM_GETCURSEL, 0, 0), c.selection);
  }
}

// The display area lies inside the window below the tabs, and converting it back gives the window again.
TEST_F(TabControl, AdjustRectConvertsBothWays) {
  insert(0, "Vertical", 0);
  const RECT window{140, 5, 300, 105};
  RECT display = window;
  SendMessageA(tab_, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&display));
  EXPECT_GT(display.left, window.left);
  EXPECT_LT(display.right, window.right);
  EXPECT_LT(display.bottom, window.bottom);
  EXPECT_GE(display.top - window.top, itemRect(0).bottom);
  RECT back = display;
  SendMessageA(tab_, TCM_ADJUSTRECT, TRUE, reinterpret_cast<LPARAM>(&back));
  EXPECT_EQ(back.left, window.left);
  EXPECT_EQ(back.top, window.top);
  EXPECT_EQ(back.right, window.right);
  EXPECT_EQ(back.bottom, window.bottom);
}

// A child dialog page sits in the display area; Tab runs from the tab control through the page's controls and on.
TEST_F(TabControl, PageInTheDisplayAreaJoinsTheTabOrder) {
  insert(0, "Vertical", 0);
  HWND page = CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_PAGE), tab_, recordingProc, 0);
  ASSERT_NE(page, nullptr);
  RECT area;
  GetClientRect(tab_, &area);
  SendMessageA(tab_, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
  SetWindowPos(page, nullptr, area.left, area.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  EXPECT_EQ(rectInParent(page).left, area.left);
  EXPECT_EQ(rectInParent(page).top, area.top);
  ShowWindow(dlg_, SW_SHOW);
  const struct {
    HWND from;
    bool back;
    HWND to;
  } cases[] = {
      {tab_, false, GetDlgItem(page, IDC_CHECK)},
      {GetDlgItem(page, IDC_CHECK), false, GetDlgItem(page, IDC_EDIT2)},
      {GetDlgItem(page, IDC_EDIT2), false, GetDlgItem(dlg_, IDC_EDIT)},  // wraps to the dialog's first
      {GetDlgItem(dlg_, IDC_EDIT), true, GetDlgItem(page, IDC_EDIT2)},
      {GetDlgItem(page, IDC_CHECK), true, tab_},
  };
  for (const auto &c : cases) {
    SendMessageA(dlg_, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(c.from), TRUE);
    if (c.back) winport_inject_key(VK_SHIFT, TRUE, 0);
    winport_inject_key(VK_TAB, TRUE, 0);
    winport_inject_key(VK_TAB, FALSE, 0);
    if (c.back) winport_inject_key(VK_SHIFT, FALSE, 0);
    MSG msg;
    for (int i = 0; i < 100 && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE); ++i)
      if (!IsDialogMessageA(dlg_, &msg)) DispatchMessageA(&msg);
    EXPECT_EQ(GetFocus(), c.to);
  }
}

// Drawn, the selected tab stands higher than the others, and the display area is the face colour inside a frame.
TEST_F(TabControl, DrawnTabsAndFrame) {
  insert(0, "Vertical", 0);
  insert(1, "Horizontal", 1);
  ShowWindow(dlg_, SW_SHOW);
  UpdateWindow(dlg_);
  const RECT first = itemRect(0), second = itemRect(1);
  const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT), face = GetSysColor(COLOR_BTNFACE);
  EXPECT_EQ(pixel(tab_, first.left + 4, first.top - 2), light);   // the selected tab's raised top edge
  EXPECT_EQ(pixel(tab_, second.left + 4, second.top - 2), face);  // above an unselected tab: nothing
  EXPECT_EQ(pixel(tab_, second.left + 4, second.top), light);
  RECT display{0, 0, 160, 100};
  SendMessageA(tab_, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&display));
  EXPECT_EQ(pixel(tab_, display.left + 5, display.top + 5), face);
  EXPECT_EQ(pixel(tab_, 0, display.bottom), light);                            // the frame's left edge
  EXPECT_EQ(pixel(tab_, 159, display.bottom), GetSysColor(COLOR_3DDKSHADOW));  // and its dark right edge
  SendMessageA(tab_, TCM_SETCURSEL, 1, 0);
  UpdateWindow(tab_);
  EXPECT_EQ(pixel(tab_, first.left + 4, first.top - 2), face);
  EXPECT_EQ(pixel(tab_, second.left + 4, second.top - 2), light);
}

}  // namespace
