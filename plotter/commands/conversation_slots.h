// The state the DDE server keeps for each conversation: the slot that every command text runs for.
#ifndef KORVEX_COMMANDS_CONVERSATION_SLOTS_H
#define KORVEX_COMMANDS_CONVERSATION_SLOTS_H

#include <cstdint>
#include <string>

inline namespace kv_commands {

constexpr int kConversationSlots = 100;
// The conversation handle that stands for the program itself; its commands run on slot 0.
constexpr uint32_t kProgramConversation = 0xFFFFFFFFu;

// Result words of commands and pokes.
constexpr uint16_t kResultDone = 0x8000;
constexpr uint16_t kResultNotDone = 0;
constexpr uint16_t kResultBusy = 0x4000;
// In the low byte of a result word that is not done (the application's part of a DDE answer): why a plot was
// refused, for the client to report.
constexpr uint16_t kResultNoDocumentSlot = 0x0001;   // every document slot is in use
constexpr uint16_t kResultGridTooSmall = 0x0002;     // a grid of one node along X or Y
constexpr uint16_t kResultBadGridExtents = 0x0003;   // grid extents not numbers in range, or of no width
constexpr uint16_t kResultValueOutOfRange = 0x0004;  // a value NaN, infinite or past the data range
constexpr uint16_t kResultEmptyCurve = 0x0005;       // a curve or group without values
constexpr uint16_t kResultShortRecord = 0x0007;      // fewer bytes than the header or than the counts ask
constexpr uint16_t kResultBadFormat = 0x0008;        // a data format the program does not draw
constexpr uint16_t kResultBadCurveCount = 0x0009;    // NumCurves outside 1..MaxCurves
constexpr uint16_t kResultBadPointCount = 0x000A;    // a point count outside 1..MaxPoints
constexpr uint16_t kResultNotTriangulated = 0x0006;  // scattered points that give no triangle mesh
constexpr uint16_t kResultBadVersion = 0x000B;       // a header version the program does not read
constexpr uint16_t kResultNoMemory = 0x000C;         // no room for the curves and points the record asks for
// Why the command text of a plot was not carried out.
constexpr uint16_t kResultNoCommandDocument = 0x000D;  // no open document for the commands to act on
constexpr uint16_t kResultLongCommands = 0x000E;       // longer than a command text may be
constexpr uint16_t kResultUnendedCommands = 0x000F;    // no NUL ends it within the bytes sent
constexpr uint16_t kResultUnmatchedCommands = 0x0010;  // brackets or parentheses without their partners
constexpr uint16_t kResultCommandFailed = 0x0011;      // a command of the text could not be carried out
constexpr uint16_t kResultNoCommands = 0x0012;         // the text holds no command
// A command's own reason for failing (CommandRun::reason), told to the client of an execute as well.
constexpr uint16_t kResultNoMetafileOfBands = 0x0013;  // 3D data with shaded bands asked for as a metafile
constexpr uint16_t kResultNotWritten = 0x0014;         // a file could not be written (the error log says why)
constexpr uint16_t kResultDiskFull = 0x0015;           // a file could not be written for want of room
constexpr uint16_t kResultNoFolder = 0x0016;           // the folder named does not exist
constexpr uint16_t kResultNoSaveFormat = 0x0017;       // the file type of a save names no save format
constexpr uint16_t kResultCommandSaid = 0x0018;        // the command said why: its words are the item "LastRefusal"
// In the low byte of a plot's done answer: the data cannot be shown on the record's scale type, which gave way to its
// fall-back. The byte is kResultScaleReplaced plus the reason (ScaleRefusal, scalechecks/plot_option_checks.h).
constexpr uint16_t kResultScaleReplaced = 0x0020;

struct DdeConversationSlot {
  uint32_t Conversation;    // the owning conversation; 0 a free slot
  int32_t Document;         // 1..32 the document its commands act on; 0 none
  int32_t Curve;            // chosen by SelectCurve: above 0 a curve, 0 none, negative all
  int32_t RedrawPostponed;  // 1 from PostponeRedraw until ViewRedraw
  int32_t FileType;         // import file type of its file commands
  int32_t PointSet;         // 1 once SetX or SetXY gave a point
  double PointX;
  double PointY;
  int32_t ErrorMode;    // command errors: 0 not shown, 1 message box, 2 debugger output
  int32_t ModalCheck;   // 1: answered busy while the frame window is disabled; 0 after Enable(0)
  char Directory[256];  // folder of its file commands, blank-padded
  int32_t BitmapW;      // SetBitmapDims on this conversation: the size of its bitmap pictures; -1 none given
  int32_t BitmapH;
  char Refusal[256];  // what the command that failed in its latest run said; empty when it said nothing
};

// [0] the program's own slot, [1..100] the conversations' slots.
extern DdeConversationSlot g_ConversationSlots[kConversationSlots + 1];
// 1 after BringToTopAfterPlot(0): a plot leaves the frame window where it is.
extern int32_t g_NoBringToTop;
// The preferences' default data folder, NUL-terminated.
extern char g_DefaultPath[256];

// The reason told to a client for a file that could not be written, from the system error of the failure (0 when
// it is not known).
uint16_t kv_WriteFailureReason(uint32_t error);

// The reason told to a client for the file that could not be written: a failure that has no reason word of its own
// (access denied, a name too long, ...) is kept as the slot's refusal naming the file and the system's reason, and
// told as the command's own words.
uint16_t kv_WriteFailureTold(DdeConversationSlot &slot, uint32_t error, const std::string &file);

// The slot 1..100 that the conversation owns; 0 when none does (0 is never an owner).
int kv_FindConversationSlot(uint32_t conversation);

// Gives a slot the initial values of a conversation that starts, or starts again at a plot poke, on the document:
// Curve, RedrawPostponed, FileType, PointSet 0, ErrorMode 1, ModalCheck 1, Directory the default data folder,
// BitmapW and BitmapH -1, no refusal.
// PointX and PointY keep what they held.
void kv_StartConversationSlot(DdeConversationSlot &slot, uint32_t conversation, int document);

// Keeps what a failing command of the slot's run said, for its client to ask (the item "LastRefusal").
void kv_KeepRefusal(DdeConversationSlot &slot, const char *message);

}  // namespace kv_commands

#endif
