// The per-user registry settings through which three PDF printer drivers learn the file a print word names
// (PrintOutputFile). On this system no such driver reads them; the values are written and put back all the same,
// so that a job's settings are what the drivers would see.
#ifndef KORVEX_PRINTING_PDF_DRIVERS_H
#define KORVEX_PRINTING_PDF_DRIVERS_H

#include <winport.h>

inline namespace kv_printing {

// Flag not 0: keeps the driver's old values and writes the output file's; 0: puts the kept values back, removing
// those that were absent. The last registry result; the driver's key missing writes and keeps nothing.
LONG kv_SetPdfCampOutput(int flag);
LONG kv_SetDocuPrinterOutput(int flag);
// Names the output file for the program (its path as the value's name); nothing restores it.
void kv_SetDistillerOutput();

// How a printer of that name takes the output file.
enum class OutputRoute { DocInfo, Distiller, DocumentName, PdfCamp, DocuPrinter };
OutputRoute kv_OutputRoute(const char *printer);

}  // namespace kv_printing

#endif
