#include "dde/dde_serving.h"

#include <winport.h>

#include "dde/dde_names.h"
#include "dde/dde_server.h"
#include "documents/document_request.h"
#include "documents/document_table.h"

int kv_ServeDde() {
  kv_RegisterClipboardFormats();
  kv_OpenDocumentSlot(kSlotResetTable, 0);
  if (!kv_StartDdeServer()) return 0;
  if (kv_GetOrCreateDocument() == 0) winport_log("kv_ServeDde: the first document could not be made");
  MSG msg{};
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  kv_StopDdeServer();
  return static_cast<int>(msg.wParam);
}
