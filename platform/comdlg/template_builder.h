// Dialog templates built in memory (the DLGTEMPLATE form with DS_SETFONT), for the dialogs the layer shows itself.
#pragma once

#include <string>
#include <vector>

#include "winport/dialogs.h"

namespace wp::comdlg {

// The predefined control classes by their template ordinals.
enum class Control : WORD {
  Button = 0x80,
  Edit = 0x81,
  Static = 0x82,
  ListBox = 0x83,
  ScrollBar = 0x84,
  ComboBox = 0x85
};

class TemplateBuilder {
 public:
  // A dialog of `style` (DS_SETFONT is added: 8-point "MS Shell Dlg") in dialog units.
  TemplateBuilder(DWORD style, short x, short y, short cx, short cy, const std::string &caption);
  void add(Control kind, int id, const std::string &text, DWORD style, short x, short y, short cx, short cy);
  // The template; valid while the builder lives and nothing is added.
  LPCDLGTEMPLATEA get();

 private:
  void text(const std::string &s);
  void align();
  std::vector<WORD> words_;
  WORD count_ = 0;
};

}  // namespace wp::comdlg
