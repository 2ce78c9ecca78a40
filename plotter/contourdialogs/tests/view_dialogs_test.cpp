// The contour and scatter option dialogs as they open, for the document kinds that open them: every text fits its
// control, no control lies over another, and the direction picture is drawn once the dialog has painted.
#include <string>
#include <vector>

#include "contourdialogs/contour_dialog_ids.h"
#include "contourdialogs/contour_options_dialog.h"
#include "contourdialogs/scatter_options_dialog.h"
#include "dialog_layout.h"
#include "options_dialog_fixture.h"

namespace {

struct ViewDialog {
  const char *name;
  int32_t kind;
  int32_t view3d;
};

class ViewDialogsTest : public OptionsDialogTest {
 protected:
  static INT_PTR OpenAs(const ViewDialog &c, const std::function<void(DialogControls &)> &steps) {
    Doc().DocumentKind = c.kind;
    Doc().Settled.View3D = c.view3d;
    const bool scatter = std::string(c.name) == "SCATTER";
    return Open(c.name, scatter ? kv_ScatterOptionsDlgProc : kv_ContourOptionsDlgProc, steps);
  }
  static std::string Trace(const ViewDialog &c) {
    return std::string(c.name) + " of kind " + std::to_string(c.kind) + ", view in 3D " + std::to_string(c.view3d);
  }
};

TEST_F(ViewDialogsTest, TextsFitAndNoControlLiesOverAnother) {
  for (const ViewDialog &c : {ViewDialog{"CONTOUR", kKindGrid, 0}, ViewDialog{"CONTOUR", kKindGrid, 1},
                              ViewDialog{"CONTOUR", kKindScattered, 0}, ViewDialog{"SCATTER", kKindXYZSets, 1},
                              ViewDialog{"SCATTER", kKindXYZVSets, 1}}) {
    SCOPED_TRACE(Trace(c));
    Doc().DataMin = -0.9961646;
    Doc().DataMax = 0.997495;
    std::vector<std::string> faults{"not opened"};
    OpenAs(c, [&faults](DialogControls &d) {
      faults = LayoutFaults(d.window());
      d.Press(IDCANCEL);
    });
    EXPECT_EQ(faults, std::vector<std::string>{});
  }
}

// The picture of the viewing direction once the dialog has painted: the circle's horizontal line right of the centre
// and the background between the lines, black on white while the view is in 3D, shadow on the button face when it
// is not (looking straight down, so the direction's mark sits on the centre).
TEST_F(ViewDialogsTest, TheDirectionPictureIsDrawnOverThePaintedDialog) {
  struct Case {
    ViewDialog dialog;
    int picture;
    COLORREF line, background;
  };
  const COLORREF black = RGB(0, 0, 0), white = RGB(255, 255, 255);
  for (const Case &c :
       {Case{{"SCATTER", kKindXYZSets, 1}, IDC_OPT_SCATTER_DIAL, black, white},
        Case{{"CONTOUR", kKindGrid, 1}, IDC_OPT_DIAL, black, white},
        Case{{"CONTOUR", kKindGrid, 0}, IDC_OPT_DIAL, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNFACE)}}) {
    SCOPED_TRACE(Trace(c.dialog));
    Doc().Azimuth = 0;
    Doc().Elevation = 90;
    COLORREF line = CLR_INVALID, background = CLR_INVALID;
    OpenAs(c.dialog, [&](DialogControls &d) {
      UpdateWindow(d.window());
      RECT r;
      GetClientRect(d.Item(c.picture), &r);
      MapWindowPoints(d.Item(c.picture), d.window(), reinterpret_cast<POINT *>(&r), 2);
      r = {r.left + 2, r.top + 2, r.right - 2, r.bottom - 2};
      // A few pixels from the centre, well inside the circle of the narrowest picture and its inner circle.
      const int cx = (3 * r.right + r.left) / 4, cy = (r.top + r.bottom) / 2;
      line = winport_get_client_pixel(d.window(), cx + 6, cy);
      background = winport_get_client_pixel(d.window(), cx + 5, cy + 4);
      d.Press(IDCANCEL);
    });
    EXPECT_EQ(line, c.line);
    EXPECT_EQ(background, c.background);
  }
}

}  // namespace
