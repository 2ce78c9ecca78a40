// Windows-metafile DCs, handles, files and bytes, and the conversions to and from enhanced metafiles.
#include <cmath>
#include <cstring>

#include "gdi/recording.h"
#include "metafile/emf_file.h"
#include "metafile/metafile_io.h"
#include "metafile/wmf_file.h"
#include "metafile/wmf_recorder.h"
#include "winport/base.h"
#include "winport/gdi.h"

using namespace wp;
using namespace wp::metafile;

namespace {

// Adds only the destination path to the recorder. An empty path means the metafile stays in
// memory. The type also matters by itself: CloseMetaFile uses a cast to it to tell these DCs from
// all others.
class WmfDcRecorder : public WmfRecorder {
 public:
  explicit WmfDcRecorder(std::string file) : file(std::move(file)) {}
  std::string file;
};

}  // namespace

extern "C" {

HDC WINAPI CreateMetaFileA(LPCSTR pszFile) {
  return gdi::createRecordingDC(std::make_unique<WmfDcRecorder>(pszFile ? pszFile : ""));
}

// Ends a recording in two stages: the DC is given up under the lock, then the bytes are finished,
// written and registered without it.
HMETAFILE WINAPI CloseMetaFile(HDC hdc) {
  std::shared_ptr<gdi::DcRecorder> rec;
  {
    // The type check and the release share one lock, so no other thread can close the same DC in
    // between. The slower file writing happens after the lock is dropped.
    std::lock_guard<gdi::GdiMutex> lock(gdi::gdiMutex());
    if (!dynamic_cast<WmfDcRecorder *>(gdi::recorderOf(hdc))) {
      SetLastError(ERROR_INVALID_HANDLE);
      return nullptr;
    }
    rec = gdi::releaseRecordingDC(hdc);
  }
  auto *wmf = static_cast<WmfDcRecorder *>(rec.get());
  const std::vector<uint8_t> bytes = wmf->finish(!wmf->file.empty());
  // By now the DC is released, so a failed write loses the recording and the caller cannot close
  // it again.
  if (!wmf->file.empty() && !writeMetafileFile(wmf->file.c_str(), bytes)) return nullptr;
  return addWinMetaFile(bytes.data(), bytes.size());
}

HMETAFILE WINAPI GetMetaFileA(LPCSTR lpName) {
  std::string data;
  if (!readMetafileFile(lpName, data)) return nullptr;
  return addWinMetaFile(reinterpret_cast<const uint8_t *>(data.data()), data.size());
}

HMETAFILE WINAPI SetMetaFileBitsEx(UINT cbBuffer, const BYTE *lpData) { return addWinMetaFile(lpData, cbBuffer); }

UINT WINAPI GetMetaFileBitsEx(HMETAFILE hMF, UINT cbBuffer, LPVOID lpData) {
  // Holding the shared bytes keeps them valid during the copy, even if the handle is deleted
  // meanwhile.
  const std::shared_ptr<const std::vector<uint8_t>> bytes = winMetaFileBytes(hMF);
  return bytes ? copyMetafileBits(*bytes, cbBuffer, lpData) : 0;
}

BOOL WINAPI DeleteMetaFile(HMETAFILE hmf) {
  if (!winMetaFiles().take(hmf)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return TRUE;
}

// The enhanced metafile of a Windows metafile: the picture's extent (0.01 mm, from the METAFILEPICT, else the
// reference device's whole surface) becomes the frame, and the records play onto it in MM_ANISOTROPIC.
HENHMETAFILE WINAPI SetWinMetaFileBits(UINT nSize, const BYTE *data, HDC hdcRef, const METAFILEPICT *mfp) {
  HMETAFILE wmf = addWinMetaFile(data, nSize);
  if (!wmf) return nullptr;
  HDC ref = hdcRef ? hdcRef : CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
  const int hres = GetDeviceCaps(ref, HORZRES), vres = GetDeviceCaps(ref, VERTRES);
  const int hmm = GetDeviceCaps(ref, HORZSIZE), vmm = GetDeviceCaps(ref, VERTSIZE);
  RECT frame{0, 0, hmm * 100, vmm * 100};
  // Both extents must be positive to count. Zero or negative ones leave the whole reference
  // surface as the frame.
  if (mfp && mfp->xExt > 0 && mfp->yExt > 0) frame = RECT{0, 0, mfp->xExt, mfp->yExt};
  HDC dc = CreateEnhMetaFileA(ref, nullptr, &frame, nullptr);
  if (dc) {
    SetMapMode(dc, mfp && mfp->mm ? mfp->mm : MM_ANISOTROPIC);
    // The viewport is the frame in reference pixels. On a surface 1920 pixels and 480 mm wide, a
    // frame of 10000 (100 mm) gives 10000 * 1920 / 48000 = 400.
    SetViewportExtEx(dc, static_cast<int>(std::lround(frame.right * double(hres) / (hmm * 100.0))),
                     static_cast<int>(std::lround(frame.bottom * double(vres) / (vmm * 100.0))), nullptr);
    PlayMetaFile(dc, wmf);
  }
  if (!hdcRef) DeleteDC(ref);
  DeleteMetaFile(wmf);
  return dc ? CloseEnhMetaFile(dc) : nullptr;
}

// The Windows metafile of an enhanced metafile: its frame in 0.01 mm units, in MM_ANISOTROPIC, so that the
// METAFILEPICT of the picture can give the extent.
UINT WINAPI GetWinMetaFileBits(HENHMETAFILE hemf, UINT cbData16, LPBYTE pData16, INT, HDC) {
  ENHMETAHEADER h{};
  if (!GetEnhMetaFileHeader(hemf, sizeof h, &h)) return 0;
  // Record words are signed 16 bits, so a frame beyond 327.67 mm is squeezed into 32767 units.
  const LONG w = std::min<LONG>(h.rclFrame.right - h.rclFrame.left, 32767);
  const LONG ht = std::min<LONG>(h.rclFrame.bottom - h.rclFrame.top, 32767);
  HDC dc = CreateMetaFileA(nullptr);
  SetMapMode(dc, MM_ANISOTROPIC);
  SetWindowOrgEx(dc, 0, 0, nullptr);
  // At least 1, because no scale can be worked out from a zero extent.
  SetWindowExtEx(dc, std::max<LONG>(w, 1), std::max<LONG>(ht, 1), nullptr);
  const RECT all{0, 0, w, ht};
  PlayEnhMetaFile(dc, hemf, &all);
  HMETAFILE wmf = CloseMetaFile(dc);
  const UINT size = GetMetaFileBitsEx(wmf, cbData16, pData16);
  DeleteMetaFile(wmf);
  return size;
}

}  // extern "C"
