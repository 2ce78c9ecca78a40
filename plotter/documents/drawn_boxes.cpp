/*
 * Maps a record's address to the store of its boxes and checks the record's handle against that
 * map before giving the store out. Drawing begins with kv_StartDrawnBoxes, the readers then look
 * the store up, and kv_ReleaseDrawnBoxes ends its life. The lock covers the map and is released on
 * return, so it does not guard the boxes a caller goes on to read or write.
 */
#include "documents/drawn_boxes.h"

#include <memory>
#include <mutex>
#include <unordered_map>

#include "documents/plot_document.h"

inline namespace kv_documents {

namespace {

std::unordered_map<const PlotDocument *, std::unique_ptr<DrawnBoxes>> &Stores() {
  static std::unordered_map<const PlotDocument *, std::unique_ptr<DrawnBoxes>> stores;
  return stores;
}

// The stores are made and looked up by a print drawn beside the message loop as well as by the loop's drawings.
std::mutex &StoresLock() {
  static std::mutex lock;
  return lock;
}

// The store kept for the record's place, when the record's handle names it.
DrawnBoxes *OwnStore(const PlotDocument &doc) {
  const std::lock_guard<std::mutex> held(StoresLock());
  const auto found = Stores().find(&doc);
  // If record A is copied over B, B's handle names A's store while the map has B's own store or
  // none for &B, so B reads as not drawn.
  if (found == Stores().end() || found->second.get() != doc.Drawn.Boxes.get()) return nullptr;
  return found->second.get();
}

}  // namespace

DrawnBoxes &kv_StartDrawnBoxes(PlotDocument &doc) {
  const std::lock_guard<std::mutex> held(StoresLock());
  std::unique_ptr<DrawnBoxes> &store = Stores()[&doc];
  // A store that exists is emptied in place, so its address stays the same from one drawing to the
  // next.
  if (store == nullptr) store = std::make_unique<DrawnBoxes>();
  *store = DrawnBoxes{};
  doc.Drawn.Boxes = store.get();
  return *store;
}

void kv_ReleaseDrawnBoxes(PlotDocument &doc) {
  const std::lock_guard<std::mutex> held(StoresLock());
  Stores().erase(&doc);
  doc.Drawn.Boxes = nullptr;
}

DrawnBoxes *kv_DrawnBoxes(PlotDocument &doc) { return OwnStore(doc); }

const DrawnBoxes *kv_DrawnBoxes(const PlotDocument &doc) { return OwnStore(doc); }

RECT kv_DrawnNoteBox(const PlotDocument &doc, uint32_t note) {
  const DrawnBoxes *boxes = kv_DrawnBoxes(doc);
  if (boxes == nullptr) return kNotDrawn;
  const auto found = boxes->Notes.find(note);
  return found != boxes->Notes.end() ? found->second : kNotDrawn;
}

DrawnLabel kv_DrawnLabel(const PlotDocument &doc, int i) {
  const DrawnBoxes *boxes = kv_DrawnBoxes(doc);
  if (boxes == nullptr || i < 0 || static_cast<size_t>(i) >= boxes->Labels.size()) return DrawnLabel{};
  return boxes->Labels[static_cast<size_t>(i)];
}

RECT kv_DrawnLabelBox(const PlotDocument &doc, int i) { return kv_DrawnLabel(doc, i).Box; }

}  // namespace kv_documents
