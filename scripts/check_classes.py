#!/usr/bin/env python3
"""check_classes.py FOLDERS_DIR: the one-definition check of the classes and functions the plotter folders' objects
describe.

FOLDERS_DIR is the one check_symbols.py reads. For each plotter folder's objects the check reads the classes and the
functions of outside linkage their debug information defines at namespace scope (inline code included: a class whose
members are all inlined, and an inline function inlined into every caller, are still described), and fails when one
name has two definitions across the tree: for a class another place in the sources (a file of another folder, or
another line), another size or other members (their names, places and types, and the virtual functions); for a
function another place, so another body. The summary of each object file is kept beside FOLDERS_DIR and read again
only when the file changes, so a build judges a change from the touched folder's objects and what the tree already
built.
"""
import json
import os
import re
import shutil
import subprocess
import sys
from concurrent.futures import ProcessPoolExecutor

ROOT = os.path.realpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
ENTRY = re.compile(r"^0x[0-9a-f]+:( *)(DW_TAG_\w+|NULL)")
ATTRIBUTE = re.compile(r"^\s+(DW_AT_\w+)\s+\((.*)\)$")
CLASSES = {"DW_TAG_structure_type", "DW_TAG_class_type", "DW_TAG_union_type"}
SUMMARY_VERSION = 4


def shown_path(path, cache={}):
    if path not in cache:
        real = os.path.realpath(path)
        cache[path] = os.path.relpath(real, ROOT) if real.startswith(ROOT + os.sep) else real
    return cache[path]


def text_value(value):
    return value[1:-1] if value.startswith('"') and value.endswith('"') else value


def type_name(value):
    """The type an attribute names, as the dump writes it ("int" of `(0x000000ab "int")`)."""
    found = re.search(r'"(.*)"', value)
    return found.group(1) if found else value


def place_key(place):
    """A place known by its folder, file name and line: the objects of a shared compiler cache name the files of
    whichever tree compiled them first."""
    return "/".join(place.split("/")[-2:])


def classes_of(path):
    """{"classes": {qualified name: [[place, size, members]...]}, "functions": {linkage name: [[shown name, place]...]}}
    of the classes and the functions of outside linkage defined at namespace scope in an object or archive; None when
    it holds no debug information."""
    text = subprocess.run(["llvm-dwarfdump", "--debug-info", path], check=True, capture_output=True,
                          text=True).stdout
    found, functions, seen_unit = {}, {}, False
    stack = []  # [depth, tag, attributes, members]

    def close(depth):
        while stack and stack[-1][0] >= depth:
            depth_, tag, attributes, members = stack.pop()
            is_function = tag == "DW_TAG_subprogram" and "DW_AT_external" in attributes
            if not (tag in CLASSES or is_function) or "DW_AT_name" not in attributes or \
                    "DW_AT_declaration" in attributes:
                continue
            scopes = [entry for entry in stack if entry[1] != "DW_TAG_compile_unit"]
            if any(entry[1] != "DW_TAG_namespace" or "DW_AT_name" not in entry[2] for entry in scopes):
                continue  # a local class or one in an unnamed namespace: no other unit can name it
            name = "::".join([text_value(entry[2]["DW_AT_name"]) for entry in scopes] +
                             [text_value(attributes["DW_AT_name"])])
            if "(anonymous namespace)" in name or "<lambda(" in name:
                continue  # named after an entity of one unit
            declared_in = text_value(attributes.get('DW_AT_decl_file', '?'))
            if "<built-in>" in declared_in:
                continue  # the compiler's own types (the sanitizers' __va_list_tag): no folder wrote them
            place = f"{shown_path(declared_in)}:{attributes.get('DW_AT_decl_line', '?')}"
            if is_function:
                identity = text_value(attributes.get("DW_AT_linkage_name", name))
                definition = [name, place]
                if definition not in functions.setdefault(identity, []):
                    functions[identity].append(definition)
                continue
            size = int(attributes.get("DW_AT_byte_size", "0"), 0)
            definition = [place, size, members]
            if definition not in found.setdefault(name, []):
                found[name].append(definition)

    for line in text.splitlines():
        m = ENTRY.match(line)
        if m:
            depth = len(m.group(1))
            close(depth)
            if m.group(2) == "NULL":
                continue
            if m.group(2) == "DW_TAG_compile_unit":
                seen_unit = True
            stack.append([depth, m.group(2), {}, []])
            continue
        m = ATTRIBUTE.match(line)
        if m and stack:
            stack[-1][2][m.group(1)] = m.group(2)
            entry = stack[-1]
            parent = stack[-2] if len(stack) > 1 else None
            if parent is None or parent[1] not in CLASSES:
                continue
            if entry[1] in ("DW_TAG_member", "DW_TAG_inheritance") and m.group(1) == "DW_AT_data_member_location":
                member = text_value(entry[2].get("DW_AT_name", "(base)"))
                parent[3].append(f"{member}@{int(m.group(2), 0)}: {type_name(entry[2].get('DW_AT_type', ''))}")
            elif entry[1] == "DW_TAG_subprogram" and m.group(1) == "DW_AT_virtuality":
                parent[3].append(f"virtual {text_value(entry[2].get('DW_AT_name', '?'))}")
    close(0)
    return {"classes": found, "functions": functions} if seen_unit else None


def summary(path, cache_dir):
    """The classes of one object file or archive, from the cache while the file is unchanged."""
    stamp = os.stat(path).st_mtime_ns
    cached = os.path.join(cache_dir, re.sub(r"[^A-Za-z0-9_.]", "_", os.path.abspath(path)) + ".json")
    try:
        with open(cached, encoding="utf-8") as f:
            data = json.load(f)
        if data["stamp"] == stamp and data["version"] == SUMMARY_VERSION:
            return data["classes"]
    except (OSError, ValueError, KeyError):
        pass
    classes = classes_of(path)
    with open(cached, "w", encoding="utf-8") as f:
        json.dump({"stamp": stamp, "version": SUMMARY_VERSION, "classes": classes}, f)
    return classes


def read_folders(folder_dir):
    folders = {}
    for entry in sorted(os.listdir(folder_dir)):
        with open(os.path.join(folder_dir, entry), encoding="utf-8") as f:
            lines = [line.rstrip("\n") for line in f]
        fields = dict(line.split(" ", 1) if " " in line else (line, "") for line in lines[1:])
        if fields.get("family") == "plotter":
            folders[lines[0]] = [f for f in fields.get("files", "").split("|") if f]
    return folders


def main():
    if len(sys.argv) != 2:
        print("usage: check_classes.py FOLDERS_DIR", file=sys.stderr)
        return 2
    if shutil.which("llvm-dwarfdump") is None:
        print("check_classes.py: llvm-dwarfdump is missing (scripts/setup.sh installs it)", file=sys.stderr)
        return 2
    folder_dir = os.path.abspath(sys.argv[1])
    cache_dir = folder_dir.rstrip("/") + "_classes"
    os.makedirs(cache_dir, exist_ok=True)
    folders = read_folders(folder_dir)
    jobs = [(name, path) for name, files in folders.items() for path in files]
    with ProcessPoolExecutor(max_workers=4) as pool:
        results = list(pool.map(summary, [path for _, path in jobs], [cache_dir] * len(jobs)))
    blind = [path for (_, path), classes in zip(jobs, results) if classes is None]
    definitions = {}  # name -> {(place key, size, members): [place shown, set of folders]}
    bodies = {}  # linkage name -> {place key: [name, place shown, set of folders]}
    for (folder, _), described in zip(jobs, results):
        for name, variants in (described or {}).get("classes", {}).items():
            for place, size, members in variants:
                key = (place_key(place), size, tuple(members))
                definitions.setdefault(name, {}).setdefault(key, [place, set()])[1].add(folder)
        for identity, variants in (described or {}).get("functions", {}).items():
            for name, place in variants:
                if place.startswith("/usr/"):
                    continue  # the system's headers: overloads of one C name, told apart by no linkage name
                bodies.setdefault(identity, {}).setdefault(place_key(place), [name, place, set()])[2].add(folder)
    found = []
    for name in sorted(definitions):
        if len(definitions[name]) > 1:
            variants = sorted(definitions[name].items())
            # One place and size: the members tell the layouts apart.
            alike = len({(key[0], key[1]) for key, _ in variants}) == 1
            places = [f"{place} ({size} bytes{': ' + ', '.join(members) if alike else ''}, in {', '.join(sorted(owners))})"
                      for (_, size, members), (place, owners) in variants]
            found.append(f"{name}: {' and '.join(places)}")
    twice = []
    for identity in sorted(bodies):
        if len(bodies[identity]) > 1:
            variants = sorted(bodies[identity].values(), key=lambda v: v[1])
            places = [f"{place} (in {', '.join(sorted(owners))})" for _, place, owners in variants]
            twice.append(f"{variants[0][0]}(): {' and '.join(places)}")
    failed = False
    if blind:
        failed = True
        print("objects without debug information (the classes they define cannot be compared):")
        for path in blind:
            print(f"  {path}")
    if found:
        failed = True
        print("classes defined twice (one name, two meanings):")
        for line in found:
            print(f"  {line}")
    if twice:
        failed = True
        print("functions defined twice (one name, two bodies):")
        for line in twice:
            print(f"  {line}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
