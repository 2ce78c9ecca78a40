/*
 * Builds the options dialog, shows the stored start directory in a text field and handles its
 * buttons. The field is the only working copy: Browse replaces its text, and nothing is stored
 * until Apply passes it to set_startup_directory and saves the settings. The stored value "."
 * appears as "Installation dir" and is turned back into "." on Apply, so both places must use the
 * same wording.
 */
#include "preferences.h"

#include <string>

#include "desktop.h"
#include "icons.h"
#include "settings.h"
#include "text.h"
#include "trace.h"

using namespace tavrin;

// clang-format off
FXDEFMAP(Preferences) PreferencesMap[] = {
  FXMAPFUNC(SEL_COMMAND, Preferences::ID_BROWSE, Preferences::onCmdBrowse),
  FXMAPFUNC(SEL_COMMAND, FXDialogBox::ID_ACCEPT, Preferences::onCmdApplyOption),
};
// clang-format on

FXIMPLEMENT(Preferences, FXDialogBox, PreferencesMap, ARRAYNUMBER(PreferencesMap))

static_assert(FXDialogBox::ID_CANCEL == 60 && FXDialogBox::ID_ACCEPT == 61 && Preferences::ID_BROWSE == 62,
              "message ids of the Preferences dialog");

namespace {

// The stored directory as the user reads it: doubled backslashes back to single ones.
FXString shown_directory() {
  const std::string stored = startup_directory;
  if (stored.empty() || stored == ".") return "Installation dir";
  std::string shown;
  for (std::size_t i = 0; i < stored.size(); ++i) {
    shown += stored[i];
    // Skips the second backslash of a pair, so two become one and four become two, while a single
    // one stays.
    if (stored[i] == '\\' && i + 1 < stored.size() && stored[i + 1] == '\\') ++i;
  }
  return shown.c_str();
}

}  // namespace

// The width is a third of the work area's right edge, 426 for 1280, so work_area must be filled
// before the dialog is built. The height of 0 leaves it to the layout.
Preferences::Preferences(FXWindow *owner)
    : FXDialogBox(owner, "Tavrin Option Menu", DECOR_TITLE | DECOR_BORDER | DECOR_RESIZE, 0, 0, work_area.right / 3, 0,
                  0, 0, 0, 0, 4, 4) {
  // The dialog shows the program's icons, as its main window does.
  if (auto *main_window = dynamic_cast<FXTopWindow *>(owner->getShell())) {
    // The icons are shared with the main window, not copied; the destructor must not delete them.
    setIcon(main_window->getIcon());
    setMiniIcon(main_window->getMiniIcon());
  }
  defaults_icon = new FXGIFIcon(getApp(), small_icon_gif());
  browse_icon = new FXGIFIcon(getApp(), small_icon_gif());

  // The packer gives out space in the order of the children, so the button row and separator claim
  // the bottom before the contents take the rest.
  auto *buttons = new FXHorizontalFrame(this, LAYOUT_SIDE_BOTTOM | LAYOUT_FILL_X | PACK_UNIFORM_WIDTH);
  // The message map above routes ID_ACCEPT to onCmdApplyOption instead of the base class handler,
  // so Apply leaves the dialog open.
  new FXButton(buttons, "&Apply", nullptr, this, FXDialogBox::ID_ACCEPT,
               BUTTON_INITIAL | BUTTON_DEFAULT | FRAME_RAISED | FRAME_THICK | LAYOUT_RIGHT, 0, 0, 0, 0, 20, 20, 2, 2);
  // ID_CANCEL has no entry in the map, so the base class closes the dialog and unapplied text is
  // not stored.
  new FXButton(buttons, "&Close", nullptr, this, FXDialogBox::ID_CANCEL,
               BUTTON_DEFAULT | FRAME_RAISED | FRAME_THICK | LAYOUT_RIGHT, 0, 0, 0, 0, 20, 20, 2, 2);
  new FXHorizontalSeparator(this, SEPARATOR_GROOVE | LAYOUT_SIDE_BOTTOM | LAYOUT_FILL_X);

  auto *contents = new FXVerticalFrame(this, LAYOUT_FILL_X | LAYOUT_FILL_Y);
  auto *sides = new FXHorizontalFrame(contents, LAYOUT_FILL_X | LAYOUT_FILL_Y);
  auto *pages = new FXVerticalFrame(sides, LAYOUT_FILL_Y | FRAME_SUNKEN | PACK_UNIFORM_WIDTH | PACK_UNIFORM_HEIGHT, 0,
                                    0, 0, 0, 0, 0, 0, 0, 0, 0);
  auto *switcher = new FXSwitcher(sides, LAYOUT_FILL_X | LAYOUT_FILL_Y);

  auto *page = new FXVerticalFrame(switcher, LAYOUT_FILL_X | LAYOUT_FILL_Y);
  new FXLabel(page, "Defaults Menu");
  new FXHorizontalSeparator(page, SEPARATOR_RIDGE | LAYOUT_FILL_X);
  // Three columns filled in order of creation: label, field, button. Another setting needs three
  // children too, or the rows shift.
  auto *matrix = new FXMatrix(page, 3, MATRIX_BY_COLUMNS | PACK_UNIFORM_HEIGHT | LAYOUT_FILL_X | LAYOUT_FILL_Y, 0, 0, 0,
                              0, DEFAULT_SPACING, DEFAULT_SPACING, 10, DEFAULT_SPACING, 6, 6);
  new FXLabel(matrix, "Startup directory:", nullptr, JUSTIFY_LEFT | LAYOUT_CENTER_Y);
  startup_field =
      new FXTextField(matrix, 6, nullptr, 0, FRAME_SUNKEN | FRAME_THICK | LAYOUT_FILL_X | LAYOUT_FILL_COLUMN);
  startup_field->setText(shown_directory());
  // The part before the tab is the label, empty here, and the part after it is the tooltip.
  new FXButton(matrix, "\tBrowse...", browse_icon, this, ID_BROWSE);

  // The button talks to the switcher directly; ID_OPEN_FIRST selects its first child, the page
  // built above.
  new FXButton(pages, "Defaults\tDefault settings\tChange default settings and other things.", defaults_icon, switcher,
               FXSwitcher::ID_OPEN_FIRST, FRAME_RAISED | ICON_ABOVE_TEXT | LAYOUT_FILL_Y);
}

// FOX buttons do not own their icons, so the dialog deletes the two it made. Both are null after
// the default constructor, which delete accepts.
Preferences::~Preferences() {
  delete defaults_icon;
  delete browse_icon;
}

long Preferences::onCmdBrowse(FXObject *, FXSelector, void *) {
  const FXString directory = FXDirDialog::getOpenDirectory(this, "Default startup directory", startup_field->getText());
  // A cancelled dialog returns an empty string, and the field then keeps its text.
  if (!directory.empty()) startup_field->setText(directory);
  return 1;
}

// Stores the directory shown in the field (the one Browse chose, or one typed) and writes tavrin.ini.
long Preferences::onCmdApplyOption(FXObject *, FXSelector, void *) {
  const FXString shown = startup_field->getText();
  set_startup_directory(shown == "Installation dir" ? "." : FXtocharpoint(shown.text()));
  trace("onCmdApplyOption: Default startup directory %s set", startup_directory);
  saveSettings();
  return 1;
}
