#include "tables/text_to_curves.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "axes/date_text.h"
#include "commands/cell_tokens.h"
#include "documents/data_blocks.h"
#include "documents/document_table.h"
#include "files/line_breaks.h"
#include "support/messages.h"
#include "support/number_utils.h"
#include "tables/free_number.h"
#include "tables/text_columns.h"
#include "tables/text_header.h"
#include "tables/text_lines.h"
#include "tables/text_table_options.h"
#include "support/frame_link.h"
#include "documents/label_flags.h"

inline namespace kv_tables {

namespace {

constexpr int kMaxCurvesOfText = 100;
constexpr size_t kLabelTextSize = 64;

// One field of a row: its content (between the quotes of a quoted field) and whether it is empty.
struct Field {
  size_t start = 0;
  size_t length = 0;
  bool empty = false;
  bool quoted = false;
};

// The columns the curves take their values from, and the values of the row being read.
struct Columns {
  int x = 0;           // 0: X is the row number
  std::vector<int> y;  // Y column j (from 0) feeds curve first + j
  int last = 0;        // the last value column
  std::vector<double> value;
  std::vector<char> missing;
};

// A cell where a number belongs that holds something else.
struct TextCell {
  int line = 0;  // from 1; 0: none
  int column = 0;
  std::string text;
};

struct Reading {
  const TextColumnPattern &pattern;
  char separator;
  PlotDocument &doc;
  int document;
  int first;
  int last_curve;
  Columns columns;
  bool labels_stored = false;  // labels are stored on the first reading only
  std::string label;
  bool has_label = false;
  TextCell text_cell;  // of the row read last (its line not set)
  int numbers = 0;     // the cells of Number columns of that row that held numbers
  TextCell ended;      // the cell that ended the data
};

// Takes the field at p: quoted when its column is or its first character is a double quote. p moves past the
// separator behind the field (or to the end). false when a quoted field has no closing quote.
bool TakeField(const std::string &line, size_t &p, char separator, bool quoted_column, Field &field) {
  const size_t n = line.size();
  if (separator != ' ')
    while (p < n && line[p] == ' ') ++p;
  field = Field{};
  if (p < n && (quoted_column || line[p] == '"') && line[p] != separator) {
    const size_t open = line.find('"', p);
    const size_t close = open == std::string::npos ? open : line.find('"', open + 1);
    if (close == std::string::npos) return false;
    field.start = open + 1;
    field.length = close - open - 1;
    field.empty = field.length == 0;
    field.quoted = true;
    const size_t next = line.find(separator, close + 1);
    p = next == std::string::npos ? n + 1 : next + 1;
    return true;
  }
  size_t end = line.find(separator, p);
  if (end == std::string::npos) end = n;
  field.start = p;
  field.length = end - p;
  field.empty = field.length == 0;
  p = end + 1;
  return true;
}

bool JoinsTime(int type, int k, char separator) {
  switch (type) {
    case kColumnDateTimeComma: return separator == ',';
    case kColumnDateTimeTab: return separator == '\t';
    case kColumnDateTimeSemicolon: return separator == ';';
    case kColumnDateTime: return separator == ' ' && k == 1;
    default: return false;
  }
}

bool HasNotANumber(const char *cell, size_t length) {
  for (size_t i = 0; i + 3 <= length; ++i) {
    const char *p = cell + i;
    if ((p[0] == 'n' && p[1] == 'a' && p[2] == 'n') || (p[0] == 'N' && p[1] == 'A' && p[2] == 'N') ||
        (p[0] == 'N' && p[1] == 'a' && p[2] == 'N'))
      return true;
  }
  return false;
}

// The value of a cell of a Number column. false ends the data (a number that cannot be read).
bool NumberValue(const char *cell, size_t length, bool quoted, double &value, bool &missing) {
  value = 0.0;
  missing = !quoted && HasNotANumber(cell, length);
  return missing || kv_ReadFreeNumber(cell, length, value);
}

// The value of a cell of any other type by its column type.
void CellValue(int type, const std::string &cell, double &value, bool &missing) {
  value = 0.0;
  missing = false;
  switch (type) {
    case kColumnDate:
    case kColumnDateTime:
    case kColumnDateTimeComma:
    case kColumnDateTimeTab:
    case kColumnDateTimeSemicolon:
      // A date the date reader cannot read is a missing cell, not the end of the data.
      value = type == kColumnDate ? kv_ParseDatePart(cell.data(), static_cast<int>(cell.size()), nullptr)
                                  : kv_ParseDateTime(cell.data(), static_cast<int>(cell.size()), nullptr);
      missing = !(value > 0.0);
      if (missing) value = 0.0;
      return;
    case kColumnTime: value = kv_ParseTimePart(cell.data(), static_cast<int>(cell.size())) / 24.0; return;
    case kColumnCurrency: value = kv_ParseCurrency(cell.data(), cell.size()); return;
    case kColumnHex: kv_ParseHexToken(cell.c_str(), value); return;
    case kColumnPercent: kv_ParsePercentToken(cell.c_str(), value); return;
    case kColumnEmpty: missing = true; return;
    default: return;
  }
}

// Reads the fields of one row into the row values; false when the row ends before the last value column or a cell
// ends the data (the first such cell is kept in r.text_cell, the rest of the row still read to count its numbers).
bool ReadRow(Reading &r, const std::string &line) {
  TextTableOptions &options = kv_TextTableOptions();
  Columns &c = r.columns;
  std::fill(c.missing.begin(), c.missing.end(), 0);
  r.has_label = false;
  r.text_cell = TextCell{};
  r.numbers = 0;
  const size_t n = line.size();
  size_t p = 0;
  int k = 1;
  thread_local std::string cell;
  while (k <= r.pattern.ColumnCount && (k <= c.last || (options.CsvLabels != 0 && k <= 3)) && p < n) {
    const int type = r.pattern.ColumnType[k];
    Field field;
    if (!TakeField(line, p, r.separator, r.pattern.ColumnQuoted[k] != 0, field)) return false;
    bool missing = field.empty;
    c.value[k] = 0.0;
    if (type == kColumnNumber && !field.empty && !(options.CsvLabels != 0 && k == 3)) {
      if (!NumberValue(line.data() + field.start, field.length, field.quoted, c.value[k], missing)) {
        if (r.text_cell.column == 0) r.text_cell = TextCell{0, k, line.substr(field.start, field.length)};
        missing = true;
      } else if (!missing) {
        ++r.numbers;
      }
    } else {
      cell.assign(line, field.start, field.length);
      if (JoinsTime(type, k, r.separator) && !field.empty && p < n) {
        Field time;
        if (!TakeField(line, p, r.separator, false, time)) return false;
        cell.push_back(' ');
        cell.append(line, time.start, time.length);
      }
      if (options.CsvLabels != 0 && k == 3) {
        r.label.assign(cell, 0, kLabelTextSize);
        r.has_label = !field.empty;
        missing = true;
      } else if (!field.empty) {
        CellValue(type, cell, c.value[k], missing);
      }
    }
    c.missing[k] = missing ? 1 : 0;
    ++k;
    // A separator that ends the line marks an empty last column.
    if (p >= n && k == c.last && r.separator != ' ' && line.back() == r.separator) {
      c.missing[k] = 1;
      c.value[k] = 0.0;
      ++k;
    }
  }
  return r.text_cell.column == 0 && k > c.last;
}

void StoreLabel(Reading &r, int row) {
  TextTableOptions &options = kv_TextTableOptions();
  PlotDocument &doc = r.doc;
  if (doc.NumPointLabels >= doc.PointLabelCapacity || doc.LabelData == nullptr) kv_GrowPointLabels(r.document);
  if (doc.LabelData == nullptr || doc.NumPointLabels >= doc.PointLabelCapacity) return;
  PointLabel &label = doc.LabelData[doc.NumPointLabels];
  label = PointLabel{};
  label.Curve = r.first;
  label.Point = row;
  label.PositionX = options.LabelDefaultOffsetX;
  label.PositionY = options.LabelDefaultOffsetY;
  std::memset(label.Template, 0, sizeof label.Template);
  std::memcpy(label.Template, r.label.data(), std::min(r.label.size(), sizeof label.Template - 1));
  label.BoxLeft = label.BoxTop = label.BoxRight = label.BoxBottom = -1;
  label.Flags = options.LabelDefaultFlags | kLabelOffset;
  label.Background = -1;
  ++doc.NumPointLabels;
}

void AddPoint(Reading &r, int curve, double x, double y, bool sequential) {
  PlotDocument &doc = r.doc;
  const int i = ++doc.NumPoints[curve];
  if (sequential && i > 1) {
    const double previous = kv_X(doc, i - 1, curve);
    while (x < previous) x += 1.0;
  }
  kv_X(doc, i, curve) = x;
  kv_Y(doc, i, curve) = y;
}

void StoreRow(Reading &r, int row) {
  const Columns &c = r.columns;
  if (r.has_label && !r.labels_stored) StoreLabel(r, row);
  if (row > r.doc.CurvePoints) return;
  const bool sequential =
      c.x != 0 && r.pattern.ColumnType[c.x] == kColumnTime && kv_TextTableOptions().SequentialTime != 0;
  if (c.x != 0 && c.missing[static_cast<size_t>(c.x)]) return;
  const double x = c.x == 0 ? row - 1 : c.value[static_cast<size_t>(c.x)];
  for (size_t j = 0; j < c.y.size(); ++j) {
    const size_t k = static_cast<size_t>(c.y[j]);
    if (!c.missing[k]) AddPoint(r, r.first + static_cast<int>(j), x, c.value[k], sequential);
  }
}

// One reading of the data rows; returns the number of rows read (some beyond CurvePoints only counted).
int ReadRows(Reading &r, const char *text) {
  const char *position = text;
  std::string line;
  int found = 0;
  for (int i = 1; i < r.pattern.FirstDataLine; ++i) kv_ReadBufferLine(position, line, found);
  for (int u = r.first; u <= r.last_curve; ++u) r.doc.NumPoints[u] = 0;
  int rows = 0;
  const bool rewrite = r.separator == '\t' || r.separator == ';';
  r.ended = TextCell{};
  for (;;) {
    kv_ReadBufferLine(position, line, found);
    if (found == 0) break;
    if (rewrite) kv_RewriteForLocale(line, false);
    kv_SplitQuotedTokens(line);
    if (!ReadRow(r, line)) {
      if (r.text_cell.column != 0)
        r.ended = TextCell{r.pattern.FirstDataLine + rows, r.text_cell.column, r.text_cell.text};
      break;
    }
    ++rows;
    StoreRow(r, rows);
  }
  r.labels_stored = true;
  return rows;
}

// A cell above the data that kept rows out of it: on a line below a line of numbers only, a cell where a number
// belongs that holds something else, while other cells of its line hold numbers (a names line holds none). The data
// were then taken to begin below it.
TextCell CellAboveData(Reading &r, const char *text) {
  const char *position = text;
  std::string line;
  int found = 0;
  bool numbers_above = false;
  const bool rewrite = r.separator == '\t' || r.separator == ';';
  for (int i = 1; i < r.pattern.FirstDataLine; ++i) {
    kv_ReadBufferLine(position, line, found);
    if (rewrite) kv_RewriteForLocale(line, false);
    kv_SplitQuotedTokens(line);
    const bool numbers_only = ReadRow(r, line);
    if (numbers_above && r.text_cell.column != 0 && r.numbers > 0)
      return TextCell{i, r.text_cell.column, r.text_cell.text};
    numbers_above = numbers_above || numbers_only;
  }
  return TextCell{};
}

// Says where a text in the data kept rows from being read, and what was read.
void ReportTextCell(const TextCell &cell, bool ended) {
  char where[160];
  std::snprintf(where, sizeof where,
                "Line %d of the table holds \"%.60s\" in column %d, where a number belongs: ", cell.line,
                cell.text.c_str(), cell.column);
  const std::string message =
      std::string(where) +
      (ended ? "the data end above it, and the lines from there on are not read."
             : "the data are taken to begin below it, and the lines above it are read as titles and names.") +
      " A cell without a value can be left empty.";
  kv_ReportMessage(kv_ActiveOwner(), message.c_str());
}

// Asks for room for curves of points values, keeping the curves the document holds.
int GrowArrays(Reading &r, int curves, int points) {
  int result = 0;
  if (r.doc.NumCurves > 0)
    kv_GrowDocumentArrays(r.document, std::max(curves, r.doc.NumCurves), points, result);
  else
    kv_AllocateCurves(r.document, curves, points, result);
  return result;
}

void RemoveCurve(PlotDocument &doc, int curve) {
  const size_t stride = static_cast<size_t>(doc.CurvePoints);
  for (int u = curve; u < doc.NumCurves; ++u) {
    std::memcpy(doc.Legend[u], doc.Legend[u + 1], sizeof doc.Legend[u]);
    doc.NumPoints[u] = doc.NumPoints[u + 1];
    if (stride == 0) continue;
    std::copy_n(&kv_X(doc, 1, u + 1), stride, &kv_X(doc, 1, u));
    std::copy_n(&kv_Y(doc, 1, u + 1), stride, &kv_Y(doc, 1, u));
  }
  doc.NumPoints[doc.NumCurves] = 0;
  std::memset(doc.Legend[doc.NumCurves], ' ', sizeof doc.Legend[doc.NumCurves]);
  --doc.NumCurves;
}

void RemoveEmptyNewCurves(PlotDocument &doc, int old_count) {
  for (int u = old_count + 1; u <= doc.NumCurves;) {
    if (doc.NumPoints[u] > 0)
      ++u;
    else
      RemoveCurve(doc, u);
  }
}

// A fixed, blank-padded field of the document takes the text (cut to the field) with its line breaks converted.
template <size_t N>
void SetField(char (&field)[N], const std::string &text) {
  std::memset(field, ' ', N);
  std::memcpy(field, text.data(), std::min(text.size(), N));
  kv_ConvertLineBreaks(field, 1);
}

std::string LeftTrimmed(const std::string &text) {
  const size_t start = text.find_first_not_of(' ');
  return start == std::string::npos ? std::string() : text.substr(start);
}

int FormatOfColumn(int type, int unchanged) {
  switch (type) {
    case kColumnDate: return 6;
    case kColumnDateTime:
    case kColumnDateTimeComma:
    case kColumnDateTimeTab:
    case kColumnDateTimeSemicolon: return 13;
    case kColumnTime: return 20;
    case kColumnCurrency: return 3;
    case kColumnHex: return 14;
    case kColumnPercent: return 15;
    default: return unchanged;
  }
}

void NameCurvesAndAxes(Reading &r, const TextHeader &header) {
  PlotDocument &doc = r.doc;
  const Columns &c = r.columns;
  if (header.has_title) SetField(doc.Title1, header.title);
  for (size_t j = 0; j < c.y.size(); ++j) {
    const std::string name = LeftTrimmed(header.names[static_cast<size_t>(c.y[j])]);
    if (doc.NumCurves > 1)
      SetField(doc.Legend[r.first + static_cast<int>(j)], name);
    else
      SetField(doc.YAxis[1], name);
  }
  if (c.x != 0) {
    const std::string name = LeftTrimmed(header.names[static_cast<size_t>(c.x)]);
    if (name.find_first_not_of("0123456789") != std::string::npos) SetField(doc.XAxis, name);
  }
  char(*titles[])[200] = {nullptr, &doc.Title1, &doc.Title2, &doc.Title3, &doc.Title4};
  for (int i = 1; i <= 4 && i + 1 < r.pattern.FirstDataLine; ++i) {
    std::string title;
    if (kv_HeaderLineTitle(header.lines[i], title)) SetField(*titles[i], title);
  }
  if (c.x != 0) doc.NumberFormatX = FormatOfColumn(r.pattern.ColumnType[c.x], doc.NumberFormatX);
  if (c.y.size() == 1) doc.NumberFormatY = FormatOfColumn(r.pattern.ColumnType[c.y[0]], doc.NumberFormatY);
}

void ChooseColumns(const TextColumnPattern &pattern, Columns &c) {
  std::vector<int> values;
  for (int k = 1; k <= pattern.ColumnCount; ++k)
    if (pattern.ColumnType[k] != kColumnText) values.push_back(k);
  c.x = values.size() > 1 ? values.front() : 0;
  c.y.assign(values.begin() + (values.size() > 1 ? 1 : 0), values.end());
  c.last = values.empty() ? 0 : values.back();
  c.value.assign(kMaxTextColumns + 1, 0.0);
  c.missing.assign(kMaxTextColumns + 1, 0);
}

void Report(const char *text) {
  SetCursor(LoadCursorA(nullptr, IDC_ARROW));
  kv_ReportMessage(kv_ActiveOwner(), text);
}

}  // namespace

void kv_PasteTextToCurves(const char *text, int document, int first_curve, int &status, int &y_count) {
  status = 0;
  y_count = 0;
  PlotDocument *doc = kv_Document(document);
  if (doc == nullptr || text == nullptr || first_curve < 1) {
    winport_log("kv_PasteTextToCurves: no document %d to read into", document);
    return;
  }
  const int old_count = doc->NumCurves;
  HCURSOR previous = SetCursor(LoadCursorA(nullptr, IDC_WAIT));
  static TextColumnPattern columns;
  if (kv_ParseTextColumns(text, columns) < 1) {
    Report("Unable to find a pattern of data columns in clipboard text.");
    return;
  }
  static TextHeader header;
  kv_ReadTextHeader(text, columns, header);
  Reading r{columns, kv_TextColumnSeparator(columns), *doc, document, first_curve, 0, {}, false, {}, false, {}, 0, {}};
  ChooseColumns(columns, r.columns);
  y_count = static_cast<int>(r.columns.y.size());
  r.last_curve = first_curve + y_count - 1;
  if (r.last_curve > kMaxCurvesOfText) {
    char message[96];
    std::snprintf(message, sizeof message, "Too many curves (%ld); Maximum is %ld.", static_cast<long>(r.last_curve),
                  static_cast<long>(kMaxCurvesOfText));
    Report(message);
    return;
  }
  if (r.last_curve > doc->CurveCapacity) {
    status = GrowArrays(r, r.last_curve, doc->CurvePoints);
    if (status <= 0) {
      SetCursor(previous);
      return;
    }
  }
  const int rows = ReadRows(r, text);
  if (rows > doc->CurvePoints) {
    status = GrowArrays(r, r.last_curve, kv_NextPowerOfTwo(rows));
    if (status <= 0) {
      SetCursor(previous);
      RemoveEmptyNewCurves(*doc, old_count);
      return;
    }
    ReadRows(r, text);
  }
  doc->NumCurves = std::max(doc->NumCurves, r.last_curve);
  NameCurvesAndAxes(r, header);
  RemoveEmptyNewCurves(*doc, old_count);
  SetCursor(previous);
  status = 1;
  if (r.ended.line != 0)
    ReportTextCell(r.ended, true);
  else if (const TextCell above = CellAboveData(r, text); above.line != 0)
    ReportTextCell(above, false);
}

}  // namespace kv_tables
