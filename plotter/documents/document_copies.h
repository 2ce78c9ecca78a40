// Copies of documents read in place of the table's records on one thread: a print drawn beside the message loop
// reads and changes its copies while the loop serves the documents themselves.
#ifndef KORVEX_DOCUMENTS_DOCUMENT_COPIES_H
#define KORVEX_DOCUMENTS_DOCUMENT_COPIES_H

#include <memory>
#include <vector>

#include "documents/plot_document.h"

inline namespace kv_documents {

class DocumentCopies {
 public:
  // Copies of the documents of those numbers (each once; numbers of no document are left out), made where the
  // documents are served. A copy shares its document's data blocks, which the document keeps while it is held, and
  // has a palette of its own with its document's colours (deleted with it), which the loop may delete meanwhile.
  explicit DocumentCopies(const std::vector<int> &documents);
  ~DocumentCopies();
  DocumentCopies(const DocumentCopies &) = delete;
  DocumentCopies &operator=(const DocumentCopies &) = delete;

  // The copy of document n, or nullptr.
  PlotDocument *Copy(int n) const;

  // While it lives, kv_Document on the thread that made it gives the copies, and nullptr for any other number.
  class Reading {
   public:
    explicit Reading(const DocumentCopies &copies);
    ~Reading();
    Reading(const Reading &) = delete;
    Reading &operator=(const Reading &) = delete;

   private:
    const DocumentCopies *before_;
  };

 private:
  std::unique_ptr<PlotDocument> copies_[kMaxDocuments + 1];
};

// The copies the calling thread reads in place of the table, or nullptr.
const DocumentCopies *kv_ReadCopies();

}  // namespace kv_documents

#endif
