#!/usr/bin/env bash
# Installs the Debian 12 packages Kindra needs.
#   install-deps.sh          what building and starting the programs needs
#   install-deps.sh --tests  that, and what the tests, the benchmarks and the package
#                            check need
# Idempotent: a package already in dpkg's "ii" state is skipped, and apt-get runs only
# when something is missing. Without root, it uses sudo; where there is no sudo, it
# names the missing packages and ends.
set -euo pipefail

# The compiler, CMake, Qt 6 (base and SVG, which draws the window's pictures) and the
# fonts that stand in for the window's "Courier New" and "MS Sans Serif".
packages=(
  build-essential cmake
  qt6-base-dev qt6-svg-dev libgl-dev
  fonts-liberation
)
case "${1:-}" in
  "") ;;
  --tests)
    packages+=(
      libgtest-dev libgmock-dev     # the tests
      clang libclang-rt-14-dev llvm # the second compiler, its sanitizers' runtime and
                                    # the symbolizer that names their reports' lines
      libbenchmark-dev liblua5.4-dev lua5.4 pkg-config   # the benchmarks
      poppler-utils                 # reading the printouts' PDF files
      desktop-file-utils appstream shared-mime-info file   # the desktop files, the package
    )
    if [ "${CI:-}" = "true" ]; then
      packages+=(cups printer-driver-cups-pdf)
    fi
    ;;
  *)
    echo "usage: install-deps.sh [--tests]" >&2
    exit 2
    ;;
esac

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
  if ! command -v sudo > /dev/null; then
    echo "install-deps.sh: missing Debian packages; as root, run: apt-get install ${missing[*]}" >&2
    exit 1
  fi
  sudo_cmd=(sudo)
fi
echo "Installing: ${missing[*]}"
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
