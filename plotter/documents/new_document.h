// New-document set-up after a slot was taken.
#ifndef KORVEX_DOCUMENTS_NEW_DOCUMENT_H
#define KORVEX_DOCUMENTS_NEW_DOCUMENT_H

// Gives document n (1..32) the settings of a new document and (re)allocates its X/Y, grid and triangle blocks.
// Mode below 1 also blanks its titles and axis labels.
void kv_InitNewDocument(int n, int mode);

#endif
