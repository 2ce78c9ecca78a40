/*
 * Chooses the nesting and directions for visiting a grid window, one case per 45 degrees of
 * azimuth, and sorts a list of indices by their keys with an in-place heap sort.
 */
#include "surface3d/view_order.h"

inline namespace kv_surface3d {

namespace {

IndexRun Run(int from, int to) { return IndexRun{from, to, to >= from ? 1 : -1}; }
IndexRun Reversed(const IndexRun &r) { return IndexRun{r.last, r.first, -r.step}; }

}  // namespace

ViewOrder kv_ViewOrder(int a, int iFirst, int iLast, int jFirst, int jLast, double fx, double fy) {
  const IndexRun iDown = Run(iLast, iFirst), iUp = Run(iFirst, iLast);
  const IndexRun jDown = Run(jLast, jFirst), jUp = Run(jFirst, jLast);
  ViewOrder o;
  if (a < 45)
    o = {true, iDown, jDown};
  else if (a < 90)
    o = {false, jDown, iDown};
  else if (a < 135)
    o = {false, jDown, iUp};
  else if (a < 180)
    o = {true, iUp, jDown};
  else if (a < 225)
    o = {true, iUp, jUp};
  else if (a < 270)
    o = {false, jUp, iUp};
  else if (a < 315)
    o = {false, jUp, iDown};
  else
    o = {true, iDown, jUp};
  // The reversal for a negative factor follows the axis, not the nesting: at azimuth 60 with
  // columns 1..3 and fx below 0, the inner run 3 to 1 becomes 1 to 3.
  IndexRun &columns = o.columnsOuter ? o.outer : o.inner;
  IndexRun &rows = o.columnsOuter ? o.inner : o.outer;
  if (fx < 0) columns = Reversed(columns);
  if (fy < 0) rows = Reversed(rows);
  return o;
}

void kv_IndexHeapSort(int n, const double *keys, int *perm) {
  if (n < 2) return;
  // While l is above 1 the heap is being built; after that the index of the largest key moves to
  // perm[r] and the heap shrinks.
  int l = n / 2 + 1, r = n;
  for (;;) {
    int t;
    if (l > 1) {
      t = perm[--l];
    } else {
      t = perm[r];
      perm[r] = perm[1];
      if (--r == 1) {
        perm[1] = t;
        return;
      }
    }
    int i = l, j = l + l;
    while (j <= r) {
      if (j < r && !(keys[perm[j]] >= keys[perm[j + 1]])) ++j;
      if (keys[t] >= keys[perm[j]]) break;
      perm[i] = perm[j];
      i = j;
      j += j;
    }
    perm[i] = t;
  }
}

}  // namespace kv_surface3d
