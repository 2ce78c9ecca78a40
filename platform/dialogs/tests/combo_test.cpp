// Combo boxes: the three kinds and their CB_ messages, the CBN_ notifications of mouse and keyboard use in order,
// the drop-down list as a popup window, owner drawing with item data, and tab order through a combo's edit.
#include <string>

#include "dialog_fixture.h"

using namespace dlgtest;

namespace {

// Drives the combo boxes of one dialog template both by messages and by injected mouse and
// keyboard input, then compares return values, texts, pixels and the recorded WM_COMMAND codes.
// Each test gets a fresh, visible dialog whose queue has been emptied. The input helpers inject
// events and then pump, so their effects have arrived by the time they return. Notifications pile
// up in the fixture's shared record, so a test clears it after its set-up steps and before the
// actions it checks.
class ComboBox : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    dlg_ = CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_COMBOS), nullptr, recordingProc, 0);
    ASSERT_NE(dlg_, nullptr);
    ShowWindow(dlg_, SW_SHOW);
    pump();
  }
  void TearDown() override {
    // A test may have destroyed the dialog itself, so the handle is checked first.
    if (IsWindow(dlg_)) DestroyWindow(dlg_);
    DialogTest::TearDown();
  }
  void pump() const {
    MSG msg;
    // IsDialogMessageA sees each message first, because it turns Tab and mnemonics into focus
    // moves; what it handles must not be dispatched again. The limit of 1000 messages ends the
    // loop even if new ones keep coming.
    for (int i = 0; i < 1000 && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE); ++i)
      if (!IsDialogMessageA(dlg_, &msg)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
      }
  }
  void press(UINT vk, const std::vector<UINT> &modifiers = {}) const {
    // Modifiers go down before the key and come up after it, and the queue is pumped only once the
    // whole chord is injected.
    for (UINT m : modifiers) winport_inject_key(m, TRUE, 0);
    winport_inject_key(vk, TRUE, 0);
    winport_inject_key(vk, FALSE, 0);
    for (UINT m : modifiers) winport_inject_key(m, FALSE, 0);
    pump();
  }
  void type(char ch) const {
    // The character serves directly as a virtual key code, which holds only for digits, capital
    // letters and the space: 'X' is the X key, but 'a' (0x61) would be VK_NUMPAD1.
    winport_inject_key(static_cast<UINT>(ch), TRUE, 0);
    winport_inject_key(static_cast<UINT>(ch), FALSE, 0);
    pump();
  }
  void click(POINT screen) const {
    // The button events carry no position, so the pointer has to be moved first.
    winport_inject_mouse_move(screen.x, screen.y, 0);
    winport_inject_mouse_button(WINPORT_BUTTON_LEFT, TRUE, 0);
    winport_inject_mouse_button(WINPORT_BUTTON_LEFT, FALSE, 0);
    pump();
  }
  HWND item(int id) const { return GetDlgItem(dlg_, id); }
  static RECT windowRect(HWND h) {
    RECT r;
    GetWindowRect(h, &r);
    return r;
  }
  // The centre of item `index` of a dropped list, on the screen.
  static POINT droppedItem(HWND combo, int index) {
    // Uses the combo's closed rectangle, as the list hangs from its bottom edge. With items 16
    // high, item 1 is hit at r.bottom + 1 + 16 + 8, 25 pixels below the field.
    const RECT r = windowRect(combo);
    const int height = static_cast<int>(SendMessageA(combo, CB_GETITEMHEIGHT, 0, 0));
    return POINT{(r.left + r.right) / 2, r.bottom + 1 + height * index + height / 2};
  }
  static std::string text(HWND h) {
    // Longer texts are cut to 63 characters.
    char buffer[64] = "";
    GetWindowTextA(h, buffer, sizeof buffer);
    return buffer;
  }
  HWND dlg_ = nullptr;
};

// The three kinds answer the same messages; a sorted list orders its items, and no message a program sends
// notifies the parent.
TEST_F(ComboBox, KindsAnswerTheirMessages) {
  const struct {
    int id;
    bool edit, sorted, drops;
  } cases[] = {{IDC_COMBO, false, true, true}, {IDC_COMBO2, true, false, true}, {IDC_COMBO3, true, false, false}};
  received.clear();  // the focus the dialog gave its first control
  for (const auto &c : cases) {
    SCOPED_TRACE(c.id);
    HWND combo = item(c.id);
    // The size of the combos in dialog units, turned into pixels below. A closed drop-down is only
    // as high as its field, while the simple kind, whose list always shows, takes the full height.
    RECT dlu{0, 0, 70, 60};
    MapDialogRect(dlg_, &dlu);
    const RECT r = windowRect(combo);
    // Index -1 asks for the height of the selection field instead of a list item; the window adds
    // 6 pixels around it.
    const int field = static_cast<int>(SendMessageA(combo, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0)) + 6;
    EXPECT_EQ(r.bottom - r.top, c.drops ? field : dlu.bottom);
    RECT dropped{};
    EXPECT_TRUE(SendMessageA(combo, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped)));
    EXPECT_EQ(dropped.bottom - dropped.top, dlu.bottom);
    HWND edit = GetDlgItem(combo, 1001);
    EXPECT_EQ(edit != nullptr, c.edit);
    for (const char *s : {"pear", "Apple", "fig"}) SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
    // Sorting ignores case and gives Apple, fig, pear; without it the items keep the order they
    // were added in: pear, Apple, fig.
    const int apple = c.sorted ? 0 : 1, fig = c.sorted ? 1 : 2, pear = c.sorted ? 2 : 0;
    char buffer[16] = "";
    // The result is the length of the text at index 0: 5 for "Apple" when sorted, 4 for "pear"
    // when not.
    EXPECT_EQ(SendMessageA(combo, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(buffer)), 5 - (c.sorted ? 0 : 1));
    EXPECT_STREQ(buffer, c.sorted ? "Apple" : "pear");
    EXPECT_EQ(SendMessageA(combo, CB_GETLBTEXTLEN, fig, 0), 3);
    EXPECT_EQ(SendMessageA(combo, CB_GETCOUNT, 0, 0), 3);
    EXPECT_EQ(SendMessageA(combo, CB_SETITEMDATA, fig, 77), TRUE);
    EXPECT_EQ(SendMessageA(combo, CB_GETITEMDATA, fig, 0), 77);
    EXPECT_EQ(SendMessageA(combo, CB_GETITEMDATA, 9, 0), CB_ERR);
    // A start of -1 searches from the first item. Both searches ignore case, but the exact one
    // needs the whole string, so "pe" finds "pear" only through CB_FINDSTRING.
    EXPECT_EQ(SendMessageA(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("FIG")), fig);
    EXPECT_EQ(SendMessageA(combo, CB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("pe")), pear);
    EXPECT_EQ(SendMessageA(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("pe")), CB_ERR);
    EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), CB_ERR);
    EXPECT_EQ(SendMessageA(combo, CB_SETCURSEL, fig, 0), fig);
    EXPECT_EQ(text(combo), "fig");
    if (edit) { EXPECT_EQ(text(edit), "fig"); }
    EXPECT_EQ(SendMessageA(combo, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("ap")), apple);
    EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), apple);
    EXPECT_EQ(text(combo), "Apple");
    // A failed search leaves the earlier selection in place.
    EXPECT_EQ(SendMessageA(combo, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("kiwi")), CB_ERR);
    EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), apple);
    // A drop-down list shows only its items; the others take any text.
    EXPECT_EQ(SendMessageA(combo, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("kiwi")), c.edit ? TRUE : CB_ERR);
    EXPECT_EQ(text(combo), c.edit ? "kiwi" : "Apple");
    EXPECT_EQ(SendMessageA(combo, CB_LIMITTEXT, 3, 0), c.edit ? TRUE : CB_ERR);
    // The edit still holds "kiwi", so the range 1 to 3 fits and comes back with its start in the
    // low word and its end in the high word. Without an edit these messages fail.
    EXPECT_EQ(SendMessageA(combo, CB_SETEDITSEL, 0, MAKELPARAM(1, 3)), c.edit ? TRUE : CB_ERR);
    EXPECT_EQ(SendMessageA(combo, CB_GETEDITSEL, 0, 0), c.edit ? MAKELRESULT(1, 3) : CB_ERR);
    EXPECT_EQ(SendMessageA(combo, CB_SETCURSEL, pear, 0), pear);
    // Returns the number of items left. Deleting the selected item also drops the selection and
    // empties the shown text.
    EXPECT_EQ(SendMessageA(combo, CB_DELETESTRING, pear, 0), 2);
    EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), CB_ERR);
    EXPECT_EQ(text(combo), "");
    EXPECT_EQ(SendMessageA(combo, CB_SETCURSEL, 9, 0), CB_ERR);
    EXPECT_EQ(SendMessageA(combo, CB_DELETESTRING, 9, 0), CB_ERR);
    SendMessageA(combo, CB_RESETCONTENT, 0, 0);
    EXPECT_EQ(SendMessageA(combo, CB_GETCOUNT, 0, 0), 0);
    EXPECT_EQ(commandsFrom(c.id), std::vector<WORD>{});
  }
}

// What the user does, and the notifications the parent gets for it in order.
TEST_F(ComboBox, UserActionsNotifyInOrder) {
  enum Action {
    ClickItem1,
    ClickEscape,
    ClickTab,
    ClickOutside,
    KeyDown,
    F4DownEnter,
    AltDownEscape,
    TypeThenDown,
    ClickEdit,
    ClickButton,
    ClickSimpleList
  };
  const struct {
    int id;
    Action action;
    std::vector<WORD> codes;
    int selection;      // CB_GETCURSEL after
    const char *shown;  // the combo's text after
  } cases[] = {
      {IDC_COMBO, ClickItem1, {CBN_DROPDOWN, CBN_SELENDOK, CBN_CLOSEUP, CBN_SELCHANGE}, 1, "three"},
      {IDC_COMBO, ClickEscape, {CBN_DROPDOWN, CBN_SELENDCANCEL, CBN_CLOSEUP}, 0, "one"},
      {IDC_COMBO, ClickTab, {CBN_DROPDOWN, CBN_SELENDCANCEL, CBN_CLOSEUP, CBN_KILLFOCUS}, 0, "one"},
      {IDC_COMBO, ClickOutside, {CBN_DROPDOWN, CBN_SELENDCANCEL, CBN_CLOSEUP}, 0, "one"},
      {IDC_COMBO, KeyDown, {CBN_SELCHANGE}, 1, "three"},
      {IDC_COMBO, F4DownEnter, {CBN_DROPDOWN, CBN_SELCHANGE, CBN_SELENDOK, CBN_CLOSEUP}, 1, "three"},
      {IDC_COMBO, AltDownEscape, {CBN_DROPDOWN, CBN_SELENDCANCEL, CBN_CLOSEUP}, 0, "one"},
      {IDC_COMBO2, TypeThenDown, {CBN_EDITUPDATE, CBN_EDITCHANGE, CBN_SELCHANGE}, 1, "two"},
      {IDC_COMBO2, ClickEdit, {}, 0, "one"},
      {IDC_COMBO2, ClickButton, {CBN_DROPDOWN}, 0, "one"},
      {IDC_COMBO3, ClickSimpleList, {CBN_SELCHANGE}, 2, "three"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << c.id << " action " << c.action);
    HWND combo = item(c.id);
    SendMessageA(combo, CB_RESETCONTENT, 0, 0);
    // IDC_COMBO sorts these into one, three, two, so its index 1 is "three"; in the unsorted
    // combos index 1 is "two".
    for (const char *s : {"one", "two", "three"}) SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
    SendMessageA(combo, CB_SETCURSEL, 0, 0);
    // With TRUE in lParam, wParam is the window to focus. This comes before the record is cleared,
    // so CBN_SETFOCUS is not among the expected codes.
    SendMessageA(dlg_, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(combo), TRUE);
    pump();
    received.clear();
    const RECT r = windowRect(combo);
    const POINT middle{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    switch (c.action) {
      case ClickItem1:
        click(middle);
        // Choosing with the mouse closes the list before CBN_SELCHANGE is sent.
        click(droppedItem(combo, 1));
        break;
      case ClickEscape:
        click(middle);
        press(VK_ESCAPE);
        break;
      case ClickTab:
        click(middle);
        // Tab cancels the open list first and then moves the focus, which is why CBN_KILLFOCUS
        // comes last.
        press(VK_TAB);
        break;
      case ClickOutside:
        click(middle);
        // The point is just beyond the combo's top left corner. The click cancels the list, yet
        // the combo keeps the focus.
        click(POINT{r.left - 5, r.top - 3});
        break;
      case KeyDown: press(VK_DOWN); break;
      case F4DownEnter:
        press(VK_F4);
        // In an open list the arrow key changes the selection at once, so CBN_SELCHANGE comes
        // before the CBN_SELENDOK that Enter brings.
        press(VK_DOWN);
        press(VK_RETURN);
        break;
      case AltDownEscape:
        press(VK_DOWN, {VK_MENU});
        press(VK_ESCAPE);
        break;
      case TypeThenDown:
        type('X');
        // Down replaces the typed text with item 1; that replacement sends CBN_SELCHANGE but no
        // second pair of edit notifications.
        press(VK_DOWN);
        break;
      // Lands in the edit, which already has the focus, so nothing is notified.
      case ClickEdit: click(POINT{r.left + 6, middle.y}); break;
      case ClickButton: click(POINT{r.right - 5, middle.y}); break;
      case ClickSimpleList: {
        const int height = static_cast<int>(SendMessageA(combo, CB_GETITEMHEIGHT, 0, 0));
        const int field = static_cast<int>(SendMessageA(combo, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0)) + 6;
        // The simple list lies inside the combo's own window, below the field. With items 16 high,
        // the centre of item 2 is 1 + 32 + 8 = 41 pixels below the field.
        click(POINT{middle.x, r.top + field + 1 + height * 2 + height / 2});
        break;
      }
    }
    EXPECT_EQ(commandsFrom(c.id), c.codes);
    EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), c.selection);
    EXPECT_EQ(text(combo), c.shown);
    EXPECT_EQ(commandsFrom(IDOK), std::vector<WORD>{});  // Enter and Escape ended the drop, not the dialog
    EXPECT_EQ(commandsFrom(IDCANCEL), std::vector<WORD>{});
    // ClickButton leaves its list open; closing it here lets the next case start from a closed
    // combo, and the record is cleared again before that case acts.
    SendMessageA(combo, CB_SHOWDROPDOWN, FALSE, 0);
  }
}

// The dropped list is a popup owned by the combo, under its field and over everything else; the combo's parent
// draws the owner-drawn items, the field among them, with their item data, and the list shows whole items.
TEST_F(ComboBox, OwnerDrawnDropDownListIsAPopup) {
  // Holds copies of the fields, as the DRAWITEMSTRUCT is only good while its message is handled.
  struct Drawn {
    UINT id, state;
    ULONG_PTR data;
  };
  std::vector<Drawn> drawn;
  std::vector<std::pair<UINT, UINT>> measured;  // type, item
  handler = [&](HWND, UINT msg, WPARAM, LPARAM lParam) -> std::optional<INT_PTR> {
    if (msg == WM_MEASUREITEM) {
      auto *mis = reinterpret_cast<MEASUREITEMSTRUCT *>(lParam);
      measured.emplace_back(mis->CtlType, mis->itemID);
      // Two different heights show that the field (item -1) and the list items are measured
      // separately.
      mis->itemHeight = mis->itemID == static_cast<UINT>(-1) ? 18 : 16;
      return TRUE;
    }
    if (msg == WM_DRAWITEM) {
      const auto *dis = reinterpret_cast<const DRAWITEMSTRUCT *>(lParam);
      if (dis->CtlID != IDC_COMBO4) return std::nullopt;
      EXPECT_EQ(dis->CtlType, static_cast<UINT>(ODT_COMBOBOX));
      // The colour encodes what the owner was told: red is the item data, blue is 255 for a
      // selected item. The data stays at or below 200 so that it fits in a colour byte.
      HBRUSH brush = CreateSolidBrush(RGB(dis->itemData, 0, (dis->itemState & ODS_SELECTED) ? 255 : 0));
      FillRect(dis->hDC, &dis->rcItem, brush);
      DeleteObject(brush);
      drawn.push_back(Drawn{dis->itemID, dis->itemState, dis->itemData});
      return TRUE;
    }
    return std::nullopt;
  };
  // WM_MEASUREITEM is sent while the controls are being created, so the dialog from SetUp is too
  // old for this handler and has to be made again.
  DestroyWindow(dlg_);
  dlg_ = CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_COMBOS), nullptr, recordingProc, 0);
  ASSERT_NE(dlg_, nullptr);
  std::vector<std::pair<UINT, UINT>> expected{{ODT_COMBOBOX, static_cast<UINT>(-1)}, {ODT_COMBOBOX, 0}};
  EXPECT_EQ(measured, expected);
  HWND combo = item(IDC_COMBO4);
  EXPECT_EQ(SendMessageA(combo, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0), 18);
  EXPECT_EQ(SendMessageA(combo, CB_GETITEMHEIGHT, 0, 0), 16);
  // The 18 measured for the field plus 6 around it.
  EXPECT_EQ(windowRect(combo).bottom - windowRect(combo).top, 24);
  for (int i = 0; i < 3; ++i) {
    const LRESULT index = SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("row"));
    SendMessageA(combo, CB_SETITEMDATA, static_cast<WPARAM>(index), 100 + 50 * i);
  }
  SendMessageA(combo, CB_SETCURSEL, 1, 0);
  ShowWindow(dlg_, SW_SHOW);
  UpdateWindow(dlg_);
  ASSERT_FALSE(drawn.empty());
  // The last item drawn is the field, showing selected item 1 with data 100 + 50 = 150.
  const Drawn field = drawn.back();
  EXPECT_EQ(field.id, 1u);
  EXPECT_EQ(field.data, 150u);
  EXPECT_TRUE(field.state & ODS_COMBOBOXEDIT);
  // Blue is 0, so the field was drawn without ODS_SELECTED.
  EXPECT_EQ(pixel(combo, 8, 12), RGB(150, 0, 0));
  drawn.clear();
  // A dropped height that holds three items and a part of a fourth.
  SetWindowPos(combo, nullptr, 0, 0, windowRect(combo).right - windowRect(combo).left, 24 + 3 * 16 + 9,
               SWP_NOMOVE | SWP_NOZORDER);
  SendMessageA(combo, CB_SHOWDROPDOWN, TRUE, 0);
  EXPECT_TRUE(SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0));
  const RECT r = windowRect(combo);
  // Finding the list by a screen point just below the field also proves that it lies above
  // whatever else is there.
  HWND list = WindowFromPoint(POINT{r.left + 5, r.bottom + 5});
  ASSERT_NE(list, nullptr);
  char cls[32] = "";
  GetClassNameA(list, cls, sizeof cls);
  EXPECT_STREQ(cls, "ComboLBox");
  EXPECT_TRUE(GetWindowLongA(list, GWL_STYLE) & WS_POPUP);
  EXPECT_EQ(GetWindow(list, GW_OWNER), dlg_);  // a popup's owner is the combo's top-level window
  EXPECT_EQ(GetAncestor(list, GA_ROOT), list);
  const RECT lr = windowRect(list);
  EXPECT_EQ(lr.top, r.bottom);
  EXPECT_EQ(lr.left, r.left);
  // Without CBS_NOINTEGRALHEIGHT the dropped list shows whole items.
  RECT inside{};
  GetClientRect(list, &inside);
  // The height asked for is 24 + 48 + 9 = 81, which leaves 57 below the field: room for three
  // items of 16 but not for a fourth.
  EXPECT_EQ(inside.bottom, 3 * 16);
  UpdateWindow(list);
  // The handler records the field as well, so exactly three entries mean one drawing for each item
  // and none for the field.
  ASSERT_EQ(drawn.size(), 3u);
  for (const Drawn &d : drawn) {
    EXPECT_EQ(d.data, 100u + 50u * d.id);
    EXPECT_FALSE(d.state & ODS_COMBOBOXEDIT);
    EXPECT_EQ((d.state & ODS_SELECTED) != 0, d.id == 1u);
  }
  // Samples the middle of each row; row 1 must be RGB(150, 0, 255), the only one with blue.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(pixel(list, 5, 16 * i + 8), RGB(100 + 50 * i, 0, i == 1 ? 255 : 0)) << i;
  // Closing hides the popup and keeps the selection.
  SendMessageA(combo, CB_SHOWDROPDOWN, FALSE, 0);
  EXPECT_FALSE(IsWindowVisible(list));
  EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), 1);
}

// Tab and mnemonics reach combos; the focus inside a combo's edit counts as the combo's.
TEST_F(ComboBox, KeyboardNavigationThroughCombos) {
  const struct {
    int from;
    UINT key;
    std::vector<UINT> modifiers;
    int to;
  } cases[] = {
      {IDC_COMBO, VK_TAB, {}, IDC_COMBO2},          {IDC_COMBO2, VK_TAB, {}, IDC_COMBO3},
      {IDC_COMBO3, VK_TAB, {VK_SHIFT}, IDC_COMBO2}, {IDC_COMBO2, VK_TAB, {VK_SHIFT}, IDC_COMBO},
      {IDC_COMBO3, 'L', {VK_MENU}, IDC_COMBO},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << " key " << c.key);
    SendMessageA(dlg_, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(item(c.from)), TRUE);
    press(c.key, c.modifiers);
    HWND focus = GetFocus();
    HWND expected = item(c.to);
    // A combo with an edit passes the focus on to that child, so the focused window is either the
    // combo or a child of it.
    EXPECT_TRUE(focus == expected || GetParent(focus) == expected);
  }
  // The focus moving between a combo and its edit notifies once.
  received.clear();
  SendMessageA(dlg_, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(item(IDC_COMBO2)), TRUE);
  EXPECT_EQ(GetParent(GetFocus()), item(IDC_COMBO2));
  SendMessageA(dlg_, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(item(IDC_COMBO)), TRUE);
  EXPECT_EQ(commandsFrom(IDC_COMBO2), (std::vector<WORD>{CBN_SETFOCUS, CBN_KILLFOCUS}));
  // The last case of the loop left the focus on this combo, so it reports losing it before getting
  // it back.
  EXPECT_EQ(commandsFrom(IDC_COMBO), (std::vector<WORD>{CBN_KILLFOCUS, CBN_SETFOCUS}));
}

}  // namespace
