// The standard controls in a dialog: one of each driven end to end through the automation hook, the owner-drawn
// list with item data, the scroll bar control, and the pixels of the drawn dialog.
#include <algorithm>
#include <string>

#include "dialog_fixture.h"

using namespace dlgtest;

namespace {

class Controls : public DialogTest {};

HINSTANCE self() { return GetModuleHandleA(nullptr); }

void click(POINT screen) {
  winport_inject_mouse_move(screen.x, screen.y, 0);
  winport_inject_mouse_button(WINPORT_BUTTON_LEFT, TRUE, 0);
  winport_inject_mouse_button(WINPORT_BUTTON_LEFT, FALSE, 0);
}

// The hook fills the dialog through ordinary messages and presses OK; the procedure sees the notifications in
// order and reads the values back before ending with them.
TEST_F(Controls, DialogOfEveryControlDrivenThroughTheHook) {
  struct Values {
    char name[32] = "";
    UINT check = 0, radio2 = 0;
    LRESULT selected = LB_ERR;
    int scroll = -1;
    char colour[16] = "";
    int spin = -1;
  } values;
  std::vector<std::string> spinLog;
  handler = [&](HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) -> std::optional<INT_PTR> {
    switch (msg) {
      case WM_INITDIALOG:
        for (const char *s : {"gamma", "alpha", "beta"})
          SendDlgItemMessageA(dlg, IDC_LIST, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
        for (const char *s : {"red", "green", "blue"})
          SendDlgItemMessageA(dlg, IDC_COMBO, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
        SendDlgItemMessageA(dlg, IDC_SPIN, UDM_SETRANGE, 0, MAKELONG(10, 0));
        SendDlgItemMessageA(dlg, IDC_SPIN, UDM_SETPOS, 0, 3);
        SetScrollRange(GetDlgItem(dlg, IDC_SCROLL), SB_CTL, 0, 100, FALSE);
        return TRUE;
      case WM_NOTIFY:
        if (reinterpret_cast<const NMHDR *>(lParam)->code == UDN_DELTAPOS) spinLog.push_back("delta");
        return std::nullopt;
      case WM_VSCROLL:
        spinLog.push_back("vscroll " + std::to_string(LOWORD(wParam)) + " " + std::to_string(HIWORD(wParam)));
        return TRUE;
      case WM_HSCROLL:
        if (LOWORD(wParam) == SB_LINERIGHT)
          SetScrollPos(reinterpret_cast<HWND>(lParam), SB_CTL, GetScrollPos(reinterpret_cast<HWND>(lParam), SB_CTL) + 5,
                       TRUE);
        return TRUE;
      case WM_COMMAND:
        if (LOWORD(wParam) != IDOK) return std::nullopt;
        GetDlgItemTextA(dlg, IDC_EDIT, values.name, sizeof values.name);
        values.check = IsDlgButtonChecked(dlg, IDC_CHECK);
        values.radio2 = IsDlgButtonChecked(dlg, IDC_RADIO2);
        values.selected = SendDlgItemMessageA(dlg, IDC_LIST, LB_GETSELCOUNT, 0, 0);
        values.scroll = GetScrollPos(GetDlgItem(dlg, IDC_SCROLL), SB_CTL);
        GetDlgItemTextA(dlg, IDC_COMBO, values.colour, sizeof values.colour);
        values.spin = GetDlgItemInt(dlg, IDC_EDIT2, nullptr, TRUE);
        EndDialog(dlg, 77);
        return TRUE;
      default: return std::nullopt;
    }
  };
  onOpen = [](HWND dlg) {
    SetDlgItemTextA(dlg, IDC_EDIT, "Ada");
    SendDlgItemMessageA(dlg, IDC_CHECK, BM_CLICK, 0, 0);
    SendDlgItemMessageA(dlg, IDC_RADIO2, BM_CLICK, 0, 0);
    HWND list = GetDlgItem(dlg, IDC_LIST);
    RECT item;
    SendMessageA(list, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&item));
    SendMessageA(list, WM_LBUTTONDOWN, 0, MAKELPARAM(item.left + 2, item.top + 1));
    SendMessageA(list, WM_LBUTTONUP, 0, MAKELPARAM(item.left + 2, item.top + 1));
    HWND bar = GetDlgItem(dlg, IDC_SCROLL);
    RECT r;
    GetClientRect(bar, &r);
    SendMessageA(bar, WM_LBUTTONDOWN, 0, MAKELPARAM(r.right - 2, r.bottom / 2));  // the right arrow
    HWND spin = GetDlgItem(dlg, IDC_SPIN);
    SendMessageA(spin, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 1));  // the up arrow
    SendMessageA(spin, WM_LBUTTONUP, 0, MAKELPARAM(2, 1));
  };
  // Once the dialog shows, the combo is used with the mouse: a click drops its list, a click on the third item
  // ("red" of the sorted list) chooses it; then OK.
  int step = 0;
  onIdle = [&](HWND dlg) {
    HWND combo = GetDlgItem(dlg, IDC_COMBO);
    RECT r;
    GetWindowRect(combo, &r);
    const int item = static_cast<int>(SendMessageA(combo, CB_GETITEMHEIGHT, 0, 0));
    switch (step++) {
      case 0: click(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}); return TRUE;
      case 1:
        EXPECT_TRUE(SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0));
        click(POINT{(r.left + r.right) / 2, r.bottom + 1 + item * 2 + item / 2});
        return TRUE;
      case 2: SendDlgItemMessageA(dlg, IDOK, BM_CLICK, 0, 0); return TRUE;
      default: ADD_FAILURE() << "the dialog did not end"; return FALSE;
    }
  };
  EXPECT_EQ(DialogBoxParamA(self(), MAKEINTRESOURCEA(IDD_ALL), nullptr, recordingProc, 0), 77);
  EXPECT_STREQ(values.name, "Ada");
  EXPECT_EQ(values.check, static_cast<UINT>(BST_CHECKED));
  EXPECT_EQ(values.radio2, static_cast<UINT>(BST_CHECKED));
  EXPECT_EQ(values.selected, 1);
  EXPECT_EQ(values.scroll, 5);
  EXPECT_STREQ(values.colour, "red");
  EXPECT_EQ(values.spin, 4);
  EXPECT_EQ(spinLog, (std::vector<std::string>{"delta", "vscroll 4 4", "vscroll 8 4"}));
  // The buddy's text was written when the dialog set the position and again when the arrow stepped it.
  EXPECT_EQ(commandsFrom(IDC_EDIT2), (std::vector<WORD>{EN_UPDATE, EN_CHANGE, EN_UPDATE, EN_CHANGE}));
  // The click in the list takes the focus from the edit; the list loses it as the dialog goes.
  EXPECT_EQ(commandsFrom(IDC_EDIT), (std::vector<WORD>{EN_SETFOCUS, EN_UPDATE, EN_CHANGE, EN_KILLFOCUS}));
  EXPECT_EQ(commandsFrom(IDC_CHECK), (std::vector<WORD>{BN_CLICKED}));
  EXPECT_EQ(commandsFrom(IDC_LIST), (std::vector<WORD>{LBN_SETFOCUS, LBN_SELCHANGE, LBN_KILLFOCUS}));
  EXPECT_EQ(commandsFrom(IDC_COMBO),
            (std::vector<WORD>{CBN_SETFOCUS, CBN_DROPDOWN, CBN_SELENDOK, CBN_CLOSEUP, CBN_SELCHANGE, CBN_KILLFOCUS}));
  EXPECT_EQ(commandsFrom(IDOK), (std::vector<WORD>{BN_CLICKED}));
  EXPECT_EQ(events, (std::vector<UINT>{WINPORT_DIALOG_OPENED, WINPORT_DIALOG_IDLE, WINPORT_DIALOG_IDLE,
                                       WINPORT_DIALOG_IDLE, WINPORT_DIALOG_CLOSED}));
}

TEST_F(Controls, OwnerDrawnListWithItemData) {
  struct Drawn {
    UINT id;
    ULONG_PTR data;
    UINT state;
  };
  std::vector<Drawn> drawn;
  std::vector<ULONG_PTR> deleted;
  UINT measured = 0;
  handler = [&](HWND, UINT msg, WPARAM, LPARAM lParam) -> std::optional<INT_PTR> {
    if (msg == WM_MEASUREITEM) {
      auto *mis = reinterpret_cast<MEASUREITEMSTRUCT *>(lParam);
      measured = mis->CtlType;
      mis->itemHeight = 28;
      return TRUE;
    }
    if (msg == WM_DRAWITEM) {
      const auto *dis = reinterpret_cast<const DRAWITEMSTRUCT *>(lParam);
      EXPECT_EQ(dis->CtlType, static_cast<UINT>(ODT_LISTBOX));
      EXPECT_EQ(dis->rcItem.bottom - dis->rcItem.top, 28);
      FillRect(dis->hDC, &dis->rcItem,
               GetSysColorBrush(dis->itemState & ODS_SELECTED ? COLOR_HIGHLIGHT : COLOR_WINDOW));
      drawn.push_back(Drawn{dis->itemID, dis->itemData, dis->itemState});
      return TRUE;
    }
    if (msg == WM_DELETEITEM) {
      deleted.push_back(reinterpret_cast<const DELETEITEMSTRUCT *>(lParam)->itemData);
      return TRUE;
    }
    return std::nullopt;
  };
  HWND dlg = CreateDialogParamA(self(), MAKEINTRESOURCEA(IDD_OWNERDRAW), nullptr, recordingProc, 0);
  ASSERT_NE(dlg, nullptr);
  EXPECT_EQ(measured, static_cast<UINT>(ODT_LISTBOX));
  HWND list = GetDlgItem(dlg, IDC_LIST);
  for (int i = 0; i < 3; ++i) {
    const LRESULT index = SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("item"));
    SendMessageA(list, LB_SETITEMDATA, static_cast<WPARAM>(index), 1000 + i);
  }
  EXPECT_EQ(SendMessageA(list, LB_GETITEMDATA, 2, 0), 1002);
  EXPECT_EQ(SendMessageA(list, LB_GETITEMHEIGHT, 0, 0), 28);
  EXPECT_EQ(SendMessageA(list, LB_GETITEMDATA, 7, 0), LB_ERR);
  SendMessageA(list, LB_SETCURSEL, 1, 0);
  ShowWindow(dlg, SW_SHOW);
  UpdateWindow(dlg);
  ASSERT_GE(drawn.size(), 3u);
  for (const Drawn &d : drawn) {
    EXPECT_EQ(d.data, 1000 + d.id);
    EXPECT_EQ((d.state & ODS_SELECTED) != 0, d.id == 1u);
  }
  // The selected item shows in the highlight colour the owner drew.
  RECT item;
  SendMessageA(list, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&item));
  EXPECT_EQ(pixel(list, item.left + 5, item.top + 5), GetSysColor(COLOR_HIGHLIGHT));
  EXPECT_EQ(pixel(list, item.left + 5, item.top - 5), GetSysColor(COLOR_WINDOW));
  SendMessageA(list, LB_DELETESTRING, 0, 0);
  EXPECT_EQ(deleted, (std::vector<ULONG_PTR>{1000}));
  DestroyWindow(dlg);
  EXPECT_EQ(deleted, (std::vector<ULONG_PTR>{1000, 1001, 1002}));
}

TEST_F(Controls, ListBoxSelectionModes) {
  HWND dlg = CreateDialogParamA(self(), MAKEINTRESOURCEA(IDD_NAV), nullptr, recordingProc, 0);
  const struct {
    DWORD style;
    LRESULT count;  // LB_GETSELCOUNT after selecting items 0 and 2
  } cases[] = {{LBS_SORT, LB_ERR}, {LBS_MULTIPLESEL, 2}, {LBS_EXTENDEDSEL | LBS_SORT, 2}};
  for (const auto &c : cases) {
    HWND list = CreateWindowExA(0, "ListBox", "", WS_CHILD | WS_VISIBLE | c.style, 0, 0, 100, 100, dlg,
                                reinterpret_cast<HMENU>(900), nullptr, nullptr);
    for (const char *s : {"pear", "Apple", "fig"}) SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
    char text[16];
    SendMessageA(list, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(text));
    EXPECT_STREQ(text, (c.style & LBS_SORT) ? "Apple" : "pear");
    EXPECT_EQ(SendMessageA(list, LB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("FI")),
              (c.style & LBS_SORT) ? 1 : 2);
    SendMessageA(list, LB_SETSEL, TRUE, 0);
    SendMessageA(list, LB_SETSEL, TRUE, 2);
    EXPECT_EQ(SendMessageA(list, LB_GETSELCOUNT, 0, 0), c.count);
    if (c.count == 2) {
      int items[4] = {};
      EXPECT_EQ(SendMessageA(list, LB_GETSELITEMS, 4, reinterpret_cast<LPARAM>(items)), 2);
      EXPECT_EQ(items[0], 0);
      EXPECT_EQ(items[1], 2);
      EXPECT_EQ(SendMessageA(list, LB_SETCURSEL, 1, 0), LB_ERR);
    } else {
      EXPECT_EQ(SendMessageA(list, LB_SETCURSEL, 2, 0), 2);
      EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), 2);
      EXPECT_EQ(SendMessageA(list, LB_SETCURSEL, 9, 0), LB_ERR);
      EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), LB_ERR);
    }
    DestroyWindow(list);
  }
  DestroyWindow(dlg);
}

// A list shows whole items: its height drops to a whole number of items when it is made, sized or given a font or
// an item height, unless it is made with LBS_NOINTEGRALHEIGHT.
TEST_F(Controls, AListShowsWholeItemsUnlessToldOtherwise) {
  HWND dlg = CreateDialogParamA(self(), MAKEINTRESOURCEA(IDD_NAV), nullptr, recordingProc, 0);
  HFONT big = CreateFontA(-23, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
  for (const DWORD style : {DWORD{0}, DWORD{LBS_NOINTEGRALHEIGHT}}) {
    SCOPED_TRACE(style);
    HWND list = CreateWindowExA(0, "ListBox", "", WS_CHILD | WS_VISIBLE | WS_BORDER | style, 0, 0, 100, 101, dlg,
                                reinterpret_cast<HMENU>(900), nullptr, nullptr);
    const auto clientHeight = [list] {
      RECT r{};
      GetClientRect(list, &r);
      return static_cast<int>(r.bottom);
    };
    const auto itemHeight = [list] { return static_cast<int>(SendMessageA(list, LB_GETITEMHEIGHT, 0, 0)); };
    const int madeHeight = clientHeight();
    for (const int asked : {0, 77, 140, 28}) {
      if (asked == 77) SetWindowPos(list, nullptr, 0, 0, 100, asked, SWP_NOMOVE | SWP_NOZORDER);
      if (asked == 140) {
        SendMessageA(list, WM_SETFONT, reinterpret_cast<WPARAM>(big), TRUE);
        SetWindowPos(list, nullptr, 0, 0, 100, asked, SWP_NOMOVE | SWP_NOZORDER);
      }
      if (asked == 28) SendMessageA(list, LB_SETITEMHEIGHT, 0, asked);  // as an owner-drawn list's owner does
      ASSERT_GT(itemHeight(), 0);
      if (style == 0) {
        EXPECT_EQ(clientHeight() % itemHeight(), 0) << clientHeight() << " for items of " << itemHeight();
        EXPECT_GE(clientHeight(), itemHeight());
      } else if (asked == 0) {
        EXPECT_EQ(madeHeight, clientHeight());
      }
    }
    if (style != 0) {
      RECT window{};
      GetWindowRect(list, &window);
      EXPECT_EQ(window.bottom - window.top, 140);  // left as asked
    }
    DestroyWindow(list);
  }
  DeleteObject(big);
  DestroyWindow(dlg);
}

// The scroll bar control reports clicks to its parent and moves only when told; a dragged thumb reports
// SB_THUMBTRACK and ends with SB_THUMBPOSITION.
TEST_F(Controls, ScrollBarControl) {
  std::vector<std::pair<WORD, WORD>> codes;
  handler = [&](HWND, UINT msg, WPARAM wParam, LPARAM) -> std::optional<INT_PTR> {
    if (msg == WM_HSCROLL) codes.emplace_back(LOWORD(wParam), HIWORD(wParam));
    return std::nullopt;
  };
  HWND dlg = CreateDialogParamA(self(), MAKEINTRESOURCEA(IDD_ALL), nullptr, recordingProc, 0);
  ASSERT_NE(dlg, nullptr);
  HWND bar = GetDlgItem(dlg, IDC_SCROLL);
  SCROLLINFO info{sizeof info, SIF_ALL, 0, 100, 10, 200, 0};
  EXPECT_EQ(SetScrollInfo(bar, SB_CTL, &info, TRUE), 91);  // clamped to max - page + 1
  int min = -1, max = -1;
  EXPECT_TRUE(GetScrollRange(bar, SB_CTL, &min, &max));
  EXPECT_EQ(max, 100);
  EXPECT_EQ(SetScrollPos(bar, SB_CTL, 40, TRUE), 91);
  RECT r;
  GetClientRect(bar, &r);
  SendMessageA(bar, WM_LBUTTONDOWN, 0, MAKELPARAM(1, r.bottom / 2));
  EXPECT_EQ(codes, (std::vector<std::pair<WORD, WORD>>{{SB_LINELEFT, 0}, {SB_ENDSCROLL, 0}}));
  EXPECT_EQ(GetScrollPos(bar, SB_CTL), 40);
  codes.clear();
  // The thumb: find its highlighted left edge between the arrows, then drag it right.
  int thumb = -1;
  ShowWindow(dlg, SW_SHOW);
  UpdateWindow(dlg);
  for (int x = r.bottom + 1; x < r.right - r.bottom && thumb < 0; ++x)
    if (pixel(bar, x, r.bottom / 2) == GetSysColor(COLOR_BTNHIGHLIGHT)) thumb = x + 3;
  ASSERT_GT(thumb, 0);
  SendMessageA(bar, WM_LBUTTONDOWN, 0, MAKELPARAM(thumb, r.bottom / 2));
  SendMessageA(bar, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(thumb + 20, r.bottom / 2));
  SendMessageA(bar, WM_LBUTTONUP, 0, MAKELPARAM(thumb + 20, r.bottom / 2));
  ASSERT_EQ(codes.size(), 3u);
  EXPECT_EQ(codes[0].first, SB_THUMBTRACK);
  EXPECT_GT(codes[0].second, 40);
  EXPECT_EQ(codes[1], std::make_pair(static_cast<WORD>(SB_THUMBPOSITION), codes[0].second));
  EXPECT_EQ(codes[2].first, SB_ENDSCROLL);
  SetLastError(0);
  EXPECT_FALSE(GetScrollInfo(dlg, 7, &info));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  EXPECT_FALSE(SetScrollRange(bar, SB_CTL, 10, 5, FALSE));
  DestroyWindow(dlg);
}

// A drawn dialog shows each control where its template puts it: the default button's black frame, the check
// box's white square, the edit's white field and the frame static's black outline.
TEST_F(Controls, DrawnDialogShowsControlsWhereTheTemplatePutsThem) {
  HWND dlg = CreateDialogParamA(self(), MAKEINTRESOURCEA(IDD_ALL), nullptr, recordingProc, 0);
  ASSERT_NE(dlg, nullptr);
  ShowWindow(dlg, SW_SHOW);
  UpdateWindow(dlg);
  auto at = [&](RECT dlu) {
    MapDialogRect(dlg, &dlu);
    return dlu;
  };
  const COLORREF face = GetSysColor(COLOR_BTNFACE), black = RGB(0, 0, 0), white = GetSysColor(COLOR_WINDOW);
  // The dialog background around the controls.
  EXPECT_EQ(pixel(dlg, 2, 2), face);
  const RECT ok = at(RECT{110, 140, 160, 154});
  EXPECT_EQ(pixel(dlg, ok.left, (ok.top + ok.bottom) / 2), black);  // the default button's frame
  EXPECT_EQ(pixel(dlg, ok.left - 1, (ok.top + ok.bottom) / 2), face);
  const RECT cancel = at(RECT{165, 140, 215, 154});
  EXPECT_EQ(pixel(dlg, cancel.left, (cancel.top + cancel.bottom) / 2), GetSysColor(COLOR_BTNHIGHLIGHT));
  const RECT edit = at(RECT{50, 4, 150, 16});
  EXPECT_EQ(pixel(dlg, edit.right - 3, (edit.top + edit.bottom) / 2), white);
  EXPECT_EQ(pixel(dlg, edit.right + 1, (edit.top + edit.bottom) / 2), face);
  const RECT check = at(RECT{5, 22, 65, 32});
  const int boxTop = check.top + (check.bottom - check.top - 13) / 2;
  EXPECT_EQ(pixel(dlg, check.left + 6, boxTop + 3), white);
  const RECT frame = at(RECT{150, 100, 180, 120});
  EXPECT_EQ(pixel(dlg, frame.left, frame.top + 5), black);
  EXPECT_EQ(pixel(dlg, frame.left + 5, frame.top + 5), face);  // a frame static leaves its inside alone
  // The combo's white field and, at its right end, the face of its drop button.
  const RECT combo = at(RECT{100, 60, 180, 60});
  const int fieldBottom = rectInParent(GetDlgItem(dlg, IDC_COMBO)).bottom;
  EXPECT_EQ(pixel(dlg, combo.left + 4, (combo.top + fieldBottom) / 2), white);
  EXPECT_EQ(pixel(dlg, combo.right - 6, combo.top + 5), face);
  EXPECT_EQ(pixel(dlg, combo.left + 4, fieldBottom + 2), face);  // no list under a closed drop-down
  // The up-down control stands inside the right end of its buddy edit, its up arrow raised.
  const RECT spin = rectInParent(GetDlgItem(dlg, IDC_SPIN)), buddy = at(RECT{5, 118, 55, 130});
  EXPECT_EQ(spin.right, buddy.right);
  EXPECT_EQ(spin.top, buddy.top);
  EXPECT_EQ(rectInParent(GetDlgItem(dlg, IDC_EDIT2)).right, spin.left);
  EXPECT_EQ(pixel(dlg, spin.left, spin.top), GetSysColor(COLOR_BTNHIGHLIGHT));
  EXPECT_EQ(pixel(dlg, spin.left + 2, spin.top + 2), face);
  // The list stands at its template's corner and width; its height is a whole number of items, at most the template's.
  const RECT list = at(RECT{5, 52, 85, 92}), shown = rectInParent(GetDlgItem(dlg, IDC_LIST));
  EXPECT_EQ(shown.left, list.left);
  EXPECT_EQ(shown.top, list.top);
  EXPECT_EQ(shown.right, list.right);
  EXPECT_LE(shown.bottom, list.bottom);
  EXPECT_EQ(pixel(dlg, shown.left + 5, shown.bottom - 3), white);
  DestroyWindow(dlg);
}

}  // namespace
