#!/usr/bin/env bash
# Checks that tracked C++ sources follow .clang-format, without changing a
# file: prints the files that differ and fails when there is one.
#   bash scripts/check-format.sh              every tracked *.cpp / *.h
#   bash scripts/check-format.sh --base REV   only those added or changed since REV
#                                             (a branch checks what it touched)
#   bash scripts/check-format.sh --fix [--base REV]   rewrites them instead
set -euo pipefail
cd "$(dirname "$0")/.."
CLANG_FORMAT=${CLANG_FORMAT:-clang-format}
fix=0
base=
while [ $# -gt 0 ]; do
  case "$1" in
    --fix) fix=1 ;;
    --base) base=${2:?--base needs a revision}; shift ;;
    *) echo "usage: check-format.sh [--fix] [--base REV]" >&2; exit 2 ;;
  esac
  shift
done
if [ -n "$base" ]; then
  mapfile -t files < <(git diff --name-only --diff-filter=AMR "$base" -- '*.cpp' '*.h')
else
  mapfile -t files < <(git ls-files '*.cpp' '*.h')
fi
if [ ${#files[@]} -eq 0 ]; then
  echo "check-format: no C++ files to check"
  exit 0
fi
if [ $fix -eq 1 ]; then
  "$CLANG_FORMAT" -i "${files[@]}"
  exit 0
fi
differ=()
for f in "${files[@]}"; do
  "$CLANG_FORMAT" --dry-run --Werror "$f" >/dev/null 2>&1 || differ+=("$f")
done
if [ ${#differ[@]} -gt 0 ]; then
  printf '%s\n' "${differ[@]}"
  echo "check-format: ${#differ[@]} of ${#files[@]} files differ from .clang-format" >&2
  exit 1
fi
echo "check-format: ${#files[@]} files follow .clang-format"
