// The fixture of the contour and scatter option dialog tests: document 1 active, undo allowed, inches, the colour
// picker's classes registered, redraws recorded.
#ifndef KORVEX_CONTOURDIALOGS_TESTS_OPTIONS_DIALOG_FIXTURE_H
#define KORVEX_CONTOURDIALOGS_TESTS_OPTIONS_DIALOG_FIXTURE_H

#include <functional>
#include <vector>

#include "dialog_driver.h"
#include "document_fixture.h"
#include "documents/document_table.h"

class OptionsDialogTest : public DocumentTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  static PlotDocument &Doc() { return *g_DocTable[1]; }
  // Opens the template over no owner with the procedure, runs the steps; the dialog's result.
  static INT_PTR Open(const char *template_name, DLGPROC procedure, const std::function<void(DialogControls &)> &steps);

  static inline std::vector<int> refreshed_;

 private:
  int saved_square_extents_ = 0;
};

#endif
