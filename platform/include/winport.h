/* winport: the Win32-style platform layer. Umbrella header. */
#ifndef WINPORT_H
#define WINPORT_H

#include "winport/types.h"
#include "winport/styles.h"
#include "winport/base.h"
#include "winport/memory.h"
#include "winport/files.h"
#include "winport/module.h"
#include "winport/sysinfo.h"
#include "winport/registry.h"
#include "winport/profile.h"
#include "winport/shell.h"
#include "winport/resource.h"
#include "winport/version.h"
#include "winport/msgbox.h"
#include "winport/user.h"
#include "winport/messages.h"
#include "winport/input.h"
#include "winport/icons.h"
#include "winport/hooks.h"
#include "winport/automation.h"
#include "winport/dialogs.h"
#include "winport/controls.h"
#include "winport/commctrl.h"
#include "winport/trackbar.h"
#include "winport/process.h"
#include "winport/gdi.h"
#include "winport/ddeml.h"
#include "winport/fparser.h"

#endif
