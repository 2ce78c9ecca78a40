// Reading DLGTEMPLATE and DLGTEMPLATEEX: fixed headers, then WORD-aligned name-or-ordinal fields and texts, and
// DWORD-aligned item templates.
#include "dialogs/dialog_template.h"

#include <cstring>

#include "base/cp1252.h"
#include "winport/dialogs.h"
#include "winport/resource.h"
#include "winport/styles.h"

namespace wp::dialogs {
namespace {

// Turns the bytes of either template form into one DialogTemplate, using a cursor that moves
// forward field by field. The first read past the end sets a lasting failure, after which reads
// give zeros or empty values, so the parsing functions need no check at each field. They test ok()
// in the item loop and once more before returning. The order of the reads mirrors the binary
// layout, so reordering them breaks the parse.
class Reader {
 public:
  Reader(const BYTE *bytes, size_t size) : base_(bytes), size_(size) {}

  bool ok() const { return ok_; }
  template <typename T>
  T get() {
    T value{};
    if (!need(sizeof(T))) return value;
    // Copied rather than read through a cast pointer, since a DWORD may sit at an offset that is
    // not a multiple of four.
    std::memcpy(&value, base_ + offset_, sizeof(T));
    offset_ += sizeof(T);
    return value;
  }
  // Rounds the offset from the template's start, not the memory address: with n = 4, 5 becomes 8
  // and 8 stays. It may pass the end, which the next need() catches.
  void align(size_t n) { offset_ = (offset_ + n - 1) / n * n; }

  std::string text() {
    std::u16string wide;
    // A failed read also gives 0, so unterminated text ends the loop.
    for (char16_t c; ok_ && (c = get<char16_t>()) != 0;) wide.push_back(c);
    return cp1252::fromUtf16(wide);
  }

  NameOrId nameOrId() {
    NameOrId field;
    const char16_t first = get<char16_t>();
    if (first == 0xFFFF) {
      field.isId = true;
      field.id = get<WORD>();
    } else if (first != 0) {
      // The unit just read was the text's first character, so it is put back for text() to read.
      offset_ -= sizeof(char16_t);
      field.text = text();
    }
    return field;
  }

  std::vector<BYTE> block(size_t n) {
    if (!need(n)) return {};
    std::vector<BYTE> out(base_ + offset_, base_ + offset_ + n);
    offset_ += n;
    return out;
  }

 private:
  bool need(size_t n) {
    // Testing n against size_ first keeps the subtraction from wrapping, and nothing is added to
    // offset_, which could overflow when size_ is SIZE_MAX.
    if (!ok_ || n > size_ || offset_ > size_ - n) ok_ = false;
    return ok_;
  }
  const BYTE *base_;
  size_t size_;
  size_t offset_ = 0;
  bool ok_ = true;
};

DialogItemTemplate readItem(Reader &r, bool extended) {
  DialogItemTemplate item;
  r.align(4);
  if (extended) {
    item.helpId = r.get<DWORD>();
    item.exStyle = r.get<DWORD>();
    item.style = r.get<DWORD>();
  } else {
    item.style = r.get<DWORD>();
    item.exStyle = r.get<DWORD>();
  }
  item.x = r.get<short>();
  item.y = r.get<short>();
  item.cx = r.get<short>();
  item.cy = r.get<short>();
  item.id = extended ? r.get<DWORD>() : r.get<WORD>();
  item.className = r.nameOrId();
  item.title = r.nameOrId();
  const WORD extra = r.get<WORD>();
  if (extra > 0) {
    // The creation data follows its size WORD (which the older form counts in); controls receive both.
    const size_t length = extended ? extra : extra >= sizeof(WORD) ? extra - sizeof(WORD) : 0;
    // An extra of 6 means six data bytes in the extended form but four in the older one.
    std::vector<BYTE> data = r.block(length);
    item.creationData.resize(sizeof(WORD));
    std::memcpy(item.creationData.data(), &extra, sizeof(WORD));
    item.creationData.insert(item.creationData.end(), data.begin(), data.end());
  }
  return item;
}

}  // namespace

LPCSTR NameOrId::pointer() const { return isId ? MAKEINTRESOURCEA(id) : text.c_str(); }

NameOrId NameOrId::of(LPCSTR name) {
  NameOrId field;
  // Must come before the text branch: an ordinal in pointer form is no address and cannot be read
  // as a string.
  if (name && IS_INTRESOURCE(name)) {
    field.isId = true;
    field.id = LOWORD(reinterpret_cast<ULONG_PTR>(name));
  } else if (name) {
    field.text = name;
  }
  return field;
}

std::optional<DialogTemplate> parseDialogTemplate(const BYTE *bytes, size_t size) {
  Reader r(bytes, size);
  DialogTemplate t;
  const WORD version = r.get<WORD>();
  const WORD signature = r.get<WORD>();
  t.extended = version == 1 && signature == 0xFFFF;
  if (t.extended) {
    t.helpId = r.get<DWORD>();
    t.exStyle = r.get<DWORD>();
    t.style = r.get<DWORD>();
  } else {
    // The older form has no version or signature; the two words already read are the low and high
    // halves of its style.
    t.style = MAKELONG(version, signature);
    t.exStyle = r.get<DWORD>();
  }
  const WORD count = r.get<WORD>();
  t.x = r.get<short>();
  t.y = r.get<short>();
  t.cx = r.get<short>();
  t.cy = r.get<short>();
  t.menu = r.nameOrId();
  t.className = r.nameOrId();
  t.caption = r.text();
  // These fields exist only with this style bit; reading them regardless would consume the start
  // of the items.
  if (t.style & DS_SETFONT) {
    t.hasFont = true;
    t.pointSize = r.get<WORD>();
    if (t.extended) {
      t.weight = r.get<WORD>();
      t.italic = r.get<BYTE>();
      t.charset = r.get<BYTE>();
    }
    t.face = r.text();
  }
  // Stopping on failure keeps a truncated template with a large count from filling the list with
  // empty items.
  for (WORD i = 0; i < count && r.ok(); ++i) t.items.push_back(readItem(r, t.extended));
  if (!r.ok()) return std::nullopt;
  return t;
}

}  // namespace wp::dialogs
