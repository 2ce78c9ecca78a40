// What the dialog manager keeps for each dialog window besides its window words, and the calls its files share.
#pragma once

#include <memory>
#include <string>

#include "dialogs/dialog_template.h"
#include "winport/dialogs.h"

namespace wp::dialogs {

struct DialogState {
  HWND hwnd = nullptr;
  HWND owner = nullptr;
  HFONT font = nullptr;          // WM_GETFONT; nullptr: the system font
  HFONT templateFont = nullptr;  // made from the template, deleted with the dialog
  SIZE units{};                  // dialog base units of the font, in pixels
  HWND savedFocus = nullptr;
  int defId = 0;  // DM_GETDEFID; 0 when there is none
  bool modal = false;
  bool ended = false;
  bool ownerDisabled = false;  // a modal dialog disabled its owner and enables it again when it ends
  INT_PTR result = 0;
  NameOrId name;  // the template name the program gave; empty for in-memory templates
  int headlessStep = 0;
};

// The state of a dialog window (nullptr for other windows). Shared so a modal loop outlives the window's end.
std::shared_ptr<DialogState> dialogState(HWND hwnd);
void attachDialogState(std::shared_ptr<DialogState> state);
void detachDialogState(HWND hwnd);

// Creates a dialog and its controls and runs WM_INITDIALOG; nullptr with the last error set on failure.
HWND createDialog(HINSTANCE instance, const DialogTemplate &t, HWND parent, DLGPROC proc, LPARAM param,
                  const NameOrId &name, bool modal);
// Reads a template resource of a module; nullopt with the last error set when it is missing or malformed.
std::optional<DialogTemplate> loadDialogTemplate(HINSTANCE instance, LPCSTR name);
// Runs a modal dialog that createDialog made: disables the owner, shows the dialog (not on a display when its owner
// is hidden: nobody would see it there), serves the queue until EndDialog, and destroys it. Returns the EndDialog value.
INT_PTR runModalDialog(HWND dlg, int filterCode, bool (*idle)(DialogState &));

// Dialog base units of a font (nullptr: the system font): the average width of the 52 letters and the height.
SIZE baseUnitsOf(HFONT font);
// Dialog units to pixels with the given base units, rounding as MulDiv does.
int dluToPixelsX(int x, SIZE units);
int dluToPixelsY(int y, SIZE units);

// Gives a control the focus the way the dialog manager does: edits get their text selected.
void setDialogFocus(HWND dlg, HWND control);
// The dialog's push button that counts as default now (the focused push button, else the DM_GETDEFID one).
HWND defaultButton(HWND dlg);

// Nobody sees the dialog: it has no owner, the program was started hidden, and no other window of it is shown.
bool seenByNobody(HWND dlg, HWND owner);
// A person can answer the modal dialog over the owner: windows are shown on a display, and the owner, when there is
// one, is visible; a dialog without one is seen unless seenByNobody. A box or dialog over a hidden window, or one
// nobody sees, answers itself as in a headless run.
bool personAnswers(HWND dlg, HWND owner);

// The automation hook: called at each event; returns what the hook answered (FALSE without a hook).
bool notifyDialogHook(DialogState &state, UINT event);
bool hasDialogHook();
// The headless answer of a dialog left open at an idle moment, one step per call: the default push button, then
// IDCANCEL, then EndDialog(IDCANCEL). Also what a dialog hook falls back to.
void answerHeadless(DialogState &state);

}  // namespace wp::dialogs
