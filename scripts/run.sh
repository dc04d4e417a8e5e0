#!/usr/bin/env bash
# Installs what is missing, builds kurum and starts it on a program folder
# (default: programdir/ of the checkout). The program folder is the working folder.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
bash "$top/scripts/setup.sh"
bash "$top/scripts/build.sh"
folder="${1:-$top/programdir}"
mkdir -p "$folder"
cmake --install "$top/build" --prefix "$top/build/stage" >/dev/null 2>&1 || true
cd "$folder"
exec "$top/build/src/kurum"
