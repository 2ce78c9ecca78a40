// The font dialog driven through the dialog hook: the caller's font shown, a family, style, size and effects
// chosen and returned in the record; size limits, Cancel and bad records.
#include <cstring>

#include "comdlg_fixture.h"

using namespace cdtest;

namespace {

// Starts from a known font, 12 point bold underlined, so that the tests can tell what the dialog
// showed from what it changed. lf_ and style_ are both read and written through the record.
class FontDialogTest : public CommonDialogTest {
 protected:
  void SetUp() override {
    CommonDialogTest::SetUp();
    HDC screen = GetDC(nullptr);
    dpi_ = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    cf_.lStructSize = sizeof cf_;
    cf_.hwndOwner = usertest::makeTop("Owner");
    cf_.lpLogFont = &lf_;
    cf_.Flags = CF_SCREENFONTS | CF_EFFECTS | CF_INITTOLOGFONTSTRUCT | CF_USESTYLE;
    cf_.lpszStyle = style_;
    // A negative height means the character height in pixels. Adding 36, half of 72, rounds: at 96
    // dpi 12 points give (1152 + 36) / 72 = 16, so -16.
    lf_.lfHeight = -(12 * dpi_ + 36) / 72;
    lf_.lfWeight = FW_BOLD;
    lf_.lfUnderline = 1;
  }
  // CB_SETCURSEL sends no notice, so CBN_SELCHANGE is sent by hand for the dialog to take up the
  // choice.
  static void pick(HWND dlg, int id, int index) {
    SendDlgItemMessageA(dlg, id, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    SendMessageA(dlg, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(GetDlgItem(dlg, id)));
  }
  // CB_GETLBTEXT takes no buffer size, so an item must fit into 64 bytes; with a bad index the
  // text stays empty.
  static std::string item(HWND dlg, int id, int index) {
    char text[64] = "";
    SendDlgItemMessageA(dlg, id, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
    return text;
  }
  int dpi_ = 96;
  CHOOSEFONTA cf_{};
  LOGFONTA lf_{};
  char style_[32] = "";
};

TEST_F(FontDialogTest, TheChosenFontFillsTheRecord) {
  std::string shownStyle, shownSize, face;
  bool underlined = false;
  LOGFONTA asked{};
  answers.push_back(
      {cmb3, [&](HWND dlg) {
         shownStyle = item(dlg, cmb2, static_cast<int>(SendDlgItemMessageA(dlg, cmb2, CB_GETCURSEL, 0, 0)));
         shownSize = item(dlg, cmb3, static_cast<int>(SendDlgItemMessageA(dlg, cmb3, CB_GETCURSEL, 0, 0)));
         underlined = IsDlgButtonChecked(dlg, chx2) == BST_CHECKED;
         ASSERT_GT(SendDlgItemMessageA(dlg, cmb1, CB_GETCOUNT, 0, 0), 0);
         // The first family listed, whichever it is, so the test needs no particular font
         // installed.
         face = item(dlg, cmb1, 0);
         pick(dlg, cmb1, 0);
         pick(dlg, cmb2, 1);  // Italic
         // Finds the item by how it begins and sends no CBN_SELCHANGE, so the dialog has to read
         // the size when it is asked for the font.
         SendDlgItemMessageA(dlg, cmb3, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("24"));
         click(dlg, chx1);     // strike-out on
         click(dlg, chx2);     // underline off
         pick(dlg, cmb4, 12);  // Blue
         // Asks for the current choice while the dialog is still open; it must equal what OK
         // returns.
         SendMessageA(dlg, WM_CHOOSEFONT_GETLOGFONT, 0, reinterpret_cast<LPARAM>(&asked));
         click(dlg, IDOK);
       }});
  ASSERT_TRUE(ChooseFontA(&cf_));
  EXPECT_EQ(shownStyle, "Bold");
  EXPECT_EQ(shownSize, "12");
  EXPECT_TRUE(underlined);
  EXPECT_EQ(std::string(lf_.lfFaceName), face);
  // The rounding of SetUp: at 96 dpi (2304 + 36) / 72 gives 32.
  EXPECT_EQ(lf_.lfHeight, -(24 * dpi_ + 36) / 72);
  EXPECT_EQ(lf_.lfWeight, FW_NORMAL);
  EXPECT_EQ(lf_.lfItalic, 1);
  EXPECT_EQ(lf_.lfStrikeOut, 1);
  EXPECT_EQ(lf_.lfUnderline, 0);
  // In tenths of a point, so 24 points are 240.
  EXPECT_EQ(cf_.iPointSize, 240);
  EXPECT_EQ(cf_.rgbColors, RGB(0, 0, 255));
  // Italic adds its own bit to the regular weight and does not replace it.
  EXPECT_EQ(cf_.nFontType, SCREEN_FONTTYPE | REGULAR_FONTTYPE | ITALIC_FONTTYPE);
  EXPECT_STREQ(style_, "Italic");
  // Compares whole structures, the bytes behind the face name's null included, so both must be
  // filled in the same way.
  EXPECT_EQ(std::memcmp(&asked, &lf_, sizeof asked), 0);
}

// The sample is drawn in the colour picked, as soon as it is picked.
TEST_F(FontDialogTest, TheSampleTakesThePickedColour) {
  // -1 means the answer never ran, 0 that it ran and found no blue.
  int blue = -1;
  answers.push_back({cmb4, [&](HWND dlg) {
                       pick(dlg, cmb4, 12);  // Blue
                       // Forces the pending repaint, or the pixels could still show the old
                       // colour.
                       UpdateWindow(dlg);
                       RECT sample{};
                       GetWindowRect(GetDlgItem(dlg, stc5), &sample);
                       MapWindowPoints(nullptr, dlg, reinterpret_cast<POINT *>(&sample), 2);
                       blue = 0;
                       for (int y = sample.top; y < sample.bottom; ++y)
                         for (int x = sample.left; x < sample.right; ++x) {
                           const COLORREF c = winport_get_client_pixel(dlg, x, y);
                           // Each matching pixel adds 1. The limits leave room for smoothed edges,
                           // which are not pure blue.
                           blue += GetBValue(c) > 200 && GetRValue(c) < 80 && GetGValue(c) < 80;
                         }
                       click(dlg, IDCANCEL);
                     }});
  EXPECT_FALSE(ChooseFontA(&cf_));
  EXPECT_GT(blue, 0) << "no pixel of the sample is blue";
}

TEST_F(FontDialogTest, SizesOutsideTheLimitsAreNotOffered) {
  cf_.Flags |= CF_LIMITSIZE;
  cf_.nSizeMin = 9;
  cf_.nSizeMax = 14;
  std::vector<std::string> sizes;
  answers.push_back({cmb3, [&](HWND dlg) {
                       const int n = static_cast<int>(SendDlgItemMessageA(dlg, cmb3, CB_GETCOUNT, 0, 0));
                       for (int i = 0; i < n; ++i) sizes.push_back(item(dlg, cmb3, i));
                       click(dlg, IDOK);
                     }});
  ASSERT_TRUE(ChooseFontA(&cf_));
  // Both limits are included. 13 is missing because the dialog's list goes from 12 to 14.
  EXPECT_EQ(sizes, (std::vector<std::string>{"9", "10", "11", "12", "14"}));
  // The maximum is now below the minimum of 9, which has to fail before a dialog opens.
  cf_.nSizeMax = 8;
  EXPECT_FALSE(ChooseFontA(&cf_));
  EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(CFERR_MAXLESSTHANMIN));
}

TEST_F(FontDialogTest, CancelKeepsTheFontAndBadRecordsFail) {
  // Kept whole, so that the comparison after Cancel covers every field and not just the style
  // picked.
  const LOGFONTA before = lf_;
  answers.push_back({cmb3, [&](HWND dlg) {
                       pick(dlg, cmb2, 0);
                       click(dlg, IDCANCEL);
                     }});
  EXPECT_FALSE(ChooseFontA(&cf_));
  EXPECT_EQ(CommDlgExtendedError(), 0u);
  EXPECT_EQ(std::memcmp(&before, &lf_, sizeof lf_), 0);
  cf_.lStructSize = 60;
  EXPECT_FALSE(ChooseFontA(&cf_));
  EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(CDERR_STRUCTSIZE));
  cf_.lStructSize = sizeof cf_;
  cf_.lpLogFont = nullptr;
  EXPECT_FALSE(ChooseFontA(&cf_));
  EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(CDERR_INITIALIZATION));
}

}  // namespace
