/* The dialog manager: dialogs built from DLGTEMPLATE / DLGTEMPLATEEX resources, modal and modeless, the dialog
   item calls, keyboard navigation, and the automation hook through which tests answer dialogs. */
#ifndef WINPORT_DIALOGS_H
#define WINPORT_DIALOGS_H

#include "messages.h"
#include "types.h"
#include "user.h"

/* The dialog window class and the window words of its extra bytes. */
#define WC_DIALOG MAKEINTATOM(0x8002)
#define DLGWINDOWEXTRA 30
#define DWLP_MSGRESULT 0
#define DWLP_DLGPROC 8
#define DWLP_USER 16

#define ERROR_CONTROL_ID_NOT_FOUND 1421L

/* Dialog messages */
#define DM_GETDEFID (WM_USER + 0)
#define DM_SETDEFID (WM_USER + 1)
#define DM_REPOSITION (WM_USER + 2)
#define DC_HASDEFID 0x534B

/* WM_GETDLGCODE results */
#define DLGC_WANTARROWS 0x0001
#define DLGC_WANTTAB 0x0002
#define DLGC_WANTALLKEYS 0x0004
#define DLGC_WANTMESSAGE 0x0004
#define DLGC_HASSETSEL 0x0008
#define DLGC_DEFPUSHBUTTON 0x0010
#define DLGC_UNDEFPUSHBUTTON 0x0020
#define DLGC_RADIOBUTTON 0x0040
#define DLGC_WANTCHARS 0x0080
#define DLGC_STATIC 0x0100
#define DLGC_BUTTON 0x2000

typedef INT_PTR(CALLBACK *DLGPROC)(HWND, UINT, WPARAM, LPARAM);

#pragma pack(push, 2)
typedef struct {
  DWORD style;
  DWORD dwExtendedStyle;
  WORD cdit;
  short x;
  short y;
  short cx;
  short cy;
} DLGTEMPLATE, *LPDLGTEMPLATEA;
typedef const DLGTEMPLATE *LPCDLGTEMPLATEA;

typedef struct {
  DWORD style;
  DWORD dwExtendedStyle;
  short x;
  short y;
  short cx;
  short cy;
  WORD id;
} DLGITEMTEMPLATE, *PDLGITEMTEMPLATEA;
#pragma pack(pop)

#ifdef __cplusplus
static_assert(sizeof(DLGTEMPLATE) == 18, "DLGTEMPLATE");
static_assert(sizeof(DLGITEMTEMPLATE) == 18, "DLGITEMTEMPLATE");
#endif

WINPORT_BEGIN_C
WINPORT_API HWND WINAPI CreateDialogParamA(HINSTANCE hInstance, LPCSTR lpTemplateName, HWND hWndParent,
                                           DLGPROC lpDialogFunc, LPARAM dwInitParam);
WINPORT_API HWND WINAPI CreateDialogIndirectParamA(HINSTANCE hInstance, LPCDLGTEMPLATEA lpTemplate, HWND hWndParent,
                                                   DLGPROC lpDialogFunc, LPARAM dwInitParam);
#define CreateDialogA(i, t, p, f) CreateDialogParamA(i, t, p, f, 0)
#define CreateDialogIndirectA(i, t, p, f) CreateDialogIndirectParamA(i, t, p, f, 0)
/* Modal dialogs; -1 when the dialog cannot be created. */
WINPORT_API INT_PTR WINAPI DialogBoxParamA(HINSTANCE hInstance, LPCSTR lpTemplateName, HWND hWndParent,
                                           DLGPROC lpDialogFunc, LPARAM dwInitParam);
WINPORT_API INT_PTR WINAPI DialogBoxIndirectParamA(HINSTANCE hInstance, LPCDLGTEMPLATEA hDialogTemplate,
                                                   HWND hWndParent, DLGPROC lpDialogFunc, LPARAM dwInitParam);
#define DialogBoxA(i, t, p, f) DialogBoxParamA(i, t, p, f, 0)
#define DialogBoxIndirectA(i, t, p, f) DialogBoxIndirectParamA(i, t, p, f, 0)
WINPORT_API BOOL WINAPI EndDialog(HWND hDlg, INT_PTR nResult);
WINPORT_API LRESULT WINAPI DefDlgProcA(HWND hDlg, UINT Msg, WPARAM wParam, LPARAM lParam);
WINPORT_API BOOL WINAPI IsDialogMessageA(HWND hDlg, LPMSG lpMsg);
#define IsDialogMessage IsDialogMessageA

/* Dialog units */
WINPORT_API BOOL WINAPI MapDialogRect(HWND hDlg, LPRECT lpRect);
WINPORT_API LONG WINAPI GetDialogBaseUnits(void);

/* Dialog items */
WINPORT_API HWND WINAPI GetDlgItem(HWND hDlg, int nIDDlgItem);
WINPORT_API BOOL WINAPI SetDlgItemTextA(HWND hDlg, int nIDDlgItem, LPCSTR lpString);
WINPORT_API UINT WINAPI GetDlgItemTextA(HWND hDlg, int nIDDlgItem, LPSTR lpString, int cchMax);
WINPORT_API BOOL WINAPI SetDlgItemInt(HWND hDlg, int nIDDlgItem, UINT uValue, BOOL bSigned);
WINPORT_API UINT WINAPI GetDlgItemInt(HWND hDlg, int nIDDlgItem, BOOL *lpTranslated, BOOL bSigned);
WINPORT_API BOOL WINAPI CheckDlgButton(HWND hDlg, int nIDButton, UINT uCheck);
WINPORT_API UINT WINAPI IsDlgButtonChecked(HWND hDlg, int nIDButton);
WINPORT_API BOOL WINAPI CheckRadioButton(HWND hDlg, int nIDFirstButton, int nIDLastButton, int nIDCheckButton);
WINPORT_API LRESULT WINAPI SendDlgItemMessageA(HWND hDlg, int nIDDlgItem, UINT Msg, WPARAM wParam, LPARAM lParam);
WINPORT_API HWND WINAPI GetNextDlgTabItem(HWND hDlg, HWND hCtl, BOOL bPrevious);
WINPORT_API HWND WINAPI GetNextDlgGroupItem(HWND hDlg, HWND hCtl, BOOL bPrevious);

/* Automation of dialogs (tests). The hook sees every dialog the dialog manager runs, modal or modeless:
   - WINPORT_DIALOG_OPENED once WM_INITDIALOG is done and the dialog shows; the hook may set controls with the
     ordinary messages and press buttons (BM_CLICK), or inject input;
   - WINPORT_DIALOG_IDLE each time a modal dialog's loop finds nothing more to do while the dialog is still open;
     the hook returns TRUE to let the loop wait for what it has arranged (a timer, posted input), FALSE when it has
     nothing more: the dialog is then left open and answered as headless runs answer it (the default push button,
     then IDCANCEL, then ended with IDCANCEL), so no run waits for a click that cannot come;
   - WINPORT_DIALOG_CLOSED when a modal dialog ends, with its result.
   Message boxes are answered through their own hook (msgbox.h). */
#define WINPORT_DIALOG_OPENED 1
#define WINPORT_DIALOG_IDLE 2
#define WINPORT_DIALOG_CLOSED 3

typedef struct WINPORT_DIALOG {
  HWND hwnd;
  HWND owner;
  LPCSTR templateName; /* the name the program gave (a text or a MAKEINTRESOURCEA id); NULL for in-memory ones */
  BOOL modal;
  INT_PTR result; /* WINPORT_DIALOG_CLOSED: the EndDialog value */
} WINPORT_DIALOG;

typedef BOOL (*WINPORT_DIALOG_HOOK)(const WINPORT_DIALOG *dialog, UINT event, void *context);
/* Install (or with NULL remove) the dialog hook; returns the previous one. */
WINPORT_API WINPORT_DIALOG_HOOK winport_set_dialog_hook(WINPORT_DIALOG_HOOK hook, void *context);
WINPORT_END_C

#endif
