/*
 * Plays the server side of the DDE conversation. A poke becomes a PlotRecord with a document
 * number, a request on the same conversation reads that number back, and executed strings are kept
 * as commands. The DDE callback receives no object pointer, so it finds its plotter through file
 * globals, which allow one live FakePlotter at a time.
 */
#include "fake_plotter.h"

#include <cstring>
#include <map>

namespace {

FakePlotter *the_plotter = nullptr;
DWORD the_instance = 0;
// The document each conversation's last plot made.
std::map<HCONV, int> documents;

// The answer's own code of a plot refused for want of a document window.
constexpr UINT kNoDocumentSlot = 0x0001;

HDDEDATA Flag(UINT flag) { return reinterpret_cast<HDDEDATA>(static_cast<uintptr_t>(flag)); }

std::string Bytes(HDDEDATA data) {
  DWORD size = 0;
  const uint8_t *bytes = DdeAccessData(data, &size);
  std::string text(reinterpret_cast<const char *>(bytes), bytes == nullptr ? 0 : size);
  if (bytes != nullptr) DdeUnaccessData(data);
  return text;
}

// A record is the header, then doubles, then CommandLength bytes of text. With 52 bytes after the
// header and a CommandLength of 20, the text starts 32 bytes in and four doubles precede it. Data
// shorter than the header yields only the format name.
PlotRecord ReadRecord(UINT format, const std::string &bytes) {
  PlotRecord r{};
  char name[64] = "";
  GetClipboardFormatNameA(format, name, sizeof name);
  r.format = name;
  if (bytes.size() < sizeof r.header) return r;
  std::memcpy(&r.header, bytes.data(), sizeof r.header);
  const size_t text = bytes.size() - static_cast<size_t>(r.header.CommandLength);
  for (size_t at = sizeof r.header; at + 8 <= text; at += 8) {
    double v;
    std::memcpy(&v, bytes.data() + at, 8);
    r.values.push_back(v);
  }
  // c_str() ends the text at its first NUL, so the terminator is not kept.
  r.commands = std::string(bytes.c_str() + text);
  return r;
}

}  // namespace

HDDEDATA CALLBACK FakePlotter::Callback(UINT type, UINT format, HCONV conversation, HSZ, HSZ item, HDDEDATA data,
                                        ULONG_PTR, ULONG_PTR) {
  FakePlotter &p = *the_plotter;
  switch (type) {
    case XTYP_CONNECT: return Flag(TRUE);
    case XTYP_EXECUTE: {
      const std::string text = Bytes(data);
      p.commands.emplace_back(text.c_str());
      return Flag(DDE_FACK);
    }
    case XTYP_POKE: {
      PlotRecord r = ReadRecord(format, Bytes(data));
      // Taken before the push, and refused records count too: with 5 slots, pokes one to five
      // become documents 1 to 5 and the sixth gets 0. A full plotter outranks refuse_plots in the
      // answer.
      const bool full = p.plots.size() >= p.document_slots;
      r.document = p.refuse_plots || full ? 0 : static_cast<int>(p.plots.size()) + 1;
      documents[conversation] = r.document;
      p.plots.push_back(r);
      return Flag(full ? kNoDocumentSlot : p.refuse_plots ? DDE_FNOTPROCESSED : DDE_FACK);
    }
    case XTYP_REQUEST: {
      char name[64] = "";
      DdeQueryStringA(the_instance, item, name, sizeof name, CP_WINANSI);
      if (std::strcmp(name, "DocumentNumber") != 0) return nullptr;
      const std::string text = std::to_string(documents[conversation]);
      return DdeCreateDataHandle(the_instance, reinterpret_cast<LPBYTE>(const_cast<char *>(text.c_str())),
                                 static_cast<DWORD>(text.size() + 1), 0, item, CF_TEXT, 0);
    }
    default: return nullptr;
  }
}

FakePlotter::FakePlotter() {
  // Must be set before the service is registered, since Callback dereferences it unchecked.
  the_plotter = this;
  WNDCLASSA wc{};
  wc.lpfnWndProc = DefWindowProcA;
  wc.lpszClassName = "KORVEXONDO";
  RegisterClassA(&wc);
  window_ = CreateWindowA("KORVEXONDO", "korvexondo", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr, nullptr,
                          nullptr);
  DdeInitializeA(&instance_, Callback, APPCLASS_STANDARD, 0);
  the_instance = instance_;
  service_ = DdeCreateStringHandleA(instance_, "KORVEX", CP_WINANSI);
  DdeNameService(instance_, service_, nullptr, DNS_REGISTER);
}

FakePlotter::~FakePlotter() {
  DdeNameService(instance_, service_, nullptr, DNS_UNREGISTER);
  DdeFreeStringHandle(instance_, service_);
  DdeUninitialize(instance_);
  DestroyWindow(window_);
  UnregisterClassA("KORVEXONDO", nullptr);
  // A later plotter could meet the same conversation handle and would otherwise report an old
  // number.
  documents.clear();
  the_plotter = nullptr;
}
