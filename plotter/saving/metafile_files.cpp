/*
 * Records a document's picture and stores it under the current FileName. The placeable writer
 * records into a temporary file, then stages the header followed by that file's bytes; the
 * enhanced writer fetches the bytes from a metafile handle and writes them in one go. Once either
 * has tried to record, it ends in Redraw, whether or not the write succeeded.
 */
#include "saving/metafile_files.h"

#include <cstring>
#include <vector>

#include "documents/document_table.h"
#include "documents/plot_bitmap.h"
#include "files/atomic_text_file.h"
#include "files/document_unit.h"
#include "files/file_names.h"
#include "output/document_pictures.h"
#include "support/temporary_files.h"

inline namespace kv_saving {

namespace {

constexpr uint32_t kPlaceableKey = 0x9AC6CDD7;
constexpr uint16_t kUnitsPerInch = 2540;
constexpr DWORD kCopyBlock = 16384;

// Stores the low byte first whatever the machine's byte order: 2540 (0x09EC) becomes EC 09. The
// string must already reach past at + 1.
void Put16(std::string &bytes, size_t at, uint16_t value) {
  bytes[at] = static_cast<char>(value & 0xFF);
  bytes[at + 1] = static_cast<char>(value >> 8);
}

// The document's window shows the plot anew.
void Redraw(int n) {
  // The cached bitmap goes first, so that the repaint requested below cannot show it.
  kv_FreePlotBitmap(n);
  if (n >= 1 && n <= kMaxDocuments && g_DocumentWindows[n] != nullptr)
    InvalidateRect(g_DocumentWindows[n], nullptr, TRUE);
}

// A temporary file of the system's temporary folder, deleted when it goes.
class TemporaryMetafile {
 public:
  TemporaryMetafile() { file_.Make(kv_TemporaryFolder()); }
  // An empty path means that no file was made, which the writer also tests before recording.
  ~TemporaryMetafile() {
    if (!file_.path().empty()) DeleteFileA(file_.path().c_str());
  }
  TemporaryMetafile(const TemporaryMetafile &) = delete;
  TemporaryMetafile &operator=(const TemporaryMetafile &) = delete;
  const char *path() const { return file_.path().c_str(); }

 private:
  TemporaryFile file_;
};

// Appends the file's bytes to the staged file in blocks; false when it cannot be read whole.
bool CopyInto(const char *path, StagedFile &out) {
  HANDLE in = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (in == INVALID_HANDLE_VALUE) return false;
  std::vector<char> block(kCopyBlock);
  bool whole = true;
  // Each appended block is followed by Spill. A successful read of 0 bytes is the end of the file,
  // while a failed read makes the result false.
  for (DWORD got = 0; whole; out.Spill()) {
    whole = ReadFile(in, block.data(), kCopyBlock, &got, nullptr) != 0;
    if (!whole || got == 0) break;
    out.text().append(block.data(), got);
  }
  CloseHandle(in);
  return whole;
}

}  // namespace

std::string kv_PlaceableHeader(const RECT &frame) {
  // Bytes not written below stay zero, among them the frame's left and top, so only right and
  // bottom carry the size.
  std::string header(22, '\0');
  Put16(header, 0, static_cast<uint16_t>(kPlaceableKey & 0xFFFF));
  Put16(header, 2, static_cast<uint16_t>(kPlaceableKey >> 16));
  Put16(header, 10, static_cast<uint16_t>(frame.right));
  Put16(header, 12, static_cast<uint16_t>(frame.bottom));
  Put16(header, 14, kUnitsPerInch);
  // The checksum is the XOR of the ten words before it; an empty frame gives 0xCDD7 ^ 0x9AC6 ^
  // 0x09EC = 0x5EFD. The casts to uint8_t keep bytes above 0x7F from being sign-extended into the
  // high half.
  uint16_t sum = 0;
  for (size_t at = 0; at < 20; at += 2)
    sum ^= static_cast<uint16_t>(static_cast<uint8_t>(header[at]) | static_cast<uint8_t>(header[at + 1]) << 8);
  Put16(header, 20, sum);
  return header;
}

int kv_WritePlaceableMetafile(int n) {
  FileNames &names = kv_FileNames();
  const PlotDocument *doc = kv_Document(n);
  if (doc == nullptr || doc->NumCurves < 1) return 0;
  int status = 0;
  {
    // Lives only in this block, so the temporary file is deleted before the redraw.
    TemporaryMetafile temporary;
    RECT frame{};
    if (temporary.path()[0] == '\0' || !kv_RecordMetafileFile(n, temporary.path(), frame, names.CropToPlotRect != 0)) {
      winport_log("Save As: the metafile of document %d could not be drawn; %s not written", n, names.FileName);
      status = kIoStatusWriteFailed;
    } else {
      StagedFile out(names.FileName);
      // The header has to be staged before CopyInto, which appends. Commit is reached only when
      // the copy was whole.
      out.text() = kv_PlaceableHeader(frame);
      if (!CopyInto(temporary.path(), out) || !out.Commit()) status = kIoStatusWriteFailed;
    }
  }
  Redraw(n);
  return status;
}

int kv_WriteEnhMetafile(int n) {
  FileNames &names = kv_FileNames();
  HENHMETAFILE metafile = kv_RecordEnhMetafile(n, names.FileName, names.CropToPlotRect != 0);
  int status = kIoStatusWriteFailed;  // the maker logged why it made none
  if (metafile != nullptr) {
    status = 0;
    // The first call, without a buffer, only asks for the size; the second must deliver exactly
    // that many bytes.
    const UINT size = GetEnhMetaFileBits(metafile, 0, nullptr);
    std::string bytes(size, '\0');
    if (size == 0 || GetEnhMetaFileBits(metafile, size, reinterpret_cast<BYTE *>(bytes.data())) != size ||
        !kv_WriteFileAtomically(names.FileName, bytes))
      status = kIoStatusWriteFailed;
    // The handle belongs to this function and is released whether or not the write succeeded.
    DeleteEnhMetaFile(metafile);
  }
  Redraw(n);
  return status;
}

}  // namespace kv_saving
