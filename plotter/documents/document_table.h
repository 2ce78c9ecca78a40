// The table of document slots 1..32, the record initialiser and the clearing of a document.
#ifndef KORVEX_DOCUMENTS_DOCUMENT_TABLE_H
#define KORVEX_DOCUMENTS_DOCUMENT_TABLE_H

#include <winport.h>

#include "documents/plot_document.h"

inline namespace kv_documents {

extern PlotDocument *g_DocTable[kMaxDocuments + 1];     // [1..32]; 0 a free slot (2..32)
extern uint32_t g_DocRecordHandles[kMaxDocuments + 1];  // [2..32] record blocks
extern HWND g_DocumentWindows[kMaxDocuments + 1];       // [1..32]
extern int g_DefaultCurveCapacity;
extern int g_DefaultCurvePoints;

// Slot operation codes of kv_OpenDocumentSlot.
enum SlotOperation : int {
  kSlotResetTable = -1,
  kSlotFree = 0,
  kSlotClose = 1,
  kSlotCloseAlways = 2,
  kSlotFreeOrEmpty = 3,
};

// Codes 0 and 3: the new document's number, 0 when no slot is free or its record cannot be allocated, -1 when
// its value arrays could not be allocated and the user cancelled. Codes 1 and 2: 1 closed, 0 refused; a closed
// document's notes, plot bitmap, pictures, arrays and topics are released.
int kv_OpenDocumentSlot(int op, int n);

// Copies the template record whole into the record and gives the fields of a new record their values.
void kv_InitDocumentRecord(const PlotDocument &templ, PlotDocument &record);

// Empties a document for new contents, keeping its X and Y arrays, palette and styles.
void kv_ClearDocument(PlotDocument &record);

// Unrealizes and deletes the document's curve palette, if it has one, and forgets it.
void kv_DeleteCurvePalette(PlotDocument &record);

// The record of document n, or nullptr for a number outside 1..32 or a free slot.
PlotDocument *kv_Document(int n);
// The same record to read (what the drawing folders take: they write only a drawing's result).
const PlotDocument *kv_ReadDocument(int n);

// The number (1..32) of the slot that holds the record; 0 for a record outside the table.
int kv_DocumentNumber(const PlotDocument &doc);

// The NEWWINDOW dialog ("Insufficient Memory") over the frame: asks for smaller default array sizes for document n.
// Returns 1 after OK with the sizes stored, 0 after Cancel, -1 when the dialog cannot be shown.
int kv_NewWindowDialog(int n);
// OK of NEWWINDOW with the numbers entered: 0 and the sizes stored (in document n and as the defaults), or, after
// its message, the id of the edit whose number was refused.
int kv_NewWindowAccept(HWND dialog, int n, int curves, int points);

}  // namespace kv_documents

#endif
