// A plotting program inside the test process, as the client library meets one: a frame window of class
// "KORVEXONDO" and the DDE service "KORVEX". It takes every plot record, numbering documents from 1, and every
// command string, and keeps what arrived in order.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <korvexlib.h>
#include <winport.h>

struct PlotRecord {
  std::string format;  // registered format name of the poke
  KorvexPlotHeader header;
  std::vector<double> values;  // the doubles after the header
  std::string commands;        // the command text after the values, up to its NUL
  int document;                // the number the record became, 0 when refused
};

class FakePlotter {
 public:
  FakePlotter();
  ~FakePlotter();

  // Plot records are refused (0) instead of taken while set.
  bool refuse_plots = false;
  // Plot records beyond this many are refused as by a plotter with all its document windows open.
  size_t document_slots = SIZE_MAX;
  std::vector<PlotRecord> plots;
  // Every command string executed, "[Activate(n)]" included.
  std::vector<std::string> commands;

 private:
  static HDDEDATA CALLBACK Callback(UINT type, UINT format, HCONV conversation, HSZ topic, HSZ item, HDDEDATA data,
                                    ULONG_PTR, ULONG_PTR);
  DWORD instance_ = 0;
  HSZ service_ = nullptr;
  HWND window_ = nullptr;
};
