// Plot calls: build the plot record, poke it on "XYPlot", then ask for the new document or its picture.
#include <string>
#include <vector>

#include "library_state.h"
#include "plot_conversation.h"
#include "plot_record_builder.h"
#include "plot_refusals.h"
#include "reply_text.h"

namespace {

enum class Arrays { kFloat, kDouble, kDoublePointers };

// Records interleaved from the columns, added a chunk of records at a time.
uint64_t AddInterleaved(HDDEDATA handle, const PlotValues::Interleaved &set, uint64_t offset) {
  constexpr uint64_t kChunkRecords = 4096;
  const size_t width = set.columns.size();
  std::vector<double> chunk(kChunkRecords * width);
  for (uint64_t first = 0; first < set.records; first += kChunkRecords) {
    const uint64_t count = std::min(kChunkRecords, set.records - first);
    for (uint64_t r = 0; r < count; ++r)
      for (size_t c = 0; c < width; ++c) chunk[r * width + c] = set.columns[c][first + r];
    offset = AddPieces(handle, chunk.data(), count * width * sizeof(double), offset);
  }
  return offset;
}

// True when every array the values are read from is given.
bool ArraysGiven(const PlotValues &values) {
  for (const ValueRun &run : values.runs)
    if (run.data == nullptr) return false;
  for (const PlotValues::Interleaved &set : values.interleaved)
    for (const double *column : set.columns)
      if (column == nullptr && set.records > 0) return false;
  return true;
}

// The checks of a plot call's arguments, made before the program is started or reached; 0, or the call's error
// code after its message.
int CheckPlotArguments(const char *name, KorvexPlotHeader *header, const void *x, const void *y, Arrays arrays,
                       PlotValues &values) {
  if (header == nullptr) {
    ReportError(FormatMessageText("In %s, the Korvex structure is NULL", name));
    return -3;
  }
  if (HeaderSize(header->Version) == 0) {
    ReportError(FormatMessageText("Bad Korvex->Version (=%d)", header->Version));
    return -4;
  }
  const int format = header->DataFormat;
  const bool x_read = format >= 0 && format <= 3;
  if (y == nullptr || (x_read && x == nullptr)) {
    ReportError(FormatMessageText("In %s, a data array is NULL", name));
    return -3;
  }
  if (arrays != Arrays::kDoublePointers) {
    if (format >= 0 && format <= 2 &&
        static_cast<uint32_t>(header->MaxCurves) < static_cast<uint32_t>(header->NumCurves)) {
      ReportError(
          FormatMessageText("The MaxCurves value (%d) must be greater than or equal to the NumCurves value "
                            "(%d) for XY plots.",
                            header->MaxCurves, header->NumCurves));
      return -6;
    }
    if (format == 3) {
      const bool same = arrays == Arrays::kFloat
                            ? (static_cast<const float *>(x)[0] == static_cast<const float *>(x)[2] ||
                               static_cast<const float *>(x)[1] == static_cast<const float *>(x)[3])
                            : (static_cast<const double *>(x)[0] == static_cast<const double *>(x)[2] ||
                               static_cast<const double *>(x)[1] == static_cast<const double *>(x)[3]);
      if (same) {
        ReportError("Illegal extents values. Xlo=Xhi and/or Ylo=Yhi");
        return -7;
      }
    }
  }
  bool bad_counts = false;
  const bool known = arrays == Arrays::kDoublePointers
                         ? PointerValues(header, static_cast<double **>(const_cast<void *>(x)),
                                         static_cast<double **>(const_cast<void *>(y)), values, &bad_counts)
                         : ContiguousValues(header, x, y, arrays == Arrays::kFloat ? 4 : 8, values, &bad_counts);
  if (!known) {
    if (bad_counts) {
      ReportError(FormatMessageText("Bad curve or point counts in Korvex structure (%d curves)", header->NumCurves));
    } else {
      ReportError(FormatMessageText("Bad data type in Korvex structure (%d)", format));
    }
    return -3;
  }
  if (!ArraysGiven(values)) {
    ReportError(FormatMessageText("In %s, a data array is NULL", name));
    return -3;
  }
  return 0;
}

// Finds or starts the program and connects to "XYPlot" (g_Conversation); false when no program was found or started.
// A program that ended meanwhile (the call of another client that had started it ended it) is started again, while
// the call has time: with many clients starting and ending the program at once, the one found next may be ending too.
// A lock held after a refused connection is no reason to stop: the connection is asked again while the program that
// refused holds it, so a holder now is a program another client started since.
bool StartAndConnect(int hidden) {
  constexpr int kStarts = 4;
  for (int start = 1;; ++start) {
    const bool found = Korvex_Start(hidden, nullptr) != nullptr;
    if (found && ConnectTopic("XYPlot") != nullptr) return true;
    if (start == kStarts || g_Editions == 0 || TimeLeft() == 0) return found;
  }
}

// Builds and pokes the record; 1, 0 when the poke failed, or a negative code. The conversation stays open.
int PokePlotRecord(const char *name, KorvexPlotHeader *header, const void *x, const void *y, const char *commands,
                   int hidden, Arrays arrays) {
  PlotValues values;
  if (const int fault = CheckPlotArguments(name, header, x, y, arrays, values)) return fault;
  if (UINT error = InitializeDde()) {
    ReportError(FormatMessageText("DdeInitialize returns 0x%08x", error));
    return -5;
  }
  if (!StartAndConnect(hidden)) return -1;
  const UINT clip_format = RegisterClipboardFormatA(arrays == Arrays::kFloat ? "KORVEX" : "KORVEX8");
  if (g_Conversation == nullptr) {
    ReportError(FormatMessageText("DdeConnect failed for topic=XYPlot,\n%s", ConnectErrorText().c_str()));
    return -2;
  }
  const uint32_t header_size = HeaderSize(header->Version);
  int32_t length = 0;
  const std::string text = CommandText(commands, hidden != 0, &length);
  if (header->Version == 2) {
    reinterpret_cast<KorvexPlotHeader2 *>(header)->CommandLength = length;
  } else {
    header->CommandLength = length;
  }
  const uint64_t total = header_size + values.bytes + text.size();
  HSZ item = DdeCreateStringHandleA(g_Instance, "Data", CP_WINANSI);
  HDDEDATA handle =
      DdeCreateDataHandle(g_Instance, nullptr, static_cast<DWORD>(total), 0, item, clip_format, HDATA_APPOWNED);
  uint64_t offset = AddPieces(handle, header, header_size, 0);
  for (const ValueRun &run : values.runs) offset = AddPieces(handle, run.data, run.bytes, offset);
  for (const PlotValues::Interleaved &set : values.interleaved) offset = AddInterleaved(handle, set, offset);
  AddPieces(handle, text.data(), text.size(), header_size + values.bytes);
  DWORD result = 0;
  const bool poked = Transact(reinterpret_cast<LPBYTE>(handle), static_cast<DWORD>(-1), g_Conversation, item,
                              clip_format, XTYP_POKE, &result) != nullptr;
  const UINT error = poked ? 0 : DdeGetLastError(g_Instance);
  DdeFreeDataHandle(handle);
  DdeFreeStringHandle(g_Instance, item);
  if (poked) {
    ReportScaleReplacement(name, result);
    return 1;
  }
  if (error == DMLERR_NOTPROCESSED && (result & 0xFF) == kResultNoDocumentSlot) {
    ReportError(FormatMessageText("In %s, %s", name, kTooManyDocumentsText));
    return KORVEX_TOO_MANY_DOCUMENTS;
  }
  if (const std::string why = error == DMLERR_NOTPROCESSED ? RefusalText(result & 0xFF) : std::string(); !why.empty()) {
    ReportError(FormatMessageText("In %s, the plot was refused: %s", name, why.c_str()));
    return 0;
  }
  if (error == DMLERR_POKEACKTIMEOUT) {
    ReportError(FormatMessageText("Timeout error, current timeout value=%d msec", g_Timeout));
  } else if (arrays == Arrays::kDouble) {
    ReportError(FormatMessageText("DDEML error, code=0x%08x.", error));
  }
  return 0;
}

int Plot(const char *name, KorvexPlotHeader *header, const void *x, const void *y, const char *commands,
         Arrays arrays) {
  if (EnterCall(FormatMessageText("In %s, Korvex is currently busy.", name))) return 0;
  const int poked = PokePlotRecord(name, header, x, y, commands, 0, arrays);
  return EndCall(poked > 0 ? RequestDocumentNumber() : poked);
}

// The document a hidden plot made is closed afterwards only when the poke made one; a program the library
// started is ended either way.
void FinishHiddenPlot(int poked) { FinishCall(poked > 0 || !g_ServerWasRunning ? 1 : 0); }

int PlotToRect(const char *name, KorvexPlotHeader *header, const void *x, const void *y, const char *commands,
               HWND window, RECT *rect, Arrays arrays) {
  if (rect == nullptr) {
    ReportError(FormatMessageText("In %s, the rectangle is NULL", name));
    return -3;
  }
  StartWaiting();  // the call takes no busy flag, which starts the time-out of the others
  const int poked = PokePlotRecord(name, header, x, y, commands, 1, arrays);
  if (poked > 0) {
    if (HBITMAP bitmap = Korvex_GetHBITMAP(rect->right - rect->left, rect->bottom - rect->top)) {
      HDC dc = GetDC(window);
      DrawBitmapAt(dc, rect->left, rect->top, bitmap);
      ReleaseDC(window, dc);
      DeleteObject(bitmap);
    }
  }
  FinishHiddenPlot(poked);
  return poked;
}

HBITMAP PlotBitmap(const char *name, KorvexPlotHeader *header, const void *x, const void *y, const char *commands,
                   int width, int height, Arrays arrays) {
  if (EnterCall(FormatMessageText("In %s, Korvex is currently busy.", name))) return nullptr;
  const int poked = PokePlotRecord(name, header, x, y, commands, 1, arrays);
  HBITMAP bitmap = poked > 0 ? Korvex_GetHBITMAP(width, height) : nullptr;
  FinishHiddenPlot(poked);
  g_Busy = 0;
  return bitmap;
}

}  // namespace

int RequestDocumentNumber() {
  HDDEDATA data = RequestItem("DocumentNumber", CF_TEXT);
  if (data == nullptr) return 0;
  DWORD size = 0;
  const char *text = reinterpret_cast<const char *>(DdeAccessData(data, &size));
  const int number = ReadDecimalReply(text, size);
  DdeUnaccessData(data);
  DdeFreeDataHandle(data);
  return number;
}

extern "C" {

KORVEXLIB_API int Korvex_Plot(KorvexPlotHeader *header, float *x, float *y, const char *commands) {
  return Plot("Korvex_Plot", header, x, y, commands, Arrays::kFloat);
}

KORVEXLIB_API int Korvex_Plot8(KorvexPlotHeader *header, double *x, double *y, const char *commands) {
  return Plot("Korvex_Plot8", header, x, y, commands, Arrays::kDouble);
}

KORVEXLIB_API int Korvex_Plot8p(KorvexPlotHeader *header, double **x, double **y, const char *commands) {
  return Plot("Korvex_Plot8p", header, x, y, commands, Arrays::kDoublePointers);
}

KORVEXLIB_API int Korvex_PlotToRect(KorvexPlotHeader *header, float *x, float *y, const char *commands, HWND window,
                                    RECT *rect) {
  return PlotToRect("Korvex_PlotToRect", header, x, y, commands, window, rect, Arrays::kFloat);
}

KORVEXLIB_API int Korvex_PlotToRect8(KorvexPlotHeader *header, double *x, double *y, const char *commands, HWND window,
                                     RECT *rect) {
  return PlotToRect("Korvex_PlotToRect8", header, x, y, commands, window, rect, Arrays::kDouble);
}

KORVEXLIB_API HBITMAP Korvex_PlotBitmap(KorvexPlotHeader *header, float *x, float *y, const char *commands, int width,
                                        int height) {
  return PlotBitmap("Korvex_PlotBitmap", header, x, y, commands, width, height, Arrays::kFloat);
}

KORVEXLIB_API HBITMAP Korvex_PlotBitmap8(KorvexPlotHeader *header, double *x, double *y, const char *commands,
                                         int width, int height) {
  return PlotBitmap("Korvex_PlotBitmap8", header, x, y, commands, width, height, Arrays::kDouble);
}

}  // extern "C"
