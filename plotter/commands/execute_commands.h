// The run of a command text: the one entry through which DDE executes, the command texts of plot pokes and the
// program itself drive documents with the bracketed command language.
#ifndef KORVEX_COMMANDS_EXECUTE_COMMANDS_H
#define KORVEX_COMMANDS_EXECUTE_COMMANDS_H

#include <cstdint>

#include "commands/conversation_slots.h"  // the slots, kProgramConversation and the result words

inline namespace kv_commands {

// Carries out the command text for one conversation, on that conversation's document, and writes the result word.
//
// conversation  The DDE conversation handle the text came on; kProgramConversation (-1) for the program itself,
//               which runs on slot 0, reset for every text to the active document. Any other handle must own one
//               of the conversation slots 1..100 (commands/conversation_slots.h).
// text, length  The command text and the number of bytes the caller holds there, the terminating NUL included.
//               At most kCommandTextSize (32,768) bytes are accepted; the text must hold a NUL within length.
//               The text is not changed and need not outlive the call.
// result        Written, and only its 16 bits:
//                 0x8000  every command of the text ran;
//                 0       a command failed (the commands before it keep their effects, none after it runs), the
//                         text was refused, or it held no command;
//                 0x4000  busy: the frame window is disabled (a modal dialog box is open) and the conversation
//                         has not taken the frame over with Enable(0), or a run is already in progress.
//
// Refused without a run and without a report (result 0): a handle that owns no slot, a slot without a document
// or whose document has been closed, a null text, a length below 1, an empty text or one of blanks only. A length
// over 32,768 and a text without a NUL within its length are refused with a line in the error log.
//
// Otherwise the frame and toolbar windows are disabled for the run and g_CommandMode is 1. Unbalanced brackets or
// parentheses outside double quotes stop the text before any command runs ("Unmatched brackets", "Unmatched
// parentheses"); a failing command ends it with the caption "Error processing this command:". Both report the
// whole text through kv_MacroDebugTrace by the slot's ErrorMode (0 none, 1 message box, 2 debugger output). At
// the end the frame window is enabled again when it was enabled before (unless the conversation took it over),
// the menus are updated, and a run that succeeded and changed the picture redraws the document once
// (kv_RefreshDocument), unless the conversation postponed its redraw.
//
// refusal, when given, is set to why a text was not carried out (kResultNoCommandDocument, kResultLongCommands,
// kResultUnendedCommands, kResultUnmatchedCommands, kResultCommandFailed, kResultNoCommands); 0 when it was, or
// when the answer is busy.
//
// The routine keeps its state in static storage and runs on the user-interface thread only. Entered again while
// it runs, it answers busy, unless the run waits in a loop that serves others (support/loop_hold.h, a picture
// decoding): another conversation's text then runs inside it, the outer run's working copy kept aside meanwhile,
// when that conversation's document is none an outer run works on (else busy).
void kv_ExecuteCommands(uint32_t conversation, const char *text, int32_t length, uint16_t &result,
                        uint16_t *refusal = nullptr);

// Whether a run in progress, other than the one of that slot, works on the document, or a command in progress named
// it as held (0 is no document).
bool kv_DocumentInRun(int document, const DdeConversationSlot *besides = nullptr);

// The document a command text of the conversation starts on: the one a leading [Activate(n)] names, else the
// conversation's own; 0 when none.
int kv_TextDocument(uint32_t conversation, const char *text, int32_t length);

// Whether a command text holds a word that ends the program ([FileExit()]), spaces and case aside.
bool kv_TextEndsProgram(const char *text, int32_t length);

// Whether a command text holds a word that prints ([FilePrint...], [FilePrintMultiple(...)]), spaces and case aside.
bool kv_TextPrints(const char *text, int32_t length);

// Whether the frame was enabled before the runs in progress disabled it (as it is now when none runs): a frame
// disabled by a modal box rather than by a run.
bool kv_FrameEnabledOutsideRuns();

}  // namespace kv_commands

#endif
