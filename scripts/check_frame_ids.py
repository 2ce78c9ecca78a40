#!/usr/bin/env python3
"""check_frame_ids.py [TREE]: fails when a folder below the frame (in the plotter of this tree, or of the tree given)
writes a frame command id of support/command_ids.h again as a bare number, or any folder writes the note button's id
(kNoteButtonId, text/note_chain.h) as one: each id is defined once and named wherever it is used.

Every integer literal form counts by its value: decimal, hexadecimal (0x108F), octal (010217), binary (0b...), with
digit separators (4'239) and suffixes (4239u). Comments do not count.
"""
import os
import re
import sys

# The frame's folders, which dispatch and carry out the frame commands by their ids.
FRAME_FOLDERS = ("framebase", "toolbar", "menucommands", "printcommands", "frame")
TREE = os.path.realpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
# An integer literal standing alone: not part of a name, a floating literal or another literal.
LITERAL = re.compile(r"(?<![\w.'])(0[xX][0-9a-fA-F']+|0[bB][01']+|[0-9][0-9']*)([uUlLzZ]*)(?![\w.'])")
COMMENTS = re.compile(r"//.*$|/\*.*?\*/")


def value(digits):
    digits = digits.replace("'", "")
    if digits[:2] in ("0x", "0X"):
        return int(digits[2:], 16)
    if digits[:2] in ("0b", "0B"):
        return int(digits[2:], 2)
    if len(digits) > 1 and digits[0] == "0":
        return int(digits, 8) if re.fullmatch(r"[0-7]+", digits) else None
    return int(digits)


def literals(code):
    """The values of the integer literals of a line of code, comments taken out."""
    for m in LITERAL.finditer(COMMENTS.sub("", code)):
        v = value(m.group(1))
        if v is not None:
            yield v, m.group(0)


def read_ids():
    names = {}
    with open(os.path.join(TREE, "plotter/support/command_ids.h"), encoding="utf-8") as f:
        for line in f:
            m = re.match(r"#define (IDM_\w+) (\S+)", line)
            if m:
                found = list(literals(m.group(2)))
                if len(found) == 1:
                    names[found[0][0]] = m.group(1)
    note = None
    with open(os.path.join(TREE, "plotter/text/note_chain.h"), encoding="utf-8") as f:
        for line in f:
            m = re.match(r"constexpr int kNoteButtonId = ([^;]+);", line)
            if m:
                note = next((v for v, _ in literals(m.group(1))), None)
    return names, note


def main():
    root = os.path.abspath(sys.argv[1]) if len(sys.argv) > 1 else TREE
    names, note = read_ids()
    if not names or note is None:
        print("the frame's ids cannot be read")
        return 2
    plotter = os.path.join(root, "plotter")
    found = []
    for folder, dirs, files in os.walk(plotter):
        dirs[:] = sorted(d for d in dirs if d not in ("tests", "fuzz"))
        for name in sorted(files):
            if not name.endswith((".cpp", ".h")):
                continue
            path = os.path.join(folder, name)
            shown = os.path.relpath(path, plotter)
            in_frame = shown.split(os.sep)[0] in FRAME_FOLDERS
            with open(path, encoding="utf-8", errors="replace") as f:
                for number, line in enumerate(f, 1):
                    if shown == "support/command_ids.h" or (
                            shown == os.path.join("text", "note_chain.h") and "kNoteButtonId =" in line):
                        continue
                    for v, written in literals(line):
                        if v == note:
                            found.append(f"{shown}:{number}: kNoteButtonId as {written}")
                        elif v in names and not in_frame:
                            found.append(f"{shown}:{number}: {names[v]} as {written}")
    if not found:
        return 0
    print("frame ids written again as numbers (name them from support/command_ids.h, or kNoteButtonId):")
    print("\n".join(found))
    return 1


if __name__ == "__main__":
    sys.exit(main())
