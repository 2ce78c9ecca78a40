/*
 * One base class saves and overwrites whichever context flag its member pointer names.
 */
#include "plotaxes/line_switches.h"

inline namespace kv_plotaxes {

ScopedLineSwitch::ScopedLineSwitch(DrawContext &context, bool DrawContext::*field, bool on)
    : context_(context), field_(field), saved_(context.*field) {
  context_.*field_ = on;
}

// Puts back the value found at construction, not the opposite of `on`, so nested scopes unwind.
ScopedLineSwitch::~ScopedLineSwitch() { context_.*field_ = saved_; }

ScopedClip::ScopedClip(DrawContext &context, bool clip) : ScopedLineSwitch(context, &DrawContext::clip, clip) {}

ScopedAntiAlias::ScopedAntiAlias(DrawContext &context, bool antiAlias)
    : ScopedLineSwitch(context, &DrawContext::antiAlias, antiAlias) {}

}  // namespace kv_plotaxes
