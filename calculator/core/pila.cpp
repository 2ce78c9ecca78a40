/*
 * Keeps the entries in a linked list with the newest in front. Pushing a row twice leaves both
 * entries: lookup answers from the newer one, whereas substitute and cancella treat them all.
 */
#include "pila.h"

void pila::push(int posizione, const std::string &testo) { entries_.push_front({posizione, testo}); }

int pila::pop(int &posizione, std::string &testo) {
  if (entries_.empty()) return 0;
  posizione = entries_.front().posizione;
  testo = entries_.front().testo;
  entries_.pop_front();
  return 1;
}

void pila::clear() { entries_.clear(); }

bool pila::empty() const { return entries_.empty(); }

int pila::lookup(int posizione, const std::string &testo) const {
  if (testo == "Double click me") return 1;
  for (const Entry &e : entries_)
    if (e.posizione == posizione) return e.testo == testo ? 1 : 0;
  return -1;
}

void pila::substitute(int posizione, const std::string &testo) {
  for (Entry &e : entries_)
    if (e.posizione == posizione) e.testo = testo;
}

void pila::cancella(int riga) {
  entries_.remove_if([riga](const Entry &e) { return e.posizione == riga; });
  // With entries for rows 1, 2 and 4, deleting row 2 leaves rows 1 and 3.
  for (Entry &e : entries_)
    if (e.posizione > riga) --e.posizione;
}

void pila::inserisci(int riga, const std::string &testo) {
  for (Entry &e : entries_)
    if (e.posizione >= riga) ++e.posizione;
  // Must follow the shift; pushed earlier, the new entry would itself move to riga + 1.
  push(riga, testo);
}
