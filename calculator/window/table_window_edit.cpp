// Editing of the stage table: row set-up, the table notifications, type history and sign rules.
#include <string>

#include "stage_table.h"
#include "status.h"
#include "table_window.h"
#include "text.h"
#include "trace.h"
#include "type_history.h"

namespace {

const FXuint centred = FXTableItem::CENTER_X | FXTableItem::CENTER_Y;
const FXuint right_aligned = FXTableItem::RIGHT | FXTableItem::CENTER_Y;

// Types whose gain is entered by hand and must not be positive. S2p_Passive is left out because
// its gain cell is filled from get_setup_s2p(), so the sign rule does not touch it.
bool negative_gain_type(const FXString &type) { return type == "Attenuator" || type == "Filter" || type == "Loss"; }

// The placeholder "Double click me" is not a known type, so a row still showing it gets no value
// cells opened.
bool known_type(const FXString &type) {
  return negative_gain_type(type) || type == "S2p_Passive" || type == "Amplifier" || type == "Mixer" ||
         type == "S2p_Active";
}

void open_cell(FXTable *table, FXint row, FXint column, const FXString &text, FXuint justify) {
  table->setItemText(row, column, text);
  table->enableItem(row, column);
  table->setItemJustify(row, column, justify);
}

// Clears the text as well as disabling the cell, so a value entered for an earlier type does not
// linger.
void close_cell(FXTable *table, FXint row, FXint column) {
  table->setItemText(row, column, "");
  table->disableItem(row, column);
}

}  // namespace

// Puts a row into its state before a type is chosen: a default name, the type list, and closed
// value cells that prepare_row opens later. Any previous contents of the row are overwritten.
void TableWindow::row_setup(FXint row) {
  stage_table->setItemText(row, 0, FXStringFormat("Component%d", row + 1));
  stage_table->setItemJustify(row, 0, centred);
  // Each line is one choice, and the first becomes the cell's initial text. The type strings must
  // match those compared in negative_gain_type and known_type exactly.
  stage_table->setItem(row, 1, new FXComboTableItem("Double click me\nAmplifier\nAttenuator\nFilter\nLoss\nMixer\n"));
  stage_table->setItemJustify(row, 1, centred);
  for (FXint c = 2; c < stage_columns; ++c) {
    close_cell(stage_table, row, c);
    stage_table->setItemJustify(row, c, centred);
  }
}

void TableWindow::renumber_rows() {
  for (FXint r = 0; r < present_r; ++r) stage_table->setRowText(r, FXStringFormat("Stage%d", r + 1));
}

// Opens and fills the value cells of a row for its component type.
void TableWindow::prepare_row(FXint row, const FXString &type) {
  const bool s2p = type == "S2p_Passive" || type == "S2p_Active";
  const bool passive = negative_gain_type(type) || type == "S2p_Passive";
  // Returns before any cell is touched, so the row keeps its values.
  if (!known_type(type)) {
    trace("onTableReplaced:WARNING element type not found (%s)", type.text());
    return;
  }
  if (s2p)
    open_cell(stage_table, row, 2, get_setup_s2p(), right_aligned);
  else
    open_cell(stage_table, row, 2, "Fill me!", centred);
  // Passive parts need only the gain in column 2. Choosing "Loss" closes column 3 onwards, whereas
  // "Amplifier" opens them with "Fill me!" and marks the last one "Optional".
  for (FXint c = 3; c < stage_columns; ++c) {
    if (passive)
      close_cell(stage_table, row, c);
    else
      open_cell(stage_table, row, c, c == stage_columns - 1 ? "Optional" : "Fill me!", centred);
  }
}

long TableWindow::onTableSelected(FXObject *, FXSelector, void *) { return 1; }

long TableWindow::onTableDeselected(FXObject *, FXSelector, void *) {
  if (table_for_inputs->isAnythingSelected()) {
    trace("onTableDeselected: deselecting table_for_inputs too!");
    // FALSE suppresses notification, so clearing this selection does not call the handler again.
    table_for_inputs->killSelection(FALSE);
  }
  return 1;
}

long TableWindow::onTableReplaced(FXObject *, FXSelector, void *data) {
  const auto *range = static_cast<const FXTableRange *>(data);
  status_text = "Ready";
  const FXint R = range->fm.row;
  const FXint Q = range->fm.col;
  // Guards the cell reads below against a position outside the stage table.
  if (R < 0 || R >= stage_table->getNumRows()) return 1;
  const FXString T = stage_table->getItemText(R, 1);
  if (Q == 0) {
    if (!stage_table->getItemText(R, 0).empty()) title_switch = 1;
  } else if (Q > 1 && Q < stage_columns) {
    title_switch = 1;
    const double v = leading_number(stage_table->getItemText(R, Q).text());
    if (negative_gain_type(T)) {
      // Zero and negative values stay as typed; a 3 entered for an Attenuator is replaced by -3
      // and the status line says so.
      if (v > 0) {
        status_text = "WARNING: Data related to '" + std::string(stage_table->getItemText(R, 0).text()) +
                      "' reverted to negative. Gain in passive must be negative!";
        stage_table->setItemText(R, Q, format_general(-v).c_str());
      }
    } else if (!known_type(T)) {
      trace("onTableReplaced:ERROR element type not found (%s)", T.text());
    }
  } else if (Q == 1 && comboisupdated(R, T.text(), history_replaced) == 0) {
    // Only a 0 from comboisupdated leads here. Any other answer leaves the row alone, which
    // matters because prepare_row overwrites the values already entered.
    title_switch = 1;
    prepare_row(R, T);
  }
  manage_title();
  return 1;
}

long TableWindow::onTableInserted(FXObject *sender, FXSelector, void *data) {
  // Only the stage table's rows are set up and counted here.
  if (sender != stage_table) return 1;
  const auto *range = static_cast<const FXTableRange *>(data);
  // The range includes both ends: inserting rows 3 to 4 sets up two rows and takes present_r from
  // 8 to 10. Each row also gets its own entry in the type history.
  for (FXint r = range->fm.row; r <= range->to.row; ++r) {
    row_setup(r);
    ++present_r;
    comboisupdated(r, "Double click me", history_inserted);
  }
  // Runs after the loop because it numbers rows up to present_r, which must already include the
  // new ones.
  renumber_rows();
  stage_table->setVisibleRows(present_r);
  title_switch = 1;
  return 1;
}

long TableWindow::onTableDeleted(FXObject *sender, FXSelector, void *data) {
  if (sender != stage_table) return 1;
  const auto *range = static_cast<const FXTableRange *>(data);
  // Both ends count, so deleting rows 2 to 4 gives 3.
  const FXint count = range->to.row - range->fm.row + 1;
  present_r -= count;
  // Each removal moves the later rows up, so the block's rows all pass through its first row.
  for (FXint i = 0; i < count; ++i) comboisupdated(range->fm.row, "", history_deleted);
  stage_table->setVisibleRows(present_r);
  // Leaves the row headers as they are for now; the next onTableChanged renumbers them using the
  // reduced present_r.
  renumber_pending = 1;
  title_switch = 1;
  return 1;
}

long TableWindow::onTableChanged(FXObject *, FXSelector, void *) {
  if (renumber_pending == 1) {
    renumber_rows();
    // Cleared so that ordinary cell moves do not rewrite every row header.
    renumber_pending = 0;
  }
  manage_title();
  return 1;
}
