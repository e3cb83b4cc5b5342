#!/usr/bin/env bash
# Configures and builds everything (after installing what is missing). The build kind, first argument:
#   (none)  build/       the ordinary build
#   asan    build-asan/  AddressSanitizer and UndefinedBehaviorSanitizer, leak detection on; no benchmarks
#   lto     build-lto/   link-time optimisation; no benchmarks
set -euo pipefail
cd "$(dirname "$0")/.."
kind="${1:-}"
case "$kind" in
  "") dir=build; options=() ;;
  asan) dir=build-asan; options=(-DZV_SANITIZE=ON -DZV_BUILD_BENCH=OFF) ;;
  lto) dir=build-lto; options=(-DZV_LTO=ON -DZV_BUILD_BENCH=OFF) ;;
  *) echo "unknown build kind '$kind' (expected nothing, asan or lto)" >&2; exit 2 ;;
esac
bash scripts/setup-debian.sh
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${options[@]}"
cmake --build "$dir" --parallel
