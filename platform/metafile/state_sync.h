// The attribute state a metafile's records have set so far, and the records that bring playback up to a DC's
// current state before the next drawing record. Shared by the enhanced and the Windows metafile recorders.
#pragma once

#include <optional>

#include "gdi/dc.h"

namespace wp::metafile {

enum class Attr {
  MapMode,
  WindowExt,
  ViewportExt,
  WindowOrg,
  ViewportOrg,
  TextColor,
  BkColor,
  BkMode,
  Rop2,
  PolyFillMode,
  StretchMode,
  TextAlign,
  ArcDirection,
  BrushOrg
};

// What a recorder writes for each kind of change.
class StateSink {
 public:
  virtual ~StateSink() = default;
  virtual void beforeChange() = 0;  // the first change of a sync: pending pixels go out under the old state
  virtual void attribute(Attr which, int a, int b) = 0;
  virtual void clip(gdi::Dc &dc, const std::optional<gdi::Region> &clip) = 0;  // device coordinates
  virtual void palette(gdi::Dc &dc, HPALETTE h) = 0;
  virtual void select(gdi::Dc &dc, const void *h) = 0;  // pen, brush or font
};

class StateSync {
 public:
  enum class Start {
    Everything,  // the first sync writes every attribute: playback does not depend on the target's state
    Changes,     // only what differs from a fresh DC is written: playback keeps the target's other attributes
  };
  explicit StateSync(Start start = Start::Everything);
  // Writes the changes since the last sync (everything the first time).
  void sync(gdi::Dc &dc, StateSink &sink);
  // An object went away: the next sync selects whatever the DC holds in its place.
  void forget(const void *h);

 private:
  gdi::DcState written_;
  bool first_ = true;
};

}  // namespace wp::metafile
