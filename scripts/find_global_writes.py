#!/usr/bin/env python3
"""Lists the lines of the given plotter folders that write a program-wide variable.

A program-wide variable is one declared `extern` in any header or source of the plotter, one defined at namespace
scope of a source (its lines start at the first column) or a static variable inside a function; const and constexpr
ones are never written. A write is an assignment (plain or compound) or an increment or decrement of the variable,
of one of its elements or of one of its members. Each finding is printed as "folder/file:line: name: text".

Usage: find_global_writes.py PLOTTER_ROOT FOLDER...
"""
import os
import re
import sys

SOURCES = ('.cpp', '.h')
SKIPPED = {'tests', 'fuzz'}
NAME = r'[A-Za-z_]\w*'
# Words that open a line at namespace scope which is no variable definition.
NOT_A_DEFINITION = (r'(?:const|constexpr|constinit\s+const|using|typedef|return|struct|class|enum|union|namespace|'
                    r'template|extern|friend|public|private|protected|case|default|inline\s+namespace|static_assert|'
                    r'goto|delete|new|throw|if|else|for|while|do|switch)\b')
EXTERN = re.compile(r'^\s*extern\s+(?!"C")(?!const\b|constexpr\b)[^;()=]*?\b(' + NAME + r')\s*(?:\[[^\]]*\]\s*)*;')
# A namespace-scope definition: optional storage words, a type, the name, then subscripts and an initializer or ';'.
DEFINITION = re.compile(r'^(?:(?:static|thread_local|inline|constinit)\s+)*(?!' + NOT_A_DEFINITION + r')'
                        r'[A-Za-z_][\w:]*(?:\s*<[^;()]*>)?(?:\s*::\s*\w+)*[\s*&]+(' + NAME + r')\s*'
                        r'(?:\[[^\]]*\]\s*)*(?:=[^=].*|\{.*)?;?\s*(?://.*)?$')
STATIC_LOCAL = re.compile(r'^\s+(?:(?:static|thread_local)\s+)+(?!const\b|constexpr\b|constinit\s+const\b)'
                          r'[A-Za-z_][\w:]*(?:\s*<[^;()]*>)?[\s*&]+(' + NAME + r')\s*(?:\[[^\]]*\]\s*)*(?:[={;]|$)')
ASSIGNMENT = r'(?:\[[^\]]*\]|\.\s*\w+|->\s*\w+)*\s*(?:[-+*/%&|^]|<<|>>)?=(?!=)'
STEP = r'(?:\+\+|--)'


def sources(root, folders):
    for folder in folders:
        top = os.path.join(root, folder)
        for directory, subfolders, files in os.walk(top):
            subfolders[:] = sorted(d for d in subfolders if d not in SKIPPED)
            for name in sorted(files):
                if name.endswith(SOURCES):
                    yield os.path.join(directory, name)


def lines_of(path):
    with open(path, encoding='utf-8', errors='replace') as f:
        return [line.rstrip('\n') for line in f]


def strip_comment(line):
    """The line without a trailing // comment and without the text of its string and character literals."""
    line = re.sub(r'"(?:\\.|[^"\\])*"', '""', line)
    line = re.sub(r"'(?:\\.|[^'\\])*'", "''", line)
    return line.split('//', 1)[0]


def program_wide_names(root):
    names = set()
    for path in sources(root, sorted(os.listdir(root))):
        for line in map(strip_comment, lines_of(path)):
            m = EXTERN.match(line)
            if m:
                names.add(m.group(1))
    return names


def file_names(lines):
    names = set()
    for line in lines:
        for pattern in (DEFINITION, STATIC_LOCAL):
            m = pattern.match(line)
            if m and '(' not in line.split(m.group(1), 1)[0]:
                names.add(m.group(1))
    return names


def writes(line, name):
    n = re.escape(name)
    # The name opens a statement or an operand (after a qualifier), never a member of something else.
    assigned = re.search(r'(?:^|[;{}(,?:!]|\)|\b(?:return|do|else)\b|&&|\|\|)\s*(?:\*\s*)?(?:\w+\s*::\s*)*'
                         r'(?<![\w.>])' + n + r'\b' + ASSIGNMENT, line)
    stepped = re.search(r'(?<![\w.>:])' + n + r'\b(?:\[[^\]]*\]|\.\s*\w+|->\s*\w+)*\s*' + STEP + r'|' + STEP +
                        r'\s*(?<![\w.>:])' + n + r'\b', line)
    return assigned is not None or stepped is not None


def main():
    root, folders = sys.argv[1], [f for f in sys.argv[2:] if os.path.isdir(os.path.join(sys.argv[1], f))]
    program_wide = program_wide_names(root)
    found = False
    for path in sources(root, folders):
        shown = lines_of(path)
        lines = [strip_comment(line) for line in shown]
        names = program_wide | file_names(lines)
        for number, line in enumerate(lines, 1):
            if DEFINITION.match(line) or STATIC_LOCAL.match(line):
                continue
            for name in sorted(names):
                if name in line and writes(line, name):
                    print(f'{os.path.relpath(path, root)}:{number}: {name}: {shown[number - 1].strip()}')
                    found = True
    return 1 if found else 0


if __name__ == '__main__':
    sys.exit(main())
