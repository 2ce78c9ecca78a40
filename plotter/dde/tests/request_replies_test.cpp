// Replies to requests and advise transactions, called as the server's callback calls them.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "commands/conversation_slots.h"
#include "dde/curve_data_reply.h"
#include "dde/dde_names.h"
#include "dde/dde_server.h"
#include "dde/document_caption.h"
#include "dde/request_replies.h"
#include "documents/data_blocks.h"
#include "commands/active_document.h"
#include "documents/document_request.h"
#include "documents/document_table.h"
#include "drawing/document_fonts.h"
#include "output/document_pictures.h"
#include "support/loop_hold.h"
#include "support/program_setup.h"
#include "server_fixture.h"

namespace {

// Calls the server's request and advise entry points directly, without a client process, and
// checks the replies. The fixture starts the server, marks document 1 as used and opens
// conversation slot 1; Curves then adds a document with known points, which the topics "Plot2" and
// "Doc<2>" reach. Text replies are copied out and compared as strings, while picture replies carry
// a handle whose object is inspected and then deleted by the test. Busy flag, slots, picture sizes
// and the frame are shared program state, so a test that changes them puts them back or leaves
// that to TearDown.
HWND test_frame = nullptr;  // the frame window these tests stand in

}  // namespace

namespace {

// Stands for the conversation in slot 1 and is passed as the HCONV of each request, so that the
// server finds the slot by it.
constexpr uint32_t kConversation = 0x51;

// Has the signature of g_CreateDocumentWindowRoutine; the argument is ignored, and a plain STATIC
// window that is never shown serves for a document or for the frame.
HWND MakeWindow(int) {
  return CreateWindowExA(0, "STATIC", "doc", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
}

class RequestRepliesTest : public DdeServerTest {
 protected:
  void SetUp() override {
    // Comes first because it starts the server, whose Instance the string handles need.
    DdeServerTest::SetUp();
    kv_RegisterClipboardFormats();
    g_CreateDocumentWindowRoutine = MakeWindow;
    g_DocumentWindows[1] = MakeWindow(1);
    g_DocTable[1]->NumCurves = 1;  // in use: the documents made here are new ones
    // The request for "DocumentNumber" answers 1 while this slot is set up and 0 once it is
    // cleared.
    kv_StartConversationSlot(g_ConversationSlots[1], kConversation, 1);
    ChangeSetup([&](ProgramSetup &s) { std::strcpy(s.VersionText, "1.2.3.4"); });
  }
  void TearDown() override {
    kv_StartConversationSlot(g_ConversationSlots[1], 0, 0);
    g_CreateDocumentWindowRoutine = nullptr;
    // Includes the windows made through the routine for new documents, not just the one SetUp
    // made.
    for (HWND &w : g_DocumentWindows) {
      if (w != nullptr) DestroyWindow(w);
      w = nullptr;
    }
    // Must come before the base TearDown, which stops the server: the handles are freed against
    // its instance.
    for (HSZ h : made_) DdeFreeStringHandle(kv_Dde().Instance, h);
    DdeServerTest::TearDown();
  }

  // Makes a string handle that lives until TearDown, so a test can pass it on without freeing it.
  HSZ Name(const char *text) {
    made_.push_back(DdeCreateStringHandleA(kv_Dde().Instance, text, CP_WINANSI));
    return made_.back();
  }
  // Copies a reply out and frees its data handle, so a reply can be read once. No data gives
  // nullopt, which differs from an empty reply. CBR_BLOCK is not a data handle and must not come
  // here; the tests that expect it compare the raw return value.
  static std::optional<std::string> Bytes(HDDEDATA data) {
    if (data == nullptr) return std::nullopt;
    DWORD size = 0;
    const uint8_t *bytes = DdeAccessData(data, &size);
    std::string out(reinterpret_cast<const char *>(bytes), size);
    DdeUnaccessData(data);
    DdeFreeDataHandle(data);
    return out;
  }
  std::optional<std::string> Request(const char *topic, const char *item, UINT format = CF_TEXT) {
    return Bytes(kv_DdeRequest(format, kv_HandleFrom<HCONV>(kConversation), Name(topic), Name(item)));
  }
  // A text reply as the text before its NUL; "<none>" for no data, "<no NUL>" when it does not end in one.
  std::string Text(const char *topic, const char *item) {
    const auto bytes = Request(topic, item);
    if (!bytes) return "<none>";
    // The NUL counts as part of the reply, so an empty text is one byte long and a reply of no
    // bytes at all fails here.
    if (bytes->empty() || bytes->back() != '\0') return "<no NUL>";
    return bytes->substr(0, bytes->size() - 1);
  }

  // Document n with curves of the given point counts, X = point number, Y = twice that.
  int Curves(const std::vector<int> &counts) {
    // The low word of the result is the document number. Document 1 is marked as used in SetUp, so
    // the first call in a test gives 2.
    const int n = kv_GetOrCreateActiveDocument(g_DefaultCurveCapacity, g_DefaultCurvePoints) & 0xFFFF;
    PlotDocument &d = *g_DocTable[n];
    // Both sizes are set before the arrays are allocated. They also bound the counts a test may
    // pass: at most 8 curves of at most 64 points.
    d.CurveCapacity = 8;
    d.CurvePoints = 64;
    int result = 0;
    kv_AllocCurveArrays(n, result);
    d.NumCurves = static_cast<int>(counts.size());
    // Curves and points count from 1, the vector from 0. For {25, 30}, curve 2 gets 30 points and
    // its last one is (30, 60).
    for (size_t c = 1; c <= counts.size(); ++c) {
      d.NumPoints[c] = counts[c - 1];
      for (int i = 1; i <= counts[c - 1]; ++i) {
        kv_X(d, i, static_cast<int>(c)) = i;
        kv_Y(d, i, static_cast<int>(c)) = 2 * i;
      }
    }
    // The empty caption leads to the name "Plot2" for document 2, which the tests use as a topic.
    kv_SetDocumentCaption(n, "");
    return n;
  }

  // Every handle Name has made, repeats included, since each creation needs a free of its own.
  std::vector<HSZ> made_;
};

TEST_F(RequestRepliesTest, ProgramItemsOfTheSystemAndXYPlotTopics) {
  kv_SetDocumentCaption(1, "");
  const int second = Curves({3});
  ASSERT_EQ(second, 2);
  g_DocTable[1]->CaptionTick = 1000;  // captions set within one tick would tie (the lower number wins)
  g_DocTable[2]->CaptionTick = 1001;
  // The rows tell apart numbers that are easily confused: DocumentNumber is 1, from the
  // conversation's slot, while ActiveDocument is 2, the document Curves has just made. The topic
  // "system" shows that case does not matter there, and an unknown topic or item gives no data.
  struct Case {
    const char *topic, *item, *reply;
  } cases[] = {
      {"System", "Topics", "XYPlot\tSystem\tPlot1\tPlot2\tDoc<1>\tDoc<2>"},
      {"System", "SysItems",
       "Topics\tSysItems\tFormats\tStatus\tTopicItemList\tActiveDocument\tDocumentNumber\tLastNewCaption\t"
       "LastCurveFit\tNumberOfDocuments\tNumUsedDocuments\tVersion\tHelp"},
      {"System", "Formats", "TEXT"},
      {"System", "NumberOfDocuments", "2"},
      {"System", "NumUsedDocuments", "2"},
      {"System", "DocumentNumber", "1"},
      {"system", "ActiveDocument", "2"},
      {"System", "Status", "Ready"},
      {"System", "LastNewCaption", "Plot2"},
      {"System", "LastNewDocNum", "2"},
      {"System", "Version", "1.2.3.4"},
      {"System", "Help", "See KORVEX Help... \"Transferring KORVEX data to other applications\""},
      {"XYPlot", "TopicItemList",
       "Formats\tHelp\tNumberOfDocuments\tDocumentNumber\tDocumentType\tLastCurveFit\tTopicItemList\tVersion\t"},
      {"XYPlot", "DocumentType", "0"},
      {"XYPlot", "Topics", "<none>"},
      {"System", "NoSuchItem", "<none>"},
      {"Elsewhere", "Formats", "<none>"},
  };
  for (const Case &c : cases) EXPECT_EQ(Text(c.topic, c.item), c.reply) << c.topic << " " << c.item;
  // The same item that answers in CF_TEXT gives no data in another format.
  EXPECT_FALSE(Request("System", "Formats", CF_BITMAP).has_value());
  // While another transaction is served a request waits (blocked, to be served after it) and leaves the busy flag to
  // that transaction, a System item about the documents too; the System items about the program are answered
  // meanwhile.
  const std::string formats = Text("XYPlot", "Formats");
  kv_Dde().Busy = 1;
  // Called directly and not through Text, because CBR_BLOCK would be read there as a data handle.
  EXPECT_EQ(kv_DdeRequest(CF_TEXT, kv_HandleFrom<HCONV>(kConversation), Name("XYPlot"), Name("Formats")), CBR_BLOCK);
  EXPECT_EQ(kv_DdeRequest(CF_TEXT, kv_HandleFrom<HCONV>(kConversation), Name("System"), Name("DocumentNumber")),
            CBR_BLOCK);
  EXPECT_EQ(kv_Dde().Busy, 1);
  EXPECT_EQ(Text("System", "Version"), "1.2.3.4");
  EXPECT_EQ(Text("System", "Status"), "Ready");
  EXPECT_EQ(kv_Dde().Busy, 1);
  // Ends the transaction that was set by hand above, after which the blocked item is answered
  // again.
  kv_DdeEndBusy();
  EXPECT_EQ(kv_Dde().Busy, 0);
  EXPECT_EQ(Text("XYPlot", "Formats"), formats);
}

// While a command waits in the loop (a picture loading) a request of another topic than System waits too, and the
// busy flag stays clear: no transaction is served.
TEST_F(RequestRepliesTest, ARequestWaitsWhileACommandWaitsInTheLoop) {
  const std::string formats = Text("XYPlot", "Formats");
  {
    // Lasts to the end of this block, so the request after it shows that waiting ends with the
    // hold.
    const LoopHold hold(false);
    EXPECT_EQ(kv_DdeRequest(CF_TEXT, kv_HandleFrom<HCONV>(kConversation), Name("XYPlot"), Name("Formats")), CBR_BLOCK);
    EXPECT_EQ(Text("System", "Version"), "1.2.3.4");
    EXPECT_EQ(kv_Dde().Busy, 0);
  }
  EXPECT_EQ(Text("XYPlot", "Formats"), formats);
}

TEST_F(RequestRepliesTest, StatusIsBusyWhileTheFrameIsDisabledForOtherConversations) {
  test_frame = MakeWindow(0);
  // The status reply looks at the frame the program knows, so the window has to be connected
  // before it is disabled.
  ConnectTestFrame(test_frame);
  EnableWindow(test_frame, FALSE);
  EXPECT_EQ(Text("System", "Status"), "Busy");
  g_ConversationSlots[1].ModalCheck = 0;  // this conversation's own Enable(0) disabled it
  EXPECT_EQ(Text("System", "Status"), "Ready");
  // With its slot cleared the conversation no longer counts as the one that disabled the frame, so
  // the status goes back to Busy, and there is no document number to give but 0.
  kv_StartConversationSlot(g_ConversationSlots[1], 0, 0);
  EXPECT_EQ(Text("System", "Status"), "Busy");
  EXPECT_EQ(Text("System", "DocumentNumber"), "0");
  EnableWindow(test_frame, TRUE);
  EXPECT_EQ(Text("System", "Status"), "Ready");
  DestroyWindow(test_frame);
  test_frame = nullptr;
  // Connects a null frame, so that later tests do not meet the destroyed window.
  ConnectTestFrame(test_frame);
}

TEST_F(RequestRepliesTest, DocumentItemsAnswerFromTheTopicsDocument) {
  // Three different counts, so that a mix-up of curves would show in the replies.
  const int n = Curves({25, 30, 4});
  PlotDocument &d = *g_DocTable[n];
  // The text fields are padded with blanks and not ended by a NUL here; the replies must drop the
  // trailing blanks, so "Heading   " comes back as "Heading".
  std::memcpy(d.Lname, "Heading   ", 10);
  // An all-blank legend is still a legend: the reply is an empty text, not missing data.
  std::memset(d.Legend[2], ' ', sizeof d.Legend[2]);
  std::memcpy(d.Legend[1], "First", 5);
  std::memset(d.Title1, ' ', sizeof d.Title1);
  std::memcpy(d.Title1, "Main title", 10);
  std::strcpy(d.FileName, "/data/run/results.grf");
  // NumberOfPoints pads each count but the last to ten characters. Item names differ in
  // strictness: "title1" is taken for "Title1", but "legend(1)" and the unclosed "Legend(1" give
  // no data, as do the legend numbers 101 and -1. YFromX and ZFromXY answer with a status and a
  // value, and the status is negative as long as the conversation has set no point.
  struct Case {
    const char *item, *reply;
  } cases[] = {
      {"NumberOfPoints", "        25\t        30\t4"},
      {"NumberOfCurves", "3"},
      {"MaxCurves", "8"},
      {"MaxPoints", "64"},
      {"DocumentType", "0"},
      {"TopicItemList",
       "Formats\tMaxCurves\tMaxPoints\tNumberOfCurves\tNumberOfPoints\tListPeaks\tDocumentType\tTopicItemList\t"
       "Curve001\tCurve002\tCurve003"},
      {"Legend(0)", "Heading"},
      {"Legend( 1)", "First"},
      {"Legend(2)", ""},
      {"Legend(101)", "<none>"},
      {"Legend(-1)", "<none>"},
      {"Legend(1", "<none>"},
      {"legend(1)", "<none>"},
      {"Title1", "Main title"},
      {"title1", "Main title"},
      {"filename", "/data/run/results.grf"},
      {"fname", "results"},
      {"path", "/data/run/"},
      {"Curve5", "<none>"},
      {"YFromX", "-3,0"},
      {"ZFromXY", "-2,0"},
      {"PlotMetrics", "0,0,0,0,0,0,0,0"},
  };
  // Both names of the document must give the same replies, the caption "Plot2" and the numbered
  // form, here with a small "doc".
  for (const Case &c : cases) {
    EXPECT_EQ(Text("Plot2", c.item), c.reply) << c.item;
    EXPECT_EQ(Text("doc<2>", c.item), c.reply) << c.item;
  }
  // Curve 2 holds (2, 4) and (3, 6), so X = 2.5 is interpolated to Y = 5, and status 1 comes
  // before it.
  g_ConversationSlots[1].PointSet = 1;
  g_ConversationSlots[1].PointX = 2.5;
  g_ConversationSlots[1].Curve = 2;
  EXPECT_EQ(Text("Doc<2>", "YFromX"), "1,5");
  // Curve 2 ends at X = 30, so 31 lies outside it and gives status -1 with the value 0.
  g_ConversationSlots[1].PointX = 31;
  EXPECT_EQ(Text("Doc<2>", "YFromX"), "-1,0");

  // The binary reply begins with its own size in bytes as a 32-bit integer, so the first four
  // bytes must repeat the 120. PlotMetrics, without the "Ex", has no binary form.
  const auto metrics = Request("Doc<2>", "PlotMetricsEx", kv_Dde().ClipboardFormatIds[kFormatBinary]);
  ASSERT_TRUE(metrics.has_value());
  ASSERT_EQ(metrics->size(), 120u);
  int32_t size = 0;
  std::memcpy(&size, metrics->data(), 4);
  EXPECT_EQ(size, 120);
  EXPECT_FALSE(Request("Doc<2>", "PlotMetrics", kv_Dde().ClipboardFormatIds[kFormatBinary]).has_value());

  // Without curves the document counts as unused, and even items that need no curve, such as the
  // file name, give no data.
  d.NumCurves = 0;
  EXPECT_EQ(Text("Doc<2>", "filename"), "<none>");
  EXPECT_EQ(Text("Doc<2>", "Curve001"), "<none>");
}

TEST_F(RequestRepliesTest, CurveDataIsTheGeneralNumberFormWithoutBlanks) {
  const int n = Curves({3});
  PlotDocument &d = *g_DocTable[n];
  // Breaks the pattern Y = 2X, so the last row cannot come out right by calculation from X.
  kv_Y(d, 3, 1) = 8;
  const auto data = Request("Plot2", "Curve001");
  ASSERT_TRUE(data.has_value());
  // The block is sized for padded rows: two numbers of 14 characters, a tab and CR LF make 31
  // bytes, so three rows and the NUL take 94. The rows are written without blanks, 19 bytes each
  // here, and the text ends at the first NUL after 57; hence the comparison through c_str().
  EXPECT_EQ(data->size(), 3u * 31 + 1);
  EXPECT_EQ(std::string(data->c_str()), "1.000000\t2.000000\r\n2.000000\t4.000000\r\n3.000000\t8.000000\r\n");

  // Seven significant digits, in fixed form from 0.1 up to below 10000000 and with an exponent
  // otherwise. The form is chosen after rounding: 0.099999999 becomes 0.1000000 and stays fixed,
  // while 9999999.7 becomes 0.1000000E+08. A three-digit exponent takes the place of the E, as in
  // 0.1000000+100, and zero is written with an exponent.
  struct Case {
    double value;
    const char *text;
  } cases[] = {{1, "    1.000000    "},       {123.4567, "    123.4567    "},    {0.5, "   0.5000000    "},
               {-42, "   -42.00000    "},     {12345678, " 0.1234568E+08"},      {0, " 0.0000000E+00"},
               {-0.00025, "-0.2500000E-03"},  {1e99, " 0.1000000+100"},          {0.05, " 0.5000000E-01"},
               {9999999.7, " 0.1000000E+08"}, {0.099999999, "   0.1000000    "}, {NAN, "           NaN"},
               {INFINITY, "      Infinity"},  {-INFINITY, "     -Infinity"}};
  for (const Case &c : cases) {
    // Fourteen characters and the NUL.
    char out[15];
    kv_FormatGeneralNumber(c.value, out);
    std::string want = c.text;
    // The fixed forms in the table are 16 characters wide, so the first two blanks are cut: "
    // 1.000000    " is expected as "  1.000000    ".
    if (want.size() > 14) want = want.substr(want.size() - 14);  // the four blanks stay inside the 14
    EXPECT_EQ(std::string(out), want) << c.value;
  }
}

TEST_F(RequestRepliesTest, AdviseLoopsAreAcceptedForCurvesAndPictures) {
  const int n = Curves({2, 2});
  ASSERT_EQ(n, 2);
  // A curve is accepted as text or with format 0, and only if the document has it: with two
  // curves, Curve003 is refused. "Picture" goes with bitmap and metafile formats, "Bitmap" with
  // CF_BITMAP alone of those tried, and the System topic has no curve to advise on.
  struct Case {
    const char *topic, *item;
    UINT format;
    bool accepted;
  } cases[] = {
      {"Plot2", "Curve002", CF_TEXT, true},        {"Doc<2>", "Curve001", 0, true},
      {"Plot2", "Curve003", CF_TEXT, false},       {"Plot2", "Picture", CF_BITMAP, true},
      {"Plot2", "Bitmap", CF_BITMAP, true},        {"Plot2", "Bitmap", CF_ENHMETAFILE, false},
      {"Plot2", "Picture", CF_METAFILEPICT, true}, {"System", "Curve001", CF_TEXT, false},
      {"Plot2", "Curve001", CF_DIB, false},
  };
  for (const Case &c : cases) {
    // Stopping a loop must be answered as starting it is, so each row is tried with both.
    for (UINT type : {XTYP_ADVSTART, XTYP_ADVSTOP})
      EXPECT_EQ(kv_DdeAdvise(type, c.format, Name(c.topic), Name(c.item)) != nullptr, c.accepted)
          << c.topic << " " << c.item;
  }
  kv_Dde().Busy = 1;  // advise requests are served while busy
  const auto data = Bytes(kv_DdeAdvise(XTYP_ADVREQ, CF_TEXT, Name("Plot2"), Name("Curve002")));
  kv_Dde().Busy = 0;
  ASSERT_TRUE(data.has_value());
  EXPECT_EQ(std::string(data->c_str()), "1.000000\t2.000000\r\n2.000000\t4.000000\r\n");
}

// The picture a request returns: the handle its 4 data bytes hold, nullopt for no data.
std::optional<uint32_t> PictureHandle(HDDEDATA data) {
  if (data == nullptr) return std::nullopt;
  DWORD size = 0;
  const uint8_t *bytes = DdeAccessData(data, &size);
  uint32_t handle = 0;
  // A reply of any other size counts as no data. A handle of 0 is still returned as a value, so
  // callers can tell a picture that failed from a request that was not served. Freeing the reply
  // leaves the picture itself alone; the caller has to delete it.
  if (size == sizeof handle) std::memcpy(&handle, bytes, sizeof handle);
  DdeUnaccessData(data);
  DdeFreeDataHandle(data);
  return size == sizeof handle ? std::optional<uint32_t>(handle) : std::nullopt;
}

// Looks for the text both as single bytes and as UTF-16, where "Hi" is H, 0, i, 0, because an
// enhanced metafile stores its text wide and an old metafile does not.
bool Holds(const std::string &bytes, const std::string &text) {
  std::string wide;
  for (char c : text) wide += std::string{c, '\0'};
  return bytes.find(text) != std::string::npos || bytes.find(wide) != std::string::npos;
}

TEST_F(RequestRepliesTest, PictureRepliesHoldTheDocumentsDrawing) {
  const int n = Curves({2});
  PlotDocument &d = *g_DocTable[n];
  std::snprintf(d.Title1, sizeof d.Title1, "Picture title");
  // A red title on white gives the pixel test below a colour to look for that the background does
  // not have.
  d.FontColor[kFontTitle1] = RGB(200, 0, 0);
  d.bkColor = RGB(255, 255, 255);
  // Shared by all documents and kept after the test, so the last lines set the sizes back to 0.
  kv_PictureSizes().BitmapW = 240;
  kv_PictureSizes().BitmapH = 120;

  // The bitmap, for the item "Picture" and "Bitmap" and for an advise request: the title in red on white.
  for (int way = 0; way < 3; ++way) {
    const char *item = way == 1 ? "Bitmap" : "Picture";
    const auto handle = PictureHandle(
        way == 2 ? kv_DdeAdvise(XTYP_ADVREQ, CF_BITMAP, Name("Doc<2>"), Name(item))
                 : kv_DdeRequest(CF_BITMAP, kv_HandleFrom<HCONV>(kConversation), Name("Plot2"), Name(item)));
    ASSERT_TRUE(handle.has_value() && *handle != 0) << way;
    HBITMAP bitmap = kv_HandleFrom<HBITMAP>(*handle);
    BITMAP info{};
    ASSERT_EQ(GetObjectA(bitmap, sizeof info, &info), static_cast<int>(sizeof info));
    EXPECT_EQ(info.bmWidth, 240);
    EXPECT_EQ(info.bmHeight, 120);
    BITMAPINFO head{};
    head.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    head.bmiHeader.biWidth = 240;
    // A negative height asks for the rows from the top down, so pixel 0 is top left and 119 * 240
    // is the start of the bottom row.
    head.bmiHeader.biHeight = -120;
    head.bmiHeader.biPlanes = 1;
    head.bmiHeader.biBitCount = 32;
    head.bmiHeader.biCompression = BI_RGB;
    std::vector<uint32_t> pixels(240 * 120);
    HDC screen = GetDC(nullptr);
    ASSERT_EQ(GetDIBits(screen, bitmap, 0, 120, pixels.data(), &head, DIB_RGB_COLORS), 120);
    ReleaseDC(nullptr, screen);
    DeleteObject(bitmap);
    // 240 x 120 is drawn at four times the size and resampled: the title's strokes are red blended into the white.
    auto red = [](uint32_t p) {
      const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
      // The margin of 40 lets through strokes half blended into the white, about (227, 127, 127),
      // but not faint edges such as (248, 223, 223).
      return r > g + 40 && r > b + 40;
    };
    const long reds = std::count_if(pixels.begin(), pixels.end(), red);
    EXPECT_GT(reds, 30) << way;
    EXPECT_EQ(pixels[119 * 240] & 0xFFFFFF, 0xFFFFFFu) << way;  // bottom-left: background
    // The title stands in the top half, centred.
    long top = 0;
    // The first 60 rows are the top half; if they hold as many red pixels as the whole picture,
    // none lies below.
    for (int i = 0; i < 240 * 60; ++i) top += red(pixels[i]);
    EXPECT_EQ(top, reds) << way;
  }

  // The enhanced metafile holds the title's text.
  const auto emf = PictureHandle(
      kv_DdeRequest(CF_ENHMETAFILE, kv_HandleFrom<HCONV>(kConversation), Name("Doc<2>"), Name("Picture")));
  ASSERT_TRUE(emf.has_value() && *emf != 0);
  const HENHMETAFILE enh = kv_HandleFrom<HENHMETAFILE>(*emf);
  // Called without a buffer, the function returns the size needed; the second call fills the
  // string.
  std::string bytes(GetEnhMetaFileBits(enh, 0, nullptr), '\0');
  ASSERT_GT(bytes.size(), 88u);
  GetEnhMetaFileBits(enh, static_cast<UINT>(bytes.size()), reinterpret_cast<BYTE *>(bytes.data()));
  EXPECT_TRUE(Holds(bytes, "Picture title"));
  ENHMETAHEADER header{};
  ASSERT_NE(GetEnhMetaFileHeader(enh, sizeof header, &header), 0u);
  // The frame's right edge belongs to the picture, so a width of 100 would show as a difference of
  // 99.
  EXPECT_EQ(header.rclFrame.right - header.rclFrame.left, kv_PictureSizes().PictureW - 1);  // inclusive
  DeleteEnhMetaFile(enh);

  // The metafile picture: its mapping and size, and a metafile that holds the title's text.
  const auto block = PictureHandle(
      kv_DdeRequest(CF_METAFILEPICT, kv_HandleFrom<HCONV>(kConversation), Name("Plot2"), Name("Picture")));
  ASSERT_TRUE(block.has_value() && *block != 0);
  HGLOBAL global = kv_HandleFrom<HGLOBAL>(*block);
  // Copied before the block is freed. The metafile named in hMF is an object of its own, which
  // stays valid and is deleted separately below.
  const METAFILEPICT picture = *static_cast<METAFILEPICT *>(GlobalLock(global));
  GlobalUnlock(global);
  GlobalFree(global);
  EXPECT_EQ(picture.mm, MM_ANISOTROPIC);
  // With MM_ANISOTROPIC the extents are in hundredths of a millimetre: 152.4 by 114.3 mm, or 6 by
  // 4.5 inches.
  EXPECT_EQ(picture.xExt, 15240);
  EXPECT_EQ(picture.yExt, 11430);
  const HMETAFILE wmf = kv_HandleFrom<HMETAFILE>(picture.hMF);
  std::string records(GetMetaFileBitsEx(wmf, 0, nullptr), '\0');
  ASSERT_GT(records.size(), 18u);
  GetMetaFileBitsEx(wmf, static_cast<UINT>(records.size()), records.data());
  EXPECT_TRUE(Holds(records, "Picture title"));
  DeleteMetaFile(wmf);

  // No picture: an item or format that is not served.
  EXPECT_FALSE(
      PictureHandle(kv_DdeRequest(CF_ENHMETAFILE, kv_HandleFrom<HCONV>(kConversation), Name("Plot2"), Name("Bitmap")))
          .has_value());
  // A cropped bitmap keeps what was drawn: the title in the top half, white space below it cut.
  kv_PictureSizes().ImageCrop = 1;
  const auto cropped =
      PictureHandle(kv_DdeRequest(CF_BITMAP, kv_HandleFrom<HCONV>(kConversation), Name("Plot2"), Name("Bitmap")));
  ASSERT_TRUE(cropped.has_value() && *cropped != 0);
  BITMAP info{};
  ASSERT_EQ(GetObjectA(kv_HandleFrom<HBITMAP>(*cropped), sizeof info, &info), static_cast<int>(sizeof info));
  DeleteObject(kv_HandleFrom<HBITMAP>(*cropped));
  // The width may stay at 240, but the height must shrink, since nothing is drawn in the lower
  // half.
  EXPECT_LE(info.bmWidth, 240);
  EXPECT_LT(info.bmHeight, 120);
  // The picture settings outlive the test, so cropping and sizes are put back for the next one.
  kv_PictureSizes().ImageCrop = 0;
  kv_PictureSizes().BitmapW = kv_PictureSizes().BitmapH = 0;
}

TEST_F(RequestRepliesTest, ABitmapThatCannotBeMadeIsAnsweredWithANullHandle) {
  Curves({});  // nothing to draw
  for (const char *item : {"Picture", "Bitmap"}) {
    // The reply exists and its four bytes hold 0: the client gets an answer, just no bitmap.
    // Requests and advise requests must agree on this.
    const auto handle =
        PictureHandle(kv_DdeRequest(CF_BITMAP, kv_HandleFrom<HCONV>(kConversation), Name("Plot2"), Name(item)));
    ASSERT_TRUE(handle.has_value()) << item;
    EXPECT_EQ(*handle, 0u) << item;
    const auto advised = PictureHandle(kv_DdeAdvise(XTYP_ADVREQ, CF_BITMAP, Name("Doc<2>"), Name(item)));
    ASSERT_TRUE(advised.has_value()) << item;
    EXPECT_EQ(*advised, 0u) << item;
  }
  // The enhanced metafile differs from the bitmap here: when there is nothing to draw, the request
  // gives no data at all, not a null handle.
  EXPECT_FALSE(
      PictureHandle(kv_DdeRequest(CF_ENHMETAFILE, kv_HandleFrom<HCONV>(kConversation), Name("Plot2"), Name("Picture")))
          .has_value());
}

}  // namespace
