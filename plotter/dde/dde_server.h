// The DDE server of the program: its start and end, and the callback that serves the transactions of its clients
// on the user-interface thread.
#ifndef KORVEX_DDE_DDE_SERVER_H
#define KORVEX_DDE_DDE_SERVER_H

#include <winport.h>

inline namespace kv_dde {

// Starts the program's DDE instance, makes the names and registers the service "KORVEX". On failure it shows
// "Could not initialize server!" (the instance) or logs the cause (names, registration), ends what it started and
// returns false.
bool kv_StartDdeServer();
// Unregisters the service, frees the names and ends the instance.
void kv_StopDdeServer();

// The transactions served:
//   connect          the service "KORVEX" with any of its 66 topics (case-insensitive)
//   wild connect     the pairs of "System", "XYPlot" and the caption topics, or of the one topic named
//   confirm          takes the free conversation slot with the lowest number, bound to the document of its topic or
//                    else to the current document; none free: nothing recorded
//   disconnect       ends a hot link of the conversation (kv_DdeDisconnectLink); frees the conversation's slot; a
//                    conversation that had taken the frame over gives it back
//   advise data      the data of a hot link (kv_HotLinkData), whatever the busy flag
//   execute          0x4000 while another execute, poke or request is served; else kv_ExecuteCommands' word
//   poke             0x4000 while busy or while the frame is disabled for this conversation; plot records
//                    ("KORVEX", "KORVEXW", "KORVEX8") through kv_PokePlotData, "KORVEXBORDERS" through
//                    kv_PokeBorderPoints, CF_TEXT and "HTML" through kv_PokeTextTable, added points
//                    ("KORVEXADDDATA", "KORVEXADDDATA8") through kv_PokeAddData
//   request          kv_DdeRequest: blocked while busy, served after; advise start, stop and request: kv_DdeAdvise, whatever
//                    the busy flag
HDDEDATA CALLBACK kv_DdeServerCallback(UINT type, UINT format, HCONV conversation, HSZ hsz1, HSZ hsz2, HDDEDATA data,
                                       ULONG_PTR data1, ULONG_PTR data2);

// FileExit on a conversation: true when no other conversation is open (or the program's own commands ask it), and
// the program ends now. Otherwise false:
// the program ends once the last conversation has ended, when no document window with a curve is left then.
bool kv_DdeEndProgramWhenAlone(uint32_t conversation);

// Ends the conversations bound to a closing document (all conversations with `all`) from the program's side and
// frees their slots as their end does. The conversation whose execute or poke is being served keeps its slot until
// that is answered and ends right after the answer. A conversation that has had no execute or poke served yet only
// held the document that was current when it began: it is not ended but takes the current document when it acts.
void kv_DdeEndConversationsOf(int document, bool all);

}  // namespace kv_dde

#endif
