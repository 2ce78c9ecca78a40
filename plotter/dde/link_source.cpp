/*
 * Keeps one link source for the whole program and fills it from raw clipboard bytes. An empty
 * Service means no source, so it is cleared first and written last, after all three names have
 * passed.
 */
#include "dde/link_source.h"

#include <cstring>

#include <winport.h>

inline namespace kv_dde {

LinkSource &kv_LinkSource() {
  static LinkSource source;
  return source;
}

void kv_TakeLinkSource(const char *data, unsigned long size) {
  LinkSource &source = kv_LinkSource();
  source.Service[0] = '\0';
  if (data == nullptr) return;
  const char *names[3];
  size_t lengths[3];
  unsigned long at = 0;
  for (int i = 0; i < 3; ++i) {
    if (at >= size) return;
    const size_t length = strnlen(data + at, size - at);
    if (at + length >= size) return;  // no NUL inside the data
    if (length >= kLinkNameSize) {
      winport_log("Paste: the clipboard's link names a name of %zu characters; no link source is taken", length);
      return;
    }
    names[i] = data + at;
    lengths[i] = length;
    at += static_cast<unsigned long>(length) + 1;
  }
  // Each length is at most 255 here, so length + 1 bytes bring the NUL along and fit.
  std::memcpy(source.Topic, names[1], lengths[1] + 1);
  std::memcpy(source.Item, names[2], lengths[2] + 1);
  std::memcpy(source.Service, names[0], lengths[0] + 1);
}

}  // namespace kv_dde
