#!/usr/bin/env bash
# Installs what is missing, builds Kelvo in release mode, assembles its home
# directory (build/home) and starts it. Only the window and kelvo-cli are
# built here; scripts/test.sh builds the tests.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build -j"$(nproc)" --target kelvo kelvo-cli
exec build/home/kelvo "$@"
