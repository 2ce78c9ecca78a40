// Command strings and value requests.
#include <cstdio>
#include <cstring>
#include <string>

#include "library_state.h"
#include "plot_conversation.h"
#include "plot_refusals.h"
#include "reply_text.h"

namespace {

// Runs commands in the open conversation; a failure is reported with its DDE error and what that error means, and
// the reason the plotter gave for a refusal.
bool ExecuteOrSay(const char *name, const char *commands) {
  DWORD answer = 0;
  if (ExecuteText(commands, &answer)) return true;
  const UINT error = DdeGetLastError(g_Instance);
  const bool timed_out = error == DMLERR_EXECACKTIMEOUT || error == DMLERR_POKEACKTIMEOUT;
  const char *why = error == DMLERR_BUSY           ? ": the plotter stayed busy within the time-out"
                    : timed_out                    ? ": the plotter did not answer within the time-out"
                    : error == DMLERR_NOTPROCESSED ? ": the plotter refused it"
                                                   : "";
  const std::string words = error == DMLERR_NOTPROCESSED ? RefusalText(answer & 0xFF) : std::string();
  const char *reason = words.empty() ? nullptr : words.c_str();
  ReportError(FormatMessageText("In %s, XTYP_EXECUTE failed for %s with error code 0x%08x%s%s%s", name, commands, error,
                                why, reason != nullptr ? ": " : "", reason != nullptr ? reason : ""));
  return false;
}

// Reads a "status,value" reply into value and frees it; the status, or -3 for an unreadable reply.
int TakeValueReply(HDDEDATA data, double *value) {
  DWORD size = 0;
  const char *text = reinterpret_cast<const char *>(DdeAccessData(data, &size));
  const int status = ReadValueReply(text, size, value);
  DdeUnaccessData(data);
  DdeFreeDataHandle(data);
  return status;
}

// The common course of YFromX and ZFromXY.
int RequestValue(const char *name, int document, const char *commands, const char *item, double *value) {
  if (value == nullptr) {
    ReportError(FormatMessageText("In %s, the value pointer is NULL", name));
    return -3;
  }
  if (EnterCall(FormatMessageText("In %s, Korvex is currently busy.", name))) return 0;
  if (UINT error = InitializeDde()) {
    ReportError(FormatMessageText("DdeInitialize returns 0x%08x", error));
    g_Busy = 0;
    return -7;
  }
  g_BringToFront = 0;
  if (Korvex_Start(0, nullptr) == nullptr) return EndCall(-6);
  char topic[32];
  std::snprintf(topic, sizeof topic, "Doc<%d>", document);
  if (ConnectTopic(topic) == nullptr) {
    ReportError(FormatMessageText("In %s, DdeConnect failed for topic=Doc<%d>,\n%s", name, document,
                                  ConnectErrorText().c_str()));
    return EndCall(-5);
  }
  // A number below 1 names no document of the program; one whose topic was reached all the same is refused here.
  if (document <= 0) return EndCall(-4);
  if (!ExecuteOrSay(name, commands)) return EndCall(0);
  HDDEDATA data = RequestItem(item, CF_TEXT);
  if (data == nullptr) {
    ReportError(FormatMessageText("XTYP_REQUEST failed for %s", item));
    return EndCall(0);
  }
  return EndCall(TakeValueReply(data, value));
}

}  // namespace

void RequestBinaryMetrics(KORVEX_METRICS *metrics) {
  const UINT binary = RegisterClipboardFormatA("Binary");
  HDDEDATA data = RequestItem("PlotMetricsEx", binary);
  if (data == nullptr) {
    ReportError(
        "In GetPlotMetrics, request for metrics from Korvex failed. Ensure you are using Korvex/Korvex Ondo "
        "version 2.1.4.0 or later");
    return;
  }
  DdeGetData(data, reinterpret_cast<LPBYTE>(metrics), sizeof *metrics, 0);
  DdeFreeDataHandle(data);
}

void ParseMetricsReply(KORVEX_METRICS *record) {
  const int size = record->Size;
  if (size != 36 && size != 60 && size != 68) return;
  HDDEDATA data = RequestItem(size == 36 ? "PlotMetrics" : "PlotMetricsEx", CF_TEXT);
  if (data == nullptr) return;
  DWORD length = 0;
  const char *bytes = reinterpret_cast<const char *>(DdeAccessData(data, &length));
  ReadMetricsText(bytes, length, record);
  DdeUnaccessData(data);
  DdeFreeDataHandle(data);
}

extern "C" {

KORVEXLIB_API int Korvex_Command(int document, const char *commands) {
  if (commands == nullptr) {
    ReportError("In Korvex_Command, the command string is NULL");
    return 0;
  }
  // The plotter takes a command text of at most this many bytes, its NUL included.
  constexpr size_t kLongestCommandText = 32768;
  if (const size_t bytes = std::strlen(commands) + 1; bytes > kLongestCommandText) {
    ReportError(
        FormatMessageText("In Korvex_Command, the command string of %zu bytes is longer than the %zu the "
                          "plotter takes",
                          bytes, kLongestCommandText));
    return 0;
  }
  // A negative number names no document; the commands would run on whichever is active.
  if (document < 0) {
    ReportError(FormatMessageText("In Korvex_Command, invalid document index %d", document));
    return 0;
  }
  if (EnterCall(FormatMessageText("In Korvex_Command, Korvex is currently busy, cannot process %s.", commands)))
    return 0;
  if (UINT error = InitializeDde()) {
    ReportError(FormatMessageText("DdeInitialize returns 0x%08x", error));
    g_Busy = 0;
    return -5;
  }
  g_BringToFront = 0;
  if (Korvex_Start(0, nullptr) == nullptr) return EndCall(-1);
  if (ConnectTopic("XYPlot") == nullptr) {
    ReportError(
        FormatMessageText("In Korvex_Command, DdeConnect failed for topic=XYPlot,\n%s\n"
                          "command string=%s",
                          ConnectErrorText().c_str(), commands));
    return EndCall(-2);
  }
  int result = 0;
  if (document > 0) {
    char activate[32];
    std::snprintf(activate, sizeof activate, "[Activate(%d)]", document);
    result = ExecuteOrSay("Korvex_Command", activate) && ExecuteOrSay("Korvex_Command", commands) ? 1 : 0;
  } else if (ExecuteOrSay("Korvex_Command", commands)) {
    result = RequestDocumentNumber();
  }
  return EndCall(result);
}

KORVEXLIB_API int Korvex_AlwaysActivate(int flag) {
  const int result = Korvex_Command(0, flag ? "[BringToTopAfterPlot(1)]" : "[BringToTopAfterPlot(0)]");
  g_AlwaysActivate = flag ? 1 : 0;
  return result;
}

KORVEXLIB_API int Korvex_Request(int document, const char *item, char *buffer, uint32_t *size) {
  // A buffer of size 0 may be null: the call then only tells the reply's size.
  if (item == nullptr || size == nullptr || (buffer == nullptr && *size != 0)) {
    ReportError("In Korvex_Request, the item, the buffer or its size is missing");
    return -3;
  }
  if (EnterCall(FormatMessageText("In Korvex_Request, Korvex is currently busy, cannot process %s request", item)))
    return 0;
  if (UINT error = InitializeDde()) {
    ReportError(FormatMessageText("In Korvex_Request, DdeInitialize returns 0x%08x", error));
    g_Busy = 0;
    return -5;
  }
  char topic[32] = "System";
  if (document != 0) std::snprintf(topic, sizeof topic, "Doc<%d>", document);
  if (ConnectTopic(topic) == nullptr) {
    ReportError(
        FormatMessageText("In Korvex_Request, DdeConnect failed for topic=%s,\n%s", topic, ConnectErrorText().c_str()));
    return EndCall(-2);
  }
  HDDEDATA data = RequestItem(item, CF_TEXT);
  if (data == nullptr) return EndCall(-4);
  DWORD length = 0;
  const char *text = reinterpret_cast<const char *>(DdeAccessData(data, &length));
  const int result = CopyTextReply(text, length, buffer, size);
  DdeUnaccessData(data);
  DdeFreeDataHandle(data);
  return EndCall(result);
}

KORVEXLIB_API int Korvex_YFromX(int document, int curve, double x, double *y) {
  char commands[96];
  std::snprintf(commands, sizeof commands, "[SelectCurve(%d)][SetX(%g)]", curve, x);
  return RequestValue("Korvex_YFromX", document, commands, "YFromX", y);
}

KORVEXLIB_API int Korvex_ZFromXY(int document, double x, double y, double *z) {
  char commands[96];
  std::snprintf(commands, sizeof commands, "[SetXY(%g,%g)]", x, y);
  return RequestValue("Korvex_ZFromXY", document, commands, "ZFromXY", z);
}

KORVEXLIB_API int Korvex_GetPlotMetrics(int document, KORVEX_METRICS *metrics) {
  if (EnterCall("In Korvex_GetPlotMetrics, Korvex is currently busy.")) return 0;
  if (document <= 0) {
    ReportError(FormatMessageText("In Korvex_GetPlotMetrics, invalid document index %d", document));
    g_Busy = 0;
    return -6;
  }
  if (metrics == nullptr) {
    ReportError("In Korvex_GetPlotMetrics, invalid KORVEX_METRICS structure");
    g_Busy = 0;
    return -7;
  }
  if (UINT error = InitializeDde()) {
    ReportError(FormatMessageText("In Korvex_GetPlotMetrics, DdeInitialize returns 0x%08x", error));
    g_Busy = 0;
    return -5;
  }
  char topic[32];
  std::snprintf(topic, sizeof topic, "Doc<%d>", document);
  if (ConnectTopic(topic) == nullptr) {
    ReportError(FormatMessageText("In Korvex_GetPlotMetrics, DdeConnect failed for topic=%s,\n%s", topic,
                                  ConnectErrorText().c_str()));
    return EndCall(-2);
  }
  if (metrics->Size == 120) {
    RequestBinaryMetrics(metrics);
  } else {
    ParseMetricsReply(metrics);
  }
  return EndCall(1);
}

}  // extern "C"
