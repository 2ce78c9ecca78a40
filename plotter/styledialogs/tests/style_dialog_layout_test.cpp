// The plot-style dialogs as they open: every text fits its control and no control lies over another.
#include <functional>
#include <string>
#include <vector>

#include "dialog_layout.h"
#include "style_dialog_fixture.h"
#include "styledialogs/bar_chart_dialog.h"
#include "styledialogs/error_bars_dialog.h"
#include "styledialogs/fill_dialog.h"
#include "styledialogs/vector_dialog.h"

namespace {

using StyleDialogLayoutTest = StyleDialogTest;

// The name is both the trace label and the template the driver waits for. before puts the document
// into a state in which the command opens its dialog.
struct LayoutCase {
  const char *name;
  INT_PTR (*command)(int, HWND);
  std::function<void(PlotDocument &)> before;
};

TEST_F(StyleDialogLayoutTest, TextsFitAndNoControlLiesOverAnother) {
  const std::vector<LayoutCase> cases = {
      {"BARCHARTOPTIONS", kv_BarChartOptionsCommand, [](PlotDocument &d) { d.ScaleType = 9; }},
      {"VECTORS", kv_VectorOptionsCommand, [](PlotDocument &) {}},
      {"ERRORBARS", kv_ErrorBarsCommand, [](PlotDocument &) {}},
      {"FILL", kv_FillCommand, [](PlotDocument &) {}},
  };
  for (const LayoutCase &c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    c.before(Doc());
    // Starts with a fault, so a dialog that does not open fails the test: the script replaces the
    // list only when it runs.
    std::vector<std::string> faults{"not opened"};
    DialogDriver driver;
    driver.When(c.name, [&faults](DialogControls &d) {
      faults = LayoutFaults(d.window());
      // The command returns when its dialog closes; Cancel ends it after the measuring.
      d.Press(IDCANCEL);
    });
    c.command(1, nullptr);
    EXPECT_EQ(faults, std::vector<std::string>{});
  }
}

}  // namespace
