// Small dialogs other commands open: a read-only text with Copy (READONLY), one number, date or time within an
// optional range (EDIT_REAL), and a lower and upper X limit that plot clicks can fill (REALLIMITS). None of them
// changes a document; they leave their values in the argument records below.
#ifndef KORVEX_DIALOGKIT_SHARED_DIALOGS_H
#define KORVEX_DIALOGKIT_SHARED_DIALOGS_H

#include <cstdint>

#include <winport.h>

#include "support/help_contexts.h"

inline namespace kv_dialogkit {

// The argument record of READONLY.
struct ReadOnlyTextArgs {
  char Caption[32];  // blank-padded
  int32_t Length;    // of the text
  const char *Text;  // NUL-terminated
  int32_t Document;  // the dialog opens over this document's window; 0 where it was made
};

// The argument record of EDIT_REAL: the value shown, and the value read at OK; its range counts only when the
// maximum is above the minimum.
struct EditRealArgs {
  const char *Prompt = nullptr;  // up to 256 characters, "caption\prompt" or only the prompt; nullptr keeps the
                                 // template's texts
  double Value = 0;
  double Min = 0, Max = 0;
  int32_t Document = 0;  // the value is shown and read in this document's X axis format; 0 for none
};

// The argument record of REALLIMITS: the pair shown, and the pair read at OK.
struct RealLimitsArgs {
  const char *Caption = nullptr;  // up to 40 characters, or nullptr
  double Low = 0, High = 0;
  int32_t Document = 0;  // the limits are on this document's X axis; 0 for none
};

// lParam: the address of a ReadOnlyTextArgs. 1 for OK, 0 for Cancel or without an argument.
INT_PTR CALLBACK kv_ReadOnlyTextDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);
// lParam: the address of an EditRealArgs.
INT_PTR CALLBACK kv_EditRealDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);
// lParam: the address of a RealLimitsArgs.
INT_PTR CALLBACK kv_RealLimitsDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);

// Opening them under their help contexts; the dialog's result.
INT_PTR kv_ShowReadOnlyText(HWND owner, const ReadOnlyTextArgs &args);
INT_PTR kv_EditReal(HWND owner, EditRealArgs &args);
INT_PTR kv_EditRealLimits(HWND owner, RealLimitsArgs &args);

}  // namespace kv_dialogkit

#endif
