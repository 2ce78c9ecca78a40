// The document fixture for the text dialogs: document 1 an XY document with three curves and blank texts, undo
// allowed, the colour picker classes registered; helpers to open a dialog and read a text field back.
#ifndef KORVEX_TEXTDIALOGS_TESTS_TEXT_DIALOG_FIXTURE_H
#define KORVEX_TEXTDIALOGS_TESTS_TEXT_DIALOG_FIXTURE_H

#include <string>

#include <winport.h>

#include "dialog_driver.h"
#include "document_fixture.h"
#include "documents/plot_document.h"

class TextDialogTest : public DocumentTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  static PlotDocument &Doc();
  // Opens the template with the procedure and parameter as the frame does; its result.
  static INT_PTR Open(const char *name, DLGPROC procedure, LPARAM parameter = 0);
  // The record's text without its blank padding; the whole width must be blanks after it.
  template <size_t N>
  static std::string Text(const char (&field)[N]) {
    return Trimmed(field, N);
  }
  static std::string Trimmed(const char *field, size_t width);
  static void Blank(char *field, size_t width);
  // Whether document 1 holds the record again after an undo, which marks the document and its curves changed.
  static bool SameAfterUndo(const PlotDocument &before);
  // Selects characters start..end of the field (EM_SETSEL).
  static void Select(DialogControls &d, int id, int start, int end);
  static std::string Selection(DialogControls &d, int id);
};

#endif
