// Pictures of documents: bitmaps and enhanced metafiles copied into objects the caller owns.
#include <cstdio>

#include "library_state.h"
#include "plot_conversation.h"

namespace {

HBITMAP CopyBitmap(HBITMAP source) {
  if (source == nullptr) {
    ReportError("In CopyBitmap, input hbmp=NULL");
    return nullptr;
  }
  BITMAP description{};
  if (GetObjectA(source, sizeof description, &description) == 0) {
    ReportError("In CopyBitmap, GetObject on input HBITMAP failed");
    return nullptr;
  }
  HDC screen = GetDC(nullptr);
  HBITMAP copy = CreateCompatibleBitmap(screen, description.bmWidth, description.bmHeight);
  if (copy == nullptr) {
    ReportError(FormatMessageText("In CopyBitmap, CreateCompatibleBitmap failed with width=%d, height=%d",
                                  description.bmWidth, description.bmHeight));
    ReleaseDC(nullptr, screen);
    return nullptr;
  }
  HDC from = CreateCompatibleDC(screen);
  HDC to = CreateCompatibleDC(screen);
  HGDIOBJ old_from = SelectObject(from, source);
  HGDIOBJ old_to = SelectObject(to, copy);
  BitBlt(to, 0, 0, description.bmWidth, description.bmHeight, from, 0, 0, SRCCOPY);
  SelectObject(from, old_from);
  SelectObject(to, old_to);
  DeleteDC(from);
  DeleteDC(to);
  ReleaseDC(nullptr, screen);
  return copy;
}

// The bitmap handed to the caller for a received one, which this process owns: a colour bitmap is already what a
// copy would be and is handed over as it is; a black-and-white one is copied into a colour one and deleted.
HBITMAP CallersBitmap(HBITMAP received) {
  BITMAP description{};
  if (GetObjectA(received, sizeof description, &description) != 0 && description.bmBitsPixel == 32) return received;
  HBITMAP copy = CopyBitmap(received);
  DeleteObject(received);
  return copy;
}

// The server's handle at the start of a picture reply.
template <typename Handle>
Handle ReplyHandle(HDDEDATA data) {
  uint32_t value = 0;
  DdeGetData(data, reinterpret_cast<LPBYTE>(&value), sizeof value, 0);
  return reinterpret_cast<Handle>(static_cast<uintptr_t>(value));
}

// Busy check, DDE set-up and the conversation with "Doc<document>" of a picture call; false when it failed
// (reported, the call finished).
bool OpenPictureCall(const char *name, int document, const char *initialize_wording) {
  if (EnterCall(FormatMessageText("In %s, Korvex is currently busy.", name))) return false;
  if (document <= 0) {
    ReportError(FormatMessageText("In %s, DocNum=%d", name, document));
    g_Busy = 0;
    return false;
  }
  if (UINT error = InitializeDde()) {
    ReportError(FormatMessageText("In %s, DdeInitialize %s 0x%08x", name, initialize_wording, error));
    g_Busy = 0;
    return false;
  }
  char topic[32];
  std::snprintf(topic, sizeof topic, "Doc<%d>", document);
  HSZ service = DdeCreateStringHandleA(g_Instance, "KORVEX", CP_WINANSI);
  if (service == nullptr) {
    ReportError(FormatMessageText("In %s, DdeCreateStringHandle failed on service KORVEX\nerror code=0x%08x", name,
                                  DdeGetLastError(g_Instance)));
    EndCall(0);
    return false;
  }
  HSZ topic_name = DdeCreateStringHandleA(g_Instance, topic, CP_WINANSI);
  if (topic_name == nullptr) {
    ReportError(FormatMessageText("In %s, DdeCreateStringHandle failed on topic %s\nerror code=0x%08x", name, topic,
                                  DdeGetLastError(g_Instance)));
    DdeFreeStringHandle(g_Instance, service);
    EndCall(0);
    return false;
  }
  g_Conversation = OpenConversationOn(service, topic_name);
  const UINT error = DdeGetLastError(g_Instance);
  DdeFreeStringHandle(g_Instance, service);
  DdeFreeStringHandle(g_Instance, topic_name);
  if (g_Conversation == nullptr) {
    ReportError(
        FormatMessageText("In %s, DdeConnect failed for topic=%s\n%s", name, topic, ConnectErrorText(error).c_str()));
    EndCall(0);
    return false;
  }
  return true;
}

HBITMAP GetBitmap(const char *name, int document, int width, int height, KORVEX_METRICS *metrics,
                  const char *initialize_wording) {
  // The plotter refuses a negative side and answers with the size set before: the caller is told why.
  if (width < 0 || height < 0)
    ReportError(
        FormatMessageText("In %s, invalid bitmap size %d x %d: the size set before is kept", name, width, height));
  if (!OpenPictureCall(name, document, initialize_wording)) return nullptr;
  HBITMAP bitmap = Korvex_GetHBITMAP(width, height);
  if (metrics != nullptr) {
    if (metrics->Size == 120) {
      RequestBinaryMetrics(metrics);
    } else {
      ParseMetricsReply(metrics);
    }
  }
  EndCall(0);
  return bitmap;
}

}  // namespace

HBITMAP Korvex_GetHBITMAP(int width, int height) {
  char size[64];
  std::snprintf(size, sizeof size, "[SetBitmapDims(%d,%d)]", width, height);
  ExecuteText(size);
  HDDEDATA data = RequestItem("Picture", CF_BITMAP);
  if (data == nullptr) {
    if (DdeGetLastError(g_Instance) == DMLERR_POKEACKTIMEOUT) {
      ReportError(FormatMessageText("Timeout error in Korvex_GetHBITMAP, current timeout value=%d msec", g_Timeout));
    } else {
      ReportError("In Korvex_GetHBITMAP, XTYP_REQUEST returned NULL");
    }
    return nullptr;
  }
  HBITMAP server = ReplyHandle<HBITMAP>(data);
  HBITMAP copy = nullptr;
  if (server == nullptr) {
    ReportError("In Korvex_GetHBITMAP, hbmpTemp==NULL");
  } else {
    copy = CallersBitmap(server);
  }
  DdeFreeDataHandle(data);
  return copy;
}

void DrawBitmapAt(HDC dc, int x, int y, HBITMAP bitmap) {
  HDC memory = CreateCompatibleDC(dc);
  if (memory == nullptr) return;
  HGDIOBJ old = SelectObject(memory, bitmap);
  BITMAP description{};
  GetObjectA(bitmap, sizeof description, &description);
  BitBlt(dc, x, y, description.bmWidth, description.bmHeight, memory, 0, 0, SRCCOPY);
  SelectObject(memory, old);
  DeleteDC(memory);
}

extern "C" {

KORVEXLIB_API HBITMAP Korvex_GetBitmap(int document, int width, int height) {
  return GetBitmap("Korvex_GetBitmap", document, width, height, nullptr, "returned");
}

KORVEXLIB_API HBITMAP Korvex_GetBitmapEx(int document, int width, int height, KORVEX_METRICS *metrics) {
  return GetBitmap("Korvex_GetBitmapEx", document, width, height, metrics, "returns");
}

KORVEXLIB_API HENHMETAFILE Korvex_GetEnhMetaFile(int document, float width, float height) {
  if (!OpenPictureCall("Korvex_GetEnhMetaFile", document, "returns")) return nullptr;
  char size[96];
  std::snprintf(size, sizeof size, "[SetMetafileDims(%g,%g)]", static_cast<double>(width), static_cast<double>(height));
  ExecuteText(size);
  HDDEDATA data = RequestItem("Picture", CF_ENHMETAFILE);
  if (data == nullptr) {
    ReportError("In Korvex_GetEnhMetaFile, XTYP_REQUEST returned NULL");
    EndCall(0);
    return nullptr;
  }
  HENHMETAFILE server = ReplyHandle<HENHMETAFILE>(data);
  HENHMETAFILE copy = nullptr;
  if (server == nullptr) {
    ReportError("In Korvex_GetEnhMetaFile, invalid metafile handle received.");
  } else {
    copy = CopyEnhMetaFileA(server, nullptr);
    DeleteEnhMetaFile(server);
  }
  DdeFreeDataHandle(data);
  EndCall(0);
  return copy;
}

}  // extern "C"
