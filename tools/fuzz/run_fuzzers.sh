#!/usr/bin/env bash
# Runs fuzzers for SECONDS each (default 30) from the corpus kept in the repository and prints
# each one's executions and findings. New inputs go to a scratch folder, so the kept corpus
# changes only by hand (minimised with -merge=1, see tools/fuzz/CMakeLists.txt).
#   tools/fuzz/run_fuzzers.sh [SECONDS] [NAME...]     (BUILD=build-fuzz by default)
set -euo pipefail
cd "$(dirname "$0")/../.."
BUILD="${BUILD:-build-fuzz}"
EACH="${1:-30}"
shift || true
names=("$@")
if [ ${#names[@]} -eq 0 ]; then
  for exe in "$BUILD"/tools/fuzz/fuzz_*; do [ -x "$exe" ] && names+=("${exe##*/fuzz_}"); done
fi
failed=0
for name in "${names[@]}"; do
  exe="$BUILD/tools/fuzz/fuzz_$name"
  seeds="tools/fuzz/corpus/$name"
  [ "$name" = json ] && seeds="tools/fuzz/seeds"
  args=(-max_total_time="$EACH" -print_final_stats=1 -artifact_prefix="$BUILD/fuzz-$name-")
  [ -f "tools/fuzz/$name.dict" ] && args+=(-dict="tools/fuzz/$name.dict")
  work="$(mktemp -d)"
  log="$BUILD/fuzz-$name.log"
  if "$exe" "${args[@]}" "$work" "$seeds" > "$log" 2>&1; then result="clean"; else result="FINDING (see $log)"; failed=1; fi
  execs="$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo '?')"
  echo "fuzz_$name: ${EACH} s, $execs executions, $result"
  rm -rf "$work"
done
exit "$failed"
