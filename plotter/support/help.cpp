#include "support/help.h"

#include <cstring>
#include <string>

#include "support/program_setup.h"
#include "support/messages.h"

inline namespace kv_support {

char g_ContextHelpFile[256] = "";
int g_HelpContext = 0;
HelpIdPair g_HelpIdTable[kHelpIdPairs] = {};
int g_HelpMode = 0;

namespace {

// HTML Help commands.
constexpr UINT kDisplayTopic = 0;
constexpr UINT kDisplayToc = 1;
constexpr UINT kDisplayIndex = 2;
constexpr UINT kKeywordLookup = 13;
constexpr UINT kDisplaySearch = 3;
constexpr UINT kHelpContextCall = 15;
constexpr UINT kHelpWmHelpCall = 17;
constexpr UINT kCloseAll = 18;

// The full-text search request of HtmlHelpA's search command.
struct HtmlHelpSearch {
  int cbStruct;
  BOOL fUniCodeStrings;
  const char *pszSearchQuery;
  LONG iProximity;
  BOOL fStemmedSearch;
  BOOL fTitleOnly;
  BOOL fExecute;
  const char *pszWindow;
};

using HtmlHelpFunction = HWND(WINAPI *)(HWND, const char *, UINT, DWORD_PTR);

HMODULE html_help_module = nullptr;

int Result(HWND window) { return static_cast<int>(reinterpret_cast<INT_PTR>(window)); }

// The window a help failure is reported over: the top-level window of the caller's window (a dialog, when a
// dialog asked), else the active window, so the box never hides behind the frame.
HWND MessageOwner(HWND window) {
  HWND root = window != nullptr ? GetAncestor(window, GA_ROOT) : nullptr;
  return root != nullptr ? root : GetActiveWindow();
}

// Says over the owner, in plain words, that no manual is installed and where it would be looked for; the technical cause
// goes to the log.
void SayHelpIsMissing(HWND owner) {
  const std::string text = std::string(
                               "Help is not installed.\n\nNo manual and no viewer to show it are installed with "
                               "this program; they would be looked for in its folder:\n") +
                           kv_Setup().ProgramFolder;
  MessageBoxA(owner, text.c_str(), g_AppTitle, MB_OK | MB_ICONINFORMATION);
}

// HtmlHelpA, loading "hhctrl.ocx" from the program's folder (never from the current folder, which a client
// chooses) at the first need; nullptr after a message box over the owner when it is not available.
HtmlHelpFunction FindHtmlHelp(HWND owner) {
  const std::string viewer = std::string(kv_Setup().ProgramFolder) + "hhctrl.ocx";
  if (html_help_module == nullptr && kv_Setup().ProgramFolder[0] != '\0')
    html_help_module = LoadLibraryA(viewer.c_str());
  if (html_help_module == nullptr) {
    winport_log("kv_HtmlHelp: LoadLibrary(\"%s\") failed, error code=0x%08x", viewer.c_str(),
                static_cast<unsigned>(GetLastError()));
    SayHelpIsMissing(owner);
    return nullptr;
  }
  auto html_help = reinterpret_cast<HtmlHelpFunction>(GetProcAddress(html_help_module, "HtmlHelpA"));
  if (html_help == nullptr) {
    winport_log("kv_HtmlHelp: GetProcAddress for HtmlHelpA failed!");
    SayHelpIsMissing(owner);
  }
  return html_help;
}

// The control's help id in g_HelpIdTable (ended by a pair with help id 0); 0 when it has none.
int ControlHelpId(HWND control) {
  const int id = GetDlgCtrlID(control);
  if (id == 0) return 0;
  for (const HelpIdPair &pair : g_HelpIdTable) {
    if (pair.HelpId == 0) return 0;
    if (pair.ControlId == id) return pair.HelpId;
  }
  return 0;
}

int WithHtmlHelp(HWND window, const char *help_file, UINT command, DWORD_PTR data) {
  if (command == kHelpContextMenu || command == kHelpWmHelp) {
    if (GetDlgCtrlID(window) == 0) return 0;
    if (ControlHelpId(window) == 0) {
      MessageBeep(0xFFFFFFFF);
      return 0;
    }
  }
  HtmlHelpFunction html_help = FindHtmlHelp(MessageOwner(window));
  if (html_help == nullptr) return 0;
  HWND desktop = GetDesktopWindow();
  switch (command) {
    case kHelpContext: return Result(html_help(desktop, help_file, kHelpContextCall, data));
    case kHelpQuit: return Result(html_help(desktop, help_file, kCloseAll, 0));
    case kHelpContextMenu:
    case kHelpWmHelp:
      return Result(html_help(window, help_file, kHelpWmHelpCall, reinterpret_cast<DWORD_PTR>(g_HelpIdTable)));
    case kHelpKey: {
      HtmlHelpSearch search{};
      search.cbStruct = sizeof search;
      search.pszSearchQuery = reinterpret_cast<const char *>(data);
      search.iProximity = -1;
      search.fExecute = TRUE;
      search.pszWindow = "";
      const int shown = Result(html_help(desktop, help_file, kDisplayIndex, 0));
      return shown != 0 ? Result(html_help(desktop, help_file, kDisplaySearch, reinterpret_cast<DWORD_PTR>(&search)))
                        : 0;
    }
    case kHelpPartialKey: {
      HtmlHelpKeywordLink link{};
      link.cbStruct = sizeof link;
      link.pszKeywords = reinterpret_cast<const char *>(data);
      link.fIndexOnFail = TRUE;
      html_help(desktop, help_file, kDisplayTopic, 0);
      html_help(desktop, help_file, kKeywordLookup, reinterpret_cast<DWORD_PTR>(&link));
      return Result(html_help(desktop, help_file, kDisplayIndex, data));
    }
    default: return Result(html_help(desktop, help_file, kDisplayToc, 0));
  }
}

// A command-line argument in double quotes (a quote inside is escaped), so a path with blanks stays one argument.
std::string Quoted(const std::string &text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"') out += '\\';
    out += c;
  }
  return out + "\"";
}

BOOL CALLBACK kv_FindHelpWindowProc(HWND window, LPARAM) {
  char title[256] = "";
  if (GetWindowTextA(window, title, sizeof title) == 0) return TRUE;
  if (std::strcmp(title, "Korvex Help") != 0) return TRUE;
  SendMessageA(window, WM_CLOSE, 0, 0);
  return FALSE;
}

// The external viewer: the program folder's KEYHH.EXE, run by its full path, never looked up elsewhere.
int WithViewer(const char *help_file, UINT command, DWORD_PTR data) {
  std::string arguments;
  const std::string file = Quoted(std::string("ms-its:") + help_file);
  switch (command) {
    case kHelpContext:
      arguments = "-korvex -#mapid " + std::to_string(static_cast<long long>(data)) + " " + file;
      break;
    case kHelpKey:
    case kHelpPartialKey: {
      const char *keyword = reinterpret_cast<const char *>(data);
      if (keyword == nullptr) return 0;
      arguments = "-korvex -#klink " + Quoted(keyword) + " " + file;
      break;
    }
    case kHelpQuit: EnumWindows(kv_FindHelpWindowProc, 0); return 0;
    case kHelpContextMenu:
    case kHelpWmHelp: return 0;
    default: arguments = "-korvex " + file;
  }
  const std::string viewer = std::string(kv_Setup().ProgramFolder) + "KEYHH.EXE";
  std::string line = Quoted(viewer) + " " + arguments;
  STARTUPINFOA si{};
  si.cb = sizeof si;
  si.dwFlags = STARTF_USESHOWWINDOW;
  si.wShowWindow = SW_SHOWNORMAL;
  PROCESS_INFORMATION pi{};
  if (!CreateProcessA(viewer.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) {
    winport_log("kv_ShowHelp: the help viewer %s could not be started (error %u)", viewer.c_str(),
                static_cast<unsigned>(GetLastError()));
    return ERROR_FILE_NOT_FOUND;
  }
  CloseHandle(pi.hProcess);
  CloseHandle(pi.hThread);
  return 33;
}

}  // namespace

int kv_ShowHelp(HWND window, const char *help_file, UINT command, DWORD_PTR data) {
  return kv_Setup().WinXPOrLater != 0 ? WithHtmlHelp(window, help_file, command, data)
                                      : WithViewer(help_file, command, data);
}

bool kv_HelpInstalled(HWND window) {
  if (kv_Setup().WinXPOrLater != 0) return FindHtmlHelp(MessageOwner(window)) != nullptr;
  const std::string viewer = std::string(kv_Setup().ProgramFolder) + "KEYHH.EXE";
  if (kv_Setup().ProgramFolder[0] != '\0' && GetFileAttributesA(viewer.c_str()) != INVALID_FILE_ATTRIBUTES) return true;
  winport_log("kv_ShowHelp: the help viewer %s is missing", viewer.c_str());
  SayHelpIsMissing(MessageOwner(window));
  return false;
}

void kv_CloseHelp(const char *help_file) {
  if (kv_Setup().WinXPOrLater == 0 || html_help_module != nullptr) kv_ShowHelp(nullptr, help_file, kHelpQuit, 0);
}

void kv_FreeHtmlHelp() {
  if (html_help_module != nullptr) FreeLibrary(html_help_module);
  html_help_module = nullptr;
}

}  // namespace kv_support
