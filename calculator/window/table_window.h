// The calculator's main window: menus, the four tables, title and status line, and every command.
#pragma once

#include <fx.h>

#include <string>

#include "chain_file.h"

class InputTable;
class StatusLine;

// Where a table edit or a file command leaves the window's state.
extern unsigned char title_switch;  // 1 when the stage table changed since it was loaded or saved
extern int present_r;               // rows of the stage table
extern int renumber_pending;        // row headers to renumber at the next move of the current cell
inline constexpr std::size_t directory_buffer_size = 260;
extern char last_directory[directory_buffer_size];      // folder of the last file opened
extern char last_s2p_directory[directory_buffer_size];  // folder of the last Touchstone file viewed

inline constexpr const char *program_title = "Zintuvar - 2.4";

class TableWindow : public FXMainWindow {
  FXDECLARE(TableWindow)

 public:
  enum {
    ID_NEW = FXMainWindow::ID_LAST,
    ID_OPEN,
    ID_SAVE,
    ID_SAVEAS,
    ID_QUIT,
    ID_TABLE,
    ID_STATUS,
    ID_VIEWS2P,
    ID_RUN,
    ID_PREFERENCES,
    ID_TOGGLES,
    ID_ABOUT,
    ID_LAST
  };

  explicit TableWindow(FXApp *app);
  ~TableWindow() override;
  void create() override;

  // File commands.
  long onCmdNew(FXObject *, FXSelector, void *);
  long onCmdOpen(FXObject *, FXSelector, void *);
  long onCmdSave(FXObject *, FXSelector, void *);
  long onCmdSaveAs(FXObject *, FXSelector, void *);
  long onCmdQuit(FXObject *, FXSelector, void *);
  // Table notifications (all four tables).
  long onTableSelected(FXObject *, FXSelector, void *);
  long onTableDeselected(FXObject *, FXSelector, void *);
  long onTableInserted(FXObject *, FXSelector, void *);
  long onTableDeleted(FXObject *, FXSelector, void *);
  long onTableChanged(FXObject *, FXSelector, void *);
  long onTableReplaced(FXObject *, FXSelector, void *);
  // Other commands.
  long onUpdStatus(FXObject *, FXSelector, void *);
  long onCmdOpenS2P(FXObject *, FXSelector, void *);
  long onCmdRunZintu(FXObject *, FXSelector, void *);
  long onCmdPreferences(FXObject *, FXSelector, void *);
  long onCmdTogglesMenu(FXObject *, FXSelector, void *);
  long onCmdAbout(FXObject *, FXSelector, void *);

  void manage_title();
  void show_cells(const ChainCells &cells);
  void set_option_checks();
  void row_setup(FXint row);
  // Saves the tables to the file and says in the status line (and the title) how it went.
  bool savedat(const FXString &file);
  // Opens the chain file into the tables under its name; false, with the reason in the status line and the tables
  // and the name as they were, when it is refused.
  bool open_chain(const FXString &chosen);
  int table_empty();
  int loadtable_intomemory();
  void initialize_outputs();
  void output_table();
  FXString get_setup_s2p();

  FXString filename;
  FXString s2pfile;
  InputTable *stage_table;
  InputTable *table_for_inputs;
  InputTable *table_for_outputs;
  InputTable *table_for_system;
  FXMenuCheck *editable_check;
  FXMenuCheck *graph_check;
  FXMenuCheck *wpoint_check;
  FXMenuCheck *vlinear_check;
  StatusLine *status_line = nullptr;

 protected:
  TableWindow() = default;

 private:
  void build_tables(FXComposite *frame_stages, FXComposite *frame_inputs, FXComposite *frame_outputs,
                    FXComposite *frame_system);
  void build_menus();
  // Widens each column and row header whose headings need more room than the width it was given, and fits the
  // headings' height, once the fonts exist.
  void fit_headings();
  // Widens the window, within the work area, until every column of every table shows whole.
  void widen_to_columns();
  // Tells the plots where the window is on the screen, so their windows stand beside it.
  void note_frame();
  void prepare_row(FXint row, const FXString &type);
  void renumber_rows();
  bool ask_to_save();
  ChainCells input_cells() const;
  bool ask_chain_file(const char *title, FXString &chosen, FXString &directory);

  FXIcon *small_icon = nullptr;
  FXIcon *big_icon = nullptr;
  FXMenuBar *menubar = nullptr;
  FXMenuPane *menus[7] = {};
  FXStatusBar *statusbar = nullptr;
};

// Fills the tables of window from a chain data file; false (tables untouched) after a failure it has reported.
// A refused file's reason goes to refusal when given.
bool loaddat(TableWindow *window, const FXString &file, std::string *refusal = nullptr);

// Shows a toolkit error box with an OK button.
void show_error_box(FXWindow *owner, const std::string &caption, const std::string &text);
