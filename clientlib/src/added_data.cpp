// Points added to existing documents over a kept conversation, and border polygons.
#include <cstdint>

#include "library_state.h"
#include "plot_refusals.h"

namespace {

UINT g_AddDataFormat = 0, g_AddData8Format = 0, g_BordersFormat = 0;

// Values per point of DataType (x given or not); 0 for a type that takes no added points.
int ValuesPerPoint(int type, bool with_x) {
  switch (type) {
    case 0: return with_x ? 2 : 1;
    case 6: return 1;
    case 4:
    case 7: return 3;
    case 8:
    case 9: return 4;
    default: return 0;
  }
}

// One poke of added points: the header and the values (X then Y when x is given).
struct AddedRecord {
  int32_t header[4];
  const void *x, *values;
  uint64_t value_bytes;
  UINT format;
};

// Pokes the record on the kept conversation; 0 when accepted, else DdeGetLastError. answer: the program's answer word.
UINT PokeRecord(const AddedRecord &r, DWORD &answer) {
  HDDEDATA handle = DdeCreateDataHandle(g_Instance, nullptr, static_cast<DWORD>(16 + r.value_bytes), 0, g_KeptItem,
                                        r.format, HDATA_APPOWNED);
  AddPieces(handle, r.header, sizeof r.header, 0);
  if (r.header[1] == 0 && r.x != nullptr) {
    AddPieces(handle, r.x, r.value_bytes / 2, 16);
    AddPieces(handle, r.values, r.value_bytes / 2, 16 + r.value_bytes / 2);
  } else {
    AddPieces(handle, r.values, r.value_bytes, 16);
  }
  const bool poked = Transact(reinterpret_cast<LPBYTE>(handle), static_cast<DWORD>(-1), g_Conversation, g_KeptItem,
                              r.format, XTYP_POKE, &answer) != nullptr;
  const UINT error = poked ? 0 : DdeGetLastError(g_Instance);
  DdeFreeDataHandle(handle);
  return poked || error != 0 ? error : DMLERR_NOTPROCESSED;
}

// Reports a point count whose values cannot be sent and ends the call with -3.
int RefuseCount(const char *name, int count) {
  ReportError(FormatMessageText("Bad NumPoints in %s (%d)", name, count));
  return g_Busy = 0, -3;
}

// The kept conversation with "XYPlot", connected again.
HCONV ConnectKept() { return g_Conversation = OpenConversationOn(g_KeptService, g_KeptTopic); }

int AddData(const char *name, int document, int type, int count, int curve, const void *x, const void *values,
            uint32_t element) {
  if (EnterCall(FormatMessageText("In %s, Korvex is currently busy.", name))) return 0;
  // Values that could not be sent at all are refused before anything is started or reached.
  if (count < 1) return RefuseCount(name, count);
  if (values == nullptr) {
    ReportError(FormatMessageText("In %s, the values are NULL", name));
    return g_Busy = 0, -3;
  }
  g_BringToFront = 0;
  if (Korvex_Start(0, nullptr) == nullptr) return g_Busy = 0, -1;
  if (element == 4 && document <= 0) return g_Busy = 0, -4;
  if (UINT error = InitializeDde()) {
    ReportError(FormatMessageText("In Korvex_AddData, DdeInitialize returns 0x%08x", error));
    return g_Busy = 0, -5;
  }
  UINT &format = element == 4 ? g_AddDataFormat : g_AddData8Format;
  if (format == 0) format = RegisterClipboardFormatA(element == 4 ? "KORVEXADDDATA" : "KORVEXADDDATA8");
  if (!g_KeptItem) g_KeptItem = DdeCreateStringHandleA(g_Instance, "Data", CP_WINANSI);
  if (!g_KeptService) g_KeptService = DdeCreateStringHandleA(g_Instance, "KORVEX", CP_WINANSI);
  if (!g_KeptTopic) g_KeptTopic = DdeCreateStringHandleA(g_Instance, "XYPlot", CP_WINANSI);
  if (g_Conversation == nullptr) {
    if (ConnectKept() == nullptr) {
      ReportError(FormatMessageText("In %s, DdeConnect failed, %s", name, ConnectErrorText().c_str()));
      return g_Busy = 0, -2;
    }
  }
  const int per_point = ValuesPerPoint(type, x != nullptr);
  if (per_point == 0) {
    ReportError(FormatMessageText("Bad DataType in Korvex_AddData (%d)", type));
    return g_Busy = 0, -3;
  }
  const uint64_t value_bytes = static_cast<uint64_t>(count) * per_point * element;
  if (value_bytes > 0x7FFFFFFFu) return RefuseCount(name, count);
  const AddedRecord record{{document, type, curve, count}, x, values, value_bytes, format};
  DWORD answer = 0;
  UINT error = PokeRecord(record, answer);
  // A conversation whose server is gone (ended or started anew) is connected again once for this record.
  if (error != 0 && error != DMLERR_NOTPROCESSED && error != DMLERR_BUSY && error != DMLERR_POKEACKTIMEOUT) {
    DdeDisconnect(g_Conversation);
    if (ConnectKept() != nullptr) error = PokeRecord(record, answer);
  }
  if (error == 0) ReportScaleReplacement(name, answer);
  g_Busy = 0;
  return error == 0 ? 1 : -static_cast<int>(error);
}

}  // namespace

extern "C" {

KORVEXLIB_API int Korvex_AddData(int document, int DataType, int NumPoints, int curve, float *x, float *values) {
  return AddData("Korvex_AddData", document, DataType, NumPoints, curve, x, values, 4);
}

KORVEXLIB_API int Korvex_AddData8(int document, int DataType, int NumPoints, int curve, double *x, double *values) {
  return AddData("Korvex_AddData8", document, DataType, NumPoints, curve, x, values, 8);
}

KORVEXLIB_API int Korvex_Disconnect(void) { return EndConversation(); }

KORVEXLIB_API int Korvex_3DBorder(int document, int count, double *pairs) {
  if (EnterCall("In Korvex_3DBorder, Korvex is currently busy.")) return 0;
  if (count < 0 || count > (0x7FFFFFFF - 8) / 16 || (count > 0 && pairs == nullptr)) {
    ReportError(FormatMessageText("In Korvex_3DBorder, bad count %d or no pairs", count));
    return g_Busy = 0, -3;
  }
  if (UINT error = InitializeDde()) {
    ReportError(FormatMessageText("In Korvex_3DBorder, DdeInitialize returns 0x%08x", error));
    return g_Busy = 0, -5;
  }
  g_BringToFront = 0;
  if (Korvex_Start(0, nullptr) == nullptr) return EndCall(-1);
  if (g_BordersFormat == 0) g_BordersFormat = RegisterClipboardFormatA("KORVEXBORDERS");
  if (ConnectTopic("XYPlot") == nullptr) {
    ReportError(FormatMessageText("In Korvex_3DBorder, DdeConnect failed, %s", ConnectErrorText().c_str()));
    return EndCall(-2);
  }
  HSZ item = DdeCreateStringHandleA(g_Instance, "Data", CP_WINANSI);
  const uint64_t bytes = static_cast<uint64_t>(count) * 16;
  HDDEDATA handle =
      DdeCreateDataHandle(g_Instance, nullptr, static_cast<DWORD>(8 + bytes), 0, item, g_BordersFormat, HDATA_APPOWNED);
  const int32_t header[2] = {document, count};
  AddPieces(handle, header, sizeof header, 0);
  AddPieces(handle, pairs, bytes, 8);
  const bool poked = Transact(reinterpret_cast<LPBYTE>(handle), static_cast<DWORD>(-1), g_Conversation, item,
                              g_BordersFormat, XTYP_POKE) != nullptr;
  DdeFreeDataHandle(handle);
  if (!poked) ReportError(FormatMessageText("In Korvex_3DBorder, DdeGetLastError=0x%08x", DdeGetLastError(g_Instance)));
  DdeFreeStringHandle(g_Instance, item);
  return EndCall(poked ? 1 : 0);
}

}  // extern "C"
