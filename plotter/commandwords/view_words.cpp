/*
 * Handlers for the words that change how a document is shown, together with a few program-wide
 * switches, set in the command table by the installer at the end. A handler finds its arguments
 * from the run and the matched word, returns kFailed on a missing document it needs or an
 * unreadable list, and otherwise acts and ends the command so the run can move on. Redraws are
 * mostly requested rather than done here: run.changed marks the run, while RedrawPostponed on the
 * slot carries a postponement from one word to a later one.
 */
#include "commandwords/view_words.h"

#include <algorithm>
#include <array>
#include <string>

#include <winport.h>

#include "commands/argument_readers.h"
#include "commands/command_text.h"
#include "commandwords/word_arguments.h"
#include "dde/document_caption.h"
#include "documents/document_table.h"
#include "documents/program_settings.h"
#include "painter/draw_to_dc.h"
#include "support/frame_windows.h"
#include "support/menu_state.h"
#include "support/status_bar.h"
#include "support/frame_link.h"

inline namespace kv_commandwords {

namespace {

// Sets the document's title and shows it as the window caption. An empty text fails, because
// kv_QuotedText accepts only a closing quote that lies beyond the first character.
CommandOutcome Caption(CommandRun &run, const CommandWord &word) {
  std::string text;
  int32_t quote = 0;
  PlotDocument *doc = kv_CommandDocument(run);
  if (!kv_QuotedText(run, kv_AfterPrefix(run, word), text, quote) || doc == nullptr) return CommandOutcome::kFailed;
  kv_StoreText(doc->FileTitle, sizeof doc->FileTitle, text);
  // The caption routine names a document without curves "Plot" and its number.
  const bool empty = doc->NumCurves == 0;
  // The count is raised to 1 just for the caption call, so that the new title is used instead of
  // the numbered name; it must go back to 0 below, or the document would claim a curve it does not
  // have.
  if (empty) {
    doc->NumCurves = 1;
    kv_UpdateMenus();
  }
  // Taken from the field after storing, so the caption shows the title as cut to the field's size.
  const std::string name = doc->FileTitle;
  kv_SetDocumentCaption(run.slot->Document, name.c_str());
  if (empty) doc->NumCurves = 0;
  // The quote index plus one is the closing parenthesis, the position kv_EndCommand is given by
  // the other words too.
  kv_EndCommand(run, quote + 1);
  return CommandOutcome::kDone;
}

CommandOutcome ClearEditFlag(CommandRun &run, const CommandWord &word) {
  PlotDocument *doc = kv_CommandDocument(run);
  if (doc == nullptr) return CommandOutcome::kFailed;
  doc->Changed = 0;
  return kv_EndBareWord(run, word);
}

// DebugMode(n): above 0 on, 0 off, below 0 toggled; the status bar says which.
CommandOutcome DebugMode(CommandRun &run, const CommandWord &word) {
  int32_t n = 0, close = 0;
  if (!kv_ReadOneInteger(run, word, ListEnd::kParen, n, close)) return CommandOutcome::kFailed;
  // The flag is held to 0 or 1: DebugMode(5) stores 1, and DebugMode(-1) then turns that 1 into 0.
  g_DebugFlag = n > 0 ? 1 : n == 0 ? 0 : (g_DebugFlag != 0 ? 0 : 1);
  kv_ShowStatusMessage(g_DebugFlag != 0 ? "Debug mode ON" : "Debug mode OFF");
  kv_EndCommand(run, close);
  return CommandOutcome::kDone;
}

// The field holds the inverse of the argument: 0 sets MenuUpdatesOff, which makes Size skip its
// menu update. Any other value clears it and updates the menus at once, catching up on what was
// skipped.
CommandOutcome MenuUpdates(CommandRun &run, const CommandWord &word) {
  int32_t n = 0, close = 0;
  PlotDocument *doc = kv_CommandDocument(run);
  if (!kv_ReadOneInteger(run, word, ListEnd::kParenBracket, n, close) || doc == nullptr) return CommandOutcome::kFailed;
  doc->MenuUpdatesOff = n == 0 ? 1 : 0;
  if (n != 0) kv_UpdateMenus();
  kv_EndCommand(run, close);
  return CommandOutcome::kDone;
}

// The flag belongs to the slot, not to the document, so no document is needed; ViewRedraw or
// Repaint takes it back.
CommandOutcome PostponeRedraw(CommandRun &run, const CommandWord &word) {
  run.slot->RedrawPostponed = 1;
  return kv_EndBareWord(run, word);
}

// Ends the postponement and marks the run even if no other word changed anything.
CommandOutcome ViewRedraw(CommandRun &run, const CommandWord &word) {
  run.slot->RedrawPostponed = 0;
  run.changed = true;
  return kv_EndBareWord(run, word);
}

// Repaint(): ends a postponed redraw and shows the cached picture at once; without one the document is drawn
// again at the end of the run.
CommandOutcome Repaint(CommandRun &run, const CommandWord &word) {
  // Cleared before the document check, so the postponement ends even when the word then fails.
  run.slot->RedrawPostponed = 0;
  PlotDocument *doc = kv_CommandDocument(run);
  if (doc == nullptr) return CommandOutcome::kFailed;
  if (doc->Settled.PlotBitmap == 0) {
    run.changed = true;
  } else if (doc->OutputWindow != 0) {
    // The stored handle can outlive its window. If the window is gone, nothing is drawn and the
    // word still succeeds.
    HWND output = kv_HandleFrom<HWND>(doc->OutputWindow);
    if (IsWindow(output)) {
      HDC dc = GetDC(output);
      // Only the left and top of OutputRect are used; they place the picture's corner.
      kv_BlitBitmap(dc, doc->OutputRect.left, doc->OutputRect.top, kv_HandleFrom<HBITMAP>(doc->Settled.PlotBitmap),
                    kv_HandleFrom<HPALETTE>(doc->Palette));
      ReleaseDC(output, dc);
    }
  } else if (HWND window = kv_DocumentWindowOf(run.slot->Document)) {
    // Queues a repaint of the whole client area. The null test above matters, since InvalidateRect
    // with a null window would invalidate every window on the screen.
    InvalidateRect(window, nullptr, TRUE);
  }
  return kv_EndBareWord(run, word);
}

// The value is read straight into the document's field and then held to 0 or 1, so ShowCaption(5)
// stores 1 and ShowCaption(-3) stores 0.
CommandOutcome ShowCaption(CommandRun &run, const CommandWord &word) {
  int32_t first = 0, length = 0, close = 0;
  PlotDocument *doc = kv_CommandDocument(run);
  if (doc == nullptr || !kv_ListToParen(run, word, first, length, close) ||
      !kv_ReadList(g_CommandText + first, static_cast<size_t>(length), {doc->Caption}))
    return CommandOutcome::kFailed;
  doc->Caption = std::clamp(doc->Caption, 0, 1);
  run.changed = true;
  kv_EndCommand(run, close);
  return CommandOutcome::kDone;
}

// Size(fixed,width,height,unused): read value by value straight into the fields; an empty value keeps a field.
CommandOutcome Size(CommandRun &run, const CommandWord &word) {
  int32_t first = 0, length = 0, close = 0;
  PlotDocument *doc = kv_CommandDocument(run);
  if (doc == nullptr || !kv_ArgumentList(run, word.prefix_length, first, length, close)) return CommandOutcome::kFailed;
  char work[kArgumentWorkSize];
  kv_CopyArgumentText(g_CommandText + first, static_cast<size_t>(length), work);
  // The position counts from 1 and is moved on by each read, so the four reads must keep the order
  // of the list.
  int32_t position = 1, status = 0, unused = 0;
  kv_ReadIntArgument(work, sizeof work, position, doc->UserSize, status);
  if (status >= 0) kv_ReadRealArgument(work, sizeof work, position, doc->PlotWidth, status);
  if (status >= 0) kv_ReadRealArgument(work, sizeof work, position, doc->PlotHeight, status);
  // The fourth value is discarded but still has to be readable: a negative status here fails the
  // whole command.
  if (status >= 0) kv_ReadIntArgument(work, sizeof work, position, unused, status);
  if (status < 0) return CommandOutcome::kFailed;
  if (doc->MenuUpdatesOff == 0) kv_UpdateMenus();
  run.changed = true;
  kv_EndCommand(run, close);
  return CommandOutcome::kDone;
}

// Acts on the program's frame, so no document is looked up. The frame is laid out again only when
// the clamped value differs from the current one; repeating the same setting costs nothing.
CommandOutcome ViewStatusBar(CommandRun &run, const CommandWord &word) {
  int32_t n = 0, close = 0;
  if (!kv_ReadOneInteger(run, word, ListEnd::kParen, n, close)) return CommandOutcome::kFailed;
  n = std::clamp(n, 0, 1);
  if (n != kv_StatusBar().StatusBarShown) {
    kv_StatusBar().StatusBarShown = n;
    kv_LayoutFrame();
    kv_UpdateMenus();
  }
  kv_EndCommand(run, close);
  return CommandOutcome::kDone;
}

CommandOutcome ViewToolbar(CommandRun &run, const CommandWord &word) {
  std::array<int32_t, 2> v{};
  int32_t close = 0;
  if (!kv_ReadParenIntegers(run, word, v, close)) return CommandOutcome::kFailed;
  // The toolbar is reached through a pointer that may be null. The arguments are read first, so a
  // malformed list fails without this log entry.
  if (g_ShowToolbarRoutine == nullptr) {
    winport_log("ViewToolbar: the toolbar is left out of this program");
    return CommandOutcome::kFailed;
  }
  g_ShowToolbarRoutine(std::clamp(v[0], 0, 1), std::clamp(v[1], 0, 1));
  kv_EndCommand(run, close);
  return CommandOutcome::kDone;
}

}  // namespace

// The handlers are local to this source, so the table entries made here are the only way to reach
// them.
void kv_InstallViewWords() {
  kv_SetCommandHandler("Caption", Caption);
  kv_SetCommandHandler("ClearEditFlag", ClearEditFlag);
  kv_SetCommandHandler("DebugMode", DebugMode);
  kv_SetCommandHandler("MenuUpdates", MenuUpdates);
  kv_SetCommandHandler("PostponeRedraw", PostponeRedraw);
  kv_SetCommandHandler("Repaint", Repaint);
  kv_SetCommandHandler("ShowCaption", ShowCaption);
  kv_SetCommandHandler("Size", Size);
  kv_SetCommandHandler("ViewRedraw", ViewRedraw);
  kv_SetCommandHandler("ViewStatusBar", ViewStatusBar);
  kv_SetCommandHandler("ViewToolbar", ViewToolbar);
}

}  // namespace kv_commandwords
