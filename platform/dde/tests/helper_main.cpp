// The second process of the DDE tests.
//   server <service>          registers <service> and serves until WM_QUIT (the "Quit" execute):
//     connect        accepts every topic but "Refuse"; a wild connect lists the pairs (service, "Alpha") and
//                    (service, "Beta"), or only the topic it names
//     execute        "busy" -> DDE_FBUSY, "refuse" -> 0, "hang <ms>" sleeps without serving then acknowledges,
//                    "post <item>" posts an advise notice for the item, "die" kills the process, "Quit" ends the
//                    loop, "lock" disables and enables the server's window "DdeHelperFrame" again, "hide" hides it,
//                    "modal <ms>" keeps it disabled for a loop of <ms>; anything else is acknowledged and kept as
//                    the last execute
//     poke           kept per item and format; item "Busy" -> DDE_FBUSY
//     request        a kept poke of the item and format; "LastExecute", "ConfirmedTopic", "Disconnects",
//                    "AdviseRequests" in CF_TEXT; "Picture" in CF_BITMAP: a new 3 x 2 bitmap (pixel (x, y) =
//                    0x010000 * x + 0x000100 * y + 0x42), "LargePicture" the same at 1000 x 600 (x and y taken
//                    modulo 256); "PictureDeleted": "1" when the last picture sent is gone;
//                    "Drawing" in CF_ENHMETAFILE and CF_METAFILEPICT: a red rectangle (10, 10)-(40, 30), the picture
//                    1000 x 500 in MM_ANISOTROPIC; "DrawingDeleted": "1" when both last drawings sent are gone
//     advise         loops on every item but "NoLoop"; the data of a notice is "tick <n>"
//   client <service> <topic>  connects, executes "hello", then sleeps without a loop until killed
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "winport.h"

namespace {

DWORD g_inst = 0;
HWND g_frame = nullptr;
HSZ g_service = nullptr;
std::string g_lastExecute;
std::string g_confirmedTopic;
int g_disconnects = 0;
int g_adviseRequests = 0;
HBITMAP g_lastPicture = nullptr;
HENHMETAFILE g_lastEnhDrawing = nullptr;
HGLOBAL g_lastPictDrawing = nullptr;
std::map<std::pair<std::string, UINT>, std::vector<BYTE>> g_pokes;

std::string nameOf(HSZ h) {
  char buf[256] = "";
  DdeQueryStringA(g_inst, h, buf, sizeof buf, CP_WINANSI);
  return buf;
}

HDDEDATA textReply(const std::string &text, HSZ item) {
  return DdeCreateDataHandle(g_inst, reinterpret_cast<LPBYTE>(const_cast<char *>(text.c_str())),
                             static_cast<DWORD>(text.size() + 1), 0, item, CF_TEXT, 0);
}

HDDEDATA flag(UINT word) { return reinterpret_cast<HDDEDATA>(static_cast<uintptr_t>(word)); }

HDDEDATA wildPairs(HSZ topic) {
  std::vector<HSZPAIR> pairs;
  HSZ alpha = DdeCreateStringHandleA(g_inst, "Alpha", CP_WINANSI);
  HSZ beta = DdeCreateStringHandleA(g_inst, "Beta", CP_WINANSI);
  for (HSZ t : {alpha, beta})
    if (!topic || DdeCmpStringHandles(topic, t) == 0) pairs.push_back(HSZPAIR{g_service, t});
  if (pairs.empty()) return nullptr;
  pairs.push_back(HSZPAIR{nullptr, nullptr});
  return DdeCreateDataHandle(g_inst, reinterpret_cast<LPBYTE>(pairs.data()),
                             static_cast<DWORD>(pairs.size() * sizeof(HSZPAIR)), 0, nullptr, 0, 0);
}

HDDEDATA picture(HSZ item, int width, int height) {
  std::vector<uint32_t> pixels(size_t(width) * height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      pixels[size_t(y) * width + x] = 0x010000u * (x & 0xFF) + 0x000100u * (y & 0xFF) + 0x42;
  g_lastPicture = CreateBitmap(width, height, 1, 32, pixels.data());
  uint32_t handle = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(g_lastPicture));
  return DdeCreateDataHandle(g_inst, reinterpret_cast<LPBYTE>(&handle), sizeof handle, 0, item, CF_BITMAP, 0);
}

template <class Dc>
void drawRedRectangle(Dc dc) {
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  HGDIOBJ old = SelectObject(dc, red);
  SelectObject(dc, GetStockObject(NULL_PEN));
  Rectangle(dc, 10, 10, 40, 30);
  SelectObject(dc, old);
  DeleteObject(red);
}

HDDEDATA drawing(UINT fmt, HSZ item) {
  uint32_t handle = 0;
  if (fmt == CF_ENHMETAFILE) {
    HDC dc = CreateEnhMetaFileA(nullptr, nullptr, nullptr, nullptr);
    drawRedRectangle(dc);
    g_lastEnhDrawing = CloseEnhMetaFile(dc);
    handle = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(g_lastEnhDrawing));
  } else {
    HDC dc = CreateMetaFileA(nullptr);
    drawRedRectangle(dc);
    HMETAFILE mf = CloseMetaFile(dc);
    g_lastPictDrawing = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT | GMEM_DDESHARE, sizeof(METAFILEPICT));
    auto *pict = static_cast<METAFILEPICT *>(GlobalLock(g_lastPictDrawing));
    *pict = METAFILEPICT{MM_ANISOTROPIC, 1000, 500, HandleToUlong(mf)};
    GlobalUnlock(g_lastPictDrawing);
    handle = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(g_lastPictDrawing));
  }
  return DdeCreateDataHandle(g_inst, reinterpret_cast<LPBYTE>(&handle), sizeof handle, 0, item, fmt, 0);
}

// Disables the window while a nested loop runs for `ms`, as a modal dialog box does.
void modalLoop(UINT ms) {
  EnableWindow(g_frame, FALSE);
  const UINT_PTR timer = SetTimer(nullptr, 0, ms, nullptr);
  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0 && !(msg.message == WM_TIMER && msg.wParam == timer))
    DispatchMessageA(&msg);
  KillTimer(nullptr, timer);
  EnableWindow(g_frame, TRUE);
}

HDDEDATA execute(HSZ topic, HDDEDATA data) {
  DWORD size = 0;
  const char *bytes = reinterpret_cast<const char *>(DdeAccessData(data, &size));
  const std::string text(bytes, strnlen(bytes, size));
  DdeUnaccessData(data);
  int ms = 0;
  char item[64];
  if (text == "busy") return flag(DDE_FBUSY);
  if (text == "refuse") return flag(0);
  if (text == "die") raise(SIGKILL);
  if (text == "Quit") PostQuitMessage(0);
  if (std::sscanf(text.c_str(), "hang %d", &ms) == 1) Sleep(static_cast<DWORD>(ms));
  if (std::sscanf(text.c_str(), "modal %d", &ms) == 1) modalLoop(static_cast<UINT>(ms));
  if (text == "lock") {
    EnableWindow(g_frame, FALSE);
    EnableWindow(g_frame, TRUE);
  }
  if (text == "hide") ShowWindow(g_frame, SW_HIDE);
  if (std::sscanf(text.c_str(), "post %63s", item) == 1) {
    HSZ h = DdeCreateStringHandleA(g_inst, item, CP_WINANSI);
    DdePostAdvise(g_inst, topic, h);
    DdeFreeStringHandle(g_inst, h);
  }
  g_lastExecute = text;
  return flag(DDE_FACK);
}

HDDEDATA request(UINT fmt, HSZ item) {
  const std::string name = nameOf(item);
  if (fmt == CF_BITMAP && name == "Picture") return picture(item, 3, 2);
  if (fmt == CF_BITMAP && name == "LargePicture") return picture(item, 1000, 600);
  if (fmt == CF_TEXT && name == "PictureDeleted") return textReply(GetObjectType(g_lastPicture) ? "0" : "1", item);
  if ((fmt == CF_ENHMETAFILE || fmt == CF_METAFILEPICT) && name == "Drawing") return drawing(fmt, item);
  if (fmt == CF_TEXT && name == "DrawingDeleted")
    return textReply(GetObjectType(g_lastEnhDrawing) || GlobalSize(g_lastPictDrawing) ? "0" : "1", item);
  if (fmt == CF_TEXT && name == "LastExecute") return textReply(g_lastExecute, item);
  if (fmt == CF_TEXT && name == "ConfirmedTopic") return textReply(g_confirmedTopic, item);
  if (fmt == CF_TEXT && name == "Disconnects") return textReply(std::to_string(g_disconnects), item);
  if (fmt == CF_TEXT && name == "AdviseRequests") return textReply(std::to_string(g_adviseRequests), item);
  auto it = g_pokes.find({name, fmt});
  if (it == g_pokes.end()) return nullptr;
  return DdeCreateDataHandle(g_inst, it->second.data(), static_cast<DWORD>(it->second.size()), 0, item, fmt, 0);
}

HDDEDATA CALLBACK serverCallback(UINT type, UINT fmt, HCONV, HSZ hsz1, HSZ hsz2, HDDEDATA data, ULONG_PTR, ULONG_PTR) {
  switch (type) {
    case XTYP_CONNECT: return flag(nameOf(hsz1) != "Refuse");
    case XTYP_WILDCONNECT: return wildPairs(hsz1);
    case XTYP_CONNECT_CONFIRM: g_confirmedTopic = nameOf(hsz1); return nullptr;
    case XTYP_DISCONNECT: ++g_disconnects; return nullptr;
    case XTYP_EXECUTE: return execute(hsz1, data);
    case XTYP_POKE: {
      if (nameOf(hsz2) == "Busy") return flag(DDE_FBUSY);
      DWORD size = 0;
      const BYTE *bytes = DdeAccessData(data, &size);
      g_pokes[{nameOf(hsz2), fmt}].assign(bytes, bytes + size);
      return flag(DDE_FACK);
    }
    case XTYP_REQUEST: return request(fmt, hsz2);
    case XTYP_ADVSTART: return flag(nameOf(hsz2) != "NoLoop");
    case XTYP_ADVREQ: return textReply("tick " + std::to_string(++g_adviseRequests), hsz2);
    default: return nullptr;
  }
}

int runServer(const char *service) {
  if (DdeInitializeA(&g_inst, serverCallback, CBF_SKIP_REGISTRATIONS | CBF_SKIP_UNREGISTRATIONS, 0)) return 2;
  g_service = DdeCreateStringHandleA(g_inst, service, CP_WINANSI);
  if (!DdeNameService(g_inst, g_service, nullptr, DNS_REGISTER)) return 3;
  WNDCLASSA wc{};
  wc.lpfnWndProc = DefWindowProcA;
  wc.lpszClassName = "DdeHelperFrame";
  RegisterClassA(&wc);
  g_frame = CreateWindowExA(0, "DdeHelperFrame", "Helper", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100, nullptr,
                            nullptr, nullptr, nullptr);
  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  DdeUninitialize(g_inst);
  return 0;
}

HDDEDATA CALLBACK clientCallback(UINT, UINT, HCONV, HSZ, HSZ, HDDEDATA, ULONG_PTR, ULONG_PTR) { return nullptr; }

int runClient(const char *service, const char *topic) {
  if (DdeInitializeA(&g_inst, clientCallback, APPCMD_CLIENTONLY, 0)) return 2;
  HCONV conv = DdeConnect(g_inst, DdeCreateStringHandleA(g_inst, service, CP_WINANSI),
                          DdeCreateStringHandleA(g_inst, topic, CP_WINANSI), nullptr);
  char hello[] = "hello";
  if (!conv || !DdeClientTransaction(reinterpret_cast<LPBYTE>(hello), sizeof hello, conv, nullptr, CF_TEXT,
                                     XTYP_EXECUTE, 10000, nullptr))
    return 3;
  sleep(60);
  return 0;
}

}  // namespace

int main(int argc, char **argv) {
  winport_set_log_fd(-1);
  if (argc == 3 && std::strcmp(argv[1], "server") == 0) return runServer(argv[2]);
  if (argc == 4 && std::strcmp(argv[1], "client") == 0) return runClient(argv[2], argv[3]);
  return 1;
}
