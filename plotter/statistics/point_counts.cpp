/*
 * Collects the point counts of the active document's curves, turns them into texts and shows these
 * in message boxes, one after another. Without a document or curves no box appears.
 */
#include "statistics/point_counts.h"

#include <algorithm>
#include <cstdio>

#include "commands/active_document.h"
#include "documents/document_table.h"
#include "support/messages.h"

inline namespace kv_statistics {

namespace {

constexpr size_t kBoxRoom = 508;

}  // namespace

std::vector<std::string> kv_PointCountTexts(const std::vector<int> &counts) {
  const size_t n = counts.size();
  if (n == 0) return {};
  char item[64];
  if (n >= 3 && std::all_of(counts.begin(), counts.end(), [&](int c) { return c == counts[0]; })) {
    std::snprintf(item, sizeof item, "All %d curves contain %d points", static_cast<int>(n), counts[0]);
    return {item};
  }
  std::vector<std::string> boxes;
  std::string text;
  int onLine = 0;
  for (size_t k = 1; k <= n; ++k) {
    std::snprintf(item, sizeof item, "N(%d)=%d", static_cast<int>(k), counts[k - 1]);
    const bool last = k == n;
    // The item is tested before it is added, so it moves whole to the next box and is never split.
    if (text.size() + std::string(item).size() > kBoxRoom) {
      boxes.push_back(text);
      text = item;
      onLine = 1;
      if (last) break;
      text += ", ";
      continue;
    }
    text += item;
    if (last) break;
    // The count goes up before the test, so the break follows the third item; a new box starts at
    // 1 because its first item is already in place.
    text += ++onLine % 3 == 0 ? ",\r" : ", ";
  }
  boxes.push_back(text);
  return boxes;
}

void kv_ShowPointCounts(HWND owner) {
  const PlotDocument *doc = kv_Document(g_ActiveDocument);
  if (doc == nullptr) return;
  std::vector<int> counts;
  for (int k = 1; k <= std::min(doc->NumCurves, kMaxCurves); ++k) counts.push_back(doc->NumPoints[k]);
  for (const std::string &text : kv_PointCountTexts(counts))
    MessageBoxA(owner, text.c_str(), g_AppTitle, MB_OK | MB_ICONINFORMATION);
}

}  // namespace kv_statistics
