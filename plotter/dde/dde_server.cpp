#include "dde/dde_server.h"

#include <algorithm>
#include <vector>

#include <winport/dde_limits.h>

#include "commands/active_document.h"
#include "commands/conversation_slots.h"
#include "commands/command_text.h"
#include "commands/debug_trace.h"
#include "commands/execute_commands.h"
#include "dde/added_points.h"
#include "dde/border_poke.h"
#include "dde/document_caption.h"
#include "dde/dde_names.h"
#include "dde/hidden_plots.h"
#include "dde/hot_links.h"
#include "dde/plot_intake.h"
#include "dde/request_replies.h"
#include "dde/text_poke.h"
#include "documents/beside_loop_work.h"
#include "documents/document_table.h"
#include "documents/plot_document.h"
#include "support/frame_windows.h"
#include "support/window_calls.h"
#include "support/loop_hold.h"
#include "support/menu_state.h"
#include "support/messages.h"
#include "text/notes.h"
#include "support/frame_link.h"

inline namespace kv_dde {

namespace {

constexpr int kWildPairs = 35;

uint32_t g_ServedConversation = 0;  // whose execute or poke is being served
bool g_ServedConversationEnds = false;
// The conversations whose execute or poke waits for one served inside it, the outermost first.
std::vector<uint32_t> g_WaitingConversations;
bool g_EndWhenAlone = false;  // FileExit came while other conversations were open
// Whether a slot's conversation has had an execute or poke served.
bool g_SlotActed[kConversationSlots + 1];

HDDEDATA Word(uint16_t word) { return reinterpret_cast<HDDEDATA>(static_cast<uintptr_t>(word)); }
HSZ Hsz(uint32_t handle) { return kv_HandleFrom<HSZ>(handle); }

// The topics of the documents that got their captions before the server could make topics (the first document).
void MakeCaptionedTopics() {
  for (int n = 1; n <= kMaxDocuments; ++n) {
    const PlotDocument *doc = kv_Document(n);
    if (doc != nullptr && doc->FileTitle[0] != '\0') kv_MakeDocumentTopics(n);
  }
}

// Disabled by a modal box, rather than by a run of commands in progress.
bool FrameDisabled() { return !kv_FrameEnabledOutsideRuns(); }

HDDEDATA Connect(HSZ topic, HSZ service) {
  if (kv_Dde().ServiceHandle == 0 || service == nullptr ||
      DdeCmpStringHandles(service, Hsz(kv_Dde().ServiceHandle)) != 0)
    return Word(FALSE);
  if (kv_DdeFindTopicHandle(topic) == 0) return Word(FALSE);
  g_CurrentNote = 0;  // a new client starts without a current note
  kv_Dde().LastRepaintTick = GetTickCount();
  return Word(TRUE);
}

HDDEDATA WildConnect(HSZ topic, HSZ service) {
  g_CurrentNote = 0;
  const uint32_t own = kv_Dde().ServiceHandle;
  const uint32_t asked = HandleToUlong(service);
  if (asked != 0 && asked != own) return nullptr;
  const HSZ pair_service = asked != 0 ? service : Hsz(own);
  std::vector<HSZPAIR> pairs;
  const uint32_t named = HandleToUlong(topic);
  if (named == 0) {
    for (int e = 1; e <= 34; ++e)
      if (kv_Dde().TopicHandles[e] != 0) pairs.push_back({pair_service, Hsz(kv_Dde().TopicHandles[e])});
  } else if (named == kv_Dde().TopicHandles[1] || named == kv_Dde().TopicHandles[2]) {
    pairs.push_back({pair_service, topic});
  } else {
    const int n = kv_DdeTopicDocument(topic);
    if (n == 0 || kv_Dde().TopicHandles[n + 2] == 0) return nullptr;
    pairs.push_back({pair_service, Hsz(kv_Dde().TopicHandles[n + 2])});
  }
  pairs.resize(kWildPairs, HSZPAIR{nullptr, nullptr});  // at most 34 topics, so the last pair always ends the list
  return DdeCreateDataHandle(kv_Dde().Instance, reinterpret_cast<LPBYTE>(pairs.data()),
                             static_cast<DWORD>(pairs.size() * sizeof(HSZPAIR)), 0, nullptr, 0, 0);
}

void Confirm(HCONV conversation, HSZ topic) {
  for (int i = 1; i <= kConversationSlots; ++i) {
    if (g_ConversationSlots[i].Conversation != 0) continue;
    const int n = kv_DdeTopicDocument(topic);
    kv_StartConversationSlot(g_ConversationSlots[i], HandleToUlong(conversation), n != 0 ? n : g_ActiveDocument);
    g_SlotActed[i] = false;
    return;
  }
}

// Another conversation than the one given holds a slot.
bool OthersConverse(uint32_t conversation) {
  for (int i = 1; i <= kConversationSlots; ++i)
    if (g_ConversationSlots[i].Conversation != 0 && g_ConversationSlots[i].Conversation != conversation) return true;
  return false;
}

// The program ends after a FileExit that waited for the other conversations, unless a client's document is open.
void EndOrGoOn() {
  g_EndWhenAlone = false;
  if (kv_DdeCountDocuments(true) == 0) {
    kv_SendToFrame(WM_CLOSE);
  } else {
    winport_log("FileExit: the program goes on, %d documents are open", kv_DdeCountDocuments(true));
  }
}

// The end is made from the loop, once the transactions that came with the last conversation's end are served: a
// client that connected meanwhile keeps the program until its conversation ends too.
void CALLBACK EndWhenStillAlone(HWND, UINT, UINT_PTR timer, DWORD) {
  KillTimer(nullptr, timer);
  if (g_EndWhenAlone && !OthersConverse(0)) EndOrGoOn();
}

// The last conversation has ended after a FileExit that waited for it.
void EndWhenAlone() {
  if (g_EndWhenAlone && !OthersConverse(0)) SetTimer(nullptr, 0, 0, EndWhenStillAlone);
}

void Disconnect(HCONV conversation) {
  kv_LeaveHiddenPlotsOf(HandleToUlong(conversation));
  const int index = kv_FindConversationSlot(HandleToUlong(conversation));
  if (index == 0) return;
  DdeConversationSlot &slot = g_ConversationSlots[index];
  const bool had_frame = slot.ModalCheck == 0;
  kv_Dde().AddDataActive = std::max(kv_Dde().AddDataActive - 1, 0);
  kv_StartConversationSlot(slot, 0, 0);
  if (had_frame) {
    kv_EnableFrameWindow(true);
    if (g_ToolbarWindow != nullptr) EnableWindow(g_ToolbarWindow, TRUE);
    kv_UpdateMenus();
  }
  EndWhenAlone();
}

void StartServing(HCONV conversation) {
  kv_Dde().Busy = 1;
  g_ServedConversation = HandleToUlong(conversation);
  if (const int index = kv_FindConversationSlot(g_ServedConversation)) {
    // One whose first document closed before it acted works on the current document, as from its start.
    if (!g_SlotActed[index] && g_ConversationSlots[index].Document == 0)
      g_ConversationSlots[index].Document = g_ActiveDocument;
    g_SlotActed[index] = true;
  }
}

void EndServing(HCONV conversation) {
  g_ServedConversation = 0;
  if (g_ServedConversationEnds) {
    g_ServedConversationEnds = false;
    Disconnect(conversation);
  }
  kv_DdeEndBusy();
}

// The conversation's document, or 0.
int DocumentOf(HCONV conversation) {
  const int index = kv_FindConversationSlot(HandleToUlong(conversation));
  return index == 0 ? 0 : g_ConversationSlots[index].Document;
}

// An execute or poke served while another command waits in the loop for work that touches no document (a picture
// decoding): the other's state is kept aside and given back at the end, and an active document that a waiting
// command holds (HeldDocument) is made the active one again when the served one activated another.
class ServedInside {
 public:
  ServedInside()
      : conversation_(g_ServedConversation),
        ends_(g_ServedConversationEnds),
        busy_(kv_Dde().Busy),
        active_(g_ActiveDocument) {
    g_ServedConversationEnds = false;
    if (conversation_ != 0) g_WaitingConversations.push_back(conversation_);
  }
  ~ServedInside() {
    if (conversation_ != 0) g_WaitingConversations.pop_back();
    g_ServedConversation = conversation_;
    g_ServedConversationEnds = ends_;
    kv_Dde().Busy = busy_;
    if (g_ActiveDocument != active_ && kv_DocumentHeld(active_)) {
      if (kv_WindowExists(g_DocumentWindows[active_]))
        SendMessageA(g_MdiClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(g_DocumentWindows[active_]), 0);
      g_ActiveDocument = active_;
    }
  }
  ServedInside(const ServedInside &) = delete;
  ServedInside &operator=(const ServedInside &) = delete;

 private:
  uint32_t conversation_;
  bool ends_;
  int32_t busy_;
  int active_;
};

// Whether a transaction on the document waits: while a command waits in the loop, it works on documents another
// could close or change. Where an execute or poke, or a command a person started that named its document, waits for
// work that touches no document, only a transaction on none or on a document a waiting command works on waits; the
// others are served inside it.
bool MustWait(int document) {
  if (!kv_LoopHeld()) return false;
  if (!kv_LoopServesOthers() || document == 0 || kv_DocumentInRun(document)) return true;
  if (kv_Dde().Busy == 0) return !kv_HeldDocumentNamed();
  if (document == DocumentOf(kv_HandleFrom<HCONV>(g_ServedConversation))) return true;
  for (const uint32_t waiting : g_WaitingConversations)
    if (document == DocumentOf(kv_HandleFrom<HCONV>(waiting))) return true;
  return false;
}

// Whether an execute waits while a command waits in the loop: by the document its text starts on; while the
// waiting command is a person's, by whether the text ends the program (the frame would close under the command);
// while work is done beside the loop (a print's pages), by whether the text prints (a print served
// inside the other's wait would keep the other's answer until its own page is written).
bool ExecuteWaits(HCONV conversation, HDDEDATA data) {
  DWORD size = 0;
  const char *text = data == nullptr ? nullptr : reinterpret_cast<const char *>(DdeAccessData(data, &size));
  const int32_t length = static_cast<int32_t>(std::min<DWORD>(size, kCommandTextSize + 1));
  const bool waits = MustWait(kv_TextDocument(HandleToUlong(conversation), text, std::min<int32_t>(length, 64))) ||
                     (kv_Dde().Busy == 0 && kv_TextEndsProgram(text, length)) ||
                     (kv_WorkBesideLoopRuns() && kv_TextPrints(text, length));
  if (text != nullptr) DdeUnaccessData(data);
  return waits;
}

HDDEDATA Execute(HCONV conversation, HDDEDATA data) {
  if (kv_Dde().Busy != 0 && !kv_LoopServesOthers()) return Word(kResultBusy);
  if (kv_LoopHeld() && ExecuteWaits(conversation, data)) return kv_DdeWait();
  if (data == nullptr) return Word(kResultNotDone);
  const TraceBoxesAfterAnswer boxes_wait;
  const ServedInside kept;
  StartServing(conversation);
  DWORD size = 0;
  const char *text = reinterpret_cast<const char *>(DdeAccessData(data, &size));
  uint16_t result = kResultNotDone;
  if (text != nullptr) {
    // Any size above the interpreter's limit is refused by it; the clamp only keeps the count in range.
    const int32_t length = static_cast<int32_t>(std::min<DWORD>(size, kCommandTextSize + 1));
    uint16_t refusal = 0;
    kv_ExecuteCommands(HandleToUlong(conversation), text, length, result, &refusal);
    DdeUnaccessData(data);
    // A command's own reason for failing goes to the client in the answer's low byte.
    if (result == kResultNotDone && refusal >= kResultNoMetafileOfBands) result = refusal;
  }
  EndServing(conversation);
  return Word(result);
}

// The intake of a poke by its format alone (the item is not looked at).
uint16_t Intake(HCONV conversation, UINT format, HDDEDATA data) {
  uint16_t result = kResultNotDone;
  if (format == kv_Dde().ClipboardFormatIds[kFormatKorvex] || format == kv_Dde().ClipboardFormatIds[kFormatKorvexW]) {
    kv_PokePlotData(conversation, data, result, 0);
  } else if (format == kv_Dde().ClipboardFormatIds[kFormatKorvex8]) {
    kv_PokePlotData(conversation, data, result, 1);
  } else if (format == kv_Dde().ClipboardFormatIds[kFormatBorders]) {
    DWORD size = 0;
    const uint8_t *bytes = data == nullptr ? nullptr : DdeAccessData(data, &size);
    result = kv_PokeBorderPoints(bytes, size);
    if (bytes != nullptr) DdeUnaccessData(data);
  } else if (format == CF_TEXT || format == kv_Dde().ClipboardFormatIds[kFormatHtml]) {
    DWORD size = 0;
    const uint8_t *bytes = data == nullptr ? nullptr : DdeAccessData(data, &size);
    result = kv_PokeTextTable(bytes, size, format != CF_TEXT);
    if (bytes != nullptr) DdeUnaccessData(data);
  } else if (format == kv_Dde().ClipboardFormatIds[kFormatAddData] ||
             format == kv_Dde().ClipboardFormatIds[kFormatAddData8]) {
    kv_PokeAddData(conversation, data, result, format == kv_Dde().ClipboardFormatIds[kFormatAddData8] ? 1 : 0);
  }
  return result;
}

HDDEDATA Poke(HCONV conversation, UINT format, HDDEDATA data) {
  if (kv_Dde().Busy != 0 && !kv_LoopServesOthers()) return Word(kResultBusy);
  if (MustWait(DocumentOf(conversation))) return kv_DdeWait();
  const int index = kv_FindConversationSlot(HandleToUlong(conversation));
  if (FrameDisabled() && (index == 0 || g_ConversationSlots[index].ModalCheck != 0)) return Word(kResultBusy);
  if (format == 0) return Word(kResultNotDone);
  const TraceBoxesAfterAnswer boxes_wait;
  const ServedInside kept;
  StartServing(conversation);
  const uint16_t result = Intake(conversation, format, data);
  EndServing(conversation);
  return Word(result);
}

HDDEDATA Serve(UINT type, UINT format, HCONV conversation, HSZ hsz1, HSZ hsz2, HDDEDATA data) {
  switch (type) {
    case XTYP_CONNECT: return Connect(hsz1, hsz2);
    case XTYP_WILDCONNECT: return WildConnect(hsz1, hsz2);
    case XTYP_CONNECT_CONFIRM: Confirm(conversation, hsz1); return nullptr;
    case XTYP_DISCONNECT:
      kv_DdeDisconnectLink(conversation);
      Disconnect(conversation);
      kv_CloseLeftHiddenPlots();
      return nullptr;
    case XTYP_ADVDATA: return kv_HotLinkData(format, conversation, data);
    case XTYP_EXECUTE: return Execute(conversation, data);
    case XTYP_POKE: return Poke(conversation, format, data);
    case XTYP_REQUEST: return kv_DdeRequest(format, conversation, hsz1, hsz2);
    case XTYP_ADVSTART:
    case XTYP_ADVSTOP:
    case XTYP_ADVREQ: return kv_DdeAdvise(type, format, hsz1, hsz2);
    default: return nullptr;
  }
}

}  // namespace

// The menus follow a burst of transactions once it pauses.
HDDEDATA CALLBACK kv_DdeServerCallback(UINT type, UINT format, HCONV conversation, HSZ hsz1, HSZ hsz2, HDDEDATA data,
                                       ULONG_PTR, ULONG_PTR) {
  kv_HoldMenuUpdates();
  HDDEDATA result = Serve(type, format, conversation, hsz1, hsz2, data);
  kv_ReleaseMenuUpdates();
  return result;
}

bool kv_DdeEndProgramWhenAlone(uint32_t conversation) {
  if (conversation == kProgramConversation || !OthersConverse(conversation)) return true;
  g_EndWhenAlone = true;
  return false;
}

void kv_DdeEndConversationsOf(int document, bool all) {
  kv_ForgetHiddenPlots(document, all);
  for (int i = 1; i <= kConversationSlots; ++i) {
    DdeConversationSlot &slot = g_ConversationSlots[i];
    if (slot.Conversation == 0 || (!all && slot.Document != document)) continue;
    if (!all && !g_SlotActed[i]) {
      slot.Document = 0;
      continue;
    }
    const HCONV handle = kv_HandleFrom<HCONV>(slot.Conversation);
    DdeDisconnect(handle);  // the served conversation ends after its answer
    if (slot.Conversation == g_ServedConversation)
      g_ServedConversationEnds = true;
    else
      Disconnect(handle);
  }
}

bool kv_StartDdeServer() {
  if (DdeInitializeA(&kv_Dde().Instance, kv_DdeServerCallback, CBF_SKIP_REGISTRATIONS | CBF_SKIP_UNREGISTRATIONS, 0) !=
      DMLERR_NO_ERROR) {
    kv_Dde().Instance = 0;
    kv_MessageBox(kv_ActiveOwner(), "Could not initialize server!", g_AppTitle, MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  kv_Dde().Busy = 0;
  // A command text longer than the program takes is refused before its bytes are held.
  winport_dde_limit_data(kv_Dde().Instance, XTYP_EXECUTE, kCommandTextSize);
  if (kv_DdeCreateNames()) {
    MakeCaptionedTopics();
    if (DdeNameService(kv_Dde().Instance, Hsz(kv_Dde().ServiceHandle), nullptr, DNS_REGISTER) != nullptr) return true;
  }
  winport_log("kv_StartDdeServer: the service \"KORVEX\" could not be registered (DDE error 0x%X)",
              DdeGetLastError(kv_Dde().Instance));
  kv_DdeFreeNames();
  DdeUninitialize(kv_Dde().Instance);
  kv_Dde().Instance = 0;
  return false;
}

void kv_StopDdeServer() {
  if (kv_Dde().Instance == 0) return;
  DdeNameService(kv_Dde().Instance, Hsz(kv_Dde().ServiceHandle), nullptr, DNS_UNREGISTER);
  kv_DdeFreeNames();
  DdeUninitialize(kv_Dde().Instance);
  kv_Dde().Instance = 0;
}

}  // namespace kv_dde
