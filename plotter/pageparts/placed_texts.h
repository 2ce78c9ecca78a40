// The runs of text placed on a 3D page, as the quadrilaterals they cover, so that a title placed later can keep
// clear of them.
#ifndef KORVEX_PAGEPARTS_PLACED_TEXTS_H
#define KORVEX_PAGEPARTS_PLACED_TEXTS_H

#include <winport.h>

inline namespace kv_pageparts {

// The four corners of a run, in order round it.
struct TextQuad {
  POINT corner[4];
};

// An upright run's box.
TextQuad kv_BoxQuad(const RECT &box);
// The run of a text of `size` (along its line, across it) turned by `escapement` (tenths of a degree,
// anticlockwise), centred along its line on the anchor with its top there.
TextQuad kv_TurnedRunQuad(POINT anchor, SIZE size, int escapement);
// Whether two runs come nearer each other than gap (0: share more than their edges).
bool kv_QuadsMeet(const TextQuad &a, const TextQuad &b, double gap);

}  // namespace kv_pageparts

#endif
