// The help viewer: the program's compiled help, driven through the HTML Help control "hhctrl.ocx".
#ifndef KORVEX_SUPPORT_HELP_H
#define KORVEX_SUPPORT_HELP_H

#include <winport.h>

// Commands of kv_ShowHelp (the WinHelp values).
constexpr UINT kHelpContext = 1;       // data: the map id of a topic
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

// Opens the help file at a topic (kHelpContext), on a keyword (kHelpPartialKey), or at its contents (any other
// command). Returns the result of the last HTML Help call, 0 when nothing was shown. When "hhctrl.ocx" or its
// HtmlHelpA cannot be had, a message box says so and nothing is shown.
int kv_ShowHelp(HWND window, const char *help_file, UINT command, DWORD_PTR data);

#endif
