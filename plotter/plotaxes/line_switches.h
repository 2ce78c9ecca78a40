// Clipping and anti-aliasing of the line primitives switched in the context for one scope of a drawing and switched
// back at its end.
#ifndef KORVEX_PLOTAXES_LINE_SWITCHES_H
#define KORVEX_PLOTAXES_LINE_SWITCHES_H

#include "drawing/draw_context.h"

inline namespace kv_plotaxes {

class ScopedLineSwitch {
 public:
  ScopedLineSwitch(const ScopedLineSwitch &) = delete;
  ScopedLineSwitch &operator=(const ScopedLineSwitch &) = delete;
  ~ScopedLineSwitch();

 protected:
  ScopedLineSwitch(DrawContext &context, bool DrawContext::*field, bool on);

 private:
  DrawContext &context_;
  bool DrawContext::*field_;
  bool saved_;
};

class ScopedClip : public ScopedLineSwitch {
 public:
  ScopedClip(DrawContext &context, bool clip);
};

class ScopedAntiAlias : public ScopedLineSwitch {
 public:
  ScopedAntiAlias(DrawContext &context, bool antiAlias);
};

}  // namespace kv_plotaxes

#endif
