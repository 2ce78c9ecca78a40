// Profile (INI) files: any bytes parse; lookups and edits of what the file names work, and the edited text reads
// back with the edit in place.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "registry/profile_document.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  using wp::profile::Document;
  const std::string_view text(reinterpret_cast<const char *>(data), size);
  Document document(text);
  const std::string written = document.text();
  if (Document(written).text() != written) std::abort();

  for (const std::string &section : document.sectionNames()) {
    for (const std::string &key : document.keyNames(section)) (void)document.value(section, key);
    (void)document.entries(section);
  }
  const std::string section = document.sectionNames().empty() ? "s" : document.sectionNames().front();
  const std::string key = document.keyNames(section).empty() ? "k" : document.keyNames(section).front();
  document.setValue(section, key, "fuzz value");
  const auto value = Document(document.text()).value(section, key);
  // Names with blanks at their ends or an '=' cannot stand as written; the edit is checked for the rest.
  if (wp::profile::trimBlanks(key) == key && key.find('=') == std::string::npos && !key.empty() &&
      wp::profile::trimBlanks(section) == section && section.find(']') == std::string::npos &&
      (!value || *value != "fuzz value"))
    std::abort();
  document.deleteKey(section, key);
  document.deleteSection(section);
  document.replaceSection("fuzz", {"a=1", "b"});
  (void)document.text();
  return 0;
}
