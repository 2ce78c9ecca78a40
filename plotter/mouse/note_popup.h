// The pop-up window of a button-activated note (class "KORVEXNOTE"): the note's text in a box that closes at the
// next key or mouse button.
#ifndef KORVEX_MOUSE_NOTE_POPUP_H
#define KORVEX_MOUSE_NOTE_POPUP_H

#include <cstdint>

#include <winport.h>

inline namespace kv_mouse {

// Window procedure of class "KORVEXNOTE" (8 extra bytes: the note's handle, the document number).
LRESULT CALLBACK kv_NoteWndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

// Opens the pop-up of the note of document n whose push button sent a click, owned by the document window at the
// button's top-left corner and sized to the text in n's note colour with n's text variables put in. Returns the
// window, which the note keeps; nullptr when it cannot be made.
HWND kv_OpenNotePopup(HWND documentWindow, int n, uint32_t note);

}  // namespace kv_mouse

#endif
