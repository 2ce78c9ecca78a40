// The output unit of a document file: lines of at most 1024 characters, each ended by CR LF, written through a
// buffer. The first line that cannot be written ends the file: Line throws UnitWriteFailure.
#ifndef KORVEX_FILES_DOCUMENT_UNIT_H
#define KORVEX_FILES_DOCUMENT_UNIT_H

#include <cstddef>
#include <string>
#include <string_view>

#include <winport.h>

inline namespace kv_files {

// I/O status of a failed transfer to, or opening of, a file.
constexpr int kIoStatusWriteFailed = 9;
constexpr size_t kMaxDocumentLine = 1024;

struct UnitWriteFailure {
  int status;
  bool line_too_long;
};

class DocumentUnit {
 public:
  DocumentUnit() = default;
  ~DocumentUnit();
  DocumentUnit(const DocumentUnit &) = delete;
  DocumentUnit &operator=(const DocumentUnit &) = delete;

  // Creates or truncates the file; false when it cannot be opened.
  bool Open(const char *path);
  // Writes the buffered lines and closes the file; false when a write failed.
  bool Close();

  // One line. Throws UnitWriteFailure for a line longer than kMaxDocumentLine or a failed write.
  void Line(std::string_view text);
  // A text field as a line: up to its first NUL or, without a NUL, without its trailing blanks.
  void Text(const char *field, size_t size);
  template <size_t N>
  void Text(const char (&field)[N]) {
    Text(field, N);
  }
  // A text field as a line, or one blank when the text is empty.
  void TextOrBlank(const char *field, size_t size);
  template <size_t N>
  void TextOrBlank(const char (&field)[N]) {
    TextOrBlank(field, N);
  }

 private:
  void Flush();

  HANDLE file_ = INVALID_HANDLE_VALUE;
  std::string buffer_;
};

}  // namespace kv_files

#endif
