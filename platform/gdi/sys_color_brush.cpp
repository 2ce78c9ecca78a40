// GetSysColorBrush: one stock brush per system colour, made on first use.
#include <memory>
#include <mutex>

#include "gdi/brush.h"
#include "winport/gdi_objects.h"
#include "winport/sysinfo.h"

namespace {
constexpr int kColorCount = COLOR_MENUBAR + 1;
}

// An index out of range returns null before any brush is made.
extern "C" HBRUSH WINAPI GetSysColorBrush(int index) {
  if (index < 0 || index >= kColorCount) return nullptr;
  static HBRUSH brushes[kColorCount];
  static std::once_flag once;
  // The first valid call fills the whole table while concurrent callers wait. Colours are read
  // once here, so this table does not follow later changes.
  std::call_once(once, [] {
    for (int i = 0; i < kColorCount; ++i) {
      auto brush = std::make_unique<wp::gdi::Brush>();
      brush->color = GetSysColor(i);
      brush->stock = true;
      brushes[i] = wp::gdi::brushes().add<HBRUSH>(std::move(brush));
    }
  });
  return brushes[index];
}
