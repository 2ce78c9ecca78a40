// Finding and starting the plotting program, its version, and closing it again.
#include <dirent.h>
#include <strings.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "bad_version.h"
#include "library_state.h"
#include "program_file.h"
#include "reply_text.h"

namespace {

constexpr const char kFullKey[] = "Software\\KORVEX\\shell\\open\\command";
constexpr const char kFreeKey[] = "Software\\KORVEXONDO\\shell\\open\\command";
constexpr const char kNoRegistry[] =
    "No registry entries for any of HKEY_CURRENT_USER|HKEY_LOCAL_MACHINE\\Software\\KORVEX|KORVEXONDO";

// The default value of the key under root, at most 260 bytes; empty when the key does not open.
bool ReadCommandLine(HKEY root, const char *key, std::string &line) {
  HKEY opened = nullptr;
  if (RegOpenKeyExA(root, key, 0, KEY_READ, &opened) != ERROR_SUCCESS) return false;
  char text[261] = "";
  DWORD size = sizeof text - 1;
  DWORD type = 0;
  RegQueryValueExA(opened, nullptr, nullptr, &type, reinterpret_cast<BYTE *>(text), &size);
  RegCloseKey(opened);
  text[sizeof text - 1] = '\0';
  line = text;
  return true;
}

bool ReadEitherRoot(const char *key, std::string &line) {
  return ReadCommandLine(HKEY_CURRENT_USER, key, line) || ReadCommandLine(HKEY_LOCAL_MACHINE, key, line);
}

bool AtLeastMinimum(const uint32_t version[2]) {
  return version[0] > g_MinimumVersion[0] || (version[0] == g_MinimumVersion[0] && version[1] >= g_MinimumVersion[1]);
}

// The number of used documents, asked on a conversation of its own so that the calling plot's instance and
// conversation stay as they are; -1 when no reply came.
int NumUsedDocuments() {
  const bool own_instance = g_Instance == 0;
  if (InitializeDde() != 0) return -1;
  int count = -1;
  if (HCONV conversation = OpenConversation("System")) {
    if (HDDEDATA data = RequestItem("NumUsedDocuments", CF_TEXT, conversation)) {
      char text[16] = "";
      count = ReadDecimalReply(text, DdeGetData(data, reinterpret_cast<LPBYTE>(text), sizeof text, 0));
      DdeFreeDataHandle(data);
    }
    DdeDisconnect(conversation);
  }
  if (own_instance) {
    DdeUninitialize(g_Instance);
    g_Instance = 0;
  }
  return count;
}

// The preferences file of the program at path: <application data>/Korvex/<name>.ini, the name matched without
// regard to case against the files already there (the program spells its own file name its way).
std::string PreferencesFile(const std::string &path) {
  const size_t slash = path.find_last_of("/\\");
  std::string name = path.substr(slash == std::string::npos ? 0 : slash + 1);
  const size_t dot = name.rfind('.');
  if (dot != std::string::npos) name.resize(dot);
  char folder[MAX_PATH] = "";
  if (!SHGetSpecialFolderPathA(nullptr, folder, CSIDL_APPDATA, TRUE))
    return path.substr(0, slash == std::string::npos ? 0 : slash + 1) + name + ".ini";
  std::string korvex = std::string(folder) + "/Korvex/";
  CreateDirectoryA(korvex.c_str(), nullptr);
  std::string file = name + ".ini";
  if (DIR *dir = opendir(korvex.c_str())) {
    while (const dirent *entry = readdir(dir))
      if (strcasecmp(entry->d_name, file.c_str()) == 0) file = entry->d_name;
    closedir(dir);
  }
  return korvex + file;
}

void KeepProgramUnmaximized(const std::string &path) {
  std::snprintf(g_PreferencesFile, sizeof g_PreferencesFile, "%s", PreferencesFile(path).c_str());
  g_SavedMaximized = static_cast<int>(GetPrivateProfileIntA("Flags", "Maximized", 1, g_PreferencesFile));
  if (g_SavedMaximized != 0) {
    WritePrivateProfileStringA("Flags", "Maximized", "0", g_PreferencesFile);
    WritePrivateProfileStringA(nullptr, nullptr, nullptr, g_PreferencesFile);
  }
  g_PreferencesChanged = 1;
}

constexpr DWORD kStartWait = 20000;  // fixed, whatever the call's time-out
constexpr int kStartAttempts = 3;    // starts of the program by one call, when the ones before left to another

// The running program's frame window by the editions in use: only the free edition's when it is preferred or the
// only one, else the full edition's and, without one, the free edition's.
HWND FindProgramWindow() {
  if (g_PreferOndo || g_Editions == 2) return FindWindowA("KORVEXONDO", nullptr);
  HWND window = FindWindowA("KORVEX", nullptr);
  if (window == nullptr && (g_Editions & 2)) window = FindWindowA("KORVEXONDO", nullptr);
  return window;
}

// The running program's frame window of either edition (only the free edition's when it is preferred), before
// the editions are known.
HWND FindAnyProgramWindow() {
  HWND window = g_PreferOndo ? nullptr : FindWindowA("KORVEX", nullptr);
  return window != nullptr ? window : FindWindowA("KORVEXONDO", nullptr);
}

// The frame window of a program that is starting (it holds its lock but shows no window yet), once `find` finds
// it; null when no program holds the lock or none shows a window within the fixed start wait.
HWND WaitForStartingProgram(HWND (*find)() = FindProgramWindow) {
  const DWORD start = GetTickCount();
  for (;;) {
    if (HWND window = find()) return window;
    if (GetTickCount() - start >= kStartWait || !ProgramHoldsLock()) return nullptr;
    Sleep(20);
  }
}

void TestEditions() {
  Korvex_MinVersion(static_cast<int>(g_MinimumVersion[0] >> 16), static_cast<int>(g_MinimumVersion[0] & 0xFFFF),
                    static_cast<int>(g_MinimumVersion[1] >> 16), static_cast<int>(g_MinimumVersion[1] & 0xFFFF));
}

HWND StartProgram(int hidden) {
  struct Entry {
    HKEY root;
    const char *key;
    int bit;
    const char *window_class;
  };
  const Entry entries[] = {{HKEY_CURRENT_USER, kFullKey, 1, "KORVEX"},
                           {HKEY_CURRENT_USER, kFreeKey, 2, "KORVEXONDO"},
                           {HKEY_LOCAL_MACHINE, kFullKey, 1, "KORVEX"},
                           {HKEY_LOCAL_MACHINE, kFreeKey, 2, "KORVEXONDO"}};
  std::string line;
  const Entry *chosen = nullptr;
  for (const Entry &e : entries)
    if ((g_Editions & e.bit) && ReadCommandLine(e.root, e.key, line)) {
      chosen = &e;
      break;
    }
  if (chosen == nullptr) {
    ReportError(kNoRegistry);
    return nullptr;
  }
  const std::string path = ExecutablePath(line);
  const size_t slash = path.find_last_of("/\\");
  const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
  if (hidden) KeepProgramUnmaximized(path);
  HCURSOR previous = SetCursor(LoadCursorA(nullptr, IDC_WAIT));
  STARTUPINFOA si{};
  si.cb = sizeof si;
  si.dwFlags = STARTF_USESHOWWINDOW;
  si.wShowWindow = hidden ? SW_HIDE : SW_SHOWNOACTIVATE;
  g_ServerWindow = nullptr;
  const DWORD began = GetTickCount();
  for (int attempt = 1;; ++attempt) {
    PROCESS_INFORMATION process{};
    // Detached and inheriting nothing: the program outlives its starter and holds none of its streams.
    if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, DETACHED_PROCESS, nullptr,
                        folder.empty() ? nullptr : folder.c_str(), &si, &process))
      break;
    WaitForInputIdle(process.hProcess, kStartWait);
    g_ServerWindow = FindWindowA(chosen->window_class, nullptr);
    // A program started by someone else at the same moment keeps the lock, and the one started here ends.
    if (g_ServerWindow == nullptr) g_ServerWindow = WaitForStartingProgram();
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
    // No window and no program holding the lock: the one started here left the start to a program that was itself
    // ending (its window not yet gone), and neither is left. It is started again, within the fixed start wait.
    if (g_ServerWindow != nullptr || attempt == kStartAttempts || GetTickCount() - began >= kStartWait) break;
  }
  SetCursor(previous);
  return g_ServerWindow;
}

}  // namespace

extern "C" {

KORVEXLIB_API int Korvex_UseOndo(int flag) { return g_PreferOndo = flag; }

KORVEXLIB_API int Korvex_MinVersion(int major, int minor, int release, int build) {
  const uint32_t asked[2] = {(static_cast<uint32_t>(major) << 16) + static_cast<uint32_t>(minor),
                             (static_cast<uint32_t>(release) << 16) + static_cast<uint32_t>(build)};
  if (asked[0] > g_MinimumVersion[0] || (asked[0] == g_MinimumVersion[0] && asked[1] > g_MinimumVersion[1])) {
    g_MinimumVersion[0] = asked[0];
    g_MinimumVersion[1] = asked[1];
  }
  g_EditionsTested = 1;
  g_Editions = 0;
  std::string line;
  for (std::string &program : g_InstalledPrograms) program.clear();
  if (!g_PreferOndo && ReadEitherRoot(kFullKey, line)) {
    g_InstalledPrograms[0] = ExecutablePath(line);
    ReadFileVersion(g_InstalledPrograms[0], &g_InstalledVersions[0]);
    if (AtLeastMinimum(&g_InstalledVersions[0])) g_Editions = 1;
  }
  if (!ReadEitherRoot(kFreeKey, line)) return g_Editions;
  g_InstalledPrograms[1] = ExecutablePath(line);
  ReadFileVersion(g_InstalledPrograms[1], &g_InstalledVersions[2]);
  if (AtLeastMinimum(&g_InstalledVersions[2])) g_Editions += 2;
  return g_Editions;
}

KORVEXLIB_API HWND Korvex_Start(int hidden, int *wasRunning) {
  // Called on its own, the start is a call of its own with its own time-out.
  if (!g_Busy) StartWaiting();
  int was_running = 0;
  if (!g_EditionsTested) TestEditions();
  // A program starting for the first time holds its lock before it has recorded itself in the registry: once it
  // shows its window the editions are tested again.
  if (g_Editions == 0 && WaitForStartingProgram(FindAnyProgramWindow) != nullptr) TestEditions();
  if (g_Editions == 0) {
    ShowBadVersion();
    if (wasRunning) *wasRunning = 0;
    return nullptr;
  }
  // A program that is starting is waited for rather than started again: one program per user.
  g_ServerWindow = FindProgramWindow();
  if (g_ServerWindow == nullptr) g_ServerWindow = WaitForStartingProgram();
  if (g_ServerWindow != nullptr) {
    was_running = g_ServerWasRunning = 1;
    const PeerWaitLimit limit;
    if (hidden && IsWindowVisible(g_ServerWindow) && NumUsedDocuments() == 0) {  // a look into the other process
      ShowWindow(g_ServerWindow, SW_HIDE);
      was_running = g_ServerWasRunning = 0;
    }
  } else {
    was_running = g_ServerWasRunning = 0;
    StartProgram(hidden);
    StartWaiting();  // the fixed wait for a started program is not the call's
  }
  if (wasRunning) *wasRunning = was_running;
  // The window's state is asked last: it is a look into the other process.
  const PeerWaitLimit limit;
  if (g_ServerWindow != nullptr && !hidden && g_BringToFront && g_AlwaysActivate && IsWindowVisible(g_ServerWindow))
    BringWindowToTop(g_ServerWindow);
  g_BringToFront = 1;
  return g_ServerWindow;
}

KORVEXLIB_API int Korvex_GetVersion(char *text) {
  if (text == nullptr) return 0;
  std::string line;
  int edition = 0;
  g_ServerWindow = FindWindowA("KORVEX", nullptr);
  if (g_ServerWindow == nullptr) {
    g_ServerWindow = FindWindowA("KORVEXONDO", nullptr);
    if (g_ServerWindow != nullptr && ReadEitherRoot(kFreeKey, line)) edition = 2;
  }
  if (edition == 0) {
    if (ReadEitherRoot(kFullKey, line)) {
      edition = 1;
    } else if (ReadEitherRoot(kFreeKey, line)) {
      edition = 2;
    } else {
      ReportError(kNoRegistry);
      return 0;
    }
  }
  uint32_t version[2];
  ReadFileVersion(ExecutablePath(line), version);
  if (version[0] == 0 && version[1] == 0) return 0;
  std::snprintf(text, 24, "%u.%u.%u.%u", version[0] >> 16, version[0] & 0xFFFF, version[1] >> 16, version[1] & 0xFFFF);
  return edition;
}

KORVEXLIB_API int Korvex_Stop(void) {
  if (g_ServerWindow != nullptr && IsWindow(g_ServerWindow)) {
    char buffer[16] = "";
    uint32_t size = sizeof buffer;
    const int result = Korvex_Request(0, "NumUsedDocuments", buffer, &size);
    if (result == 0 || (result > 0 && ReadDecimalReply(buffer, sizeof buffer) == 0))
      SendMessageA(g_ServerWindow, WM_CLOSE, 0, 0);
  }
  if (g_PreferencesChanged && g_SavedMaximized) {
    WritePrivateProfileStringA("Flags", "Maximized", "1", g_PreferencesFile);
    WritePrivateProfileStringA(nullptr, nullptr, nullptr, g_PreferencesFile);
    return 1;
  }
  return 0;
}

}  // extern "C"
