#!/usr/bin/env bash
# ./play on a scratch copy of the tree with one broken source file: the compiler's message must
# reach the terminal, the exit must not be 0, and the last line must name the failed command and
# its log.
set -uo pipefail
source_dir=${1:?usage: PlayBuildErrorTest.sh SOURCE_DIR SCRATCH_PARENT}
# Under the build tree rather than /tmp, so the compiler cache serves the files that are not broken.
parent=${2:?usage: PlayBuildErrorTest.sh SOURCE_DIR SCRATCH_PARENT}
mkdir -p "$parent"
scratch=$(mktemp -d "$parent/clone.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

(cd "$source_dir" && git ls-files -z --cached --others --exclude-standard | xargs -0 tar -cf - 2>/dev/null) |
  tar -xf - -C "$scratch" || { echo "could not copy the tree"; exit 1; }

# The first file the build compiles is the one broken, so the failure comes before the rest of
# the tree is built.
(cd "$scratch" && cmake --preset release >/dev/null) || { echo "the scratch tree does not configure"; exit 1; }
first=$(ninja -C "$scratch/build/release" -t commands silent-arc | grep -m1 -oE ' -c [^ ]+\.cpp' | sed 's/^ -c //')
[ -n "$first" ] && [ -f "$first" ] || { echo "found no source the build compiles first"; exit 1; }
echo 'int broken = ;' >>"$first"

output=$("$scratch/play" --version 2>&1)
status=$?
echo "$output" | tail -n 20
[ "$status" -ne 0 ] || { echo "FAIL: ./play exited 0 on a broken build"; exit 1; }
grep -qF "$(basename "$first")" <<<"$output" || { echo "FAIL: the compiler's message names no broken file"; exit 1; }
grep -qE 'error: expected (primary-expression|expression)' <<<"$output" ||
  { echo "FAIL: the compiler's error is not shown"; exit 1; }
grep -qE "^build: 'cmake --build --preset release' failed \(exit [0-9]+\); its output is in .*/build/logs/build-release.log$" \
  <<<"$output" || { echo "FAIL: no line names the failed command and its log"; exit 1; }
grep -qF 'int broken = ;' "$scratch/build/logs/build-release.log" ||
  { echo "FAIL: the log does not hold the compiler's message"; exit 1; }
echo "PASS"
