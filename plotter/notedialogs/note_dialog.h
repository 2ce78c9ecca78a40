// The NOTE dialog, which adds, edits and removes the notes of a document, and NOTEARROWS, which sets the
// size of the leaders' arrowheads and lines.
#ifndef KORVEX_NOTEDIALOGS_NOTE_DIALOG_H
#define KORVEX_NOTEDIALOGS_NOTE_DIALOG_H

#include <winport.h>

#include "support/help_contexts.h"

inline namespace kv_notedialogs {

// NOTE, opened with kv_OpenNoteDialog: the opener's parameter is the number of the note shown first (0 or none such:
// the first note). Ends with 1 (OK) or 0 (Cancel, which puts the notes back as they were at the opening).
INT_PTR CALLBACK kv_NoteDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);

// NOTEARROWS, on its opener's copy: ends with 1 (OK) or 0 (Cancel).
INT_PTR CALLBACK kv_NoteArrowsDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);

// Opens NOTE over the owner on note number `note` of document n; after OK the document is marked changed and drawn
// again.
INT_PTR kv_OpenNoteDialog(int n, HWND owner, int note);

}  // namespace kv_notedialogs

#endif
