/*
 * Builds, checks and frees two linked lists of the same element type: the stages entered and the
 * results calculated from them. Both grow at the tail, the stages through current and the results
 * through result_tail, so the order of calls is the order of the chain. The lists own their
 * elements until free_mem deletes them.
 */
#include "chain.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "trace.h"

namespace tavrin {

ChainElement *start = nullptr;
ChainElement *end_ds = nullptr;
ChainElement *current = nullptr;
double Pin = 0;
double freq_start = 0;
double IM3 = 0;
int results_ready = 0;
int numcomp = 0;

namespace {

// Meaningful only while end_ds is not null, which is what dochain_result tests before using it.
ChainElement *result_tail = nullptr;

ChainElement *new_element(const char *name) {
  auto *element = new (std::nothrow) ChainElement{};
  if (element == nullptr) return nullptr;
  // strncpy writes no terminator for a name of 20 bytes or more, so the next line adds it; longer
  // names are cut.
  std::strncpy(element->name, name, chain_name_length);
  element->name[chain_name_length] = '\0';
  element->linearity = Linear;
  return element;
}

// Takes the head by reference and leaves it null, so a second call does nothing and the next
// append starts a new list.
void free_list(ChainElement *&head, const char *message) {
  while (head != nullptr) {
    ChainElement *next = head->next;
    trace("%s", message);
    delete head;
    head = next;
  }
}

}  // namespace

int dochain_element(const char *name, double gain, double NF, double IIP3, double OP1dB, double Psat, double Pout) {
  ChainElement *element = new_element(name);
  if (element == nullptr) {
    trace("dochain_element:Memory allocation failed");
    std::exit(1);
  }
  if (start == nullptr) {
    start = element;
    element->Powin = Pin;
  } else {
    element->Powin = 0;
    // current must be the tail here; after free_mem(1) it is null while the stages remain, so
    // nothing can be appended then.
    current->next = element;
  }
  element->gain = gain;
  element->NF = NF;
  element->IIP3 = IIP3;
  element->OP1dB = OP1dB;
  element->Psat = Psat;
  element->Pout = Pout;
  element->linearity = Linear;
  current = element;
  return 1;
}

void dochain_result(const char *name, double Powin, double gain, double NF, double IIP3, double OP1dB, double Psat,
                    double Pout, int linearity) {
  ChainElement *element = new_element(name);
  if (element == nullptr) {
    std::fputs("Memory allocation failed\n", stdout);
    std::exit(1);
  }
  element->Powin = Powin;
  element->gain = gain;
  element->NF = NF;
  element->IIP3 = IIP3;
  element->OP1dB = OP1dB;
  element->Psat = Psat;
  element->Pout = Pout;
  element->linearity = linearity;
  if (end_ds == nullptr) {
    end_ds = element;
    trace("dochain_result(NULL) %s: Powin=%.3f, totgain=%.3f, Pout=%.3f", element->name, Powin, gain, Pout);
  } else {
    result_tail->next = element;
    trace("dochain_result(!NULL) %s: Powin=%.3f, totgain=%.3f, Pout=%.3f", element->name, Powin, gain, Pout);
  }
  result_tail = element;
}

void free_mem(int which) {
  if (which < 1) free_list(start, "free_mem: deleting memory(start)");
  free_list(end_ds, "free_mem: deleting memory(end_ds)");
  result_tail = nullptr;
  current = nullptr;
}

int doubled_names() {
  trace("doubled_names: started");
  for (ChainElement *a = start; a != nullptr; a = a->next) {
    for (ChainElement *b = a->next; b != nullptr; b = b->next) {
      trace("doubled_names: %s vs. %s", a->name, b->name);
      // Stored names are compared, so two names alike in their first 20 bytes count as doubled.
      if (std::strcmp(a->name, b->name) == 0) {
        trace("doubled_names: name for stage %s found twice", a->name);
        return 1;
      }
    }
  }
  return 0;
}

}  // namespace tavrin
