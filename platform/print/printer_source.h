// The system's printers (CUPS) beside the ones WIN.INI lists: their names, which one is the default, and the queue
// that takes a finished PDF. Tests put a source of their own in the place of CUPS.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace wp::print {

// The port WIN.INI gives a system printer ("Office=winspool,CUPS:").
constexpr const char *kSystemPort = "CUPS:";

struct SystemPrinter {
  std::string name;
  bool isDefault = false;
};

class PrinterSource {
 public:
  virtual ~PrinterSource() = default;
  // The printers; empty when there are none or the system cannot be asked.
  virtual std::vector<SystemPrinter> printers() = 0;
  // Queues a PDF document on the printer: "" when it was taken, else why not.
  virtual std::string submit(const std::string &printer, const std::string &title, const std::string &pdf) = 0;
};

// The CUPS server of the user's settings. A server that cannot be reached or does not answer within a few seconds
// has no printers and takes no jobs.
std::unique_ptr<PrinterSource> cupsSource();

// Puts a source in the place of the one in use (CUPS at first); nullptr puts a fresh CUPS source back.
void setPrinterSource(std::unique_ptr<PrinterSource> source);

// The default printer the user chose as the CUPS tools take it: LPDEST, else PRINTER unless it is "lp", else the
// first Default line of ~/.cups/lpoptions, else that of lpoptions in the server root (CUPS_SERVERROOT, or
// /etc/cups). The queue's name alone (an instance after '/' is dropped); empty when none is chosen.
std::string userDefaultPrinter();

// The printers of the source in use whose names fit WIN.INI and a DEVMODE, asked again after a few seconds. The
// user's default printer, when it is one of them, is their default in the place of the source's.
std::vector<SystemPrinter> systemPrinters();
std::string submitToPrinter(const std::string &printer, const std::string &title, const std::string &pdf);

}  // namespace wp::print
