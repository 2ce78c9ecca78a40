// Pictures decoded in a process of their own: a file whose decoding would take seconds (repeated scans, channels,
// comments, frames) is refused with the limit it reached, the same kinds of file of a few pixels load, and the
// thread's messages are dispatched while a picture decodes.
#include <cstdint>
#include <utility>
#include <string>
#include <vector>

#include "costly_pictures.h"
#include "pictures/image_library.h"
#include "program_fixture.h"

namespace {

using DecodeLimitsTest = ProgramTest;

// Loads the bytes as the named file: the image (released again) and what the loading said.
struct Outcome {
  bool loaded = false;
  std::string said;
};
Outcome Load(const std::string &path, const std::vector<uint8_t> &bytes) {
  WriteBytes(path, bytes);
  std::vector<ImageMessage> said;
  uint32_t image = kv_LoadImage(path.c_str(), said);
  Outcome outcome{image != 0, ""};
  for (const ImageMessage &m : said) outcome.said += m.text + "\n";
  kv_DeleteDIB_(image);
  return outcome;
}

// A 5000 x 5000 grey progressive picture may have 800 scans; one of its first and 99 repeated decodes for some
// tenths of a second.
constexpr int kAllowedScans = 99;

struct PictureCase {
  const char *name;
  std::vector<uint8_t> bytes;
};

// Each repeated work is counted against the pixels it makes, and the picture refused before it is decoded.
TEST_F(DecodeLimitsTest, PicturesWhoseDecoderRepeatsWorkAreRefusedWithTheirCount) {
  const std::vector<uint8_t> scans = JpegOfRepeatedScans(5000, 2000);
  const struct {
    const char *name;
    std::vector<uint8_t> bytes;
    const char *refusal;
  } cases[] = {
      // 2,000 identical scans and the first of a 5000 x 5000 picture in 118 KB: 20,000,000,000 / 25,000,000 scans
      {"scans.jpg", scans, "has 2001 scans: more than a picture of 25000000 pixels may have (800)"},
      {"scans.jng", JngOf(scans, 5000), "has 2001 scans: more than a picture of 25000000 pixels may have (800)"},
      // 2,000 channels of 1000 x 1000 in 4 MB: 1,000,000,000 / 1,000,000 channels
      {"channels.exr", ExrOfChannels(1000, 2000),
       "has 2000 channels: more than a picture of 1000000 pixels may have (1000)"},
      // one pixel after 100,000 empty comments, and 100,000 frames of one pixel: 65,536 blocks
      {"comments.gif", GifOfComments(100'000), "has 100001 blocks: more than a picture of 1 pixels may have (65536)"},
      {"frames.gif", GifOfFrames(100'000), "has 100000 blocks: more than a picture of 1 pixels may have (65536)"},
      // thumbnails the library decodes and the program never shows: 1,000,000,000 samples walked for them all
      {"thumbnail.psd", PsdWithThumbnail(scans),
       "has a thumbnail of 2001 scans of 25000000 samples: more than its thumbnails may cost (1000000000 samples "
       "walked)"},
      {"thumbnail.jpg", JpegWithExifThumbnail(JpegOfRepeatedScans(1, 1), JpegOfRepeatedScans(1448, 3000)),
       "has a thumbnail of 3001 scans of 2096704 samples: more than its thumbnails may cost (1000000000 samples "
       "walked)"},
      // a place whose sum with the length passes 32 bits: the library would read before the segment
      {"outside.jpg", JpegWithExifThumbnail(JpegOfRepeatedScans(1, 1), JpegOfRepeatedScans(8, 1), 0xFFFFFFF0),
       "has a thumbnail outside its Exif data"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = home_ + "/" + c.name;
    const Outcome outcome = Load(path, c.bytes);
    EXPECT_FALSE(outcome.loaded);
    EXPECT_NE(outcome.said.find("The picture " + path + " " + c.refusal + "."), std::string::npos) << outcome.said;
  }
  EXPECT_EQ(kv_LoadedImageCount(), 0);
}

// A grey 8 x 2 PSD whose rows are each the packets given.
std::vector<uint8_t> PsdOfRows(const std::vector<uint8_t> &row) {
  std::vector<uint8_t> out = {'8', 'B', 'P', 'S', 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 8, 0, 8, 0, 1};
  out.insert(out.end(), 12, 0);   // no colour mode data, image resources, layers
  out.insert(out.end(), {0, 1});  // packed
  for (int r = 0; r < 2; ++r) out.insert(out.end(), {0, static_cast<uint8_t>(row.size())});
  for (int r = 0; r < 2; ++r) out.insert(out.end(), row.begin(), row.end());
  return out;
}

// The image library writes a packet that starts past its row's end with a negative length: such a file is refused
// before it is decoded, while rows that fill their width load.
TEST_F(DecodeLimitsTest, APsdWhosePackedRowsPassTheirWidthIsRefused) {
  const Outcome fits = Load(home_ + "/fits.psd", PsdOfRows({0xF9, 7}));  // eight bytes of 7
  EXPECT_TRUE(fits.loaded) << fits.said;
  const std::string path = home_ + "/past.psd";
  const Outcome past = Load(path, PsdOfRows({0xF9, 7, 0xF9, 7, 0xF9, 7}));  // 24 bytes in a row of 8
  EXPECT_FALSE(past.loaded);
  EXPECT_NE(past.said.find("The picture " + path + " has packed rows that do not fit its width."), std::string::npos)
      << past.said;
  const Outcome literal = Load(home_ + "/literal.psd", PsdOfRows({0x07, 1, 2, 3}));  // eight bytes promised, three
  EXPECT_FALSE(literal.loaded);
}

// The same kinds of file at a few pixels or a few repeats are pictures that load.
TEST_F(DecodeLimitsTest, TheSameKindsOfPictureLoadWhenSmall) {
  const std::vector<uint8_t> scans = JpegOfRepeatedScans(64, 3);
  const PictureCase cases[] = {
      {"scans.jpg", scans},
      {"scans.jng", JngOf(scans, 64)},
      {"channels.exr", ExrOfChannels(20, 5)},
      {"comments.gif", GifOfComments(3)},
      {"frames.gif", GifOfFrames(3)},
      {"thumbnail.psd", PsdWithThumbnail(scans)},
      {"thumbnail.jpg", JpegWithExifThumbnail(scans, scans)},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    const Outcome outcome = Load(home_ + "/" + c.name, c.bytes);
    EXPECT_TRUE(outcome.loaded) << outcome.said;
  }
}

// An OpenEXR picture's decoder sets aside a block of 16 lines of every channel, whichever channels it hands over:
// 32 x 65,535 x 400 bytes, 839 MB, for a picture of 65,535 x 16 whose pixels are 17 MB. That is past the 512 MB a
// decoding may take besides its pixels, so the decoder stops at the memory limit; at 8 channels the same picture
// loads.
TEST_F(DecodeLimitsTest, ADecodingThatNeedsMoreMemoryThanTheLimitAllowsIsStopped) {
  const Outcome decodes = Load(home_ + "/narrow.exr", ExrOfWideLines(65535, 8));
  EXPECT_TRUE(decodes.loaded) << decodes.said;
  const std::string path = home_ + "/wide.exr";
  const Outcome outcome = Load(path, ExrOfWideLines(65535, 400));
  EXPECT_FALSE(outcome.loaded);
  EXPECT_NE(outcome.said.find("The picture " + path +
                              " was not loaded: decoding it takes more memory than a picture "
                              "may have (512 MB besides its pixels)."),
            std::string::npos)
      << outcome.said;
  EXPECT_EQ(kv_LoadedImageCount(), 0);
}

// The library reads a line of 512 characters where a reading to 511 found the declaration and its value: the size
// reader reads lines as the library does and refuses the header at once, where the library read on for ever.
TEST_F(DecodeLimitsTest, AnXbmDeclarationLineTheLibraryCutsIsRefused) {
  const std::string path = home_ + "/cut.xbm";
  const std::vector<uint8_t> bytes = XbmWithFullDeclarationLine();
  ASSERT_EQ(bytes.size(), 553u);
  const Outcome outcome = Load(path, bytes);
  EXPECT_FALSE(outcome.loaded);
  EXPECT_NE(outcome.said.find("The picture " + path + " has a header that cannot be read."), std::string::npos)
      << outcome.said;
}

// A window's posted message is handled while a slow picture decodes, not after it; a key pressed meanwhile waits
// for the picture and reaches the window afterwards.
LRESULT CALLBACK Recorder(HWND window, UINT message, WPARAM w, LPARAM l) {
  const LONG_PTR seen = GetWindowLongPtrA(window, GWLP_USERDATA);
  if (message == WM_APP) SetWindowLongPtrA(window, GWLP_USERDATA, seen | 1);
  if (message == WM_KEYDOWN) SetWindowLongPtrA(window, GWLP_USERDATA, seen | 2);
  return DefWindowProcA(window, message, w, l);
}

TEST_F(DecodeLimitsTest, TheMessageLoopRunsWhileAPictureDecodesAndInputWaitsForIt) {
  const ProcedureWindow made("DecodeLimitsRecorder", Recorder);
  HWND window = made.get();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(PostMessageA(window, WM_KEYDOWN, VK_RETURN, 0));
  ASSERT_TRUE(PostMessageA(window, WM_APP, 0, 0));
  const Outcome outcome = Load(home_ + "/scans.jpg", JpegOfRepeatedScans(5000, kAllowedScans));
  EXPECT_TRUE(outcome.loaded) << outcome.said;
  EXPECT_EQ(GetWindowLongPtrA(window, GWLP_USERDATA), 1);  // the posted message, not the key
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
  EXPECT_EQ(GetWindowLongPtrA(window, GWLP_USERDATA), 3);
}

// Messages that close or destroy a window, end the session or run a command wait for the picture like input, since
// the command that loads it works on a document they could close; they reach the window afterwards in their order.
std::vector<UINT> g_Seen;

LRESULT CALLBACK SequenceRecorder(HWND window, UINT message, WPARAM w, LPARAM l) {
  if (message >= WM_USER || message == WM_CLOSE || message == WM_DESTROY || message == WM_MDIDESTROY ||
      message == WM_QUERYENDSESSION || message == WM_ENDSESSION || message == WM_COMMAND || message == WM_SYSCOMMAND) {
    g_Seen.push_back(message);
    return 0;  // nothing closes: the test reads the order
  }
  return DefWindowProcA(window, message, w, l);
}

TEST_F(DecodeLimitsTest, ClosingMessagesWaitForThePictureAndComeAfterwardsInOrder) {
  const ProcedureWindow made("DecodeLimitsSequence", SequenceRecorder);
  HWND window = made.get();
  ASSERT_NE(window, nullptr);
  g_Seen.clear();
  // The window manager's close arrives as SC_CLOSE.
  const std::vector<std::pair<UINT, WPARAM>> posted = {
      {WM_CLOSE, 0},         {WM_SYSCOMMAND, SC_CLOSE}, {WM_COMMAND, 1}, {WM_QUERYENDSESSION, 0},
      {WM_ENDSESSION, TRUE}, {WM_MDIDESTROY, 0},        {WM_DESTROY, 0},
  };
  for (const auto &[message, w] : posted) ASSERT_TRUE(PostMessageA(window, message, w, 0));
  ASSERT_TRUE(PostMessageA(window, WM_APP, 0, 0));
  const Outcome outcome = Load(home_ + "/scans.jpg", JpegOfRepeatedScans(5000, kAllowedScans));
  EXPECT_TRUE(outcome.loaded) << outcome.said;
  EXPECT_EQ(g_Seen, std::vector<UINT>{WM_APP});  // only the message that closes nothing came during the decoding
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
  std::vector<UINT> expected{WM_APP};
  for (const auto &[message, w] : posted) expected.push_back(message);
  EXPECT_EQ(g_Seen, expected);
}

}  // namespace
