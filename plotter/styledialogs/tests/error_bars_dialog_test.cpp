// The error bars dialog driven headless: the page of each direction into its fields, the curves' colours and
// frequencies, "Apply to all curves", the widths, the one-curve document, tab switches and Cancel.
#include <functional>
#include <string>
#include <vector>

#include "dialog_driver.h"
#include "dialogs/dialog_controls.h"
#include "style_dialog_fixture.h"
#include "styledialogs/error_bars_dialog.h"
#include "styledialogs/style_dialog_choices.h"
#include "styledialogs/style_dialog_ids.h"
#include "support/program_setup.h"

namespace {

// Scripts the error bars dialog and checks what OK, Cancel and the pictures on its buttons give.
// The dialog has one page per direction inside a tab control: tab 0 goes to index 0 of the
// document's error bar arrays (vertical), tab 1 to index 1 (horizontal). Page reaches the controls
// of the page in front, so it has to be asked again after Tab has switched. The apply-to-all
// choice lives outside the document, which is why Fresh resets it as well.
class ErrorBarsDialogTest : public StyleDialogTest {
 protected:
  void Fresh() override {
    StyleDialogTest::Fresh();
    kv_StyleDialogChoices().ApplyToAllCurves = 0;
  }
  // Takes the tab control's topmost child as the page in front. A result kept from before a tab
  // switch belongs to the page that was in front then.
  static DialogControls Page(DialogControls &d) { return DialogControls(GetWindow(d.Item(IDC_ERRBAR_TABS), GW_CHILD)); }
  // The user picks the tab: the dialog hears the change coming and then done.
  static void Tab(DialogControls &d, int tab) {
    HWND tabs = d.Item(IDC_ERRBAR_TABS);
    NMHDR header{tabs, IDC_ERRBAR_TABS, static_cast<UINT>(TCN_SELCHANGING)};
    // TCM_SETCURSEL sends no notifications of its own, so both are sent by hand around it:
    // TCN_SELCHANGING while the old tab is still current, TCN_SELCHANGE once the new one is.
    SendMessageA(d.window(), WM_NOTIFY, IDC_ERRBAR_TABS, reinterpret_cast<LPARAM>(&header));
    SendMessageA(tabs, TCM_SETCURSEL, static_cast<WPARAM>(tab), 0);
    header.code = static_cast<UINT>(TCN_SELCHANGE);
    SendMessageA(d.window(), WM_NOTIFY, IDC_ERRBAR_TABS, reinterpret_cast<LPARAM>(&header));
  }
};

struct ErrorCase {
  const char *name;
  std::function<void(PlotDocument &)> before;
  std::function<void(DialogControls &)> steps;  // before OK
  std::function<void(const PlotDocument &)> after;
};

TEST_F(ErrorBarsDialogTest, OkStoresEachDirection) {
  const auto none = [](PlotDocument &) {};
  const std::vector<ErrorCase> cases = {
      {"both sides on each tab", none,
       [](DialogControls &d) {
         Page(d).Check(IDC_ERRBAR_BOTH, true);
         Tab(d, 1);
         Page(d).Check(IDC_ERRBAR_BOTH, true);
         d.Choose(IDC_STYLE_CURVES, 1);
         Page(d).Check(IDC_ERRBAR_BOTH, true);
         // None follows Both on the same page, so curve 2 has to end at 0 and not at the 7 that
         // curve 1 keeps.
         Page(d).Check(IDC_ERRBAR_NONE, true);
       },
       [](const PlotDocument &doc) {
         EXPECT_EQ(doc.ErrorBarType[0][1], 3);
         EXPECT_EQ(doc.ErrorBarType[1][1], 7);
         EXPECT_EQ(doc.ErrorBarType[1][2], 0);
       }},
      {"a percentage", none,
       [](DialogControls &d) {
         DialogControls page = Page(d);
         page.Check(IDC_ERRBAR_FIXED + 1, true);
         // The method radios count up from IDC_ERRBAR_FIXED, and the edit of the chosen method is
         // the one enabled: offset 1 turns on 149 and leaves 148 off.
         EXPECT_TRUE(page.Enabled(149));
         EXPECT_FALSE(page.Enabled(148));
         page.SetText(149, "10");
       },
       [](const PlotDocument &doc) {
         EXPECT_EQ(doc.ErrorBarMethod[0][1], 1);
         EXPECT_EQ(doc.ErrorBarPercent[0][1], 10);
       }},
      {"different errors from other curves", none,
       [](DialogControls &d) {
         DialogControls page = Page(d);
         page.Check(IDC_ERRBAR_DIFFERENT, true);
         EXPECT_TRUE(page.Enabled(IDC_ERRBAR_POSITIVE));
         page.Choose(IDC_ERRBAR_POSITIVE, 1);
       },
       [](const PlotDocument &doc) {
         EXPECT_EQ(doc.ErrorBarMethod[0][1], 3);
         // Row 1 of the list is stored as curve 2. Nothing was chosen for the other side, so its
         // source stays 0.
         EXPECT_EQ(doc.ErrorBarSourceCurves[0][1][1], 2);
         EXPECT_EQ(doc.ErrorBarSourceCurves[0][2][1], 0);
       }},
      {"what was typed survives a tab switch", none,
       [](DialogControls &d) {
         Page(d).Check(IDC_ERRBAR_FIXED + 2, true);
         Page(d).SetText(150, "1.5");
         Page(d).SetText(151, "0.5");
         Tab(d, 1);
         // The horizontal page has values of its own, so it shows 0 here and not the 1.5 typed on
         // the vertical page.
         EXPECT_EQ(Page(d).Text(150), "0");
         Tab(d, 0);
         EXPECT_EQ(Page(d).Text(150), "1.5");
       },
       [](const PlotDocument &doc) {
         EXPECT_EQ(doc.ErrorBarPlus[0][1], 1.5);
         EXPECT_EQ(doc.ErrorBarMinus[0][1], 0.5);
         EXPECT_EQ(doc.ErrorBarPlus[1][1], 0);
       }},
      {"widths, colour and frequency", none,
       [](DialogControls &d) {
         d.SetText(IDC_ERRBAR_WIDTH, "0.1\"");
         d.SetText(IDC_ERRBAR_PEN_WIDTH, "0.0125\"");
         d.Choose(IDC_STYLE_CURVES, 2);
         EXPECT_EQ(PickColour(d.window(), IDC_ERRBAR_COLOR, 2, 1), 0x0099FFu);
         d.SetText(IDC_ERRBAR_FREQUENCY, "4");
       },
       [](const PlotDocument &doc) {
         // Widths are kept in thousandths of an inch, 12.5 becoming 13, and hold for the whole
         // document. Colour and frequency belong to the curve in row 2, which is curve 3, so curve
         // 1 keeps its colour.
         EXPECT_EQ(doc.ErrorBarWidth, 100);
         EXPECT_EQ(doc.ErrorBarPenWidth, 13);
         EXPECT_EQ(doc.ErrorBarColor[3], 0x0099FF);
         EXPECT_EQ(doc.ErrorBarFrequency[3], 4);
         EXPECT_EQ(doc.ErrorBarColor[1], 0);
       }},
      {"apply to all copies the direction in front", [](PlotDocument &d) { d.ErrorBarType[0][2] = 2; },
       [](DialogControls &d) {
         d.Check(IDC_ERRBAR_ALL_CURVES, true);
         EXPECT_FALSE(d.Enabled(IDC_STYLE_CURVES));
         Tab(d, 1);
         Page(d).Check(IDC_ERRBAR_NONE + 1, true);
         d.SetText(IDC_ERRBAR_FREQUENCY, "3");
       },
       [](const PlotDocument &doc) {
         // Plus on the horizontal tab is type 5, and it reaches the three curves together with the
         // frequency. Curve 2 keeps its vertical type 2, because that tab was not in front at OK.
         for (int c : {1, 2, 3}) {
           EXPECT_EQ(doc.ErrorBarType[1][c], 5);
           EXPECT_EQ(doc.ErrorBarFrequency[c], 3);
         }
         EXPECT_EQ(doc.ErrorBarType[0][2], 2);
         EXPECT_EQ(kv_StyleDialogChoices().ApplyToAllCurves, 1);
       }},
      {"one curve applies to all and has no other curves' errors",
       [](PlotDocument &d) {
         d.NumCurves = 1;
         // Method 3 takes errors from other curves, which a one-curve document lacks, so the
         // dialog opens on the fixed method and OK stores 0.
         d.ErrorBarMethod[0][1] = 3;
       },
       [](DialogControls &d) {
         EXPECT_TRUE(d.Checked(IDC_ERRBAR_ALL_CURVES));
         EXPECT_FALSE(d.Enabled(IDC_ERRBAR_ALL_CURVES));
         EXPECT_FALSE(d.Enabled(IDC_STYLE_CURVES));
         EXPECT_FALSE(Page(d).Enabled(IDC_ERRBAR_DIFFERENT));
         EXPECT_TRUE(Page(d).Checked(IDC_ERRBAR_FIXED));
       },
       [](const PlotDocument &doc) { EXPECT_EQ(doc.ErrorBarMethod[0][1], 0); }},
  };
  for (const ErrorCase &c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    c.before(Doc());
    DialogDriver driver;
    driver.When("ERRORBARS", [&c](DialogControls &d) {
      c.steps(d);
      d.Press(IDOK);
    });
    EXPECT_EQ(kv_ErrorBarsCommand(1, nullptr), 1);
    c.after(Doc());
    EXPECT_EQ(Doc().ExtentsState, 0);
  }
}

TEST_F(ErrorBarsDialogTest, CancelLeavesTheDocument) {
  const PlotDocument before = Doc();
  DialogDriver driver;
  driver.When("ERRORBARS", [](DialogControls &d) {
    Page(d).Check(IDC_ERRBAR_BOTH, true);
    d.SetText(IDC_ERRBAR_WIDTH, "0.5\"");
    d.Press(IDCANCEL);
  });
  EXPECT_EQ(kv_ErrorBarsCommand(1, nullptr), 0);
  EXPECT_TRUE(Unchanged(before));
}

// Where the icon on a display button has ink, in the four margins of its 32 x 32 picture: above, below, left, right.
struct Ink {
  // A mark at the centre touches no margin, so a default Ink stands for the picture of the point
  // alone.
  bool above = false, below = false, left = false, right = false;
  // EXPECT_EQ on vectors of Ink compares them element by element through this operator.
  bool operator==(const Ink &o) const {
    return above == o.above && below == o.below && left == o.left && right == o.right;
  }
};

// Draws the button's icon on a white bitmap in memory and looks for pixels that are no longer
// white. The icon still belongs to the button's side, so it is not destroyed here. A button
// without an icon fails the expectation and gives an empty Ink.
Ink InkOf(HWND button) {
  Ink ink;
  HICON icon = reinterpret_cast<HICON>(SendMessageA(button, BM_GETIMAGE, IMAGE_ICON, 0));
  EXPECT_NE(icon, nullptr);
  if (icon == nullptr) return ink;
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  // The bitmap is made to match the screen: a new memory context holds a monochrome bitmap, and
  // one made to match that would have no colours.
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 32, 32);
  HGDIOBJ old = SelectObject(dc, bitmap);
  PatBlt(dc, 0, 0, 32, 32, WHITENESS);
  EXPECT_TRUE(DrawIconEx(dc, 0, 0, icon, 32, 32, 0, nullptr, DI_NORMAL));
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      if ((GetPixel(dc, x, y) & 0xFFFFFF) == 0xFFFFFF) continue;
      // The margins are 8 pixels deep: rows 0 to 7 are above, rows 24 to 31 below, and columns
      // likewise. A pixel at x 16, y 3 counts as above only, while one in a corner counts for two
      // margins.
      ink.above = ink.above || y < 8;
      ink.below = ink.below || y >= 24;
      ink.left = ink.left || x < 8;
      ink.right = ink.right || x >= 24;
    }
  // A bitmap must not be deleted while it is selected into a context, so the old one goes back
  // first.
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
  return ink;
}

// The display buttons show pictures of the sides they draw: on the vertical tab the plus bar above the point and the
// minus bar below it, on the horizontal tab plus to the right and minus to the left; None the point alone.
TEST_F(ErrorBarsDialogTest, DisplayButtonsPictureTheSidesOfTheirDirection) {
  // The setup outlives this test, so the old instance is kept and put back once the dialog has
  // closed.
  const HINSTANCE instance = kv_Setup().Instance;
  ChangeSetup(
      [&](ProgramSetup &s) { s.Instance = GetModuleHandleA(nullptr); });  // the program's resources, as at start
  std::vector<Ink> shown[2];
  // Starts as the BS_ICON bit and is ANDed with the style of the eight buttons, so the bit
  // survives only if none of them lacks it.
  LONG styles = BS_ICON;
  DialogDriver driver;
  driver.When("ERRORBARS", [&](DialogControls &d) {
    for (int tab : {0, 1}) {
      Tab(d, tab);
      for (int k = 0; k < 4; ++k) {
        shown[tab].push_back(InkOf(Page(d).Item(IDC_ERRBAR_NONE + k)));
        styles &= GetWindowLongA(Page(d).Item(IDC_ERRBAR_NONE + k), GWL_STYLE);
      }
    }
    d.Press(IDCANCEL);
  });
  kv_ErrorBarsCommand(1, nullptr);
  ChangeSetup([&](ProgramSetup &s) { s.Instance = instance; });
  EXPECT_EQ(styles, BS_ICON);
  const Ink none{}, up{true, false, false, false}, down{false, true, false, false}, both_ways{true, true, false, false};
  const Ink right{false, false, false, true}, left{false, false, true, false}, across{false, false, true, true};
  // The parentheses around the vector keep the preprocessor from splitting the braced list at its
  // commas.
  EXPECT_EQ(shown[0], (std::vector<Ink>{none, up, down, both_ways}));
  EXPECT_EQ(shown[1], (std::vector<Ink>{none, right, left, across}));
}

}  // namespace
