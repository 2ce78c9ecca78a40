// The fixture of the contour dialog tests: a zeroed scratch document, the colour picker's classes registered, and
// the dialogs opened over no owner as their callers open them.
#ifndef KORVEX_CONTOURDIALOGS_TESTS_CONTOUR_DIALOG_FIXTURE_H
#define KORVEX_CONTOURDIALOGS_TESTS_CONTOUR_DIALOG_FIXTURE_H

#include <winport.h>

#include "documents/document_table.h"
#include "program_fixture.h"

class ContourDialogTest : public ProgramTest {
 protected:
  void SetUp() override;
  static PlotDocument &Scratch() { return g_ScratchDocument; }
  // Runs the dialog of the template with the procedure; its result.
  static INT_PTR Run(const char *template_name, DLGPROC procedure);
};

#endif
