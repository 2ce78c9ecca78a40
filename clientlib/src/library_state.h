// Process-wide state of the client library and the cycle every call shares: busy flag, error reports, DDE set-up,
// connection, transactions and the end of a call.
#ifndef KORVEXLIB_LIBRARY_STATE_H
#define KORVEXLIB_LIBRARY_STATE_H

#include <cstdint>
#include <string>

#include <winport.h>

#include "korvexlib.h"

// The application's part (low byte) of the result word of a plot the program refused because every document slot is
// in use, and the program's words for it.
constexpr DWORD kResultNoDocumentSlot = 0x0001;
constexpr const char *kTooManyDocumentsText =
    "Too many document windows are already open.  Close one or more windows and try again.";

extern uint32_t g_Timeout;
extern int g_ErrorMethod;
extern int g_AlwaysActivate;
extern int g_BringToFront;
extern uint32_t g_MinimumVersion[2];
extern int g_PreferOndo;
extern int g_Editions;
extern int g_EditionsTested;
extern uint32_t g_InstalledVersions[4];
// The program each edition's registry entry names (full, free); empty when it has none.
extern std::string g_InstalledPrograms[2];
extern HWND g_ServerWindow;
extern int g_ServerWasRunning;
extern int g_Busy;
extern DWORD g_Instance;
extern HCONV g_Conversation;
extern HSZ g_KeptService, g_KeptTopic, g_KeptItem;
extern char g_PreferencesFile[256];
extern int g_SavedMaximized, g_PreferencesChanged;

// Formats into the one message buffer (cut to 1023 characters) and returns it.
const char *FormatMessageText(const char *format, ...) __attribute__((format(printf, 1, 2)));
// Reports one message by g_ErrorMethod: 1 debugger output, 2 message box, anything else nothing.
void ReportError(const char *text);
// Reports the call's busy message and returns true when another call is in progress; else sets g_Busy.
bool EnterCall(const char *busy_message);
// Initialises DDE when needed; 0, or the DdeInitializeA result.
UINT InitializeDde();
// The named lock the plotting program holds from its start to its end, one program per user.
constexpr const char *kProgramLockName = "KorvexOneInstance";
// Whether a plotting program holds its lock: it runs, or it is starting.
bool ProgramHoldsLock();
// "error code=0x%08x" of a failed DdeConnect (the instance's last error unless given), followed by ": the plotter
// runs but does not answer" when the plotter that holds its lock did not take the conversation within the time-out
// (DMLERR_BUSY: it is stopped, hung or crowded).
std::string ConnectErrorText();
std::string ConnectErrorText(UINT error);
// A conversation with the service on the topic (string handles of g_Instance), or null. A topic that every running
// program serves is asked for again while a program that is starting holds its lock, within the call's time-out.
HCONV OpenConversationOn(HSZ service, HSZ topic);
// A conversation with "KORVEX" on the topic, or null.
HCONV OpenConversation(const char *topic);
// OpenConversation, kept in g_Conversation.
HCONV ConnectTopic(const char *topic);
// The time-out of a call: g_Timeout from the call's start, begun again whenever the program answers, so a call
// waits at most that long for a program that does not answer, whatever it waits on.
void StartWaiting();
// Milliseconds left of it; 0 once it has run out.
DWORD TimeLeft();
// Holds the layer's wait for another process that does not answer (window calls, connections) to what is left of
// the call's time-out while it lives.
class PeerWaitLimit {
 public:
  PeerWaitLimit();
  ~PeerWaitLimit();
  PeerWaitLimit(const PeerWaitLimit &) = delete;
  PeerWaitLimit &operator=(const PeerWaitLimit &) = delete;

 private:
  DWORD previous_;
};
// A synchronous transaction, limited by what is left of the call's time-out. An answer "busy" (the program serves
// another conversation) is followed by another try after a pause, until the time-out runs out; a poke's data handle
// is therefore made with HDATA_APPOWNED and freed by the caller. The last answer's result word goes to *result.
HDDEDATA Transact(LPBYTE data, DWORD size, HCONV conversation, HSZ item, UINT format, UINT type,
                  DWORD *result = nullptr);
// Synchronous transactions on g_Conversation; an execute's last result word goes to *result.
bool ExecuteText(const char *commands, DWORD *result = nullptr);
HDDEDATA RequestItem(const char *item, UINT format, HCONV conversation = g_Conversation);
// Adds bytes to a data handle at offset, in pieces of at most 16 MiB (a large handle's bytes are copied by the
// kernel, and fewer larger copies cost less); the offset after them.
uint64_t AddPieces(HDDEDATA handle, const void *data, uint64_t bytes, uint64_t offset);
// Ends the conversation and the DDE instance with the kept handles; DdeUninitialize's result, FALSE without one.
BOOL EndConversation();
// Ends the call's conversation (sending "[FileClose()]"/"[FileExit()]" first when asked) and its DDE instance.
void FinishCall(int closeServerDocument);
// FinishCall(0), clears g_Busy and returns the result.
int EndCall(int result);

#endif
