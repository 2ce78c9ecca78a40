// The messages the contour and scatter options dialogs handle alike: the level fields, the view fields, the colour
// pickers, the colour scheme radios and their colours button, "Label every", and the direction dial under the mouse.
#ifndef KORVEX_CONTOURDIALOGS_VIEW_DIALOG_MESSAGES_H
#define KORVEX_CONTOURDIALOGS_VIEW_DIALOG_MESSAGES_H

#include <cstdint>

#include <winport.h>

#include "contourdialogs/direction_dial.h"

inline namespace kv_contourdialogs {

// What one of the two dialogs does its own way.
struct ViewDialogKind {
  int mostLevels;               // the interval count's upper limit
  int schemeRadio;              // the first of the three colour scheme radios
  int32_t *(*picker)(int id);   // the scratch copy's field of a colour picker, nullptr for other controls
  void (*customClicked)(HWND);  // after "Custom levels" changed its scratch field
  DirectionDial *dial;
  void (*drawDial)(HWND dialog, ViewDirection view, bool hovering);
  bool (*dialAsleep)();                        // the dial ignores the mouse
  INT_PTR (*command)(HWND, int id, int code);  // the dialog's own controls; FALSE when not one of them
};

// The option-dialog kit's `other` of both dialogs.
INT_PTR kv_ViewDialogMessage(const ViewDialogKind &kind, HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);

}  // namespace kv_contourdialogs

#endif
