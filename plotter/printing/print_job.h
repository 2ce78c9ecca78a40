// A print job on a printer DC: the current document alone, or the entries of g_MultiPrintDocs on one page, inside
// the document's margins. The pages are drawn on a thread of their own while the calling thread serves its message
// loop.
#ifndef KORVEX_PRINTING_PRINT_JOB_H
#define KORVEX_PRINTING_PRINT_JOB_H

#include <functional>
#include <string>

#include <winport.h>

inline namespace kv_printing {

// How a job ended: stage 0 printed, 1 StartDoc failed, 2 StartPage failed, 3 EndDoc failed, with the error code;
// why a document on its pages could not be drawn (the first reason), for the caller to say; and whether the job was
// aborted as the program closes.
struct PrintOutcome {
  int stage = 0;
  DWORD error = 0;
  std::string failure;
  std::string file;  // the file the job's pages were to go to, when StartDoc or EndDoc could not reach it
  bool closing = false;
};

// The printer's page facts, the unprintable margins from the default printer's page set-up (defaultPrinter) or
// from the device's physical offsets.
struct PrintDevice;
PrintDevice kv_PrintDeviceOf(HDC printer, bool defaultPrinter);

// What the caller hears of a job, none needed. On the calling thread: begun once the job has started (a print to a
// file has its file), before its pages are drawn; showing as each document of the page begins to be drawn (its
// number); cancelled, asked as the loop turns: once it holds, the job is aborted. On the job's own thread:
// drawing, as it begins, before it draws (where a test holds the job).
struct PrintWatch {
  std::function<void()> begun;
  std::function<void(int document)> showing;
  std::function<bool()> cancelled;
  std::function<void()> drawing;
};

// Prints document n: StartDoc with the document information, StartPage, the page (document n when
// MultiPrintCount <= 1, else the listed entries in their cells with the border lines), EndPage, EndDoc. A document in
// two curve groups prints its first group and then its second on a page of its own; a list entry of 256 or more names
// the second group. Each document's shown group is the same afterwards.
// StartDoc and the page's layout are done on the calling thread; the pages are drawn and written on a thread of
// their own, from copies of the documents they show (documents/document_copies.h), which are held meanwhile
// (support/loop_hold.h): where the calling thread runs the message loop, it serves it until the job has ended, other
// conversations of the DDE server on other documents served and those on the documents printed waiting. A WM_QUIT
// met aborts the job (posted again afterwards). The printer DC's abort procedure is not called.
PrintOutcome kv_PrintJob(HDC printer, int n, const DOCINFOA &info, bool defaultPrinter, const PrintWatch &watch = {});

}  // namespace kv_printing

#endif
