// A file of a drawing folder whose routine hands out its file's state to the folder's other files, and one that
// keeps no state.
inline namespace kv_xyplot {

namespace {
int cache[4];
}  // namespace

int &kv_ProbeCacheSlot(int k) { return cache[k & 3]; }

int kv_ProbeTwice(int k) { return 2 * k; }

// The folder's own variable of outside linkage: program-wide, whichever file names it.
int g_ProbeDrawn = 0;

void kv_ProbeCountDrawing() { ++g_ProbeDrawn; }

}  // namespace kv_xyplot
