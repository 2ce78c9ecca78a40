/*
 * Answers DDE requests and advise transactions, and holds back requests that come at a bad moment.
 * kv_DdeRequest finds the topic, then either blocks the request through kv_DdeWait or sets Busy
 * and passes it to the system or document replies. DDEML keeps a blocked transaction until
 * kv_DdeServeWaiting enables callbacks again, which needs Busy at 0 and no held loop. Advise
 * transactions go through kv_DdeAdvise, which does not look at the busy state.
 */
#include <string>

#include "commands/conversation_slots.h"
#include "commands/execute_commands.h"
#include "dde/curve_data_reply.h"
#include "dde/dde_names.h"
#include "dde/hidden_plots.h"
#include "dde/request_replies.h"
#include "dde/text_reply.h"
#include "documents/document_table.h"
#include "output/document_pictures.h"
#include "support/loop_hold.h"
#include "support/messages.h"

inline namespace kv_dde {

namespace {

// DDEML reads the answer to an advise start as a BOOL in the callback's result, so the value
// itself is returned, not a data handle.
HDDEDATA Flag(bool value) { return reinterpret_cast<HDDEDATA>(static_cast<uintptr_t>(value ? TRUE : FALSE)); }

// An entry of 0 was not set and matches nothing. The comparison by DDEML ignores case.
bool IsItem(HSZ item, int fixed) {
  return kv_Dde().ItemHandles[fixed] != 0 &&
         DdeCmpStringHandles(item, kv_HandleFrom<HSZ>(kv_Dde().ItemHandles[fixed])) == 0;
}

bool PictureItem(UINT format, HSZ item) {
  if (format == CF_BITMAP) return IsItem(item, kItemPicture) || IsItem(item, kItemBitmap);
  return (format == CF_METAFILEPICT || format == CF_ENHMETAFILE) && IsItem(item, kItemPicture);
}

void Post(uint32_t topic, uint32_t item) {
  DdePostAdvise(kv_Dde().Instance, kv_HandleFrom<HSZ>(topic), kv_HandleFrom<HSZ>(item));
}

// A 4-byte data handle holding the picture's handle.
HDDEDATA PictureData(uint32_t picture, UINT format, int item) {
  // DDEML copies the four bytes, so the address of a parameter will do. The client receives a
  // handle, not the picture's bits.
  return DdeCreateDataHandle(kv_Dde().Instance, reinterpret_cast<LPBYTE>(&picture), sizeof picture, 0,
                             kv_HandleFrom<HSZ>(kv_Dde().ItemHandles[item]), format, 0);
}

}  // namespace

HDDEDATA kv_DdePictureReply(int document, UINT format, HSZ item, HCONV conversation) {
  // Tested before a device context is taken or a picture made, so an unfit item leaves nothing to
  // release.
  if (!PictureItem(format, item)) return nullptr;
  PictureRequest request;
  request.document = document;
  uint32_t picture = 0;
  if (format == CF_BITMAP) {
    request.dc = GetDC(nullptr);
    const int slot = kv_FindConversationSlot(HandleToUlong(conversation));
    // Slot 0 means the conversation has none, and a negative BitmapW that it set no size; in both
    // cases the program's size is used.
    const bool own = slot != 0 && g_ConversationSlots[slot].BitmapW >= 0;
    request.width = own ? g_ConversationSlots[slot].BitmapW : kv_PictureSizes().BitmapW;
    request.height = own ? g_ConversationSlots[slot].BitmapH : kv_PictureSizes().BitmapH;
    request.crop = kv_PictureSizes().ImageCrop != 0;
    std::string failure;
    picture = HandleToUlong(kv_CreateBitmap(request, &failure));
    if (request.dc != nullptr) ReleaseDC(nullptr, request.dc);
    if (!failure.empty()) kv_LogMessage(failure.c_str());  // the client's answer holds no picture
  } else {
    picture = format == CF_METAFILEPICT ? HandleToUlong(kv_MakeMetafile(request))
                                        : HandleToUlong(kv_MakeEnhMetafile(request));
  }
  if (picture == 0) {
    // A bitmap reply still goes out, holding the null handle; a metafile reply gives no data.
    winport_log("kv_DdePictureReply: no picture of document %d in format %u", document, format);
    if (format != CF_BITMAP) return nullptr;
  }
  // A bitmap goes out under the "Bitmap" item even when the client asked for "Picture".
  return PictureData(picture, format, format == CF_BITMAP ? kItemBitmap : kItemPicture);
}

namespace {

// Set by kv_DdeWait and cleared when callbacks are enabled again; without it each end of a request
// would enable them for nothing.
bool g_RequestsBlocked = false;

// The System items that describe the program rather than its documents: answered while another transaction is
// served (a picture loading in a command, say), so that a client can learn the program's status meanwhile.
bool AnsweredWhileBusy(HSZ item) {
  // The test for 0 keeps an unknown item from matching a table entry that is not set.
  const uint32_t handle = kv_DdeFindItemHandle(item);
  for (int fixed : {kItemStatus, kItemVersion, kItemFormats, kItemHelp, kItemSysItems, kItemTopicItemList})
    if (handle != 0 && handle == kv_Dde().ItemHandles[fixed]) return true;
  return false;
}

}  // namespace

void kv_DdeEndBusy() {
  // Must come first: kv_DdeServeWaiting returns at once while Busy is not 0.
  kv_Dde().Busy = 0;
  kv_DdeServeWaiting();
}

HDDEDATA kv_DdeWait() {
  g_RequestsBlocked = true;
  return CBR_BLOCK;
}

void kv_DdeServeWaiting() {
  if (kv_Dde().Busy != 0 || kv_LoopHeld()) return;
  // Stands before the test of the flag, so hidden plots are closed even when no request was
  // blocked.
  kv_CloseLeftHiddenPlots();
  if (!g_RequestsBlocked) return;
  // Cleared before callbacks are enabled, so that a request blocked anew sets it again.
  g_RequestsBlocked = false;
  DdeEnableCallback(kv_Dde().Instance, nullptr, EC_ENABLEALL);
}

HDDEDATA kv_DdeRequest(UINT format, HCONV conversation, HSZ topic, HSZ item) {
  // The conversation's own words, on any topic and while others are served: what its failed command said.
  if (IsItem(item, kItemLastRefusal) && (format == CF_TEXT || format == 0)) {
    const int slot = kv_FindConversationSlot(HandleToUlong(conversation));
    // The refusal is passed as an argument, so percent signs in it are not read as formats.
    return slot == 0 ? nullptr : kv_FormatReply(item, "%s", g_ConversationSlots[slot].Refusal);
  }
  const uint32_t own = kv_DdeFindTopicHandle(topic);
  const bool system = own != 0 && own == kv_Dde().TopicHandles[1];
  const int document = own != 0 && !system ? kv_DdeTopicDocument(kv_HandleFrom<HSZ>(own)) : 0;
  // While a command waits for work that touches no document, a document no run in progress works on is answered.
  const bool inside = kv_LoopServesOthers() && document != 0 && !kv_DocumentInRun(document);
  if ((kv_Dde().Busy != 0 || kv_LoopHeld()) && !inside) {
    if (system && AnsweredWhileBusy(item)) return kv_DdeSystemReply(true, format, conversation, item);
    return kv_DdeWait();
  }
  // A request let through by `inside` may find Busy already set. kv_DdeEndBusy puts it to 0, so
  // the value found here is restored afterwards for the transaction still being served.
  const int32_t busy = kv_Dde().Busy;
  kv_Dde().Busy = 1;
  HDDEDATA reply = nullptr;
  if (system) {
    reply = kv_DdeSystemReply(true, format, conversation, item);
  } else if (own != 0 && own == kv_Dde().TopicHandles[2]) {
    reply = kv_DdeSystemReply(false, format, conversation, item);
  } else if (own != 0) {
    const int n = kv_DdeTopicDocument(kv_HandleFrom<HSZ>(own));
    if (n != 0) reply = kv_DdeDocumentReply(n, format, conversation, item);
  }
  kv_DdeEndBusy();
  kv_Dde().Busy = busy;
  return reply;
}

// One path decides for start, stop and data: the same item tests apply, and only the shape of the
// answer differs, nullptr or data for XTYP_ADVREQ, a flag for the others. So a loop is accepted
// only for an item that passes the tests for its data.
HDDEDATA kv_DdeAdvise(UINT type, UINT format, HSZ topic, HSZ item) {
  const bool request = type == XTYP_ADVREQ;
  const int n = kv_DdeTopicDocument(topic);
  const PlotDocument *doc = kv_Document(n);
  if (doc == nullptr) return request ? nullptr : Flag(false);
  if (format == CF_TEXT || format == 0) {
    const int curve = kv_DdeItemCurve(item);
    if (curve < 1 || curve > doc->NumCurves) return request ? nullptr : Flag(false);
    return request ? kv_DdeCurveDataReply(n, curve, format, item) : Flag(true);
  }
  if (!PictureItem(format, item)) return request ? nullptr : Flag(false);
  return request ? kv_DdePictureReply(n, format, item, nullptr) : Flag(true);
}

void kv_PostDocumentAdvise(int document) {
  PlotDocument *doc = kv_Document(document);
  if (doc == nullptr || kv_Dde().Instance == 0) return;
  // Entries 1 and 2 are "System" and "XYPlot", so document 1 has entry 3.
  const uint32_t topic = kv_Dde().TopicHandles[document + 2];
  if (topic == 0) return;
  // Each post makes DDEML ask for the data with XTYP_ADVREQ where a loop is active, which
  // kv_DdeAdvise answers.
  Post(topic, kv_Dde().ItemHandles[kItemPicture]);
  Post(topic, kv_Dde().ItemHandles[kItemBitmap]);
  for (int k = 1; k <= doc->NumCurves && k <= kMaxCurves; ++k) {
    if (doc->AdviseCurveChanged[k] != 1) continue;
    // Cleared before the post, so that a change marked while the notice is handled is kept for the
    // next one.
    doc->AdviseCurveChanged[k] = 0;
    Post(topic, kv_Dde().CurveItems[k]);
  }
}

}  // namespace kv_dde
