// Replies to the requests and advise transactions of the DDE server's clients.
#ifndef KORVEX_DDE_REQUEST_REPLIES_H
#define KORVEX_DDE_REQUEST_REPLIES_H

#include <winport.h>

inline namespace kv_dde {

// XTYP_REQUEST: no data for every topic, item and format not served; else the reply of the topic "System",
// "XYPlot" or the document's caption or number topic. One that comes while another transaction is served
// (kv_Dde().Busy, e.g. from a loop that a print runs) or while a command waits in the loop (kv_LoopHeld, a picture
// loading) is blocked (CBR_BLOCK) and served once that one has ended, but for the System items that describe the
// program (Status, Version, Formats, Help, SysItems, TopicItemList), which are answered at once.
HDDEDATA kv_DdeRequest(UINT format, HCONV conversation, HSZ topic, HSZ item);
// Ends the busy state of a served transaction: requests blocked meanwhile are served at the loop's next turns.
void kv_DdeEndBusy();
// A transaction that must wait: blocked (CBR_BLOCK), to be served by kv_DdeServeWaiting.
HDDEDATA kv_DdeWait();
// Serves the blocked transactions at the loop's next turns, once no transaction is served and no command waits in
// the loop (the routine the end of a loop's hold calls); first closes the hidden plots left meanwhile.
void kv_DdeServeWaiting();

// The open document windows ("NumberOfDocuments"); with_curves: those whose document has a curve
// ("NumUsedDocuments").
int kv_DdeCountDocuments(bool with_curves);

// Replies of the topics "System" and "XYPlot" (system 1 or 0), and of a document's topic.
HDDEDATA kv_DdeSystemReply(bool system, UINT format, HCONV conversation, HSZ item);
HDDEDATA kv_DdeDocumentReply(int document, UINT format, HCONV conversation, HSZ item);

// A picture reply of document n in CF_BITMAP, CF_METAFILEPICT or CF_ENHMETAFILE; nullptr when none can be made. A
// bitmap has the size the conversation set (SetBitmapDims), else the program's.
HDDEDATA kv_DdePictureReply(int document, UINT format, HSZ item, HCONV conversation);

// XTYP_ADVSTART, XTYP_ADVSTOP (TRUE or FALSE) and XTYP_ADVREQ (data or nullptr) of a document topic: curve
// items in CF_TEXT, "Picture" and "Bitmap" in CF_BITMAP, "Picture" in the metafile formats. Served also while
// the server is busy.
HDDEDATA kv_DdeAdvise(UINT type, UINT format, HSZ topic, HSZ item);

// Posts the advise notices of document n after it was drawn again, on its caption topic only: "Picture" and
// "Bitmap", and each curve item whose AdviseCurveChanged is set (the flag cleared). Nothing when it has no caption
// topic. A loop started on its "Doc<%d>" topic is accepted but hears nothing.
void kv_PostDocumentAdvise(int document);

}  // namespace kv_dde

#endif
