/*
 * Allocates and resizes the movable global blocks behind a document's curves, grid, nodes, border,
 * mesh and point labels. Most allocators read the wanted size from the record, so callers set the
 * counts first; they free the old block, put a zero-filled one in its place and report 0 for
 * success, 1 for failure or -1 for a missing document. As that loses the contents, resizing saves
 * them beforehand: ParkedValues does so for curves, a vector for node rows. Point labels instead
 * get their new block before the old one is freed.
 */
#include "documents/data_blocks.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <new>
#include <type_traits>
#include <vector>

#include "documents/document_hooks.h"
#include "documents/document_table.h"
#include "documents/string_ids.h"
#include "support/command_mode.h"
#include "support/messages.h"
#include "support/status_bar.h"
#include "support/temporary_files.h"
#include "support/window_calls.h"
#include "support/frame_link.h"

inline namespace kv_documents {

namespace {

// A zero-filled movable block of count elements of size bytes, locked; nullptr when it cannot be had.
void *AllocBlock(long long count, size_t size, uint32_t &handle) {
  handle = 0;
  // Dividing SIZE_MAX keeps the test itself from overflowing, as the product count * size could.
  if (count <= 0 || static_cast<unsigned long long>(count) > SIZE_MAX / size) return nullptr;
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, static_cast<size_t>(count) * size);
  if (block == nullptr) return nullptr;
  void *pointer = GlobalLock(block);
  if (pointer == nullptr) {
    GlobalFree(block);
    return nullptr;
  }
  handle = kv_HandleId(block);
  return pointer;
}

// Pointer: a raw pointer or a record's RecordPointer.
template <class Pointer>
bool Alloc(Pointer &pointer, uint32_t &handle, long long count, size_t size) {
  pointer = static_cast<std::remove_reference_t<decltype(*pointer)> *>(AllocBlock(count, size, handle));
  return pointer != nullptr;
}

// Clears pointer and handle together, so freeing twice does nothing the second time. GlobalSize
// returns 0 for a handle that is no valid block, and such a handle is only forgotten.
template <class Pointer>
void Free(Pointer &pointer, uint32_t &handle) {
  if (pointer == nullptr) return;
  HGLOBAL block = kv_HandleFrom<HGLOBAL>(handle);
  if (block != nullptr && GlobalSize(block) > 0) {
    GlobalUnlock(block);
    GlobalFree(block);
  }
  pointer = nullptr;
  handle = 0;
}

// Sets result to -1 or 0 at once, so the allocators below only have to write 1 when they fail.
PlotDocument *Lookup(int n, int &result) {
  PlotDocument *doc = kv_Document(n);
  result = doc == nullptr ? -1 : 0;
  return doc;
}

// The frame shows the active document's block sizes in its status bar.
void TellStatusBar(int n) {
  if (g_DocumentHooks.BlocksResized != nullptr) g_DocumentHooks.BlocksResized(n);
}

void FreeSpare(double *&block, uint32_t &handle) { Free(block, handle); }

// The values of the curves in use, parked while X and Y are re-allocated: in two spare blocks, or in a
// temporary file when memory is short.
class ParkedValues {
 public:
  ~ParkedValues() {
    FreeSpare(spare_x_, spare_x_handle_);
    FreeSpare(spare_y_, spare_y_handle_);
  }

  // False when neither the spare blocks nor the temporary file could hold the values (after message 142).
  bool Park(PlotDocument &doc) {
    curves_ = doc.NumCurves;
    std::copy_n(doc.NumPoints + 1, curves_, counts_ + 1);
    // The spare blocks use the longest curve as their stride, independent of CurvePoints, which
    // changes before Restore. Curves of 100 and 40 points give width 100, 200 values in all, and
    // curve 2 starts at offset 100.
    for (int k = 1; k <= curves_; ++k) width_ = std::max(width_, doc.NumPoints[k]);
    long long total = static_cast<long long>(curves_) * width_;
    // With nothing parked, Restore finds neither a spare block nor a file path and reports
    // success.
    if (total == 0) return true;
    if (Alloc(spare_x_, spare_x_handle_, total, sizeof(double))) {
      if (Alloc(spare_y_, spare_y_handle_, total, sizeof(double))) {
        for (int k = 1; k <= curves_; ++k) {
          std::copy_n(&kv_X(doc, 1, k), counts_[k], spare_x_ + static_cast<long long>(k - 1) * width_);
          std::copy_n(&kv_Y(doc, 1, k), counts_[k], spare_y_ + static_cast<long long>(k - 1) * width_);
        }
        return true;
      }
      // Gives the memory back before the file is tried, and leaves spare_x_ null, by which Restore
      // knows that the values are not in the spare blocks.
      FreeSpare(spare_x_, spare_x_handle_);
    }
    return ParkInFile(doc);
  }

  // Copies the parked values into the document's (new) X and Y arrays; false when the file cannot be reread.
  bool Restore(PlotDocument &doc) {
    if (spare_x_ != nullptr) {
      for (int k = 1; k <= curves_; ++k) {
        // Cut to the document's present sizes, which may be the new ones or, after a failed
        // allocation, the old ones.
        int count = std::min(counts_[k], doc.CurvePoints);
        if (k > doc.CurveCapacity) break;
        std::copy_n(spare_x_ + static_cast<long long>(k - 1) * width_, count, &kv_X(doc, 1, k));
        std::copy_n(spare_y_ + static_cast<long long>(k - 1) * width_, count, &kv_Y(doc, 1, k));
      }
      return true;
    }
    if (parked_.path().empty()) return true;
    // Opened to be deleted on closing, so the CloseHandle below also removes the file and the
    // values can be read back only once.
    HANDLE file = CreateFileA(parked_.path().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                              FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    bool ok = true;
    std::vector<double> x, y;
    for (int k = 1; k <= curves_ && ok; ++k) {
      // Both records are read even for a curve that will not be stored, because the file is read
      // in sequence and the next curve's records follow directly.
      ok = ReadRecord(file, x, counts_[k]) && ReadRecord(file, y, counts_[k]);
      if (ok && k <= doc.CurveCapacity && counts_[k] <= doc.CurvePoints) {
        std::copy(x.begin(), x.end(), &kv_X(doc, 1, k));
        std::copy(y.begin(), y.end(), &kv_Y(doc, 1, k));
      }
    }
    CloseHandle(file);
    parked_.Release();
    return ok;
  }

 private:
  bool ParkInFile(PlotDocument &doc) {
    bool ok = parked_.Make(kv_TemporaryFolder());
    HANDLE file = ok ? CreateFileA(parked_.path().c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr)
                     : INVALID_HANDLE_VALUE;
    // From here ok covers creating the file as well as each write; a failure at any point removes
    // the partial file and shows the message.
    ok = file != INVALID_HANDLE_VALUE;
    for (int k = 1; k <= curves_ && ok; ++k)
      ok = WriteRecord(file, &kv_X(doc, 1, k), counts_[k]) && WriteRecord(file, &kv_Y(doc, 1, k), counts_[k]);
    if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
    if (ok) return true;
    if (!parked_.path().empty()) DeleteFileA(parked_.path().c_str());
    parked_.Release();
    kv_ShowStringMessage(kv_ActiveOwner(), kStrNoDiskSpaceForResize);
    return false;
  }

  // A record: the count of values (int32), then the values as 8-byte doubles.
  static bool WriteRecord(HANDLE file, const double *values, int count) {
    DWORD written = 0;
    int32_t header = count;
    if (!WriteFile(file, &header, sizeof header, &written, nullptr) || written != sizeof header) return false;
    DWORD bytes = static_cast<DWORD>(count) * sizeof(double);
    return bytes == 0 || (WriteFile(file, values, bytes, &written, nullptr) && written == bytes);
  }

  // Reads one record of count values.
  static bool ReadRecord(HANDLE file, std::vector<double> &values, int count) {
    DWORD read = 0;
    int32_t header = 0;
    // The stored count must equal the one remembered in counts_, which catches a file that is out
    // of step with the curves.
    if (!ReadFile(file, &header, sizeof header, &read, nullptr) || read != sizeof header || header != count)
      return false;
    values.resize(static_cast<size_t>(count));
    DWORD bytes = static_cast<DWORD>(count) * sizeof(double);
    return bytes == 0 || (ReadFile(file, values.data(), bytes, &read, nullptr) && read == bytes);
  }

  int curves_ = 0;
  int width_ = 0;
  int counts_[kMaxCurves + 1] = {};
  double *spare_x_ = nullptr;
  double *spare_y_ = nullptr;
  uint32_t spare_x_handle_ = 0;
  uint32_t spare_y_handle_ = 0;
  TemporaryFile parked_;
};

// Labels by which the block grows at a time, so that adding labels singly does not re-allocate on
// each one.
constexpr int kPointLabelStep = 128;

// The format must take two ints, the curves first and then the points.
void ReportSizes(const char *format, int curves, int points) {
  char message[4096];
  std::snprintf(message, sizeof message, format, curves, points);
  kv_ReportMessage(kv_ActiveOwner(), message);
}

}  // namespace

// Point i of curve k, both counted from 1, with the curves stored one after another. With
// CurvePoints 100, point 3 of curve 2 is element 102. As CurvePoints is the stride, changing it
// moves the place of every curve but the first, so values cannot simply stay in place when it
// changes.
double &kv_X(PlotDocument &doc, int i, int k) {
  return doc.XData[static_cast<long long>(k - 1) * doc.CurvePoints + (i - 1)];
}

double &kv_Y(PlotDocument &doc, int i, int k) {
  return doc.YData[static_cast<long long>(k - 1) * doc.CurvePoints + (i - 1)];
}

const double &kv_X(const PlotDocument &doc, int i, int k) { return kv_X(const_cast<PlotDocument &>(doc), i, k); }

const double &kv_Y(const PlotDocument &doc, int i, int k) { return kv_Y(const_cast<PlotDocument &>(doc), i, k); }

void kv_AllocCurveArrays(int n, int &result) {
  PlotDocument *doc = Lookup(n, result);
  if (doc == nullptr) return;
  long long capacity = doc->CurveCapacity;
  long long points = doc->CurvePoints;
  // Tested before anything is freed: a size over the limit gives 1 and leaves the existing arrays
  // as they were.
  if (capacity >= 1 && points >= 1 && capacity * points > kMaxCurveValues) {
    result = 1;
    return;
  }
  Free(doc->XData, doc->XDataHandle);
  Free(doc->YData, doc->YDataHandle);
  // A size below 1 is no failure: both arrays are gone and result stays 0.
  if (capacity < 1 || points < 1) return;
  if (!Alloc(doc->XData, doc->XDataHandle, capacity * points, sizeof(double))) {
    result = 1;
    return;
  }
  if (!Alloc(doc->YData, doc->YDataHandle, capacity * points, sizeof(double))) {
    // X and Y exist together or not at all, so a failure of the second gives up the first.
    Free(doc->XData, doc->XDataHandle);
    result = 1;
    return;
  }
  TellStatusBar(n);
}

void kv_AllocGridArray(int n, int &result) {
  PlotDocument *doc = Lookup(n, result);
  if (doc == nullptr) return;
  Free(doc->GridData, doc->GridDataHandle);
  if (doc->GridNx > 0 && doc->GridNy > 0) {
    // One more value than GridNx and GridNy each way: 10 by 5 takes 11 * 6 = 66 values. The
    // product is formed in 64 bits.
    long long count = (static_cast<long long>(doc->GridNx) + 1) * (static_cast<long long>(doc->GridNy) + 1);
    if (!Alloc(doc->GridData, doc->GridDataHandle, count, sizeof(double))) {
      result = 1;
      return;
    }
  }
  TellStatusBar(n);
}

void kv_AllocPointArray(int n, int sets, int &result) {
  PlotDocument *doc = Lookup(n, result);
  if (doc == nullptr) return;
  Free(doc->PointData, doc->PointDataHandle);
  if (doc->NumNodes > 0) {
    // Each set holds kv_ValuesPerNode doubles for each node, so DocumentKind must be set before
    // this call.
    long long count = static_cast<long long>(doc->NumNodes) * sets;
    if (!Alloc(doc->PointData, doc->PointDataHandle, count, kv_ValuesPerNode(doc->DocumentKind) * sizeof(double))) {
      result = 1;
      return;
    }
  }
  TellStatusBar(n);
}

void kv_AllocBorderArray(int n, int &result) {
  PlotDocument *doc = Lookup(n, result);
  if (doc == nullptr) return;
  Free(doc->BorderData, doc->BorderDataHandle);
  if (doc->NumBorderPoints > 0 &&
      !Alloc(doc->BorderData, doc->BorderDataHandle, doc->NumBorderPoints, 2 * sizeof(double)))
    result = 1;
}

void kv_AllocTriangleArrays(int n, int &result) {
  PlotDocument *doc = Lookup(n, result);
  if (doc == nullptr) return;
  Free(doc->TriangleData, doc->TriangleDataHandle);
  Free(doc->HullData, doc->HullDataHandle);
  if (doc->NumTriangles <= 0) return;
  if (!Alloc(doc->TriangleData, doc->TriangleDataHandle, doc->NumTriangles, sizeof(MeshTriangle))) {
    result = 1;
    return;
  }
  // Hull segments are allocated only beside triangles, and when they cannot be had the triangles
  // are given up too.
  if (doc->NumHullSegments > 0 &&
      !Alloc(doc->HullData, doc->HullDataHandle, doc->NumHullSegments, sizeof(HullSegment))) {
    Free(doc->TriangleData, doc->TriangleDataHandle);
    result = 1;
  }
}

// Leaves 1 with arrays of the new size, 0 with arrays of the old size, or -1 with no arrays or no
// document. The arrays are zero-filled in both of the first cases, so a caller that needs the
// values must save them first and put them back after either.
void kv_AllocateCurves(int n, int curves, int points, int &result) {
  PlotDocument *doc = kv_Document(n);
  if (doc == nullptr) {
    result = -1;
    return;
  }
  int old_capacity = doc->CurveCapacity;
  int old_points = doc->CurvePoints;
  doc->CurveCapacity = std::min(curves, kMaxCurves);
  doc->CurvePoints = points;
  int status = 0;
  // The limit is checked by division, which cannot overflow: were it 1000 values, 3 curves would
  // allow 333 points each.
  if (doc->CurveCapacity >= 1 && kMaxCurveValues / doc->CurveCapacity < doc->CurvePoints) {
    ReportSizes("Cannot allocate memory for %d curves with %d points each.", doc->CurveCapacity, points);
  } else {
    kv_AllocCurveArrays(n, status);
    if (status == 0) {
      result = 1;
      return;
    }
    ReportSizes("Insufficient memory for %d curves with %d data points.", curves, points);
  }
  doc->CurveCapacity = old_capacity;
  doc->CurvePoints = old_points;
  // Also frees what is left of the old arrays. It sets status afresh, so the failure above does
  // not carry over.
  kv_AllocCurveArrays(n, status);
  if (status == 0) {
    result = 0;
    return;
  }
  kv_ShowStringMessage(kv_ActiveOwner(), kStrArraysLost);
  result = -1;
}

void kv_GrowDocumentArrays(int n, int curves, int points, int &result) {
  result = 0;
  PlotDocument *doc = kv_Document(n);
  if (doc == nullptr) return;
  kv_SaveStatusText();
  kv_ShowStatusString(kStrResizingArrays);
  // Counts beyond the arrays (a broken record) are refused as well: their values cannot be parked.
  bool refused = doc->NumCurves < 1 || curves < doc->NumCurves || doc->NumCurves > doc->CurveCapacity;
  for (int k = 1; k <= doc->NumCurves && !refused; ++k)
    refused = points < doc->NumPoints[k] || doc->NumPoints[k] > doc->CurvePoints;
  if (!refused) {
    ParkedValues parked;
    if (parked.Park(*doc)) {
      kv_AllocateCurves(n, curves, points, result);
      // Restored for result 0 too, since the arrays of the old size are then new and empty. If the
      // parked values cannot be reread, a successful resize is reported as 0.
      if (result >= 0 && !parked.Restore(*doc)) result = 0;
    }
  }
  kv_RestoreStatusText();
}

// Returns 1 when the room is there, 0 when it could not be made, and -1 when the arrays were lost
// on the way.
int kv_EnsureCurveBlocks(int n, int curves, long long points) {
  PlotDocument *doc = kv_Document(n);
  if (doc == nullptr || curves < 1 || points < 1 || points > kMaxCurveValues) return 0;
  curves = std::min(curves, kMaxCurves);
  if (curves <= doc->CurveCapacity && points <= doc->CurvePoints && doc->XData != nullptr && doc->YData != nullptr)
    return 1;
  const int per_curve = static_cast<int>(std::max<long long>(points, doc->CurvePoints));
  int result = 0;
  // Without curves there are no values to park, and growing would refuse; the capacity then
  // becomes the count asked for, even if it was larger.
  if (doc->NumCurves < 1) {
    kv_AllocateCurves(n, curves, per_curve, result);
  } else {
    kv_GrowDocumentArrays(n, std::max(curves, doc->CurveCapacity), per_curve, result);
  }
  return result;
}

int kv_AppendNodeRows(int n, int added) {
  PlotDocument *doc = kv_Document(n);
  if (doc == nullptr || added < 0) return kNodeRowsNoBlock;
  const int per_node = kv_ValuesPerNode(doc->DocumentKind);
  // Without a block the node count is not trusted and no rows are taken over.
  const int held = doc->PointData != nullptr ? std::max(doc->NumNodes, 0) : 0;
  if (added > INT_MAX - held) return kNodeRowsNoCopy;
  std::vector<double> saved;
  try {
    saved.assign(doc->PointData.get(), doc->PointData + static_cast<size_t>(held) * per_node);
  } catch (const std::bad_alloc &) { return kNodeRowsNoCopy; }
  int result = 0;
  // Set before the call because kv_AllocPointArray takes its size from NumNodes.
  doc->NumNodes = held + added;
  kv_AllocPointArray(n, 1, result);
  if (result != 0 || (doc->NumNodes > 0 && doc->PointData == nullptr)) {
    // The old block is already freed, so one of the old size is requested and refilled from the
    // saved rows; the curves are dropped. If that fails as well, the document is left with no
    // nodes.
    doc->NumCurves = 0;
    doc->NumNodes = held;
    kv_AllocPointArray(n, 1, result);
    if (result != 0 || doc->PointData == nullptr) doc->NumNodes = 0;
    if (doc->PointData != nullptr) std::copy(saved.begin(), saved.end(), doc->PointData.get());
    return kNodeRowsNoBlock;
  }
  std::copy(saved.begin(), saved.end(), doc->PointData.get());
  return kNodeRowsAdded;
}

int kv_EnsureCurveRoom(int n, HWND window) {
  PlotDocument *doc = kv_Document(n);
  if (doc == nullptr || !kv_HoldsCurves(doc->DocumentKind)) return 0;
  if (doc->NumCurves < doc->CurveCapacity) return 1;
  int result = 0;
  kv_GrowDocumentArrays(n, doc->CurveCapacity + 1, doc->CurvePoints, result);
  if (result < 0) {
    // The arrays are lost: the document is emptied and the program closes in order, with its save prompts.
    doc->NumCurves = 0;
    kv_DestroyWindowIfAlive(window);
    kv_CloseFrame();
    return 0;
  }
  // The capacity decides, not result: at kMaxCurves the request for one more is capped, so the
  // allocation can succeed without adding room.
  if (doc->NumCurves < doc->CurveCapacity) return 1;
  char message[4096];
  kv_LoadStringText(kStrTooManyCurves, message, sizeof message);
  kv_ReportMessage(window, message);
  return 0;
}

void kv_GrowPointLabels(PlotDocument &doc) {
  int old_capacity = doc.LabelData == nullptr ? 0 : std::max(doc.PointLabelCapacity, 0);
  if (old_capacity > INT_MAX - kPointLabelStep) return;
  int capacity = old_capacity + kPointLabelStep;
  PointLabel *labels = nullptr;
  uint32_t handle = 0;
  // The document is not touched until the new block exists, so when memory is short it keeps its
  // labels and capacity.
  if (!Alloc(labels, handle, capacity, sizeof(PointLabel))) return;
  int in_use = std::clamp(doc.NumPointLabels, 0, old_capacity);
  if (in_use > 0) std::copy_n(doc.LabelData.get(), in_use, labels);
  // The block is zero-filled, and 0 would be the colour black; -1 stands for the default
  // background. Growing from 128 full labels to 256 sets this on labels 129 to 256.
  for (int i = in_use; i < capacity; ++i) labels[i].Background = -1;
  Free(doc.LabelData, doc.LabelDataHandle);
  doc.LabelData = labels;
  doc.LabelDataHandle = handle;
  doc.PointLabelCapacity = capacity;
}

void kv_GrowPointLabels(int n) {
  if (PlotDocument *doc = kv_Document(n)) kv_GrowPointLabels(*doc);
}

// The old labels are not carried over: the new ones are all zero, and all count as in use. A count
// of 0 just frees the block, while a failed allocation leaves the old labels in place.
bool kv_ReplacePointLabels(int n, int count) {
  PlotDocument *doc = kv_Document(n);
  if (doc == nullptr || count < 0) return false;
  PointLabel *labels = nullptr;
  uint32_t handle = 0;
  if (count > 0 && !Alloc(labels, handle, count, sizeof(PointLabel))) return false;
  Free(doc->LabelData, doc->LabelDataHandle);
  doc->LabelData = labels;
  doc->LabelDataHandle = handle;
  doc->NumPointLabels = doc->PointLabelCapacity = count;
  return true;
}

// Background is left alone, so the -1 set when the block grew survives.
void kv_InitPointLabel(PointLabel &label) {
  label.Curve = label.Point = 0;
  label.PositionX = label.PositionY = 0;
  std::memset(label.Template, ' ', sizeof label.Template);
  label.BoxLeft = label.BoxTop = label.BoxRight = label.BoxBottom = -1;
  label.Flags = 0;
}

// Label j is copied over label i, the target coming first; both count from 1.
void kv_CopyPointLabel(PlotDocument &doc, int i, int j) { doc.LabelData[i - 1] = doc.LabelData[j - 1]; }

// Finds by bisection the point that starts the interval holding x, which needs the curve's X
// values in ascending order; index is 0 when x lies outside them.
void kv_FindPointIndex(const PlotDocument &doc, int curve, int count, double x, int &index) {
  index = 0;
  if (doc.XData == nullptr || count < 1) return;
  if (x < kv_X(doc, 1, curve) || x > kv_X(doc, count, curve)) return;
  int lo = 1;
  int hi = count;
  // X at hi is never below x, so a value equal to an inner point gives the point before it: for X
  // of 1, 2, 3, 4 and x = 3 the index is 2.
  while (hi - lo > 1) {
    int mid = (lo + hi) / 2;
    if (x > kv_X(doc, mid, curve))
      lo = mid;
    else
      hi = mid;
  }
  index = lo;
}

}  // namespace kv_documents
