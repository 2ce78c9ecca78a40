// Drawing a document again after it changed. The frame registers the routine that does it when it creates its
// windows; lower subsystems (the command interpreter, the data intake) only call kv_RefreshDocument.
#ifndef KORVEX_SUPPORT_DOCUMENT_REFRESH_H
#define KORVEX_SUPPORT_DOCUMENT_REFRESH_H

inline namespace kv_support {

extern void (*g_RefreshDocumentRoutine)(int document);

// Drops document n's cached picture and has its window drawn again from its fields, through the registered
// routine. Without one the document cannot be drawn again yet: a line in the program's log says so.
void kv_RefreshDocument(int document);

}  // namespace kv_support

#endif
