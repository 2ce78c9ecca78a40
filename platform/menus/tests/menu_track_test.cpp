// The menu loop: pop-up menus driven by keys and by the mouse, the menu bar by Alt and mnemonics, the messages
// the owner hears, and what the pop-ups and the bar show.
#include "menu_fixture.h"

namespace {

using menutest::MenuTest;
using usertest::messagesOf;
using usertest::seen;

// The keys are injected before the loop starts and wait for it. The first Down selects New and the
// second Open, which Return then chooses.
TEST_F(MenuTest, PopupChoiceByKeysIsReturned) {
  tap(VK_DOWN);
  tap(VK_DOWN);
  tap(VK_RETURN);
  const BOOL r = TrackPopupMenu(file_, TPM_RETURNCMD, 200, 200, 0, frame_, nullptr);
  EXPECT_EQ(r, CMD_OPEN);
  EXPECT_TRUE(commands().empty());  // TPM_RETURNCMD posts nothing
  const std::vector<UINT> order =
      messagesOf(frame_, {WM_ENTERMENULOOP, WM_INITMENU, WM_INITMENUPOPUP, WM_EXITMENULOOP});
  EXPECT_EQ(order, (std::vector<UINT>{WM_ENTERMENULOOP, WM_INITMENU, WM_INITMENUPOPUP, WM_EXITMENULOOP}));
  // The last WM_MENUSELECT is the close notice.
  const usertest::Seen *last = nullptr;
  // The scan runs to the end, so the last WM_MENUSELECT remains. That one has 0xFFFF as flags and
  // no menu, which tells the owner that nothing is selected any more.
  for (const usertest::Seen &s : seen())
    if (s.msg == WM_MENUSELECT) last = &s;
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(HIWORD(last->wParam), 0xFFFF);
  EXPECT_EQ(last->lParam, 0);
  // The loop must not leave the mouse captured once it has returned.
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(MenuTest, F1AsksTheOwnerForHelpOnTheSelectedItem) {
  std::vector<HELPINFO> helps;
  // This replaces the fixture's handler, so no script runs here and the keys queued below have to
  // carry the loop to its end.
  usertest::handlers()[frame_] = [&](HWND, UINT msg, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
    // The structure is copied because the pointer in lParam is good just for the duration of the
    // message.
    if (msg == WM_HELP) helps.push_back(*reinterpret_cast<const HELPINFO *>(lParam));
    return std::nullopt;
  };
  tap(VK_DOWN);
  tap(VK_F1);
  tap(VK_ESCAPE);
  // Help does not choose the item or end the loop; Escape ends it, hence the 0.
  EXPECT_EQ(TrackPopupMenu(file_, TPM_RETURNCMD, 200, 200, 0, frame_, nullptr), 0);
  usertest::pumpPending();
  ASSERT_EQ(helps.size(), 1u);
  EXPECT_EQ(helps[0].iContextType, HELPINFO_MENUITEM);
  EXPECT_EQ(helps[0].iCtrlId, CMD_NEW);
  EXPECT_EQ(helps[0].hItemHandle, file_);
}

TEST_F(MenuTest, GreyedItemChosenByKeyEndsWithoutCommandAndEscapeCancels) {
  tap(VK_UP);  // wraps to the last item, "Exit"
  tap(VK_UP);  // the separator is skipped: "Save", greyed
  tap(VK_RETURN);
  // A greyed choice gives the same 0 as a cancel, which the second call shows with Escape alone.
  EXPECT_EQ(TrackPopupMenu(file_, TPM_RETURNCMD, 200, 200, 0, frame_, nullptr), 0);
  tap(VK_ESCAPE);
  EXPECT_EQ(TrackPopupMenu(file_, TPM_RETURNCMD, 200, 200, 0, frame_, nullptr), 0);
}

TEST_F(MenuTest, MouseOpensNestedPopupAndChoiceArrivesAsPostedCommand) {
  RECT placed{};
  // Moving the mouse onto Scale is enough to open its pop-up. By the next idle message the
  // sub-menu is shown, so its items have rectangles that can be clicked. The right button may
  // choose because TPM_RIGHTBUTTON is given.
  script({
      [&](HWND popup) {
        GetWindowRect(popup, &placed);
        winport_inject_mouse_move(centre(itemRect(edit_, 2)).x, centre(itemRect(edit_, 2)).y, 0);
      },
      [&](HWND popup) {
        EXPECT_TRUE(IsWindowVisible(popup));
        clickAt(centre(itemRect(scale_, 1)), WINPORT_BUTTON_RIGHT);
      },
  });
  // Without TPM_RETURNCMD the result tells success and not the command, which goes to the frame as
  // a posted WM_COMMAND.
  EXPECT_TRUE(TrackPopupMenu(edit_, TPM_RIGHTBUTTON | TPM_RIGHTALIGN | TPM_BOTTOMALIGN, 300, 300, 0, frame_, nullptr));
  EXPECT_TRUE(commands().empty());  // posted: it arrives after the loop
  usertest::pumpPending();
  EXPECT_EQ(commands(), std::vector<UINT>{CMD_LOG});
  // The sub-menu was announced with its position, and selected as a pop-up.
  bool initScale = false, selectScale = false;
  for (const usertest::Seen &s : seen()) {
    // The low word of lParam is the position of the item that opens the pop-up, 2 for Scale in
    // Edit.
    if (s.msg == WM_INITMENUPOPUP && reinterpret_cast<HMENU>(s.wParam) == scale_) initScale = LOWORD(s.lParam) == 2;
    // For an item that opens a pop-up, the low word of wParam is its position and not a command
    // id. The flags must also say that the mouse made the selection.
    if (s.msg == WM_MENUSELECT && reinterpret_cast<HMENU>(s.lParam) == edit_ && LOWORD(s.wParam) == 2)
      selectScale = (HIWORD(s.wParam) & MF_POPUP) && (HIWORD(s.wParam) & MF_MOUSESELECT);
  }
  EXPECT_TRUE(initScale);
  EXPECT_TRUE(selectScale);
  // TPM_RIGHTALIGN | TPM_BOTTOMALIGN: the pop-up ends at the point given.
  EXPECT_EQ(placed.right, 300);
  EXPECT_EQ(placed.bottom, 300);
}

TEST_F(MenuTest, RightClickDoesNotChooseWithoutRightButtonFlag) {
  // Both steps click New, so the returned command cannot tell which click chose it. Had the right
  // click counted, the loop would have ended with steps_ at 1, so the count of 2 is the real
  // check.
  script({[&](HWND) { clickAt(centre(itemRect(file_, 0)), WINPORT_BUTTON_RIGHT); },
          [&](HWND) { clickAt(centre(itemRect(file_, 0)), WINPORT_BUTTON_LEFT); }});
  EXPECT_EQ(TrackPopupMenu(file_, TPM_RETURNCMD, 150, 150, 0, frame_, nullptr), CMD_NEW);
  EXPECT_EQ(steps_, 2u);  // the right click did not choose
}

TEST_F(MenuTest, ClickOnGreyedItemKeepsMenuOpenClickOutsideCancels) {
  // Item 2 of File is Save, which is greyed. The second step can run just because that click left
  // the loop going.
  script({[&](HWND) { clickAt(centre(itemRect(file_, 2))); },
          [&](HWND popup) {
            EXPECT_TRUE(IsWindow(popup));
            // This point lies outside both the pop-up, shown at 150,150, and the frame, which
            // starts at 100,100.
            clickAt(POINT{5, 5});
          }});
  EXPECT_EQ(TrackPopupMenu(file_, TPM_RETURNCMD, 150, 150, 0, frame_, nullptr), 0);
  EXPECT_EQ(steps_, 2u);
}

TEST_F(MenuTest, NoInputLeftClosesTheMenuAndNestedTrackingIsRefused) {
  bool refused = false;
  // The inner call is made from the owner's idle handler, while the outer loop is still active.
  // The step injects no input, so afterwards the outer loop runs dry and closes with 0.
  script({[&](HWND) {
    refused = !TrackPopupMenu(edit_, TPM_RETURNCMD, 10, 10, 0, frame_, nullptr) &&
              GetLastError() == ERROR_POPUP_ALREADY_ACTIVE;
  }});
  EXPECT_EQ(TrackPopupMenu(file_, TPM_RETURNCMD, 150, 150, 0, frame_, nullptr), 0);
  EXPECT_TRUE(refused);
  // A window handle is not a menu, and in the next call the owner is missing; both have to be
  // refused before a loop starts.
  EXPECT_FALSE(TrackPopupMenu(reinterpret_cast<HMENU>(frame_), 0, 0, 0, 0, frame_, nullptr));
  EXPECT_FALSE(TrackPopupMenu(file_, 0, 0, 0, 0, nullptr, nullptr));
}

TEST_F(MenuTest, PopupShowsHighlightAndCheckMark) {
  COLORREF hilited = 0, plain = 0;
  bool checkInk = false;
  HWND shown = nullptr;
  // The first step sees the Edit pop-up and the second the sub-menu, so the pixels are read from
  // the window passed to the second step.
  script({[&](HWND) {
            // Down to "Scale" and right: the sub-menu opens with "Linear" (checked) selected.
            tap(VK_DOWN);
            tap(VK_DOWN);
            tap(VK_DOWN);
            tap(VK_RIGHT);
          },
          [&](HWND popup) {
            shown = popup;
            RECT window{};
            // Item rectangles are in screen coordinates and windowPixel takes window coordinates,
            // so the window's corner is subtracted from each point.
            GetWindowRect(popup, &window);
            const RECT linear = itemRect(scale_, 0), log = itemRect(scale_, 1);
            // Near the right end of an item only its background shows.
            hilited = windowPixel(popup, linear.right - 4 - window.left, (linear.top + linear.bottom) / 2 - window.top);
            plain = windowPixel(popup, log.right - 4 - window.left, (log.top + log.bottom) / 2 - window.top);
            // The search stays in the first 19 columns, where the check mark is, so that ink of
            // the label further right does not count. Linear is selected, so the mark is looked
            // for in the highlight text colour.
            for (int x = linear.left; x < linear.left + 19 && !checkInk; ++x)
              for (int y = linear.top; y < linear.bottom; ++y)
                if (windowPixel(popup, x - window.left, y - window.top) == GetSysColor(COLOR_HIGHLIGHTTEXT))
                  checkInk = true;
            // One Escape closes the sub-menu and the second closes Edit, which ends the loop.
            tap(VK_ESCAPE);
            tap(VK_ESCAPE);
          }});
  TrackPopupMenu(edit_, TPM_RETURNCMD, 150, 150, 0, frame_, nullptr);
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(hilited, GetSysColor(COLOR_HIGHLIGHT));
  EXPECT_EQ(plain, GetSysColor(COLOR_MENU));
  EXPECT_TRUE(checkInk);
  EXPECT_FALSE(IsWindow(shown));  // pop-up windows go with the loop
}

// Counts the pixels of one colour in a screen rectangle of a pop-up window.
int countColour(HWND popup, RECT screen, COLORREF colour) {
  RECT window{};
  GetWindowRect(popup, &window);
  // One DC serves the whole rectangle; windowPixel would get and release one for each pixel.
  HDC dc = GetWindowDC(popup);
  int n = 0;
  for (int x = screen.left; x < screen.right; ++x)
    for (int y = screen.top; y < screen.bottom; ++y)
      if (GetPixel(dc, x - window.left, y - window.top) == colour) ++n;
  ReleaseDC(popup, dc);
  return n;
}

TEST_F(MenuTest, PopupDrawsGreyedLabelsSeparatorsAndArrows) {
  // greyedInk starts at -1 because 0 is the result wanted: if the step never ran, the check would
  // fail. The ink counts that must exceed a minimum can start at 0.
  int greyedInk = -1, greyedShadow = 0, separatorShadow = 0, arrowInk = 0, plainInk = 0, width = 0;
  script({[&](HWND popup) {
    const RECT save = itemRect(file_, 2), separator = itemRect(file_, 3), open = itemRect(file_, 1);
    greyedInk = countColour(popup, save, GetSysColor(COLOR_MENUTEXT));
    greyedShadow = countColour(popup, save, GetSysColor(COLOR_BTNSHADOW));
    separatorShadow = countColour(popup, separator, GetSysColor(COLOR_BTNSHADOW));
    plainInk = countColour(popup, open, GetSysColor(COLOR_MENUTEXT));
    width = open.right - open.left;
    tap(VK_ESCAPE);
  }});
  TrackPopupMenu(file_, TPM_RETURNCMD, 150, 150, 0, frame_, nullptr);
  EXPECT_EQ(greyedInk, 0);
  EXPECT_GT(greyedShadow, 5);
  // Half the width is enough, so the line may stop short of the item's edges.
  EXPECT_GE(separatorShadow, width / 2);
  EXPECT_GT(plainInk, 5);
  // No key has been sent yet, so Scale is not selected and its arrow is looked for in the plain
  // menu text colour.
  script({[&](HWND popup) {
    RECT scale = itemRect(edit_, 2);
    scale.left = scale.right - 16;  // the arrow column holds no text
    arrowInk = countColour(popup, scale, GetSysColor(COLOR_MENUTEXT));
    tap(VK_ESCAPE);
  }});
  TrackPopupMenu(edit_, TPM_RETURNCMD, 150, 150, 0, frame_, nullptr);
  EXPECT_GE(arrowInk, 7);
}

TEST_F(MenuTest, AltAndMnemonicsDriveTheMenuBar) {
  COLORREF titleBackground = 0;
  // This runs once Alt+E has opened Edit. P is the mnemonic of Paste, so it chooses the item and
  // ends the loop.
  script({[&](HWND) {
    RECT window{};
    GetWindowRect(frame_, &window);
    const RECT edit = itemRect(bar_, 1);
    // Two pixels inside the title's corner there is background and no label, so the pixel shows
    // whether the title is highlighted.
    titleBackground = windowPixel(frame_, edit.left + 2 - window.left, edit.top + 2 - window.top);
    tap('P');
  }});
  // Alt stays down while E is tapped, which makes E a mnemonic of the bar. No TrackPopupMenu is
  // called: the menu loop starts when pumpUntil handles these keys.
  winport_inject_key(VK_MENU, TRUE, 0);
  tap('E');
  winport_inject_key(VK_MENU, FALSE, 0);
  ASSERT_TRUE(usertest::pumpUntil([&] { return !commands().empty(); }, 3000));
  EXPECT_EQ(commands(), std::vector<UINT>{CMD_PASTE});
  EXPECT_EQ(titleBackground, GetSysColor(COLOR_HIGHLIGHT));
  // Afterwards the bar is drawn plain again.
  RECT window{};
  GetWindowRect(frame_, &window);
  // The same point is read again after the loop, when it has to be back in the menu colour.
  const RECT edit = itemRect(bar_, 1);
  EXPECT_EQ(windowPixel(frame_, edit.left + 2 - window.left, edit.top + 2 - window.top), GetSysColor(COLOR_MENU));
}

TEST_F(MenuTest, AltOrF10AloneSelectsTheBarAndArrowsOpenPopups) {
  for (UINT key : {VK_MENU, VK_F10}) {
    // Without this, the command from the Alt round would end the wait of the F10 round at once.
    usertest::seen().clear();
    // At the first idle the bar is selected at its first title, so Right leads to Edit and Down
    // opens it. The second idle comes with that pop-up open, and Return takes Copy.
    script({[&](HWND) {
              tap(VK_RIGHT);  // Edit
              tap(VK_DOWN);   // opens Edit with Copy selected
            },
            [&](HWND) { tap(VK_RETURN); }});
    tap(key);
    ASSERT_TRUE(usertest::pumpUntil([&] { return !commands().empty(); }, 3000)) << key;
    EXPECT_EQ(commands(), std::vector<UINT>{CMD_COPY}) << key;
  }
}

TEST_F(MenuTest, PopupKeepsOutOfTheExcludedRectangle) {
  RECT placed{};
  script({[&](HWND popup) {
    GetWindowRect(popup, &placed);
    tap(VK_ESCAPE);
  }});
  // The point 100,100 lies inside the excluded rectangle, so the pop-up has to move. By default it
  // goes sideways and keeps its height: left becomes 300, the rectangle's right edge, and top
  // stays 100.
  TPMPARAMS params{sizeof params, RECT{90, 90, 300, 120}};
  TrackPopupMenuEx(file_, TPM_RETURNCMD, 100, 100, frame_, &params);
  EXPECT_EQ(placed.left, 300);  // beside the rectangle
  EXPECT_EQ(placed.top, 100);
  script({[&](HWND popup) {
    GetWindowRect(popup, &placed);
    tap(VK_ESCAPE);
  }});
  // TPM_VERTICAL prefers to keep the horizontal position, so the pop-up moves down to 120, the
  // rectangle's bottom, and left stays 100.
  TrackPopupMenuEx(file_, TPM_RETURNCMD | TPM_VERTICAL, 100, 100, frame_, &params);
  EXPECT_EQ(placed.left, 100);
  EXPECT_EQ(placed.top, 120);  // below it
}

TEST_F(MenuTest, MenuBreaksStartNewColumns) {
  HMENU popup = CreatePopupMenu();
  AppendMenuA(popup, MF_STRING, 1, "One");
  AppendMenuA(popup, MF_STRING, 2, "Two");
  AppendMenuA(popup, MF_STRING | MF_MENUBARBREAK, 3, "Three");
  AppendMenuA(popup, MF_STRING | MF_MENUBREAK, 4, "Four");
  RECT r[4]{};
  // Items have rectangles while the menu is shown, so they are read inside the step and compared
  // after the loop.
  script({[&](HWND) {
    for (UINT i = 0; i < 4; ++i) GetMenuItemRect(frame_, popup, i, &r[i]);
    tap(VK_ESCAPE);
  }});
  TrackPopupMenu(popup, TPM_RETURNCMD, 100, 100, 0, frame_, nullptr);
  EXPECT_EQ(r[1].left, r[0].left);
  EXPECT_EQ(r[1].top, r[0].bottom);
  EXPECT_EQ(r[2].top, r[0].top);     // a new column at the top
  EXPECT_GT(r[2].left, r[0].right);  // past the etched line
  EXPECT_EQ(r[3].top, r[0].top);
  // MF_MENUBREAK starts a column without a line, so Four begins exactly where Three ends.
  EXPECT_EQ(r[3].left, r[2].right);
  // Right moves across the columns at the same height.
  tap(VK_DOWN);
  // Down selects One in the first column; the first Right goes to Three and the second to Four, so
  // the result is 4. The earlier script is used up and adds nothing to this loop.
  tap(VK_RIGHT);
  tap(VK_RIGHT);
  tap(VK_RETURN);
  EXPECT_EQ(TrackPopupMenu(popup, TPM_RETURNCMD, 100, 100, 0, frame_, nullptr), 4);
  // This menu is attached to no window, so the test has to free it.
  DestroyMenu(popup);
}

TEST_F(MenuTest, OwnerDrawnItemsAreMeasuredAndDrawnByTheOwner) {
  HMENU popup = CreatePopupMenu();
  AppendMenuA(popup, MF_STRING, CMD_NEW, "&New");
  // With MF_OWNERDRAW the last argument is a value of the owner's and not a text. The 77 has to
  // come back as itemData in both WM_MEASUREITEM and WM_DRAWITEM.
  AppendMenuA(popup, MF_OWNERDRAW, CMD_OPEN, reinterpret_cast<LPCSTR>(static_cast<ULONG_PTR>(77)));
  ULONG_PTR measuredData = 0, drawnData = 0;
  // This takes the place of the fixture's handler, so it answers WM_ENTERIDLE itself; without its
  // Escape nothing here would steer the loop.
  usertest::handlers()[frame_] = [&](HWND, UINT msg, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
    if (msg == WM_MEASUREITEM) {
      auto *mis = reinterpret_cast<MEASUREITEMSTRUCT *>(lParam);
      measuredData = mis->itemData;
      mis->itemWidth = 120;
      mis->itemHeight = 30;
      return TRUE;
    }
    if (msg == WM_DRAWITEM) {
      const auto *dis = reinterpret_cast<const DRAWITEMSTRUCT *>(lParam);
      drawnData = dis->itemData;
      usertest::fillRect(dis->hDC, dis->rcItem, usertest::kRed);
      return TRUE;
    }
    if (msg == WM_ENTERIDLE && wParam == MSGF_MENU) {
      const HWND window = reinterpret_cast<HWND>(lParam);
      RECT item{}, frame{};
      EXPECT_TRUE(GetMenuItemRect(frame_, popup, 1, &item));
      GetWindowRect(window, &frame);
      EXPECT_EQ(item.bottom - item.top, 30);
      // The height is taken as measured, but the item may be wider than the 120 asked for, so the
      // width has just a lower bound.
      EXPECT_GE(item.right - item.left, 120);
      EXPECT_EQ(
          windowPixel(window, (item.left + item.right) / 2 - frame.left, (item.top + item.bottom) / 2 - frame.top),
          usertest::kRed);
      tap(VK_ESCAPE);
      return 0;
    }
    return std::nullopt;
  };
  TrackPopupMenu(popup, TPM_RETURNCMD, 100, 100, 0, frame_, nullptr);
  EXPECT_EQ(measuredData, 77u);
  EXPECT_EQ(drawnData, 77u);
  DestroyMenu(popup);
}

TEST_F(MenuTest, MouseOnTheBarOpensAndFollows) {
  // By the first idle the click on the first title, injected below, has opened File. Moving to the
  // third title then switches pop-ups without another click, and the second step clicks the first
  // item there.
  script({[&](HWND) { winport_inject_mouse_move(centre(itemRect(bar_, 2)).x, centre(itemRect(bar_, 2)).y, 0); },
          [&](HWND) { clickAt(centre(itemRect(GetSubMenu(bar_, 2), 0))); }});
  clickAt(centre(itemRect(bar_, 0)));
  // The click is merely queued before this; the bar's loop, both steps and the posted command take
  // place while pumpUntil runs.
  ASSERT_TRUE(usertest::pumpUntil([&] { return !commands().empty(); }, 3000));
  EXPECT_EQ(commands(), std::vector<UINT>{CMD_ABOUT});
}

TEST_F(MenuTest, BarTitlesAreDrawnInTheFrame) {
  RECT window{};
  GetWindowRect(frame_, &window);
  const RECT file = itemRect(bar_, 0);
  EXPECT_GT(file.right - file.left, 10);
  int ink = 0;
  for (int x = file.left; x < file.right; ++x)
    for (int y = file.top; y < file.bottom; ++y)
      if (windowPixel(frame_, x - window.left, y - window.top) == GetSysColor(COLOR_MENUTEXT)) ++ink;
  EXPECT_GT(ink, 10);
  // Without a bar the client area grows by the bar's height.
  RECT before{}, after{};
  GetClientRect(frame_, &before);
  ASSERT_TRUE(SetMenu(frame_, nullptr));
  GetClientRect(frame_, &after);
  // A client rectangle starts at 0,0, so the difference of the bottoms is the gain in height.
  EXPECT_EQ(after.bottom - before.bottom, GetSystemMetrics(SM_CYMENU));
  // A window destroys its menu just when it is attached, so the bar goes back for TearDown to free
  // with the frame.
  ASSERT_TRUE(SetMenu(frame_, bar_));
}

// DrawMenuBar paints the bar again when what the bar shows changed, and leaves it as it is otherwise: the states of
// the items in its pop-ups do not show on the bar.
TEST_F(MenuTest, DrawMenuBarPaintsTheBarWhenWhatItShowsChanged) {
  RECT window{};
  GetWindowRect(frame_, &window);
  const RECT edit = itemRect(bar_, 1);
  // Fills the Edit title with red, a mark that vanishes if the bar is painted again and stays
  // whole if it is not.
  const auto scribble = [&] {
    HDC dc = GetWindowDC(frame_);
    usertest::fillRect(
        dc, RECT{edit.left - window.left, edit.top - window.top, edit.right - window.left, edit.bottom - window.top},
        usertest::kRed);
    ReleaseDC(frame_, dc);
  };
  const int area = (edit.right - edit.left) * (edit.bottom - edit.top);
  scribble();
  // Both changes are to items inside pop-ups, so the red has to cover the full area after
  // DrawMenuBar.
  EnableMenuItem(bar_, CMD_COPY, MF_BYCOMMAND | MF_GRAYED);
  CheckMenuItem(bar_, CMD_LOG, MF_BYCOMMAND | MF_CHECKED);
  EXPECT_TRUE(DrawMenuBar(frame_));
  EXPECT_EQ(countColour(frame_, edit, usertest::kRed), area);

  // Greying the Edit title itself does show on the bar, so the red must be gone.
  EnableMenuItem(bar_, 1, MF_BYPOSITION | MF_GRAYED);
  EXPECT_TRUE(DrawMenuBar(frame_));
  EXPECT_EQ(countColour(frame_, edit, usertest::kRed), 0);
  EXPECT_EQ(countColour(frame_, edit, GetSysColor(COLOR_MENUTEXT)), 0);  // greyed

  scribble();
  EnableMenuItem(bar_, 1, MF_BYPOSITION | MF_ENABLED);
  // Just the underlined letter moves from E to d, so the title keeps its width and the rectangle
  // measured at the start still fits.
  ASSERT_TRUE(ModifyMenuA(bar_, 1, MF_BYPOSITION | MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(edit_), "E&dit"));
  EXPECT_TRUE(DrawMenuBar(frame_));
  EXPECT_EQ(countColour(frame_, edit, usertest::kRed), 0);
  EXPECT_GT(countColour(frame_, edit, GetSysColor(COLOR_MENUTEXT)), 10);
}

}  // namespace
