// The curve pickers with the dialog driver: several curves picked in MULTIPICK, plot clicks that pick a line, and
// pickers that cannot shrink below their opening size.
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "dialog_driver.h"
#include "curve_list_fixture.h"
#include "dialogs/curve_picker.h"
#include "dialogs/plot_pick.h"
#include "documents/document_table.h"
#include "support/help.h"

namespace {

class MultiPickTest : public CurveListTest {
 protected:
  void SetUp() override {
    // The base fixture goes first, since the lines after it change the document that Doc() gives.
    CurveListTest::SetUp();
    Doc().NumCurves = 4;
    g_PlotPick.SelectedCurve = 0;
  }
  static std::vector<int> Picked() {
    const PickedCurveList &p = Doc().PickedCurves;
    // Entry 0 of Curves is skipped: the picked curves are stored from index 1 up to Count.
    return std::vector<int>(p.Curves + 1, p.Curves + 1 + p.Count);
  }
  static void Select(DialogControls &d, int line) { SendMessageA(d.Item(kCurveListId), LB_SETSEL, TRUE, line); }
};

struct PickCase {
  const char *name;
  std::function<void(DialogControls &)> script;
  std::vector<int> picked;
};

TEST_F(MultiPickTest, ThePickedCurvesComeBackInListOrder) {
  const std::vector<PickCase> cases = {
      {"select all",
       [](DialogControls &d) {
         d.Press(kSelectAllButton);
         d.Press(IDOK);
       },
       {1, 2, 3, 4}},
      {"two lines",
       [](DialogControls &d) {
         Select(d, 3);
         Select(d, 1);
         d.Press(IDOK);
       },
       {2, 4}},
      {"all then none",
       [](DialogControls &d) {
         d.Press(kSelectAllButton);
         d.Press(kDeselectAllButton);
         d.Press(IDOK);
       },
       {}},
      {"a plot click toggles its curve",
       [](DialogControls &d) {
         d.Press(kSelectAllButton);
         d.ClickPlot(0, 0, 3);
         d.Press(IDOK);
       },
       {1, 2, 4}},
      {"a click beside every curve changes nothing",
       [](DialogControls &d) {
         Select(d, 0);
         g_PlotPick.SelectedCurve = 0;
         d.ClickPlot(0, 0);
         d.Press(IDOK);
       },
       {1}},
      {"cancel",
       [](DialogControls &d) {
         d.Press(kSelectAllButton);
         d.Press(IDCANCEL);
       },
       {}},
  };
  for (const PickCase &c : cases) {
    SCOPED_TRACE(c.name);
    // A stale count of 9 shows that the picker writes the count itself in all cases, also on
    // Cancel, where it must become 0.
    Doc().PickedCurves.Count = 9;
    g_PlotPick.SelectedCurve = 0;
    std::string caption;
    DialogDriver driver;
    driver.When("MULTIPICK", [&](DialogControls &d) {
      caption = d.Caption();
      c.script(d);
    });
    kv_PickCurves(nullptr, 1, "Erase which curves?");
    EXPECT_EQ(Picked(), c.picked);
    EXPECT_EQ(caption, "Erase which curves?");
    // Once the picker has closed, neither the help context nor the plot-pick dialog handle may
    // still refer to it.
    EXPECT_EQ(g_HelpContext, 0);
    EXPECT_EQ(g_PlotPick.Dialog, nullptr);
  }
}

// No script is registered, so the empty Unscripted list at the end is the check that no dialog was
// opened on either path.
TEST_F(MultiPickTest, OneShownCurveOrNoneIsPickedWithoutADialog) {
  DialogDriver driver;
  Doc().FirstCurveShown = Doc().LastCurveShown = 3;
  kv_PickCurves(nullptr, 1, "Which?");
  EXPECT_EQ(Picked(), std::vector<int>{3});
  // The shown range still says 3 here, so the curve count of 0 must take precedence over it.
  Doc().NumCurves = 0;
  kv_PickCurves(nullptr, 1, "Which?");
  EXPECT_EQ(Picked(), std::vector<int>{});
  EXPECT_EQ(driver.Unscripted(), std::vector<std::string>{});
}

// In this picker the click sets the selection, whereas in MULTIPICK it toggles the curve's line.
TEST_F(MultiPickTest, APlotClickMakesItsCurveTheOneCurvePicked) {
  DialogDriver driver;
  driver.When("PICKCURVE1", [](DialogControls &d) {
    d.ClickPlot(0, 0, 3);
    d.Press(IDOK);
  });
  EXPECT_EQ(kv_PickCurve(nullptr, 1, "Which curve?"), 3);
}

// OK takes the selected line's curve; with no line selected, the curve of the line that shows the focus frame (the
// first one as the picker opens), as a person reads the list.
TEST_F(MultiPickTest, OkTakesTheSelectedOrElseTheFocusedCurve) {
  const std::vector<PickCase> cases = {
      {"OK at once", [](DialogControls &d) { d.Press(IDOK); }, {1}},
      {"the focus moved to the third line",
       [](DialogControls &d) {
         // Moves only the focus frame and selects nothing. Index 2 is the third line, hence curve
         // 3.
         SendMessageA(d.Item(kCurveListId), LB_SETCARETINDEX, 2, 0);
         d.Press(IDOK);
       },
       {3}},
      {"the second line selected",
       [](DialogControls &d) {
         SendMessageA(d.Item(kCurveListId), LB_SETCURSEL, 1, 0);
         d.Press(IDOK);
       },
       {2}},
      {"cancel", [](DialogControls &d) { d.Press(IDCANCEL); }, {0}},
  };
  for (const PickCase &c : cases) {
    SCOPED_TRACE(c.name);
    DialogDriver driver;
    driver.When("PICKCURVE1", c.script);
    // The single picker returns one curve number, so only the first entry of the expected list is
    // used, with 0 standing for Cancel.
    EXPECT_EQ(kv_PickCurve(nullptr, 1, "Copy which curve?"), c.picked[0]);
  }
}

// Tests the two halves of resizing: WM_SIZING must correct a rectangle that is too small, and a
// larger window must pass its extra height to the list.
TEST_F(MultiPickTest, PickersGrowButNeverShrinkBelowTheirOpeningSize) {
  for (const char *name : {"PICKCURVE1", "MULTIPICK"}) {
    SCOPED_TRACE(name);
    std::vector<int> seen;
    DialogDriver driver;
    driver.When(name, [&seen](DialogControls &d) {
      RECT open{}, list{}, ok{};
      GetWindowRect(d.window(), &open);
      // The proposal is 30 narrower on the left and 20 shorter at the bottom. As the top left
      // corner is being dragged, the correction has to move the left and top edges: left returns
      // to its old place (0) and top goes 20 higher (-20), which restores the opening size while
      // right and bottom stay put.
      RECT smaller{open.left + 30, open.top, open.right, open.bottom - 20};
      seen.push_back(
          static_cast<int>(SendMessageA(d.window(), WM_SIZING, WMSZ_TOPLEFT, reinterpret_cast<LPARAM>(&smaller))));
      seen.push_back(smaller.left - open.left);
      seen.push_back(smaller.top - open.top);
      GetWindowRect(d.Item(IDOK), &ok);
      GetClientRect(d.Item(kCurveListId), &list);
      // The old values are copied because the same two rectangles are filled again after the
      // resize.
      const int list_height = list.bottom, ok_top = ok.top;
      // The window grows by 40 across and 30 down. The list must become 30 taller and OK must move
      // down by 30, the last two values expected.
      SetWindowPos(d.window(), nullptr, 0, 0, open.right - open.left + 40, open.bottom - open.top + 30,
                   SWP_NOMOVE | SWP_NOZORDER);
      GetClientRect(d.Item(kCurveListId), &list);
      GetWindowRect(d.Item(IDOK), &ok);
      seen.push_back(list.bottom - list_height);
      seen.push_back(ok.top - ok_top);
      d.Press(IDCANCEL);
    });
    if (std::strcmp(name, "MULTIPICK") == 0)
      kv_PickCurves(nullptr, 1, "Which?");
    else
      kv_PickCurve(nullptr, 1, "Which?");
    EXPECT_EQ(seen, (std::vector<int>{TRUE, 0, -20, 30, 30}));
  }
}

}  // namespace

namespace {

// The pixels of the list line's middle row in the curve colour, read back from the list's surface.
int ColouredPixels(HWND list, int line, COLORREF colour) {
  RECT item{};
  SendMessageA(list, LB_GETITEMRECT, static_cast<WPARAM>(line), reinterpret_cast<LPARAM>(&item));
  int count = 0;
  // One row is enough because the curve's line is drawn through the middle of the item; text
  // pixels count only if they have exactly the same colour.
  for (int x = item.left; x < item.right; ++x)
    if (winport_get_client_pixel(list, x, (item.top + item.bottom) / 2) == colour) ++count;
  return count;
}

// Starts from four curves with identical red lines, then takes the line away from curve 2 and
// curve 3 in different ways, so that a missing line can come only from those settings.
TEST_F(MultiPickTest, ListLinesShowTheCurvesLineAfterTheirTextAndTheSelectionInHighlight) {
  const COLORREF red = RGB(255, 0, 0);
  for (int c = 1; c <= 4; ++c) {
    Doc().CurveColor[c] = static_cast<int32_t>(red);
    Doc().LineType[c] = 1;
    // The widths are indexed three above the curve number, so curve 1 uses entry 4.
    Doc().Drawn.LinePixelWidths[c + 3] = 3;
  }
  Doc().HoldsBubbleValues[2] = 1;  // bubble values: text only
  Doc().LineType[3] = 0;           // no line
  struct Seen {
    int line1, line2, line3, highlight;
  } seen{};
  DialogDriver driver;
  driver.When("PICKCURVE1", [&seen](DialogControls &d) {
    HWND list = d.Item(kCurveListId);
    // Selects the fourth line, which keeps the highlight off the three lines whose red pixels are
    // counted.
    SendMessageA(list, LB_SETCURSEL, 3, 0);
    InvalidateRect(list, nullptr, TRUE);
    // Forces the repaint now; otherwise the pixels read next could still show the list before the
    // selection changed.
    UpdateWindow(list);
    seen = {ColouredPixels(list, 0, RGB(255, 0, 0)), ColouredPixels(list, 1, RGB(255, 0, 0)),
            ColouredPixels(list, 2, RGB(255, 0, 0)), ColouredPixels(list, 3, GetSysColor(COLOR_HIGHLIGHT))};
    d.Press(IDCANCEL);
  });
  kv_PickCurve(nullptr, 1, "Which curve?");
  EXPECT_GE(seen.line1, 50);  // a solid line 50 pixels long, square ends
  EXPECT_EQ(seen.line2, 0);
  EXPECT_EQ(seen.line3, 0);
  EXPECT_GT(seen.highlight, 50);
}

}  // namespace
