// The back-to-front order in which cells or nodes of a grid window are visited for the view's azimuth.
#ifndef KORVEX_SURFACE3D_VIEW_ORDER_H
#define KORVEX_SURFACE3D_VIEW_ORDER_H

inline namespace kv_surface3d {

// One run of the order: from first to last by step (+1 or -1).
struct IndexRun {
  int first, last, step;
};

// Outer and inner runs, and whether the outer run goes over columns (X).
struct ViewOrder {
  bool columnsOuter;
  IndexRun outer, inner;
};

// The order over columns iFirst..iLast and rows jFirst..jLast for the azimuth (0..360), the run over columns
// reversed when fx is negative and the run over rows when fy is.
ViewOrder kv_ViewOrder(int azimuth, int iFirst, int iLast, int jFirst, int jLast, double fx, double fy);

// Sorts perm[1..n] (indices into keys[1..]) so that the keys they name ascend; keys are not changed. Not stable.
// Nothing happens for n below 2.
void kv_IndexHeapSort(int n, const double *keys, int *perm);

}  // namespace kv_surface3d

#endif
