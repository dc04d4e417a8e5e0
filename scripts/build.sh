#!/usr/bin/env bash
# Configures and builds kurum (tests included) into build/, or into build-clang/ when CXX names
# clang (CC=clang CXX=clang++ bash scripts/build.sh); KURUM_BUILD_DIR names another folder.
# Further arguments go to cmake's configure step.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=build
case "$(basename "${CXX:-}")" in clang*) dir=build-clang ;; esac
dir="${KURUM_BUILD_DIR:-$dir}"
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "$dir" --parallel "$(nproc)"
