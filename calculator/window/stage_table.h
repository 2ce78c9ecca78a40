// The tables of the main window: the toolkit table with the calculator's own paste and insert-row commands.
#pragma once

#include <fx.h>

#include <memory>

// A cell that keeps its whole text and draws and measures it as shown_cell cuts it: a display request cannot carry
// megabytes of text, and what the table holds is what a save writes.
class ChainCellItem : public FXTableItem {
 public:
  using FXTableItem::FXTableItem;
  FXint getWidth(const FXTable *table) const override;

 protected:
  void drawContent(const FXTable *table, FXDC &dc, FXint x, FXint y, FXint w, FXint h) const override;

 private:
  // The item as shown when its text is cut, else nullptr.
  std::unique_ptr<ChainCellItem> shown() const;
};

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
  FXTableItem *createItem(const FXString &text, FXIcon *icon, void *ptr) override;

 private:
  bool clipboard_text(FXString &text, bool &csv) const;
};
