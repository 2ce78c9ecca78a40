#include "library_state.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <initializer_list>

uint32_t g_Timeout = 20000;
int g_ErrorMethod = 1;
int g_AlwaysActivate = 1;
int g_BringToFront = 1;
uint32_t g_MinimumVersion[2] = {(2u << 16) | 1u, (5u << 16) | 0u};
int g_PreferOndo = 0;
int g_Editions = 0;
int g_EditionsTested = 0;
uint32_t g_InstalledVersions[4] = {0, 0, 0, 0};
std::string g_InstalledPrograms[2];
HWND g_ServerWindow = nullptr;
int g_ServerWasRunning = 0;
int g_Busy = 0;
DWORD g_Instance = 0;
HCONV g_Conversation = nullptr;
HSZ g_KeptService = nullptr, g_KeptTopic = nullptr, g_KeptItem = nullptr;
char g_PreferencesFile[256] = "";
int g_SavedMaximized = 0, g_PreferencesChanged = 0;

namespace {

char g_MessageBuffer[1024];
DWORD g_WaitStart = 0;

HDDEDATA CALLBACK DdeClientCallback(UINT, UINT, HCONV, HSZ, HSZ, HDDEDATA, ULONG_PTR, ULONG_PTR) { return nullptr; }

}  // namespace

const char *FormatMessageText(const char *format, ...) {
  va_list args;
  va_start(args, format);
  std::vsnprintf(g_MessageBuffer, sizeof g_MessageBuffer, format, args);
  va_end(args);
  return g_MessageBuffer;
}

void ReportError(const char *text) {
  if (g_ErrorMethod == 1) {
    OutputDebugStringA(text);
    OutputDebugStringA("\n");
  } else if (g_ErrorMethod == 2) {
    MessageBoxA(nullptr, text, "KORVEXLIB", MB_OK | MB_ICONEXCLAMATION | MB_TASKMODAL);
  }
}

bool EnterCall(const char *busy_message) {
  if (g_Busy) {
    ReportError(busy_message);
    return true;
  }
  g_Busy = 1;
  StartWaiting();
  return false;
}

void StartWaiting() { g_WaitStart = GetTickCount(); }

DWORD TimeLeft() {
  const DWORD spent = GetTickCount() - g_WaitStart;
  return spent < g_Timeout ? g_Timeout - spent : 0;
}

PeerWaitLimit::PeerWaitLimit() : previous_(winport_set_peer_wait(std::max<DWORD>(TimeLeft(), 1))) {}

PeerWaitLimit::~PeerWaitLimit() { winport_set_peer_wait(previous_); }

HDDEDATA Transact(LPBYTE data, DWORD size, HCONV conversation, HSZ item, UINT format, UINT type, DWORD *result) {
  DWORD word = 0;
  DWORD pause = 2;
  for (;;) {
    // A try always gets a moment, so that its failure is the transaction's own.
    HDDEDATA answer =
        DdeClientTransaction(data, size, conversation, item, format, type, std::max<DWORD>(TimeLeft(), 1), &word);
    if (result) *result = word;
    if (answer != nullptr) {
      StartWaiting();
      return answer;
    }
    // The result word tells a busy refusal; the error stays for the caller's DdeGetLastError.
    if (!(word & DDE_FBUSY) || TimeLeft() <= pause) return nullptr;
    Sleep(pause);
    pause = std::min<DWORD>(pause * 2, 50);
  }
}

UINT InitializeDde() {
  if (g_Instance != 0) return 0;
  const UINT result = DdeInitializeA(&g_Instance, DdeClientCallback, CBF_FAIL_ALLSVRXACTIONS, 0);
  if (result != DMLERR_NO_ERROR) g_Instance = 0;
  return result;
}

bool ProgramHoldsLock() {
  HANDLE lock = OpenMutexA(0, FALSE, kProgramLockName);
  if (lock == nullptr) return false;
  CloseHandle(lock);
  return true;
}

std::string ConnectErrorText() { return ConnectErrorText(DdeGetLastError(g_Instance)); }

std::string ConnectErrorText(UINT error) {
  char text[96];
  const bool unanswered = error == DMLERR_BUSY && ProgramHoldsLock();
  std::snprintf(text, sizeof text, "error code=0x%08x%s", error,
                unanswered ? ": the plotter runs but does not answer" : "");
  return text;
}

HCONV OpenConversationOn(HSZ service, HSZ topic) {
  // "XYPlot" and "System" are served by every running program: refused, they are asked again while a program holds
  // its lock without serving yet (it is starting), within the call's time-out.
  bool always_served = false;
  for (const char *name : {"XYPlot", "System"}) {
    HSZ handle = DdeCreateStringHandleA(g_Instance, name, CP_WINANSI);
    always_served = always_served || (handle != nullptr && DdeCmpStringHandles(handle, topic) == 0);
    if (handle) DdeFreeStringHandle(g_Instance, handle);
  }
  DWORD pause = 2;
  for (;;) {
    HCONV conversation = nullptr;
    {
      const PeerWaitLimit limit;
      conversation = DdeConnect(g_Instance, service, topic, nullptr);
    }
    if (conversation != nullptr) {
      StartWaiting();
      return conversation;
    }
    if (!always_served || TimeLeft() <= pause || !ProgramHoldsLock()) return nullptr;
    Sleep(pause);
    pause = std::min<DWORD>(pause * 2, 50);
  }
}

HCONV OpenConversation(const char *topic) {
  HSZ service = DdeCreateStringHandleA(g_Instance, "KORVEX", CP_WINANSI);
  HSZ topic_name = DdeCreateStringHandleA(g_Instance, topic, CP_WINANSI);
  HCONV conversation = OpenConversationOn(service, topic_name);
  if (service) DdeFreeStringHandle(g_Instance, service);
  if (topic_name) DdeFreeStringHandle(g_Instance, topic_name);
  return conversation;
}

HCONV ConnectTopic(const char *topic) { return g_Conversation = OpenConversation(topic); }

bool ExecuteText(const char *commands, DWORD *result) {
  return Transact(reinterpret_cast<LPBYTE>(const_cast<char *>(commands)), static_cast<DWORD>(std::strlen(commands) + 1),
                  g_Conversation, nullptr, CF_TEXT, XTYP_EXECUTE, result) != nullptr;
}

HDDEDATA RequestItem(const char *item, UINT format, HCONV conversation) {
  HSZ name = DdeCreateStringHandleA(g_Instance, item, CP_WINANSI);
  HDDEDATA data = Transact(nullptr, 0, conversation, name, format, XTYP_REQUEST);
  if (name) DdeFreeStringHandle(g_Instance, name);
  return data;
}

uint64_t AddPieces(HDDEDATA handle, const void *data, uint64_t bytes, uint64_t offset) {
  constexpr uint64_t kPiece = uint64_t{1} << 24;
  const auto *p = static_cast<const uint8_t *>(data);
  for (uint64_t done = 0; done < bytes; done += kPiece) {
    const uint64_t piece = bytes - done < kPiece ? bytes - done : kPiece;
    DdeAddData(handle, const_cast<uint8_t *>(p + done), static_cast<DWORD>(piece), static_cast<DWORD>(offset + done));
  }
  return offset + bytes;
}

BOOL EndConversation() {
  if (g_Conversation != nullptr) {
    DdeDisconnect(g_Conversation);
    g_Conversation = nullptr;
  }
  if (g_Instance == 0) return FALSE;
  for (HSZ *kept : {&g_KeptService, &g_KeptTopic, &g_KeptItem}) {
    if (*kept) DdeFreeStringHandle(g_Instance, *kept);
    *kept = nullptr;
  }
  const BOOL result = DdeUninitialize(g_Instance);
  g_Instance = 0;
  return result;
}

void FinishCall(int closeServerDocument) {
  if (g_Conversation != nullptr && closeServerDocument)
    ExecuteText(g_ServerWasRunning ? "[FileClose()]" : "[FileExit()]");
  EndConversation();
}

int EndCall(int result) {
  FinishCall(0);
  g_Busy = 0;
  return result;
}

extern "C" {

KORVEXLIB_API int Korvex_SetErrorMethod(int method) { return g_ErrorMethod = method; }

// The time-out also bounds the waits for a program that stopped answering: the connection, and bringing its
// window to the top.
KORVEXLIB_API uint32_t Korvex_SetTimeout(uint32_t milliseconds) {
  winport_set_peer_wait(milliseconds);
  return g_Timeout = milliseconds;
}

}  // extern "C"
