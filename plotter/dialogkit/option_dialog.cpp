/*
 * Runs modal option dialogs, each working on a private copy of a document record kept in runs.
 * kv_RunOptionDialog enters a Start in starts and passes its address as the lParam; Open looks it
 * up there, adds the dialog to openings and makes the copy that later messages are given. Accept
 * saves an undo state where needed and writes the copy back, and Cancel steps back to that state.
 * WM_DESTROY removes the openings entry and the copy, so a message outside that span finds no copy
 * and is left unhandled.
 */
#include "dialogkit/option_dialog.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "documents/document_table.h"
#include "support/document_refresh.h"
#include "support/program_setup.h"
#include "support/help.h"
#include "support/menu_state.h"
#include "support/preferences.h"
#include "support/window_utils.h"
#include "undo/undo.h"

inline namespace kv_dialogkit {

namespace {

// The dialogs' runs: the copy each edits. A dialog may open another, and each has its own.
struct Run {
  HWND dialog;
  int document;  // whose record the copy is of; 0 for none
  // Held by pointer so that references to the record stay good when a nested dialog makes the runs
  // vector grow and move its elements.
  std::unique_ptr<PlotDocument> scratch;
};
std::vector<Run> runs;

// The pointer leads into the vector, so it must not be kept across a call that adds or removes a
// run.
Run *OwnRun(HWND dialog) {
  auto it = std::find_if(runs.begin(), runs.end(), [dialog](const Run &r) { return r.dialog == dialog; });
  return it == runs.end() ? nullptr : &*it;
}

PlotDocument *OwnDocument(HWND dialog) {
  const Run *run = OwnRun(dialog);
  return run != nullptr ? run->scratch.get() : nullptr;
}

// The first run from the window up its owners.
Run *FirstRun(HWND window) {
  // GetParent gives the parent of a control and the owner of a dialog, so the walk can start from
  // either.
  for (HWND w = window; w != nullptr; w = GetParent(w))
    if (Run *run = OwnRun(w)) return run;
  return nullptr;
}

// An option dialog being opened by kv_RunOptionDialog: its document and the opener's parameter, the lParam of its
// WM_INITDIALOG.
struct Start {
  int document;
  LPARAM parameter;
};
// The entries point to locals of the kv_RunOptionDialog calls still in progress; nested dialogs
// add one each.
std::vector<const Start *> starts;

// The open option dialogs and whether each took its snapshot.
struct Opening {
  HWND dialog;
  int document;
  bool snapshot;
  bool help_mode;  // the caption's question mark was clicked: the next WM_HELP names a control
};
std::vector<Opening> openings;

Opening *Find(HWND dialog) {
  auto it = std::find_if(openings.begin(), openings.end(), [dialog](const Opening &o) { return o.dialog == dialog; });
  return it == openings.end() ? nullptr : &*it;
}

void Place(HWND dialog, DialogPlace place) {
  if (place == kPlaceClientTopLeft) kv_MoveToClientTopLeft(dialog);
  if (place == kPlaceCenterOnParent) kv_CenterWindowOnParent(dialog);
}

BOOL Open(const OptionDialog &parts, HWND dialog, LPARAM lparam) {
  int n = 0;
  LPARAM parameter = 0;
  // For an unknown lParam n stays 0, and the log line below then names document 0.
  const PlotDocument *doc = kv_OptionDialogOpening(lparam, n, parameter) ? kv_Document(n) : nullptr;
  if (doc == nullptr) {
    winport_log("The option dialog \"%s\" has no document %d to edit", parts.action, n);
    EndDialog(dialog, 0);
    return TRUE;
  }
  openings.push_back({dialog, n, false, false});
  // The copy must exist before fill runs: fill writes from it, and notifications caused by setting
  // controls already reach parts.other with it.
  PlotDocument &scratch = kv_BeginDialogDocument(dialog, n, *doc);
  const BOOL focus = parts.fill != nullptr ? parts.fill(dialog, scratch, parameter) : TRUE;
  Place(dialog, parts.place);
  return focus;
}

// OK (apply false) and Apply.
void Accept(const OptionDialog &parts, HWND dialog, PlotDocument &scratch, bool apply) {
  Opening *opening = Find(dialog);
  // The document is looked up afresh because it may have gone while the dialog was open.
  PlotDocument *doc = opening != nullptr ? kv_Document(opening->document) : nullptr;
  if (doc == nullptr) {
    winport_log("The option dialog \"%s\" lost its document", parts.action);
    EndDialog(dialog, 0);
    return;
  }
  // Reading comes before the snapshot, so a rejected field leaves both the document and the undo
  // list as they were.
  if (parts.read != nullptr && !parts.read(dialog, scratch)) return;
  const int n = opening->document;
  // The state has to be saved before the copy overwrites the document. With undo off, Apply still
  // saves one, because Cancel needs it to go back.
  if (!opening->snapshot && (g_AllowUndo != 0 || apply)) {
    opening->snapshot = true;
    kv_UndoSaveState(n, kUndoRecord, parts.action);
  }
  if (!apply) {
    // With undo off, a snapshot from an earlier Apply served Cancel alone, so OK drops it.
    if (g_AllowUndo == 0 && opening->snapshot) kv_UndoDropLast(n);
    if (parts.unchanged_ends_zero && std::memcmp(doc, &scratch, sizeof *doc) == 0) {
      EndDialog(dialog, 0);
      return;
    }
  }
  *doc = scratch;
  if (parts.stored != nullptr) parts.stored(dialog, scratch);
  if (!apply) {
    if (parts.stored_by_ok != nullptr) parts.stored_by_ok(*doc);
    EndDialog(dialog, 1);
    return;
  }
  // Apply marks and redraws the document here; after OK that is left to kv_OpenOptionDialog and
  // its follow_up bits.
  doc->Changed = 1;
  kv_UpdateMenus();
  kv_RefreshDocument(n);
  // The dialog stays open after Apply, so the window is painted at once instead of waiting for its
  // next WM_PAINT.
  if (n >= 1 && n <= kMaxDocuments && g_DocumentWindows[n] != nullptr) UpdateWindow(g_DocumentWindows[n]);
  // Takes over what the steps above changed in the record, such as Changed now being 1; otherwise
  // the next OK or Apply would write the old values back.
  scratch = *doc;
}

void Cancel(HWND dialog) {
  if (const Opening *opening = Find(dialog); opening != nullptr && opening->snapshot) {
    // One step is enough after any number of Applies, since Accept saves one state per opening.
    kv_UndoStep(opening->document);
    kv_RedoDeleteAll(opening->document);
  }
  EndDialog(dialog, 0);
}

// The fields are read into the copy, not the document, so a later Cancel still discards them; a
// rejected field stops before any default is written.
void MakeDefaults(const OptionDialog &parts, HWND dialog, PlotDocument &scratch) {
  if (parts.read != nullptr && !parts.read(dialog, scratch)) return;
  parts.make_defaults(scratch);
}

// WM_CONTEXTMENU, WM_SYSCOMMAND and WM_HELP of a dialog with What's-This help; false for what it leaves alone.
bool WhatsThis(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  Opening *opening = Find(dialog);
  if (opening == nullptr) return false;
  const auto table = reinterpret_cast<DWORD_PTR>(g_HelpIdTable);
  switch (message) {
    case WM_CONTEXTMENU:
      kv_ShowHelp(reinterpret_cast<HWND>(wparam), g_ContextHelpFile, kHelpContextMenu, table);
      return true;
    case WM_SYSCOMMAND:
      // Windows uses the low four bits of this wParam itself, so they are masked off before the
      // comparison. The message is still reported as unhandled, which lets the system start its
      // own question mark mode.
      if ((wparam & 0xFFF0) == SC_CONTEXTHELP) opening->help_mode = true;
      return false;
    case WM_HELP:
      if (opening->help_mode) {
        opening->help_mode = false;
        kv_ShowHelp(reinterpret_cast<HWND>(reinterpret_cast<const HELPINFO *>(lparam)->hItemHandle), g_ContextHelpFile,
                    kHelpWmHelp, table);
      }
      return true;  // F1 is the help key hook's
    default: return false;
  }
}

void WriteDefault(const char *key, const char *text) {
  if (!WritePrivateProfileStringA("Format", key, text, kv_Setup().DefaultSettingsPath))
    winport_log("Make defaults: %s could not be written to %s (error %u)", key, kv_Setup().DefaultSettingsPath,
                static_cast<unsigned>(GetLastError()));
}

}  // namespace

PlotDocument &kv_BeginDialogDocument(HWND dialog, int n, const PlotDocument &doc) {
  // A second call for the same dialog refills the existing record, so references handed out
  // earlier remain valid.
  if (Run *run = OwnRun(dialog)) {
    run->document = n;
    kv_CopyRecord(*run->scratch, doc);
    return *run->scratch;
  }
  auto scratch = std::make_unique<PlotDocument>();
  kv_CopyRecord(*scratch, doc);
  runs.push_back({dialog, n, std::move(scratch)});
  return *runs.back().scratch;
}

void kv_EndDialogDocument(HWND dialog) {
  std::erase_if(runs, [dialog](const Run &r) { return r.dialog == dialog; });
}

PlotDocument *kv_DialogDocument(HWND window) {
  const Run *run = FirstRun(window);
  return run != nullptr ? run->scratch.get() : nullptr;
}

int kv_DialogDocumentNumber(HWND window) {
  const Run *run = FirstRun(window);
  return run != nullptr ? run->document : 0;
}

PlotDocument *kv_OpenersDocument(HWND dialog, UINT message) {
  PlotDocument *scratch = kv_DialogDocument(dialog);
  if (scratch == nullptr && message == WM_INITDIALOG) {
    winport_log("A dialog was opened with no dialog's document to edit");
    EndDialog(dialog, 0);
  }
  return scratch;
}

INT_PTR kv_OptionDialogMessage(const OptionDialog &parts, HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_INITDIALOG) return Open(parts, dialog, lparam);
  PlotDocument *scratch = OwnDocument(dialog);
  if (scratch == nullptr) return FALSE;  // before the run opens, or after it ended
  switch (message) {
    case WM_COMMAND:
      // Tested ahead of the shared ids, so a dialog's own Apply id wins. With apply_button 0, id
      // 17 passes through to parts.other.
      if (parts.apply_button != 0 && LOWORD(wparam) == parts.apply_button) {
        Accept(parts, dialog, *scratch, true);
        return TRUE;
      }
      switch (LOWORD(wparam)) {
        case IDOK: Accept(parts, dialog, *scratch, false); return TRUE;
        case IDCANCEL: Cancel(dialog); return TRUE;
        case kHelpButton:
          kv_ShowHelp(dialog, kv_Setup().HelpFile, kHelpContext, static_cast<DWORD_PTR>(g_HelpContext));
          return TRUE;
        case kMakeDefaultsButton:
          // Without make_defaults, id 16 is the dialog's own and goes on to parts.other.
          if (parts.make_defaults == nullptr) break;
          MakeDefaults(parts, dialog, *scratch);
          return TRUE;
        default: break;
      }
      break;
    case WM_CONTEXTMENU:
    case WM_SYSCOMMAND:
    case WM_HELP:
      if (parts.whats_this && WhatsThis(dialog, message, wparam, lparam)) return TRUE;
      break;
    case WM_DESTROY: {
      // parts.other runs first because it is given the copy, which kv_EndDialogDocument frees.
      const INT_PTR result = parts.other != nullptr ? parts.other(dialog, *scratch, message, wparam, lparam) : FALSE;
      std::erase_if(openings, [dialog](const Opening &o) { return o.dialog == dialog; });
      kv_EndDialogDocument(dialog);
      return result;
    }
    default: break;
  }
  return parts.other != nullptr ? parts.other(dialog, *scratch, message, wparam, lparam) : FALSE;
}

bool kv_OptionDialogOpening(LPARAM lparam, int &n, LPARAM &parameter) {
  const auto *start = reinterpret_cast<const Start *>(lparam);
  // The address is compared with the known entries before it is read through, so an lParam of
  // another kind is never dereferenced.
  if (std::find(starts.begin(), starts.end(), start) == starts.end()) {
    winport_log("A dialog was opened without the document it works on");
    return false;
  }
  n = start->document;
  parameter = start->parameter;
  return true;
}

INT_PTR kv_RunOptionDialog(int n, const char *template_name, HWND owner, DLGPROC procedure, LPARAM parameter,
                           int help_context) {
  // A local is enough here: DialogBoxParamA returns after the dialog has ended, and the entry is
  // removed right after that.
  const Start start{n, parameter};
  starts.push_back(&start);
  const INT_PTR result =
      kv_DialogWithHelp(template_name, owner, procedure, reinterpret_cast<LPARAM>(&start), help_context);
  std::erase(starts, &start);
  return result;
}

INT_PTR kv_OpenOptionDialog(int n, const char *template_name, HWND owner, DLGPROC procedure, LPARAM parameter,
                            int help_context, int follow_up) {
  const INT_PTR result = kv_RunOptionDialog(n, template_name, owner, procedure, parameter, help_context);
  // Looked up after the dialog has closed, since the document may have gone meanwhile. Results 0
  // and -1 skip the follow-ups.
  PlotDocument *doc = kv_Document(n);
  if (result <= 0 || doc == nullptr) return result;
  if ((follow_up & kFollowMarkModified) != 0) doc->Changed = 1;
  if ((follow_up & kFollowCheckExtents) != 0) doc->ExtentsState = 0;
  if (g_AllowUndo != 0) kv_UpdateMenus();
  kv_RefreshDocument(n);
  return result;
}

INT_PTR kv_DialogWithHelp(const char *template_name, HWND owner, DLGPROC procedure, LPARAM parameter,
                          int help_context) {
  const HelpContextScope help(help_context);
  const INT_PTR result = DialogBoxParamA(kv_Setup().Instance, template_name, owner, procedure, parameter);
  if (result == -1)
    winport_log("The dialog %s could not be opened (error %u)", template_name, static_cast<unsigned>(GetLastError()));
  return result;
}

void kv_SetHelpIds(HWND dialog, std::initializer_list<HelpIdPair> pairs) {
  kv_ClearHelpIdTable();
  int i = 0;
  // Pairs beyond kHelpIdPairs are dropped without a log entry.
  for (const HelpIdPair &pair : pairs)
    if (i < kHelpIdPairs) g_HelpIdTable[i++] = pair;
  kv_AddContextHelpStyle(dialog);
}

void kv_WriteDefaultWord(const char *key, int32_t word) {
  // The longest word, -2147483648, takes 11 characters and the NUL.
  char text[16];
  std::snprintf(text, sizeof text, "%d", word);
  WriteDefault(key, text);
}

void kv_WriteDefaultColor(const char *key, int32_t colour) {
  char text[16];
  // The cast prints the bit pattern, so 255 gives 0x000000ff and -1 gives 0xffffffff.
  std::snprintf(text, sizeof text, "0x%08x", static_cast<unsigned>(colour));
  WriteDefault(key, text);
}

void kv_WriteDefaultReal(const char *key, double value) {
  char text[32];
  // This keeps six significant digits: 1234567 is written as 1.23457e+06.
  std::snprintf(text, sizeof text, "%g", value);
  WriteDefault(key, text);
}

}  // namespace kv_dialogkit
