// Text tables read into three- and four-dimensional documents: rows of X, Y, Z (and a fourth value), optionally
// below a header line of axis titles.
#ifndef KORVEX_TABLES_TEXT_TO_NODES_H
#define KORVEX_TABLES_TEXT_TO_NODES_H

inline namespace kv_tables {

enum PasteTextResult : int {
  kPasteTriangulationFailed = 0,  // scattered kinds: the triangulation gave no mesh
  kPasteDone = 1,
  kPasteTooFewNodes = 2,       // scattered kinds: fewer than 3 rows, or fewer than 3 nodes once merged
  kPasteUnreadableNumber = 3,  // a value is no number, date or time of day; sets: no complete row
  kPasteNoMemory = 4,
};

// Each routine reads the text up to its first NUL or length bytes and fills document `document`, which it gives
// its kind. Failures leave NumNodes matching the point block.

// Kind 4 (and with the fourth value kind 8): the rows are added as nodes behind the document's NumNodes nodes, the
// overlaying nodes merged and the nodes triangulated. Kind 4 takes point labels from a text after the three values
// when the text table option CsvLabels is set.
int kv_PasteTextToXyzPoints(const char *text, int length, int document);
int kv_PasteTextToXyzvPoints(const char *text, int length, int document);

// Kind 7: data sets parted by blank lines; kind 9: the text is one set. first_set 0 appends the sets behind the
// document's sets; n writes them into sets n, n + 1, ... of the sets the document has. Kind 7 leaves first_set at
// the last set it reached. Sets beyond the 100 a document holds are refused (result 3).
int kv_PasteTextToXyzSets(const char *text, int length, int document, int &first_set);
int kv_PasteTextToXyzvSet(const char *text, int length, int document, int first_set);

}  // namespace kv_tables

#endif
