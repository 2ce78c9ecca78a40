// Delete Thin Triangles: passes that remove thin triangles from the edge of a scattered document's mesh.
#ifndef KORVEX_MESHEDIT_THIN_TRIANGLES_H
#define KORVEX_MESHEDIT_THIN_TRIANGLES_H

#include <cstdint>

inline namespace kv_meshedit {

constexpr int32_t kThinTriangleAngle = 5;  // whole degrees: the angle of the interactive command

// Removes, pass after pass, every triangle with an angle below the threshold angle (whole degrees 1..89; any other
// value gives the threshold whose cosine is 0.996) or above 180 less it, measured with X and Y stretched to a
// square box, of which at most one of the two longer sides is shared with a triangle that stays. One undo snapshot
// covers the whole run. 1 when any triangle was deleted, else 0.
int kv_DeleteThinTriangles(int document, int32_t angle = kThinTriangleAngle);

}  // namespace kv_meshedit

#endif
