// The frames of a conversation's connection. Every frame is a fixed header, a small description ("meta": numbers
// and names) and an optional block of data. The header is checked before anything else is read, so a frame of an
// unknown kind or beyond the size bounds ends the conversation before any memory is given to it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "dde/byte_buffer.h"

namespace wp::dde {

enum class FrameKind : uint32_t {
  Connect = 1,       // client -> server: pid, instance, service, topic (empty names: wild)
  ConnectReply = 2,  // server -> client: the service and topic accepted; empty names: refused
  Transaction = 3,   // client -> server: type, format, item, flags; data for pokes and executes
  Reply = 4,         // server -> client: status word, flags, format; data for requests
  AdviseData = 5,    // server -> client: format, item, flags; data unless the link is warm
  FileBack = 6,      // client -> server: nothing; the lent file of the reply with the frame's id is no longer read
  Disconnect = 7,    // client -> server: nothing; the conversation ends, the connection waits for another Connect
};

struct FrameHeader {
  uint32_t kind;
  uint32_t id;
  uint32_t metaSize;
  uint32_t flags;  // kDataInFile, with kDataLent, or 0
  uint64_t dataSize;
};

// The frame's data is a sealed memory file of dataSize bytes whose descriptor comes with the header's bytes; none
// of the data follows in the stream.
constexpr uint32_t kDataInFile = 1;
// With kDataInFile: the file is lent (see dde/lent_files.h), and handed back once its bytes were taken.
constexpr uint32_t kDataLent = 2;
static_assert(sizeof(FrameHeader) == 24);

constexpr size_t kMaxMeta = 1024;
constexpr uint64_t kMaxData = uint64_t{1} << 30;
constexpr size_t kMaxName = 255;

// Flags of transactions, replies and advise data.
constexpr uint32_t kHasData = 1;   // a data block follows (possibly empty)
constexpr uint32_t kObject = 2;    // the data is a picture object serialised by its format's codec
constexpr uint32_t kAccepted = 4;  // replies: the transaction's boolean result

struct Frame {
  FrameKind kind{};
  uint32_t id = 0;
  std::string meta;
  SharedBytes data;   // null when the frame carries none
  bool lent = false;  // the data is a lent file
};

// Appends numbers and names to a frame's description.
class MetaWriter {
 public:
  void u32(uint32_t v);
  // Names are at most kMaxName bytes: longer ones are cut (callers check before).
  void name(std::string_view s);
  std::string take() { return std::move(out_); }

 private:
  std::string out_;
};

// Reads a description; every read fails once the bytes run short, and stays failed.
class MetaReader {
 public:
  explicit MetaReader(const std::string &meta) : meta_(meta) {}
  bool u32(uint32_t &v);
  bool name(std::string &s);
  // True when every read succeeded and nothing is left over.
  bool complete() const { return ok_ && pos_ == meta_.size(); }

 private:
  const std::string &meta_;
  size_t pos_ = 0;
  bool ok_ = true;
};

// The header and description of a frame, ready to send before its data.
std::string frameHead(FrameKind kind, uint32_t id, const std::string &meta, uint64_t dataSize, uint32_t flags = 0);

}  // namespace wp::dde
