// Small control helpers the contour and scatter option dialogs share.
#ifndef KORVEX_CONTOURDIALOGS_DIALOG_PARTS_H
#define KORVEX_CONTOURDIALOGS_DIALOG_PARTS_H

#include <cstdint>
#include <initializer_list>

#include <winport.h>

#include "dialogkit/option_dialog.h"
#include "dialogs/dialog_controls.h"
#include "documents/plot_document.h"

inline namespace kv_contourdialogs {

// Window and plot backgrounds as stored: the system window colour is -1, a plot background equal to the window
// background (or, without one, to the system window colour) is -1.
void kv_StoreBackgrounds(int32_t &window, int32_t &plot);
// The colour a picker shows for a background: the system window colour for -1.
int32_t kv_WindowBackground(int32_t window);
int32_t kv_PlotBackground(int32_t window, int32_t plot);
// OK of a 3D view's options: the non-zero scale factors count as typed in; the preference may square the box again.
void kv_StoreTypedScaleFactors(PlotDocument &doc);
// The option-dialog parts of a 3D view's options dialog: Apply 18, placed at the client's top left, What's-This
// help, OK without a change ends with 0, OK marks the stored scale factors as typed in.
OptionDialog kv_ViewOptionsParts(const char *action, BOOL (*fill)(HWND, PlotDocument &, LPARAM),
                                 bool (*read)(HWND, PlotDocument &),
                                 INT_PTR (*other)(HWND, PlotDocument &, UINT, WPARAM, LPARAM));
// A signed 16-bit mouse coordinate pair of a message.
POINT kv_MousePoint(LPARAM lparam);

}  // namespace kv_contourdialogs

#endif
