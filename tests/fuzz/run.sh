#!/usr/bin/env bash
# Builds every fuzz target of tests/fuzz with clang and runs each for a short, bounded time on
# its seed corpus (tests/fuzz/corpus/<target>). Fails when a target crashes, leaks or hangs.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="$root/build-fuzz"
seconds="${FUZZ_SECONDS:-20}"

if ! command -v clang++ >/dev/null; then
  echo "fuzz: clang++ not found" >&2
  exit 1
fi

targets=()
for src in "$root"/tests/fuzz/*.cpp; do
  [ -e "$src" ] || continue
  targets+=("fuzz_$(basename "$src" .cpp)")
done
[ ${#targets[@]} -gt 0 ] || { echo "fuzz: no targets"; exit 0; }

# As the test build: Ninja on a fresh tree, a tree already made keeps its generator.
generator=()
[ -f "$build/CMakeCache.txt" ] || ! command -v ninja >/dev/null || generator=(-G Ninja)
cmake -S "$root" -B "$build" "${generator[@]}" -DTESSALINE_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
if ! cmake --build "$build" -j"$(nproc)" --target "${targets[@]}" >"$build/fuzz-build.log" 2>&1; then
  tail -n 40 "$build/fuzz-build.log" >&2
  echo "fuzz: build FAILED" >&2
  exit 1
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# The targets run side by side, each on a processor of its own: one after another they took three
# minutes of the test command. Each may take up to its memory limit, so no more run at once than
# the free memory holds.
limit_mb=2048
available_mb=$(awk '/^MemAvailable:/ { print int($2 / 1024) }' /proc/meminfo 2>/dev/null || echo 0)
at_once=$(nproc)
[ $((available_mb / limit_mb)) -lt "$at_once" ] && at_once=$((available_mb / limit_mb))
[ "$at_once" -ge 1 ] || at_once=1

run_target() {
  local target=$1 name=${1#fuzz_}
  # New inputs go to a scratch corpus; the committed seeds stay as they are.
  mkdir -p "$work/$name"
  local seeds="$root/tests/fuzz/corpus/$name" args=("$work/$name")
  [ -d "$seeds" ] && args+=("$seeds")
  local rc=0
  (cd "$work" && "$build/$target" -max_total_time="$seconds" -timeout=120 -rss_limit_mb=$limit_mb \
     -max_len=70000 -print_final_stats=0 "${args[@]}" >"$work/$name.log" 2>&1) || rc=$?
  echo "$rc" >"$work/$name.rc"
}

for target in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$at_once" ]; do wait -n || true; done
  echo "fuzz: $target for ${seconds}s"
  run_target "$target" &
done
wait

status=0
for target in "${targets[@]}"; do
  name="${target#fuzz_}"
  if [ "$(cat "$work/$name.rc" 2>/dev/null || echo 1)" != 0 ]; then
    echo "fuzz: $target FAILED" >&2
    tail -n 60 "$work/$name.log" >&2
    status=1
  else
    echo "fuzz: $target: $(grep -E "^Done [0-9]+ runs" "$work/$name.log" | tail -n 1 || true)"
  fi
done
exit $status
