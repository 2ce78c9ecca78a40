// The fixture of the contour dialog tests: an opener window whose dialog run holds a zeroed copy, the colour
// picker's classes registered, and the dialogs opened over the opener as the options dialogs open them.
#ifndef KORVEX_CONTOURDIALOGS_TESTS_CONTOUR_DIALOG_FIXTURE_H
#define KORVEX_CONTOURDIALOGS_TESTS_CONTOUR_DIALOG_FIXTURE_H

#include <winport.h>

#include "dialogkit/option_dialog.h"
#include "program_fixture.h"

class ContourDialogTest : public ProgramTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  PlotDocument &Scratch() const { return *kv_DialogDocument(opener_); }
  // Runs the dialog of the template with the procedure over the opener; its result.
  INT_PTR Run(const char *template_name, DLGPROC procedure) const;

 private:
  HWND opener_ = nullptr;
};

#endif
