// The help viewer: the program's compiled help, driven through the HTML Help control "hhctrl.ocx".
#ifndef KORVEX_SUPPORT_HELP_H
#define KORVEX_SUPPORT_HELP_H

#include <cstdint>

#include <winport.h>

#include "support/program_setup.h"
#include "support/setting_scope.h"

inline namespace kv_support {

// A control of the open dialog and the help id of its What's-This help.
struct HelpIdPair {
  int32_t ControlId;
  int32_t HelpId;  // 0 ends the table
};
constexpr int kHelpIdPairs = 50;

// What help shows now: the context of the open dialog or box (set around every dialog and box), the What's-This
// pairs of the dialog that is open, and whether the frame's context-help selection is on.
extern int g_HelpContext;
extern HelpIdPair g_HelpIdTable[kHelpIdPairs];  // pairs 1..50
extern int g_HelpMode;                          // 1 while context-help selection is on

// The help context of a dialog or box for as long as it is open; the context before comes back when it closes, so a
// dialog opened over another leaves the outer one its help.
using HelpContextScope = SettingScope<g_HelpContext>;

// The context help file: the pop-up topics of dialog controls (What's-This help); kv_Setup().HelpFile is the manual.
extern char g_ContextHelpFile[256];

// Commands of kv_ShowHelp (the WinHelp values).
constexpr UINT kHelpContext = 1;  // data: the map id of a topic
constexpr UINT kHelpQuit = 2;
constexpr UINT kHelpContents = 3;
constexpr UINT kHelpContextMenu = 10;  // window: the control
constexpr UINT kHelpWmHelp = 12;       // window: the control
constexpr UINT kHelpKey = 257;         // data: the address of a NUL-terminated keyword
constexpr UINT kHelpPartialKey = 261;  // data: the address of a NUL-terminated keyword

// The keyword-lookup request that HtmlHelpA receives with its keyword-lookup command (13).
struct HtmlHelpKeywordLink {
  int cbStruct;
  BOOL fReserved;
  const char *pszKeywords;
  const char *pszUrl;
  const char *pszMsgText;
  const char *pszMsgTitle;
  const char *pszWindow;
  BOOL fIndexOnFail;
};

// Opens the help file at a topic (kHelpContext), on a keyword (kHelpKey, kHelpPartialKey), for a dialog control
// (kHelpContextMenu, kHelpWmHelp: its help id from g_HelpIdTable, a beep when it has none), closes it (kHelpQuit),
// or shows its contents (any other command). From Windows 5.1 on through HTML Help ("hhctrl.ocx"; when it or its
// HtmlHelpA cannot be had, a message box over the caller's top-level window, or the active window, says in plain
// words that help is not installed and that it would come from the program's folder, so a dialog's Help never leaves
// the box behind the frame, and the cause goes to the log); before, through the viewer "KEYHH.EXE" of the program
// folder, started by its full path with the help file as one argument (nothing else is run). The result of the
// last HTML Help call or of the viewer's start (above 31 started), 0 when nothing was shown.
int kv_ShowHelp(HWND window, const char *help_file, UINT command, DWORD_PTR data);

// Whether help can be shown: the HTML Help control loads from the program's folder (before Windows 5.1, the viewer
// "KEYHH.EXE" is there). When it cannot, the box kv_ShowHelp shows says so over the window's top-level window.
bool kv_HelpInstalled(HWND window);

// Closes the help that is shown: the viewer's window, or HTML Help's windows when the control was loaded (a
// program that never showed help loads nothing to close it).
void kv_CloseHelp(const char *help_file);

// Unloads the HTML Help control when it was loaded.
void kv_FreeHtmlHelp();

}  // namespace kv_support

#endif
