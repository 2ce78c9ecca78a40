/*
 * Links the active document to a range of data in another program and keeps it up to date over
 * DDE. kv_PasteLink works from the shared link source, which must be filled beforehand: it
 * connects, requests the data, reads it into the document and then asks to be told of changes.
 * Later updates arrive in kv_HotLinkData, which finds the link by its conversation, and
 * kv_DdeDisconnectLink takes the link out when the conversation ends. The hot link table is
 * counted from 1, so its Count is also the index of the last entry.
 */
#include "dde/hot_links.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <strings.h>
#include <string>

#include "commands/active_document.h"
#include "dde/dde_names.h"
#include "dde/document_caption.h"
#include "dde/link_source.h"
#include "dde/new_curves.h"
#include "documents/document_table.h"
#include "documents/hot_link_table.h"
#include "documents/plot_bitmap.h"
#include "preferences/preference_values.h"
#include "support/command_mode.h"
#include "support/menu_state.h"
#include "support/messages.h"
#include "tables/html_table.h"
#include "tables/spreadsheet_lookup.h"
#include "tables/text_to_curves.h"
#include "tables/text_to_nodes.h"
#include "support/frame_link.h"

inline namespace kv_dde {

namespace {

constexpr DWORD kLinkTimeout = 20000;
constexpr DWORD kRefreshInterval = 1000;
constexpr UINT kRefreshLinkedDocument = WM_USER + 11;
constexpr char kLinkMark[] = "(Link)";

// A string handle of the program's instance, freed when it goes.
class Name {
 public:
  // The handle belongs to the current DDE instance, so a Name must not outlive that instance. A
  // text that gets no handle leaves it null, and the destructor then frees nothing.
  explicit Name(const char *text) : handle_(DdeCreateStringHandleA(kv_Dde().Instance, text, CP_WINANSI)) {}
  ~Name() {
    if (handle_ != nullptr) DdeFreeStringHandle(kv_Dde().Instance, handle_);
  }
  // A copy would free the same handle a second time.
  Name(const Name &) = delete;
  Name &operator=(const Name &) = delete;
  HSZ get() const { return handle_; }

 private:
  HSZ handle_;
};

// Callers may have the wait cursor showing, so the arrow is put back before the message appears.
void Tell(const char *text, const char *caption = nullptr, UINT style = MB_ICONEXCLAMATION) {
  SetCursor(LoadCursorA(nullptr, IDC_ARROW));
  kv_ReportMessage(kv_ActiveOwner(), text, caption, style);
}

// The text is cut to 4,095 characters. Strings must be passed as char pointers, not as
// std::string, because the arguments go straight to snprintf.
template <typename... Args>
std::string Format(const char *format, Args... args) {
  char text[4096];
  std::snprintf(text, sizeof text, format, args...);
  return text;
}

// Sends the registered command that makes the other program open the link's workbook, when there is one.
void OpenTopic(HSZ service) {
  const LinkSource &source = kv_LinkSource();
  std::string command;
  if (!kv_GetSpreadsheetDdeCommand(source.Class, source.Service, source.Topic, command)) return;
  // The workbook is not open yet, so the conversation is with the service on whatever topic it
  // offers. The outcome of the command is not reported: the caller learns it by connecting to the
  // topic again.
  HCONV conversation = DdeConnect(kv_Dde().Instance, service, nullptr, nullptr);
  if (conversation == nullptr) return;
  DdeClientTransaction(reinterpret_cast<LPBYTE>(command.data()), static_cast<DWORD>(command.size() + 1), conversation,
                       nullptr, CF_TEXT, XTYP_EXECUTE, kLinkTimeout, nullptr);
  DdeDisconnect(conversation);
}

// Starts the program registered for the link's class or service. false after its message.
bool LaunchService() {
  const LinkSource &source = kv_LinkSource();
  const std::string question =
      Format("Cannot connect with service: %s. Do you want Korvex to attempt to launch this service?", source.Service);
  SetCursor(LoadCursorA(nullptr, IDC_ARROW));
  if (!kv_AskYesNo(kv_ActiveOwner(), question.c_str(), g_AppTitle, MB_ICONQUESTION)) return false;
  std::string path;
  // The class, when there is one, is looked up before the service name. The service "excel", in
  // any letter case, has a lookup of its own.
  bool found = source.Class[0] != '\0' && kv_FindSpreadsheetProgram(source.Class, path) != 0;
  if (!found) {
    std::string service = source.Service;
    std::transform(service.begin(), service.end(), service.begin(), [](unsigned char c) { return std::tolower(c); });
    found = service == "excel" ? kv_FindXlsProgram(path) != 0 : kv_FindSpreadsheetProgram(source.Service, path) != 0;
  }
  if (!found) {
    Tell(Format("Cannot find path to server application with service: %s in the registry.", source.Service).c_str());
    return false;
  }
  STARTUPINFOA start{};
  start.cb = sizeof start;
  start.dwFlags = STARTF_USESHOWWINDOW;
  start.wShowWindow = SW_SHOWNOACTIVATE;
  PROCESS_INFORMATION process{};
  // CreateProcessA takes the command line as a writable buffer, hence path.data() and not c_str().
  if (!CreateProcessA(nullptr, path.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &start, &process)) {
    Tell(Format("Failed to launch %s.", path.c_str()).c_str());
    return false;
  }
  // A program just started cannot answer DDE at once. This waits up to 20 seconds for it to be
  // ready for input, so that the connection tried next can find it. Closing the two handles does
  // not end the program.
  WaitForInputIdle(process.hProcess, kLinkTimeout);
  CloseHandle(process.hProcess);
  CloseHandle(process.hThread);
  kv_BringFrameForward();
  return true;
}

// The conversation with the link's service and topic, or nullptr after its message.
HCONV ConnectLink(HSZ service, HSZ topic) {
  const LinkSource &source = kv_LinkSource();
  // Connecting to the service alone tells two cases apart: a program that is not running, which
  // the user is asked to launch, and a running one that does not have the topic open, which is
  // only told to open it. In both cases the topic is tried once more after the open command.
  HCONV probe = DdeConnect(kv_Dde().Instance, service, nullptr, nullptr);
  HCONV conversation = nullptr;
  if (probe != nullptr) {
    DdeDisconnect(probe);
    conversation = DdeConnect(kv_Dde().Instance, service, topic, nullptr);
    if (conversation == nullptr) {
      OpenTopic(service);
      conversation = DdeConnect(kv_Dde().Instance, service, topic, nullptr);
    }
  } else {
    if (!LaunchService()) return nullptr;
    OpenTopic(service);
    conversation = DdeConnect(kv_Dde().Instance, service, topic, nullptr);
  }
  if (conversation == nullptr)
    Tell(Format("Cannot connect with service: %s, topic: %s", source.Service, source.Topic).c_str());
  return conversation;
}

// The text of a DDE reply in CF_TEXT or "HTML"; false for HTML without a table.
bool ReplyText(HDDEDATA data, bool html, std::string &text) {
  DWORD size = 0;
  const char *bytes = reinterpret_cast<const char *>(DdeAccessData(data, &size));
  if (bytes == nullptr) return false;
  bool read = true;
  if (html)
    read = kv_HtmlTableText(bytes, size, text);
  else
    text.assign(bytes, strnlen(bytes, size));
  // The text has been copied by now, as the bytes may not be used after this call. The data handle
  // itself is not freed here; kv_PasteLink frees the handles of its own requests.
  DdeUnaccessData(data);
  return read;
}

// Reads the text into three- and four-dimensional documents by the kind flags; a failed read leaves the node count
// it found when the point block stayed as it was.
int ReadNodes(const std::string &text, int n, int flags, int first_set) {
  PlotDocument &doc = *kv_Document(n);
  const int length = static_cast<int>(text.size());
  // Only the readers for data sets take a set number. The other two replace the nodes of the whole
  // document and ignore first_set.
  if ((flags & kLinkSets) != 0) {
    if ((flags & kLinkFourValues) != 0) return kv_PasteTextToXyzvSet(text.c_str(), length, n, first_set);
    return kv_PasteTextToXyzSets(text.c_str(), length, n, first_set);
  }
  const int old_nodes = doc.NumNodes;
  const double *old_block = doc.PointData;
  doc.NumNodes = 0;
  const int result = (flags & kLinkFourValues) != 0 ? kv_PasteTextToXyzvPoints(text.c_str(), length, n)
                                                    : kv_PasteTextToXyzPoints(text.c_str(), length, n);
  // The old nodes are still in the block in this case, and a count of 0 would hide them. Had the
  // block been replaced, the old count could reach past the end of the new one, so it is then left
  // as the reader set it.
  if (result != kPasteDone && doc.PointData == old_block && doc.NumNodes == 0) doc.NumNodes = old_nodes;
  return result;
}

// Gives nullptr for kPasteDone and for any code not listed, which kv_PasteLink takes as no
// failure. A new failure code needs its text here to be noticed.
const char *NodeResultText(int result) {
  switch (result) {
    case kPasteTriangulationFailed: return "Error in triangulation.";
    case kPasteTooFewNodes: return "At least 3 nodes are required.";
    case kPasteUnreadableNumber: return "Error reading numbers from clipboard.";
    case kPasteNoMemory: return "Memory allocation error.";
    default: return nullptr;
  }
}

// The link's name for a caption: the topic's file name and extension.
std::string TopicName(const char *topic) {
  // "C:\work\run.xls" gives "run.xls", and a topic without a separator is used whole.
  const std::string text = topic;
  const size_t cut = text.find_last_of("/\\:");
  return cut == std::string::npos ? text : text.substr(cut + 1);
}

// Taking the field as an array of fixed size lets sizeof give its true size; a text that is too
// long is cut and still ends with a NUL.
void Copy(char (&field)[kHotLinkTextSize], const char *text) { std::snprintf(field, sizeof field, "%s", text); }

void Repaint(int n) {
  const DWORD now = GetTickCount();
  // At most once a second the frame is asked to refresh the document; updates in between only drop
  // the stored bitmap and invalidate the window. The unsigned subtraction stays right when the
  // tick count wraps: from 0xFFFFFFF0 to 0x10 is 32 ms. The tick is shared by all documents.
  if (now - kv_Dde().LastRepaintTick >= kRefreshInterval) {
    kv_PostToFrame(kRefreshLinkedDocument, static_cast<WPARAM>(n));
    kv_Dde().LastRepaintTick = now;
    return;
  }
  kv_FreePlotBitmap(n);
  if (g_DocumentWindows[n] != nullptr) InvalidateRect(g_DocumentWindows[n], nullptr, TRUE);
}

}  // namespace

int kv_LinkKindFlags(int kind) {
  const DocumentKindTraits &traits = kv_KindTraits(kind);
  // Curves are told by kLinkCurves alone, which the callers test by equality, so it must not be
  // combined with the node flags. A kind with data sets and four values a point gets three flags
  // together.
  if (!kv_HoldsZValues(kind)) return kLinkCurves;
  return kLinkNodes | (traits.dataSets ? kLinkSets : 0) | (traits.valuesPerPoint == 4 ? kLinkFourValues : 0);
}

// Returns 0 when no data was pasted, 1 when data was pasted but no link could be set up, and 2
// when the document is linked.
int kv_PasteLink(int kind_flags) {
  HotLinkTable &table = kv_HotLinks();
  const LinkSource &source = kv_LinkSource();
  const int n = g_ActiveDocument;
  PlotDocument *doc = kv_Document(n);
  if (doc == nullptr || source.Service[0] == '\0') {
    winport_log("kv_PasteLink: no document or no link source to link");
    return 0;
  }
  // Tested before anything is connected, so the entry added further down has room.
  if (table.Count >= kMaxHotLinks) {
    winport_log("kv_PasteLink: %d hot links are open already", kMaxHotLinks);
    Tell(Format("Could not establish a hot link with %s", source.Service).c_str());
    return 0;
  }
  HCURSOR previous = SetCursor(LoadCursorA(nullptr, IDC_WAIT));
  const Name service(source.Service), topic(source.Topic), item(source.Item);
  HCONV conversation = ConnectLink(service.get(), topic.get());
  if (conversation == nullptr) return 0;
  UINT format = kv_Dde().ClipboardFormatIds[kFormatHtml];
  // HTML is asked for first and plain text only when that gives no table. The format that worked
  // is kept, because the request for updates must name the same one.
  HDDEDATA reply = format == 0 ? nullptr
                               : DdeClientTransaction(nullptr, 0, conversation, item.get(), format, XTYP_REQUEST,
                                                      kLinkTimeout, nullptr);
  std::string text;
  if (reply == nullptr || !ReplyText(reply, true, text)) {
    if (reply != nullptr) DdeFreeDataHandle(reply);
    format = CF_TEXT;
    reply = DdeClientTransaction(nullptr, 0, conversation, item.get(), format, XTYP_REQUEST, kLinkTimeout, nullptr);
    if (reply == nullptr || !ReplyText(reply, false, text)) {
      // The error is read before the conversation is ended, since later DDE calls could replace
      // it.
      const UINT error = DdeGetLastError(kv_Dde().Instance);
      if (reply != nullptr) DdeFreeDataHandle(reply);
      DdeDisconnect(conversation);
      Tell(error == DMLERR_NOTPROCESSED ? Format("Invalid item %s.", source.Item).c_str()
                                        : Format("Could not get any data from %s|%s!%s, DDE error code=0x%08x",
                                                 source.Service, source.Topic, source.Item, error)
                                              .c_str());
      return 0;
    }
  }
  DdeFreeDataHandle(reply);
  const int old_curves = doc->NumCurves;
  // New curves go behind those already there: with three curves the first new one is 4.
  const int first = old_curves + 1;
  int filled = 1;
  if (kind_flags == kLinkCurves) {
    int status = 0;
    kv_PasteTextToCurves(text.c_str(), n, first, status, filled);
    if (status != 1) {  // the reader has said why
      DdeDisconnect(conversation);
      SetCursor(previous);
      return 0;
    }
  } else {
    const int result = ReadNodes(text, n, kind_flags, 0);
    if (const char *failure = NodeResultText(result)) {
      DdeDisconnect(conversation);
      Tell(failure, "Link");
      return 0;
    }
  }
  int linked = 1;
  // On success the conversation stays open, as updates come in on it and are matched by its
  // number. On failure it is ended, but the pasted data stays.
  if (DdeClientTransaction(nullptr, 0, conversation, item.get(), format, XTYP_ADVSTART, kLinkTimeout, nullptr) !=
      nullptr) {
    HotLink &link = table.Links[++table.Count];
    link = HotLink{};
    link.Document = n;
    link.FirstCurve = first;
    // Three curves from number 4 on give 4 to 6. A count of 0 still gives a range of one curve, so
    // LastCurve is not below FirstCurve.
    link.LastCurve = first + std::max(filled, 1) - 1;
    link.Conversation = HandleToUlong(conversation);
    Copy(link.Service, source.Service);
    Copy(link.Topic, source.Topic);
    Copy(link.Item, source.Item);
    Copy(link.Class, source.Class);
    kv_RememberRecentLink();
    linked = 2;
  } else {
    DdeDisconnect(conversation);
    Tell(Format("Could not establish a hot link with %s", source.Service).c_str());
  }
  // Data added to a document that already has curves and a caption topic leaves its name alone.
  // Otherwise the topic names it, for instance "run.xls(Link)", with the mark only when updates
  // will come.
  if (old_curves == 0 || kv_Dde().TopicHandles[n + 2] == 0)
    kv_SetDocumentCaption(n, (TopicName(source.Topic) + (linked == 2 ? kLinkMark : "")).c_str());
  SetCursor(previous);
  return linked;
}

void kv_RememberRecentLink() {
  const LinkSource &source = kv_LinkSource();
  // Moves the current source to the front of the recent links: A, B, C with source B becomes B, A,
  // C. The class is not compared, so a repeated link takes over the new class.
  DdeLink(&links)[kDdeLinks] = g_Preferences.Links;
  auto same = [&source](const DdeLink &e) {
    return strcasecmp(e.Service, source.Service) == 0 && strcasecmp(e.Topic, source.Topic) == 0 &&
           strcasecmp(e.Item, source.Item) == 0;
  };
  DdeLink kept[kDdeLinks];
  int count = 0;
  // The entries to keep are copied out first, because the list is cleared and refilled in place.
  for (const DdeLink &entry : links)
    if (entry.Service[0] != '\0' && !same(entry)) kept[count++] = entry;
  for (DdeLink &entry : links) entry = DdeLink{};
  int at = 0;
  if (source.Service[0] != '\0') {
    Copy(links[0].Service, source.Service);
    Copy(links[0].Topic, source.Topic);
    Copy(links[0].Item, source.Item);
    Copy(links[0].Extra, source.Class);
    at = 1;
  }
  // When the list was full and the source is new, the oldest entry falls off the end here.
  for (int i = 0; i < count && at < kDdeLinks; ++i) links[at++] = kept[i];
}

void kv_DdeDisconnectLink(HCONV conversation) {
  HotLinkTable &table = kv_HotLinks();
  const uint32_t id = HandleToUlong(conversation);
  int entry = 0;
  for (int i = 1; i <= table.Count && entry == 0; ++i)
    if (table.Links[i].Conversation == id) entry = i;
  if (entry == 0) return;
  const int n = table.Links[entry].Document;
  // With its number cleared, the entry is no longer found by this conversation while the steps
  // below run.
  table.Links[entry].Conversation = 0;
  bool other = false;
  // The "(Link)" mark stays for as long as another entry still links the same document.
  for (int i = 1; i <= table.Count; ++i) other = other || (i != entry && table.Links[i].Document == n);
  PlotDocument *doc = kv_Document(n);
  if (!other && doc != nullptr) {
    std::string caption(doc->FileTitle, strnlen(doc->FileTitle, sizeof doc->FileTitle));
    const size_t mark = caption.find(kLinkMark);
    // "run.xls(Link)" becomes "run.xls", and is numbered if another open document has that name.
    if (mark != std::string::npos) kv_SetDocumentCaption(n, caption.substr(0, mark).c_str());
  }
  kv_RemoveHotLink(entry);
  if (n == g_ActiveDocument) kv_UpdateMenus();
}

// Returns DDE_FACK once the data has been handed to a reader, and nullptr when the update does not
// fit a link, its document or the format.
HDDEDATA kv_HotLinkData(UINT format, HCONV conversation, HDDEDATA data) {
  HotLinkTable &table = kv_HotLinks();
  const bool html = format != CF_TEXT;
  // Format 0 is refused by itself, since it would equal the id of an HTML format that is not
  // registered.
  if (data == nullptr || (html && (format == 0 || format != kv_Dde().ClipboardFormatIds[kFormatHtml]))) return nullptr;
  const uint32_t id = HandleToUlong(conversation);
  const HotLink *link = nullptr;
  for (int i = 1; i <= table.Count && link == nullptr; ++i)
    if (table.Links[i].Conversation == id) link = &table.Links[i];
  if (link == nullptr || link->Document < 1) return nullptr;
  const int n = link->Document;
  PlotDocument *doc = kv_Document(n);
  if (doc == nullptr) return nullptr;
  const int flags = kv_LinkKindFlags(doc->DocumentKind);
  // The linked curves may have been deleted since the link was made; the update then has no place
  // to go.
  if (flags == kLinkCurves && (link->FirstCurve < 1 || link->FirstCurve > doc->NumCurves)) return nullptr;
  std::string text;
  // The data is read out before the document is touched, so a reply without a table leaves the
  // plot as it is.
  if (!ReplyText(data, html, text)) return nullptr;
  // An update shows no message: what the readers report goes to the error log.
  {
    const CommandModeScope unattended(1);
    if (flags == kLinkCurves) {
      int status = 0, y_count = 0;
      const int first = link->FirstCurve;  // a message box of the checks may let the link go
      kv_PasteTextToCurves(text.c_str(), n, first, status, y_count);
      kv_SettleNewCurves(n);
      doc->AdviseCurveChanged[first] = 1;
    } else {
      // An update of data sets starts at the set where the link first put them; node data without
      // sets has no such number and passes 0.
      ReadNodes(text, n, flags, (flags & kLinkSets) != 0 ? link->FirstCurve : 0);
    }
  }
  Repaint(n);
  return reinterpret_cast<HDDEDATA>(static_cast<uintptr_t>(DDE_FACK));
}

}  // namespace kv_dde
