#include "bad_version.h"

#include <cstdio>
#include <string>

#include "bad_version_ids.h"
#include "library_state.h"

namespace {

// The opener of the desktop and the page the web-site button leads to; the query tells the page who sent the user.
constexpr char kOpenUpdatePage[] = "xdg-open https://korvex.example.org/update?source=KORVEXLIB";

void OpenUpdatePage() {
  char line[sizeof kOpenUpdatePage];
  std::snprintf(line, sizeof line, "%s", kOpenUpdatePage);
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessA(nullptr, line, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
    ReportError(FormatMessageText("In BadVersionDlgProc, cannot run %s", kOpenUpdatePage));
    return;
  }
  CloseHandle(process.hProcess);
  CloseHandle(process.hThread);
}

// What was found of an edition: its version "%d.%d.%d.%d"; the program its registry entry names, when its version
// cannot be read; a running program of the edition that this client's settings hold no entry for; or nothing.
std::string EditionText(int edition, const char *window_class) {
  const uint32_t *version = &g_InstalledVersions[2 * edition];
  const std::string &program = g_InstalledPrograms[edition];
  if (program.empty())
    return FindWindowA(window_class, nullptr) != nullptr ? "one runs, but this program's settings name no installed one"
                                                         : "not installed";
  if (version[0] == 0) return program + ", whose version cannot be read";
  return FormatMessageText("%u.%u.%u.%u", version[0] >> 16, version[0] & 0xFFFF, version[1] >> 16, version[1] & 0xFFFF);
}

INT_PTR CALLBACK BadVersionDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG: {
      const std::string full = EditionText(0, "KORVEX"), free = EditionText(1, "KORVEXONDO");
      SetDlgItemTextA(
          dialog, IDC_BADVERSION_TEXT,
          FormatMessageText(
              "This program requires Korvex (or Korvex Ondo) version %u.%u.%u.%u.\nor later. You are currently "
              "using:\nKorvex: %s\nKorvex Ondo: %s\nIf using the licensed version of Korvex, please select "
              "Help>Check for Updates\nto obtain the latest version. If not using the licensed version of "
              "Korvex,\nvisit the Korvex web site to obtain an updated version.",
              g_MinimumVersion[0] >> 16, g_MinimumVersion[0] & 0xFFFF, g_MinimumVersion[1] >> 16,
              g_MinimumVersion[1] & 0xFFFF, full.c_str(), free.c_str()));
      SetWindowPos(dialog, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
      // Close takes the focus, so that Enter (and a run without a person) closes the dialog instead of opening
      // the web page; FALSE keeps the dialog manager from moving the focus to the first button.
      SetFocus(GetDlgItem(dialog, IDOK));
      return FALSE;
    }
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK) {
        EndDialog(dialog, 1);
        return TRUE;
      }
      if (LOWORD(wParam) == IDC_BADVERSION_WEB) {
        OpenUpdatePage();
        return TRUE;
      }
      return FALSE;
    case WM_CLOSE: EndDialog(dialog, 1); return TRUE;
    default: return FALSE;
  }
}

}  // namespace

void ShowBadVersion() {
  HMODULE library = GetModuleHandleA("korvexlib.dll");
  if (DialogBoxParamA(library, "BADVERSION", nullptr, BadVersionDlgProc, 0) == -1)
    ReportError(FormatMessageText("In Korvex_Start, the dialog BADVERSION cannot be shown, error %u",
                                  static_cast<unsigned>(GetLastError())));
}
