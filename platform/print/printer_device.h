// The printers of WIN.INI and their device modes: paper, orientation, copies, and the page geometry and device
// capabilities a printer DC reports (600 dots per inch, the whole sheet printable).
#pragma once

#include <string>
#include <vector>

#include "winport/print.h"

namespace wp::print {

constexpr int kDpi = 600;

// Printers WIN.INI lists under [devices]; the default one ([windows] device=) first.
std::vector<std::string> printerNames();
std::string defaultPrinter();
// The name as WIN.INI spells it, or "" when no such printer is listed.
std::string knownPrinter(const char *name);
// The printer is one of the system's (its WIN.INI port is kSystemPort): its jobs go to its queue.
bool isSystemPrinter(const std::string &name);

// The device mode a printer starts with: A4 portrait, one copy.
DEVMODEA defaultDevMode(const std::string &printer);
// Takes the fields `from` flags in dmFields; false when one holds a value no printer takes.
bool mergeDevMode(DEVMODEA &into, const DEVMODEA &from);

struct PageGeometry {
  int width = 0, height = 0;         // device pixels, oriented
  double widthPt = 0, heightPt = 0;  // PDF points
  int widthMm = 0, heightMm = 0;
};
PageGeometry pageOf(const DEVMODEA &mode);
int printerCaps(const PageGeometry &page, int index);

}  // namespace wp::print
