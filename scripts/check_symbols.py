#!/usr/bin/env python3
"""check_symbols.py FOLDERS_DIR [PROGRAM...]: the layer and one-definition checks that read the folders' objects.

FOLDERS_DIR holds one file per folder of the build (written by korvex_symbol_check_folder): its name on the first
line, then "family", "looks-up", "uses" and "files" lines. The check fails when

- a folder defines weakly a symbol that another folder defines: the stronger definition would win at the link, so
  the weak one is a call into that folder in disguise;
- a folder refers to a routine that finds routines by name (dlsym, dlvsym, GetProcAddress) without saying it looks
  up outside modules' routines ("looks-up 1"), since a lookup by name reaches past the link check;
- a plotter folder defines a symbol outside the namespace of its own folder (kv_<folder>), or of a folder it builds
  on for inline code: two folders could then give one name two meanings, and the link would keep only one;
- a program's dynamic symbol table exports a routine of a plotter folder (namespace kv_<folder>), which a lookup by
  name could then reach.
"""
import os
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

LOOKUPS = {"dlsym", "dlvsym", "GetProcAddress"}
# Namespaces of the outside libraries whose templates and inline code the folders instantiate.
OUTSIDE_NAMESPACES = {"std", "__gnu_cxx", "__cxxabiv1", "CGAL", "boost", "hwy", "mu", "Eigen"}
# What the demangler puts before a symbol that belongs to the entity named after it.
SPECIAL_PREFIXES = ("vtable for ", "VTT for ", "construction vtable for ", "typeinfo for ", "typeinfo name for ",
                    "guard variable for ", "non-virtual thunk to ", "virtual thunk to ", "covariant return thunk to ",
                    "TLS init function for ", "TLS wrapper function for ", "transaction clone for ")


class Folder:
    def __init__(self, path):
        with open(path, encoding="utf-8") as f:
            lines = [line.rstrip("\n") for line in f]
        self.name = lines[0]
        fields = dict(line.split(" ", 1) if " " in line else (line, "") for line in lines[1:])
        self.family = fields.get("family", "")
        self.looks_up = fields.get("looks-up", "0") == "1"
        self.uses = [u for u in fields.get("uses", "").split("|") if u]
        self.files = [f for f in fields.get("files", "").split("|") if f]
        self.key = f"{self.family}/{self.name}"
        self.strong, self.weak, self.undefined = set(), set(), set()

    def read_symbols(self):
        if not self.files:
            return
        text = subprocess.run(["nm", "-P", "-A", *self.files], check=True, capture_output=True, text=True).stdout
        for line in text.splitlines():
            words = line.split()
            if len(words) < 3:
                continue
            name, kind = words[1], words[2]
            if kind in ("U", "w", "v"):
                self.undefined.add(name)
            elif kind in ("W", "V", "u"):
                self.weak.add(name)
            elif kind in ("T", "D", "B", "R", "G", "S", "C", "i"):
                self.strong.add(name)


def demangle(names):
    names = sorted(names)
    if not names:
        return {}
    text = subprocess.run(["c++filt"], input="\n".join(names) + "\n", check=True, capture_output=True,
                          text=True).stdout
    return dict(zip(names, text.splitlines()))


def outermost_scope(demangled):
    """The first name of a demangled symbol's qualified name ("kv_axes" of "kv_axes::Tick(int)"), or None for a name
    at global scope."""
    for prefix in SPECIAL_PREFIXES:
        if demangled.startswith(prefix):
            return outermost_scope(demangled[len(prefix):])
    depth = 0
    for i, c in enumerate(demangled):
        if c in "<(":
            if c == "(" and depth == 0:
                return None
            depth += 1
        elif c in ">)":
            depth -= 1
        elif c == ":" and depth == 0 and demangled.startswith("::", i):
            return demangled[:i]
        elif c == " " and depth == 0 and not demangled.startswith("operator", max(0, i - 8)):
            # A return type before the name ("void kv_axes::f<int>(int)"): start again after it.
            return outermost_scope(demangled[i + 1:])
    return None


def below(folders, name):
    """The folders of one family a folder builds on, itself included (folders by name)."""
    seen, todo = set(), [name]
    while todo:
        f = todo.pop()
        if f in seen or f not in folders:
            continue
        seen.add(f)
        todo.extend(folders[f].uses)
    return seen


def weak_definitions(folders):
    found = []
    for f in folders.values():
        for name in sorted(f.weak):
            owners = [g.key for g in folders.values() if g is not f and name in g.strong]
            if owners:
                found.append((f, name, owners))
    readable = demangle(name for _, name, _ in found)
    return [f"{f.key}: a weak definition of {readable.get(name, name)}, which {', '.join(owners)} defines"
            for f, name, owners in found]


def lookups(folders):
    found = []
    for f in folders.values():
        for name in sorted(f.undefined & LOOKUPS):
            if not f.looks_up:
                found.append(f"{f.key}: looks up routines by name ({name}) but is no folder that loads modules")
    return found


def plotter_namespace(folder):
    return "kv_" + folder


def one_definition(folders):
    plotter = {f.name: f for f in folders.values() if f.family == "plotter"}
    names = set()
    for f in plotter.values():
        names |= f.strong | f.weak
    readable = demangle(n for n in names if n.startswith("_Z"))
    found = []
    for f in plotter.values():
        shown_already = set()
        own = plotter_namespace(f.name)
        lower = {plotter_namespace(g) for g in below(plotter, f.name)}
        for name in sorted(f.strong | f.weak):
            if name.startswith(("__", ".", "DW.ref.")):
                continue  # the compiler's and the sanitizers' own
            shown = readable.get(name, name)
            if shown in shown_already:
                continue  # a constructor's or destructor's variants
            shown_already.add(shown)
            scope = outermost_scope(shown) if name.startswith("_Z") else None
            if scope in OUTSIDE_NAMESPACES or shown.startswith(("operator new", "operator delete")):
                continue
            if scope == own or (scope in lower and name in f.weak):
                continue
            others = sorted(g.name for g in plotter.values() if g is not f and name in (g.strong | g.weak))
            where = f" (also defined by {', '.join(others)})" if others else ""
            found.append(f"{f.name}: {shown} is defined outside the folder's namespace {own}{where}")
    return found


def exported_routines(programs):
    found = []
    for program in programs:
        text = subprocess.run(["nm", "-D", "--defined-only", "-P", program], check=True, capture_output=True,
                              text=True).stdout
        names = [line.split()[0] for line in text.splitlines() if line.split()]
        for name, shown in demangle(n for n in names if n.startswith("_Z")).items():
            scope = outermost_scope(shown)
            if scope is not None and scope.startswith("kv_"):
                found.append(f"{os.path.basename(program)}: exports {shown}")
    return found


def main():
    if len(sys.argv) < 2:
        print("usage: check_symbols.py FOLDERS_DIR [PROGRAM...]", file=sys.stderr)
        return 2
    folder_dir = sys.argv[1]
    folders = {}
    for entry in sorted(os.listdir(folder_dir)):
        f = Folder(os.path.join(folder_dir, entry))
        folders[f.key] = f
    with ThreadPoolExecutor(max_workers=4) as pool:
        list(pool.map(Folder.read_symbols, folders.values()))
    checks = [
        ("weak definitions of routines another folder defines", weak_definitions(folders)),
        ("routines looked up by name outside the folders that load modules", lookups(folders)),
        ("symbols outside their folder's namespace (one name, two meanings)", one_definition(folders)),
        ("a folder's routines exported, within reach of a lookup by name", exported_routines(sys.argv[2:])),
    ]
    failed = False
    for title, found in checks:
        if found:
            failed = True
            print(f"{title}:")
            for line in found:
                print(f"  {line}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
