// Fixture of the document-file tests: document 1 active with the settings of a new document, saved in command
// mode into the test's temporary home.
#ifndef KORVEX_FILES_TESTS_FILES_FIXTURE_H
#define KORVEX_FILES_TESTS_FILES_FIXTURE_H

#include <functional>
#include <string>
#include <vector>

#include "document_fixture.h"
#include "documents/plot_document.h"

class FilesTest : public DocumentTest {
 protected:
  void SetUp() override;

  PlotDocument &Doc();
  // Curve arrays of 100 curves with room for points each.
  void AllocCurves(int points);
  // Curve k with the X and Y values given; NumCurves becomes at least k.
  void SetCurve(int k, const std::vector<double> &x, const std::vector<double> &y);
  // Appends a note to the document's chain and returns it (valid until the test ends).
  NoteRecord &AddNote(const char *text, int flags);
  // Point-label block of the document with room for count labels.
  void AllocLabels(int count);

  // Saves the active document in command mode under the name in the home folder; returns the save's result.
  int Save(const std::string &name, int compress = 0, int n = 1);
  std::string PathOf(const std::string &name) const { return home_ + "/" + name; }
  // Names of the files in the home folder (also the temporary folder), the logs left out.
  std::vector<std::string> HomeFiles() const;
  std::string ErrorLog() const;
  // The keyword section alone, written by kv_WriteSettingsKeywords into a file after the saving rules, with CR LF
  // as written.
  std::string Keywords();

  // Answers to the save dialog: the file name typed and OK pressed; the file type chosen from the list.
  static void TypeFileName(HWND dialog, const char *name);
  static void ChooseFileType(HWND dialog, int index);

 private:
  std::vector<HGLOBAL> notes_;
};

// Text fields as the record holds them.
void SetText(char *field, size_t size, const char *text);
template <size_t N>
void SetText(char (&field)[N], const char *text) {
  SetText(field, N, text);
}
void SetBlankPadded(char *field, size_t size, const char *text);
template <size_t N>
void SetBlankPadded(char (&field)[N], const char *text) {
  SetBlankPadded(field, N, text);
}

// Runs the write with the file-size limit lowered to `bytes` and SIGXFSZ ignored, so that a write past the limit
// fails with EFBIG; the limit and the signal are restored after it. The write's result.
int UnderFileSizeLimit(unsigned long bytes, const std::function<int()> &write);

// An expected file of the golden folder; its lines are stored with LF and compared with CR LF.
std::string Golden(const std::string &name);
void WriteBytesForTest(const std::string &path, const std::string &bytes);
// Lines joined with CR LF, each ended by CR LF.
std::string CrLf(const std::vector<std::string> &lines);

#endif
