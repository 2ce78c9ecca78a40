// The window procedures of the standard and common control classes, registered by system_classes.cpp.
#pragma once

#include "winport/user.h"

namespace wp::controls {

WNDPROC buttonProc();
WNDPROC staticProc();
WNDPROC editProc();
WNDPROC listBoxProc();
WNDPROC comboBoxProc();
WNDPROC scrollBarProc();
WNDPROC upDownProc();
WNDPROC tabControlProc();
WNDPROC trackbarProc();
WNDPROC listViewProc();

}  // namespace wp::controls
