/*
 * Gives a test a hidden popup window as opener with a dialog document begun on it; Run needs both,
 * and TearDown ends the document while the window still exists.
 */
#include "contour_dialog_fixture.h"

#include "dialog_driver.h"
#include "support/program_setup.h"

void ContourDialogTest::SetUp() {
  ProgramTest::SetUp();
  opener_ = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, kv_Setup().Instance, nullptr);
  ASSERT_NE(opener_, nullptr);
  kv_BeginDialogDocument(opener_, 0, PlotDocument{});
  RegisterColorPickerClasses();
}

void ContourDialogTest::TearDown() {
  kv_EndDialogDocument(opener_);
  DestroyWindow(opener_);
  ProgramTest::TearDown();
}

INT_PTR ContourDialogTest::Run(const char *template_name, DLGPROC procedure) const {
  return DialogBoxParamA(kv_Setup().Instance, template_name, opener_, procedure, 0);
}
