// The messages the contour and scatter options dialogs handle alike: the level fields, the view fields, the colour
// pickers, the colour scheme radios and their colours button, "Label every", and the direction dial under the mouse.
#ifndef KORVEX_CONTOURDIALOGS_VIEW_DIALOG_MESSAGES_H
#define KORVEX_CONTOURDIALOGS_VIEW_DIALOG_MESSAGES_H

#include <cstdint>

#include <winport.h>

#include "documents/plot_document.h"

#include "contourdialogs/direction_dial.h"

inline namespace kv_contourdialogs {

// What one of the two dialogs does its own way.
struct ViewDialogKind {
  int mostLevels;                                      // the interval count's upper limit
  int schemeRadio;                                     // the first of the three colour scheme radios
  int32_t *(*picker)(PlotDocument &scratch, int id);   // the copy's field of a colour picker, nullptr for others
  void (*customClicked)(HWND, PlotDocument &scratch);  // after "Custom levels" changed its field of the copy
  DirectionDial *dial;
  void (*drawDial)(HWND dialog, const PlotDocument &scratch, ViewDirection view, bool hovering);
  bool (*dialAsleep)(const PlotDocument &scratch);                    // the dial ignores the mouse
  INT_PTR (*command)(HWND, PlotDocument &scratch, int id, int code);  // the dialog's own controls; FALSE when not one
};

// The option-dialog kit's `other` of both dialogs.
INT_PTR kv_ViewDialogMessage(const ViewDialogKind &kind, HWND dialog, PlotDocument &scratch, UINT message,
                             WPARAM wparam, LPARAM lparam);

}  // namespace kv_contourdialogs

#endif
