// The hot links that keep documents following data in other programs.
#ifndef KORVEX_DOCUMENTS_HOT_LINK_TABLE_H
#define KORVEX_DOCUMENTS_HOT_LINK_TABLE_H

#include <cstdint>

inline namespace kv_documents {

constexpr int kMaxHotLinks = 32;
constexpr int kHotLinkTextSize = 256;

struct HotLink {
  int32_t Document;    // 1..32
  int32_t FirstCurve;  // first curve, or first data set, the link fills
  int32_t LastCurve;
  uint32_t Conversation;           // the link's DDE conversation; 0 none
  char Service[kHotLinkTextSize];  // NUL-terminated texts
  char Topic[kHotLinkTextSize];
  char Item[kHotLinkTextSize];
  char Class[kHotLinkTextSize];  // registered class of the linked document type; empty when none is given
};

struct HotLinkTable {
  HotLink Links[kMaxHotLinks + 1] = {};  // [1..Count], in the order made, without gaps
  int Count = 0;
};

// The program's hot links.
HotLinkTable &kv_HotLinks();

// Removes entry i (1..Count): the later entries move up and the freed last entry is zero-filled.
void kv_RemoveHotLink(int i);

}  // namespace kv_documents

#endif
