// A document's caption, which is also the name of its DDE caption topic.
#ifndef KORVEX_DDE_DOCUMENT_CAPTION_H
#define KORVEX_DDE_DOCUMENT_CAPTION_H

// Document n (1..32; nothing for another number): frees its two topic handles, sets its caption (FileTitle) to
// "Plot<n>" when the name is empty, the document has no curves or the name is a temporary one ("~"..."TMP"),
// else to the name followed by " 2", " 3"... when another open document already has that caption; makes the
// caption topic from it and the number topic "Doc<n>", stamps CaptionTick and sets the window's text.
void kv_SetDocumentCaption(int n, const char *name);

#endif
