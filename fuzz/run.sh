#!/bin/sh
# Builds the profile fuzzer with the `fuzz` preset and runs it for a bounded time.
#   fuzz/run.sh [SECONDS]       default 60
# FUZZ_BUILD_DIR overrides the preset's build folder. Exits non-zero on a crash, a sanitizer
# report, a timeout or running out of memory.
set -eu
seconds=${1:-60}
root=$(cd "$(dirname "$0")/.." && pwd)
build=${FUZZ_BUILD_DIR:-$root/build/fuzz}
cd "$root"
if [ -z "${FUZZ_SKIP_CONFIGURE:-}" ]; then
  cmake --preset fuzz -B "$build" >/dev/null
fi
cmake --build "$build" --target profile_fuzz -j"${FUZZ_JOBS:-2}" >/dev/null
corpus="$build/profile_corpus"
mkdir -p "$corpus"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}"
# Profiles are about 1 KB; 8 KB inputs leave room for every record kind. Decoding must stay
# within a small multiple of the input, so 64 MB for one allocation is already a failure.
# Entropic scheduling is off: on this target it costs four fifths of the run time.
exec "$build/fuzz/profile_fuzz" "$corpus" "$root/fuzz/seeds" \
  -max_total_time="$seconds" -max_len=8192 -rss_limit_mb=1024 -malloc_limit_mb=64 -timeout=10 \
  -entropic=0 -print_final_stats=1
