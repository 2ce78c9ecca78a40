// The printers of the CUPS server and the jobs sent to it, over one short-lived connection per question. Only the
// server of the user's settings is asked (its queues and its default), never the network around it.
#include <cups/cups.h>

#include <chrono>

#include "print/printer_source.h"

namespace wp::print {
namespace {

constexpr int kConnectMs = 2000;
constexpr double kWaitStepSeconds = 0.25;
constexpr std::chrono::seconds kAnswerWithin{2};

// A connection whose waits for an answer all end within kAnswerWithin of its opening.
class Connection {
 public:
  Connection()
      : http_(httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, kConnectMs, nullptr)),
        deadline_(std::chrono::steady_clock::now() + kAnswerWithin) {
    if (http_) httpSetTimeout(http_, kWaitStepSeconds, keepWaiting, this);
  }
  ~Connection() {
    if (http_) httpClose(http_);
  }
  Connection(const Connection &) = delete;
  Connection &operator=(const Connection &) = delete;
  http_t *get() const { return http_; }

  // The names of the attribute "printer-name" in the answer to an operation on the server.
  std::vector<std::string> printerNames(ipp_op_t operation) {
    ipp_t *request = ippNewRequest(operation);
    static const char *const wanted[] = {"printer-name"};
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 1, nullptr, wanted);
    ipp_t *answer = cupsDoRequest(http_, request, "/");
    std::vector<std::string> names;
    for (ipp_attribute_t *a = ippFindAttribute(answer, "printer-name", IPP_TAG_NAME); a;
         a = ippFindNextAttribute(answer, "printer-name", IPP_TAG_NAME))
      if (const char *name = ippGetString(a, 0, nullptr)) names.emplace_back(name);
    ippDelete(answer);
    return names;
  }

 private:
  static int keepWaiting(http_t *, void *self) {
    return std::chrono::steady_clock::now() < static_cast<Connection *>(self)->deadline_;
  }
  http_t *http_;
  std::chrono::steady_clock::time_point deadline_;
};

std::string lastError(const char *step) {
  const char *reason = cupsLastErrorString();
  return std::string(step) + ": " + (reason && *reason ? reason : "no answer");
}

class CupsSource : public PrinterSource {
 public:
  // The server is read again from the user's settings and the environment.
  CupsSource() { cupsSetServer(nullptr); }

  std::vector<SystemPrinter> printers() override {
    std::vector<SystemPrinter> out;
    Connection http;
    if (!http.get()) return out;
    const std::vector<std::string> names = http.printerNames(IPP_OP_CUPS_GET_PRINTERS);
    const std::vector<std::string> chosen =
        names.empty() ? std::vector<std::string>{} : http.printerNames(IPP_OP_CUPS_GET_DEFAULT);
    for (const std::string &name : names) out.push_back({name, !chosen.empty() && chosen[0] == name});
    return out;
  }

  std::string submit(const std::string &printer, const std::string &title, const std::string &pdf) override {
    Connection http;
    if (!http.get()) return lastError("no connection to the print server");
    const int job = cupsCreateJob(http.get(), printer.c_str(), title.c_str(), 0, nullptr);
    if (job <= 0) return lastError("the job was not made");
    if (cupsStartDocument(http.get(), printer.c_str(), job, title.c_str(), CUPS_FORMAT_PDF, 1) !=
            HTTP_STATUS_CONTINUE ||
        cupsWriteRequestData(http.get(), pdf.data(), pdf.size()) != HTTP_STATUS_CONTINUE) {
      const std::string why = lastError("the document was not sent");
      cupsCancelJob2(http.get(), printer.c_str(), job, 0);
      return why;
    }
    if (cupsFinishDocument(http.get(), printer.c_str()) > IPP_STATUS_OK_EVENTS_COMPLETE)
      return lastError("the document was refused");
    return {};
  }
};

}  // namespace

std::unique_ptr<PrinterSource> cupsSource() { return std::make_unique<CupsSource>(); }

}  // namespace wp::print
