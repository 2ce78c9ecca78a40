// PrintDlgA: the print dialog (printer, range, copies, print to file) and the print setup dialog (paper and
// orientation), or the default printer's settings without a dialog (PD_RETURNDEFAULT). The printer's device
// context is asked of the GDI when the caller wants one.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "comdlg/common.h"
#include "comdlg/printer.h"
#include "winport/base.h"
#include "winport/controls.h"
#include "winport/input.h"
#include "winport/memory.h"
#include "winport/msgbox.h"
#include "winport/styles.h"

namespace wp::comdlg {
namespace {

// Runs the print and print setup dialogs on a working copy of the printer settings, and hands the
// result back only when OK ends the dialog. PrintDlgA checks the caller's record, loads the copy
// through readDevMode and runs one of the two dialogs with a PrintDialog as its state; the Setup
// button of the print dialog runs the other over the same state. On OK the controls are read into
// the copy and the record, then finish stores new blocks and makes the device context. Cancelling
// the outer dialog skips finish, so the caller's blocks stay as they were.
struct PrintDialog {
  PRINTDLGA *pd;
  DEVMODEA mode;
};

// Reads the field as unsigned; `ok` is false when it is empty, not a number or absent from the
// template. A number past INT_MAX, such as 4000000000, comes back negative, which the range checks
// in acceptPrint refuse.
int number(HWND dlg, int id, bool &ok) {
  BOOL translated = FALSE;
  const int v = static_cast<int>(GetDlgItemInt(dlg, id, &translated, FALSE));
  ok = translated != FALSE;
  return v;
}

// The combo index doubles as the index into papers(), which takePaper relies on, so the combo must
// not sort its entries. A paper size outside the table leaves nothing selected.
void fillPapers(HWND dlg, const DEVMODEA &mode) {
  int count;
  const Paper *list = papers(count);
  for (int i = 0; i < count; ++i) {
    SendDlgItemMessageA(dlg, cmb2, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(list[i].name));
    if (list[i].id == mode.dmPaperSize) SendDlgItemMessageA(dlg, cmb2, CB_SETCURSEL, static_cast<WPARAM>(i), 0);
  }
  CheckRadioButton(dlg, rad1, rad2, mode.dmOrientation == DMORIENT_LANDSCAPE ? rad2 : rad1);
}

void takePaper(HWND dlg, DEVMODEA &mode) {
  int count;
  const Paper *list = papers(count);
  const int at = static_cast<int>(SendDlgItemMessageA(dlg, cmb2, CB_GETCURSEL, 0, 0));
  // With no selection CB_GETCURSEL gives -1, and the settings keep the paper they had, such as a
  // caller's own size.
  if (at >= 0 && at < count) {
    mode.dmPaperSize = list[at].id;
    mode.dmPaperWidth = list[at].width;
    mode.dmPaperLength = list[at].length;
  }
  mode.dmOrientation = IsDlgButtonChecked(dlg, rad2) == BST_CHECKED ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
}

// The printers in a combo, the one the settings name selected.
void fillPrinter(HWND dlg, int id, const DEVMODEA &mode) {
  for (const std::string &name : printerNames()) {
    // The index comes from the combo's answer rather than from a counter, so the selection is
    // right even in a combo that sorts.
    const LRESULT at = SendDlgItemMessageA(dlg, id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
    if (name == reinterpret_cast<const char *>(mode.dmDeviceName))
      SendDlgItemMessageA(dlg, id, CB_SETCURSEL, static_cast<WPARAM>(at), 0);
  }
}

// The printer chosen in a combo becomes the one the settings name.
void takePrinter(HWND dlg, int id, DEVMODEA &mode) {
  const LRESULT at = SendDlgItemMessageA(dlg, id, CB_GETCURSEL, 0, 0);
  char name[CCHDEVICENAME] = "";
  // The length excludes the terminator, so 31 characters still fit the 32 bytes of dmDeviceName; a
  // longer name is ignored and the settings keep their printer.
  if (at < 0 || SendDlgItemMessageA(dlg, id, CB_GETLBTEXTLEN, static_cast<WPARAM>(at), 0) >= CCHDEVICENAME) return;
  SendDlgItemMessageA(dlg, id, CB_GETLBTEXT, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(name));
  // Copies the whole zero-filled buffer, so nothing of a longer earlier name is left behind the
  // new one.
  std::memcpy(mode.dmDeviceName, name, sizeof name);
}

// The print setup dialog: paper and orientation.
INT_PTR CALLBACK setupProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_INITDIALOG) {
    PrintDialog *d = reinterpret_cast<PrintDialog *>(lParam);
    // The state has to be attached first: later messages find it through stateOf, and those that
    // come before this one get FALSE.
    attach(dlg, d);
    fillPrinter(dlg, cmb1, d->mode);
    fillPapers(dlg, d->mode);
    if (!(d->pd->Flags & PD_SHOWHELP)) ShowWindow(GetDlgItem(dlg, pshHelp), SW_HIDE);
    // The hook sees WM_INITDIALOG after the controls are filled, so it can change them, and it
    // gets the caller's record as lParam instead of the internal state.
    if (d->pd->Flags & PD_ENABLESETUPHOOK)
      return static_cast<INT_PTR>(callHook(d->pd->lpfnSetupHook, dlg, msg, wParam, reinterpret_cast<LPARAM>(d->pd)));
    return TRUE;
  }
  PrintDialog *d = stateOf<PrintDialog>(dlg);
  if (!d) return FALSE;
  // A nonzero answer from the hook means it has dealt with the message, and the handling below is
  // skipped, even for OK and Cancel.
  if ((d->pd->Flags & PD_ENABLESETUPHOOK) && callHook(d->pd->lpfnSetupHook, dlg, msg, wParam, lParam)) return TRUE;
  if (msg != WM_COMMAND) return FALSE;
  switch (LOWORD(wParam)) {
    case IDOK:
      // The shared settings change only here, so cancelling the setup leaves them as they were
      // when it opened.
      takePrinter(dlg, cmb1, d->mode);
      takePaper(dlg, d->mode);
      EndDialog(dlg, IDOK);
      return TRUE;
    case IDCANCEL: EndDialog(dlg, IDCANCEL); return TRUE;
    case pshHelp: requestHelp(dlg, d->pd->hwndOwner, d->pd); return TRUE;
    default: return TRUE;
  }
}

TemplateBuilder setupTemplate() {
  // Positions are in dialog units and the order of the add calls is the tab order. Each label
  // comes right before its combo so that its mnemonic moves the focus there.
  TemplateBuilder t(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 0, 0, 260, 120, "Print Setup");
  t.add(Control::Static, stc1, "&Printer:", SS_LEFT, 7, 9, 40, 8);
  t.add(Control::ComboBox, cmb1, "", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 50, 7, 140, 60);
  t.add(Control::Button, grp2, "Paper", BS_GROUPBOX, 7, 28, 120, 40);
  t.add(Control::Static, stc2, "Si&ze:", SS_LEFT, 13, 44, 25, 8);
  t.add(Control::ComboBox, cmb2, "", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 40, 42, 80, 80);
  t.add(Control::Button, grp1, "Orientation", BS_GROUPBOX, 133, 28, 120, 40);
  // WS_GROUP here and on the OK button bounds the radio group, within which checking one button
  // clears the other.
  t.add(Control::Button, rad1, "P&ortrait", BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 140, 40, 100, 10);
  t.add(Control::Button, rad2, "L&andscape", BS_AUTORADIOBUTTON, 140, 53, 100, 10);
  t.add(Control::Button, IDOK, "OK", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 84, 98, 50, 14);
  t.add(Control::Button, IDCANCEL, "Cancel", BS_PUSHBUTTON | WS_TABSTOP, 140, 98, 50, 14);
  t.add(Control::Button, pshHelp, "&Help", BS_PUSHBUTTON | WS_TABSTOP, 196, 98, 50, 14);
  return t;
}

// The owner is the caller's window for PD_PRINTSETUP and the print dialog when its Setup button
// was pressed. Any result but IDOK counts as not chosen.
bool runSetup(PrintDialog &d, HWND owner) {
  PRINTDLGA *pd = d.pd;
  TemplateBuilder t = setupTemplate();
  return runDialog((pd->Flags & PD_ENABLESETUPTEMPLATE) != 0, pd->hInstance, pd->lpSetupTemplateName, t, owner,
                   setupProc, reinterpret_cast<LPARAM>(&d)) == IDOK;
}

void initPrint(PrintDialog &d, HWND dlg) {
  PRINTDLGA *pd = d.pd;
  fillPrinter(dlg, cmb4, d.mode);
  CheckDlgButton(dlg, chx1, (pd->Flags & PD_PRINTTOFILE) ? BST_CHECKED : BST_UNCHECKED);
  if (pd->Flags & PD_DISABLEPRINTTOFILE) EnableWindow(GetDlgItem(dlg, chx1), FALSE);
  if (pd->Flags & PD_HIDEPRINTTOFILE) ShowWindow(GetDlgItem(dlg, chx1), SW_HIDE);
  if (pd->Flags & PD_NOSELECTION) EnableWindow(GetDlgItem(dlg, rad2), FALSE);
  if (pd->Flags & PD_NOPAGENUMS)
    for (int id : {rad3, edt1, edt2, stc2, stc3}) EnableWindow(GetDlgItem(dlg, id), FALSE);
  // When both flags are set the page range wins over the selection; with neither, all pages are
  // chosen.
  const int range = (pd->Flags & PD_PAGENUMS) ? rad3 : (pd->Flags & PD_SELECTION) ? rad2 : rad1;
  CheckRadioButton(dlg, rad1, rad3, range);
  if (!(pd->Flags & PD_NOPAGENUMS)) {
    SetDlgItemInt(dlg, edt1, pd->nFromPage, FALSE);
    SetDlgItemInt(dlg, edt2, pd->nToPage, FALSE);
  }
  // The count comes from the device mode when the caller leaves copies to it, else from nCopies,
  // where 0 is shown as 1.
  const int copies = (pd->Flags & PD_USEDEVMODECOPIESANDCOLLATE) ? d.mode.dmCopies : std::max<int>(1, pd->nCopies);
  SetDlgItemInt(dlg, edt3, static_cast<UINT>(copies), FALSE);
  CheckDlgButton(dlg, chx2, (pd->Flags & PD_COLLATE) ? BST_CHECKED : BST_UNCHECKED);
  if (!(pd->Flags & PD_SHOWHELP)) ShowWindow(GetDlgItem(dlg, pshHelp), SW_HIDE);
}

// OK: checks the page range and the copies, then fills the record.
void acceptPrint(PrintDialog &d, HWND dlg) {
  PRINTDLGA *pd = d.pd;
  bool ok = false;
  const int copies = number(dlg, edt3, ok);
  // A caller's template may leave the copies field out; then the count is neither checked here nor
  // stored below.
  if (GetDlgItem(dlg, edt3) && (!ok || copies < 1 || copies > 9999)) {
    MessageBoxA(dlg, "The number of copies must be between 1 and 9999.", "Print", MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  const bool pages = IsDlgButtonChecked(dlg, rad3) == BST_CHECKED;
  // Unless a page range is chosen, the record's own page numbers are written back unchanged.
  int from = pd->nFromPage, to = pd->nToPage;
  if (pages) {
    bool fromOk = false, toOk = false;
    from = number(dlg, edt1, fromOk);
    to = number(dlg, edt2, toOk);
    // An empty end page means a single page. With limits 1 to 10, "3" and nothing gives 3 to 3,
    // while 8 to 5 is refused below.
    if (!toOk) to = from;
    if (!fromOk || from < pd->nMinPage || to > pd->nMaxPage || from > to) {
      char text[120];
      std::snprintf(text, sizeof text, "The page range is not valid.\nEnter pages between %u and %u.", pd->nMinPage,
                    pd->nMaxPage);
      MessageBoxA(dlg, text, "Print", MB_OK | MB_ICONEXCLAMATION);
      return;
    }
  }
  takePrinter(dlg, cmb4, d.mode);
  // Both checks have passed by now; a refused entry returns earlier with the dialog open and the
  // record untouched. The four result flags are cleared first so that the caller's initial choices
  // do not linger beside the new ones.
  pd->Flags &= ~static_cast<DWORD>(PD_PAGENUMS | PD_SELECTION | PD_PRINTTOFILE | PD_COLLATE);
  if (pages)
    pd->Flags |= PD_PAGENUMS;
  else if (IsDlgButtonChecked(dlg, rad2) == BST_CHECKED)
    pd->Flags |= PD_SELECTION;
  if (IsDlgButtonChecked(dlg, chx1) == BST_CHECKED) pd->Flags |= PD_PRINTTOFILE;
  if (IsDlgButtonChecked(dlg, chx2) == BST_CHECKED) pd->Flags |= PD_COLLATE;
  pd->nFromPage = static_cast<WORD>(from);
  pd->nToPage = static_cast<WORD>(to);
  if (GetDlgItem(dlg, edt3)) {
    // With this flag the copies belong to the device mode and nCopies is 1, so the program does
    // not repeat them: 3 copies give dmCopies 3 and nCopies 1. Without it nCopies is 3 and
    // dmCopies stays as it was. The limit of 9999 fits both types.
    if (pd->Flags & PD_USEDEVMODECOPIESANDCOLLATE) {
      d.mode.dmCopies = static_cast<short>(copies);
      d.mode.dmCollate = (pd->Flags & PD_COLLATE) ? 1 : 0;
      pd->nCopies = 1;
    } else {
      pd->nCopies = static_cast<WORD>(copies);
    }
  }
  EndDialog(dlg, IDOK);
}

INT_PTR CALLBACK printProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_INITDIALOG) {
    PrintDialog *d = reinterpret_cast<PrintDialog *>(lParam);
    attach(dlg, d);
    initPrint(*d, dlg);
    if (d->pd->Flags & PD_ENABLEPRINTHOOK)
      return static_cast<INT_PTR>(callHook(d->pd->lpfnPrintHook, dlg, msg, wParam, reinterpret_cast<LPARAM>(d->pd)));
    return TRUE;
  }
  PrintDialog *d = stateOf<PrintDialog>(dlg);
  if (!d) return FALSE;
  if ((d->pd->Flags & PD_ENABLEPRINTHOOK) && callHook(d->pd->lpfnPrintHook, dlg, msg, wParam, lParam)) return TRUE;
  if (msg != WM_COMMAND) return FALSE;
  const int id = LOWORD(wParam);
  switch (id) {
    case IDOK: acceptPrint(*d, dlg); return TRUE;
    case IDCANCEL: EndDialog(dlg, IDCANCEL); return TRUE;
    case pshHelp: requestHelp(dlg, d->pd->hwndOwner, d->pd); return TRUE;
    // The result can be ignored, since the setup writes to the shared settings only on OK.
    case psh1: runSetup(*d, dlg); return TRUE;
    // The focus test tells typing from the SetDlgItemInt calls of initPrint, which also raise
    // EN_CHANGE and would otherwise switch the range to pages.
    case edt1:
    case edt2:
      // Typing a page chooses the page range.
      if (HIWORD(wParam) == EN_CHANGE && GetFocus() == GetDlgItem(dlg, id)) CheckRadioButton(dlg, rad1, rad3, rad3);
      return TRUE;
    default: return TRUE;
  }
}

TemplateBuilder printTemplate() {
  TemplateBuilder t(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 0, 0, 280, 150, "Print");
  t.add(Control::Static, stc1, "&Name:", SS_LEFT, 7, 9, 30, 8);
  t.add(Control::ComboBox, cmb4, "", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 40, 7, 150, 60);
  t.add(Control::Button, psh1, "&Setup...", BS_PUSHBUTTON | WS_TABSTOP, 200, 6, 70, 14);
  t.add(Control::Button, chx1, "Print to fi&le", BS_AUTOCHECKBOX | WS_TABSTOP, 200, 26, 70, 10);
  t.add(Control::Button, grp1, "Print range", BS_GROUPBOX, 7, 40, 130, 74);
  t.add(Control::Button, rad1, "&All", BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 14, 52, 100, 10);
  t.add(Control::Button, rad2, "S&election", BS_AUTORADIOBUTTON, 14, 65, 100, 10);
  t.add(Control::Button, rad3, "&Pages", BS_AUTORADIOBUTTON, 14, 78, 100, 10);
  t.add(Control::Static, stc2, "&from:", SS_LEFT, 24, 95, 20, 8);
  // WS_GROUP ends the group of the three range buttons, whose ids CheckRadioButton treats as one
  // run from rad1 to rad3.
  t.add(Control::Edit, edt1, "", ES_NUMBER | WS_BORDER | WS_TABSTOP | WS_GROUP, 46, 93, 26, 12);
  t.add(Control::Static, stc3, "&to:", SS_LEFT, 78, 95, 14, 8);
  t.add(Control::Edit, edt2, "", ES_NUMBER | WS_BORDER | WS_TABSTOP, 94, 93, 26, 12);
  t.add(Control::Button, grp2, "Copies", BS_GROUPBOX, 143, 40, 130, 74);
  t.add(Control::Static, stc5, "Number of &copies:", SS_LEFT, 150, 55, 70, 8);
  t.add(Control::Edit, edt3, "", ES_NUMBER | WS_BORDER | WS_TABSTOP, 224, 53, 32, 12);
  t.add(Control::Button, chx2, "C&ollate", BS_AUTOCHECKBOX | WS_TABSTOP, 150, 75, 70, 10);
  t.add(Control::Button, IDOK, "OK", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 104, 128, 50, 14);
  t.add(Control::Button, IDCANCEL, "Cancel", BS_PUSHBUTTON | WS_TABSTOP, 160, 128, 50, 14);
  t.add(Control::Button, pshHelp, "&Help", BS_PUSHBUTTON | WS_TABSTOP, 216, 128, 50, 14);
  return t;
}

// Puts the settings into the caller's record (new blocks replace the caller's) and makes the DC asked for.
BOOL finish(PRINTDLGA *pd, const DEVMODEA &mode) {
  if (!storeSettings(mode, pd->hDevMode, pd->hDevNames)) return FALSE;
  // Cleared first, so a caller who asked for no context, or whose context could not be made, finds
  // null here.
  pd->hDC = nullptr;
  if (pd->Flags & (PD_RETURNDC | PD_RETURNIC)) {
    // PD_RETURNDC wins when both flags are set; an information context is made only for
    // PD_RETURNIC alone.
    pd->hDC = printerDc(mode, !(pd->Flags & PD_RETURNDC), (pd->Flags & PD_PRINTTOFILE) != 0);
    if (!pd->hDC) return FALSE;
  }
  return TRUE;
}

}  // namespace
}  // namespace wp::comdlg

using namespace wp::comdlg;

extern "C" BOOL WINAPI PrintDlgA(LPPRINTDLGA lppd) {
  // Cancelling returns FALSE just as a failure does; the cleared error code lets the caller tell
  // the two apart.
  setError(0);
  if (!lppd || !sizeAccepted(lppd->lStructSize, {sizeof(PRINTDLGA)})) return FALSE;
  if (((lppd->Flags & PD_ENABLEPRINTHOOK) && !lppd->lpfnPrintHook) ||
      ((lppd->Flags & PD_ENABLESETUPHOOK) && !lppd->lpfnSetupHook)) {
    setError(CDERR_NOHOOK);
    return FALSE;
  }
  if (lppd->Flags & PD_RETURNDEFAULT) {
    // The default is returned in new blocks, so the caller must pass both handles as null.
    if (lppd->hDevMode || lppd->hDevNames) {
      setError(PDERR_RETDEFFAILURE);
      return FALSE;
    }
    DEVMODEA mode{};
    return readDevMode(nullptr, mode) ? finish(lppd, mode) : FALSE;
  }
  // Lives on this stack frame while the dialog holds a pointer to it, which works because
  // runDialog returns only once the dialog has ended.
  PrintDialog d{lppd, {}};
  if (!readDevMode(lppd->hDevMode, d.mode)) return FALSE;
  bool chosen;
  if (lppd->Flags & PD_PRINTSETUP) {
    chosen = runSetup(d, lppd->hwndOwner);
  } else {
    TemplateBuilder t = printTemplate();
    chosen = runDialog((lppd->Flags & PD_ENABLEPRINTTEMPLATE) != 0, lppd->hInstance, lppd->lpPrintTemplateName, t,
                       lppd->hwndOwner, printProc, reinterpret_cast<LPARAM>(&d)) == IDOK;
  }
  return chosen ? finish(lppd, d.mode) : FALSE;
}
