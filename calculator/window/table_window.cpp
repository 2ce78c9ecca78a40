/*
 * Builds the main window and brings it to its first usable state. The constructor makes the
 * widgets in dependency order: tables first, then the accelerators and menus that target them,
 * then the status line. create() then restores the saved geometry, fits headings once fonts exist,
 * loads ./data.txt and shows the window. The title is composed from filename and title_switch,
 * while the status line fetches status_text through an update message, so other code reports by
 * assigning those variables. Option check marks are copied to and from global flags.
 */
#include "table_window.h"

#include <fxkeys.h>

#include <algorithm>

#include "desktop.h"
#include "plots.h"
#include "icons.h"
#include "preferences.h"
#include "settings.h"
#include "stage_table.h"
#include "status.h"
#include "status_line.h"

using namespace tavrin;

unsigned char title_switch = 0;
// Matches the eight rows build_tables creates. The constructor reads the count back from the
// table, and from then on the insert and delete notifications keep it in step.
int present_r = 8;
int renumber_pending = 0;
char last_directory[directory_buffer_size] = "";
char last_s2p_directory[directory_buffer_size] = "";

// clang-format off
FXDEFMAP(TableWindow) TableWindowMap[] = {
  FXMAPFUNC(SEL_COMMAND, TableWindow::ID_NEW, TableWindow::onCmdNew),
  FXMAPFUNC(SEL_COMMAND, TableWindow::ID_OPEN, TableWindow::onCmdOpen),
  FXMAPFUNC(SEL_COMMAND, TableWindow::ID_SAVE, TableWindow::onCmdSave),
  FXMAPFUNC(SEL_COMMAND, TableWindow::ID_SAVEAS, TableWindow::onCmdSaveAs),
  FXMAPFUNC(SEL_COMMAND, TableWindow::ID_QUIT, TableWindow::onCmdQuit),
  FXMAPFUNC(SEL_SIGNAL, TableWindow::ID_QUIT, TableWindow::onCmdQuit),
  FXMAPFUNC(SEL_CLOSE, 0, TableWindow::onCmdQuit),
  FXMAPFUNC(SEL_SELECTED, TableWindow::ID_TABLE, TableWindow::onTableSelected),
  FXMAPFUNC(SEL_DESELECTED, TableWindow::ID_TABLE, TableWindow::onTableDeselected),
  FXMAPFUNC(SEL_INSERTED, TableWindow::ID_TABLE, TableWindow::onTableInserted),
  FXMAPFUNC(SEL_DELETED, TableWindow::ID_TABLE, TableWindow::onTableDeleted),
  FXMAPFUNC(SEL_CHANGED, TableWindow::ID_TABLE, TableWindow::onTableChanged),
  FXMAPFUNC(SEL_REPLACED, TableWindow::ID_TABLE, TableWindow::onTableReplaced),
  FXMAPFUNC(SEL_UPDATE, TableWindow::ID_STATUS, TableWindow::onUpdStatus),
  FXMAPFUNC(SEL_COMMAND, TableWindow::ID_VIEWS2P, TableWindow::onCmdOpenS2P),
  FXMAPFUNC(SEL_COMMAND, TableWindow::ID_RUN, TableWindow::onCmdRunZintu),
  FXMAPFUNC(SEL_COMMAND, TableWindow::ID_PREFERENCES, TableWindow::onCmdPreferences),
  FXMAPFUNC(SEL_COMMAND, TableWindow::ID_TOGGLES, TableWindow::onCmdTogglesMenu),
  FXMAPFUNC(SEL_COMMAND, TableWindow::ID_ABOUT, TableWindow::onCmdAbout),
};
// clang-format on

FXIMPLEMENT(TableWindow, FXMainWindow, TableWindowMap, ARRAYNUMBER(TableWindowMap))

static_assert(TableWindow::ID_NEW == 60 && TableWindow::ID_ABOUT == 71, "message ids of the main window");

namespace {

const FXColor even_rows = FXRGB(255, 255, 255);

// The toolkit picks a cell's colour by the parity of its row and column. Giving both column
// parities the same colour for a row parity turns the checkerboard into horizontal stripes, with
// row 0 white.
void colour_cells(FXTable *table, FXColor odd_rows) {
  table->setBackColor(FXRGB(255, 255, 255));
  table->setCellColor(0, 0, even_rows);
  table->setCellColor(0, 1, even_rows);
  table->setCellColor(1, 0, odd_rows);
  table->setCellColor(1, 1, odd_rows);
}

void centre_headers(FXTable *table) {
  // Works on the columns that exist now, so it has to follow setTableSize.
  for (FXint c = 0; c < table->getNumColumns(); ++c) table->setColumnJustify(c, FXHeaderItem::CENTER_X);
}

// The height takes effect only when layout includes LAYOUT_FIX_HEIGHT; otherwise the frame's size
// comes from its contents and fill hints.
FXVerticalFrame *table_frame(FXComposite *outer, FXuint layout, FXint height) {
  return new FXVerticalFrame(outer, FRAME_SUNKEN | FRAME_THICK | layout, 0, 0, 0, height, 2, 2, 2, 2, 4, 4);
}

const FXuint centred = FXTableItem::CENTER_X | FXTableItem::CENTER_Y;

}  // namespace

void show_error_box(FXWindow *owner, const std::string &caption, const std::string &text) {
  // The text goes through "%s" because the toolkit treats this argument as a printf format, and a
  // percent sign in a message or file name would otherwise be read as a conversion.
  FXMessageBox::error(owner, MBOX_OK, caption.c_str(), "%s", text.c_str());
}

TableWindow::TableWindow(FXApp *app) : FXMainWindow(app, program_title, nullptr, nullptr, DECOR_ALL, 0, 0, 0, 0) {
  // The lambda captures nothing and uses the application as the dialog's owner, so it does not
  // depend on this window's lifetime.
  show_installation_problem = [](const char *caption, const char *text) {
    FXMessageBox::error(FXApp::instance(), MBOX_OK, caption, "%s", text);
  };
  // The window only refers to its icons and does not own them, so the destructor deletes both.
  small_icon = new FXGIFIcon(app, small_icon_gif());
  big_icon = new FXGIFIcon(app, big_icon_gif());
  setMiniIcon(small_icon);
  setIcon(big_icon);

  menubar = new FXMenuBar(this, LAYOUT_FILL_X);
  statusbar = new FXStatusBar(this, LAYOUT_SIDE_BOTTOM | LAYOUT_FILL_X | STATUSBAR_WITH_DRAGCORNER);

  auto *outer = new FXVerticalFrame(this, LAYOUT_FILL_X | LAYOUT_FILL_Y, 0, 0, 0, 0, 4, 4, 4, 4, 4, 4);
  // The stage and input frames have fixed heights and the output frame takes what is left. With a
  // work area bottom of 1040 the stage frame is (1040 - 280) / 2 = 380 pixels high.
  FXComposite *frame_stages =
      table_frame(outer, LAYOUT_FILL_X | LAYOUT_FILL_Y | LAYOUT_FIX_HEIGHT, (work_area.bottom - 280) / 2);
  FXComposite *frame_inputs = table_frame(outer, LAYOUT_FILL_X | LAYOUT_FILL_Y | LAYOUT_FIX_HEIGHT, dpi / 2);
  FXComposite *frame_outputs = table_frame(outer, LAYOUT_FILL_X | LAYOUT_FILL_Y, 0);
  FXComposite *frame_system = table_frame(outer, LAYOUT_FILL_X, dpi / 2);
  // Must come before the accelerators and build_menus, since both store the table pointers as
  // message targets.
  build_tables(frame_stages, frame_inputs, frame_outputs, frame_system);

  // These three shortcuts go to the stage table; the copy commands for the result tables are
  // reached through their menu entries, which have no shortcut.
  getAccelTable()->addAccel(MKUINT(KEY_x, CONTROLMASK), stage_table, FXSEL(SEL_COMMAND, FXTable::ID_CUT_SEL));
  getAccelTable()->addAccel(MKUINT(KEY_c, CONTROLMASK), stage_table, FXSEL(SEL_COMMAND, FXTable::ID_COPY_SEL));
  getAccelTable()->addAccel(MKUINT(KEY_v, CONTROLMASK), stage_table, FXSEL(SEL_COMMAND, FXTable::ID_PASTE_SEL));

  build_menus();
  // The bar's own line shows one line of text; this one wraps a long message onto more.
  statusbar->getStatusLine()->hide();
  // With this window as target and ID_STATUS as message, the line's update requests arrive in
  // onUpdStatus, which supplies the current text.
  status_line = new StatusLine(statusbar, this, ID_STATUS);
  present_r = stage_table->getNumRows();
  filename = "untitled";
}

void TableWindow::build_tables(FXComposite *frame_stages, FXComposite *frame_inputs, FXComposite *frame_outputs,
                               FXComposite *frame_system) {
  const FXint half = work_area.right / 2;

  // All four tables report to this window under the same ID_TABLE, so a handler that concerns just
  // one of them has to compare the sender.
  stage_table = new InputTable(frame_stages, this, ID_TABLE, TABLE_COL_SIZABLE | LAYOUT_FILL_X | LAYOUT_FILL_Y);
  stage_table->setMarginTop(0);
  stage_table->setMarginBottom(0);
  stage_table->setMarginLeft(0);
  stage_table->setMarginRight(0);
  stage_table->setTableSize(8, stage_columns);
  stage_table->setVisibleRows(8);
  stage_table->setVisibleColumns(stage_columns);
  const char *stage_headers[] = {"Component Name", "Component Type", "Gain [dB]", "NF [dB]",
                                 "IIP3 [dBm]",     "OP1dB[dBm]",     "Psat [dBm]"};
  // Two columns at 1.5 widths plus five at one width make eight shares. For a work area 1920 wide,
  // half is 960 and (960 - 58) / 8 gives 112, so the first two columns get 168. The clamp keeps
  // columns between 65 and 120 before that factor.
  const FXint stage_width = std::clamp((half - 58) / 8, 65, 120);
  for (FXint c = 0; c < stage_columns; ++c) {
    stage_table->setColumnText(c, stage_headers[c]);
    stage_table->setColumnWidth(c, c < 2 ? static_cast<FXint>(stage_width * 1.5) : stage_width);
  }
  for (FXint r = 0; r < 8; ++r) {
    // Writes into existing cells, so the table must already have its size.
    row_setup(r);
    stage_table->setRowText(r, FXStringFormat("Stage%d", r + 1));
  }

  table_for_inputs =
      new InputTable(frame_inputs, this, ID_TABLE, TABLE_COL_SIZABLE | VSCROLLER_NEVER | LAYOUT_FILL_X | LAYOUT_FILL_Y);
  table_for_inputs->setTableSize(1, 2);
  table_for_inputs->setVisibleRows(1);
  table_for_inputs->setVisibleColumns(2);
  table_for_inputs->setColumnText(0, "Input Power [dBm]");
  table_for_inputs->setColumnText(1, "Frequency [GHz]");
  table_for_inputs->setRowText(0, "Input System Parameters");
  table_for_inputs->setColumnWidth(0, 219);
  table_for_inputs->setColumnWidth(1, 219);
  table_for_inputs->setItemText(0, 0, "Fill me!");
  table_for_inputs->setItemText(0, 1, "Fill me if s2p files used");
  table_for_inputs->setItemJustify(0, 0, centred);
  table_for_inputs->setItemJustify(0, 1, centred);

  table_for_outputs = new InputTable(frame_outputs, this, ID_TABLE, TABLE_COL_SIZABLE | LAYOUT_FILL_X | LAYOUT_FILL_Y);
  table_for_outputs->setTableSize(1, 6);
  table_for_outputs->setVisibleRows(1);
  table_for_outputs->setVisibleColumns(6);
  const char *output_headers[] = {"Component Name", "Pin[dBm]", "Gain[dB]", "NF[dB]", "IIP3[dBm]", "Pout[dBm]"};
  // One column at 1.5 widths plus five at one width make 6.5 shares. With half = 960 the quotient
  // is 138, which the clamp cuts to 120, and the name column becomes 180.
  const FXint output_width = std::clamp(static_cast<FXint>((half - 58) / 6.5), 65, 120);
  for (FXint c = 0; c < 6; ++c) {
    table_for_outputs->setColumnText(c, output_headers[c]);
    table_for_outputs->setColumnWidth(c, c == 0 ? static_cast<FXint>(output_width * 1.5) : output_width);
  }
  table_for_outputs->setRowText(0, "Stage1");
  table_for_outputs->setItemJustify(0, 0, centred);

  table_for_system = new InputTable(frame_system, this, ID_TABLE, TABLE_READONLY | HSCROLLER_NEVER | LAYOUT_FILL_X);
  table_for_system->setTableSize(5, 4);
  table_for_system->setVisibleRows(5);
  table_for_system->setVisibleColumns(4);
  table_for_system->setHeight(dpi / 2);
  const char *system_headers[] = {"System", "Value", "Linearity", "Value"};
  // Four equal columns with a lower limit but no upper one: half = 960 gives 946 / 4 = 236.
  const FXint system_width = std::max((half - 14) / 4, 65);
  for (FXint c = 0; c < 4; ++c) {
    table_for_system->setColumnText(c, system_headers[c]);
    table_for_system->setColumnWidth(c, system_width);
  }
  // Width 0 hides the row header. fit_headings relies on this and leaves a header of width 0
  // alone.
  table_for_system->setRowHeaderWidth(0);
  const char *system_labels[] = {"Pin [dBm]", "Gain [dB]", "Pout [dBm]", "NF [dB]"};
  const char *linearity_labels[] = {"IM3 [dBc]", "IIM3 [dBm]", "OIM3 [dBm]", "IIP3 [dBm]", "OIP3 [dBm]"};
  for (FXint r = 0; r < 5; ++r) {
    // There are four system labels for five rows; the test keeps the index inside the array and
    // leaves the last row's first cell without a label.
    if (r < 4) table_for_system->setItemText(r, 0, system_labels[r]);
    table_for_system->setItemText(r, 2, linearity_labels[r]);
    for (FXint c = 0; c < 4; ++c) table_for_system->setItemJustify(r, c, centred);
  }

  for (InputTable *t : {table_for_inputs, table_for_outputs, table_for_system}) {
    t->setMarginTop(2);
    t->setMarginBottom(2);
    t->setMarginLeft(2);
    t->setMarginRight(2);
  }
  // Pale green stripes mark the tables the user fills in, pale cyan ones those that hold results.
  colour_cells(stage_table, FXRGB(240, 255, 240));
  colour_cells(table_for_inputs, FXRGB(240, 255, 240));
  colour_cells(table_for_outputs, FXRGB(180, 255, 255));
  colour_cells(table_for_system, FXRGB(180, 255, 255));
  for (InputTable *t : {stage_table, table_for_inputs, table_for_outputs, table_for_system}) centre_headers(t);
}

void TableWindow::build_menus() {
  // Iterates by reference so that the new panes are stored in the member array, from which the
  // destructor deletes them. The indices 0 to 6 used below follow the order of the titles in the
  // bar.
  for (FXMenuPane *&pane : menus) pane = new FXMenuPane(this);

  new FXMenuTitle(menubar, "&File", nullptr, menus[0]);
  // Tabs split the text into label, shortcut and help. The toolkit registers the shortcut with the
  // owning window, so a key combination should appear just once among these entries.
  new FXMenuCommand(menus[0], "&New...\tCtrl-N\tNew data file.", nullptr, this, ID_NEW);
  new FXMenuCommand(menus[0], "&Open...\tCtrl-O\tOpen data file.", nullptr, this, ID_OPEN);
  // Ctrl-S belongs to "Save as", so plain Save answers to Ctrl-B.
  new FXMenuCommand(menus[0], "Save\tCtrl-B\tSave data file.", nullptr, this, ID_SAVE);
  new FXMenuCommand(menus[0], "&Save as...\tCtrl-S\tSave data file as.", nullptr, this, ID_SAVEAS);
  new FXMenuCommand(menus[0], "&Quit\tCtrl-Q\tClose Tavrin.", nullptr, this, ID_QUIT);

  new FXMenuTitle(menubar, "Edit&Input", nullptr, menus[1]);
  new FXMenuCommand(menus[1], "Edit Cell", nullptr, stage_table, FXTable::ID_START_INPUT);
  new FXMenuCommand(menus[1], "Insert Row", nullptr, stage_table, FXTable::ID_INSERT_ROW);
  new FXMenuCommand(menus[1], "Delete Row", nullptr, stage_table, FXTable::ID_DELETE_ROW);
  new FXMenuSeparator(menus[1]);
  new FXMenuCommand(menus[1], "Select All", nullptr, stage_table, FXTable::ID_SELECT_ALL);
  new FXMenuCommand(menus[1], "Select Row", nullptr, stage_table, FXTable::ID_SELECT_ROW);
  new FXMenuCommand(menus[1], "Select Column", nullptr, stage_table, FXTable::ID_SELECT_COLUMN);
  new FXMenuCommand(menus[1], "Deselect All", nullptr, stage_table, FXTable::ID_DESELECT_ALL);
  new FXMenuSeparator(menus[1]);
  new FXMenuCommand(menus[1], "Cut to clipboard", nullptr, stage_table, FXTable::ID_CUT_SEL);
  new FXMenuCommand(menus[1], "Copy to clipboard", nullptr, stage_table, FXTable::ID_COPY_SEL);
  new FXMenuCommand(menus[1], "Paste from clipboard", nullptr, stage_table, FXTable::ID_PASTE_SEL);

  new FXMenuTitle(menubar, "Edit&Output", nullptr, menus[2]);
  new FXMenuCommand(menus[2], "Select All", nullptr, table_for_outputs, FXTable::ID_SELECT_ALL);
  new FXMenuCommand(menus[2], "Deselect All", nullptr, table_for_outputs, FXTable::ID_DESELECT_ALL);
  new FXMenuCommand(menus[2], "Copy to clipboard", nullptr, table_for_outputs, FXTable::ID_COPY_SEL);
  new FXMenuSeparator(menus[2]);
  new FXMenuCommand(menus[2], "Select All", nullptr, table_for_system, FXTable::ID_SELECT_ALL);
  new FXMenuCommand(menus[2], "Deselect All", nullptr, table_for_system, FXTable::ID_DESELECT_ALL);
  new FXMenuCommand(menus[2], "Copy to clipboard", nullptr, table_for_system, FXTable::ID_COPY_SEL);

  new FXMenuTitle(menubar, "ViewS&2P", nullptr, menus[3]);
  new FXMenuCommand(menus[3], "ViewS&2P file...\tCtrl-2\tGraph S2P file.", nullptr, this, ID_VIEWS2P);

  new FXMenuTitle(menubar, "&RUN", nullptr, menus[4]);
  new FXMenuCommand(menus[4], "&Run Tavrin!\tCtrl-R\tRun Tavrin.", nullptr, this, ID_RUN);

  new FXMenuTitle(menubar, "O&ptions", nullptr, menus[5]);
  new FXMenuCommand(menus[5], "&Preferences...\tCtrl-P\tEdit Preferences.", nullptr, this, ID_PREFERENCES);
  // This check talks straight to the stage table, which handles its own editable state. The three
  // below share ID_TOGGLES and end up in global flags.
  editable_check = new FXMenuCheck(menus[5], "Input Editable", stage_table, FXTable::ID_TOGGLE_EDITABLE);
  graph_check = new FXMenuCheck(menus[5], "Enable Graphical output", this, ID_TOGGLES);
  wpoint_check = new FXMenuCheck(menus[5], "Enable working point check", this, ID_TOGGLES);
  vlinear_check = new FXMenuCheck(menus[5], "Enable visual linearity check", this, ID_TOGGLES);
  // Writes to the three option checks, so it can run only after they have been created.
  set_option_checks();

  new FXMenuTitle(menubar, "&Help", nullptr, menus[6]);
  new FXMenuCommand(menus[6], "&About Tavrin...", nullptr, this, ID_ABOUT);
}

// Menu panes are top-level popup windows rather than children of this window, so destroying the
// window does not destroy them. The members start as null, which makes the deletes valid for an
// object made by the default constructor too.
TableWindow::~TableWindow() {
  for (FXMenuPane *pane : menus) delete pane;
  delete small_icon;
  delete big_icon;
}

void TableWindow::create() {
  FXRegistry &settings = getApp()->reg();
  const FXint x = settings.readIntEntry("SETTINGS", "x", 0);
  const FXint y = settings.readIntEntry("SETTINGS", "y", 30);
  // Tests whether a width was saved, not what it is: a width from an earlier session is kept even
  // if columns are cut, and only the default one is widened.
  const bool default_width = !settings.existingEntry("SETTINGS", "width");
  const FXint w = settings.readIntEntry("SETTINGS", "width", work_area.right / 2);
  const FXint h = settings.readIntEntry("SETTINGS", "height", work_area.bottom - 30);
  position(x, y, w, h);
  FXMainWindow::create();
  // Needs the fonts realised by FXMainWindow::create(), and must precede widen_to_columns, which
  // measures the column widths set here.
  fit_headings();
  if (default_width) widen_to_columns();
  std::string refusal;
  if (loaddat(this, "data.txt", &refusal)) {
    filename = "data.txt";
    status_text = "Fill in a new chain or modify the opened example file (./data.txt)";
  } else {
    // The tables keep the empty template: the title must not name the refused file, so Save cannot replace it.
    filename = "untitled";
    status_text = "ERROR: ./data.txt not loaded: " + refusal;
  }
  // Called once filename is settled by either branch, so the window first appears with the right
  // title.
  manage_title();
  show();
  // The checks were set in build_menus from the flags' earlier values, so they are set again if
  // loading succeeded.
  if (loadSettings()) set_option_checks();
}

void TableWindow::fit_headings() {
  for (InputTable *t : {stage_table, table_for_inputs, table_for_outputs, table_for_system}) {
    // Headings keep no padding above and below their text: with the toolkit's padding a heading needs more than
    // the toolkit's row height, and its frame cuts the letters' descenders. The column header is as high as its
    // headings.
    for (FXHeader *header : {t->getColumnHeader(), t->getRowHeader()}) {
      header->setPadTop(0);
      header->setPadBottom(0);
    }
    FXHeader *columns = t->getColumnHeader();
    // The padding has to be cleared first, since the default height includes it.
    t->setColumnHeaderHeight(columns->getDefaultHeight());
    // Columns only grow: one of 65 pixels whose heading needs 80 becomes 80, while one of 112
    // stays as it is.
    for (FXint c = 0; c < columns->getNumItems(); ++c)
      t->setColumnWidth(c, std::max(t->getColumnWidth(c), columns->getItem(c)->getWidth(columns)));
    // A row header that is shown is as wide as its widest heading.
    FXHeader *rows = t->getRowHeader();
    if (t->getRowHeaderWidth() <= 0) continue;
    FXint widest = t->getRowHeaderWidth();
    for (FXint r = 0; r < rows->getNumItems(); ++r) widest = std::max(widest, rows->getItem(r)->getWidth(rows));
    t->setRowHeaderWidth(widest);
  }
}

// The tables all stretch with the window, so the largest shortfall covers every one of them.
// Shortfalls of 0, 30, 12 and -5 widen the window by 30. Starting from 0 means it never shrinks,
// and the result is capped at the work area's width.
void TableWindow::widen_to_columns() {
  FXint missing = 0;
  for (InputTable *t : {stage_table, table_for_inputs, table_for_outputs, table_for_system})
    missing = std::max(missing, t->getContentWidth() - t->getViewportWidth());
  if (missing > 0) resize(std::min(getWidth() + missing, work_area.right - work_area.left), getHeight());
}

// Looks the window up by its native id, so it is meaningful only after create().
void TableWindow::note_frame() { calculator_frame = framed_rect(getApp()->getDisplay(), id()); }

// Reduces filename to its last component. The later of the two slash kinds counts, so
// "C:\data\chain.txt" gives "chain.txt"; a drive prefix without a slash, as in "C:chain.txt", is
// dropped by the second test. An asterisk is added while title_switch is 1. The title is not
// refreshed by itself: code that changes filename or title_switch has to call this.
void TableWindow::manage_title() {
  FXString name = filename;
  const FXint slash = std::max(name.rfind('\\'), name.rfind('/'));
  if (slash >= 0) name = name.mid(slash + 1, name.length());
  if (name.length() >= 2 && name[1] == ':') name = name.mid(2, name.length());
  FXString title = FXString(program_title) + " - " + name;
  if (title_switch == 1) title += "*";
  setTitle(title);
}

// Copies the global flags into the menu; onCmdTogglesMenu copies the other way. Code that changes
// the flags elsewhere must call this, or the next toggle writes the old check states back.
void TableWindow::set_option_checks() {
  graph_check->setCheck(graphing != 0);
  wpoint_check->setCheck(wpoint != 0);
  vlinear_check->setCheck(vlinear != 0);
}

// Runs on the toolkit's update messages, so an assignment to status_text appears without an
// explicit redraw. The cast relies on ID_STATUS being given only to status line widgets.
long TableWindow::onUpdStatus(FXObject *sender, FXSelector, void *) {
  static_cast<FXStatusLine *>(sender)->setNormalText(status_text.c_str());
  return 1;
}

// The three checks share one message, so all flags are read again instead of finding out which
// check was clicked.
long TableWindow::onCmdTogglesMenu(FXObject *, FXSelector, void *) {
  graphing = graph_check->getCheck() ? 1 : 0;
  wpoint = wpoint_check->getCheck() ? 1 : 0;
  vlinear = vlinear_check->getCheck() ? 1 : 0;
  return 1;
}

long TableWindow::onCmdPreferences(FXObject *, FXSelector, void *) {
  Preferences preferences(this);
  // Runs modally and returns when the dialog closes, so the dialog can live on the stack.
  preferences.execute(PLACEMENT_CURSOR);
  return 1;
}

long TableWindow::onCmdAbout(FXObject *, FXSelector, void *) {
  FXMessageBox::information(this, MBOX_OK, "About Tavrin", "%s",
                            "Zintuvar - 2.4\n\nCascade calculator for chains of radio-frequency stages:\n"
                            "gain, noise figure, intercept points, compression and saturation.");
  return 1;
}
