#!/usr/bin/env bash
# Lists the tracked C++ sources (.h, .cpp, .inc) that are not formatted as .clang-format says, and
# fails when there is one. The formatter is pinned to clang-format 14 (Debian 12's package
# clang-format), since another version formats some constructs differently.
#   tools/check-format.sh          list the files that need formatting (exit 1 when there are any)
#   tools/check-format.sh --fix    format those files in place
# A table laid out by hand stays as it is between "// clang-format off" and "// clang-format on".
set -euo pipefail
cd "$(dirname "$0")/.."

fix=false
case "${1:-}" in
"") ;;
--fix) fix=true ;;
*)
  echo "usage: tools/check-format.sh [--fix]" >&2
  exit 2
  ;;
esac

formatter=""
for candidate in clang-format-14 clang-format; do
  if command -v "$candidate" >/dev/null && "$candidate" --version | grep -q " version 14\."; then
    formatter=$candidate
    break
  fi
done
if [ -z "$formatter" ]; then
  found=$(clang-format --version 2>/dev/null || echo "none")
  echo "check-format: clang-format 14 is needed (Debian 12's package clang-format; tools/install-deps.sh" \
    "installs it); found: $found" >&2
  exit 2
fi

# The files the formatter would change (--dry-run), several files per run and several runs side by
# side; each run's report is read whole before its file names are written out, so that runs never mix
# their lines.
export formatter
unformatted() {
  git ls-files -z -- '*.h' '*.cpp' '*.inc' |
    xargs -0 -r -n 32 -P "$(nproc)" sh -c '
      report=$("$formatter" --dry-run -Werror --ferror-limit=1 "$@" 2>&1 >/dev/null) || true
      printf "%s\n" "$report" | sed -n "s/^\(.*\):[0-9]*:[0-9]*: error: code should be clang-formatted.*/\1/p"' sh |
    sort -u
}

files=$(unformatted)
if [ -z "$files" ]; then
  echo "check-format: every tracked C++ source is formatted ($formatter)"
  exit 0
fi
count=$(printf '%s\n' "$files" | wc -l)
if ! $fix; then
  echo "check-format: $count tracked C++ source(s) not formatted as .clang-format says ($formatter):"
  printf '%s\n' "$files" | sed 's/^/  /'
  echo "Run tools/check-format.sh --fix to format them (or put a hand-laid table between" \
    "// clang-format off and // clang-format on)."
  exit 1
fi
printf '%s\n' "$files" | xargs -r -d '\n' -n 16 -P "$(nproc)" "$formatter" -i
echo "check-format: formatted $count file(s):"
printf '%s\n' "$files" | sed 's/^/  /'
# The formatter does not always reach its own fixed point in one pass (a list of macro calls without
# semicolons, for one): such a part belongs between "// clang-format off" and "// clang-format on".
files=$(unformatted)
if [ -n "$files" ]; then
  echo "check-format: formatting these again would change them again; put the part the formatter cannot" \
    "settle between // clang-format off and // clang-format on:"
  printf '%s\n' "$files" | sed 's/^/  /'
  exit 1
fi
