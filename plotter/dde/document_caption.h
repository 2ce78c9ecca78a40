// A document's caption: its window title, the DDE topic through which clients reach it by name, and the base of
// the file name it is saved under when it has none.
#ifndef KORVEX_DDE_DOCUMENT_CAPTION_H
#define KORVEX_DDE_DOCUMENT_CAPTION_H

inline namespace kv_dde {

// Sets document n's caption from the name (up to its NUL; a name without one counts as empty). A document without
// curves, an empty name or a temporary file's name ("~...TMP") gives "Plot" and the number and no file name;
// otherwise the name, numbered (Data, Data1, Data2...) while another open document has it in any letter case, cut to
// 127 characters. Its caption and "Doc<n>" topics are made again, its caption tick stamped, its window titled.
// Numbers outside 1..32 are ignored.
void kv_SetDocumentCaption(int n, const char *name);

// Makes document n's caption topic (from its caption) and its "Doc<n>" topic again. Before the DDE server has
// started there is no instance to make them with: the server's start makes them for every document captioned by then.
void kv_MakeDocumentTopics(int n);

}  // namespace kv_dde

#endif
