/*
 * Collects lines in memory and writes them to the file in blocks of at least 64 KB, with the
 * remainder written by Close. Failures in Line surface as exceptions, while Close turns them into
 * its result. The destructor only closes the handle, so lines still in the buffer are lost unless
 * Close is called.
 */
#include "files/document_unit.h"

#include "support/text_utils.h"

inline namespace kv_files {

namespace {

constexpr size_t kFlushSize = 1 << 16;

}  // namespace

DocumentUnit::~DocumentUnit() {
  if (file_ != INVALID_HANDLE_VALUE) CloseHandle(file_);
}

bool DocumentUnit::Open(const char *path) {
  file_ = CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  buffer_.clear();
  // Room for a buffer just short of the flush size plus one longest line and its CR LF, so
  // appending does not reallocate.
  buffer_.reserve(kFlushSize + kMaxDocumentLine + 2);
  return file_ != INVALID_HANDLE_VALUE;
}

void DocumentUnit::Flush() {
  if (buffer_.empty()) return;
  DWORD written = 0;
  bool ok = file_ != INVALID_HANDLE_VALUE &&
            WriteFile(file_, buffer_.data(), static_cast<DWORD>(buffer_.size()), &written, nullptr) &&
            written == buffer_.size();
  // Emptied before the throw, so a later Close does not write the same lines again; the caller
  // must keep the status thrown here.
  buffer_.clear();
  if (!ok) throw UnitWriteFailure{kIoStatusWriteFailed, false};
}

bool DocumentUnit::Close() {
  bool ok = true;
  try {
    Flush();
  } catch (const UnitWriteFailure &) { ok = false; }
  // On the disk before a save moves it over its target.
  if (ok && !FlushFileBuffers(file_)) ok = false;
  if (file_ != INVALID_HANDLE_VALUE && !CloseHandle(file_)) ok = false;
  file_ = INVALID_HANDLE_VALUE;
  return ok;
}

void DocumentUnit::Line(std::string_view text) {
  if (text.size() > kMaxDocumentLine) throw UnitWriteFailure{kIoStatusWriteFailed, true};
  buffer_.append(text);
  buffer_.append("\r\n");
  if (buffer_.size() >= kFlushSize) Flush();
}

void DocumentUnit::Text(const char *field, size_t size) {
  Line(std::string_view(field, static_cast<size_t>(kv_TextLength(field, size))));
}

void DocumentUnit::TextOrBlank(const char *field, size_t size) {
  int length = kv_TextLength(field, size);
  Line(length > 0 ? std::string_view(field, static_cast<size_t>(length)) : std::string_view(" "));
}

}  // namespace kv_files
