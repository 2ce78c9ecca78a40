// The Text menu and the context-menu commands that open its dialogs: titles, custom axis labels, legends, fonts, the date and the
// printed caption.
#ifndef KORVEX_MENUCOMMANDS_TEXT_COMMANDS_H
#define KORVEX_MENUCOMMANDS_TEXT_COMMANDS_H

#include <winport.h>

inline namespace kv_menucommands {

// Carries out a Text menu command on the active document; false for an id that is not one.
bool kv_TextMenuCommand(HWND frame, int id);

// The legend dialog of the document's kind with the curve shown first (0: the first), and its follow-up.
void kv_LegendCommand(HWND owner, int first);
// The titles dialog opened at title area 1..15 (0: the first field), and its follow-up.
void kv_TitlesCommand(HWND owner, int area);
// The custom axis labels dialog opened at label 1..100 (0: a new label), and its follow-up.
void kv_AxisLabelsCommand(HWND owner, int label);

}  // namespace kv_menucommands

#endif
