#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer) in
# build-fuzz/ and runs each for SECONDS (default 60) on a copy of its seed corpus in fuzz/corpus/.
# Fails when any target finds a crash, a sanitizer report, a timeout or a failed check; the input
# that did it is kept in build-fuzz/findings/. `scripts/fuzz.sh 10` is the short smoke run.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
if ! [[ $seconds =~ ^[0-9]+$ ]] || ((seconds < 1)); then
  echo "usage: scripts/fuzz.sh [seconds per target]" >&2
  exit 2
fi

scripts/setup.sh  # clang and its fuzzer runtime are among the packages

launcher=()
if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTAV0_FUZZ=ON -DTAV0_BUILD_APP=OFF -DTAV0_BUILD_TESTS=OFF "${launcher[@]}" >/dev/null
cmake --build build-fuzz --target tav0_fuzz -j2

findings=build-fuzz/findings
mkdir -p "$findings"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=()
for corpus in fuzz/corpus/*/; do
  name=$(basename "$corpus")
  mkdir -p "$work/$name"
  cp -r "$corpus". "$work/$name/"
  log="$work/$name.log"
  # -timeout: one input that takes this long is a finding too (a hang in a reader).
  if build-fuzz/fuzz/fuzz_"$name" "$work/$name" -max_total_time="$seconds" -timeout=10 \
      -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$findings/$name-" >"$log" 2>&1; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    echo "fuzz_$name: ${runs:-?} runs, nothing found"
  else
    echo "fuzz_$name: FOUND something (input kept in $findings/):"
    grep -E "ERROR|SUMMARY|runtime error|Test unit written|deadly signal" "$log" | head -20
    failed+=("$name")
  fi
done
if ((${#failed[@]})); then
  echo "fuzz findings in: ${failed[*]}" >&2
  exit 1
fi
