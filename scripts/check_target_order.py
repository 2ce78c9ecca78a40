#!/usr/bin/env python3
"""check_target_order.py BUILD_DIR: in a build folder made by the Unix Makefiles generator, every rule that needs a
file another target makes (a custom command reading a library, a program) belongs to a target that depends on that
target. Make orders targets by their target-level dependencies alone and runs a rule's commands with its file
dependencies as they stand: without the target-level one, a parallel make starts the rule before the file exists and
stops with "No rule to make target". Ninja orders by files and hides it.
"""
import os
import re
import sys

RULE = re.compile(r"^(\S[^:\s]*): (\S.*)$")


def read_rules(path):
    """The rules of a build.make as (output, input) pairs."""
    with open(path, encoding="utf-8") as f:
        return [m.groups() for m in map(RULE.match, f) if m]


def main():
    if len(sys.argv) != 2:
        print("usage: check_target_order.py BUILD_DIR", file=sys.stderr)
        return 2
    build = sys.argv[1]
    makefile2 = os.path.join(build, "CMakeFiles", "Makefile2")
    if not os.path.isfile(makefile2):
        print(f"{build}: no CMakeFiles/Makefile2; configure it with -G \"Unix Makefiles\"")
        return 2
    rules, made_by = {}, {}  # target folder -> its rules; file -> the target folder whose rules make it
    for top, _, files in os.walk(build):
        if top.endswith(".dir") and "build.make" in files:
            target = os.path.relpath(top, build)
            rules[target] = read_rules(os.path.join(top, "build.make"))
            for output, _ in rules[target]:
                made_by.setdefault(output, target)
    if not rules:
        print(f"{build}: no target's build.make")
        return 2
    depends = {}  # target folder -> the target folders it depends on directly
    with open(makefile2, encoding="utf-8") as f:
        for line in f:
            m = re.match(r"^(\S+\.dir)/all: (\S+\.dir)/all$", line.strip())
            if m:
                depends.setdefault(m.group(1), set()).add(m.group(2))

    def reached(target):
        seen, todo = set(), [target]
        while todo:
            for t in depends.get(todo.pop(), ()):
                if t not in seen:
                    seen.add(t)
                    todo.append(t)
        return seen

    faults = []
    for target in sorted(rules):
        before = None
        for output, needed in rules[target]:
            maker = made_by.get(needed)
            if maker is None or maker == target:
                continue
            before = reached(target) if before is None else before
            if maker not in before:
                faults.append(f"  {target}: {output} needs {needed}, made by {maker}, with no target-level "
                              "dependency on it")
    if faults:
        print("rules that need another target's file without depending on the target (add the target to the custom "
              "command's DEPENDS by name, or add_dependencies):")
        print("\n".join(faults))
        return 1
    print(f"{len(rules)} targets: every file a rule needs of another target comes after that target")
    return 0


if __name__ == "__main__":
    sys.exit(main())
