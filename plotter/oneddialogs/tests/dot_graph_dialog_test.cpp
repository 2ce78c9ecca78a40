// DOTGRAPH: each control to its field, the two forms of the confidence bar, the backgrounds, and Cancel.
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "dialogkit/option_dialog.h"
#include "documents/new_document.h"
#include "onedplot/group_statistics.h"
#include "oneddialogs/oned_dialog_ids.h"
#include "oneddialogs/oned_dialogs.h"
#include "oned_dialog_fixture.h"

namespace {

// Every case drives the real dialog on document 1 and then inspects the document, so a case covers
// both filling the controls and reading them back.
class DotGraphDialogTest : public OneDDialogTest {
 protected:
  // Document 1: a dot graph with the new-document settings.
  static void Reset() {
    PlotDocument &d = Doc();
    kv_SetOneDimensionalOptions(d);
    d.DocumentKind = kKindOneD;
    d.stat_plottype = 1;
    d.Settled.stat_logscale = 0;
    // Both backgrounds start as -1, the stored form of the defaults, so the first case can show
    // that an untouched OK does not turn them into fixed colours.
    d.bkColor = -1;
    d.bkPlotColor = -1;
  }
  static INT_PTR Open() {
    return kv_OpenOptionDialog(1, "DOTGRAPH", nullptr, kv_DotGraphOptionsDlgProc, 0, kDotGraphHelpContext,
                               kFollowMarkModified | kFollowCheckExtents);
  }
};

// The button ends the run and also decides the result expected from Open. Unlike the steps of
// other dialogs that may be refused, each of these closes at the first press. The check is called
// without a test for null, so every case must supply one.
struct DotCase {
  const char *name;
  std::function<void(DialogControls &)> steps;
  int button;
  std::function<void(const PlotDocument &)> check;
};

TEST_F(DotGraphDialogTest, TheControlsSetTheDotGraph) {
  // The window colour is asked for at run time because it depends on the system's settings.
  const COLORREF window = GetSysColor(COLOR_WINDOW), red = RGB(255, 0, 0);
  const std::vector<DotCase> cases = {
      {"as opened",
       [](DialogControls &d) {
         EXPECT_TRUE(d.Checked(IDC_DOT_HISTOGRAM));
         EXPECT_EQ(d.Text(IDC_DOT_VARIABILITY), "1");
         char confidence[16];  // the program's own error function, to four figures
         std::snprintf(confidence, sizeof confidence, "%.4g", kv_ConfidencePercent(1));
         EXPECT_EQ(d.Text(IDC_DOT_CONFIDENCE), confidence);
         EXPECT_FALSE(d.Enabled(IDC_DOT_CONFIDENCE));
         EXPECT_EQ(d.Text(IDC_DOT_SYMBOL), "5 - Square");
         EXPECT_EQ(d.Text(IDC_DOT_CL_SYMBOL), "0 - None");
         EXPECT_EQ(d.Text(IDC_DOT_SIZE), "0.05\"");
         // The mean starts as a symbol, so its size is open and the line width is greyed; a later
         // case reverses this.
         EXPECT_FALSE(d.Enabled(IDC_DOT_MEAN_WIDTH));
         EXPECT_TRUE(d.Enabled(IDC_DOT_MEAN_SIZE));
       },
       IDOK,
       [](const PlotDocument &d) {
         // 261 is 256 plus 5, the stored form of "5 - Square".
         EXPECT_EQ(d.DotSymbol, 261);
         EXPECT_EQ(d.CLSymbol, 0);
         EXPECT_EQ(d.DotSymbolSize, 50);
         EXPECT_EQ(d.DotVariability, 1);
         EXPECT_EQ(d.bkColor, -1);
         EXPECT_EQ(d.bkPlotColor, -1);
       }},
      {"points, bar and grand mean",
       [](DialogControls &d) {
         d.Check(IDC_DOT_DUPLICATES, true);
         // This list has no "0 - None", so item 11 is "12 - Star" and is stored as 257 + 11 = 268.
         d.Choose(IDC_DOT_SYMBOL, 11);
         d.SetText(IDC_DOT_SIZE, "0.08");
         // This list does begin with "0 - None", so item 2 is "2 - Cross", stored as 256 + 2 =
         // 258.
         d.Choose(IDC_DOT_CL_SYMBOL, 2);
         // Line types count from 1, so item 2 is stored as 3, the dotted line.
         d.Choose(IDC_DOT_CL_TYPE, 2);
         // A length may be typed with a unit. Two points are 2/72 inch, or 27.8 thousandths,
         // stored as 28.
         d.SetText(IDC_DOT_CL_WIDTH, "2 pt");
         d.Check(IDC_DOT_GRAND, true);
         d.Check(IDC_ONED_SHOW_VALUE, true);
         d.SetText(IDC_ONED_GRAND_WIDTH, "45");
         d.Check(IDC_ONED_ROTATED, true);
         d.Check(IDC_ONED_LOG, true);
       },
       IDOK,
       [](const PlotDocument &d) {
         // Checking the duplicates button moves DotGrouping from its starting 1 to 0.
         EXPECT_EQ(d.DotGrouping, 0);
         EXPECT_EQ(d.DotSymbol, 268);
         EXPECT_EQ(d.DotSymbolSize, 80);
         EXPECT_EQ(d.CLSymbol, 258);
         EXPECT_EQ(d.CLLineType, 3);
         EXPECT_EQ(d.CLLineWidth, 28);  // 2/72 inch
         // Two check boxes share this field: the grand mean and the display of its value together
         // give 3.
         EXPECT_EQ(d.GrandMeanFlags, 3);
         EXPECT_EQ(d.GrandMeanWidth, 45);
         EXPECT_EQ(d.stat_rotated, 1);
         EXPECT_EQ(d.Settled.stat_logscale, 1);
       }},
      {"a mean line reads its width, not the symbol size",
       [](DialogControls &d) {
         d.Check(IDC_DOT_AS_LINE, true);
         EXPECT_TRUE(d.Enabled(IDC_DOT_MEAN_WIDTH));
         EXPECT_FALSE(d.Enabled(IDC_DOT_MEAN_SIZE));
         d.SetText(IDC_DOT_MEAN_WIDTH, "0.02");
         d.SetText(IDC_DOT_MEAN_SIZE, "0.5");
         d.Choose(IDC_DOT_MEAN_TYPE, 1);
       },
       IDOK,
       [](const PlotDocument &d) {
         EXPECT_EQ(d.MeanAsLine, 1);
         EXPECT_EQ(d.MeanLineWidth, 20);
         EXPECT_EQ(d.MeanLineType, 2);
         // The 0.5 typed into the greyed size edit would have been stored as 500. The old 125
         // shows that it was not read.
         EXPECT_EQ(d.MeanSymbolSize, 125);
       }},
      {"a confidence typed and left gives its multiple",
       [](DialogControls &d) {
         d.Check(IDC_DOT_AS_CL, true);
         EXPECT_TRUE(d.Enabled(IDC_DOT_CONFIDENCE));
         EXPECT_FALSE(d.Enabled(IDC_DOT_VARIABILITY));
         // The confidence is converted when its edit loses the focus, so the focus goes in before
         // the typing and out after it.
         d.Focus(IDC_DOT_CONFIDENCE);
         d.SetText(IDC_DOT_CONFIDENCE, "95");
         d.Focus(IDC_DOT_CL_WIDTH);
         EXPECT_EQ(d.Text(IDC_DOT_VARIABILITY), "1.96");
       },
       IDOK,
       [](const PlotDocument &d) {
         EXPECT_EQ(d.stat_LimitsAsCL, 1);
         // The exact comparison holds because the stored multiple is the rounded one shown in the
         // edit, not the longer value computed from 95 percent.
         EXPECT_EQ(d.DotVariability, 1.96);
       }},
      {"a multiple typed and left gives its confidence",
       [](DialogControls &d) {
         d.Focus(IDC_DOT_VARIABILITY);
         d.SetText(IDC_DOT_VARIABILITY, "2");
         d.Focus(IDC_DOT_CL_WIDTH);
         EXPECT_EQ(d.Text(IDC_DOT_CONFIDENCE), "95.45");
       },
       IDOK, [](const PlotDocument &d) { EXPECT_EQ(d.DotVariability, 2); }},
      {"backgrounds",
       [red](DialogControls &d) {
         // The message hands the picker a colour directly, in place of the user choosing one.
         SendMessageA(d.Item(IDC_ONED_WINDOW_BACK), WM_USER + 1, red, 0);
         SendMessageA(d.Item(IDC_ONED_PLOT_BACK), WM_USER + 1, red, 0);
       },
       IDOK,
       [red](const PlotDocument &d) {
         EXPECT_EQ(d.bkColor, static_cast<int32_t>(red));
         // The plot was given the same red as the window, and a plot colour equal to the window's
         // is stored as -1.
         EXPECT_EQ(d.bkPlotColor, -1);
       }},
      {"the window colour stored as the system's",
       [window](DialogControls &d) {
         // The blue plot differs from the window, so it must be kept as a colour of its own while
         // the window goes back to -1.
         SendMessageA(d.Item(IDC_ONED_PLOT_BACK), WM_USER + 1, RGB(0, 0, 255), 0);
         SendMessageA(d.Item(IDC_ONED_WINDOW_BACK), WM_USER + 1, window, 0);
       },
       IDOK,
       [](const PlotDocument &d) {
         EXPECT_EQ(d.bkColor, -1);
         EXPECT_EQ(d.bkPlotColor, static_cast<int32_t>(RGB(0, 0, 255)));
       }},
      {"Cancel",
       [](DialogControls &d) {
         d.Check(IDC_DOT_DUPLICATES, true);
         d.SetText(IDC_DOT_SIZE, "1");
       },
       IDCANCEL,
       [](const PlotDocument &d) {
         // The steps changed both fields' controls; the starting values show that Cancel discards
         // the copy.
         EXPECT_EQ(d.DotGrouping, 1);
         EXPECT_EQ(d.DotSymbolSize, 50);
       }},
  };
  for (const DotCase &c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    DialogDriver driver;
    driver.When("DOTGRAPH", [&c](DialogControls &d) {
      c.steps(d);
      d.Press(c.button);
    });
    // Open reports 1 for OK and 0 for Cancel.
    EXPECT_EQ(Open(), c.button == IDOK ? 1 : 0);
    c.check(Doc());
  }
}

}  // namespace
