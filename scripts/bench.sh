#!/usr/bin/env bash
# Measures the core work (brush dabs, a stroke, the composite, the filter run, a window's memory)
# beside the same work done by peer libraries in the same process and beside the memory floor,
# and prints one markdown table: each figure as min / median / max over the repetitions.
# Not part of the test command: it installs the peers (for these benchmarks only) and takes a
# few minutes. TAV0_BENCH_REPETITIONS sets the repetitions (default 5).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh >&2

sudo_cmd=()
if [[ $(id -u) -ne 0 ]]; then sudo_cmd=(sudo); fi
# One at a time, so that a peer that cannot be installed leaves the others measured; the table
# names what is missing.
updated=0
for p in libmypaint-dev libpixman-1-dev libopencv-dev python3; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    if ((!updated)); then "${sudo_cmd[@]}" apt-get update >&2 && updated=1; fi
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "$p" >&2 ||
      echo "bench.sh: $p could not be installed; its figures are left out" >&2
  fi
done

build=build-bench
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTAV0_BUILD_BENCH=ON -DTAV0_BENCH_PEERS=ON \
  -DTAV0_BUILD_TESTS=OFF >&2
programs=(brush_bench kinds_bench composite_bench filter_bench memory_bench cdib_bench display_bench
          recovery_bench layer_list_bench batch_bench box_bench drafter_copy_bench tone_bench glimwork_bench
          correction_bench geometry_bench fill_bench)
cmake --build "$build" --target "${programs[@]}" >&2

results="$build/bench-results"
rm -rf "$results"
mkdir -p "$results"
repetitions=${TAV0_BENCH_REPETITIONS:-5}
load_before=$(cut -d' ' -f1-3 /proc/loadavg)
run() {
  local program=$1
  shift
  # Repetitions are interleaved at random, so a burst of other work on the machine spreads over
  # the subject and its baselines instead of landing on one of them.
  "$build/bench/$program" --benchmark_repetitions="$repetitions" --benchmark_enable_random_interleaving=true \
    --benchmark_out="$results/$program.json" --benchmark_out_format=json "$@" >"$results/$program.txt"
}
# libmypaint renders tiles on every OpenMP thread; the dab is measured on one, like ours.
OMP_NUM_THREADS=1 run brush_bench --benchmark_filter='^BM_(NormalDab|MyPaintDab)/|^BM_Stroke1000/0/10$'
run composite_bench
run filter_bench --benchmark_filter='filter:0|^BM_Memcpy'
run memory_bench
run kinds_bench
run cdib_bench
run display_bench --benchmark_filter='^BM_(Memcpy|RenderLayer$|Client)'
run recovery_bench --benchmark_filter='^BM_(AutosavePauseOneChangedLayer|Memcpy)'
run layer_list_bench
# Each run of the tool reads 1.6 GB of layer files and takes seconds: three repetitions.
run batch_bench --benchmark_repetitions=3
run box_bench
run drafter_copy_bench
run tone_bench
run glimwork_bench --benchmark_repetitions=3
run correction_bench
run geometry_bench
run fill_bench

cpu=$(lscpu | sed -n 's/^Model name: *//p' | head -1)
memory=$(free -g | awk '/^Mem:/ {print $2}')
system=$(. /etc/os-release && echo "$PRETTY_NAME")
vectors=
if grep -qw avx512f /proc/cpuinfo; then vectors=AVX-512; elif grep -qw avx2 /proc/cpuinfo; then vectors=AVX2; fi
virtual=$(lscpu | sed -n 's/^Hypervisor vendor: *//p')
echo "Machine: $cpu${vectors:+ ($vectors)}${virtual:+ under $virtual}, $(nproc) cores, $memory GB, $system," \
  "$(c++ --version | head -1)."
echo "Run: $(date -u '+%Y-%m-%d %H:%M UTC'), Release, $repetitions repetitions," \
  "load average $load_before before it."
echo
python3 scripts/bench_table.py "$results"
