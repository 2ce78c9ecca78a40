#include "figure_outputs.h"

#include <cstdio>

#include "documents/document_table.h"
#include "output/document_pictures.h"
#include "printing/print_job.h"

namespace {

WordPage PrintedWords(int document, const std::string &folder) {
  const std::string path = folder + "/figure.pdf";
  if (!PrintFigure(document, path)) return {};
  std::vector<WordPage> pages = PdfWordPages(path);
  std::remove(path.c_str());
  return pages.empty() ? WordPage{} : pages.front();
}

WordPage RecordedWords(int document) {
  HENHMETAFILE metafile = kv_RecordEnhMetafile(document, "figure");
  if (metafile == nullptr) return {};
  WordPage page = MetafileWords(metafile);
  DeleteEnhMetaFile(metafile);
  return page;
}

}  // namespace

bool PrintFigure(int document, const std::string &path) {
  HDC printer = CreateDCA("WINSPOOL", "PDF", nullptr, nullptr);
  if (printer == nullptr) return false;
  const int active = g_ActiveDocument;
  g_ActiveDocument = document;
  const DOCINFOA info{sizeof(DOCINFOA), "figure", path.c_str(), nullptr, 0};
  const PrintOutcome outcome = kv_PrintJob(printer, info, false);
  g_ActiveDocument = active;
  DeleteDC(printer);
  return outcome.stage == 0;
}

const char *OutputName(FigureOutput output) { return output == FigureOutput::kPrinted ? "printed" : "metafile"; }

WordPage FigureWords(FigureOutput output, int document, const std::string &folder) {
  return output == FigureOutput::kPrinted ? PrintedWords(document, folder) : RecordedWords(document);
}
