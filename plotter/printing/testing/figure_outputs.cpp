/*
 * Draws a document to an output and reads its words back, choosing the route by the output asked
 * for. Printing goes through a temporary PDF, the enhanced metafile stays in memory, and the
 * Windows metafile goes through a file and is converted to an enhanced one, so both metafiles
 * share one word reader.
 */
#include "figure_outputs.h"

#include <cstdio>
#include <fstream>
#include <iterator>

#include "documents/document_table.h"
#include "output/document_pictures.h"
#include "printing/print_job.h"

namespace {

WordPage PrintedWords(int document, const std::string &folder) {
  // The name is fixed, so two calls running at once need folders of their own.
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
  // The recorded metafile belongs to this function, so it is deleted once its words are out.
  DeleteEnhMetaFile(metafile);
  return page;
}

WordPage WindowsMetafileWords(int document, const std::string &folder) {
  HENHMETAFILE metafile = ReadAsPlaceableMetafile(document, folder + "/figure.wmf");
  if (metafile == nullptr) return {};
  WordPage page = MetafileWords(metafile);
  DeleteEnhMetaFile(metafile);
  return page;
}

}  // namespace

HENHMETAFILE ReadAsPlaceableMetafile(int document, const std::string &path) {
  RECT frame{};
  if (!kv_RecordMetafileFile(document, path.c_str(), frame)) return nullptr;
  std::ifstream in(path, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::remove(path.c_str());
  // The extents are the frame's size in hundredths of a millimetre; with MM_ANISOTROPIC they set
  // the size of the converted picture on each axis separately. The caller must delete the returned
  // metafile.
  const METAFILEPICT picture{MM_ANISOTROPIC, frame.right - frame.left, frame.bottom - frame.top, 0};
  return SetWinMetaFileBits(static_cast<UINT>(bytes.size()), reinterpret_cast<const BYTE *>(bytes.data()), nullptr,
                            &picture);
}

bool PrintFigure(int document, const std::string &path) {
  HDC printer = CreateDCA("WINSPOOL", "PDF", nullptr, nullptr);
  if (printer == nullptr) return false;
  // The output name sends the job to the file instead of a device; info only points at the path's
  // characters, which outlive the job.
  const DOCINFOA info{sizeof(DOCINFOA), "figure", path.c_str(), nullptr, 0};
  const PrintOutcome outcome = kv_PrintJob(printer, document, info, false);
  DeleteDC(printer);
  return outcome.stage == 0;
}

const char *OutputName(FigureOutput output) {
  switch (output) {
    case FigureOutput::kPrinted: return "printed";
    case FigureOutput::kMetafile: return "metafile";
    case FigureOutput::kWindowsMetafile: return "Windows metafile";
  }
  return "";
}

WordPage FigureWords(FigureOutput output, int document, const std::string &folder) {
  switch (output) {
    case FigureOutput::kPrinted: return PrintedWords(document, folder);
    case FigureOutput::kMetafile: return RecordedWords(document);
    case FigureOutput::kWindowsMetafile: return WindowsMetafileWords(document, folder);
  }
  return {};
}
