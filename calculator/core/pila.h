// A small stack of (row, component type) entries: the per-row record of the input table's type cells.
#pragma once

#include <forward_list>
#include <string>

class pila {
 public:
  struct Entry {
    int posizione;  // row of the stage table, from 0
    std::string testo;
  };

  void push(int posizione, const std::string &testo);
  // Takes the top entry; 0 when the stack is empty.
  int pop(int &posizione, std::string &testo);
  void clear();
  bool empty() const;
  // -1 when no entry has the row; 1 when its text equals testo (always for "Double click me"); else 0.
  int lookup(int posizione, const std::string &testo) const;
  // Every entry of the row takes testo.
  void substitute(int posizione, const std::string &testo);
  // Drops the entries of row riga and moves the entries of later rows up by one.
  void cancella(int riga);
  // Moves the entries from row riga on down by one and records (riga, testo).
  void inserisci(int riga, const std::string &testo);

  const std::forward_list<Entry> &entries() const { return entries_; }

 private:
  std::forward_list<Entry> entries_;
};
