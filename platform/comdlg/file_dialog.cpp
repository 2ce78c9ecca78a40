// GetOpenFileNameA and GetSaveFileNameA: a dialog listing the folders and the files of the chosen type (in the
// file list's view window, which takes view and sort commands), a name edit and a type combo. With OFN_EXPLORER
// the caller's hook (and template) live in a child dialog that receives the CDN_* notices and sends CDM_*
// requests; without it the hook sees the dialog's own messages.
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/paths.h"
#include "comdlg/common.h"
#include "comdlg/file_listing.h"
#include "comdlg/shell_view.h"
#include "winport/base.h"
#include "winport/controls.h"
#include "winport/files.h"
#include "winport/input.h"
#include "winport/msgbox.h"
#include "winport/styles.h"

namespace wp::comdlg {
namespace {

constexpr int kUpButton = psh2;

// One dialog's state, on the stack of runFileDialog for as long as the modal dialog runs. `ofn` is
// the caller's own record, and some of its fields change while the dialog is open, not only on OK.
struct FileDialog {
  OPENFILENAMEA *ofn;
  bool save;
  // Held without a trailing slash unless it is the root, since the code that joins a name to it
  // adds the slash.
  std::string folder;
  std::vector<Filter> filters;
  // Empty means no extension is ever added; the hook can replace it with CDM_SETDEFEXT.
  std::string defExt;
  std::string typedPattern;  // a pattern typed into the name edit, shown until the type changes
  HWND child = nullptr;
  HWND view = nullptr;  // the file list's view window
  SIZE laidOut{};       // the client size the controls are placed for
  SIZE smallest{};      // the dialog's first size, the least it can be given
};

// How a control follows a resized dialog: it moves with the right or bottom edge, or grows with it.
struct Anchor {
  int id;
  bool moveX, moveY, growX, growY;
};
// Controls not listed keep their place and size, and ids the dialog lacks, such as the optional
// Help button, are skipped.
const Anchor kAnchors[] = {
    {cmb2, false, false, true, false},    {psh2, true, false, false, false},   {lst2, false, false, true, true},
    {stc3, false, true, false, false},    {cmb13, false, true, true, false},   {stc2, false, true, false, false},
    {cmb1, false, true, true, false},     {chx1, false, true, false, false},   {IDOK, true, true, false, false},
    {IDCANCEL, true, true, false, false}, {pshHelp, true, true, false, false},
};

// Follows a new client size (OFN_ENABLESIZING): the list takes the room, the rows below it and the buttons move.
void layOut(FileDialog &d, HWND dlg, int width, int height) {
  // Only the change since the last layout is applied. Going from 400 x 300 to 450 x 320 gives 50
  // and 20: OK moves by both, lst2 grows by both, and cmb13 moves down 20 and widens by 50.
  const int dx = width - d.laidOut.cx, dy = height - d.laidOut.cy;
  if (d.laidOut.cx == 0 || (dx == 0 && dy == 0)) return;  // sizes during the dialog's set-up are its own
  auto place = [&](HWND item, const Anchor &a) {
    RECT r;
    GetWindowRect(item, &r);
    MapWindowPoints(nullptr, dlg, reinterpret_cast<POINT *>(&r), 2);
    SetWindowPos(item, nullptr, r.left + (a.moveX ? dx : 0), r.top + (a.moveY ? dy : 0),
                 r.right - r.left + (a.growX ? dx : 0), r.bottom - r.top + (a.growY ? dy : 0),
                 SWP_NOZORDER | SWP_NOACTIVATE);
  };
  for (const Anchor &a : kAnchors)
    if (HWND item = GetDlgItem(dlg, a.id)) place(item, a);
  // The hook's child is held by handle and not by id, so it gets its own anchor: it follows the
  // bottom edge and widens.
  if (d.child) place(d.child, Anchor{0, false, true, true, false});
  // Must be recorded after each layout, or the next size message would apply the same change
  // twice.
  d.laidOut = SIZE{width, height};
  InvalidateRect(dlg, nullptr, TRUE);
}

// Follows symbolic links, so a link to a folder counts as one. A failing stat, for lack of
// permission too, counts as no folder.
bool isFolder(const std::string &path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool exists(const std::string &path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0;
}

std::string caption(const FileDialog &d) {
  if (d.ofn->lpstrTitle && *d.ofn->lpstrTitle) return d.ofn->lpstrTitle;
  return d.save ? "Save As" : "Open";
}

// The path a typed name stands for, in the dialog's folder unless it is absolute.
std::string pathOf(const FileDialog &d, const std::string &typed) {
  // With the folder "/docs", the name "a.txt" is joined to "/docs/a.txt", while "/tmp/a.txt" is
  // taken without the folder. The result need not exist.
  const std::string name = posixPath(typed.c_str());
  return fullPath(!name.empty() && name[0] == '/' ? name : d.folder + "/" + name);
}

LRESULT notify(FileDialog &d, HWND dlg, UINT code, LPSTR file = nullptr) {
  // Without a child the answer is 0, which callers read as "not handled": the file is accepted and
  // Help goes to the owner.
  if (!d.child) return 0;
  OFNOTIFYA n{};
  n.hdr.hwndFrom = dlg;
  n.hdr.idFrom = 0;
  n.hdr.code = code;
  n.lpOFN = d.ofn;
  n.pszFile = file;
  return SendMessageA(d.child, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&n));
}

// A typed pattern wins over the chosen type. nFilterIndex counts from 1, so 2 means filters[1]; an
// index out of range falls back to the first filter, and no filters at all means "*".
std::string currentPatterns(const FileDialog &d) {
  if (!d.typedPattern.empty()) return d.typedPattern;
  const DWORD index = d.ofn->nFilterIndex;
  if (index >= 1 && index <= d.filters.size()) return d.filters[index - 1].patterns;
  return d.filters.empty() ? "*" : d.filters.front().patterns;
}

void fillList(FileDialog &d, HWND dlg) {
  HWND list = shellViewList(d.view);
  SendMessageA(list, LB_RESETCONTENT, 0, 0);
  std::vector<FolderEntry> entries = listFolder(d.folder, currentPatterns(d), shellViewOrder(d.view));
  // Put in after the listing so that it stands ahead of the sorted entries; the root has no parent
  // to offer.
  if (d.folder != "/") entries.insert(entries.begin(), FolderEntry{"..", true});
  for (const FolderEntry &e : entries) {
    const std::string shown = e.folder ? "[" + e.name + "]" : e.name;
    const LRESULT at = SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(shown.c_str()));
    // The item data, not the brackets, tells folders from files, since a file's own name may have
    // brackets. It is set at the index the list returned, which holds even if the list places the
    // text elsewhere than at the end.
    SendMessageA(list, LB_SETITEMDATA, static_cast<WPARAM>(at), e.folder ? 1 : 0);
  }
  SetDlgItemTextA(dlg, cmb2, d.folder.c_str());
}

void enterFolder(FileDialog &d, HWND dlg, const std::string &folder) {
  d.folder = fullPath(folder);
  // The length check keeps the root "/" from becoming an empty path.
  if (d.folder.size() > 1 && d.folder.back() == '/') d.folder.pop_back();
  fillList(d, dlg);
  // Sent after the folder and the list are updated, so a hook that asks for the folder in reply
  // gets the new one.
  notify(d, dlg, CDN_FOLDERCHANGE);
}

// The entry selected in the list without its brackets; `folder` tells which kind it is.
std::string selectedEntry(const FileDialog &d, bool &folder) {
  HWND list = shellViewList(d.view);
  const LRESULT sel = SendMessageA(list, LB_GETCURSEL, 0, 0);
  // With nothing selected `folder` is left untouched, so callers set it to false beforehand.
  if (sel < 0) return {};
  std::string text(static_cast<size_t>(SendMessageA(list, LB_GETTEXTLEN, static_cast<WPARAM>(sel), 0)) + 1, '\0');
  SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(sel), reinterpret_cast<LPARAM>(text.data()));
  // Cuts the text at the NUL that the extra byte made room for.
  text.resize(std::strlen(text.c_str()));
  folder = SendMessageA(list, LB_GETITEMDATA, static_cast<WPARAM>(sel), 0) == 1;
  // "[src]" has 5 characters; taking 3 from position 1 gives "src".
  return folder ? text.substr(1, text.size() - 2) : text;
}

// Only Yes counts as consent; any other way of closing the box is a no.
bool ask(HWND dlg, const FileDialog &d, const std::string &text, UINT type) {
  return MessageBoxA(dlg, text.c_str(), caption(d).c_str(), type) == IDYES;
}

void tell(HWND dlg, const FileDialog &d, const std::string &text) {
  MessageBoxA(dlg, text.c_str(), caption(d).c_str(), MB_OK | MB_ICONEXCLAMATION);
}

// Puts the chosen path into the caller's record; false when lpstrFile is too small (its first two bytes then
// hold the size needed).
bool fillRecord(FileDialog &d, HWND dlg, const std::string &path) {
  OPENFILENAMEA *ofn = d.ofn;
  // The terminating NUL counts: "/a/b.txt" has 8 characters and needs nMaxFile to be at least 9.
  if (path.size() + 1 > ofn->nMaxFile) {
    if (ofn->lpstrFile && ofn->nMaxFile >= 2) {
      // The size must fit in two bytes, so longer needs are reported as 65535.
      const WORD need = static_cast<WORD>(std::min<size_t>(path.size() + 1, 0xFFFF));
      std::memcpy(ofn->lpstrFile, &need, sizeof need);
    }
    return false;
  }
  std::memcpy(ofn->lpstrFile, path.c_str(), path.size() + 1);
  const PathParts parts = splitChosenPath(path);
  ofn->nFileOffset = static_cast<WORD>(parts.nameOffset);
  ofn->nFileExtension = static_cast<WORD>(parts.extensionOffset);
  const std::string name = path.substr(parts.nameOffset);
  // A title buffer that is missing or too small is left alone, and the choice still succeeds.
  if (ofn->lpstrFileTitle && ofn->nMaxFileTitle > name.size())
    std::memcpy(ofn->lpstrFileTitle, name.c_str(), name.size() + 1);
  // Both flags are results from here on; clearing them first removes what the caller passed in or
  // an earlier attempt set.
  ofn->Flags &= ~static_cast<DWORD>(OFN_EXTENSIONDIFFERENT | OFN_READONLY);
  // An offset of 0, or one at the end of the path, yields an empty extension. With a default
  // extension set, that counts as different.
  const std::string ext =
      parts.extensionOffset && parts.extensionOffset < path.size() ? path.substr(parts.extensionOffset) : std::string();
  if (!d.defExt.empty() && strcasecmp(ext.c_str(), d.defExt.c_str()) != 0) ofn->Flags |= OFN_EXTENSIONDIFFERENT;
  if (IsDlgButtonChecked(dlg, chx1) == BST_CHECKED) ofn->Flags |= OFN_READONLY;
  return true;
}

// The OK button: enters a typed or selected folder, takes a typed pattern, or checks and returns the file.
void choose(FileDialog &d, HWND dlg) {
  std::string typed = itemText(dlg, cmb13);
  // For a text of spaces only, the first erase removes everything, and the second then starts at
  // npos + 1 = 0 on an empty string, which is valid.
  typed.erase(0, typed.find_first_not_of(' '));
  typed.erase(typed.find_last_not_of(' ') + 1);
  // With no name typed, OK opens the selected folder, or does nothing if no folder is selected.
  if (typed.empty()) {
    bool folder = false;
    const std::string entry = selectedEntry(d, folder);
    if (folder) enterFolder(d, dlg, d.folder + "/" + entry);
    return;
  }
  std::string path = pathOf(d, typed);
  // Tested before patterns and extensions, so the name of an existing folder is entered and never
  // extended or returned as a file.
  if (isFolder(path)) {
    SetDlgItemTextA(dlg, cmb13, "");
    enterFolder(d, dlg, path);
    return;
  }
  const PathParts parts = splitChosenPath(path);
  const std::string name = path.substr(parts.nameOffset);
  if (name.find_first_of("*?") != std::string::npos) {
    // Set before the folder is entered, because filling the list reads it. Typing "*.c" in "/src"
    // keeps "*.c" as the pattern and lists "/src" again.
    d.typedPattern = name;
    enterFolder(d, dlg, path.substr(0, parts.nameOffset));
    return;
  }
  // Copied before fillRecord changes the record's flags; the tests below go on using the flags as
  // they stood here.
  const DWORD flags = d.ofn->Flags;
  // A name without extension takes that of the chosen type, else the default one (only when there is a default).
  if (!d.defExt.empty() && !hasExtension(path) && !(path.size() > 0 && path.back() == '.') &&
      (d.save || !exists(path))) {
    // With the default "txt" and no extension from the type, "/docs/notes" becomes
    // "/docs/notes.txt". A trailing dot keeps a name as it is, and so does, when opening, a file
    // that exists under the bare name.
    const std::string typeExt = filterExtension(currentPatterns(d));
    path += "." + (typeExt.empty() ? d.defExt : typeExt);
  }
  const std::string folder = parentFolder(path);
  if ((flags & (OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST)) && !isFolder(folder)) {
    tell(dlg, d, folder + "\nPath does not exist.\nCheck the path and try again.");
    return;
  }
  // Looked up only now, since the extension added above may have changed which file is meant.
  const bool there = exists(path);
  if (!d.save && (flags & OFN_FILEMUSTEXIST) && !there) {
    tell(dlg, d, typed + "\nFile not found.\nCheck the file name and try again.");
    return;
  }
  if ((flags & OFN_CREATEPROMPT) && !there &&
      !ask(dlg, d, typed + "\nThis file does not exist.\nDo you want to create it?", MB_YESNO | MB_ICONQUESTION))
    return;
  if (d.save && (flags & OFN_OVERWRITEPROMPT) && there &&
      !ask(dlg, d, path + " already exists.\nDo you want to replace it?", MB_YESNO | MB_ICONEXCLAMATION))
    return;
  // Only an existing file is tested; a name for a new file passes whatever the folder's
  // permissions are.
  if ((flags & OFN_NOREADONLYRETURN) && there && access(path.c_str(), W_OK) != 0) {
    tell(dlg, d, path + "\nThis file is set to read-only.\nTry again with a different file name.");
    return;
  }
  // A buffer that is too small ends the dialog instead of asking again, because no message to the
  // user could enlarge it. IDABORT makes the caller's function return FALSE.
  if (!fillRecord(d, dlg, path)) {
    setError(FNERR_BUFFERTOOSMALL);
    EndDialog(dlg, IDABORT);
    return;
  }
  // The record is already filled, so the hook can read the chosen path from it. If the hook
  // refuses, the record keeps that path until the next choice overwrites it.
  if (notify(d, dlg, CDN_FILEOK)) return;  // the hook keeps the dialog open
  // Done last, so a cancelled or refused choice does not move the process to another folder.
  if (!(flags & OFN_NOCHANGEDIR)) SetCurrentDirectoryA(folder.c_str());
  EndDialog(dlg, IDOK);
}

// Returns the size needed with the NUL whether or not it copied, so a hook can ask with a null
// buffer first. "abc" needs a size of at least 4; a smaller buffer is left untouched, not filled
// in part.
LRESULT copyOut(const std::string &text, WPARAM size, LPARAM buffer) {
  if (buffer && size > text.size()) std::memcpy(reinterpret_cast<char *>(buffer), text.c_str(), text.size() + 1);
  return static_cast<LRESULT>(text.size() + 1);
}

// The CDM_* requests of the hook; false for other messages.
bool request(FileDialog &d, HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  switch (msg) {
    case CDM_GETSPEC: result = copyOut(itemText(dlg, cmb13), wParam, lParam); break;
    case CDM_GETFILEPATH: result = copyOut(pathOf(d, itemText(dlg, cmb13)), wParam, lParam); break;
    case CDM_GETFOLDERPATH: result = copyOut(d.folder, wParam, lParam); break;
    case CDM_SETCONTROLTEXT: SetDlgItemTextA(dlg, static_cast<int>(wParam), reinterpret_cast<LPCSTR>(lParam)); break;
    case CDM_HIDECONTROL: ShowWindow(GetDlgItem(dlg, static_cast<int>(wParam)), SW_HIDE); break;
    case CDM_SETDEFEXT: {
      const char *ext = reinterpret_cast<LPCSTR>(lParam);
      // Null clears the default, and choose then adds no extension.
      d.defExt = ext ? ext : "";
      break;
    }
    default: return false;
  }
  // A dialog procedure's return value only says that the message was handled; the sender receives
  // what is stored here.
  SetWindowLongPtrA(dlg, DWLP_MSGRESULT, result);
  return true;
}

// Accepts the default focus at WM_INITDIALOG and leaves all other messages to the system.
INT_PTR CALLBACK emptyChildProc(HWND, UINT msg, WPARAM, LPARAM) { return msg == WM_INITDIALOG; }

// The Explorer-style child: the caller's template or an empty one, under the standard controls; the dialog grows
// by its height.
void createChild(FileDialog &d, HWND dlg) {
  OPENFILENAMEA *ofn = d.ofn;
  // Hook and template are independent: a hook without a template runs on an empty child, and a
  // template without a hook gets the do-nothing procedure.
  DLGPROC proc =
      (ofn->Flags & OFN_ENABLEHOOK) && ofn->lpfnHook ? reinterpret_cast<DLGPROC>(ofn->lpfnHook) : emptyChildProc;
  const LPARAM param = reinterpret_cast<LPARAM>(ofn);
  if (ofn->Flags & OFN_ENABLETEMPLATE) {
    d.child = CreateDialogParamA(ofn->hInstance, ofn->lpTemplateName, dlg, proc, param);
  } else {
    TemplateBuilder empty(WS_CHILD | DS_CONTROL | WS_CLIPSIBLINGS, 0, 0, 0, 0, "");
    d.child = CreateDialogIndirectParamA(nullptr, empty.get(), dlg, proc, param);
  }
  // A child that cannot be made does not stop the dialog; it runs on, and no notices are sent.
  if (!d.child) return;
  RECT client, child;
  GetClientRect(dlg, &client);
  GetWindowRect(d.child, &child);
  // The client height is measured before the dialog grows, so the child starts right below the
  // standard controls. With a client 300 high and a child of 60, the child sits at 300 and the
  // dialog becomes 60 taller.
  SetWindowPos(d.child, nullptr, 0, client.bottom, client.right, child.bottom - child.top, SWP_NOZORDER);
  RECT frame;
  GetWindowRect(dlg, &frame);
  SetWindowPos(dlg, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top + child.bottom - child.top,
               SWP_NOMOVE | SWP_NOZORDER);
  ShowWindow(d.child, SW_SHOW);
}

// False when the file list cannot be made.
bool initDialog(FileDialog &d, HWND dlg) {
  OPENFILENAMEA *ofn = d.ofn;
  SetWindowTextA(dlg, caption(d).c_str());
  HWND types = GetDlgItem(dlg, cmb1);
  for (const Filter &f : d.filters)
    SendMessageA(types, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(f.description.c_str()));
  // Corrected in the caller's record itself: an index outside the list becomes 1, or 0 when there
  // are no filters.
  if (ofn->nFilterIndex < 1 || ofn->nFilterIndex > d.filters.size()) ofn->nFilterIndex = d.filters.empty() ? 0 : 1;
  // The combo counts from 0 and the record from 1, hence the subtraction.
  SendMessageA(types, CB_SETCURSEL, ofn->nFilterIndex ? ofn->nFilterIndex - 1 : 0, 0);
  if (ofn->Flags & OFN_HIDEREADONLY) ShowWindow(GetDlgItem(dlg, chx1), SW_HIDE);
  CheckDlgButton(dlg, chx1, (ofn->Flags & OFN_READONLY) ? BST_CHECKED : BST_UNCHECKED);
  // The folder: that of the given file name, else the initial folder, else the current one.
  const std::string given = ofn->lpstrFile ? posixPath(ofn->lpstrFile) : std::string();
  std::string folder = currentFolder();
  // Stays whole unless its folder exists: "/tmp/a.txt" splits into the folder "/tmp/" and the name
  // "a.txt", but with a folder that is missing the full text goes into the name edit.
  std::string name = given;
  if (const size_t slash = given.rfind('/');
      slash != std::string::npos && isFolder(fullPath(given.substr(0, slash + 1)))) {
    folder = given.substr(0, slash + 1);
    name = given.substr(slash + 1);
  } else if (ofn->lpstrInitialDir && isFolder(fullPath(posixPath(ofn->lpstrInitialDir)))) {
    folder = posixPath(ofn->lpstrInitialDir);
  }
  SetDlgItemTextA(dlg, cmb13, name.c_str());
  // Set directly and not through enterFolder, which would fill the list before the view exists.
  d.folder = fullPath(folder);
  if (d.folder.size() > 1 && d.folder.back() == '/') d.folder.pop_back();
  RECT place{5, 22, 275, 128};  // dialog units, below the folder row
  MapDialogRect(dlg, &place);
  d.view = createShellView(dlg, place, kViewDetails, SortOrder{});
  if (!d.view) return false;
  SetWindowPos(d.view, GetDlgItem(dlg, kUpButton), 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);  // tab order
  fillList(d, dlg);
  // Has to come before the sizes are taken below, because the child makes the dialog taller.
  if (ofn->Flags & OFN_EXPLORER) createChild(d, dlg);
  RECT client, frame;
  GetClientRect(dlg, &client);
  GetWindowRect(dlg, &frame);
  // From here on layOut reacts to size messages; until now the zero width made it ignore them.
  d.laidOut = SIZE{client.right, client.bottom};
  d.smallest = SIZE{frame.right - frame.left, frame.bottom - frame.top};
  return true;
}

void command(FileDialog &d, HWND dlg, int id, int code) {
  switch (id) {
    case IDOK: choose(d, dlg); return;
    case IDCANCEL: EndDialog(dlg, IDCANCEL); return;
    case pshHelp:
      // The hook's child is asked first, and the owner gets the help message only if the child
      // answers 0.
      if (!notify(d, dlg, CDN_HELP)) requestHelp(dlg, d.ofn->hwndOwner, d.ofn);
      return;
    case kUpButton: enterFolder(d, dlg, parentFolder(d.folder)); return;
    case cmb1:
      if (code == CBN_SELCHANGE) {
        // Must go before the list is filled, since a typed pattern would otherwise still win over
        // the new type.
        d.typedPattern.clear();
        // Kept in the caller's record at once, so the new index remains there even if the dialog
        // is cancelled.
        d.ofn->nFilterIndex = static_cast<DWORD>(SendDlgItemMessageA(dlg, cmb1, CB_GETCURSEL, 0, 0)) + 1;
        fillList(d, dlg);
        notify(d, dlg, CDN_TYPECHANGE);
      }
      return;
    case lst2:
      if (code == kSortChanged) fillList(d, dlg);
      return;
    case lst1: {
      bool folder = false;
      const std::string entry = selectedEntry(d, folder);
      // Selecting a folder leaves the name edit alone, so a name already typed survives browsing.
      if (code == LBN_SELCHANGE && !folder && !entry.empty()) {
        SetDlgItemTextA(dlg, cmb13, entry.c_str());
        notify(d, dlg, CDN_SELCHANGE);
      } else if (code == LBN_DBLCLK && !entry.empty()) {
        if (folder) {
          enterFolder(d, dlg, d.folder + "/" + entry);
        } else {
          // Put into the edit first because choose reads the name from there; a double click thus
          // passes the same checks as OK.
          SetDlgItemTextA(dlg, cmb13, entry.c_str());
          choose(d, dlg);
        }
      }
      return;
    }
    default: return;
  }
}

INT_PTR CALLBACK fileProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_INITDIALOG) {
    FileDialog *d = reinterpret_cast<FileDialog *>(lParam);
    // Attached before the set-up, so messages sent while the controls are filled already find the
    // state.
    attach(dlg, d);
    if (!initDialog(*d, dlg)) {
      winport_log("Open/save dialog: the file list could not be made");
      setError(CDERR_DIALOGFAILURE);
      EndDialog(dlg, IDABORT);
      return FALSE;
    }
    const bool oldHook = !(d->ofn->Flags & OFN_EXPLORER) && (d->ofn->Flags & OFN_ENABLEHOOK);
    // The hook gets the caller's record as lParam. Its answer is not used here, since the focus is
    // set below either way.
    if (oldHook) callHook(d->ofn->lpfnHook, dlg, msg, wParam, reinterpret_cast<LPARAM>(d->ofn));
    notify(*d, dlg, CDN_INITDONE);
    // The name edit has the focus, its text selected, so typing replaces it.
    HWND name = GetDlgItem(dlg, cmb13);
    SetFocus(name);
    SendMessageA(name, EM_SETSEL, 0, -1);
    // FALSE tells the dialog manager to keep the focus just set.
    return FALSE;
  }
  FileDialog *d = stateOf<FileDialog>(dlg);
  if (!d) return FALSE;
  if (!(d->ofn->Flags & OFN_EXPLORER) && (d->ofn->Flags & OFN_ENABLEHOOK) &&
      callHook(d->ofn->lpfnHook, dlg, msg, wParam, lParam))
    return TRUE;
  if (request(*d, dlg, msg, wParam, lParam)) return TRUE;
  // A minimized window reports no client area, and following that would shrink the controls to
  // nothing.
  if (msg == WM_SIZE && wParam != SIZE_MINIMIZED) {
    layOut(*d, dlg, LOWORD(lParam), HIWORD(lParam));
    return TRUE;
  }
  // This message can arrive before the first size is known, when a limit of zero would mean
  // nothing.
  if (msg == WM_GETMINMAXINFO && d->smallest.cx > 0) {
    reinterpret_cast<MINMAXINFO *>(lParam)->ptMinTrackSize = POINT{d->smallest.cx, d->smallest.cy};
    return TRUE;
  }
  if (msg == WM_COMMAND) {
    command(*d, dlg, LOWORD(wParam), HIWORD(wParam));
    return TRUE;
  }
  return FALSE;
}

// Builds the dialog in dialog units. A sizable one gets a thick frame in place of the fixed modal
// frame, and the Help button is made only on request.
TemplateBuilder fileTemplate(bool save, bool help, bool sizing) {
  TemplateBuilder t(WS_POPUP | WS_CAPTION | WS_SYSMENU | (sizing ? WS_THICKFRAME : DS_MODALFRAME), 0, 0, 280, 190,
                    save ? "Save As" : "Open");
  t.add(Control::Static, stc4, "Look &in:", SS_LEFT, 5, 7, 40, 8);
  t.add(Control::Static, cmb2, "", SS_LEFT | SS_SUNKEN, 48, 5, 190, 11);
  t.add(Control::Button, kUpButton, "&Up", BS_PUSHBUTTON | WS_TABSTOP, 242, 4, 33, 13);
  t.add(Control::Static, stc3, "File &name:", SS_LEFT, 5, 136, 50, 8);
  t.add(Control::Edit, cmb13, "", ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 60, 134, 152, 12);
  t.add(Control::Static, stc2, "Files of &type:", SS_LEFT, 5, 154, 52, 8);
  t.add(Control::ComboBox, cmb1, "", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 60, 152, 152, 80);
  t.add(Control::Button, chx1, "Open as &read-only", BS_AUTOCHECKBOX | WS_TABSTOP, 60, 170, 100, 10);
  t.add(Control::Button, IDOK, save ? "&Save" : "&Open", BS_DEFPUSHBUTTON | WS_TABSTOP, 220, 133, 55, 14);
  t.add(Control::Button, IDCANCEL, "Cancel", BS_PUSHBUTTON | WS_TABSTOP, 220, 151, 55, 14);
  if (help) t.add(Control::Button, pshHelp, "&Help", BS_PUSHBUTTON | WS_TABSTOP, 220, 169, 55, 14);
  return t;
}

BOOL runFileDialog(LPOPENFILENAMEA ofn, bool save) {
  setError(0);
  if (!ofn) {
    setError(CDERR_INITIALIZATION);
    return FALSE;
  }
  // The shorter, older record is accepted too, so fields past its end must not be read on the
  // strength of this check.
  if (!sizeAccepted(ofn->lStructSize, {sizeof(OPENFILENAMEA), OPENFILENAME_SIZE_VERSION_400A})) return FALSE;
  if (!ofn->lpstrFile || ofn->nMaxFile == 0) {
    setError(CDERR_INITIALIZATION);
    return FALSE;
  }
  if ((ofn->Flags & OFN_ENABLEHOOK) && !ofn->lpfnHook) {
    setError(CDERR_NOHOOK);
    return FALSE;
  }
  // Refused up front, since only createChild uses the caller's template and it runs for
  // Explorer-style dialogs alone.
  if ((ofn->Flags & OFN_ENABLETEMPLATE) && !(ofn->Flags & OFN_EXPLORER)) {
    winport_log("Open/save dialog: old-style templates are not offered; use OFN_EXPLORER");
    setError(CDERR_NOTEMPLATE);
    return FALSE;
  }
  FileDialog d{ofn, save, {}, parseFilters(ofn->lpstrFilter), ofn->lpstrDefExt ? ofn->lpstrDefExt : "", {}, nullptr};
  TemplateBuilder t = fileTemplate(save, (ofn->Flags & OFN_SHOWHELP) != 0, (ofn->Flags & OFN_ENABLESIZING) != 0);
  // The main dialog always comes from the built template; the caller's one is for the child.
  const INT_PTR result = runDialog(false, nullptr, nullptr, t, ofn->hwndOwner, fileProc, reinterpret_cast<LPARAM>(&d));
  // Cancel, an abort and a dialog that could not be shown all give FALSE; CommDlgExtendedError
  // tells them apart, with 0 for the cancel.
  return result == IDOK ? TRUE : FALSE;
}

}  // namespace
}  // namespace wp::comdlg

extern "C" BOOL WINAPI GetOpenFileNameA(LPOPENFILENAMEA lpofn) { return wp::comdlg::runFileDialog(lpofn, false); }
extern "C" BOOL WINAPI GetSaveFileNameA(LPOPENFILENAMEA lpofn) { return wp::comdlg::runFileDialog(lpofn, true); }
