// Printer DC jobs: pages recorded as Cairo vector surfaces, written to the PDF file at the end of the document.
#include "print/printer_dc.h"

#include <cairo-pdf.h>

#include "base/atomic_file.h"
#include "base/file_errors.h"
#include "print/printer_source.h"
#include "winport/base.h"

namespace wp::print {

PrinterDc::PrinterDc(const DEVMODEA &mode, bool infoOnly, bool queued)
    : mode_(mode), page_(pageOf(mode)), infoOnly_(infoOnly), queued_(queued) {}

PrinterDc::~PrinterDc() { abortDoc(); }

int PrinterDc::startDoc(const std::string &path, const std::string &title) {
  if (infoOnly_ || inJob() || (path.empty() && !queued_)) {
    SetLastError(infoOnly_ ? ERROR_INVALID_HANDLE : inJob() ? ERROR_BUSY : ERROR_INVALID_PARAMETER);
    return SP_ERROR;
  }
  path_ = path;
  title_ = title;
  written_.clear();
  inJob_ = true;
  return 1;
}

int PrinterDc::startPage() {
  if (!inJob() || cr_) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return SP_ERROR;
  }
  const cairo_rectangle_t extents{0, 0, page_.widthPt, page_.heightPt};
  current_ = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, &extents);
  cr_ = cairo_create(current_);
  cairo_scale(cr_, 72.0 / kDpi, 72.0 / kDpi);  // user space: device pixels
  return 1;
}

int PrinterDc::endPage() {
  if (!cr_) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return SP_ERROR;
  }
  flushPixels();
  cairo_destroy(cr_);
  cr_ = nullptr;
  pathOpen_ = false;
  pages_.push_back(current_);
  current_ = nullptr;
  return 1;
}

namespace {

cairo_status_t appendBytes(void *closure, const unsigned char *data, unsigned int length) {
  static_cast<std::string *>(closure)->append(reinterpret_cast<const char *>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

int PrinterDc::endDoc() {
  if (!inJob()) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return SP_ERROR;
  }
  if (cr_) endPage();
  std::string bytes;
  cairo_surface_t *pdf = cairo_pdf_surface_create_for_stream(appendBytes, &bytes, page_.widthPt, page_.heightPt);
  cairo_t *cr = cairo_create(pdf);
  const int copies = std::max<int>(1, mode_.dmCopies);
  for (int copy = 0; copy < copies; ++copy)
    for (cairo_surface_t *page : pages_) {
      cairo_set_source_surface(cr, page, 0, 0);
      cairo_paint(cr);
      cairo_show_page(cr);
    }
  cairo_destroy(cr);
  cairo_surface_finish(pdf);
  const cairo_status_t status = cairo_surface_status(pdf);
  cairo_surface_destroy(pdf);
  const std::string path = path_, title = title_;
  abortDoc();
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
  if (const int error = replaceFile(path, bytes, 0666, Persistence::Durable, ReplaceAt::Path)) {
    winport_log("EndDoc: %s could not be written", path.c_str());
    SetLastError(fileErrorFromErrno(error, path));
    return SP_OUTOFDISK;
  }
  return 1;
}

void PrinterDc::abortDoc() {
  if (cr_) cairo_destroy(cr_);
  if (current_) cairo_surface_destroy(current_);
  for (cairo_surface_t *p : pages_) cairo_surface_destroy(p);
  for (cairo_surface_t *image : images_) cairo_surface_destroy(image);
  faces_.clear();
  styles_.clear();
  if (pathSaved_) cairo_path_destroy(pathSaved_);
  cr_ = nullptr;
  current_ = nullptr;
  pathSaved_ = nullptr;
  pages_.clear();
  images_.clear();
  path_.clear();
  title_.clear();
  inJob_ = false;
  pixels_.take();
  pixelDc_ = nullptr;
}

}  // namespace wp::print
