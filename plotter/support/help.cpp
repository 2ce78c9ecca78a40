#include "support/help.h"

#include <cstdio>

namespace {

// HTML Help commands.
constexpr UINT kDisplayTopic = 0;
constexpr UINT kDisplayToc = 1;
constexpr UINT kDisplayIndex = 2;
constexpr UINT kKeywordLookup = 13;
constexpr UINT kHelpContextCall = 15;

using HtmlHelpFunction = HWND(WINAPI *)(HWND, const char *, UINT, DWORD_PTR);

HMODULE html_help_module = nullptr;

int Result(HWND window) { return static_cast<int>(reinterpret_cast<INT_PTR>(window)); }

// HtmlHelpA, loading "hhctrl.ocx" at the first need; nullptr after a message box when it is not available.
HtmlHelpFunction FindHtmlHelp() {
  if (html_help_module == nullptr) html_help_module = LoadLibraryA("hhctrl.ocx");
  if (html_help_module == nullptr) {
    char text[80];
    std::snprintf(text, sizeof text, "LoadLibrary(\"hhctrl.ocx\") failed, error code=0x%08x",
                  static_cast<unsigned>(GetLastError()));
    MessageBoxA(nullptr, text, "kv_HtmlHelp", MB_OK);
    return nullptr;
  }
  auto html_help = reinterpret_cast<HtmlHelpFunction>(GetProcAddress(html_help_module, "HtmlHelpA"));
  if (html_help == nullptr) MessageBoxA(nullptr, "GetProcAddress for HtmlHelpA failed!", "kv_HtmlHelp", MB_OK);
  return html_help;
}

}  // namespace

int kv_ShowHelp(HWND, const char *help_file, UINT command, DWORD_PTR data) {
  HtmlHelpFunction html_help = FindHtmlHelp();
  if (html_help == nullptr) return 0;
  HWND desktop = GetDesktopWindow();
  switch (command) {
    case kHelpContext:
      return Result(html_help(desktop, help_file, kHelpContextCall, data));
    case kHelpPartialKey: {
      HtmlHelpKeywordLink link{};
      link.cbStruct = sizeof link;
      link.pszKeywords = reinterpret_cast<const char *>(data);
      link.fIndexOnFail = TRUE;
      html_help(desktop, help_file, kDisplayTopic, 0);
      html_help(desktop, help_file, kKeywordLookup, reinterpret_cast<DWORD_PTR>(&link));
      return Result(html_help(desktop, help_file, kDisplayIndex, data));
    }
    default:
      return Result(html_help(desktop, help_file, kDisplayToc, 0));
  }
}
