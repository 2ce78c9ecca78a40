// Icon statics and icon buttons: the icon they are given, drawn at its own size, read back from their surfaces.
#include "dialog_fixture.h"
#include "dialog_tests.h"

using namespace dlgtest;

namespace {

class IconControls : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    parent_ = usertest::makeTop("icons", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    // The 16 by 16 image: red, its left column transparent.
    icon_ = static_cast<HICON>(LoadImageA(GetModuleHandleA(nullptr), "APP_ICON", IMAGE_ICON, 16, 16, 0));
    ASSERT_NE(icon_, nullptr);
  }
  void TearDown() override {
    if (icon_) DestroyIcon(icon_);
    DialogTest::TearDown();
  }
  HWND make(const char *cls, DWORD style, RECT r) {
    return CreateWindowExA(0, cls, "", WS_CHILD | WS_VISIBLE | style, r.left, r.top, r.right - r.left, r.bottom - r.top,
                           parent_, reinterpret_cast<HMENU>(300), nullptr, nullptr);
  }
  HWND parent_ = nullptr;
  HICON icon_ = nullptr;
};

constexpr COLORREF kRed = RGB(255, 0, 0);

TEST_F(IconControls, TemplateIconStaticLoadsTheIconItsTextNames) {
  HWND dlg = CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_ICON), parent_, recordingProc, 0);
  ASSERT_NE(dlg, nullptr);
  HWND named = GetDlgItem(dlg, IDC_ICONSTATIC), missing = GetDlgItem(dlg, IDC_ICONSTATIC2);
  ASSERT_TRUE(named && missing);
  EXPECT_NE(SendMessageA(named, STM_GETICON, 0, 0), 0);
  EXPECT_EQ(SendMessageA(missing, STM_GETICON, 0, 0), 0);
  // The control takes the icon's size, and shows the icon's image of the system size (the blue one).
  RECT r{};
  GetClientRect(named, &r);
  EXPECT_EQ(r.right, GetSystemMetrics(SM_CXICON));
  EXPECT_EQ(r.bottom, GetSystemMetrics(SM_CYICON));
  ShowWindow(dlg, SW_SHOW);
  UpdateWindow(dlg);
  UpdateWindow(named);
  EXPECT_EQ(pixel(named, r.right / 2, r.bottom / 2), RGB(0, 0, 255));
  DestroyWindow(dlg);
}

TEST_F(IconControls, IconStaticDrawsItsIcon) {
  HWND plain = make(WC_STATICA, SS_ICON, RECT{10, 10, 50, 50});
  HWND centred = make(WC_STATICA, SS_ICON | SS_CENTERIMAGE, RECT{60, 10, 100, 50});
  EXPECT_EQ(SendMessageA(plain, STM_SETICON, reinterpret_cast<WPARAM>(icon_), 0), 0);
  EXPECT_EQ(SendMessageA(centred, STM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon_)), 0);
  EXPECT_EQ(SendMessageA(plain, STM_GETICON, 0, 0), reinterpret_cast<LRESULT>(icon_));
  EXPECT_EQ(SendMessageA(centred, STM_GETIMAGE, IMAGE_ICON, 0), reinterpret_cast<LRESULT>(icon_));
  UpdateWindow(plain);
  UpdateWindow(centred);
  // At the top left: the transparent column shows the background, the rest is red up to 16 pixels.
  EXPECT_NE(pixel(plain, 0, 5), kRed);
  EXPECT_EQ(pixel(plain, 1, 0), kRed);
  EXPECT_EQ(pixel(plain, 15, 15), kRed);
  EXPECT_NE(pixel(plain, 16, 15), kRed);
  EXPECT_NE(pixel(plain, 15, 16), kRed);
  // Centred in 40 by 40: from 12 to 27.
  EXPECT_NE(pixel(centred, 11, 20), kRed);
  EXPECT_NE(pixel(centred, 12, 20), kRed);  // the transparent column
  EXPECT_EQ(pixel(centred, 13, 12), kRed);
  EXPECT_EQ(pixel(centred, 27, 27), kRed);
  EXPECT_NE(pixel(centred, 28, 27), kRed);
}

TEST_F(IconControls, IconButtonDrawsItsIconInsteadOfItsText) {
  HWND button = make(WC_BUTTONA, BS_PUSHBUTTON | BS_ICON, RECT{10, 60, 50, 100});
  UpdateWindow(button);
  EXPECT_NE(pixel(button, 20, 20), kRed);  // no icon yet
  EXPECT_EQ(SendMessageA(button, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon_)), 0);
  EXPECT_EQ(SendMessageA(button, BM_GETIMAGE, IMAGE_ICON, 0), reinterpret_cast<LRESULT>(icon_));
  EXPECT_EQ(SendMessageA(button, BM_GETIMAGE, IMAGE_BITMAP, 0), 0);
  UpdateWindow(button);
  EXPECT_EQ(pixel(button, 20, 20), kRed);
  EXPECT_EQ(pixel(button, 13, 13), kRed);
  EXPECT_NE(pixel(button, 12, 20), kRed);  // the transparent column
  EXPECT_NE(pixel(button, 28, 20), kRed);
}

}  // namespace
