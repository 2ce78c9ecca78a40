// The printers the print dialogs offer (those the print layer lists, the default first), and the DEVMODE and
// DEVNAMES blocks that describe a choice of one.
#pragma once

#include <string>
#include <vector>

#include "winport/commdlg.h"

namespace wp::comdlg {

struct Paper {
  const char *name;
  short id;     // DMPAPER_*
  short width;  // tenths of a millimetre, portrait
  short length;
};

// The papers offered, the default first.
const Paper *papers(int &count);
const Paper *paperById(short id);

// The printers' names, the default one first; empty when none is set up.
std::vector<std::string> printerNames();

// The settings of a caller's DEVMODE block for the printer it names (the default printer when it names none the
// layer knows, or the block is short); false with PDERR_NODEFAULTPRN set when there is no printer at all.
bool readDevMode(HGLOBAL block, DEVMODEA &mode);

// Replaces a caller's DEVMODE and DEVNAMES blocks with new ones for the settings (the printer is the one
// dmDeviceName names); false with CDERR_MEMALLOCFAILURE set (the caller's blocks untouched) when memory runs out.
bool storeSettings(const DEVMODEA &mode, HGLOBAL &devMode, HGLOBAL &devNames);

// The printer's device context for the settings (information context when `infoOnly`; on the port "FILE:", whose
// jobs ask for their file, when `toFile`); nullptr with the error PDERR_CREATEICFAILURE set when it cannot be made.
HDC printerDc(const DEVMODEA &mode, bool infoOnly, bool toFile);

}  // namespace wp::comdlg
