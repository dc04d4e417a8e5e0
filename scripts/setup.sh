#!/usr/bin/env bash
# Installs what building, running and testing kurum need, from Debian's packages.
# Idempotent and quiet when everything is already there.
set -euo pipefail
PKGS=(build-essential clang cmake ninja-build pkg-config
      qt6-base-dev qt6-base-dev-tools qt6-multimedia-dev qt6-svg-dev qt6-image-formats-plugins
      gstreamer1.0-plugins-base gstreamer1.0-plugins-good
      libgtest-dev libgmock-dev libbenchmark-dev
      zlib1g-dev libfreexl-dev libxlsxwriter-dev libsodium-dev
      python3 python3-dbf python3-openpyxl poppler-utils fonts-dejavu-core
      xvfb xauth)
missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null 2>&1; then
      echo "root olarak çalıştırın: apt-get install ${missing[*]}" >&2
      exit 1
    fi
    SUDO="sudo"
  fi
  echo "Kuruluyor: ${missing[*]}"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
