// What a person would find wrong in the layout of an open dialog, as it stands on the screen: a shown control whose
// text does not fit its place (cut at its edge, or wrapped below it), two shown controls over each other, a control
// across the edge of a group box, a tab control or the dialog. Windows inside a control (a tab control's page) are
// looked at the same way inside it.
//
//   driver.When("NOTE", [](DialogControls &d) {
//     EXPECT_EQ(LayoutFaults(d.window()), std::vector<std::string>{});
//     d.Press(IDCANCEL);
//   });
#ifndef KORVEX_DIALOGKIT_TESTING_DIALOG_LAYOUT_H
#define KORVEX_DIALOGKIT_TESTING_DIALOG_LAYOUT_H

#include <string>
#include <vector>

#include <winport.h>

// One line a fault, naming the controls by id and text; none for a sound layout.
std::vector<std::string> LayoutFaults(HWND dialog);

#endif
