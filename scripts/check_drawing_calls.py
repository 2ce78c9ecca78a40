#!/usr/bin/env python3
"""check_drawing_calls.py FOLDERS_DIR [ALLOWED_SET [STATE]]: what the drawing folders' objects call outside the
drawing folders, and the program-wide data they reach.

FOLDERS_DIR holds one file per folder of the build (korvex_symbol_check_folder writes them: its name, then "uses"
and "files" lines). The drawing folders are those scripts/check_drawing_values.sh names. Every symbol their objects
refer to and no drawing folder defines must match a line of the allowed set, scripts/drawing_calls.txt (or the set
given): a name as the demangler writes it, with or without its parameters and ABI tags, where "*" stands for any text
in a library's names; a line naming a routine of the program (kv_..., g_...) by wildcard fails the check. It fails on

- a symbol the set does not hold: a new wrapper in a lower folder, a routine pointer taken of a platform routine;
- a box, beep, dialog or status routine (every name the message, beep, dialog and common dialog headers of the
  platform and the program's message and status headers declare), whatever the set holds;
- a routine of a lower folder that reaches one of those: its calls are followed routine by routine (the folders
  are compiled with a section per routine and per variable) through every folder below the drawing folders, and the
  path to the box is named;
- a routine of a drawing folder that refers to writable data of the program (a variable of any folder in a section
  that is not read-only) other than its own file's (static, or in an unnamed namespace), directly or through the
  data it reads (a const table of addresses, a file-local pointer): a relocation does not tell a read from a write,
  so a drawing refers to no such data at all;
- a routine of a lower folder a drawing calls that reaches such data, followed routine by routine: an accessor that
  hands out a writable reference or pointer, or writes what it is given into program-wide state.
The state set, scripts/drawing_state.txt (or the set given), names exactly the variables a drawing may fill (a
cache of objects made from their key alone) and the lower routines that hand out program-wide data only const or by
value.
"""
import fnmatch
import mmap
import os
import re
import struct
import sys
from collections import deque

from check_symbols import Folder, below, demangle

TREE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
PLATFORM_HEADERS = ["msgbox", "beep", "dialogs", "commdlg"]
SUPPORT_HEADERS = ["messages", "io_messages", "status_bar"]
ALLOWED = "scripts/drawing_calls.txt"
STATE = "scripts/drawing_state.txt"
# Relocations of what runs when a routine is called: code, its jump tables, the tables and vtables it reads.
FOLLOWED = re.compile(r"\.rela\.(text|data|rodata)\b")
GLOBAL, WEAK, UNIQUE = 1, 2, 10  # the bindings a symbol of another object can resolve to
SHF_WRITE, SHF_ALLOC, SHF_EXECINSTR = 0x1, 0x2, 0x4
SHN_COMMON = 0xFFF2
# The data the compiler and the sanitizers keep for themselves: the guard of a static initialised once (the static
# itself is judged), and the sanitizers' source places, type descriptors and globals' table, which only their runtime
# writes. By the name of the symbol or, without one, of its section.
COMPILER_DATA = re.compile(r"^(_ZGV|__tls_guard$)|(^|\.)\.L(ubsan_|ASAN|__asan_|__unnamed_)|"
                           r"^(__unnamed_\d+|_{2,3}(asan|odr_asan|ubsan|sancov)_)")


def drawing_folders():
    with open(os.path.join(TREE, "scripts/check_drawing_values.sh"), encoding="utf-8") as f:
        found = re.search(r"^folders=\(([^)]*)\)", f.read(), re.M)
    if not found:
        sys.exit("no folders=(...) list in scripts/check_drawing_values.sh")
    return found.group(1).split()


def shown_names():
    """The routines and the values the box, beep, dialog and status headers declare, read as
    check_drawing_values.sh reads them."""
    routines, values = set(), set()
    for h in PLATFORM_HEADERS:
        with open(os.path.join(TREE, f"platform/include/winport/{h}.h"), encoding="utf-8") as f:
            routines |= set(re.findall(r"WINPORT_API\s+[^(]*?\b(\w+)\s*\(", f.read()))
    for h in SUPPORT_HEADERS:
        with open(os.path.join(TREE, f"plotter/support/{h}.h"), encoding="utf-8") as f:
            for name, after in re.findall(r"^[A-Za-z][^(=;/\n]*?\b((?:kv|g)_\w+)\s*([(\[;])", f.read(), re.M):
                (routines if after == "(" else values).add(name)
    if not routines:
        sys.exit("no routines read from the message, dialog and status headers")
    return routines, values


def members(path):
    """The object files of a static library (or the one object), as (name, bytes)."""
    with open(path, "rb") as f:
        data = mmap.mmap(f.fileno(), 0, access=mmap.ACCESS_READ)
    if data[:8] != b"!<arch>\n":
        return [(os.path.basename(path), data)]
    found, long_names, at = [], b"", 8
    while at + 60 <= len(data):
        name, size = data[at:at + 16].rstrip(), int(data[at + 48:at + 58])
        body = data[at + 60:at + 60 + size]
        if name == b"//":
            long_names = body
        elif name.startswith(b"/") and name[1:].isdigit():
            start = int(name[1:])
            found.append((long_names[start:long_names.index(b"/\n", start)].decode(), body))
        elif name not in (b"/", b"/SYM64/"):
            found.append((name.rstrip(b"/").decode(), body))
        at += 60 + size + (size & 1)
    return found


class Object:
    """One relocatable ELF64 object: its symbols and, per section, the symbols its relocations name."""

    def __init__(self, library, name, data):
        self.library, self.name = library, name
        if data[:6] != b"\x7fELF\x02\x01":
            sys.exit(f"{self.where()}: no little-endian 64-bit ELF object")
        shoff, = struct.unpack_from("<Q", data, 0x28)
        shentsize, shnum, shstrndx = struct.unpack_from("<HHH", data, 0x3A)
        sections = [struct.unpack_from("<IIQQQQIIQQ", data, shoff + i * shentsize) for i in range(shnum)]
        names_at = sections[shstrndx][4]

        def text(table_at, at):
            return data[table_at + at:data.index(b"\0", table_at + at)].decode()

        self.symbols = []  # (name, section index, binding)
        self.kinds = []  # the type of each symbol (STT_...)
        for s in sections:
            if s[1] == 2:  # SHT_SYMTAB
                strings_at = sections[s[6]][4]
                for at in range(s[4], s[4] + s[5], 24):
                    st_name, info, _, shndx = struct.unpack_from("<IBBH", data, at)
                    self.symbols.append((text(strings_at, st_name) if st_name else "", shndx, info >> 4))
                    self.kinds.append(info & 0xF)
        self.section_names = [text(names_at, s[0]) for s in sections]
        self.section_flags = [s[2] for s in sections]
        # Compiled with a section per routine, an object's .text holds nothing.
        self.one_text = any(n == ".text" and s[5] for n, s in zip(self.section_names, sections))
        self.references = {}  # section index -> symbol indexes its relocations name
        for i, s in enumerate(sections):
            if s[1] == 4 and FOLLOWED.match(self.section_names[i]):
                refs = self.references.setdefault(s[7], set())
                for at in range(s[4], s[4] + s[5], 24):
                    refs.add(struct.unpack_from("<Q", data, at + 8)[0] >> 32)
        # The name of each section: its first global symbol, else its first named one.
        self.section_symbol = {}
        for name, shndx, binding in self.symbols:
            if name and 0 < shndx < 0xFF00 and (shndx not in self.section_symbol or
                                                (binding != 0 and self.section_symbol[shndx][1] == 0)):
                self.section_symbol[shndx] = (name, binding)

    def where(self):
        return f"{self.library}({self.name})"


def qualified(demangled):
    """The name without its parameter list ("kv_text::kv_Evaluate" of "kv_text::kv_Evaluate(char const*)")."""
    depth = 0
    for i, c in enumerate(demangled):
        if c == "<":
            depth += 1
        elif c == ">":
            depth -= 1
        elif c == "(" and depth == 0 and not demangled.endswith("operator", 0, i):
            return demangled[:i]
    return demangled


def base_name(demangled):
    return re.sub(r"\[abi:\w+\]", "", qualified(demangled)).rsplit("::", 1)[-1]


def read_allowed(path):
    patterns = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.split("#", 1)[0].strip()
            if line:
                patterns.append(line)
    return patterns


def untagged(name):
    return re.sub(r"\[abi:\w+\]", "", name)


def allowed(patterns, demangled):
    full = untagged(demangled)
    short = qualified(full)
    return any(fnmatch.fnmatchcase(full, p) or fnmatch.fnmatchcase(short, p) for p in patterns)


def wildcards_of_the_program(patterns):
    """The lines of the set that name routines of the program by wildcard: a new routine of a lower folder would pass
    by its name alone."""
    return [p for p in patterns if re.match(r"(kv_|g_)", p) and any(c in p for c in "*?[")]


class Graph:
    """Sections of every object as nodes; a relocation is an edge to the section it names (in its own object) or to
    the global name it leaves undefined, which leads to the section that defines it."""

    def __init__(self, objects, of_the_program=lambda name: True):
        self.objects = objects
        self.of_the_program = of_the_program  # whether a symbol names the program's own, not a library's
        self.defined = {}  # global name -> (object, section, binding); a strong definition wins over a weak one
        self.common = set()  # names of uninitialised data left to the linker (SHN_COMMON)
        for o in objects:
            for name, shndx, binding in o.symbols:
                if name and shndx == SHN_COMMON:
                    self.common.add(name)
                if name and binding in (GLOBAL, WEAK, UNIQUE) and 0 < shndx < 0xFF00:
                    if name not in self.defined or (binding != WEAK and self.defined[name][2] == WEAK):
                        self.defined[name] = (o, shndx, binding)

    def targets(self, o, shndx):
        for index in o.references.get(shndx, ()):
            name, target, binding = o.symbols[index]
            if name and (binding != 0 or not 0 < target < 0xFF00):
                yield ("name", name)
            elif 0 < target < 0xFF00:
                yield ("section", o, target)

    def label(self, node):
        if node[0] == "name":
            return node[1]
        o, shndx = node[1], node[2]
        return o.section_symbol.get(shndx, (o.section_names[shndx],))[0]

    def chain(self, parent, node):
        found = []
        while node is not None:
            found.append(self.label(node))
            node = parent[node]
        return found[::-1]

    def path_to_data(self, start, own, is_exempt, routines="none"):
        """The shortest chain from a routine's section (start), through the data it refers to (read-only tables, and
        the file-local state of the object own, which may hold an address) and the routines it calls (routines:
        "none", "local" those of its own file, "all" but those is_exempt names), to writable data of the program that
        is not own's file-local state and not exempt; None when there is none. A relocation does not tell a read from
        a write, so what is judged is the data a routine may reach."""
        parent, todo, followed = {start: None}, deque([start]), {start}
        while todo:
            node = todo.popleft()
            for t in self.targets(node[1], node[2]):
                if t in parent:
                    continue
                parent[t] = node
                if t[0] == "name" and t[1] not in self.defined:
                    if t[1] in self.common and not is_exempt(self.label(t)):
                        return self.chain(parent, t)
                    continue  # outside the program's folders: the allowed set judges it
                place = ("section", *self.defined[t[1]][:2]) if t[0] == "name" else t
                flags, section = place[1].section_flags[place[2]], place[1].section_names[place[2]]
                if not flags & SHF_ALLOC:
                    continue
                if flags & SHF_EXECINSTR:
                    if routines == "none" or (routines == "local" and t[0] == "name") or is_exempt(self.label(t)):
                        continue  # a routine judged where it is defined, or one the state set vouches for
                else:
                    writable = flags & SHF_WRITE and not section.startswith(".data.rel.ro")
                    label = self.label(t)
                    if writable and not (t[0] == "section" and t[1] is own) and not is_exempt(label) and \
                            not COMPILER_DATA.search(label) and self.of_the_program(label):
                        return self.chain(parent, t)
                parent.setdefault(place, t)
                if place not in followed:
                    followed.add(place)
                    todo.append(place)
        return None

    def path_to_box(self, name, is_box):
        """The shortest chain of symbols from a global name to a box routine, or None."""
        start = ("name", name)
        parent, todo = {start: None}, deque([start])
        while todo:
            node = todo.popleft()
            if node[0] == "name":
                if is_box(node[1]):
                    return self.chain(parent, node)
                definition = self.defined.get(node[1])
                following = [("section", definition[0], definition[1])] if definition else []
            else:
                following = self.targets(node[1], node[2])
            for t in following:
                if t not in parent:
                    parent[t] = node
                    todo.append(t)
        return None


def plotter_folders(folder_dir):
    folders = (Folder(os.path.join(folder_dir, entry)) for entry in sorted(os.listdir(folder_dir)))
    return {f.name: f for f in folders if f.family == "plotter"}


def defined_names(objects):
    return {n for o in objects for n, shndx, binding in o.symbols
            if n and binding in (GLOBAL, WEAK, UNIQUE) and 0 < shndx < 0xFF00}


def data_reached(graph, objects, drawing, calls, is_named, path):
    """The routines through which the drawing folders reach writable program-wide data, each as a line: the lower
    folders' routines they call, their routines that other files call (accessors of their files' state) and every
    routine of theirs by what it refers to. is_named tells a name of the state set; path writes a chain."""
    reached = []
    for (f, name), where in sorted(calls.items()):
        definition = graph.defined.get(name)
        if definition is None or not definition[0].section_flags[definition[1]] & SHF_EXECINSTR or is_named(name):
            continue
        chain = graph.path_to_data(("section", *definition[:2]), None, is_named, "all")
        if chain:
            reached.append(f"{f} ({', '.join(sorted(where))}): {path(chain)}")
    called_from = {}  # a name the drawing folders define -> their objects that leave it undefined
    inside = defined_names(o for f in drawing for o in objects[f])
    for f in drawing:
        for o in objects[f]:
            for name, shndx, binding in o.symbols:
                if name and shndx == 0 and name in inside:
                    called_from.setdefault(name, set()).add(o.name)
    for f in drawing:
        for o in objects[f]:
            for name, shndx, binding in o.symbols:
                if name in called_from and 0 < shndx < 0xFF00 and binding != 0 and \
                        o.section_flags[shndx] & SHF_EXECINSTR and not is_named(name):
                    chain = graph.path_to_data(("section", o, shndx), None, is_named, "local")
                    if chain:
                        reached.append(f"{f} ({o.name}): {path(chain)} (its file's state, reached from "
                                       f"{', '.join(sorted(called_from[name]))})")
            for shndx in sorted(o.references):
                if o.section_flags[shndx] & SHF_EXECINSTR and not is_named(graph.label(("section", o, shndx))):
                    chain = graph.path_to_data(("section", o, shndx), o, is_named)
                    if chain:
                        reached.append(f"{f} ({o.name}): {path(chain)}")
    return sorted(set(reached))


def main():
    if len(sys.argv) not in (2, 3, 4):
        print("usage: check_drawing_calls.py FOLDERS_DIR [ALLOWED_SET [STATE]]", file=sys.stderr)
        return 2
    allowed_set = sys.argv[2] if len(sys.argv) >= 3 else os.path.join(TREE, ALLOWED)
    state_set = sys.argv[3] if len(sys.argv) == 4 else os.path.join(TREE, STATE)
    patterns = read_allowed(allowed_set)
    if wildcards := wildcards_of_the_program(patterns):
        print(f"{allowed_set} names routines of the program by wildcard; name each one exactly: " + ", ".join(wildcards))
        return 1
    routines, values = shown_names()
    folders = plotter_folders(sys.argv[1])
    drawing = [f for f in drawing_folders() if f in folders]
    if not drawing:
        print(f"no drawing folder among the folders of {sys.argv[1]}")
        return 2
    objects = {f: [Object(os.path.basename(p), n, d) for p in folders[f].files for n, d in members(p)]
               for f in sorted(set().union(*(below(folders, f) for f in drawing)))}
    graph = Graph([o for objs in objects.values() for o in objs])
    whole = [o.where() for objs in objects.values() for o in objs if o.one_text]
    if whole:
        print("objects compiled with their routines in one section, which cannot be followed routine by routine "
              "(compile them with -ffunction-sections -fdata-sections): " + ", ".join(whole))
        return 2
    inside = defined_names(o for f in drawing for o in objects[f])
    calls = {}  # (drawing folder, symbol defined outside the drawing folders) -> the objects that refer to it
    for f in drawing:
        for o in objects[f]:
            for name, shndx, binding in o.symbols:
                if name and shndx == 0 and binding in (GLOBAL, WEAK) and name not in inside:
                    calls.setdefault((f, name), set()).add(o.name)
    readable = demangle({n for o in graph.objects for n, shndx, binding in o.symbols
                         if n and (binding != 0 or n.startswith("_Z"))})

    def shown(name):
        """The name as written in the source: a routine's copies the compiler made go by the routine's name."""
        return re.sub(r" \[clone [^]]*\]", "", readable.get(name, name))

    def path(chain):
        """The chain as written in the source, a routine's copies once."""
        steps = [shown(step) for step in chain]
        return " -> ".join(step for i, step in enumerate(steps) if i == 0 or steps[i - 1] != step)

    shown_anywhere = routines | values
    refused = []
    for (f, name), where in sorted(calls.items(), key=lambda c: (c[0][0], shown(c[0][1]))):
        reasons = [] if allowed(patterns, shown(name)) else ["not in the allowed set"]
        if base_name(shown(name)) in shown_anywhere:
            reasons.append("one of the box, dialog, beep and status routines and values")
        else:
            chain = graph.path_to_box(name, lambda n: base_name(shown(n)) in routines)
            if chain:
                reasons.append("reaches a box, dialog, beep or status routine: " + path(chain))
        if reasons:
            refused.append(f"{f} ({', '.join(sorted(where))}): {shown(name)}: {'; '.join(reasons)}")
    if refused:
        print(f"drawing folders calling outside the allowed set ({ALLOWED}) or "
              "reaching a box, a dialog, a beep or a status text (give the failure to the caller with "
              "kv_DrawFailure; call a quiet form of a lower routine):")
        for line in refused:
            print(f"  {line}")
    state = read_allowed(state_set)
    if wildcards := wildcards_of_the_program(state):
        print(f"{state_set} names the program's data or routines by wildcard; name each one exactly: " +
              ", ".join(wildcards))
        return 1
    # The program's data lives in its folders' namespaces (check_symbols.py holds every folder to its own); the
    # statics a header-only library instantiates in a folder's objects are the library's.
    graph.of_the_program = lambda n: shown(n).startswith("kv_")
    reached = data_reached(graph, objects, drawing, calls, lambda n: allowed(state, shown(n)), path)
    if reached:
        print("drawing folders referring to writable program-wide data, which a drawing could write (keep what a "
              "drawing settles in its request, its document or its 3D page; read settings through a lower folder's "
              f"routine that hands them out const; a store a drawing may fill is named in {STATE}):")
        for line in reached:
            print(f"  {line}")
    return 1 if refused or reached else 0


if __name__ == "__main__":
    sys.exit(main())
