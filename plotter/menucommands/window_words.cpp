/*
 * Binds the command language's window words to handlers that activate, show, place, tile, caption
 * and style the frame and document windows. A handler reads its arguments from g_CommandText
 * within the current run, finds its window, acts on it through Win32 calls and then ends the
 * command at the index where its text stops. Bad arguments or a missing window give kFailed, while
 * Activate refuses with a reason. Activate also changes run.slot->Document, which later words of
 * the run use as their document, and run.changed records that a redraw is still due.
 */
#include "menucommands/window_words.h"

#include <array>
#include <cstring>
#include <string>

#include <winport.h>

#include "commands/argument_readers.h"
#include "commands/command_text.h"
#include "commands/execute_commands.h"
#include "commandwords/word_arguments.h"
#include "documents/document_table.h"
#include "framebase/frame_state.h"
#include "support/document_refresh.h"
#include "support/frame_windows.h"
#include "support/menu_state.h"

inline namespace kv_menucommands {

namespace {

constexpr UINT kNoSizeNoMove = SWP_NOSIZE | SWP_NOMOVE;

// The name is a fixed field of size bytes, so strnlen stops at its end even when no terminator is
// found. Comparing the lengths first keeps a mere beginning of a name from matching.
bool SameName(const std::string &given, const char *name, size_t size) {
  const size_t length = strnlen(name, size);
  if (length != given.size()) return false;
  for (size_t i = 0; i < length; ++i)
    if (kv_LowerAnsi(given[i]) != kv_LowerAnsi(name[i])) return false;
  return true;
}

// The open document of that name, in any letter case; 0 when none.
int DocumentNamed(const std::string &name) {
  // The window is tested before the document's title is read, and when two open documents share a
  // name the lower number wins.
  for (int n = 1; n <= kMaxDocuments; ++n)
    if (kv_DocumentWindowOf(n) != nullptr &&
        SameName(name, kv_Document(n)->FileTitle, sizeof kv_Document(n)->FileTitle))
      return n;
  return 0;
}

// A document that cannot be activated is refused with the reason.
CommandOutcome Activate(CommandRun &run, const CommandWord &word) {
  const int32_t first = kv_AfterPrefix(run, word);
  int n = 0;
  int32_t close = -1;
  std::string reason;
  if (g_CommandText[first] == '"') {
    // The name ends at the first quote directly followed by a parenthesis, so a quote inside it is
    // kept: ("a"b") names a"b. Close is the index of the parenthesis, and the loop bound keeps
    // both characters inside the command.
    for (int32_t i = first + 1; i + 1 < run.end && close < 0; ++i)
      if (g_CommandText[i] == '"' && g_CommandText[i + 1] == ')') close = i + 1;
    // Rejects an unclosed name and an empty one: with the opening quote at 10, "" puts the
    // parenthesis at 12, and 12 - 1 equals 10 + 1.
    if (close < 0 || close - 1 == first + 1) return CommandOutcome::kFailed;
    const std::string name = kv_CommandSpan(first + 1, close - 1);
    n = DocumentNamed(name);
    reason = "No open document is named \"" + name + "\".";
  } else {
    close = kv_FindCloseParen(run, first);
    if (close < 0 || close == first) return CommandOutcome::kFailed;
    n = kv_LeadingNumber(kv_CommandSpan(first, close));
    // The reason is prepared before the window is looked up and is used only if the activation is
    // refused.
    reason = n < 1 || n > kMaxDocuments ? "Documents are numbered 1 to " + std::to_string(kMaxDocuments) + "."
                                        : "Document " + std::to_string(n) + " is not open.";
  }
  HWND window = kv_DocumentWindowOf(n);
  if (window != nullptr && kv_DocumentInRun(n, run.slot)) {
    window = nullptr;
    reason = "Document " + std::to_string(n) + " is in use by a command that waits for a picture.";
  }
  if (window == nullptr) return kv_RefuseValue(run, "Activate", reason);
  // The redraw still due belongs to the document being left, so it is made before the slot's
  // document changes; afterwards the flag would count for the new one.
  if (run.changed) {
    kv_RefreshDocument(run.slot->Document);
    run.changed = false;
  }
  // SendMessageA returns after the MDI client has processed the activation, so the slot switches
  // to the new document only then.
  SendMessageA(g_MdiClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(window), 0);
  run.slot->Document = n;
  kv_EndCommand(run, close);
  return CommandOutcome::kDone;
}

// The show command of a window word's ending ("hide", "maximize", ...) at index at; -1 for none.
int ShowCommandAt(int32_t at) {
  static const struct {
    const char *ending;
    int show;
  } endings[] = {{"hide", SW_HIDE},
                 {"maximize", SW_MAXIMIZE},
                 {"minimize", SW_MINIMIZE},
                 {"restore", SW_RESTORE},
                 {"show", SW_SHOW}};
  // The match is exact and in lower case, and it looks only at the start of the text, so whatever
  // follows the ending does not matter.
  for (const auto &e : endings)
    if (std::strncmp(g_CommandText + at, e.ending, std::strlen(e.ending)) == 0) return e.show;
  return -1;
}

// Skips the rest of a group word up to its "]".
CommandOutcome EndGroupWord(CommandRun &run, int32_t from) {
  int32_t i = from;
  while (i < run.end && g_CommandText[i] != ']') ++i;
  if (i >= run.end) return CommandOutcome::kFailed;
  kv_EndCommand(run, i);
  return CommandOutcome::kDone;
}

// AppHide .. AppShow: the frame window's show state.
CommandOutcome AppShowState(CommandRun &run, const CommandWord &word) {
  // Skips the three letters of "App": in "apphide" the ending "hide" starts at index 3.
  const int show = ShowCommandAt(run.position + 3);
  if (show < 0 || g_FrameWindow == nullptr) return CommandOutcome::kFailed;
  ShowWindow(g_FrameWindow, show);
  run.changed = true;
  return EndGroupWord(run, kv_AfterPrefix(run, word));
}

CommandOutcome AppCaption(CommandRun &run, const CommandWord &word) {
  std::string text;
  int32_t quote = 0;
  if (!kv_QuotedText(run, kv_AfterPrefix(run, word), text, quote) || g_FrameWindow == nullptr)
    return CommandOutcome::kFailed;
  SetWindowTextA(g_FrameWindow, text.c_str());
  run.changed = true;
  // The command is ended at the character after the index that kv_QuotedText put in quote.
  kv_EndCommand(run, quote + 1);
  return CommandOutcome::kDone;
}

// DocHide .. DocShow: the command's document window's show state; a minimised frame is restored first for the
// words that show the document.
CommandOutcome DocShowState(CommandRun &run, const CommandWord &word) {
  const int show = ShowCommandAt(run.position + 3);
  HWND window = kv_DocumentWindowOf(run.slot->Document);
  if (show < 0 || window == nullptr) return CommandOutcome::kFailed;
  // Hiding or minimising a document leaves a minimised frame as it is.
  if ((show == SW_MAXIMIZE || show == SW_RESTORE || show == SW_SHOW) && g_FrameWindow != nullptr &&
      IsIconic(g_FrameWindow))
    ShowWindow(g_FrameWindow, SW_RESTORE);
  ShowWindow(window, show);
  run.changed = true;
  return EndGroupWord(run, kv_AfterPrefix(run, word));
}

// Only 1 enables the frame; 0 and every other number disable it. The same choice is kept in the
// slot's ModalCheck, and the menus are updated only on enabling.
CommandOutcome Enable(CommandRun &run, const CommandWord &word) {
  int32_t n = 0, close = 0;
  if (!kv_ReadOneInteger(run, word, ListEnd::kParenBracket, n, close)) return CommandOutcome::kFailed;
  run.slot->ModalCheck = n == 1 ? 1 : 0;
  if (g_FrameWindow != nullptr) EnableWindow(g_FrameWindow, n == 1 ? TRUE : FALSE);
  if (run.slot->ModalCheck == 1) kv_UpdateMenus();
  kv_EndCommand(run, close);
  return CommandOutcome::kDone;
}

// The window a window number names: 0 the frame, -1 the command's document, 1..32 that document; nullptr for any
// other number or a window that does not exist.
HWND NumberedWindow(const CommandRun &run, int which) {
  if (which == 0) return g_FrameWindow;
  if (which == -1) return kv_DocumentWindowOf(run.slot->Document);
  return which >= 1 && which <= kMaxDocuments ? kv_DocumentWindowOf(which) : nullptr;
}

// Takes a window number, then the left, top, right and bottom of the wanted client area.
CommandOutcome SetClientRect(CommandRun &run, const CommandWord &word) {
  int32_t first = 0, length = 0, close = 0;
  std::array<int32_t, 5> v{};
  if (!kv_ListToParen(run, word, first, length, close) ||
      !kv_ReadRequiredIntegers(g_CommandText + first, static_cast<size_t>(length), v))
    return CommandOutcome::kFailed;
  HWND window = NumberedWindow(run, v[0]);
  if (window == nullptr) return CommandOutcome::kFailed;
  // A maximised window is restored first so that the new rectangle applies to its normal state.
  if (IsZoomed(window)) ShowWindow(window, SW_RESTORE);
  RECT r{v[1], v[2], v[3], v[4]};
  // Grows the client rectangle by the borders and caption of the window's style; room for a menu
  // bar is added for the frame alone.
  AdjustWindowRect(&r, static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE)), window == g_FrameWindow);
  // Right and bottom count as part of the area, hence the + 1: left 0 and right 639 ask for a
  // client width of 640.
  SetWindowPos(window, HWND_TOP, r.left, r.top, r.right - r.left + 1, r.bottom - r.top + 1, 0);
  if (window != g_FrameWindow) kv_ActivateCommandDocument(run);
  kv_EndCommand(run, close);
  return CommandOutcome::kDone;
}

// The insert-after window of SetWindowPos: the special values 0 (top), 1 (bottom), -1 (topmost), -2 (not topmost)
// or a window's handle.
HWND InsertAfter(int32_t value) {
  // The cast through intptr_t keeps the sign, so -1 becomes HWND_TOPMOST where pointers are wider
  // than 32 bits too.
  if (value >= -2 && value <= 1) return reinterpret_cast<HWND>(static_cast<intptr_t>(value));
  return kv_HandleFrom<HWND>(static_cast<uint32_t>(value));
}

// Takes seven integers: window number, insert-after value, x, y, width, height and SetWindowPos
// flags. All must be read with status 1 before a window is touched, so a bad list moves nothing.
CommandOutcome SetWindowPosition(CommandRun &run, const CommandWord &word) {
  int32_t first = 0, length = 0, close = 0;
  if (!kv_ArgumentList(run, word.prefix_length, first, length, close)) return CommandOutcome::kFailed;
  char work[kArgumentWorkSize];
  kv_CopyArgumentText(g_CommandText + first, static_cast<size_t>(length), work);
  int32_t v[7] = {};
  // Carried from one read to the next, so that each call goes on in the copied text after the
  // previous argument.
  int32_t position = 1;
  for (int32_t &value : v) {
    int32_t status = 0;
    kv_ReadIntArgument(work, sizeof work, position, value, status);
    if (status != 1) return CommandOutcome::kFailed;
  }
  HWND window = NumberedWindow(run, v[0]);
  if (window == nullptr) return CommandOutcome::kFailed;
  const bool frame = window == g_FrameWindow;
  const UINT flags = static_cast<UINT>(v[6]);
  // A maximised window stays so only when the flags forbid both moving and sizing. Flags of 3
  // (SWP_NOSIZE and SWP_NOMOVE) leave it alone; flags of 1 still allow a move, so it is restored.
  if (IsZoomed(window) && (flags & kNoSizeNoMove) != kNoSizeNoMove) ShowWindow(window, SW_RESTORE);
  // The insert-after value counts for the frame only; a document window goes to the top whatever
  // was given, unless the flags keep the order.
  SetWindowPos(window, frame ? InsertAfter(v[1]) : HWND_TOP, v[2], v[3], v[4], v[5], flags);
  if (!frame) kv_ActivateCommandDocument(run);
  kv_EndCommand(run, close);
  return CommandOutcome::kDone;
}

CommandOutcome WindowCascade(CommandRun &run, const CommandWord &word) {
  SendMessageA(g_MdiClient, WM_MDICASCADE, 0, 0);
  run.changed = true;
  return kv_EndBareWord(run, word);
}

CommandOutcome WindowStyle(CommandRun &run, const CommandWord &word) {
  int32_t style = 0, close = 0;
  if (!kv_ReadOneInteger(run, word, ListEnd::kParen, style, close) || g_FrameWindow == nullptr)
    return CommandOutcome::kFailed;
  // The number replaces the frame's whole style, so a caller must include the bits that are to
  // stay.
  SetWindowLongA(g_FrameWindow, GWL_STYLE, style);
  kv_EndCommand(run, close);
  return CommandOutcome::kDone;
}

// WindowTile(how): 0 side by side, 1 one above the other; an empty list tiles side by side.
CommandOutcome WindowTile(CommandRun &run, const CommandWord &word) {
  const int32_t first = kv_AfterPrefix(run, word);
  const int32_t close = kv_FindCloseParen(run, first);
  if (close < 0) return CommandOutcome::kFailed;
  // Starts at zero, which is what an empty list passes on; a list with text in it must hold a
  // readable integer.
  std::array<int32_t, 1> how{};
  if (close > first && !kv_ReadRequiredIntegers(g_CommandText + first, static_cast<size_t>(close - first), how))
    return CommandOutcome::kFailed;
  SendMessageA(g_MdiClient, WM_MDITILE, static_cast<WPARAM>(how[0]), 0);
  run.changed = true;
  kv_EndCommand(run, close);
  return CommandOutcome::kDone;
}

}  // namespace

// The five App words share one handler, as do the five Doc words; the handler tells them apart by
// the ending it reads from the command text, so a new word also needs its ending in ShowCommandAt.
void kv_InstallWindowWords() {
  kv_SetCommandHandler("Activate", Activate);
  for (const char *name : {"AppHide", "AppMaximize", "AppMinimize", "AppRestore", "AppShow"})
    kv_SetCommandHandler(name, AppShowState);
  kv_SetCommandHandler("AppCaption", AppCaption);
  for (const char *name : {"DocHide", "DocMaximize", "DocMinimize", "DocRestore", "DocShow"})
    kv_SetCommandHandler(name, DocShowState);
  kv_SetCommandHandler("Enable", Enable);
  kv_SetCommandHandler("SetClientRect", SetClientRect);
  kv_SetCommandHandler("SetWindowPos", SetWindowPosition);
  kv_SetCommandHandler("WindowCascade", WindowCascade);
  kv_SetCommandHandler("WindowStyle", WindowStyle);
  kv_SetCommandHandler("WindowTile", WindowTile);
}

}  // namespace kv_menucommands
