// The server end to end: a client in a second process connects to "KORVEX", executes and pokes, and the server
// in this process answers while the test pumps its messages.
#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <functional>

#include <string>
#include <vector>

#include "backgrounddialog/background_dialog.h"
#include "commands/active_document.h"
#include "commands/command_run.h"
#include "dialog_driver.h"
#include "dialogkit/option_dialog.h"
#include "placeddialogs/image_dialog.h"
#include "placeddialogs/image_dialog_ids.h"
#include "costly_pictures.h"
#include "pictures/image_library.h"
#include "support/loop_hold.h"
#include "commands/command_table.h"
#include "commands/conversation_slots.h"
#include "dde/dde_names.h"
#include "dde/dde_server.h"
#include "dde/request_replies.h"
#include "dde/document_caption.h"
#include "documents/data_blocks.h"
#include "documents/document_table.h"
#include "documents/plot_document.h"
#include "server_fixture.h"
#include "text/notes.h"

namespace {

HWND test_frame = nullptr;  // the frame window these tests stand in

}  // namespace

namespace {

struct SetXCall {
  uint32_t conversation;
  int document;
  double x;
  bool while_loading;  // it ran while the test loaded a picture
};
std::vector<SetXCall> set_x_calls;
bool picture_loading = false;
std::vector<bool> exits_while_loading;  // FileExit(): whether each ran while the test loaded a picture
int decoding_gate = -1;  // while set: the pipe a picture's decoding process reads a byte from before it starts

// In a child the test forks (a picture's decoding process) while the gate is set: waits for the byte.
void WaitAtDecodingGate() {
  char byte = 0;
  if (decoding_gate >= 0)
    while (read(decoding_gate, &byte, 1) < 0 && errno == EINTR) {}
}

// SetX(x): records what the interpreter gave it.
CommandOutcome RecordSetX(CommandRun &run, const CommandWord &word) {
  double x = 0.0;
  int32_t close = 0;
  if (!kv_ReadArgumentList(run, word, {x}, close)) return CommandOutcome::kFailed;
  set_x_calls.push_back({run.slot->Conversation, run.slot->Document, x, picture_loading});
  kv_EndCommand(run, close);
  return CommandOutcome::kDone;
}

CommandOutcome RecordExit(CommandRun &run, const CommandWord &) {
  exits_while_loading.push_back(picture_loading);
  run.position = run.end;
  return CommandOutcome::kDone;
}

// Repaint(): makes the command's document the active one, as the words that show a document do.
CommandOutcome ActivateOwn(CommandRun &run, const CommandWord &word) {
  g_ActiveDocument = run.slot->Document;
  kv_EndCommand(run, run.position + static_cast<int32_t>(word.prefix_length) + 2);
  return CommandOutcome::kDone;
}

// Enable(0): takes the frame over for the conversation, as the real word does.
CommandOutcome TakeFrame(CommandRun &run, const CommandWord &word) {
  run.slot->ModalCheck = 0;
  EnableWindow(test_frame, FALSE);
  kv_EndCommand(run, run.position + static_cast<int32_t>(word.prefix_length) + 2);
  return CommandOutcome::kDone;
}

class ServerProcessTest : public DdeServerTest {
 protected:
  void SetUp() override {
    DdeServerTest::SetUp();
    set_x_calls.clear();
    exits_while_loading.clear();
    ASSERT_TRUE(kv_SetCommandHandler("SetX", RecordSetX));
  }
  void TearDown() override {
    kv_SetCommandHandler("SetX", kv_UnavailableCommand);
    kv_SetCommandHandler("Enable", kv_UnavailableCommand);
    kv_SetCommandHandler("FileExit", kv_UnavailableCommand);
    kv_SetCommandHandler("Repaint", kv_UnavailableCommand);
    if (test_frame != nullptr) DestroyWindow(test_frame);
    test_frame = nullptr;
    ConnectTestFrame(test_frame);
    kv_Dde().Busy = 0;
    g_LoopReleasedRoutine = nullptr;
    DdeServerTest::TearDown();
  }

  // Runs the client with the topic and actions, serving it until it ends; the lines it wrote.
  std::vector<std::string> RunClient(const std::string &topic, const std::vector<std::string> &actions) {
    PROCESS_INFORMATION pi{};
    if (!StartClient(topic, actions, pi)) return {};
    return FinishClient(pi);
  }

  // Starts the client with the topic and actions.
  bool StartClient(const std::string &topic, const std::vector<std::string> &actions, PROCESS_INFORMATION &pi,
                   const std::string &name = "client.out") {
    const std::string out = home_ + "/" + name;
    unlink(out.c_str());
    std::string line = std::string(KV_DDE_CLIENT) + " " + out + " " + topic;
    for (const std::string &a : actions) line += " " + a;
    STARTUPINFOA si{};
    si.cb = sizeof si;
    return CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi) != FALSE;
  }

  // Serves the client until it ends; the lines it wrote.
  std::vector<std::string> FinishClient(PROCESS_INFORMATION &pi, const std::string &name = "client.out") {
    const std::string out = home_ + "/" + name;
    const DWORD start = GetTickCount();
    while (WaitForSingleObject(pi.hProcess, 0) != WAIT_OBJECT_0 && GetTickCount() - start < 20000) {
      MSG msg;
      while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
      Sleep(1);
    }
    if (WaitForSingleObject(pi.hProcess, 0) != WAIT_OBJECT_0) TerminateProcess(pi.hProcess, 1);
    DWORD code = 1;
    GetExitCodeProcess(pi.hProcess, &code);
    CloseHandle(pi.hProcess);
    CloseHandle(pi.hThread);
    // Serve the disconnect that the client's end brought.
    const DWORD end = GetTickCount();
    while (GetTickCount() - end < 200) {
      MSG msg;
      while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
      if (g_ConversationSlots[1].Conversation == 0) break;
      Sleep(1);
    }
    std::vector<std::string> lines;
    std::string text = ReadFileText(out);
    for (size_t at = 0, nl; (nl = text.find('\n', at)) != std::string::npos; at = nl + 1)
      lines.push_back(text.substr(at, nl - at));
    EXPECT_EQ(code, 0u);
    return lines;
  }

  // Serves messages one at a time until done says so, and not one message more; a hold given keeps what it keeps.
  static bool ServeUntil(const std::function<bool()> &done, LoopHold *hold = nullptr) {
    for (const DWORD start = GetTickCount(); !done() && GetTickCount() - start < 20000;) {
      MSG msg;
      if (!PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        Sleep(1);
      else if (hold == nullptr || !hold->Keep(msg))
        DispatchMessageA(&msg);
    }
    return done();
  }

  static std::function<bool()> Conversations(int count) {
    return [count] {
      int conversing = 0;
      for (int i = 1; i <= kConversationSlots; ++i) conversing += g_ConversationSlots[i].Conversation != 0;
      return conversing >= count;
    };
  }

  // Two documents with curves, captioned "First" and "Second", the first the active one.
  static void OpenTwoDocuments(int (&made)[2]) {
    for (int &n : made) {
      n = kv_OpenDocumentSlot(kSlotFreeOrEmpty, 0);
      ASSERT_GT(n, 0);
      g_DocTable[n]->NumCurves = 1;
    }
    ASSERT_NE(made[0], made[1]);
    kv_SetDocumentCaption(made[0], "First");
    kv_SetDocumentCaption(made[1], "Second");
    g_ActiveDocument = made[0];
  }

  void MakeFrame(bool enabled) {
    test_frame =
        CreateWindowExA(0, "STATIC", "frame", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
    ConnectTestFrame(test_frame);
    ASSERT_NE(test_frame, nullptr);
    EnableWindow(test_frame, enabled);
  }
};

TEST_F(ServerProcessTest, AnExecuteRunsOnTheActiveDocumentAndAnswersTheResultWord) {
  EXPECT_EQ(RunClient("system", {"x:[SetX(2.5)][SetX(-1e3)]", "x:[SetX(7)][NoSuchWord()]"}),
            (std::vector<std::string>{"0x8000", "0x0000"}));
  ASSERT_EQ(set_x_calls.size(), 3u);
  EXPECT_EQ(set_x_calls[0].x, 2.5);
  EXPECT_EQ(set_x_calls[1].x, -1000.0);
  EXPECT_EQ(set_x_calls[2].x, 7.0);
  EXPECT_NE(set_x_calls[0].conversation, 0u);
  EXPECT_EQ(set_x_calls[2].conversation, set_x_calls[0].conversation);
  EXPECT_EQ(set_x_calls[0].document, 1);
  // The failing text is shown in the conversation's default error mode, once its answer is out: the loop shows it.
  for (const DWORD start = GetTickCount(); boxes_.empty() && GetTickCount() - start < 5000; Sleep(1)) {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
  }
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_NE(boxes_[0].find("[NoSuchWord()]"), std::string::npos);
  for (int i = 1; i <= kConversationSlots; ++i) EXPECT_EQ(g_ConversationSlots[i].Conversation, 0u) << i;
}

// A conversation on a document's own topic works on that document rather than on the current one.
TEST_F(ServerProcessTest, AConversationOnADocumentsTopicWorksOnThatDocument) {
  int made[2] = {};
  ASSERT_NO_FATAL_FAILURE(OpenTwoDocuments(made));
  EXPECT_EQ(RunClient("Doc<" + std::to_string(made[1]) + ">", {"x:[SetX(1)]"}), std::vector<std::string>{"0x8000"});
  ASSERT_EQ(set_x_calls.size(), 1u);
  EXPECT_EQ(set_x_calls[0].document, made[1]);
  EXPECT_EQ(g_ActiveDocument, made[0]);
  EXPECT_EQ(RunClient("XYPlot", {"x:[SetX(2)]"}), std::vector<std::string>{"0x8000"});
  ASSERT_EQ(set_x_calls.size(), 2u);
  EXPECT_EQ(set_x_calls[1].document, made[0]);
}

TEST_F(ServerProcessTest, ConnectsOnlyToTheServersTopics) {
  for (const char *topic : {"XYPlot", "SYSTEM"})
    EXPECT_EQ(RunClient(topic, {"x:[SetX(1)]"}), std::vector<std::string>{"0x8000"}) << topic;
  for (const char *topic : {"Doc<1>", "Data", "Plot1"})
    EXPECT_EQ(RunClient(topic, {"x:[SetX(1)]"}), std::vector<std::string>{"no conversation"}) << topic;
}

TEST_F(ServerProcessTest, ExecutesAndPokesAreAnsweredBusyWhileATransactionIsServed) {
  kv_Dde().Busy = 1;
  EXPECT_EQ(RunClient("System", {"x:[SetX(1)]", "p:1,2"}), (std::vector<std::string>{"0x4000", "0x4000"}));
  EXPECT_TRUE(set_x_calls.empty());
  EXPECT_EQ(kv_Dde().Busy, 1);  // only the transaction that set it clears it
}

// An execute that comes while a picture loads waits for it, since the command loading it works on a document the
// execute could close or change; once the picture is done the execute is served and answered as any other. The
// picture's decoding process waits at its start for the client's sign, which the client gives in conversation just
// before it sends the execute, so the execute comes while the picture still decodes.
TEST_F(ServerProcessTest, AnExecuteThatComesWhileAPictureLoadsIsServedAfterIt) {
  static const int at_fork = pthread_atfork(nullptr, nullptr, WaitAtDecodingGate);
  ASSERT_EQ(at_fork, 0);
  g_LoopReleasedRoutine = kv_DdeServeWaiting;  // as the program connects it
  const std::string picture = home_ + "/bands.png";
  WriteBytes(picture, PalettePngOfBands(2000, 2000));
  const std::string sign = home_ + "/sign";
  ASSERT_EQ(mkfifo(sign.c_str(), 0600), 0);
  const int gate = open(sign.c_str(), O_RDWR | O_CLOEXEC);  // a reader from the start: the client never blocks
  ASSERT_GE(gate, 0);
  PROCESS_INFORMATION client{};
  ASSERT_TRUE(StartClient("System", {"s:" + sign, "x:[SetX(4)]"}, client));
  picture_loading = true;
  decoding_gate = gate;
  std::vector<ImageMessage> said;
  uint32_t image = kv_LoadImage(picture.c_str(), said);
  decoding_gate = -1;
  picture_loading = false;
  EXPECT_NE(image, 0u);
  EXPECT_TRUE(said.empty());
  kv_DeleteDIB_(image);
  EXPECT_EQ(FinishClient(client), (std::vector<std::string>{"signalled", "0x8000"}));
  // The decoding took the sign: the picture was still loading when the execute was sent.
  ASSERT_EQ(fcntl(gate, F_SETFL, O_NONBLOCK), 0);
  char unread = 0;
  EXPECT_EQ(read(gate, &unread, 1), -1);
  close(gate);
  ASSERT_EQ(set_x_calls.size(), 1u);
  EXPECT_EQ(set_x_calls[0].x, 4.0);
  EXPECT_FALSE(set_x_calls[0].while_loading);
}

// While a command a person started waits in the loop as a picture decoding does, with the document it works on
// named, another conversation's execute on another document is served; an execute on the command's document, and one
// that would end the program, wait until the loop is let go. The command's document is the active one again after
// the served execute activated its own.
TEST_F(ServerProcessTest, APersonsWaitingCommandLetsOtherDocumentsBeServedAndHoldsItsOwn) {
  g_LoopReleasedRoutine = kv_DdeServeWaiting;
  ASSERT_TRUE(kv_SetCommandHandler("FileExit", RecordExit));
  ASSERT_TRUE(kv_SetCommandHandler("Repaint", ActivateOwn));
  int made[2] = {};
  ASSERT_NO_FATAL_FAILURE(OpenTwoDocuments(made));
  const std::string own_topic = "Doc<" + std::to_string(made[0]) + ">";
  const std::string other_topic = "Doc<" + std::to_string(made[1]) + ">";
  // The client on the command's document is in conversation before the command waits, its execute on its way; the
  // one that ends the program is in conversation before the last client starts.
  PROCESS_INFORMATION own{}, ending{}, other{};
  ASSERT_TRUE(StartClient(own_topic, {"x:[SetX(6)]"}, own, "own.out"));
  ASSERT_TRUE(ServeUntil(Conversations(1)));
  {
    const HeldDocument working(made[0]);
    picture_loading = true;
    // Served the way a picture decoding serves the loop, until the execute on the other document has run.
    LoopHold hold(true, true);
    ASSERT_TRUE(StartClient(other_topic, {"x:[fileEXIT()]"}, ending, "ending.out"));
    ASSERT_TRUE(ServeUntil(Conversations(2), &hold));
    ASSERT_TRUE(StartClient(other_topic, {"x:[SetX(5)][Repaint()]"}, other, "other.out"));
    ServeUntil([] { return !set_x_calls.empty(); }, &hold);
    picture_loading = false;
  }
  EXPECT_EQ(FinishClient(other, "other.out"), std::vector<std::string>{"0x8000"});
  EXPECT_EQ(FinishClient(ending, "ending.out"), std::vector<std::string>{"0x8000"});
  EXPECT_EQ(FinishClient(own, "own.out"), std::vector<std::string>{"0x8000"});
  ASSERT_EQ(set_x_calls.size(), 2u);
  EXPECT_EQ(set_x_calls[0].document, made[1]);
  EXPECT_TRUE(set_x_calls[0].while_loading);
  EXPECT_EQ(set_x_calls[1].document, made[0]);
  EXPECT_FALSE(set_x_calls[1].while_loading);
  EXPECT_EQ(exits_while_loading, std::vector<bool>{false});
  EXPECT_EQ(g_ActiveDocument, made[0]);
}

// A picture named in the Background Image or the Image dialog decodes while another conversation's execute on
// another document is served.
TEST_F(ServerProcessTest, AnExecuteOnAnotherDocumentIsServedWhileADialogLoadsAPicture) {
  g_LoopReleasedRoutine = kv_DdeServeWaiting;
  RegisterColorPickerClasses();
  int made[2] = {};
  ASSERT_NO_FATAL_FAILURE(OpenTwoDocuments(made));
  const std::string picture = home_ + "/palette.png";
  WriteBytes(picture, PalettePngOfBands(8000, 8000));  // decodes for a while
  const struct {
    const char *name;
    DLGPROC procedure;
    LPARAM parameter;
    int help, file, next, width;  // the file name's field, the one the focus goes to, the picture's pixel width
  } dialogs[] = {
      {"BGIMAGE", kv_BackgroundImageDlgProc, 0, kBackgroundImageHelpContext, 144, IDOK, 96},
      {"IMAGE", kv_ImageDlgProc, 1, kImageDialogHelpContext, IDC_IMAGE_FILE, IDC_IMAGE_X, IDC_IMAGE_PIXEL_WIDTH},
  };
  for (const auto &dialog : dialogs) {
    SCOPED_TRACE(dialog.name);
    set_x_calls.clear();
    PROCESS_INFORMATION other{};
    ASSERT_TRUE(StartClient("Doc<" + std::to_string(made[1]) + ">", {"x:[SetX(5)]"}, other));
    ASSERT_TRUE(ServeUntil(Conversations(1)));
    DialogDriver driver;
    driver.When(dialog.name, [&](DialogControls &d) {
      d.Focus(dialog.file);
      d.SetText(dialog.file, picture);
      picture_loading = true;
      d.Focus(dialog.next);  // the name loads when the field loses the focus
      picture_loading = false;
      EXPECT_EQ(d.Text(dialog.width), "8000");
      d.Press(IDCANCEL);
    });
    kv_OpenOptionDialog(g_ActiveDocument, dialog.name, nullptr, dialog.procedure, dialog.parameter, dialog.help,
                        kFollowMarkModified);
    EXPECT_EQ(FinishClient(other), std::vector<std::string>{"0x8000"});
    ASSERT_EQ(set_x_calls.size(), 1u);
    EXPECT_EQ(set_x_calls[0].document, made[1]);
    EXPECT_TRUE(set_x_calls[0].while_loading);
  }
}

TEST_F(ServerProcessTest, ADisabledFrameAnswersBusyUntilTheConversationTakesItOver) {
  MakeFrame(false);
  ASSERT_TRUE(kv_SetCommandHandler("Enable", TakeFrame));
  EXPECT_EQ(RunClient("System", {"x:[SetX(1)]", "p:1"}), (std::vector<std::string>{"0x4000", "0x4000"}));
  EXPECT_TRUE(set_x_calls.empty());
  EnableWindow(test_frame, TRUE);
  // Taken over: executes run with the frame disabled and the poke passes the modal rule into the text intake.
  // The frame is enabled again when the conversation ends.
  EXPECT_EQ(RunClient("System", {"x:[Enable(0)]", "x:[SetX(3)]", "p:1"}),
            (std::vector<std::string>{"0x8000", "0x8000", "0x8000"}));
  ASSERT_EQ(set_x_calls.size(), 1u);
  EXPECT_TRUE(IsWindowEnabled(test_frame));
  ASSERT_EQ(g_DocTable[1]->NumCurves, 1);
}

// Text and HTML tables poked by a client process become curves of the active document, behind its curves.
TEST_F(ServerProcessTest, PokedTablesBecomeCurves) {
  kv_RegisterClipboardFormats();
  const std::string text = home_ + "/table.txt", html = home_ + "/table.html", words = home_ + "/words.txt";
  std::ofstream(text) << "Time,Volts,Amps\r\n0,1.5,0.25\r\n1,2.5,0.5\r\n";
  std::ofstream(html) << "<table><tr><td>X</td><td>Watts</td></tr><tr><td>1</td><td>&nbsp;7</td></tr>"
                         "<tr><td>2</td><td>9</td></tr></table>";
  std::ofstream(words) << "only words here";
  EXPECT_EQ(RunClient("System", {"t:" + text, "h:" + html, "t:" + words}),
            (std::vector<std::string>{"0x8000", "0x8000", "0x0000"}));
  PlotDocument &doc = *g_DocTable[1];
  ASSERT_EQ(doc.NumCurves, 3);
  EXPECT_EQ(std::string(doc.FileTitle), "PokedData");
  EXPECT_EQ(std::string(doc.Legend[2], 4), "Amps");
  EXPECT_EQ(std::string(doc.Legend[3], 5), "Watts");
  ASSERT_EQ(doc.NumPoints[3], 2);
  EXPECT_EQ(kv_X(doc, 2, 3), 2.0);
  EXPECT_EQ(kv_Y(doc, 1, 3), 7.0);
  EXPECT_EQ(kv_Y(doc, 2, 2), 0.5);
  EXPECT_EQ(boxes_, std::vector<std::string>{"Unable to find a pattern of data columns in clipboard text."});
}

TEST_F(ServerProcessTest, PokedCurvesAreCheckedAgainstTheScaleAndIntegrated) {
  kv_RegisterClipboardFormats();
  const std::string negative = home_ + "/negative.txt", record = home_ + "/record.txt";
  std::ofstream(negative) << "X,Y\r\n1,1\r\n2,-1\r\n";
  std::ofstream(record) << "Time,P\r\n0,1\r\n1000,1\r\n2000,1\r\n";
  int result = 0;
  kv_AllocateCurves(1, 4, 16, result);
  ASSERT_EQ(result, 1);
  PlotDocument &doc = *g_DocTable[1];
  doc.ScaleType = 2;  // logarithmic Y
  EXPECT_EQ(RunClient("System", {"t:" + negative}), std::vector<std::string>{"0x8000"});
  EXPECT_EQ(doc.ScaleType, 1);
  EXPECT_EQ(boxes_, std::vector<std::string>{"You cannot plot negative values on a log scale."});

  // A data-processing document keeps the integral of its record as curve 2.
  doc.NumCurves = 0;
  doc.DataProcessMode = 1;
  doc.DataProcessParam2 = 1;  // pressure: one integral, the impulse
  doc.KV_timeunits = 1;       // milliseconds
  EXPECT_EQ(RunClient("System", {"t:" + record}), std::vector<std::string>{"0x8000"});
  ASSERT_EQ(doc.NumCurves, 2);
  ASSERT_EQ(doc.NumPoints[2], 3);
  EXPECT_EQ(kv_Y(doc, 3, 2), 2.0);
  EXPECT_EQ(kv_X(doc, 3, 2), 2000.0);
}

}  // namespace

namespace {

class ServerCallbackTest : public DdeServerTest {
 protected:
  uint32_t Make(const char *name) { return HandleToUlong(DdeCreateStringHandleA(kv_Dde().Instance, name, 0)); }
  HDDEDATA Call(UINT type, uint32_t conversation, uint32_t hsz1 = 0, uint32_t hsz2 = 0) {
    return kv_DdeServerCallback(type, 0, kv_HandleFrom<HCONV>(conversation), kv_HandleFrom<HSZ>(hsz1),
                                kv_HandleFrom<HSZ>(hsz2), nullptr, 0, 0);
  }
  // The topic handles of a wild connect's pairs before the ending pair; every service half checked.
  std::vector<uint32_t> WildTopics(uint32_t topic, uint32_t service) {
    HDDEDATA data = Call(XTYP_WILDCONNECT, 0, topic, service);
    std::vector<uint32_t> topics;
    if (data == nullptr) return topics;
    DWORD size = 0;
    const auto *pairs = reinterpret_cast<const HSZPAIR *>(DdeAccessData(data, &size));
    EXPECT_EQ(size, 35 * sizeof(HSZPAIR));
    for (size_t i = 0; i < size / sizeof(HSZPAIR) && pairs[i].hszSvc != nullptr; ++i) {
      EXPECT_EQ(HandleToUlong(pairs[i].hszSvc), kv_Dde().ServiceHandle);
      topics.push_back(HandleToUlong(pairs[i].hszTopic));
    }
    DdeUnaccessData(data);
    DdeFreeDataHandle(data);
    return topics;
  }
};

TEST_F(ServerCallbackTest, AWildConnectListsTheCaptionTopicsAndNeverTheNumberTopics) {
  kv_Dde().TopicHandles[1 + 2] = Make("Plot1");
  kv_Dde().TopicHandles[1 + 34] = Make("Doc<1>");
  kv_Dde().TopicHandles[3 + 2] = Make("results.grf");
  kv_Dde().TopicHandles[3 + 34] = Make("Doc<3>");
  const uint32_t system = kv_Dde().TopicHandles[1], xyplot = kv_Dde().TopicHandles[2];
  g_CurrentNote = 2;
  EXPECT_EQ(WildTopics(0, 0),
            (std::vector<uint32_t>{system, xyplot, kv_Dde().TopicHandles[3], kv_Dde().TopicHandles[5]}));
  EXPECT_EQ(g_CurrentNote, 0);  // a wild connect starts a client without a current note
  EXPECT_EQ(WildTopics(0, kv_Dde().ServiceHandle).size(), 4u);
  EXPECT_EQ(WildTopics(kv_Dde().TopicHandles[37], 0), std::vector<uint32_t>{kv_Dde().TopicHandles[5]});
  EXPECT_EQ(WildTopics(kv_Dde().TopicHandles[5], 0), std::vector<uint32_t>{kv_Dde().TopicHandles[5]});
  EXPECT_EQ(WildTopics(xyplot, 0), std::vector<uint32_t>{xyplot});
  const uint32_t other = Make("Elsewhere");
  EXPECT_TRUE(WildTopics(0, other).empty());
  EXPECT_TRUE(WildTopics(other, 0).empty());
  DdeFreeStringHandle(kv_Dde().Instance, kv_HandleFrom<HSZ>(other));
}

TEST_F(ServerCallbackTest, AnAcceptedConnectStartsTheClientWithoutACurrentNote) {
  const uint32_t elsewhere = Make("Elsewhere");
  struct Case {
    uint32_t topic, service;
    bool accepted;
  } cases[] = {{elsewhere, kv_Dde().ServiceHandle, false},
               {kv_Dde().TopicHandles[1], elsewhere, false},
               {kv_Dde().TopicHandles[1], kv_Dde().ServiceHandle, true}};
  for (const Case &c : cases) {
    g_CurrentNote = 2;
    EXPECT_EQ(Call(XTYP_CONNECT, 0, c.topic, c.service) != nullptr, c.accepted);
    EXPECT_EQ(g_CurrentNote, c.accepted ? 0 : 2);
  }
  g_CurrentNote = 0;
  DdeFreeStringHandle(kv_Dde().Instance, kv_HandleFrom<HSZ>(elsewhere));
}

int g_frame_closes = 0;  // WM_CLOSE the frame of the test below was sent or posted

LRESULT CALLBACK CountCloses(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_CLOSE) {
    ++g_frame_closes;
    return 0;
  }
  return DefWindowProcA(window, message, wparam, lparam);
}

bool g_loop_served = false;

void CALLBACK LoopServed(HWND, UINT, UINT_PTR timer, DWORD) {
  KillTimer(nullptr, timer);
  g_loop_served = true;
}

// Runs the loop until a timer set now has run: what was posted and the timers set before it have run too.
void ServeLoop() {
  g_loop_served = false;
  SetTimer(nullptr, 0, 0, LoopServed);
  MSG message;
  while (!g_loop_served && GetMessageA(&message, nullptr, 0, 0)) DispatchMessageA(&message);
}

// FileExit asked while another client converses ends the program once the last conversation has ended, but a client
// that connected as it ended (its confirmation served before the loop came back) keeps it until its own end.
TEST_F(ServerCallbackTest, AClientThatConnectsAsTheLastOneEndsKeepsTheProgramUntilItsOwnEnd) {
  const ProcedureWindow frame("KvCountCloses", CountCloses);
  ConnectTestFrame(frame.get());
  g_frame_closes = 0;
  Call(XTYP_CONNECT_CONFIRM, 0x201);
  Call(XTYP_CONNECT_CONFIRM, 0x202);
  EXPECT_FALSE(kv_DdeEndProgramWhenAlone(0x201));  // the starter's FileExit, while another converses
  Call(XTYP_DISCONNECT, 0x201);
  ServeLoop();
  EXPECT_EQ(g_frame_closes, 0);
  Call(XTYP_DISCONNECT, 0x202);
  Call(XTYP_CONNECT_CONFIRM, 0x203);
  ServeLoop();
  EXPECT_EQ(g_frame_closes, 0);
  Call(XTYP_DISCONNECT, 0x203);
  ServeLoop();
  EXPECT_EQ(g_frame_closes, 1);
  // Without a client meanwhile, the last end ends the program.
  Call(XTYP_CONNECT_CONFIRM, 0x204);
  Call(XTYP_CONNECT_CONFIRM, 0x205);
  EXPECT_FALSE(kv_DdeEndProgramWhenAlone(0x204));
  Call(XTYP_DISCONNECT, 0x204);
  Call(XTYP_DISCONNECT, 0x205);
  ServeLoop();
  EXPECT_EQ(g_frame_closes, 2);
  ConnectTestFrame(nullptr);
}

TEST_F(ServerCallbackTest, ConfirmsTakeTheLowestFreeSlotAndAHundredAndFirstGetsNone) {
  g_ActiveDocument = 1;
  std::snprintf(g_DefaultPath, sizeof g_DefaultPath, "/data");
  for (uint32_t c = 1; c <= 101; ++c) Call(XTYP_CONNECT_CONFIRM, 0x100 + c);
  EXPECT_EQ(kv_FindConversationSlot(0x100 + 101), 0);
  EXPECT_EQ(kv_FindConversationSlot(0x100 + 100), 100);
  Call(XTYP_DISCONNECT, 0x100 + 40);
  EXPECT_EQ(g_ConversationSlots[40].Conversation, 0u);
  EXPECT_EQ(g_ConversationSlots[40].Document, 0);
  Call(XTYP_CONNECT_CONFIRM, 0x999);
  EXPECT_EQ(kv_FindConversationSlot(0x999), 40);
  const DdeConversationSlot &slot = g_ConversationSlots[40];
  EXPECT_EQ(slot.Document, 1);
  EXPECT_EQ(slot.ErrorMode, 1);
  EXPECT_EQ(slot.ModalCheck, 1);
  EXPECT_STREQ(slot.Directory, "/data");
  for (uint32_t c = 1; c <= 101; ++c) Call(XTYP_DISCONNECT, 0x100 + c);
  Call(XTYP_DISCONNECT, 0x999);
  for (int i = 1; i <= kConversationSlots; ++i) EXPECT_EQ(g_ConversationSlots[i].Conversation, 0u) << i;
  g_DefaultPath[0] = '\0';
}

}  // namespace
