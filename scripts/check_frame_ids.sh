#!/usr/bin/env bash
# Fails when a folder below the frame (in the plotter of this tree, or of the tree given) writes a frame command id
# of support/command_ids.h again as a bare number, or any folder writes the note button's id (kNoteButtonId,
# text/note_chain.h) as one: each id is defined once and named wherever it is used. Comments do not count.
set -euo pipefail
tree=$(cd "$(dirname "$0")/.." && pwd)
root=${1:-$tree}
declare -A names
while read -r name value; do names[$value]=$name; done < <(
  grep -oP '^#define \K(IDM_\w+) (\d+)' "$tree/plotter/support/command_ids.h")
note=$(grep -oP 'constexpr int kNoteButtonId = \K\d+' "$tree/plotter/text/note_chain.h")
[[ ${#names[@]} -gt 0 && -n $note ]] || { echo "the frame's ids cannot be read"; exit 2; }
names[$note]=kNoteButtonId
ids=$(printf '%s|' "${!names[@]}")
# file:line:code with the code's comments taken out, of the lines that write one of the numbers.
numbered() {
  (cd "$root/plotter" && grep -rnE --include='*.cpp' --include='*.h' --exclude-dir=tests --exclude-dir=fuzz "\b($1)\b" . ||
    true) | sed -E 's#^\./##; s#//.*$##; s#/\*.*\*/##g' | grep -E "^[^:]+:[0-9]+:.*\b($1)\b" || true
}
found=$( {
  numbered "${ids%|}" | grep -vE "^(frame/|support/command_ids\.h:)"
  numbered "$note" | grep -E '^frame/'
} | grep -vE "^text/note_chain\.h:[0-9]+:constexpr int kNoteButtonId = $note;" || true)
[[ -z $found ]] && exit 0
echo "frame ids written again as numbers (name them from support/command_ids.h, or kNoteButtonId):"
while IFS= read -r line; do
  code=${line#*:*:}
  value=$(grep -oE "\b(${ids%|})\b" <<<"$code" | head -1)
  echo "${line%%:*}:$(cut -d: -f2 <<<"$line"): ${names[$value]} as $value"
done <<<"$found"
exit 1
