// How text tables (pasted, poked or linked) are read: preferences the frame sets.
#ifndef KORVEX_TABLES_TEXT_TABLE_OPTIONS_H
#define KORVEX_TABLES_TEXT_TABLE_OPTIONS_H

inline namespace kv_tables {

struct TextTableOptions {
  int MaxHeaderLines = 30;           // "MaxHeaderLines": most header lines looked through above the data
  int CsvLabels = 0;                 // "CSVLabels": the third field of a row is a point label
  int SequentialTime = 1;            // "SequentialTime": X values of times of day always increase
  int LabelDefaultFlags = 0;         // "Flags" of [Labels]: flags of point labels made from text
  double LabelDefaultOffsetX = 0.0;  // "OffsetX" of [Labels]
  double LabelDefaultOffsetY = 0.0;  // "OffsetY" of [Labels]
};
TextTableOptions &kv_TextTableOptions();

}  // namespace kv_tables

#endif
