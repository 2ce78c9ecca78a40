/*
 * Turns pasted text into the node array of a document, either as one cloud of scattered nodes that
 * is then triangulated, or as separate sets of nodes. Both routes parse the text twice with the
 * same pass: first to check and count the rows, then, once the array has its new size, to store
 * them. Nodes already in the document are held aside across the allocation and copied back.
 * Titles, number formats and view settings are applied after the values are stored. Results are
 * returned as kPaste codes, and the document can already be changed when a later step fails.
 */
#include "tables/text_to_nodes.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "axes/date_text.h"
#include "documents/data_blocks.h"
#include "documents/document_table.h"
#include "documents/overlaying_nodes.h"
#include "documents/value_limits.h"
#include "files/line_breaks.h"
#include "scattered/document_mesh.h"
#include "tables/free_number.h"
#include "tables/text_table_options.h"
#include "documents/label_flags.h"

inline namespace kv_tables {

namespace {

constexpr int kMaxSets = 100;
constexpr size_t kTitleSize = 79;
constexpr size_t kLabelSize = 128;

// E and e do not count as header letters, so a number such as 1.5e3 does not turn its line into a
// header.
bool IsHeaderByte(unsigned char c) {
  if (c == '"') return true;
  if (c == 'E' || c == 'e') return false;
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// The text of a table of nodes: its header region and the rows of K values below it.
class NodeText {
 public:
  // The header runs through the CR of the line that holds the first quote or letter other than E;
  // data begin behind that CR and an LF after it. With no such byte, or no CR behind it, there is
  // no header and data begin at offset 0. A null text or a length below 1 leaves an empty range,
  // which reads as no rows.
  NodeText(const char *text, int length, int values) : text_(text), k_(values) {
    end_ = text == nullptr || length < 1 ? 0 : strnlen(text, static_cast<size_t>(length));
    size_t i = 0;
    while (i < end_ && !IsHeaderByte(static_cast<unsigned char>(text[i]))) ++i;
    const void *cr = i < end_ ? std::memchr(text + i, '\r', end_ - i) : nullptr;
    if (cr == nullptr) return;
    header_end_ = static_cast<size_t>(static_cast<const char *>(cr) - text) + 1;
    data_ = header_end_ < end_ && text[header_end_] == '\n' ? header_end_ + 1 : header_end_;
  }

  // One row: its K values, the column format each value calls for (6 a date, 20 a time of day, else 0), and the
  // label text after the values when labels are read.
  struct Row {
    double value[4];
    int format[4];
    std::string label;
  };

  // Reads every complete row in order: on_row(row) for each, on_set_end() at each blank line that ends a set (a
  // CR met while the set holds a row and no value came since the previous CR). false at a token that is no value.
  template <class OnRow, class OnSetEnd>
  bool Pass(bool labels, OnRow on_row, OnSetEnd on_set_end) const {
    // One Row is reused throughout, so a callback must copy what it wants to keep. Values are
    // gathered across line ends: with three values to a row, "1 2" on one line and "3" on the next
    // make one row. An incomplete row at the end of the text is dropped without an error.
    Row row;
    size_t p = data_;
    int filled = 0;
    int set_rows = 0;
    bool value_since_cr = false;
    for (;;) {
      // Separators: control bytes, blanks, commas, and bytes of 128 and above.
      while (p < end_) {
        const unsigned char c = static_cast<unsigned char>(text_[p]);
        if (c == '\r') {
          // In "1 2 3", CR, CR, "4 5 6" the first CR merely clears value_since_cr and the second
          // ends the set. Zeroing set_rows keeps further blank lines from ending it again. LF
          // passes as a plain separator, so CR LF behaves the same.
          if (set_rows > 0 && !value_since_cr) {
            on_set_end();
            set_rows = 0;
          }
          value_since_cr = false;
        } else if (c > 32 && c != ',' && c < 128) {
          break;
        }
        ++p;
      }
      if (p >= end_) return true;
      size_t stop = p;
      while (stop<end_ &&static_cast<unsigned char>(text_[stop])> 32 && text_[stop] != ',' &&
             static_cast<unsigned char>(text_[stop]) < 128)
        ++stop;
      if (!TokenValue(text_ + p, stop - p, row.value[filled], row.format[filled])) return false;
      value_since_cr = true;
      p = stop;
      if (++filled < k_) continue;
      filled = 0;
      row.label.clear();
      // The label has to be taken before the rest of the line is skipped. The skip stops on the
      // CR, not past it, because the separator loop needs to see that CR to recognise a following
      // blank line.
      if (labels) p = ReadLabel(p, row.label);
      while (p < end_ && text_[p] != '\r') ++p;
      ++set_rows;
      on_row(row);
    }
  }

  // The header titles in order (empty ones too), each at most 79 characters.
  std::vector<std::string> Titles() const {
    std::vector<std::string> titles;
    size_t p = 0;
    while (p < header_end_) {
      std::string title;
      // Quotes let a title hold commas and tabs: a header of "Depth, m" in quotes, a comma and Y
      // gives the titles Depth, m and Y. When the last title is quoted, the closing CR adds an
      // empty title, which ApplyTitles passes over.
      if (text_[p] == '"') {
        size_t q = p + 1;
        while (q < header_end_ && text_[q] != '"' && text_[q] != '\n' && text_[q] != '\r') ++q;
        title.assign(text_ + p + 1, q - p - 1);
        p = q + 1;
      } else {
        size_t q = p;
        while (q < header_end_ && text_[q] != ',' && text_[q] != '\t' && text_[q] != '\n' && text_[q] != '\r') ++q;
        title.assign(text_ + p, q - p);
        p = q + 1;
      }
      if (p < header_end_ && text_[p] == ',') ++p;
      if (p < header_end_ && text_[p] == '\t') ++p;
      if (title.size() > kTitleSize) title.resize(kTitleSize);
      titles.push_back(title);
    }
    return titles;
  }
  bool HasHeader() const { return header_end_ > 0; }

 private:
  // The slash is tested before the colon, so a token with both is read as a date. Times are
  // divided by 24 to become fractions of a day: 6:00 gives 0.25. The token is not NUL-terminated,
  // hence the length given to every reader.
  static bool TokenValue(const char *token, size_t length, double &value, int &format) {
    format = 0;
    if (std::memchr(token, '/', length) != nullptr) {
      value = kv_ParseDatePart(token, static_cast<int>(length), nullptr);
      format = 6;
      return value > 0.0;  // a token with a slash that is no date is no value either
    }
    if (std::memchr(token, ':', length) != nullptr) {
      bool found = false;
      value = kv_ParseTimePart(token, static_cast<int>(length), found) / 24.0;
      format = 20;
      return found;
    }
    // A number past the data range cannot be drawn: it reads as no value.
    return kv_ReadFreeNumber(token, length, value) && kv_WithinMagnitude(value, kMaxDataMagnitude);
  }

  // A label needs a tab or comma behind the last value, blanks before it allowed; otherwise label
  // stays empty. An opening quote is dropped, and the text ends at the next quote, at the CR or
  // after 128 characters.
  size_t ReadLabel(size_t p, std::string &label) const {
    while (p < end_ && text_[p] == ' ') ++p;
    if (p >= end_ || (text_[p] != '\t' && text_[p] != ',')) return p;
    ++p;
    if (p < end_ && text_[p] == '"') ++p;
    const size_t start = p;
    while (p < end_ && text_[p] != '\r' && text_[p] != '"' && p - start < kLabelSize) ++p;
    label.assign(text_ + start, p - start);
    return p;
  }

  const char *text_;
  int k_;
  size_t end_ = 0;
  size_t header_end_ = 0;  // one past the CR that ends the header; 0 without header
  size_t data_ = 0;
};

// Copies without a length check: title must fit the 200 characters, which holds because Titles
// cuts each one to 79.
void SetTitle(char (&field)[200], const std::string &title) {
  std::memset(field, ' ', sizeof field);
  std::memcpy(field, title.data(), title.size());
  kv_ConvertLineBreaks(field, 1);
}

// The first title names X, the next two go to YAxis[1] and YAxis[2], and YAxis[3] is written for
// four-value tables alone. An empty title leaves the present one in place.
void ApplyTitles(const NodeText &text, PlotDocument &doc, bool fourth) {
  if (!text.HasHeader()) return;
  const std::vector<std::string> titles = text.Titles();
  for (size_t i = 0; i < titles.size(); ++i) {
    if (titles[i].empty()) continue;
    if (i == 0)
      SetTitle(doc.XAxis, titles[i]);
    else if (i <= 2)
      SetTitle(doc.YAxis[i], titles[i]);
    else if (fourth)
      SetTitle(doc.YAxis[3], titles[i]);
  }
}

// A format of 0 means a plain number and leaves the document's own setting untouched.
void ApplyFormats(PlotDocument &doc, const int (&formats)[4], int k) {
  int32_t *fields[] = {&doc.NumberFormatX, &doc.NumberFormatY, &doc.NumberFormatZ, &doc.NumberFormatY2};
  for (int i = 0; i < k; ++i)
    if (formats[i] != 0) *fields[i] = formats[i];
}

// Both sizes are zeroed before the call, so it is asked for arrays without room; the node values
// live in PointData instead.
void ReleaseCurveArrays(int document, PlotDocument &doc) {
  doc.CurveCapacity = 0;
  doc.CurvePoints = 0;
  int status = 0;
  kv_AllocCurveArrays(document, status);
}

// Running out of memory gives a null pointer, not an exception, so callers can return
// kPasteNoMemory.
std::unique_ptr<double[]> TemporaryBlock(size_t count) {
  return std::unique_ptr<double[]>(new (std::nothrow) double[count == 0 ? 1 : count]);
}

void StoreLabel(int document, PlotDocument &doc, const NodeText::Row &row) {
  TextTableOptions &options = kv_TextTableOptions();
  if (row.label.empty()) return;
  // Growing may fail, so room is tested again below; a label that finds none is dropped while its
  // node stays.
  if (doc.NumPointLabels >= doc.PointLabelCapacity || doc.LabelData == nullptr) kv_GrowPointLabels(document);
  if (doc.LabelData == nullptr || doc.NumPointLabels >= doc.PointLabelCapacity) return;
  PointLabel &label = doc.LabelData[doc.NumPointLabels];
  label = PointLabel{};
  std::memset(label.Template, ' ', sizeof label.Template);
  std::memcpy(label.Template, row.label.data(), std::min(row.label.size(), sizeof label.Template));
  label.LocationX = row.value[0];
  label.LocationY = row.value[1];
  label.PositionX = options.LabelDefaultOffsetX;
  label.PositionY = options.LabelDefaultOffsetY;
  label.BoxLeft = label.BoxTop = label.BoxRight = label.BoxBottom = -1;
  label.Flags = options.LabelDefaultFlags | kLabelOffset;
  label.Background = -1;
  ++doc.NumPointLabels;
}

// Appends rows to the nodes the document holds, taking those to have k values each as well. An
// unreadable token or fewer than three rows returns before any node is touched.
int ScatteredNodes(const char *source, int length, int document, int k) {
  PlotDocument *found = kv_Document(document);
  if (found == nullptr) return kPasteUnreadableNumber;
  PlotDocument &doc = *found;
  const int kind = k == 4 ? kKindXYZV : kKindScattered;
  const bool labels = k == 3 && kv_TextTableOptions().CsvLabels != 0;
  const NodeText text(source, length, k);
  const int old_count = std::max(doc.NumNodes, 0);
  int rows = 0;
  const bool readable = text.Pass(
      false, [&](const NodeText::Row &) { ++rows; }, [] {});
  if (!readable) {
    doc.NumCurves = 0;
    return kPasteUnreadableNumber;
  }
  if (rows < 3) return kPasteTooFewNodes;
  ReleaseCurveArrays(document, doc);
  doc.DocumentKind = kind;
  // With 5 old nodes, 4 new rows and k = 3, 15 doubles are saved, NumNodes becomes 9 and the first
  // new row lands at offset 15.
  const size_t old_values = static_cast<size_t>(old_count) * static_cast<size_t>(k);
  std::unique_ptr<double[]> saved;
  if (old_count > 0) {
    saved = TemporaryBlock(old_values);
    if (saved == nullptr || doc.PointData == nullptr) {
      doc.NumCurves = 0;
      return kPasteNoMemory;
    }
    std::copy_n(doc.PointData.get(), old_values, saved.get());
  }
  // The count is set first because the allocation call is not handed one.
  doc.NumNodes = old_count + rows;
  int status = 0;
  kv_AllocPointArray(document, 1, status);
  if (status != 0 || doc.PointData == nullptr) {
    doc.NumNodes = 0;
    doc.NumCurves = 0;
    return kPasteNoMemory;
  }
  if (old_count > 0) std::copy_n(saved.get(), old_values, doc.PointData.get());
  int stored = old_count;
  int formats[4] = {0, 0, 0, 0};
  text.Pass(
      labels,
      [&](const NodeText::Row &row) {
        if (stored >= doc.NumNodes) return;
        // Formats come from the first node of an empty document; when nodes are appended they stay
        // 0 and the document's formats remain.
        if (stored == 0) std::copy_n(row.format, 4, formats);
        std::copy_n(row.value, k, doc.PointData + static_cast<size_t>(stored) * static_cast<size_t>(k));
        ++stored;
        if (labels) StoreLabel(document, doc, row);
      },
      [] {});
  ApplyTitles(text, doc, k == 4);
  kv_CheckOverlayingNodes(document);
  // Nodes that coincide can leave fewer than three distinct ones even though enough rows were
  // read, so the count is tested again before triangulating.
  if (doc.NumUniqueNodes < 3) {
    doc.NumCurves = 0;
    return kPasteTooFewNodes;
  }
  int result = 0;
  kv_TriangulateDocument(result, document, 1);
  if (result <= 0) {
    doc.NumCurves = 0;
    return kPasteTriangulationFailed;
  }
  doc.NumCurves = 1;
  // The negated comparison also catches NaN limits, not just an empty data range.
  if (k == 4 || !(doc.DataMax > doc.DataMin) || doc.NumLevels == 0) doc.NumLevels = -1;
  doc.ScaleType = 1;
  doc.PolarAngleUnit = 0;
  doc.ExtentsState = 0;
  ApplyFormats(doc, formats, k);
  return kPasteDone;
}

// A first_set of 0 appends the sets of the text; any other value overwrites from that set on
// without adding sets. With k = 4 blank lines do not split the text, so all rows form one set.
int DataSets(const char *source, int length, int document, int k, int &first_set) {
  PlotDocument *found = kv_Document(document);
  if (found == nullptr) return kPasteUnreadableNumber;
  PlotDocument &doc = *found;
  const bool one_set = k == 4;
  const NodeText text(source, length, k);
  int most_rows = 0;
  int sets = 0;
  int rows = 0;
  const auto end_set = [&] {
    if (!one_set) rows = 0;
  };
  const bool readable = text.Pass(
      false,
      [&](const NodeText::Row &) {
        // A set is counted at its first row, so blank lines alone add none. Sets of 2 and 3 rows
        // give sets = 2 and most_rows = 3.
        if (rows == 0) ++sets;
        most_rows = std::max(most_rows, ++rows);
      },
      end_set);
  if (!readable || most_rows < 1) return kPasteUnreadableNumber;
  const int old_sets = std::clamp(doc.NumCurves, 0, kMaxSets);
  // With 2 old sets and 3 in the text, appending gives first = 3 and new_sets = 5. With 4 old sets
  // and first_set = 2, new_sets stays 4 and sets of the text beyond the fourth are not stored.
  const int first = first_set == 0 ? old_sets + 1 : first_set;
  const int new_sets = first_set == 0 ? old_sets + sets : old_sets;
  if (first > new_sets || new_sets > kMaxSets) {
    winport_log("kv_PasteTextToXyzSets: sets %d to %d do not fit the %d sets of document %d", first, first + sets - 1,
                first_set == 0 ? kMaxSets : old_sets, document);
    return kPasteUnreadableNumber;
  }
  ReleaseCurveArrays(document, doc);
  doc.DocumentKind = one_set ? kKindXYZVSets : kKindXYZSets;
  const int old_stride = std::max(doc.NumNodes, 0);
  int stride = most_rows;
  // Every set occupies stride nodes, so stride must cover the longest old or new set. NumPoints is
  // capped by old_stride, the room each set had in the old block.
  for (int s = 1; s <= old_sets; ++s) stride = std::max(stride, std::min(doc.NumPoints[s], old_stride));
  const size_t node = static_cast<size_t>(k);
  std::unique_ptr<double[]> saved;
  if (old_sets > 0 && doc.PointData != nullptr) {
    saved = TemporaryBlock(static_cast<size_t>(old_stride) * old_sets * node);
    if (saved == nullptr) {
      doc.NumCurves = 0;
      return kPasteNoMemory;
    }
    std::copy_n(doc.PointData.get(), static_cast<size_t>(old_stride) * old_sets * node, saved.get());
  }
  doc.NumNodes = stride;
  int status = 0;
  kv_AllocPointArray(document, new_sets, status);
  if (status != 0 || doc.PointData == nullptr) {
    doc.NumNodes = 0;
    doc.NumCurves = 0;
    return kPasteNoMemory;
  }
  // Set starts move with the stride, so sets are copied back one by one: going from 4 to 6 nodes
  // with k = 3, set 2 moves from offset 12 to 18.
  for (int s = 1; saved != nullptr && s <= old_sets; ++s) {
    const int keep = std::clamp(std::min(doc.NumPoints[s], old_stride), 0, stride);
    std::copy_n(saved.get() + static_cast<size_t>(s - 1) * old_stride * node, static_cast<size_t>(keep) * node,
                doc.PointData + static_cast<size_t>(s - 1) * stride * node);
  }
  // Sets from first on start empty, and those the text does not reach stay so.
  for (int s = first; s <= new_sets; ++s) doc.NumPoints[s] = 0;
  int set = first;
  int row_in_set = 0;
  int formats[4] = {0, 0, 0, 0};
  text.Pass(
      false,
      [&](const NodeText::Row &row) {
        // Keeps writes inside the new block when the text holds more sets than there is room for.
        if (set > new_sets || row_in_set >= stride) return;
        // Runs at the first row of each set, so the last set stored decides the formats.
        if (row_in_set == 0) std::copy_n(row.format, 4, formats);
        std::copy_n(row.value, k, doc.PointData + (static_cast<size_t>(set - 1) * stride + row_in_set) * node);
        doc.NumPoints[set] = ++row_in_set;
      },
      [&] {
        if (one_set) return;
        ++set;
        row_in_set = 0;
      });
  // Hands back the set where the pass stopped: the last one filled, or the one after it when a
  // blank line closes the text, but no more than new_sets.
  if (!one_set) first_set = std::min(set, new_sets);
  ApplyTitles(text, doc, k == 4);
  doc.NumCurves = new_sets;
  if (!(doc.DataMax > doc.DataMin) || doc.NumLevels == 0) doc.NumLevels = -1;
  doc.ScaleType = 1;
  doc.PolarAngleUnit = 0;
  doc.ExtentsState = 0;
  doc.Settled.View3D = 1;
  ApplyFormats(doc, formats, k);
  return kPasteDone;
}

}  // namespace

// Point labels are read on this route alone, and only while CsvLabels is set.
int kv_PasteTextToXyzPoints(const char *text, int length, int document) {
  return ScatteredNodes(text, length, document, 3);
}

// The document kind is set after a failed paste too, since ScatteredNodes can return before
// setting it.
int kv_PasteTextToXyzvPoints(const char *text, int length, int document) {
  const int result = ScatteredNodes(text, length, document, 4);
  if (PlotDocument *doc = kv_Document(document)) doc->DocumentKind = kKindXYZV;
  return result;
}

// first_set is also an output, changed only when the paste succeeds.
int kv_PasteTextToXyzSets(const char *text, int length, int document, int &first_set) {
  return DataSets(text, length, document, 3, first_set);
}

// first_set is taken by value, so a caller that passes 0 is not told which set was added.
int kv_PasteTextToXyzvSet(const char *text, int length, int document, int first_set) {
  return DataSets(text, length, document, 4, first_set);
}

}  // namespace kv_tables
