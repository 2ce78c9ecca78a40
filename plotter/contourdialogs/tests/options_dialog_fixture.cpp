/*
 * Runs option dialogs on document 1 with scripted steps, while SetUp installs a refresh hook that
 * records the numbers it receives and an empty menu hook. TearDown removes both hooks and restores
 * the square-extents setting.
 */
#include "options_dialog_fixture.h"

#include <cstring>

#include "axes/length_units.h"
#include "dialogkit/option_dialog.h"
#include "support/document_refresh.h"
#include "support/program_setup.h"
#include "support/menu_state.h"
#include "support/preferences.h"
#include "undo/undo.h"

void OptionsDialogTest::SetUp() {
  DocumentTest::SetUp();
  g_AllowUndo = 1;
  saved_square_extents_ = g_3DSquareExtents;
  g_3DSquareExtents = 0;  // the scale factors stay as the dialogs store them
  g_LengthUnit = kLengthInches;
  refreshed_.clear();
  g_RefreshDocumentRoutine = [](int n) { refreshed_.push_back(n); };
  g_UpdateMenusRoutine = [] {};
  RegisterColorPickerClasses();
  // Empties the undo history, so that menu texts reflect the test's own dialogs.
  kv_UndoPurgeFiles(1);
}

void OptionsDialogTest::TearDown() {
  g_RefreshDocumentRoutine = nullptr;
  g_UpdateMenusRoutine = nullptr;
  g_3DSquareExtents = saved_square_extents_;
  kv_UndoPurgeFiles(1);
  DocumentTest::TearDown();
}

INT_PTR OptionsDialogTest::Open(const char *template_name, DLGPROC procedure,
                                const std::function<void(DialogControls &)> &steps) {
  DialogDriver driver;
  driver.When(template_name, steps);
  return kv_RunOptionDialog(1, template_name, nullptr, procedure, 0, 0);
}
