// Chain data files in the window: loading into and saving from the tables, and the File commands.
#include <unistd.h>

#include "chain.h"
#include "file_bytes.h"
#include "settings.h"
#include "stage_table.h"
#include "status.h"
#include "table_window.h"
#include "text.h"
#include "trace.h"
#include "type_history.h"

using namespace tavrin;

namespace {

// Moves a chain between the window's tables and data files, and runs the File commands around
// that. Saving gathers the cell texts with input_cells and hands them to save_chain_file; loading
// runs from read_chain_file in loaddat to show_cells. The commands share title_switch, where 1
// marks unsaved changes, and filename with inputfile, which name the file the tables belong to.
// New and Quit ask about unsaved changes first; Open does so by running New.
const FXuint centred = FXTableItem::CENTER_X | FXTableItem::CENTER_Y;
const char *const chain_patterns = "TXT File (*.txt)\nDAT File (*.dat)\nAll Files (*)";

// The chosen name with the current pattern's extension when it has neither .txt nor .dat.
FXString with_extension(const FXString &chosen, const FXString &pattern) {
  const FXString tail = chosen.right(4);
  if (comparecase(tail, ".txt") == 0 || comparecase(tail, ".dat") == 0) return chosen;
  const FXString extension = pattern.right(4);
  // With the pattern "*.txt" the name "chain" becomes "chain.txt". "*" has no extension to offer,
  // so the name stays as typed.
  return extension[0] == '.' ? chosen + extension : chosen;
}

void copy_directory(char *buffer, const FXString &directory) {
  // The buffer must hold directory_buffer_size bytes; a longer directory is cut to fit.
  snprintf(buffer, directory_buffer_size, "%s", FXtocharpoint(directory.text()));
}

}  // namespace

ChainCells TableWindow::input_cells() const {
  ChainCells cells;
  cells.power = table_for_inputs->getItemText(0, 0).text();
  cells.frequency = table_for_inputs->getItemText(0, 1).text();
  for (FXint r = 0; r < stage_table->getNumRows(); ++r) {
    StageCells row;
    for (FXint c = 0; c < stage_columns; ++c) row[c] = stage_table->getItemText(r, c).text();
    cells.stages.push_back(row);
  }
  return cells;
}

bool TableWindow::savedat(const FXString &file) {
  getApp()->beginWaitCursor();
  ChainMessage message;
  const bool saved = save_chain_file(file.text(), input_cells(), message);
  getApp()->endWaitCursor();
  // A failure that brings no caption is told by the status line alone.
  if (!saved && !message.caption.empty()) show_error_box(this, message.caption, message.text);
  if (saved) {
    status_text = "Data file successfully saved";
    // Cleared only after a successful save, so that after a failed one ask_to_save still sees the
    // changes as unsaved.
    title_switch = 0;
    manage_title();
  } else {
    status_text = "ERROR: Data file not saved";
  }
  return saved;
}

void TableWindow::show_cells(const ChainCells &cells) {
  // Results of an earlier run belong to the old chain, so they are cleared from the tables and
  // freed before new cells come in.
  if (results_ready == 1) {
    initialize_outputs();
    free_mem(0);
    results_ready = 0;
  }
  getApp()->beginWaitCursor();
  comboisupdated(0, "", history_clear);
  table_for_inputs->setItemText(0, 0, cells.power.c_str());
  table_for_inputs->setItemText(0, 1, cells.frequency.c_str());

  // The rows the table lacks are added at once and numbered once: a long chain costs its rows, not their square.
  const FXint rows = static_cast<FXint>(cells.stages.size());
  if (rows > stage_table->getNumRows()) {
    // With 8 rows and a file of 12 stages, 4 rows are inserted at index 8 and present_r grows by
    // 4.
    const FXint added = rows - stage_table->getNumRows();
    stage_table->insertRows(stage_table->getNumRows(), added, FALSE);
    present_r += added;
    renumber_pending = 1;
    // The FALSE above keeps the table from sending its own change message, so the handler is
    // called directly, after present_r and renumber_pending are set.
    onTableChanged(stage_table, 0, nullptr);
  }
  std::vector<std::string> types;
  for (FXint r = 0; r < rows; ++r) {
    for (FXint k = 0; k < stage_columns; ++k) {
      const std::string &text = cells.stages[r][k];
      // Empty texts are written too, otherwise a cell of the previous chain would show through.
      stage_table->setItemText(r, k, text.c_str());
      if (k == 1) types.push_back(text);
      if (!text.empty()) {
        stage_table->enableItem(r, k);
        stage_table->setItemJustify(r, k, centred);
      }
    }
  }
  push_loaded_types(types);
  // One row stays even for a chain without stages. A chain of 3 in a table of 8 rows drops rows 3
  // to 7.
  const FXint keep = rows > 0 ? rows : 1;
  if (stage_table->getNumRows() > keep) {
    stage_table->removeRows(keep, stage_table->getNumRows() - keep, FALSE);
    present_r = keep;
    renumber_pending = 1;
    onTableChanged(stage_table, 0, nullptr);
  }
  present_r = stage_table->getNumRows();
  stage_table->setVisibleRows(present_r);
  initialize_outputs();
  getApp()->endWaitCursor();
}

// Reads into a local ChainCells and shows it only when the whole read succeeded, so a refused file
// leaves the tables as they were. A non-null refusal is filled for every outcome, before the
// switch.
bool loaddat(TableWindow *window, const FXString &file, std::string *refusal) {
  trace("loaddat:entering ...");
  ChainCells cells;
  const ChainLoadResult result = read_chain_file(file.text(), cells);
  if (refusal != nullptr) *refusal = chain_load_refusal(result);
  switch (result.status) {
    case ChainLoad::unopenable:
      show_error_box(window, "Error Loading File", std::string("Unable to open file: ") + file.text());
      return false;
    case ChainLoad::unreadable:
    case ChainLoad::not_a_file:
      show_error_box(window, "Error Loading File", std::string("Unable to read file: ") + file.text());
      return false;
    case ChainLoad::too_large:
      show_error_box(
          window, "Error Loading File",
          std::string("File is too big: ") + file.text() + " (over " + std::to_string(chain_file_limit) + " bytes)");
      return false;
    // No box is raised here for bad contents; the caller learns the reason from refusal, which
    // open_chain puts in the status line.
    case ChainLoad::bad_power:
    case ChainLoad::bad_type: return false;
    case ChainLoad::ok: break;
  }
  window->show_cells(cells);
  trace("loaddat:exiting");
  return true;
}

// Asks whether to save unsaved changes; false when the user cancelled the command.
bool TableWindow::ask_to_save() {
  if (title_switch != 1) return true;
  status_text = "Warning: changes not saved";
  const FXuint answer =
      FXMessageBox::question(this, MBOX_SAVE_CANCEL_DONTSAVE, "Save Changes?", "%s",
                             "Do you want to save changes?\n\nIf you don't save, your changes will be lost.");
  if (answer == MBOX_CLICKED_SAVE) {
    onCmdSaveAs(this, 0, nullptr);
  } else if (answer == MBOX_CLICKED_CANCEL) {
    status_text = "Ready";
    return false;
  }
  return true;
}

// Directory works both ways: a non-empty one is where the dialog starts, and on acceptance it
// receives the folder the user ended in. On cancel neither chosen nor directory is changed.
bool TableWindow::ask_chain_file(const char *title, FXString &chosen, FXString &directory) {
  FXFileDialog dialog(this, title, 0, 0, 0, 500, 300);
  dialog.setFilename(filename);
  dialog.setPatternList(chain_patterns);
  dialog.setCurrentPattern(0);
  if (directory.length() > 0) dialog.setDirectory(directory);
  if (!dialog.execute()) return false;
  chosen = with_extension(dialog.getFilename(), dialog.getPattern());
  directory = dialog.getDirectory();
  return true;
}

long TableWindow::onCmdNew(FXObject *, FXSelector, void *) {
  if (!ask_to_save()) return 0;
  title_switch = 0;
  filename = "untitled";
  manage_title();

  // Brings the table to exactly 8 rows by changing its top: 11 rows lose rows 0 to 2, 5 rows gain
  // 3. Which old rows remain does not matter for the labels, as the loop below sets up and
  // renumbers all 8.
  const FXint n = stage_table->getNumRows();
  if (n > 8)
    stage_table->removeRows(0, n - 8, FALSE);
  else if (n < 8)
    stage_table->insertRows(0, 8 - n, FALSE);
  present_r = 8;
  for (FXint r = 0; r < 8; ++r) {
    row_setup(r);
    stage_table->setRowText(r, FXStringFormat("Stage%d", r + 1));
  }
  stage_table->setVisibleRows(present_r);
  table_for_inputs->setItemText(0, 0, "Fill me!");
  table_for_inputs->setItemJustify(0, 0, centred);
  initialize_outputs();
  comboisupdated(0, "", history_clear);
  status_text = "Ready";
  return 1;
}

long TableWindow::onCmdOpen(FXObject *, FXSelector, void *) {
  // New returns 0 only when the user cancels, which ends Open too. Otherwise the tables are
  // already reset when the file dialog appears.
  if (title_switch == 1 && !onCmdNew(this, 0, nullptr)) return 1;
  status_text = "Opening data file...";
  FXString directory = last_directory[0] != '\0' ? last_directory : startup_directory;
  trace("onCmdOpen:setting directory: %s", directory.text());
  FXString chosen;
  if (ask_chain_file("Open ...", chosen, directory)) {
    // Returning here keeps the error text of open_chain from being replaced by "Ready", and leaves
    // last_directory at its earlier value.
    if (!open_chain(chosen)) return 0;
    copy_directory(last_directory, directory);
  }
  status_text = "Ready";
  trace("onCmdOpen:exiting");
  return 1;
}

bool TableWindow::open_chain(const FXString &chosen) {
  // Both names change before the load, so the old pair is kept to be put back together if the file
  // is refused.
  const FXString previous_filename = filename;
  const std::string previous_inputfile = inputfile;
  filename = chosen;
  inputfile = FXtocharpoint(filename.text());
  trace("onCmdOpen:File to pass to Tavrin: %s", inputfile.c_str());
  std::string refusal;
  if (!loaddat(this, filename, &refusal)) {
    // The tables still hold the previous chain: keep its name, so a later Save cannot overwrite the refused file.
    filename = previous_filename;
    inputfile = previous_inputfile;
    manage_title();
    status_text = "ERROR: " + std::string(chosen.text()) + " not loaded: " + refusal;
    return false;
  }
  manage_title();
  return true;
}

long TableWindow::onCmdSave(FXObject *, FXSelector, void *) {
  trace("onCmdSave: inputfile is %s", filename.text());
  // The result is not passed on; savedat itself reports success or failure in the status line.
  savedat(filename);
  return 1;
}

long TableWindow::onCmdSaveAs(FXObject *, FXSelector, void *) {
  status_text = "Saving as...";
  FXString directory;
  FXString chosen;
  if (!ask_chain_file("Save", chosen, directory)) return 1;
  status_text = chosen.text();
  // The test uses the name after its extension was added, so typing "chain" asks about an existing
  // "chain.txt". Any answer but Yes leaves filename, inputfile and the unsaved mark alone.
  if (access(chosen.text(), F_OK) == 0 && FXMessageBox::question(this, MBOX_YES_NO, "Overwrite file", "%s",
                                                                 "Overwrite existing data file?") != MBOX_CLICKED_YES)
    return 1;
  filename = chosen;
  inputfile = FXtocharpoint(filename.text());
  trace("onCmdSaveAs:string inputfile is %s", inputfile.c_str());
  savedat(filename);
  return 1;
}

long TableWindow::onCmdQuit(FXObject *, FXSelector, void *) {
  // Cancelling must come before anything is freed, because the window then carries on with its
  // results.
  if (!ask_to_save()) return 0;
  if (results_ready == 1) {
    trace("onCmdQuit:freeing memory ...");
    free_mem(0);
  }
  saveSettings();
  trace("onCmdQuit:exiting ...");
  getApp()->exit(0);
  return 1;
}
