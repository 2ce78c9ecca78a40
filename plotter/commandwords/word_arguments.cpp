/*
 * Shared helpers with which the word handlers find their argument list, read its values, store
 * texts, report refusals and end the command. Positions are indexes into g_CommandText, and
 * run.end is one past the last usable character. A handler reads first and ends the command last,
 * because the start of the list is computed from run.position, which ending the command moves.
 * Helpers that return a CommandOutcome can be returned directly by the handler.
 */
#include "commandwords/word_arguments.h"

#include <cstring>

#include "commands/argument_readers.h"
#include "commands/command_text.h"
#include "commands/conversation_slots.h"
#include "commands/debug_trace.h"
#include "commands/value_ranges.h"
#include "documents/document_table.h"
#include "support/frame_windows.h"
#include "support/window_calls.h"
#include "support/frame_link.h"
#include "surface4d/widen_extents.h"
#include "support/messages.h"

inline namespace kv_commandwords {

// Valid only while run.position still stands at the start of the word.
int32_t kv_AfterPrefix(const CommandRun &run, const CommandWord &word) {
  return run.position + static_cast<int32_t>(word.prefix_length);
}

// A word without arguments has no list to close, so the last character of the matched prefix
// serves as the closing position.
CommandOutcome kv_EndBareWord(CommandRun &run, const CommandWord &word) {
  kv_EndCommand(run, kv_AfterPrefix(run, word) - 1);
  return CommandOutcome::kDone;
}

// Returns an absolute index or -1. The match must lie wholly inside the run: with run.end 10 and a
// text of three characters, 7 is the last start tried.
int32_t kv_FindInRun(const CommandRun &run, int32_t first, const char *text) {
  const size_t n = std::strlen(text);
  for (int32_t i = first; i + static_cast<int32_t>(n) <= run.end; ++i)
    if (std::strncmp(g_CommandText + i, text, n) == 0) return i;
  return -1;
}

// Quotes are not considered, so a parenthesis inside a quoted text would end the list; texts go
// through kv_QuotedText instead.
int32_t kv_FindCloseParen(const CommandRun &run, int32_t first) {
  for (int32_t i = first; i < run.end; ++i)
    if (g_CommandText[i] == ')') return i;
  return -1;
}

// With the prefix ending before index 20 and the parenthesis at 24, first is 20 and length 4. An
// empty list and a missing parenthesis (close -1) both give false, and then length is not usable.
bool kv_ListToParen(const CommandRun &run, const CommandWord &word, int32_t &first, int32_t &length, int32_t &close) {
  first = kv_AfterPrefix(run, word);
  close = kv_FindCloseParen(run, first);
  length = close - first;
  return close > first;
}

std::string kv_CommandSpan(int32_t first, int32_t end) {
  if (end <= first) return std::string();
  return std::string(g_CommandText + first, g_CommandText + end);
}

// Reads an optional sign and the digits after it, stopping at anything else: "12abc" gives 12, and
// a text without digits gives 0. The bound admits at most nine significant digits, so the result
// fits an int: "1234567890" gives 123456789.
int kv_LeadingNumber(const std::string &text) {
  size_t i = 0;
  const bool negative = !text.empty() && text[0] == '-';
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) ++i;
  long long value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9' && value < 100000000; ++i)
    value = value * 10 + (text[i] - '0');
  return static_cast<int>(negative ? -value : value);
}

// Expects first to be past the opening quote. A missing closing sequence and an empty text both
// give false and leave text as it was.
bool kv_QuotedText(const CommandRun &run, int32_t first, std::string &text, int32_t &close_quote) {
  close_quote = kv_QuotedArgumentEnd(run, first);
  if (close_quote <= first) return false;
  text = kv_CommandSpan(first, close_quote);
  return true;
}

// The value is read into a temporary, so the caller's variable changes only on success; close may
// be overwritten even on failure.
bool kv_ReadOneInteger(const CommandRun &run, const CommandWord &word, ListEnd end, int32_t &value, int32_t &close) {
  int32_t first = 0, length = 0;
  const bool listed = end == ListEnd::kParen ? kv_ListToParen(run, word, first, length, close)
                                             : kv_ArgumentList(run, word.prefix_length, first, length, close);
  std::array<int32_t, 1> read{};
  if (!listed || !kv_ReadRequiredIntegers(g_CommandText + first, static_cast<size_t>(length), read)) return false;
  value = read[0];
  return true;
}

// Document numbers start at 1, and the range is checked before the number indexes the window
// table. A handle whose window no longer exists counts as no window.
HWND kv_DocumentWindowOf(int n) {
  if (n < 1 || n > kMaxDocuments || kv_Document(n) == nullptr) return nullptr;
  return kv_WindowExists(g_DocumentWindows[n]) ? g_DocumentWindows[n] : nullptr;
}

// SendMessageA returns after the MDI client has handled the message, so the activation has been
// processed before the caller goes on.
bool kv_ActivateCommandDocument(const CommandRun &run) {
  HWND window = kv_DocumentWindowOf(run.slot->Document);
  if (window == nullptr) return false;
  SendMessageA(g_MdiClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(window), 0);
  return true;
}

// The message is handed to the slot before the mode is tested, so error mode 0 suppresses only the
// trace.
void kv_ReportCommandMessage(const CommandRun &run, const char *caption, const std::string &message) {
  kv_KeepRefusal(*run.slot, message.c_str());
  if (run.slot->ErrorMode == 0) return;
  kv_MacroDebugTrace(run.slot->ErrorMode, caption, message.c_str());
}

// Unlike kv_RefuseValue, this logs the message, records a reason and returns kStopped instead of
// kFailed. When nobody sees the program, the log is the only place the message goes.
CommandOutcome kv_RefuseWrite(CommandRun &run, const char *caption, const std::string &message, uint16_t reason) {
  kv_LogMessage(message.c_str());
  if (!kv_NobodySees()) kv_ReportCommandMessage(run, caption, message);
  run.reason = reason;
  return CommandOutcome::kStopped;
}

// The attributes only choose the wording; they do not test whether the folder is usable. Call it
// once using the folder has already failed.
std::string kv_FolderRefusal(const std::string &folder) {
  const DWORD attributes = GetFileAttributesA(folder.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return "The folder " + folder + " does not exist.";
  return "The folder " + folder + " cannot be used: " +
         ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? "it cannot be entered." : "it is a file.");
}

CommandOutcome kv_RefuseValue(const CommandRun &run, const char *caption, const std::string &message) {
  kv_ReportCommandMessage(run, caption, message);
  return CommandOutcome::kFailed;
}

// The range is symmetric: a limit of 90 describes -90 to 90.
std::string kv_RangeText(const char *what, double limit) { return kv_RangeMessage(what, -limit, limit); }

// For fields that end in a NUL: ten characters into a field of 8 keep seven and the NUL. The size
// must be at least 1, since size - 1 is unsigned.
void kv_StoreText(char *field, size_t size, const std::string &text) {
  const size_t n = text.size() < size - 1 ? text.size() : size - 1;
  std::memcpy(field, text.data(), n);
  field[n] = '\0';
}

bool kv_ReadParenList(const CommandRun &run, const CommandWord &word, std::initializer_list<ListVariable> variables,
                      int32_t &close) {
  int32_t first = 0, length = 0;
  if (!kv_ListToParen(run, word, first, length, close)) return false;
  return kv_ReadList(g_CommandText + first, static_cast<size_t>(length), variables);
}

// Steps over the parenthesis and the character after it, but never past the run: close 24 gives
// 26, or 25 when run.end is 25.
void kv_EndAfterParen(CommandRun &run, int32_t close) { run.position = close + 2 < run.end ? close + 2 : run.end; }

// Passing false for marks does not clear run.changed, so a mark from an earlier word survives.
CommandOutcome kv_WordDone(CommandRun &run, int32_t close, ListEnd end, bool marks) {
  if (marks) run.changed = true;
  if (end == ListEnd::kParen)
    kv_EndAfterParen(run, close);
  else
    kv_EndCommand(run, close);
  return CommandOutcome::kDone;
}

// The member pointer lets one routine serve any int32_t switch of the document. The run is marked
// only on a real change: 7 is held to 1, and a field already at 1 causes no redraw.
CommandOutcome kv_SwitchWord(CommandRun &run, const CommandWord &word, int32_t PlotDocument::*field) {
  int32_t n = 0, close = 0;
  PlotDocument *doc = kv_CommandDocument(run);
  if (doc == nullptr || !kv_ReadOneInteger(run, word, ListEnd::kParen, n, close)) return CommandOutcome::kFailed;
  n = kv_Clamp(n, 0, 1);
  const bool changed = doc->*field != n;
  doc->*field = n;
  return kv_WordDone(run, close, ListEnd::kParen, changed);
}

// Widens the extents first if their state is below 1, then looks the document up again so that the
// returned pointer dates from after that call.
PlotDocument *kv_CommandDocumentSettled(CommandRun &run) {
  const PlotDocument *doc = kv_CommandDocument(run);
  if (doc != nullptr && doc->ExtentsState < 1) kv_WidenEqualExtents(run.slot->Document);
  return kv_CommandDocument(run);
}

// The length is measured on the copy, so it describes what the work buffer holds rather than what
// was passed in.
ArgumentValues::ArgumentValues(const char *list, size_t length) {
  kv_CopyArgumentText(list, length, work_);
  length_ = static_cast<int32_t>(std::strlen(work_));
}

// Check Found() before reading values; without a list nothing is copied.
ArgumentValues::ArgumentValues(const CommandRun &run, const CommandWord &word) {
  int32_t first = 0, length = 0;
  found_ = kv_ArgumentList(run, word.prefix_length, first, length, close_);
  if (found_) kv_CopyArgumentText(g_CommandText + first, static_cast<size_t>(length), work_);
  length_ = static_cast<int32_t>(std::strlen(work_));
}

// Each call takes the next value, so calls must follow the list's order. The status is negative
// for an unreadable value and 1 when one was read; an empty value leaves the variable unchanged.
int32_t ArgumentValues::Int(int32_t &value) {
  int32_t status = 0;
  kv_ReadIntArgument(work_, sizeof work_, position_, value, status);
  return status;
}

// Shares its position with Int, so the two can be mixed freely along one list.
int32_t ArgumentValues::Real(double &value) {
  int32_t status = 0;
  kv_ReadRealArgument(work_, sizeof work_, position_, value, status);
  return status;
}

// For fixed fields padded with blanks and without a NUL: five characters in a field of 200 are
// followed by 195 blanks, and a longer text is cut at the full size. Readers must therefore go by
// the field's size.
void kv_StoreFieldText(char *field, size_t size, const char *text, size_t length) {
  const size_t n = length < size ? length : size;
  if (n > 0) std::memcpy(field, text, n);  // an empty text may come without characters (a null pointer)
  std::memset(field + n, ' ', size - n);
}

// Activation comes first so that the frame command finds this document active. Its result is
// ignored: the command is run even when the document has no window.
void kv_SendFrameCommand(const CommandRun &run, WPARAM id) {
  kv_ActivateCommandDocument(run);
  kv_RunFrameCommand(id);
}

}  // namespace kv_commandwords
