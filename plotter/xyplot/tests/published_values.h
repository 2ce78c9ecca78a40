// A test's drawing made the drawing under way, its device published as the painter publishes it, for the routines
// that still read them.
#ifndef KORVEX_XYPLOT_TESTS_PUBLISHED_VALUES_H
#define KORVEX_XYPLOT_TESTS_PUBLISHED_VALUES_H

#include "drawing/draw_context.h"

void kv_PublishForPrimitives(DrawContext &context);

#endif
