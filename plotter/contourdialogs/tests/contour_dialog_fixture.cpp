#include "contour_dialog_fixture.h"

#include <cstring>

#include "dialog_driver.h"
#include "support/program_setup.h"

void ContourDialogTest::SetUp() {
  ProgramTest::SetUp();
  std::memset(&g_ScratchDocument, 0, sizeof g_ScratchDocument);
  RegisterColorPickerClasses();
}

INT_PTR ContourDialogTest::Run(const char *template_name, DLGPROC procedure) {
  return DialogBoxParamA(kv_Setup().Instance, template_name, nullptr, procedure, 0);
}
