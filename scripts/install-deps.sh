#!/usr/bin/env bash
# Installs the Debian 12 packages Kindra needs.
#   install-deps.sh          what building and starting the programs needs
#   install-deps.sh --tests  that, and what the tests, the benchmarks and the package
#                            check need
# Idempotent: a package already in dpkg's "ii" state is skipped, and apt-get runs only
# when something is missing. Without root, it uses sudo; where there is no sudo, or
# sudo does not let this user in, it prints the one line for root to paste and ends.
set -euo pipefail

# The compiler, CMake, Qt 6 (base and SVG, which draws the window's pictures), libxcb
# (kindra asks the X display whether it answers before Qt opens it), the fonts that
# stand in for the window's "Courier New" and "MS Sans Serif", help2man (the manual
# pages, made from the programs' --help), what cpack needs for the Debian package
# (file, dpkg-dev), and the two header-only libraries of kindra-cli's grade command:
# toml++ reads the task files, nlohmann-json writes its JSON. Qt Linguist's tools
# (qt6-tools-dev, qt6-l10n-tools) build the window's translations, and Qt's own
# translations (qt6-translations-l10n) put its dialogs' buttons into the same language.
packages=(
  build-essential cmake
  qt6-base-dev qt6-svg-dev libgl-dev libxcb1-dev
  qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
  fonts-liberation
  help2man file dpkg-dev
  libtomlplusplus-dev nlohmann-json3-dev
)
case "${1:-}" in
  "") ;;
  --tests)
    packages+=(
      libgtest-dev libgmock-dev     # the tests
      qt6-base-private-dev          # the window's accessible events, heard by a test in a bridge's place
      clang libclang-rt-14-dev llvm # the second compiler, its sanitizers' runtime and
                                    # the symbolizer that names their reports' lines
      libbenchmark-dev liblua5.4-dev lua5.4 pkg-config   # the benchmarks
      poppler-utils                 # reading the printouts' PDF files
      graphviz libxml2-utils python3   # the flowchart's dot drawn, its SVG read by XML parsers
      desktop-file-utils appstream appstream-util shared-mime-info   # the desktop files
      lintian                       # the Debian package's check
      xvfb xauth xdotool            # the window driven by keys under a virtual display
      dbus at-spi2-core python3-pyatspi   # the window read through AT-SPI, as a screen reader reads it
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

# Without a way to root: why, and on a line of its own the command for root to paste.
cannot() {
  echo "install-deps.sh: Debian packages are missing and $1; as root, run:" >&2
  echo "apt-get install --no-install-recommends ${missing[*]}" >&2
  exit 1
}

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo > /dev/null || cannot "there is no sudo"
  # Asks for the password once, before anything is done; a user whom sudo does not
  # let in (not in the sudoers file) is told here, not after apt-get's first line.
  sudo -v || cannot "sudo does not let $(id -un) install them"
  sudo_cmd=(sudo)
fi
echo "Installing: ${missing[*]}"
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
