// Menu objects: templates, state by command through nested pop-ups and by position, item edits and item info.
#include <cstring>

#include "user/tests/user_fixture.h"
#include "menu_tests.h"

namespace {

using usertest::UserTest;

// Holds the main menu without a window, so no window frees it and TearDown has to. The tests reach
// pop-ups either through the bar by command or directly by the handles kept here.
class MenuState : public UserTest {
 protected:
  void SetUp() override {
    UserTest::SetUp();
    menu_ = LoadMenuA(nullptr, MAKEINTRESOURCEA(IDM_MAIN));
    ASSERT_NE(menu_, nullptr);
    file_ = GetSubMenu(menu_, 0);
    edit_ = GetSubMenu(menu_, 1);
    scale_ = GetSubMenu(edit_, 2);
    ASSERT_TRUE(file_ && edit_ && scale_);
  }
  void TearDown() override {
    // A test may have destroyed the bar already. Destroying it here takes the attached pop-ups
    // along.
    if (IsMenu(menu_)) DestroyMenu(menu_);
    UserTest::TearDown();
  }
  std::string text(HMENU m, UINT item, UINT flags) {
    char buffer[64];
    GetMenuStringA(m, item, buffer, sizeof buffer, flags);
    return buffer;
  }
  HMENU menu_ = nullptr, file_ = nullptr, edit_ = nullptr, scale_ = nullptr;
};

TEST_F(MenuState, TemplateGivesTheTreeWithTextsIdsAndStates) {
  EXPECT_EQ(GetMenuItemCount(menu_), 3);
  EXPECT_EQ(GetMenuItemCount(file_), 5);
  EXPECT_EQ(GetMenuItemID(file_, 0), static_cast<UINT>(CMD_NEW));
  EXPECT_EQ(GetMenuItemID(menu_, 0), static_cast<UINT>(-1));  // a pop-up has no command
  EXPECT_EQ(text(file_, 0, MF_BYPOSITION), "&New\tCtrl+N");
  EXPECT_EQ(text(menu_, 1, MF_BYPOSITION), "&Edit");
  // The separator is the fourth of the five File items, so positions count it like any other item.
  EXPECT_EQ(GetMenuState(file_, 3, MF_BYPOSITION), static_cast<UINT>(MF_SEPARATOR));
  EXPECT_EQ(GetMenuState(menu_, CMD_SAVE, MF_BYCOMMAND), static_cast<UINT>(MF_GRAYED));
  EXPECT_EQ(GetMenuState(menu_, CMD_LINEAR, MF_BYCOMMAND), static_cast<UINT>(MF_CHECKED));
  // A pop-up's state carries its item count in the high byte.
  EXPECT_EQ(GetMenuState(menu_, 1, MF_BYPOSITION), (3u << 8) | MF_POPUP);
  HMENU named = LoadMenuA(nullptr, "named");
  ASSERT_NE(named, nullptr);
  EXPECT_EQ(GetMenuItemID(named, 0), 7u);
  DestroyMenu(named);
  EXPECT_EQ(LoadMenuA(nullptr, "missing"), nullptr);
}

TEST_F(MenuState, ByCommandReachesNestedPopupsAndIgnoresAbsentIds) {
  // EnableMenuItem answers with the state before the change: first MF_ENABLED, then MF_GRAYED when
  // the item is enabled again below. The item lies two levels under the bar, in the pop-up inside
  // Edit.
  EXPECT_EQ(EnableMenuItem(menu_, CMD_LOG, MF_BYCOMMAND | MF_GRAYED), MF_ENABLED);
  EXPECT_EQ(GetMenuState(scale_, 1, MF_BYPOSITION), static_cast<UINT>(MF_GRAYED));
  EXPECT_EQ(EnableMenuItem(menu_, CMD_LOG, MF_BYCOMMAND | MF_ENABLED), MF_GRAYED);
  EXPECT_EQ(CheckMenuItem(menu_, CMD_LINEAR, MF_BYCOMMAND | MF_UNCHECKED), static_cast<DWORD>(MF_CHECKED));
  // MF_ENABLED, MF_UNCHECKED and MF_STRING are all zero, so a plain text item reads as 0.
  EXPECT_EQ(GetMenuState(scale_, 0, MF_BYPOSITION), 0u);
  // Ids no menu holds change nothing and answer -1.
  EXPECT_EQ(EnableMenuItem(menu_, CMD_ABSENT, MF_BYCOMMAND | MF_GRAYED), -1);
  EXPECT_EQ(CheckMenuItem(menu_, CMD_ABSENT, MF_BYCOMMAND | MF_CHECKED), static_cast<DWORD>(-1));
  EXPECT_EQ(GetMenuState(menu_, CMD_ABSENT, MF_BYCOMMAND), static_cast<UINT>(-1));
  // A search from a pop-up does not see its siblings.
  EXPECT_EQ(GetMenuState(edit_, CMD_NEW, MF_BYCOMMAND), static_cast<UINT>(-1));
}

TEST_F(MenuState, ByPositionAddressesOneLevelOnly) {
  EXPECT_EQ(EnableMenuItem(edit_, 2, MF_BYPOSITION | MF_GRAYED), MF_ENABLED);
  // The mask drops the item count in the high byte and leaves the flags. Edit's own title stays
  // enabled, because position 2 was looked up in edit_ and not in the bar.
  EXPECT_EQ(GetMenuState(menu_, 1, MF_BYPOSITION) & 0xFF, static_cast<UINT>(MF_POPUP));
  EXPECT_EQ(GetMenuState(edit_, 2, MF_BYPOSITION) & MF_GRAYED, static_cast<UINT>(MF_GRAYED));
  // The answer is the earlier check state, 0 for unchecked. Position 4 of File is Exit, which the
  // next line finds again by its command.
  EXPECT_EQ(CheckMenuItem(file_, 4, MF_BYPOSITION | MF_CHECKED), 0u);
  EXPECT_EQ(GetMenuState(menu_, CMD_EXIT, MF_BYCOMMAND), static_cast<UINT>(MF_CHECKED));
  // File has five items, so position 9 is past the end and the call answers -1.
  EXPECT_EQ(EnableMenuItem(file_, 9, MF_BYPOSITION | MF_GRAYED), -1);
}

TEST_F(MenuState, RadioCheckMarksOneOfARange) {
  // The template has Linear checked. Choosing Log has to clear that mark and set its own, with
  // MFT_RADIOCHECK added so that a bullet is shown instead of a tick.
  ASSERT_TRUE(CheckMenuRadioItem(menu_, CMD_LINEAR, CMD_PROBABILITY, CMD_LOG, MF_BYCOMMAND));
  EXPECT_EQ(GetMenuState(scale_, 0, MF_BYPOSITION), 0u);
  EXPECT_EQ(GetMenuState(scale_, 1, MF_BYPOSITION), static_cast<UINT>(MF_CHECKED | MFT_RADIOCHECK));
  EXPECT_EQ(GetMenuState(scale_, 2, MF_BYPOSITION), 0u);
  // The ends of the range must lie in one menu.
  EXPECT_FALSE(CheckMenuRadioItem(menu_, CMD_NEW, CMD_LOG, CMD_LOG, MF_BYCOMMAND));
}

TEST_F(MenuState, EditsInsertModifyRemoveAndDelete) {
  // By command the new item goes in front of Paste, in the pop-up that holds Paste, although the
  // call names the bar. Edit then reads Copy, Cut, Paste, Scale, so Scale moves from position 2 to
  // 3, the position removed further down.
  ASSERT_TRUE(InsertMenuA(menu_, CMD_PASTE, MF_BYCOMMAND | MF_STRING, 1013, "Cu&t"));
  EXPECT_EQ(GetMenuItemID(edit_, 1), 1013u);
  // Position -1 appends at the end, so File grows from five items to six.
  ASSERT_TRUE(InsertMenuA(file_, static_cast<UINT>(-1), MF_BYPOSITION | MF_SEPARATOR, 0, nullptr));
  EXPECT_EQ(GetMenuItemCount(file_), 6);
  // The id is replaced along with the text: 1005 is found afterwards and CMD_OPEN no longer is.
  ASSERT_TRUE(ModifyMenuA(menu_, CMD_OPEN, MF_BYCOMMAND | MF_STRING | MF_GRAYED, 1005, "&Reopen"));
  EXPECT_EQ(text(file_, 1, MF_BYPOSITION), "&Reopen");
  EXPECT_EQ(GetMenuState(menu_, 1005, MF_BYCOMMAND), static_cast<UINT>(MF_GRAYED));
  EXPECT_EQ(GetMenuState(menu_, CMD_OPEN, MF_BYCOMMAND), static_cast<UINT>(-1));
  // RemoveMenu keeps the pop-up alive, DeleteMenu destroys it.
  ASSERT_TRUE(RemoveMenu(edit_, 3, MF_BYPOSITION));
  // The detached pop-up is still a valid menu, but a search from the bar cannot reach its items
  // until it is attached again.
  EXPECT_TRUE(IsMenu(scale_));
  EXPECT_EQ(GetMenuState(menu_, CMD_LOG, MF_BYCOMMAND), static_cast<UINT>(-1));
  // The bar had three items, so Scale becomes position 3 there, which is what DeleteMenu is given
  // below.
  ASSERT_TRUE(AppendMenuA(menu_, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(scale_), "&Scale"));
  EXPECT_EQ(GetMenuState(menu_, CMD_LOG, MF_BYCOMMAND), 0u);
  ASSERT_TRUE(DeleteMenu(menu_, 3, MF_BYPOSITION));
  EXPECT_FALSE(IsMenu(scale_));
  EXPECT_FALSE(DeleteMenu(menu_, CMD_ABSENT, MF_BYCOMMAND));
  // scale_ was destroyed with its item, so the handle is stale and must not be attached again.
  EXPECT_FALSE(AppendMenuA(menu_, MF_POPUP, reinterpret_cast<UINT_PTR>(scale_), "stale"));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_MENU_HANDLE));
}

TEST_F(MenuState, ItemInfoReadsAndChangesIdAndText) {
  MENUITEMINFOA mii{};
  mii.cbSize = sizeof mii;
  // MIIM_STATE is not in the mask, so the grey state of Save has to survive the change of id and
  // text.
  mii.fMask = MIIM_ID | MIIM_TYPE;
  mii.fType = MFT_STRING;
  mii.wID = 4105;
  mii.dwTypeData = const_cast<LPSTR>("&Save As...");
  ASSERT_TRUE(SetMenuItemInfoA(menu_, CMD_SAVE, FALSE, &mii));
  EXPECT_EQ(GetMenuState(menu_, 4105, MF_BYCOMMAND), static_cast<UINT>(MF_GRAYED));  // state kept
  // Eight bytes hold seven characters and the terminator, so "&Save As..." is cut to "&Save A" and
  // cch comes back as 7.
  char buffer[8];
  MENUITEMINFOA out{};
  out.cbSize = sizeof out;
  out.fMask = MIIM_ID | MIIM_TYPE | MIIM_STATE | MIIM_SUBMENU;
  out.dwTypeData = buffer;
  out.cch = sizeof buffer;
  ASSERT_TRUE(GetMenuItemInfoA(file_, 2, TRUE, &out));
  EXPECT_EQ(out.wID, 4105u);
  EXPECT_STREQ(buffer, "&Save A");  // cut to the buffer
  EXPECT_EQ(out.cch, 7u);
  EXPECT_EQ(out.fState, static_cast<UINT>(MF_GRAYED));
  EXPECT_EQ(out.hSubMenu, nullptr);
  out.dwTypeData = nullptr;
  out.cch = 0;
  ASSERT_TRUE(GetMenuItemInfoA(menu_, 1, TRUE, &out));
  EXPECT_EQ(out.hSubMenu, edit_);
  EXPECT_EQ(out.cch, 5u);  // the length of "&Edit" when no buffer is given
  // cbSize has to match a known size of the structure, so 12 is refused.
  out.cbSize = 12;
  EXPECT_FALSE(GetMenuItemInfoA(menu_, 1, TRUE, &out));
  EXPECT_FALSE(SetMenuItemInfoA(menu_, CMD_ABSENT, FALSE, &mii));
}

TEST_F(MenuState, IndirectTemplatesOfAnotherVersionAreRefused) {
  // Header, then one item "A" id 5 marked last.
  const uint8_t good[] = {0, 0, 0, 0, MF_END, 0, 5, 0, 'A', 0, 0, 0};
  HMENU m = LoadMenuIndirectA(good);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(GetMenuItemID(m, 0), 5u);
  DestroyMenu(m);
  // Just the first byte differs from the good template, so the refusal cannot come from the item.
  const uint8_t wrongVersion[] = {9, 0, 0, 0, MF_END, 0, 5, 0, 'A', 0, 0, 0};
  EXPECT_EQ(LoadMenuIndirectA(wrongVersion), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_DATA));
}

TEST_F(MenuState, DestroyedAndForeignHandlesFail) {
  // The handle value is kept after DestroyMenu to show that a dead menu is recognised and sets the
  // last error.
  HMENU popup = CreatePopupMenu();
  ASSERT_TRUE(DestroyMenu(popup));
  EXPECT_FALSE(IsMenu(popup));
  EXPECT_EQ(GetMenuItemCount(popup), -1);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_MENU_HANDLE));
  // A live handle of another kind must not pass as a menu either.
  HWND w = usertest::makeTop();
  EXPECT_FALSE(IsMenu(reinterpret_cast<HMENU>(w)));
  // Destroying a menu destroys its pop-ups.
  DestroyMenu(menu_);
  EXPECT_FALSE(IsMenu(scale_));
  DestroyWindow(w);
}

}  // namespace
