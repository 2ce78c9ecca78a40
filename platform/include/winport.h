/* winport: the Win32-style platform layer. Umbrella header. */
#ifndef WINPORT_H
#define WINPORT_H

#include "winport/types.h"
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

#endif
