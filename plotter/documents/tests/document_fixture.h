// Test fixture of the document routines: a fresh temporary home per test, an empty document table, interactive
// mode, and recorded message boxes and beeps.
#ifndef KORVEX_DOCUMENTS_TESTS_DOCUMENT_FIXTURE_H
#define KORVEX_DOCUMENTS_TESTS_DOCUMENT_FIXTURE_H

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <winport.h>

class DocumentTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Closes every open document.
  void CloseAll();

  std::string home_;
  std::vector<std::string> boxes_;  // texts of the message boxes shown
  std::vector<UINT> box_styles_;
  std::vector<int> box_help_contexts_;
  int beeps_ = 0;

 private:
  static int OnBox(const WINPORT_MESSAGEBOX *box, void *context);
  static void OnBeep(UINT type, void *context);
};

// The whole content of a file; empty when it cannot be read.
std::string ReadFileText(const std::string &path);

#endif
