# Sourced by the probes' scripts. expect_lines CHECK OUTPUT GREP-OPTION PATTERN...: exits 1, saying what CHECK
# missed, unless each pattern (read with the grep option: -E, -F or -xF) finds a line of OUTPUT.
expect_lines() {
  local check=$1 output=$2 option=$3 pattern
  shift 3
  for pattern in "$@"; do
    grep -q "$option" -- "$pattern" <<<"$output" || {
      echo "$check missed: $pattern"
      exit 1
    }
  done
}
