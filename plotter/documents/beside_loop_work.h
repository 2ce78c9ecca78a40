// Work on copies of documents done on a thread of its own while the calling thread serves its message loop: a print's
// pages. The thread reads the copies (documents/document_copies.h) and the program's settings, unit preferences and
// drawing settings as they were when the work began, while the loop may change the documents and the settings; the
// documents are held meanwhile (support/loop_hold.h), so conversations on them wait and the others are served.
#ifndef KORVEX_DOCUMENTS_BESIDE_LOOP_WORK_H
#define KORVEX_DOCUMENTS_BESIDE_LOOP_WORK_H

#include <functional>
#include <vector>

#include "documents/document_copies.h"

inline namespace kv_documents {

struct BesideLoopWork {
  const char *thread = "korvex work";                // the thread's name (at most 15 characters)
  std::function<void(const DocumentCopies &)> work;  // on the thread of its own
  std::function<void()> turn;                        // on the calling thread, at each of the loop's turns
  std::function<void()> stop;                        // on the calling thread, when a WM_QUIT or the stop came
};

// Does the work on a thread of its own, from copies of the documents (each once, numbers of no document left out),
// and returns once it has ended. Where the calling thread runs the message loop, it serves it meanwhile
// (kv_ServeLoopUntil): false when a WM_QUIT or the program's stop came (stop called, the work still waited for).
bool kv_WorkBesideLoop(const std::vector<int> &documents, const BesideLoopWork &job);

// Whether work is done beside the loop now: a transaction that would wait in the loop for work of its own (a
// print) waits for it instead, or the first work's answer would wait for the second's.
bool kv_WorkBesideLoopRuns();

}  // namespace kv_documents

#endif
