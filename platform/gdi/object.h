// The common part of every GDI object record, and lookups that work on any GDI handle.
#pragma once

#include <mutex>

#include "gdi/gdi_mutex.h"

#include "base/handle_table.h"

namespace wp::gdi {

struct GdiObject {
  bool stock = false;  // stock objects are never deleted
  int selected = 0;    // how many DC states (current or saved) hold the object
};

// The record of a live pen, brush, font, bitmap, palette or region handle, with its kind; nullptr otherwise.
GdiObject *findObject(const void *h, HandleKind *kind = nullptr);
// Counts a DC state's hold on an object (no effect on null handles).
void retain(const void *h);
void release(const void *h);

// GDI calls run one at a time: objects, DCs and their surfaces are shared by every thread of the process.
GdiMutex &gdiMutex();

}  // namespace wp::gdi
