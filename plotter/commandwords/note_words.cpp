#include "commandwords/note_words.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "commands/command_text.h"
#include "commandwords/word_arguments.h"
#include "documents/document_table.h"
#include "documents/value_limits.h"
#include "text/note_chain.h"
#include "text/notes.h"

namespace {

// A note of the command's document made the current note; nullptr when it cannot be allocated.
NoteRecord *NewNote(const CommandRun &run) {
  uint32_t handle = 0;
  int count = 0;
  if (kv_CommandDocument(run) == nullptr || kv_AddNote(run.slot->Document, handle, count) == 0) return nullptr;
  g_CurrentNote = handle;
  return kv_NoteAt(handle);
}

// The current note, or else the first note of the command's document, which becomes current; nullptr when neither.
NoteRecord *CurrentNote(const CommandRun &run) {
  if (NoteRecord *note = kv_NoteAt(g_CurrentNote)) return note;
  const PlotDocument *doc = kv_CommandDocument(run);
  if (doc == nullptr || doc->NumNotes < 1 || kv_NoteAt(doc->FirstNote) == nullptr) return nullptr;
  g_CurrentNote = doc->FirstNote;
  return kv_NoteAt(g_CurrentNote);
}

// The note text with each "\n" made a line break (CR LF), cut to the field with its NUL.
void StoreLines(NoteRecord &note, const std::string &text) {
  std::string lines;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
      lines += "\r\n";
      ++i;
    } else {
      lines += text[i];
    }
  }
  kv_StoreText(note.Text, sizeof note.Text, lines);
}

// The text of a creating word, from the end of its prefix to the next double quote; -1 when it is empty or has no
// closing quote, else the index of that quote.
int32_t NoteText(const CommandRun &run, const CommandWord &word, std::string &text) {
  const int32_t first = kv_AfterPrefix(run, word);
  const int32_t quote = kv_FindInRun(run, first, "\"");
  if (quote <= first) return -1;
  text = kv_CommandSpan(first, quote);
  return quote;
}

CommandOutcome TooLong(const CommandRun &run, const char *caption, int maximum) {
  kv_ReportCommandMessage(run, caption,
                          "Label is too long. Maximum length is " + std::to_string(maximum) + " characters.");
  return CommandOutcome::kFailed;
}

// What is wrong with the note's place and arrow point, or nothing when they can be drawn: fractions of the plot
// area within the plot limit, or for a note in data space data values within the data range.
std::string PlaceFault(const NoteRecord &note) {
  const bool data = (note.Flags & kNoteDataSpace) != 0;
  const double limit = data ? kMaxDataMagnitude : kMaxPlotFraction;
  for (double v : {note.PosX, note.PosY, note.PosZ, note.ArrowX, note.ArrowY, note.ArrowZ}) {
    if (kv_WithinMagnitude(v, limit)) continue;
    char text[160];
    std::snprintf(text, sizeof text,
                  data ? "A note's place and arrow point must lie between %g and %g in data units."
                       : "A note's place and arrow point must lie between %g and %g plot widths and heights.",
                  -limit, limit);
    return text;
  }
  return "";
}

// Takes the note a creating word made out of the document again, so that a refused value leaves the document as
// it was, and makes the note that was current before current again.
CommandOutcome RefuseNewNote(const CommandRun &run, const char *caption, uint32_t previous, const std::string &fault) {
  kv_DeleteNote(run.slot->Document, g_CurrentNote);
  g_CurrentNote = previous;
  return kv_RefuseValue(run, caption, fault);
}

// Shows the note's push button when the note is button-activated.
void ShowButtonIfActivated(const NoteRecord &note) {
  if ((note.Flags & kNoteButton) != 0) kv_ShowNoteButton(note, true);
}

// TextNote("text",x,y,frame,opaque,button,tabs)
CommandOutcome TextNote(CommandRun &run, const CommandWord &word) {
  const uint32_t previous = g_CurrentNote;
  NoteRecord *note = NewNote(run);
  std::string text;
  const int32_t quote = note != nullptr ? NoteText(run, word, text) : -1;
  if (quote < 0) return CommandOutcome::kFailed;
  if (text.size() > 511) return TooLong(run, "TextNote", 512);
  StoreLines(*note, text);
  const int32_t first = quote + 2, bracket = kv_FindInRun(run, first, "]");
  if (bracket <= first) return CommandOutcome::kFailed;
  double x = note->PosX, y = note->PosY;
  int32_t frame[2] = {0, 1}, opaque[2] = {0, 1}, button[2] = {0, 1}, tabs = note->TabStops;
  // frame, opaque and button must be given: read under two presets, which differ where one was left out.
  for (int pass = 0; pass < 2; ++pass)
    if (!kv_ReadList(g_CommandText + first, static_cast<size_t>(bracket - first),
                     {x, y, frame[pass], opaque[pass], button[pass], tabs}))
      return CommandOutcome::kFailed;
  if (frame[0] != frame[1] || opaque[0] != opaque[1] || button[0] != button[1]) return CommandOutcome::kFailed;
  note->PosX = x, note->PosY = y, note->TabStops = tabs;
  note->Flags = 1 + 2 * kv_Clamp(frame[0], 0, 1) + 4 * kv_Clamp(opaque[0], 0, 1) + 8 * kv_Clamp(button[0], 0, 1);
  note->Anchor = 0;
  if (const std::string fault = PlaceFault(*note); !fault.empty())
    return RefuseNewNote(run, "TextNote", previous, fault);
  ShowButtonIfActivated(*note);
  return kv_WordDone(run, bracket, ListEnd::kParenBracket, true);
}

// The reals and integers of a note read value by value, in order.
struct NoteField {
  double NoteRecord::*real;
  int32_t NoteRecord::*integer;
};

// TextNoteEx and TextNote3D: a note from its text and the values after it, which end at ")]".
CommandOutcome ExtendedNote(CommandRun &run, const CommandWord &word, const char *caption, bool reports_length,
                            std::initializer_list<NoteField> fields) {
  const uint32_t previous = g_CurrentNote;
  NoteRecord *note = NewNote(run);
  std::string text;
  const int32_t quote = note != nullptr ? NoteText(run, word, text) : -1;
  if (quote < 0) return CommandOutcome::kFailed;
  if (text.size() > 4095) return reports_length ? TooLong(run, caption, 4096) : CommandOutcome::kFailed;
  StoreLines(*note, text);
  const int32_t first = quote + 2, close = kv_FindInRun(run, first, ")]");
  if (close <= first) return CommandOutcome::kFailed;
  note->PosX = note->PosY = note->PosZ = note->ArrowX = note->ArrowY = note->ArrowZ = 0;
  note->Flags = note->Anchor = 0;
  note->TabStops = 4;
  note->Background = -1;
  ArgumentValues values(g_CommandText + first, static_cast<size_t>(close - first));
  for (const NoteField &f : fields) {
    const int32_t status = f.real != nullptr ? values.Real(note->*f.real) : values.Int(note->*f.integer);
    if (status < 0) return CommandOutcome::kFailed;
  }
  if (const std::string fault = PlaceFault(*note); !fault.empty()) return RefuseNewNote(run, caption, previous, fault);
  note->Flags |= kNoteHasText;
  ShowButtonIfActivated(*note);
  return kv_WordDone(run, close, ListEnd::kParenBracket, true);
}

constexpr NoteField Real(double NoteRecord::*field) { return {field, nullptr}; }
constexpr NoteField Int(int32_t NoteRecord::*field) { return {nullptr, field}; }

// TextNoteEx("text",x,y,flags,anchor,tabs,arrowx,arrowy,background)
CommandOutcome TextNoteEx(CommandRun &run, const CommandWord &word) {
  return ExtendedNote(
      run, word, "TextNoteEx", true,
      {Real(&NoteRecord::PosX), Real(&NoteRecord::PosY), Int(&NoteRecord::Flags), Int(&NoteRecord::Anchor),
       Int(&NoteRecord::TabStops), Real(&NoteRecord::ArrowX), Real(&NoteRecord::ArrowY), Int(&NoteRecord::Background)});
}

// TextNote3D("text",x,y,z,flags,anchor,tabs,arrowx,arrowy,arrowz,background)
CommandOutcome TextNote3D(CommandRun &run, const CommandWord &word) {
  return ExtendedNote(
      run, word, "TextNote3D", false,
      {Real(&NoteRecord::PosX), Real(&NoteRecord::PosY), Real(&NoteRecord::PosZ), Int(&NoteRecord::Flags),
       Int(&NoteRecord::Anchor), Int(&NoteRecord::TabStops), Real(&NoteRecord::ArrowX), Real(&NoteRecord::ArrowY),
       Real(&NoteRecord::ArrowZ), Int(&NoteRecord::Background)});
}

// NoteText("text"): a note of the text as given; an empty text makes a note that is not placed.
CommandOutcome NoteTextWord(CommandRun &run, const CommandWord &word) {
  const int32_t first = kv_AfterPrefix(run, word);
  const int32_t quote = kv_QuotedArgumentEnd(run, first);
  if (quote < first) return CommandOutcome::kFailed;
  NoteRecord *note = NewNote(run);
  if (note == nullptr) return CommandOutcome::kFailed;
  if (quote == first) {
    note->Text[0] = '\0';
    note->Flags &= ~kNoteHasText;
    kv_ShowNoteButton(*note, false);
  } else {
    kv_StoreText(note->Text, sizeof note->Text, kv_CommandSpan(first, quote));
    note->Flags |= kNoteHasText;
    ShowButtonIfActivated(*note);
  }
  return kv_WordDone(run, quote + 1, ListEnd::kParenBracket, true);
}

// NoteButtonText("text"): the caption of the current note's push button.
CommandOutcome NoteButtonText(CommandRun &run, const CommandWord &word) {
  const int32_t first = kv_AfterPrefix(run, word);
  const int32_t quote = kv_FindInRun(run, first, "\")");
  NoteRecord *note = quote > first ? CurrentNote(run) : nullptr;
  if (note == nullptr) return CommandOutcome::kFailed;
  const size_t n = std::min<size_t>(static_cast<size_t>(quote - first), sizeof note->ButtonText);
  std::memset(note->ButtonText, ' ', sizeof note->ButtonText);
  std::memcpy(note->ButtonText, g_CommandText + first, n);
  if (n < sizeof note->ButtonText) note->ButtonText[n] = '\0';
  kv_SizeNoteButton(*note);
  run.position = std::min(quote + 3, run.end);
  return CommandOutcome::kDone;
}

// A word that reads its list, which ends at the first ")", into fields of the current note; no redraw.
CommandOutcome CurrentNoteWord(CommandRun &run, const CommandWord &word,
                               const std::function<bool(NoteRecord &, const char *, size_t)> &read) {
  int32_t first = 0, length = 0, close = 0;
  if (!kv_ListToParen(run, word, first, length, close)) return CommandOutcome::kFailed;
  NoteRecord *note = CurrentNote(run);
  if (note == nullptr || !read(*note, g_CommandText + first, static_cast<size_t>(length)))
    return CommandOutcome::kFailed;
  return kv_WordDone(run, close, ListEnd::kParen, false);
}

// NoteOptions(flags): the note's flags; it has text unless its text field is all blanks.
CommandOutcome NoteOptions(CommandRun &run, const CommandWord &word) {
  return CurrentNoteWord(run, word, [](NoteRecord &note, const char *list, size_t length) {
    if (!kv_ReadList(list, length, {note.Flags})) return false;
    for (char c : note.Text)
      if (c != ' ') {
        note.Flags |= kNoteHasText;
        break;
      }
    ShowButtonIfActivated(note);
    return true;
  });
}

// NotePosition(x,y): a place that cannot be drawn is refused and the note keeps its own.
CommandOutcome NotePosition(CommandRun &run, const CommandWord &word) {
  std::string fault;
  const CommandOutcome outcome =
      CurrentNoteWord(run, word, [&fault](NoteRecord &note, const char *list, size_t length) {
        double x = note.PosX, y = note.PosY;  // the record is packed: read through aligned copies
        if (!kv_ReadList(list, length, {x, y})) return false;
        NoteRecord moved = note;
        moved.PosX = x, moved.PosY = y;
        fault = PlaceFault(moved);
        if (!fault.empty()) return false;
        note.PosX = x, note.PosY = y;
        return true;
      });
  return fault.empty() ? outcome : kv_RefuseValue(run, "NotePosition", fault);
}

// NoteTabStops(n)
CommandOutcome NoteTabStops(CommandRun &run, const CommandWord &word) {
  return CurrentNoteWord(run, word, [](NoteRecord &note, const char *list, size_t length) {
    return kv_ReadList(list, length, {note.TabStops});
  });
}

// TextNoteLeader(height,width,linewidth): the arrows of all notes of the document, in thousandths of an inch.
CommandOutcome TextNoteLeader(CommandRun &run, const CommandWord &word) {
  PlotDocument *doc = kv_CommandDocument(run);
  ArgumentValues values(run, word);
  if (doc == nullptr || !values.Found() || values.Close() - kv_AfterPrefix(run, word) < 3)
    return CommandOutcome::kFailed;
  for (int32_t *field : {&doc->NoteArrowHeadHeight, &doc->NoteArrowHeadWidth, &doc->NoteArrowLineWidth})
    if (values.Int(*field) < 0) return CommandOutcome::kFailed;
  return kv_WordDone(run, values.Close(), ListEnd::kParenBracket, true);
}

// DeleteNote(n): note n; the last note for 0; every note for a negative n.
CommandOutcome DeleteNote(CommandRun &run, const CommandWord &word) {
  int32_t n = 0, close = 0;
  PlotDocument *doc = kv_CommandDocument(run);
  if (doc == nullptr || !kv_ReadOneInteger(run, word, ListEnd::kParen, n, close)) return CommandOutcome::kFailed;
  const int document = run.slot->Document;
  if (n < 0)
    kv_DeleteAllNotes(document);
  else if (doc->NumNotes >= 1 && n <= doc->NumNotes)
    kv_DeleteNote(document, kv_FindNote(document, n == 0 ? doc->NumNotes : n));
  return kv_WordDone(run, close, ListEnd::kParen, true);
}

}  // namespace

void kv_InstallNoteWords() {
  kv_SetCommandHandler("TextNote", TextNote);
  kv_SetCommandHandler("TextNoteEx", TextNoteEx);
  kv_SetCommandHandler("TextNote3D", TextNote3D);
  kv_SetCommandHandler("NoteText", NoteTextWord);
  kv_SetCommandHandler("NoteButtonText", NoteButtonText);
  kv_SetCommandHandler("NoteOptions", NoteOptions);
  kv_SetCommandHandler("NotePosition", NotePosition);
  kv_SetCommandHandler("NoteTabStops", NoteTabStops);
  kv_SetCommandHandler("TextNoteLeader", TextNoteLeader);
  kv_SetCommandHandler("DeleteNote", DeleteNote);
}
