/*
 * Copies the context's device kind and metrics into globals, then registers the context by
 * address.
 */
#include "published_values.h"

#include "drawing/antialias.h"
#include "drawing/line_state.h"
#include "support/output_kind.h"

void kv_PublishForPrimitives(DrawContext &context) {
  g_OutputKind = context.device.kind;
  g_DeviceMetrics = context.device.metrics;
  kv_SetDrawingUnderWay(&context);
}
