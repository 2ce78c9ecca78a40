#include "commands/execute_commands.h"

#include <cstring>
#include <string>
#include <vector>

#include <winport.h>

#include "commands/active_document.h"
#include "commands/command_run.h"
#include "commands/command_table.h"
#include "commands/command_text.h"
#include "commands/conversation_slots.h"
#include "commands/debug_trace.h"
#include "commands/legend_has.h"
#include "commands/value_ranges.h"
#include "documents/document_table.h"
#include "support/command_mode.h"
#include "support/document_refresh.h"
#include "support/frame_windows.h"
#include "support/menu_state.h"
#include "support/messages.h"
#include "support/frame_link.h"
#include "support/loop_hold.h"
#include "text/key_notes.h"

inline namespace kv_commands {

namespace {

// The runs in progress, the outermost first: more than one only while a run waits in a loop that serves others.
std::vector<const DdeConversationSlot *> g_Runs;
bool g_FrameEnabledBeforeRuns = false;  // as the outermost run found it

// The slot the text runs for; nullptr when the conversation owns none or the slot has no open document.
DdeConversationSlot *FindSlot(uint32_t conversation) {
  DdeConversationSlot *slot = nullptr;
  if (conversation == kProgramConversation) {
    slot = &g_ConversationSlots[0];
    kv_StartConversationSlot(*slot, kProgramConversation, g_ActiveDocument);
  } else {
    const int index = kv_FindConversationSlot(conversation);
    if (index == 0) return nullptr;
    slot = &g_ConversationSlots[index];
  }
  if (slot->Document == 0 || kv_Document(slot->Document) == nullptr) return nullptr;
  return slot;
}

void SetWindowsEnabled(BOOL enabled) {
  kv_EnableFrameWindow(enabled != FALSE);
  if (g_ToolbarWindow != nullptr) EnableWindow(g_ToolbarWindow, enabled);
}

// Reports the whole command text, as received, under the caption by the slot's error mode.
void ReportText(const DdeConversationSlot &slot, const char *caption, const std::string &original) {
  if (slot.ErrorMode == 0) return;
  kv_MacroDebugTrace(slot.ErrorMode, caption, original.c_str());
}

// Runs the commands of the working copy one after the other; the result word follows each command, and a command
// that fails sets the reason.
void RunCommands(CommandRun &run, const std::string &original, uint16_t &result, uint16_t &reason) {
  run.position = 0;
  for (;;) {
    if (run.position >= run.end) return;
    CommandOutcome outcome = CommandOutcome::kFailed;
    run.slot->Refusal[0] = '\0';  // what a command says is its own
    if (g_CommandText[run.position] == '[') {
      ++run.position;
      kv_ResolveLegendHas(run);
      const CommandWord *word = kv_MatchCommandWord(run.position);
      if (word != nullptr && kv_ValuesInRange(run, *word)) outcome = word->handler(run, *word);
    }
    if (outcome != CommandOutcome::kDone) {
      result = kResultNotDone;
      reason = run.reason != 0 ? run.reason : run.slot->Refusal[0] != '\0' ? kResultCommandSaid : kResultCommandFailed;
      if (outcome == CommandOutcome::kFailed) ReportText(*run.slot, "Error processing this command:", original);
      return;
    }
    result = kResultDone;
  }
}

// What a run inside another that waits in the loop gives back when it ends: the outer run's working copy.
class OuterRunKept {
 public:
  OuterRunKept() {
    if (!g_Runs.empty()) text_.assign(g_CommandText, g_CommandText + kCommandTextSize);
  }
  ~OuterRunKept() {
    if (!text_.empty()) std::memcpy(g_CommandText, text_.data(), kCommandTextSize);
  }
  OuterRunKept(const OuterRunKept &) = delete;
  OuterRunKept &operator=(const OuterRunKept &) = delete;

 private:
  std::vector<char> text_;
};

// The end of a run: the frame given back, the menus, the one redraw.
void EndRun(const CommandRun &run, bool frame_was_enabled, uint16_t result) {
  const DdeConversationSlot &slot = *run.slot;
  const PlotDocument *doc = kv_Document(slot.Document);
  if (slot.ModalCheck == 1) {
    if (frame_was_enabled) SetWindowsEnabled(TRUE);
    if (doc != nullptr && kv_FrameShown() && slot.RedrawPostponed == 0 && doc->MenuUpdatesOff == 0) kv_UpdateMenus();
  }
  // The key notes follow the vector settings at once, a postponed redraw or not: pictures and files need no paint.
  if (doc != nullptr && run.changed) kv_KeepVectorKeyNotes(slot.Document);
  if (doc != nullptr && slot.RedrawPostponed == 0 && run.changed && result == kResultDone)
    kv_RefreshDocument(slot.Document);
}

}  // namespace

void kv_ExecuteCommands(uint32_t conversation, const char *text, int32_t length, uint16_t &result, uint16_t *refusal) {
  result = kResultNotDone;
  uint16_t reason = 0;
  if (refusal != nullptr) *refusal = 0;
  const bool inner = !g_Runs.empty();
  if (inner && (!kv_LoopServesOthers() || conversation == kProgramConversation)) {
    result = kResultBusy;
    return;
  }
  DdeConversationSlot *slot = FindSlot(conversation);
  if (slot == nullptr) {
    if (refusal != nullptr) *refusal = kResultNoCommandDocument;
    return;
  }
  if (inner && kv_DocumentInRun(kv_TextDocument(conversation, text, length))) {
    result = kResultBusy;
    return;
  }
  const bool frame_enabled = kv_FrameEnabledOutsideRuns();
  if (!frame_enabled && slot->ModalCheck == 1) {
    result = kResultBusy;
    return;
  }
  const OuterRunKept outer;
  const CommandModeScope unattended(1);  // the mode before the run comes back, whatever its words set
  if (!inner) g_FrameEnabledBeforeRuns = frame_enabled;
  g_Runs.push_back(slot);
  SetWindowsEnabled(FALSE);

  CommandRun run{slot, 0, 0, false};
  slot->Refusal[0] = '\0';
  if (text != nullptr && length > kCommandTextSize) {
    kv_LogMessage("Command text refused: it is longer than the 32768 bytes a command text may hold");
    reason = kResultLongCommands;
  }
  if (text != nullptr && length >= 1 && length <= kCommandTextSize) {
    run.end = kv_MakeWorkingCopy(text, length);
    if (run.end < 0) {
      kv_LogMessage("Command text refused: no NUL ends it within the bytes sent");
      reason = kResultUnendedCommands;
    }
    if (run.end > 0) {
      const std::string original(text, strnlen(text, static_cast<size_t>(length)));
      if (const char *caption = kv_CheckBrackets(run.end)) {
        ReportText(*slot, caption, original);
        reason = kResultUnmatchedCommands;
      } else {
        RunCommands(run, original, result, reason);
      }
    } else {
      run.end = 0;
    }
  }
  // The frame stays disabled for the run an inner run ends in.
  EndRun(run, frame_enabled && !inner, result);
  g_Runs.pop_back();
  // A run that neither did a command nor failed one found none.
  if (result == kResultNotDone && reason == 0) reason = kResultNoCommands;
  if (refusal != nullptr) *refusal = reason;
}

bool kv_DocumentInRun(int document, const DdeConversationSlot *besides) {
  if (kv_DocumentHeld(document)) return true;
  for (const DdeConversationSlot *slot : g_Runs)
    if (document != 0 && slot != besides && slot->Document == document) return true;
  return false;
}

int kv_TextDocument(uint32_t conversation, const char *text, int32_t length) {
  const int index = kv_FindConversationSlot(conversation);
  const int own = index == 0 ? 0 : g_ConversationSlots[index].Document;
  static const char kActivate[] = "[activate(";
  size_t matched = 0;
  int document = 0;
  for (int32_t i = 0; text != nullptr && i < length && text[i] != '\0'; ++i) {
    const char c = kv_LowerAnsi(text[i]);
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
    if (matched < sizeof kActivate - 1) {
      if (c != kActivate[matched++]) return own;
    } else if (c >= '0' && c <= '9' && document <= kMaxDocuments) {
      document = document * 10 + (c - '0');
    } else {
      return c == ')' && document > 0 ? document : own;
    }
  }
  return own;
}

namespace {

// The command text in lower case without spaces.
std::string Words(const char *text, int32_t length) {
  std::string words;
  for (int32_t i = 0; text != nullptr && i < length && text[i] != '\0'; ++i) {
    const char c = kv_LowerAnsi(text[i]);
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n') words += c;
  }
  return words;
}

}  // namespace

bool kv_TextEndsProgram(const char *text, int32_t length) {
  return Words(text, length).find("[fileexit(") != std::string::npos;
}

bool kv_TextPrints(const char *text, int32_t length) {
  return Words(text, length).find("[fileprint") != std::string::npos;
}

bool kv_FrameEnabledOutsideRuns() { return g_Runs.empty() ? kv_FrameEnabled() : g_FrameEnabledBeforeRuns; }

}  // namespace kv_commands
