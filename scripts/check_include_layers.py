#!/usr/bin/env python3
"""check_include_layers.py BUILD_DIR: fails when a compiled file read a file of the tree that its target's include
roots do not reach.

What was read comes from the compiler's own dependency output (Ninja's deps log, or the .d files other generators
keep) and from the resource compiler's depfiles, so an include written behind a macro, split by a line splice, spelt
with a digraph or a comment, or through "..", counts as what it reached. A file may read, inside the source tree:

- what lies under its own folder;
- what an include root of its target reaches: a root inside the source tree reaches everything below it; a root in
  the build folder (a plotter folder's or platform area's view) reaches what its links point at.

Files outside the source tree (system headers) and files generated into the build folder are not the layers' concern.
"""
import functools
import json
import os
import shlex
import subprocess
import sys


def compile_entries(build):
    """(output, source, include dirs) of every compiled source of compile_commands.json."""
    with open(os.path.join(build, "compile_commands.json"), encoding="utf-8") as f:
        commands = json.load(f)
    for entry in commands:
        words = shlex.split(entry["command"]) if "command" in entry else entry["arguments"]
        dirs, output = [], None
        i = 0
        while i < len(words):
            word = words[i]
            for flag in ("-I", "-isystem", "-iquote", "-idirafter"):
                if word == flag and i + 1 < len(words):
                    dirs.append(words[i + 1])
                    i += 1
                elif word.startswith(flag) and len(word) > len(flag) and flag == "-I":
                    dirs.append(word[2:])
            if word == "-o" and i + 1 < len(words):
                output = words[i + 1]
                i += 1
            i += 1
        directory = entry["directory"]
        source = os.path.join(directory, entry["file"])
        dirs = [os.path.join(directory, d) for d in dirs]
        if output is not None:
            yield os.path.normpath(os.path.join(directory, output)), source, dirs


def resource_entries(build):
    """(depfile, script, include dirs) of every compiled resource script: winport_add_resources writes the include
    dirs beside the depfile (<output>.roots)."""
    for folder, _, files in os.walk(build):
        for name in files:
            if not name.endswith(".roots"):
                continue
            output = os.path.join(folder, name[: -len(".roots")])
            with open(output + ".roots", encoding="utf-8") as f:
                lines = [line.rstrip("\n") for line in f if line.strip()]
            if lines and os.path.exists(output + ".d"):
                yield output + ".d", lines[0], lines[1:]


def parse_depfile(path):
    """The prerequisites of a make-style depfile."""
    with open(path, encoding="utf-8", errors="replace") as f:
        text = f.read().replace("\\\n", " ")
    files = []
    for line in text.splitlines():
        if ":" not in line:
            continue
        rest = line.split(":", 1)[1]
        words, word, i = [], "", 0
        while i < len(rest):
            c = rest[i]
            if c == "\\" and i + 1 < len(rest) and rest[i + 1] == " ":
                word += " "
                i += 2
                continue
            if c.isspace():
                if word:
                    words.append(word)
                word = ""
            else:
                word += c
            i += 1
        if word:
            words.append(word)
        files.extend(words)
    return files


def ninja_deps(build):
    """Object -> files read, from Ninja's deps log."""
    try:
        text = subprocess.run(["ninja", "-C", build, "-t", "deps"], check=True, capture_output=True,
                              text=True).stdout
    except (OSError, subprocess.CalledProcessError):
        return {}
    deps, current = {}, None
    for line in text.splitlines():
        if not line:
            current = None
        elif not line[0].isspace():
            current = os.path.normpath(os.path.join(build, line.split(": #deps", 1)[0]))
            deps[current] = []
        elif current is not None:
            deps[current].append(os.path.join(build, line.strip()))
    return deps


class Layers:
    def __init__(self, source_root, build):
        self.source = os.path.realpath(source_root)
        self.build = os.path.realpath(build)
        self.reach_cache = {}

    def in_tree(self, path):
        """True for a file of the source tree that is not in the build folder."""
        return under(path, self.source) and not under(path, self.build)

    def reach(self, root):
        """The folders and files of the tree that an include root reaches."""
        if root in self.reach_cache:
            return self.reach_cache[root]
        real = os.path.realpath(root)
        found = []
        if self.in_tree(real):
            found.append(real)
        elif under(real, self.build) and os.path.isdir(real):
            for folder, dirs, files in os.walk(real):
                for name in dirs + files:
                    entry = os.path.join(folder, name)
                    if os.path.islink(entry) and self.in_tree(os.path.realpath(entry)):
                        found.append(os.path.realpath(entry))
        self.reach_cache[root] = found
        return found

    def strays(self, source, dirs, files):
        """The files read that neither the source's own folder nor an include root reaches."""
        allowed = [os.path.dirname(os.path.realpath(source))]
        for d in dirs:
            allowed.extend(self.reach(d))
        result = []
        for f in files:
            real = real_path(f)
            if self.in_tree(real) and not any(real == a or under(real, a) for a in allowed):
                result.append(real)
        return result


@functools.lru_cache(maxsize=None)
def real_path(path):
    return os.path.realpath(path)


def under(path, folder):
    return path.startswith(folder.rstrip("/") + "/")


def main():
    if len(sys.argv) != 3:
        print("usage: check_include_layers.py SOURCE_DIR BUILD_DIR", file=sys.stderr)
        return 2
    source_root, build = sys.argv[1], os.path.abspath(sys.argv[2])
    layers = Layers(source_root, build)
    deps = ninja_deps(build)
    found, checked = [], 0
    for output, source, dirs in compile_entries(build):
        depfile = output + ".d"
        read = deps.get(output)
        if read is None and os.path.exists(depfile):
            read = parse_depfile(depfile)
        if read is None:
            continue
        checked += 1
        found += [(source, stray) for stray in layers.strays(source, dirs, read)]
    for depfile, script, dirs in resource_entries(build):
        checked += 1
        found += [(script, stray) for stray in layers.strays(script, dirs, parse_depfile(depfile))]
    if checked == 0:
        print(f"no dependency output found in {build}: build it first")
        return 1
    if found:
        print("files read through no include root of their target (name them from a folder below instead):")
        for source, stray in sorted(set(found)):
            print(f"{os.path.relpath(source, layers.source)}: reads {os.path.relpath(stray, layers.source)}")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
