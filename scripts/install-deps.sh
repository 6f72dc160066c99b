#!/usr/bin/env bash
# Installs the Debian 12 packages Kindra needs to build, test and run.
# Idempotent: a package already in dpkg's "ii" state is skipped, and apt-get
# runs only when something is missing.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  qt6-base-dev qt6-svg-dev libgl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  liblua5.4-dev
  fonts-liberation
  xvfb xauth
  poppler-utils
)
if [ "${CI:-}" = "true" ]; then
  packages+=(cups printer-driver-cups-pdf)
fi

missing=()
for pkg in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${db:Status-Abbrev}' "$pkg" 2>/dev/null || true)
  if [ "$status" != "ii " ]; then
    missing+=("$pkg")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
echo "Installing: ${missing[*]}"
"${sudo_cmd[@]}" apt-get update -q
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
