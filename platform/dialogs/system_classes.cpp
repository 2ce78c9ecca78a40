// The classes the layer provides to every program: the dialog class and the standard and common controls,
// registered when the library loads.
#include "dialogs/controls/classes.h"
#include "winport/commctrl.h"
#include "winport/controls.h"
#include "winport/dialogs.h"
#include "winport/input.h"
#include "winport/sysinfo.h"
#include "winport/trackbar.h"

namespace wp::dialogs {
namespace {

// Registers a constant table of window classes from the constructor of a namespace-scope object,
// so it runs during static initialisation and needs no call from a program. Each row gives a
// getter for the window procedure, which the constructor calls as it fills in that row's
// WNDCLASSA.
struct SystemClass {
  const char *name;
  WNDPROC (*proc)();
  UINT style;
  int background;  // system colour + 1, or 0
  LPCSTR cursor;
};

WNDPROC dialogProc() { return DefDlgProcA; }

const SystemClass kClasses[] = {
    {"#32770", dialogProc, CS_DBLCLKS | CS_SAVEBITS, 0, IDC_ARROW},
    {WC_BUTTONA, controls::buttonProc, CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, 0, IDC_ARROW},
    {WC_STATICA, controls::staticProc, CS_DBLCLKS, 0, IDC_ARROW},
    {WC_EDITA, controls::editProc, CS_DBLCLKS, 0, IDC_IBEAM},
    {WC_LISTBOXA, controls::listBoxProc, CS_DBLCLKS, 0, IDC_ARROW},
    {WC_COMBOBOXA, controls::comboBoxProc, CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, 0, IDC_ARROW},
    {"ComboLBox", controls::listBoxProc, CS_DBLCLKS | CS_SAVEBITS, 0, IDC_ARROW},
    {WC_SCROLLBARA, controls::scrollBarProc, CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, 0, IDC_ARROW},
    {UPDOWN_CLASSA, controls::upDownProc, CS_HREDRAW | CS_VREDRAW, 0, IDC_ARROW},
    {WC_TABCONTROLA, controls::tabControlProc, CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, 0, IDC_ARROW},
    {TRACKBAR_CLASSA, controls::trackbarProc, CS_HREDRAW | CS_VREDRAW, 0, IDC_ARROW},
    {WC_LISTVIEWA, controls::listViewProc, CS_DBLCLKS, 0, IDC_ARROW},
};

struct Registrar {
  Registrar() {
    for (const SystemClass &c : kClasses) {
      WNDCLASSA wc{};
      // CS_GLOBALCLASS makes the classes usable from every module of the process; hInstance stays
      // null here.
      wc.style = c.style | CS_GLOBALCLASS;
      wc.lpfnWndProc = c.proc();
      // Matches the row by its getter: the dialog class reserves the extra window bytes a dialog
      // needs, the others none.
      wc.cbWndExtra = c.proc == dialogProc ? DLGWINDOWEXTRA : 0;
      wc.hCursor = LoadCursorA(nullptr, c.cursor);
      wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(c.background));
      wc.lpszClassName = c.name;
      RegisterClassA(&wc);
    }
  }
};

// Has to stand below kClasses, since objects of one file are initialised in the order of their
// definitions.
const Registrar g_registrar;

}  // namespace
}  // namespace wp::dialogs
