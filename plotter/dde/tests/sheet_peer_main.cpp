// A small DDE spreadsheet of the hot-link tests, in a process of its own:
//   kv_sheet_peer <service> <ready-file> <first-table-file> <second-table-file>
// serves topic "Book1" (also to a connect with any topic), item "R1C1:R3C3" in CF_TEXT (no other item, no other
// format). When an advise loop starts it
// waits 300 ms, takes the second table and posts the change. It writes ready-file once its service is registered
// and ends when the conversation of its advise loop ends, or after 20 seconds.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include <winport.h>

namespace {

DWORD g_Instance = 0;
std::string g_Table;
HSZ g_Service = nullptr;
HSZ g_Topic = nullptr;
HSZ g_Item = nullptr;
bool g_Advising = false;
bool g_Ended = false;

std::string FileBytes(const char *path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

HDDEDATA CALLBACK Serve(UINT type, UINT format, HCONV, HSZ topic, HSZ item, HDDEDATA, ULONG_PTR, ULONG_PTR) {
  switch (type) {
    case XTYP_WILDCONNECT: {
      if (topic != nullptr && DdeCmpStringHandles(topic, g_Topic) != 0) return nullptr;
      HSZPAIR pairs[2] = {{g_Service, g_Topic}, {nullptr, nullptr}};
      return DdeCreateDataHandle(g_Instance, reinterpret_cast<LPBYTE>(pairs), sizeof pairs, 0, nullptr, 0, 0);
    }
    case XTYP_CONNECT:
      return reinterpret_cast<HDDEDATA>(static_cast<uintptr_t>(DdeCmpStringHandles(topic, g_Topic) == 0));
    case XTYP_REQUEST:
    case XTYP_ADVREQ:
      if (format != CF_TEXT || DdeCmpStringHandles(item, g_Item) != 0) return nullptr;
      return DdeCreateDataHandle(g_Instance, reinterpret_cast<LPBYTE>(g_Table.data()),
                                 static_cast<DWORD>(g_Table.size() + 1), 0, g_Item, CF_TEXT, 0);
    case XTYP_ADVSTART:
      g_Advising = format == CF_TEXT && DdeCmpStringHandles(item, g_Item) == 0;
      return reinterpret_cast<HDDEDATA>(static_cast<uintptr_t>(g_Advising));
    case XTYP_DISCONNECT: g_Ended = g_Ended || g_Advising; return nullptr;
    default: return nullptr;
  }
}

}  // namespace

int main(int argc, char **argv) {
  winport_set_log_fd(-1);
  if (argc < 5) return 1;
  g_Table = FileBytes(argv[3]);
  const std::string second = FileBytes(argv[4]);
  if (DdeInitializeA(&g_Instance, Serve, 0, 0) != DMLERR_NO_ERROR) return 1;
  HSZ service = g_Service = DdeCreateStringHandleA(g_Instance, argv[1], CP_WINANSI);
  g_Topic = DdeCreateStringHandleA(g_Instance, "Book1", CP_WINANSI);
  g_Item = DdeCreateStringHandleA(g_Instance, "R1C1:R3C3", CP_WINANSI);
  if (DdeNameService(g_Instance, service, nullptr, DNS_REGISTER) == nullptr) return 1;
  std::ofstream(argv[2]) << "ready\n";
  const DWORD start = GetTickCount();
  DWORD advise_start = 0;
  bool changed = false;
  while (!g_Ended && GetTickCount() - start < 20000) {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    if (g_Advising && advise_start == 0) advise_start = GetTickCount();
    if (advise_start != 0 && !changed && GetTickCount() - advise_start >= 300) {
      g_Table = second;
      changed = true;
      DdePostAdvise(g_Instance, g_Topic, g_Item);
    }
    Sleep(1);
  }
  DdeNameService(g_Instance, service, nullptr, DNS_UNREGISTER);
  DdeUninitialize(g_Instance);
  return 0;
}
