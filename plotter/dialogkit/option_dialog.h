// The frame every option dialog stands on. A dialog edits its run's copy of the record of the document it was opened
// on, taken when it opens and handed to its parts, and works on that document for its whole run, whichever document
// is active meanwhile; OK and Apply read the controls into the copy, take at most one undo snapshot per opening
// and copy it back whole; Cancel after an Apply puts the document back as it was and leaves no redo entry; Make
// defaults writes the dialog's option words into section "Format" of the default settings file; Help shows the
// topic of the context the opener set.
//
// A dialog is a template in a resource script, an OptionDialog with its own parts, and a procedure that hands every
// message to kv_OptionDialogMessage:
//
//   const OptionDialog kPolar = {"Polar plot options", FillPolar, ReadPolar, nullptr, PolarDefaults, nullptr,
//                                kPlaceClientTopLeft};
//   INT_PTR CALLBACK kv_PolarOptionsDlgProc(HWND d, UINT m, WPARAM w, LPARAM l) {
//     return kv_OptionDialogMessage(kPolar, d, m, w, l);
//   }
//
// and its command opens it with kv_OpenOptionDialog.
#ifndef KORVEX_DIALOGKIT_OPTION_DIALOG_H
#define KORVEX_DIALOGKIT_OPTION_DIALOG_H

#include <cstdint>
#include <initializer_list>

#include <winport.h>

#include "documents/plot_document.h"
#include "support/help.h"

inline namespace kv_dialogkit {

// Button ids the option dialogs share (besides IDOK and IDCANCEL).
constexpr int kMakeDefaultsButton = 16;
constexpr int kApplyButton = 17;
constexpr int kHelpButton = 999;

enum DialogPlace { kPlaceAsTemplate, kPlaceClientTopLeft, kPlaceCenterOnParent };

struct OptionDialog {
  const char *action;  // the undo action name: the dialog's own text
  // Fills the controls from the run's copy (already the document's); parameter is the opener's. Returns what
  // WM_INITDIALOG returns: TRUE gives the focus to the first control.
  BOOL (*fill)(HWND dialog, PlotDocument &scratch, LPARAM parameter);
  // Reads the controls into the run's copy for OK, Apply and Make defaults. false when a field was rejected: it has
  // shown its message and selected the field, and nothing else happens.
  bool (*read)(HWND dialog, PlotDocument &scratch);
  // Optional: follow-ups that need the stored record, after OK or Apply copied the run's copy back.
  void (*stored)(HWND dialog, PlotDocument &scratch) = nullptr;
  // Optional, the Make defaults button: writes the option words of the run's copy (kv_WriteDefaultWord).
  void (*make_defaults)(const PlotDocument &scratch) = nullptr;
  // Optional: every other message of the run (WM_DESTROY included); the result is the procedure's (FALSE: not
  // handled).
  INT_PTR (*other)(HWND dialog, PlotDocument &scratch, UINT message, WPARAM wparam, LPARAM lparam) = nullptr;
  DialogPlace place = kPlaceAsTemplate;
  // What's-This help: fill enters the (control, help id) pairs into g_HelpIdTable; a right click on a control, or
  // a click after the caption's question mark, shows the control's pop-up topic from the context help file.
  bool whats_this = false;
  // The Apply button's id; 0 for a dialog without one (its id 17 is then the dialog's own).
  int apply_button = kApplyButton;
  // true: OK ends with 0 and copies nothing when the run's copy equals the document byte for byte.
  bool unchanged_ends_zero = false;
  // Optional: follow-ups of OK alone on the stored record, after the copy.
  void (*stored_by_ok)(PlotDocument &doc) = nullptr;
};

// The option dialog's procedure: the frame's messages and buttons, the rest to the dialog's parts.
INT_PTR kv_OptionDialogMessage(const OptionDialog &parts, HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);

// The procedure of an option dialog that needs none of its own, its parts a constant of its file:
// kv_OpenOptionDialog("BUBBLES", owner, kv_OptionDialogProc<kParts>, ...).
template <const OptionDialog &parts>
INT_PTR CALLBACK kv_OptionDialogProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  return kv_OptionDialogMessage(parts, dialog, message, wparam, lparam);
}

// The copy of a document a dialog edits, owned by the dialog's run and freed when the dialog is destroyed.
// kv_OptionDialogMessage makes it at WM_INITDIALOG; a dialog with a procedure of its own makes it with
// kv_BeginDialogDocument (from document n's record, or from doc for n 0) and frees it with kv_EndDialogDocument. A
// dialog opened from another one has a run of its own, or, when it makes none, edits its opener's copy:
// kv_DialogDocument walks from a window up its owners to the first run and gives that run's copy, nullptr when there
// is none; kv_DialogDocumentNumber gives the number of the document that run's copy is of, 0 when there is none.
PlotDocument &kv_BeginDialogDocument(HWND dialog, int n, const PlotDocument &doc);
void kv_EndDialogDocument(HWND dialog);
PlotDocument *kv_DialogDocument(HWND window);
int kv_DialogDocumentNumber(HWND window);
// For the procedure of a dialog that edits its opener's copy: kv_DialogDocument of the dialog. When there is none,
// nullptr; at WM_INITDIALOG that is logged and ends the dialog with 0.
PlotDocument *kv_OpenersDocument(HWND dialog, UINT message);

// For a dialog with a procedure of its own opened with kv_RunOptionDialog or kv_OpenOptionDialog: at WM_INITDIALOG,
// the document it was opened on and the opener's parameter, from its lParam; false (logged) when it was opened
// another way.
bool kv_OptionDialogOpening(LPARAM lparam, int &n, LPARAM &parameter);

// What the opener does with the dialog's document after OK.
enum OptionDialogFollowUp {
  kFollowMarkModified = 1,  // the document has unsaved changes
  kFollowCheckExtents = 2,  // the extents are checked again before the next drawing
};

// Opens the option dialog on document n modally over the owner under the help context. The dialog's result; -1 when
// the dialog could not be opened (logged), 0 when there is no document n (logged).
INT_PTR kv_RunOptionDialog(int n, const char *template_name, HWND owner, DLGPROC procedure, LPARAM parameter,
                           int help_context);
// kv_RunOptionDialog and, when the dialog ends with a positive result, marks and redraws document n (follow_up:
// OptionDialogFollowUp bits).
INT_PTR kv_OpenOptionDialog(int n, const char *template_name, HWND owner, DLGPROC procedure, LPARAM parameter,
                            int help_context, int follow_up);

// Opens a modal dialog over the owner while g_HelpContext is help_context (the context before afterwards). The
// dialog's result; -1 when it could not be opened (logged).
INT_PTR kv_DialogWithHelp(const char *template_name, HWND owner, DLGPROC procedure, LPARAM parameter, int help_context);

// What's-This help of a dialog: the (control, help id) pairs of g_HelpIdTable, and the caption's question mark.
void kv_SetHelpIds(HWND dialog, std::initializer_list<HelpIdPair> pairs);

// Make defaults: an option word of section "Format" of the default settings file, as "%d" or a colour "0x%08x".
void kv_WriteDefaultWord(const char *key, int32_t word);
void kv_WriteDefaultColor(const char *key, int32_t colour);
// A number of section "Format", as "%g".
void kv_WriteDefaultReal(const char *key, double value);

}  // namespace kv_dialogkit

#endif
