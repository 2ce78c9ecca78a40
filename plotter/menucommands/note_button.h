// The push button of a button-activated note: the program's cursor, a hover text, and the note's menu on a right
// click.
#ifndef KORVEX_MENUCOMMANDS_NOTE_BUTTON_H
#define KORVEX_MENUCOMMANDS_NOTE_BUTTON_H

#include <winport.h>

inline namespace kv_menucommands {

constexpr int kNoteHoverText = 12295;  // "Click to view note"

// The procedure every note button is subclassed with; what it leaves goes to g_NoteButtonProc.
LRESULT CALLBACK kv_NoteSubclassProc(HWND button, UINT message, WPARAM wparam, LPARAM lparam);

}  // namespace kv_menucommands

#endif
