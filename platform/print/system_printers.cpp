// The source of the system's printers in use, its list kept for a few seconds, and the entries it adds to WIN.INI as
// the profile calls read it: a printer in [devices] and [PrinterPorts], the system's default in [windows] device=.
#include <strings.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <mutex>

#include "print/printer_source.h"
#include "registry/profile_store.h"
#include "winport/base.h"
#include "winport/print.h"

namespace wp::print {
namespace {

constexpr std::chrono::seconds kFreshFor{5};

struct Printers {
  std::mutex mutex;
  std::unique_ptr<PrinterSource> source = cupsSource();
  std::vector<SystemPrinter> list;
  std::chrono::steady_clock::time_point asked;
  bool known = false;
};

Printers &state() {
  static Printers s;
  return s;
}

// A name WIN.INI can hold as a key and "name,driver,port", and a DEVMODE as its device name.
bool fitsWinIni(const std::string &name) {
  if (name.empty() || name.size() >= CCHDEVICENAME) return false;
  for (const unsigned char c : name)
    if (c <= ' ' || c >= 0x7f || std::strchr(",=;[]", c)) return false;
  return true;
}

// The user's own default in the place of the source's; a name that is not listed is logged and left.
void followUserDefault(std::vector<SystemPrinter> &list) {
  const std::string chosen = list.empty() ? std::string() : userDefaultPrinter();
  if (chosen.empty()) return;
  const auto named = std::find_if(list.begin(), list.end(), [&](const SystemPrinter &p) {
    return strcasecmp(p.name.c_str(), chosen.c_str()) == 0;
  });
  if (named == list.end()) {
    winport_log(
        "Printers: the default printer \"%s\" of the user's settings is not a system printer here; the "
        "system's default stays",
        chosen.c_str());
    return;
  }
  for (SystemPrinter &p : list) p.isDefault = &p == &*named;
}

void addToWinIni(profile::Document &ini) {
  const std::string entry = std::string("winspool,") + kSystemPort;
  for (const SystemPrinter &p : systemPrinters()) {
    if (ini.value("devices", p.name)) continue;  // a printer of WIN.INI's own keeps its entry
    ini.setValue("devices", p.name, entry);
    ini.setValue("PrinterPorts", p.name, entry + ",15,45");
    if (p.isDefault) ini.setValue("windows", "device", p.name + "," + entry);
  }
}

const bool registered = (profile::setSystemPrinters(addToWinIni), true);

}  // namespace

void setPrinterSource(std::unique_ptr<PrinterSource> source) {
  (void)registered;
  Printers &s = state();
  std::lock_guard<std::mutex> guard(s.mutex);
  s.source = source ? std::move(source) : cupsSource();
  s.known = false;
}

std::vector<SystemPrinter> systemPrinters() {
  Printers &s = state();
  std::lock_guard<std::mutex> guard(s.mutex);
  if (s.known && std::chrono::steady_clock::now() - s.asked < kFreshFor) return s.list;
  s.list.clear();
  for (SystemPrinter &p : s.source->printers()) {
    if (fitsWinIni(p.name))
      s.list.push_back(std::move(p));
    else
      winport_log("Printers: the system printer \"%s\" is left out: its name does not fit a printer name here",
                  p.name.c_str());
  }
  followUserDefault(s.list);
  s.asked = std::chrono::steady_clock::now();
  s.known = true;
  return s.list;
}

std::string submitToPrinter(const std::string &printer, const std::string &title, const std::string &pdf) {
  Printers &s = state();
  std::lock_guard<std::mutex> guard(s.mutex);
  return s.source->submit(printer, title, pdf);
}

}  // namespace wp::print
