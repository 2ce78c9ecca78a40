/*
 * Copies a client's polygon from a packed byte record into the document's border block, then
 * brings mesh, extents and window into line with it.
 */
#include "dde/border_poke.h"

#include <cstring>

#include <winport.h>

#include "commands/active_document.h"
#include "commands/conversation_slots.h"
#include "documents/data_blocks.h"
#include "documents/document_table.h"
#include "documents/plot_document.h"
#include "scattered/document_mesh.h"
#include "scattered/mesh_edit.h"
#include "support/document_refresh.h"

inline namespace kv_dde {

uint16_t kv_PokeBorderPoints(const uint8_t *data, uint32_t size) {
  if (data == nullptr || size < 8) return kResultNotDone;
  int32_t document = 0, count = 0;
  std::memcpy(&document, data, 4);
  std::memcpy(&count, data + 4, 4);
  if (document < 1 || document > kMaxDocuments || kv_Document(document) == nullptr) return kResultNotDone;
  // The product is taken in 64 bits so that a large count cannot wrap past the check; 3 points
  // need 8 + 48 = 56 bytes.
  if (count < 0 || size < 8 + 16ull * static_cast<uint64_t>(count)) return kResultNotDone;
  g_ActiveDocument = document;
  PlotDocument &doc = *kv_Document(document);
  if (doc.DocumentKind != kKindScattered) return kResultNotDone;
  const int32_t previous = doc.NumBorderPoints;
  // Set ahead of the allocation, which is handed no count of its own.
  doc.NumBorderPoints = count;
  int result = 0;
  kv_AllocBorderArray(document, result);
  if (result != 0 || (count > 0 && doc.BorderData == nullptr)) {
    doc.NumBorderPoints = 0;  // no count without its block
    return kResultNotDone;
  }
  if (count > 0) std::memcpy(doc.BorderData, data + 8, 16 * static_cast<size_t>(count));
  // The old count decides: replacing or removing a border (count 0) rebuilds the mesh, a first
  // border is applied to the existing mesh, and none before or after leaves it alone.
  if (previous > 0) {
    kv_TriangulateDocument(result, document, 0);
  } else if (count > 0) {
    kv_ApplyMeshBorder(document);
  }
  doc.ExtentsState = 0;
  const HWND window = g_DocumentWindows[document];
  if (window != nullptr && GetParent(window) != nullptr)
    SendMessageA(GetParent(window), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(window), 0);
  kv_RefreshDocument(document);
  return kResultDone;
}

}  // namespace kv_dde
