// The document fixture with the program's DDE server started under a runtime folder of the test's own, so that
// the service "KORVEX" of one test never meets another's; the documents' undo history ends with the test.
#ifndef KORVEX_DDE_TESTS_SERVER_FIXTURE_H
#define KORVEX_DDE_TESTS_SERVER_FIXTURE_H

#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include "dde/dde_server.h"
#include "undo/undo.h"
#include "document_fixture.h"

class DdeServerTest : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    const std::string run = home_ + "/run";
    ASSERT_EQ(mkdir(run.c_str(), 0700), 0);
    setenv("XDG_RUNTIME_DIR", run.c_str(), 1);
    ASSERT_TRUE(kv_StartDdeServer());
  }
  void TearDown() override {
    kv_StopDdeServer();
    for (int n = 1; n <= kMaxDocuments; ++n) kv_UndoPurgeFiles(n);  // the undo history goes with the documents
    DocumentTest::TearDown();
  }
};

#endif
