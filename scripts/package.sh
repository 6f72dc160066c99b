#!/usr/bin/env bash
# Builds the Debian package as a distribution builds one: the programs with the
# distribution's hardening flags (dpkg-buildflags: fortify, stack protector, relro,
# bindnow), no path of the source or of the build folder in them, and the file times
# of the source (packaging/CMakeLists.txt), so that the same source gives the same
# bytes wherever it is built. Prints the package's path.
# Usage: package.sh [FOLDER]   (the build folder, by default build-deb)
set -euo pipefail
cd "$(dirname "$0")/.."
source=$(pwd)

bash scripts/install-deps.sh
folder=${1:-build-deb}
mkdir -p "$folder"
folder=$(cd "$folder" && pwd)

# Every hardening feature, bindnow among them; dpkg-buildflags maps the folder it runs
# in (the source) to "." itself, and the build folder is mapped after it, so that its
# own map wins for the files below it. The moc files include their headers by the path
# from an include folder (AUTOMOC_PATH_PREFIX), not by one from the build folder up to
# the source, which would differ with the build folder's place.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cxxflags="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
cxxflags+=" -ffile-prefix-map=$source=. -ffile-prefix-map=$folder=."
ldflags=$(dpkg-buildflags --get LDFLAGS)

# The resource compiler writes each file's time into the program (the translations are
# made in the build, at the build's time): it takes the source's time instead, the same
# as the package's file times (packaging/CMakeLists.txt).
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH=$(git -C "$source" log -1 --format=%ct 2> /dev/null || stat -c %Y "$source/packaging/CMakeLists.txt")
fi
export SOURCE_DATE_EPOCH
export QT_RCC_SOURCE_DATE_OVERRIDE=$SOURCE_DATE_EPOCH
cmake -S "$source" -B "$folder" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DKINDRA_BUILD_GUI=ON -DKINDRA_BUILD_TESTS=OFF -DKINDRA_BUILD_BENCH=OFF -DCMAKE_AUTOMOC_PATH_PREFIX=ON \
      "-DCMAKE_CXX_FLAGS=$cxxflags" "-DCMAKE_EXE_LINKER_FLAGS=$ldflags" > "$folder/package-configure.log" ||
  { cat "$folder/package-configure.log" >&2; exit 1; }
cmake --build "$folder" -j "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:[A-Z]*=//p' "$folder/CMakeCache.txt")
deb=$folder/package/kindra_${version}_$(dpkg --print-architecture).deb
rm -f "$deb"
(cd "$folder" && cpack -G DEB) > "$folder/package-cpack.log" 2>&1 ||
  { tail -n 20 "$folder/package-cpack.log" >&2; exit 1; }
[ -f "$deb" ] || { echo "package.sh: cpack made no $deb: $(ls "$folder/package")" >&2; exit 1; }
echo "$deb"
