#!/usr/bin/env bash
# Builds and runs every test suite. The build kind, first argument, as for build.sh: (none), asan or lto; any
# further arguments go to ctest (e.g. -R Startup to run only the start-up tests).
set -euo pipefail
cd "$(dirname "$0")/.."
kind="${1:-}"
shift || true
bash scripts/build.sh "$kind"
case "$kind" in
  "") dir=build ;;
  *) dir="build-$kind" ;;
esac
# Sanitizer builds: any report fails the test that made it.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
ctest --test-dir "$dir" --output-on-failure --parallel "$(nproc)" "$@"
