// Touchstone files in the window: the file picker of S-parameter rows and the ViewS2P command.
#include "plots.h"
#include "settings.h"
#include "status.h"
#include "table_window.h"
#include "text.h"
#include "trace.h"

namespace {

const char *const s2p_pattern_list = "S2P File (*.s2p)";

// The chosen name, with the pattern's extension when it does not end in .s2p.
FXString with_s2p_extension(const FXString &chosen, const FXString &pattern) {
  return comparecase(chosen.right(4), ".s2p") == 0 ? chosen : chosen + pattern.right(4);
}

}  // namespace

FXString TableWindow::get_setup_s2p() {
  FXFileDialog dialog(this, "Open ...", 0, 0, 0, 500, 300);
  status_text = "Opening s2p file ...";
  dialog.setFilename(s2pfile);
  dialog.setPatternList(s2p_pattern_list);
  dialog.setDirectory(".");
  if (dialog.execute()) {
    s2pfile = with_s2p_extension(dialog.getFilename(), dialog.getPattern());
    trace("get_setup_s2p:loading file %s", s2pfile.text());
    status_text = "Ready";
  }
  return s2pfile;
}

// Reads a Touchstone file for its S-parameter plots and reports in the status line how that went.
long TableWindow::onCmdOpenS2P(FXObject *, FXSelector, void *) {
  FXFileDialog dialog(this, "Open ...", 0, 0, 0, 500, 300);
  status_text = "Opening s2p file ...";
  dialog.setFilename(s2pfile);
  dialog.setPatternList(s2p_pattern_list);
  if (last_s2p_directory[0] != '\0') {
    trace("onCmdOpenS2P:setting last_directory: %s", last_s2p_directory);
    dialog.setDirectory(last_s2p_directory);
  } else {
    trace("onCmdOpenS2P:setting startup_directory: %s", startup_directory);
    dialog.setDirectory(startup_directory);
  }
  if (!dialog.execute()) {
    status_text = "Ready";
  } else {
    s2pfile = with_s2p_extension(dialog.getFilename(), dialog.getPattern());
    note_frame();
    view_s2p_file(FXtocharpoint(s2pfile.text()));
    snprintf(last_s2p_directory, directory_buffer_size, "%s", FXtocharpoint(dialog.getDirectory().text()));
  }
  trace("onCmdOpenS2P:exiting");
  return 1;
}
