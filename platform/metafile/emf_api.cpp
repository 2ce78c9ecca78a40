// Enhanced-metafile DCs, handles, files and bytes.
#include <algorithm>
#include <cstring>
#include <vector>

#include "gdi/recording.h"
#include "metafile/emf_file.h"
#include "metafile/emf_recorder.h"
#include "metafile/metafile_io.h"
#include "winport/base.h"
#include "winport/gdi.h"

using namespace wp;
using namespace wp::metafile;

namespace {

// What an enhanced-metafile DC produces when closed: the recorder, and the file it goes to if any.
class EmfDcRecorder : public EmfRecorder {
 public:
  EmfDcRecorder(const ReferenceDevice &ref, std::optional<RECT> frame, std::u16string description, std::string file)
      : EmfRecorder(ref, frame, std::move(description)), file(std::move(file)) {}
  // Empty for a metafile kept in memory; otherwise CloseEnhMetaFile writes the finished bytes to
  // this path.
  std::string file;
};

// A description "program\0picture\0\0" read up to its double NUL, widened; the NULs are kept.
std::u16string description(LPCSTR s) {
  // "App\0Pic\0\0" gives n = 7, the index where two NULs in a row begin, so the result holds 7 + 2
  // = 9 units. A null pointer, or text that starts with two NULs, gives an empty string.
  std::u16string out;
  if (!s || (!s[0] && !s[1])) return out;
  size_t n = 0;
  while (s[n] || s[n + 1]) ++n;
  // The cast keeps bytes from 0x80 up from being sign-extended where char is signed: 0xE9 becomes
  // U+00E9, not U+FFE9.
  for (size_t i = 0; i < n; ++i) out.push_back(static_cast<unsigned char>(s[i]));
  out.append(2, u'\0');
  return out;
}

}  // namespace

extern "C" {

HDC WINAPI CreateEnhMetaFileA(HDC hdcRef, LPCSTR lpFilename, const RECT *lprc, LPCSTR lpDesc) {
  // A null reference DC is allowed; a non-null value that is no GDI object is refused before a
  // recorder is made.
  if (hdcRef && GetObjectType(hdcRef) == 0) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  std::optional<RECT> frame;
  if (lprc) frame = *lprc;
  return gdi::createRecordingDC(std::make_unique<EmfDcRecorder>(ReferenceDevice::of(hdcRef), frame, description(lpDesc),
                                                                lpFilename ? lpFilename : ""));
}

HENHMETAFILE WINAPI CloseEnhMetaFile(HDC hdc) {
  std::shared_ptr<gdi::DcRecorder> rec;
  {
    // One lock covers the type test and the release, so no other thread can close the DC between
    // them. Finishing the bytes and writing the file happen after the lock is dropped.
    std::lock_guard<gdi::GdiMutex> lock(gdi::gdiMutex());
    if (!dynamic_cast<EmfDcRecorder *>(gdi::recorderOf(hdc))) {
      SetLastError(ERROR_INVALID_HANDLE);
      return nullptr;
    }
    rec = gdi::releaseRecordingDC(hdc);
  }
  // The dynamic_cast above has already proved the type, and rec keeps the recorder alive after its
  // DC is gone.
  auto *emf = static_cast<EmfDcRecorder *>(rec.get());
  std::vector<uint8_t> bytes = emf->finish();
  // The file is written before a handle is made, so a failed write returns nullptr with no handle
  // left behind. The DC has been released by then in either case.
  if (!emf->file.empty() && !writeMetafileFile(emf->file.c_str(), bytes)) return nullptr;
  return addEnhMetaFile(std::move(bytes));
}

HENHMETAFILE WINAPI GetEnhMetaFileA(LPCSTR lpName) {
  std::string data;
  if (!readMetafileFile(lpName, data)) return nullptr;
  const auto *p = reinterpret_cast<const uint8_t *>(data.data());
  // The check has to come first: addEnhMetaFile resizes to the size stored in the header without
  // testing it.
  if (const std::string why = checkEmf(p, data.size()); !why.empty()) {
    winport_log("GetEnhMetaFileA: %s is no enhanced metafile: %s", lpName, why.c_str());
    SetLastError(ERROR_INVALID_DATA);
    return nullptr;
  }
  return addEnhMetaFile(std::vector<uint8_t>(p, p + data.size()));
}

HENHMETAFILE WINAPI SetEnhMetaFileBits(UINT nSize, const BYTE *pb) {
  if (const std::string why = checkEmf(pb, nSize); !why.empty()) {
    winport_log("SetEnhMetaFileBits: no enhanced metafile: %s", why.c_str());
    SetLastError(ERROR_INVALID_DATA);
    return nullptr;
  }
  return addEnhMetaFile(std::vector<uint8_t>(pb, pb + nSize));
}

HENHMETAFILE WINAPI CopyEnhMetaFileA(HENHMETAFILE hEnh, LPCSTR lpFileName) {
  MetafileBytes bytes = enhMetaFileBytes(hEnh);
  if (!bytes) return nullptr;
  if (lpFileName && !writeMetafileFile(lpFileName, *bytes)) return nullptr;
  // Passing the shared pointer picks the overload that shares the bytes, so the new handle costs
  // no copy and outlives the deletion of hEnh.
  return addEnhMetaFile(std::move(bytes));
}

UINT WINAPI GetEnhMetaFileBits(HENHMETAFILE hEMF, UINT nSize, LPBYTE lpData) {
  const MetafileBytes bytes = enhMetaFileBytes(hEMF);
  return bytes ? copyMetafileBits(*bytes, nSize, lpData) : 0;
}

UINT WINAPI GetEnhMetaFileHeader(HENHMETAFILE hemf, UINT nSize, LPENHMETAHEADER lpEnhMetaHeader) {
  const MetafileBytes bytes = enhMetaFileBytes(hemf);
  if (!bytes) return 0;
  const ENHMETAHEADER h = emfHeader(*bytes);
  // A header record lengthened by a description reports the structure's size, and a shorter, older
  // header reports its own.
  const UINT size = std::min<UINT>(h.nSize, sizeof(ENHMETAHEADER));
  if (!lpEnhMetaHeader) return size;
  if (nSize < 88) {  // the header without its extensions
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  // Sizes in between are accepted and cut the copy short: nSize 100 against a 108-byte header
  // copies 100 bytes.
  const UINT n = std::min(nSize, size);
  std::memcpy(lpEnhMetaHeader, &h, n);
  return n;
}

BOOL WINAPI EnumEnhMetaFile(HDC hdc, HENHMETAFILE hmf, ENHMFENUMPROC proc, LPVOID param, const RECT *) {
  if (hdc) {
    winport_log("EnumEnhMetaFile: records are not played onto a DC while they are enumerated");
    SetLastError(ERROR_CALL_NOT_IMPLEMENTED);
    return FALSE;
  }
  if (!proc) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const MetafileBytes bytes = enhMetaFileBytes(hmf);
  if (!bytes) return FALSE;
  const int handles = emfHeader(*bytes).nHandles;
  // At least one slot, so the callback gets a valid table pointer even when the header counts no
  // handles. Nothing here fills the slots.
  std::vector<HGDIOBJ> table(std::max(handles, 1), nullptr);
  for (const EmfRecord &r : emfRecords(*bytes)) {
    const auto *record = reinterpret_cast<const ENHMETARECORD *>(r.data);
    // The records point into bytes, which this function holds, so the callback may delete hmf. A
    // return of 0 ends the enumeration and makes the result FALSE.
    if (proc(nullptr, reinterpret_cast<HANDLETABLE *>(table.data()), record, handles,
             reinterpret_cast<LPARAM>(param)) == 0)
      return FALSE;
  }
  return TRUE;
}

BOOL WINAPI DeleteEnhMetaFile(HENHMETAFILE hmf) {
  // This gives up the store's hold on the metafile; a playback or a copied handle keeps its own
  // reference to the bytes.
  if (!enhMetaFiles().take(hmf)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return TRUE;
}

}  // extern "C"
