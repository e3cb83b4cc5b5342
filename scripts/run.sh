#!/usr/bin/env bash
# Builds and runs the main job: the runner on its default.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
./build/sim/zelvorn-sim "$@"
