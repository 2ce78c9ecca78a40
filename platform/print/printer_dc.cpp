// Printer DC jobs: pages recorded as Cairo vector surfaces, written to the PDF file at the end of the document.
#include "print/printer_dc.h"

#include <cairo-pdf.h>

#include <algorithm>

#include "base/atomic_file.h"
#include "base/file_errors.h"
#include "print/printer_source.h"
#include "winport/base.h"

namespace wp::print {

PrinterDc::PrinterDc(const DEVMODEA &mode, bool infoOnly, bool queued)
    : mode_(mode), page_(pageOf(mode)), infoOnly_(infoOnly), queued_(queued) {}

// A DC deleted in mid-job drops the job: no file is written, since only writeDoc does that.
PrinterDc::~PrinterDc() { abortDoc(); }

namespace {

// Cairo takes any other status for a write error and fails the whole surface. Appending to memory
// has no such failure to report.
cairo_status_t appendBytes(void *closure, const unsigned char *data, unsigned int length) {
  static_cast<std::string *>(closure)->append(reinterpret_cast<const char *>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

// The tests and the choice of error run in the same order, so an information DC reports an invalid
// handle even when it has no path either. An empty path is accepted only for a queued printer,
// where it means the queue.
int PrinterDc::startDoc(const std::string &path, const std::string &title) {
  if (infoOnly_ || inJob() || (path.empty() && !queued_)) {
    SetLastError(infoOnly_ ? ERROR_INVALID_HANDLE : inJob() ? ERROR_BUSY : ERROR_INVALID_PARAMETER);
    return SP_ERROR;
  }
  const std::lock_guard<std::mutex> held(job_);
  path_ = path;
  title_ = title;
  written_.clear();
  bytes_.clear();
  abandoned_ = false;
  // Cairo keeps the address of bytes_ and appends to it while pages are written, so the string
  // must outlive the surface. The size is in points, about 595.3 by 841.9 for A4.
  pdf_ = cairo_pdf_surface_create_for_stream(appendBytes, &bytes_, page_.widthPt, page_.heightPt);
  inJob_ = true;
  return 1;
}

// A non-null cr_ marks an open page, so a second StartPage without an EndPage fails.
int PrinterDc::startPage() {
  if (!inJob() || cr_) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return SP_ERROR;
  }
  const cairo_rectangle_t extents{0, 0, page_.widthPt, page_.heightPt};
  current_ = collated() ? cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, &extents) : nullptr;
  cr_ = cairo_create(current_ != nullptr ? current_ : pdf_);
  // The factor is 72 / 600 = 0.12, so an A4 page 4961 pixels wide spans about 595.3 points.
  cairo_scale(cr_, 72.0 / kDpi, 72.0 / kDpi);  // user space: device pixels
  return 1;
}

int PrinterDc::endPage() {
  if (!cr_) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return SP_ERROR;
  }
  // Strokes and pixels still gathered must be drawn while cr_ exists, or they would be missing
  // from the page.
  flushStrokes();
  flushPixels();
  pathOpen_ = false;
  if (current_ == nullptr) return 1;  // written by writePage
  cairo_destroy(cr_);
  cr_ = nullptr;
  pages_.push_back(current_);
  current_ = nullptr;
  return 1;
}

void PrinterDc::showPage() {
  if (cr_ == nullptr || current_ != nullptr || abandoned_) return;
  cairo_show_page(cr_);
  cairo_destroy(cr_);
  cr_ = nullptr;
}

// Holding job_ while the page is shown makes an abort from another thread set abandoned_ instead
// of freeing the surfaces in use. The flag is therefore read after showPage.
int PrinterDc::writePage() {
  const std::lock_guard<std::mutex> held(job_);
  showPage();
  if (!abandoned_) return 1;
  dropJob();
  SetLastError(ERROR_PRINT_CANCELLED);
  return SP_ERROR;
}

int PrinterDc::endDoc() {
  if (!inJob()) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return SP_ERROR;
  }
  // A page left open is closed here. One drawn straight into the PDF keeps its cr_, and the
  // showPage in writeDoc writes it out.
  if (cr_) endPage();
  return 1;
}

int PrinterDc::writeDoc() {
  std::unique_lock<std::mutex> held(job_);
  showPage();
  if (!abandoned_ && pdf_ != nullptr) {
    cairo_t *cr = cairo_create(pdf_);
    const int copies = std::max<int>(1, mode_.dmCopies);
    // Copies come out collated: two pages in two copies give 1, 2, 1, 2. A job of one copy skips
    // the loop because its pages are in the PDF already.
    for (int copy = 0; copy < copies && collated() && !abandoned_; ++copy)
      for (cairo_surface_t *page : pages_) {
        cairo_set_source_surface(cr, page, 0, 0);
        cairo_paint(cr);
        cairo_show_page(cr);
      }
    cairo_destroy(cr);
    // Finishing makes Cairo send the rest of the PDF through appendBytes, so bytes_ is complete
    // only after this call.
    cairo_surface_finish(pdf_);
  }
  if (abandoned_) {
    dropJob();
    SetLastError(ERROR_PRINT_CANCELLED);
    return SP_ERROR;
  }
  // The status must be read and the path, title and bytes taken out first, as dropJob destroys the
  // surface and clears those members.
  const cairo_status_t status = pdf_ != nullptr ? cairo_surface_status(pdf_) : CAIRO_STATUS_NULL_POINTER;
  const std::string path = path_, title = title_;
  std::string bytes = std::move(bytes_);
  dropJob();
  // The job is over from here on, so an abort no longer stops the sending or the writing, which
  // work on local copies.
  held.unlock();
  const std::string printer = deviceName();
  if (status != CAIRO_STATUS_SUCCESS) {
    winport_log("EndDoc: the PDF of %s could not be made: %s", path.empty() ? title.c_str() : path.c_str(),
                cairo_status_to_string(status));
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return SP_ERROR;
  }
  if (path.empty()) {
    const std::string refused = submitToPrinter(printer, title, bytes);
    if (refused.empty()) return 1;
    winport_log("EndDoc: the printer %s did not take \"%s\": %s", printer.c_str(), title.c_str(), refused.c_str());
    SetLastError(ERROR_PRINT_CANCELLED);
    return SP_ERROR;
  }
  written_ = path;
  // The result is SP_OUTOFDISK for whatever reason the file could not be written; the last error
  // tells the actual one.
  if (const int error = replaceFile(path, bytes, 0666, Persistence::Durable, ReplaceAt::Path)) {
    winport_log("EndDoc: %s could not be written", path.c_str());
    SetLastError(fileErrorFromErrno(error, path));
    return SP_OUTOFDISK;
  }
  return 1;
}

void PrinterDc::abortDoc() {
  // Waiting for the lock would hold up the caller, which may have the GDI lock, for as long as the
  // writer takes.
  std::unique_lock<std::mutex> held(job_, std::try_to_lock);
  if (!held.owns_lock()) {
    abandoned_ = true;  // the writer ends the job
    return;
  }
  dropJob();
}

// Also works when there is no job, since the pointers are then null and the lists empty. It leaves
// written_ alone, so the file name can still be asked for after the job.
void PrinterDc::dropJob() {
  if (cr_) cairo_destroy(cr_);
  if (current_) cairo_surface_destroy(current_);
  // Destroying an unfinished PDF surface finishes it, which may still append to bytes_, so the
  // string is cleared only further down.
  if (pdf_) cairo_surface_destroy(pdf_);
  for (cairo_surface_t *p : pages_) cairo_surface_destroy(p);
  for (cairo_surface_t *image : images_) cairo_surface_destroy(image);
  faces_.clear();
  styles_.clear();
  if (pathSaved_) cairo_path_destroy(pathSaved_);
  cr_ = nullptr;
  current_ = nullptr;
  pdf_ = nullptr;
  pathSaved_ = nullptr;
  pages_.clear();
  images_.clear();
  bytes_.clear();
  path_.clear();
  title_.clear();
  inJob_ = false;
  pixels_.take();
  pixelDc_ = nullptr;
  strokes_.figures.clear();
}

}  // namespace wp::print
