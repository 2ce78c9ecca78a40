// The note chain of a document.
#ifndef KORVEX_TEXT_NOTES_H
#define KORVEX_TEXT_NOTES_H

#include <cstdint>

inline namespace kv_text {

// The note the command interpreter works on (a chain handle); 0 none. Deleting the note forgets it.
extern uint32_t g_CurrentNote;

// Destroys the windows of all notes of document n and frees its note chain (NumNotes and FirstNote 0).
void kv_DeleteAllNotes(int n);

}  // namespace kv_text

#endif
