/*
 * Answers the items of the topics "System" and "XYPlot". kv_DdeSystemReply looks the item's handle
 * up once and compares it with the fixed items in turn: first those both topics share, then the
 * one of "XYPlot" alone, then those of "System". The helpers walk the document table at each
 * request, so an answer reflects the windows open at that moment. An item that matches nothing
 * gets nullptr, which DDEML takes as no data.
 */
#include <cstring>

#include "commands/active_document.h"
#include "commands/conversation_slots.h"
#include "dde/dde_names.h"
#include "dde/request_replies.h"
#include "dde/text_reply.h"
#include "documents/document_table.h"
#include "support/program_setup.h"
#include "support/number_utils.h"
#include "support/window_calls.h"
#include "support/frame_link.h"

inline namespace kv_dde {

namespace {

constexpr char kSysItems[] =
    "Topics\tSysItems\tFormats\tStatus\tTopicItemList\tActiveDocument\tDocumentNumber\tLastNewCaption\tLastCurveFit\t"
    "NumberOfDocuments\tNumUsedDocuments\tVersion\tHelp";
constexpr char kXYPlotItems[] =
    "Formats\tHelp\tNumberOfDocuments\tDocumentNumber\tDocumentType\tLastCurveFit\tTopicItemList\tVersion\t";
constexpr char kHelpText[] = "See KORVEX Help... \"Transferring KORVEX data to other applications\"";

// Needs both a document and a living window; the window table is read only when kv_Document gave a
// document for n.
bool Open(int n) { return kv_Document(n) != nullptr && kv_WindowExists(g_DocumentWindows[n]); }

// The open document with the largest positive CaptionTick (the lowest number among equals); 0 none.
int LastNewDocument() {
  int found = 0;
  // Starting at 0 with a strict comparison leaves out ticks of 0 and below and lets the first of
  // equals win: ticks 5, 9, 9 for documents 1 to 3 give 2.
  int32_t best = 0;
  for (int n = 1; n <= kMaxDocuments; ++n)
    if (Open(n) && kv_Document(n)->CaptionTick > best) {
      best = kv_Document(n)->CaptionTick;
      found = n;
    }
  return found;
}

HDDEDATA Topics(HSZ item) {
  char text[kReplyTextSize] = "XYPlot\tSystem";
  size_t at = std::strlen(text);
  // The names of entries 1 and 2 already stand in the text, so the walk starts at the first
  // document topic.
  for (int e = 3; e <= kDdeTopics; ++e) {
    // Room is needed for the tab, at least one character and the NUL; a topic that finds less is
    // left out.
    if (kv_Dde().TopicHandles[e] == 0 || at + 2 >= kReplyTextSize) continue;
    text[at++] = '\t';
    // Given the room left, the call cuts a long name to fit with its NUL, and the length is then
    // measured from what was written.
    DdeQueryStringA(kv_Dde().Instance, kv_HandleFrom<HSZ>(kv_Dde().TopicHandles[e]), text + at,
                    static_cast<DWORD>(kReplyTextSize - at), CP_WINANSI);
    at += std::strlen(text + at);
  }
  return kv_FormatReply(item, "%s", text);
}

HDDEDATA Status(HCONV conversation, HSZ item) {
  bool ready = kv_FrameEnabled();
  if (!ready) {
    const int slot = kv_FindConversationSlot(HandleToUlong(conversation));
    // While the frame is disabled, a conversation whose ModalCheck is 0 is still told "Ready"; one
    // without a slot is told "Busy".
    ready = slot != 0 && g_ConversationSlots[slot].ModalCheck == 0;
  }
  return kv_FormatReply(item, "%s", ready ? "Ready" : "Busy");
}

}  // namespace

int kv_DdeCountDocuments(bool with_curves) {
  int count = 0;
  for (int n = 1; n <= kMaxDocuments; ++n)
    if (Open(n) && (!with_curves || kv_Document(n)->NumCurves >= 1)) ++count;
  return count;
}

HDDEDATA kv_DdeSystemReply(bool system, UINT format, HCONV conversation, HSZ item) {
  const uint32_t handle = kv_DdeFindItemHandle(item);
  // Without the test for 0, an unknown item would match the first fixed item that has no handle.
  auto is = [&](int fixed) { return handle != 0 && handle == kv_Dde().ItemHandles[fixed]; };
  // Only "XYPlot" serves pictures, of the conversation's document; format 0 counts as text in both
  // topics.
  if (!system && format != CF_TEXT && format != 0) {
    const int n = kv_DdeConversationDocument(conversation);
    return Open(n) ? kv_DdePictureReply(n, format, item, conversation) : nullptr;
  }
  if (format != CF_TEXT && format != 0) return nullptr;
  if (is(kItemFormats)) return kv_FormatReply(item, "TEXT");
  if (is(kItemTopicItemList)) return kv_FormatReply(item, "%s", system ? kSysItems : kXYPlotItems);
  if (is(kItemNumberOfDocuments)) return kv_FormatReply(item, "%d", kv_DdeCountDocuments(false));
  if (is(kItemNumUsedDocuments)) return kv_FormatReply(item, "%d", kv_DdeCountDocuments(true));
  if (is(kItemDocumentNumber)) return kv_FormatReply(item, "%d", kv_DdeConversationDocument(conversation));
  if (is(kItemVersion)) return kv_FieldReply(item, kv_Setup().VersionText, sizeof kv_Setup().VersionText);
  if (is(kItemHelp)) return kv_FormatReply(item, "%s", kHelpText);
  if (is(kItemDecimalSymbol)) return kv_FieldReply(item, g_DecimalSymbol, sizeof g_DecimalSymbol);
  if (is(kItemLastCurveFit)) {
    // Taken from the active document, not from the one the conversation is bound to, on either
    // topic.
    const PlotDocument *doc = kv_Document(g_ActiveDocument);
    return doc == nullptr ? kv_FormatReply(item, "%s", "")
                          : kv_FieldReply(item, doc->LastCurveFitText, sizeof doc->LastCurveFitText);
  }
  // "XYPlot" ends here, so the items below are answered on "System" alone.
  if (!system) {
    if (!is(kItemDocumentType)) return nullptr;
    const int n = kv_DdeConversationDocument(conversation);
    // 0 when the conversation has no open document, so the client always gets a number.
    return kv_FormatReply(item, "%d", Open(n) ? kv_Document(n)->DocumentKind : 0);
  }
  if (is(kItemTopics)) return Topics(item);
  if (is(kItemSysItems)) return kv_FormatReply(item, "%s", kSysItems);
  if (is(kItemActiveDocument)) return kv_FormatReply(item, "%d", g_ActiveDocument);
  if (is(kItemStatus)) return Status(conversation, item);
  // The search runs only for items not answered above.
  const int last = LastNewDocument();
  if (is(kItemLastNewCaption))
    return last == 0 ? kv_FormatReply(item, "%s", "")
                     : kv_FieldReply(item, kv_Document(last)->FileTitle, sizeof kv_Document(last)->FileTitle);
  // Without a new document the answer is an empty text, as for the caption, rather than 0 or no
  // data.
  if (is(kItemLastNewDocNum)) return last == 0 ? kv_FormatReply(item, "%s", "") : kv_FormatReply(item, "%d", last);
  return nullptr;
}

}  // namespace kv_dde
