// Test fixture of the scale dialogs: document 1 active with undo on, the default settings file in the home folder.
#ifndef KORVEX_SCALEDIALOGS_TESTS_SCALE_DIALOG_FIXTURE_H
#define KORVEX_SCALEDIALOGS_TESTS_SCALE_DIALOG_FIXTURE_H

#include <cstdio>
#include <string>

#include "dialogkit/option_dialog.h"
#include "document_fixture.h"
#include "documents/document_table.h"
#include "support/preferences.h"
#include "undo/undo.h"
#include "support/program_setup.h"

class ScaleDialogsTest : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    g_AllowUndo = 1;
    ChangeSetup([&](ProgramSetup &s) {
      std::snprintf(s.DefaultSettingsPath, sizeof s.DefaultSettingsPath, "%s/default.set", home_.c_str());
    });
    Reset();
  }
  // The document as a test of the fixture starts from, without undo steps; each case of a table again.
  virtual void Reset() { kv_UndoPurgeFiles(1); }
  void TearDown() override {
    kv_UndoPurgeFiles(1);
    DocumentTest::TearDown();
  }
  static PlotDocument &Doc() { return *g_DocTable[1]; }
  static INT_PTR Open(const char *name, DLGPROC procedure) {
    return kv_OpenOptionDialog(1, name, nullptr, procedure, 0, 0, kFollowMarkModified);
  }
  static std::string DefaultWord(const char *key) {
    char word[32] = "";
    GetPrivateProfileStringA("Format", key, "", word, sizeof word, kv_Setup().DefaultSettingsPath);
    return word;
  }
};

#endif
