// Menus from templates: the binary MENU resource (a header, then nested items; MF_END closes each level).
#include <optional>

#include "base/resources.h"
#include "base/cp1252.h"
#include "menus/menu.h"
#include "winport/base.h"

namespace wp::menus {
namespace {

// Builds live menus from the bytes of a menu template. LoadMenuA finds the bytes in the instance's
// resources, LoadMenuIndirectA takes the caller's pointer, and both hand over to fromTemplate,
// which checks the header before readItems appends the items. One TemplateReader is shared by the
// whole recursion, so a sub-menu is read from where its parent stopped and the parent resumes
// right after it.
constexpr int kMaxDepth = 16;

class TemplateReader {
 public:
  TemplateReader(const uint8_t *p, size_t n) : p_(p), n_(n) {}

  bool word(uint16_t &out) {
    if (n_ - at_ < 2 || at_ > n_) return false;
    // The low byte comes first and bytes are read singly, so the template needs no alignment: 0x34
    // 0x12 gives 0x1234.
    out = static_cast<uint16_t>(p_[at_] | (p_[at_ + 1] << 8));
    at_ += 2;
    return true;
  }

  bool text(std::string &out) {
    std::u16string units;
    for (uint16_t u;;) {
      if (!word(u)) return false;
      if (u == 0) break;
      units.push_back(static_cast<char16_t>(u));
    }
    out = cp1252::fromUtf16(units);
    return true;
  }

  bool skip(size_t bytes) {
    if (bytes > n_ - at_) return false;
    at_ += bytes;
    return true;
  }

 private:
  const uint8_t *p_;
  size_t n_;
  size_t at_ = 0;
};

// Reads the items of one level into `menu`; false when the template is cut short or nested too deep.
bool readItems(TemplateReader &r, HMENU menu, int depth) {
  if (depth > kMaxDepth) return false;
  for (;;) {
    uint16_t flags = 0, id = 0;
    if (!r.word(flags)) return false;
    const bool popup = flags & MF_POPUP;
    // A pop-up entry has no id word. Reading one here would swallow the first character of its
    // text.
    if (!popup && !r.word(id)) return false;
    std::string text;
    if (!r.text(text)) return false;
    const UINT itemFlags = flags & ~(MF_END | MF_POPUP);
    if (popup) {
      HMENU sub = CreatePopupMenu();
      if (!sub) return false;
      if (!readItems(r, sub, depth + 1) ||
          !AppendMenuA(menu, itemFlags | MF_POPUP, reinterpret_cast<UINT_PTR>(sub), text.c_str())) {
        // Until AppendMenuA succeeds, nothing else owns `sub`, so it is destroyed here; the levels
        // above then destroy their own menus as the failure travels up.
        DestroyMenu(sub);
        return false;
      }
    } else if (id == 0 && itemFlags == 0 && text.empty()) {
      AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    } else {
      AppendMenuA(menu, itemFlags, id, text.c_str());
    }
    if (flags & MF_END) return true;
  }
}

HMENU fromTemplate(const uint8_t *p, size_t n) {
  TemplateReader r(p, n);
  uint16_t version = 0, offset = 0;
  if (!r.word(version) || !r.word(offset) || version != 0 || !r.skip(offset)) {
    SetLastError(ERROR_INVALID_DATA);
    return nullptr;
  }
  HMENU menu = CreateMenu();
  if (!menu) return nullptr;
  if (!readItems(r, menu, 0)) {
    DestroyMenu(menu);
    SetLastError(ERROR_INVALID_DATA);
    return nullptr;
  }
  return menu;
}

}  // namespace
}  // namespace wp::menus

using namespace wp::menus;

extern "C" {

HMENU WINAPI LoadMenuA(HINSTANCE instance, LPCSTR name) {
  const auto bytes = wp::findResource(instance, RT_MENU, name);
  if (!bytes) return nullptr;
  return fromTemplate(bytes->data(), bytes->size());
}

HMENU WINAPI LoadMenuIndirectA(const MENUTEMPLATEA *tpl) {
  if (!tpl) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return fromTemplate(static_cast<const uint8_t *>(tpl), SIZE_MAX);
}

}  // extern "C"
