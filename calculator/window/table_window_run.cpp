// The Run command: table checks, the stage list, the calculation and the result tables.
#include "chain.h"
#include "run.h"
#include "settings.h"
#include "stage_table.h"
#include "status.h"
#include "table_window.h"
#include "text.h"
#include "trace.h"

using namespace tavrin;

namespace {

// Checks the input table, turns it into the stage list, runs the calculation and fills the two
// result tables. onCmdRunZintu drives this: both table_empty and loadtable_intomemory take their
// cells from input_cells, zintu calculates, and output_table walks the list from end_ds.
// results_ready tells whether an earlier run must be cleared first, and status_text carries
// messages out of the run.
const FXuint centred = FXTableItem::CENTER_X | FXTableItem::CENTER_Y;

FXString value_text(double value) { return format_fixed(value, 1).c_str(); }

// Stipple of a result row by its working point.
FXStipplePattern linearity_stipple(int linearity) {
  switch (linearity) {
    case Compressing: return STIPPLE_2;
    case NotLinear: return STIPPLE_8;
    default: return STIPPLE_16;
  }
}

}  // namespace

int TableWindow::table_empty() { return table_empty_cells(input_cells().stages); }

int TableWindow::loadtable_intomemory() { return load_stage_list(input_cells()); }

void TableWindow::initialize_outputs() {
  table_for_outputs->setRowText(0, "Stage1");
  // Row 0 is emptied but kept: output_table writes its first stage there and inserts rows only
  // from index 1 on.
  if (table_for_outputs->getNumRows() > 1) table_for_outputs->removeRows(1, table_for_outputs->getNumRows() - 1, FALSE);
  for (FXint c = 0; c < 6; ++c) table_for_outputs->removeItem(0, c, FALSE);
  table_for_outputs->setVisibleRows(1);
  for (FXint r = 0; r < 5; ++r) {
    table_for_system->removeItem(r, 1, FALSE);
    table_for_system->removeItem(r, 3, FALSE);
  }
}

void TableWindow::output_table() {
  FXint k = 0;
  const ChainElement *last = nullptr;
  for (const ChainElement *result = end_ds; result != nullptr; result = result->next, ++k) {
    if (k > 0) {
      trace("output_table:inserting extra row #%d", k);
      table_for_outputs->insertRows(k, 1, FALSE);
      table_for_outputs->setRowText(k, FXStringFormat("Stage%d", k + 1));
    }
    table_for_outputs->setItemText(k, 0, result->name);
    const double values[] = {result->Powin, result->gain, result->NF, result->IIP3, result->Pout};
    for (FXint c = 1; c <= 5; ++c) table_for_outputs->setItemText(k, c, value_text(values[c - 1]));
    if (vlinear == 1 && result->linearity != Linear) {
      trace("output_table:row #%d is not linear", k);
      for (FXint c = 0; c < 6; ++c) table_for_outputs->setItemStipple(k, c, linearity_stipple(result->linearity));
      table_for_outputs->setStippleColor(FXRGBA(0, 128, 255, 255));
    }
    last = result;
  }
  // After the loop k is the number of stages written, not the index of the last one.
  table_for_outputs->setVisibleRows(k);
  for (FXint r = 0; r < k; ++r) {
    for (FXint c = 0; c < 6; ++c) {
      table_for_outputs->disableItem(r, c);
      table_for_outputs->setItemJustify(r, c, centred);
    }
  }
  if (last == nullptr) return;
  const double column1[] = {Pin, last->gain, last->Pout, last->NF};
  // With Pin -30, IM3 -60 and a last Pout of -10, rows 0 to 2 show -60.0, -90.0 and -70.0. The
  // last row adds the gain to IIP3: 5 and 20 give 25.0.
  const double column3[] = {IM3, IM3 + Pin, last->Pout + IM3, last->IIP3, last->IIP3 + last->gain};
  for (FXint r = 0; r < 5; ++r) {
    // column1 has only four values, so the fifth row must skip it.
    if (r < 4) table_for_system->setItemText(r, 1, value_text(column1[r]));
    table_for_system->setItemText(r, 3, value_text(column3[r]));
  }
  for (FXint r = 0; r < 5; ++r)
    for (FXint c = 0; c < 4; ++c) table_for_system->setItemJustify(r, c, centred);
}

long TableWindow::onCmdRunZintu(FXObject *, FXSelector, void *) {
  if (table_empty()) {
    status_text = "WARNING: please fill input table with valid data";
    return 0;
  }
  // The old results are cleared only after this succeeds, so a refused table leaves them on
  // display.
  if (!loadtable_intomemory()) return 0;
  if (results_ready == 1) {
    initialize_outputs();
    free_mem(1);
    results_ready = 0;
  }
  // A warning of a Touchstone file or an error of the calculation must stay visible after the run.
  const std::string before = status_text;
  // Emptied so that any text found after the run is known to come from it.
  status_text.clear();
  note_frame();
  if (!zintu()) return 1;
  output_table();
  // A message from the run comes first, then run_notice; the earlier text returns only when
  // changes are unsaved.
  if (!status_text.empty()) return 1;
  if (!run_notice.empty())
    status_text = run_notice;
  else if (title_switch == 0)
    status_text = "Ready";
  else
    status_text = before;
  return 1;
}
