#!/usr/bin/env bash
# Installs what is missing, builds Kelvo in release mode, assembles its home
# directory (build/home) and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build -j"$(nproc)"
exec build/home/kelvo "$@"
