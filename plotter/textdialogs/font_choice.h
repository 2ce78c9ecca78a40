// One font slot chosen through the system font dialog: the size shown as a device height and stored back in
// points, the colour of the slot, and a sample text in the dialog that fits the slot.
#ifndef KORVEX_TEXTDIALOGS_FONT_CHOICE_H
#define KORVEX_TEXTDIALOGS_FONT_CHOICE_H

#include <cstdint>

#include <winport.h>

#include "documents/plot_document.h"

inline namespace kv_textdialogs {

constexpr int kLegendFontSlot = 6;

// The hook of every font dialog the program opens: it shows the sample kv_RunFontDialog made.
UINT_PTR CALLBACK kv_ChooseFontHook(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);

// The font dialog over the owner for the slot record and colour; on OK both are replaced (points, CLIP_LH_ANGLES).
// Its sample is the slot's text in the shown record (a title, an axis label), or a text of the slot's kind. The
// dialog's result: positive after OK, 0 after Cancel or a failure (logged).
int kv_RunFontDialog(HWND owner, const PlotDocument *shown, int slot, LOGFONTA &record, int32_t &colour);

// One slot (1..8) of document n; an undo step "Font" when undo is allowed. result: the font dialog's.
void kv_ChooseDocumentFont(HWND owner, int slot, int &result, int n);
// One slot (1..8) of a dialog's copy of a document. result: the font dialog's.
void kv_ChooseCopyFont(HWND owner, PlotDocument &copy, int slot, int &result);

}  // namespace kv_textdialogs

#endif
