// The clipboard between the user's processes, and the rules of an open clipboard.
#include <cstdint>
#include <fstream>
#include <utility>
#include <vector>

#include "user/tests/user_fixture.h"
#include "clipboard_samples.h"

using namespace cliptest;
using usertest::exitCodeOf;
using usertest::makeTop;
using usertest::pumpUntil;
using usertest::startProcess;

namespace {

class ClipboardTest : public usertest::UserTest {
 protected:
  // Runs the helper to its end and gives its exit code. 1000 stands for a helper that did not
  // start, a value apart from the codes the helper itself returns.
  DWORD runHelper(const std::string &args) {
    PROCESS_INFORMATION pi{};
    if (!startProcess(std::string(CLIPBOARD_HELPER_PATH) + " " + args, pi)) return 1000;
    const DWORD code = exitCodeOf(pi.hProcess);
    CloseHandle(pi.hProcess);
    CloseHandle(pi.hThread);
    return code;
  }
};

TEST_F(ClipboardTest, AnotherProcessReadsTextBitmapAndRegisteredFormat) {
  HWND owner = makeTop("Owner");
  ASSERT_TRUE(putSamples(owner));
  EXPECT_EQ(runHelper("check"), 0u);
  // While this process has the clipboard open, the other one cannot open it.
  ASSERT_TRUE(OpenClipboard(owner));
  // 10 is what checkSamples returns when OpenClipboard fails, before it looks at any data. The run
  // after CloseClipboard shows that the lock, not the data, was the cause.
  EXPECT_EQ(runHelper("check"), 10u);
  EXPECT_TRUE(CloseClipboard());
  EXPECT_EQ(runHelper("check"), 0u);
}

TEST_F(ClipboardTest, DataPutByAnotherProcessIsReadHereAndItsOwnerEndsWithIt) {
  HWND mine = makeTop("Mine");
  // Makes this window the owner first, so that the change to the helper's window can be told apart
  // below.
  ASSERT_TRUE(OpenClipboard(mine));
  ASSERT_TRUE(EmptyClipboard());
  ASSERT_TRUE(CloseClipboard());
  EXPECT_EQ(GetClipboardOwner(), mine);
  PROCESS_INFORMATION pi{};
  // The helper sleeps 1500 ms after putting the samples, which keeps its window alive while the
  // owner is looked up.
  ASSERT_TRUE(startProcess(std::string(CLIPBOARD_HELPER_PATH) + " put 1500", pi));
  EXPECT_TRUE(pumpUntil([&] { return GetClipboardOwner() != mine && GetClipboardOwner() != nullptr; }));
  DWORD pid = 0;
  GetWindowThreadProcessId(GetClipboardOwner(), &pid);
  EXPECT_EQ(pid, pi.dwProcessId);
  EXPECT_EQ(checkSamples(), 0);
  // Waits for the helper to end; the checks below on the missing owner depend on that.
  EXPECT_EQ(exitCodeOf(pi.hProcess), 0u);
  CloseHandle(pi.hProcess);
  CloseHandle(pi.hThread);
  // The data outlives the process that put it; its owner does not.
  EXPECT_EQ(GetClipboardOwner(), nullptr);
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
  EXPECT_EQ(checkSamples(), 0);
}

TEST_F(ClipboardTest, CallsNeedAnOpenClipboard) {
  EXPECT_EQ(GetClipboardData(CF_TEXT), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLIPBOARD_NOT_OPEN));
  EXPECT_EQ(SetClipboardData(CF_TEXT, blockOf("x")), nullptr);
  EXPECT_FALSE(EmptyClipboard());
  EXPECT_FALSE(CloseClipboard());
  EXPECT_EQ(EnumClipboardFormats(0), 0u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLIPBOARD_NOT_OPEN));
  HWND a = makeTop("A"), b = makeTop("B");
  ASSERT_TRUE(OpenClipboard(a));
  // The window that has the clipboard open may open it again, while another window of the same
  // process is refused. A single CloseClipboard then ends the session, even after two successful
  // opens.
  EXPECT_TRUE(OpenClipboard(a));
  EXPECT_FALSE(OpenClipboard(b));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  EXPECT_EQ(GetOpenClipboardWindow(), a);
  EXPECT_TRUE(CloseClipboard());
  EXPECT_EQ(GetOpenClipboardWindow(), nullptr);
}

TEST_F(ClipboardTest, FormatsAreListedInTheOrderSetWithTheSynthesisedDibLast) {
  HWND owner = makeTop("Owner");
  ASSERT_TRUE(putSamples(owner));
  const UINT registered = RegisterClipboardFormatA(kFormatName);
  // Three formats were set; the fourth is the CF_DIB offered on the strength of the bitmap.
  EXPECT_EQ(CountClipboardFormats(), 4);
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_DIB));
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_PALETTE));
  ASSERT_TRUE(OpenClipboard(owner));
  std::vector<UINT> order;
  // Zero starts the enumeration and also ends it. The last error tells the end, ERROR_SUCCESS,
  // from a call on a clipboard that is not open, which returns zero as well.
  for (UINT f = EnumClipboardFormats(0); f != 0; f = EnumClipboardFormats(f)) order.push_back(f);
  EXPECT_EQ(order, (std::vector<UINT>{CF_TEXT, CF_BITMAP, registered, CF_DIB}));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));
  // The DIB made from the bitmap: a 32-bit bottom-up packed DIB of the same pixels.
  HGLOBAL dib = GetClipboardData(CF_DIB);
  ASSERT_NE(dib, nullptr);
  // Asking twice within a session gives the same handle, not a second copy.
  EXPECT_EQ(GetClipboardData(CF_DIB), dib);
  const std::string bytes = bytesOf(dib);
  // 40 bytes of header and 3 * 2 pixels of 4 bytes: 64 in all.
  ASSERT_EQ(bytes.size(), sizeof(BITMAPINFOHEADER) + kBitmapWidth * kBitmapHeight * 4);
  BITMAPINFOHEADER head;
  std::memcpy(&head, bytes.data(), sizeof head);
  EXPECT_EQ(head.biWidth, kBitmapWidth);
  EXPECT_EQ(head.biHeight, kBitmapHeight);
  EXPECT_EQ(head.biBitCount, 32);
  const auto *bottomLeft = reinterpret_cast<const BYTE *>(bytes.data() + sizeof head);
  // The first pixel stored is the left one of the bottom row, and its bytes run blue, green, red.
  // samplePixel(0, 1) is RGB(10, 70, 200), so they are 200, 70, 10.
  EXPECT_EQ(RGB(bottomLeft[2], bottomLeft[1], bottomLeft[0]), samplePixel(0, kBitmapHeight - 1));
  EXPECT_TRUE(EmptyClipboard());
  EXPECT_EQ(EnumClipboardFormats(0), 0u);
  EXPECT_EQ(GetClipboardData(CF_TEXT), nullptr);
  EXPECT_TRUE(CloseClipboard());
  EXPECT_EQ(CountClipboardFormats(), 0);
  // Emptying removes the formats but makes the window that did it the owner.
  EXPECT_EQ(GetClipboardOwner(), owner);
}

TEST_F(ClipboardTest, AnEightBitDibIsGivenAsABitmapAndAPaletteKeepsItsEntries) {
  HWND owner = makeTop("Owner");
  // 2 x 2 pixels, 8 bits, two colours; bottom row first: (0,1)=red (1,1)=blue, top row all blue.
  std::string dib(sizeof(BITMAPINFOHEADER) + 2 * sizeof(RGBQUAD) + 2 * 4, '\0');
  BITMAPINFOHEADER head{};
  head.biSize = sizeof head;
  head.biWidth = 2;
  head.biHeight = 2;
  head.biPlanes = 1;
  head.biBitCount = 8;
  head.biClrUsed = 2;
  std::memcpy(dib.data(), &head, sizeof head);
  // RGBQUAD starts with blue, so index 0 is blue and index 1 is red.
  const RGBQUAD colours[2] = {{255, 0, 0, 0}, {0, 0, 255, 0}};
  std::memcpy(dib.data() + sizeof head, colours, sizeof colours);
  const BYTE rows[8] = {1, 0, 0, 0, 0, 0, 0, 0};
  std::memcpy(dib.data() + sizeof head + sizeof colours, rows, sizeof rows);
  // The flag in the second entry shows that the fourth byte of an entry is kept along with the
  // colours.
  PALETTEENTRY entries[3] = {{1, 2, 3, 0}, {40, 50, 60, PC_RESERVED}, {255, 254, 253, 0}};
  // One element for the version and the count, then one for each of the three entries.
  std::vector<uint32_t> block(4);
  auto *log = reinterpret_cast<LOGPALETTE *>(block.data());
  log->palVersion = 0x300;
  log->palNumEntries = 3;
  std::memcpy(log->palPalEntry, entries, sizeof entries);

  ASSERT_TRUE(OpenClipboard(owner));
  ASSERT_TRUE(EmptyClipboard());
  ASSERT_NE(SetClipboardData(CF_DIB, blockOf(dib)), nullptr);
  ASSERT_NE(SetClipboardData(CF_PALETTE, CreatePalette(log)), nullptr);
  ASSERT_TRUE(CloseClipboard());

  ASSERT_TRUE(OpenClipboard(owner));
  HBITMAP bitmap = static_cast<HBITMAP>(GetClipboardData(CF_BITMAP));
  ASSERT_NE(bitmap, nullptr);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, bitmap);
  // The row stored first, {1, 0}, is the bottom one, so red is expected at y = 1. A bitmap built
  // upside down would have it at y = 0.
  EXPECT_EQ(GetPixel(dc, 0, 1), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(dc, 1, 1), RGB(0, 0, 255));
  EXPECT_EQ(GetPixel(dc, 0, 0), RGB(0, 0, 255));
  SelectObject(dc, old);
  DeleteDC(dc);
  HPALETTE palette = static_cast<HPALETTE>(GetClipboardData(CF_PALETTE));
  ASSERT_NE(palette, nullptr);
  PALETTEENTRY back[3] = {};
  ASSERT_EQ(GetPaletteEntries(palette, 0, 3, back), 3u);
  EXPECT_EQ(std::memcmp(back, entries, sizeof entries), 0);
  EXPECT_TRUE(CloseClipboard());
}

// Asks for the size first, then fills a string of that length, so two metafiles can be compared by
// content.
std::string enhBits(HENHMETAFILE h) {
  std::string bits(GetEnhMetaFileBits(h, 0, nullptr), '\0');
  GetEnhMetaFileBits(h, static_cast<UINT>(bits.size()), reinterpret_cast<LPBYTE>(bits.data()));
  return bits;
}

std::string metaBits(HMETAFILE h) {
  std::string bits(GetMetaFileBitsEx(h, 0, nullptr), '\0');
  GetMetaFileBitsEx(h, static_cast<UINT>(bits.size()), bits.data());
  return bits;
}

TEST_F(ClipboardTest, MetafilesTravelAsTheirBits) {
  HWND owner = makeTop("Owner");
  HDC enhDc = CreateEnhMetaFileA(nullptr, nullptr, nullptr, nullptr);
  Rectangle(enhDc, 1, 2, 30, 40);
  HENHMETAFILE enh = CloseEnhMetaFile(enhDc);
  HDC metaDc = CreateMetaFileA(nullptr);
  Ellipse(metaDc, 0, 0, 50, 25);
  HMETAFILE meta = CloseMetaFile(metaDc);
  ASSERT_TRUE(enh && meta);
  // The bits are taken before the handles go to SetClipboardData, as a handle the clipboard has
  // accepted is no longer the caller's to use.
  const std::string enhExpected = enhBits(enh), metaExpected = metaBits(meta);
  ASSERT_FALSE(enhExpected.empty());
  // hMF is a DWORD in this structure, so the handle is narrowed here and widened again when it is
  // read back.
  const METAFILEPICT pict{MM_ANISOTROPIC, 1500, 700, static_cast<DWORD>(reinterpret_cast<uintptr_t>(meta))};
  ASSERT_TRUE(OpenClipboard(owner));
  ASSERT_TRUE(EmptyClipboard());
  ASSERT_NE(SetClipboardData(CF_ENHMETAFILE, enh), nullptr);
  ASSERT_NE(SetClipboardData(CF_METAFILEPICT, blockOf(std::string(reinterpret_cast<const char *>(&pict), sizeof pict))),
            nullptr);
  ASSERT_TRUE(CloseClipboard());

  ASSERT_TRUE(OpenClipboard(owner));
  HENHMETAFILE enhBack = static_cast<HENHMETAFILE>(GetClipboardData(CF_ENHMETAFILE));
  ASSERT_NE(enhBack, nullptr);
  EXPECT_EQ(enhBits(enhBack), enhExpected);
  HGLOBAL pictBack = GetClipboardData(CF_METAFILEPICT);
  ASSERT_NE(pictBack, nullptr);
  METAFILEPICT back{};
  // The block given back is a METAFILEPICT again, without the metafile's bits that the stored form
  // carries behind the extents.
  ASSERT_EQ(GlobalSize(pictBack), sizeof back);
  std::memcpy(&back, GlobalLock(pictBack), sizeof back);
  GlobalUnlock(pictBack);
  EXPECT_EQ(back.mm, MM_ANISOTROPIC);
  EXPECT_EQ(back.xExt, 1500);
  EXPECT_EQ(back.yExt, 700);
  // The metafile may come back under another handle, so its bits are compared and not the handle's
  // value.
  EXPECT_EQ(metaBits(reinterpret_cast<HMETAFILE>(static_cast<uintptr_t>(back.hMF))), metaExpected);
  EXPECT_TRUE(CloseClipboard());
}

// A session that sets a format without emptying the clipboard first adds it to what the clipboard holds.
TEST_F(ClipboardTest, AFormatSetWithoutEmptyingJoinsTheOthers) {
  HWND owner = makeTop("Owner");
  ASSERT_TRUE(putSamples(owner));
  ASSERT_TRUE(OpenClipboard(owner));
  ASSERT_NE(SetClipboardData(CF_OEMTEXT, blockOf("added")), nullptr);
  ASSERT_TRUE(CloseClipboard());
  // The three samples, the DIB made from the bitmap, and the text added now.
  EXPECT_EQ(CountClipboardFormats(), 5);
  EXPECT_EQ(checkSamples(), 0);
  ASSERT_TRUE(OpenClipboard(owner));
  // Five characters without a closing zero: the block comes back at exactly the length it was set
  // with.
  EXPECT_EQ(bytesOf(GetClipboardData(CF_OEMTEXT)), "added");
  EXPECT_TRUE(CloseClipboard());
}

// A picture of more than 16 MiB is stored and read back whole.
TEST_F(ClipboardTest, ALargePictureIsReadBackWhole) {
  // 2400 * 1800 * 4 = 17,280,000 bytes of pixels, just over the 16,777,216 of 16 MiB.
  constexpr int kWidth = 2400, kHeight = 1800;
  std::vector<uint32_t> pixels(size_t{kWidth} * kHeight);
  // The multiplier is odd, so the low 24 bits differ for each of the 4,320,000 pixels. A row or
  // band that landed in the wrong place would therefore show up at the points checked there.
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint32_t>(i * 2654435761u) & 0xFFFFFF;
  const HBITMAP bitmap = CreateBitmap(kWidth, kHeight, 1, 32, pixels.data());
  ASSERT_NE(bitmap, nullptr);
  HWND owner = makeTop("Owner");
  ASSERT_TRUE(OpenClipboard(owner));
  ASSERT_TRUE(EmptyClipboard());
  ASSERT_NE(SetClipboardData(CF_BITMAP, bitmap), nullptr);
  ASSERT_TRUE(CloseClipboard());
  ASSERT_TRUE(OpenClipboard(owner));
  const std::string bytes = bytesOf(GetClipboardData(CF_DIB));
  EXPECT_TRUE(CloseClipboard());
  ASSERT_EQ(bytes.size(), sizeof(BITMAPINFOHEADER) + pixels.size() * 4);
  // Bottom-up rows: the DIB's last row is the bitmap's first.
  for (const auto &[x, y] :
       {std::pair{0, 0}, std::pair{kWidth - 1, 0}, std::pair{1234, 999}, std::pair{7, kHeight - 1}}) {
    uint32_t pixel;
    // For (1234, 999) the row from the bottom is 1800 - 1 - 999 = 800, and the pixel lies 40 +
    // (800 * 2400 + 1234) * 4 = 7,684,976 bytes in.
    std::memcpy(&pixel, bytes.data() + sizeof(BITMAPINFOHEADER) + (size_t(kHeight - 1 - y) * kWidth + x) * 4, 4);
    // The top byte of a 32-bit BI_RGB pixel carries no colour, so it is masked out.
    EXPECT_EQ(pixel & 0xFFFFFF, pixels[size_t(y) * kWidth + x]) << x << "," << y;
  }
}

TEST_F(ClipboardTest, DelayedRenderingAndBadHandlesFailAndKeepNothing) {
  HWND owner = makeTop("Owner");
  ASSERT_TRUE(OpenClipboard(owner));
  ASSERT_TRUE(EmptyClipboard());
  // A null handle is how Win32 announces delayed rendering, that is, data to be supplied later on
  // request. It is refused here with an error of its own, apart from the one for a bad handle.
  EXPECT_EQ(SetClipboardData(CF_TEXT, nullptr), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_SUPPORTED));
  EXPECT_EQ(SetClipboardData(CF_TEXT, reinterpret_cast<HANDLE>(uintptr_t{0x7FFFF})), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  EXPECT_EQ(SetClipboardData(CF_ENHMETAFILE, blockOf("not a metafile")), nullptr);
  // Five bytes cannot hold a METAFILEPICT, which metafilePictBytes finds from the block's size
  // before it reads any field.
  EXPECT_EQ(SetClipboardData(CF_METAFILEPICT, blockOf("short")), nullptr);
  // None of the refused calls left an entry behind, so the enumeration ends at once.
  EXPECT_EQ(EnumClipboardFormats(0), 0u);
  EXPECT_TRUE(CloseClipboard());
}

TEST_F(ClipboardTest, ADamagedStoreReadsAsAnEmptyClipboard) {
  HWND owner = makeTop("Owner");
  ASSERT_TRUE(putSamples(owner));
  const std::string path = folder_ + "/run/winport/clipboard";
  std::string bytes;
  {
    std::ifstream in(path, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  // Makes sure that a real store was read, since cutting a missing or nearly empty file would
  // prove little.
  ASSERT_GT(bytes.size(), 40u);
  // With one byte gone, the last entry's size is larger than what is left. Reader::take fails, and
  // decode refuses the whole store, including the entries before it that are still complete.
  bytes.resize(bytes.size() - 1);
  // The temporary stream is destroyed at the end of the statement, so the file is flushed and
  // closed before the clipboard is asked.
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
  EXPECT_EQ(CountClipboardFormats(), 0);
  // The owner's words are still intact in the file, but they are dropped together with the
  // entries.
  EXPECT_EQ(GetClipboardOwner(), nullptr);
}

}  // namespace
