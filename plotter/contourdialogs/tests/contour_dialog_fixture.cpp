#include "contour_dialog_fixture.h"

#include <cstring>

#include "dialogs/color_picker.h"
#include "support/frame_state.h"

void ContourDialogTest::SetUp() {
  ProgramTest::SetUp();
  std::memset(&g_ScratchDocument, 0, sizeof g_ScratchDocument);
  struct Class {
    const char *name;
    WNDPROC procedure;
    int bytes;
  };
  for (const Class &c : {Class{"KorvexColorPicker", kv_ColorPickerWndProc, kColorPickerBytes},
                         Class{"KorvexColorGrid", kv_ColorGridWndProc, kColorGridBytes}}) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = c.procedure;
    wc.cbWndExtra = c.bytes;
    wc.lpszClassName = c.name;
    RegisterClassA(&wc);
  }
}

INT_PTR ContourDialogTest::Run(const char *template_name, DLGPROC procedure) {
  return DialogBoxParamA(g_hInstance, template_name, nullptr, procedure, 0);
}
