// A headless korvexondo of its own for each test, and the client library connected to it.
#ifndef KORVEX_TESTS_E2E_KORVEXLIB_FIXTURE_H
#define KORVEX_TESTS_E2E_KORVEXLIB_FIXTURE_H

#include <gtest/gtest.h>

#include <string>

#include <korvexlib.h>

#include "plot_header.h"
#include "program_run.h"

class KorvexlibProgramTest : public ::testing::Test {
 protected:
  explicit KorvexlibProgramTest(DWORD timeout = 10000) : timeout_(timeout) {}
  void SetUp() override {
    Korvex_SetTimeout(timeout_);
    ASSERT_TRUE(run_.Start(process_, false, program_));
    started_ = true;
    ASSERT_TRUE(ProgramRun::WaitReady(process_, 20000));
    ASSERT_NE(Korvex_Start(0, nullptr), nullptr);
  }
  void TearDown() override {
    if (started_) ProgramRun::WaitExit(process_, 100);
  }

  // A document with one solid diagonal curve from (0, 0) to (10, 10), the commands run on it.
  static int PlotDiagonal(const std::string &commands) {
    KorvexPlotHeader h = Header(KORVEX_XY, 1, 2, 1);
    h.NP[0] = 2;
    h.LineType[0] = 1;  // solid
    double x[] = {0, 10}, y[] = {0, 10};
    return Korvex_Plot8(&h, x, y, commands.c_str());
  }

  ProgramRun run_;
  std::string program_;  // korvexondo when empty
  PROCESS_INFORMATION process_{};
  bool started_ = false;

 private:
  DWORD timeout_;
};

#endif
