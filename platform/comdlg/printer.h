// The printer the print dialogs offer, and the DEVMODE and DEVNAMES blocks that describe a choice of it.
#pragma once

#include <string>

#include "winport/commdlg.h"

namespace wp::comdlg {

struct Paper {
  const char *name;
  short id;      // DMPAPER_*
  short width;   // tenths of a millimetre, portrait
  short length;
};

// The papers offered, the default first.
const Paper *papers(int &count);
const Paper *paperById(short id);

// A new block with the default settings of the printer; nullptr when memory runs out.
HGLOBAL defaultDevMode();
// A new DEVNAMES block naming the printer (DN_DEFAULTPRN set).
HGLOBAL defaultDevNames();
// A copy of a caller's DEVMODE block when it holds a whole record, else the default settings.
DEVMODEA readDevMode(HGLOBAL block);
// A new block holding the record.
HGLOBAL newDevMode(const DEVMODEA &mode);

// Replaces a caller's DEVMODE and DEVNAMES blocks with new ones for the settings; false with
// CDERR_MEMALLOCFAILURE set (the caller's blocks untouched) when memory runs out.
bool storeSettings(const DEVMODEA &mode, HGLOBAL &devMode, HGLOBAL &devNames);

// The printer's names: driver, device and output port.
const char *printerDriver();
const char *printerDevice();
const char *printerPort();

// The printer's device context for the settings (information context when `infoOnly`); nullptr with the error
// PDERR_CREATEICFAILURE set when it cannot be made.
HDC printerDc(const DEVMODEA &mode, bool infoOnly);

}  // namespace wp::comdlg
