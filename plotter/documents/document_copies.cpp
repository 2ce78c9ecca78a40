/*
 * Gives one thread private copies of documents: the constructor copies their records, a Reading
 * points the thread at the set, and kv_Document then asks kv_ReadCopies before the table.
 */
#include "documents/document_copies.h"

#include "documents/document_table.h"
#include "documents/drawing_settings.h"

inline namespace kv_documents {

namespace {

thread_local const DocumentCopies *t_ReadCopies = nullptr;

}  // namespace

DocumentCopies::DocumentCopies(const std::vector<int> &documents) {
  // kv_Document looks at the calling thread's copies first, so a set made while a Reading lives
  // copies from that Reading's set.
  for (const int n : documents)
    if (const PlotDocument *doc = kv_Document(n); doc != nullptr && copies_[n] == nullptr) {
      copies_[n] = std::make_unique<PlotDocument>();
      kv_CopyRecord(*copies_[n], *doc);
      copies_[n]->Drawn.Boxes = nullptr;  // the document's own boxes are not the copy's
      copies_[n]->Palette = kv_HandleId(kv_CopyPalette(kv_HandleFrom<HPALETTE>(doc->Palette)));
    }
}

DocumentCopies::~DocumentCopies() {
  for (const std::unique_ptr<PlotDocument> &copy : copies_)
    if (copy != nullptr && copy->Palette != 0) DeleteObject(kv_HandleFrom<HGDIOBJ>(copy->Palette));
}

PlotDocument *DocumentCopies::Copy(int n) const { return n >= 1 && n <= kMaxDocuments ? copies_[n].get() : nullptr; }

// Readings may nest, and must end in reverse order, because each puts back the pointer it found.
DocumentCopies::Reading::Reading(const DocumentCopies &copies) : before_(t_ReadCopies) { t_ReadCopies = &copies; }

DocumentCopies::Reading::~Reading() { t_ReadCopies = before_; }

const DocumentCopies *kv_ReadCopies() { return t_ReadCopies; }

}  // namespace kv_documents
