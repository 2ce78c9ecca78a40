// The tables of the main window: the toolkit table with the calculator's own paste and insert-row commands.
#pragma once

#include <fx.h>

class InputTable : public FXTable {
  FXDECLARE(InputTable)

 public:
  InputTable(FXComposite *parent, FXObject *target, FXSelector selector, FXuint options);

  long onCmdPasteSel(FXObject *, FXSelector, void *);
  long onCmdInsertRow(FXObject *, FXSelector, void *);

  // Pastes text as the clipboard would deliver it; csv tells whether it came in the table's "Csv" format.
  void paste_text(const FXString &text, bool csv);

 protected:
  InputTable() = default;

 private:
  bool clipboard_text(FXString &text, bool &csv) const;
};
