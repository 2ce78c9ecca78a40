#!/usr/bin/env python3
"""Lists the lines of the given plotter folders that write a program-wide variable.

A program-wide variable is one declared `extern` in any header or source of the plotter, one defined at namespace
scope of a source (its lines start at the first column) or a static variable inside a function; const and constexpr
ones are never written. An accessor of program-wide state, a routine of no parameters declared at namespace scope
that hands out a writable reference (`RegionalSettings &kv_Regional();`), counts as one: its call `kv_Regional()`
stands for the variable. A write is an assignment (plain or compound) or an increment or decrement of the variable,
of one of its elements or of one of its members; a call of one of its member functions, except those that only
read (`size`, `find`, ...) and those that only hand out a part of it (`at`, `front`, `data`, ...), which write only
when what they hand out is assigned; the variable as the target of a raw memory or string copy (`memcpy`,
`snprintf`, ...); the variable handed to a routine of the plotter whose parameter in that place is a reference or
pointer to non-const (`kv_Prepare(text, g_Buffer)` where the routine is declared `int kv_Prepare(const char *text,
Prepared &out);`, a call written on one line); and any of these through a writable reference or pointer bound to
the variable (`auto &c = g_Cache;`, `T *p = &g_Cache[i];`, `for (auto &e : g_Table)`) in the block that binds it. Each finding is printed as
"folder/file:line: name: text", the name being the variable's even where it was written through a reference.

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
INLINE_VARIABLE = re.compile(r'^inline\s+(?!namespace\b|const\b|constexpr\b)')
STATIC_LOCAL = re.compile(r'^\s+(?:(?:static|thread_local)\s+)+(?!const\b|constexpr\b|constinit\s+const\b)'
                          r'[A-Za-z_][\w:]*(?:\s*<[^;()]*>)?[\s*&]+(' + NAME + r')\s*(?:\[[^\]]*\]\s*)*(?:[={;]|$)')
ASSIGNMENT = r'(?:\[[^\]]*\]|\.\s*\w+|->\s*\w+)*\s*(?:[-+*/%&|^]|<<|>>)?=(?!=)'
STEP = r'(?:\+\+|--)'
# A routine of no parameters at namespace scope that returns a writable reference: an accessor of program-wide state.
ACCESSOR = re.compile(r'^(?!' + NOT_A_DEFINITION + r'|static\b)[A-Za-z_][\w:]*(?:\s*<[^;()]*>)?\s*&\s*(' + NAME +
                      r')\s*\(\s*(?:void\s*)?\)\s*(?:;|\{)')
# Member functions that only read, and those that hand out a part of the object (a write when it is assigned).
READING_MEMBERS = r'(?:size|empty|length|c_str|count|find|contains|capacity|max_size|cbegin|cend|load|test)'
PART_MEMBERS = r'(?:at|front|back|data|get|begin|end|rbegin|rend)'
MEMBER_CHAIN = r'(?:\[[^\]]*\]|\.\s*\w+|->\s*\w+)*'
# A routine's declaration or definition: its name and its parameters (none with parentheses of its own).
ROUTINE = re.compile(r'(?m)^[ \t]*(?:[\w:<>,]+[ \t*&]+)+(' + NAME + r')\s*\(([^()]*)\)\s*(?:const\s*)?(?:noexcept\s*)?'
                     r'(?:override\s*)?(?:;|\{|:)')
STATEMENT_WORDS = {'return', 'else', 'delete', 'new', 'throw', 'case', 'goto', 'co_return', 'co_yield'}
RAW_WRITERS = r'(?:std\s*::\s*)?(?:memcpy|memmove|memset|strcpy|strncpy|strcat|strncat|snprintf|sprintf|vsnprintf)'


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
    """The variables declared extern, the inline variables of the headers and the accessors (as `name()`) of the
    whole plotter."""
    names = set()
    for path in sources(root, sorted(os.listdir(root))):
        for line in map(strip_comment, lines_of(path)):
            m = EXTERN.match(line)
            if m:
                names.add(m.group(1))
            # An inline variable of a header, an alias of another one too (`inline int32_t &g_PrintBW = ...`).
            m = DEFINITION.match(line) if path.endswith('.h') and INLINE_VARIABLE.match(line) else None
            if m and '(' not in line.split(m.group(1), 1)[0]:
                names.add(m.group(1))
            m = ACCESSOR.match(line)
            if m:
                names.add(m.group(1) + '()')
    return names


def writable_parameter(parameter):
    """Whether a parameter lets its routine write what it is handed: a reference or pointer to non-const."""
    written = parameter.split('=')[0]
    for _ in range(3):  # template arguments say nothing of the parameter itself
        written = re.sub(r'<[^<>]*>', '<>', written)
    m = re.search(r'&&|[&*]', written)
    if m is None or m.group(0) == '&&':
        return False
    kind = written[:m.start()]
    return re.search(r'[A-Za-z_]', kind) is not None and re.search(r'\bconst\b', kind) is None


def writing_routines(root):
    """The routines of the plotter by name, each with the places of its parameters that let it write (of every
    routine of that name)."""
    routines = {}
    for path in sources(root, sorted(os.listdir(root))):
        text = '\n'.join(map(strip_comment, lines_of(path)))
        for m in ROUTINE.finditer(text):
            if m.group(0).split()[0] in STATEMENT_WORDS:
                continue
            places = {i for i, p in enumerate(m.group(2).split(',')) if writable_parameter(p)}
            if places:
                routines.setdefault(m.group(1), set()).update(places)
    return routines


def call_arguments(line, at):
    """The arguments of the call whose '(' is at index at, as far as the line holds them."""
    arguments, depth, begin = [], 0, at + 1
    for i in range(at, len(line)):
        c = line[i]
        if c in '([{':
            depth += 1
        elif c in ')]}':
            depth -= 1
            if depth == 0:
                break
        elif c == ',' and depth == 1:
            arguments.append(line[begin:i])
            begin = i + 1
    arguments.append(line[begin:i + 1 if depth else i])
    return [a.strip() for a in arguments]


def handed(line, name, routines):
    """Whether the line hands the name to a routine's parameter that lets it write."""
    whole = re.compile(r'&?\s*(?:\w+\s*::\s*)*' + operand(name) + MEMBER_CHAIN + r'\s*$')
    for m in re.finditer(r'(?<![\w])(' + NAME + r')\s*\(', line):
        places = routines.get(m.group(1))
        if places:
            arguments = call_arguments(line, m.end() - 1)
            if any(i < len(arguments) and whole.match(arguments[i]) for i in places):
                return True
    return False


def file_names(lines):
    names = set()
    for line in lines:
        for pattern in (DEFINITION, STATIC_LOCAL):
            m = pattern.match(line)
            if m and '(' not in line.split(m.group(1), 1)[0]:
                names.add(m.group(1))
    return names


def operand(name):
    """The pattern of a program-wide name as written: an accessor `name()` with its empty call."""
    if name.endswith('()'):
        return re.escape(name[:-2]) + r'\s*\(\s*\)'
    return re.escape(name) + r'\b'


def writes(line, name):
    n = operand(name)
    start = r'(?<![\w.>:])'
    # The name opens a statement or an operand (after a qualifier), never a member of something else.
    assigned = re.search(r'(?:^|[;{}(,?:!]|\)|\b(?:return|do|else)\b|&&|\|\|)\s*(?:\*\s*)?(?:\w+\s*::\s*)*'
                         r'(?<![\w.>])' + n + ASSIGNMENT, line)
    stepped = re.search(start + n + MEMBER_CHAIN + r'\s*' + STEP + r'|' + STEP + r'\s*' + start + n, line)
    called = re.search(start + n + MEMBER_CHAIN + r'(?:\.|->)\s*(?!' + READING_MEMBERS + r'\s*\(|' + PART_MEMBERS +
                       r'\s*\()\w+\s*\(', line)
    part = re.search(start + n + MEMBER_CHAIN + r'(?:\.|->)\s*' + PART_MEMBERS + r'\s*\([^()]*\)' + ASSIGNMENT, line)
    copied = re.search(r'\b' + RAW_WRITERS + r'\s*\(\s*&?\s*' + start + n, line)
    return any(m is not None for m in (assigned, stepped, called, part, copied))


def bound_alias(line, names):
    """The name and the bound variable of a writable reference or pointer this line binds to one of the names."""
    for name in sorted(names):
        if name.rstrip('()') not in line:
            continue
        n = operand(name)
        target = r'&?\s*(?<![\w.>:])' + n + MEMBER_CHAIN + r'\s*'
        declared = re.search(r'(?:^|[;{(])\s*(?!const\b)(?:[A-Za-z_][\w:]*(?:\s*<[^;()]*>)?)(?<!\bconst)\s*[&*]\s*(' + NAME +
                             r')\s*(?:=\s*' + target + r'[;,)]|[({]\s*' + target + r'[)}])', line)
        ranged = re.search(r'\bfor\s*\(\s*(?!const\b)[\w:<>\s]*&\s*(' + NAME + r')\s*:\s*' + n, line)
        for m in (declared, ranged):
            if m and 'const' not in line[:m.start(1)].split(';')[-1].split('(')[-1]:
                return m.group(1), name
    return None


def main():
    root, folders = sys.argv[1], [f for f in sys.argv[2:] if os.path.isdir(os.path.join(sys.argv[1], f))]
    program_wide = program_wide_names(root)
    routines = writing_routines(root)
    found = False
    for path in sources(root, folders):
        shown = lines_of(path)
        lines = [strip_comment(line) for line in shown]
        names = program_wide | file_names(lines)
        aliases = {}  # a reference or pointer bound to a program-wide variable: (its variable, its block's depth)
        depth = 0
        for number, line in enumerate(lines, 1):
            if not (DEFINITION.match(line) or STATIC_LOCAL.match(line)):
                for name, variable in sorted([(n, n) for n in names if n.rstrip('()') in line] +
                                             [(a, v) for a, (v, _) in aliases.items() if a in line]):
                    if writes(line, name) or handed(line, name, routines):
                        print(f'{os.path.relpath(path, root)}:{number}: {variable}: {shown[number - 1].strip()}')
                        found = True
            bound = bound_alias(line, names | set(aliases))
            depth += line.count('{') - line.count('}')
            if bound:
                alias, variable = bound
                aliases[alias] = (aliases[variable][0] if variable in aliases else variable, depth)
            aliases = {a: (v, d) for a, (v, d) in aliases.items() if d <= depth}
    return 1 if found else 0


if __name__ == '__main__':
    sys.exit(main())
