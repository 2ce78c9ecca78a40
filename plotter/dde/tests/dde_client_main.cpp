// The second process of the DDE server tests: a DDE client of the service "KORVEX".
//   kv_dde_client <out-file> <topic> <action>...
// connects to the topic and runs each action on the one conversation, in order:
//   x:<text>   executes the text (its NUL sent with it)
//   p:<text>   pokes the text as CF_TEXT on item "Data"
//   t:<file>   pokes the file's bytes as CF_TEXT on item "Data"
//   h:<file>   pokes the file's bytes in the registered format "HTML" on item "Data"
//   s:<fifo>   writes one byte to the named pipe (a sign to the test that the next action is about to be sent)
// and writes one line per action to out-file: the transaction's result word as 0x%04X, "signalled" for a sign
// given. A refused connection writes "no conversation" instead. Exit code 0 once the lines are written, 1 on bad arguments.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include <winport.h>

namespace {

HDDEDATA CALLBACK Silent(UINT, UINT, HCONV, HSZ, HSZ, HDDEDATA, ULONG_PTR, ULONG_PTR) { return nullptr; }

std::string FileBytes(const char *path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

}  // namespace

int main(int argc, char **argv) {
  winport_set_log_fd(-1);
  if (argc < 4) return 1;
  FILE *out = std::fopen(argv[1], "w");
  if (out == nullptr) return 1;
  DWORD inst = 0;
  if (DdeInitializeA(&inst, Silent, APPCMD_CLIENTONLY, 0) != DMLERR_NO_ERROR) return 1;
  HCONV conv = DdeConnect(inst, DdeCreateStringHandleA(inst, "KORVEX", CP_WINANSI),
                          DdeCreateStringHandleA(inst, argv[2], CP_WINANSI), nullptr);
  if (conv == nullptr) {
    std::fputs("no conversation\n", out);
  } else {
    HSZ data_item = DdeCreateStringHandleA(inst, "Data", CP_WINANSI);
    for (int i = 3; i < argc; ++i) {
      const char kind = argv[i][0];
      if (kind == 's') {
        std::ofstream sign(argv[i] + 2, std::ios::binary);
        sign.put('s');
        sign.close();
        std::fputs(sign ? "signalled\n" : "no sign\n", out);
        continue;
      }
      const bool poke = kind == 'p' || kind == 't' || kind == 'h';
      std::string text = kind == 't' || kind == 'h' ? FileBytes(argv[i] + 2) : std::string(argv[i] + 2);
      const UINT format = kind == 'h' ? RegisterClipboardFormatA("HTML") : CF_TEXT;
      DWORD result = 0;
      DdeClientTransaction(reinterpret_cast<LPBYTE>(text.data()), static_cast<DWORD>(text.size() + 1), conv,
                           poke ? data_item : nullptr, format, poke ? XTYP_POKE : XTYP_EXECUTE, 10000, &result);
      std::fprintf(out, "0x%04X\n", static_cast<unsigned>(result & 0xFFFF));
    }
    DdeDisconnect(conv);
  }
  std::fclose(out);
  DdeUninitialize(inst);
  return 0;
}
