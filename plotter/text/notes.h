// The note chain of a document.
#ifndef KORVEX_TEXT_NOTES_H
#define KORVEX_TEXT_NOTES_H

// Destroys the windows of all notes of document n and frees its note chain (NumNotes and FirstNote 0).
void kv_DeleteAllNotes(int n);

#endif
