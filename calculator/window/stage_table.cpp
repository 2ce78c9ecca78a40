/*
 * Extends the FOX table with its own paste and insert-row commands and with cells that show long
 * text shortened. A paste takes the best clipboard format from clipboard_text and hands it to
 * paste_text, which makes room, overlays the cells and, for CSV, adjusts rows of passive types.
 * Cells come from createItem as ChainCellItem objects, which measure and draw a temporary
 * shortened copy, so the stored text stays whole.
 */
#include "stage_table.h"

#include <FX88591Codec.h>
#include <FXUTF16Codec.h>

#include <algorithm>

#include "chain_file.h"
#include "status.h"
#include "text.h"
#include "trace.h"

// clang-format off
FXDEFMAP(InputTable) InputTableMap[] = {
  FXMAPFUNC(SEL_COMMAND, FXTable::ID_PASTE_SEL, InputTable::onCmdPasteSel),
  FXMAPFUNC(SEL_COMMAND, FXTable::ID_INSERT_ROW, InputTable::onCmdInsertRow),
};
// clang-format on

FXIMPLEMENT(InputTable, FXTable, InputTableMap, ARRAYNUMBER(InputTableMap))

namespace {

bool passive_type(const FXString &type) { return type == "Attenuator" || type == "Filter" || type == "Loss"; }

// Drops the fields of each line that lie past the table's last column, so the overlay never adds columns.
FXString cut_columns(const FXString &text, FXint columns) {
  FXString out;
  FXint field = 0;
  for (FXint i = 0; i < text.length(); ++i) {
    const FXchar c = text[i];
    if (c == '\n') {
      field = 0;
    } else if (c == '\t' || c == ',') {
      // Counting before the test drops the separator in front of the first cut field as well: with
      // 2 columns, "a\tb\tc\nd" becomes "a\tb\nd".
      ++field;
    }
    if (field < columns) out.append(c);
  }
  return out;
}

}  // namespace

InputTable::InputTable(FXComposite *parent, FXObject *target, FXSelector selector, FXuint options)
    : FXTable(parent, target, selector, options) {}

// Formats are tried in order and the first one available wins. CSV comes first because it alone
// selects the row-inserting path in paste_text; the last two are converted because FXString text
// is UTF-8.
bool InputTable::clipboard_text(FXString &text, bool &csv) const {
  csv = getDNDData(FROM_CLIPBOARD, FXTable::csvType, text);
  if (csv) return true;
  if (getDNDData(FROM_CLIPBOARD, FXWindow::utf8Type, text)) return true;
  if (getDNDData(FROM_CLIPBOARD, FXWindow::utf16Type, text)) {
    FXUTF16LECodec codec;
    text = codec.mb2utf(text);
    return true;
  }
  if (getDNDData(FROM_CLIPBOARD, FXWindow::stringType, text)) {
    FX88591Codec codec;
    text = codec.mb2utf(text);
    return true;
  }
  return false;
}

long InputTable::onCmdPasteSel(FXObject *, FXSelector, void *) {
  trace("onCmdPasteSel: entering");
  if (!isEditable()) {
    trace("onCmdPasteSel:UNEXPECTED ERROR TO CHECK!");
    getApp()->beep();
    return 1;
  }
  if (!isAnythingSelected()) {
    status_text = "WARNING: please select an unlocked cell in order to paste rows";
    return 1;
  }
  FXString text;
  bool csv = false;
  if (clipboard_text(text, csv)) paste_text(text, csv);
  return 1;
}

void InputTable::paste_text(const FXString &clipboard, bool csv) {
  const FXint S = getSelStartRow();
  FXint K = getSelStartColumn();
  FXint N = 0, M = 0;
  // N receives the rows and M the columns. A comma separates fields in plain text too, so "10,5"
  // counts as two.
  countText(N, M, clipboard, "\t,", "\n");
  if (N <= 0 || M <= 0) return;
  const FXint columns = getNumColumns();
  if (csv) {
    trace("onCmdPasteSel: (CSV) to be pasted %d rows %d columns", N, M);
    // Shifts the block left until it fits: 5 fields pasted at column 4 of 7 start at column 2. A
    // block wider than the table starts at 0.
    K = std::max(0, std::min(K, columns - M));
    // Full-width rows are inserted before row S and push the old ones down; narrower blocks
    // overwrite what is there.
    if (M == columns) insertRows(S, N, TRUE);
    // Extends the table for blocks reaching past the end: 4 rows at row 8 of 10 add 2.
    if (S + N > getNumRows()) insertRows(getNumRows(), S + N - getNumRows(), TRUE);
    for (FXint r = S; r < S + N; ++r) {
      for (FXint c = K; c < std::min(K + M, columns); ++c) {
        // Unlocks cells that an earlier passive row may have left disabled; the loop after the
        // overlay locks them again where the new type requires it.
        enableItem(r, c);
        setItemJustify(r, c, FXTableItem::CENTER_X | FXTableItem::CENTER_Y);
      }
    }
  } else {
    trace("onCmdPasteSel: (UTF-8) to be pasted range.fm.row=%d range.to.row=%d range.fm.col=%d range.to.col=%d", S,
          S + N - 1, K, K + M - 1);
  }
  // Uses the same right edge as cut_columns: for plain text at column 5 of 7, two fields per line
  // survive and the last column is 6.
  const FXint last_column = std::min(K + M, columns) - 1;
  overlayText(S, S + N - 1, K, last_column, cut_columns(clipboard, columns - K), "\t,", "\n", TRUE);
  if (csv) {
    for (FXint r = S; r < S + N && r < getNumRows(); ++r) {
      // The type is read from column 1 and the gain from column 2 of the table, wherever the block
      // started.
      if (!passive_type(getItemText(r, 1))) continue;
      const double value = leading_number(getItemText(r, 2).text());
      trace("onCmdPasteSel: to be checked %s-type %f-value", getItemText(r, 1).text(), value);
      // A passive stage cannot amplify, so a positive 3 is stored as -3; zero and negative values
      // stay as pasted.
      if (value > 0) {
        setItemText(r, 2, format_fixed(-value, 3).c_str());
        trace("onCmdPasteSel:gain in passive reverted to negative");
      }
      // A full-width paste has K at 0, so columns 3 and up are locked and type and gain stay
      // editable.
      for (FXint c = K + 3; c <= last_column; ++c) disableItem(r, c);
    }
  } else {
    selectRange(S, S + N - 1, K, last_column, TRUE);
  }
}

// Returns null when the text is within the limit, and the item then draws itself. The length is in
// bytes, so non-ASCII characters count more than once.
std::unique_ptr<ChainCellItem> ChainCellItem::shown() const {
  if (static_cast<std::size_t>(label.length()) <= chain_cell_limit) return nullptr;
  auto item = std::make_unique<ChainCellItem>(FXString(shown_cell(label.text()).c_str()), icon, data);
  // The copy keeps flags such as justification but not ICONOWNED; otherwise its destruction would
  // delete the icon this item still uses.
  item->state = state & ~ICONOWNED;  // the icon stays this item's
  return item;
}

FXint ChainCellItem::getWidth(const FXTable *table) const {
  const auto cut = shown();
  // The qualified call bypasses the override, which would test the copy for shortening again.
  return cut ? cut->FXTableItem::getWidth(table) : FXTableItem::getWidth(table);
}

void ChainCellItem::drawContent(const FXTable *table, FXDC &dc, FXint x, FXint y, FXint w, FXint h) const {
  const auto cut = shown();
  if (cut) {
    cut->FXTableItem::drawContent(table, dc, x, y, w, h);
  } else {
    FXTableItem::drawContent(table, dc, x, y, w, h);
  }
}

// FXTable calls this for the cells it creates, so inserted and pasted rows get the shortening item
// too.
FXTableItem *InputTable::createItem(const FXString &text, FXIcon *icon, void *ptr) {
  return new ChainCellItem(text, icon, ptr);
}

long InputTable::onCmdInsertRow(FXObject *, FXSelector, void *) {
  if (!isEditable()) return 1;
  // Without a current cell the row is -1 and the new row goes at the end; otherwise it goes above
  // the current one. A column of -1 becomes 0.
  const FXint row = current.row >= 0 ? current.row : getNumRows();
  const FXint column = std::max(current.col, 0);
  trace("onCmdInsertRow:current.row = %d", row);
  insertRows(row, 1, TRUE);
  setCurrentItem(row, column, TRUE);
  makePositionVisible(row, column);
  return 1;
}
