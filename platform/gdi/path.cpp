// Paths: figures recorded in device coordinates between BeginPath and EndPath, then stroked, filled or made
// into a clip region.
#include "gdi/path.h"

#include "gdi/ink.h"
#include "gdi/recording.h"
#include "winport/base.h"

namespace wp::gdi {

void pathAdd(Dc &dc, const Contour &points, bool closed) {
  dc.path.figures.push_back({points, closed});
  // A figure added as closed ends there, and the next pathLineTo starts a new one instead of
  // extending it.
  dc.path.figureOpen = !closed;
}

void pathLineTo(Dc &dc, PointF p) {
  // The test for an empty list matters as well as the flag, because back() below needs at least
  // one figure.
  if (!dc.path.figureOpen || dc.path.figures.empty()) pathAdd(dc, {p}, false);
  dc.path.figures.back().points.push_back(p);
}

// The region a completed path encloses, with the DC's fill mode.
Region pathRegion(Dc &dc) {
  // The closed flags are not used: a region needs complete outlines, so open figures count as
  // closed.
  Shape shape;
  for (const PathFigure &f : dc.path.figures) shape.push_back(f.points);
  return Region::fromShape(shape, dc.s.polyFillMode == WINDING);
}

}  // namespace wp::gdi

using namespace wp::gdi;

namespace {

// The DC of a call that uses a completed path, or nullptr (error set).
Dc *completedPath(DcLock &dc) {
  if (!dc) return nullptr;
  // EndPath is what marks a path complete, so a path still being recorded is refused here. The
  // pointer returned may be used only as long as the caller's DcLock lives.
  if (!dc->path.complete) {
    SetLastError(ERROR_CAN_NOT_COMPLETE);
    return nullptr;
  }
  return dc.dc;
}

// The two lists run in parallel: closed[i] tells whether figures[i] ends with a line back to its
// start.
void splitFigures(const Path &p, std::vector<Contour> &figures, std::vector<bool> &closed) {
  for (const PathFigure &f : p.figures) {
    figures.push_back(f.points);
    closed.push_back(f.closed);
  }
}

}  // namespace

extern "C" {

BOOL WINAPI BeginPath(HDC hdc) {
  // On a recording DC the call is handed to the recording as an operation and its result returned,
  // so nothing below runs. The other calls with this line work the same way.
  if (RecordingLock rec{hdc}) return rec->path(*rec.dc, RecOp::BeginPath, 0);
  DcLock dc(hdc);
  if (!dc) return FALSE;
  // Anything from an earlier path is dropped, so a second BeginPath starts over.
  dc->path.clear();
  dc->path.recording = true;
  return TRUE;
}

BOOL WINAPI EndPath(HDC hdc) {
  if (RecordingLock rec{hdc}) return rec->path(*rec.dc, RecOp::EndPath, 0);
  DcLock dc(hdc);
  if (!dc) return FALSE;
  if (!dc->path.recording) {
    SetLastError(ERROR_CAN_NOT_COMPLETE);
    return FALSE;
  }
  dc->path.recording = false;
  dc->path.complete = true;
  dc->path.figureOpen = false;
  return TRUE;
}

BOOL WINAPI AbortPath(HDC hdc) {
  if (RecordingLock rec{hdc}) return rec->path(*rec.dc, RecOp::AbortPath, 0);
  DcLock dc(hdc);
  if (!dc) return FALSE;
  // Works in any state of the path and succeeds even if there was nothing to drop.
  dc->path.clear();
  return TRUE;
}

BOOL WINAPI CloseFigure(HDC hdc) {
  if (RecordingLock rec{hdc}) return rec->path(*rec.dc, RecOp::CloseFigure, 0);
  DcLock dc(hdc);
  if (!dc) return FALSE;
  if (!dc->path.recording || dc->path.figures.empty()) {
    SetLastError(ERROR_CAN_NOT_COMPLETE);
    return FALSE;
  }
  // Only the flag is set and no point is added; the closing line is left to the code that draws
  // the figure. Later lines go into a new figure.
  dc->path.figures.back().closed = true;
  dc->path.figureOpen = false;
  return TRUE;
}

BOOL WINAPI FlattenPath(HDC hdc) {
  DcLock dc(hdc);
  // The path is left in place, so it can still be stroked, filled or made into a region.
  return completedPath(dc) != nullptr;  // curves are recorded as lines already
}

BOOL WINAPI StrokePath(HDC hdc) {
  if (RecordingLock rec{hdc}) return rec->path(*rec.dc, RecOp::StrokePath, 0);
  DcLock dc(hdc, DcLock::Drawing);
  Dc *d = completedPath(dc);
  if (!d) return FALSE;
  std::vector<Contour> figures;
  std::vector<bool> closed;
  // The figures are copied out first, because the path is discarded before the drawing starts.
  splitFigures(d->path, figures, closed);
  d->path.clear();
  drawFigures(*d, figures, closed);
  return TRUE;
}

BOOL WINAPI FillPath(HDC hdc) {
  if (RecordingLock rec{hdc}) return rec->path(*rec.dc, RecOp::FillPath, 0);
  DcLock dc(hdc, DcLock::Drawing);
  Dc *d = completedPath(dc);
  if (!d) return FALSE;
  // The region must be built before clear() empties the figures it comes from.
  const Region r = pathRegion(*d);
  d->path.clear();
  BrushInk brush(*d, d->s.brush, d->s.rop2);
  fillRegion(*d, r, brush);
  return TRUE;
}

// Here open figures are outlined as closed ones, whereas StrokePath passes on the closed flag of
// each figure.
BOOL WINAPI StrokeAndFillPath(HDC hdc) {
  if (RecordingLock rec{hdc}) return rec->path(*rec.dc, RecOp::StrokeAndFillPath, 0);
  DcLock dc(hdc, DcLock::Drawing);
  Dc *d = completedPath(dc);
  if (!d) return FALSE;
  Shape shape;  // every figure closes
  for (const PathFigure &f : d->path.figures) shape.push_back(f.points);
  d->path.clear();
  drawShape(*d, shape, d->s.polyFillMode == WINDING);
  return TRUE;
}

BOOL WINAPI SelectClipPath(HDC hdc, int mode) {
  if (RecordingLock rec{hdc}) return rec->path(*rec.dc, RecOp::SelectClipPath, mode);
  DcLock dc(hdc);
  Dc *d = completedPath(dc);
  if (!d) return FALSE;
  // The mode is checked before the path is consumed, so a call with a bad mode leaves the path
  // usable.
  if (mode < RGN_AND || mode > RGN_COPY) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const Region r = pathRegion(*d);
  d->path.clear();
  // An empty clip region is still a success; only ERROR counts as failure.
  return selectClip(*d, &r, mode) != ERROR;
}

HRGN WINAPI PathToRegion(HDC hdc) {
  DcLock dc(hdc);
  Dc *d = completedPath(dc);
  if (!d) return nullptr;
  auto obj = std::make_unique<RegionObject>();
  obj->region = pathRegion(*d);
  // The path is used up even if no handle can be made for the region below.
  d->path.clear();
  HRGN h = regions().add<HRGN>(std::move(obj));
  if (!h) SetLastError(ERROR_NOT_ENOUGH_MEMORY);
  return h;
}

}  // extern "C"
