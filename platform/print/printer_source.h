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

// The printers of the source in use whose names fit WIN.INI and a DEVMODE, asked again after a few seconds.
std::vector<SystemPrinter> systemPrinters();
std::string submitToPrinter(const std::string &printer, const std::string &title, const std::string &pdf);

}  // namespace wp::print
