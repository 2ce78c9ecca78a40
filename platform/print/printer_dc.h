// The recorder behind a printer DC. Between StartPage and EndPage each drawing call is drawn with Cairo onto a
// vector page (lines and fills as paths, text as text, bitmaps as images), in device pixels of 600 dots per inch:
// straight into the job's PDF, each page written out at its EndPage, or, for a job of several copies, onto a page
// recorded to be written again for each copy at EndDoc; EndDoc writes the PDF to the job's file or sends it to the
// printer's system queue. A page and the document are written out without the GDI lock (writePage, writeDoc), so
// that a print drawn on a thread of its own holds up no other thread's drawing; an abortDoc from another thread
// meanwhile ends the job once the writing is done.
#pragma once

#include <cairo.h>

#include <cstring>
#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "gdi/fonts.h"
#include "gdi/pixel_runs.h"
#include "gdi/recording.h"
#include "print/printer_device.h"
#include "print/region_outlines.h"

namespace wp::print {

class PrinterDc : public gdi::DcRecorder {
 public:
  // `queued`: the printer is a system printer, whose jobs go to its queue unless they name a file.
  PrinterDc(const DEVMODEA &mode, bool infoOnly, bool queued);
  ~PrinterDc() override;

  int caps(int index) const override { return printerCaps(page_, index); }
  DWORD objectType() const override { return OBJ_DC; }
  BOOL points(gdi::Dc &dc, gdi::RecOp op, const POINT *pts, const INT *counts, int polys) override;
  BOOL box(gdi::Dc &dc, gdi::RecOp op, const RECT &r, const POINT *extra) override;
  BOOL rect(gdi::Dc &dc, gdi::RecOp op, const RECT &r, HBRUSH brush) override;
  BOOL pixel(gdi::Dc &dc, int x, int y, COLORREF c) override;
  BOOL text(gdi::Dc &dc, POINT at, UINT options, const RECT *rect, std::string_view s, const INT *dx) override;
  BOOL path(gdi::Dc &dc, gdi::RecOp op, int mode) override;
  BOOL region(gdi::Dc &dc, gdi::RecOp op, const gdi::Region &rgn, HBRUSH brush, int w, int h) override;
  BOOL blit(gdi::Dc &dc, const gdi::RecBlit &b) override;
  bool convertsDibs() const override { return true; }
  void objectDeleted(const void *) override {}

  // The job, to the file `path` or, when it is empty, to the printer's queue under `title`. Results follow
  // StartDocA and friends: > 0 on success, SP_ERROR (error set) otherwise.
  bool queued() const { return queued_; }
  int startDoc(const std::string &path, const std::string &title);
  int startPage();
  // Under the GDI lock: the page's drawing is ended; then, without it, the page is written.
  int endPage();
  int writePage();
  // Under the GDI lock: the job is checked; then, without it, the PDF is made and written or sent.
  int endDoc();
  int writeDoc();
  // Ends the job; while a page or the document is being written, once that is done.
  void abortDoc();
  bool inJob() const { return inJob_; }
  // The file the last job that ended was written to; empty when it went to a queue.
  const std::string &written() const { return written_; }  // also when writing it failed
  // The file a job that is starting was to write: named when it cannot start, none before.
  void aimAt(const std::string &path) { written_ = path; }
  const PageGeometry &page() const { return page_; }
  ABORTPROC abortProc = nullptr;
  bool toFile = false;  // made for the port "FILE:": a job without an output file asks for one

 private:
  // The page with the DC's clip (unless the caller clips later) and (when it applies) raster operation; nullptr when
  // there is no page (error set) or the raster operation leaves the page alone.
  // `gathers`: the call's figure may join the strokes gathered (they are drawn first otherwise).
  cairo_t *begin(gdi::Dc &dc, bool rop = true, bool clip = true, bool gathers = false);
  // Clips the page to the clip, or to its part within reach (page pixels); false when nothing is left.
  bool clipTo(const std::optional<gdi::Region> &clip, const gdi::Region *reach = nullptr);
  void end();
  bool pen(gdi::Dc &dc);
  bool brush(gdi::Dc &dc, HBRUSH h);
  void color(gdi::Dc &dc, COLORREF c);
  void fillAndStroke(gdi::Dc &dc, bool fill);
  // The boxes of page pixels the current path reaches, filled or stroked as set up: one for each segment of a
  // stroke, out to where its joins reach, or the extents of a fill.
  std::vector<RECT> reachBoxes(bool stroke);
  // Those boxes as one region.
  gdi::Region reachOf(bool stroke);
  // Clips the page to the part of the DC's clip that the current path reaches, filled or stroked as set up; false
  // when nothing is left.
  bool clipToReach(const gdi::Dc &dc, bool stroke);
  // Strokes the current path under the DC's clip of several boxes, and clears it.
  void strokeUnderHoles(const gdi::Dc &dc);
  void flushPixels();
  // Whether the current path, stroked as set up, joins the strokes gathered: a figure only stroked, with a solid pen
  // of one colour painted over the page, that the DC's clip (a rectangle, or none) would not cut; one stroke of them
  // all covers what each covers. Gathers it then (drawing the others first when they differ).
  bool gatherStroke(const gdi::Dc &dc, bool fill);
  // Draws the strokes gathered as one stroke.
  void flushStrokes();
  void paintImage(const gdi::Pixels32 &px, double x, double y, double w, double h, bool alpha);
  void addPoints(gdi::Dc &dc, const POINT *pts, int n, bool bezier);
  std::string deviceName() const {
    return std::string(reinterpret_cast<const char *>(mode_.dmDeviceName),
                       strnlen(reinterpret_cast<const char *>(mode_.dmDeviceName), CCHDEVICENAME));
  }

  DEVMODEA mode_;
  PageGeometry page_;
  bool infoOnly_;
  bool queued_;
  bool inJob_ = false;
  std::string path_;
  std::string title_;
  std::string written_;
  // Writes out a page drawn straight into the PDF; ends the job at once. The caller holds job_.
  void showPage();
  void dropJob();
  bool collated() const { return mode_.dmCopies > 1; }

  std::mutex job_;                         // held while the job's PDF is written, and to end the job
  std::atomic<bool> abandoned_{false};     // aborted while it was being written
  cairo_surface_t *pdf_ = nullptr;         // the job's PDF
  std::string bytes_;                      // the PDF written so far
  std::vector<cairo_surface_t *> pages_;   // recorded pages of a job of several copies
  std::vector<cairo_surface_t *> images_;  // the pictures the pages show, kept while the pages last
  // The fonts the job's texts were drawn in, kept so that each is realised once, and the first of each family and
  // style, whose face draws every size and angle of it so that the PDF holds each font once.
  std::set<std::shared_ptr<const gdi::FontFace>> faces_;
  std::map<std::string, std::shared_ptr<const gdi::FontFace>> styles_;
  cairo_surface_t *current_ = nullptr;
  cairo_t *cr_ = nullptr;
  bool pathOpen_ = false;              // between BeginPath and EndPath: shapes add to the path
  bool pathKept_ = false;              // after EndPath, until the path is used
  cairo_path_t *pathSaved_ = nullptr;  // the DC's path, kept aside while other calls draw
  bool invert_ = false;                // the raster operation turns colours into inversion
  // Strokes gathered: their figures, one after the other, and how they are stroked.
  struct GatheredStrokes {
    std::vector<cairo_path_data_t> figures;
    double red = 0, green = 0, blue = 0, width = 0;
    cairo_line_cap_t cap = CAIRO_LINE_CAP_BUTT;
    cairo_line_join_t join = CAIRO_LINE_JOIN_MITER;
  } strokes_;
  gdi::PixelRuns pixels_;
  gdi::Dc *pixelDc_ = nullptr;
  std::optional<gdi::Region> pixelClip_;  // the clip the gathered pixels were set under
  uint64_t pixelClipSerial_ = 0;          // its serial
  uint64_t outlinedSerial_ = 0;           // the serial of the clip outlined
  std::vector<Outline> clipOutlines_;
};

}  // namespace wp::print
