// The symbol and character pickers driven through the dialog automation: the grid of characters, the magnifier
// read back from the dialog's pixels, and the codes and texts returned.
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "dialogs/char_picker.h"
#include "dialogs/glyph_grid.h"
#include "dialogs/symbol_picker.h"
#include "document_fixture.h"
#include "support/program_setup.h"

namespace {

// Runs the real dialog procedures modally. The hook calls drive_ when the dialog has opened, and
// drive_ must close the dialog itself, or the Open call would not return.
class PickersTest : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    winport_set_dialog_hook(&PickersTest::OnDialog, this);
  }
  void TearDown() override {
    winport_set_dialog_hook(nullptr, nullptr);
    DocumentTest::TearDown();
  }
  static BOOL OnDialog(const WINPORT_DIALOG *dialog, UINT event, void *context) {
    auto *self = static_cast<PickersTest *>(context);
    // Other dialog events are ignored, as is a dialog opened while no drive_ is set.
    if (event != WINPORT_DIALOG_OPENED || !self->drive_) return FALSE;
    char caption[64] = "";
    GetWindowTextA(dialog->hwnd, caption, sizeof caption);
    self->caption_ = caption;
    self->drive_(dialog->hwnd);
    return FALSE;
  }

  INT_PTR OpenSymbols(LPARAM code) {
    // The code travels to the dialog as its init parameter, and the result is the chosen symbol's
    // code, or 0 after Cancel.
    return DialogBoxParamA(kv_Setup().Instance, "SYMBOLFONTS", nullptr, kv_SymbolPickerDlgProc, code);
  }
  INT_PTR OpenCharacters(LPARAM wingdings) {
    return DialogBoxParamA(kv_Setup().Instance, "GREEK", nullptr, kv_CharPickerDlgProc, wingdings);
  }

  // The cell of the character in a grid of the given columns, found from the frame the dialog fitted to it.
  static RECT Cell(HWND dialog, int columns, int rows, int glyph) {
    HWND frame = GetDlgItem(dialog, kGlyphGridFrameId);
    RECT client{};
    GetClientRect(frame, &client);
    // The frame's client area holds the whole cells plus 5 pixels. The two checks below fail if
    // the dialog did not fit the frame to an exact multiple of the cell size.
    const int width = (client.right - 5) / columns;
    const int height = (client.bottom - 5) / rows;
    EXPECT_EQ(client.right, columns * width + 5);
    EXPECT_EQ(client.bottom, rows * height + 5);
    POINT corner{1, 1};
    MapWindowPoints(frame, dialog, &corner, 1);
    // Cells run row by row from the first glyph. If that is 32, glyph 37 has index 5 and in 16
    // columns sits in row 0, column 5, while glyph 50 has index 18 and sits in row 1, column 2.
    const int index = glyph - kFirstGlyph;
    const int left = corner.x + index % columns * width;
    const int top = corner.y + index / columns * height;
    return {left, top, left + width, top + height};
  }
  static LPARAM Centre(const RECT &cell) {
    return MAKELPARAM((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2);
  }
  static COLORREF Pixel(HWND dialog, int x, int y) {
    HDC dc = GetDC(dialog);
    const COLORREF colour = GetPixel(dc, x, y);
    ReleaseDC(dialog, dc);
    return colour;
  }
  // The magnifier box of a cell: 5/2 cells, centred on it.
  static RECT Box(const RECT &cell) {
    // Integer division rounds down, so a cell 15 wide gives a box of 37, and half of that, 18, is
    // taken off the centre.
    const int width = 5 * (cell.right - cell.left) / 2;
    const int height = 5 * (cell.bottom - cell.top) / 2;
    const int left = (cell.left + cell.right) / 2 - width / 2;
    const int top = (cell.top + cell.bottom) / 2 - height / 2;
    return {left, top, left + width, top + height};
  }
  // Whether the pixel just inside the corner of the cell's magnifier box has the box's colour.
  static bool Magnified(HWND dialog, const RECT &cell) {
    const RECT box = Box(cell);
    // Two pixels in from the corner gets past the box's edge while staying clear of the glyph in
    // its middle.
    return Pixel(dialog, box.left + 2, box.top + 2) == GetSysColor(COLOR_ACTIVECAPTION);
  }
  // Row by row from the top, so two readings of the same rectangle can be compared directly.
  static std::vector<COLORREF> Pixels(HWND dialog, const RECT &rect) {
    std::vector<COLORREF> pixels;
    HDC dc = GetDC(dialog);
    for (int y = rect.top; y < rect.bottom; ++y)
      for (int x = rect.left; x < rect.right; ++x) pixels.push_back(GetPixel(dc, x, y));
    ReleaseDC(dialog, dc);
    return pixels;
  }
  static std::string Text(HWND dialog, int id) {
    char text[256] = "";
    GetDlgItemTextA(dialog, id, text, sizeof text);
    return text;
  }
  static void ChooseFace(HWND dialog, int face) {
    // CB_SETCURSEL does not notify the parent, so the selection change has to be sent by hand for
    // the dialog to switch faces.
    SendDlgItemMessageA(dialog, kSymbolFaceListId, CB_SETCURSEL, static_cast<WPARAM>(face), 0);
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(kSymbolFaceListId, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, kSymbolFaceListId)));
  }

  std::function<void(HWND)> drive_;
  std::string caption_;
};

constexpr COLORREF kWhite = RGB(255, 255, 255);

// A selection belongs to its face: choosing another face hides the magnifier, and coming back to
// the first one shows it on the same glyph again.
TEST_F(PickersTest, TheCurrentGlyphIsShownSelectedAndCancelReturnsNothing) {
  drive_ = [&](HWND dialog) {
    EXPECT_EQ(Text(dialog, kSymbolFaceListId), "Wingdings 2");
    EXPECT_EQ(Text(dialog, kSymbolCodeLineId), "Symbol code: 0x0325");
    // Paints what is pending first, since the checks that follow read pixels from the dialog.
    UpdateWindow(dialog);
    EXPECT_TRUE(Magnified(dialog, Cell(dialog, 16, 14, 37)));
    EXPECT_FALSE(Magnified(dialog, Cell(dialog, 16, 14, 200)));
    ChooseFace(dialog, 0);  // another face: its grid shows no selection
    EXPECT_FALSE(Magnified(dialog, Cell(dialog, 16, 14, 37)));
    ChooseFace(dialog, 1);
    EXPECT_TRUE(Magnified(dialog, Cell(dialog, 16, 14, 37)));
    SendMessageA(GetDlgItem(dialog, IDCANCEL), BM_CLICK, 0, 0);
  };
  // Opens on face 1, glyph 37. The code line counts 512 + 256 * face + glyph, here 512 + 256 + 37
  // = 805 or 0x0325.
  EXPECT_EQ(OpenSymbols(kFirstGlyphSymbol + 256 + 37), 0);
  EXPECT_EQ(caption_, "Insert Symbol");
}

// The returned code is 512 + 256 * face + glyph: face 2 with glyph 65 gives 512 + 512 + 65 = 1089,
// or 0x0441. The clicked glyphs 32 and 255 are the two ends of the grid.
TEST_F(PickersTest, CodesReturnedTable) {
  struct Case {
    LPARAM opened_with;
    int face;   // chosen before the click, -1 to keep
    int glyph;  // clicked, 0 for none
    bool double_click;
    INT_PTR code;
    const char *line;
  };
  const Case cases[] = {
      {5, -1, 0, false, 512, ""},  // a shape: no glyph selected, OK gives face 0 and no character
      {0, 2, 65, true, 1089, "Symbol code: 0x0441"},
      {5, -1, 32, false, 544, "Symbol code: 0x0220"},
      {5, -1, 255, false, 767, "Symbol code: 0x02FF"},
      {kFirstGlyphSymbol + 512 + 40, 1, 100, false, 868, "Symbol code: 0x0364"},
      {kFirstGlyphSymbol + 512 + 40, -1, 0, false, 1064, "Symbol code: 0x0428"},
  };
  for (const Case &c : cases) {
    std::string line;
    drive_ = [&](HWND dialog) {
      if (c.face >= 0) ChooseFace(dialog, c.face);
      if (c.glyph != 0) {
        const LPARAM at = Centre(Cell(dialog, 16, 14, c.glyph));
        SendMessageA(dialog, WM_LBUTTONDOWN, MK_LBUTTON, at);
        // The button-down comes first, as with a real mouse. The double click then accepts the
        // glyph by itself, which is why OK is pressed only in the other rows.
        if (c.double_click) SendMessageA(dialog, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
      }
      line = Text(dialog, kSymbolCodeLineId);
      if (!c.double_click) SendMessageA(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
    };
    EXPECT_EQ(OpenSymbols(c.opened_with), c.code) << c.glyph;
    EXPECT_EQ(line, c.line) << c.glyph;
  }
}

TEST_F(PickersTest, TheMagnifierMovesAndLeavesTheGridAsItWas) {
  drive_ = [&](HWND dialog) {
    UpdateWindow(dialog);
    const RECT first = Cell(dialog, 16, 14, 50);
    const RECT second = Cell(dialog, 16, 14, 250);
    // Taken before anything is selected, so it holds the bare grid that must reappear when the
    // magnifier moves away.
    const std::vector<COLORREF> grid = Pixels(dialog, Box(first));
    SendMessageA(dialog, WM_LBUTTONDOWN, MK_LBUTTON, Centre(first));
    EXPECT_TRUE(Magnified(dialog, first));
    EXPECT_NE(Pixels(dialog, Box(first)), grid);
    SendMessageA(dialog, WM_LBUTTONDOWN, MK_LBUTTON, Centre(second));
    // The box over the first cell must be wiped completely, including the parts that covered
    // neighbouring cells.
    EXPECT_EQ(Pixels(dialog, Box(first)), grid);
    EXPECT_TRUE(Magnified(dialog, second));
    SendMessageA(dialog, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(1, 1));  // outside the grid: nothing changes
    EXPECT_TRUE(Magnified(dialog, second));
    InvalidateRect(dialog, nullptr, FALSE);  // a repaint keeps the box on its cell
    UpdateWindow(dialog);
    EXPECT_TRUE(Magnified(dialog, second));
    EXPECT_EQ(Pixels(dialog, Box(first)), grid);
    SendMessageA(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
  };
  // Opening with 0 starts in face 0, and the clicks outside the grid and the repaint did not
  // change the choice of glyph 250.
  EXPECT_EQ(OpenSymbols(0), 512 + 250);
}

TEST_F(PickersTest, EveryCellShowsItsCharacter) {
  drive_ = [&](HWND dialog) {
    UpdateWindow(dialog);
    int drawn = 0;
    HDC dc = GetDC(dialog);
    // Begins one past the first glyph, whose cell is left out because a space has nothing to draw.
    for (int glyph = kFirstGlyph + 1; glyph <= kLastGlyph; ++glyph) {
      const RECT cell = Cell(dialog, 16, 14, glyph);
      bool ink = false;
      // The scan starts one pixel in, to keep the grid line on the top and left out of it, and
      // stops at the first pixel that is not white.
      for (int y = cell.top + 1; y < cell.bottom && !ink; ++y)
        for (int x = cell.left + 1; x < cell.right && !ink; ++x) ink = GetPixel(dc, x, y) != kWhite;
      drawn += ink ? 1 : 0;
    }
    ReleaseDC(dialog, dc);
    // Wingdings has a glyph for every code from 33 on.
    EXPECT_EQ(drawn, kLastGlyph - kFirstGlyph);
    SendMessageA(GetDlgItem(dialog, IDCANCEL), BM_CLICK, 0, 0);
  };
  OpenSymbols(0);
}

TEST_F(PickersTest, CharactersAreGatheredIntoTheText) {
  drive_ = [&](HWND dialog) {
    EXPECT_EQ(Text(dialog, kPickedTextId), "");
    // A double click both selects and inserts, so pressing Select next adds a second 'a'. A single
    // click on 'W' only selects, and the button then inserts it, giving "aaW" and a result of 3,
    // the length of the text.
    SendMessageA(dialog, WM_LBUTTONDBLCLK, MK_LBUTTON, Centre(Cell(dialog, 32, 7, 'a')));
    SendMessageA(GetDlgItem(dialog, kCharSelectId), BM_CLICK, 0, 0);  // the selection again
    SendMessageA(dialog, WM_LBUTTONDOWN, MK_LBUTTON, Centre(Cell(dialog, 32, 7, 'W')));
    SendMessageA(GetDlgItem(dialog, kCharSelectId), BM_CLICK, 0, 0);
    SendMessageA(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
  };
  // The old text must not survive: the picker starts empty and replaces it.
  std::strcpy(g_PickedText, "old");
  EXPECT_EQ(OpenCharacters(0), 3);
  EXPECT_STREQ(g_PickedText, "aaW");

  drive_ = [&](HWND dialog) {
    SendMessageA(GetDlgItem(dialog, kCharSelectId), BM_CLICK, 0, 0);  // nothing selected: nothing inserted
    SendMessageA(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
  };
  EXPECT_EQ(OpenCharacters(0), 0);
  EXPECT_STREQ(g_PickedText, "");

  // Cancel gives 0 even though a character was already gathered.
  drive_ = [&](HWND dialog) {
    SendMessageA(dialog, WM_LBUTTONDBLCLK, MK_LBUTTON, Centre(Cell(dialog, 32, 7, 'b')));
    SendMessageA(GetDlgItem(dialog, IDCANCEL), BM_CLICK, 0, 0);
  };
  EXPECT_EQ(OpenCharacters(0), 0);
}

TEST_F(PickersTest, TheTextShowsInTheFaceOfTheGrid) {
  // A nonzero parameter opens the grid in Wingdings, 0 in Symbol, and the field with the gathered
  // text must use the same face.
  for (LPARAM wingdings : {0, 1}) {
    std::string face;
    BYTE charset = 0;
    drive_ = [&](HWND dialog) {
      HGDIOBJ font = reinterpret_cast<HGDIOBJ>(SendDlgItemMessageA(dialog, kPickedTextId, WM_GETFONT, 0, 0));
      LOGFONTA logfont{};
      // Without a font the structure stays zeroed, so the face name is empty and the comparison
      // fails.
      if (font != nullptr) GetObjectA(font, sizeof logfont, &logfont);
      face = logfont.lfFaceName;
      charset = logfont.lfCharSet;
      SendMessageA(GetDlgItem(dialog, IDCANCEL), BM_CLICK, 0, 0);
    };
    OpenCharacters(wingdings);
    EXPECT_EQ(face, wingdings ? "Wingdings" : "Symbol");
    EXPECT_EQ(charset, SYMBOL_CHARSET);
  }
}

}  // namespace
